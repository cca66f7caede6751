// Reading one cost table file: its data lines cut into fields, and the typed values of a field,
// each fault thrown as the fatal message that names the file and the line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace costing::tablefile {

// A table's data lines (comments and blank lines left out) with their line numbers.
struct Lines
{
    std::string file;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
};

class Error
{
public:
    Error(const std::string& file, int line, const std::string& what);
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// The table of the folder whose every data line has fieldCount fields separated by '|'.
Lines Read(const std::string& folder, const char* name, std::size_t fieldCount);

std::string Trim(std::string_view text);
double Number(const Lines& table, int line, const std::string& text, const char* what);
// A whole year of four digits; a cost basis outside them is no year a cost index knows.
int Year(const Lines& table, int line, const std::string& text, const char* what);
// None for an empty field.
std::optional<double> OptionalNumber(const Lines& table, int line, const std::string& text, const char* what);
// "a, b" -> {"a", "b"}.
std::vector<std::string> List(const std::string& text);
void RequireSource(const Lines& table, int line, const std::map<std::string, std::string>& sources,
                   const std::string& source);

} // namespace costing::tablefile
