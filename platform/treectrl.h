// CTreeCtrl: a tree of items with texts, images and item data. Item handles stay unique for
// the life of the process, so a deleted item's handle finds nothing. What the user does reaches
// the parent as WM_NOTIFY (TVN_ and NM_ codes); selection changes are notified whoever makes
// them, with the action that caused them.
#pragma once

#include "platform/controls.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CDC;
class CImageList;
class CToolTipCtrl;

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;

// GetNextItem codes.
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_DROPHILITE = 0x0008;
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVGN_LASTVISIBLE = 0x000A;

// Item states; the state image index sits in bits 12 to 15 (INDEXTOSTATEIMAGEMASK).
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;

// Hit-test results.
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;

// What caused a selection change.
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

// Notifications.
constexpr UINT TVN_FIRST = 0u - 400u;
constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;       // answer TRUE to refuse the change
constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;     // answer TRUE to refuse
constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
constexpr UINT TVN_BEGINDRAG = TVN_FIRST - 7;
constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;
constexpr UINT TVN_BEGINLABELEDIT = TVN_FIRST - 10;   // answer TRUE to refuse the editing
constexpr UINT TVN_ENDLABELEDIT = TVN_FIRST - 11;     // answer TRUE to take the new text
constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;

struct TVITEM
{
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;   // null in TVN_ENDLABELEDIT when the editing was cancelled
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};
using LPTVITEM = TVITEM*;

struct NMTREEVIEW
{
    NMHDR hdr;
    UINT action = 0;   // TVC_ for selection, TVE_ for expansion
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;

struct NMTVDISPINFO
{
    NMHDR hdr;
    TVITEM item;
};
using LPNMTVDISPINFO = NMTVDISPINFO*;

struct NMTVKEYDOWN
{
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
using LPNMTVKEYDOWN = NMTVKEYDOWN*;

struct TVHITTESTINFO
{
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

// One item of a batch that InsertItems puts under one parent.
struct TVBATCHITEM
{
    LPCTSTR pszText = nullptr;
    int iImage = 0;
    int iSelectedImage = 0;
    LPARAM lParam = 0;
};

using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB
{
    HTREEITEM hParent = nullptr;
    PFNTVCOMPARE lpfnCompare = nullptr;
    LPARAM lParam = 0;
};
using LPTVSORTCB = TVSORTCB*;

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // hInsertAfter is TVI_FIRST, TVI_LAST, TVI_SORT (in place by text) or a sibling under
    // hParent.
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage,
                         HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // Inserts count items under hParent after hInsertAfter (TVI_FIRST, TVI_LAST or a sibling),
    // in the order given, and writes their handles to phItems. Under a parent without children
    // the view hears of them once instead of once for each. FALSE (nothing inserted) for a
    // parent or sibling that is not the tree's, or TVI_SORT.
    BOOL InsertItems(HTREEITEM hParent, HTREEITEM hInsertAfter, const TVBATCHITEM* pItems, std::size_t count,
                     HTREEITEM* phItems);
    // With its children; TVN_DELETEITEM goes to the parent for each item, children first.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    // Visible items are those whose ancestors are all expanded, in display order.
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    UINT GetVisibleCount() const;           // items that fit in the window
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    // FALSE before many item changes in a row: they are shown together, laid out once, when
    // TRUE follows (each change on its own costs a search for the item's row).
    void SetRedraw(BOOL bRedraw = TRUE);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL GetItem(TVITEM* pItem) const;      // the fields the mask names (TVIF_HANDLE implied)
    BOOL SetItem(TVITEM* pItem);
    BOOL GetCheck(HTREEITEM hItem) const;   // with TVS_CHECKBOXES
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);

    // A null item clears the selection. TVN_SELCHANGING and TVN_SELCHANGED (TVC_UNKNOWN) go to
    // the parent; a refused change leaves the selection and answers FALSE.
    BOOL SelectItem(HTREEITEM hItem);
    HTREEITEM GetSelectedItem() const;
    // With multiple selection the user selects several items: a click alone selects one item,
    // Ctrl and a click adds or removes one, Shift and a click the items between. The selected
    // item (GetSelectedItem) is then the one with the focus. Off by default.
    void EnableMultipleSelection(BOOL bEnable = TRUE);
    BOOL IsMultipleSelection() const;
    // Adds the item to the selection or takes it out, the focus staying where it is, and
    // notifies nothing. Without multiple selection it is SelectItem of the item, or of none
    // when the selected item is taken out.
    BOOL SetItemSelected(HTREEITEM hItem, BOOL bSelected);
    // The selected items, in the order they were selected (with one selection: that item).
    std::vector<HTREEITEM> GetSelectedItems() const;
    // Marks the item where a drag would drop (null clears the mark).
    BOOL SelectDropTarget(HTREEITEM hItem);
    HTREEITEM GetDropHilightItem() const;
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL IsExpanded(HTREEITEM hItem) const;
    BOOL EnsureVisible(HTREEITEM hItem);

    // Geometry in client coordinates. With bTextOnly the rectangle of the whole label, also
    // where the window cuts it off; otherwise the item's row across the window.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    HTREEITEM HitTest(POINT pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
    int GetItemHeight() const;
    // The range of the horizontal (SB_HORZ) or vertical (SB_VERT) scroll bar in pixels: 0 and
    // the width (height) of everything the tree shows less one, or 0 and 0 while it all fits.
    BOOL GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    // Paints the tree as a window with a client area of the given size would show it: its first
    // item at the top, no scroll bars, every label whole, in the system's window and text colours
    // (COLOR_WINDOW, COLOR_WINDOWTEXT). The picture goes to dc at its origin, in device pixels;
    // the window on screen stays as it is. FALSE without a window or a picture to paint into.
    BOOL PaintWhole(CDC* pDC, SIZE size) const;

    // Orders the children of hItem (TVI_ROOT: the top level) by text, or by the callback on
    // the items' data.
    BOOL SortChildren(HTREEITEM hItem);
    BOOL SortChildrenCB(LPTVSORTCB pSort);

    // Starts editing the item's text in place (TVS_EDITLABELS not needed); TVN_BEGINLABELEDIT
    // may refuse. The edit is GetEditControl while it is open; TVN_ENDLABELEDIT decides whether
    // its text is taken.
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    BOOL EndEditLabelNow(BOOL fCancelWithoutSave);

    // The list is not owned; it must outlive its use by the tree. Answers the previous list.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;

    // The tooltip that shows the whole label of an item the tree cuts off. A tree has its own
    // unless made with TVS_NOTOOLTIPS; SetToolTips puts another (null: none) in its place and
    // answers the previous one. A tooltip given to the tree is not owned by it.
    CToolTipCtrl* GetToolTips() const;
    CToolTipCtrl* SetToolTips(CToolTipCtrl* pWndTip);

    // A new image list of one picture, the item's icon and label, to show while the item is
    // dragged; the caller deletes it. Null for no item, or when the tree has no normal image
    // list.
    CImageList* CreateDragImage(HTREEITEM hItem);

protected:
    void PreSubclassWindow() override;
    // WM_VSCROLL with SB_LINEUP or SB_LINEDOWN scrolls the tree by one item.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
