#include "imports/spreadsheet_file/sheetlabels.h"

#include <cctype>

namespace sheetfile {

namespace {

struct SheetLabel
{
    const char* baseName;
    const char* label;
};
constexpr SheetLabel kSheetLabels[] = {
    {"Cashflow", "Cashflow"},
    {"Projsum", "Project Summary"},
    {"Execsum", "Executive Summary"},
    {"Equip", "Equipment"},
};

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string StandardSheetLabel(const std::string& fileName)
{
    std::string label;
    if (const std::size_t point = fileName.find('.'); point != std::string::npos)
        for (const SheetLabel& entry : kSheetLabels)
            if (EqualNoCase(fileName.substr(0, point), entry.baseName))
                label = entry.label;
    const std::string title = fileName.substr(0, fileName.find_last_of('.'));
    for (char digit = '1'; digit <= '9'; ++digit)
        if (EqualNoCase(title, std::string("EQUIP") + digit))
            return std::string("Equipment") + digit;
    return label;
}

} // namespace sheetfile
