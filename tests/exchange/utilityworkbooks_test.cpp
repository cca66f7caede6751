// The utility models' workbooks in the reference folder: written again they are the checked-in
// bytes, and their cells are what the utility model command and the loader rely on: "$Status"
// B2 and B4 of each output, the headings in row 5 and example rows of types the loader's
// installed type map knows, in the area B4 names.
#include "imports/hosted_tools/sp3dconfig.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/xlsxreader.h"
#include "tools/make_utility_workbooks/utilityworkbooks.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string InstalledSheet(const std::string& name)
{
    return platform::PathJoin(platform::InstalledDataDir(), utilitygen::kReferenceSheetsFolder, name);
}

// The first columns of a row, as texts.
std::vector<std::string> RowTexts(const platform::XlsxSheet& sheet, long row, int columns)
{
    // Columns count from 1 in the sheet but from 0 in the result, so cells[0] is column 1 and
    // cells[4] is column 5.
    std::vector<std::string> texts;
    for (int column = 1; column <= columns; ++column)
        texts.push_back(sheet.Text(row, column));
    return texts;
}

// Opens the workbook afresh on each call. A failure is recorded with ADD_FAILURE and an empty
// sheet is returned, because gtest's ASSERT macros cannot be used in a function that returns a
// value. The calling test therefore runs on, and its cell checks may fail as well; the first
// message, with the book's name and the error, is the one to read.
platform::XlsxSheet ReadInstalledSheet(const std::string& book, const char* sheet)
{
    std::string error;
    const std::unique_ptr<platform::XlsxWorkbook> workbook = platform::XlsxWorkbook::Open(InstalledSheet(book), &error);
    if (!workbook) {
        ADD_FAILURE() << book << ": " << error;
        return {};
    }
    std::optional<platform::XlsxSheet> read = workbook->ReadSheet(sheet, &error);
    if (!read) {
        ADD_FAILURE() << book << " " << sheet << ": " << error;
        return {};
    }
    // The move matters: *read is an lvalue, so returning it plainly would copy the sheet.
    return std::move(*read);
}

// Generates the whole set into a scratch folder and compares each file with its checked-in
// counterpart byte for byte. A change to the generator therefore has to come together with
// regenerated workbooks.
TEST(UtilityWorkbooks, WrittenAgainTheyAreTheInstalledBytes)
{
    const UniqueTempFolder scratch("velmar-utility-books");
    std::string error;
    ASSERT_TRUE(utilitygen::WriteUtilityWorkbooks(scratch.Root().string(), &error)) << error;
    const std::vector<std::string> names = utilitygen::UtilityWorkbookNames();
    // Vectors compare in order, so adding, dropping or reordering a workbook in the generator's
    // list fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"ZQT_cw_IN.xlsx", "ZQT_cw_DSG.xlsx", "ZQT_cw_SPECS.xlsx", "ZQT_cw_OUT.xlsx",
                                               "ZQT_air_IN.xlsx", "ZQT_air_DSG.xlsx", "ZQT_air_SPECS.xlsx", "ZQT_air_OUT.xlsx"}));
    for (const std::string& name : names) {
        const std::optional<std::string> written = platform::ReadWholeFile(scratch.Path(name));
        const std::optional<std::string> installed = platform::ReadWholeFile(InstalledSheet(name));
        // Must stay an ASSERT, since the next line dereferences both optionals.
        ASSERT_TRUE(written && installed) << name;
        // Comparing inside EXPECT_TRUE keeps the raw bytes of both workbooks out of the failure
        // message, which EXPECT_EQ would print.
        EXPECT_TRUE(*written == *installed) << name << " differs: run velmar_make_utility_workbooks data";
    }
}

TEST(UtilityWorkbooks, OutputsLoadTheirExampleRowsIntoTheStatusArea)
{
    std::string error;
    const std::optional<std::vector<sp3d::TypeMapping>> types =
        sp3d::ReadTypeMap(platform::PathJoin(platform::InstalledDataDir(), "loader", sp3d::kTypeMapFile), &error);
    ASSERT_TRUE(types) << error;
    // The map's key is one string, type and subtype together, which is why the loop below joins
    // columns 3 and 4 with a space before looking them up.
    std::set<std::string> known;
    for (const sp3d::TypeMapping& type : *types)
        known.insert(type.type);
    const struct
    {
        const char* output;
        const char* area;
        // The number of example rows expected under the headings.
        std::size_t rows;
    } cases[] = {{"ZQT_cw_OUT.xlsx", "Cooling Water System", 4}, {"ZQT_air_OUT.xlsx", "Instrument and Plant Air System", 4}};
    for (const auto& c : cases) {
        const platform::XlsxSheet status = ReadInstalledSheet(c.output, "$Status");
        EXPECT_EQ(status.Text(2, 2), "YES") << c.output;
        EXPECT_EQ(status.Text(4, 2), c.area) << c.output;
        const platform::XlsxSheet equipment = ReadInstalledSheet(c.output, "Equipment");
        EXPECT_EQ(RowTexts(equipment, 5, 5), (std::vector<std::string>{"Area", "Name", "Type", "Subtype", "Description"}));
        // With the headings in row 5 and 4 example rows the last row must be 9. This also catches
        // a sheet without examples, for which the loop below would check nothing.
        EXPECT_EQ(equipment.LastRow(), 5 + static_cast<long>(c.rows)) << c.output;
        for (long row = 6; row <= equipment.LastRow(); ++row) {
            const std::vector<std::string> cells = RowTexts(equipment, row, 5);
            EXPECT_EQ(cells[0], c.area) << c.output << " row " << row;
            // Name and description must both be filled; either one being empty fails the row.
            EXPECT_FALSE(cells[1].empty() || cells[4].empty()) << c.output << " row " << row;
            EXPECT_TRUE(known.count(cells[2] + " " + cells[3])) << c.output << " row " << row << ": " << cells[2];
        }
    }
}

TEST(UtilityWorkbooks, InputsNameTheEvaluationResultsEachModelReads)
{
    const struct
    {
        const char* input;
        std::vector<std::string> files;
    } cases[] = {{"ZQT_cw_IN.xlsx", {"ANA_UTIL.tmp", "UTILRES_DA.txt", "UTILRES2_DA.txt"}},
                 {"ZQT_air_IN.xlsx", {"ANA_UTIL.tmp", "UTILRES.txt", "UTILRES2.txt"}}};
    for (const auto& c : cases) {
        const platform::XlsxSheet inputs = ReadInstalledSheet(c.input, "Inputs");
        EXPECT_EQ(RowTexts(inputs, 5, 2), (std::vector<std::string>{"File", "Holds"}));
        std::vector<std::string> files;
        // Reads down to the sheet's last row instead of a fixed count, so an extra file name fails
        // the comparison just as a missing or reordered one does.
        for (long row = 6; row <= inputs.LastRow(); ++row)
            files.push_back(inputs.Text(row, 1));
        EXPECT_EQ(files, c.files) << c.input;
    }
    // The design basis and the specification hold their tables under the same heading row.
    EXPECT_EQ(RowTexts(ReadInstalledSheet("ZQT_air_DSG.xlsx", "Design Basis"), 5, 4),
              (std::vector<std::string>{"Value", "Amount", "Unit", "Note"}));
    // Row 7 is the second row under the headings, and column 2 is the amount, compared as text.
    EXPECT_EQ(ReadInstalledSheet("ZQT_air_DSG.xlsx", "Design Basis").Text(7, 2), "-40");
    EXPECT_EQ(RowTexts(ReadInstalledSheet("ZQT_cw_SPECS.xlsx", "Specification"), 6, 4),
              (std::vector<std::string>{"P-901A", "Centrifugal", "Pump", "Cooling water circulation pump"}));
}

} // namespace
