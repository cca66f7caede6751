// The investment analysis update of an older project at open: when it runs, what it copies from
// the reference folder, which specifications it commits, and when the version is stored.
#include "imports/base_object/genericobject.h"
#include "imports/project_model/config.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/appdirs.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

// Runs the investment analysis update on a sandboxed project and checks what it leaves behind: the
// files in the project folder and the version text in the project's update status. The fixture
// fills a reference folder with small marker files and registers it, so a copied file can be
// recognised by its text. Each test arranges the stored version, the missing files or the
// specifications, calls UpdateInvestmentAnalysis on the shell and reads the results back. The
// stored version is both input and result, so a later run in the same test sees what an earlier
// one left.
constexpr const char* kSheets[] = {"PROJSUM.VLS", "CASHFLOW.VLS", "EXECSUM.VLS"};
// Kept apart from the sheets because the two groups are copied under different conditions: with
// updates off the sheets still arrive and these do not.
constexpr const char* kWorkbooks[] = {"ZOVWB.XLS", "ZOVWB_TRA.XLS"};

class InvestmentUpdateTest : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        m_reference = platform::PathJoin(m_sandbox.Root().string(), "vlsref");
        ASSERT_TRUE(platform::MakeFolders(m_reference));
        for (const char* file : kSheets)
            ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_reference, file), std::string("new ") + file));
        for (const char* file : kWorkbooks)
            ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_reference, file), std::string("new ") + file));
        // Has to be registered before a test runs the update, so that the update reads the marker
        // files written above.
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "VLSRefDir", m_reference.c_str()));
        // The expected version is asked for rather than written out, so the tests hold when the
        // version number moves on.
        char version[64] = {};
        VlRegGetCurrentVersionNumber(version, sizeof version);
        m_version = version;
    }
    void TearDown() override
    {
        // Clears the setting that one test turns OFF, even when that test ends before its own
        // reset.
        VlRegSetInstallSetting("AutoOBVLSAtStart", "");
        EvaluationTest::TearDown();
    }

    std::string StoredVersion()
    {
        CvlGenericObject status(0, "projinfo", "Project Update Status", 0, nullptr, 0);
        CString version;
        if (!status.IsValid() || !status.GetValue("VLS Update Version", version))
            return "<none>";
        return version.str();
    }
    // A null version removes the slot, as in a project that never stored one. The assertions
    // return from this helper only: a failure is recorded, but the calling test runs on.
    void StoreVersion(const char* version)
    {
        CvlGenericObject status(0, "projinfo", "Project Update Status", 1, nullptr, 0);
        ASSERT_TRUE(status.IsValid());
        if (version)
            ASSERT_TRUE(status.SetValue("VLS Update Version", version));
        else
            status.DeleteSlots("VLS Update Version");
        ASSERT_TRUE(status.Commit());
    }
        void RemoveInvestmentSpecification()
    {
        // Only these two strings outlive the inner block; the project and specification objects
        // end before the file is changed beneath them.
        std::string file, record;
        {
            CvlProject project(0, kProject, "BaseCase");
            CvlProjectConfig specs(&project, 2305);
            ASSERT_TRUE(specs.IsValid());
            file = specs.FnWithPath().str();
            record = specs.ObjectName().str();
        }
        ASSERT_TRUE(_vl_ld_32(file.c_str()));
        ASSERT_TRUE(_vl_ld_25(file.c_str(), record.c_str()));
        ASSERT_TRUE(_vl_ld_34(file.c_str()));
        CvlProject project(0, kProject, "BaseCase");
        ASSERT_FALSE(CvlProjectConfig(&project, 2305).IsValid());
    }

    std::string m_reference;
    std::string m_version;
};

TEST_F(InvestmentUpdateTest, RunsForAnOlderProjectOnlyAndStoresTheVersionWhenAllSixWereCommitted)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        bool copied;      // the missing sheets and the workbooks
        const char* stored;
    };
    // With a current version of 12.5 this gives "11.500000": one lower, in six-decimal form. The
    // same text is expected back when no new version is stored.
    const std::string older = std::to_string(std::atof(m_version.c_str()) - 1);
    // The lambdas capture by reference and the expected texts point into m_version and older, so
    // both strings must stay unchanged while the table is in use.
    const Case cases[] = {
        {"equal version", [&] { StoreVersion(m_version.c_str()); }, false, m_version.c_str()},
        {"no slot", [&] { StoreVersion(nullptr); }, true, m_version.c_str()},
        {"older version, updates off", [&] {
             StoreVersion(older.c_str());
             VlRegSetInstallSetting("AutoOBVLSAtStart", "OFF");
         }, true, older.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five files go first, so a sheet found after the run was put there by this case. The
        // result is ignored because a file may already be absent.
        for (const char* file : kSheets)
            ::DeleteFile(platform::PathJoin(m_folder, file).c_str());
        for (const char* file : kWorkbooks)
            ::DeleteFile(platform::PathJoin(m_folder, file).c_str());
        c.prepare();
        m_shell->UpdateInvestmentAnalysis(0, 1);
        for (const char* file : kSheets)
            EXPECT_EQ(Exists(file), c.copied) << file;
        EXPECT_EQ(StoredVersion(), c.stored);
        // OFF must apply to its own case only; left in place it would also hold back the workbooks
        // in the full update after the loop.
        VlRegSetInstallSetting("AutoOBVLSAtStart", "");
    }
    // With updates off the workbooks are not copied; a full update copies them.
    EXPECT_FALSE(Exists("ZOVWB.XLS"));
    StoreVersion(nullptr);
    m_shell->UpdateInvestmentAnalysis(0, 1);
    EXPECT_EQ(File("ZOVWB.XLS"), "new ZOVWB.XLS");
    EXPECT_EQ(File("ZOVWB_TRA.XLS"), "new ZOVWB_TRA.XLS");
    // Run 0 does nothing.
    StoreVersion(nullptr);
    m_shell->UpdateInvestmentAnalysis(0, 0);
    EXPECT_EQ(StoredVersion(), "<none>");
}

// One sheet is present with its own text and another is absent, so a single run shows both sides:
// the first is not overwritten, the second is fetched.
TEST_F(InvestmentUpdateTest, TheProjectsOwnSheetsAreKept)
{
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "PROJSUM.VLS"), "the project's results"));
    ::DeleteFile(platform::PathJoin(m_folder, "CASHFLOW.VLS").c_str());
    StoreVersion(nullptr);
    m_shell->UpdateInvestmentAnalysis(0, 1);
    EXPECT_EQ(File("PROJSUM.VLS"), "the project's results");
    EXPECT_EQ(File("CASHFLOW.VLS"), "new CASHFLOW.VLS");
}

TEST_F(InvestmentUpdateTest, AMissingSpecificationKeepsTheVersionFromBeingStored)
{
    // Without its record the investment specification cannot be opened: five of six.
    RemoveInvestmentSpecification();
    StoreVersion(nullptr);
    m_shell->UpdateInvestmentAnalysis(0, 1);
    EXPECT_EQ(StoredVersion(), "<none>");
}

// A standard basis taken from another project runs the address update instead of its commit:
// it counts towards the six only when that update ran, so a failed one is tried at the next
// opening.
TEST_F(InvestmentUpdateTest, ImportedProjectSpecificationsCountOnlyWhenTheirAddressUpdateRan)
{
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectConfig standardBasis(&project, 2205);
        ASSERT_TRUE(standardBasis.IsValid());
        ASSERT_TRUE(standardBasis.SetValue("Imported Project Specs", "Other Project"));
        ASSERT_TRUE(standardBasis.Commit());
        CvlProjectConfig general(&project, 2230);
        // The currency is the value followed through the address update: it must turn up as a cell
        // label in PROJSUM.VLS at the end.
        ASSERT_TRUE(general.SetValue("Currency Symbol", "EUR"));
        ASSERT_TRUE(general.Commit());
    }
    const std::string installed = platform::PathJoin(platform::InstalledDataDir(), "reference", "investment_sheets");
    for (const char* file : {"PROJSUM.VLS", "EXECSUM.VLS", "OBVLSADR.TXT", "VLSREF.TXT"})
        ASSERT_TRUE(::CopyFile(platform::PathJoin(installed, file).c_str(), platform::PathJoin(m_reference, file).c_str(), FALSE));
    ::DeleteFile(platform::PathJoin(m_folder, "PROJSUM.VLS").c_str());
    ::DeleteFile(platform::PathJoin(m_folder, "EXECSUM.VLS").c_str());

    // Without the address file the update cannot run: the version stays behind.
    const std::string addresses = platform::PathJoin(m_reference, "OBVLSADR.TXT");
    // Renamed rather than deleted, so the same file can be put back for the second run.
    ASSERT_TRUE(::MoveFile(addresses.c_str(), (addresses + ".off").c_str()));
    StoreVersion(nullptr);
    m_shell->UpdateInvestmentAnalysis(0, 1);
    EXPECT_EQ(StoredVersion(), "<none>");

    ASSERT_TRUE(::MoveFile((addresses + ".off").c_str(), addresses.c_str()));
    // The version is not reset in between: the slot is still absent after the failed run, and that
    // makes this run try again.
    m_shell->UpdateInvestmentAnalysis(0, 1);
    EXPECT_EQ(StoredVersion(), m_version);
    const std::optional<sheetfile::Sheet> summary = sheetfile::Sheet::Read(platform::PathJoin(m_folder, "PROJSUM.VLS"));
    ASSERT_TRUE(summary && summary->Find(2, 36));
    EXPECT_EQ(summary->Find(2, 36)->label, "EUR");
}

} // namespace
