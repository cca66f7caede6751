// Controls: static texts, buttons, edits, combo boxes and list boxes (the tree, list and other
// common controls have headers of their own). A control is a child window; what the user does
// with it reaches its parent as WM_COMMAND with the control's id, a notification code and the
// control's handle, or, for the common controls, as WM_NOTIFY with an NMHDR record. Only the
// user's changes are notified; the program's own (SetCurSel, SetCheck) are not, except where a
// control says otherwise. A control's own map sees its notifications first (ON_..._REFLECT).
#pragma once

#include "platform/geometry.h"
#include "platform/wnd.h"

struct HDC__;
using HDC = HDC__*;
class CDC;

// The id of template controls nobody refers to.
constexpr int IDC_STATIC = -1;

// ---------------------------------------------------------------------------------------------
// Notifications

constexpr UINT WM_REFLECT_BASE = 0xBC00;

struct NMHDR
{
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
using LPNMHDR = NMHDR*;

// Codes every common control sends (negative numbers, as unsigned).
constexpr UINT NM_CLICK = 0u - 2u;
constexpr UINT NM_DBLCLK = 0u - 3u;
constexpr UINT NM_RETURN = 0u - 4u;
constexpr UINT NM_RCLICK = 0u - 5u;
constexpr UINT NM_RDBLCLK = 0u - 6u;
constexpr UINT NM_SETFOCUS = 0u - 7u;
constexpr UINT NM_KILLFOCUS = 0u - 8u;

namespace platform::msgmap {

// A parent's ON_NOTIFY handler: void OnX(NMHDR*, LRESULT*).
template <auto Fn>
LRESULT Notify(CCmdTarget* t, const Call& call)
{
    LRESULT local = 0;
    (Self<Fn>(t)->*Fn)(reinterpret_cast<NMHDR*>(call.lParam), call.result ? call.result : &local);
    return TRUE;
}

// void OnX(UINT id, NMHDR*, LRESULT*).
template <auto Fn>
LRESULT NotifyRange(CCmdTarget* t, const Call& call)
{
    LRESULT local = 0;
    (Self<Fn>(t)->*Fn)(call.id, reinterpret_cast<NMHDR*>(call.lParam), call.result ? call.result : &local);
    return TRUE;
}

// BOOL OnX(NMHDR*, LRESULT*): FALSE lets the parent handle the notification as well.
template <auto Fn>
LRESULT NotifyEx(CCmdTarget* t, const Call& call)
{
    LRESULT local = 0;
    return (Self<Fn>(t)->*Fn)(reinterpret_cast<NMHDR*>(call.lParam), call.result ? call.result : &local) ? TRUE
                                                                                                        : FALSE;
}

// A control's handler of its own command notification: void OnX().
template <auto Fn>
LRESULT Reflected(CCmdTarget* t, const Call&)
{
    (Self<Fn>(t)->*Fn)();
    return TRUE;
}

// BOOL OnX(): FALSE lets the parent handle the notification as well.
template <auto Fn>
LRESULT ReflectedEx(CCmdTarget* t, const Call&)
{
    return (Self<Fn>(t)->*Fn)() ? TRUE : FALSE;
}

} // namespace platform::msgmap

// Entry for a control's WM_COMMAND notification in its parent's map: the handler takes nothing.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                        \
    {WM_COMMAND, (int)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                 \
     &::platform::msgmap::Command<memberFxn>},
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                         \
    {WM_NOTIFY, (int)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                  \
     &::platform::msgmap::Notify<memberFxn>},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                           \
    {WM_NOTIFY, (int)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,              \
     &::platform::msgmap::NotifyRange<memberFxn>},
// Entries in a control's own map for the notifications it sends its parent.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                    \
    {WM_COMMAND + WM_REFLECT_BASE, (int)(wNotifyCode), 0u, ~0u, nullptr,              \
     &::platform::msgmap::Reflected<memberFxn>},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                 \
    {WM_COMMAND + WM_REFLECT_BASE, (int)(wNotifyCode), 0u, ~0u, nullptr,              \
     &::platform::msgmap::ReflectedEx<memberFxn>},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                     \
    {WM_NOTIFY + WM_REFLECT_BASE, (int)(wNotifyCode), 0u, ~0u, nullptr,               \
     &::platform::msgmap::Notify<memberFxn>},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                  \
    {WM_NOTIFY + WM_REFLECT_BASE, (int)(wNotifyCode), 0u, ~0u, nullptr,               \
     &::platform::msgmap::NotifyEx<memberFxn>},

// The state image index of a tree or list item, in bits 12 to 15 of its state (with check
// boxes: 1 unchecked, 2 checked).
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

// ---------------------------------------------------------------------------------------------
// Owner-drawn items

constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

// rcItem is in the control's client coordinates; hDC draws into the item only.
struct DRAWITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    DWORD_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    DWORD_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// ---------------------------------------------------------------------------------------------
// Static texts

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKRECT = 0x0004;
constexpr DWORD SS_GRAYRECT = 0x0005;
constexpr DWORD SS_WHITERECT = 0x0006;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_WHITEFRAME = 0x0009;
constexpr DWORD SS_SIMPLE = 0x000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_ETCHEDHORZ = 0x0010;
constexpr DWORD SS_ETCHEDVERT = 0x0011;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x1000;
constexpr DWORD SS_ENDELLIPSIS = 0x4000;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;

// A text (wrapped at word breaks unless SS_LEFTNOWORDWRAP or SS_SIMPLE; "&" marks the
// mnemonic unless SS_NOPREFIX), a filled or framed rectangle, or an etched line.
class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic();
    ~CStatic() override;
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
};

// ---------------------------------------------------------------------------------------------
// Buttons

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;
constexpr DWORD BS_LEFT = 0x0100;
constexpr DWORD BS_RIGHT = 0x0200;
constexpr DWORD BS_CENTER = 0x0300;
constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr DWORD BS_FLAT = 0x8000;

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;

// A push button, check box, radio button or group box, by its BS_ style. A click sends
// BN_CLICKED. Automatic check boxes change their state when clicked (three-state ones cycle);
// an automatic radio button checks itself and clears the other radio buttons of its group (the
// controls from the one with WS_GROUP to the next one with it). Plain ones leave their state to
// the program.
class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    CButton();
    ~CButton() override;
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCheck() const;          // BST_ state; 0 for a push button or group box
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;   // the BS_ type bits
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    UINT GetState() const;         // BST_ check bits, plus 0x0004 while pressed and 0x0008 with the focus

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;

// ---------------------------------------------------------------------------------------------
// Edits

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;

// A one-line or (ES_MULTILINE) multi-line edit. The text of a multi-line edit has "\r\n"
// line breaks, as the program reads and writes it. EN_CHANGE follows every change of the text,
// the program's as well; typing beyond the limit is refused with EN_MAXTEXT. Enter in a
// multi-line edit makes a new line only with ES_WANTRETURN; otherwise it presses the dialog's
// default button.
class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    ~CEdit() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // 0 lifts the limit. A shorter limit does not cut a longer text already there.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
    UINT GetLimitText() const;
    // Characters from nStartChar to before nEndChar; -1 as the end means the end of the text,
    // a start of -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    int GetLineCount() const;
    int GetLine(int nIndex, CString& rString) const;   // the line's length, 0 past the last line
    void SetPasswordChar(TCHAR ch);
    TCHAR GetPasswordChar() const;
    BOOL GetModify() const;                           // typed into since the flag was cleared
    void SetModify(BOOL bModified = TRUE);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// ---------------------------------------------------------------------------------------------
// Combo boxes

constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr int CB_ERR = -1;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;

// A drop-down list (CBS_DROPDOWNLIST) or a drop-down with an edit (CBS_DROPDOWN, CBS_SIMPLE).
// CBN_SELCHANGE when the user picks an item; CBN_EDITCHANGE when the user types.
class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox();
    ~CComboBox() override;

    // The rectangle's height is the height of the opened list; the box itself takes the
    // height of one line.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddString(LPCTSTR lpszString);      // the new item's index (sorted with CBS_SORT)
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);          // items left, or CB_ERR
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;                  // CB_ERR when nothing is selected
    int SetCurSel(int nSelect);             // -1 clears; CB_ERR for a bad index
    int GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    // Searches from the item after nIndexStart, wrapping round, without regard to case:
    // FindString for an item that begins with the text, FindStringExact for an equal one.
    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    // Selects the item FindString finds and shows it in the edit; CB_ERR when none.
    int SelectString(int nStartAfter, LPCTSTR lpszString);
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    BOOL LimitText(int nMaxChars);          // for the edit of a drop-down
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    int m_nDropHeight = 0;
};

#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---------------------------------------------------------------------------------------------
// List boxes

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

using LPINT = int*;

constexpr int LB_OKAY = 0;
constexpr int LB_ERR = -1;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;

// A list of texts with item data: one selection, several (LBS_MULTIPLESEL: each click toggles
// an item) or extended (LBS_EXTENDEDSEL: shift and control). With LBS_NOTIFY the parent hears
// LBN_SELCHANGE when the user changes the selection and LBN_DBLCLK on a double click. An
// owner-drawn list (LBS_OWNERDRAWFIXED or VARIABLE) has each item drawn by DrawItem.
class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox();
    ~CListBox() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The new item's index (sorted with LBS_SORT). In an owner-drawn list without LBS_HASSTRINGS
    // the item's data is the pointer given, which the caller keeps valid while the item lives.
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);   // -1 appends
    int DeleteString(UINT nIndex);          // items left, or LB_ERR
    void ResetContent();
    int GetCount() const;
    int GetText(int nIndex, CString& rString) const;  // its length, or LB_ERR
    int GetTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;      // by beginning, no case
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const; // whole, no case
    int SelectString(int nStartAfter, LPCTSTR lpszItem);          // single selection only
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }

    // Single selection.
    int GetCurSel() const;                  // LB_ERR when nothing is selected
    int SetCurSel(int nSelect);             // -1 clears; LB_ERR for a bad index
    // Multiple and extended selection; nIndex -1 means every item.
    int GetSel(int nIndex) const;           // > 0 when selected
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;                // LB_ERR for a single-selection list
    // Fills at most nMaxItems indexes in order; answers how many.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);

    // Geometry, in client coordinates.
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    // The nearest item; bOutside is set when the point lies outside every item.
    UINT ItemFromPoint(POINT pt, BOOL& bOutside) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    // The width in pixels the horizontal scroll bar lets the user see (with WS_HSCROLL).
    void SetHorizontalExtent(int cxExtent);
    int GetHorizontalExtent() const;

    // Draws one item of an owner-drawn list. The base draws the text, highlighted when selected.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Sets the height of one item of an LBS_OWNERDRAWVARIABLE list; the base keeps it.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    void PreSubclassWindow() override;
};

#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)

constexpr UINT CLBN_CHKCHANGE = 40;
#define ON_CLBN_CHKCHANGE(id, memberFxn) ON_CONTROL(CLBN_CHKCHANGE, id, memberFxn)

// A list box whose items carry a check box. A click on the box changes the item's state as the
// check style says (BS_CHECKBOX leaves it to the program) and sends CLBN_CHKCHANGE.
class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox();
    ~CCheckListBox() override;

    void SetCheckStyle(UINT nStyle);        // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE
    UINT GetCheckStyle() const;
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;

protected:
    void PreSubclassWindow() override;
};
