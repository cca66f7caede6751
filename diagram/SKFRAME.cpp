/*
 * Fills the child frame's client area with a splitter when the frame is created, and extends the
 * base class's sizing so that minimising also hides the active view's palette.
 */
#include "diagram/SKFRAME.h"

#include "diagram/SKPALETTE.h"
#include "diagram/SKVIEW.h"

IMPLEMENT_DYNCREATE(SK_Frame, SECWorksheetWnd)

BEGIN_MESSAGE_MAP(SK_Frame, SECWorksheetWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kMaxPanes = 2;
constexpr int kLeastPaneSize = 10;
// A visible child with both scroll bars that splits dynamically.
constexpr DWORD kSplitterStyle = 0x50300001;

} // namespace

BOOL SK_Frame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    return m_splitter.Create(this, kMaxPanes, kMaxPanes, CSize(kLeastPaneSize, kLeastPaneSize), pContext,
                             kSplitterStyle, AFX_IDW_PANE_FIRST);
}

void SK_Frame::OnSize(UINT nType, int cx, int cy)
{
    SECWorksheetWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        return;
    // The active pane may be missing or of another view class, and a palette object may exist
    // before its window does; each case is passed over.
    if (auto* view = dynamic_cast<SK_View*>(GetActiveViewWnd()))
        if (SK_Palette* palette = view->GetPalette(); palette && palette->GetSafeHwnd())
            palette->ShowWindow(SW_HIDE);
}
