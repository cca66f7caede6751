// The spreadsheet address update: a scenario's standard-basis values written into the cells the
// address file gives, sheets the scenario lacks started from their reference copies, and every
// damaged or missing input refused before any sheet is written.
#include "imports/base_object/genericobject.h"
#include "imports/engine_startup/obvls_update.h"
#include "imports/registry/vlregistry.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// Drives vlsupd_obvls_update against a scenario folder and a reference folder built anew in a
// sandbox for each test. SetUp copies the base case and the installed investment sheets there,
// writes the two text inputs, makes the scenario the current folder and commits two basis values
// to "STD". Each test then places the scenario's sheets, calls Update and reads back either cells
// or the raw file text. Update names "STD" without a folder, so it depends on the current folder
// SetUp chose.
constexpr const char* kRecord = "Standard Basis Input File";
// A first line naming the form, then one sheet name a line. CASHFLOW.VLS must stay off this list,
// because one refusal case addresses it as a sheet the reference does not have.
constexpr const char* kReferenceList = "VELMAR VLS REFERENCE 1\nPROJSUM.VLS\nEXECSUM.VLS\n";
// Tab-separated fields: basis value, sheet, column, row, and the part of the cell to write. Column
// comes before row, so "2 36" is the cell read back with Find(2, 36). The comment line, the blank
// line and the name that is no basis value must all be tolerated.
constexpr const char* kAddresses = "VELMAR OBVLS ADDRESSES 1\n"
                                   "# currency\n"
                                   "\n"
                                   "Currency Symbol\tPROJSUM.VLS\t2\t36\tlabel\n"
                                   "Currency Symbol\tEXECSUM.VLS\t3\t5\ttext\n"
                                   "Plot Width\tEXECSUM.VLS\t3\t6\ttext\n"
                                   "Not A Basis Value\tEXECSUM.VLS\t3\t7\ttext\n";

class ObvlsUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VlRegClearAllCaches();
        // Remembered before the folder changes, so that TearDown can go back. The members,
        // m_sandbox among them, are destroyed after TearDown, when the process has already left
        // the scenario folder.
        m_previousFolder = platform::CurrentFolder();
        const std::string root = m_sandbox.Root().string();
        m_scenario = platform::PathJoin(root, "scenario");
        m_reference = platform::PathJoin(root, "reference");
        ASSERT_TRUE(platform::CopyTree(
            platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_Metric", "BaseCase"), m_scenario));
        ASSERT_TRUE(platform::MakeFolders(m_reference));
        ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "reference", "investment_sheets"),
                                       m_reference));
        RestoreInputs();
        ASSERT_TRUE(platform::SetCurrentFolder(m_scenario));
        CvlGenericObject basis(0, "STD", kRecord);
        ASSERT_TRUE(basis.IsValid());
        ASSERT_TRUE(basis.SetValue("Currency Symbol", "EUR"));
        // Stored as a number with its unit; the update is expected to write the two as one text,
        // "12.5 M".
        ASSERT_TRUE(basis.SetValue("Plot Width", 12.5, "M"));
        // Update gets only the names of the file and the record, not this object, so the values
        // have to be committed first.
        ASSERT_TRUE(basis.Commit());
    }
    void TearDown() override
    {
        platform::SetCurrentFolder(m_previousFolder);
        VlRegClearAllCaches();
    }

    // Brings back the state each refusal case starts from: both text inputs intact and no
    // EXECSUM.VLS in the scenario. The result of the delete is ignored because the sheet may
    // already be absent.
    void RestoreInputs()
    {
        Write(Reference("VLSREF.TXT"), kReferenceList);
        Write(Reference("OBVLSADR.TXT"), kAddresses);
        ::DeleteFile(Scenario("EXECSUM.VLS").c_str());
    }
    // Returns void because ASSERT_TRUE needs that. A failed write marks the test as failed but
    // ends only this helper, not its caller.
    static void Write(const std::string& path, const std::string& text)
    {
        ASSERT_TRUE(platform::WriteFileAtomically(path, text));
    }
    std::string Reference(const char* name) const { return platform::PathJoin(m_reference, name); }
    std::string Scenario(const char* name) const { return platform::PathJoin(m_scenario, name); }
    // Returns 1 when the sheets were written and 0 when the update was refused; vlsupd_obvls_fault
    // then tells the reason.
    int Update(const char* record = kRecord)
    {
        return vlsupd_obvls_update("STD", record, Reference("OBVLSADR.TXT").c_str(), Reference("VLSREF.TXT").c_str());
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT. An unreadable sheet
    // is recorded as a failure and an empty one handed back.
    sheetfile::Sheet SheetOf(const char* name) const
    {
        std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(Scenario(name));
        EXPECT_TRUE(sheet.has_value()) << name;
        return sheet.value_or(sheetfile::Sheet());
    }

    XdgSandbox m_sandbox;
    std::string m_previousFolder;
    std::string m_scenario;
    std::string m_reference;
};

TEST_F(ObvlsUpdateTest, WritesTheBasisValuesIntoTheirCells)
{
    // The scenario has its own summary; the executive summary it lacks comes from the reference.
    sheetfile::Sheet own;
    // No address names these two cells, so they must survive the update. Only the label at column
    // 2, row 36 is addressed, and its "USD" must become "EUR".
    own.Set(1, 152, "Purchased Equipment Cost");
    own.Set(3, 152, "1000");
    own.SetLabel(2, 36, "USD");
    ASSERT_TRUE(own.Write(Scenario("PROJSUM.VLS")));
    // With the sheet known to be absent here, the one read later can only have been made by the
    // update.
    ASSERT_FALSE(platform::FileExists(Scenario("EXECSUM.VLS")));

    ASSERT_EQ(Update(), 1) << vlsupd_obvls_fault();
    EXPECT_TRUE(vlsupd_obvls_fault().empty());
    const sheetfile::Sheet summary = SheetOf("PROJSUM.VLS");
    ASSERT_NE(summary.Find(2, 36), nullptr);
    EXPECT_EQ(summary.Find(2, 36)->label, "EUR");
    ASSERT_NE(summary.Find(3, 152), nullptr);
    EXPECT_EQ(summary.Find(3, 152)->text, "1000");

    const sheetfile::Sheet executive = SheetOf("EXECSUM.VLS");
    ASSERT_NE(executive.Find(1, 1), nullptr);
    // The same text in cell (1, 1) of both sheets shows that the new sheet began as a copy of the
    // reference and not as an empty one.
    const std::optional<sheetfile::Sheet> reference = sheetfile::Sheet::Read(Reference("EXECSUM.VLS"));
    ASSERT_TRUE(reference && reference->Find(1, 1));
    EXPECT_EQ(executive.Find(1, 1)->text, reference->Find(1, 1)->text);
    EXPECT_EQ(executive.Find(3, 5)->text, "EUR");
    EXPECT_EQ(executive.Find(3, 6)->text, "12.5 M");
    // A name the record lacks does not fail the update. Both no cell and a cell with empty text
    // are accepted.
    const sheetfile::Cell* missing = executive.Find(3, 7);
    EXPECT_TRUE(missing == nullptr || missing->text.empty());
    // A sheet no address names is left alone.
    EXPECT_FALSE(platform::FileExists(Scenario("CASHFLOW.VLS")));
}

TEST_F(ObvlsUpdateTest, RefusesDamagedOrMissingInputsWritingNothing)
{
    // Kept as raw text so that the file can be compared byte for byte; even a rewrite with the
    // same cells in another layout would show.
    const std::string summary = "velmar-sheet 1\nL\t2\t36\tUSD\nend\t1\n";
    struct Case
    {
        const char* what;
        std::function<void()> damage;
        const char* record;
    };
    // Each case spoils one thing and leaves the rest good. The damage is a function because it
    // must run inside the loop, after RestoreInputs. The unknown record needs no damage to a file,
    // only another record name.
    const Case cases[] = {
        {"no address file", [&] { ::DeleteFile(Reference("OBVLSADR.TXT").c_str()); }, kRecord},
        {"another first line", [&] { Write(Reference("OBVLSADR.TXT"), "ADDRESSES\nCurrency Symbol\tPROJSUM.VLS\t2\t36\tlabel\n"); }, kRecord},
        {"a sheet the reference does not list",
         [&] { Write(Reference("OBVLSADR.TXT"), "VELMAR OBVLS ADDRESSES 1\nCurrency Symbol\tCASHFLOW.VLS\t1\t1\ttext\n"); }, kRecord},
        {"row 0", [&] { Write(Reference("OBVLSADR.TXT"), "VELMAR OBVLS ADDRESSES 1\nCurrency Symbol\tPROJSUM.VLS\t2\t0\tlabel\n"); }, kRecord},
        {"column beyond the sheet",
         [&] { Write(Reference("OBVLSADR.TXT"), "VELMAR OBVLS ADDRESSES 1\nCurrency Symbol\tPROJSUM.VLS\t40000\t1\tlabel\n"); }, kRecord},
        {"an unknown part", [&] { Write(Reference("OBVLSADR.TXT"), "VELMAR OBVLS ADDRESSES 1\nCurrency Symbol\tPROJSUM.VLS\t2\t36\tbold\n"); }, kRecord},
        {"a field short", [&] { Write(Reference("OBVLSADR.TXT"), "VELMAR OBVLS ADDRESSES 1\nCurrency Symbol\tPROJSUM.VLS\t2\t36\n"); }, kRecord},
        {"no reference file", [&] { ::DeleteFile(Reference("VLSREF.TXT").c_str()); }, kRecord},
        {"a reference outside the folder", [&] { Write(Reference("VLSREF.TXT"), "VELMAR VLS REFERENCE 1\n../PROJSUM.VLS\n"); }, kRecord},
        {"a record the file lacks", [] {}, "No Such Record"},
        {"a damaged sheet of the scenario", [&] { Write(Scenario("EXECSUM.VLS"), "velmar-sheet 1\nC\t1\t1\tcut short"); }, kRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: restore, write the summary, then damage. Restoring later would undo
        // the damage, and leaving it out would let one case's damage cause the next case's
        // refusal.
        RestoreInputs();
        Write(Scenario("PROJSUM.VLS"), summary);
        c.damage();
        // Taken after the damage, because the last case writes this sheet itself. In the others
        // "<missing>" stands for its absence, so a sheet created by a refused update fails the
        // comparison too.
        const std::string execDamaged = platform::ReadWholeFile(Scenario("EXECSUM.VLS")).value_or("<missing>");
        EXPECT_EQ(Update(c.record), 0);
        EXPECT_FALSE(vlsupd_obvls_fault().empty());
        // In the damaged sheet case the addresses for PROJSUM.VLS come before those for
        // EXECSUM.VLS. Writing sheet by sheet would already have changed the summary when the
        // damage is met, so all checks must come before the first write.
        EXPECT_EQ(platform::ReadWholeFile(Scenario("PROJSUM.VLS")).value_or(""), summary);
        EXPECT_EQ(platform::ReadWholeFile(Scenario("EXECSUM.VLS")).value_or("<missing>"), execDamaged);
    }
    EXPECT_EQ(vlsupd_obvls_update(nullptr, kRecord, "a", "b"), 0);
    EXPECT_EQ(vlsupd_obvls_update("STD", kRecord, "", "b"), 0);
}

} // namespace
