// The Utility Model command from the main frame on the evaluated sample project, with the shipped
// workbooks and the real 3D-model loader: the evaluation writes the results the models need,
// the command loads the cooling-water output into its own area and records it, and a second load
// replaces only that area, not a user's area that shows the same name.
#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "exchange/utilitydlgs.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/cmdtarget.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "resources/dialogs.h"
#include "resources/resource_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/exchange/sp3d_workbooks.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Sends the utility-model command to a loaded main frame and judges it by what it leaves behind:
// files in the scenario's working folder, components grouped by area, and a record in the project
// database. The fixture opens a private copy of an installed sample, and its helpers read those
// three results. Answers to dialogs and boxes are queued before the command is sent, because the
// command runs to its end inside SendMessage. The test is one long sequence, so a stage relies on
// the state left by the stage before it.
constexpr const char* kUtilitySampleProject = "Sample";
constexpr const char* kCoolingWaterArea = "Cooling Water System";
// The object name of the hand-made area. Its shown name is later set to the text of
// kCoolingWaterArea, so the object name is what tells the two areas apart.
constexpr const char* kUsersArea = "USER CW AREA";

// Sets an environment variable for the test and puts the old value back after it.
class ScopedEnvironment
{
public:
    // The name pointer is kept, not the text, so the text must outlive the object; both uses here
    // pass string literals.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // An empty optional means the variable was not set before. That differs from a variable
        // set to an empty text, so it is removed again.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class UtilityModelFrameTest : public ::testing::Test
{
protected:
    // Resources and dialogs are registered before the frame is loaded, and the settings and the
    // sample copy are in place before the project opens. A failed ASSERT here skips the test body,
    // but TearDown still runs.
    void SetUp() override
    {
        PrepareMainFrameResources();
        resources::RegisterProgramDialogs();
        projmodel::SetCurrentLocation("");
        CvlOpenMode::SetTemplateMode(0);
        m_dialogs->SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
        // The loader's two programs as built, the only companions the command starts.
        const std::filesystem::path programs = m_sandbox.Root() / "programs";
        std::filesystem::create_directories(programs);
        for (const char* program : {"SP3DIconf", "SP3DI"})
            std::filesystem::create_symlink(std::filesystem::path(VELMAR_PROGRAM_DIR) / program, programs / program);
        m_companions.emplace("VELMAR_COMPANION_DIR", programs.string());
        // No results view or scan dialog after the evaluation.
        ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "DisplayResults", 0));
        ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "ScanFirst", 0));
        // The evaluation and the loads write into the scenario, so they work on a copy in the
        // archive and the installed sample stays as it is.
        ASSERT_TRUE(platform::CopyTree(
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", kUtilitySampleProject, "BaseCase"),
            platform::PathJoin(projmodel::ArchiveDir(), kUtilitySampleProject, "BaseCase")));
        m_frame = LoadMainFrame(m_app);
        // OpenProject is given the project's name alone, so the scenario has to be set on the
        // shell first.
        Shell().SetScenarioName("BaseCase");
        ASSERT_EQ(Shell().OpenProject(kUtilitySampleProject), 1);
        m_folder = projmodel::WorkingFolder(kUtilitySampleProject, "BaseCase");
    }
    void TearDown() override { UnloadMainFrame(m_app, m_frame); }

    ZovShell& Shell() { return *m_frame->GetShell(); }
    std::string At(const char* name) const { return platform::PathJoin(m_folder, name); }
    // A file that cannot be read gives a marker text, so a failed comparison shows that the file
    // was missing, not that it was blank.
    std::string File(const char* name) const { return platform::ReadWholeFile(At(name)).value_or("<missing>"); }

    // The command with Cooling Water chosen and Load pressed; the last box ends it.
    void LoadCoolingWater()
    {
        m_dialogs->DriveNextDialog(platform::DialogActions().Select(CSelectUtilityDlg::IDC_UTILITY_LIST, 0).Click(IDOK),
                                   resources::IDD_SELECT_UTILITY);
        m_dialogs->DriveNextDialog(platform::DialogActions().Click(IDOK), resources::IDD_UTILITY_MESSAGE);
        m_dialogs->AnswerNextBox(IDOK);
        m_frame->SendMessage(WM_COMMAND, resources::ID_RUN_UTILITY_MODEL);
        EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    }

    // A component's display key: its model in 14 columns, then its name.
    static std::string Key(const char* model, const char* name)
    {
        // The resize pads a short model with blanks and would cut one longer than 14. "DCP
        // CENTRIF" has 11 characters, so three blanks follow it before "P-901A".
        std::string key = model;
        key.resize(14, ' ');
        return key + name;
    }
    // The project's components by the object name of their area: their display keys, sorted.
    std::map<std::string, std::set<std::string>> ComponentsByArea()
    {
        CvlProject project(0, kUtilitySampleProject, "BaseCase");
        CStrList components;
        project.GetEquipment(components);
        std::map<std::string, std::set<std::string>> byArea;
        for (int i = 0; i < components.GetCount(); ++i) {
            CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, &project);
            // The caller owns the returned area object, so the unique_ptr deletes it on each pass.
            const std::unique_ptr<CvlProjectObject> area(component.GetParentAreaObject());
            CString key;
            component.GetDisplayName(key);
            // Grouping by object name keeps two areas with the same shown name apart. A component
            // without an area lands under the empty key, so it still counts in a comparison.
            byArea[area ? area->ObjectName().str() : std::string()].insert(key.str());
        }
        return byArea;
    }
    std::string UtilitySlot(const char* utility)
    {
        CString text;
        // The open frame may already hold the project's database. The helper loads it only when it
        // is not loaded and then undoes just its own load, so the frame's state does not change.
        const bool loaded = _vl_ld_57("proj") != 0;
        if (!loaded)
            _vl_ld_31("proj");
        _vl_ld_10("proj", "_Utility_Models", utility, text);
        if (!loaded)
            _vl_ld_33("proj");
        return text.str();
    }

    // Members are destroyed in reverse order, so the sandbox outlives the dialogs, the application
    // object and the restored environment variables.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
    std::optional<ScopedEnvironment> m_companions;
    ScopedEnvironment m_opener{"VELMAR_OPENER", "/bin/true"};
    std::string m_folder;
};

TEST_F(UtilityModelFrameTest, EvaluatedTheSampleLoadsItsCoolingWaterAreaAndASecondLoadReplacesOnlyIt)
{
    // Before an evaluation the command refuses.
    m_dialogs->DriveNextDialog(platform::DialogActions().Select(CSelectUtilityDlg::IDC_UTILITY_LIST, 0).Click(IDOK),
                               resources::IDD_SELECT_UTILITY);
    m_dialogs->AnswerNextBox(IDOK);
    m_frame->SendMessage(WM_COMMAND, resources::ID_RUN_UTILITY_MODEL);
    // The box list grows through the whole test and is not reset: the refusal is entry 0, the
    // first load's closing box is entry 1. Dialogs driven with DriveNextDialog are not counted in
    // it.
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text.str(), "Failed to run utility model. You must run evaluation first.");

    ASSERT_EQ(Shell().EvaluateProject(0, 0), 1);
    // The sample's exchanger and compressor need cooling water; every costed item instruments.
    EXPECT_NE(File("ANA_UTIL.tmp").find("MODEL\tCooling Water\tUTILRES_DA.txt\tUTILRES2_DA.txt\t2\n"), std::string::npos)
        << File("ANA_UTIL.tmp");
    EXPECT_NE(File("ANA_UTIL.tmp").find("MODEL\tAir - Instrument, Plant\tUTILRES.txt\tUTILRES2.txt\t5\n"), std::string::npos)
        << File("ANA_UTIL.tmp");
    // The sample's inch-pound values in the tables' units: 1200 ft2 and 300 hp.
    const std::string users = File("UTILRES_DA.txt");
    // Searching backwards from position 0 tests for a prefix. The text after RUN is left out of
    // the comparison.
    EXPECT_EQ(users.rfind("VELMAR-UTILITY-USERS 1\nUTILITY\tCooling Water\nRUN\t", 0), 0u) << users;
    // The areas convert as 1200 x 0.092903 = 111.484 m2 and the power as 300 x 0.7457 = 223.71 kW.
    // The number after END equals the count of USER lines, here 2.
    EXPECT_NE(users.find("\nUSER\tEHE FLOAT HEADFEED HEATER\tMain Area\tEHE FLOAT HEAD\t111.484\tM2\n"
                         "USER\tDGC CENTRIF   AIR COMPRESSOR\tUtilities Area\tDGC CENTRIF\t223.71\tKW\nEND\t2\n"),
              std::string::npos)
        << users;
    EXPECT_TRUE(platform::FileExists(At("UTILRES2.txt")));
    // The components before any load, kept as the baseline that both loads must leave unchanged
    // outside their own area.
    const std::map<std::string, std::set<std::string>> sample = ComponentsByArea();

    // LoadCoolingWater sends the command straight to the frame, without going through a menu, so
    // the enabled state is checked on its own.
    ASSERT_TRUE(platform::QueryCommandState(*m_frame, resources::ID_RUN_UTILITY_MODEL).enabled);
    LoadCoolingWater();
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes()[1].text.str(), "It is finished loading Cooling Water data.");
    for (const char* book : {"ZQT_cw_IN.xlsx", "ZQT_cw_DSG.xlsx", "ZQT_cw_SPECS.xlsx", "ZQT_cw_OUT.xlsx"})
        EXPECT_TRUE(platform::FileExists(At(book))) << book;
    std::map<std::string, std::set<std::string>> loaded = ComponentsByArea();
    // The index operator turns a missing area into an empty set, which fails this comparison
    // instead of throwing. The erase below then removes the entry before the rest is compared with
    // the baseline.
    EXPECT_EQ(loaded[kCoolingWaterArea],
              (std::set<std::string>{Key("DCP CENTRIF", "P-901A"), Key("DCP CENTRIF", "P-901B"),
                                     Key("EHE FIXED T S", "E-901"), Key("DVT CYLINDER", "V-901")}));
    loaded.erase(kCoolingWaterArea);
    EXPECT_EQ(loaded, sample) << "the sample's own areas as they were";
    // The object line holds the same name under which ComponentsByArea found the loaded area.
    EXPECT_EQ(UtilitySlot("Cooling Water"), "_AREA|Cooling Water System\n_AREA_OBJECT|Cooling Water System\n_STATUS|Y\n");
    // The evaluation listed this utility as a model too, but it was not chosen, so it has no
    // record.
    EXPECT_EQ(UtilitySlot("Air - Instrument, Plant"), "");
    EXPECT_TRUE(m_frame->IsWindowVisible());

    // The user makes an area of the same shown name, and cuts the output to two pumps.
    {
        // The block ends the life of these project objects before the database is changed directly
        // below. The area is committed before the tank is created under it.
        CvlProject project(0, kUtilitySampleProject, "BaseCase");
        CvlProjectObject area(kUsersArea, VL_CLASS_AREA, &project, 1);
        ASSERT_TRUE(area.IsValid() && area.Commit());
        const std::string key = Key("DVT CYLINDER", "USER TANK");
        CvlProjectObject tank(key.c_str(), VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(tank.IsValid() && tank.SetModel("DVT CYLINDER") && tank.SetValue(projmodel::kDisplayNameSlot, key.c_str()) &&
                    tank.Commit());
    }
    ASSERT_EQ(_vl_ld_32("proj"), 1);
    // Maps the object name "USER CW AREA" to the shown name "Cooling Water System". From here on,
    // a replacement that went by the shown name could hit the user's area as well.
    ASSERT_EQ(_vl_ld_13("proj", projmodel::kAreaDisplayNamesRecord, kUsersArea, kCoolingWaterArea), 1);
    ASSERT_EQ(_vl_ld_34("proj"), 1);
    // The database was changed behind the shell's back, so the shell reads the project again
    // before the next command.
    ASSERT_TRUE(Shell().ReloadProject());
    // The pumps are numbered 902, not 901, so anything left from the first load would show up in
    // the comparison. The expected result also requires the second load to read this workbook and
    // not put the shipped one back over it.
    ASSERT_TRUE(sp3dtest::WriteWorkbook(
        At("ZQT_cw_OUT.xlsx"),
        {{"$Status", 1, {{"Status"}, {"Free of errors", "YES"}, {}, {"Area", kCoolingWaterArea}}},
         {"Equipment", 5, {{"Area", "Name", "Type", "Subtype", "Description"},
                           {kCoolingWaterArea, "P-902A", "Centrifugal", "Pump", "Larger circulation pump"},
                           {kCoolingWaterArea, "P-902B", "Centrifugal", "Pump", "Larger circulation pump, spare"}}}}));

    // The earlier load's data goes under a status window of its own, closed when it is done.
    std::vector<std::string> statusSteps;
    status_follow_steps([&](const CString& text, int, int) { statusSteps.push_back(status_title().str() + ": " + text.str()); });
    LoadCoolingWater();
    // The callback holds a reference to the local vector, so it is taken off as soon as the load
    // is done.
    status_follow_steps(nullptr);
    EXPECT_NE(std::find(statusSteps.begin(), statusSteps.end(), "Tarvo Velmar: Deleting previously loaded utility data..."),
              statusSteps.end());
    EXPECT_FALSE(status_is_running());
    std::map<std::string, std::set<std::string>> reloaded = ComponentsByArea();
    // Set equality proves both halves of the replacement: the two new pumps are there, and the
    // four components of the first load are gone.
    EXPECT_EQ(reloaded[kCoolingWaterArea], (std::set<std::string>{Key("DCP CENTRIF", "P-902A"), Key("DCP CENTRIF", "P-902B")}))
        << "the earlier load's area went";
    EXPECT_EQ(reloaded[kUsersArea], (std::set<std::string>{Key("DVT CYLINDER", "USER TANK")})) << "the user's area stays";
    reloaded.erase(kCoolingWaterArea);
    reloaded.erase(kUsersArea);
    EXPECT_EQ(reloaded, sample);
    EXPECT_EQ(UtilitySlot("Cooling Water"), "_AREA|Cooling Water System\n_AREA_OBJECT|Cooling Water System\n_STATUS|Y\n");
}

} // namespace
