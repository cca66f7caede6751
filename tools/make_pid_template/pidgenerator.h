// The writer of the P&ID database template and of the sample P&ID database, for the generator
// program and the tests.
#pragma once

#include <string>

namespace pidgen {

// The empty template: every table and the stored queries of "QueryTable". An existing file at
// the path is replaced.
bool WritePidTemplate(const std::string& path, std::string* error);
// The template with the P&ID rows of a small plant matching the sample project, that project's
// piping lines from its sizing output, and its equipment and streams as the export writes them.
bool WritePidSample(const std::string& path, std::string* error);
// Both under the data folder: pid.accdb and pid/sample/pid.accdb.
bool GeneratePidData(const std::string& dataFolder, std::string* error);

} // namespace pidgen
