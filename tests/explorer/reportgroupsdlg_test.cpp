// The report groups dialog worked through the responder over an open project: the groups as
// loaded, numbered anew by "Apply", empty groups gone, the drop rule, the menus, Escape during a
// drag, the scroll timer near the edge, and the pipeline group.
#include "explorer/reportgroupsdlg.h"
#include "imports/project_model/zovlib.h"
#include "platform/dialogservice.h"
#include "resources/dialogs.h"
#include "tests/explorer/itemedits_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Puts three areas with known groups into a project, opens the modal dialog with a script queued
// beforehand, and compares the group tree and the stored slots with what is expected. Run carries
// a test's work into the open dialog and presses the closing button; the drag helpers then move
// items through the tree's own drag calls. What a dialog wrote is read back through a fresh
// project object or by opening a second dialog.
class ReportGroupsDialog : public ItemEdits
{
protected:
    // Only "Tank Farm" is created here; the other two areas are already in the base fixture's
    // project. Groups 1 and 3 leave a gap, so a renumbering shows: 3 has to become 2.
    void SetUp() override
    {
        ItemEdits::SetUp();
        resources::RegisterProgramDialogs();
        MakeArea("Tank Farm");
        SetArea("Main Area", "Process", 3, 1);
        SetArea("Tank Farm", "Process", 3, 2);
        SetArea("Utilities Area", "Offsites", 1, 3);
    }
    void MakeArea(const char* name, int areaClass = VL_CLASS_AREA)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject area(name, areaClass, &project, 1);
        ASSERT_TRUE(area.IsValid() && area.Commit());
    }
    // The class id is looked up by the area's name, so one helper serves areas of different
    // classes. Numbers go in as doubles, and Number reads them back as text.
    void SetArea(const char* area, const char* title, int group, int reference)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project);
        ASSERT_TRUE(object.IsValid()) << area;
        object.SetValue("Display Name", area);
        object.SetValue("ArReportGroupTitle", title);
        object.SetValue("ArReportGroupNumber", static_cast<double>(group));
        object.SetValue("__vl__REFERENCE_NUMBER", static_cast<double>(reference));
        object.Commit();
    }
    // Answers -1 for a slot that can't be read. Text that is no number gives 0, so neither case
    // can pass for an expected number, which starts at 1.
    int Number(const char* area, const char* slot)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project);
        CString value;
        return object.GetValue(slot, value) ? std::atoi(value.c_str()) : -1;
    }
    // Siblings are taken in tree order, so comparing the result checks the order as well as the
    // contents. A group without areas stays in the list with an empty vector.
    static Groups Shown(CTreeCtrlGroups& tree)
    {
        Groups groups;
        const HTREEITEM root = tree.GetRootGroupsItem();
        for (HTREEITEM group = tree.GetChildItem(root); group; group = tree.GetNextSiblingItem(group)) {
            groups.emplace_back(tree.GetItemText(group).str(), std::vector<std::string>{});
            for (HTREEITEM area = tree.GetChildItem(group); area; area = tree.GetNextSiblingItem(area))
                groups.back().second.push_back(tree.GetItemText(area).str());
        }
        return groups;
    }
    static HTREEITEM Child(CTreeCtrlGroups& tree, HTREEITEM parent, int index)
    {
        // The index counts from 0, and one past the last child gives null. For index 2 the loop
        // steps over two siblings and stops on the third.
        HTREEITEM item = tree.GetChildItem(parent);
        while (item && index-- > 0)
            item = tree.GetNextSiblingItem(item);
        return item;
    }
    static CPoint PointOf(CTreeCtrlGroups& tree, HTREEITEM item)
    {
        CRect rect;
        // TRUE asks for the rectangle of the text alone, so a point two pixels inside its left
        // edge hits the label and not the indent before it.
        tree.GetItemRect(item, &rect, TRUE);
        return CPoint(rect.left + 2, (rect.top + rect.bottom) / 2);
    }
    static void Drag(CTreeCtrlGroups& tree, HTREEITEM item, HTREEITEM onto)
    {
        // A failed ASSERT leaves this helper only; the calling test goes on and then fails on the
        // tree it compares.
        ASSERT_TRUE(tree.BeginItemDrag(item));
        tree.DragMoveTo(PointOf(tree, onto));
        tree.DropAt(PointOf(tree, onto));
    }
    // Opens the dialog, lets work look at and change its tree, then presses the button.
    void Run(const std::function<void(CTreeCtrlGroups&)>& work, int button = IDOK)
    {
        // The script is queued before DoModal, which does not return until the dialog is closed.
        // The work runs first, so it sees the tree before the button acts on it.
        m_dialogs->DriveNextDialog(platform::DialogActions()
                                       .Then([&](CObject* dialog, platform::DialogDriver&) {
                                           work(static_cast<CReportGroupsDlg*>(dialog)->GetGroupTree());
                                       })
                                       .Click(button),
                                   CReportGroupsDlg::IDD);
        CReportGroupsDlg dialog(m_shell.get(), nullptr);
        dialog.DoModal();
        // The dialog object outlives its window, so the flag can still be read after DoModal
        // returns.
        m_modified = dialog.IsModified();
        for (const CString& error : m_dialogs->Errors())
            ADD_FAILURE() << error.str();
    }

    BOOL m_modified = FALSE;
};

TEST_F(ReportGroupsDialog, GroupsLoadInNumberOrderAndApplyNumbersThemAnew)
{
    // Run presses one button, and this test needs two, so the script is written out here.
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then([](CObject* dialog, platform::DialogDriver&) {
                                       EXPECT_EQ(Shown(static_cast<CReportGroupsDlg*>(dialog)->GetGroupTree()),
                                                 (Groups{{"Offsites", {"Utilities Area"}},
                                                         {"Process", {"Main Area", "Tank Farm"}}}));
                                   })
                                   .Click(CReportGroupsDlg::kApplyId)
                                   .Click(IDCANCEL),
                               CReportGroupsDlg::IDD);
    CReportGroupsDlg dialog(m_shell.get(), nullptr);
    dialog.DoModal();
    EXPECT_TRUE(dialog.IsModified()) << "Apply, then Cancel: what Apply wrote stays";
    struct Row
    {
        const char* area;
        int group, running, inGroup;
    };
    // Groups 1 and 3 close up to 1 and 2. The running number goes on across groups, 1, 2, 3, while
    // the number within a group starts again at 1, so "Tank Farm" is third overall and second in
    // "Process".
    for (const Row& row : {Row{"Utilities Area", 1, 1, 1}, Row{"Main Area", 2, 2, 1}, Row{"Tank Farm", 2, 3, 2}}) {
        EXPECT_EQ(Number(row.area, "ArReportGroupNumber"), row.group) << row.area;
        EXPECT_EQ(Number(row.area, "__vl__REFERENCE_NUMBER"), row.running) << row.area;
        EXPECT_EQ(Number(row.area, "ArAreaReferenceNumber"), row.inGroup) << row.area;
    }
}

TEST_F(ReportGroupsDialog, EmptyGroupsAreNotWrittenAndAreGoneOnReopening)
{
    Run([](CTreeCtrlGroups& tree) {
        tree.OnNewReportGroup();
        // The new group is added at the end, so "Offsites" and "Process" are still at 0 and 1.
        const HTREEITEM offsites = Child(tree, tree.GetRootGroupsItem(), 0);
        const HTREEITEM process = Child(tree, tree.GetRootGroupsItem(), 1);
        // The only area of "Offsites" onto "Process": it goes last there.
        Drag(tree, tree.GetChildItem(offsites), process);
        EXPECT_EQ(Shown(tree), (Groups{{"Offsites", {}},
                                       {"Process", {"Main Area", "Tank Farm", "Utilities Area"}},
                                       {"New Report Group", {}}}));
    });
    EXPECT_TRUE(m_modified);
    // A second dialog builds its tree from the project again, so the two empty groups are missing
    // because the first one never stored them.
    Run([](CTreeCtrlGroups& tree) {
        EXPECT_EQ(Shown(tree), (Groups{{"Process", {"Main Area", "Tank Farm", "Utilities Area"}}}));
    }, IDCANCEL);
    // With "Offsites" gone, "Process" becomes group 1, and its last area is third in the running
    // count.
    EXPECT_EQ(Number("Utilities Area", "ArReportGroupNumber"), 1);
    EXPECT_EQ(Number("Utilities Area", "__vl__REFERENCE_NUMBER"), 3);
}

TEST_F(ReportGroupsDialog, TheDropRuleTheMenusAndEscape)
{
    Run([](CTreeCtrlGroups& tree) {
        const HTREEITEM root = tree.GetRootGroupsItem();
        const HTREEITEM offsites = Child(tree, root, 0);
        const HTREEITEM process = Child(tree, root, 1);
        const HTREEITEM utilities = tree.GetChildItem(offsites);
        const HTREEITEM main = tree.GetChildItem(process);
        struct Case
        {
            const char* what;
            HTREEITEM dragged, target;
            BOOL allowed;
        };
        // An area may go onto a group or another area, its own group included; a group may go onto
        // another group or the root. The root itself can't be dragged.
        const Case cases[] = {
            {"nothing under the cursor", main, nullptr, FALSE}, {"the root", root, process, FALSE},
            {"a group on an area", offsites, main, FALSE},      {"an area on the root", main, root, FALSE},
            {"an item on itself", main, main, FALSE},           {"an area on a group", main, offsites, TRUE},
            {"an area on its own group", main, process, TRUE},  {"an area on an area", main, utilities, TRUE},
            {"a group on a group", offsites, process, TRUE},    {"a group on the root", offsites, root, TRUE},
        };
        for (const Case& c : cases)
            EXPECT_EQ(tree.CanDrop(c.dragged, c.target), c.allowed) << c.what;

        using Menu = std::vector<std::pair<UINT, CString>>;
        EXPECT_EQ(tree.MenuFor(root), (Menu{{CTreeCtrlGroups::kNewGroupCommand, "New Report Group"}}));
        EXPECT_EQ(tree.MenuFor(process), (Menu{{CTreeCtrlGroups::kRenameCommand, "Rename"}})) << "no Delete";
        EXPECT_TRUE(tree.MenuFor(main).empty());
        tree.OnNewReportGroup();
        EXPECT_EQ(tree.MenuFor(Child(tree, root, 2)).size(), 2u) << "an empty group can go";

        // A group over an area shows no-drop and moves nothing; Escape gives the tooltips back.
        CToolTipCtrl* tips = tree.GetToolTips();
        ASSERT_TRUE(tree.BeginItemDrag(offsites));
        EXPECT_EQ(tree.GetToolTips(), nullptr);
        tree.DragMoveTo(PointOf(tree, main));
        EXPECT_EQ(tree.GetShownCursor(), LoadCursor(nullptr, IDC_NO));
        MSG escape{};
        escape.message = WM_KEYDOWN;
        escape.wParam = VK_ESCAPE;
        // TRUE means the tree has used up the key. Passed on, Escape would reach the dialog, where
        // it means Cancel, and close it in the middle of the drag.
        EXPECT_TRUE(tree.PreTranslateMessage(&escape));
        EXPECT_FALSE(tree.IsDragging());
        EXPECT_EQ(tree.GetToolTips(), tips);
        EXPECT_EQ(Shown(tree).front().first, "Offsites");
    }, IDCANCEL);
    EXPECT_FALSE(m_modified);
}

TEST_F(ReportGroupsDialog, ANearEdgeDragScrollsAfter250MsThenEvery200UntilTheEnd)
{
    Run([](CTreeCtrlGroups& tree) {
        // Thirty more groups in a window 120 high give the tree far more rows than it can show, so
        // there is something to scroll.
        for (int i = 0; i < 30; ++i)
            tree.OnNewReportGroup();
        tree.MoveWindow(0, 0, 200, 120);
        CRect client;
        tree.GetClientRect(&client);
        const CPoint bottom(20, client.Height() - 2);
        ASSERT_TRUE(tree.BeginItemDrag(tree.GetChildItem(tree.GetRootGroupsItem())));
        tree.DragMoveTo(CPoint(20, client.Height() / 2));
        EXPECT_EQ(tree.GetTimerDelay(), 0u) << "away from the edges";
        tree.DragMoveTo(bottom);
        EXPECT_EQ(tree.GetTimerDelay(), CTreeCtrlGroups::kFirstDelay);
        const HTREEITEM first = tree.GetFirstVisibleItem();
        // The tick is called directly, so the test checks the delays without waiting for a real
        // timer.
        tree.ScrollTick(bottom);
        EXPECT_EQ(tree.GetTimerDelay(), CTreeCtrlGroups::kRepeatDelay);
        EXPECT_NE(tree.GetFirstVisibleItem(), first) << "one line down";
        int ticks = 0;
        // The cap keeps a timer that never stops from hanging the test. The tree has 36 items, so
        // a hundred ticks of one line are more than enough to reach the end.
        while (tree.GetTimerDelay() != 0 && ticks < 100) {
            tree.ScrollTick(bottom);
            ++ticks;
        }
        EXPECT_LT(ticks, 100) << "the timer stops at the end";
        tree.CancelDrag();
    }, IDCANCEL);
}

TEST_F(ReportGroupsDialog, TheNinetyFirstGroupIsNumberedLikeAnyOtherOutsideAPipelineProject)
{
    SetArea("Tank Farm", "Pipeline Report Group", 91, 2);
    Run([](CTreeCtrlGroups& tree) {
        EXPECT_EQ(Shown(tree).back().first, "Pipeline Report Group");
    });
    // The groups sort as 1, 3, 91 and are numbered 1, 2, 3, so 91 is not kept here.
    EXPECT_EQ(Number("Tank Farm", "ArReportGroupNumber"), 3);
    EXPECT_EQ(Number("Main Area", "ArReportGroupNumber"), 2);
}

} // namespace
