// The grid view: the parameter object's cells shown in a table, frozen rows and columns that stay
// while the rest scrolls, the update lock and transactions.
#include "platform/dc.h"
#include "platform/gridview.h"
#include "platform/src/controls_qt.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

namespace {

class GridViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Grid", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 1));
        m_view.SetRowCount(60);
        m_view.SetColCount(30);
        m_view.SetColWidth(1, 1, 50);
        m_view.SetFrozenRows(1);
        m_view.SetFrozenCols(1);
        m_view.SetStyleRange(CGXRange(1, 1, 60, 1), CGXStyle().SetFont(CGXFont().SetBold(TRUE)));
        m_view.SetStyleRange(CGXRange(2, 2), CGXStyle().SetValue("12.5").SetHorizontalAlignment(DT_RIGHT));
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // The main table is the first one the grid window holds.
    QTableView& Table() { return *platform::WidgetAs<QWidget>(m_view)->findChildren<QTableView*>().front(); }
    QVariant Shown(int row, int col, int role) { return Table().model()->index(row - 1, col - 1).data(role); }

    CWnd m_parent;
    CGXGridView m_view;
};

TEST_F(GridViewTest, ShowsValuesFontsAlignmentAndWidths)
{
    EXPECT_EQ(Table().model()->rowCount(), 60);
    EXPECT_EQ(Table().model()->columnCount(), 30);
    EXPECT_EQ(Shown(2, 2, Qt::DisplayRole).toString(), "12.5");
    EXPECT_TRUE(Shown(2, 2, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(Shown(5, 1, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(Shown(5, 2, Qt::FontRole).isValid());
    EXPECT_EQ(Table().columnWidth(0), 50);
}

TEST_F(GridViewTest, FrozenRowAndColumnStayWhenScrolled)
{
    m_view.ScrollCellInView(50, 25);
    EXPECT_TRUE(m_view.IsCellInView(50, 25));
    EXPECT_TRUE(m_view.IsCellInView(50, 1)) << "the frozen column stays";
    EXPECT_TRUE(m_view.IsCellInView(1, 25)) << "the frozen row stays";
    EXPECT_TRUE(m_view.IsCellInView(1, 1));
    EXPECT_FALSE(m_view.IsCellInView(2, 2)) << "scrolled away";
    EXPECT_FALSE(m_view.IsCellInView(61, 1)) << "outside the grid";

    // The table over the left edge shows column 1 only, 50 wide, scrolled down with the rest.
    const QList<QTableView*> tables = platform::WidgetAs<QWidget>(m_view)->findChildren<QTableView*>();
    ASSERT_EQ(tables.size(), 4);
    const auto found = std::find_if(tables.begin(), tables.end(), [](const QTableView* table) {
        return table->isColumnHidden(1) && !table->isRowHidden(1);
    });
    ASSERT_NE(found, tables.end());
    const QTableView& frozenCols = **found;
    EXPECT_TRUE(frozenCols.isVisibleTo(frozenCols.parentWidget()));
    EXPECT_FALSE(frozenCols.isColumnHidden(0));
    EXPECT_EQ(frozenCols.width(), 50);
    EXPECT_EQ(frozenCols.rowViewportPosition(49), Table().rowViewportPosition(49));
    EXPECT_GT(Table().horizontalScrollBar()->value(), 0);
}

TEST_F(GridViewTest, LockDefersLayoutAndRollbackRestores)
{
    EXPECT_FALSE(m_view.LockUpdate(TRUE));
    m_view.SetRowCount(70);
    EXPECT_EQ(Table().model()->rowCount(), 60) << "not laid out while locked";
    EXPECT_TRUE(m_view.LockUpdate(FALSE));
    EXPECT_EQ(Table().model()->rowCount(), 70);

    m_view.BeginTrans("Style");
    m_view.SetStyleRange(CGXRange(2, 2), CGXStyle().SetValue("x").SetInterior(RGB(1, 2, 3)));
    m_view.Rollback();
    EXPECT_EQ(m_view.GetValueRowCol(2, 2), CString("12.5"));
    EXPECT_FALSE(m_view.ComposeStyleRowCol(2, 2).m_interior.has_value());

    m_view.BeginTrans("Style");
    m_view.SetValueRange(CGXRange(2, 2), "y");
    m_view.CommitTrans();
    m_view.Rollback();
    EXPECT_EQ(m_view.GetValueRowCol(2, 2), CString("y")) << "nothing to roll back after a commit";
}

TEST_F(GridViewTest, SelectionFollowsTheTable)
{
    Table().selectionModel()->select(QItemSelection(Table().model()->index(1, 2), Table().model()->index(3, 4)),
                                     QItemSelectionModel::ClearAndSelect);
    const std::vector<CGXRange> ranges = m_view.CopyRangeList();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0], CGXRange(2, 3, 4, 5));
}

} // namespace
