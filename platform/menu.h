// Menus: a menu is a list of items (commands, separators and submenus) kept by the platform and
// named by an HMENU handle. Menu resources are registered by id from the program's resource
// tables and loaded by CMenu::LoadMenu; frames show a menu as their menu bar (platform/mdi.h)
// and CMenu::TrackPopupMenu shows one as a popup. A popup is a modal moment: it runs through the
// dialog service, so a test answers it with the command to choose (0 dismisses it).
#pragma once

#include "platform/cmdtarget.h"
#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/wintypes.h"

#include <utility>
#include <vector>

struct HMENU__;
using HMENU = HMENU__*;

class CWnd;

// Item flags of AppendMenu, InsertMenu, EnableMenuItem, CheckMenuItem and GetMenuState.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYPOSITION = 0x0400;

// What GetMenuItemInfo fills.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;
constexpr UINT MFT_STRING = 0x0000;
constexpr UINT MFT_SEPARATOR = 0x0800;
constexpr UINT MFS_ENABLED = 0x0000;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = 0x0008;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

struct MENUITEMINFO
{
    UINT cbSize = sizeof(MENUITEMINFO);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    // With MIIM_TYPE or MIIM_STRING: the item's text is copied here (at most cch - 1 bytes,
    // always ended by NUL) and cch is set to the text's full length.
    LPTSTR dwTypeData = nullptr;
    UINT cch = 0;
};
using LPMENUITEMINFO = MENUITEMINFO*;

class CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    // Destroys the menu it holds (use Detach to keep it).
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // A fresh copy of the menu resource registered under nIDResource; FALSE when none is.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    // A wrapper that lives as long as the menu itself; null for a handle that names no menu.
    static CMenu* FromHandle(HMENU hMenu);

    UINT GetMenuItemCount() const;            // (UINT)-1 when there is no menu
    UINT GetMenuItemID(int nPos) const;       // 0 for a separator, (UINT)-1 for a submenu or no item
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;  // MF_* bits; (UINT)-1 when no such item

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // RemoveMenu keeps a removed submenu alive for its other owners; DeleteMenu destroys it.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    // Both answer the item's previous state (MF_GRAYED / MF_CHECKED bits) or (UINT)-1.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

    // Shows the menu as a popup at (x, y) in screen coordinates. The chosen command is sent to
    // pWnd as WM_COMMAND, or answered when TPM_RETURNCMD is given (0 when nothing was chosen).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    friend struct MenuAccess;
};

// The menu-state object an update handler sees while a popup is prepared: it writes the state
// straight into the menu item.
class CMenuItemCmdUI : public CCmdUI
{
public:
    CMenu* m_pMenu = nullptr;
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
};

BOOL IsMenu(HMENU hMenu);
BOOL DestroyMenu(HMENU hMenu);

namespace platform {

// One item of a menu resource: a command (id and text), a separator (no text), or a submenu
// (a text and its items).
struct MenuTemplateItem
{
    const char* text = nullptr;
    UINT id = 0;
    std::vector<MenuTemplateItem> items;
    UINT flags = 0;   // MF_GRAYED / MF_CHECKED as the resource starts the item

    MenuTemplateItem() = default;
    MenuTemplateItem(const char* itemText, UINT itemId, std::vector<MenuTemplateItem> subItems = {},
                     UINT itemFlags = 0)
        : text(itemText), id(itemId), items(std::move(subItems)), flags(itemFlags)
    {
    }

    static MenuTemplateItem Separator() { return {}; }
};

// Registers (or replaces) the menu resource nID: the items of the menu bar, usually submenus.
void RegisterMenuResource(UINT nID, std::vector<MenuTemplateItem> items);
bool HasMenuResource(UINT nID);

// The text the dialog service's ModalRequest carries as dialogName for a popup menu; the
// request's dialog is the CMenu. A scripted answer is the command chosen (0 for none).
constexpr const char* kPopupMenuRequestName = "PopupMenu";

} // namespace platform

// Entry for WM_INITMENUPOPUP: OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu).
namespace platform::msgmap {

template <auto Fn>
LRESULT InitMenuPopup(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)),
                       static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(call.lParam))),
                       static_cast<BOOL>(HIWORD(static_cast<DWORD_PTR>(call.lParam))));
    return 0;
}

} // namespace platform::msgmap

#define ON_WM_INITMENUPOPUP()                                 \
    {WM_INITMENUPOPUP, 0, 0, 0, nullptr,                      \
     &::platform::msgmap::InitMenuPopup<&ThisClass::OnInitMenuPopup>},
