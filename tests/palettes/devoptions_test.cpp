// The library manager's tree: the kinds each product shows, the folders and files listed with
// their descriptions, the properties page, stale lock files and the context menu's choices.
#include "imports/base_object/genericobject.h"
#include "imports/dialogs/librarynamedlg.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/pid_document/piddoc.h"
#include "imports/project_model_editor/specwnd.h"
#include "imports/registry/vlregistry.h"
#include "imports/utility/ascob.h"
#include "palettes/devoptions.h"
#include "palettes/devoptionskinds.h"
#include "platform/doctemplate.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/heldlock.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/winapp.h"
#include "tests/exchange/sp3d_workbooks.h"
#include "tests/palettes/dialog_script.h"
#include "tests/palettes/isolated_settings.h"
#include "tests/palettes/tempfolder.h"
#include "tests/platform/popup_menu.h"
#include "tests/platform/qt_test_env.h"
#include "resources/dialogs.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kDevTestF5 = 0x74;

// A lock file's line as the file-lock library writes it.
std::string LockLine(const std::string& owner)
{
    return owner + "\t2026-12-16 06:00:00\t42\n";
}

std::set<int> ShownKinds(const char* product, LibraryKindFlags flags)
{
    std::set<int> shown;
    for (const LibraryKind& kind : LibraryKinds())
        if (IsLibraryKindShownFor(kind.code, product, flags))
            shown.insert(kind.code);
    return shown;
}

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
    const std::set<int> plexoOwn = {2205, 2220, 9000, 9500, 9600, 9700, 10001, 22004, 22005, 22006, 22007, 22008,
                                    22009, 22010, 22011, 22014, 22018, 22021, 22023, 24026, 22026};
    std::set<int> plexoWithScheduler = plexoOwn;
    plexoWithScheduler.insert(10000);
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
class FakeDevOptionsHost : public DevOptionsHost
{
public:
    bool IsProjectOpen() const override { return projectOpen; }
    bool HasEdition(LibraryEdition edition) const override { return editions.count(edition) != 0; }
    bool HasOpenDocuments() const override { return documentOpen; }
    void ActivateFirstDocument() override { actions.push_back("activate first document"); }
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
    bool EditTextFile(const char* path) override { return textEditor && textEditor(path); }
    bool OpenDocumentFile(const char* path) override
    {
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

void DescribeTree(const CTreeCtrl& tree, HTREEITEM item, const std::string& indent, std::vector<std::string>& lines)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        lines.push_back(indent + tree.GetItemText(item).str());
        DescribeTree(tree, tree.GetChildItem(item), indent + "  ", lines);
    }
}

std::vector<std::string> TreeLines(const CTreeCtrl& tree, HTREEITEM first)
{
    std::vector<std::string> lines;
    DescribeTree(tree, first, "", lines);
    return lines;
}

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

class DevOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
        m_frame = new CFrameWnd;   // a frame deletes itself when its window goes
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->MoveWindow(0, 0, 600, 2000);
        m_clipboard = m_settings.InstallFolder("ClipboardDir");
    }
    void TearDown() override
    {
        m_tree.reset();
        m_frame->DestroyWindow();
        VlRegTerminateProduct();
    }

    // The tree of the product, with edition flags and a project open as the host says.
    CDevOptions& MakeTree(const char* product, std::set<LibraryEdition> editions = {}, bool projectOpen = false)
    {
        EXPECT_TRUE(VlRegInitializeProduct(product, 0));
        m_tree = std::make_unique<CDevOptions>(nullptr);
        auto host = std::make_unique<FakeDevOptionsHost>();
        host->editions = std::move(editions);
        host->projectOpen = projectOpen;
        m_host = host.get();
        m_tree->SetHost(std::move(host));
        EXPECT_TRUE(m_tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                   CRect(0, 0, 500, 1900), m_frame, 118));
        return *m_tree;
    }
    // An install folder holding the files named (empty ones).
    std::string Library(const char* name, std::vector<std::string> files)
    {
        const std::string folder = m_settings.InstallFolder(name);
        for (const std::string& file : files) {
            EXPECT_TRUE(platform::MakeFolders(platform::FolderOf(platform::PathJoin(folder, file))));
            WriteBytes(platform::PathJoin(folder, file), file);
        }
        return folder;
    }
    HTREEITEM Item(const std::string& text) const { return FindItem(*m_tree, m_tree->GetRootItem(), text); }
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
    int Image(HTREEITEM item) const
    {
        int image = -1, selected = -1;
        m_tree->GetItemImage(item, image, selected);
        return image;
    }
    // The screen point at the middle of the item.
    POINT PointOf(HTREEITEM item)
    {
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
        velmar_test::DismissNextPopup(m_script.Responder(), &shown);
        m_tree->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_tree->GetSafeHwnd()),
                            MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        return velmar_test::PopupText(shown);
    }
    LRESULT Notify(UINT code, NMHDR& header)
    {
        header.hwndFrom = m_tree->GetSafeHwnd();
        header.idFrom = 118;
        header.code = code;
        return m_frame->SendMessage(WM_NOTIFY, 118, reinterpret_cast<LPARAM>(&header));
    }
    void Key(UINT key)
    {
        NMTVKEYDOWN down;
        down.wVKey = static_cast<WORD>(key);
        Notify(TVN_KEYDOWN, down.hdr);
    }

    IsolatedSettings m_settings;
    DialogScript m_script;
    CFrameWnd* m_frame = nullptr;
    std::string m_clipboard;
    std::unique_ptr<CDevOptions> m_tree;
    FakeDevOptionsHost* m_host = nullptr;
};

TEST_F(DevOptionsTest, TheSchedulerProductListsItsFilesDefaultFirstWithDescriptions)
{
    const std::string schedules = Library("ScheduleDir", {"b.tjq", "default.tjq", "a.tjq", "notes.txt"});
    const std::string index = platform::PathJoin(schedules, "Schedule.OBI");
    ASSERT_TRUE(ascob_update_slot_value(index.c_str(), "Schedule Specifications", "a", "Line one\nLine <two> & \"3\""));

    CDevOptions& tree = MakeTree("TQN");
    EXPECT_EQ(TreeLines(tree, tree.GetRootItem()),
              (std::vector<std::string>{"Project Scheduler", "  default", "  a", "  b"}));

    const CDevOptionsNode* file = tree.GetNode(Item("a"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->level, kDevLevelFile);
    EXPECT_EQ(file->typeCode, 10000);
    EXPECT_EQ(file->name.str(), "Project Scheduler");
    EXPECT_EQ(file->path.str(), platform::PathJoin(schedules, "a"));
    EXPECT_EQ(file->indexFile.str(), index);
    EXPECT_EQ(file->workingPath.str(),
              platform::PathJoin(m_clipboard, "Data", platform::FileNameOf(schedules), "a"));
    EXPECT_EQ(Image(Item("a")), kDevImageFile);
    EXPECT_EQ(tree.FindFileItem(platform::PathJoin(schedules, "A.TJQ").c_str()), Item("a"));

    // The page escapes what the shared files say and breaks the description's lines.
    const std::string path = platform::PathJoin(schedules, "a");
    EXPECT_EQ(tree.BuildPropertiesPage(*file).str(),
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> Project Scheduler: " + path +
                  " </FONT> </B> <BR><BR>\n <B> <FONT SIZE=1 FACE=\"ARIAL\"> Line one<BR>Line &lt;two&gt; &amp; "
                  "&quot;3&quot; </FONT> </B> <BR><BR>\n ");

    // A locked file names its holder, escaped too.
    auto lock = platform::HeldLockFile::Create(platform::PathJoin(schedules, "b.lck"), LockLine("ann$<pc>"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(tree.BuildPropertiesPage(*tree.GetNode(Item("b"))).str(),
              "<B> <FONT SIZE=1 FACE=\"ARIAL\"> Project Scheduler: " + platform::PathJoin(schedules, "b") +
                  " </FONT> </B> <BR><BR>\n  <B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tUser Name: ann <BR>\n"
                  " \t\t\t\t\tComputer: &lt;pc&gt; <BR>\n \t\t\t\t\tLocked Time: 2026-12-16 06:00:00 <BR>\n"
                  " \t\t\t\t\t</FONT> </B> <BR><BR>\n");
    lock.reset();

    // Without an index file the descriptions read empty.
    ASSERT_TRUE(platform::DeleteTree(index));
    tree.RefreshTree();
    EXPECT_TRUE(tree.GetNode(Item("a"))->description.IsEmpty());
}

TEST_F(DevOptionsTest, KindsGoUnderTheirGroupsUnitsAndSimulators)
{
    const std::string models = Library("EMLDir", {"ip/Default.tjq", "ip/Pumps.tjq", "met/Default.tjq"});
    const std::string maps = Library("MapRefDir", {"tarvo_plus/Default.tjq", "Default.tjq"});
    Library("UnitsRefDir", {"quenta/ip/Default.tjq"});
    Library("CustomExternalIndirectsDir", {"INDIRECT.DAT"});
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
    EXPECT_EQ(Below(Item("Cost Libraries")),
              (std::vector<std::string>{"Equipment Model Library", "  Inch-Pound", "    Default", "    Pumps",
                                        "  Metric", "    Default", "Unit Cost Library"}));
    EXPECT_EQ(Below(Item("Customer External Files")).front(), "Indirects");
    EXPECT_EQ(Below(Item("Indirects")), (std::vector<std::string>{"INDIRECT"}));
    // A folder the registry does not know still gets its kind item, without files.
    EXPECT_TRUE(Below(Item("Basis for Capital Costs")).empty());

    // Each simulator has its own folder (the kind's folder where it has none of its own).
    EXPECT_EQ(Below(Item("Project Component Map Specifications")),
              (std::vector<std::string>{"Tarvo Plus", "  Default", "Quenta", "PRO/II", "  Default", "ChemCAD",
                                        "  Default"}));
    const HTREEITEM quenta = Child(Item("Simulator Units of Measure Mapping Specs"), "Quenta");
    EXPECT_EQ(Below(quenta), (std::vector<std::string>{"Inch-Pound", "  Default", "Metric"}));
    const CDevOptionsNode* branch = tree.GetNode(Child(Item("Project Component Map Specifications"), "Tarvo Plus"));
    EXPECT_EQ(branch->level, kDevLevelSimulator);
    EXPECT_EQ(branch->simulatorType, 1);
    EXPECT_EQ(branch->indexFile.str(), platform::PathJoin(maps, "tarvo_plus", "MAP.OBI"));

    // The working copy mirrors the folders above the file below "Data".
    const HTREEITEM pumps = Item("Pumps");
    EXPECT_EQ(tree.GetNode(pumps)->workingPath.str(),
              platform::PathJoin(m_clipboard, "Data", platform::FileNameOf(models), "ip", "Pumps"));

    // The drawing libraries are single files, their master table made when missing.
    const CDevOptionsNode* pid = tree.GetNode(Item("P&ID"));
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
    const std::string designs =
        Library("DesignRefDir", {"ip/Old.d01", "ip/Old.d02", "ip/Old.d03", "ip/Old.d04", "ip/Old.d05", "ip/New.tjq"});
    MakeTree("Plexo", {LibraryEdition::Zov});
    for (int part = 1; part <= 5; ++part) {
        const std::string name = "Old.d0" + std::to_string(part);
        EXPECT_EQ(ReadBytes(platform::PathJoin(designs, "ip", "Backup", name)), "ip/" + name);
    }
    // A set that does not read as an object file stays as it was and gets no item.
    EXPECT_EQ(ReadBytes(platform::PathJoin(designs, "ip", "Old.d01")), "ip/Old.d01");
    EXPECT_EQ(Below(Item("Inch-Pound")), (std::vector<std::string>{"New"}));
}

TEST_F(DevOptionsTest, OnlyThisUsersLocksThatNoProcessHoldsAreRemoved)
{
    const std::string me = platform::UserName() + "$" + platform::ComputerName();
    const std::string schedules = Library("ScheduleDir", {"a.tjq", "b.tjq", "c.tjq"});
    const std::string deep = platform::PathJoin(schedules, "old", "deeper");
    ASSERT_TRUE(platform::MakeFolders(deep));
    const std::string leftOver = platform::PathJoin(deep, "x.lck");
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

    MakeTree("TQN");
    EXPECT_FALSE(platform::FileExists(leftOver));
    EXPECT_FALSE(platform::FileExists(secondLevel));
    EXPECT_TRUE(platform::FileExists(others));
    EXPECT_TRUE(platform::FileExists(otherComputer));
    EXPECT_TRUE(platform::FileExists(live->Path()));
    EXPECT_EQ(Image(Item("a")), kDevImageLocked);
    EXPECT_EQ(Image(Item("c")), kDevImageFile);

    // Refresh (F5) does the same, and the ended edit's file shows unlocked.
    live.reset();
    WriteBytes(leftOver, LockLine(me));
    Key(kDevTestF5);
    EXPECT_FALSE(platform::FileExists(leftOver));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(schedules, "a.lck")));
    EXPECT_EQ(Image(Item("a")), kDevImageFile);
}

TEST_F(DevOptionsTest, TheContextMenuOffersWhatTheItemAndTheProjectAllow)
{
    Library("ScheduleDir", {"Default.tjq", "Plan.tjq"});
    Library("EMLDir", {"ip/Pumps.tjq"});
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
        std::set<LibraryEdition> editions = {LibraryEdition::Zov};
        if (c.plexo)
            editions.insert(LibraryEdition::Plexo);
        MakeTree("Plexo", editions, c.projectOpen);
        const HTREEITEM item = Item(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(MenuOf(item), c.menu) << c.item << (c.projectOpen ? " in a project" : "") << (c.plexo ? " plexo" : "");
        EXPECT_EQ(m_tree->GetSelectedItem(), item) << c.item;
    }
}

TEST_F(DevOptionsTest, DoubleClickAndKeysEditOnlyWhatTheProjectAllows)
{
    Library("ScheduleDir", {"Default.tjq", "Plan.tjq"});
    CDevOptions& tree = MakeTree("Plexo", {LibraryEdition::Zov}, true);
    const POINT plan = PointOf(Item("Plan"));
    platform::SetMessagePos(plan.x, plan.y);
    m_script.AnswerBox(IDOK);
    NMHDR header {};
    Notify(NM_DBLCLK, header);
    EXPECT_EQ(tree.GetSelectedItem(), Item("Plan"));
    ASSERT_EQ(m_script.Responder().Boxes().size(), 1u);
    EXPECT_EQ(m_script.Responder().Boxes().back().text.str(), "You can't edit this library inside project.");

    // Delete is no key of a "Default" file, nor while a project is open.
    EXPECT_FALSE(tree.IsDeleteOffered(Item("Plan")));
    m_host->projectOpen = false;
    EXPECT_TRUE(tree.IsDeleteOffered(Item("Plan")));
    EXPECT_FALSE(tree.IsDeleteOffered(Item("Default")));
    EXPECT_FALSE(tree.IsDeleteOffered(Item("Project Scheduler")));
    tree.SelectItem(Item("Default"));
    Key(VK_DELETE);
    EXPECT_EQ(m_script.Responder().Boxes().size(), 1u);
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

class DevOptionsModifyTest : public DevOptionsTest
{
protected:
    void Modify(const std::string& item)
    {
        ASSERT_NE(Item(item), nullptr) << item;
        m_tree->SelectItem(Item(item));
        m_tree->SendMessage(WM_COMMAND, resources::ID_LIBRARY_MODIFY, 0);
    }
    std::string LastBox()
    {
        return m_script.Responder().Boxes().empty() ? std::string() : m_script.Responder().Boxes().back().text.str();
    }
};

TEST_F(DevOptionsModifyTest, ALockedOrMissingFileIsNotEdited)
{
    const std::string schedules = Library("ScheduleDir", {"Mine.tjq", "Theirs.tjq", "Gone.tjq"});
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
    EXPECT_TRUE(m_host->actions.empty());

    // A file deleted meanwhile: No keeps the tree, Yes rebuilds it.
    ASSERT_TRUE(platform::DeleteTree(platform::PathJoin(schedules, "Gone.tjq")));
    m_script.AnswerBox(IDNO);
    Modify("Gone");
    EXPECT_EQ(LastBox(), "File Gone doesn't exist. Do you want to refresh tree?");
    EXPECT_NE(Item("Gone"), nullptr);
    m_script.AnswerBox(IDYES);
    Modify("Gone");
    EXPECT_EQ(Item("Gone"), nullptr);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(schedules, "Gone.lck")));
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsModifyTest, ATextLibraryIsEditedOnALockedCopyThatReachesTheLibraryWhole)
{
    const std::string fittings = Library("CustomExternalFittingsDir", {"ip/FITSPC.DAT"});
    const std::string library = platform::PathJoin(fittings, "ip", "FITSPC.DAT");
    WriteBytes(library, "old line\r\n");
    MakeTree("Plexo", {LibraryEdition::Zov}, true);   // text libraries are edited in a project too
    std::string edited;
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
    EXPECT_EQ(ReadBytes(library), "new line\r\nsecond\r\n");
    EXPECT_FALSE(platform::FileExists(edited));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(fittings, "ip", "FITSPC.lck")));
    EXPECT_EQ(Image(Item("FITSPC")), kDevImageFile);

    // An editor that cannot start leaves the library as it was, and unlocked.
    m_host->textEditor = [](const char* path) {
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
    MakeTree("Plexo", {LibraryEdition::Zov});
    Modify("Plant");
    const std::string working = m_tree->GetNode(Item("Plant"))->workingPath.str();
    ASSERT_EQ(m_host->actions, (std::vector<std::string>{"open " + working}));
    EXPECT_EQ(m_tree->GetCurrentFilePath().str(), working);
    EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);

    // A second Modify brings the open document forward.
    Modify("Plant");
    EXPECT_EQ(m_host->actions.back(), "activate " + working);

    // The document edits its copy; a release while it is open keeps the lock.
    WriteBytes(working + ".tjq", "edited basis");
    m_tree->ReleaseLibraryByName(working.c_str());
    EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);
    EXPECT_EQ(ReadBytes(library), "ip/Plant.tjq");

    // Closed: the workspace's release brings the edit into the library and unlocks it.
    m_host->basisOpen.clear();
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
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~DevScopedVariable()
    {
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
    static constexpr UINT kDevTestPidDocuments = 60152;

    void SetUp() override
    {
        DevOptionsModifyTest::SetUp();
        AfxRegisterString(kDevTestPidDocuments, "\nPID\nPID\nPID (*.pid)\n.pid\nPID.Document\nPID Document");
        m_app = std::make_unique<CWinApp>("Library documents");
        m_app->AddDocTemplate(new CMultiDocTemplate(kDevTestPidDocuments, RUNTIME_CLASS(CPIDDoc),
                                                   RUNTIME_CLASS(CPIDChildFrm), RUNTIME_CLASS(CPIDView)));
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Main"));
        m_app->m_pMainWnd = m_main;
    }
    void TearDown() override
    {
        DevOptionsModifyTest::TearDown();
        m_app->m_pMainWnd = nullptr;
        m_main->DestroyWindow();
        m_app.reset();
    }
    // The document's window closed as the user closes it.
    static void CloseDocument(CDocument& document)
    {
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
    m_host->documentOpener = [this](const char* path) { return m_app->OpenDocumentFile(path) != nullptr; };
    Modify("P&ID");
    EXPECT_EQ(m_host->actions, (std::vector<std::string>{"open document PID.pid"}));
    CPIDDoc* document = CPIDDoc::FirstOpen();
    ASSERT_NE(document, nullptr);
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
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(drawings, "MASTER.lck")));

    // The document's library edits the working copies; closing it brings both into the library.
    WriteBytes(userTable, "user master\nPUMPS\tpumps.dwg\n");
    WriteBytes(userCrossReference, "P-1\tPUMPS\n");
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
    DevScopedVariable companionFolder("VELMAR_COMPANION_DIR", companions);
    m_script.AnswerBox(IDOK);
    Modify("Line Sizing Equation");
    EXPECT_EQ(LastBox(), "Editing Line Sizing Equation is not available yet.");
    EXPECT_TRUE(m_host->actions.empty());

    WriteBytes(platform::PathJoin(companions, "VLEqEdit"), "#!/bin/sh\n");
    struct Case
    {
        std::string written;
        bool ended;
        std::string library;
    };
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
    ASSERT_TRUE(sp3dtest::WriteWorkbook(library, {{"Mapping", 1, {{"type", "model"}, {"Pump", "DCP CENTRIF"}}}}));
    const std::string shipped = ReadBytes(library);
    DevScopedVariable opener("VELMAR_OPENER", "/bin/true");
    MakeTree("Plexo");
    // The spreadsheet program saves a faulty workbook first, then, asked again, a good one.
    std::string saved;
    int runs = 0;
    m_host->programRun = [&](const char* file) {
        EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);
        if (++runs == 1) {
            WriteBytes(file, "not a workbook");
        } else {
            EXPECT_TRUE(sp3dtest::WriteWorkbook(file, {{"Mapping", 1, {{"type", "model"}, {"Vessel", "DVT CYLINDER"}}}}));
            saved = ReadBytes(file);
        }
        return true;
    };
    m_script.AnswerBox(IDYES);
    Modify("Plant");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(m_host->actions.front(), "run true on Plant.xlsx");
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
            EXPECT_EQ(ReadBytes(path), c.shown) << c.item;
            return false;
        };
        Modify(c.item);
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

TEST_F(DevOptionsModifyTest, ASpecificationWindowKeepsItsLockUntilItClosesAndASecondModifyBringsItForward)
{
    const std::string investment = Library("InvestmentAnalysisRefDir", {});
    const std::string library = platform::PathJoin(investment, "Plant");
    {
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
    const std::string title = working + " - Investment Parameters";
    EXPECT_TRUE(IsGXGridSpecDocOpened(title.c_str()));
    EXPECT_EQ(Image(Item("Plant")), kDevImageLocked);

    // A second Modify brings the minimized window back instead of a second window or a lock message.
    window->ShowWindow(SW_MINIMIZE);
    Modify("Plant");
    EXPECT_EQ(CvlSpecWindow::OpenWindows().size(), 1u);
    EXPECT_FALSE(window->IsIconic());
    EXPECT_TRUE(m_script.Responder().Boxes().empty());

    // What the window saved in the copy reaches the library when it closes, and the lock goes.
    {
        CvlGenericObject parameters(0, working.c_str(), "Investment Parameters");
        ASSERT_TRUE(parameters.SetValue("Tax Rate", "35"));
        ASSERT_TRUE(parameters.Commit());
    }
    const std::string edited = ReadBytes(working + ".tjq");
    ASSERT_NE(edited, shipped);
    window->DestroyWindow();
    EXPECT_EQ(ReadBytes(library + ".tjq"), edited);
    EXPECT_FALSE(IsGXGridSpecDocOpened(title.c_str()));
    EXPECT_FALSE(platform::FileExists(library + ".lck"));
    EXPECT_EQ(Image(Item("Plant")), kDevImageFile);

    // Closed without a save (here by its document's name): the library stays as it was.
    Modify("Plant");
    ASSERT_TRUE(IsGXGridSpecDocOpened(title.c_str()));
    EXPECT_TRUE(platform::FileExists(library + ".lck"));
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
        platform::DialogActions actions;
        actions.Type(CLibraryNameDlg::kName, name.c_str()).Type(CLibraryNameDlg::kDescription, description.c_str());
        actions.Click(IDOK);
        if (refused)
            actions.Escape();
        m_script.Responder().DriveNextDialog(actions, CLibraryNameDlg::IDD);
    }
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
    m_host->textEditor = [&edited](const char* path) {
        edited.push_back(platform::FileNameOf(path));
        return true;
    };
    const std::string kind = "Building Unit Costs";

    // Names that are no plain file name of the folder, or that a file there has, are refused.
    for (const std::string& refused : {std::string("../x"), std::string("a/b"), std::string(""), std::string("plant")}) {
        AnswerName(refused, "", true);
        m_script.AnswerBox(IDOK);
        Command(resources::ID_LIBRARY_NEW, kind);
        EXPECT_FALSE(LastBox().empty()) << refused;
        EXPECT_EQ(Below(Item(kind)), (std::vector<std::string>{"Default", "Plant"})) << refused;
    }
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(platform::FolderOf(buildings), "x.DAT")));

    AnswerName("North", "North site");
    Command(resources::ID_LIBRARY_NEW, kind);
    EXPECT_EQ(ReadBytes(platform::PathJoin(buildings, "North.DAT")), "default costs");
    EXPECT_EQ(m_tree->GetSelectedItem(), Item("North"));
    CString description;
    ASSERT_TRUE(ascob_get_slot_value_l(platform::PathJoin(buildings, "CUSTOMEXTBLDG.OBI").c_str(),
                                       "Custom External Building Unit Library", "North", description));
    EXPECT_EQ(description.str(), "North site");
    EXPECT_EQ(m_tree->GetNode(Item("North"))->description.str(), "North site");

    AnswerName("South");
    Command(resources::ID_LIBRARY_DUPLICATE, "Plant");
    EXPECT_EQ(ReadBytes(platform::PathJoin(buildings, "South.DAT")), "plant costs");
    EXPECT_EQ(Below(Item(kind)), (std::vector<std::string>{"Default", "Plant", "North", "South"}));
    // Each new file was opened for editing at once.
    EXPECT_EQ(edited, (std::vector<std::string>{"North.DAT", "South.DAT"}));

    // A folder without its "Default" file makes nothing.
    ASSERT_TRUE(platform::DeleteTree(platform::PathJoin(buildings, "Default.DAT")));
    m_script.AnswerBox(IDOK);
    Command(resources::ID_LIBRARY_NEW, kind);
    EXPECT_EQ(LastBox(), "Can't find default. Reinstall the system.");
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

TEST_F(DevOptionsFilesTest, DeleteRemovesOnlyFilesNobodyHasOpen)
{
    const std::string indexing = Library("IndexDir", {"Default.DAT", "Mine.DAT", "Theirs.DAT", "Old.DAT"});
    const std::string index = platform::PathJoin(indexing, "INDEX.OBI");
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
    const std::size_t asked = m_script.Responder().Boxes().size();
    Command(resources::ID_LIBRARY_DELETE, "Old");
    EXPECT_EQ(m_script.Responder().Boxes().size(), asked);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(indexing, "Old.DAT")));
    EXPECT_EQ(Item("Old"), nullptr);
    CString description;
    EXPECT_FALSE(ascob_get_slot_value_l(index.c_str(), "Indexing", "Old", description));
    // "Default" files are never deleted.
    Command(resources::ID_LIBRARY_DELETE, "Default");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(indexing, "Default.DAT")));
    EXPECT_TRUE(m_script.Responder().AllAnswersUsed());
}

} // namespace
