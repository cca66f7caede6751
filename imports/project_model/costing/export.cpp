// The text exports of the result sheets: "<sheet>.TXT" beside each ".VLS" sheet present, a line
// per row, cells separated by TAB.
#include "imports/project_model/project.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>

// Returns 1 when at least one text file was written, and 0 when none was or the project is
// invalid.
int CvlProject::ExportSpreadsheets(int) const
{
    if (!IsValid())
        return 0;
    const std::string folder = std::filesystem::path(ProjectFile()).parent_path().string();
    int exported = 0;
    for (const char* name : {"EQUIP", "PROJSUM", "CASHFLOW", "EXECSUM"}) {
        const std::string sheetPath = platform::PathJoin(folder, std::string(name) + ".VLS");
        if (!platform::FileExists(sheetPath))
            continue;
        // A sheet that cannot be read is skipped, so the remaining ones are still exported.
        const std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(sheetPath);
        if (!sheet)
            continue;
        std::string text;
        for (int row = 1; row <= sheet->LastRow(); ++row) {
            std::string line;
            for (int column = 1; column <= sheet->LastColumn(); ++column) {
                std::string cell;
                // A cell the sheet does not hold stays empty but keeps its separator, so later
                // columns do not shift: "A", nothing, "C" gives "A", two TABs, "C".
                if (const sheetfile::Cell* found = sheet->Find(column, row))
                    cell = found->text;
                // A TAB or line break inside a cell would split it into extra cells or rows, so
                // each becomes one space.
                for (char& c : cell)
                    if (c == '\t' || c == '\n' || c == '\r')
                        c = ' ';
                line += (column > 1 ? "\t" : "") + cell;
            }
            text += line + "\n";
        }
        exported += platform::WriteFileAtomically(platform::PathJoin(folder, std::string(name) + ".TXT"), text) ? 1 : 0;
    }
    return exported > 0 ? 1 : 0;
}
