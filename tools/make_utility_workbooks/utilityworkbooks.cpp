/*
 * Builds four Excel workbooks for each utility model in a fixed table and writes them into a
 * folder. The table is first turned into plain in-memory books and sheets, and a separate pass
 * writes these out through libxlsxwriter, so the list of names and the files come from the same
 * description. Rows and columns count from 1, as in Excel, until WriteCell converts them. Each
 * workbook is completed under a scratch name and renamed over its target only on success. The
 * first workbook that fails stops the run, and the reason goes back to the caller.
 */
#include "tools/make_utility_workbooks/utilityworkbooks.h"

#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace utilitygen {
namespace {

// 2024-01-01 00:00:00 UTC: the workbooks' creation time, so that writing them again gives the
// same bytes (the library also dates the package's entries from it).
constexpr std::time_t kWorkbookCreated = 1704067200;
// The row of the column headings in every table; the loader is told the same row.
constexpr int kHeadingRow = 5;

using Row = std::vector<std::string>;

// Row and column count from 1, so {4, 2, text} lands in B4.
struct Cell
{
    int row;
    int column;
    std::string text;
};

// The book builders fill this by position in brace lists, so the order of the members matters.
// Notes have to end by row 4, because row 5 takes the headings.
struct Sheet
{
    std::string name;
    std::vector<std::string> notes;   // column A from row 1, above the headings
    Row headings;                     // empty: a sheet without a table
    std::vector<Row> rows;            // from the row below the headings
    std::vector<Cell> cells;          // beside the notes
};

struct Workbook
{
    std::string name;
    std::vector<Sheet> sheets;
};

// One utility model: its workbooks' prefix, the evaluation's files it reads, its design basis
// and the equipment its example output loads into its area.
struct UtilityModelBooks
{
    const char* utility;
    const char* prefix;
    const char* area;
    // In this and the two lists below, the order within a row must match the headings its builder
    // gives.
    std::vector<Row> resultFiles;   // file, what it holds
    std::vector<Row> designBasis;   // value, amount, unit, note
    // OutputBook reads four entries from each row by index, so none may be left out.
    std::vector<Row> equipment;     // name, type, subtype, description
};

const std::vector<UtilityModelBooks>& UtilityModels()
{
    // Amounts are kept as text; WriteCell later decides which become numbers. An empty unit, as
    // for the pumps, keeps its place so that the note stays in column D.
    static const std::vector<UtilityModelBooks> models = {
        {"Cooling Water", "ZQT_cw_", "Cooling Water System",
         {{"ANA_UTIL.tmp", "The evaluation run: project, scenario, run, currency and the users of each model."},
          {"UTILRES_DA.txt", "Each item cooling water serves: exchangers by heat-transfer area (M2), compressors by driver power (KW)."},
          {"UTILRES2_DA.txt", "The same quantities summed per area and unit."}},
         {{"Supply temperature", "30", "DEG C", "Water to the users."},
          {"Return temperature", "40", "DEG C", "Water back to the tower."},
          {"Design wet-bulb temperature", "25", "DEG C", "Site air."},
          {"Circulation pumps", "2", "", "One running, one spare."},
          {"Design margin", "10", "%", "On the summed demand."}},
         {{"P-901A", "Centrifugal", "Pump", "Cooling water circulation pump"},
          {"P-901B", "Centrifugal", "Pump", "Cooling water circulation pump, spare"},
          {"E-901", "Fixed Tube Sheet", "Exchanger", "Cooling water side-stream cooler"},
          {"V-901", "Vertical", "Vessel", "Cooling water chemical dosing tank"}}},
        {"Air - Instrument, Plant", "ZQT_air_", "Instrument and Plant Air System",
         {{"ANA_UTIL.tmp", "The evaluation run: project, scenario, run, currency and the users of each model."},
          {"UTILRES.txt", "Each item instrument air serves, by the instrumentation its estimate carries (project currency)."},
          {"UTILRES2.txt", "The same amounts summed per area."}},
         {{"Instrument air pressure", "7", "BARG", "At the users."},
          {"Instrument air dew point", "-40", "DEG C", "At line pressure."},
          {"Plant air pressure", "7", "BARG", "At the users."},
          {"Receiver hold-up", "10", "MIN", "Of the instrument air demand."},
          {"Compressors", "2", "", "One running, one spare."}},
         {{"K-951", "Centrifugal", "Compressor", "Air compressor"},
          {"E-951", "Fixed Tube Sheet", "Exchanger", "Air compressor aftercooler"},
          {"V-951", "Vertical", "Vessel", "Instrument air receiver"},
          {"V-952", "Vertical", "Vessel", "Plant air receiver"}}},
    };
    return models;
}

Workbook InputBook(const UtilityModelBooks& model)
{
    return {std::string(model.prefix) + "IN.xlsx",
            {{"Inputs",
              {std::string(model.utility) + " - Inputs",
               "What the model reads from the evaluation's results in the project folder (run Evaluate first)."},
              {"File", "Holds"},
              model.resultFiles,
              {}}}};
}

Workbook DesignBook(const UtilityModelBooks& model)
{
    return {std::string(model.prefix) + "DSG.xlsx",
            {{"Design Basis",
              {std::string(model.utility) + " - Design Basis", "Example values: set the plant's own before sizing."},
              {"Value", "Amount", "Unit", "Note"},
              model.designBasis,
              {}}}};
}

// Shows the same equipment list as OutputBook, without the area column.
Workbook SpecificationBook(const UtilityModelBooks& model)
{
    return {std::string(model.prefix) + "SPECS.xlsx",
            {{"Specification",
              {std::string(model.utility) + " - Specification",
               "The equipment of the utility system. Size it from the inputs and the design basis, then list it in " +
                   std::string(model.prefix) + "OUT.xlsx."},
              {"Name", "Type", "Subtype", "Description"},
              model.equipment,
              {}}}};
}

// The output the loader reads: "$Status" says whether the model is free of errors (B2: the
// example is) and which area the rows load into (B4); every other sheet lists components under
// the headings.
Workbook OutputBook(const UtilityModelBooks& model)
{
    std::vector<Row> rows;
    // Puts the area in front of each item, so P-901A becomes "Cooling Water System", "P-901A",
    // "Centrifugal", "Pump" and its description, in the order of the headings below.
    for (const Row& item : model.equipment)
        rows.push_back({model.area, item[0], item[1], item[2], item[3]});
    // The empty third note on "$Status" holds row 3 open, so that "Free of errors" in A2 and
    // "Area" in A4 stand beside their values in B2 and B4.
    return {std::string(model.prefix) + "OUT.xlsx",
            {{"$Status", {"Status", "Free of errors", "", "Area"}, {}, {}, {{2, 2, "YES"}, {4, 2, model.area}}},
             {"Equipment",
              {std::string(model.utility) + " - Output",
               "Utility Model loads these rows into the project, in the area of $Status B4."},
              {"Area", "Name", "Type", "Subtype", "Description"},
              rows,
              {}}}};
}

// The only list of books: both the names and the files are taken from it, in the order IN, DSG,
// SPECS, OUT for each model.
std::vector<Workbook> UtilityWorkbooks()
{
    std::vector<Workbook> books;
    for (const UtilityModelBooks& model : UtilityModels()) {
        books.push_back(InputBook(model));
        books.push_back(DesignBook(model));
        books.push_back(SpecificationBook(model));
        books.push_back(OutputBook(model));
    }
    return books;
}

// A number stays a number in the workbook; any other text is a string.
bool IsNumberText(const std::string& text)
{
    // Restricting the characters keeps out forms strtod would accept, such as "1e5", "inf" or
    // hexadecimal.
    if (text.empty() || text.find_first_not_of("0123456789.-") != std::string::npos)
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "-40" passes, but "1-2" stops at the second character and a
    // lone "-" converts nothing, so both stay strings.
    return *end == '\0';
}

lxw_error WriteCell(lxw_worksheet* sheet, int row, int column, const std::string& text, lxw_format* format)
{
    // libxlsxwriter counts from 0, so B4, given as row 4 and column 2, becomes 3 and 1.
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(column - 1);
    if (IsNumberText(text))
        return worksheet_write_number(sheet, r, c, std::strtod(text.c_str(), nullptr), format);
    return worksheet_write_string(sheet, r, c, text.c_str(), format);
}

bool WriteSheet(lxw_workbook* book, lxw_format* bold, const Sheet& sheet)
{
    // The library returns null for a name it rejects, such as a duplicate within the book.
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
    if (!ws)
        return false;
    // In the loops below the write stands before "&& written", so the remaining cells are still
    // attempted after a failure, and one failure is enough to make the result false.
    bool written = true;
    for (std::size_t i = 0; i < sheet.notes.size(); ++i)
        if (!sheet.notes[i].empty())
            written = WriteCell(ws, static_cast<int>(i) + 1, 1, sheet.notes[i], i == 0 ? bold : nullptr) == LXW_NO_ERROR && written;
    for (const Cell& cell : sheet.cells)
        written = WriteCell(ws, cell.row, cell.column, cell.text, nullptr) == LXW_NO_ERROR && written;
    for (std::size_t c = 0; c < sheet.headings.size(); ++c)
        written = WriteCell(ws, kHeadingRow, static_cast<int>(c) + 1, sheet.headings[c], bold) == LXW_NO_ERROR && written;
    // The first data row is sheet row 6. Empty texts are skipped without shifting the columns
    // after them.
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c)
            if (!sheet.rows[r][c].empty())
                written = WriteCell(ws, kHeadingRow + 1 + static_cast<int>(r), static_cast<int>(c) + 1, sheet.rows[r][c],
                                    nullptr) == LXW_NO_ERROR && written;
    // Without this check, size() - 1 would wrap around for a sheet with no headings, such as
    // "$Status".
    if (!sheet.headings.empty())
        worksheet_set_column(ws, 0, static_cast<lxw_col_t>(sheet.headings.size() - 1), 24, nullptr);
    return written;
}

// Needs a non-null error, which WriteUtilityWorkbooks guarantees; it is set only on failure.
bool WriteWorkbook(const std::string& path, const Workbook& book, std::string* error)
{
    // The scratch file lies in the target's own folder, so the rename never has to cross file
    // systems.
    const std::string scratch = path + ".new";
    lxw_workbook* workbook = workbook_new(scratch.c_str());
    if (!workbook) {
        *error = "cannot write " + scratch;
        return false;
    }
    lxw_doc_properties properties = {};
    properties.created = kWorkbookCreated;
    workbook_set_properties(workbook, &properties);
    // The format belongs to the workbook and is freed with it.
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    bool written = true;
    for (const Sheet& sheet : book.sheets)
        written = WriteSheet(workbook, bold, sheet) && written;
    // Closing is what assembles the file, and it also frees the workbook. It therefore runs even
    // when a cell failed, and neither the workbook nor its format may be used afterwards.
    const lxw_error closed = workbook_close(workbook);
    std::error_code failure;
    if (!written || closed != LXW_NO_ERROR) {
        // Drops the incomplete scratch file and leaves an existing workbook at the target as it
        // was. The error code overload keeps a failed removal from throwing.
        std::filesystem::remove(scratch, failure);
        *error = "cannot write " + path + (closed != LXW_NO_ERROR ? std::string(": ") + lxw_strerror(closed) : "");
        return false;
    }
    // Replaces an earlier workbook of the same name in one step.
    std::filesystem::rename(scratch, path, failure);
    if (failure) {
        *error = "cannot replace " + path + ": " + failure.message();
        return false;
    }
    return true;
}

} // namespace

// Builds the full books just to read their names, so a name here always matches a file that
// WriteUtilityWorkbooks writes, for example ZQT_cw_IN.xlsx first.
std::vector<std::string> UtilityWorkbookNames()
{
    std::vector<std::string> names;
    for (const Workbook& book : UtilityWorkbooks())
        names.push_back(book.name);
    return names;
}

bool WriteUtilityWorkbooks(const std::string& folder, std::string* error)
{
    std::string ignored;
    // Lets the caller pass null when it does not want the reason.
    std::string& reason = error ? *error : ignored;
    std::error_code failure;
    // The result is not checked here: if the folder is missing, writing the first workbook fails
    // and reports it.
    std::filesystem::create_directories(folder, failure);
    // Workbooks finished before a failure stay replaced; the later ones are not touched.
    for (const Workbook& book : UtilityWorkbooks())
        if (!WriteWorkbook((std::filesystem::path(folder) / book.name).string(), book, &reason))
            return false;
    return true;
}

} // namespace utilitygen
