// The sheet reader the result views use: opens a ".VLS" sheet, reports its used range, reads
// cells and labels by column and row, closes.
#pragma once

#include "imports/spreadsheet_file/sheet.h"

#include <memory>

// A cell as the reader hands it out: its text first (at most 511 bytes).
struct GRIDCELL
{
    char text[512];
};

class CPcell
{
public:
    CPcell();
    ~CPcell();

    // Opens the sheet; the range argument is accepted for the callers' form. 0 when the file is
    // missing, too large or damaged.
    int sslib_open(const char* path, const void* range = nullptr);
    void sslib_close();
    // The cell's text (empty for an empty cell); 0 when no sheet is open or the cell lies
    // outside the sheet's columns and rows.
    int sslib_get_data_from_SS(short column, short row, GRIDCELL* cell) const;
    // The cell's label, cut to size - 1 characters.
    int ssGetCellLabel(short column, short row, char* buffer, int size) const;

    // The used range after an open: the first and last used column and row, less one (so a
    // sheet used from cell (1, 1) starts at 0, and the last cell is at last + 1).
    short m_nFirstCol = 0;
    short m_nFirstRow = 0;
    short m_nLastCol = 0;
    short m_nLastRow = 0;

private:
    std::unique_ptr<sheetfile::Sheet> m_sheet;
};
