// A list box whose items are often wider than the box: the item under the resting pointer shows
// its full text (one text per item, kept by the box's owner) in a small tool window beside the
// box. Owner-drawn boxes draw their selection in a strong or a dimmed look inside a red frame.
#pragma once

#include "platform/collections.h"
#include "platform/controls.h"
#include "platform/gdiobjects.h"

#include <vector>

// The owner-less window that shows the text: its left edge 5 pixels inside the anchor, its top
// the vertical offset below it, sized to the text's lines.
class CSimpleToolTip : public CWnd
{
    DECLARE_DYNAMIC(CSimpleToolTip)
public:
    static constexpr int kMaxLines = 100;

    CSimpleToolTip();
    ~CSimpleToolTip() override;

    // Makes the hidden tool window for the owner list box; 0 after telling the user it failed.
    BOOL Create(CWnd* owner);
    // Keeps the text without the blanks at its end.
    void SetText(const CString& text);
    // 1 when shown at the anchor (the owner's client coordinates); 0 while shown already or
    // when the text is empty.
    BOOL Show(POINT anchor);
    void Hide();
    // Lays out, draws and places the window at the anchor.
    void Display(POINT anchor);

    void SetVerticalOffset(int offset) { m_verticalOffset = offset; }
    int GetVerticalOffset() const { return m_verticalOffset; }
    BOOL IsShown() const { return m_shown; }
    const CString& GetText() const { return m_text; }
    // The text's lines split at newlines; a text ending with a newline has no empty last line.
    // At most kMaxLines: a longer text shows the first ones, the last of them "...".
    static std::vector<CString> SplitLines(const CString& text);

protected:
    afx_msg void OnPaint();

private:
    // Measures the lines in dc: the widest plus 7 by the line height times the lines plus 1.
    CSize Measure(CDC& dc, const std::vector<CString>& lines, int& lineHeight) const;
    void Draw(CDC& dc, const std::vector<CString>& lines, CSize size, int lineHeight) const;
    void Place(CSize size);

    int m_verticalOffset = 1;
    CFont m_font;
    BOOL m_shown = FALSE;
    CWnd* m_owner = nullptr;
    CString m_text;
    POINT m_anchor{0, 0};

    DECLARE_MESSAGE_MAP()
};

class CToolTipListBox : public CListBox
{
    DECLARE_DYNAMIC(CToolTipListBox)
public:
    CToolTipListBox();
    ~CToolTipListBox() override;

    // An owner-drawn item whose item data points to its text.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void ShowItemTip(const CString& text);

    // One text per item, in item order; an item without one shows no tooltip.
    CStringArray& GetToolTipTexts() { return m_toolTipTexts; }
    void SetDimmedSelection(BYTE dimmed) { m_dimmedSelection = dimmed; }
    CSimpleToolTip& GetToolTip() { return m_toolTip; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

private:
    void ArmTracking();

    CStringArray m_toolTipTexts;
    BYTE m_dimmedSelection = 0;
    int m_tracking = 0;
    CSimpleToolTip m_toolTip;
    int m_lastItem = -1;
    CString m_hoverText;

    DECLARE_MESSAGE_MAP()
};
