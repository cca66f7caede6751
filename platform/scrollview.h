// CScrollView: a view that scrolls over a page larger than its window. It paints off screen:
// the window shows an image of its client area, and invalidated parts of that image are
// repainted through OnPrepareDC and OnDraw. Feedback drawn with a CClientDC goes straight into
// the image, so XOR drawing twice restores the pixels. It prints as every view does (CView).
//
// Invalidation, painting and the client rectangle are the view's own (they hide CWnd's): the
// client area is the part inside the scroll bars.
#pragma once

#include "platform/commdlg.h"
#include "platform/document.h"
#include "platform/geometry.h"
#include "platform/printinfo.h"

#include <memory>

class CBrush;
class CDC;
class CRgn;

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    // Scrolling. Only MM_TEXT is offered: logical units are device pixels. A page or line
    // size of 0 takes a tenth of the total (page) and a tenth of the page (line).
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = CSize(0, 0), const SIZE& line = CSize(0, 0));
    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
    CSize GetTotalSize() const;
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // Scrolls so that the logical point is at the top-left corner (kept inside the range).
    void ScrollToPosition(POINT position);
    // Scrolls by the amount, kept inside the scroll range; FALSE when nothing would move. With
    // doScroll FALSE it only answers whether it could scroll.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE);
    // Fills the client area right of and below the scrolled page.
    void FillOutsideRect(CDC* dc, CBrush* brush);

    // Drawing. OnPrepareDC moves the viewport origin by the scroll position (not when
    // printing); with print information the job goes on as for any view.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnDraw(CDC* dc) override;
    // The first update after the view joined its document; the base tells OnUpdate.
    void OnInitialUpdate() override;
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);

    // Invalidation in device units (client coordinates); erase is kept for the callers' sake.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    // The bounds of what waits to be repainted; FALSE when nothing does.
    BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE) const;
    // Copies what waits to be repainted into the region (which must exist); answers its kind.
    int GetUpdateRgn(CRgn* region, BOOL erase = FALSE) const;
    // Repaints what waits to be repainted into the window's picture at once, and shows it.
    void UpdateWindow();
    void GetClientRect(LPRECT rect) const;
    // The pixel of the window's picture at client coordinates; CLR_INVALID outside.
    COLORREF GetClientPixel(int x, int y) const;
    BOOL SaveClientImage(LPCTSTR path) const;

    // The platform's side of the view (used by the platform's sources only).
    struct ScrollImpl;
    ScrollImpl& ViewImpl() const { return *m_view; }

private:
    std::unique_ptr<ScrollImpl> m_view;
};
