// Calibrating the indexing: the workbook holds a row per index entry, the calibrated columns come
// back into "INDEXING.DAT", and a workbook that is damaged or not the indexing's, or a spreadsheet
// program that never ran or did not end, leaves the indexing byte for byte as it was.
#include "controller/zovshell.h"
#include "imports/hosted_tools/calibration.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "tests/controller/lifecycle_fixture.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace calibration_test {

constexpr const char* kIndexing = "TABLE IDX\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\n300\tPIPING\t1.25\t0.5\n500\tSTEEL\n";
constexpr const char* kAccounts = "TABLE ACC\nVERSION 1\n100\tEquipment\n300\tPiping\n500\tSteel\n";

// One workbook row as the user leaves it: the account and the two calibrated cells (empty: none,
// a number text: a number, anything else: a text).
struct Row {
    const char* account;
    const char* material;
    const char* labour;
};

void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const std::string& text)
{
    if (text.empty())
        return;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (*end == '\0')
        worksheet_write_number(sheet, row, column, number, nullptr);
    else
        worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
}

// A workbook as the spreadsheet program saves the calibration sheet.
void WriteFilledWorkbook(const std::string& path, const std::vector<Row>& rows)
{
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Calibration");
    worksheet_write_string(sheet, 0, 0, "Account", nullptr);
    lxw_row_t row = 1;
    for (const Row& r : rows) {
        worksheet_write_string(sheet, row, 0, r.account, nullptr);
        WriteCell(sheet, row, 2, r.material);
        WriteCell(sheet, row, 3, r.labour);
        ++row;
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

class Calibration : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        const char* saved = std::getenv("VELMAR_OPENER");
        m_savedOpener = saved ? std::optional<std::string>(saved) : std::nullopt;
        m_folder = m_sandbox.Path("calibration");
        ASSERT_TRUE(platform::MakeFolders(m_folder));
    }
    void TearDown() override
    {
        VlRegSetUserInfoDW("Settings", "ProgramWaitSeconds", 0);
        if (m_savedOpener)
            ::setenv("VELMAR_OPENER", m_savedOpener->c_str(), 1);
        else
            ::unsetenv("VELMAR_OPENER");
        LifecycleTest::TearDown();
    }
    std::string In(const std::string& folder, const std::string& name) const { return platform::PathJoin(folder, name); }
    std::string Bytes(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }
    // A spreadsheet program that saves the filled workbook over the one it is given, then takes
    // its time before it ends.
    std::string FillingProgram(const std::string& filled, int endsAfterSeconds = 0)
    {
        const std::string program = In(m_folder, "spreadsheet" + std::to_string(endsAfterSeconds));
        EXPECT_TRUE(platform::WriteFileAtomically(program, "#!/bin/sh\ncp \"" + filled + "\" \"$1\"\nsleep " +
                                                               std::to_string(endsAfterSeconds) + "\n"));
        ::chmod(program.c_str(), 0755);
        return program;
    }

    std::optional<std::string> m_savedOpener;
    std::string m_folder;
};

TEST_F(Calibration, TheWorkbookRoundTripsAndFilledColumnsComeBack)
{
    const std::string indexing = In(m_folder, "INDEXING.DAT");
    const std::string accounts = In(m_folder, "COA.DAT");
    const std::string workbook = In(m_folder, "Calibration.xlsx");
    ASSERT_TRUE(platform::WriteFileAtomically(indexing, kIndexing));
    ASSERT_TRUE(platform::WriteFileAtomically(accounts, kAccounts));

    // Read back untouched, the workbook changes nothing: indices calibrated before are offered again.
    int count = 0;
    ASSERT_EQ(CreateCalibrationExcel(accounts.c_str(), indexing.c_str(), workbook.c_str(), &count), 1);
    EXPECT_EQ(count, 3);
    std::string error;
    EXPECT_EQ(CreateCalibrationIndxFile(accounts.c_str(), indexing.c_str(), workbook.c_str(), count, &error), 1)
        << error;
    EXPECT_EQ(Bytes(indexing), kIndexing);

    WriteFilledWorkbook(workbook, {{"100", "1.1", "0.9"}, {"300", "", ""}, {"500", "2", "1.5"}});
    EXPECT_EQ(CreateCalibrationIndxFile(accounts.c_str(), indexing.c_str(), workbook.c_str(), count, &error), 1)
        << error;
    EXPECT_EQ(Bytes(indexing),
              "TABLE IDX\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\t1.1\t0.9\n300\tPIPING\t1.25\t0.5\n500\tSTEEL\t2\t1.5\n");
}

TEST_F(Calibration, AWorkbookThatIsNotTheIndexingsIsRefusedAndChangesNothing)
{
    const std::string indexing = In(m_folder, "INDEXING.DAT");
    const std::string workbook = In(m_folder, "Calibration.xlsx");
    ASSERT_TRUE(platform::WriteFileAtomically(indexing, kIndexing));
    const struct {
        const char* name;
        std::vector<Row> rows;
    } cases[] = {
        {"accounts out of order", {{"300", "1", "1"}, {"100", "1", "1"}, {"500", "1", "1"}}},
        {"an account missing", {{"100", "1", "1"}, {"300", "1", "1"}}},
        {"an account too many", {{"100", "1", "1"}, {"300", "1", "1"}, {"500", "1", "1"}, {"600", "1", "1"}}},
        {"a text for a number", {{"100", "high", "1"}, {"300", "", ""}, {"500", "", ""}}},
        {"one of the two values", {{"100", "1.2", ""}, {"300", "", ""}, {"500", "", ""}}},
    };
    for (const auto& c : cases) {
        WriteFilledWorkbook(workbook, c.rows);
        std::string error;
        EXPECT_EQ(CreateCalibrationIndxFile(nullptr, indexing.c_str(), workbook.c_str(), 3, &error), 0) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(Bytes(indexing), kIndexing) << c.name;
    }
    // Not a workbook at all, and a workbook without the calibration sheet's cells.
    ASSERT_TRUE(platform::WriteFileAtomically(workbook, "PK\x03\x04 not really"));
    std::string error;
    EXPECT_EQ(CreateCalibrationIndxFile(nullptr, indexing.c_str(), workbook.c_str(), 3, &error), 0);
    EXPECT_EQ(error, "it is not a workbook");
    EXPECT_EQ(Bytes(indexing), kIndexing);
}

TEST_F(Calibration, TheCommandReadsBackWhatTheProgramSavedAndNothingWhenItCannotStart)
{
    StoreWithMainArea("Plant", "US_Metric");
    ASSERT_EQ(Open("Plant"), 1);
    const std::string project = Working("Plant");
    const std::string indexing = In(project, "INDEXING.DAT");
    ASSERT_TRUE(platform::WriteFileAtomically(indexing, kIndexing));
    ASSERT_TRUE(platform::WriteFileAtomically(In(project, "COA.DAT"), kAccounts));
    const std::string workbook = In(project, "Calibration.xlsx");
    const std::string filled = In(m_folder, "filled.xlsx");
    WriteFilledWorkbook(filled, {{"100", "1.1", "0.9"}, {"300", "", ""}, {"500", "", ""}});

    // The program cannot start: told, nothing read back, the workbook gone.
    ::setenv("VELMAR_OPENER", "/no/such/spreadsheet", 1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->CalibrateIndexing(), 0);
    EXPECT_EQ(LastBoxText(), "Failed to Open Calibration Excel File.");
    EXPECT_EQ(Bytes(indexing), kIndexing);
    EXPECT_FALSE(platform::FileExists(workbook));

    // The program saved its values but did not end in time: they are not read back.
    VlRegSetUserInfoDW("Settings", "ProgramWaitSeconds", 1);
    ::setenv("VELMAR_OPENER", FillingProgram(filled, 3).c_str(), 1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->CalibrateIndexing(), 0);
    EXPECT_NE(LastBoxText().find("did not end in time"), std::string::npos) << LastBoxText();
    EXPECT_EQ(Bytes(indexing), kIndexing);
    EXPECT_FALSE(platform::FileExists(workbook));

    VlRegSetUserInfoDW("Settings", "ProgramWaitSeconds", 0);
    ::setenv("VELMAR_OPENER", FillingProgram(filled).c_str(), 1);
    const std::size_t boxes = m_dialogs->Boxes().size();
    EXPECT_EQ(m_shell->CalibrateIndexing(), 1);
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
    EXPECT_EQ(Bytes(indexing), "TABLE IDX\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\t1.1\t0.9\n300\tPIPING\t1.25\t0.5\n500\tSTEEL\n");
    EXPECT_FALSE(platform::FileExists(workbook));
}

} // namespace calibration_test
