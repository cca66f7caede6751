// The common document base, the recent-project list, the splash years and the start page.
#include "app/recentprojects.h"
#include "app/splash.h"
#include "app/startpage.h"
#include "controller/zovbasedoc.h"
#include "imports/list/idlist.h"
#include "imports/project_model/startpagehost.h"
#include "platform/actionpanel.h"
#include "platform/mdi.h"
#include "platform/recentfilelist.h"
#include "platform/winapp.h"
#include "tests/app/id_lists.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velmar_test::Ids;

// Replaces only the single hooks, as the diagram documents may.
class SingleHookDoc : public CZOVBaseDoc
{
public:
    BOOL OnObjectAdded(DWORD_PTR id) override { return Note("added", id); }
    BOOL OnObjectUpdated(DWORD_PTR id) override { return Note("updated", id); }
    BOOL OnObjectDeleted(DWORD_PTR id) override { return Note("deleted", id); }
    std::vector<std::string> m_calls;

private:
    // Appends one line per call, such as "added 7", so m_calls keeps both the hook kind and the
    // order across all three hooks.
    BOOL Note(const char* what, DWORD_PTR id)
    {
        m_calls.push_back(std::string(what) + " " + std::to_string(id));
        return FALSE;  // the list forms ignore the answers
    }
};

TEST(ZOVBaseDocTest, ListHooksCallTheSingleHooksInListOrder)
{
    SingleHookDoc document;
    // The ids are deliberately unsorted, so a walk that sorted them, or ran from the end, would
    // not match the expected calls.
    CIdList ids = Ids({7, 3, 9});
    EXPECT_TRUE(document.OnObjectsAdded(&ids));
    EXPECT_TRUE(document.OnObjectsUpdated(&ids));
    EXPECT_TRUE(document.OnObjectsDeleted(&ids));
    const std::vector<std::string> expected = {"added 7",   "added 3",   "added 9",   "updated 7", "updated 3",
                                               "updated 9", "deleted 7", "deleted 3", "deleted 9"};
    EXPECT_EQ(document.m_calls, expected);

    // The log is emptied first, so the last check proves that a null list answers FALSE without
    // reaching a single hook.
    document.m_calls.clear();
    EXPECT_FALSE(document.OnObjectsAdded(nullptr));
    EXPECT_FALSE(document.OnObjectsUpdated(nullptr));
    EXPECT_FALSE(document.OnObjectsDeleted(nullptr));
    EXPECT_TRUE(document.m_calls.empty());

    // Without overrides the base hooks accept an object by answering TRUE, for one id as well as
    // for a whole list.
    CZOVBaseDoc plain;
    EXPECT_TRUE(plain.OnObjectAdded(1));
    EXPECT_TRUE(plain.OnObjectsDeleted(&ids));
}

// An application that only records what is offered to its recent-file list.
class RecordingApp : public CWinApp
{
public:
    // A null path is stored as an empty string, because a std::string cannot be built from a null
    // pointer. The base method is not called, so m_offered is the only record.
    void AddToRecentFileList(LPCTSTR path) override { m_offered.push_back(path ? path : ""); }
    std::vector<std::string> m_offered;
};

// One row of the rename table: the first four fields are inputs, the last two the path and title
// expected afterwards. The replacement stands before the searched text, in the argument order of
// RenameInPathAndTitle.
struct RenameCase
{
    const char* path;
    const char* title;
    const char* replacement;
    const char* searched;
    const char* newPath;
    const char* newTitle;
};

TEST(ZOVBaseDocTest, RenameInPathAndTitle)
{
    const RenameCase cases[] = {
        // Every occurrence goes, a replacement is not searched again.
        {"/p/Old/Old.YQW", "Old (Old)", "Old2", "Old", "/p/Old2/Old2.YQW", "Old2 (Old2)"},
        // An empty or null searched text makes both the replacement.
        {"/p/A/A.YQW", "A", "B (Base)", "", "B (Base)", "B (Base)"},
        {"/p/A/A.YQW", "A", "B (Base)", nullptr, "B (Base)", "B (Base)"},
        // Not found: the path is set again unchanged.
        {"/p/A/A.YQW", "A (Base)", "X", "zzz", "/p/A/A.YQW", "A (Base)"},
    };
    // The documents are never handed this object, yet the last check of the loop expects their
    // paths in it, so it has to exist before the first rename.
    RecordingApp app;
    for (const RenameCase& c : cases) {
        CZOVBaseDoc document;
        document.SetPathName(c.path, FALSE);
        document.SetTitle(c.title);
        // The application outlives the rows. Clearing here, after the path was set up, leaves just
        // what the rename itself offers: exactly one path, even when nothing was replaced.
        app.m_offered.clear();
        EXPECT_TRUE(document.RenameInPathAndTitle(c.replacement, c.searched));
        EXPECT_EQ(document.GetPathName(), c.newPath) << c.path;
        EXPECT_EQ(document.GetTitle(), c.newTitle) << c.title;
        EXPECT_EQ(app.m_offered, std::vector<std::string>{c.newPath});
    }
}

// Collects the used slots from the front. GetSize also counts empty slots, so the result's size,
// not GetSize, tells how many projects are remembered.
std::vector<std::string> Entries(const CRecentFileList& list)
{
    std::vector<std::string> entries;
    for (int index = 0; index < list.GetSize(); ++index)
        if (!list[index].IsEmpty())
            entries.push_back(list[index].str());
    return entries;
}

TEST(RecentProjectsTest, OnlyProjectDocumentsEnterAndTheOpenProjectGoesFirst)
{
    CRecentFileList list(0, "Recent File List", "File%d", kRecentProjects, kRecentDisplayLength);
    // Each Add puts its entry in front, so after these three the order is Beta, NoDashEntry,
    // Gamma.
    list.Add("/old/place/Gamma - Base");
    list.Add("NoDashEntry");
    list.Add("/data/projects/Beta - Case2");

    // Lower-case extension and other documents are not remembered.
    EXPECT_FALSE(AddRecentProjectEntry(list, "/data/projects/Alpha/Alpha.yqw", "/data/projects", "Alpha", "BaseCase"));
    EXPECT_FALSE(AddRecentProjectEntry(list, "/data/projects/Alpha/x.blk", "/data/projects", "Alpha", "BaseCase"));
    // Both refused calls must leave the three earlier entries alone.
    EXPECT_EQ(Entries(list).size(), 3u);

    // Other entries keep their own location and their order.
    EXPECT_TRUE(AddRecentProjectEntry(list, "/data/projects/Alpha/Alpha.YQW", "/data/projects", "Alpha", "BaseCase"));
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/data/projects/Alpha - BaseCase", "/data/projects/Beta - Case2",
                                                       "NoDashEntry", "/old/place/Gamma - Base"}));

    // An entry already listed moves first instead of being repeated; the list keeps 6 entries.
    EXPECT_TRUE(AddRecentProjectEntry(list, "/x/Gamma.YQW", "/old/place", "Gamma", "Base"));
    // The entry is built from location, project and scenario: "/old/place", "Gamma" and "Base"
    // give the text added by hand above, while the folder "/x" plays no part. It therefore counts
    // as a duplicate, and the total stays at 4.
    EXPECT_EQ(list[0], "/old/place/Gamma - Base");
    EXPECT_EQ(Entries(list).size(), 4u);
    // Four entries plus four new ones would make 8. The limit cuts that to 6, and P4, added last,
    // stands first.
    for (const char* project : {"P1", "P2", "P3", "P4"})
        AddRecentProjectEntry(list, "/x/P.YQW", "/l", project, "S");
    EXPECT_EQ(Entries(list).size(), static_cast<std::size_t>(kRecentProjects));
    EXPECT_EQ(list[0], "/l/P4 - S");
}

TEST(RecentProjectsTest, DisplayTextIsShortenedKeepingTheProjectAndScenario)
{
    CRecentFileList list(0, "Recent File List", "File%d", kRecentProjects, kRecentDisplayLength);
    // The full entry has 57 characters, more than the display length, which forces the shortening.
    list.Add(FormatRecentProjectEntry("/home/estimator/work/projects/archive", "Refinery", "BaseCase").c_str());
    CString shown;
    // No current directory is passed, so no prefix can be dropped for it. The final TRUE asks that
    // at least the name part survives.
    ASSERT_TRUE(list.GetDisplayName(shown, 0, nullptr, 0, TRUE));
    EXPECT_LE(shown.GetLength(), kRecentDisplayLength);
    EXPECT_NE(shown.Find("..."), -1);
    EXPECT_NE(shown.Find("Refinery - BaseCase"), -1);
}

TEST(SplashTest, YearsByProductCode)
{
    // The codes come in mixed, lower and upper case. An empty or null code gets 1999, the same
    // year as TQN.
    const std::pair<const char*, int> cases[] = {{"Zov", 1995}, {"rxt", 1995}, {"PLEXO", 2001},
                                                 {"TQN", 1999}, {"", 1999},     {nullptr, 1999}};
    for (const auto& [code, first] : cases)
        EXPECT_EQ(SplashFirstYear(code), first) << (code ? code : "null");
}

TEST(SplashTest, WithoutSplashStatusAndCloseDoNothing)
{
    // Closing comes before and after the status calls, since neither may depend on a splash having
    // been shown. A status text sent meanwhile is dropped, not kept for later.
    CloseSplash(nullptr, 0, 0, 0);
    EXPECT_FALSE(IsSplashUp());
    SplashStatus("Updating Windows...");
    SplashStatus(nullptr);
    EXPECT_EQ(SplashStatusText(), "");
    CloseSplash(nullptr, 0, 1, 0);
    EXPECT_FALSE(IsSplashUp());
}

TEST(ShellHelperTest, ReopenCommandQuotesThePathPlaceholder)
{
    // The quotes around %f keep a document path with spaces together as one argument.
    EXPECT_EQ(ReopenCommand(), ProgramPath() + " -IF\"%f\"");
}

// Gives each test a main frame with a start page as its child. The page is created but not loaded,
// so a test can set the caption first.
class StartPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_page = new CJZStartPageWnd;
        ASSERT_TRUE(m_page->Create(nullptr, "Start Page", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CFrameWnd::rectDefault, m_frame));
    }
    void TearDown() override
    {
        // The host is reached through a global function and would outlive the test, so it goes
        // before the windows. A test may already have closed the page, which makes this a second
        // release. The windows have no delete here because MFC frame windows free themselves when
        // destroyed.
        ReleaseStartPageHost();
        m_frame->DestroyWindow();
    }

    CMDIFrameWnd* m_frame = nullptr;
    CJZStartPageWnd* m_page = nullptr;
};

TEST_F(StartPageTest, LoadedControlShowsTheCaptionAndReportsChoices)
{
    // The caption has to be set before loading, as the control's heading is checked right after
    // it.
    m_page->SetCaption("Tarvo Velmar");
    m_page->LoadStartPage();
    CvlStartPageHost* host = GetStartPageHost();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetControl(), nullptr);
    EXPECT_EQ(host->GetCallback(), &StartPageCallback);
    EXPECT_EQ(host->GetControl()->Heading(), "Tarvo Velmar");

    // The control follows the page's size.
    m_page->SendMessage(WM_SIZE, 0, MAKELPARAM(320, 240));
    EXPECT_EQ(host->GetControl()->Width(), 320);
    EXPECT_EQ(host->GetControl()->Height(), 240);

    // The callback is a plain function pointer, so the lambda cannot capture. A static vector is
    // reachable without a capture.
    static std::vector<int> chosen;
    host->SetCallback([](int code) { chosen.push_back(code); });
    EXPECT_TRUE(host->GetControl()->Press(0));
    EXPECT_TRUE(host->GetControl()->Press(2));
    // A press the control does not know answers FALSE and never reaches the callback, so 7 is
    // missing from the list.
    EXPECT_FALSE(host->GetControl()->Press(7));
    EXPECT_EQ(chosen, (std::vector<int>{0, 2}));
}

TEST_F(StartPageTest, AControlThatIsNotInstalledGetsNoCallbackAndClosingReleasesTheHost)
{
    // This host is a local object, separate from the one LoadStartPage creates and
    // GetStartPageHost returns.
    CvlStartPageHost host(m_page->GetSafeHwnd(), "x");
    EXPECT_EQ(host.LoadControl("Other.Control.1"), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(host.GetControl(), nullptr);
    host.Resize(10, 10);  // nothing to resize

    m_page->LoadStartPage();
    ASSERT_NE(GetStartPageHost(), nullptr);
    m_page->ClosePage();
    EXPECT_EQ(GetStartPageHost(), nullptr);
}

TEST(StartPageHelpTest, HelpContextByProduct)
{
    // Each of the first three products has its own help context; TQN gets 0.
    EXPECT_EQ(StartPageHelpContext("Zov"), 600u);
    EXPECT_EQ(StartPageHelpContext("Plexo"), 601u);
    EXPECT_EQ(StartPageHelpContext("RXT"), 602u);
    EXPECT_EQ(StartPageHelpContext("TQN"), 0u);
}

} // namespace
