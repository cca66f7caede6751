// Controls: the drop-down list box (CComboBox) and the tree control (CTreeCtrl). A control is a
// child window; what the user does reaches its parent as WM_COMMAND with the control's id, a
// notification code and the control's handle.
#pragma once

#include "platform/wnd.h"

#include <memory>

class CImageList;

// Combo box styles and notifications.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr int CB_ERR = -1;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DROPDOWN = 7;

// Entry for a control's notification in its parent's map: the handler takes nothing.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                        \
    {WM_COMMAND, (int)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                 \
     &::platform::msgmap::Command<memberFxn>},
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)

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
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    int m_nDropHeight = 0;
};

// Tree control styles.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr int TVSIL_NORMAL = 0;
constexpr UINT TVGN_CARET = 0x0009;

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Item handles stay unique for the life of the process: a deleted item's handle finds
    // nothing. hInsertAfter is TVI_FIRST, TVI_LAST or a sibling under hParent.
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage,
                         HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem);        // with its children
    BOOL DeleteAllItems();
    UINT GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);

    BOOL SelectItem(HTREEITEM hItem);        // null clears the selection
    HTREEITEM GetSelectedItem() const;
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL IsExpanded(HTREEITEM hItem) const;
    BOOL EnsureVisible(HTREEITEM hItem);

    // The list is not owned; it must outlive its use by the tree. Answers the previous list.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_treeImpl;
};
