// The indexing file as the calibration workbook sees it: its lines kept verbatim, the index
// entries (a line whose first tab-separated field is an account number) picked out.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace calibration {

struct IndexEntry {
    std::size_t line = 0;            // its line in IndexFile::lines
    std::string account;             // the account number
    std::string description;         // the second field
    std::vector<std::string> values; // the fields after the description
};

struct IndexFile {
    std::vector<std::string> lines;
    std::vector<IndexEntry> entries;
};

std::optional<IndexFile> ReadIndexFile(const std::string& path);
// Account number -> description of a code-of-accounts file; empty when it cannot be read.
std::map<std::string, std::string> ReadAccountDescriptions(const std::string& path);
// The entry's line with the two calibrated values in place of the fields after the description.
std::string CalibratedLine(const IndexEntry& entry, const std::string& material, const std::string& labour);

} // namespace calibration
