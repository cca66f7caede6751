// What the transform and the load share: reading a bounded file and answering a failure.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <libxml/tree.h>

struct sqlite3;

#include <memory>
#include <string>

namespace pidxml {

// The whole file, or false with the reason when it cannot be read or exceeds kPidXmlMaxBytes.
bool ReadBoundedFile(const std::string& path, std::string& bytes, std::string& reason);
struct PidXmlDocFree
{
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
using PidXmlDoc = std::unique_ptr<xmlDoc, PidXmlDocFree>;

// The file parsed with no network, no DTD loading and no entity substitution; a file that
// declares a document type is refused (neither an export nor a load file has one, and a
// declaration only serves to reach outside the file). `what` names the file in the reason.
bool ReadPlainXml(const std::string& path, const std::string& what, PidXmlDoc& document, std::string& reason);
struct PidSqliteClose
{
    void operator()(sqlite3* db) const;
};
using PidSqlite = std::unique_ptr<sqlite3, PidSqliteClose>;
// Opens the existing database read-write: the component never makes one (the commands copy the
// template first). False with the reason when it cannot be opened.
bool OpenExistingPidDatabase(const std::string& path, PidSqlite& db, std::string& reason);
// `what` followed by the database's last error.
std::string PidSqliteFailure(sqlite3* db, const std::string& what);

// Gives the reason to the caller when it asked for one and answers E_FAIL.
HRESULT Fail(CString* reason, const std::string& text);

} // namespace pidxml
