// Creating a project through the project dialog and the specifications editors, from each shipped
// template and as a user template, and the new project's way through save, close and reopen.
#include "controller/zovshell_lifecycle.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_dialog/projectdlg.h"
#include "imports/base_object/genericobject.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "project/projectfiles.h"
#include "platform/dlgtemplate.h"
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/specs_editor_script.h"
#include "tests/palettes/dialog_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each value is the position selected in the project dialog's units control, so both must follow
// the order of that control's entries. Position 0 leads to a main area of 50 by 50 and position 1
// to one of 15 by 15.
constexpr int kImperialUnits = 0;
constexpr int kMetricUnits = 1;
// These slots are read once after the save and again after the reopen, and the two texts must
// match.
constexpr const char* kInfoSlots[] = {"User Name", "Computer Name", "Created in Version", "Currency File",
                                      "Project File Name", "Units of Measure"};

// "name.d0N", the object files an archive folder keeps beside the archives.
bool IsLooseObjectFile(const std::string& name)
{
    // The length test comes first because n - 4 would wrap around on a shorter name. For
    // "legacy.d01" n is 10, the three characters from position 6 are ".d0" and the last one is a
    // digit, so it counts. The cast keeps isdigit defined for characters that are negative as a
    // plain char.
    const std::size_t n = name.size();
    return n > 5 && name.compare(n - 4, 3, ".d0") == 0 && std::isdigit(static_cast<unsigned char>(name[n - 1]));
}

// Drops the file contents, so that a failure message lists names and not whole files.
std::vector<std::string> NamesOf(const std::map<std::string, std::string>& files)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
        names.push_back(name);
    return names;
}

// Answers are queued before NewProject runs, in the order its dialogs come up: the project dialog,
// the units specifications, then the general specifications. The static readers do not ask
// m_shell. They open their own CvlProject on the named project's default scenario, so a test can
// compare what the model holds with what was answered.
class CreateProjectTest : public LifecycleTest
{
protected:
    // Answers the project dialog with a new project of the units in the archive location, the
    // units specifications as shown and the general specifications with a currency.
    void AnswerNewProject(DialogScript& script, const char* project, int units)
    {
        // The order of these three calls matters, because both specifications editors share one
        // dialog id and only the position in the queue tells their answers apart.
        AnswerProjectDialog(script, project, units);
        AnswerSpecsEditor(script, {});
        // All three currency texts are given because the editor comes back as long as one of them
        // is blank.
        AnswerSpecsEditor(script, {{"Currency Symbol", "$"}, {"Currency Name", "Dollar"}, {"Currency Description", "Dollars"}});
    }
    void AnswerProjectDialog(DialogScript& script, const char* project, int units, const std::string& archive = {})
    {
        using D = CYqwProjectDialog;
        platform::DialogActions actions;
        actions.Type(D::IDC_LOCATION, Archive().c_str()).Type(D::IDC_PROJECT, project).Select(D::IDC_UNITS, units);
        // With no archive named, the box stays unticked and the project is made from a template.
        // Otherwise the box is ticked before the file name is typed.
        if (!archive.empty())
            actions.Check(D::IDC_FROM_ARCHIVE).Type(D::IDC_EXISTING_FILE, archive.c_str());
        script.Responder().DriveNextDialog(actions.Click(IDOK), D::IDD);
    }
    static void AnswerSpecsEditor(DialogScript& script, const std::vector<std::pair<const char*, const char*>>& values,
                                  int button = IDOK)
    {
        script.Responder().DriveNextDialog(SpecsEditorAnswer(values, button), CvlSpecsEditorDialog::IDD);
    }
    static CString SpecValue(const char* project, int code, const char* slot)
    {
        CvlProject model(0, project, projectfiles::kDefaultScenario);
        CString value;
        // The configuration is a temporary that works on the address of model, so model has to be
        // a named local that outlives it.
        CvlProjectConfig(&model, code).GetValue(slot, value);
        return value;
    }
    static CString AreaValue(const char* project, const char* slot)
    {
        CvlProject model(0, project, projectfiles::kDefaultScenario);
        CvlProjectObject area("Main Area", 155, &model);
        CString value;
        area.GetValue(slot, value);
        // A value is stored with its unit on a second line: the number alone is compared.
        const int lineEnd = value.Find('\n');
        // Find gives -1 when there is no second line, and the text is then returned whole. For a
        // 15 followed by a line break and a unit, Find gives 2 and Left(2) leaves "15".
        return lineEnd < 0 ? value : value.Left(lineEnd);
    }
    static std::vector<std::string> Areas(const char* project)
    {
        CvlProject model(0, project, projectfiles::kDefaultScenario);
        CStrList areas;
        model.GetAreas(areas);
        // The names are copied into a standard vector so that EXPECT_EQ can compare the whole list
        // and print it on failure.
        std::vector<std::string> names;
        for (int i = 0; i < areas.GetCount(); ++i)
            names.push_back(areas.GetAt(i).str());
        return names;
    }
};

TEST_F(CreateProjectTest, AMetricProjectIsMadeSavedClosedAndReopenedWhole)
{
    {
        DialogScript script;
        AnswerNewProject(script, "P1", kMetricUnits);
        ASSERT_EQ(m_shell->NewProject(), 1);
    }
    ASSERT_TRUE(m_shell->IsProjectOpen());
    EXPECT_EQ(m_shell->GetScenarioName(), "BaseCase");
    EXPECT_EQ(AreaValue("P1", "ArAreaLength"), "15");
    EXPECT_EQ(AreaValue("P1", "ArAreaWidth"), "15");
    EXPECT_EQ(AreaValue("P1", "ArAreaType"), "GRADE");
    EXPECT_EQ(m_shell->GetProjectInfoValue("User Name"), platform::UserName().c_str());
    EXPECT_EQ(m_shell->GetProjectInfoValue("Computer Name"), platform::ComputerName().c_str());
    EXPECT_FALSE(m_shell->GetProjectInfoValue("Created in Version").IsEmpty());
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working("P1"), "projlast.err")));
    // The open project is in the object tree: its source and the new main area.
    ASSERT_NE(m_shell->GetObjTree(), nullptr);
    // An id of 0 stands for an area that the tree does not have.
    EXPECT_NE(m_shell->GetObjTree()->GetAreaId("PROJ", "Main Area"), 0u);

    // An older-layout object file in the scenario stays beside the archives, outside them.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working("P1"), "legacy.d01"), "older layout"));
    // The save has to come before the two snapshots below. They are the reference for the reopened
    // project, so they must describe the state that was written.
    ASSERT_EQ(m_shell->SaveProject(), 1);
    const auto saved = StoredFiles(Working("P1"));
    std::map<std::string, CString> infoAtSave;
    for (const char* slot : kInfoSlots)
        infoAtSave[slot] = m_shell->GetProjectInfoValue(slot);

    ASSERT_EQ(m_shell->CloseProject(1), 1);
    EXPECT_EQ(m_shell->GetObjTree(), nullptr);
    // With the working folder gone, whatever the reopened project shows has to come from the
    // stored folder.
    EXPECT_FALSE(fs::exists(Working("P1")));
    const auto stored = StoredFiles(StoredFolder("P1"));
    EXPECT_TRUE(stored.count("BaseCase.vzp"));
    EXPECT_TRUE(stored.count("BaseCase.szp"));
    // This file was present in the working folder while the project was open, but it must not
    // travel into storage.
    EXPECT_FALSE(stored.count("projlast.err"));
    int loose = 0;
    for (const auto& [name, bytes] : stored)
        loose += IsLooseObjectFile(name) ? 1 : 0;
    // At least one loose file is enough here, since legacy.d01 was put into the scenario before
    // the save. The names are printed because a bare count of 0 would not show what was stored
    // instead.
    EXPECT_GT(loose, 0) << ::testing::PrintToString(NamesOf(stored));

    ASSERT_EQ(Open("P1"), 1);
    EXPECT_EQ(AreaValue("P1", "ArAreaLength"), "15");
    for (const char* slot : kInfoSlots)
        EXPECT_EQ(m_shell->GetProjectInfoValue(slot), infoAtSave[slot]) << slot;
    const auto reopened = StoredFiles(Working("P1"));
    for (const auto& [name, bytes] : saved) {
        // Only .tjq files are compared byte for byte. The size test keeps the substr start from
        // wrapping on short names. projinfo.tjq is left out, and the project information is
        // compared slot by slot above.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".tjq" && name != "projinfo.tjq") {
            // A file lost on the way is compared as "<missing>", so the test fails with its name
            // where at() would throw.
            EXPECT_EQ(reopened.count(name) ? reopened.at(name) : "<missing>", bytes) << name;
        }
    }
}

TEST_F(CreateProjectTest, ImperialUnitsGiveAFiftyByFiftyMainArea)
{
    DialogScript script;
    AnswerNewProject(script, "P2", kImperialUnits);
    ASSERT_EQ(m_shell->NewProject(), 1);
    EXPECT_EQ(AreaValue("P2", "ArAreaLength"), "50");
    EXPECT_EQ(AreaValue("P2", "ArAreaWidth"), "50");
    // Only the product "Zov" recalculates derived values at creation: the template's stay.
    EXPECT_EQ(SpecValue("P2", 2207, "Currency Symbol"), "USD");
}

TEST_F(CreateProjectTest, ANewTemplateIsStoredAmongTheUserTemplatesWithoutAnArea)
{
    // The mode must be set before NewProject, which then stores the result below the user
    // templates folder with the extension .vzt in place of .vzp.
    CvlOpenMode::SetTemplateMode(1);
    {
        DialogScript script;
        AnswerNewProject(script, "T1", kMetricUnits);
        ASSERT_EQ(m_shell->NewProject(), 1);
    }
    EXPECT_EQ(Areas("T1"), std::vector<std::string>{});
    const std::string stored = platform::PathJoin(vlreg::InstallFolder("UserTemplatesDir"), "T1", "BaseCase");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(stored, "BaseCase.vzt"))) << stored;
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(stored, "BaseCase.vzp")));
}

TEST_F(CreateProjectTest, TheCurrencyEditorReturnsUntilEveryCurrencyTextIsGiven)
{
    DialogScript script;
    AnswerProjectDialog(script, "P3", kMetricUnits);
    AnswerSpecsEditor(script, {});
    // A single blank counts as no symbol. OK therefore raises the message box answered next, and
    // the editor opens a second time for the third answer.
    AnswerSpecsEditor(script, {{"Currency Symbol", " "}});
    script.AnswerBox(IDOK);
    AnswerSpecsEditor(script, {{"Currency Symbol", "EUR"}, {"Currency Name", "Euro"}, {"Currency Description", "Euros"}});
    ASSERT_EQ(m_shell->NewProject(), 1);
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(script.Responder().Boxes().size(), 1u);
    EXPECT_EQ(script.Responder().Boxes()[0].text, "Currency symbol must be specified before continuing.");
    EXPECT_EQ(SpecValue("P3", 2230, "Currency Symbol"), "EUR");
    EXPECT_EQ(SpecValue("P3", 2230, "Currency Name"), "Euro");
}

TEST_F(CreateProjectTest, CancelInTheCurrencyEditorKeepsTheTemplatesCurrencyAndTheProjectOpen)
{
    DialogScript script;
    AnswerProjectDialog(script, "P4", kImperialUnits);
    AnswerSpecsEditor(script, {});
    // The typed "EUR" must be dropped by Cancel, so the configuration read below still has to give
    // "USD".
    AnswerSpecsEditor(script, {{"Currency Symbol", "EUR"}}, IDCANCEL);
    script.AnswerBox(IDOK);
    // Cancel in this editor does not undo the creation: the call still reports 1, and the box only
    // tells the user what is left to do.
    EXPECT_EQ(m_shell->NewProject(), 1);
    EXPECT_TRUE(m_shell->IsProjectOpen());
    EXPECT_EQ(SpecValue("P4", 2230, "Currency Symbol"), "USD");
    ASSERT_FALSE(script.Responder().Boxes().empty());
    EXPECT_NE(script.Responder().Boxes().back().text.Find("still to be set"), -1);
}

// A project started from another's archive keeps its areas and its estimated start, marks its
// basis as used, and shows the country and currency locked.
TEST_F(CreateProjectTest, AProjectFromAnArchiveKeepsItsAreasAndStartAndMarksItsBasisUsed)
{
    {
        DialogScript script;
        AnswerNewProject(script, "Old", kMetricUnits);
        ASSERT_EQ(m_shell->NewProject(), 1);
    }
    {
        // The edits go straight into the model of the open project and are committed before it is
        // closed, so that the archive made by the close contains them.
        CvlProject model(0, "Old", projectfiles::kDefaultScenario);
        CvlProjectConfig basis(&model, 2205);
        ASSERT_TRUE(basis.SetValue("Estimated Start Year of Plinthwork", "31"));
        ASSERT_TRUE(basis.SetValue("Estimated Start Month of Plinthwork", "MAR"));
        ASSERT_TRUE(basis.SetValue("Estimated Start Day of Plinthwork", "15"));
        ASSERT_TRUE(basis.Commit());
    }
    ASSERT_EQ(m_shell->CloseProject(1), 1);
    const std::string archive = platform::PathJoin(StoredFolder("Old"), "BaseCase.vzp");
    ASSERT_TRUE(platform::FileExists(archive));

    DialogScript script;
    // From here on only one specifications editor gets an answer, where a project made from a
    // template gets two.
    AnswerProjectDialog(script, "New", kMetricUnits, archive);
    script.Responder().DriveNextDialog(
        platform::DialogActions()
            .Then([](CObject* dialog, platform::DialogDriver& driver) {
                EXPECT_TRUE(platform::ClippedTexts(*dynamic_cast<CWnd*>(dialog)).empty());
                const int index = SpecsEditorIndexOf(driver, "Country Base");
                // A failed ASSERT leaves only this step and not the whole test. It is needed
                // because a negative index cannot be selected.
                ASSERT_GE(index, 0);
                ASSERT_TRUE(driver.Select(CvlSpecsEditorDialog::IDC_VALUES, index));
                EXPECT_FALSE(driver.SetText(CvlSpecsEditorDialog::IDC_VALUE, "X")) << "locked";
                EXPECT_TRUE(driver.Snapshot().Find(CvlSpecsEditorDialog::IDC_LOCKED)->visible);
            })
            .Click(IDOK),
        CvlSpecsEditorDialog::IDD);
    ASSERT_EQ(m_shell->NewProject(), 1);
    EXPECT_EQ(Areas("New"), std::vector<std::string>{"Main Area"});
    EXPECT_EQ(SpecValue("New", 2205, "Estimated Start Year of Plinthwork"), "31");
    EXPECT_EQ(SpecValue("New", 2205, "Estimated Start Month of Plinthwork"), "MAR");
    EXPECT_EQ(SpecValue("New", 2205, "Estimated Start Day of Plinthwork"), "15");
    // The mark is read from the STD file in the new project's working folder, as a generic object
    // and not through a project model.
    CvlGenericObject information(0, platform::PathJoin(Working("New"), "STD").c_str(), "Standard Basis File Information");
    CString used;
    information.GetValue("Template", used);
    EXPECT_EQ(used, "Used");
}

// The product "Zov" recalculates a new project's derived values after the start-date fix, which
// resets the start parts the template gives and leaves open the ones it leaves open.
class CreateZovProjectTest : public CreateProjectTest
{
protected:
    void SetUp() override
    {
        CreateProjectTest::SetUp();
        ASSERT_TRUE(VlRegInitializeProduct("Zov", 0));
        // The templates are copied into the sandbox and the setting is pointed at the copy,
        // because SetTemplateStart writes into them and the installed ones must stay unchanged.
        m_templates = platform::PathJoin(m_sandbox.Root().string(), "templates");
        ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects"), m_templates));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "TemplateProjectsDir", m_templates.c_str()));
    }
    void SetTemplateStart(const char* year, const char* month, const char* day)
    {
        // Only the US_Metric template is changed, so a test that relies on these values has to
        // create its project with metric units.
        const std::string std = platform::PathJoin(m_templates, "US_Metric", "BaseCase", "STD");
        CvlGenericObject basis(0, std.c_str(), "Capital Costs Basis");
        ASSERT_TRUE(basis.IsValid());
        ASSERT_TRUE(basis.SetValue("Estimated Start Year of Plinthwork", year));
        ASSERT_TRUE(basis.SetValue("Estimated Start Month of Plinthwork", month));
        ASSERT_TRUE(basis.SetValue("Estimated Start Day of Plinthwork", day));
        // Without the commit the new start would stay in this object, and NewProject would copy
        // the old one.
        ASSERT_TRUE(basis.Commit());
    }

    std::string m_templates;
};

TEST_F(CreateZovProjectTest, ANewProjectGetsItsDerivedValuesAndOnlyTheGivenStartPartsReset)
{
    struct Case
    {
        const char* project;
        // The order is year, month, day, as SetTemplateStart takes them.
        const char* templateStart[3];
        bool dayLeftOpen;
    };
    const Case cases[] = {
        {"Z1", {"2031", "MAR", "15"}, false},
        {"Z2", {"2031", "MAR", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        // The template is rewritten in each round before the project is made from it, so no case
        // sees the start of the one before.
        SetTemplateStart(c.templateStart[0], c.templateStart[1], c.templateStart[2]);
        {
            DialogScript script;
            AnswerNewProject(script, c.project, kMetricUnits);
            ASSERT_EQ(m_shell->NewProject(), 1);
        }
        const CString year = SpecValue(c.project, 2205, "Estimated Start Year of Plinthwork");
        EXPECT_FALSE(year.IsEmpty());
        // The new year is not fixed by the test. It only has to be filled in and differ from the
        // template's 2031, and the engineering start below must then repeat it.
        EXPECT_NE(year, "2031");
        EXPECT_EQ(SpecValue(c.project, 2205, "Estimated Start Month of Plinthwork"), "JAN");
        EXPECT_EQ(SpecValue(c.project, 2205, "Estimated Start Day of Plinthwork"), c.dayLeftOpen ? "" : "1");
        EXPECT_EQ(SpecValue(c.project, 2265, "PsEngineeringStartYear"), year);
        EXPECT_EQ(SpecValue(c.project, 2265, "PsEngineeringStartMonth"), "JAN");
        // The engineering start day is 1 in both cases, also where the basis leaves its own day
        // open.
        EXPECT_EQ(SpecValue(c.project, 2265, "PsEngineeringStartDay"), "1");
        // Derived: the wage rates' currency is the one chosen in the general specifications.
        EXPECT_EQ(SpecValue(c.project, 2207, "Currency Symbol"), "$");
        // The project is closed before the next round changes the template and creates another
        // one.
        ASSERT_EQ(m_shell->CloseProject(0), 1);
    }
}

} // namespace
