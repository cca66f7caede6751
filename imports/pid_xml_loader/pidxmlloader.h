// The P&ID XML component: a P&ID export turned into the load file by the XSLT file, and the
// load file checked against the schema and written into the P&ID tables of "pid.accdb". Each
// operation answers S_OK or E_FAIL; on failure `reason` (when given) says what went wrong so the
// caller can name the step.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstddef>

// Exports and load files larger than this are refused unread: a P&ID of thousands of items
// stays far below it.
constexpr std::size_t kPidXmlMaxBytes = 32u * 1024u * 1024u;

// The export at `source` through the stylesheet into `output` (written whole or not at all).
// Neither file may declare an external entity; nothing is fetched from the network.
HRESULT TransformPidXml(const CString& source, const CString& stylesheet, const CString& output,
                        CString* reason = nullptr);

// The load file at `xml`, checked against the schema at `schema`, replaces the rows of the six
// P&ID tables of the existing database at `database` in one transaction; the other tables (the
// mappings, the project's mirror) are left as they are. A file with a document type declaration
// is refused; on any failure the database is unchanged.
HRESULT LoadPidXml(const CString& xml, const CString& schema, const CString& database, CString* reason = nullptr);

// The project's piping lines into the PlexoPipingLine table of the existing database at
// `database`: one row per result line of the sizing output at `sizingFile` (its "SIZING.ERR"
// beside it), with the length from the output and the description and diameter of the
// component's own piping-line entry. A line keeps its row (and so its mappings) from one
// preparation to the next; rows of lines the project no longer has are deleted.
HRESULT PreparePidMapping(const CString& project, const CString& scenario, const CString& sizingFile,
                          const CString& database, CString* reason = nullptr);
