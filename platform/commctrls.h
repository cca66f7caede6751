// The smaller common controls: the up-down arrows beside an edit (CSpinButtonCtrl), the tabs
// over a page area (CTabCtrl), the progress bar (CProgressCtrl), the slider (CSliderCtrl) and
// the date and time picker (CDateTimeCtrl). As with every control, only the user's changes
// are notified.
#pragma once

#include "platform/controls.h"
#include "platform/systime.h"

class CImageList;

// ---------------------------------------------------------------------------------------------
// Up-down arrows

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

constexpr UINT UDN_DELTAPOS = 0u - 722u;   // answer nonzero to refuse the step

struct NMUPDOWN
{
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

// Each click on an arrow moves the position one step toward the upper (up arrow) or the lower
// end of the range: UDN_DELTAPOS first (the parent may refuse), then WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) with SB_THUMBPOSITION. With UDS_SETBUDDYINT the buddy edit shows the position and
// the position is read from it. UDS_AUTOBUDDY takes the control before it as the buddy;
// UDS_ALIGNRIGHT or LEFT puts the arrows inside the buddy's edge. The range starts as 0 to 100.
class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    DWORD GetRange() const;   // MAKELONG(upper, lower)
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
    int SetPos(int nPos);      // the previous position
    int GetPos() const;        // with UDS_SETBUDDYINT, what the buddy shows (the last good one if not a number)
    int SetPos32(int nPos) { return SetPos(nPos); }
    int GetPos32(BOOL* lpbError = nullptr) const;
    CWnd* SetBuddy(CWnd* pWndBuddy);   // the previous buddy
    CWnd* GetBuddy() const;
    int SetBase(int nBase);    // 10 or 16
    UINT GetBase() const;

protected:
    void PreSubclassWindow() override;
};

// ---------------------------------------------------------------------------------------------
// Tabs

constexpr DWORD TCS_BOTTOM = 0x0002;
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr DWORD TCS_FOCUSNEVER = 0x8000;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCN_FIRST = 0u - 550u;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;   // answer TRUE to keep the current tab

constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEMICON = 0x0002;
constexpr UINT TCHT_ONITEMLABEL = 0x0004;
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

struct TCITEM
{
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

struct TCHITTESTINFO
{
    POINT pt;
    UINT flags = 0;
};

// Tabs along the top of an area the program fills with its pages (windows of its own, placed
// in the area AdjustRect gives). A tab the user picks is asked for first (TCN_SELCHANGING,
// while GetCurSel still answers the old one) and told after (TCN_SELCHANGE).
class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl();
    ~CTabCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    int GetCurSel() const;
    int SetCurSel(int nItem);   // the previous tab; -1 for a bad index; nothing is notified
    int GetCurFocus() const { return GetCurSel(); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    // bLarger FALSE: the page area inside a window rectangle; TRUE: the window around a page area.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) const;
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    int GetRowCount() const;
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
};

// ---------------------------------------------------------------------------------------------
// Progress bar

constexpr DWORD PBS_SMOOTH = 0x0001;
constexpr DWORD PBS_VERTICAL = 0x0004;

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl();
    ~CProgressCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);        // the previous position; kept inside the range
    int GetPos() const;
    int OffsetPos(int nPos);     // the previous position
    int SetStep(int nStep);      // the previous step (10 at first)
    // Moves one step on; past the upper end it starts again from the lower. Answers the
    // previous position.
    int StepIt();
};

// ---------------------------------------------------------------------------------------------
// Slider

constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_TOP = 0x0004;
constexpr DWORD TBS_BOTTOM = 0x0000;
constexpr DWORD TBS_LEFT = 0x0004;
constexpr DWORD TBS_RIGHT = 0x0000;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;

constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

// A thumb on a range. What the user does reaches the parent as WM_HSCROLL (WM_VSCROLL with
// TBS_VERT) with a TB_ code, the position and the slider as the scroll bar; every move ends
// with TB_ENDTRACK.
class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl();
    ~CSliderCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const;
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int nPos);
    int GetPos() const;
    void SetTicFreq(int nFreq);
    int SetLineSize(int nSize);   // the previous sizes
    int GetLineSize() const;
    int SetPageSize(int nSize);
    int GetPageSize() const;
};

// ---------------------------------------------------------------------------------------------
// Date and time picker

constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;

constexpr DWORD GDT_ERROR = 0xFFFFFFFF;
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr DWORD GDTR_MIN = 0x0001;
constexpr DWORD GDTR_MAX = 0x0002;

constexpr UINT DTN_DATETIMECHANGE = 0u - 759u;

struct NMDATETIMECHANGE
{
    NMHDR hdr;
    DWORD dwFlags = GDT_VALID;
    SYSTEMTIME st;   // the new value (local time); meaningless with GDT_NONE
};

// A local date (or time, with DTS_TIMEFORMAT) the user edits. With DTS_SHOWNONE the value may
// be "none" (shown empty). The user's changes reach the parent as DTN_DATETIMECHANGE.
class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl();
    ~CDateTimeCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A null time sets "none" (with DTS_SHOWNONE only).
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(const SYSTEMTIME* pTimeNew);
    DWORD GetTime(CTime& timeDest) const;
    DWORD GetTime(SYSTEMTIME* pTimeDest) const;
    // The format in the picker's letters (d, dd, ddd, dddd, M ... MMMM, yy, yyyy, h, hh, H, HH,
    // m, mm, s, ss, t, tt, 'quoted text'); null goes back to the style's format.
    BOOL SetFormat(LPCTSTR pstrFormat);
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
};

// ---------------------------------------------------------------------------------------------
// Tooltips

// A control's tooltip. While a control has one and it is active, resting the mouse on an item
// whose text the control cuts off shows the whole text beside the pointer. Its window is a
// hidden pop-up owned by the parent given to Create.
class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    void Activate(BOOL bActivate);
    BOOL IsActive() const { return m_bActive; }

private:
    BOOL m_bActive = TRUE;
};
