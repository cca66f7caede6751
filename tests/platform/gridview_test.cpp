// The grid view: the parameter object's cells shown in a table, columns wide enough for their
// texts, frozen rows and columns that stay while the rest scrolls, the update lock and
// transactions.
#include "platform/dc.h"
#include "platform/gridview.h"
#include "platform/src/controls_qt.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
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

TEST_F(GridViewTest, ColumnsWidenSoNoTextIsWiderThanItsColumn)
{
    // Bold labels down the frozen column, headings across the frozen row, a long value below.
    m_view.SetValueRange(CGXRange(3, 1), "Purchased Equipment Cost");
    m_view.SetValueRange(CGXRange(1, 3), "Installation Material Cost");
    m_view.SetStyleRange(CGXRange(1, 4), CGXStyle().SetValue("Manpower").SetFont(CGXFont().SetSize(20)));
    m_view.SetValueRange(CGXRange(7, 5), "1,234,567,890.00");
    const int margin = Table().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Table()) + 1;
    for (int col = 1; col <= 5; ++col)
        for (int row = 1; row <= 60; ++row) {
            const QString text = Shown(row, col, Qt::DisplayRole).toString();
            const QVariant font = Shown(row, col, Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>().resolve(Table().font()) : Table().font());
            EXPECT_LE(metrics.horizontalAdvance(text) + 2 * margin, Table().columnWidth(col - 1))
                << text.toStdString();
        }
    EXPECT_EQ(m_view.GetColWidth(1), 50) << "the grid keeps the width it was given";
    EXPECT_EQ(Table().columnWidth(1), CGXGridParam::kDefaultColWidth) << "a column whose texts fit keeps its width";
    // The frozen column lies over the main table's first column at its shown width.
    const QList<QTableView*> tables = platform::WidgetAs<QWidget>(m_view)->findChildren<QTableView*>();
    for (const QTableView* table : tables)
        EXPECT_EQ(table->columnWidth(0), Table().columnWidth(0));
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
