// The list view: an owner-data list filling the view, asking only for the cells in sight, with
// extended selection by keys, header clicks and type-ahead reaching the view.
#include "platform/listview.h"

#include "tests/platform/input_events.h"
#include "tests/platform/qt_test_env.h"

#include <QtWidgets/QHeaderView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Far above what one window can show, so a list that fetched the text of all rows would exceed the
// request limit tested below many times over.
constexpr int kRows = 10000;

// The view under test stores no rows. It makes a cell's text from the row number when the list
// asks for it, and it records the notifications that reach its handlers, so a test can compare
// what the control asked for with what was on screen.
class NumberListView : public CListView
{
public:
    int textRequests = 0;
    std::vector<int> headerClicks;
    int lastFindStart = -1;
    std::string lastFind;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // The styles must be in cs before the base call passes it on. LVS_OWNERDATA makes the list
        // ask for text through LVN_GETDISPINFO instead of keeping it, and LVS_REPORT gives the
        // columns and the header.
        cs.style |= LVS_REPORT | LVS_OWNERDATA;
        return CListView::PreCreateWindow(cs);
    }
    void OnGetDispInfo(NMHDR* hdr, LRESULT*)
    {
        LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(hdr)->item;
        // A request for an image or state alone carries no text buffer to fill, so it is neither
        // answered nor counted.
        if (!(item.mask & LVIF_TEXT))
            return;
        ++textRequests;
        snprintf(item.pszText, static_cast<std::size_t>(item.cchTextMax), "%s %d", item.iSubItem == 0 ? "Row" : "Cell",
                 item.iItem);
    }
    void OnHeaderClick(NMHDR* hdr, LRESULT*) { headerClicks.push_back(reinterpret_cast<NMHEADER*>(hdr)->iItem); }
    // An owner-data list has no texts of its own to search, so the view names the matching row
    // through result. The fixed 42 lets a test tell that the focus moved because of this answer.
    void OnFind(NMHDR* hdr, LRESULT* result)
    {
        auto* find = reinterpret_cast<NMLVFINDITEM*>(hdr);
        lastFindStart = find->iStart;
        // psz may be null, and a std::string must not be built from a null pointer.
        lastFind = find->lvfi.psz ? find->lvfi.psz : "";
        *result = 42;
    }

    DECLARE_MESSAGE_MAP()
};

// The header click is mapped under id 0 and not kListId, because it is sent by the header and not
// by the list itself.
BEGIN_MESSAGE_MAP(NumberListView, CListView)
    ON_NOTIFY(LVN_GETDISPINFO, CListView::kListId, &NumberListView::OnGetDispInfo)
    ON_NOTIFY(HDN_ITEMCLICK, 0, &NumberListView::OnHeaderClick)
    ON_NOTIFY(LVN_ODFINDITEM, CListView::kListId, &NumberListView::OnFind)
END_MESSAGE_MAP()

class ListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "List", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 100));
        CListCtrl& list = m_view.GetListCtrl();
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, "Value", LVCFMT_RIGHT, 100);
        // This gives the list a row count but no contents; the cells come later through
        // OnGetDispInfo.
        list.SetItemCount(kRows);
        m_parent.ShowWindow(SW_SHOW);
        // Lets the layout and the first painting finish, so that they do not mix with what a test
        // does next.
        velmar_test::RunEventsFor(50);
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CWnd m_parent;
    NumberListView m_view;
};

TEST_F(ListViewTest, TheControlFillsTheViewAndAsksOnlyForTheCellsInSight)
{
    CListCtrl& list = m_view.GetListCtrl();
    CRect client;
    list.GetWindowRect(&client);
    EXPECT_EQ(client.Width(), 400);
    EXPECT_EQ(list.GetItemCount(), kRows);
    // Drops the requests of the first painting, so the count covers the redraw alone.
    m_view.textRequests = 0;
    list.RedrawItems(0, kRows - 1);
    list.UpdateWindow();
    velmar_test::RunEventsFor(50);
    EXPECT_GT(m_view.textRequests, 0);
    // The limit is 2 columns times 200 rows, 400 requests, far more than a window 300 high can
    // show. Asking for all cells would take 2 * 10000 = 20000.
    EXPECT_LT(m_view.textRequests, 2 * 200) << "a screenful of rows, not all " << kRows;
    // Row 9876 is out of sight, so its text is fetched from the handler at the moment of the call.
    EXPECT_EQ(list.GetItemText(9876, 1).str(), "Cell 9876");
}

TEST_F(ListViewTest, ShiftDownExtendsTheSelectionAndTheSelectedRowsComeInRowOrder)
{
    CListCtrl& list = m_view.GetListCtrl();
    // Row 3 gets both states: the focus is where the arrow key starts, and the selection is what
    // Shift extends.
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    velmar_test::MouseUser user(list);
    user.Hold(Qt::ShiftModifier);
    user.Key(QEvent::KeyPress, Qt::Key_Down, 10);
    std::vector<int> selected;
    // GetNextSelectedItem moves pos on to the next selected row and makes it null after the last,
    // which ends the loop.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{3, 4}));
    // Without Shift the selection follows the focus. It stood on row 4, so Down selects row 5 and
    // drops 3 and 4.
    user.Hold(Qt::NoModifier);
    user.Key(QEvent::KeyPress, Qt::Key_Down, 20);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 5);
}

TEST_F(ListViewTest, HeaderClicksAndTypeAheadReachTheView)
{
    CListCtrl& list = m_view.GetListCtrl();
    CRect second;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(1, &second));
    auto* header = qobject_cast<QHeaderView*>(list.GetHeaderCtrl()->WndImpl().widget.data());
    ASSERT_NE(header, nullptr);
    const QPointF at(second.CenterPoint().x, second.CenterPoint().y);
    // A click needs both events. The button counts as held during the press and no longer during
    // the release, hence the two values of the held buttons.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &click);
    }
    EXPECT_EQ(m_view.headerClicks, (std::vector<int>{1}));

    // Focus without selection is enough here: the search is expected to report row 7 as its start.
    list.SetItemState(7, LVIS_FOCUSED, LVIS_FOCUSED);
    velmar_test::MouseUser user(list);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "R");
    QApplication::sendEvent(user.Target(), &typed);
    EXPECT_EQ(m_view.lastFind, "R");
    EXPECT_EQ(m_view.lastFindStart, 7);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 42);
}

} // namespace
