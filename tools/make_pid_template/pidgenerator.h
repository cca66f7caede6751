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
// The description of the tables and stored queries.
bool WritePidReadme(const std::string& path, std::string* error);
// All three under the data folder: pid.accdb, pid/sample/pid.accdb and pid/README.md.
bool GeneratePidData(const std::string& dataFolder, std::string* error);

} // namespace pidgen
