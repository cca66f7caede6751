/*
 * Finds the readable label of a result sheet from its file name, using a table for the plain names
 * and a loop for the numbered equipment sheets.
 */
#include "imports/spreadsheet_file/sheetlabels.h"

#include "platform/cstring.h"
#include "platform/textrules.h"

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

} // namespace

std::string StandardSheetLabel(const std::string& fileName)
{
    std::string label;
    // Without a point in the name, the table is not consulted at all.
    if (const std::size_t point = fileName.find('.'); point != std::string::npos)
        for (const SheetLabel& entry : kSheetLabels)
            if (platform::EqualNoCase(fileName.substr(0, point), entry.baseName))
                label = entry.label;
    // "equip3.vls" gives "Equipment3", while "EQUIP10.VLS" matches neither way and returns an
    // empty label.
    const std::string title = fileName.substr(0, fileName.find_last_of('.'));
    for (char digit = '1'; digit <= '9'; ++digit)
        if (platform::EqualNoCase(title, std::string("EQUIP") + digit))
            return std::string("Equipment") + digit;
    return label;
}

} // namespace sheetfile
