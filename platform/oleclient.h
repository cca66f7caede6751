// The container side of OLE: an object of another program embedded in a document, and the frame
// that hosts a document of this program inside another program's window. No program on this
// system embeds its objects in another's documents, so an item never holds an object and is never
// activated, and an in-place frame is never asked for: they keep the shapes their derived classes
// fill in, answering as for an empty item.
#pragma once

#include "platform/controlbar.h"
#include "platform/framewnd.h"
#include "platform/olesrvdoc.h"

// The id of an in-place frame's resize bar.
constexpr UINT AFX_IDW_RESIZE_BAR = 0xE803;

class COleClientItem : public CCmdTarget
{
    DECLARE_DYNAMIC(COleClientItem)
public:
    explicit COleClientItem(CDocument* pContainerDoc = nullptr);
    ~COleClientItem() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The item's rectangle in its container's view; the base answers an empty one.
    virtual void OnGetItemPosition(CRect& rPosition);
    // Whether the item may become active; never, with no object to activate.
    virtual BOOL CanActivate();
    // The framework's item data: none, with no object behind the item.
    void Serialize(CArchive& ar) override;

private:
    CDocument* m_pDocument;
};

// The frame of a document shown inside another program's window.
class COleIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;

    // Makes the frame's bars inside the container's frame (pWndFrame) and, when it has one, its
    // document frame; FALSE fails the activation. The base makes none.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
};

// The bar along an in-place frame's edges by which the user resizes the hosted document.
class COleResizeBar : public CControlBar
{
    DECLARE_DYNAMIC(COleResizeBar)
public:
    COleResizeBar();
    ~COleResizeBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_RESIZE_BAR);
};
