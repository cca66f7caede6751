#include "imports/hosted_tools/calibration_entries.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace calibration {
namespace {

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

bool IsAccountNumber(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::optional<std::vector<std::string>> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::optional<IndexFile> ReadIndexFile(const std::string& path)
{
    std::optional<std::vector<std::string>> lines = ReadLines(path);
    if (!lines)
        return std::nullopt;
    IndexFile file;
    file.lines = std::move(*lines);
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        std::vector<std::string> fields = Fields(file.lines[i]);
        if (fields.empty() || !IsAccountNumber(fields[0]))
            continue;
        IndexEntry entry;
        entry.line = i;
        entry.account = fields[0];
        entry.description = fields.size() > 1 ? fields[1] : std::string();
        if (fields.size() > 2)
            entry.values.assign(fields.begin() + 2, fields.end());
        file.entries.push_back(std::move(entry));
    }
    return file;
}

std::map<std::string, std::string> ReadAccountDescriptions(const std::string& path)
{
    std::map<std::string, std::string> descriptions;
    const std::optional<std::vector<std::string>> lines = ReadLines(path);
    if (!lines)
        return descriptions;
    for (const std::string& line : *lines) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() > 1 && IsAccountNumber(fields[0]))
            descriptions[fields[0]] = fields[1];
    }
    return descriptions;
}

std::string CalibratedLine(const IndexEntry& entry, const std::string& material, const std::string& labour)
{
    return entry.account + '\t' + entry.description + '\t' + material + '\t' + labour;
}

} // namespace calibration
