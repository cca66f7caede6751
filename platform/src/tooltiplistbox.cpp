/*
 * Shows a pop-up tip with an item's full text when the pointer rests on a list box row, and draws
 * the rows itself. Mouse movement arms the tracking; a hover message finds the item, sets the
 * tip's vertical offset and hands over the text, and a leave message hides the tip and resets the
 * state. The tip must be hidden before it can show another text, which ShowItemTip sees to. Both
 * drawing paths of the tip, the direct one and the paint message, split, measure, place and draw
 * the same way.
 */
#include "platform/tooltiplistbox.h"

#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/mousetrack.h"
#include "platform/paintdc.h"
#include "platform/placement.h"
#include "platform/syscolor.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSimpleToolTip, CWnd)
IMPLEMENT_DYNAMIC(CToolTipListBox, CListBox)

BEGIN_MESSAGE_MAP(CSimpleToolTip, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CToolTipListBox, CListBox)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSEHOVER, &CToolTipListBox::OnMouseHover)
    ON_MESSAGE(WM_MOUSELEAVE, &CToolTipListBox::OnMouseLeave)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kSelectedFill = RGB(119, 136, 153);
constexpr COLORREF kDimmedFill = RGB(250, 250, 250);
constexpr COLORREF kSelectionFrame = RGB(255, 0, 0);
constexpr int kTipBelowPointer = 10;
constexpr int kTipInsideBox = 5;
constexpr int kTextLeft = 3;

CString WithoutTrailingBlanks(const CString& text)
{
    CString trimmed = text;
    trimmed.TrimRight();
    return trimmed;
}

} // namespace

// ---- The tooltip window ----

CSimpleToolTip::CSimpleToolTip() = default;
CSimpleToolTip::~CSimpleToolTip() = default;

BOOL CSimpleToolTip::Create(CWnd* owner)
{
    m_font.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 0, DEFAULT_QUALITY, 0,
                      "MS Sans Serif");
    if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr)) {
        ::MessageBox(nullptr, "Unable to create Tooltip window", "Tarvo Velmar", MB_ICONERROR);
        return FALSE;
    }
    // The owner only serves to turn the anchor into screen coordinates; the pop-up is created
    // without a parent window.
    m_owner = owner;
    return TRUE;
}

void CSimpleToolTip::SetText(const CString& text)
{
    m_text = WithoutTrailingBlanks(text);
}

BOOL CSimpleToolTip::Show(POINT anchor)
{
    // A tip already up refuses a new one, so callers hide it first; empty text shows nothing.
    if (m_shown || m_text.IsEmpty())
        return FALSE;
    m_anchor = anchor;
    Display(anchor);
    m_shown = TRUE;
    return TRUE;
}

void CSimpleToolTip::Hide()
{
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
    m_shown = FALSE;
}

std::vector<CString> CSimpleToolTip::SplitLines(const CString& text)
{
    std::vector<CString> lines;
    // An empty line in the middle is kept and a final line break adds none: "a\n\nb" gives three
    // lines, "a\n" gives one.
    int start = 0;
    while (start < text.GetLength()) {
        const int end = text.Find('\n', start);
        lines.push_back(text.Mid(start, (end < 0 ? text.GetLength() : end) - start));
        if (end < 0)
            break;
        start = end + 1;
    }
    if (static_cast<int>(lines.size()) > kMaxLines) {
        // The last line that still fits is given up for the dots, so the count never exceeds
        // kMaxLines.
        lines.resize(kMaxLines);
        lines.back() = "...";
    }
    return lines;
}

CSize CSimpleToolTip::Measure(CDC& dc, const std::vector<CString>& lines, int& lineHeight) const
{
    int widest = 0;
    lineHeight = 0;
    for (const CString& line : lines) {
        CSize extent = dc.GetTextExtent(line);
        dc.LPtoDP(&extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
        lineHeight = extent.cy;
    }
    // The extra pixels leave room for the left margin and the border: a widest line of 100 and
    // three lines of 15 give 107 by 46.
    return CSize(widest + 7, lineHeight * static_cast<int>(lines.size()) + 1);
}

void CSimpleToolTip::Draw(CDC& dc, const std::vector<CString>& lines, CSize size, int lineHeight) const
{
    CBrush fill(GetSysColor(COLOR_INFOBK));
    CPen border(PS_SOLID, 0, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&fill);
    CPen* oldPen = dc.SelectObject(&border);
    dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(0, 0, size.cx, size.cy);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    dc.SetTextAlign(TA_LEFT);
    for (std::size_t i = 0; i < lines.size(); ++i)
        dc.TextOut(kTextLeft, static_cast<int>(i) * lineHeight + 1, lines[i]);
    // The old objects go back before fill and border are destroyed, since a GDI object must not be
    // deleted while selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CSimpleToolTip::Place(CSize size)
{
    // The anchor is in the owner's client coordinates; the offset is added after the conversion.
    // With the anchor at screen (300, 200) and an offset of 52 the corner is (295, 252).
    POINT corner = m_anchor;
    if (m_owner && m_owner->GetSafeHwnd())
        ::ClientToScreen(m_owner->m_hWnd, &corner);
    CRect now;
    GetWindowRect(&now);
    const CRect wanted(corner.x - kTipInsideBox, corner.y + m_verticalOffset,
                       corner.x - kTipInsideBox + size.cx, corner.y + m_verticalOffset + size.cy);
    // OnPaint comes through here too, so a window already in place is not moved again.
    if (now != wanted)
        MoveWindow(wanted, FALSE);
    // Shown without activation, so the keyboard focus stays where it was.
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
}

void CSimpleToolTip::Display(POINT anchor)
{
    if (!GetSafeHwnd())
        return;
    m_anchor = anchor;
    const std::vector<CString> lines = SplitLines(m_text);
    // Draws at once on the client area instead of waiting for a paint message; OnPaint repeats it
    // when the window needs repainting.
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(&m_font);
    int lineHeight = 0;
    const CSize size = Measure(dc, lines, lineHeight);
    Place(size);
    Draw(dc, lines, size, lineHeight);
    dc.SelectObject(oldFont);
}

void CSimpleToolTip::OnPaint()
{
    CPaintDC dc(this);
    const std::vector<CString> lines = SplitLines(m_text);
    CFont* oldFont = dc.SelectObject(&m_font);
    int lineHeight = 0;
    const CSize size = Measure(dc, lines, lineHeight);
    Draw(dc, lines, size, lineHeight);
    Place(size);
    dc.SelectObject(oldFont);
}

// ---- The list box ----

CToolTipListBox::CToolTipListBox()
{
    // The list box has no window yet at this point; the tip keeps the pointer and looks up the
    // handle when it is placed.
    m_toolTip.Create(this);
}

CToolTipListBox::~CToolTipListBox()
{
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.DestroyWindow();
}

void CToolTipListBox::ArmTracking()
{
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 0;
    // Stays 0 when the request fails, so the next mouse move tries again.
    m_tracking = ::TrackMouseEvent(&track) ? 1 : 0;
}

void CToolTipListBox::OnMouseMove(UINT, CPoint)
{
    if (!m_tracking)
        ArmTracking();
}

LRESULT CToolTipListBox::OnMouseHover(WPARAM, LPARAM lParam)
{
    // A hover request ends with its message, so it is renewed here for the next rest of the
    // pointer.
    ArmTracking();
    // Pointer positions are signed; a point outside every item shows nothing.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    BOOL outside = TRUE;
    const int item = static_cast<int>(ItemFromPoint(point, outside));
    // Resting again on the same item leaves its tip alone.
    if (outside || item == m_lastItem)
        return 0;
    // The anchor's y is 0, so this offset alone sets the height: a pointer at y 42 puts the tip at
    // 52 in the client area.
    m_toolTip.SetVerticalOffset(point.y + kTipBelowPointer);
    ShowItemTip(item < m_toolTipTexts.GetSize() ? m_toolTipTexts[item] : CString());
    m_lastItem = item;
    return 0;
}

LRESULT CToolTipListBox::OnMouseLeave(WPARAM, LPARAM)
{
    // Forgotten so that coming back to the same item shows its tip again.
    m_lastItem = -1;
    m_tracking = 0;
    m_toolTip.Hide();
    return 0;
}

void CToolTipListBox::ShowItemTip(const CString& text)
{
    m_toolTip.Hide();
    m_hoverText = text;
    m_toolTip.SetText(text);
    CRect client;
    GetClientRect(&client);
    m_toolTip.Show(POINT{client.Width(), 0});
}

void CToolTipListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The item data must be a pointer to zero-terminated text that is still alive when the row is
    // drawn; null draws nothing.
    const auto* text = reinterpret_cast<LPCTSTR>(lpDrawItemStruct->itemData);
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!text || !dc)
        return;
    const COLORREF oldText = dc->GetTextColor();
    // FillSolidRect also sets the background colour, so both colours are saved here and put back
    // at the end.
    const COLORREF oldBack = dc->GetBkColor();
    CRect area(lpDrawItemStruct->rcItem);
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        dc->FillSolidRect(&area, m_dimmedSelection ? kDimmedFill : kSelectedFill);
        dc->SetTextColor(GetSysColor(m_dimmedSelection ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT));
        CBrush frame(kSelectionFrame);
        dc->FrameRect(&area, &frame);
    } else {
        dc->FillSolidRect(&area, oldBack);
    }
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, -1, &area, DT_SINGLELINE | DT_VCENTER);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}
