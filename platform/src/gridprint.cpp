// Printing and preview of a grid: pages drawn with the cells' fonts, alignment and colours.
#include "platform/src/gridprint_qt.h"

#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"

#include "platform/afxres.h"
#include "platform/src/printpages_qt.h"

#include <QtGui/QPainter>

#include <algorithm>

BEGIN_MESSAGE_MAP(CGXGridView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CGXGridView::OnFilePrintCommand)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CGXGridView::OnFilePrintPreviewCommand)
END_MESSAGE_MAP()

namespace {

// Column widths and the row height are in screen pixels; dividing by this turns them into inches
// before the printer's resolution is applied.
constexpr double kScreenDpi = 96.0;
constexpr int kRowHeightPixels = 20;
// Bounds a page image and the pages of one job.
constexpr int kMaxPagePixels = 20000;
constexpr int kMaxPages = 2000;

QColor ToColor(COLORREF color)
{
    // A COLORREF has red in its lowest byte, the reverse of Qt's order: 0x0000FF is pure red.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The first index of each band of items (rows or columns past the frozen ones) that fits the
// room left after the frozen ones; an item wider than the room gets a band of its own.
std::vector<ROWCOL> Bands(ROWCOL first, ROWCOL last, int room, const std::function<int(ROWCOL)>& size)
{
    std::vector<ROWCOL> starts;
    int used = 0;
    for (ROWCOL item = first; item <= last; ++item) {
        const int extent = size(item);
        // With room 100 and sizes 40, 40, 40, 120, 30, bands start at items 1, 3, 4 and 5. The
        // used > 0 test keeps items of zero size from closing a band that has taken up no room
        // yet.
        if (starts.empty() || (used > 0 && used + extent > room)) {
            starts.push_back(item);
            used = 0;
        }
        used += extent;
    }
    return starts;
}

// Lays the grid out for one set of print settings. The constructor fixes the page and printable
// area in device pixels, Render splits the rows and columns into bands, and Page draws one pair of
// bands. The grid is held by reference and must outlive the pager.
class GridPager
{
public:
    GridPager(CGXGridCore& grid, const CPrintDialogSettings& settings) : m_grid(grid)
    {
        double w = settings.paperWidthInches, h = settings.paperHeightInches;
        if (settings.orientation == DMORIENT_LANDSCAPE)
            std::swap(w, h);
        // Kept at 1 or more, as the page size and all scaling are multiplied by it.
        m_dpi = std::max(1, settings.dpi);
        m_page = QSize(static_cast<int>(w * m_dpi), static_cast<int>(h * m_dpi));
        LONG top = 0, left = 0, bottom = 0, right = 0;
        grid.GetParam()->GetPrintMargins(top, left, bottom, right);
        m_area = QRect(Inches(left), Inches(top), m_page.width() - Inches(left) - Inches(right),
                       m_page.height() - Inches(top) - Inches(bottom));
    }

    std::vector<QImage> Render()
    {
        std::vector<QImage> pages;
        // Margins wider than the paper leave no area, and an oversized page would need a huge
        // image; both give no pages at all.
        if (m_page.width() < 1 || m_page.height() < 1 || m_page.width() > kMaxPagePixels ||
            m_page.height() > kMaxPagePixels || m_area.width() < 1 || m_area.height() < 1)
            return pages;
        const ROWCOL rows = m_grid.GetRowCount(), cols = m_grid.GetColCount();
        const ROWCOL frozenRows = std::min(m_grid.GetFrozenRows(), rows);
        const ROWCOL frozenCols = std::min(m_grid.GetFrozenCols(), cols);
        const int frozenHeight = static_cast<int>(frozenRows) * RowHeight();
        int frozenWidth = 0;
        for (ROWCOL col = 1; col <= frozenCols; ++col)
            frozenWidth += ColWidth(col);
        // Only the room left beside the frozen part is shared out, because that part is repeated
        // on each page.
        const auto rowBands = Bands(frozenRows + 1, rows, m_area.height() - frozenHeight, [this](ROWCOL) { return RowHeight(); });
        const auto colBands = Bands(frozenCols + 1, cols, m_area.width() - frozenWidth, [this](ROWCOL c) { return ColWidth(c); });
        // Pages run across the columns first, then down. At least one pass is made each way, so a
        // grid with nothing but frozen rows or columns still gets a page.
        for (std::size_t r = 0; r < std::max<std::size_t>(rowBands.size(), 1); ++r)
            for (std::size_t c = 0; c < std::max<std::size_t>(colBands.size(), 1); ++c) {
                if (pages.size() >= static_cast<std::size_t>(kMaxPages))
                    return pages;
                // Without bands the range starts one past the end, so Page's loop over it runs
                // zero times.
                const ROWCOL rowFrom = rowBands.empty() ? rows + 1 : rowBands[r];
                const ROWCOL rowTo = r + 1 < rowBands.size() ? rowBands[r + 1] - 1 : rows;
                const ROWCOL colFrom = colBands.empty() ? cols + 1 : colBands[c];
                const ROWCOL colTo = c + 1 < colBands.size() ? colBands[c + 1] - 1 : cols;
                pages.push_back(Page(frozenRows, frozenCols, rowFrom, rowTo, colFrom, colTo));
            }
        return pages;
    }

private:
    int Inches(LONG units) const { return static_cast<int>(units * m_dpi / GX_UNITS_PER_INCH); }
    // Fractions are cut off: a 20 pixel row at 300 dpi is 62.5, so 62. Layout and drawing both use
    // this value, so bands and cells agree.
    int Scaled(int pixels) const { return static_cast<int>(pixels * m_dpi / kScreenDpi); }
    int RowHeight() const { return Scaled(kRowHeightPixels); }
    int ColWidth(ROWCOL col) const { return Scaled(m_grid.GetColWidth(col)); }

    // The frozen rows and columns first, then the band's rows and columns.
    QImage Page(ROWCOL frozenRows, ROWCOL frozenCols, ROWCOL rowFrom, ROWCOL rowTo, ROWCOL colFrom, ROWCOL colTo)
    {
        QImage image(m_page, QImage::Format_RGB32);
        image.fill(Qt::white);
        // There are 0.0254 metres in an inch, so 300 dpi is stored as 11811 dots per metre.
        image.setDotsPerMeterX(static_cast<int>(m_dpi / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(m_dpi / 0.0254));
        QPainter painter(&image);
        // A column wider than the room has a band to itself and would run into the margin;
        // clipping cuts it at the printable area.
        painter.setClipRect(m_area);
        std::vector<ROWCOL> rows, cols;
        for (ROWCOL row = 1; row <= frozenRows; ++row)
            rows.push_back(row);
        for (ROWCOL row = rowFrom; row <= rowTo; ++row)
            rows.push_back(row);
        for (ROWCOL col = 1; col <= frozenCols; ++col)
            cols.push_back(col);
        for (ROWCOL col = colFrom; col <= colTo; ++col)
            cols.push_back(col);
        int y = m_area.top();
        for (ROWCOL row : rows) {
            int x = m_area.left();
            for (ROWCOL col : cols) {
                const QRect cell(x, y, ColWidth(col), RowHeight());
                DrawCell(painter, cell, m_grid.ComposeStyleRowCol(row, col));
                x += cell.width();
            }
            y += RowHeight();
        }
        return image;
    }

    void DrawCell(QPainter& painter, const QRect& cell, const CGXStyle& style)
    {
        if (style.m_interior)
            painter.fillRect(cell, ToColor(*style.m_interior));
        painter.setPen(QPen(QColor(192, 192, 192), 0));
        // drawRect's outline reaches one pixel past the rectangle's size, so it is shrunk to keep
        // the line inside its own cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString text = QString::fromUtf8(style.GetValue().c_str());
        if (text.isEmpty())
            return;
        QFont font(QString::fromUtf8(style.m_font.m_face.value_or(CString("Arial")).c_str()));
        // Font sizes are in points, 72 to the inch: 10 points at 300 dpi make 41 pixels. At least
        // 1 is kept, since Qt does not accept a pixel size of zero.
        font.setPixelSize(std::max(1, static_cast<int>(style.m_font.m_size.value_or(10) * m_dpi / 72)));
        font.setBold(style.m_font.m_bold.value_or(false));
        painter.setFont(font);
        painter.setPen(style.m_textColor ? ToColor(*style.m_textColor) : QColor(Qt::black));
        const UINT align = style.m_hAlign.value_or(DT_LEFT);
        const Qt::Alignment horizontal = align == DT_RIGHT ? Qt::AlignRight : align == DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
        const int pad = Scaled(2);
        painter.drawText(cell.adjusted(pad, 0, -pad, 0), horizontal | Qt::AlignVCenter, text);
    }

    CGXGridCore& m_grid;
    int m_dpi = 300;
    QSize m_page;
    QRect m_area;
};

} // namespace

namespace platform {

std::vector<QImage> RenderGridPages(CGXGridCore& grid, const CPrintDialogSettings& settings)
{
    // Qt needs its application object before text can be drawn, even into an image, so this comes
    // before any rendering.
    EnsureGuiApplication();
    return GridPager(grid, settings).Render();
}

} // namespace platform

BOOL CGXGridView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return pInfo ? platform::AskPrintSettings(*pInfo) : FALSE;
}

int CGXGridView::OnFilePrint()
{
    CPrintInfo info;
    // Returns 0 both when the settings are declined and when no output path was chosen, without
    // rendering a page.
    if (!OnPreparePrinting(&info) || info.m_settings.outputPath.IsEmpty())
        return 0;
    const std::vector<QImage> pages = platform::RenderGridPages(*this, info.m_settings);
    platform::PdfPageWriter writer(info.m_settings);
    for (const QImage& page : pages)
        if (!writer.Add(page)) {
            // The first page that fails ends the job, so the user sees one message and not one for
            // each page.
            AfxMessageBox("The grid could not be printed: the output file cannot be written.", MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    return writer.Pages();
}

int CGXGridView::OnFilePrintPreview()
{
    CPrintInfo info;
    // Set before the settings are prepared, so that step can tell a preview from a print. No
    // output path is required here.
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return 0;
    const std::vector<QImage> pages = platform::RenderGridPages(*this, info.m_settings);
    if (!m_printPreview)
        m_printPreview = std::make_unique<PrintPreview>();
    // The earlier preview window goes before a new one is shown, so repeated previews don't pile
    // up; deleting null does nothing.
    delete m_printPreview->window.data();
    m_printPreview->window = platform::ShowPrintPreview(pages);
    return static_cast<int>(pages.size());
}

// Menu handlers return nothing, so the page count that direct callers of OnFilePrint get is
// dropped here.
void CGXGridView::OnFilePrintCommand()
{
    (void)OnFilePrint();
}

void CGXGridView::OnFilePrintPreviewCommand()
{
    (void)OnFilePrintPreview();
}
