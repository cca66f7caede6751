// The controller record: initialisation, edition flags, small getters and the simulator input file.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "imports/project_model/projectmodel.h"
#include "imports/registry/vlregistry.h"
#include "imports/shared_value/zovlib_v.h"
#include "platform/msgbox.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test registers a product through Make, which then builds a ZovShell record, and checks what
// the record reports: edition flags, install settings, captions or the simulator input file.
// Registration and the registry caches are shared by the whole process, so SetUp clears the caches
// and TearDown ends the product before clearing them again. Whatever the record is to pick up,
// such as install settings, the data folder or queued dialog answers, has to be in place before
// Make runs. Message boxes do not wait for a user: m_dialogs answers them and records their texts.
class ZovShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // The sandbox member already exists when SetUp runs, so anything read after this clear
        // comes from the sandbox and not from an earlier test.
        VlRegClearAllCaches();
    }
    void TearDown() override
    {
        // A test's record is a local of its body, so it is already destroyed when the product ends
        // here.
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    std::unique_ptr<ZovShell> Make(const char* productCode)
    {
        // ASSERT cannot be used in a function that returns a value, so a failed registration is
        // only reported and the record is still built; callers that depend on it check
        // IsInitialized.
        EXPECT_TRUE(VlRegInitializeProduct(productCode, 0)) << productCode;
        return std::make_unique<ZovShell>(nullptr, nullptr);
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
};

// One product with the flags expected as 0 or 1, in the order in which the loop below checks them.
struct EditionCase
{
    const char* productCode;
    const char* setIndexes;  // the indexes of the code string that hold '1'
    int zov, rxt, brindle, plexo, tessary, tqn;
};

TEST_F(ZovShellTest, EditionFlagsAndCodeStringPerProduct)
{
    // An edition can switch on others: Plexo brings Zov and Tessary, and Zov brings Tessary. The
    // rows together show that index 1 belongs to Zov, 17 to Tessary and 18 to Plexo. The second
    // row differs only in letter case and must give the same result.
    const EditionCase cases[] = {
        {"Plexo", "1 17 18", 1, 0, 0, 1, 1, 0},
        {"plexo", "1 17 18", 1, 0, 0, 1, 1, 0},
        {"Zov", "1 17", 1, 0, 0, 0, 1, 0},
        {"RXT", "3", 0, 1, 0, 0, 0, 0},
        {"TQN", "16", 0, 0, 0, 0, 0, 1},
        {"Tessary", "17", 0, 0, 0, 0, 1, 0},
    };
    for (const EditionCase& c : cases) {
        const auto shell = Make(c.productCode);
        ASSERT_TRUE(shell->IsInitialized()) << c.productCode;
        EXPECT_EQ(shell->IsEdition(Edition::Zov), c.zov) << c.productCode;
        EXPECT_EQ(shell->IsEdition(Edition::RXT), c.rxt) << c.productCode;
        EXPECT_EQ(shell->IsEdition(Edition::Brindle), c.brindle) << c.productCode;
        EXPECT_EQ(shell->IsEdition(Edition::Plexo), c.plexo) << c.productCode;
        EXPECT_EQ(shell->IsEdition(Edition::Tessary), c.tessary) << c.productCode;
        EXPECT_EQ(shell->IsEdition(Edition::TQN), c.tqn) << c.productCode;

        // The expected code starts as all zeros and gets a '1' at each listed index, so "1 17 18"
        // sets three characters. Comparing the full string also catches a flag that is set where
        // none is expected.
        std::string expected(ZovShell::kEditionCodeLength, '0');
        std::istringstream indexes(c.setIndexes);
        // Extraction fails at the end of the text and ends the loop. The indexes are not range
        // checked, so a new row must stay below kEditionCodeLength.
        for (int index = 0; indexes >> index;)
            expected[static_cast<std::size_t>(index)] = '1';
        EXPECT_EQ(std::string(shell->GetEditionCode()), expected) << c.productCode;
    }
}

TEST_F(ZovShellTest, ProductModuleFlagByName)
{
    const auto shell = Make("Plexo");
    EXPECT_EQ(shell->GetProductModuleFlag("PLEXO"), 1);
    EXPECT_EQ(shell->GetProductModuleFlag("zov"), 1);
    EXPECT_EQ(shell->GetProductModuleFlag("Tessary"), 1);
    EXPECT_EQ(shell->GetProductModuleFlag("RXT"), 0);
    EXPECT_EQ(shell->GetProductModuleFlag("Brindle"), 0);
    EXPECT_EQ(shell->GetProductModuleFlag("Nothing"), 0);
    // A null name counts as an unknown one and gives 0.
    EXPECT_EQ(shell->GetProductModuleFlag(nullptr), 0);

    const auto tqn = Make("TQN");
    EXPECT_EQ(tqn->IsEdition(Edition::TQN), 1);
    EXPECT_EQ(tqn->GetProductModuleFlag("TQN"), 0) << "the TQN flag is not reachable by name";
}

TEST_F(ZovShellTest, InitialisationReadsTheInstallation)
{
    const auto shell = Make("Zov");
    ASSERT_TRUE(shell->IsInitialized());
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    // Only the endings are compared, because the folders in front depend on the installation.
    EXPECT_TRUE(shell->GetSettingsFile().str().ends_with("/ZOV.INI"));
    EXPECT_TRUE(shell->GetCostDir().str().ends_with("/cost"));
    EXPECT_TRUE(shell->GetPropertyFile().str().ends_with("/pxprop"));
    EXPECT_GT(shell->GetTowerModels().GetCount(), 0);
    EXPECT_GT(shell->GetFlashModels().GetCount(), 0);
    EXPECT_EQ(shell->UsesEditorForCapitalCosts(), 1);
    EXPECT_EQ(shell->ShowsSpreadsheetsInExcel(), 0);
    EXPECT_EQ(zovlib_v_get_zovshell(), shell.get()) << "the libraries know the record";
    EXPECT_TRUE(vlIsInitialized());
}

TEST_F(ZovShellTest, InstallSettingsChangeTheFlags)
{
    // The settings are written before Make so that the new record sees them. "off" and "ON" also
    // show that letter case does not matter.
    VlRegSetInstallSetting("Use VLEdit32 for CC", "off");
    VlRegSetInstallSetting("View Spreadsheets in Excel", "ON");
    VlRegSetInstallSetting("PFD VELMAR Mode", "maybe");
    const auto shell = Make("Zov");
    EXPECT_EQ(shell->UsesEditorForCapitalCosts(), 0);
    EXPECT_EQ(shell->ShowsSpreadsheetsInExcel(), 1);
    EXPECT_EQ(shell->GetPfdVelmarMode(), 1) << "only \"Off\" changes it";
}

TEST_F(ZovShellTest, WithoutSourceFolderInitialisationFails)
{
    // An installation without its data: no install folders are known.
    m_sandbox.Point("VELMAR_DATA_DIR", "no-installation");
    std::filesystem::create_directories(m_sandbox.Path("no-installation"));
    // SetUp cleared the caches before the data folder was redirected, so they are cleared again to
    // keep the earlier folder from being used.
    VlRegClearAllCaches();
    // The box opens while the record is being built, so its answer must be queued before Make.
    m_dialogs->AnswerNextBox(IDOK);
    const auto shell = Make("Plexo");
    EXPECT_FALSE(shell->IsInitialized());
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Plexo has not been set up properly. Please reinstall the system.");
}

TEST_F(ZovShellTest, ProjectCaptionNeedsBothNames)
{
    const auto shell = Make("Plexo");
    // The caption starts with a known text to prove that a failing call leaves the output argument
    // untouched.
    CString caption = "kept";
    shell->SetScenarioName("BaseCase");
    EXPECT_EQ(shell->GetProjectCaption(caption), 0) << "no project name yet";
    EXPECT_EQ(caption, "kept");
    ZovShell::ProjectOps::SetProjectCards(*shell, "cards");
    EXPECT_STREQ(shell->GetProjectCards(), "cards");
    // Passing null removes the cards, and the getter then returns null, not an empty string.
    ZovShell::ProjectOps::SetProjectCards(*shell, nullptr);
    EXPECT_EQ(shell->GetProjectCards(), nullptr);
}

TEST_F(ZovShellTest, SimulatorInputFile)
{
    const auto shell = Make("Plexo");
    shell->SetScenarioName("BaseCase");
    // Only run.qsc is created; run.ads never exists, which forces the fallback to the twin in the
    // first call.
    const std::string qsc = m_sandbox.Path("run.qsc");
    std::ofstream(qsc) << "report";
    // Each file that is taken is loaded at once; with no project files read the load says so.
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextBox(IDOK);

    // A missing report file whose twin exists: the twin is used, the type follows the given name.
    shell->SetSimulatorInputFile(m_sandbox.Path("run.ads").c_str(), 1, "");
    EXPECT_EQ(shell->GetInputFile(), qsc);
    EXPECT_EQ(shell->GetSimulatorType(), "No Simulator");

    // Giving the same file again still counts as taking it, so this call opens the second of the
    // two expected boxes.
    shell->SetSimulatorInputFile(qsc.c_str(), 1, "Tarvo Plus");
    EXPECT_EQ(shell->GetSimulatorType(), "Tarvo Plus") << "the simulator's name comes first";

    shell->SetSimulatorInputFile(m_sandbox.Path("absent.xml").c_str(), 1, "");
    EXPECT_EQ(shell->GetInputFile(), qsc) << "a missing file without twin changes nothing";

    const std::string other = m_sandbox.Path("run.txt");
    // The file really exists, so its refusal can only come from its kind and not from being
    // missing.
    std::ofstream(other) << "x";
    shell->SetSimulatorInputFile(other.c_str(), 1, "");
    EXPECT_EQ(shell->GetInputFile(), qsc) << "an unknown kind changes nothing";
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u) << "only the two files taken were loaded";
    EXPECT_EQ(m_dialogs->Boxes()[1].text, "Project files have not been properly specified");
}

} // namespace
