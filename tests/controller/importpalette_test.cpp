// The projects and templates palettes: the archive folders of the settings with their projects,
// scenarios listed on first expansion, the open and locked scenarios marked, the listing order of
// areas and components, and the status texts and item pages.
#include "imports/project_model/cache.h"
#include "imports/project_model/zovlib.h"
#include "palettes/importpalettehost.h"
#include "palettes/palettetrees.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "resources/strings.h"
#include "tests/controller/shell_fixture.h"
#include "tests/platform/popup_menu.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Key() below sends these as wVKey of a TVN_KEYDOWN notification. The keys test expects F5 to list
// a project stored since the last listing and F2 to open the label editor on an item that may be
// renamed.
constexpr UINT kF2Key = 0x71;
constexpr UINT kF5Key = 0x74;

// "name" for each item, with its children's lines indented below it.
void Describe(const CTreeCtrl& tree, HTREEITEM item, const std::string& indent, std::vector<std::string>& lines)
{
    // The walk covers the given item, the siblings after it and everything below them, so handing
    // it the first child of a node lists that node's whole content. A null item ends the
    // recursion. Items of a collapsed node are included too, because the tree is asked for
    // children and not for what is visible.
    for (; item; item = tree.GetNextSiblingItem(item)) {
        lines.push_back(indent + tree.GetItemText(item).str());
        Describe(tree, tree.GetChildItem(item), indent + "  ", lines);
    }
}

std::vector<std::string> Lines(const CTreeCtrl& tree)
{
    std::vector<std::string> lines;
    // GetRootItem is the first top-level item, and the sibling walk reaches the other archive
    // folders from there. An archive with Alpha and Beta gives three lines: the folder path, "
    // Alpha" and "  Beta".
    Describe(tree, tree.GetRootItem(), "", lines);
    return lines;
}

// Searches depth first: the item itself, then its children, then its next sibling. A search
// started at a project therefore meets that project's own scenarios first, but goes on into later
// projects when nothing there matches. Start from the project's first child to stay inside it.
// Returns null when the text is nowhere.
HTREEITEM Find(const CTreeCtrl& tree, HTREEITEM item, const std::string& text)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item).str() == text)
            return item;
        if (HTREEITEM below = Find(tree, tree.GetChildItem(item), text))
            return below;
    }
    return nullptr;
}

void WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps the bytes as given, and an existing file is replaced. The temporary stream
    // closes at the end of the statement, so the code under test can read the whole text at once.
    // The folder has to exist beforehand, since a stream creates none.
    std::ofstream(path, std::ios::binary) << text;
}

// A controller with a project open (by default Alpha/Case2 of the main archive), whose password
// prompts answer as told and which records what the palette asks of it.
class FakeHost : public ImportPaletteHost
{
public:
    // The default names differ in letter case from the folders Alpha and Case2, so a test that
    // sees this scenario marked as open also proves that names are compared without regard to
    // case.
    FakeHost(std::string project = "alpha", std::string scenario = "CASE2") : m_project(project), m_scenario(scenario) {}
    bool IsProjectOpen() const override { return open; }
    std::string OpenProjectName() const override { return m_project; }
    std::string OpenScenarioName() const override { return m_scenario; }
    int UserInstance() const override { return 0; }
    bool HasProjectArchive(const char*, const char*, const char*) override { return false; }
    bool UnpackProjectArchives(const char*, const char*, const char*) override { return false; }
    bool AskStoredPassword(const char*, const char*, const char* scenario) override
    {
        // The question is recorded before the answer is worked out, so asked also holds the
        // scenarios whose password was refused, in the order of the questions.
        asked.push_back(scenario);
        // Two ways to refuse: passwordGiven turns down every scenario, refused only the ones it
        // names. The names in refused have to match the letter case that the palette passes.
        return passwordGiven && refused.count(scenario) == 0;
    }
    bool AskStoredPasswordNamed(const char* archive, const char* project, const char* scenario) override
    {
        return AskStoredPassword(archive, project, scenario);
    }
    void OpenScenario(const char* archive, const char* project, const char* scenario, bool templateMode) override
    {
        // One line for each request, such as "open <archive>|Gamma|One", with " template" at the
        // end in template mode. Tests compare the whole list, so the order of closing and opening
        // is checked along with the names.
        actions.push_back(std::string("open ") + archive + "|" + project + "|" + scenario + (templateMode ? " template" : ""));
    }
    bool CloseOpenProject() override { return false; }
    bool HasUnsavedChanges() const override { return changed; }
    bool CloseProjectForOpen(bool save) override
    {
        actions.push_back(save ? "close saving" : "close without saving");
        // A successful close leaves no project open, while a failed one leaves open at true, so
        // the palette sees the same state that the result tells it.
        open = !closes;
        return closes;
    }
    void EditArchiveProperties(const char* folder) override
    {
        // The chosen project is static state of the palette. It is read here, during the call,
        // because the properties test expects the project and scenario names to be cleared again
        // once the command has returned.
        const CImportPalette::ChosenProject& chosen = CImportPalette::GetChosenProject();
        actions.push_back(std::string("properties ") + folder + " of " + chosen.location.str() + "|" +
                          chosen.project.str() + "|" + chosen.scenario.str());
    }

    bool open = true;
    bool closes = true;
    bool changed = true;
    bool passwordGiven = true;
    std::set<std::string> refused;
    std::vector<std::string> asked;
    std::vector<std::string> actions;

private:
    std::string m_project;
    std::string m_scenario;
};

// Gives each test a frame window as the palettes' parent, a main archive with Alpha (two
// scenarios) and Beta (one), and a templates folder with one project. The settings are written
// before a palette is created, because creating it already fills the tree from them.
class ImportPaletteTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(VlInitializeHKCU());
        m_frame = new CFrameWnd;   // a frame deletes itself when its window goes
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_main = Folder("main", {"Alpha/BaseCase", "Alpha/Case2", "Beta/BaseCase"});
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveDir", m_main.c_str()));
        m_templates = Folder("templates", {"Plant template/BaseCase"});
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "UserTemplatesDir", m_templates.c_str()));
        // The open project counts as one of the main archive because of this location; a project
        // and scenario of the same names in another archive folder are not the open one. The
        // setting is static and would outlive the test, so TearDown sets it again.
        CvlZOVLib::SetCurrentProjectLocation(m_main.c_str());
    }
    void TearDown() override
    {
        CvlZOVLib::SetCurrentProjectLocation("");
        // Destroying the window also frees the frame object, so m_frame must neither be deleted
        // nor used after this.
        m_frame->DestroyWindow();
        ShellTest::TearDown();
    }
    std::string Folder(const std::string& name, std::initializer_list<const char*> scenarios)
    {
        const std::string folder = m_sandbox.Path(name);
        // Each entry is "project/scenario" and becomes two nested folders, which is all the
        // palette needs to list them: "Alpha/Case2" gives a project Alpha with a scenario Case2.
        for (const char* scenario : scenarios)
            EXPECT_TRUE(platform::MakeFolders(platform::PathJoin(folder, scenario)));
        // With an empty list the loop above makes nothing, so this call creates the bare folder,
        // as for the archive "delta" that holds no projects.
        platform::MakeFolders(folder);
        return folder;
    }
    bool Make(CImportPalette& palette)
    {
        // The host of the real shell is in place before the window is created. Tests that need a
        // scripted controller replace it afterwards with a FakeHost, before they list any
        // scenarios.
        palette.SetHost(MakeImportPaletteHost(*m_shell));
        // Creating the window lists the archives, so template mode and the settings have to be set
        // before this. The child id 1 is the one that the notifications sent in these tests carry.
        return palette.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), m_frame, 1);
    }

    CFrameWnd* m_frame = nullptr;
    std::string m_main;
    std::string m_templates;
};

TEST_F(ImportPaletteTest, TheArchiveFoldersOfTheSettingsAreListedOnceAndInOrder)
{
    const std::string zeta = Folder("zeta", {"Gamma/BaseCase"});
    const std::string delta = Folder("delta", {});
    // The setting's name is in lower case and its value ends with a slash. The folder must be
    // found all the same, and its items must carry the path without the slash, which the check of
    // gamma->archive below relies on.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "projectarchivealt1", (zeta + "/").c_str()));
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt2", delta.c_str()));
    // This name only contains the wording of an alternative archive setting without starting with
    // it, so its folder and the project Mine must not appear in the listing.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "MyProjectArchiveAlt", Folder("mine", {"Mine/A"}).c_str()));
    // The user's templates folder, named as an alternative archive with a trailing slash, is left
    // out of the projects palette. The slash shows that the two paths are compared in a normalized
    // form.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt3", (m_templates + "/").c_str()));

    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    // The main folder comes first and the alternatives follow sorted by path, so delta precedes
    // zeta although its setting has the higher number. Delta has no projects and is a single line.
    EXPECT_EQ(Lines(projects), (std::vector<std::string>{m_main, "  Alpha", "  Beta", delta, zeta, "  Gamma"}));
    const ImportItemData* gamma = projects.GetImportData(Find(projects, projects.GetRootItem(), "Gamma"));
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->kind, kImportProject);
    EXPECT_EQ(gamma->archive.str(), zeta);
    EXPECT_EQ(gamma->project.str(), "Gamma");
    // A project cannot be dragged, while the scenarios and areas checked in later tests can.
    EXPECT_FALSE(gamma->draggable);

    // The main folder named again as an alternative stays one item, in its sorted place.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt4", m_main.c_str()));
    // FALSE rebuilds the tree at once and reads the settings again, so the setting written just
    // above takes effect.
    ASSERT_TRUE(projects.InitImportTree(FALSE));
    std::vector<std::string> top;
    for (HTREEITEM item = projects.GetRootItem(); item; item = projects.GetNextSiblingItem(item))
        top.push_back(projects.GetItemText(item).str());
    // All three paths share the sandbox's start, so their last names decide: delta, main, zeta.
    // Once the main folder is also an alternative it takes that sorted place, second here, in
    // place of the first one it had above.
    std::vector<std::string> sorted = {m_main, delta, zeta};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(top, sorted);

    CImportPalette templates(m_shell.get());
    // Has to come before Make, which fills the tree: the mode decides whether the templates folder
    // or the project archives are listed.
    templates.SetTemplateMode(TRUE);
    ASSERT_TRUE(Make(templates));
    EXPECT_EQ(Lines(templates), (std::vector<std::string>{m_templates, "  Plant template"}));
}

// A user whose templates folder is missing or empty gets copies of the installed template
// projects; a folder that holds templates is listed as it is.
TEST_F(ImportPaletteTest, TheTemplatesPaletteOffersTheInstalledTemplatesFromTheFirstRunOn)
{
    const std::string installed = Folder("installed", {"US_IP/BaseCase", "US_Metric/BaseCase"});
    // The content serves as a marker. Reading "kept" from the user's folder later proves that the
    // files inside the scenarios were copied, and not just the folder names.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(installed, "US_IP", "BaseCase", "proj.tjq"), "kept"));
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "TemplateProjectsDir", installed.c_str()));
    // Only the path is formed here and the folder is not made, so the palette has to create it
    // while copying the installed projects.
    const std::string fresh = m_sandbox.Path("fresh templates");
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "UserTemplatesDir", fresh.c_str()));
    {
        CImportPalette templates(m_shell.get());
        templates.SetTemplateMode(TRUE);
        ASSERT_TRUE(Make(templates));
        EXPECT_EQ(Lines(templates), (std::vector<std::string>{fresh, "  US_IP", "  US_Metric"}));
    }
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(fresh, "US_IP", "BaseCase", "proj.tjq")), std::optional<std::string>("kept"));

    // This folder already holds "Plant template", so US_IP and US_Metric must not be added to it,
    // although the setting for the installed templates is still in force.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "UserTemplatesDir", m_templates.c_str()));
    CImportPalette templates(m_shell.get());
    templates.SetTemplateMode(TRUE);
    ASSERT_TRUE(Make(templates));
    EXPECT_EQ(Lines(templates), (std::vector<std::string>{m_templates, "  Plant template"}));
}

TEST_F(ImportPaletteTest, TheControllersRebuildWaitsWhileTheUserKeepsThePalette)
{
    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_main, "Gamma", "BaseCase")));
    // With AutoReloadImport at 0, a rebuild asked for with TRUE, as the controller does, is
    // declined and returns FALSE. A rebuild asked for with FALSE, as Refresh does, ignores the
    // setting.
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "AutoReloadImport", 0));
    EXPECT_FALSE(projects.InitImportTree(TRUE));
    // Three lines are the archive, Alpha and Beta. Gamma is already on disk and makes the fourth
    // once the tree is really rebuilt.
    EXPECT_EQ(Lines(projects).size(), 3u);
    EXPECT_TRUE(projects.InitImportTree(FALSE));   // Refresh
    EXPECT_EQ(Lines(projects).size(), 4u);
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "AutoReloadImport", 1));
    EXPECT_TRUE(projects.InitImportTree(TRUE));
}

TEST_F(ImportPaletteTest, ScenariosComeOnFirstExpansionWithTheOpenAndLockedOnesMarked)
{
    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    const HTREEITEM alpha = Find(projects, projects.GetRootItem(), "Alpha");
    ASSERT_NE(alpha, nullptr);
    // A project starts without children; its scenarios are read from disk when it is first
    // expanded or when ListScenarios is called for it.
    EXPECT_EQ(projects.GetChildItem(alpha), nullptr);
    // As the tree tells its parent of a user's expansion, which hands it back to the palette.
    NMTREEVIEW expanding;
    expanding.hdr.hwndFrom = projects.GetSafeHwnd();
    expanding.hdr.idFrom = 1;
    expanding.hdr.code = TVN_ITEMEXPANDING;
    expanding.action = TVE_EXPAND;
    expanding.itemNew.hItem = alpha;
    expanding.itemNew.lParam = projects.GetItemData(alpha);
    // The frame receives the message as the tree's parent and passes it back to the palette. A
    // result of 0 lets the expansion go ahead, where any other would forbid it.
    EXPECT_EQ(m_frame->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&expanding)), 0);
    EXPECT_EQ(Lines(projects)[1], "  Alpha");
    EXPECT_EQ(Lines(projects)[2], "    BaseCase");
    EXPECT_EQ(Lines(projects)[3], "    Case2");
    // Listed once only.
    m_frame->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&expanding));
    // The lines are the archive, Alpha, its two scenarios and Beta. A second listing on the
    // repeated notification would add the two scenarios again and give seven; the scenariosListed
    // mark prevents that.
    EXPECT_EQ(Lines(projects).size(), 5u);
    EXPECT_EQ(projects.GetImportData(alpha)->scenariosListed, 1);
    const HTREEITEM base = Find(projects, alpha, "BaseCase");
    ASSERT_NE(base, nullptr);
    int image = -1, selected = -1;
    ASSERT_TRUE(projects.GetItemImage(base, image, selected));
    EXPECT_EQ(image, kImageScenario);
    EXPECT_EQ(selected, kImageScenarioSelected);
    const ImportItemData* data = projects.GetImportData(base);
    EXPECT_TRUE(data->draggable);
    EXPECT_EQ(data->kind, kImportScenario);
    EXPECT_EQ(data->scenario.str(), "BaseCase");
    EXPECT_EQ(projects.ItemStatusText(base).str(), "Scenario: BaseCase");
    EXPECT_EQ(projects.ItemStatusText(alpha).str(), "Project: Alpha");
    EXPECT_EQ(projects.ItemStatusText(projects.GetRootItem()).str(), "Archive: " + m_main);
}

TEST_F(ImportPaletteTest, TheOpenScenarioIsShownAsTheCurrentOneAndHasNoStatusText)
{
    const std::string other = Folder("other", {"Alpha/Case2"});
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt1", other.c_str()));
    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    // The host is exchanged before the scenarios are listed because the open scenario is
    // recognised at that moment. Items listed earlier would keep the marks they got from the
    // previous host.
    projects.SetHost(std::make_unique<FakeHost>());
    const HTREEITEM alpha = Find(projects, projects.GetRootItem(), "Alpha");
    projects.ListScenarios(alpha);
    const HTREEITEM current = Find(projects, alpha, kCurrentScenarioText);
    ASSERT_NE(current, nullptr);
    // The item shows a fixed text in place of its name, so code that needs the scenario's name has
    // to take it from the item data, which keeps the folder's spelling.
    EXPECT_EQ(projects.GetImportData(current)->scenario.str(), "Case2");
    int image = -1, selected = -1;
    ASSERT_TRUE(projects.GetItemImage(current, image, selected));
    // The open scenario shares its images with locked ones; what tells them apart in the tree is
    // the item's text.
    EXPECT_EQ(image, kImageLockedScenario);
    EXPECT_EQ(selected, kImageLockedScenarioSelected);
    EXPECT_EQ(projects.ItemStatusText(current).str(), "");
    // The same names in another archive folder are not the open scenario.
    const HTREEITEM otherArchive = Find(projects, projects.GetRootItem(), other);
    ASSERT_NE(otherArchive, nullptr);
    const HTREEITEM otherAlpha = projects.GetChildItem(otherArchive);
    projects.ListScenarios(otherAlpha);
    // This archive has a project and scenario of the open names, but the current location is the
    // main folder, so the item keeps its plain name.
    EXPECT_EQ(projects.GetItemText(projects.GetChildItem(otherAlpha)).str(), "Case2");
}

TEST_F(ImportPaletteTest, TheItemPageEscapesNamesAndTellsWhoHoldsAScenario)
{
    // The names hold the four characters that would break the page's markup: less-than,
    // greater-than, ampersand and double quote. They are spread over archive, project and scenario
    // so that each part of the path is checked for escaping.
    const std::string odd = Folder("odd<b>&", {"P\"1/S<1>"});
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt1", odd.c_str()));
    // Fields are separated by bars: the second is the user, the third the computer. The user name
    // looks like a tag to show that text from the lock file is escaped too.
    WriteText(platform::PathJoin(odd, "P\"1", "S<1>", "Project.lck"), "x|<script>|HOST-WITH-A-LONG-NAME|more|");
    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    const HTREEITEM project = Find(projects, projects.GetRootItem(), "P\"1");
    ASSERT_NE(project, nullptr);
    projects.ListScenarios(project);
    const HTREEITEM scenario = projects.GetChildItem(project);
    ASSERT_NE(scenario, nullptr);

    const std::string page = projects.BuildItemPage(scenario).str();
    // Only the folder's own name is written in escaped form, so the comparison needs a sandbox
    // path that contains none of the escaped characters.
    std::string escapedArchive = m_sandbox.Path("odd&lt;b&gt;&amp;");
    // The page joins archive, project and scenario with backslashes, whatever separator the
    // archive path itself uses. The computer name is cut to 15 characters, which leaves
    // "HOST-WITH-A-LON" of the name in the lock file.
    const std::string expectedStart = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tScenario: " + escapedArchive +
                                      "\\P&quot;1\\S&lt;1&gt; </FONT> </B> <BR><BR>\n <B> <FONT SIZE=1 FACE=\"ARIAL\"> "
                                      "\t\t\t\t\tUser Name: &lt;script&gt; <BR>\n \t\t\t\t\tComputer: HOST-WITH-A-LON "
                                      "<BR>\n \t\t\t\t\tLocked Time: ";
    EXPECT_EQ(page.substr(0, expectedStart.size()), expectedStart);
    // The time is the lock file's: day/month/year, two blanks, hours:minutes.
    const std::string timeShape = "00/00/0000  00:00 <BR>\n";
    // The moment the lock file was written cannot be known beforehand, so only the shape is
    // compared: a 0 in the pattern stands for any digit, and the other positions must not be
    // digits.
    const std::string lockedTime = page.substr(expectedStart.size(), timeShape.size());
    ASSERT_EQ(lockedTime.size(), timeShape.size());
    for (std::size_t i = 0; i < timeShape.size(); ++i)
        EXPECT_EQ(timeShape[i] == '0', std::isdigit(static_cast<unsigned char>(lockedTime[i])) != 0) << lockedTime;

    // A project's page is the heading alone. User, computer and lock time belong to a scenario
    // that has a lock file.
    EXPECT_EQ(projects.BuildItemPage(project).str(), "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tProject: " +
                                                        escapedArchive + "\\P&quot;1 </FONT> </B> <BR><BR>\n ");
    // The page goes to its file; the open scenario's page is the one written last.
    projects.ShowItemPage(scenario);
    std::ifstream written(projects.GetPagePath().str(), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file, page);
}

TEST_F(ImportPaletteTest, ListingAScenarioAsksItsPasswordFirstAndNeverReplacesAnOpenWorkingCopy)
{
    const std::string sample = std::string(VELMAR_DATA_DIR) + "/sample_projects/Sample/BaseCase";
    const std::string projectsDir = m_sandbox.Path("projects");
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectsDir", projectsDir.c_str()));
    const std::string openCopy = platform::PathJoin(projectsDir, "Open", "BaseCase");
    const std::string other = Folder("other", {});
    // Three copies of the sample: a stored scenario to list, the working copy of the open project,
    // and a stored scenario of the same names as the open one in another archive. Listing that
    // last one would need the very folder in which the open project is being worked on.
    for (const std::string& target : {platform::PathJoin(m_main, "Sample", "BaseCase"), openCopy,
                                      platform::PathJoin(other, "Open", "BaseCase")}) {
        // The target has to exist before the copy, so that the sample's contents land directly in
        // it.
        std::filesystem::create_directories(target);
        std::filesystem::copy(sample, target, std::filesystem::copy_options::recursive);
    }
    WriteText(platform::PathJoin(openCopy, "unsaved.txt"), "work in progress");
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt1", other.c_str()));

    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    auto host = std::make_unique<FakeHost>("Open", "BaseCase");
    // The palette takes over the host, so the test keeps a reference to steer it. The reference
    // holds only as long as this palette keeps the host.
    FakeHost& fake = *host;
    projects.SetHost(std::move(host));
    const HTREEITEM sampleProject = Find(projects, projects.GetRootItem(), "Sample");
    projects.ListScenarios(sampleProject);
    const HTREEITEM base = projects.GetChildItem(sampleProject);

    // Refused: nothing of it is copied.
    fake.passwordGiven = false;
    EXPECT_FALSE(projects.ListScenarioOf(base));
    // The password is asked before anything is unpacked, so after a refusal not even the project's
    // folder may exist among the working copies.
    EXPECT_FALSE(platform::FolderExists(platform::PathJoin(projectsDir, "Sample")));
    fake.passwordGiven = true;
    ASSERT_TRUE(projects.ListScenarioOf(base));
    // Two entries for two attempts: the refused password is asked again the next time and is not
    // remembered as an answer.
    EXPECT_EQ(fake.asked, (std::vector<std::string>{"BaseCase", "BaseCase"}));
    EXPECT_EQ(projects.GetListedScenario(), base);
    ASSERT_NE(projects.GetChildItem(base), nullptr);
    const ImportItemData* area = projects.GetImportData(projects.GetChildItem(base));
    EXPECT_EQ(area->kind, kImportArea);
    EXPECT_TRUE(area->draggable);
    EXPECT_EQ(area->project.str(), "Sample");
    // The levels below a scenario are areas and then components, so the first child's first child
    // is a component. It has to carry an object name, apart from the text shown in the tree.
    const ImportItemData* component = projects.GetImportData(projects.GetChildItem(projects.GetChildItem(base)));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->kind, kImportComponent);
    EXPECT_FALSE(component->objectName.IsEmpty());
    std::vector<std::string> listing;
    Describe(projects, projects.GetChildItem(base), "", listing);
    EXPECT_EQ(listing, (std::vector<std::string>{"Main Area", "  FEED DRUM", "  FEED PUMP", "  FEED HEATER",
                                                 "Utilities Area", "  STRIPPER", "  AIR COMPRESSOR"}));

    // The open project's namesake in another archive folder: its working copy stays as it is.
    const HTREEITEM namesake = projects.GetChildItem(Find(projects, projects.GetRootItem(), other));
    ASSERT_EQ(projects.GetItemText(namesake).str(), "Open");
    projects.ListScenarios(namesake);
    // The answer is queued before the call because the message box runs inside ListScenarioOf and
    // returns only when it has been answered.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_FALSE(projects.ListScenarioOf(projects.GetChildItem(namesake)));
    // One box in the whole test so far, so the refused password further up was turned down without
    // a message of its own.
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.Find("\"Open\""), -1);
    // The marker file would be lost if the stored namesake were unpacked over the open project's
    // working copy.
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(openCopy, "unsaved.txt")));
    // The first listing is gone with the second.
    EXPECT_EQ(projects.GetChildItem(base), nullptr);
}

// Puts the replacement, of the same length, in place of the text in the file, so that only its
// bytes tell the change.
void ReplaceSameLength(const std::string& path, const std::string& text, const std::string& replacement)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is closed before it is written again under the same path.
    in.close();
    const std::size_t at = bytes.find(text);
    ASSERT_NE(at, std::string::npos) << path;
    // Equal lengths keep the file's size, so code that compares sizes alone would miss the change:
    // "FEED PUMP" and "FEED PIPE" are nine characters each. A failed ASSERT leaves just this
    // helper; the calling test runs on, but counts as failed.
    ASSERT_EQ(text.size(), replacement.size());
    WriteText(path, bytes.replace(at, text.size(), replacement));
}

TEST_F(ImportPaletteTest, ListingAScenarioAgainShowsWhatItsStoredCopyHoldsNow)
{
    const std::string sample = std::string(VELMAR_DATA_DIR) + "/sample_projects/Sample/BaseCase";
    const std::string projectsDir = m_sandbox.Path("projects");
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectsDir", projectsDir.c_str()));
    const std::string stored = platform::PathJoin(m_main, "Sample", "BaseCase");
    for (const std::string& target : {stored, platform::PathJoin(projectsDir, "Open", "BaseCase")}) {
        std::filesystem::create_directories(target);
        std::filesystem::copy(sample, target, std::filesystem::copy_options::recursive);
    }
    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    projects.SetHost(std::make_unique<FakeHost>("Open", "BaseCase"));
    const HTREEITEM sampleProject = Find(projects, projects.GetRootItem(), "Sample");
    projects.ListScenarios(sampleProject);
    const HTREEITEM base = projects.GetChildItem(sampleProject);
    // Lists the scenario anew on each call and returns its areas and components. EXPECT is used
    // because a failing ASSERT returns without a value, which a lambda that returns the lines
    // cannot do.
    const auto listing = [&] {
        std::vector<std::string> lines;
        EXPECT_TRUE(projects.ListScenarioOf(base));
        Describe(projects, projects.GetChildItem(base), "", lines);
        return lines;
    };
    const std::vector<std::string> asStored {"Main Area",      "  FEED DRUM", "  FEED PUMP",     "  FEED HEATER",
                                             "Utilities Area", "  STRIPPER",  "  AIR COMPRESSOR"};
    EXPECT_EQ(listing(), asStored);
    // Listing twice without a change has to give the same lines: the second run finds a working
    // copy already there and must not add its items to the first ones.
    EXPECT_EQ(listing(), asStored);

    // Another program changes the working copy and leaves a file in it: the stored copy replaces
    // the one and the other goes.
    const std::string working = platform::PathJoin(projectsDir, "Sample", "BaseCase");
    ReplaceSameLength(platform::PathJoin(working, "proj.tjq"), "CpItemDescription\tFEED PUMP",
                      "CpItemDescription\tFEED PIPE");
    WriteText(platform::PathJoin(working, "stray.txt"), "left by another program");
    // The edited working copy would show FEED PIPE, so the unchanged listing proves that the
    // stored scenario was put in its place again.
    EXPECT_EQ(listing(), asStored);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(working, "stray.txt")));

    // Another program changes the stored scenario: the listing shows its new contents.
    ReplaceSameLength(platform::PathJoin(stored, "proj.tjq"), "CpItemDescription\tFEED PUMP",
                      "CpItemDescription\tFEED PIPE");
    std::vector<std::string> changed = asStored;
    // Index 2 is the FEED PUMP line, after the area at 0 and FEED DRUM at 1. It is the one line
    // that the edit of the stored file changes.
    changed[2] = "  FEED PIPE";
    EXPECT_EQ(listing(), changed);
}

TEST_F(ImportPaletteTest, AScenarioLockMayBeRemovedByItsOwnerOrForAnAdministratorButNeverWhileItsSessionLives)
{
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectsDir", m_sandbox.Path("projects").c_str()));
    char user[257] = {}, computer[16] = {};
    // Both calls read these as the buffer sizes and overwrite them with the length of the name, so
    // each buffer needs a variable of its own.
    DWORD userSize = sizeof user, computerSize = sizeof computer;
    ASSERT_TRUE(GetUserName(user, &userSize));
    ASSERT_TRUE(GetComputerName(computer, &computerSize));
    const std::string lock = platform::PathJoin(m_main, "Beta", "BaseCase", "Project.lck");
    struct Case
    {
        std::string text;
        bool allowed;
    };
    // A lock may go when both user and computer are the present ones, with or without a bar after
    // the last field. A lock held by "administrator", in any letter case, may go from any
    // computer, but the computer field must not be empty. An empty user, or a text without fields,
    // is refused.
    const std::vector<Case> cases = {
        {std::string("x|") + user + "|" + computer + "|token|", true},
        {std::string("x|") + user + "|" + computer, true},
        {std::string("x|") + user + "|elsewhere|", false},   // the same user on another computer
        {"x|someone|" + std::string(computer) + "|", false},
        {"x|ADMINistrator|anywhere|", true},
        {"x||anywhere|", false},
        {"x|administrator||", false},
        {"no fields at all", false},
    };
    for (const Case& c : cases) {
        WriteText(lock, c.text);
        EXPECT_EQ(CImportPalette::IsUnlockAllowed(lock.c_str()) != 0, c.allowed) << c.text;
    }
    // No lock file can be read for this scenario, which does not exist, and the answer is then no.
    EXPECT_FALSE(CImportPalette::IsUnlockAllowed(platform::PathJoin(m_main, "Beta", "Case9", "Project.lck").c_str()));

    // A live session keeps its lock whatever the file says.
    ASSERT_TRUE(vlCacheCreateProject("Beta", "BaseCase", 0, nullptr));
    // This text was allowed in the table above, so a refusal now can come only from the session
    // that the cache holds for the scenario.
    WriteText(lock, "x|administrator|anywhere|");
    EXPECT_FALSE(CImportPalette::IsUnlockAllowed(lock.c_str()));
    ASSERT_TRUE(zovlock_unlock_project("Beta", "BaseCase", 0));
    // The same text is written again once the session's lock is released, so the two answers
    // differ only by the live session.
    WriteText(lock, "x|administrator|anywhere|");
    EXPECT_TRUE(CImportPalette::IsUnlockAllowed(lock.c_str()));
    // The cache outlives the test, so the project is taken out again to keep it from later tests.
    vlCacheDeleteProject("Beta", "BaseCase");
}

TEST_F(ImportPaletteTest, UnlockRemovesAnAllowedLockAndShowsTheScenarioFreeButKeepsAnyOther)
{
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectsDir", m_sandbox.Path("projects").c_str()));
    char user[257] = {};
    DWORD userSize = sizeof user;
    ASSERT_TRUE(GetUserName(user, &userSize));
    const std::string lock = platform::PathJoin(m_main, "Beta", "BaseCase", "Project.lck");
    struct Case
    {
        std::string text;
        bool removed;
    };
    // One lock that may be removed and one that may not: the present user's name, but from another
    // computer.
    const std::vector<Case> cases = {
        {"x|Administrator|anywhere|", true},
        {std::string("x|") + user + "|elsewhere|", false},
    };
    for (const Case& c : cases) {
        // The lock is written before the palette is created and the scenarios are listed, because
        // the listing decides the image. The first pass removes its file, and this line makes a
        // new one for the second.
        WriteText(lock, c.text);
        CImportPalette projects(m_shell.get());
        ASSERT_TRUE(Make(projects));
        const HTREEITEM beta = Find(projects, projects.GetRootItem(), "Beta");
        ASSERT_NE(beta, nullptr);
        projects.ListScenarios(beta);
        const HTREEITEM base = Find(projects, beta, "BaseCase");
        ASSERT_NE(base, nullptr);
        int image = -1, selected = -1;
        ASSERT_TRUE(projects.GetItemImage(base, image, selected));
        // Both cases have to start with the locked images, or the check after the command would
        // prove nothing about the change.
        ASSERT_EQ(image, kImageLockedScenario) << c.text;
        ASSERT_TRUE(projects.SelectItem(base));
        // The command works on the selected item, so the selection just before it is part of the
        // call.
        projects.SendMessage(WM_COMMAND, CImportPalette::kUnlockCommand, 0);
        EXPECT_EQ(!platform::FileExists(lock), c.removed) << c.text;
        // The same item handle is used as before: unlocking changes the images in place and does
        // not rebuild the tree. When the lock is refused, both file and images stay.
        ASSERT_TRUE(projects.GetItemImage(base, image, selected));
        EXPECT_EQ(image, c.removed ? kImageScenario : kImageLockedScenario) << c.text;
        EXPECT_EQ(selected, c.removed ? kImageScenarioSelected : kImageLockedScenarioSelected) << c.text;
    }
}

TEST(ImportPaletteLocks, TheLockFileGivesUserAndComputerWithinTheirBounds)
{
    XdgSandbox sandbox;
    const std::string lock = sandbox.Path("Project.lck");
    struct Case
    {
        std::string text;
        std::string user;
        std::string computer;
    };
    // The first field is skipped; the user is cut at 256 characters and the computer at 15. The
    // fourth text has 2 + 300 + 1 + 20 = 323 bytes, within the 519 read, so both names are found
    // and then cut. In the last one the reading ends after "1|" and 517 letters, before the next
    // bar, so the computer stays empty.
    const std::vector<Case> cases = {
        {"1|jane|ws-01|x", "jane", "ws-01"},
        {"1|jane", "jane", ""},
        {"no fields", "", ""},
        {"1|" + std::string(300, 'u') + "|" + std::string(20, 'c'), std::string(256, 'u'), std::string(15, 'c')},
        {"1|" + std::string(600, 'u') + "|late", std::string(256, 'u'), ""},   // read stops at 519 bytes
    };
    for (const Case& c : cases) {
        WriteText(lock, c.text);
        const std::optional<ScenarioLockInfo> info = CImportPalette::ReadLockInfo(lock.c_str());
        ASSERT_TRUE(info) << c.text;
        EXPECT_EQ(info->user, c.user) << c.text;
        EXPECT_EQ(info->computer, c.computer) << c.text;
        // Day, month and year take 10 characters, the two blanks 2, and hours and minutes 5,
        // together 17.
        EXPECT_EQ(info->lockedTime.size(), 17u);
    }
    // A file that cannot be read gives no result at all, unlike the file without fields above,
    // which gives a result with two empty names.
    EXPECT_FALSE(CImportPalette::ReadLockInfo(sandbox.Path("missing.lck").c_str()));
    EXPECT_FALSE(CImportPalette::ReadLockInfo(sandbox.Path("").c_str()));
}

TEST(ImportPaletteOrder, AreasAndComponentsListInTheOrderOfTheirNumbers)
{
    struct Case
    {
        std::vector<double> keys;
        std::vector<std::size_t> order;
    };
    // The result holds positions in the input, not keys: 3, 1, 2 gives 1, 2, 0. Equal keys come
    // out in reverse, so 1, 5, 5, 2 gives 0, 3, 2, 1. When the first key is above the last, the
    // input is turned round beforehand: 9, 5, 5, 1 becomes positions 3, 2, 1, 0, and the two
    // fives, reversed once more, end as 3, 1, 2, 0.
    const std::vector<Case> cases = {
        {{3, 1, 2}, {1, 2, 0}},
        {{5, 5}, {1, 0}},                  // equal numbers come out reversed
        {{1, 5, 5, 2}, {0, 3, 2, 1}},
        {{9, 5, 5, 1}, {3, 1, 2, 0}},      // a first key above the last reverses first
        {{}, {}},
        {{4}, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportListingOrder(c.keys), c.order);
}


// The archive housekeeping: a palette on the main archive (Alpha/BaseCase, Alpha/Case2,
// Beta/BaseCase, Gamma/One) with a fake controller whose open project is Other/BaseCase.
class ImportPaletteCommandsTest : public ImportPaletteTest
{
protected:
    void SetUp() override
    {
        ImportPaletteTest::SetUp();
        // The tests of this group compare menus and messages word for word, so the program's
        // strings are registered before the palette is used.
        resources::RegisterProgramStrings();
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectsDir", m_sandbox.Path("projects").c_str()));
        // Made before the palette, so that the first listing already has the project.
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_main, "Gamma", "One")));
        m_owned = std::make_unique<CImportPalette>(m_shell.get());
        m_palette = m_owned.get();
        ASSERT_TRUE(Make(*m_palette));
        auto host = std::make_unique<FakeHost>("Other", "BaseCase");
        // The palette owns the host and m_host only points to it. A test that sets another host
        // must not use m_host from then on.
        m_host = host.get();
        m_palette->SetHost(std::move(host));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, and m_palette is then still null. The
        // palette's window goes first, then the object, and the frame that is its parent last.
        if (m_palette)
            m_palette->DestroyWindow();
        m_owned.reset();
        ImportPaletteTest::TearDown();
    }
    HTREEITEM Item(const std::string& project, const std::string& scenario = {})
    {
        // The item is looked up by its text on every call, since a rebuild of the tree makes
        // handles kept from before it useless. The open scenario is found under
        // kCurrentScenarioText and not under its own name.
        const HTREEITEM projectItem = Find(*m_palette, m_palette->GetRootItem(), project);
        if (!projectItem || scenario.empty())
            return projectItem;
        // Scenarios are listed on first need, so a test can change lock files or the host after a
        // rebuild and still have them count, as long as it has not asked for a scenario of that
        // project.
        if (!m_palette->GetImportData(projectItem)->scenariosListed)
            m_palette->ListScenarios(projectItem);
        return Find(*m_palette, m_palette->GetChildItem(projectItem), scenario);
    }
    std::string Stored(const std::string& path) const { return platform::PathJoin(m_main, path); }
    // The context menu of the item as a right click on it shows it, dismissed.
    std::string MenuOf(CImportPalette& palette, HTREEITEM item)
    {
        // The item must be scrolled into view first, because an item outside the window has no
        // rectangle. The centre of its label is then clicked.
        palette.EnsureVisible(item);
        RECT rect {};
        EXPECT_TRUE(palette.GetItemRect(item, &rect, TRUE));
        POINT point {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // WM_CONTEXTMENU carries screen coordinates, while the item's rectangle is relative to the
        // palette's window.
        ClientToScreen(palette.GetSafeHwnd(), &point);
        std::vector<velmar_test::PopupItem> shown;
        // Arranged before the message is sent: the menu opens inside SendMessage, which does not
        // return until it is closed. The items it showed are stored in shown, and a separator
        // appears as "-" in the text made of them.
        velmar_test::DismissNextPopup(*m_dialogs, &shown);
        palette.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(palette.GetSafeHwnd()),
                            MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        return velmar_test::PopupText(shown);
    }
    LRESULT Notify(UINT code, NMHDR& header)
    {
        header.hwndFrom = m_palette->GetSafeHwnd();
        header.idFrom = 1;
        header.code = code;
        // The header is the first member of the larger notification structures, so its address is
        // also that of the whole structure; the caller must pass the header inside the structure
        // that belongs to the code. The frame hands the message back to the palette and returns
        // its result.
        return m_frame->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
    }
    void Key(UINT key)
    {
        NMTVKEYDOWN down;
        down.wVKey = static_cast<WORD>(key);
        Notify(TVN_KEYDOWN, down.hdr);
    }
    // A label edit of the item ended with text (null: cancelled); TRUE when the label is taken.
    LRESULT Rename(HTREEITEM item, const char* text)
    {
        NMTVDISPINFO begin;
        begin.item.hItem = item;
        // A result other than 0 forbids the edit, just as in a real tree, and no end notification
        // follows.
        if (Notify(TVN_BEGINLABELEDIT, begin.hdr) != 0)
            return FALSE;
        std::string edited = text ? text : "";
        NMTVDISPINFO end;
        end.item.hItem = item;
        // A null text means that the edit was cancelled and an empty text that the user cleared
        // the label, so the two are kept apart. The text is copied because the structure wants a
        // writable buffer.
        end.item.pszText = text ? edited.data() : nullptr;
        return Notify(TVN_ENDLABELEDIT, end.hdr);
    }
    void Command(UINT command) { m_palette->SendMessage(WM_COMMAND, command, 0); }

    std::unique_ptr<CImportPalette> m_owned;
    CImportPalette* m_palette = nullptr;
    FakeHost* m_host = nullptr;
};

TEST_F(ImportPaletteCommandsTest, TheContextMenuOffersWhatTheItemAllows)
{
    WriteText(Stored("Beta/BaseCase/Project.lck"), "x|Administrator|anywhere|");
    auto host = std::make_unique<FakeHost>();   // Alpha/Case2 open
    m_palette->SetHost(std::move(host));
    // The rebuild drops items marked for the former host, so that the scenarios listed from here
    // on are judged with Alpha/Case2 open and Beta/BaseCase locked.
    m_palette->InitImportTree(FALSE);
    struct Case
    {
        std::string project;
        std::string scenario;
        std::string menu;
    };
    const std::string reports = "-\nDelete Report Files\n";
    // Delete and Rename are offered for a scenario that is neither open nor locked, and for a
    // project only when this holds for all its scenarios. Alpha as a project therefore lacks them
    // while Alpha/BaseCase has them. Unlock shows because the lock's user is Administrator; the
    // open scenario has Close in place of Open.
    const std::vector<Case> cases = {
        {"", "", "Refresh\n" + reports},   // the archive folder
        {"Gamma", "", "Refresh\n-\nDelete\nRename\n" + reports},
        {"Gamma", "One", "Refresh\n-\nOpen\n-\nDelete\nRename\n" + reports},
        {"Alpha", "", "Refresh\n" + reports},   // its open scenario keeps it
        {"Alpha", kCurrentScenarioText, "Refresh\n-\nClose\n" + reports},
        {"Alpha", "BaseCase", "Refresh\n-\nOpen\n-\nDelete\nRename\n" + reports},
        {"Beta", "", "Refresh\n" + reports},   // a scenario holds a lock file
        {"Beta", "BaseCase", "Refresh\n-\nOpen\n-\nUnlock\n" + reports},
    };
    for (const Case& c : cases) {
        const HTREEITEM item = c.project.empty() ? m_palette->GetRootItem() : Item(c.project, c.scenario);
        ASSERT_NE(item, nullptr) << c.project << "/" << c.scenario;
        EXPECT_EQ(MenuOf(*m_palette, item), c.menu) << c.project << "/" << c.scenario;
    }

    // A project of the templates palette is deleted or renamed by key only.
    CImportPalette templates(m_shell.get());
    templates.SetTemplateMode(TRUE);
    ASSERT_TRUE(Make(templates));
    const HTREEITEM plant = Find(templates, templates.GetRootItem(), "Plant template");
    EXPECT_EQ(MenuOf(templates, plant), "Refresh\n" + reports);

    // A command chosen runs: Refresh shows a project stored since.
    ASSERT_TRUE(platform::MakeFolders(Stored("Delta/BaseCase")));
    velmar_test::ChooseFromNextPopup(*m_dialogs, "Refresh");
    RECT rect {};
    ASSERT_TRUE(m_palette->GetItemRect(m_palette->GetRootItem(), &rect, TRUE));
    // A point just inside the label of the first item, the archive folder, whose menu has Refresh
    // as its first entry.
    POINT point {rect.left + 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(m_palette->GetSafeHwnd(), &point);
    m_palette->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_palette->GetSafeHwnd()),
                          MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    EXPECT_NE(Item("Delta"), nullptr);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

TEST_F(ImportPaletteCommandsTest, RenamingAScenarioTakesOnlyAllowedNewNamesAndItsPassword)
{
    // Both files bear the scenario's name, and a rename has to carry them along: One.vzp becomes
    // "Case 2.vzp" and One.szp becomes "Case 2.szp".
    WriteText(Stored("Gamma/One/One.vzp"), "packed");
    WriteText(Stored("Gamma/One/One.szp"), "reports");
    const std::string invalid = std::string("Invalid name.  The name must consist entirely of the following "
                                            "characters:\n\n") +
                                CImportPalette::kAllowedNameCharacters;
    struct Case
    {
        const char* name;
        bool passwordGiven;
        std::string message;   // empty: none
        bool taken;
    };
    // A forbidden character or a refused password gives a message; the same name in other letters,
    // an empty name and a cancelled edit pass silently without a rename. The successful case has
    // to stay last, because after it the folder Gamma/One is gone.
    const std::vector<Case> cases = {
        {"Case-2", true, invalid, false},
        {"Case.2", true, invalid, false},
        {"ONE", true, "", false},   // the same name in other letter case
        {"", true, "", false},
        {nullptr, true, "", false},   // cancelled
        {"Case 2", false, "Failed to rename scenario \"" + m_main + "\\Gamma\\One\"", false},
        {"Case 2", true, "", true},
    };
    for (const Case& c : cases) {
        const std::string label = c.name ? c.name : "(cancelled)";
        const HTREEITEM one = Item("Gamma", "One");
        ASSERT_NE(one, nullptr) << label;
        m_host->passwordGiven = c.passwordGiven;
        // The record of boxes grows over the whole test, so a case is judged by how many it adds.
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (!c.message.empty())
            m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(Rename(one, c.name) != 0, c.taken) << label;
        ASSERT_EQ(m_dialogs->Boxes().size(), boxes + (c.message.empty() ? 0 : 1)) << label;
        if (!c.message.empty()) {
            EXPECT_EQ(m_dialogs->Boxes().back().text.str(), c.message) << label;
        }
        EXPECT_EQ(platform::FolderExists(Stored("Gamma/One")), !c.taken) << label;
    }
    EXPECT_TRUE(platform::FileExists(Stored("Gamma/Case 2/Case 2.vzp")));
    EXPECT_TRUE(platform::FileExists(Stored("Gamma/Case 2/Case 2.szp")));
    // Still found as "One": the edit was only notified and never made in the tree, so the label
    // keeps its old text. The item data already has the new name, which the palette sets itself.
    EXPECT_EQ(m_palette->GetImportData(Item("Gamma", "One"))->scenario.str(), "Case 2");
}

TEST_F(ImportPaletteCommandsTest, RenamingAProjectAsksEveryScenariosPasswordFirst)
{
    const HTREEITEM alpha = Item("Alpha");
    // BaseCase comes before Case2 and its password is given, so the check that both folders keep
    // their place shows that nothing is moved until the last password is in.
    m_host->refused = {"Case2"};
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_FALSE(Rename(alpha, "Alpha 2"));
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Failed to rename project \"" + Stored("Alpha") + "\"");
    EXPECT_TRUE(platform::FolderExists(Stored("Alpha/BaseCase")));
    EXPECT_FALSE(platform::FolderExists(Stored("Alpha 2")));

    m_host->refused.clear();
    m_host->asked.clear();
    EXPECT_TRUE(Rename(alpha, "Alpha 2"));
    // One question for each scenario of the project, in the order of the listing.
    EXPECT_EQ(m_host->asked, (std::vector<std::string>{"BaseCase", "Case2"}));
    EXPECT_TRUE(platform::FolderExists(Stored("Alpha 2/Case2")));
    EXPECT_FALSE(platform::FolderExists(Stored("Alpha")));
    for (HTREEITEM scenario = m_palette->GetChildItem(alpha); scenario; scenario = m_palette->GetNextSiblingItem(scenario))
        EXPECT_EQ(m_palette->GetImportData(scenario)->project.str(), "Alpha 2");
}

TEST_F(ImportPaletteCommandsTest, DeletingAProjectIsAllOrNothingAndNeverTouchesAnOpenScenario)
{
    // A refused password: every scenario stays.
    m_palette->SelectItem(Item("Alpha"));
    // One refusal among two scenarios has to save both: the passwords are collected before the
    // first folder is deleted, so a project is never left half removed.
    m_host->refused = {"Case2"};
    m_dialogs->AnswerNextBox(IDOK);
    Command(CImportPalette::kDeleteCommand);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "The project \"Alpha\" was not deleted: a scenario's password was not given.");
    EXPECT_TRUE(platform::FolderExists(Stored("Alpha/BaseCase")));
    EXPECT_TRUE(platform::FolderExists(Stored("Alpha/Case2")));

    // Asked once; No keeps it, Yes deletes the project and the tree shows it gone.
    m_host->refused.clear();
    m_palette->SelectItem(Item("Alpha"));
    m_dialogs->AnswerNextBox(IDNO);
    // The delete key and the menu command lead to the same deletion; this test uses both.
    Key(VK_DELETE);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "Are you sure you want to permanently delete the project \"Alpha\" and its 2 scenarios?");
    EXPECT_TRUE(platform::FolderExists(Stored("Alpha/Case2")));
    m_palette->SelectItem(Item("Alpha"));
    m_dialogs->AnswerNextBox(IDYES);
    Key(VK_DELETE);
    EXPECT_FALSE(platform::FolderExists(Stored("Alpha")));
    EXPECT_EQ(Item("Alpha"), nullptr);

    // One scenario.
    m_palette->SelectItem(Item("Gamma", "One"));
    m_dialogs->AnswerNextBox(IDYES);
    Command(CImportPalette::kDeleteCommand);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "Are you sure you want to permanently delete the scenario \"One\" of project \"Gamma\"?");
    EXPECT_FALSE(platform::FolderExists(Stored("Gamma/One")));

    // A project folder without scenarios goes without a question: nothing of it can be lost.
    ASSERT_TRUE(platform::MakeFolders(Stored("Empty")));
    // The folder was made behind the palette's back and becomes an item only through a rebuild.
    m_palette->InitImportTree(FALSE);
    m_palette->SelectItem(Item("Empty"));
    Command(CImportPalette::kDeleteCommand);
    EXPECT_FALSE(platform::FolderExists(Stored("Empty")));

    // The open scenario and its project are not offered, whatever the key.
    const std::string working = platform::PathJoin(m_sandbox.Path("projects"), "Beta", "BaseCase");
    ASSERT_TRUE(platform::MakeFolders(working));
    WriteText(platform::PathJoin(working, "unsaved.txt"), "work in progress");
    // Beta's scenarios have not been listed since the rebuild above, so Item lists them with this
    // host and marks BaseCase as open. The former host is replaced, and m_host is not used again
    // in this test.
    m_palette->SetHost(std::make_unique<FakeHost>("Beta", "BaseCase"));
    const std::size_t boxes = m_dialogs->Boxes().size();
    for (const HTREEITEM item : {Item("Beta"), Item("Beta", kCurrentScenarioText)}) {
        ASSERT_NE(item, nullptr);
        m_palette->SelectItem(item);
        Key(VK_DELETE);
    }
    // No box at all: for the open scenario and its project the key is ignored, without a question
    // or a message.
    EXPECT_EQ(m_dialogs->Boxes().size(), boxes);
    EXPECT_TRUE(platform::FolderExists(Stored("Beta/BaseCase")));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(working, "unsaved.txt")));
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

TEST_F(ImportPaletteCommandsTest, OpenClosesTheOpenProjectAsTheUserAnswersFirst)
{
    struct Case
    {
        const char* name;
        DWORD confirm;   // "Close Project" under "Settings\Confirmation"; 2: not set
        int answer;      // 0: no question
        bool closes;
        std::vector<std::string> actions;
    };
    const std::string open = "open " + m_main + "|Gamma|One";
    // Cancel neither closes nor opens. No and Yes both go on to open and differ in whether the
    // close saves. With the setting at 0 the project is saved and closed without a question, and
    // when the close fails nothing is opened.
    const std::vector<Case> cases = {
        {"cancel", 2, IDCANCEL, true, {}},
        {"no", 2, IDNO, true, {"close without saving", open}},
        {"yes", 1, IDYES, true, {"close saving", open}},
        {"never asked", 0, 0, true, {"close saving", open}},
        {"close failed", 0, 0, false, {"close saving"}},
    };
    // The question comes whether or not the open project holds a change.
    m_host->changed = false;
    for (const Case& c : cases) {
        // The value 2 leaves the setting as it is. A value once written stays for the following
        // cases, so those that need it unset have to stand first.
        if (c.confirm != 2) {
            ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Confirmation", "Close Project", c.confirm));
        }
        m_host->open = true;
        m_host->closes = c.closes;
        m_host->actions.clear();
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (c.answer)
            m_dialogs->AnswerNextBox(c.answer);
        m_palette->SelectItem(Item("Gamma", "One"));
        Key(VK_RETURN);
        // The whole list is compared, which fixes the order too: the open project is closed before
        // the new scenario is opened.
        EXPECT_EQ(m_host->actions, c.actions) << c.name;
        EXPECT_EQ(m_dialogs->Boxes().size(), boxes + (c.answer ? 1 : 0)) << c.name;
        if (c.answer) {
            EXPECT_EQ(m_dialogs->Boxes().back().text.str(), "Do you wish to save any changes to this project?") << c.name;
        }
    }
    // A scenario gone from its folder since it was listed: said, and nothing closed.
    m_host->actions.clear();
    m_palette->SelectItem(Item("Gamma", "One"));
    // The item was listed and selected first and its folder deleted afterwards, so the tree still
    // offers a scenario that no longer exists.
    ASSERT_TRUE(platform::DeleteTree(Stored("Gamma/One")));
    m_dialogs->AnswerNextBox(IDOK);
    Command(CImportPalette::kOpenCommand);
    // The stored scenario is looked for before the open project is closed, so a failed open does
    // not cost the user the current project.
    EXPECT_TRUE(m_host->actions.empty());
    EXPECT_NE(m_dialogs->Boxes().back().text.Find("'One'"), -1);

    // The templates palette opens in template mode.
    CImportPalette templates(m_shell.get());
    templates.SetTemplateMode(TRUE);
    ASSERT_TRUE(Make(templates));
    auto host = std::make_unique<FakeHost>();
    // With nothing open there is no question to answer and no close in the list of actions.
    host->open = false;
    FakeHost& templateHost = *host;
    templates.SetHost(std::move(host));
    const HTREEITEM plant = Find(templates, templates.GetRootItem(), "Plant template");
    templates.ListScenarios(plant);
    templates.SelectItem(templates.GetChildItem(plant));
    templates.SendMessage(WM_COMMAND, CImportPalette::kOpenCommand, 0);
    EXPECT_EQ(templateHost.actions, (std::vector<std::string>{"open " + m_templates + "|Plant template|BaseCase template"}));
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

TEST_F(ImportPaletteCommandsTest, DeleteReportFilesSparesLockedOpenAndProtectedScenariosAndNamesThem)
{
    // The .szp files are the reports to be deleted. One.vzp lies beside one of them and has to
    // survive.
    for (const char* scenario : {"Alpha/BaseCase/BaseCase.szp", "Alpha/Case2/Case2.szp", "Beta/BaseCase/BaseCase.szp",
                                 "Gamma/One/One.szp", "Gamma/One/One.vzp"})
        WriteText(Stored(scenario), "data");
    WriteText(Stored("Beta/BaseCase/Project.lck"), "x|someone|somewhere|");
    // The archive folder is selected, so the command covers the scenarios of all its projects.
    m_palette->SelectItem(m_palette->GetRootItem());
    m_dialogs->AnswerNextBox(IDNO);
    Command(CImportPalette::kDeleteReportFilesCommand);
    EXPECT_EQ(m_dialogs->Boxes().back().text.str(),
              "Delete Report Files will permanently remove all report files from selected item(s).  Are you sure you "
              "want to do this?");
    EXPECT_TRUE(platform::FileExists(Stored("Alpha/BaseCase/BaseCase.szp")));

    m_host->refused = {"Case2"};
    m_dialogs->AnswerNextBox(IDYES);
    // The second answer is for the notice that follows the deletion and names the scenarios that
    // were passed over.
    m_dialogs->AnswerNextBox(IDOK);
    Command(CImportPalette::kDeleteReportFilesCommand);
    EXPECT_FALSE(platform::FileExists(Stored("Alpha/BaseCase/BaseCase.szp")));
    EXPECT_FALSE(platform::FileExists(Stored("Gamma/One/One.szp")));
    EXPECT_TRUE(platform::FileExists(Stored("Gamma/One/One.vzp")));
    EXPECT_TRUE(platform::FileExists(Stored("Alpha/Case2/Case2.szp")));
    EXPECT_TRUE(platform::FileExists(Stored("Beta/BaseCase/BaseCase.szp")));
    // Case2 was spared for its refused password and Beta/BaseCase for its lock file. Gamma must
    // not be named, since its report was deleted.
    const CString& kept = m_dialogs->Boxes().back().text;
    EXPECT_NE(kept.Find("Alpha\\Case2"), -1) << kept.str();
    EXPECT_NE(kept.Find("Beta\\BaseCase"), -1) << kept.str();
    EXPECT_EQ(kept.Find("Gamma"), -1) << kept.str();
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
}

TEST_F(ImportPaletteCommandsTest, PropertiesNameTheChosenArchiveProjectOnlyWhileTheyRun)
{
    m_palette->SelectItem(Item("Beta", "BaseCase"));
    Command(CImportPalette::kPropertiesCommand);
    m_palette->SelectItem(Item("Gamma"));
    Command(CImportPalette::kPropertiesCommand);
    // For a scenario the folder is the scenario's and all three names are set; for a project the
    // folder is the project's and the scenario's name is empty, which leaves the bar at the end.
    EXPECT_EQ(m_host->actions, (std::vector<std::string>{"properties " + Stored("Beta/BaseCase") + " of " + m_main +
                                                             "|Beta|BaseCase",
                                                         "properties " + Stored("Gamma") + " of " + m_main + "|Gamma|"}));
    // Project and scenario are cleared when the command is over, while the archive's location
    // stays set.
    EXPECT_TRUE(CImportPalette::GetChosenProject().project.IsEmpty());
    EXPECT_TRUE(CImportPalette::GetChosenProject().scenario.IsEmpty());
    EXPECT_EQ(CImportPalette::GetChosenProject().location.str(), m_main);
}

TEST_F(ImportPaletteCommandsTest, KeysRefreshRenameAndFoldTheSelectedItem)
{
    ASSERT_TRUE(platform::MakeFolders(Stored("Delta/BaseCase")));
    m_palette->SelectItem(m_palette->GetRootItem());
    Key(kF5Key);
    ASSERT_NE(Item("Delta"), nullptr);

    // The file name is in other letter case and must still count as a lock. It is written before
    // Beta's scenarios are listed, so the item is marked as locked.
    WriteText(Stored("Beta/BaseCase/project.LCK"), "x|someone|somewhere|");
    m_palette->SelectItem(Item("Beta", "BaseCase"));
    Key(kF2Key);
    EXPECT_EQ(m_palette->GetEditControl(), nullptr);
    m_palette->SelectItem(Item("Gamma", "One"));
    Key(kF2Key);
    EXPECT_NE(m_palette->GetEditControl(), nullptr);
    // TRUE cancels the edit, so the label stays as it was and no rename follows.
    m_palette->EndEditLabelNow(TRUE);

    const HTREEITEM gamma = Item("Gamma");
    m_palette->SelectItem(gamma);
    Command(CImportPalette::kExpandCommand);
    EXPECT_TRUE(m_palette->IsExpanded(gamma));
    Command(CImportPalette::kCollapseCommand);
    EXPECT_FALSE(m_palette->IsExpanded(gamma));
}

} // namespace
