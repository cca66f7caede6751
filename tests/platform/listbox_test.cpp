// The list box: several selected items, item data that follows its item through sorting and
// deletion, owner-drawn items, finding the item under a point, and the check list box.
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dlgtemplate.h"
#include "platform/paintdc.h"

#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A dialog template with a list box of the wanted style is registered under one id, then a
// NamesDialog is opened around a list object that the test owns. The dialog fills the list with
// four names as it starts and counts the notices the list sends, which lets the tests tell the
// program's changes from the user's. Registration has to come before Create or DoModal, because
// the dialog names its template by id alone. Calls then go straight to the list, or through a
// scripted user when notices are wanted.
constexpr UINT kListBoxDialogId = 9111;
constexpr int IDC_NAMES = 1250;

// The tests call this again with other styles under the same id and rely on the latest
// registration being the one in force.
void RegisterListBoxDialog(DWORD listStyle)
{
    platform::DialogTemplate t;
    t.id = kListBoxDialogId;
    t.caption = "Names";
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 200;
    t.cy = 120;
    // LBS_NOTIFY is added to whatever style the test asks for, since a list box without it doesn't
    // report selection changes to its parent.
    t.items = {
        platform::dlg::ListBox(IDC_NAMES, 7, 7, 120, 100, listStyle | LBS_NOTIFY | WS_BORDER | WS_TABSTOP),
        platform::dlg::DefPushButton("OK", IDOK, 143, 7, 50, 14),
        platform::dlg::PushButton("Cancel", IDCANCEL, 143, 24, 50, 14),
    };
    platform::RegisterDialogTemplate(t);
}

constexpr COLORREF kSelectedFill = RGB(0, 0, 200);
constexpr COLORREF kPlainFill = RGB(0, 200, 0);

// Draws each item as a solid block: blue when selected, green otherwise, and keeps what it
// was asked to draw.
class BlockListBox : public CListBox
{
public:
    struct Drawn
    {
        UINT item;
        DWORD_PTR data;
        bool selected;
    };
    std::vector<Drawn> drawn;

    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        // The values are copied because the structure belongs to the caller. itemState is a set of
        // bits, so selection is tested by its own bit; others, such as focus, may be set with it.
        drawn.push_back({dis->itemID, dis->itemData, (dis->itemState & ODS_SELECTED) != 0});
        // The wrapper stands for a device context owned by the caller, so it is not deleted here.
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? kSelectedFill : kPlainFill);
    }
};

// A dialog whose list is given to it, so that one dialog serves every kind of list.
class NamesDialog : public CDialog
{
public:
    explicit NamesDialog(CListBox& names) : CDialog(kListBoxDialogId), m_names(names) {}

    // Held by reference, so the list has to outlive the dialog; the tests declare the list first.
    CListBox& m_names;
    int selectionChanges = 0;
    int checkChanges = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The base class runs the data exchange that attaches m_names to its control. Adding
        // strings before this call would find no window behind the list.
        CDialog::OnInitDialog();
        // Without LBS_SORT these keep their order, so Pump is item 0 and Drum item 3; the tests'
        // indexes count on that.
        for (const char* name : {"Pump", "Exchanger", "Column", "Drum"})
            m_names.AddString(name);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_NAMES, m_names); }
    void OnSelChange() { ++selectionChanges; }
    void OnCheckChange() { ++checkChanges; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NamesDialog, CDialog)
    ON_LBN_SELCHANGE(IDC_NAMES, &NamesDialog::OnSelChange)
    ON_CLBN_CHKCHANGE(IDC_NAMES, &NamesDialog::OnCheckChange)
END_MESSAGE_MAP()

class ListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { velmar_test::EnsureGui(); }

    // The dialog is modeless, so the test carries on with a live list and ends it with
    // DestroyWindow.
    static void Open(NamesDialog& dialog, DWORD listStyle)
    {
        RegisterListBoxDialog(listStyle);
        ASSERT_TRUE(dialog.Create(kListBoxDialogId));
    }

    // Asks for at most `max` indexes and trims the buffer to the number returned. An error answer
    // is negative and gives an empty vector; with items 1 and 3 selected and a maximum of 1, the
    // result is {1}.
    static std::vector<int> SelectedItems(const CListBox& list, int max = 10)
    {
        std::vector<int> items(static_cast<size_t>(max), -1);
        const int count = list.GetSelItems(max, items.data());
        items.resize(count < 0 ? 0 : static_cast<size_t>(count));
        return items;
    }
};

TEST_F(ListBoxTest, SeveralSelectedItemsComeBackInOrderAndUpToTheMaximum)
{
    CListBox list;
    NamesDialog dialog(list);
    Open(dialog, LBS_EXTENDEDSEL);

    // Item 3 is selected before item 1 so that the ascending answer below can't be mistaken for
    // the order of selection.
    EXPECT_EQ(list.SetSel(3), 0);
    EXPECT_EQ(list.SetSel(1), 0);
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_EQ(SelectedItems(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(SelectedItems(list, 1), std::vector<int>{1}) << "the buffer's size limits the answer";
    EXPECT_GT(list.GetSel(3), 0);
    EXPECT_EQ(list.GetSel(2), 0);
    EXPECT_EQ(list.SetCurSel(0), LB_ERR) << "a list of several selections has no single current one";
    EXPECT_EQ(list.SetSel(9), LB_ERR);

    // Index -1 stands for the whole list, so one call selects all four items and the next clears
    // them.
    list.SetSel(-1, TRUE);
    EXPECT_EQ(list.GetSelCount(), 4);
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(dialog.selectionChanges, 0) << "the program's own changes are not the user's";

    dialog.DestroyWindow();

    // The user adds to the selection; the parent hears it.
    velmar_test::ScriptedDialogs dialogs;
    CListBox pickedList;
    NamesDialog picked(pickedList);
    std::vector<int> seen;
    // The script has to be queued before DoModal, which doesn't return until the click on OK. The
    // selection is read inside the script, while the list still has its window. The template is
    // the multiple-selection one registered by Open above.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Select(IDC_NAMES, 0)
                                 .Select(IDC_NAMES, 2)
                                 .Then([&](CObject*, platform::DialogDriver&) { seen = SelectedItems(pickedList); })
                                 .Click(IDOK));
    EXPECT_EQ(picked.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    EXPECT_EQ(picked.selectionChanges, 2);
}

TEST_F(ListBoxTest, SingleSelectionListsAnswerNoSelectionCount)
{
    CListBox list;
    NamesDialog dialog(list);
    Open(dialog, 0);
    EXPECT_EQ(list.GetSelCount(), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.SetCurSel(7), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), LB_ERR) << "a bad index clears the selection";
    EXPECT_EQ(list.SetCurSel(-1), LB_OKAY);
    dialog.DestroyWindow();
}

TEST_F(ListBoxTest, ItemDataStaysWithItsItemThroughSortingAndDeletion)
{
    CListBox list;
    NamesDialog dialog(list);
    RegisterListBoxDialog(LBS_SORT);
    ASSERT_TRUE(dialog.Create(kListBoxDialogId));
    // Drops the four names added by OnInitDialog, leaving just the items added below.
    list.ResetContent();
    struct Named
    {
        const char* name;
        DWORD_PTR data;
    };
    // AddString returns the sorted place, which is where the data must go. The calls return 0, 0,
    // 1 and 1: Column pushes pump down, exchanger goes between them, and Drum goes in before
    // exchanger.
    for (const Named& item : {Named{"pump", 1}, Named{"Column", 2}, Named{"exchanger", 3}, Named{"Drum", 4}})
        list.SetItemData(list.AddString(item.name), item.data);

    // Sorted without regard to case; each item keeps its data.
    std::vector<CString> texts;
    std::vector<DWORD_PTR> data;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.push_back(text);
        data.push_back(list.GetItemData(i));
    }
    EXPECT_EQ(texts, (std::vector<CString>{"Column", "Drum", "exchanger", "pump"}));
    EXPECT_EQ(data, (std::vector<DWORD_PTR>{2, 4, 3, 1}));

    // The answer is the number of items left. Drum was item 1, so exchanger moves up to 1 and
    // brings its data, 3, along; index 3 is then past the end.
    EXPECT_EQ(list.DeleteString(1), 3);
    EXPECT_EQ(list.GetItemData(1), 3u);
    EXPECT_EQ(list.DeleteString(3), LB_ERR);
    EXPECT_EQ(list.FindString(-1, "EX"), 1) << "found by its beginning, without regard to case";
    EXPECT_EQ(list.FindStringExact(-1, "ex"), LB_ERR);
    EXPECT_EQ(list.FindStringExact(-1, "PUMP"), 2);
    dialog.DestroyWindow();
}

TEST_F(ListBoxTest, OwnerDrawnItemsAreDrawnByTheControlWithTheirDataAndSelection)
{
    BlockListBox list;
    NamesDialog dialog(list);
    Open(dialog, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    list.SetItemData(2, 77);
    list.SetCurSel(2);
    dialog.ShowWindow(SW_SHOW);

    RECT selected{};
    RECT plain{};
    ASSERT_NE(list.GetItemRect(2, &selected), LB_ERR);
    ASSERT_NE(list.GetItemRect(0, &plain), LB_ERR);
    CRect client;
    list.GetClientRect(&client);
    CRect outer;
    list.GetWindowRect(&outer);
    CImageDC picture(outer.Width(), outer.Height());
    // Forgets the drawing caused by showing the dialog, so that the checks below see what
    // PrintWindow asked for.
    list.drawn.clear();
    ASSERT_TRUE(PrintWindow(list.m_hWnd, picture.m_hDC));

    // Guards against a loop that passes because nothing, or not item 2, was drawn.
    bool sawSelectedItem = false;
    for (const BlockListBox::Drawn& drawn : list.drawn)
        if (drawn.item == 2) {
            sawSelectedItem = true;
            EXPECT_EQ(drawn.data, 77u);
            EXPECT_TRUE(drawn.selected);
        } else {
            EXPECT_FALSE(drawn.selected) << "item " << drawn.item;
        }
    EXPECT_TRUE(sawSelectedItem);
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    // PrintWindow renders the window's frame too; the item rectangles are client coordinates.
    POINT inSelected = centre(selected);
    POINT inPlain = centre(plain);
    // Half the difference in width is one border: an outer width of 104 and a client width of 100
    // give 2. Using it for y as well holds while the borders are equal on all sides and no scroll
    // bar takes room.
    const int frame = (outer.Width() - client.Width()) / 2;
    EXPECT_EQ(picture.GetDevicePixel(inSelected.x + frame, inSelected.y + frame), kSelectedFill);
    EXPECT_EQ(picture.GetDevicePixel(inPlain.x + frame, inPlain.y + frame), kPlainFill);
    dialog.DestroyWindow();
}

TEST_F(ListBoxTest, AnOwnerDrawnListWithoutStringsKeepsThePointerAsData)
{
    const char* kept = "Vessel";
    for (const DWORD style : {DWORD(LBS_OWNERDRAWFIXED), DWORD(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS), DWORD(0)}) {
        // The style is fixed when the control is created, so each turn needs a new list and
        // dialog.
        CListBox list;
        NamesDialog dialog(list);
        Open(dialog, style);
        const int index = list.AddString(kept);
        // Only owner drawing without LBS_HASSTRINGS stores the pointer itself as the item's data.
        // The literal lives as long as the program, so the stored pointer stays valid; the other
        // two styles leave the data at 0.
        EXPECT_EQ(list.GetItemData(index), style == LBS_OWNERDRAWFIXED ? reinterpret_cast<DWORD_PTR>(kept) : 0u)
            << style;
        CString text;
        list.GetText(index, text);
        EXPECT_EQ(text.str(), kept);
        dialog.DestroyWindow();
    }
}

TEST_F(ListBoxTest, ThePointFindsItsItemOrTheNearestOne)
{
    CListBox list;
    NamesDialog dialog(list);
    Open(dialog, 0);
    RECT third{};
    ASSERT_NE(list.GetItemRect(2, &third), LB_ERR);
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(POINT{third.left + 2, third.top + 1}, outside), 2u);
    EXPECT_FALSE(outside);

    RECT last{};
    list.GetItemRect(3, &last);
    // Twenty units below the last item there is nothing to hit, so the nearest item is returned
    // and the flag tells that the point missed it.
    EXPECT_EQ(list.ItemFromPoint(POINT{last.left + 2, last.bottom + 20}, outside), 3u);
    EXPECT_TRUE(outside);
    list.ResetContent();
    // An empty list also answers 0, so the index alone doesn't prove that an item exists; the flag
    // has to be read with it.
    EXPECT_EQ(list.ItemFromPoint(POINT{2, 2}, outside), 0u);
    EXPECT_TRUE(outside);
    dialog.DestroyWindow();
}

TEST_F(ListBoxTest, CheckListItemsKeepTheirChecksAndEnabledState)
{
    CCheckListBox list;
    NamesDialog dialog(list);
    // A check list box paints its own boxes and texts, hence the owner-drawn style together with
    // stored strings.
    Open(dialog, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    EXPECT_EQ(list.GetCheckStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));
    list.SetCheck(1, BST_CHECKED);
    EXPECT_EQ(list.GetCheck(1), BST_CHECKED);
    EXPECT_EQ(list.GetCheck(0), BST_UNCHECKED);
    // Inserting at the front moves the checked Exchanger from 1 to 2, and the new item starts
    // unchecked.
    list.InsertString(0, "Vessel");
    EXPECT_EQ(list.GetCheck(2), BST_CHECKED) << "the check moves with its item";
    EXPECT_EQ(list.GetCheck(0), BST_UNCHECKED);

    // The three-state style is set before the indeterminate check is asked for. Item 3 is now
    // Column, because of the insertion.
    list.SetCheckStyle(BS_AUTO3STATE);
    list.SetCheck(3, BST_INDETERMINATE);
    EXPECT_EQ(list.GetCheck(3), BST_INDETERMINATE);
    list.Enable(3, FALSE);
    EXPECT_FALSE(list.IsEnabled(3));
    EXPECT_TRUE(list.IsEnabled(2));
    EXPECT_EQ(dialog.checkChanges, 0) << "the program's own checks are not the user's";
    dialog.DestroyWindow();
}

} // namespace
