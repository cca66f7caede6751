// The specification file choosers over small reference folders, with their dialogs scripted.
#include "project/specchoosers.h"

#include "imports/dialogs/listmerge.h"
#include "imports/list/list2.h"
#include "imports/registry/vlregistry.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/zip/zipengine.h"
#include "platform/atomicfile.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/palettes/dialog_script.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the file, units and simulator choosers against reference folders built in a sandbox, and
// checks what they offer and what they hand back. A test points an install setting at a folder,
// queues the dialog's answer and only then calls the chooser, because the dialog is answered from
// the script while the call runs. The value-edit helper also copies what the dialog showed into
// members, which the test reads after the call returns. Later tests cover the filling in of
// project properties and the reading of a stored project's units.
class Choosers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        // The flag and the units text are held outside the fixture, so they are reset before and
        // after each test; otherwise one test's units would steer the next one's folder.
        zovlib_v_set_pr_proj_flag(0);
        zovlib_v_set_fss_uom("");
    }
    void TearDown() override
    {
        zovlib_v_set_pr_proj_flag(0);
        zovlib_v_set_fss_uom("");
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }
    // An install folder of that setting holding the files given (relative paths).
    std::string Folder(const char* setting, const std::vector<std::string>& files)
    {
        const std::string folder = (m_sandbox.Root() / setting).string();
        EXPECT_TRUE(platform::MakeFolders(folder));
        for (const std::string& file : files) {
            const std::string path = platform::PathJoin(folder, file);
            // Creates the file's own subfolder first, since an output stream makes no folders:
            // "ip/imperial.tjq" needs "ip" to exist.
            EXPECT_TRUE(platform::MakeFolders(path.substr(0, path.find_last_of('/'))));
            std::ofstream(path) << "x";
        }
        EXPECT_TRUE(VlRegSetUserInfo("InstallDir", setting, folder.c_str()));
        // Drops cached settings after the write, so that the next lookup starts from the new
        // folder.
        VlRegClearAllCaches();
        return folder;
    }
    // Answers the next value-edit dialog with the value; records the choices it offered.
    void AnswerValueEdit(int answer, const char* value)
    {
        // Only answer 1 fills in a value; any other answer leaves the dialog's fields alone, as a
        // cancel would. The function given last runs when the dialog appears, not here, so the
        // recorded members are valid only after the chooser has been called.
        m_script.Answer(answer, answer == 1 ? std::map<std::string, std::string>{{"value", value}}
                                            : std::map<std::string, std::string>{},
                        {}, [this](CStandInDialog& d) {
                            m_offered = d.Fields().front().choices.str();
                            m_shownValue = d.Get("value").str();
                            m_prompt = d.Title().str();
                            m_field = d.Get("kind").str();
                        });
    }

    XdgSandbox m_sandbox;
    DialogScript m_script;
    std::string m_offered, m_shownValue, m_prompt, m_field;
};

TEST_F(Choosers, TheUnitsSubfolderFollowsTheFlagAndTheUnitsName)
{
    // The library's folders per units: the units code's, whatever the units text says.
    Folder("StandardBasisRefDir", {"top.tjq", "ip/imperial.tjq", "met/metric.tjq", "METRIC/stray.tjq"});
    const struct
    {
        // Decides which units count: with 0 the caller's text, with 1 the file system's. So
        // "Metric" with caller "US" offers imperial under flag 0 and metric under flag 1.
        int flag;
        const char* fileSystemUnits;
        const char* callerUnits;
        // The whole list as the dialog shows it: base names, each ended by a line break. Empty
        // caller units under flag 0 give the top folder's own file.
        const char* offered;
    } cases[] = {
        {0, "Metric", "", "top\n"},
        {0, "Metric", "US", "imperial\n"},
        {0, "I-P", "METRIC", "metric\n"},
        {1, "Metric", "US", "metric\n"},
        {1, "I-P", "", "imperial\n"},
    };
    for (const auto& c : cases) {
        zovlib_v_set_pr_proj_flag(c.flag);
        zovlib_v_set_fss_uom(c.fileSystemUnits);
        AnswerValueEdit(0, "");
        CString value = "before";
        EXPECT_EQ(projfile_select_standard_basis("", c.callerUnits, value), 0);
        EXPECT_EQ(m_offered, c.offered) << c.flag << " " << c.fileSystemUnits << " " << c.callerUnits;
        EXPECT_EQ(value.str(), "before") << "a cancelled choice changes nothing";
    }

    // With the flag set and no units text there is no folder to choose from, so a message box
    // comes instead of the file dialog, and the value stays.
    zovlib_v_set_pr_proj_flag(1);
    zovlib_v_set_fss_uom("");
    m_script.AnswerBox(IDOK);
    CString value = "before";
    EXPECT_EQ(projfile_select_standard_basis("", "", value), 0);
    EXPECT_EQ(m_script.Responder().Boxes().back().text.str(), "You must first select the Units of Measure.");
    EXPECT_EQ(value.str(), "before");
}

TEST_F(Choosers, EachKindGivesItsResultFormAndPromptAndStartsFromTheBaseName)
{
    // The text file is there to be left out: the list checked at the end of this test holds the
    // two .COA names only.
    Folder("COADir", {"plant.COA", "other.COA", "note.txt"});
    Folder("IndexDir", {"INDEX24.DAT"});
    Folder("ScheduleDir", {"sched.tjq"});
    Folder("PIDDir", {"SPEC1.DAT"});
    Folder("CustomExternalSP3DImportDir", {"map.xlsx"});
    struct Case
    {
        const char* what;
        // Wraps choosers with different parameters into one shape, so that a single loop can run
        // them all.
        std::function<int(CString&)> choose;
        const char* current;
        const char* picked;
        // What the caller gets back for the picked base name. Most kinds add the extension, as
        // "other" becomes "other.COA", but the schedule chooser returns the bare "sched".
        const char* result;
        const char* prompt;
        const char* field;
    };
    const Case cases[] = {
        {"code of accounts", [](CString& v) { return projfile_select_coa("ignored", v); }, "/old/place/plant.COA",
         "other", "other.COA", "Select a Code of Account File", "12"},
        {"index", [](CString& v) { return projfile_select_index("Pick", v); }, "", "INDEX24", "INDEX24.DAT", "Pick",
         "13"},
        {"schedule", [](CString& v) { return projfile_select_schedule("Pick", v); }, "sched.tjq", "sched", "sched",
         "Pick", "30"},
        {"pipe specs", [](CString& v) { return projfile_select_pipe_specs("ignored", "", v); }, "", "SPEC1",
         "SPEC1.DAT", "Select a Custom Pipe Specs File", "14"},
        {"3D import mapping", [](CString& v) { return projfile_select_custom_external(22026, v); }, "", "map",
         "map.xlsx", "Select an SP3D Import Mapping File", "26"},
    };
    for (const Case& c : cases) {
        AnswerValueEdit(1, c.picked);
        CString value = c.current;
        EXPECT_EQ(c.choose(value), 1) << c.what;
        EXPECT_EQ(value.str(), c.result) << c.what;
        EXPECT_EQ(m_prompt, c.prompt) << c.what;
        EXPECT_EQ(m_field, c.field) << c.what;
    }
    // Repeats the accounts chooser to look at its opening state: folder and extension are taken
    // off, so "/old/place/plant.COA" is shown as "plant".
    AnswerValueEdit(1, "other");
    CString value = "/old/place/plant.COA";
    projfile_select_coa("", value);
    EXPECT_EQ(m_shownValue, "plant") << "the current value is offered by its base name";
    EXPECT_EQ(m_offered, "other\nplant\n");

    // A number that belongs to no known kind returns 0 and leaves the value alone; no dialog
    // answer is queued for it.
    CString untouched = "keep";
    EXPECT_EQ(projfile_select_custom_external(12345, untouched), 0);
    EXPECT_EQ(untouched.str(), "keep");
}

TEST_F(Choosers, EveryFileOfALargeFolderIsOffered)
{
    std::vector<std::string> files;
    // The numbers run from 10000 to 14999, so every name has five digits and the same length.
    for (int i = 0; i < 5000; ++i)
        files.push_back("INDEX" + std::to_string(10000 + i) + ".DAT");
    Folder("IndexDir", files);
    AnswerValueEdit(0, "");
    CString value;
    projfile_select_index("", value);
    // Each entry takes 11 characters with its line break, so the full list must be exactly 55000
    // long; one lost or doubled name would change that.
    EXPECT_EQ(m_offered.size(), 5000u * std::string("INDEX10000\n").size());
    EXPECT_NE(m_offered.find("INDEX14999\n"), std::string::npos);
}

TEST_F(Choosers, ASelectedScheduleMissingFromItsFolderIsOfferedAndMarked)
{
    Folder("CustomExternalInsulHotSchedDir", {"HOT1.DAT", "HOT2.DAT"});
    // The earlier selection holds one file that is in the folder and one that is not, the latter
    // with a second dot in its name.
    zovlib_v_set_selected_insulfiles(22021, "HOT2.DAT\nOLD.hot.dat\n");
    std::vector<std::pair<std::string, bool>> shown;
    // Reads the list box while the dialog is open, then clicks OK. The rows go into a local
    // captured by reference, which must outlive the chooser call below.
    m_script.Responder().DriveNextDialog(
        platform::DialogActions()
            .Then([&shown](CObject* dialog, platform::DialogDriver&) {
                auto* list = dynamic_cast<CListBox*>(dynamic_cast<CDialog*>(dialog)->GetDlgItem(CListMergeDlg::IDC_NAMES));
                ASSERT_NE(list, nullptr);
                for (int i = 0; i < list->GetCount(); ++i) {
                    CString name;
                    list->GetText(i, name);
                    shown.emplace_back(name.str(), list->GetSel(i) > 0);
                }
            })
            .Click(IDOK),
        CListMergeDlg::IDD);
    CString value;
    EXPECT_EQ(projfile_select_custom_external(22021, value), 1);
    // Only the last extension is removed, so "OLD.hot.dat" shows as "OLD.hot".
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"HOT1", false}, {"HOT2", true}, {"OLD.hot", true}}));
    // The extension is added again in capitals, so the stored "OLD.hot.dat" comes back as
    // "OLD.hot.DAT".
    EXPECT_EQ(value.str(), "HOT2.DAT\nOLD.hot.DAT\n");
}

TEST_F(Choosers, TheUnitsChooserOffersBothAndPreselectsTheCurrent)
{
    // Answer 2 stands for METRIC and 1 for I-P. The lower-case start value shows that the result
    // is the chooser's own spelling, not the caller's.
    m_script.Answer(2);
    CString value = "metric";
    EXPECT_EQ(projfile_select_units(value), 1);
    EXPECT_EQ(value.str(), "METRIC");
    m_script.Answer(1);
    EXPECT_EQ(projfile_select_units(value), 1);
    EXPECT_EQ(value.str(), "I-P");
    // A cancel returns 0 and keeps the I-P of the choice before.
    m_script.Answer(0);
    EXPECT_EQ(projfile_select_units(value), 0);
    EXPECT_EQ(value.str(), "I-P");
}

// "No Simulator" is offered last and once, also when the installed list names it.
TEST_F(Choosers, TessaryIsOfferedOnlyForInternalUseAndNoSimulatorOnce)
{
    // The empty entry must vanish, and "No Simulator", placed in the middle here, must move to the
    // end.
    CStrList simulators;
    for (const char* name : {"Tarvo", "", "No Simulator", "Tessary", "Quenta"})
        simulators.AddTail(name);
    // The pass without the setting has to come first, because the setting stays in place once it
    // is written.
    for (const char* internal : {"", "yes"}) {
        if (*internal) {
            ASSERT_TRUE(VlRegSetInstallSetting("VELMAR Internal", internal));
        }
        std::string offered;
        m_script.Answer(1, {}, {}, [&offered](CStandInDialog& d) { offered = d.Fields().front().choices.str(); });
        CString value = "Tarvo";
        projfile_select_simulator_type(simulators, value, 0);
        EXPECT_EQ(offered, *internal ? "Tarvo\nTessary\nQuenta\nNo Simulator" : "Tarvo\nQuenta\nNo Simulator");
    }
}

TEST_F(Choosers, CompletionAddsMissingSlotsAndResetsTheOptions)
{
    // The completion call receives only the project name and finds the slots through these shared
    // lists, so the test empties and fills the lists themselves.
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    zovlib_v_get_pr_proj_list2(&names, &values);
    names->RemoveAll();
    values->RemoveAll();
    list2_add_slot_value(names, values, "Units of Measure", "METRIC");
    list2_add_slot_value(names, values, "Map basis", "Last Mapping");
    // A units slot that is present survives, while the mapping option is set back: "Last Mapping"
    // becomes "Default".
    projfile_complete_project_properties("Plant");
    const auto slot = [&](const char* name) {
        CString value;
        list2_get_slot_value(names, values, name, value);
        return value.str();
    };
    EXPECT_EQ(slot("Units of Measure"), "METRIC");
    EXPECT_EQ(slot("Map basis"), "Default");
    EXPECT_EQ(slot("Capital Report File"), "Plant.ccp");
    EXPECT_EQ(slot("Item Report File"), "Plant");
    EXPECT_EQ(slot("Map and size"), "Yes");
    EXPECT_EQ(slot("Report Additional Process Data"), "No");
    // Only the slot's presence is checked here, not its value.
    EXPECT_GE(names->Find("Sizing Selection File"), 0);
}

TEST_F(Choosers, TheStoredProjectsUnitsAreReadLooseOrFromItsArchive)
{
    const std::string archive = Folder("ProjectArchiveDir", {});
    // The closing line counts the records and the slots, one of each here.
    const std::string info = "tjq-object-file 1\nR\tProject Information\nS\tc\tUnits of Measure\tMETRIC\nend\t1\t1\n";
    const std::string loose = platform::PathJoin(archive, "Loose", "BaseCase");
    ASSERT_TRUE(platform::MakeFolders(loose));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(loose, "projinfo.tjq"), info));
    const std::string packed = platform::PathJoin(archive, "Packed", "BaseCase");
    ASSERT_TRUE(platform::MakeFolders(packed));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(packed, "projinfo.tjq"), info));
    {
        // The inner block destroys the zip engine before the loose copy is deleted.
        CvlZipEngine zip(platform::PathJoin(packed, "BaseCase.vzp").c_str(), CvlZipEngine::kWriteProjectArchive);
        ASSERT_TRUE(zip.AddFile(platform::PathJoin(packed, "projinfo.tjq").c_str()));
        ASSERT_TRUE(zip.Zip());
    }
    // With the loose file gone, only the archive can supply the units of this project.
    ASSERT_TRUE(platform::DeleteTree(platform::PathJoin(packed, "projinfo.tjq")));
    const std::string broken = platform::PathJoin(archive, "Broken", "BaseCase");
    ASSERT_TRUE(platform::MakeFolders(broken));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(broken, "projinfo.tjq"), "not an object file"));

    // The answer is 1 when the stored units equal the ones asked for, regardless of case.
    EXPECT_EQ(projfile_read_archive_info("Loose", "metric"), 1);
    EXPECT_EQ(projfile_read_archive_info("Packed", "METRIC"), 1);
    EXPECT_EQ(projfile_read_archive_info("Packed", "I-P"), 0);
    // Differing units are an ordinary 0 without a message; only the unreadable file below brings
    // up a box.
    EXPECT_TRUE(m_script.Responder().Boxes().empty());
    m_script.AnswerBox(IDOK);
    EXPECT_EQ(projfile_read_archive_info("Broken", "METRIC"), 0);
    ASSERT_EQ(m_script.Responder().Boxes().size(), 1u);
    // Searching backwards from position 0 tests for a prefix, so the reason after the colon may
    // vary.
    EXPECT_EQ(m_script.Responder().Boxes().back().text.str().rfind("Unable to access information on project Broken :", 0), 0u);
}

} // namespace
