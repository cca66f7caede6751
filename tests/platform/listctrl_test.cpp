// The list control: items, columns and data; what it tells its parent; sorting, finding, check
// boxes and owner data.
#include "platform/dialog.h"
#include "platform/dlgtemplate.h"
#include "platform/listctrl.h"

#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog with a report list is opened, the list is changed by calls or by a scripted user, and
// its answers are compared with the notices the dialog received. Each notice passes through the
// message map to a handler that copies its values into a vector of ItemsDialog. Ordinary rows
// carry the data 100, 101 and 102, which identifies a row after it has moved. The fixture
// registers a plain report template before each test; one that needs another style registers again
// before opening the dialog.
constexpr UINT kListDialogId = 9101;
constexpr int IDC_ITEMS = 1200;

void RegisterListDialog(DWORD listStyle)
{
    platform::DialogTemplate t;
    t.id = kListDialogId;
    t.caption = "Items";
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 220;
    t.cy = 140;
    // The list is made by its window class name, and its style goes in here because a style such
    // as LVS_OWNERDATA has to be present when the control is created.
    t.items = {
        platform::dlg::Control("", IDC_ITEMS, "SysListView32", listStyle | WS_BORDER | WS_TABSTOP, 7, 7, 150, 120),
        platform::dlg::DefPushButton("OK", IDOK, 163, 7, 50, 14),
        platform::dlg::PushButton("Cancel", IDCANCEL, 163, 24, 50, 14),
    };
    platform::RegisterDialogTemplate(t);
}

// One state notice, copied out because the control's structure lasts only for the call. The states
// are sets of bits, so the tests mask out the bit they mean before comparing.
struct Change
{
    int item;
    UINT oldState;
    UINT newState;
    LPARAM data;
};

// A dialog with a report list of equipment, keeping what its list tells it.
class ItemsDialog : public CDialog
{
public:
    ItemsDialog() : CDialog(kListDialogId) {}

    CListCtrl m_list;
    std::vector<Change> changes;
    std::vector<int> clicks;
    std::vector<int> doubleClicks;
    // Holds the data of the deleted items, not their indexes, which shift as rows go.
    std::vector<LPARAM> deleted;
    // The dialog's answer when all items are about to be deleted: true asks the list not to send a
    // notice for each one.
    bool spareDeleteNotices = false;
    std::vector<std::string> ownerTexts;   // what an owner-data list shows

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_ITEMS, m_list); }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, "Tag", LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, "Cost", LVCFMT_RIGHT, 60);
        // An owner-data list is given a row count and no rows, so the filling below is skipped.
        // The count is taken from ownerTexts, which must therefore be filled before the dialog is
        // created.
        if (m_list.GetStyle() & LVS_OWNERDATA) {
            m_list.SetItemCount(static_cast<int>(ownerTexts.size()));
            return TRUE;
        }
        const char* tags[] = {"P-101", "E-201", "C-301"};
        for (int i = 0; i < 3; ++i) {
            // The returned index is used for the other calls, so the text and data land on the row
            // just made: i = 1 gives E-201, cost 2000 and data 101.
            const int item = m_list.InsertItem(i, tags[i]);
            m_list.SetItemText(item, 1, std::to_string((i + 1) * 1000).c_str());
            m_list.SetItemData(item, static_cast<DWORD_PTR>(100 + i));
        }
        return TRUE;
    }

    void OnItemChanged(NMHDR* hdr, LRESULT*)
    {
        // NMHDR is the first member of the larger structure, which makes this cast valid for a
        // list view notice.
        auto* change = reinterpret_cast<NMLISTVIEW*>(hdr);
        // The same notice also reports changes of text or data; those are left out, so `changes`
        // holds state changes alone.
        if (change->uChanged & LVIF_STATE)
            changes.push_back(Change{change->iItem, change->uOldState, change->uNewState, change->lParam});
    }
    void OnClick(NMHDR* hdr, LRESULT*) { clicks.push_back(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem); }
    void OnDoubleClick(NMHDR* hdr, LRESULT*) { doubleClicks.push_back(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem); }
    void OnDeleteItem(NMHDR* hdr, LRESULT*) { deleted.push_back(reinterpret_cast<NMLISTVIEW*>(hdr)->lParam); }
    // The list reads its answer through `result`.
    void OnDeleteAll(NMHDR*, LRESULT* result) { *result = spareDeleteNotices ? TRUE : FALSE; }
    void OnGetDispInfo(NMHDR* hdr, LRESULT*)
    {
        LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(hdr)->item;
        // The list may ask for something other than text, and an index outside ownerTexts must not
        // be read. In both cases the structure is left as it came.
        if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || item.iItem >= static_cast<int>(ownerTexts.size()))
            return;
        const std::string text = item.iSubItem == 0 ? ownerTexts[static_cast<std::size_t>(item.iItem)] : "n/a";
        // Writes into the buffer supplied by the control, cutting a long text to cchTextMax with
        // its terminating null included.
        snprintf(item.pszText, static_cast<std::size_t>(item.cchTextMax), "%s", text.c_str());
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ItemsDialog, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ITEMS, &ItemsDialog::OnItemChanged)
    ON_NOTIFY(NM_CLICK, IDC_ITEMS, &ItemsDialog::OnClick)
    ON_NOTIFY(NM_DBLCLK, IDC_ITEMS, &ItemsDialog::OnDoubleClick)
    ON_NOTIFY(LVN_DELETEITEM, IDC_ITEMS, &ItemsDialog::OnDeleteItem)
    ON_NOTIFY(LVN_DELETEALLITEMS, IDC_ITEMS, &ItemsDialog::OnDeleteAll)
    ON_NOTIFY(LVN_GETDISPINFO, IDC_ITEMS, &ItemsDialog::OnGetDispInfo)
END_MESSAGE_MAP()

class ListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        RegisterListDialog(LVS_REPORT | LVS_SHOWSELALWAYS);
    }
    void TearDown() override
    {
        // A dialog run by DoModal has no window left by now; one opened by Open still has.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }

    void Open()
    {
        ASSERT_TRUE(dialog.Create(kListDialogId));
        // Filling the list can send notices of its own. Clearing them makes changes[0] the first
        // effect of the test's own action.
        dialog.changes.clear();
    }

    ItemsDialog dialog;
};

TEST_F(ListCtrlTest, ASelectionChangeTellsTheParentTheItemItsDataAndBothStates)
{
    Open();
    CListCtrl& list = dialog.m_list;
    // The last argument is the mask of bits to change, so other state bits of the item stay as
    // they are.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(dialog.changes.size(), 1u);
    const Change& change = dialog.changes[0];
    EXPECT_EQ(change.item, 1);
    EXPECT_EQ(change.data, 101);
    EXPECT_EQ(change.oldState & LVIS_SELECTED, 0u);
    EXPECT_EQ(change.newState & LVIS_SELECTED, LVIS_SELECTED);

    // Moving the selection in a single-selection way: the old item hears it lost it.
    dialog.changes.clear();
    list.ModifyStyle(0, LVS_SINGLESEL);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // The notices come in order: item 1 loses the selection first, then item 2 gains it.
    ASSERT_EQ(dialog.changes.size(), 2u);
    EXPECT_EQ(dialog.changes[0].item, 1);
    EXPECT_EQ(dialog.changes[0].newState & LVIS_SELECTED, 0u);
    EXPECT_EQ(dialog.changes[1].item, 2);
    EXPECT_EQ(dialog.changes[1].data, 102);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(ListCtrlTest, TheUserPickingAnItemIsNotifiedWithItsData)
{
    velmar_test::ScriptedDialogs dialogs;
    dialogs->DriveNextDialog(platform::DialogActions().Select(IDC_ITEMS, 2).DoubleClick(IDC_ITEMS, 0).Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    bool sawItem2 = false;
    // Searches for the notice instead of indexing, since DoModal doesn't go through Open and the
    // vector may also hold notices from filling the list and from the double click.
    for (const Change& change : dialog.changes)
        if (change.item == 2 && (change.newState & LVIS_SELECTED) && change.data == 102)
            sawItem2 = true;
    EXPECT_TRUE(sawItem2);
    EXPECT_EQ(dialog.doubleClicks, std::vector<int>{0});
    EXPECT_EQ(dialogs->Driven().back().shown.Find(IDC_ITEMS)->items,
              (std::vector<CString>{"P-101", "E-201", "C-301"}));
}

TEST_F(ListCtrlTest, ColumnsHoldTheSubitemTextsAndDeletingOneShiftsTheRest)
{
    Open();
    CListCtrl& list = dialog.m_list;
    EXPECT_EQ(list.GetItemText(1, 0).str(), "E-201");
    EXPECT_EQ(list.GetItemText(1, 1).str(), "2000");
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    char heading[16] = {};
    HDITEM item;
    // The mask names the fields to fill in; the text goes into the caller's buffer, limited by
    // cchTextMax.
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = heading;
    item.cchTextMax = sizeof heading;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(1, &item));
    EXPECT_STREQ(heading, "Cost");
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);

    // Inserting at 1 pushes Cost to column 2, and its texts move with it. Deleting the new column
    // brings them back to 1.
    list.InsertColumn(1, "Area", LVCFMT_LEFT, 40);
    list.SetItemText(1, 1, "A1");
    EXPECT_EQ(list.GetItemText(1, 2).str(), "2000");
    ASSERT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemText(1, 1).str(), "2000");
    EXPECT_FALSE(list.SetItemText(1, 5, "beyond the columns"));
}

// Receives the data of two items, not their indexes. A negative answer puts `a` first, so 102
// against 100 gives -1 and the larger value leads. Comparing avoids the overflow that subtracting
// and narrowing to int could cause.
int ByDataDescending(LPARAM a, LPARAM b, LPARAM)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

TEST_F(ListCtrlTest, SortingByTheCallbackKeepsTheSelectionOnItsItem)
{
    Open();
    CListCtrl& list = dialog.m_list;
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The data order becomes 102, 101, 100, so P-101 goes from row 0 to row 2, and the selection
    // and focus must go with it.
    ASSERT_TRUE(list.SortItems(&ByDataDescending, 0));
    EXPECT_EQ(list.GetItemText(0, 0).str(), "C-301");
    EXPECT_EQ(list.GetItemText(2, 0).str(), "P-101");
    EXPECT_EQ(list.GetItemData(2), 100u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    POSITION pos = list.GetFirstSelectedItemPosition();
    // The call returns the item at `pos` and moves `pos` on; null afterwards means that no further
    // item is selected.
    EXPECT_EQ(list.GetNextSelectedItem(pos), 2);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(ListCtrlTest, FindingByTextBeginningOrData)
{
    Open();
    CListCtrl& list = dialog.m_list;
    LVFINDINFO find;
    find.flags = LVFI_STRING;
    find.psz = "e-201";
    EXPECT_EQ(list.FindItem(&find), 1);
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = "C";
    EXPECT_EQ(list.FindItem(&find), 2);
    find.psz = "P";
    // The search starts after item 0, so P-101 itself is not reached. With LVFI_WRAP it goes round
    // to the top and finds it.
    EXPECT_EQ(list.FindItem(&find, 0), -1);
    find.flags |= LVFI_WRAP;
    EXPECT_EQ(list.FindItem(&find, 0), 0);
    // Assigned, not added, so the text flags are dropped and only the data is compared.
    find.flags = LVFI_PARAM;
    find.lParam = 102;
    EXPECT_EQ(list.FindItem(&find), 2);
}

TEST_F(ListCtrlTest, CheckBoxesAreTheStateImageAndTheirChangesAreNotified)
{
    Open();
    CListCtrl& list = dialog.m_list;
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_FALSE(list.GetCheck(0));
    ASSERT_TRUE(list.SetCheck(0));
    EXPECT_TRUE(list.GetCheck(0));
    ASSERT_EQ(dialog.changes.size(), 1u);
    // State image 1 is the empty box and 2 the ticked one. The index sits in bits 12 to 15, so the
    // expected value is 2 << 12 = 0x2000.
    EXPECT_EQ(dialog.changes[0].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
    EXPECT_EQ(dialog.changes[0].data, 100);
}

TEST_F(ListCtrlTest, DeletingTellsTheParentOfEachItemUnlessItAsksNotTo)
{
    Open();
    CListCtrl& list = dialog.m_list;
    ASSERT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(dialog.deleted, std::vector<LPARAM>{101});
    EXPECT_EQ(list.GetItemText(1, 0).str(), "C-301");
    ASSERT_TRUE(list.DeleteAllItems());
    // The list reports the remaining items from the top, adding 100 and 102 to the earlier 101.
    EXPECT_EQ(dialog.deleted, (std::vector<LPARAM>{101, 100, 102}));
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_FALSE(list.DeleteItem(0));

    // A row is needed here: deleting from an empty list would send no notices whatever the dialog
    // answered.
    list.InsertItem(0, "X");
    dialog.deleted.clear();
    dialog.spareDeleteNotices = true;
    list.DeleteAllItems();
    EXPECT_TRUE(dialog.deleted.empty());
}

TEST_F(ListCtrlTest, AnOwnerDataListAsksItsParentForEveryText)
{
    // Takes the place of the template registered by SetUp, and must do so before Open creates the
    // control.
    RegisterListDialog(LVS_REPORT | LVS_OWNERDATA);
    for (int i = 0; i < 500; ++i)
        dialog.ownerTexts.push_back("Stream " + std::to_string(i));
    Open();
    CListCtrl& list = dialog.m_list;
    EXPECT_EQ(list.GetItemCount(), 500);
    EXPECT_EQ(list.GetItemText(321, 0).str(), "Stream 321");
    EXPECT_EQ(list.GetItemText(321, 1).str(), "n/a");
    dialog.ownerTexts[321] = "Renamed";
    EXPECT_EQ(list.GetItemText(321, 0).str(), "Renamed");   // nothing is kept by the list
    EXPECT_EQ(list.InsertItem(0, "refused"), -1);
    LVFINDINFO find;
    find.flags = LVFI_STRING;
    find.psz = "Stream 7";
    // The list stores no texts, so the match has to be made against those its parent supplies.
    EXPECT_EQ(list.FindItem(&find), 7);
}

} // namespace
