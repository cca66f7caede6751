// SK_Tooltip: the small window of a palette that names the tile under the cursor. It shows
// below the cursor and stays on the screen, moved left or up where it would pass an edge.
#pragma once

#include "platform/wnd.h"

#include <memory>

class CFont;

class SK_Tooltip : public CWnd
{
public:
    static constexpr int kMargin = 3;

    SK_Tooltip() = default;
    ~SK_Tooltip() override;

    // A hidden border pop-up owned by owner, its background the colour.
    BOOL CreateTip(CWnd* owner, COLORREF background);
    // Nothing for the tile already shown or an empty text; otherwise sized to the text and
    // placed at the screen point (the cursor).
    void ShowTip(int tile, const CString& text, CPoint cursor);
    void Hide();
    int GetShownTile() const { return m_shownTile; }

    // Where a tip of the size goes for the cursor on a screen of the size, below a menu bar.
    static CPoint PlaceTip(CPoint cursor, CSize tip, CSize screen, int menuHeight, int offset);

    afx_msg void OnPaint();

private:
    COLORREF m_textColor = 0;
    int m_verticalOffset = 0;
    std::unique_ptr<CFont> m_font;   // null: the stock variable-width font
    int m_shownTile = -1;
    COLORREF m_background = 0;

    DECLARE_MESSAGE_MAP()
};
