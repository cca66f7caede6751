// The projects and templates palettes: the archive folders of the settings with their projects,
// scenarios listed on first expansion, the open and locked scenarios marked, the listing order of
// areas and components, and the status texts and item pages.
#include "controller/importpalettehost.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/zovlib.h"
#include "palettes/palettetrees.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "tests/controller/shell_fixture.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// "name" for each item, with its children's lines indented below it.
void Describe(const CTreeCtrl& tree, HTREEITEM item, const std::string& indent, std::vector<std::string>& lines)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        lines.push_back(indent + tree.GetItemText(item).str());
        Describe(tree, tree.GetChildItem(item), indent + "  ", lines);
    }
}

std::vector<std::string> Lines(const CTreeCtrl& tree)
{
    std::vector<std::string> lines;
    Describe(tree, tree.GetRootItem(), "", lines);
    return lines;
}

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
    std::ofstream(path, std::ios::binary) << text;
}

// A controller with a project open (by default Alpha/Case2 of the main archive), whose password
// prompts answer as told.
class FakeHost : public ImportPaletteHost
{
public:
    FakeHost(std::string project = "alpha", std::string scenario = "CASE2") : m_project(project), m_scenario(scenario) {}
    bool IsProjectOpen() const override { return true; }
    std::string OpenProjectName() const override { return m_project; }
    std::string OpenScenarioName() const override { return m_scenario; }
    int UserInstance() const override { return 0; }
    bool HasProjectArchive(const char*, const char*, const char*) override { return false; }
    bool UnpackProjectArchives(const char*, const char*, const char*) override { return false; }
    bool AskStoredPassword(const char*, const char*, const char* scenario) override
    {
        asked.push_back(scenario);
        return passwordGiven;
    }
    void OpenScenario(const char*, const char*, const char*, bool) override {}
    bool CloseOpenProject() override { return false; }

    bool passwordGiven = true;
    std::vector<std::string> asked;

private:
    std::string m_project;
    std::string m_scenario;
};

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
        CvlZOVLib::SetCurrentProjectLocation(m_main.c_str());
    }
    void TearDown() override
    {
        CvlZOVLib::SetCurrentProjectLocation("");
        m_frame->DestroyWindow();
        ShellTest::TearDown();
    }
    std::string Folder(const std::string& name, std::initializer_list<const char*> scenarios)
    {
        const std::string folder = m_sandbox.Path(name);
        for (const char* scenario : scenarios)
            EXPECT_TRUE(platform::MakeFolders(platform::PathJoin(folder, scenario)));
        platform::MakeFolders(folder);
        return folder;
    }
    bool Make(CImportPalette& palette)
    {
        palette.SetHost(MakeImportPaletteHost(*m_shell));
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
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "projectarchivealt1", (zeta + "/").c_str()));
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt2", delta.c_str()));
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "MyProjectArchiveAlt", Folder("mine", {"Mine/A"}).c_str()));
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt3", (m_templates + "/").c_str()));

    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    EXPECT_EQ(Lines(projects), (std::vector<std::string>{m_main, "  Alpha", "  Beta", delta, zeta, "  Gamma"}));
    const ImportItemData* gamma = projects.GetImportData(Find(projects, projects.GetRootItem(), "Gamma"));
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->kind, kImportProject);
    EXPECT_EQ(gamma->archive.str(), zeta);
    EXPECT_EQ(gamma->project.str(), "Gamma");
    EXPECT_FALSE(gamma->draggable);

    // The main folder named again as an alternative stays one item, in its sorted place.
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt4", m_main.c_str()));
    ASSERT_TRUE(projects.InitImportTree(FALSE));
    std::vector<std::string> top;
    for (HTREEITEM item = projects.GetRootItem(); item; item = projects.GetNextSiblingItem(item))
        top.push_back(projects.GetItemText(item).str());
    std::vector<std::string> sorted = {m_main, delta, zeta};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(top, sorted);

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
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "AutoReloadImport", 0));
    EXPECT_FALSE(projects.InitImportTree(TRUE));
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
    EXPECT_EQ(projects.GetChildItem(alpha), nullptr);
    // As the tree tells its parent of a user's expansion, which hands it back to the palette.
    NMTREEVIEW expanding;
    expanding.hdr.hwndFrom = projects.GetSafeHwnd();
    expanding.hdr.idFrom = 1;
    expanding.hdr.code = TVN_ITEMEXPANDING;
    expanding.action = TVE_EXPAND;
    expanding.itemNew.hItem = alpha;
    expanding.itemNew.lParam = projects.GetItemData(alpha);
    EXPECT_EQ(m_frame->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&expanding)), 0);
    EXPECT_EQ(Lines(projects)[1], "  Alpha");
    EXPECT_EQ(Lines(projects)[2], "    BaseCase");
    EXPECT_EQ(Lines(projects)[3], "    Case2");
    // Listed once only.
    m_frame->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&expanding));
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
    projects.SetHost(std::make_unique<FakeHost>());
    const HTREEITEM alpha = Find(projects, projects.GetRootItem(), "Alpha");
    projects.ListScenarios(alpha);
    const HTREEITEM current = Find(projects, alpha, kCurrentScenarioText);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(projects.GetImportData(current)->scenario.str(), "Case2");
    int image = -1, selected = -1;
    ASSERT_TRUE(projects.GetItemImage(current, image, selected));
    EXPECT_EQ(image, kImageLockedScenario);
    EXPECT_EQ(selected, kImageLockedScenarioSelected);
    EXPECT_EQ(projects.ItemStatusText(current).str(), "");
    // The same names in another archive folder are not the open scenario.
    const HTREEITEM otherArchive = Find(projects, projects.GetRootItem(), other);
    ASSERT_NE(otherArchive, nullptr);
    const HTREEITEM otherAlpha = projects.GetChildItem(otherArchive);
    projects.ListScenarios(otherAlpha);
    EXPECT_EQ(projects.GetItemText(projects.GetChildItem(otherAlpha)).str(), "Case2");
}

TEST_F(ImportPaletteTest, TheItemPageEscapesNamesAndTellsWhoHoldsAScenario)
{
    const std::string odd = Folder("odd<b>&", {"P\"1/S<1>"});
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt1", odd.c_str()));
    WriteText(platform::PathJoin(odd, "P\"1", "S<1>", "Project.lck"), "x|<script>|HOST-WITH-A-LONG-NAME|more|");
    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    const HTREEITEM project = Find(projects, projects.GetRootItem(), "P\"1");
    ASSERT_NE(project, nullptr);
    projects.ListScenarios(project);
    const HTREEITEM scenario = projects.GetChildItem(project);
    ASSERT_NE(scenario, nullptr);

    const std::string page = projects.BuildItemPage(scenario).str();
    std::string escapedArchive = m_sandbox.Path("odd&lt;b&gt;&amp;");
    const std::string expectedStart = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tScenario: " + escapedArchive +
                                      "\\P&quot;1\\S&lt;1&gt; </FONT> </B> <BR><BR>\n <B> <FONT SIZE=1 FACE=\"ARIAL\"> "
                                      "\t\t\t\t\tUser Name: &lt;script&gt; <BR>\n \t\t\t\t\tComputer: HOST-WITH-A-LON "
                                      "<BR>\n \t\t\t\t\tLocked Time: ";
    EXPECT_EQ(page.substr(0, expectedStart.size()), expectedStart);
    // The time is the lock file's: day/month/year, two blanks, hours:minutes.
    const std::string timeShape = "00/00/0000  00:00 <BR>\n";
    const std::string lockedTime = page.substr(expectedStart.size(), timeShape.size());
    ASSERT_EQ(lockedTime.size(), timeShape.size());
    for (std::size_t i = 0; i < timeShape.size(); ++i)
        EXPECT_EQ(timeShape[i] == '0', std::isdigit(static_cast<unsigned char>(lockedTime[i])) != 0) << lockedTime;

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
    for (const std::string& target : {platform::PathJoin(m_main, "Sample", "BaseCase"), openCopy,
                                      platform::PathJoin(other, "Open", "BaseCase")}) {
        std::filesystem::create_directories(target);
        std::filesystem::copy(sample, target, std::filesystem::copy_options::recursive);
    }
    WriteText(platform::PathJoin(openCopy, "unsaved.txt"), "work in progress");
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectArchiveAlt1", other.c_str()));

    CImportPalette projects(m_shell.get());
    ASSERT_TRUE(Make(projects));
    auto host = std::make_unique<FakeHost>("Open", "BaseCase");
    FakeHost& fake = *host;
    projects.SetHost(std::move(host));
    const HTREEITEM sampleProject = Find(projects, projects.GetRootItem(), "Sample");
    projects.ListScenarios(sampleProject);
    const HTREEITEM base = projects.GetChildItem(sampleProject);

    // Refused: nothing of it is copied.
    fake.passwordGiven = false;
    EXPECT_FALSE(projects.ListScenarioOf(base));
    EXPECT_FALSE(platform::FolderExists(platform::PathJoin(projectsDir, "Sample")));
    fake.passwordGiven = true;
    ASSERT_TRUE(projects.ListScenarioOf(base));
    EXPECT_EQ(fake.asked, (std::vector<std::string>{"BaseCase", "BaseCase"}));
    EXPECT_EQ(projects.GetListedScenario(), base);
    ASSERT_NE(projects.GetChildItem(base), nullptr);
    const ImportItemData* area = projects.GetImportData(projects.GetChildItem(base));
    EXPECT_EQ(area->kind, kImportArea);
    EXPECT_TRUE(area->draggable);
    EXPECT_EQ(area->project.str(), "Sample");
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
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_FALSE(projects.ListScenarioOf(projects.GetChildItem(namesake)));
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.Find("\"Open\""), -1);
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(openCopy, "unsaved.txt")));
    // The first listing is gone with the second.
    EXPECT_EQ(projects.GetChildItem(base), nullptr);
}

TEST_F(ImportPaletteTest, AScenarioLockMayBeRemovedByItsOwnerOrForAnAdministratorButNeverWhileItsSessionLives)
{
    ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ProjectsDir", m_sandbox.Path("projects").c_str()));
    char user[257] = {}, computer[16] = {};
    DWORD userSize = sizeof user, computerSize = sizeof computer;
    ASSERT_TRUE(GetUserName(user, &userSize));
    ASSERT_TRUE(GetComputerName(computer, &computerSize));
    const std::string lock = platform::PathJoin(m_main, "Beta", "BaseCase", "Project.lck");
    struct Case
    {
        std::string text;
        bool allowed;
    };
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
    EXPECT_FALSE(CImportPalette::IsUnlockAllowed(platform::PathJoin(m_main, "Beta", "Case9", "Project.lck").c_str()));

    // A live session keeps its lock whatever the file says.
    ASSERT_TRUE(vlCacheCreateProject("Beta", "BaseCase", 0, nullptr));
    WriteText(lock, "x|administrator|anywhere|");
    EXPECT_FALSE(CImportPalette::IsUnlockAllowed(lock.c_str()));
    ASSERT_TRUE(zovlock_unlock_project("Beta", "BaseCase", 0));
    WriteText(lock, "x|administrator|anywhere|");
    EXPECT_TRUE(CImportPalette::IsUnlockAllowed(lock.c_str()));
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
    const std::vector<Case> cases = {
        {"x|Administrator|anywhere|", true},
        {std::string("x|") + user + "|elsewhere|", false},
    };
    for (const Case& c : cases) {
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
        ASSERT_EQ(image, kImageLockedScenario) << c.text;
        ASSERT_TRUE(projects.SelectItem(base));
        projects.SendMessage(WM_COMMAND, CImportPalette::kUnlockCommand, 0);
        EXPECT_EQ(!platform::FileExists(lock), c.removed) << c.text;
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
        EXPECT_EQ(info->lockedTime.size(), 17u);
    }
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

} // namespace
