/*
 * Places an object embedded in the list at a fixed rectangle and presents the document to a
 * container as a server item. The reported extent and the drawing window share kServerExtent, so
 * the two must change together. Saving or loading the server item is passed on to its document.
 */
#include "explorer/zovtestitems.h"

#include "explorer/zovtestdoc.h"
#include "platform/carchive.h"
#include "platform/dc.h"

namespace {

constexpr int kServerExtent = 3000;
constexpr int kEmbeddedItemCorner = 10;
constexpr int kEmbeddedItemSide = 200;

} // namespace

IMPLEMENT_SERIAL(CZovtestCntrItem, COleClientItem, 0)
IMPLEMENT_DYNAMIC(CZovtestSrvrItem, COleServerItem)

CZovtestCntrItem::CZovtestCntrItem(CZovtestDoc* pContainer) : COleClientItem(pContainer) {}

CZovtestCntrItem::~CZovtestCntrItem() = default;

CZovtestDoc* CZovtestCntrItem::GetDocument() const { return static_cast<CZovtestDoc*>(COleClientItem::GetDocument()); }

void CZovtestCntrItem::OnGetItemPosition(CRect& rPosition)
{
    rPosition.SetRect(kEmbeddedItemCorner, kEmbeddedItemCorner, kEmbeddedItemCorner + kEmbeddedItemSide,
                      kEmbeddedItemCorner + kEmbeddedItemSide);
}

// TRUE is the auto-delete argument: the framework may delete the item once it is released.
CZovtestSrvrItem::CZovtestSrvrItem(CZovtestDoc* pContainerDoc) : COleServerItem(pContainerDoc, TRUE) {}

CZovtestSrvrItem::~CZovtestSrvrItem() = default;

CZovtestDoc* CZovtestSrvrItem::GetDocument() const { return static_cast<CZovtestDoc*>(COleServerItem::GetDocument()); }

BOOL CZovtestSrvrItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize)
{
    if (nDrawAspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(nDrawAspect, rSize);
    rSize = CSize(kServerExtent, kServerExtent);
    return TRUE;
}

BOOL CZovtestSrvrItem::OnDraw(CDC* pDC, CSize&)
{
    // The list holds no embedded objects of its own here, so nothing is drawn into the window.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    // Window extents are ignored in the fixed mapping modes, so the anisotropic mode has to be set
    // before this call.
    pDC->SetWindowExt(kServerExtent, kServerExtent);
    return TRUE;
}

void CZovtestSrvrItem::Serialize(CArchive& ar)
{
    // Without a document nothing is written or read.
    if (CZovtestDoc* document = GetDocument())
        document->Serialize(ar);
}
