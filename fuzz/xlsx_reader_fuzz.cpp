// Fuzz target: the workbook reader on any package. The input is the workbook's bytes. Whatever it
// holds, a refusal says why, and every sheet read holds rows and cells in ascending order within
// the sheet's bounds, each found again where it stands.
#include "fuzz/fuzz_input.h"
#include "platform/xlsxreader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckSheet(const platform::XlsxSheet& sheet)
{
    long previousRow = 0;
    for (const platform::XlsxRow& row : sheet.Rows()) {
        if (row.number <= previousRow || row.number > platform::kXlsxLastRow || row.cells.empty())
            std::abort();
        previousRow = row.number;
        int previousColumn = 0;
        for (const platform::XlsxCell& cell : row.cells) {
            if (cell.column <= previousColumn || cell.column > platform::kXlsxLastColumn)
                std::abort();
            previousColumn = cell.column;
            if (sheet.Cell(row.number, cell.column) != &cell)
                std::abort();
            if (cell.type == platform::XlsxCell::Type::Boolean && cell.number != 0 && cell.number != 1)
                std::abort();
        }
    }
    if (sheet.LastRow() != previousRow)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::InputFile input(data, size);
    std::string error;
    const std::unique_ptr<platform::XlsxWorkbook> workbook = platform::XlsxWorkbook::Open(input.Path(), &error);
    if (!workbook) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (const std::string& name : workbook->SheetNames()) {
        error.clear();
        const std::optional<platform::XlsxSheet> sheet = workbook->ReadSheet(name, &error);
        if (sheet)
            CheckSheet(*sheet);
        else if (error.empty())
            std::abort();
    }
    return 0;
}
