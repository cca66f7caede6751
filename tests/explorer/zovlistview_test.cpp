// The component list view: cost texts, the column descriptors, cells, sorting by a header, the
// column settings kept per mode, the remembered row and the last-active pointer.
#include "controller/viewops.h"
#include "tree_fixture.h"

#include "basis/projbasisview.h"
#include "explorer/ZOVLstVw.h"
#include "explorer/listcolsettings.h"
#include "explorer/listprint.h"
#include "resources/dialogs.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovtestview.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/printinfo.h"
#include "imports/list/idlist.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectpaths.h"
#include "platform/paths.h"
#include "tests/platform/input_events.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Exercises the component list from outside: components go into a tree, the document is told what
// to show, and the tests read back cells, row order, header arrows, saved settings and printed
// pages. The list is filled when the document shows something, so records have to be in place
// before ShowNode or ShowIdList. Row numbers tie the list to the document's ids, and both have to
// stay in step through each sort. The derived basis fixture adds a second view whose selected
// entry decides what the list shows. Tests of plain functions and classes run without a window.
TEST(ListCost, WholeNumbersWithAUnitOnlyWhenItIsNotTheCurrency)
{
    // Fractions are cut toward zero, not rounded: 1234.9 becomes 1234 and -12.7 becomes -12. Text
    // without a leading number counts as 0 and is kept as the unit, so "n/a" gives "0 n/a". Outer
    // blanks and the run of blanks before the unit shrink, which turns "  77.5   GBP  " into "77
    // GBP".
    const struct
    {
        const char* text;
        const char* currency;
        const char* shown;
    } cases[] = {
        {"1234.9 USD", "USD", "1234"}, {"1234.9 USD", "EUR", "1234 USD"}, {"500", "USD", "500"},
        {"-12.7", "USD", "-12"},       {"", "USD", ""},                   {"n/a", "USD", "0 n/a"},
        {"  77.5   GBP  ", "", "77 GBP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZOVListView::FormatCost(c.text, c.currency).str(), c.shown) << "'" << c.text << "' in " << c.currency;
}

TEST(ListColumns, TheExchangeSortIsNotStableAndAFullListRefusesMore)
{
    // "first" and "second" share position 2 and "third" has position 1. Bringing "third" to the
    // front swaps it with "first", which lands at the end, behind "second". A stable sort would
    // give third, first, second, so replacing the algorithm changes the column order users see for
    // equal positions.
    CListVwColumnList columns;
    columns.Add(1, "first", 10, 1, 2, 2);
    columns.Add(2, "second", 10, 1, 2, 2);
    columns.Add(3, "third", 10, 1, 1, 1);
    columns.SortByPosition();
    EXPECT_EQ(columns.GetAt(0)->GetTitle().str(), "third");
    EXPECT_EQ(columns.GetAt(1)->GetTitle().str(), "second");
    EXPECT_EQ(columns.GetAt(2)->GetTitle().str(), "first");
    // A result of 0 is how Add reports a refusal, here for a missing title and below for a full
    // list.
    EXPECT_EQ(columns.Add(4, nullptr, 10, 1, 0, 0), 0) << "no title";
    // Three columns are already in, so ids 4 to kMaxColumns add kMaxColumns - 3 more and fill the
    // list exactly. The Add after the count check is then the first one beyond the limit.
    for (int id = 4; id < CListVwColumnList::kMaxColumns + 1; ++id)
        columns.Add(id, "more", 10, 1, id, id);
    EXPECT_EQ(columns.GetCount(), CListVwColumnList::kMaxColumns);
    EXPECT_EQ(columns.Add(999, "one too many", 10, 1, 0, 0), 0);
}

// Owns a live view on a document, with two empty areas to put components in. The view is created
// on the heap together with the fixture and freed in TearDown, so a test that destroys it early
// has to set m_view to nullptr.
class ListViewFixture : public ExplorerTreeTest
{
protected:
    void SetUp() override
    {
        ExplorerTreeTest::SetUp();
        m_doc.SetShell(m_shell.get());
        // The view joins the document before its window is created, and OnInitialUpdate follows by
        // hand because no frame window is there to trigger it.
        m_doc.AddView(m_view);
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &m_parent, 200));
        m_view->OnInitialUpdate();
        m_area = Area("A-100");
        m_other = Area("B-200");
    }
    void TearDown() override
    {
        // Null when a test has already destroyed the view; without this check it would be deleted
        // twice. Otherwise the view leaves the document first, so the document holds no pointer to
        // it while window and object go away.
        if (m_view) {
            m_doc.RemoveView(m_view);
            m_view->DestroyWindow();
            delete m_view;
        }
        ExplorerTreeTest::TearDown();
    }

    // Switches the user setting that decides whether saved column settings are applied. It is a
    // stored value, not a member of the view, so a test that depends on it sets it explicitly.
    static void SaveWindowStates(bool on) { VlRegSetUserInfoDW("Settings\\WindowStates", "SaveWindowStates", on ? 1 : 0); }
    // Takes the position in the list, not a column id. Group mode tests translate the id through
    // SubItem first; in the attribute and property lists, 1 is the name and 2 the value.
    std::vector<std::string> Column(int subItem)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < m_view->GetListCtrl().GetItemCount(); ++row)
            texts.push_back(m_view->GetListCtrl().GetItemText(row, subItem).str());
        return texts;
    }
    // Gives -1 for a hidden column. Positions can shift when columns are hidden or moved, so ask
    // again after such a change instead of keeping the number.
    int SubItem(int columnId) { return m_view->GetColumns().SubItemOf(columnId); }
    // Returns the index of the header's image, despite the name, or -1 when there is none. iImage
    // only means something when HDF_IMAGE is set, hence the test of the flag first.
    int HeaderImageFormat(int columnId)
    {
        HDITEM item;
        item.mask = HDI_FORMAT | HDI_IMAGE;
        m_view->GetListCtrl().GetHeaderCtrl()->GetItem(SubItem(columnId), &item);
        return (item.fmt & HDF_IMAGE) ? item.iImage : -1;
    }

    CZovtestDoc m_doc;
    CZovtestView* m_view = new CZovtestView;
    DWORD_PTR m_area = 0, m_other = 0;
};

// Creating the window and running OnInitialUpdate inserts nothing; columns arrive with the first
// thing the document shows. Other tests use this to tell a filled list from an untouched one.
TEST_F(ListViewFixture, AFreshWindowHasNoColumnsAndNoRows)
{
    EXPECT_EQ(m_view->GetListCtrl().GetHeaderCtrl()->GetItemCount(), 0);
    EXPECT_EQ(m_view->GetListCtrl().GetItemCount(), 0);
}

TEST_F(ListViewFixture, GroupCellsComeFromTheRecordsAndTheRowsAreSortedByOrderNumber)
{
    // Added in the order 10, 9, 2, so an unsorted list would fail. Sorting as text would also
    // fail, because "10" comes before "2" there.
    const DWORD_PTR pump = m_tree.AddVlComp("PROJ", "A-100", "P-1", "Pump", "DCP CENTRIF");
    const DWORD_PTR drum = m_tree.AddVlComp("PROJ", "A-100", "V-1", "Drum", "EVT");
    const DWORD_PTR belt = m_tree.AddVlComp("PROJ", "A-100", "B-1", "belt", "CBELT");
    // The second argument of Info is the order number and the third the item. The cost cell goes
    // through the same shortening as FormatCost: the fraction is dropped and USD stays because it
    // is not the current currency.
    Info(pump, "10", "3").SetEquipmentCost("1234.9 USD");
    // The error cell shows only the severity taken from the start of the message: "Warning: high"
    // gives "Warn" and "Fatal: none" gives "Fatal". A component without messages has an empty
    // cell.
    Info(drum, "9", "2").GetErrInfo().AddMessage("Warning: high");
    Info(belt, "2", "1").GetErrInfo().AddMessage("Fatal: none");
    m_doc.ShowNode(m_area, 0);

    EXPECT_EQ(Column(SubItem(CZOVListView::kOrderNumber)), (std::vector<std::string>{"2", "9", "10"}));
    EXPECT_EQ(Column(SubItem(CZOVListView::kDescription)), (std::vector<std::string>{"belt", "Drum", "Pump"}));
    EXPECT_EQ(Column(SubItem(CZOVListView::kModel)), (std::vector<std::string>{"CBELT", "EVT", "DCP CENTRIF"}))
        << "the model code as the report shows it";
    EXPECT_EQ(Column(SubItem(CZOVListView::kError)), (std::vector<std::string>{"Fatal", "Warn", ""}));
    EXPECT_EQ(Column(SubItem(CZOVListView::kEquipmentCost)), (std::vector<std::string>{"", "", "1234 USD"}));
    EXPECT_EQ(Column(SubItem(CZOVListView::kAreaName)), (std::vector<std::string>{"A-100", "A-100", "A-100"}));
    // Selection is translated from row number to id, so texts and ids have to move together. If a
    // sort moved only the texts, a selected row would stand for a different component.
    EXPECT_EQ(m_doc.GetRowIds(), (std::vector<DWORD_PTR>{belt, drum, pump})) << "the sort orders the document's ids";
    EXPECT_EQ(HeaderImageFormat(CZOVListView::kOrderNumber), CZOVListView::kSortAscendingImage);
}

// Areas whose report group was never numbered sit in a group of id 0; choosing it lists them.
TEST_F(ListViewFixture, AGroupNotYetNumberedListsItsComponents)
{
    const DWORD_PTR pump = m_tree.AddVlComp("PROJ", "A-100", "P-1", "Pump", "DCP CENTRIF");
    const DWORD_PTR drum = m_tree.AddVlComp("PROJ", "B-200", "V-1", "Drum", "EVT");
    Info(pump, "1", "1");
    Info(drum, "2", "2");
    // The two components come from different areas, so the list can only be built from the ids
    // handed over, not from one area's children.
    CIdList group;
    group.AddTail(pump);
    group.AddTail(drum);
    m_doc.ShowIdList(group, 0, 0);
    // A fresh list has no header items, so this catches a group id of 0 being mistaken for
    // "nothing chosen".
    EXPECT_GT(m_view->GetListCtrl().GetHeaderCtrl()->GetItemCount(), 0);
    EXPECT_EQ(Column(SubItem(CZOVListView::kDescription)), (std::vector<std::string>{"Pump", "Drum"}));
}

TEST_F(ListViewFixture, HeaderClicksSortNumbersAsNumbersTextWithoutCaseAndReverseOnTheSecondClick)
{
    Component("A-100", "b", "10");
    Component("A-100", "a", "9");
    Component("A-100", "C", "100");
    m_doc.ShowNode(m_area, 0);
    // A click on a column that is not the current sort column starts ascending. Ignoring case puts
    // "C" last; by character code it would come before "a".
    m_view->OnHeaderClick(CZOVListView::kDescription);
    EXPECT_EQ(Column(SubItem(CZOVListView::kDescription)), (std::vector<std::string>{"a", "b", "C"}));
    EXPECT_EQ(HeaderImageFormat(CZOVListView::kOrderNumber), -1) << "the old arrow goes";
    m_view->OnHeaderClick(CZOVListView::kDescription);
    EXPECT_EQ(Column(SubItem(CZOVListView::kDescription)), (std::vector<std::string>{"C", "b", "a"}));
    EXPECT_EQ(HeaderImageFormat(CZOVListView::kDescription), CZOVListView::kSortDescendingImage);
    // Coming back to an earlier column starts ascending again instead of continuing its former
    // direction. As text the result would be 10, 100, 9.
    m_view->OnHeaderClick(CZOVListView::kOrderNumber);
    EXPECT_EQ(Column(SubItem(CZOVListView::kOrderNumber)), (std::vector<std::string>{"9", "10", "100"}));
    // Preset to values that differ from the expected ones, so the checks below prove that LoadSort
    // filled both in.
    int column = -1;
    BOOL ascending = FALSE;
    ASSERT_TRUE(m_view->LoadSort(column, ascending));
    EXPECT_EQ(column, CZOVListView::kOrderNumber);
    EXPECT_TRUE(ascending);
}

TEST_F(ListViewFixture, RowsWithEqualKeysEndInTheSameOrderSortAfterSort)
{
    // Numbers written differently and texts differing only in case are equal keys; the exchange
    // sort leaves them in an order of its own, and each sort starts from the previous one's rows.
    const char* const rows[][3] = {
        {"C1", "7", "pump"}, {"C2", "07", "Drum"}, {"C3", "3", "belt"}, {"C4", "7.0", "PUMP"},
        {"C5", "3", "drum"}, {"C6", "12", "Belt"}, {"C7", "7", "fan"}, {"C8", "1e1", "Fan"},
        {"C9", "3.0", "pump"}, {"C10", "x", "axe"}, {"C11", "7", "drum"}, {"C12", "", "Axe"},
    };
    // The name doubles as the description, which gives each row a unique label in a column that is
    // not sorted here. The other two texts are the keys under test.
    for (const auto& row : rows)
        Info(m_tree.AddVlComp("PROJ", "A-100", row[0], row[0]), row[1]).SetUserTag(row[2]);
    m_doc.ShowNode(m_area, 0);
    // These run as one chain: each expected order depends on the one before, so inserting,
    // dropping or swapping an entry invalidates those that follow. The first and last entries are
    // the same sort, yet the rows with key 3 come out as C3 C5 C9 and then as C9 C5 C3. As
    // numbers, "07" and "7.0" equal 7, "1e1" is 10 and falls between 7 and 12, and both "x" and
    // the empty text count as 0.
    const struct { int column; BOOL ascending; const char* names; } sorts[] = {
        {CZOVListView::kOrderNumber, TRUE, "C10 C12 C3 C5 C9 C2 C4 C11 C7 C1 C8 C6"},
        {CZOVListView::kUserTag, TRUE, "C12 C10 C6 C3 C11 C2 C5 C8 C7 C4 C9 C1"},
        {CZOVListView::kOrderNumber, FALSE, "C6 C8 C1 C7 C4 C2 C11 C5 C3 C9 C10 C12"},
        {CZOVListView::kUserTag, FALSE, "C1 C4 C9 C7 C8 C5 C11 C2 C6 C3 C12 C10"},
        {CZOVListView::kOrderNumber, TRUE, "C10 C12 C9 C5 C3 C7 C1 C2 C4 C11 C8 C6"},
    };
    for (const auto& sort : sorts) {
        ASSERT_TRUE(m_view->SortByColumn(sort.column, sort.ascending));
        std::string names;
        for (const std::string& name : Column(SubItem(CZOVListView::kDescription)))
            names += (names.empty() ? "" : " ") + name;
        EXPECT_EQ(names, sort.names) << "column " << sort.column << (sort.ascending ? " ascending" : " descending");
    }
}

TEST_F(ListViewFixture, OneRowCannotBeSortedAndKeepsArrowAndSavedSort)
{
    Component("A-100", "only", "1");
    m_doc.ShowNode(m_area, 0);
    // Stores a sort that the refused one could overwrite. With a single row SortByColumn returns
    // false before it touches the saved sort or the header arrow.
    m_view->SaveSort(CZOVListView::kOrderNumber, TRUE);
    EXPECT_FALSE(m_view->SortByColumn(CZOVListView::kDescription, FALSE));
    int column = -1;
    BOOL ascending = FALSE;
    ASSERT_TRUE(m_view->LoadSort(column, ascending));
    EXPECT_EQ(column, CZOVListView::kOrderNumber);
    EXPECT_TRUE(ascending);
    EXPECT_EQ(HeaderImageFormat(CZOVListView::kDescription), -1);
}

TEST_F(ListViewFixture, ASingleComponentShowsItsAttributes)
{
    const DWORD_PTR pump = m_tree.AddVlComp("PROJ", "A-100", "P-1", "Pump", "DCP");
    Info(pump, "4", "7").SetEquipmentCost("1234.9 USD");
    Info(pump).SetDirectCost("99 USD");
    // Showing a component instead of an area switches the list to attribute mode, with one row per
    // attribute rather than one per component.
    m_doc.ShowNode(pump, 0);
    ASSERT_EQ(m_view->GetMode(), CZOVListView::Mode::Attribute);
    EXPECT_EQ(m_view->GetListCtrl().GetHeaderCtrl()->GetItemCount(), 3);
    const std::vector<std::string> names = Column(1);
    const std::vector<std::string> values = Column(2);
    ASSERT_EQ(names.size(), 15u) << "no scheduling row outside the RXT edition";
    // Looks a row up by its name, so the test fixes the number of rows but not their order.
    // "(missing)" matches no expected value and makes an absent row readable in the failure text.
    const auto value = [&](const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return values[i];
        return std::string("(missing)");
    };
    EXPECT_EQ(value("Item"), "7");
    EXPECT_EQ(value("Model"), "DCP");
    // Attribute mode keeps the full text, 1234.9, where the group cell shows 1234. The currency is
    // appended to the equipment cost but not to the direct cost below.
    EXPECT_EQ(value("Equipment Cost"), "1234.9 USD  ") << "two blanks and the (empty) currency";
    EXPECT_EQ(value("Direct Cost"), "99 USD");
    EXPECT_EQ(value("Order Number"), "4");
}

TEST_F(ListViewFixture, ColumnSettingsAreKeptPerModeKeyAndWidthsAreClamped)
{
    SaveWindowStates(true);
    Component("A-100", "p", "1");
    Component("A-100", "q", "2");
    m_doc.ShowNode(m_area, 0);
    ASSERT_GE(SubItem(CZOVListView::kModel), 0);
    // The command number carries the column id as an offset from kFirstColumnCommand. Sending it
    // for a visible column hides that column.
    m_view->OnColumnCommand(CZOVListView::kFirstColumnCommand + CZOVListView::kModel);
    EXPECT_EQ(SubItem(CZOVListView::kModel), -1) << "hidden at once";

    CListCtrl& list = m_view->GetListCtrl();
    // Saving limits the width to the range 10 to 1000: 5 is stored as 10, 1500 as 1000, and 140
    // passes unchanged. The limit applies to the stored value, not to the column on screen.
    const struct { int width; DWORD saved; } widths[] = {{5, 10}, {1500, 1000}, {140, 140}};
    const CString descriptionKey = m_view->GetListViewSettingsKey() + "\\Column-0";
    for (const auto& w : widths) {
        list.SetColumnWidth(SubItem(CZOVListView::kDescription), w.width);
        m_view->SaveColumn(CZOVListView::kDescription);
        DWORD saved = 0;
        ASSERT_TRUE(VlRegGetProductInfoNumeric(HKEY_CURRENT_USER, descriptionKey.c_str(), "Width", &saved));
        EXPECT_EQ(saved, w.saved);
    }
    // Written past SaveColumn, so the lower limit of 10 does not apply. It has to come after the
    // loop, whose last save would otherwise replace it, and before the mode changes that read it
    // back.
    VlRegSetProductInfoNumeric(HKEY_CURRENT_USER, descriptionKey.c_str(), "Width", 5);

    // The process side's group mode has its own settings.
    m_doc.ShowNode(m_other, 1);
    EXPECT_NE(m_view->GetListViewSettingsKey().str().find("\\Process\\GroupMode"), std::string::npos);
    EXPECT_GE(SubItem(CZOVListView::kModel), 0);
    // Back on the project side: still hidden, and the hand-written width is used as it is.
    m_doc.ShowNode(m_other, 0);
    // The column was hidden while the other area was shown, so settings belong to the side and
    // mode and not to the chosen area. The width of 5 also shows that loading does not limit it
    // and that switching modes did not save the old 140 over it.
    EXPECT_EQ(SubItem(CZOVListView::kModel), -1);
    EXPECT_EQ(list.GetColumnWidth(SubItem(CZOVListView::kDescription)), 5);

    SaveWindowStates(false);
    m_doc.ShowNode(m_area, 0);
    EXPECT_GE(SubItem(CZOVListView::kModel), 0) << "with saving off the defaults come back";
}

TEST_F(ListViewFixture, ShiftDownSelectsTwoRowsAndTheRememberedRowComesBack)
{
    for (const char* order : {"1", "2", "3", "4", "5", "6"})
        Component("A-100", (std::string("C") + order).c_str(), order);
    m_doc.ShowNode(m_area, 0);
    CListCtrl& list = m_view->GetListCtrl();
    // The row needs the focus as well as the selection, because Shift+Down extends from the
    // focused row. Rows count from 0, so the result is rows 2 and 3.
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    velmar_test::MouseUser user(list);
    user.Hold(Qt::ShiftModifier);
    user.Key(QEvent::KeyPress, Qt::Key_Down, 10);
    CIdList ids;
    ASSERT_TRUE(m_view->GetSelectedIds(ids));
    ASSERT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(ids.GetAt(0), m_doc.GetRowIds()[2]);
    EXPECT_EQ(ids.GetAt(1), m_doc.GetRowIds()[3]);

    // Refreshing rebuilds the list and selects the row the document remembers. Only that row is
    // selected afterwards; the two selected by keyboard do not survive.
    m_doc.SetSelectedRow(4);
    m_doc.RefreshList();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
}

TEST_F(ListViewFixture, TypeAheadFindsTheNextItemBeginningWithTheTextCaseCountingAndWraps)
{
    Component("A-100", "first", "1", "a10");
    Component("A-100", "second", "2", "B20");
    Component("A-100", "third", "3", "b30");
    m_doc.ShowNode(m_area, 0);
    ASSERT_EQ(Column(0), (std::vector<std::string>{"a10", "B20", "b30"})) << "subitem 0 is the Item column";
    // Builds the find notification by hand and sends it to the view, whose result is the matching
    // row or -1. iStart is the row where the search begins.
    const auto find = [this](const char* text, int start) {
        NMLVFINDITEM find;
        find.hdr.hwndFrom = m_view->GetListCtrl().m_hWnd;
        find.hdr.idFrom = CListView::kListId;
        find.hdr.code = LVN_ODFINDITEM;
        find.iStart = start;
        find.lvfi.flags = LVFI_STRING;
        find.lvfi.psz = text;
        return static_cast<int>(m_view->SendMessage(WM_NOTIFY, CListView::kListId, reinterpret_cast<LPARAM>(&find)));
    };
    // From row 0 the search passes "B20" because case counts and stops at "b30", row 2. The next
    // search begins at row 2, finds no capital B there, wraps around and reaches row 1.
    EXPECT_EQ(find("b", 0), 2);
    EXPECT_EQ(find("B", 2), 1) << "wraps after the last row";
    EXPECT_EQ(find("a1", 7), 0) << "a start past the end begins at row 0";
    EXPECT_EQ(find("c", 0), -1);
}

TEST_F(ListViewFixture, TheLastActiveViewIsForgottenWhenItIsDestroyed)
{
    EXPECT_EQ(CZOVListView::GetLastActive(), m_view);
    // Follows the order of TearDown, then clears m_view so that TearDown does not free the view
    // again. The last-active pointer is shared by the whole class and would otherwise point to
    // freed memory.
    m_doc.RemoveView(m_view);
    m_view->DestroyWindow();
    delete m_view;
    m_view = nullptr;
    EXPECT_EQ(CZOVListView::GetLastActive(), nullptr);
}

TEST_F(ListViewFixture, TheSettingsDialogMovesColumnsResetsTheOrderKeepingChecksAndKeepsItemChecked)
{
    resources::RegisterProgramDialogs();
    Component("A-100", "p", "1");
    m_doc.ShowNode(m_area, 0);
    // Reads the order from the column object attached to each list entry, so it reflects what the
    // dialog currently holds rather than what the view shows.
    const auto titles = [](CListVwColSettings& dialog) {
        std::vector<std::string> shown;
        for (int i = 0; i < dialog.GetList().GetCount(); ++i)
            shown.push_back(static_cast<CListVwColumn*>(dialog.GetList().GetItemDataPtr(i))->GetTitle().str());
        return shown;
    };
    std::vector<std::string> defaults;
    platform::DialogActions actions;
    // These steps are only queued here and run once the dialog opens. The first one records the
    // default order, which the later steps compare against, so it has to stay first.
    actions.Then([&](CObject* dialog, platform::DialogDriver&) {
               defaults = titles(*static_cast<CListVwColSettings*>(dialog));
           })
        .Select(CListVwColSettings::IDC_COLUMNS, 2)
        .Click(CListVwColSettings::IDC_MOVE_UP)
        .Then([&](CObject* dialog, platform::DialogDriver&) {
            auto& settings = *static_cast<CListVwColSettings*>(dialog);
            const std::vector<std::string> moved = titles(settings);
            // Moving entry 2 up exchanges it with entry 1, and the selection follows the moved
            // column. Entry 3, "Model", keeps its place, which the SetCheck below relies on.
            EXPECT_EQ(moved[1], defaults[2]);
            EXPECT_EQ(moved[2], defaults[1]);
            EXPECT_EQ(settings.GetList().GetCurSel(), 1);
            settings.GetList().SetCheck(3, 0);   // "Model" unchecked
            settings.GetList().SetCheck(0, 0);   // "Item" refused
            // Sends by hand the notification that a click on a check box would cause. The dialog
            // answers it by putting the check on "Item" back.
            settings.SendMessage(WM_COMMAND, MAKEWPARAM(CListVwColSettings::IDC_COLUMNS, CLBN_CHKCHANGE),
                                 reinterpret_cast<LPARAM>(settings.GetList().m_hWnd));
            EXPECT_EQ(settings.GetList().GetCheck(0), 1);
        })
        .Click(CListVwColSettings::IDC_RESET)
        .Then([&](CObject* dialog, platform::DialogDriver&) {
            auto& settings = *static_cast<CListVwColSettings*>(dialog);
            EXPECT_EQ(titles(settings), defaults) << "the default order is back";
            // Reset restores the order alone. The check state stays with its column, so "Model" is
            // still unchecked.
            for (int i = 0; i < settings.GetList().GetCount(); ++i)
                EXPECT_EQ(settings.GetList().GetCheck(i), defaults[static_cast<std::size_t>(i)] == "Model" ? 0 : 1);
        })
        .Click(IDOK);
    (*m_dialogs).DriveNextDialog(actions, CListVwColSettings::IDD);
    m_view->OnColumnCommand(CZOVListView::kColumnSettingsCommand);
    EXPECT_EQ(SubItem(CZOVListView::kModel), -1) << "hidden after OK";
    EXPECT_EQ(SubItem(CZOVListView::kItem), 0);
}

// A white printer page of the given size.
class PageDC : public CDC
{
public:
    PageDC(int width, int height)
    {
        CreateImageSurface(width, height, RGB(255, 255, 255), 96);
        m_bPrinting = TRUE;
    }
    // Looks for a pixel that is not white in the rows from top up to, but not including, bottom. A
    // negative top is raised to 0; bottom has to stay within the page height.
    bool InkInRows(int top, int bottom)
    {
        for (int y = std::max(0, top); y < bottom; ++y)
            for (int x = 0; x < GetDeviceCaps(HORZRES); ++x)
                if (GetPixel(x, y) != RGB(255, 255, 255))
                    return true;
        return false;
    }
};

TEST_F(ListViewFixture, AnEmptyListPrintsOnePageAndAPageCarriesItsFooter)
{
    CListCtrlPrintImp print(m_view->GetListCtrl());
    PageDC page(300, 200);
    CPrintInfo info;
    print.BeginPrinting(&page, &info);
    EXPECT_EQ(info.GetMaxPage(), 1u) << "no rows, no columns: one page";

    for (const char* order : {"1", "2", "3"})
        Component("A-100", (std::string("Component ") + order).c_str(), order);
    m_doc.ShowNode(m_area, 0);
    // Ends the job for the empty list before a new one begins, since the page layout is worked out
    // when printing begins and the list has changed since.
    print.EndPrinting();
    print.BeginPrinting(&page, &info);
    ASSERT_GE(info.GetMaxPage(), 2u) << "sixteen columns do not fit 300 pixels";
    // Read while the job is still open, because the breaks are emptied when it ends.
    EXPECT_EQ(print.GetPagination().rowBreaks, (std::vector<int>{2}));
    // PrintPage takes the page to draw from the print info. Choosing the last one shows that the
    // footer is not limited to the first page.
    info.m_nCurPage = info.GetMaxPage();
    print.PrintPage(&page, &info);
    EXPECT_TRUE(page.InkInRows(200 - 20, 200)) << "the footer is drawn at the bottom";
    print.EndPrinting();
}

// The print commands on the view: each page carries the titles, its rows and the footer; the
// print command writes a PDF, print direct writes it again without the dialog, preview shows
// the same pages.
TEST_F(ListViewFixture, TheListPrintsItsPagesThroughThePrintCommands)
{
    for (const char* order : {"1", "2", "3", "4", "5", "6"})
        Component("A-100", (std::string("Component ") + order).c_str(), order, order);
    m_doc.ShowNode(m_area, 0);

    CPrintInfo info;
    // Skips the print dialog, so the paper size and resolution set here are what the loop uses.
    info.m_bDirect = TRUE;
    info.m_settings.paperWidthInches = 4;
    info.m_settings.paperHeightInches = 1.5;
    info.m_settings.dpi = 100;   // a page of 400 x 150 printer pixels
    int rowsWithInk = 0;
    std::vector<bool> footers;
    const int pages = m_view->RunPrintLoop(info, [&](const CDC& page) {
        // The loop hands out each page as const, but GetPixel is not a const member. The pixels
        // are only read.
        auto& dc = const_cast<CDC&>(page);
        const auto ink = [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < 400; ++x)
                    if (dc.GetPixel(x, y) != RGB(255, 255, 255))
                        return true;
            return false;
        };
        // Rows 120 to 149 hold the footer, while 30 to 109 hold list rows and leave out the titles
        // above them, so a page with titles alone would not count.
        footers.push_back(ink(120, 150));
        rowsWithInk += ink(30, 110) ? 1 : 0;
    });
    const ListPagination& layout = m_view->GetPrinter().GetPagination();
    EXPECT_TRUE(layout.rowBreaks.empty()) << "the job's breaks are emptied at its end";
    ASSERT_GE(pages, 4) << "six rows and sixteen columns do not fit a page of 400 x 150";
    // Compares the length as well, so it also proves that the callback ran once for each page the
    // loop reported.
    EXPECT_EQ(footers, std::vector<bool>(static_cast<std::size_t>(pages), true));
    EXPECT_EQ(rowsWithInk, pages) << "every page holds rows, at least the Item column";

    const std::filesystem::path pdf = m_sandbox.Root() / "list.pdf";
    // A PDF file starts with these four characters. The buffer is zeroed and one longer than the
    // read, so it always ends in a null, and a missing file gives an empty string and therefore
    // false.
    const auto isPdf = [&] {
        std::ifstream in(pdf, std::ios::binary);
        char magic[5] = {};
        in.read(magic, 4);
        return std::string(magic) == "%PDF";
    };
    m_dialogs->AnswerNextDialog(IDOK, [&](CObject* dialog) {
        auto& settings = static_cast<CPrintDialog*>(dialog)->m_settings;
        settings.outputPath = pdf.string().c_str();
        settings.dpi = 100;
    });
    m_view->SendMessage(WM_COMMAND, CZovtestView::kPrintCommand);
    EXPECT_TRUE(isPdf());
    // Without removing the first file, the check after the direct print would pass even if nothing
    // had been written.
    std::filesystem::remove(pdf);
    m_view->SendMessage(WM_COMMAND, CZovtestView::kPrintDirectCommand);   // no dialog answer queued
    EXPECT_TRUE(isPdf()) << "printed again into the file the dialog named";
    EXPECT_TRUE(m_dialogs->Errors().empty());
    EXPECT_GE(m_view->OnFilePrintPreview(), 1);
    m_view->SendMessage(WM_COMMAND, CZovtestView::kPrintPreviewCommand);   // replaces the window
}

// Basis mode: the property rows of the selected basis key, their values for the entry
// selected in the project-basis tree, and the basis tree reaching a list that is gone.
class BasisListFixture : public ListViewFixture
{
protected:
    void SetUp() override
    {
        ListViewFixture::SetUp();
        m_basis = ZovShell::ViewOps::CreateBasisView(*m_shell, &m_parent);
        ASSERT_NE(m_basis, nullptr);
        m_doc.SetViewMode(1);   // the list follows the basis tab
    }
    // Adds an entry to the basis tree, which takes ownership of it, and returns the handle
    // SelectItem needs. The number decides whether the entry is editable; the key decides which
    // properties the list shows.
    HTREEITEM Entry(const char* title, int number, const char* key)
    {
        return m_basis->InsertEntry(std::make_unique<CBasisEntry>(title, number, key));
    }
    // The property rows and their values as the list shows them.
    std::vector<std::pair<std::string, std::string>> Rows()
    {
        std::vector<std::pair<std::string, std::string>> rows;
        const std::vector<std::string> names = Column(1), values = Column(2);
        for (std::size_t i = 0; i < names.size(); ++i)
            rows.emplace_back(names[i], values[i]);
        return rows;
    }
    // Writes the project's information file where the list looks for it. Call it before selecting
    // the entry, because the selection fills the rows. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void WriteProjectInformation(const std::vector<std::pair<const char*, const char*>>& slots)
    {
        CString folder;
        ASSERT_TRUE(vlGetProjectDir("Plant", "Base", folder));
        std::filesystem::create_directories(folder.str());
        const std::string file = platform::PathJoin(folder.str(), "projinfo");
        ASSERT_EQ(_vl_af3_11(file.c_str()), OBJF_OK);
        _vl_ld_20(file.c_str(), "Project Information");
        for (const auto& [slot, value] : slots)
            _vl_ld_13(file.c_str(), "Project Information", slot, value);
        ASSERT_EQ(_vl_af3_4(file.c_str()), OBJF_OK);
    }

    CProjBasisView* m_basis = nullptr;
};

TEST_F(BasisListFixture, ProjectPropertiesShowTheProjectInformationWithTheVersionItWasCreatedIn)
{
    WriteProjectInformation({{"Version", "3.1"}, {"User Name", "estimator"}, {"Brief Project Description", "Acid plant"},
                             {"Units of Measure", "METRIC"}});
    m_basis->SelectItem(Entry("Project Properties", 20001, "vl_PROJECT_PROPERTIES"));
    EXPECT_EQ(CProjBasisView::GetSelectedBasisKey().str(), "vl_PROJECT_PROPERTIES");
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // this-> is needed because the alias above hides the method of the same name. Slots and rows
    // are named differently: "Version" appears as "Created in Version". A slot that was not
    // written still gets its row, with an empty value.
    EXPECT_EQ(this->Rows(), (Rows{{"Property", "Project Properties"}, {"Last Saved in Version", ""},
                                  {"Created in Version", "3.1"}, {"User Name", "estimator"}, {"Computer Name", ""},
                                  {"Description", "Acid plant"}, {"Units of Measure", "METRIC"}}))
        << "no project to count components and areas in";
}

TEST_F(BasisListFixture, AKeyWithAChosenFileShowsItMarkedUnlessItIsTheSimulatorType)
{
    m_shell->SetProjectInfoValue("COA File", "PLANTCOA");
    m_shell->SetProjectInfoValue("Input File Format", "Text Report");
    // The first key shows the "COA File" value with the mark added, the second the "Input File
    // Format" value as it stands. Where no file is chosen the row is left out altogether, leaving
    // only the entry's title.
    const struct
    {
        const char* key;
        std::vector<std::pair<std::string, std::string>> rows;
    } cases[] = {
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS", {{"Property", "Entry"}, {"Specifications File", "PLANTCOA (*)"}}},
        {"vl_simulator_type_name", {{"Property", "Entry"}, {"Specifications File", "Text Report"}}},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", {{"Property", "Entry"}}},   // no file chosen
    };
    for (const auto& c : cases) {
        m_basis->SelectItem(Entry("Entry", 30, c.key));
        EXPECT_EQ(Rows(), c.rows) << c.key;
    }
    m_basis->SelectItem(nullptr);
    // Rebuilt explicitly, so the check does not depend on whether clearing the selection refreshes
    // the list.
    m_view->RebuildList();
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"Property", ""}})) << "no entry selected";
}

TEST_F(BasisListFixture, ADoubleClickOnAnEditableEntrysRowOpensIt)
{
    m_basis->SelectItem(Entry("Scope", 20004, "vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTS_SCOPE"));
    // This application serves no basis tree document, so the open fails and names the tree.
    m_dialogs->AnswerNextBox(IDOK);
    NMHDR hdr{};
    hdr.hwndFrom = m_view->GetListCtrl().m_hWnd;
    hdr.idFrom = CListView::kListId;
    hdr.code = NM_DBLCLK;
    m_view->SendMessage(WM_NOTIFY, CListView::kListId, reinterpret_cast<LPARAM>(&hdr));
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_THAT(m_dialogs->Boxes()[0].text.str(), testing::HasSubstr("CSTree.scs"));

    m_basis->SelectItem(Entry("Codes", 12, "vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS"));
    m_view->SendMessage(WM_NOTIFY, CListView::kListId, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u) << "an entry that is not editable opens nothing";
}

TEST_F(BasisListFixture, SelectingABasisEntryAfterTheListWasDestroyedReachesNoList)
{
    m_doc.RemoveView(m_view);
    m_view->DestroyWindow();
    delete m_view;
    m_view = nullptr;
    // Selecting an entry normally updates the list, so this would reach freed memory if the basis
    // tree kept a pointer to the destroyed view. The selected key still has to change without a
    // list.
    m_basis->SelectItem(Entry("Codes", 20002, "vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS"));
    EXPECT_EQ(CProjBasisView::GetSelectedBasisKey().str(), "vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS");
}

TEST(BasisEntry, NumbersFrom20000UpAndNegativeOnesAreEditable)
{
    // 19999 and 20000 sit on either side of the limit. -1 and 0 do the same for the negative
    // range, so 0 counts as not editable.
    for (const auto& [number, editable] : std::vector<std::pair<int, BOOL>>{{19999, FALSE}, {20000, TRUE}, {-1, TRUE}, {0, FALSE}})
        EXPECT_EQ(CBasisEntry("t", number, "k").IsEditable(), editable) << number;
}

} // namespace
