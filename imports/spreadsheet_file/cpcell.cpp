/*
 * Serves the cells of one open sheet through the callers' fixed-size buffers. sslib_open loads the
 * whole sheet into memory and sets the used range, and the two read functions then work on that
 * copy until sslib_close or the next open.
 */
#include "imports/spreadsheet_file/cpcell.h"

#include <cstring>

CPcell::CPcell() = default;
CPcell::~CPcell() = default;

int CPcell::sslib_open(const char* path, const void*)
{
    // Closing first means that a failed open leaves no sheet and a zero range, not the previous
    // sheet's data.
    sslib_close();
    if (!path || !*path)
        return 0;
    std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(path);
    if (!sheet)
        return 0;
    m_sheet = std::make_unique<sheetfile::Sheet>(std::move(*sheet));
    // Columns 2 to 5 are reported as 1 to 4. An empty sheet's 0 stays 0, and the index limit of
    // 32767 fits a short.
    const auto zeroBased = [](int index) { return static_cast<short>(index > 0 ? index - 1 : 0); };
    m_nFirstCol = zeroBased(m_sheet->FirstColumn());
    m_nFirstRow = zeroBased(m_sheet->FirstRow());
    m_nLastCol = zeroBased(m_sheet->LastColumn());
    m_nLastRow = zeroBased(m_sheet->LastRow());
    return 1;
}

void CPcell::sslib_close()
{
    m_sheet.reset();
    m_nFirstCol = m_nFirstRow = m_nLastCol = m_nLastRow = 0;
}

int CPcell::sslib_get_data_from_SS(short column, short row, GRIDCELL* cell) const
{
    if (!cell)
        return 0;
    cell->text[0] = '\0';
    if (!m_sheet || column < 1 || row < 1)
        return 0;
    // A cell the sheet does not hold is still a success, with the text left empty.
    if (const sheetfile::Cell* found = m_sheet->Find(column, row)) {
        const std::size_t length = std::min(found->text.size(), sizeof cell->text - 1);
        std::memcpy(cell->text, found->text.data(), length);
        cell->text[length] = '\0';
    }
    return 1;
}

int CPcell::ssGetCellLabel(short column, short row, char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (!m_sheet || column < 1 || row < 1)
        return 0;
    if (const sheetfile::Cell* found = m_sheet->Find(column, row)) {
        const std::size_t length = std::min(found->label.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, found->label.data(), length);
        buffer[length] = '\0';
    }
    return 1;
}
