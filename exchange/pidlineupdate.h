// Writing the line interconnections (mode 2) and stream-to-line mappings (mode 3) of the P&ID
// database into the components' piping lines, and the pipe lengths of interconnected lines.
#pragma once

#include "platform/cstring.h"

// 1 when every row was written; 0 when the query could not be read or one of its rows names no
// equipment item (nothing is changed then).
int PidUpdateLineConnections(int mode, const CString& databasePath);
// The result of the last equipment-side write, 0 when nothing was written or the pass stopped at
// a row that names no equipment item (the rows before it keep their lengths).
int PidUpdatePipeLengths(int mode, const CString& databasePath);

// What Update Project wrote in modes 2 and 3 ("%s": the piping lines counted), or why nothing.
constexpr const char* kPidConnectionsWritten = "Update Project wrote connections into %s.";
constexpr const char* kPidStreamsWritten = "Update Project wrote streams into %s.";
constexpr const char* kPidNoConnections = "Update Project wrote no connections: no lines are connected.";
constexpr const char* kPidNoStreams = "Update Project wrote no streams: no stream is mapped to a line.";
constexpr const char* kPidConnectionsFoundNoLine =
    "Update Project wrote no connections: none of the connected equipment items was found in the project.";
constexpr const char* kPidStreamsFoundNoLine =
    "Update Project wrote no streams: none of the mapped equipment items was found in the project.";
constexpr const char* kPidVl2ScanFailed = "VL2SCN failed.";
