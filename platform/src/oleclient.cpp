/*
 * Supplies the neutral defaults of the embedding classes: a client item reports an empty position,
 * refuses activation and serializes only its base class, an in-place frame reports success without
 * creating bars, and the resize bar leaves its creation to CreateBar.
 */
#include "platform/oleclient.h"

IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)
IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(COleResizeBar, CControlBar)

COleClientItem::COleClientItem(CDocument* pContainerDoc) : m_pDocument(pContainerDoc) {}

COleClientItem::~COleClientItem() = default;

void COleClientItem::OnGetItemPosition(CRect& rPosition) { rPosition.SetRectEmpty(); }

BOOL COleClientItem::CanActivate() { return FALSE; }

void COleClientItem::Serialize(CArchive& ar) { CCmdTarget::Serialize(ar); }

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd() = default;

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) { return TRUE; }

COleResizeBar::COleResizeBar() = default;

COleResizeBar::~COleResizeBar() = default;

BOOL COleResizeBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(pParentWnd, nullptr, dwStyle, nID);
}
