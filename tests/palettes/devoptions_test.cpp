// The library manager's tree: the kinds each product shows, the folders and files listed with
// their descriptions, the properties page, stale lock files and the context menu's choices.
#include "imports/base_object/genericobject.h"
#include "imports/block_file/blkf.h"
#include "imports/dialogs/librarynamedlg.h"
#include "imports/export/tqn_export.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/hosted_tools/calibration.h"
#include "imports/pid_document/piddoc.h"
#include "imports/project_model_editor/specwnd.h"
#include "imports/registry/vlregistry.h"
#include "imports/utility/ascob.h"
#include "palettes/devoptions.h"
#include "palettes/devoptionskinds.h"
#include "platform/commdlg.h"
#include "platform/doctemplate.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/heldlock.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/winapp.h"
#include "tests/controller/specs_editor_script.h"
#include "tests/exchange/sp3d_workbooks.h"
#include "tests/palettes/dialog_script.h"
#include "tests/palettes/isolated_settings.h"
#include "tests/palettes/tempfolder.h"
#include "tests/platform/popup_menu.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"
#include "resources/dialogs.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include "test_paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Virtual-key code of F5. Key() puts it into the tree's key-down notification, where it asks for
// the same refresh as the menu's choice.
constexpr UINT kDevTestF5 = 0x74;

// A lock file's line as the file-lock library writes it.
std::string LockLine(const std::string& owner)
{
    // Three fields parted by tabs: the owner as user$computer, the time of locking and a number.
    // The properties page test expects this very time, 2026-12-16 06:00:00, on the page, so the
    // two change together.
    return owner + "\t2026-12-16 06:00:00\t42\n";
}

// Puts each code of the kinds table to IsLibraryKindShownFor and collects the ones it accepts. The
// result is a set, so the order of the table does not matter to the comparisons, and a product
// that shows nothing gives an empty set.
std::set<int> ShownKinds(const char* product, LibraryKindFlags flags)
{
    std::set<int> shown;
    for (const LibraryKind& kind : LibraryKinds())
        if (IsLibraryKindShownFor(kind.code, product, flags))
            shown.insert(kind.code);
    return shown;
}

// The complement over the same table. A kind added to the table therefore joins these expectations
// by itself, while the expectations written as plain lists have to be extended by hand. A hidden
// code that the table does not hold changes nothing.
std::set<int> AllKindsBut(std::set<int> hidden)
{
    std::set<int> shown;
    for (const LibraryKind& kind : LibraryKinds())
        if (!hidden.count(kind.code))
            shown.insert(kind.code);
    return shown;
}

TEST(LibraryKinds, EachProductShowsItsKinds)
{
    // What Plexo shows when neither edition flag is set. Two other rows build on it or contrast
    // with it: the tqn flag adds only the scheduler, 10000, and the zov flag opens the whole
    // table.
    const std::set<int> plexoOwn = {2205, 2220, 9000, 9500, 9600, 9700, 10001, 22004, 22005, 22006, 22007, 22008,
                                    22009, 22010, 22011, 22014, 22018, 22021, 22023, 24026, 22026};
    std::set<int> plexoWithScheduler = plexoOwn;
    plexoWithScheduler.insert(10000);
    // Zov and Tessary are described by what they hide, since they show most of the table. Tessary
    // hides the same kinds but for 22026, which is why its set is made by erasing that one code
    // from a copy.
    const std::set<int> zovHidden = {2220,  9600,  9700,  10000, 10001, 22004, 22005, 22006, 22007,
                                     22008, 22009, 22011, 22018, 22021, 22023, 22024, 22026};
    std::set<int> tessaryHidden = zovHidden;
    tessaryHidden.erase(22026);
    struct Case
    {
        const char* product;
        LibraryKindFlags flags;
        std::set<int> shown;
    };
    // The last two rows set both flags for an unknown and for an empty product name and still
    // expect nothing: a flag widens what a known product shows, it does not open the table to
    // other names. TQN likewise stays at the single kind 10000 with both flags on.
    const std::vector<Case> cases = {
        {"TQN", {true, true}, {10000}},
        {"Plexo", {}, plexoOwn},
        {"Plexo", {false, true}, plexoWithScheduler},
        {"Plexo", {true, false}, AllKindsBut({})},
        {"Zov", {}, AllKindsBut(zovHidden)},
        {"Tessary", {}, AllKindsBut(tessaryHidden)},
        {"RXT", {}, {2005, 2105, 2205, 2220, 9000, 9500, 22005, 22006, 22007, 22008, 22009, 22010, 22011, 22014,
                     22018, 22021, 22023, 24026}},
        {"Brindle", {}, {2205, 2220, 9000, 9500, 22010, 22011}},
        {"Other", {true, true}, {}},
        {"", {true, true}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownKinds(c.product, c.flags), c.shown) << c.product << " " << c.flags.zov << c.flags.tqn;

    // Plexo without edition flags: no design criteria or scheduler, but the drawing libraries.
    EXPECT_FALSE(IsLibraryKindShownFor(2105, "Plexo", {}));
    EXPECT_TRUE(IsLibraryKindShownFor(9600, "Plexo", {}));
}

TEST(LibraryKinds, TheExtensionFollowsTheCategory)
{
    // The first number of a pair is a category, not a kind's code. A kind reaches its extension in
    // two steps, as the last checks do: code 22026 gives its category, and the category gives
    // "xlsx".
    const std::vector<std::pair<int, std::string>> cases = {
        {12, "COA"}, {13, "DAT"}, {14, "DAT"}, {17, "DAT"}, {25, "DAT"}, {27, "DAT"}, {29, "DAT"}, {32, "DAT"},
        {33, "DAT"}, {26, "xlsx"}, {28, "tbl"}, {1, "tjq"}, {3, "tjq"}, {16, "tjq"}, {30, "tjq"}, {31, "tjq"},
    };
    for (const auto& [category, extension] : cases)
        EXPECT_EQ(CDevOptions::GetLibraryExtension(category), extension) << category;
    // Every kind of the table has its extension by its category.
    EXPECT_STREQ(CDevOptions::GetLibraryExtension(FindLibraryKind(22026)->category), "xlsx");
    EXPECT_STREQ(CDevOptions::GetLibraryExtension(FindLibraryKind(2220)->category), "COA");
}

// A controller whose project and editions the test sets.
// The drawing libraries' document names the installed system tables beside the user's: the
// install ships them where the settings' defaults point.
TEST(LibraryKinds, TheInstallShipsTheSystemDrawingLibraries)
{
    XdgSandbox sandbox;   // the source tree's data folder as the installed one
    // The caches are emptied before the product starts, so that folders read by an earlier test do
    // not answer here, and again at the end, so that the sandbox's folders do not answer in a
    // later one.
    VlRegClearAllCaches();
    ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
    const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
        {"PIDDrawingsSysDir", {"MASTER.tbl", "PNIDCROS.tbl"}},
        {"VolModsSysDir", {"VMASTER.tbl", "VMCROS.tbl"}},
    };
    for (const auto& [name, tables] : cases) {
        char folder[260] = {};
        ASSERT_TRUE(VlRegGetInstallDir(name, folder, sizeof folder)) << name;
        // The system folder has to lie directly in the data folder: with a setting that yields
        // <data>/X, FolderOf gives <data>. A deeper or a foreign folder fails here before its
        // tables are looked for.
        EXPECT_EQ(platform::FolderOf(folder), VELMAR_DATA_DIR) << name;
        for (const char* table : tables)
            EXPECT_TRUE(platform::FileExists(platform::PathJoin(folder, table))) << name << " " << table;
    }
    VlRegTerminateProduct();
    VlRegClearAllCaches();
}

// The program around the tree, as far as the tree asks about it. The answers come from the public
// fields, which a test may change while the tree lives; the calls that open or activate something
// are noted in order in actions. The work an outside editor would do on a file is supplied by the
// test as a function, and that function runs in the middle of the tree's own command.
class FakeDevOptionsHost : public DevOptionsHost
{
public:
    bool IsProjectOpen() const override { return projectOpen; }
    bool HasEdition(LibraryEdition edition) const override { return editions.count(edition) != 0; }
    bool HasOpenDocuments() const override { return documentOpen; }
    void ActivateFirstDocument() override { actions.push_back("activate first document"); }
    // Compares the path as exact text. OpenStdBasisDocument puts the path in, so a basis counts as
    // open from then on until the test empties basisOpen, which plays the closing of the document.
    bool IsStdBasisDocumentOpen(const char* path) const override { return basisOpen.count(path) != 0; }
    bool ActivateStdBasisDocument(const char* path) override
    {
        actions.push_back(std::string("activate ") + path);
        return true;
    }
    bool OpenStdBasisDocument(const char* path) override
    {
        actions.push_back(std::string("open ") + path);
        basisOpen.insert(path);
        return true;
    }
    // Without a function set, the answer is false, the same as an editor that could not start; the
    // check also keeps an empty std::function from being called, which would throw. This call
    // leaves no trace in actions, so tests note the edited path in their function.
    bool EditTextFile(const char* path) override { return textEditor && textEditor(path); }
    bool OpenDocumentFile(const char* path) override
    {
        // Only the file's name is noted, here and for programs, so that the expected text does not
        // depend on the temporary folder. The standard basis calls note the whole path, because
        // there the tests compare it with the node's working path.
        actions.push_back("open document " + platform::FileNameOf(path));
        return documentOpener && documentOpener(path);
    }
    bool RunProgramWaiting(const char* program, const char* file) override
    {
        actions.push_back("run " + platform::FileNameOf(program) + " on " + platform::FileNameOf(file));
        return programRun && programRun(file);
    }

    bool projectOpen = false;
    bool documentOpen = false;
    std::set<LibraryEdition> editions;
    std::set<std::string> basisOpen;
    std::vector<std::string> actions;
    std::function<bool(const char*)> textEditor;
    std::function<bool(const char*)> documentOpener;
    std::function<bool(const char*)> programRun;   // the program's work on the file; false: it did not end
};

// Walks the item and the siblings after it, each followed by its children with two more spaces of
// indent. A null item ends the loop at once, so an item without children adds no lines. A folder
// "F" holding "a" reads "F", "  a".
void DescribeTree(const CTreeCtrl& tree, HTREEITEM item, const std::string& indent, std::vector<std::string>& lines)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        lines.push_back(indent + tree.GetItemText(item).str());
        DescribeTree(tree, tree.GetChildItem(item), indent + "  ", lines);
    }
}

// The first item stands at the margin whatever its real depth in the tree, so a branch can be
// compared without the indent of its parents. Given the root item it describes the whole tree.
std::vector<std::string> TreeLines(const CTreeCtrl& tree, HTREEITEM first)
{
    std::vector<std::string> lines;
    DescribeTree(tree, first, "", lines);
    return lines;
}

// Searches in the order the tree is read, an item before its children and those before the next
// sibling, and returns the first exact match or null. Names such as "Default" or "Inch-Pound"
// occur in several branches; for those the search has to start below the right parent.
HTREEITEM FindItem(const CTreeCtrl& tree, HTREEITEM item, const std::string& text)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item).str() == text)
            return item;
        if (HTREEITEM below = FindItem(tree, tree.GetChildItem(item), text))
            return below;
    }
    return nullptr;
}

// Common ground of the tree's tests: settings and install folders of their own, a script that
// answers message boxes and dialogs, and a shown frame as the tree's parent. A test first fills
// folders with Library(), then calls MakeTree(), because the tree reads the folders when it lists
// itself; the helpers after that look items up by their text.
class DevOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The user interface has to be up before a window is created, and the dialogs registered
        // before a command of the tree opens one.
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
        m_frame = new CFrameWnd;   // a frame deletes itself when its window goes
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        // Large enough for the whole tree, which is made 500 by 1900 at the frame's corner, so
        // that items can be reached by screen points.
        m_frame->MoveWindow(0, 0, 600, 2000);
        m_clipboard = m_settings.InstallFolder("ClipboardDir");
    }
    void TearDown() override
    {
        // The tree goes while its parent window still exists, and its host goes with it, so m_host
        // points to nothing from here on. Ending the product comes last, as the counterpart of the
        // start in MakeTree().
        m_tree.reset();
        m_frame->DestroyWindow();
        VlRegTerminateProduct();
    }

    // The tree of the product, with edition flags and a project open as the host says.
    CDevOptions& MakeTree(const char* product, std::set<LibraryEdition> editions = {}, bool projectOpen = false)
    {
        // The order matters: the product decides which kinds exist and the host which editions and
        // project apply, and both are asked while the tree lists itself, so both are in place
        // before Create. A test may call this repeatedly; each call replaces the tree and its
        // host, and items, nodes and references taken from the former tree must not be used any
        // more.
        EXPECT_TRUE(VlRegInitializeProduct(product, 0));
        m_tree = std::make_unique<CDevOptions>(nullptr);
        auto host = std::make_unique<FakeDevOptionsHost>();
        host->editions = std::move(editions);
        host->projectOpen = projectOpen;
        // Taken before the move, since the tree owns the host afterwards. The plain pointer lets
        // the test change the answers and read the actions while the tree is in use.
        m_host = host.get();
        m_tree->SetHost(std::move(host));
        // Control id 118 is repeated in Notify(), which sends notifications to the frame under the
        // same id.
        EXPECT_TRUE(m_tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                   CRect(0, 0, 500, 1900), m_frame, 118));
        // A shown tree lists its libraries once the program is idle.
        velmar_test::RunEventsUntil([this] { return m_tree->GetRootItem() != nullptr; }, 500);
        return *m_tree;
    }
    // An install folder holding the files named (empty ones).
    std::string Library(const char* name, std::vector<std::string> files)
    {
        const std::string folder = m_settings.InstallFolder(name);
        for (const std::string& file : files) {
            // A file's name may carry folders, as in "ip/Old.d01", so the folder is made for each
            // file and not once for the library.
            EXPECT_TRUE(platform::MakeFolders(platform::FolderOf(platform::PathJoin(folder, file))));
            // Each file's content is its own name as given here: "ip/Plant.tjq" holds the text
            // "ip/Plant.tjq". Tests lean on that to show that a file still has, or a backup has
            // received, the bytes it started with.
            WriteBytes(platform::PathJoin(folder, file), file);
        }
        return folder;
    }
    // First match in the whole tree, or null. Look an item up anew after a refresh rather than
    // keeping the handle, because a refresh rebuilds the items.
    HTREEITEM Item(const std::string& text) const { return FindItem(*m_tree, m_tree->GetRootItem(), text); }
    // Looks through everything below the parent, not just its direct children, and again returns
    // the first match. It serves to pick one of several equal names, such as the "PRO/II" of one
    // kind.
    HTREEITEM Child(HTREEITEM parent, const std::string& text) const
    {
        return FindItem(*m_tree, m_tree->GetChildItem(parent), text);
    }
    std::vector<std::string> Below(HTREEITEM item) const { return TreeLines(*m_tree, m_tree->GetChildItem(item)); }
    std::vector<std::string> TopLevel() const
    {
        std::vector<std::string> top;
        for (HTREEITEM item = m_tree->GetRootItem(); item; item = m_tree->GetNextSiblingItem(item))
            top.push_back(m_tree->GetItemText(item).str());
        return top;
    }
    // Starts from -1, so that an item whose image could not be read does not pass for one of the
    // images compared with.
    int Image(HTREEITEM item) const
    {
        int image = -1, selected = -1;
        m_tree->GetItemImage(item, image, selected);
        return image;
    }
    // The screen point at the middle of the item.
    POINT PointOf(HTREEITEM item)
    {
        // The item is scrolled into view first, because a tree control has no rectangle for an
        // item that is not visible. TRUE asks for the rectangle of the text alone, so the middle
        // falls on the label: a label from 20 to 60 gives 40. The result is in screen coordinates,
        // which both the context menu message and the message position use.
        m_tree->EnsureVisible(item);
        RECT rect {};
        EXPECT_TRUE(m_tree->GetItemRect(item, &rect, TRUE));
        POINT point {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(m_tree->GetSafeHwnd(), &point);
        return point;
    }
    // The context menu a right click on the item shows, dismissed.
    std::string MenuOf(HTREEITEM item)
    {
        const POINT point = PointOf(item);
        std::vector<velmar_test::PopupItem> shown;
        // The answer is prepared before the message is sent: the menu runs inside SendMessage,
        // which does not return until the menu is dismissed. The menu's items are copied to shown
        // on the way.
        velmar_test::DismissNextPopup(m_script.Responder(), &shown);
        m_tree->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_tree->GetSafeHwnd()),
                            MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        return velmar_test::PopupText(shown);
    }
    // Sends the notification to the frame, the tree's parent, as a tree control does itself. The
    // header has to be the first member of whatever structure it belongs to, because the receiver
    // turns its address back into the larger structure; Key() passes the header of an NMTVKEYDOWN
    // for that reason.
    LRESULT Notify(UINT code, NMHDR& header)
    {
        header.hwndFrom = m_tree->GetSafeHwnd();
        header.idFrom = 118;
        header.code = code;
        return m_frame->SendMessage(WM_NOTIFY, 118, reinterpret_cast<LPARAM>(&header));
    }
    // A key press as the tree control reports it. Only the key code is filled in here; Notify()
    // fills the header.
    void Key(UINT key)
    {
        NMTVKEYDOWN down;
        down.wVKey = static_cast<WORD>(key);
        Notify(TVN_KEYDOWN, down.hdr);
    }

    // Members are destroyed in reverse order, so the settings and the script outlive the tree that
    // uses them. m_frame and m_host are not owned here: the frame goes with its window, the host
    // with the tree, and m_host is null until MakeTree() has run.
    IsolatedSettings m_settings;
    DialogScript m_script;
    CFrameWnd* m_frame = nullptr;
    std::string m_clipboard;
    std::unique_ptr<CDevOptions> m_tree;
    FakeDevOptionsHost* m_host = nullptr;
};

TEST_F(DevOptionsTest, TheSchedulerProductListsItsFilesDefaultFirstWithDescriptions)
{
    // The names are given out of order and with one foreign extension. The list has to come out as
    // "default", "a", "b": the default first, the others by name, and "notes.txt" not at all.
    const std::string schedules = Library("ScheduleDir", {"b.tjq", "default.tjq", "a.tjq", "notes.txt"});
    const std::string index = platform::PathJoin(schedules, "Schedule.OBI");
    // Descriptions live in an index file beside the libraries, in a slot named after the file
    // without its extension. This one holds a line break and the characters that HTML gives a
    // meaning, to be met again on the properties page.
    ASSERT_TRUE(ascob_update_slot_value(index.c_str(), "Schedule Specifications", "a", "Line one\nLine <two> & \"3\""));

    CDevOptions& tree = MakeTree("TQN");
    EXPECT_EQ(TreeLines(tree, tree.GetRootItem()),
              (std::vector<std::string>{"Project Scheduler", "  default", "  a", "  b"}));

    const CDevOptionsNode* file = tree.GetNode(Item("a"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->level, kDevLevelFile);
    EXPECT_EQ(file->typeCode, 10000);
    EXPECT_EQ(file->name.str(), "Project Scheduler");
    // A node's paths carry no extension; the code that opens the file adds it. For "a" the path is
    // <schedules>/a, and the working copy is <clipboard>/Data/<name of the schedules folder>/a, so
    // files of equal names from different libraries do not meet in the clipboard folder.
    EXPECT_EQ(file->path.str(), platform::PathJoin(schedules, "a"));
    EXPECT_EQ(file->indexFile.str(), index);
    EXPECT_EQ(file->workingPath.str(),
              platform::PathJoin(m_clipboard, "Data", platform::FileNameOf(schedules), "a"));
    EXPECT_EQ(Image(Item("a")), kDevImageFile);
    // The lookup by path takes the file's full name with extension and ignores case: "A.TJQ" finds
    // the item "a".
    EXPECT_EQ(tree.FindFileItem(platform::PathJoin(schedules, "A.TJQ").c_str()), Item("a"));

    // The page escapes what the shared files say and breaks the description's lines.
    const std::string path = platform::PathJoin(schedules, "a");
    // The stored text Line <two> & "3" has to arrive as &lt;two&gt; &amp; &quot;3&quot;, and the
    // break before it as <BR>. The tags of the page itself stay as they are, so the escaping
    // covers the inserted text and not the finished page.
    EXPECT_EQ(tree.BuildPropertiesPage(*file).str(),
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> Project Scheduler: " + path +
                  " </FONT> </B> <BR><BR>\n <B> <FONT SIZE=1 FACE=\"ARIAL\"> Line one<BR>Line &lt;two&gt; &amp; "
                  "&quot;3&quot; </FONT> </B> <BR><BR>\n ");

    // A locked file names its holder, escaped too.
    auto lock = platform::HeldLockFile::Create(platform::PathJoin(schedules, "b.lck"), LockLine("ann$<pc>"));
    ASSERT_NE(lock, nullptr);
    // The lock was taken after the tree was listed, so the page reads the lock file when it is
    // built. The owner ann$<pc> is split at the dollar sign into user and computer, the time
    // follows as written, and the third field, 42, does not appear.
    EXPECT_EQ(tree.BuildPropertiesPage(*tree.GetNode(Item("b"))).str(),
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> Project Scheduler: " + platform::PathJoin(schedules, "b") +
                  " </FONT> </B> <BR><BR>\n  <B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tUser Name: ann <BR>\n"
                  " \t\t\t\t\tComputer: &lt;pc&gt; <BR>\n \t\t\t\t\tLocked Time: 2026-12-16 06:00:00 <BR>\n"
                  " \t\t\t\t\t</FONT> </B> <BR><BR>\n");
    lock.reset();

    // Without an index file the descriptions read empty.
    ASSERT_TRUE(platform::DeleteTree(index));
    // The refresh makes new nodes, so the node is fetched again afterwards instead of using the
    // pointer taken above.
    tree.RefreshTree();
    EXPECT_TRUE(tree.GetNode(Item("a"))->description.IsEmpty());
}

TEST_F(DevOptionsTest, AHiddenTreeListsItsLibrariesWhenFirstShown)
{
    Library("ScheduleDir", {"a.tjq"});
    // The steps of MakeTree() are written out here because that helper makes a visible tree and
    // waits for its list, while this test needs the moment before either.
    ASSERT_TRUE(VlRegInitializeProduct("TQN", 0));
    m_tree = std::make_unique<CDevOptions>(nullptr);
    m_tree->SetHost(std::make_unique<FakeDevOptionsHost>());
    // Made hidden, as a palette behind another palette's tab is.
    ASSERT_TRUE(m_tree->Create(WS_CHILD | TVS_HASLINES, CRect(0, 0, 500, 1900), m_frame, 118));
    EXPECT_EQ(m_tree->GetRootItem(), nullptr);

    // Brought forward and behind again before the program is idle, as the palettes are while
    // they are made one after another, it is never seen and not listed.
    m_tree->ShowWindow(SW_SHOW);
    m_tree->ShowWindow(SW_HIDE);
    // Gives the program time to become idle with the tree hidden. A listing that was merely put
    // off by the first ShowWindow would happen now and show a root item.
    velmar_test::RunEventsFor(20);
    EXPECT_EQ(m_tree->GetRootItem(), nullptr);

    m_tree->ShowWindow(SW_SHOW);
    velmar_test::RunEventsFor(20);
    EXPECT_EQ(TreeLines(*m_tree, m_tree->GetRootItem()), (std::vector<std::string>{"Project Scheduler", "  a"}));
    // Hidden and shown again, it is not listed a second time.
    m_tree->ShowWindow(SW_HIDE);
    m_tree->ShowWindow(SW_SHOW);
    velmar_test::RunEventsFor(20);
    EXPECT_EQ(TreeLines(*m_tree, m_tree->GetRootItem()), (std::vector<std::string>{"Project Scheduler", "  a"}));
}

TEST_F(DevOptionsTest, KindsGoUnderTheirGroupsUnitsAndSimulators)
{
    // The cost libraries' units folders are found in any case ("Ip", "Metric" as shipped).
    const std::string models = Library("EMLDir", {"Ip/Default.tjq", "Ip/Pumps.tjq", "METRIC/Default.tjq"});
    // Three cases in one library: a folder for Tarvo Plus, one for PRO/II under the name "prosim",
    // and a file in the kind's own folder. The last one belongs to ChemCAD, which has no folder of
    // its own. Quenta has a folder name but no folder here, so its branch stays empty and does not
    // borrow the file.
    const std::string maps = Library("MapRefDir", {"tarvo_plus/Default.tjq", "prosim/Pro.tjq", "Default.tjq"});
    Library("UnitsRefDir", {"quenta/ip/Default.tjq"});
    Library("CustomExternalIndirectsDir", {"INDIRECT.DAT"});
    // Left empty on purpose: listing the tree has to create MASTER.tbl in it, which is checked at
    // the end.
    const std::string drawings = Library("PIDDrawingsDir", {});

    CDevOptions& tree = MakeTree("Plexo", {LibraryEdition::Zov});
    std::vector<std::string> top = TopLevel();
    EXPECT_EQ(top, (std::vector<std::string>{"Basis for Capital Costs", "Code of Accounts", "Indexing Library",
                                              "Cost Libraries", "Custom Piping Specs", "Customer External Files",
                                              "Design Criteria", "Investment Parameters", "Operating Unit Costs",
                                              "Product Specifications", "Project Component Map Specifications",
                                              "Raw Material Specifications",
                                              "Simulator Units of Measure Mapping Specs", "Utility Specifications",
                                              "Sizing Selection", "Project Scheduler", "P&ID", "Volumetric Models",
                                              "Line Sizing Equation"}));
    // The folders "Ip" and "METRIC" appear under their display names "Inch-Pound" and "Metric",
    // each with its default first. The unit cost library has no folder in these settings and is
    // listed as a bare item.
    EXPECT_EQ(Below(Item("Cost Libraries")),
              (std::vector<std::string>{"Equipment Model Library", "  Inch-Pound", "    Default", "    Pumps",
                                        "  Metric", "    Default", "Unit Cost Library"}));
    EXPECT_EQ(Below(Item("Customer External Files")).front(), "Indirects");
    EXPECT_EQ(Below(Item("Indirects")), (std::vector<std::string>{"INDIRECT"}));
    // A folder the registry does not know still gets its kind item, without files.
    EXPECT_TRUE(Below(Item("Basis for Capital Costs")).empty());

    // Each simulator has its own folder, found by its type (the kind's folder where it has none of
    // its own), and no two branches list the same folder.
    EXPECT_EQ(Below(Item("Project Component Map Specifications")),
              (std::vector<std::string>{"Tarvo Plus", "  Default", "Quenta", "PRO/II", "  Pro", "ChemCAD",
                                        "  Default"}));
    // Two kinds have branches for the simulators, so the item is looked up below its own kind.
    EXPECT_EQ(tree.GetNode(Child(Item("Project Component Map Specifications"), "PRO/II"))->path.str(),
              platform::PathJoin(maps, "prosim"));
    // This kind nests both ways, the simulator first and the units below it. The file
    // "quenta/ip/Default.tjq" therefore stands under Quenta, Inch-Pound, and Metric is listed
    // although there is no folder for it.
    const HTREEITEM quenta = Child(Item("Simulator Units of Measure Mapping Specs"), "Quenta");
    EXPECT_EQ(Below(quenta), (std::vector<std::string>{"Inch-Pound", "  Default", "Metric"}));
    const CDevOptionsNode* branch = tree.GetNode(Child(Item("Project Component Map Specifications"), "Tarvo Plus"));
    EXPECT_EQ(branch->level, kDevLevelSimulator);
    EXPECT_EQ(branch->simulatorType, 1);
    // The index file lies in the simulator's own folder, so the descriptions of two simulators'
    // files do not mix even when the files have the same name.
    EXPECT_EQ(branch->indexFile.str(), platform::PathJoin(maps, "tarvo_plus", "MAP.OBI"));

    // The working copy mirrors the folders above the file below "Data".
    const HTREEITEM pumps = Item("Pumps");
    // The folder's name is kept as it is on disk, "Ip", and not replaced by the display name or by
    // lower case.
    EXPECT_EQ(tree.GetNode(pumps)->workingPath.str(),
              platform::PathJoin(m_clipboard, "Data", platform::FileNameOf(models), "Ip", "Pumps"));

    // The drawing libraries are single files, their master table made when missing.
    const CDevOptionsNode* pid = tree.GetNode(Item("P&ID"));
    // The item stands at the top of the tree beside the kinds, yet its level is that of a file,
    // and so Modify applies to it directly. Its working copy lies in the clipboard folder itself,
    // without the "Data" folder that other kinds have in between.
    EXPECT_EQ(pid->level, kDevLevelFile);
    EXPECT_EQ(pid->path.str(), platform::PathJoin(drawings, "MASTER"));
    EXPECT_EQ(pid->workingPath.str(), platform::PathJoin(m_clipboard, "MASTER"));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(drawings, "MASTER.tbl")));
    EXPECT_EQ(Image(Item("P&ID")), kDevImageDrawings);
    EXPECT_EQ(Image(Item("Line Sizing Equation")), kDevImageFile);
    EXPECT_EQ(Image(Item("Cost Libraries")), kDevImageFolder);
}

TEST_F(DevOptionsTest, OldObjectFileSetsAreBackedUpBeforeTheyAreListed)
{
    // An old set consists of five files, .d01 to .d05, that belong together. The content of these
    // is just their names, so the set cannot be converted; what remains to be seen is the backup
    // and that the failure leaves the files alone.
    const std::string designs =
        Library("DesignRefDir", {"ip/Old.d01", "ip/Old.d02", "ip/Old.d03", "ip/Old.d04", "ip/Old.d05", "ip/New.tjq"});
    MakeTree("Plexo", {LibraryEdition::Zov});
    for (int part = 1; part <= 5; ++part) {
        const std::string name = "Old.d0" + std::to_string(part);
        // All five parts have to be in the Backup folder with their bytes, since a set with a part
        // missing could not be restored.
        EXPECT_EQ(ReadBytes(platform::PathJoin(designs, "ip", "Backup", name)), "ip/" + name);
    }
    // A set that does not read as an object file stays as it was and gets no item.
    EXPECT_EQ(ReadBytes(platform::PathJoin(designs, "ip", "Old.d01")), "ip/Old.d01");
    // Item() takes the first "Inch-Pound" of the tree. The design folder is the only units library
    // set up in this test, so that is the branch found, and the unreadable set must be absent from
    // it.
    EXPECT_EQ(Below(Item("Inch-Pound")), (std::vector<std::string>{"New"}));
}

TEST_F(DevOptionsTest, OnlyThisUsersLocksThatNoProcessHoldsAreRemoved)
{
    // The owner in the form the lock library writes it. A lock counts as this user's when both
    // halves agree; the two foreign locks below differ in one half each, the user in b.lck and the
    // computer in d.lck.
    const std::string me = platform::UserName() + "$" + platform::ComputerName();
    const std::string schedules = Library("ScheduleDir", {"a.tjq", "b.tjq", "c.tjq"});
    const std::string deep = platform::PathJoin(schedules, "old", "deeper");
    ASSERT_TRUE(platform::MakeFolders(deep));
    // Two folders below the library, to show that the search for left locks goes down the whole
    // folder and not just its first level.
    const std::string leftOver = platform::PathJoin(deep, "x.lck");
    // The other extension a lock can have, ".$lck". It is cleaned up by the same rule as ".lck".
    const std::string secondLevel = platform::PathJoin(schedules, "c.$lck");
    const std::string others = platform::PathJoin(schedules, "b.lck");
    const std::string otherComputer = platform::PathJoin(schedules, "d.lck");
    WriteBytes(leftOver, LockLine(me));
    WriteBytes(secondLevel, LockLine(me));
    WriteBytes(others, LockLine("somebody-else$" + platform::ComputerName()));
    WriteBytes(otherComputer, LockLine(platform::UserName() + "$elsewhere"));
    // An edit still open keeps its lock: a live process holds it.
    auto live = platform::HeldLockFile::Create(platform::PathJoin(schedules, "a.lck"), LockLine(me));
    ASSERT_NE(live, nullptr);

    // Listing the tree is what starts the clean-up. Each lock checked below tells one rule: own
    // and unheld goes, whatever its depth or extension; another user, another computer or a living
    // holder stays.
    MakeTree("TQN");
    EXPECT_FALSE(platform::FileExists(leftOver));
    EXPECT_FALSE(platform::FileExists(secondLevel));
    EXPECT_TRUE(platform::FileExists(others));
    EXPECT_TRUE(platform::FileExists(otherComputer));
    EXPECT_TRUE(platform::FileExists(live->Path()));
    // The icons have to agree with the locks that are left: "a" is held and shows locked, while
    // "c" had a stale lock and shows as a plain file again.
    EXPECT_EQ(Image(Item("a")), kDevImageLocked);
    EXPECT_EQ(Image(Item("c")), kDevImageFile);

    // Refresh (F5) does the same, and the ended edit's file shows unlocked.
    live.reset();
    // The deep lock is put back after the first clean-up, so that its absence below can only come
    // from the refresh.
    WriteBytes(leftOver, LockLine(me));
    Key(kDevTestF5);
    EXPECT_FALSE(platform::FileExists(leftOver));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(schedules, "a.lck")));
    EXPECT_EQ(Image(Item("a")), kDevImageFile);
}

// The drawing libraries' folders are no kind's install folder, but their tables are locked for
// editing too: a lock left there goes like any other.
TEST_F(DevOptionsTest, StaleLocksOfTheSingleItemsAreRemovedToo)
{
    const std::string me = platform::UserName() + "$" + platform::ComputerName();
    // The lock of a single item is named after its table or data file: MASTER, VMASTER and
    // LINSZEQN. All three belong to this user and no process holds them.
    const std::vector<std::string> locks = {platform::PathJoin(Library("PIDDrawingsDir", {}), "MASTER.lck"),
                                            platform::PathJoin(Library("VolModsDir", {}), "VMASTER.lck"),
                                            platform::PathJoin(Library("PIDDir", {}), "LINSZEQN.lck")};
    for (const std::string& lock : locks)
        WriteBytes(lock, LockLine(me));
    MakeTree("Plexo");
    for (const std::string& lock : locks)
        EXPECT_FALSE(platform::FileExists(lock)) << lock;
    EXPECT_EQ(Image(Item("P&ID")), kDevImageDrawings);
}

TEST_F(DevOptionsTest, TheContextMenuOffersWhatTheItemAndTheProjectAllow)
{
    // The folders supply one item for each menu in the table. MapRefDir is empty because its
    // simulator branches are listed even without files, and a right click on such a branch is one
    // of the cases.
    Library("ScheduleDir", {"Default.tjq", "Plan.tjq"});
    Library("EMLDir", {"Ip/Pumps.tjq"});
    Library("IndexDir", {"Index.DAT"});
    Library("CustomExternalIndirectsDir", {"INDIRECT.DAT"});
    Library("MapRefDir", {});
    struct Case
    {
        bool projectOpen;
        bool plexo;
        std::string item;
        std::string menu;
    };
    // The expected menu is one choice to a line, a dash for a separator and a leading ~ for a
    // choice that is shown but disabled. "Default" differs from "Plan" just in ~Delete. An open
    // project disables the editing choices, but a cost library such as "Pumps" keeps Modify. The
    // single items have a menu of their own with Modify and Refresh, and Calibrate is left out,
    // not disabled, without its edition.
    const std::vector<Case> cases = {
        {false, false, "Plan", "Modify\nDuplicate\nDelete\n-\n~New\n~Import\n-\nRefresh\n"},
        {false, false, "Default", "Modify\nDuplicate\n~Delete\n-\n~New\n~Import\n-\nRefresh\n"},
        {true, false, "Plan", "~Modify\n~Duplicate\n~Delete\n-\n~New\n~Import\n-\nRefresh\n"},
        {true, false, "Pumps", "Modify\n~Duplicate\n~Delete\n-\n~New\n~Import\n-\nRefresh\n"},
        // Folders: files are made where files lie directly below.
        {false, false, "Project Scheduler", "~Modify\n~Duplicate\n~Delete\n-\nNew\nImport\n-\nRefresh\n"},
        {false, false, "Inch-Pound", "~Modify\n~Duplicate\n~Delete\n-\nNew\nImport\n-\nRefresh\n"},
        {false, false, "Equipment Model Library", "~Modify\n~Duplicate\n~Delete\n-\n~New\n~Import\n-\nRefresh\n"},
        {false, false, "Quenta", "~Modify\n~Duplicate\n~Delete\n-\nNew\nImport\n-\nRefresh\n"},
        {false, false, "Cost Libraries", "~Modify\n~Duplicate\n~Delete\n-\n~New\n~Import\n-\nRefresh\n"},
        {true, false, "Project Scheduler", "~Modify\n~Duplicate\n~Delete\n-\n~New\n~Import\n-\nRefresh\n"},
        // Customer files are never imported.
        {false, false, "Indirects", "~Modify\n~Duplicate\n~Delete\n-\nNew\n~Import\n-\nRefresh\n"},
        // Calibrate comes with the edition that calibrates.
        {false, false, "Index", "Modify\nDuplicate\nDelete\n-\n~New\n~Import\n-\nRefresh\n"},
        {false, true, "Index", "Modify\nDuplicate\nDelete\nCalibrate\n-\n~New\n~Import\n-\nRefresh\n"},
        {true, true, "Index", "~Modify\n~Duplicate\n~Delete\n~Calibrate\n-\n~New\n~Import\n-\nRefresh\n"},
        {false, true, "Indexing Library", "~Modify\n~Duplicate\n~Delete\n~Calibrate\n-\nNew\nImport\n-\nRefresh\n"},
        {false, false, "P&ID", "Modify\n-\nRefresh\n"},
        {true, false, "Line Sizing Equation", "~Modify\n-\nRefresh\n"},
    };
    for (const Case& c : cases) {
        // The Zov edition is in each case so that all kinds are listed; the Plexo edition is what
        // brings Calibrate. The tree is made anew for each case, which also clears the selection
        // the previous right click left behind.
        std::set<LibraryEdition> editions = {LibraryEdition::Zov};
        if (c.plexo)
            editions.insert(LibraryEdition::Plexo);
        MakeTree("Plexo", editions, c.projectOpen);
        const HTREEITEM item = Item(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(MenuOf(item), c.menu) << c.item << (c.projectOpen ? " in a project" : "") << (c.plexo ? " plexo" : "");
        // A right click selects the item under the pointer first. The commands of the menu act on
        // the selection, so without this they would apply to a different item than the one
        // clicked.
        EXPECT_EQ(m_tree->GetSelectedItem(), item) << c.item;
    }
}

TEST_F(DevOptionsTest, DoubleClickAndKeysEditOnlyWhatTheProjectAllows)
{
    Library("ScheduleDir", {"Default.tjq", "Plan.tjq"});
    CDevOptions& tree = MakeTree("Plexo", {LibraryEdition::Zov}, true);
    const POINT plan = PointOf(Item("Plan"));
    // The double-click notification carries no position, so the tree takes the point from the last
    // message. It is set to the middle of "Plan" before the notification is sent.
    platform::SetMessagePos(plan.x, plan.y);
    // Queued first, as the message box opens and closes inside Notify().
    m_script.AnswerBox(IDOK);
    NMHDR header {};
    Notify(NM_DBLCLK, header);
    EXPECT_EQ(tree.GetSelectedItem(), Item("Plan"));
    ASSERT_EQ(m_script.Responder().Boxes().size(), 1u);
    EXPECT_EQ(m_script.Responder().Boxes().back().text.str(), "You can't edit this library inside project.");

    // Delete is no key of a "Default" file, nor while a project is open.
    EXPECT_FALSE(tree.IsDeleteOffered(Item("Plan")));
    // The host is asked on each call: changing the field alone changes the answer for "Plan",
    // without a refresh.
    m_host->projectOpen = false;
    EXPECT_TRUE(tree.IsDeleteOffered(Item("Plan")));
    EXPECT_FALSE(tree.IsDeleteOffered(Item("Default")));
    EXPECT_FALSE(tree.IsDeleteOffered(Item("Project Scheduler")));
    tree.SelectItem(Item("Default"));
    Key(VK_DELETE);
    // Still the one box of the double click: the Delete key on "Default" neither asks nor reports
    // anything.
    EXPECT_EQ(m_script.Responder().Boxes().size(), 1u);
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

// Adds the Modify command and the text of the last message box. The command is sent straight to
// the tree with the item selected, without the menu, so these tests also reach refusals that the
// command itself makes.
class DevOptionsModifyTest : public DevOptionsTest
{
protected:
    // The assertion leaves this helper but not the test that called it: when the item is missing
    // the test goes on, and its later checks fail as well. The command has returned when this
    // returns, including any box, dialog or editor it ran.
    void Modify(const std::string& item)
    {
        ASSERT_NE(Item(item), nullptr) << item;
        m_tree->SelectItem(Item(item));
        m_tree->SendMessage(WM_COMMAND, resources::ID_LIBRARY_MODIFY, 0);
    }
    // The newest box of the whole test, or an empty text when there was none. If a step shows no
    // box, the text of an earlier one comes back; the checks with AllAnswersUsed() catch that,
    // because the answer queued for the missing box is left over.
    std::string LastBox()
    {
        return m_script.Responder().Boxes().empty() ? std::string() : m_script.Responder().Boxes().back().text.str();
    }
};

TEST_F(DevOptionsModifyTest, ALockedOrMissingFileIsNotEdited)
{
    const std::string schedules = Library("ScheduleDir", {"Mine.tjq", "Theirs.tjq", "Gone.tjq"});
    // Both locks are really held by this process, so the clean-up at the first listing leaves
    // them. What differs is the owner's name in the file, and that alone selects the message:
    // another owner is named, one's own lock is reported as one's own.
    auto theirs = platform::HeldLockFile::Create(platform::PathJoin(schedules, "Theirs.lck"), LockLine("ann$pc7"));
    auto mine = platform::HeldLockFile::Create(platform::PathJoin(schedules, "Mine.lck"),
                                               LockLine(platform::UserName() + "$" + platform::ComputerName()));
    ASSERT_TRUE(theirs && mine);
    MakeTree("TQN");
    struct Case
    {
        std::string item;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Theirs", "Theirs is opened by ann$pc7."},
        {"Mine", "Mine is already open or still locked by you."},
    };
    for (const Case& c : cases) {
        m_script.AnswerBox(IDOK);
        Modify(c.item);
        EXPECT_EQ(LastBox(), c.message);
    }
    // Neither refusal may reach the host: the lock is checked before anything is opened.
    EXPECT_TRUE(m_host->actions.empty());

    // A file deleted meanwhile: No keeps the tree, Yes rebuilds it.
    ASSERT_TRUE(platform::DeleteTree(platform::PathJoin(schedules, "Gone.tjq")));
    // The tree was listed while the file was there, so its item is still shown. Answering No
    // leaves that item as it is, and the second Modify meets the same question.
    m_script.AnswerBox(IDNO);
    Modify("Gone");
    EXPECT_EQ(LastBox(), "File Gone doesn't exist. Do you want to refresh tree?");
    EXPECT_NE(Item("Gone"), nullptr);
    m_script.AnswerBox(IDYES);
    Modify("Gone");
    EXPECT_EQ(Item("Gone"), nullptr);
    // An edit that finds no file must not leave a lock behind, or the name would look taken.
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(schedules, "Gone.lck")));
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

// The shipped unit cost library holds no items yet: Modify says so and leaves it unlocked.
TEST_F(DevOptionsModifyTest, ALibraryWithNothingToModifySaysSo)
{
    const std::string libraries = Library("UCLDir", {});
    ASSERT_TRUE(platform::CopyTree(platform::PathJoin(VELMAR_DATA_DIR, "libraries/ucl"), libraries));
    MakeTree("Plexo");
    // Both units folders have a "Default", so the item is reached step by step and selected by its
    // handle; the Modify() helper would take the first "Default" of the tree.
    const HTREEITEM metric = Child(Item("Unit Cost Library"), "Metric");
    ASSERT_NE(metric, nullptr);
    const HTREEITEM library = Child(metric, "Default");
    ASSERT_NE(library, nullptr);
    m_tree->SelectItem(library);
    m_script.AnswerBox(IDOK);
    m_tree->SendMessage(WM_COMMAND, resources::ID_LIBRARY_MODIFY, 0);
    EXPECT_EQ(LastBox(), "Default holds no library items to modify.");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(libraries, "Metric/Default.lck")));

    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsModifyTest, ATextLibraryIsEditedOnALockedCopyThatReachesTheLibraryWhole)
{
    const std::string fittings = Library("CustomExternalFittingsDir", {"ip/FITSPC.DAT"});
    const std::string library = platform::PathJoin(fittings, "ip", "FITSPC.DAT");
    WriteBytes(library, "old line\r\n");
    MakeTree("Plexo", {LibraryEdition::Zov}, true);   // text libraries are edited in a project too
    std::string edited;
    // Runs inside Modify(), between locking the library and copying the result back. This is the
    // one moment at which the locked icon and the untouched copy can be seen. The path is kept to
    // check afterwards that the copy was removed.
    m_host->textEditor = [&](const char* path) {
        edited = path;
        // The editor works while the library is locked, on its copy.
        EXPECT_EQ(Image(Item("FITSPC")), kDevImageLocked);
        EXPECT_EQ(ReadBytes(path), "old line\r\n");
        WriteBytes(path, "new line\r\nsecond\r\n");
        return true;
    };
    Modify("FITSPC");
    EXPECT_EQ(edited, m_tree->GetNode(Item("FITSPC"))->workingPath.str() + ".DAT");
    // The edited bytes arrive as they were written, both line ends included, and afterwards the
    // copy, the lock and the locked icon are gone.
    EXPECT_EQ(ReadBytes(library), "new line\r\nsecond\r\n");
    EXPECT_FALSE(platform::FileExists(edited));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(fittings, "ip", "FITSPC.lck")));
    EXPECT_EQ(Image(Item("FITSPC")), kDevImageFile);

    // An editor that cannot start leaves the library as it was, and unlocked.
    m_host->textEditor = [](const char* path) {
        // The copy is changed before the failure is reported. The library must still hold the
        // previous text, which shows that the returned value decides and not a difference between
        // the files.
        WriteBytes(path, "lost");
        return false;
    };
    Modify("FITSPC");
    EXPECT_EQ(ReadBytes(library), "new line\r\nsecond\r\n");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(fittings, "ip", "FITSPC.lck")));
}

TEST_F(DevOptionsModifyTest, AStandardBasisKeepsItsLockUntilItsDocumentCloses)
{
    const std::string bases = Library("StandardBasisRefDir", {"ip/Plant.tjq"});
    const std::string library = platform::PathJoin(bases, "ip", "Plant.tjq");
    // Unlike a text library, a basis is edited in a document that stays open after Modify has
    // returned. The lock has to last longer than the command, and the release comes later, from
    // outside.
    MakeTree("Plexo", {LibraryEdition::Zov});
    Modify("Plant");
    const std::string working = m_tree->GetNode(Item("Plant"))->workingPath.str();
    ASSERT_EQ(m_host->actions, (std::vector<std::string>{"open " + working}));
    // The tree remembers the working path of the document it opened. ReleaseCurrentLibrary() uses
    // this path to know which library to bring back.
    EXPECT_EQ(m_tree->GetCurrentFilePath().str(), working);
    EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);

    // A second Modify brings the open document forward.
    Modify("Plant");
    // The open document is recognised before the lock is looked at; otherwise the tree's own lock
    // would be reported as already open.
    EXPECT_EQ(m_host->actions.back(), "activate " + working);

    // The document edits its copy; a release while it is open keeps the lock.
    WriteBytes(working + ".tjq", "edited basis");
    // basisOpen still holds the path, so the release does nothing: the edit stays in the copy, the
    // library keeps the text Library() gave it and the lock remains.
    m_tree->ReleaseLibraryByName(working.c_str());
    EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);
    EXPECT_EQ(ReadBytes(library), "ip/Plant.tjq");

    // Closed: the workspace's release brings the edit into the library and unlocks it.
    m_host->basisOpen.clear();
    // The path is set as the workspace would set it for the document just closed, then released.
    // The release forgets the path, copies the edit into the library and removes the lock.
    m_tree->SetCurrentFilePath(working.c_str());
    m_tree->ReleaseCurrentLibrary();
    EXPECT_TRUE(m_tree->GetCurrentFilePath().IsEmpty());
    EXPECT_EQ(ReadBytes(library), "edited basis");
    EXPECT_EQ(Image(Item("Plant")), kDevImageFile);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(bases, "ip", "Plant.lck")));
}

// An environment variable set for one test and restored after it.
class DevScopedVariable
{
public:
    DevScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        // Whether the variable existed is kept apart from its value: an absent variable leaves
        // m_old empty, one set to an empty text does not.
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~DevScopedVariable()
    {
        // A variable that did not exist is removed and not set to an empty text, since programs
        // can tell the two apart. The destructor also runs when a failed assertion leaves the test
        // early.
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// The drawing libraries' document as the program opens it: the application's P&ID template.
class DevOptionsDrawingsTest : public DevOptionsModifyTest
{
protected:
    // The string resource with the template's names. It is registered in SetUp() and handed to the
    // template under the same number.
    static constexpr UINT kDevTestPidDocuments = 60152;

    void SetUp() override
    {
        DevOptionsModifyTest::SetUp();
        // The document string has seven parts separated by line breaks: window title (empty here),
        // document name, name for new files, filter text, filter extension, and the registered
        // type's id and name. The extension ".pid" is what lets the application pick this template
        // when it is given a file such as PID.pid.
        AfxRegisterString(kDevTestPidDocuments, "\nPID\nPID\nPID (*.pid)\n.pid\nPID.Document\nPID Document");
        m_app = std::make_unique<CWinApp>("Library documents");
        m_app->AddDocTemplate(new CMultiDocTemplate(kDevTestPidDocuments, RUNTIME_CLASS(CPIDDoc),
                                                   RUNTIME_CLASS(CPIDChildFrm), RUNTIME_CLASS(CPIDView)));
        // A document's child frame is made inside the application's main window, so the MDI frame
        // has to exist and be set as the main window before a document opens. It is separate from
        // m_frame, which holds the tree.
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Main"));
        m_app->m_pMainWnd = m_main;
    }
    void TearDown() override
    {
        // The tree goes first, while application and main window still exist. The application's
        // pointer to the main window is cleared before that window is destroyed, so that it does
        // not point to a window that is gone.
        DevOptionsModifyTest::TearDown();
        m_app->m_pMainWnd = nullptr;
        m_main->DestroyWindow();
        m_app.reset();
    }
    // The document's window closed as the user closes it.
    static void CloseDocument(CDocument& document)
    {
        // Starts at the document's first view and climbs its parents until it meets the child
        // frame, then destroys that frame. In the document and view design the document closes
        // with its last frame, so the pointer passed in is not to be used after this.
        POSITION views = document.GetFirstViewPosition();
        CView* view = document.GetNextView(views);
        ASSERT_NE(view, nullptr);
        for (CWnd* window = view->GetParent(); window; window = window->GetParent())
            if (auto* frame = dynamic_cast<CPIDChildFrm*>(window)) {
                frame->DestroyWindow();
                return;
            }
        FAIL() << "no frame";
    }

    std::unique_ptr<CWinApp> m_app;
    CMDIFrameWnd* m_main = nullptr;
};

TEST_F(DevOptionsDrawingsTest, TheDrawingLibrariesStayLockedWhileTheirDocumentIsOpenAndGetItsEdit)
{
    const std::string drawings = Library("PIDDrawingsDir", {});
    const std::string system = Library("PIDDrawingsSysDir", {});
    WriteBytes(platform::PathJoin(drawings, "MASTER.tbl"), "user master\n");
    MakeTree("Plexo");
    // Goes through the application's templates, so a real document opens and the tests can read
    // what the tree wrote for it. The answer tells the tree whether a document came of it.
    m_host->documentOpener = [this](const char* path) { return m_app->OpenDocumentFile(path) != nullptr; };
    Modify("P&ID");
    EXPECT_EQ(m_host->actions, (std::vector<std::string>{"open document PID.pid"}));
    CPIDDoc* document = CPIDDoc::FirstOpen();
    ASSERT_NE(document, nullptr);
    // Part of the document, and therefore read in full before the document is closed below. The
    // system tables are named where they are installed; the user's tables are named in the
    // clipboard folder, because the document edits copies.
    const PIDTREEDOCDATA& record = document->Record();
    const std::string userTable = platform::PathJoin(m_clipboard, "MASTER.tbl");
    const std::string userCrossReference = platform::PathJoin(m_clipboard, "PNIDCROS.tbl");
    EXPECT_EQ(std::string(record.systemTable), platform::PathJoin(system, "MASTER.tbl"));
    EXPECT_EQ(std::string(record.systemCrossReference), platform::PathJoin(system, "PNIDCROS.tbl"));
    EXPECT_EQ(std::string(record.userTitle), "User P&ID Libraries");
    EXPECT_EQ(std::string(record.userFolder), drawings);
    EXPECT_EQ(std::string(record.userTable), userTable);
    EXPECT_EQ(std::string(record.userCrossReference), userCrossReference);
    EXPECT_EQ(record.libraryKind, kPidLibraryKind);
    // The user library's cross-reference table was made, empty, to be copied with the master.
    EXPECT_EQ(ReadBytes(platform::PathJoin(drawings, "PNIDCROS.tbl")), "");
    EXPECT_EQ(ReadBytes(userTable), "user master\n");
    EXPECT_EQ(Image(Item("P&ID")), kDevImageLocked);
    // The pair of tables has a single lock, named after the master table.
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(drawings, "MASTER.lck")));

    // The document's library edits the working copies; closing it brings both into the library.
    WriteBytes(userTable, "user master\nPUMPS\tpumps.dwg\n");
    WriteBytes(userCrossReference, "P-1\tPUMPS\n");
    // Nothing tells the tree explicitly to release the library: closing the document has to do it.
    // Both tables go back, the lock and both copies disappear, and the icon returns to the
    // drawings image.
    CloseDocument(*document);
    EXPECT_EQ(CPIDDoc::FirstOpen(), nullptr);
    EXPECT_EQ(ReadBytes(platform::PathJoin(drawings, "MASTER.tbl")), "user master\nPUMPS\tpumps.dwg\n");
    EXPECT_EQ(ReadBytes(platform::PathJoin(drawings, "PNIDCROS.tbl")), "P-1\tPUMPS\n");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(drawings, "MASTER.lck")));
    EXPECT_FALSE(platform::FileExists(userTable));
    EXPECT_FALSE(platform::FileExists(userCrossReference));
    EXPECT_EQ(Image(Item("P&ID")), kDevImageDrawings);
}

TEST_F(DevOptionsDrawingsTest, ADocumentThatCannotOpenLeavesTheLibraryAsItWasAndUnlocked)
{
    const std::string models = Library("VolModsDir", {});
    Library("VolModsSysDir", {});
    WriteBytes(platform::PathJoin(models, "VMASTER.tbl"), "models\n");
    WriteBytes(platform::PathJoin(models, "VMCROS.tbl"), "cross\n");
    MakeTree("Plexo");
    // Changes both copies and then reports that no document opened. The tables in the library must
    // keep "models" and "cross": copies are brought back for a document that closes, not for one
    // that failed to open.
    m_host->documentOpener = [this](const char* path) {
        // The volumetric models' record, written for the document; the copies exist by now.
        PIDTREEDOCDATA record;
        EXPECT_TRUE(PIDTreeReadPIDDocument(path, &record));
        EXPECT_EQ(record.libraryKind, kVolumetricModelKind);
        EXPECT_EQ(std::string(record.systemTitle), "System Volumetric Model Libraries");
        WriteBytes(platform::PathJoin(m_clipboard, "VMASTER.tbl"), "changed");
        WriteBytes(platform::PathJoin(m_clipboard, "VMCROS.tbl"), "changed");
        return false;
    };
    Modify("Volumetric Models");
    EXPECT_EQ(m_host->actions, (std::vector<std::string>{"open document VM.pid"}));
    EXPECT_EQ(ReadBytes(platform::PathJoin(models, "VMASTER.tbl")), "models\n");
    EXPECT_EQ(ReadBytes(platform::PathJoin(models, "VMCROS.tbl")), "cross\n");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(models, "VMASTER.lck")));
    EXPECT_EQ(Image(Item("Volumetric Models")), kDevImageDrawings);

    // While any document of the program is open, Modify only brings it forward.
    m_host->documentOpen = true;
    // The last action has to be the activation, with no further "open document", and no lock is
    // taken for it.
    Modify("Volumetric Models");
    EXPECT_EQ(m_host->actions.back(), "activate first document");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(models, "VMASTER.lck")));
}

TEST_F(DevOptionsModifyTest, TheLineSizingEquationsAreEditedByTheirProgramOnTheLockedCopy)
{
    const std::string piping = Library("PIDDir", {"LINSZEQN.DAT"});
    const std::string library = platform::PathJoin(piping, "LINSZEQN.DAT");
    WriteBytes(library, "D = 0.5 * Q\n");
    MakeTree("Plexo");

    // Without the equation editor installed beside the program, nothing is edited.
    const std::string companions = m_settings.Path("companions");
    ASSERT_TRUE(platform::MakeFolders(companions));
    // Points the search for companion programs at an empty folder, so that an equation editor
    // installed on the test machine is not found. The former value returns at the end of the test.
    DevScopedVariable companionFolder("VELMAR_COMPANION_DIR", companions);
    m_script.AnswerBox(IDOK);
    Modify("Line Sizing Equation");
    EXPECT_EQ(LastBox(), "Editing Line Sizing Equation is not available yet.");
    EXPECT_TRUE(m_host->actions.empty());

    // The file just has to be present for the tree to offer the edit. It is not run: the host's
    // programRun does the program's work.
    WriteBytes(platform::PathJoin(companions, "VLEqEdit"), "#!/bin/sh\n");
    // The last field is what the library must hold after the run. It equals the first field if the
    // program ended properly.
    struct Case
    {
        std::string written;
        bool ended;
        std::string library;
    };
    // The cases build on each other. The first run ends and its two lines reach the library. The
    // second writes "half wri" and does not end, so the library must still hold the two lines of
    // the first run.
    for (const Case& c : {Case {"D = 0.6 * Q\nV = 2\n", true, "D = 0.6 * Q\nV = 2\n"},
                          Case {"half wri", false, "D = 0.6 * Q\nV = 2\n"}}) {
        m_host->programRun = [&](const char* file) {
            EXPECT_EQ(Image(Item("Line Sizing Equation")), kDevImageLocked);
            WriteBytes(file, c.written);
            return c.ended;
        };
        Modify("Line Sizing Equation");
        EXPECT_EQ(m_host->actions.back(), "run VLEqEdit on LINSZEQN.DAT");
        EXPECT_EQ(ReadBytes(library), c.library) << c.written;
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(piping, "LINSZEQN.lck")));
    }
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsModifyTest, TheMappingWorkbookReachesTheLibraryOnlyWhenTheLoaderCanReadIt)
{
    const std::string mappings = Library("CustomExternalSP3DImportDir", {});
    const std::string library = platform::PathJoin(mappings, "Plant.xlsx");
    // A sheet whose first row names the columns and whose second row maps one type to one model.
    // The bytes are kept as shipped, to tell later that the library did change.
    ASSERT_TRUE(sp3dtest::WriteWorkbook(library, {{"Mapping", 1, {{"type", "model"}, {"Pump", "DCP CENTRIF"}}}}));
    const std::string shipped = ReadBytes(library);
    // Names the program that opens workbooks. Any existing program will do, as the host only notes
    // its name, "run true on Plant.xlsx", and programRun plays the spreadsheet.
    DevScopedVariable opener("VELMAR_OPENER", "/bin/true");
    MakeTree("Plexo");
    // The spreadsheet program saves a faulty workbook first, then, asked again, a good one.
    std::string saved;
    int runs = 0;
    m_host->programRun = [&](const char* file) {
        EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);
        // The first save cannot be read as a workbook, so the tree reports it and asks. The one
        // IDYES queued below starts the program a second time on the same copy, and that save is
        // good: two runs, one box.
        if (++runs == 1) {
            WriteBytes(file, "not a workbook");
        } else {
            EXPECT_TRUE(sp3dtest::WriteWorkbook(file, {{"Mapping", 1, {{"type", "model"}, {"Vessel", "DVT CYLINDER"}}}}));
            // Read back from the file right after writing, because the library is compared with
            // these exact bytes. The check against shipped makes sure the comparison could not be
            // met by an unchanged library.
            saved = ReadBytes(file);
        }
        return true;
    };
    m_script.AnswerBox(IDYES);
    Modify("Plant");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(m_host->actions.front(), "run true on Plant.xlsx");
    // Only the beginning is compared; the rest of the message gives the reason why the file could
    // not be read.
    EXPECT_NE(LastBox().find("The 3D-model import mapping workbook cannot be read: "), std::string::npos);
    EXPECT_EQ(ReadBytes(library), saved);
    EXPECT_NE(saved, shipped);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(mappings, "Plant.lck")));

    // A faulty workbook given up leaves the library as it was.
    const std::string before = ReadBytes(library);
    m_host->programRun = [](const char* file) {
        WriteBytes(file, "not a workbook");
        return true;
    };
    // Answering No ends the edit after a single run. The faulty copy is dropped, and the library
    // is unlocked with the bytes it had before.
    m_script.AnswerBox(IDNO);
    Modify("Plant");
    EXPECT_EQ(ReadBytes(library), before);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(mappings, "Plant.lck")));
    EXPECT_EQ(Image(Item("Plant")), kDevImageFile);
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsModifyTest, AnOldTextSpecificationIsBroughtToTheCurrentFormatOnItsCopyBeforeTheEdit)
{
    const std::string indirects = Library("CustomExternalIndirectsDir", {"Old.DAT", "Current.DAT", "Header.DAT"});
    struct Case
    {
        std::string item;
        std::string library;
        std::string shown;   // what the editor opens
    };
    // "Old" has neither header line, so TABLE with the file's name and VERSION 1 are put in front.
    // "Header" has a TABLE line after a comment, so only VERSION 1 is added, directly below that
    // line, and the name SITE is kept. "Current" has both and must not change.
    const std::vector<Case> cases = {
        {"Old", "A1\tFIELD\nA2\tHOME OFFICE\n", "TABLE Old\nVERSION 1\nA1\tFIELD\nA2\tHOME OFFICE\n"},
        {"Header", "* indirects\nTABLE SITE\nA1\tFIELD\n", "* indirects\nTABLE SITE\nVERSION 1\nA1\tFIELD\n"},
        {"Current", "TABLE Current\nVERSION 1\nA1\tFIELD\n", "TABLE Current\nVERSION 1\nA1\tFIELD\n"},
    };
    for (const Case& c : cases)
        WriteBytes(platform::PathJoin(indirects, c.item + ".DAT"), c.library);
    MakeTree("Plexo");
    for (const Case& c : cases) {
        const std::string library = platform::PathJoin(indirects, c.item + ".DAT");
        // Given up: the library stays as it was, old format and all.
        m_host->textEditor = [&](const char* path) {
            // The editor already sees the current format, so the conversion took place on the copy
            // before the editor started.
            EXPECT_EQ(ReadBytes(path), c.shown) << c.item;
            return false;
        };
        Modify(c.item);
        // The edit was given up, so the conversion is dropped with the copy: the library is
        // compared with its old text and not with the converted one.
        EXPECT_EQ(ReadBytes(library), c.library) << c.item;
        // Edited: the library is the edited copy, byte for byte.
        m_host->textEditor = [&](const char* path) {
            EXPECT_EQ(ReadBytes(path), c.shown) << c.item;
            WriteBytes(path, c.shown + "A9\tADDED\n");
            return true;
        };
        Modify(c.item);
        EXPECT_EQ(ReadBytes(library), c.shown + "A9\tADDED\n") << c.item;
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(indirects, c.item + ".lck"))) << c.item;
    }
}

// The code of accounts is edited in the specifications editor, never a text editor: each
// account's description by its code. OK brings the copy into the library and unlocks it; Cancel
// unlocks it and leaves the library as it was.
TEST_F(DevOptionsModifyTest, TheCodeOfAccountsIsEditedInTheSpecificationsEditor)
{
    const std::string accounts = Library("COADir", {"DETAILED.COA"});
    const std::string library = platform::PathJoin(accounts, "DETAILED.COA");
    // Made to carry what an edit could lose: a comment line, Windows line ends, a number after the
    // description of 300, and an account, 900, that has no description at all.
    const std::string original = "* plant accounts\r\nTABLE DETAILED\r\nVERSION 1\r\n100\tEQUIPMENT\r\n300\tPIPING\t7\r\n900\r\n";
    WriteBytes(library, original);
    MakeTree("Plexo");
    // This kind has an editor of its own; being asked for a text editor fails the test at once and
    // names the file.
    m_host->textEditor = [](const char* path) {
        ADD_FAILURE() << "a text editor was opened on " << path;
        return false;
    };
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> typed;
        int button;
        std::string library;
    };
    // Cancel comes first and must leave the text above untouched, since the second case starts
    // from it. In that case the tab typed into "PIPING FIELD\tWORK" becomes a space, because a tab
    // in the file would start a new field; the number 7 stays behind the new description, and 900
    // gains a field.
    const std::vector<Case> cases = {
        {"Cancel", {{"300", "LOST"}}, IDCANCEL, original},
        {"OkKeepsHeaderNumbersAndLineEnds",
         {{"300", "PIPING FIELD\tWORK"}, {"900", "PAINT"}},
         IDOK,
         "* plant accounts\r\nTABLE DETAILED\r\nVERSION 1\r\n100\tEQUIPMENT\r\n300\tPIPING FIELD WORK\t7\r\n900\tPAINT\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listed;
        platform::DialogActions actions;
        // The steps run in the order they are added, so the list is read before anything is typed.
        // It has to show the three account codes and neither the comment nor the header lines.
        actions.Then([&listed](CObject*, platform::DialogDriver& driver) {
            const platform::DialogSnapshot snapshot = driver.Snapshot();
            if (const platform::ControlSnapshot* list = snapshot.Find(CvlSpecsEditorDialog::IDC_VALUES))
                for (const CString& item : list->items)
                    listed.push_back(item.str());
        });
        for (const auto& [name, text] : c.typed)
            TypeSpecsValue(actions, name, text);
        actions.Click(c.button);
        // Handed to the responder before Modify(), which does not return until the dialog is
        // closed. The dialog's id ties the steps to the specifications editor.
        m_script.Responder().DriveNextDialog(std::move(actions), CvlSpecsEditorDialog::IDD);
        Modify("DETAILED");
        EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
        EXPECT_EQ(listed, (std::vector<std::string>{"100", "300", "900"}));
        EXPECT_EQ(ReadBytes(library), c.library);
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(accounts, "DETAILED.lck")));
        EXPECT_EQ(Image(Item("DETAILED")), kDevImageFile);
    }
}

TEST_F(DevOptionsModifyTest, ASpecificationWindowKeepsItsLockUntilItClosesAndASecondModifyBringsItForward)
{
    const std::string investment = Library("InvestmentAnalysisRefDir", {});
    // Without an extension, as CvlGenericObject takes it; the file on disk is this path with
    // ".tjq", and the lock the same path with ".lck".
    const std::string library = platform::PathJoin(investment, "Plant");
    {
        // The inner braces end the object's life before the file's bytes are read, so that nothing
        // it still holds can differ from the disk.
        CvlGenericObject parameters(0, library.c_str(), "Investment Parameters", 1);
        ASSERT_TRUE(parameters.SetValue("Tax Rate", "30"));
        ASSERT_TRUE(parameters.Commit());
    }
    const std::string shipped = ReadBytes(library + ".tjq");
    MakeTree("Plexo", {LibraryEdition::Zov});
    Modify("Plant");
    ASSERT_EQ(CvlSpecWindow::OpenWindows().size(), 1u);
    CvlSpecWindow* window = CvlSpecWindow::OpenWindows().front();
    const std::string working = m_tree->GetNode(Item("Plant"))->workingPath.str();
    // The window is known to the document functions by its title: the working path followed by the
    // kind's object name. The same text is used below to ask for the window and to close it.
    const std::string title = working + " - Investment Parameters";
    EXPECT_TRUE(IsGXGridSpecDocOpened(title.c_str()));
    EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);

    // A second Modify brings the minimized window back instead of a second window or a lock message.
    window->ShowWindow(SW_MINIMIZE);
    Modify("Plant");
    EXPECT_EQ(CvlSpecWindow::OpenWindows().size(), 1u);
    // Still one window, now restored, and no box: the open window is looked for before the lock,
    // which would otherwise be reported as the user's own.
    EXPECT_FALSE(window->IsIconic());
    EXPECT_TRUE(m_script.Responder().Boxes().empty());

    // What the window saved in the copy reaches the library when it closes, and the lock goes.
    {
        // Writes to the working copy the way the window's save does, through the object layer. The
        // bytes are read afterwards and must differ from the shipped ones, or the comparison after
        // closing would prove nothing.
        CvlGenericObject parameters(0, working.c_str(), "Investment Parameters");
        ASSERT_TRUE(parameters.SetValue("Tax Rate", "35"));
        ASSERT_TRUE(parameters.Commit());
    }
    const std::string edited = ReadBytes(working + ".tjq");
    ASSERT_NE(edited, shipped);
    // Destroying the window is all that happens here; bringing the copy back and dropping the lock
    // have to follow from it.
    window->DestroyWindow();
    EXPECT_EQ(ReadBytes(library + ".tjq"), edited);
    EXPECT_FALSE(IsGXGridSpecDocOpened(title.c_str()));
    EXPECT_FALSE(platform::FileExists(library + ".lck"));
    EXPECT_EQ(Image(Item("Plant")), kDevImageFile);

    // Closed without a save (here by its document's name): the library stays as it was.
    Modify("Plant");
    ASSERT_TRUE(IsGXGridSpecDocOpened(title.c_str()));
    EXPECT_TRUE(platform::FileExists(library + ".lck"));
    // The other way to close, by title and not through the window. The lock goes in the same way,
    // and the library keeps the bytes of the earlier edit, as nothing was saved in between.
    EXPECT_TRUE(CloseGXGridSpecDoc(title.c_str(), 1));
    EXPECT_TRUE(CvlSpecWindow::OpenWindows().empty());
    EXPECT_EQ(ReadBytes(library + ".tjq"), edited);
    EXPECT_FALSE(platform::FileExists(library + ".lck"));
}

class DevOptionsFilesTest : public DevOptionsModifyTest
{
protected:
    // The user types the name and description into the name dialog and confirms; a name the
    // dialog refuses is then given up (Escape).
    void AnswerName(const std::string& name, const std::string& description = "About it", bool refused = false)
    {
        // After OK on a refused name the dialog stays open, and Escape is needed to leave it;
        // without that step the command would not return. The message box that tells of the
        // refusal is answered by the test itself with AnswerBox().
        platform::DialogActions actions;
        actions.Type(CLibraryNameDlg::kName, name.c_str()).Type(CLibraryNameDlg::kDescription, description.c_str());
        actions.Click(IDOK);
        if (refused)
            actions.Escape();
        m_script.Responder().DriveNextDialog(actions, CLibraryNameDlg::IDD);
    }
    // Modify() for any command of the menu. Dialog and box answers have to be queued before the
    // call, because the command runs to its end inside it.
    void Command(UINT command, const std::string& item)
    {
        ASSERT_NE(Item(item), nullptr) << item;
        m_tree->SelectItem(Item(item));
        m_tree->SendMessage(WM_COMMAND, command, 0);
    }
};

TEST_F(DevOptionsFilesTest, NewAndDuplicateMakeOnlyPlainUnusedNamesAndEditTheNewFile)
{
    const std::string buildings = Library("CustomExternalBldgDir", {"Default.DAT", "Plant.DAT"});
    WriteBytes(platform::PathJoin(buildings, "Default.DAT"), "default costs");
    WriteBytes(platform::PathJoin(buildings, "Plant.DAT"), "plant costs");
    MakeTree("Plexo", {LibraryEdition::Zov});
    std::vector<std::string> edited;
    // Reports success without touching the copy, so the new files keep the content they were made
    // with and can be compared with their source.
    m_host->textEditor = [&edited](const char* path) {
        edited.push_back(platform::FileNameOf(path));
        return true;
    };
    const std::string kind = "Building Unit Costs";

    // Names that are no plain file name of the folder, or that a file there has, are refused.
    for (const std::string& refused : {std::string("../x"), std::string("a/b"), std::string(""), std::string("plant")}) {
        // Each of the four breaks a different rule: "../x" leaves the folder, "a/b" names a
        // subfolder, the empty name is no name, and "plant" equals the existing "Plant" but for
        // case.
        AnswerName(refused, "", true);
        m_script.AnswerBox(IDOK);
        Command(resources::ID_LIBRARY_NEW, kind);
        EXPECT_FALSE(LastBox().empty()) << refused;
        EXPECT_EQ(Below(Item(kind)), (std::vector<std::string>{"Default", "Plant"})) << refused;
    }
    // "../x" taken literally would have put x.DAT into the folder above the library, so that place
    // is checked as well.
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(platform::FolderOf(buildings), "x.DAT")));

    AnswerName("North", "North site");
    Command(resources::ID_LIBRARY_NEW, kind);
    // New copies the folder's "Default" file, hence "default costs". Duplicate, further down,
    // copies the selected file, hence "plant costs".
    EXPECT_EQ(ReadBytes(platform::PathJoin(buildings, "North.DAT")), "default costs");
    EXPECT_EQ(m_tree->GetSelectedItem(), Item("North"));
    CString description;
    // The description is checked in both places: in the index file, under the new file's name, and
    // in the item's node.
    ASSERT_TRUE(ascob_get_slot_value_l(platform::PathJoin(buildings, "CUSTOMEXTBLDG.OBI").c_str(),
                                       "Custom External Building Unit Library", "North", description));
    EXPECT_EQ(description.str(), "North site");
    EXPECT_EQ(m_tree->GetNode(Item("North"))->description.str(), "North site");

    AnswerName("South");
    Command(resources::ID_LIBRARY_DUPLICATE, "Plant");
    EXPECT_EQ(ReadBytes(platform::PathJoin(buildings, "South.DAT")), "plant costs");
    // New items are added at the end of the folder: North and South follow Plant here, in the
    // order they were made.
    EXPECT_EQ(Below(Item(kind)), (std::vector<std::string>{"Default", "Plant", "North", "South"}));
    // Each new file was opened for editing at once.
    EXPECT_EQ(edited, (std::vector<std::string>{"North.DAT", "South.DAT"}));

    // A folder without its "Default" file makes nothing.
    ASSERT_TRUE(platform::DeleteTree(platform::PathJoin(buildings, "Default.DAT")));
    m_script.AnswerBox(IDOK);
    // New has nothing to copy without a "Default", so the command stops with a message. No name
    // dialog is prepared, because none may appear.
    Command(resources::ID_LIBRARY_NEW, kind);
    EXPECT_EQ(LastBox(), "Can't find default. Reinstall the system.");
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsFilesTest, DeleteRemovesOnlyFilesNobodyHasOpen)
{
    const std::string indexing = Library("IndexDir", {"Default.DAT", "Mine.DAT", "Theirs.DAT", "Old.DAT"});
    const std::string index = platform::PathJoin(indexing, "INDEX.OBI");
    // Gives "Old" a description, so that the test can see it leave the index file together with
    // the library.
    ASSERT_TRUE(ascob_update_slot_value(index.c_str(), "Indexing", "Old", "to go"));
    auto theirs = platform::HeldLockFile::Create(platform::PathJoin(indexing, "Theirs.lck"), LockLine("ann$pc7"));
    auto mine = platform::HeldLockFile::Create(platform::PathJoin(indexing, "Mine.lck"),
                                               LockLine(platform::UserName() + "$" + platform::ComputerName()));
    ASSERT_TRUE(theirs && mine);
    MakeTree("Plexo", {LibraryEdition::Zov});
    struct Case
    {
        std::string item;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{{"Mine", "Mine is open. Close it first."},
                                           {"Theirs", "Theirs is currently used by another user. Can't delete it."}}) {
        // Two boxes for each file: Yes to the question whether to delete, then OK to the refusal.
        // The lock is thus examined after the user has confirmed.
        m_script.AnswerBox(IDYES);
        m_script.AnswerBox(IDOK);
        Command(resources::ID_LIBRARY_DELETE, c.item);
        EXPECT_EQ(LastBox(), c.message);
        EXPECT_TRUE(platform::FileExists(platform::PathJoin(indexing, c.item + ".DAT")));
    }
    // The question answered No keeps the file.
    m_script.AnswerBox(IDNO);
    Command(resources::ID_LIBRARY_DELETE, "Old");
    EXPECT_EQ(LastBox(), "Delete the selected library file?");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(indexing, "Old.DAT")));

    // With the confirmation switched off nothing is asked.
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Confirmation", "Delete Library", 0));
    // The boxes are counted before and after, because the last text alone could not tell that no
    // new box appeared.
    const std::size_t asked = m_script.Responder().Boxes().size();
    Command(resources::ID_LIBRARY_DELETE, "Old");
    EXPECT_EQ(m_script.Responder().Boxes().size(), asked);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(indexing, "Old.DAT")));
    EXPECT_EQ(Item("Old"), nullptr);
    CString description;
    // The description must go too; otherwise a later file of the same name would show the text of
    // the deleted one.
    EXPECT_FALSE(ascob_get_slot_value_l(index.c_str(), "Indexing", "Old", description));
    // "Default" files are never deleted.
    Command(resources::ID_LIBRARY_DELETE, "Default");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(indexing, "Default.DAT")));
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

// ---- Import ----

class DevOptionsImportTest : public DevOptionsFilesTest
{
protected:
    // An object file's text holding the one record.
    static std::string ObjectFileWith(const std::string& record)
    {
        // The smallest readable object file: one record line R, one slot line S, and an end line
        // with the numbers of both, here 1 and 1. A record or slot added to such a text needs the
        // end line changed with it.
        return "tjq-object-file 1\nR\t" + record + "\nS\tc\tTitle\tPlant\nend\t1\t1\n";
    }
    // The next file dialog takes path; its filters are kept for the test.
    void ChooseFile(const std::string& path)
    {
        // The function runs when the file dialog opens, which is later than this call, so the path
        // is captured by value. It notes the title and filters for the test to compare, then
        // chooses the file as a user would. A dialog of another type fails the test.
        m_script.Responder().AnswerNextDialog(IDOK, [this, path](CObject* dialog) {
            auto* files = dynamic_cast<CFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            m_dialogTitle = files->Title().str();
            m_filters.clear();
            for (const CFileDialog::Filter& filter : files->Filters())
                m_filters.push_back(filter.name.str());
            EXPECT_TRUE(files->Choose({path.c_str()}, 1, platform::FolderOf(path).c_str())) << path;
        });
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_script.Responder().Boxes())
            texts.push_back(box.text.str());
        return texts;
    }
    // Every file below the folder with its bytes.
    static std::map<std::string, std::string> Snapshot(const std::string& folder)
    {
        // Path and bytes together make the comparison of two snapshots complete: a file added,
        // removed, renamed or changed makes them differ.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadBytes(entry.path().string());
        return files;
    }
    // A source for an import that lies in no library. The same name used again replaces the
    // earlier file.
    std::string Outside(const std::string& name, const std::string& bytes)
    {
        const std::string folder = m_settings.InstallFolder("Outside");
        WriteBytes(platform::PathJoin(folder, name), bytes);
        return platform::PathJoin(folder, name);
    }

    std::string m_dialogTitle;
    std::vector<std::string> m_filters;
};

TEST_F(DevOptionsImportTest, RefusedAndDamagedSourcesLeaveTheLibraryAsItWas)
{
    const std::string bases = Library("StandardBasisRefDir", {"ip/Default.tjq"});
    Library("InvestmentAnalysisRefDir", {"Default.tjq"});
    Library("EMLDir", {"ip/Default.tjq"});
    const std::string basisIndex = platform::PathJoin(bases, "ip", "STDBASIS.OBI");
    ASSERT_TRUE(ascob_update_slot_value(basisIndex.c_str(), "Standard Basis Files", "Default", "shipped"));
    const std::string tooSoon = "Cannot process the Standard Basis import for this product.";
    const std::string invalid = "Invalid file selection.";
    const std::string basis = "Basis for Capital Costs";
    const std::string withBasis = ObjectFileWith("Standard Basis Input File");
    // One attempted import. named tells whether the refusal comes before the name dialog or after
    // it, which decides whether an answer for that dialog is queued; a wrong value leaves an
    // answer over or a dialog without one.
    struct Case
    {
        const char* what;
        std::set<LibraryEdition> editions;
        std::string kindItem;
        bool units;   // the files lie in the kind's "Inch-Pound" folder
        std::string file;
        std::string bytes;
        bool named;   // the name dialog comes before the message
        std::vector<std::string> messages;
        std::string neighbour;   // an object file <base>.tjq beside the chosen file, when not empty
    };
    // The first two rows are refused by the edition and the kind of file before a name is asked.
    // The others fail on the content, after the name was given. An older-style Brindle file shows
    // two boxes, a notice and then the refusal, so its messages are a list of two.
    const std::vector<Case> cases = {
        {"no edition imports a basis", {}, basis, true, "x.tjq", withBasis, false, {tooSoon}, {}},
        {"Zov takes only object files", {LibraryEdition::Zov}, basis, true, "x.rxt", "", false, {tooSoon}, {}},
        {"an object file without the basis", {LibraryEdition::Zov}, basis, true, "x.tjq", ObjectFileWith("Other"), true,
         {invalid}, {}},
        {"a damaged RXT file", {LibraryEdition::RXT}, basis, true, "abcd.rxt", "VELMAR-TRANSFER 1\nEND\t0\n", true,
         {invalid}, {}},
        {"a Brindle file", {LibraryEdition::Brindle}, basis, true, "plant.bdl", "cards", true,
         {"Please note that after importing Brindle 14.0 projects, you will have to re-enter Wage Rates and "
          "Productivities.\nNew features have been added to give you more control over these values. (Please "
          "consult with the User Manual.)",
          "Importing Brindle files is not available yet."}, {}},
        {"Plexo reads a non-object file as older specs", {LibraryEdition::Plexo}, basis, true, "SPECS",
         "not a transfer file", true, {invalid}, {}},
        {"investment parameters without their record", {LibraryEdition::Zov}, "Investment Parameters", false, "inv.tjq",
         withBasis, true, {invalid}, {}},
        {"an equipment library that is no object file", {LibraryEdition::Zov}, "Equipment Model Library", true,
         "pumps.EML", "PUMPS 1\n", true, {"Fail to import Imported."}, {}},
        // The record is looked for in the chosen file, never in an object file beside it.
        {"a basis whose neighbour holds the record", {LibraryEdition::Zov}, basis, true, "near.bak",
         ObjectFileWith("Other"), true, {invalid}, withBasis},
        {"parameters whose neighbour holds the record", {LibraryEdition::Zov}, "Investment Parameters", false,
         "inv.bak", ObjectFileWith("Other"), true, {invalid}, ObjectFileWith("Investment Analysis Parameters")},
    };
    for (const Case& c : cases) {
        MakeTree("Plexo", c.editions);
        // Taken after the tree was made, so that anything the listing itself does to the folders
        // is already included and the comparison shows the import alone.
        std::map<std::string, std::map<std::string, std::string>> before;
        for (const char* folder : {"StandardBasisRefDir", "InvestmentAnalysisRefDir", "EMLDir"})
            before[folder] = Snapshot(m_settings.InstallFolder(folder));
        // The script keeps the boxes of the whole test. The number shown so far marks where this
        // case's messages begin: with 3 boxes before and 4 after, only the fourth is compared.
        const std::size_t shown = BoxTexts().size();
        // For "near.bak" the neighbour is near.tjq in the same folder, and it holds the record
        // that is wanted. An import that replaced the extension on its way would find it and
        // succeed, which the unchanged library rules out.
        if (!c.neighbour.empty())
            Outside(platform::BaseNameOf(c.file) + ".tjq", c.neighbour);
        ChooseFile(Outside(c.file, c.bytes));
        if (c.named)
            AnswerName("Imported");
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            m_script.AnswerBox(IDOK);
        const HTREEITEM kind = Item(c.kindItem);
        ASSERT_NE(kind, nullptr) << c.what;
        m_tree->SelectItem(c.units ? Child(kind, "Inch-Pound") : kind);
        m_tree->SendMessage(WM_COMMAND, resources::ID_LIBRARY_IMPORT, 0);
        const std::vector<std::string> texts = BoxTexts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(shown), texts.end()), c.messages) << c.what;
        // All three libraries are compared, not just the one imported to, so a file put into the
        // wrong library is noticed too.
        for (const auto& [folder, files] : before)
            EXPECT_EQ(Snapshot(m_settings.InstallFolder(folder.c_str())), files) << c.what << " " << folder;
        EXPECT_EQ(Item("Imported"), nullptr) << c.what;
        EXPECT_TRUE(m_script.Responder().AllAnswersUsed()) << c.what;
    }
}

TEST_F(DevOptionsImportTest, AnRxtExportImportedBackAsStandardBasis)
{
    const std::string bases = Library("StandardBasisRefDir", {"ip/Default.tjq"});
    // The project's transfer file as the export writes it, through cards, block file and the
    // export library.
    const std::string basis = ObjectFileWith("Standard Basis Input File");
    // The object file is embedded with its length in bytes in front: the text from
    // ObjectFileWith() for this record has 70 bytes, so the line reads OBJECTFILE, STD, 70. The
    // length is computed, so a change of the record keeps it right.
    const std::string transfer = "VELMAR-TRANSFER 1\nPROJECT\tPlant\nUNITS\tI-P\nOBJECTFILE\tSTD\t" +
                                 std::to_string(basis.size()) + "\n" + basis + "\nEND\t0\t0\t0\n";
    const std::string work = m_settings.InstallFolder("Work");
    const std::string text = platform::PathJoin(work, "TQN00000.TMP");
    const std::string block = platform::PathJoin(work, "TQN00001.TMP");
    const std::string rxt = platform::PathJoin(work, "abcd.rxt");
    WriteBytes(text, transfer);
    // The three steps run in the order of the export: the text to cards, over the same file, the
    // cards to a block file, and that to the .rxt file. Each returns 0 for success, and the result
    // has to equal the transfer text before the import is tried.
    ASSERT_EQ(tqn_write_cards(text.c_str(), text.c_str()), 0);
    ASSERT_EQ(blkf_encode_file(text.c_str(), block.c_str()), 0);
    ASSERT_EQ(tqn_export("-w", "-rxt", "-ed", block.c_str(), rxt.c_str(), ""), 0);
    ASSERT_EQ(ReadBytes(rxt), transfer);

    // A file dialog can change the program's current folder, so it is noted here and compared
    // after the import.
    const std::string current = platform::CurrentFolder();
    MakeTree("RXT", {LibraryEdition::RXT});
    ChooseFile(rxt);
    AnswerName("FromRxt", "Sent back");
    const HTREEITEM folder = Child(Item("Basis for Capital Costs"), "Inch-Pound");
    m_tree->SelectItem(folder);
    m_tree->SendMessage(WM_COMMAND, resources::ID_LIBRARY_IMPORT, 0);

    EXPECT_EQ(m_dialogTitle, "Select a File for Import");
    EXPECT_EQ(m_filters, (std::vector<std::string>{"VELMAR Project Manager files (*.rxt)"}));
    EXPECT_EQ(platform::CurrentFolder(), current);
    // What reaches the library is the embedded object file alone, without the transfer file's
    // lines around it.
    EXPECT_EQ(ReadBytes(platform::PathJoin(bases, "ip", "FromRxt.tjq")), basis);
    CString description;
    ASSERT_TRUE(ascob_get_slot_value_l(platform::PathJoin(bases, "ip", "STDBASIS.OBI").c_str(), "Standard Basis Files",
                                       "FromRxt", description));
    EXPECT_EQ(description.str(), "Sent back");
    // The new file is selected and opened for editing in its document.
    EXPECT_EQ(m_tree->GetSelectedItem(), Item("FromRxt"));
    const std::string working = m_tree->GetNode(Item("FromRxt"))->workingPath.str();
    // An imported basis is opened at once like a new file, through the host and on its working
    // copy. No box was shown on the way.
    EXPECT_EQ(m_host->actions, (std::vector<std::string>{"open " + working}));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsImportTest, OtherKindsTakeObjectFilesOrPlainFilesAsTheirLibraryKeepsThem)
{
    const std::string accounts = Library("COADir", {"Default.COA"});
    const std::string investment = Library("InvestmentAnalysisRefDir", {"Default.tjq"});
    MakeTree("Plexo", {LibraryEdition::Zov});

    // A code of accounts is a plain file: its bytes become a ".COA" file, whatever it was called.
    ChooseFile(Outside("plant.DAT", "ACCOUNTS 1\r\n"));
    AnswerName("Plant");
    // The imported file goes straight into its editor. Cancel closes that dialog and leaves the
    // imported bytes as they are, which the next checks compare.
    m_script.Responder().DriveNextDialog(SpecsEditorAnswer({}, IDCANCEL), CvlSpecsEditorDialog::IDD);   // the edit after
    Command(resources::ID_LIBRARY_IMPORT, "Code of Accounts");
    EXPECT_EQ(m_filters, (std::vector<std::string>{"Codes of Account files (*.COA;*.DAT)"}));
    // The source was called plant.DAT; the name comes from the dialog and the extension from the
    // kind.
    EXPECT_EQ(ReadBytes(platform::PathJoin(accounts, "Plant.COA")), "ACCOUNTS 1\r\n");
    EXPECT_NE(Item("Plant"), nullptr);

    // Investment parameters are an object file that must prove itself.
    const std::string parameters = ObjectFileWith("Investment Analysis Parameters");
    ChooseFile(Outside("inv.tjq", parameters));
    AnswerName("Site");
    Command(resources::ID_LIBRARY_IMPORT, "Investment Parameters");
    EXPECT_EQ(m_filters, (std::vector<std::string>{"VELMAR Object files (*.tjq)"}));
    EXPECT_EQ(ReadBytes(platform::PathJoin(investment, "Site.tjq")), parameters);
    EXPECT_NE(Item("Site"), nullptr);

    // A name the folder already has, in any case, is refused: nothing is replaced.
    const auto before = Snapshot(investment);
    // A valid file with a different title, so that replacing Site.tjq would show in the snapshot.
    // The name "site" differs from "Site" only in case.
    ChooseFile(Outside("again.tjq", "tjq-object-file 1\nR\tInvestment Analysis Parameters\nS\tc\tTitle\tOther\nend\t1\t1\n"));
    AnswerName("site", "", true);
    m_script.AnswerBox(IDOK);
    Command(resources::ID_LIBRARY_IMPORT, "Investment Parameters");
    EXPECT_EQ(Snapshot(investment), before);
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

// Calibrating an indexing library: the index file stays locked for the run, the workbook lies in
// the user's clipboard folder, and only a read-back calibration reaches the library.
class DevOptionsCalibrateTest : public DevOptionsFilesTest
{
protected:
    void SetUp() override
    {
        DevOptionsFilesTest::SetUp();
        // The tests set this variable themselves, so its state is saved before any of them runs;
        // the optional keeps unset apart from empty, and TearDown() removes the variable if it was
        // unset.
        const char* saved = std::getenv("VELMAR_OPENER");
        m_savedOpener = saved ? std::optional<std::string>(saved) : std::nullopt;
        m_indexing = Library("IndexDir", {"Default.DAT", "Plant.DAT"});
        // The line COA ACC ties the index to the code of accounts ACC.COA, which is written to its
        // library next. Both list the accounts 100 and 300.
        WriteBytes(platform::PathJoin(m_indexing, "Plant.DAT"), kPlantIndexing);
        WriteBytes(platform::PathJoin(Library("COADir", {}), "ACC.COA"),
                   "TABLE ACC\nVERSION 1\n100\tEquipment\n300\tPiping\n");
    }
    void TearDown() override
    {
        if (m_savedOpener)
            ::setenv("VELMAR_OPENER", m_savedOpener->c_str(), 1);
        else
            ::unsetenv("VELMAR_OPENER");
        DevOptionsFilesTest::TearDown();
    }
    // A spreadsheet program that notes the workbook it was given and whether the index file was
    // locked meanwhile, then saves a workbook calibrated from the given index over it.
    std::string CalibratingProgram(const std::string& calibratedIndex)
    {
        // The finished workbook is made beforehand, outside the library, from the accounts and the
        // index text given. The program then merely copies it over the file it is handed, which
        // looks to the tree like a user who filled in the factors and saved.
        const std::string index = m_settings.Path("calibrated.DAT");
        const std::string filled = m_settings.Path("filled.xlsx");
        WriteBytes(index, calibratedIndex);
        int count = 0;
        EXPECT_EQ(CreateCalibrationExcel(platform::PathJoin(m_settings.Path("install-COADir"), "ACC.COA").c_str(),
                                         index.c_str(), filled.c_str(), &count),
                  1);
        const std::string program = m_settings.Path("spreadsheet");
        // The script writes its first argument, the workbook's path, to the notes and adds the
        // line "locked" if Plant.lck exists at that moment. Then it copies the prepared workbook
        // over the argument.
        WriteBytes(program, "#!/bin/sh\n{ echo \"$1\"; [ -e \"" + platform::PathJoin(m_indexing, "Plant.lck") +
                                "\" ] && echo locked; } > \"" + Noted() + "\"\ncp \"" + filled + "\" \"$1\"\n");
        ::chmod(program.c_str(), 0755);
        return program;
    }
    // Exists only after the program has run, so its absence shows that the program was not
    // started.
    std::string Noted() const { return m_settings.Path("noted.txt"); }
    std::string Plant() const { return ReadBytes(platform::PathJoin(m_indexing, "Plant.DAT")); }

    static constexpr const char* kPlantIndexing = "TABLE Plant\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\n300\tPIPING\n";
    std::optional<std::string> m_savedOpener;
    std::string m_indexing;
};

TEST_F(DevOptionsCalibrateTest, TheIndexIsLockedForTheRunAndTheWorkbookIsTheUsers)
{
    MakeTree("Plexo", {LibraryEdition::Plexo});
    ::setenv("VELMAR_OPENER",
             CalibratingProgram("TABLE Plant\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\t1.1\t0.9\n300\tPIPING\n").c_str(), 1);
    Command(resources::ID_LIBRARY_CALIBRATE, "Plant");
    const std::string workbook = platform::PathJoin(m_clipboard, "Calibration.xlsx");
    // First the workbook's path, in the user's clipboard folder, then the word that the index was
    // locked while the program ran.
    EXPECT_EQ(ReadBytes(Noted()), workbook + "\nlocked\n");
    // The factors 1.1 and 0.9 of account 100 have come back from the workbook, and account 300,
    // which was given none, is still without. The header lines are kept.
    EXPECT_EQ(Plant(), "TABLE Plant\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\t1.1\t0.9\n300\tPIPING\n");
    EXPECT_FALSE(platform::FileExists(workbook));
    EXPECT_TRUE(platform::ListFolder(m_indexing, "*.xlsx").empty());
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_indexing, "Plant.lck")));
    EXPECT_EQ(Image(Item("Plant")), kDevImageFile);
    EXPECT_TRUE(m_script.Responder().Boxes().empty());
}

TEST_F(DevOptionsCalibrateTest, AFailedOrRefusedCalibrationLeavesTheIndexAsItWas)
{
    MakeTree("Plexo", {LibraryEdition::Plexo});
    struct Case
    {
        const char* what;
        bool lockedByAnother;
        const char* program;
        std::string message;
    };
    // A null program stands for the working one, so the second case could succeed if the foreign
    // lock were ignored: account 100 would then carry the factors 2 and 2.
    const std::vector<Case> cases = {
        {"no spreadsheet program", false, "/no/such/spreadsheet", "Failed to Open Calibration Excel File."},
        {"locked by another user", true, nullptr, "Plant is opened by ann$pc7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("VELMAR_OPENER",
                 c.program ? c.program
                           : CalibratingProgram("TABLE Plant\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\t2\t2\n300\tPIPING\n")
                                 .c_str(),
                 1);
        // Declared in the loop, so the other user's lock lasts for this case and is released at
        // its end.
        std::unique_ptr<platform::HeldLockFile> theirs;
        if (c.lockedByAnother)
            theirs = platform::HeldLockFile::Create(platform::PathJoin(m_indexing, "Plant.lck"), LockLine("ann$pc7"));
        m_script.AnswerBox(IDOK);
        Command(resources::ID_LIBRARY_CALIBRATE, "Plant");
        EXPECT_EQ(LastBox(), c.message);
        EXPECT_EQ(Plant(), kPlantIndexing);
        EXPECT_FALSE(platform::FileExists(Noted())) << "the program ran on a file locked by another user";
        // The other user's lock is still held here and has to be there, so only the case without
        // it checks that no lock remains.
        if (!c.lockedByAnother) {
            EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_indexing, "Plant.lck"))) << "a lock left behind";
        }
    }
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

// Export to Library: the library of the code is the folder item holding its "Default"; the new
// file becomes an item there, and an export that made no file makes no item.
class DevOptionsExportTest : public DevOptionsFilesTest
{
protected:
    void SetUp() override
    {
        DevOptionsFilesTest::SetUp();
        m_indexing = Library("IndexDir", {"Default.DAT"});
        m_maps = Library("MapRefDir", {"tarvo_plus/Default.tjq", "prosim/Default.tjq", "Default.tjq"});
        m_project = m_settings.Path("project");
        ASSERT_TRUE(platform::MakeFolders(m_project));
        // The two sources of the exports lie in a project folder apart from the libraries: a text
        // file for the indexing library and an object file, with one record and no slots, for the
        // component maps.
        WriteBytes(platform::PathJoin(m_project, "INDEXING.DAT"), "TABLE IDX\nVERSION 1\n100\tEQUIPMENT\n");
        WriteBytes(platform::PathJoin(m_project, "map.tjq"), "tjq-object-file 1\nR\tComponent Map\nend\t1\t0\n");
    }
    // The export is a static function that gets the tree as an argument. A simulator type of 0
    // means none is given, and name may be null when the caller does not want the chosen name
    // back.
    int Export(int code, const std::string& file, int simulatorType, CString* name = nullptr)
    {
        return CDevOptions::ExportToLibrary(m_tree.get(), code, platform::PathJoin(m_project, file).c_str(), 0,
                                            simulatorType, name);
    }

    std::string m_indexing, m_maps, m_project;
};

TEST_F(DevOptionsExportTest, TheExportedFileIsListedUnderTheDefaultsFolder)
{
    MakeTree("Plexo", {LibraryEdition::Zov});
    // Two answers in the order they are needed: the name dialog, then the box that reports the
    // success.
    AnswerName("Plant", "Exported plant");
    m_script.AnswerBox(IDOK);
    CString name;
    EXPECT_EQ(Export(24026, "INDEXING.DAT", 0, &name), 1);
    EXPECT_EQ(name.str(), "Plant");
    EXPECT_EQ(LastBox(), "\"Plant\" is successfully created at library \n\"Indexing Library\".");
    EXPECT_EQ(ReadBytes(platform::PathJoin(m_indexing, "Plant.DAT")), "TABLE IDX\nVERSION 1\n100\tEQUIPMENT\n");
    EXPECT_EQ(Below(Item("Indexing Library")), (std::vector<std::string>{"Default", "Plant"}));
    // The new item becomes the selected one, and its node carries the path without extension like
    // the items made by the listing.
    EXPECT_EQ(m_tree->GetSelectedItem(), Item("Plant"));
    EXPECT_EQ(m_tree->GetNode(Item("Plant"))->path.str(), platform::PathJoin(m_indexing, "Plant"));
    CString description;
    ASSERT_TRUE(ascob_get_slot_value_l(platform::PathJoin(m_indexing, "INDEX.OBI").c_str(), "Indexing", "Plant",
                                       description));
    EXPECT_EQ(description.str(), "Exported plant");

    // An object file goes to its simulator's folder, which the other simulators' branches do not hold.
    AnswerName("Mine");
    m_script.AnswerBox(IDOK);
    // The source is given as "map", without an extension, and is found as map.tjq. Type 1 is Tarvo
    // Plus, so the file goes to the tarvo_plus folder and not to the kind's own folder, which also
    // has a "Default".
    EXPECT_EQ(Export(2605, "map", 1), 1);
    EXPECT_EQ(LastBox(), "\"Mine\" is successfully created at library \n"
                         "\"Project Component Map Specifications\\Tarvo Plus\".");
    EXPECT_EQ(ReadBytes(platform::PathJoin(m_maps, "tarvo_plus", "Mine.tjq")),
              ReadBytes(platform::PathJoin(m_project, "map.tjq")));
    EXPECT_EQ(Below(Child(Item("Project Component Map Specifications"), "Tarvo Plus")),
              (std::vector<std::string>{"Default", "Mine"}));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_maps, "Mine.tjq")));
    // A simulator whose branch text is not the library's name for it still gets its own folder.
    AnswerName("Theirs");
    m_script.AnswerBox(IDOK);
    // Type 5 is the branch shown as "PRO/II", whose folder is called "prosim". Finding the folder
    // by the displayed text would fail here, so the type has to lead to it.
    EXPECT_EQ(Export(2605, "map", 5), 1);
    EXPECT_EQ(LastBox(), "\"Theirs\" is successfully created at library \n"
                         "\"Project Component Map Specifications\\PRO/II\".");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(m_maps, "prosim", "Theirs.tjq")));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_maps, "Theirs.tjq")));
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsExportTest, AnExportThatMakesNoFileSaysWhyAndAddsNoItem)
{
    // A folder in the way of the copy's name: the name dialog lists files only.
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_indexing, "Taken.DAT")));
    MakeTree("Plexo", {LibraryEdition::Zov});
    struct Case
    {
        const char* what;
        int code;
        const char* file;
        int simulatorType;
        const char* name;   // the name given in the dialog; none when no dialog shows
        std::string message;
    };
    // The first three rows fail before a name is asked, so name is null and no dialog is answered.
    // In the last one the dialog accepts "Taken", as no file has that name, and the copy then
    // fails on the folder Taken.DAT.
    const std::vector<Case> cases = {
        {"map without simulator", 2605, "map", 0, nullptr,
         "Simulator type must be specified first in order to \nexport this type of specification."},
        {"kind without a library", 2205, "STD", 0, nullptr,
         "Can not find library to receive this type of specification."},
        {"missing source", 24026, "NONE.DAT", 0, nullptr, "File " + platform::PathJoin(m_project, "NONE.DAT") +
                                                                " doesn't exist."},
        {"refused copy", 24026, "INDEXING.DAT", 0, "Taken", "The file could not be copied into the library as Taken."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.name)
            AnswerName(c.name);
        m_script.AnswerBox(IDOK);
        // Filled beforehand to show that a failed export does not touch the caller's name.
        CString name("unchanged");
        EXPECT_EQ(Export(c.code, c.file, c.simulatorType, &name), 0);
        EXPECT_EQ(LastBox(), c.message);
        EXPECT_EQ(name.str(), "unchanged");
        EXPECT_EQ(Below(Item("Indexing Library")), (std::vector<std::string>{"Default"}));
        EXPECT_EQ(Below(Child(Item("Project Component Map Specifications"), "Tarvo Plus")),
                  (std::vector<std::string>{"Default"}));
    }
    // An existing name is refused in the dialog, which is then given up.
    AnswerName("default", "", true);
    // The box that refuses the name. No report follows it: leaving the name dialog ends the export
    // quietly with 0.
    m_script.AnswerBox(IDOK);
    EXPECT_EQ(Export(24026, "INDEXING.DAT", 0), 0);
    EXPECT_EQ(Below(Item("Indexing Library")), (std::vector<std::string>{"Default"}));
    // Without a library manager there is no library to receive it.
    m_script.AnswerBox(IDOK);
    EXPECT_EQ(CDevOptions::ExportToLibrary(nullptr, 24026, platform::PathJoin(m_project, "INDEXING.DAT").c_str(), 0,
                                           0, nullptr),
              0);
    EXPECT_EQ(LastBox(), "Can not find library to receive this type of specification.");
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

// The installed "Default" and units folders are found whatever the case of their names; a new
// cost library must record its units, else it is removed again.
TEST_F(DevOptionsFilesTest, NewFindsDefaultsInAnyCaseAndKeepsOnlyCostLibrariesWithUnits)
{
    const std::string selections = Library("SizingSelectionDir", {"DEFAULT.tjq"});
    WriteBytes(platform::PathJoin(selections, "DEFAULT.tjq"),
               "tjq-object-file 1\nR\tSizing Selection\nS\tc\tPumps\tY\nend\t1\t1\n");
    const std::string models = Library("EMLDir", {"Ip/Default.tjq", "METRIC/Default.tjq"});
    // Holds the slot "Units of Measure", which a cost library needs in its file information, and
    // an empty record for the items. The end line counts two records and one slot.
    WriteBytes(platform::PathJoin(models, "Ip", "Default.tjq"),
               "tjq-object-file 1\nR\tLibrary File Information\nS\tc\tUnits of Measure\tI-P\nR\tLibrary Items\n"
               "end\t2\t1\n");
    // A readable object file whose file information lacks the units. New copies it like any other
    // default, finds no units in the copy and has to remove the copy again.
    WriteBytes(platform::PathJoin(models, "METRIC", "Default.tjq"),
               "tjq-object-file 1\nR\tLibrary File Information\nS\tc\tDescription\tno units\nend\t1\t1\n");
    MakeTree("Plexo", {LibraryEdition::Zov});
    EXPECT_EQ(Below(Item("Equipment Model Library")),
              (std::vector<std::string>{"Inch-Pound", "  Default", "Metric", "  Default"}));

    AnswerName("Mine");
    Command(resources::ID_LIBRARY_NEW, "Sizing Selection");
    // Copied from "DEFAULT.tjq", found although the name is in capitals; the item keeps the
    // spelling of the file.
    EXPECT_EQ(ReadBytes(platform::PathJoin(selections, "Mine.tjq")),
              ReadBytes(platform::PathJoin(selections, "DEFAULT.tjq")));
    EXPECT_EQ(Below(Item("Sizing Selection")), (std::vector<std::string>{"DEFAULT", "Mine"}));

    // The file information of the new library is edited at once; cancelled, the file stays.
    const HTREEITEM modelsItem = Item("Equipment Model Library");
    // Selects the units folder below the models, since other kinds have folders with the same
    // names, and sends New for it. The handle taken before is used for both calls, so it relies on
    // New adding an item without rebuilding the tree.
    const auto newIn = [&](const char* units) {
        m_tree->SelectItem(Child(modelsItem, units));
        m_tree->SendMessage(WM_COMMAND, resources::ID_LIBRARY_NEW, 0);
    };
    // The new library is then opened for Modify, which says it has no items yet.
    AnswerName("Pumps");
    // Three windows follow one another, and the answers are queued in that order: the name dialog,
    // the file information, cancelled here, and the box of the Modify that comes after.
    m_script.Answer(IDCANCEL);
    m_script.AnswerBox(IDOK);
    newIn("Inch-Pound");
    EXPECT_EQ(LastBox(), "Pumps holds no library items to modify.");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(models, "Ip", "Pumps.tjq")));
    const std::vector<std::string> withPumps = {"Inch-Pound", "  Default", "  Pumps", "Metric", "  Default"};
    EXPECT_EQ(Below(modelsItem), withPumps);

    AnswerName("Bad");
    m_script.AnswerBox(IDOK);
    // After the name a single box appears: the failure stops the command before the file
    // information and before Modify. Neither the file nor an item is left, and "Pumps" is still
    // listed.
    newIn("Metric");
    EXPECT_EQ(LastBox(), "Fail to create new file Bad.");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(models, "METRIC", "Bad.tjq")));
    EXPECT_EQ(Below(modelsItem), withPumps);
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

} // namespace
