// SK_Document: the page set-up. The paper comes from the printer, the extent grows to hold
// it, the page grid marks the printable part of each page, and views snap to a quarter-inch
// grid of their own. The page set-up and printer set-up commands change them.
#include "diagram/SKDOC.h"

#include "diagram/CATALOG.h"
#include "diagram/GRAPHIC.h"
#include "diagram/PAGEDLG.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKGRID.h"
#include "diagram/SKVIEW.h"

#include "platform/afxres.h"
#include "platform/msgbox.h"
#include "platform/printinfo.h"
#include "platform/winapp.h"

#include <algorithm>

// Paper size and orientation come from the printer's defaults, margins and units from the page
// dialog, and the document's fields hold them all. Both commands end in the same two steps:
// SetPaperSize stores the paper and may enlarge the extent, then ResetGrid rebuilds the page grid.
// The order matters, because the grid's spacing is worked out from the paper fields that
// SetPaperSize has just written. When the extent does grow, SetDocSize carries it to the active
// view, which gets new scroll sizes and a new snap grid.
BEGIN_MESSAGE_MAP(SK_Document, COleServerDoc)
    ON_COMMAND(ID_FILE_PAGE_SETUP, &SK_Document::OnPageSetup)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &SK_Document::OnPrintSetup)
END_MESSAGE_MAP()

namespace {

constexpr float kDefaultPaperWidth = 8.5f;    // inches, without a printer or a known paper
constexpr float kDefaultPaperHeight = 11.5f;
constexpr int kLandscape = 2;

struct Paper
{
    short code;
    float width, height;   // inches
};

// 25.4 millimetres make an inch, so Mm(210) is about 8.27.
constexpr float Mm(float millimetres) { return millimetres / 25.4f; }

// The printer interface's paper codes and their sizes (codes 23 to 26 and above 41 are not here).
constexpr Paper kPapers[] = {
    {1, 8.5f, 11}, {2, 8.5f, 11}, {3, 11, 17}, {4, 17, 11}, {5, 8.5f, 14}, {6, 5.5f, 8.5f}, {7, 7.25f, 10.5f},
    {8, Mm(297), Mm(420)}, {9, Mm(210), Mm(297)}, {10, Mm(210), Mm(297)}, {11, Mm(148), Mm(210)},
    {12, Mm(250), Mm(354)}, {13, Mm(182), Mm(257)}, {14, 8.5f, 13}, {15, Mm(215), Mm(275)}, {16, 10, 14},
    {17, 11, 17}, {18, 8.5f, 11}, {19, 3.875f, 8.875f}, {20, 4.125f, 9.5f}, {21, 4.5f, 10.375f}, {22, 4.75f, 11},
    {27, Mm(110), Mm(220)}, {28, Mm(162), Mm(229)}, {29, Mm(324), Mm(458)}, {30, Mm(229), Mm(324)},
    {31, Mm(114), Mm(162)}, {32, Mm(114), Mm(229)}, {33, Mm(250), Mm(353)}, {34, Mm(176), Mm(250)},
    {35, Mm(176), Mm(125)}, {36, Mm(110), Mm(230)}, {37, 3.875f, 7.5f}, {38, 3.625f, 6.5f}, {39, 14.875f, 11},
    {40, 8.5f, 12}, {41, 8.5f, 13},
};

// Null for a code that is not in the table; SetPaperSize then keeps its default size unless the
// printer also gives explicit lengths.
const Paper* PaperOfCode(short code)
{
    const auto found = std::find_if(std::begin(kPapers), std::end(kPapers), [code](const Paper& p) { return p.code == code; });
    return found == std::end(kPapers) ? nullptr : found;
}

const DEVMODE* PrinterDefaults()
{
    CWinApp* app = AfxGetApp();
    PRINTDLG defaults;
    return app && app->GetPrinterDeviceDefaults(&defaults) ? defaults.hDevMode : nullptr;
}

} // namespace

// Orientation 1 or 2 is stored as given, and -1 asks for the printer's own. The size is settled in
// layers, each overriding the one before: the defaults, the paper code's entry, then the printer's
// explicit length and width.
void SK_Document::SetPaperSize(int orientation, BOOL printerOrientationWins)
{
    float width = kDefaultPaperWidth, height = kDefaultPaperHeight;
    if (orientation == 1 || orientation == kLandscape)
        m_orientation = orientation;
    if (const DEVMODE* printer = PrinterDefaults()) {
        if ((printer->dmFields & DM_ORIENTATION) && (printerOrientationWins || orientation == -1)) {
            m_orientation = printer->dmOrientation;
            orientation = m_orientation;
        }
        if (printer->dmFields & DM_PAPERSIZE) {
            if (const Paper* paper = PaperOfCode(printer->dmPaperSize)) {
                width = paper->width;
                height = paper->height;
            }
        }
        // Explicit lengths are in tenths of a millimetre, 254 to the inch: 2970 gives about 11.69
        // inches. They come after the paper code so that they win over the table.
        if (printer->dmFields & DM_PAPERLENGTH)
            height = printer->dmPaperLength / 254.0f;
        if (printer->dmFields & DM_PAPERWIDTH)
            width = printer->dmPaperWidth / 254.0f;
    }
    // Width and height are exchanged only here, so 8.5 by 11 becomes 11 by 8.5. The test reads the
    // parameter, which the printer branch has overwritten if the printer's orientation was taken.
    if (orientation == kLandscape)
        std::swap(width, height);
    m_paperWidth = width;
    m_paperHeight = height;

    // The extent only grows.
    const CSize paper(static_cast<int>(width * sk_logpixels_x()), static_cast<int>(height * sk_logpixels_y()));
    if (m_extent.cx >= paper.cx && m_extent.cy >= paper.cy)
        return;
    // Each axis grows on its own. At 96 pixels to the inch the default paper is 816 by 1104, so an
    // extent of 1000 by 500 becomes 1000 by 1104.
    SetDocSize(CSize(std::max(m_extent.cx, paper.cx), std::max(m_extent.cy, paper.cy)));
}

void SK_Document::SetMargins(float left, float right, float top, float bottom)
{
    m_leftMargin = left;
    m_rightMargin = right;
    m_topMargin = top;
    m_bottomMargin = bottom;
}

void SK_Document::GetPageSetup(float& paperWidth, float& paperHeight, float& left, float& right, float& top,
                               float& bottom) const
{
    paperWidth = m_paperWidth;
    paperHeight = m_paperHeight;
    GetMargins(left, right, top, bottom);
}

void SK_Document::GetMargins(float& left, float& right, float& top, float& bottom) const
{
    left = m_leftMargin;
    right = m_rightMargin;
    top = m_topMargin;
    bottom = m_bottomMargin;
}

void SK_Document::GetPaperSize(float& width, float& height) const
{
    width = m_paperWidth;
    height = m_paperHeight;
}

void SK_Document::SetDocSize(CSize size)
{
    m_extent = size;
    const int pageGridVisible = m_pageGrid ? m_pageGrid->IsVisible() : 0;
    if (SK_View* view = GetActiveView()) {
        view->UpdateScrollSizes();
        view->SetGrid(CreateGrid(view));
    }
    ResetGrid();
    m_pageGrid->SetVisible(pageGridVisible);
}

// Builds the page grid anew from the extent, paper and margins, which have to be set beforehand.
// An existing grid hands on its visibility, and the active view its print scale; a first grid
// starts hidden at scale 1.
void SK_Document::ResetGrid()
{
    float scale = 1.0f;
    int visible = 0;
    if (m_pageGrid) {
        if (SK_View* view = GetActiveView()) {
            scale = view->GetPrintScale();
            view->Invalidate();
        }
        visible = m_pageGrid->IsVisible();
        m_pageGrid.reset();
    }
    // One step is the paper less its margins: 8.5 inches with two margins of 1 inch at 96 pixels
    // to the inch gives 624.
    const float xSpacing = (m_paperWidth - m_leftMargin - m_rightMargin) * sk_logpixels_x();
    const float ySpacing = (m_paperHeight - m_topMargin - m_bottomMargin) * sk_logpixels_y();
    m_pageGrid = std::make_unique<SK_Grid>(static_cast<float>(m_extent.cx), static_cast<float>(m_extent.cy),
                                           xSpacing, ySpacing);
    SK_Graphic* graphic = m_pageGrid->GetGraphic();
    COLORREF* black = GetSharedCatalog()->GetColor(0, 0, 0);
    graphic->SetFgColor(black);
    graphic->SetFillColor(black);
    graphic->SetBgColor(GetDefaultBackgroundColor());
    m_pageGrid->GetGraphic()->SetScaleFactor(scale);
    m_pageGrid->SetVisible(visible);
}

// The caller receives a new grid to own. It is built for the extent of this moment, which is why
// SetDocSize makes another for the view; at 96 pixels to the inch its step is 24.
SK_Grid* SK_Document::CreateGrid(SK_View*)
{
    return new SK_Grid(static_cast<float>(m_extent.cx), static_cast<float>(m_extent.cy), 0.25f * sk_logpixels_x(),
                       0.25f * sk_logpixels_y());
}

void SK_Document::OnPageSetup()
{
    SK_PageDlg dialog;
    dialog.m_bottom = m_bottomMargin;
    dialog.m_left = m_leftMargin;
    dialog.m_right = m_rightMargin;
    dialog.m_top = m_topMargin;
    dialog.m_portrait = m_orientation == 1 ? 1 : 0;
    dialog.m_inches = m_units;
    // The dialog works on copies, so leaving it without OK changes nothing in the document.
    if (dialog.DoModal() != IDOK)
        return;
    m_bottomMargin = dialog.m_bottom;
    m_leftMargin = dialog.m_left;
    m_rightMargin = dialog.m_right;
    m_topMargin = dialog.m_top;
    m_orientation = dialog.m_portrait ? 1 : 2;
    m_units = dialog.m_inches;
    SetPaperSize(m_orientation, FALSE);   // the orientation chosen here stays
    // Needed even when the extent stayed the same: SetPaperSize returns early then, and changed
    // margins would not reach the page grid.
    ResetGrid();
}

void SK_Document::OnPrintSetup()
{
    if (CWinApp* app = AfxGetApp()) {
        CPrintDialog dialog(TRUE, PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE);
        app->DoPrintDialog(&dialog);
    }
    // The paper is read back from the printer defaults rather than from the dialog, and -1 lets
    // the printer's orientation replace the document's.
    SetPaperSize(-1);
    ResetGrid();
}
