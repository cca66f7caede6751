// SK_Tooltip: sizing and placing the tip at the cursor, and painting its one line.
#include "diagram/SKTIP.h"

#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/paintdc.h"

BEGIN_MESSAGE_MAP(SK_Tooltip, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

SK_Tooltip::~SK_Tooltip()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

// The window starts hidden and with no size; ShowTip gives it both size and place.
BOOL SK_Tooltip::CreateTip(CWnd* owner, COLORREF background)
{
    m_background = background;
    return CreateEx(WS_EX_NOACTIVATE, nullptr, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER, 0, 0, 0, 0,
                    owner ? owner->GetSafeHwnd() : nullptr, nullptr);
}

// With a 1920 by 1080 screen, a 100 by 20 tip, menu height 20 and offset 0, a cursor at (1900,
// 1070) first gives (1900, 1090). Both edges are passed, so the tip goes to (1820, 1040), measured
// from the screen's edges and not from the cursor.
CPoint SK_Tooltip::PlaceTip(CPoint cursor, CSize tip, CSize screen, int menuHeight, int offset)
{
    CPoint at(cursor.x, cursor.y + menuHeight + offset);
    if (at.x + tip.cx >= screen.cx)
        at.x = screen.cx - tip.cx;
    if (at.y + tip.cy >= screen.cy)
        at.y = screen.cy - menuHeight - offset - tip.cy;
    return at;
}

void SK_Tooltip::ShowTip(int tile, const CString& text, CPoint cursor)
{
    // The hidden state is tile -1, so a call with -1 while hidden also ends here.
    if (tile == m_shownTile || text.IsEmpty() || !GetSafeHwnd())
        return;
    m_shownTile = tile;
    SetWindowText(text);
    CSize extent;
    {
        CClientDC dc(this);
        // This must be the font OnPaint selects, or the measured size would not fit the painted
        // text.
        CGdiObject* old = m_font ? dc.SelectObject(m_font.get()) : dc.SelectStockObject(ANSI_VAR_FONT);
        extent = dc.GetTextExtent(text);
        if (old)
            dc.SelectObject(old);
    }
    const CSize size(extent.cx + 2 * kMargin, extent.cy + 2 * kMargin);
    const CSize screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int menuHeight = GetSystemMetrics(SM_CYMENU);
    const CPoint at = PlaceTip(cursor, size, screen, menuHeight, m_verticalOffset);
    MoveWindow(at.x, at.y, size.cx, size.cy, TRUE);
    // Shows the tip without taking the activation from the window in use.
    ShowWindow(SW_SHOWNA);
    Invalidate(TRUE);
    UpdateWindow();
}

void SK_Tooltip::Hide()
{
    if (m_shownTile < 0)
        return;
    ShowWindow(SW_HIDE);
    // Forgetting the tile lets ShowTip show the same one again.
    m_shownTile = -1;
}

void SK_Tooltip::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_background);
    CGdiObject* old = m_font ? dc.SelectObject(m_font.get()) : dc.SelectStockObject(ANSI_VAR_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_textColor);
    dc.DrawText(GetWindowText(), &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (old)
        dc.SelectObject(old);
}
