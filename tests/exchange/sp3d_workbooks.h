// Small workbooks for the 3D-model loader's tests, written with libxlsxwriter: sheets of rows,
// a cell that reads as a number written as a number, any other as a string.
#pragma once

#include <xlsxwriter.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace sp3dtest {

struct Sheet
{
    std::string name;
    long firstRow = 1;   // the row of rows.front()
    std::vector<std::vector<std::string>> rows;
};

inline bool LooksNumeric(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789.-") != std::string::npos)
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

inline bool WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets)
{
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book)
        return false;
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
        for (std::size_t r = 0; r < sheet.rows.size(); ++r)
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const std::string& text = sheet.rows[r][c];
                const auto row = static_cast<lxw_row_t>(sheet.firstRow - 1 + static_cast<long>(r));
                const auto column = static_cast<lxw_col_t>(c);
                if (text.empty())
                    continue;
                if (LooksNumeric(text))
                    worksheet_write_number(ws, row, column, std::strtod(text.c_str(), nullptr), nullptr);
                else
                    worksheet_write_string(ws, row, column, text.c_str(), nullptr);
            }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

} // namespace sp3dtest
