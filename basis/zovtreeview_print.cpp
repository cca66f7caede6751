// Printing a basis tree: the tree painted whole into a picture at its size on the screen, then
// printed in bands of whole lines, one band a page, under the document's title and above the
// page number.
#include "basis/treeprintpages.h"
#include "basis/zovtreeview.h"
#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/printinfo.h"
#include "platform/syscolor.h"

#include <algorithm>

namespace {

// The picture is refused beyond this many pixels (a tree of some hundred thousand lines); the
// pages then show their title and number only.
constexpr long long kMostPicturePixels = 64LL * 1024 * 1024;
// Margins, in average character widths across and in lines down.
constexpr int kMarginCharacters = 4;
constexpr int kMarginLines = 4;
constexpr int kTitleLine = 2;
constexpr int kPageNumberLinesAboveFoot = 3;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Turns every pixel of the window colour white, through a monochrome mask of those pixels.
void WhitenWindowColour(CDC& picture, int width, int height)
{
    CDC mask;
    CBitmap maskBitmap;
    if (!mask.CreateCompatibleDC(&picture) || !maskBitmap.CreateBitmap(width, height, 1, 1, nullptr))
        return;
    CBitmap* previous = mask.SelectObject(&maskBitmap);
    picture.SetBkColor(GetSysColor(COLOR_WINDOW));
    mask.BitBlt(0, 0, width, height, &picture, 0, 0, SRCCOPY);
    picture.SetBkColor(kWhite);
    picture.SetTextColor(kBlack);
    picture.BitBlt(0, 0, width, height, &mask, 0, 0, SRCPAINT);
    mask.SelectObject(previous);
}

} // namespace

void CZOVTreeView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CTreeView::OnPrepareDC(dc, info);
    if (!dc)
        return;
    // One logical unit is one screen pixel on any device.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(platform::GetScreenDpi(), platform::GetScreenDpi());
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
}

BOOL CZOVTreeView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

void CZOVTreeView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM root = tree.GetRootItem();
    CRect rootRect;
    m_itemHeight = root && tree.GetItemRect(root, &rootRect, FALSE) ? rootRect.Height() : tree.GetItemHeight();
    m_itemHeight = std::max(m_itemHeight, 1);
    int lines = 0;
    int widest = 0;
    for (HTREEITEM item = root; item; item = tree.GetNextVisibleItem(item)) {
        ++lines;
        CRect label;
        if (tree.GetItemRect(item, &label, TRUE))
            widest = std::max<int>(widest, label.right);
    }
    int least = 0, most = 0;
    tree.GetScrollRange(SB_HORZ, &least, &most);
    m_printImage = CRect(0, 0, std::max(widest, most + 1), m_itemHeight * lines);

    CClientDC screen(&tree);
    CFont* previous = screen.SelectObject(tree.GetFont());
    TEXTMETRIC metrics;
    screen.GetTextMetrics(&metrics);
    m_averageCharWidth = metrics.tmAveCharWidth;
    screen.SelectObject(previous);

    m_linesPerPage = TreeLinesPerPage(dc ? dc->GetDeviceCaps(VERTRES) : 0, dc ? dc->GetDeviceCaps(LOGPIXELSY) : 0,
                                      platform::GetScreenDpi(), m_itemHeight);
    if (info) {
        info->SetMinPage(1);
        info->SetMaxPage(static_cast<UINT>(TreePageCount(lines, m_linesPerPage)));
    }
    MakePrintPicture();
}

void CZOVTreeView::MakePrintPicture()
{
    m_printPicture.reset();
    const int width = m_printImage.Width();
    const int height = m_printImage.Height();
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMostPicturePixels)
        return;
    CTreeCtrl& tree = GetTreeCtrl();
    CClientDC screen(&tree);
    CDC memory;
    auto picture = std::make_unique<CBitmap>();
    if (!memory.CreateCompatibleDC(&screen) || !picture->CreateCompatibleBitmap(&screen, width, height))
        return;
    CBitmap* previous = memory.SelectObject(picture.get());
    const bool painted = tree.PaintWhole(&memory, SIZE{width, height}) != FALSE;
    if (painted)
        WhitenWindowColour(memory, width, height);
    memory.SelectObject(previous);
    if (painted)
        m_printPicture = std::move(picture);
}

void CZOVTreeView::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    const int level = dc->SaveDC();
    LOGFONT description;
    CFont font;
    CFont* previous = nullptr;
    if (CFont* treeFont = GetTreeCtrl().GetFont(); treeFont && treeFont->GetLogFont(&description)) {
        description.lfHeight = m_itemHeight - 1;
        if (font.CreateFontIndirect(&description))
            previous = dc->SelectObject(&font);
    }
    // The frame: the title below the top margin, the page number above the foot.
    const CRect& page = info->m_rectDraw;
    const int margin = kMarginCharacters * m_averageCharWidth;
    CRect title(page.left + margin, page.top + kTitleLine * m_itemHeight, page.right - margin,
                page.top + (kTitleLine + 1) * m_itemHeight);
    dc->DrawText(GetDocument() ? GetDocument()->GetTitle() : CString(), &title,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CString number;
    number.Format("Page %d/%d", static_cast<int>(info->m_nCurPage), static_cast<int>(info->GetMaxPage()));
    CRect foot(page.left + margin, page.bottom - kPageNumberLinesAboveFoot * m_itemHeight, page.right - margin,
               page.bottom - (kPageNumberLinesAboveFoot - 1) * m_itemHeight);
    dc->DrawText(number, &foot, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    // The page's band of the tree, one to one.
    dc->SetWindowOrg(-margin, -kMarginLines * m_itemHeight);
    const int bandTop = (static_cast<int>(info->m_nCurPage) - 1) * m_linesPerPage * m_itemHeight;
    const int bandHeight = std::min(m_linesPerPage * m_itemHeight, m_printImage.Height() - bandTop);
    CDC memory;
    if (m_printPicture && bandHeight > 0 && memory.CreateCompatibleDC(nullptr)) {
        CBitmap* shown = memory.SelectObject(m_printPicture.get());
        dc->StretchBlt(0, 0, m_printImage.Width(), bandHeight, &memory, 0, bandTop, m_printImage.Width(), bandHeight,
                       SRCCOPY);
        memory.SelectObject(shown);
    }
    if (previous)
        dc->SelectObject(previous);
    dc->RestoreDC(level);
}

void CZOVTreeView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_printPicture.reset();
    Invalidate();
    UpdateWindow();
}
