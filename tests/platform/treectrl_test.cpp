// The tree control's notifications and the calls the explorer and basis trees lean on.
#include "platform/commctrls.h"
#include "platform/imagelist.h"
#include "platform/placement.h"
#include "platform/treectrl.h"
#include "platform/src/wnd_qt.h"

#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <memory>
#include <string>
#include <vector>

namespace {

// The message map of TreeOwner is keyed on this id, so the owner records only what a tree created
// with it sends. The extra trees some tests make take the next id, which keeps their notifications
// out of the records.
constexpr UINT IDC_TREE = 1300;

// A window that keeps what its tree tells it, and may refuse a selection or a new label.
class TreeOwner : public CWnd
{
public:
    // The item data is copied out because the notification's structure lasts only as long as the
    // call.
    struct Selection
    {
        UINT action;
        LPARAM oldData;
        LPARAM newData;
    };
    std::vector<Selection> selections;
    std::vector<LPARAM> deleted;
    std::vector<std::string> labels;   // texts TVN_ENDLABELEDIT offered, "<cancel>" for none
    // No item in these tests has -1 as its data, so nothing is refused until a test sets this.
    LPARAM refuseSelectingData = -1;
    bool takeLabels = true;

protected:
    void OnSelChanging(NMHDR* hdr, LRESULT* result)
    {
        *result = reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.lParam == refuseSelectingData ? TRUE : FALSE;
    }
    void OnSelChanged(NMHDR* hdr, LRESULT*)
    {
        // With nothing selected before, itemOld is empty and its data is 0, which is what the
        // first selection of a test records.
        auto* tv = reinterpret_cast<NMTREEVIEW*>(hdr);
        selections.push_back(Selection{tv->action, tv->itemOld.lParam, tv->itemNew.lParam});
    }
    // TVN_DELETEITEM describes the item in itemOld; itemNew is not filled for it.
    void OnDeleteItem(NMHDR* hdr, LRESULT*) { deleted.push_back(reinterpret_cast<NMTREEVIEW*>(hdr)->itemOld.lParam); }
    void OnEndLabelEdit(NMHDR* hdr, LRESULT* result)
    {
        const TVITEM& item = reinterpret_cast<NMTVDISPINFO*>(hdr)->item;
        // A null text means the edit was cancelled. The result then decides the other case: TRUE
        // takes the new text, FALSE keeps the old one.
        labels.push_back(item.pszText ? item.pszText : "<cancel>");
        *result = takeLabels ? TRUE : FALSE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TreeOwner, CWnd)
    ON_NOTIFY(TVN_SELCHANGING, IDC_TREE, &TreeOwner::OnSelChanging)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &TreeOwner::OnSelChanged)
    ON_NOTIFY(TVN_DELETEITEM, IDC_TREE, &TreeOwner::OnDeleteItem)
    ON_NOTIFY(TVN_ENDLABELEDIT, IDC_TREE, &TreeOwner::OnEndLabelEdit)
END_MESSAGE_MAP()

class TreeCtrlTest : public ::testing::Test
{
protected:
    // Every test starts from Area 1 with the children P-101 and E-201, followed by Area 2 without
    // children. Their data run from 1 to 4 in that order, and these numbers are how the owner's
    // records name the items. Nothing is selected and both areas are closed.
    void SetUp() override
    {
        velmar_test::EnsureGui();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Trees", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                                RECT{0, 0, 280, 280}, &owner, IDC_TREE));
        area = Add("Area 1", TVI_ROOT, 1);
        pump = Add("P-101", area, 2);
        exchanger = Add("E-201", area, 3);
        second = Add("Area 2", TVI_ROOT, 4);
    }
    // Destroying the owner takes its child window, the tree, with it.
    void TearDown() override { owner.DestroyWindow(); }

    HTREEITEM Add(const char* text, HTREEITEM parent, LPARAM data)
    {
        HTREEITEM item = tree.InsertItem(text, parent);
        // The data is set after the insert, so an item put in with InsertItem alone, as some tests
        // do, has none of its own.
        tree.SetItemData(item, static_cast<DWORD_PTR>(data));
        return item;
    }

    TreeOwner owner;
    CTreeCtrl tree;
    HTREEITEM area = nullptr, pump = nullptr, exchanger = nullptr, second = nullptr;
};

TEST_F(TreeCtrlTest, SelectingTellsTheParentBothItemsAndMayBeRefused)
{
    ASSERT_TRUE(tree.SelectItem(pump));
    ASSERT_EQ(owner.selections.size(), 1u);
    // The action is unknown because the change came from code, not from the mouse or a key.
    EXPECT_EQ(owner.selections[0].action, TVC_UNKNOWN);
    EXPECT_EQ(owner.selections[0].oldData, 0);
    EXPECT_EQ(owner.selections[0].newData, 2);
    EXPECT_TRUE(tree.IsExpanded(area));   // selecting shows the item

    // 4 is the data of Area 2, so the owner answers TRUE to TVN_SELCHANGING. The selection then
    // stays on the pump and no TVN_SELCHANGED follows, which leaves the count at 1.
    owner.refuseSelectingData = 4;
    EXPECT_FALSE(tree.SelectItem(second));
    EXPECT_EQ(tree.GetSelectedItem(), pump);
    EXPECT_EQ(owner.selections.size(), 1u);
    EXPECT_EQ(tree.GetItemState(pump, TVIS_SELECTED), TVIS_SELECTED);
}

TEST_F(TreeCtrlTest, DeletingTellsOfEveryItemAndMovesASelectionThatGoes)
{
    tree.SelectItem(exchanger);
    // Drops the record of the selection just made, so what is left below comes from the delete
    // alone.
    owner.selections.clear();
    ASSERT_TRUE(tree.DeleteItem(area));
    EXPECT_EQ(owner.deleted, (std::vector<LPARAM>{2, 3, 1}));   // children before their parent
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetItemText(pump).str(), "");               // a deleted item's handle finds nothing
    // Three items go but the selection moves once, away from the exchanger, whose data is 3.
    ASSERT_EQ(owner.selections.size(), 1u);
    EXPECT_EQ(owner.selections[0].oldData, 3);
    ASSERT_TRUE(tree.DeleteAllItems());
    // Emptying the tree reports its items too, here the one that was left.
    EXPECT_EQ(owner.deleted.back(), 4);
}

TEST_F(TreeCtrlTest, NavigationFollowsSiblingsAndExpandedItems)
{
    EXPECT_EQ(tree.GetNextSiblingItem(pump), exchanger);
    EXPECT_EQ(tree.GetPrevSiblingItem(exchanger), pump);
    // The first child has no previous sibling; the walk does not climb to the parent.
    EXPECT_EQ(tree.GetPrevSiblingItem(pump), nullptr);
    EXPECT_EQ(tree.GetNextItem(exchanger, TVGN_PARENT), area);
    EXPECT_EQ(tree.GetNextVisibleItem(area), second);   // collapsed: its children are not visible
    tree.Expand(area, TVE_EXPAND);
    EXPECT_EQ(tree.GetNextVisibleItem(area), pump);
    // Going up from Area 2 enters the open branch above it at its last child, not at Area 1
    // itself.
    EXPECT_EQ(tree.GetPrevVisibleItem(second), exchanger);
    EXPECT_EQ(tree.GetItemState(area, TVIS_EXPANDED), TVIS_EXPANDED);
}

TEST_F(TreeCtrlTest, SortingByTextOrByTheCallbackOnItemData)
{
    // Inserted as c, A, b so that the order after sorting cannot be the order of insertion.
    HTREEITEM c = Add("c-item", second, 30);
    HTREEITEM a = Add("A-item", second, 10);
    HTREEITEM b = Add("b-item", second, 20);
    ASSERT_TRUE(tree.SortChildren(second));
    EXPECT_EQ(tree.GetChildItem(second), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetNextSiblingItem(b), c);
    // The new item goes before b-item: past the shared start "b-i", with case set aside, n comes
    // before t.
    HTREEITEM sorted = tree.InsertItem("B-inserted", second, TVI_SORT);
    EXPECT_EQ(tree.GetPrevSiblingItem(sorted), a);
    EXPECT_EQ(tree.GetNextSiblingItem(sorted), b);

    TVSORTCB sort;
    sort.hParent = second;
    // The callback gets the items' data, not their handles. For 30 and 20 it returns -1, which
    // puts 30 first, so the order is descending.
    sort.lpfnCompare = [](LPARAM x, LPARAM y, LPARAM) { return x > y ? -1 : (x < y ? 1 : 0); };
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    EXPECT_EQ(tree.GetChildItem(second), c);
    EXPECT_EQ(tree.GetNextSiblingItem(c), b);
}

TEST_F(TreeCtrlTest, SiblingWalksStayRightAfterInsertsDeletesAndSortsMoveTheItems)
{
    const auto forward = [&] {
        std::vector<HTREEITEM> walked;
        for (HTREEITEM item = tree.GetChildItem(second); item; item = tree.GetNextSiblingItem(item))
            walked.push_back(item);
        return walked;
    };
    // Walks up from the last item but puts each one at the front, so the result reads from top to
    // bottom and can be compared with the same list as the forward walk.
    const auto backward = [&](HTREEITEM last) {
        std::vector<HTREEITEM> walked;
        for (HTREEITEM item = last; item; item = tree.GetPrevSiblingItem(item))
            walked.insert(walked.begin(), item);
        return walked;
    };
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(Add(("item " + std::to_string(i)).c_str(), second, 10 + i));
    // Walking once before the changes matters: a position the tree remembers from this walk would
    // be out of date after the insert, the delete and the sort below.
    ASSERT_EQ(forward(), items);   // every item has been walked past once

    const HTREEITEM front = tree.InsertItem("front", second, TVI_FIRST);
    tree.DeleteItem(items[2]);
    // The insert at the front moves items 0 and 1 down by one, while for items 3 and 4 it is
    // undone by the removal of item 2, so both kinds of shift are covered.
    const std::vector<HTREEITEM> shifted{front, items[0], items[1], items[3], items[4]};
    EXPECT_EQ(forward(), shifted);
    EXPECT_EQ(backward(items[4]), shifted);

    // A child is needed for the item to have something to expand; the sort must then carry the
    // open state along with it.
    Add("child", items[4], 99);
    tree.Expand(items[4], TVE_EXPAND);
    TVSORTCB sort;
    sort.hParent = second;
    sort.lpfnCompare = [](LPARAM x, LPARAM y, LPARAM) { return x > y ? -1 : (x < y ? 1 : 0); };
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    // The data are 14, 13, 11 and 10 in descending order, and the front item comes last because
    // its data was never set.
    const std::vector<HTREEITEM> sorted{items[4], items[3], items[1], items[0], front};
    EXPECT_EQ(forward(), sorted);
    EXPECT_EQ(backward(front), sorted);
    EXPECT_TRUE(tree.IsExpanded(items[4]));   // an expanded item stays so, the others closed
    EXPECT_FALSE(tree.IsExpanded(items[3]));
}

TEST_F(TreeCtrlTest, InsertingABatchPutsItsItemsInOrderUnderOneParentWithTheirImagesAndData)
{
    // Joins text and data as in "b1/21", so one comparison checks order, text and data together.
    const auto children = [&](HTREEITEM parent) {
        std::vector<std::string> walked;
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
            walked.push_back(tree.GetItemText(item).str() + "/" + std::to_string(tree.GetItemData(item)));
        return walked;
    };
    // Each entry holds the text, the image, the selected image and the data: b2 has images 7 and 8
    // and data 22, as read back below.
    const TVBATCHITEM fresh[] = {{"b1", 5, 6, 21}, {"b2", 7, 8, 22}, {"b3", 5, 6, 23}};
    HTREEITEM handles[3] = {};
    ASSERT_TRUE(tree.InsertItems(second, TVI_LAST, fresh, 3, handles));   // a parent without children
    EXPECT_EQ(children(second), (std::vector<std::string>{"b1/21", "b2/22", "b3/23"}));
    EXPECT_EQ(tree.GetChildItem(second), handles[0]);
    EXPECT_EQ(tree.GetPrevSiblingItem(handles[2]), handles[1]);
    EXPECT_EQ(tree.GetParentItem(handles[1]), second);
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(handles[1], image, selected));
    EXPECT_EQ(std::make_pair(image, selected), std::make_pair(7, 8));
    tree.Expand(second, TVE_EXPAND);
    EXPECT_EQ(tree.GetNextVisibleItem(second), handles[0]) << "the view knows of the batch";
    ASSERT_TRUE(tree.SetItemText(handles[2], "b3 renamed"));
    EXPECT_EQ(tree.GetItemText(handles[2]).str(), "b3 renamed");

    // Passing a sibling's handle as the position puts the whole batch right after it, between
    // P-101 and E-201, with x still ahead of y.
    const TVBATCHITEM between[] = {{"x", 0, 0, 31}, {"y", 0, 0, 32}};
    HTREEITEM more[2] = {};
    ASSERT_TRUE(tree.InsertItems(area, pump, between, 2, more));   // after a sibling
    EXPECT_EQ(children(area), (std::vector<std::string>{"P-101/2", "x/31", "y/32", "E-201/3"}));

    HTREEITEM none[2] = {};
    // A batch keeps the order it is given, so asking for sorted insertion is refused rather than
    // carried out in part.
    EXPECT_FALSE(tree.InsertItems(area, TVI_SORT, between, 2, none));
    tree.DeleteItem(more[0]);
    EXPECT_FALSE(tree.InsertItems(more[0], TVI_LAST, between, 2, none)) << "a deleted parent";
    // y is still there once: neither refused call left anything behind, and only the deleted x is
    // missing.
    EXPECT_EQ(children(area), (std::vector<std::string>{"P-101/2", "y/32", "E-201/3"}));
    // An empty batch counts as done, and with a count of 0 both pointers may be null.
    EXPECT_TRUE(tree.InsertItems(area, TVI_LAST, nullptr, 0, nullptr));
}

TEST_F(TreeCtrlTest, ChangesMadeWhileRedrawIsOffAreShownWhenItIsBack)
{
    owner.ShowWindow(SW_SHOW);
    // The exchanger has a row to measure only while its area is open.
    tree.Expand(area, TVE_EXPAND);
    RECT before{};
    ASSERT_TRUE(tree.GetItemRect(exchanger, &before, FALSE));

    tree.SetRedraw(FALSE);
    tree.SetItemText(pump, "P-101 with a longer label");
    tree.SetItemText(exchanger, "E-201 (evaluated)");
    EXPECT_EQ(tree.GetItemText(exchanger), "E-201 (evaluated)");   // the item has it at once
    RECT meanwhile{};
    ASSERT_TRUE(tree.GetItemRect(exchanger, &meanwhile, FALSE));   // places stay known meanwhile
    EXPECT_EQ(meanwhile.top, before.top);
    // This change comes after a rectangle was asked for with redrawing still off, so it has to be
    // shown in its turn even if that question made the tree catch up early.
    tree.SetItemText(second, "Area 2 renamed");
    tree.SetRedraw(TRUE);

    RECT label{};
    ASSERT_TRUE(tree.GetItemRect(second, &label, TRUE));
    UINT flags = 0;
    // The point is taken from the new label's rectangle, so this holds only if the layout and the
    // hit test agree about the renamed item.
    EXPECT_EQ(tree.HitTest(POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2}, &flags), second);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    RECT after{};
    ASSERT_TRUE(tree.GetItemRect(exchanger, &after, FALSE));
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(tree.GetItemText(pump), "P-101 with a longer label");
}

// Branches opened and closed while redrawing is off, in any order, show the same rows in the
// same places once it is back as when each was opened with redrawing on.
TEST_F(TreeCtrlTest, BranchesOpenedWhileRedrawIsOffShowTheirRowsWhenItIsBack)
{
    owner.ShowWindow(SW_SHOW);
    const HTREEITEM valve = Add("V-301", second, 5);
    const HTREEITEM third = Add("Area 3", TVI_ROOT, 6);
    const HTREEITEM tank = Add("T-401", third, 7);
    // Steps from the first root item through the visible ones and collects their data, so a row
    // that is missing, doubled or out of place shows in the list.
    const auto visibleRows = [&] {
        std::vector<LPARAM> rows;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextVisibleItem(item))
            rows.push_back(static_cast<LPARAM>(tree.GetItemData(item)));
        return rows;
    };

    tree.SetRedraw(FALSE);
    for (HTREEITEM branch : {third, second, area})   // bottom up: each opening above the others
        tree.Expand(branch, TVE_EXPAND);
    // Opened and closed again before redrawing returns, so its child must not appear although the
    // branch was open for a while.
    tree.Expand(second, TVE_COLLAPSE);
    EXPECT_TRUE(tree.IsExpanded(third) && tree.IsExpanded(area) && !tree.IsExpanded(second));
    tree.SetRedraw(TRUE);

    // 5, the valve under the closed Area 2, is the one number left out.
    EXPECT_EQ(visibleRows(), (std::vector<LPARAM>{1, 2, 3, 4, 6, 7}));
    RECT pumpRow{}, tankRow{};
    ASSERT_TRUE(tree.GetItemRect(pump, &pumpRow, FALSE));
    ASSERT_TRUE(tree.GetItemRect(tank, &tankRow, FALSE));
    // Below the pump come the exchanger, Area 2, Area 3 and then the tank. With rows 20 high the
    // tops would be 80 apart.
    EXPECT_EQ(tankRow.top - pumpRow.top, 4 * (pumpRow.bottom - pumpRow.top)) << "the tank is four rows below the pump";
    RECT hidden{};
    EXPECT_FALSE(tree.GetItemRect(valve, &hidden, FALSE)) << "a closed branch's rows are not shown";
}

TEST_F(TreeCtrlTest, StatesBoldCutAndCheckBoxes)
{
    // The check calls need this style, which the fixture's tree is created without.
    tree.ModifyStyle(0, TVS_CHECKBOXES);
    EXPECT_FALSE(tree.GetCheck(pump));
    ASSERT_TRUE(tree.SetCheck(pump));
    EXPECT_TRUE(tree.GetCheck(pump));
    // The first argument gives the states and the second the mask of those to change; a state
    // outside the mask stays as it was.
    tree.SetItemState(area, TVIS_BOLD | TVIS_CUT, TVIS_BOLD | TVIS_CUT);
    EXPECT_EQ(tree.GetItemState(area, TVIS_BOLD | TVIS_CUT), TVIS_BOLD | TVIS_CUT);
    ASSERT_TRUE(tree.SelectDropTarget(second));
    EXPECT_EQ(tree.GetDropHilightItem(), second);
    EXPECT_EQ(tree.GetItemState(second, TVIS_DROPHILITED), TVIS_DROPHILITED);
    // A null item clears the highlight, as at the end of a drag.
    tree.SelectDropTarget(nullptr);
    EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
}

TEST_F(TreeCtrlTest, HitTestingFindsTheLabelOfAShownItem)
{
    owner.ShowWindow(SW_SHOW);
    RECT label{};
    // TRUE asks for the label's rectangle alone; FALSE would give the whole row, whose middle may
    // lie beside the text.
    ASSERT_TRUE(tree.GetItemRect(second, &label, TRUE));
    UINT flags = 0;
    const POINT inside{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    EXPECT_EQ(tree.HitTest(inside, &flags), second);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    // With the tree 280 high and two closed areas in it, this point is in the empty part below the
    // rows.
    EXPECT_EQ(tree.HitTest(POINT{5, 270}, &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
}

TEST_F(TreeCtrlTest, EditingALabelAsksTheParentWhetherToTakeTheText)
{
    owner.ShowWindow(SW_SHOW);
    CEdit* edit = tree.EditLabel(second);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(tree.GetEditControl(), edit);
    edit->SetWindowText("Area Two");
    // FALSE means the edit is not cancelled, so the text is offered to the owner.
    ASSERT_TRUE(tree.EndEditLabelNow(FALSE));
    // Runs the event loop before the checks, so that whatever the end of the edit leaves queued is
    // done by then.
    velmar_test::RunEventsFor(20);
    EXPECT_EQ(tree.GetItemText(second).str(), "Area Two");
    EXPECT_EQ(tree.GetEditControl(), nullptr);

    owner.takeLabels = false;
    edit = tree.EditLabel(second);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("Refused");
    tree.EndEditLabelNow(FALSE);
    velmar_test::RunEventsFor(20);
    EXPECT_EQ(tree.GetItemText(second).str(), "Area Two");
    // The refused text is recorded as well: the owner was asked both times, and its answer alone
    // kept the old label.
    EXPECT_EQ(owner.labels, (std::vector<std::string>{"Area Two", "Refused"}));
}

// What a user resting the mouse at the point sees: the tooltip's text, empty for none.
QString TipAt(CTreeCtrl& tree, POINT at)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(tree.WndImpl().widget.data());
    QWidget* viewport = area->viewport();
    const QPoint local(at.x, at.y);
    // The help event is sent directly, which spares the wait a resting pointer would need. Its
    // local point is in viewport coordinates, the same ones the item rectangles use.
    QHelpEvent help(QEvent::ToolTip, local, viewport->mapToGlobal(local));
    QApplication::sendEvent(viewport, &help);
    // The text counts only while a tip is visible, so a tip that was never shown comes back as
    // empty.
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    // The tip fades out on a timer; the next question starts with none shown.
    QToolTip::hideText();
    velmar_test::RunEventsUntil([] { return !QToolTip::isVisible(); });
    return shown;
}

TEST_F(TreeCtrlTest, TheTooltipShowsACutLabelWholeUnlessItIsTakenAway)
{
    owner.ShowWindow(SW_SHOW);
    const char* longName = "Area 3 with a name far too long for the narrow tree to show it whole";
    const HTREEITEM cut = Add(longName, TVI_ROOT, 5);
    RECT cutRow{};
    RECT shortRow{};
    ASSERT_TRUE(tree.GetItemRect(cut, &cutRow, FALSE));
    ASSERT_TRUE(tree.GetItemRect(second, &shortRow, FALSE));
    // The middle of the long label could lie beyond the tree's 280 pixels, so the point is
    // measured 40 in from the row's left edge instead.
    const POINT onCut{cutRow.left + 40, (cutRow.top + cutRow.bottom) / 2};
    const POINT onShort{shortRow.left + 40, (shortRow.top + shortRow.bottom) / 2};

    CToolTipCtrl* own = tree.GetToolTips();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(TipAt(tree, onCut).toStdString(), longName);
    EXPECT_TRUE(TipAt(tree, onShort).isEmpty()) << "a label shown whole needs no tip";

    // A drag takes the tooltip away and gives it back.
    EXPECT_EQ(tree.SetToolTips(nullptr), own);
    EXPECT_EQ(tree.GetToolTips(), nullptr);
    EXPECT_TRUE(TipAt(tree, onCut).isEmpty());
    EXPECT_EQ(tree.SetToolTips(own), nullptr);
    own->Activate(FALSE);
    EXPECT_TRUE(TipAt(tree, onCut).isEmpty()) << "an inactive tooltip shows nothing";
    own->Activate(TRUE);
    EXPECT_FALSE(TipAt(tree, onCut).isEmpty());

    CTreeCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | TVS_NOTOOLTIPS, RECT{0, 0, 50, 50}, &owner, IDC_TREE + 1));
    EXPECT_EQ(plain.GetToolTips(), nullptr);
}

TEST_F(TreeCtrlTest, ADragImageNeedsTheTreesImageListAndShowsTheLabel)
{
    EXPECT_EQ(tree.CreateDragImage(pump), nullptr) << "no image list, no drag image";

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    tree.SetImageList(&images, TVSIL_NORMAL);
    EXPECT_EQ(tree.CreateDragImage(nullptr), nullptr);
    // The caller owns the returned image list and has to delete it, hence the unique_ptr.
    std::unique_ptr<CImageList> dragImage(tree.CreateDragImage(second));
    ASSERT_NE(dragImage, nullptr);
    EXPECT_EQ(dragImage->GetImageCount(), 1);
    RECT label{};
    owner.ShowWindow(SW_SHOW);
    ASSERT_TRUE(tree.GetItemRect(second, &label, TRUE));
    // At least, not exactly, because the picture may hold more than the label, such as the item's
    // image.
    EXPECT_GE(dragImage->GetImageSize().cx, label.right - label.left) << "the whole label is in the picture";
    EXPECT_GE(dragImage->GetImageSize().cy, label.bottom - label.top - 2);
    // The image list ends with this test while the tree lives until after TearDown, so the tree
    // has to let go of it first.
    tree.SetImageList(nullptr, TVSIL_NORMAL);
}

TEST_F(TreeCtrlTest, SeveralItemsAreSelectedInTheOrderChosenOnlyWithMultipleSelection)
{
    using Items = std::vector<HTREEITEM>;
    ASSERT_TRUE(tree.SelectItem(pump));
    // Here it succeeds by moving the single selection from the pump to Area 2, not by adding to
    // it.
    ASSERT_TRUE(tree.SetItemSelected(second, TRUE));
    EXPECT_EQ(tree.GetSelectedItems(), Items{second}) << "one item at a time without multiple selection";

    tree.EnableMultipleSelection();
    ASSERT_TRUE(tree.SelectItem(pump));
    EXPECT_EQ(tree.GetSelectedItems(), Items{pump});
    ASSERT_TRUE(tree.SetItemSelected(second, TRUE));
    ASSERT_TRUE(tree.SetItemSelected(exchanger, TRUE));
    // Area 2 is already selected; choosing it again neither doubles it nor moves it behind the
    // exchanger.
    ASSERT_TRUE(tree.SetItemSelected(second, TRUE));
    EXPECT_EQ(tree.GetSelectedItems(), (Items{pump, second, exchanger}));
    EXPECT_EQ(tree.GetSelectedItem(), pump) << "the focus stays where it was";
    EXPECT_EQ(tree.GetItemState(exchanger, TVIS_SELECTED), TVIS_SELECTED);

    ASSERT_TRUE(tree.SetItemSelected(pump, FALSE));
    EXPECT_EQ(tree.GetSelectedItems(), (Items{second, exchanger}));
    EXPECT_EQ(tree.GetItemState(pump, TVIS_SELECTED), 0U) << "the focused item taken out is not selected";
    // Setting the state bit is a second way into the same list, and it too adds at the end.
    tree.SetItemState(area, TVIS_SELECTED, TVIS_SELECTED);
    EXPECT_EQ(tree.GetSelectedItems(), (Items{second, exchanger, area}));
    ASSERT_TRUE(tree.DeleteItem(exchanger));
    EXPECT_EQ(tree.GetSelectedItems(), (Items{second, area})) << "a deleted item is no longer selected";

    ASSERT_TRUE(tree.SelectItem(second));
    EXPECT_EQ(tree.GetSelectedItems(), Items{second}) << "selecting an item selects it alone";
    EXPECT_FALSE(tree.SetItemSelected(nullptr, TRUE));
}

// A left click at a client point of the tree, with the modifier keys held; the tree takes the
// mouse on its viewport.
void ClickTreeItem(CTreeCtrl& tree, POINT at, Qt::KeyboardModifiers held)
{
    QWidget* viewport = qobject_cast<QAbstractScrollArea*>(tree.WndImpl().widget.data())->viewport();
    const QPointF local(at.x, at.y);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt reports the buttons held after the event: the left one on the press, none on the
        // release. The button that caused the event is the left one in both.
        const Qt::MouseButtons down = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, local, local, viewport->mapToGlobal(local), Qt::LeftButton, down, held);
        QApplication::sendEvent(viewport, &event);
    }
}

TEST_F(TreeCtrlTest, TheUserAddsItemsWithCtrlAndARangeWithShift)
{
    using Items = std::vector<HTREEITEM>;
    tree.EnableMultipleSelection();
    owner.ShowWindow(SW_SHOW);
    // Must come before the points are taken, since opening the area gives the pump a row and moves
    // Area 2 down.
    ASSERT_TRUE(tree.Expand(area, TVE_EXPAND));
    const auto middleOf = [this](HTREEITEM item) {
        RECT label{};
        EXPECT_TRUE(tree.GetItemRect(item, &label, TRUE));
        return POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    };
    const POINT onSecond = middleOf(second), onPump = middleOf(pump), onArea = middleOf(area);
    ClickTreeItem(tree, onSecond, Qt::NoModifier);
    ClickTreeItem(tree, onPump, Qt::ControlModifier);
    EXPECT_EQ(tree.GetSelectedItems(), (Items{second, pump}));
    ClickTreeItem(tree, onSecond, Qt::ControlModifier);
    EXPECT_EQ(tree.GetSelectedItems(), Items{pump}) << "Ctrl and a click takes a selected item out";
    // This plain click selects the pump alone and makes it the start of the range that the Shift
    // click ends.
    ClickTreeItem(tree, onPump, Qt::NoModifier);
    ClickTreeItem(tree, onArea, Qt::ShiftModifier);
    EXPECT_EQ(tree.GetSelectedItems().size(), 2U) << "the range from the pump up to its area";
    EXPECT_EQ(tree.GetItemState(area, TVIS_SELECTED), TVIS_SELECTED);
    // The exchanger is below the pump, and the range runs upward, so it stays out.
    EXPECT_EQ(tree.GetItemState(exchanger, TVIS_SELECTED), 0U);
    ClickTreeItem(tree, onSecond, Qt::NoModifier);
    EXPECT_EQ(tree.GetSelectedItems(), Items{second});
}

// A tree that keeps the mouse messages it hears; the release ends its capture, as a drag's does.
class MouseHearingTree : public CTreeCtrl
{
public:
    struct Heard
    {
        UINT message;
        int x, y;
        // Lets the tests compare whole vectors of messages, order included.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;

protected:
    // The handlers record and do not call the base class; a click outside a capture still selects,
    // as the test below checks.
    void OnLButtonDown(UINT, CPoint point) { heard.push_back({WM_LBUTTONDOWN, point.x, point.y}); }
    void OnMouseMove(UINT, CPoint point) { heard.push_back({WM_MOUSEMOVE, point.x, point.y}); }
    void OnLButtonUp(UINT, CPoint point)
    {
        heard.push_back({WM_LBUTTONUP, point.x, point.y});
        // Ended after the release is recorded, so the release itself is still heard under the
        // capture.
        ReleaseCapture();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MouseHearingTree, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST_F(TreeCtrlTest, TheMouseOnTheItemsReachesTheWindowAndWhileItHoldsTheCaptureOnlyTheWindow)
{
    using Heard = MouseHearingTree::Heard;
    MouseHearingTree hearing;
    // It covers the fixture's tree, which does no harm because the events are sent to this tree's
    // own viewport and not through the screen.
    ASSERT_TRUE(hearing.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 280, 280}, &owner, IDC_TREE + 1));
    const HTREEITEM first = hearing.InsertItem("First", TVI_ROOT);
    const HTREEITEM other = hearing.InsertItem("Other", TVI_ROOT);
    owner.ShowWindow(SW_SHOW);
    hearing.ShowWindow(SW_SHOW);
    const auto middleOf = [&hearing](HTREEITEM item) {
        RECT label{};
        EXPECT_TRUE(hearing.GetItemRect(item, &label, TRUE));
        return POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    };
    const POINT onFirst = middleOf(first), onOther = middleOf(other);
    QWidget* items = qobject_cast<QAbstractScrollArea*>(hearing.WndImpl().widget.data())->viewport();
    EXPECT_EQ(platform::MouseWidget(hearing), items) << "the capture grabs where the items' mouse events come";

    ClickTreeItem(hearing, onFirst, Qt::NoModifier);
    // One press and one release exactly: a message passed on both by the viewport and by the tree
    // would show up twice here.
    EXPECT_EQ(hearing.heard, (std::vector<Heard>{{WM_LBUTTONDOWN, onFirst.x, onFirst.y}, {WM_LBUTTONUP, onFirst.x, onFirst.y}}));
    EXPECT_EQ(hearing.GetSelectedItem(), first) << "the tree still acts on a click";

    // Held: a press, a move and the release on the other item are the window's alone.
    hearing.heard.clear();
    // From here to the release the items' own handling must see nothing, or the press on the other
    // item would select it and break a drag.
    hearing.SetCapture();
    const QPointF at(onOther.x, onOther.y);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, items->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(items, &press);
    // A move is caused by no button, but the left one is still held, as during a drag.
    QMouseEvent move(QEvent::MouseMove, at, at, items->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(items, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, items->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(items, &release);
    EXPECT_EQ(hearing.heard, (std::vector<Heard>{{WM_LBUTTONDOWN, onOther.x, onOther.y},
                                                  {WM_MOUSEMOVE, onOther.x, onOther.y},
                                                  {WM_LBUTTONUP, onOther.x, onOther.y}}));
    EXPECT_EQ(hearing.GetSelectedItem(), first) << "the tree left the held mouse alone";
    // OnLButtonUp gave the capture back, so the click that follows is an ordinary one.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    ClickTreeItem(hearing, onOther, Qt::NoModifier);
    EXPECT_EQ(hearing.GetSelectedItem(), other) << "released, the tree takes clicks again";
    // The window is destroyed while the local object is still whole, and before the owner goes in
    // TearDown.
    hearing.DestroyWindow();
}

TEST_F(TreeCtrlTest, TheWindowAtAScreenPointIsTheInnermostShownThere)
{
    owner.ShowWindow(SW_SHOW);
    RECT label{};
    ASSERT_TRUE(tree.GetItemRect(second, &label, TRUE));
    POINT onTree{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    // Client points are turned into screen points in place, and the later checks use the converted
    // values.
    ASSERT_TRUE(ClientToScreen(tree.m_hWnd, &onTree));
    EXPECT_EQ(WindowFromPoint(onTree), &tree);
    // Outside the tree's 280 by 280 but still within the owner, so no child covers the point.
    POINT besideTree{290, 290};
    ASSERT_TRUE(ClientToScreen(owner.m_hWnd, &besideTree));
    EXPECT_EQ(WindowFromPoint(besideTree), &owner);
    EXPECT_EQ(WindowFromPoint(POINT{-20000, -20000}), nullptr);
    owner.ShowWindow(SW_HIDE);
    // The same screen point that found the tree before; hiding the owner hides the tree with it.
    EXPECT_EQ(WindowFromPoint(onTree), nullptr) << "a hidden window is not at any point";
}

} // namespace
