// Menus: handles, items by position or command, and the registered menu resources.
#include "platform/src/menu_model.h"

#include "platform/dialogservice.h"
#include "platform/wnd.h"

#include <algorithm>
#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace platform {

namespace {

// The table outlives every static object: the application object, whose document templates
// own menus, is destroyed after any table made during its start-up would be.
std::map<std::uintptr_t, std::unique_ptr<MenuData>>& Menus()
{
    static auto* menus = new std::map<std::uintptr_t, std::unique_ptr<MenuData>>;
    return *menus;
}

std::map<UINT, std::vector<MenuTemplateItem>>& MenuResources()
{
    static std::map<UINT, std::vector<MenuTemplateItem>> resources;
    return resources;
}

HMENU NewMenu(bool popup)
{
    // Handles are never reused, so a stale one finds nothing.
    static std::uintptr_t next = 0x20000;
    next += 16;
    auto data = std::make_unique<MenuData>();
    data->popup = popup;
    Menus()[next] = std::move(data);
    return reinterpret_cast<HMENU>(next);
}

void DestroyMenuTree(HMENU hMenu)
{
    auto found = Menus().find(reinterpret_cast<std::uintptr_t>(hMenu));
    if (found == Menus().end())
        return;
    std::unique_ptr<MenuData> data = std::move(found->second);
    Menus().erase(found);
    for (const MenuItemData& item : data->items)
        DestroyMenuTree(item.submenu);
    if (data->wrapper)
        data->wrapper->m_hMenu = nullptr;  // the permanent wrapper must not destroy it again
}

void AppendTemplate(HMENU hMenu, const std::vector<MenuTemplateItem>& items)
{
    MenuData* menu = FindMenu(hMenu);
    for (const MenuTemplateItem& source : items) {
        MenuItemData item;
        item.state = source.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        if (!source.text) {
            item.separator = true;
        } else {
            item.text = source.text;
            item.id = source.id;
            if (!source.items.empty()) {
                item.submenu = NewMenu(true);
                AppendTemplate(item.submenu, source.items);
            }
        }
        menu->items.push_back(std::move(item));
    }
}

// Where an item is: the menu that holds it and its position there. By command id the search
// goes through submenus too, as the system's menus do.
struct ItemPlace
{
    MenuData* menu = nullptr;
    std::size_t index = 0;
    MenuItemData* Item() const { return menu ? &menu->items[index] : nullptr; }
};

ItemPlace LocateItem(HMENU hMenu, UINT uItem, UINT nFlags)
{
    MenuData* menu = FindMenu(hMenu);
    if (!menu)
        return {};
    if (nFlags & MF_BYPOSITION)
        return uItem < menu->items.size() ? ItemPlace{menu, uItem} : ItemPlace{};
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItemData& item = menu->items[i];
        if (!item.separator && !item.submenu && item.id == uItem)
            return {menu, i};
        if (item.submenu)
            if (ItemPlace inner = LocateItem(item.submenu, uItem, nFlags); inner.menu)
                return inner;
    }
    return {};
}

MenuItemData* FindItem(HMENU hMenu, UINT uItem, UINT nFlags)
{
    return LocateItem(hMenu, uItem, nFlags).Item();
}

MenuItemData MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuItemData item;
    item.state = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (nFlags & MF_SEPARATOR) {
        item.separator = true;
        return item;
    }
    item.text = lpszNewItem ? lpszNewItem : "";
    if (nFlags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(nIDNewItem);
        if (MenuData* sub = FindMenu(item.submenu))
            sub->popup = true;
    } else {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    return item;
}

UINT StateFlags(const MenuItemData& item)
{
    UINT flags = item.state;
    if (item.separator)
        flags |= MF_SEPARATOR;
    if (item.submenu)
        flags |= MF_POPUP;
    return flags;
}

} // namespace

MenuData* FindMenu(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    auto found = Menus().find(reinterpret_cast<std::uintptr_t>(hMenu));
    return found == Menus().end() ? nullptr : found->second.get();
}

void RegisterMenuResource(UINT nID, std::vector<MenuTemplateItem> items)
{
    MenuResources()[nID] = std::move(items);
}

bool HasMenuResource(UINT nID)
{
    return MenuResources().count(nID) != 0;
}

// Used by the frame's menu bar.
HMENU LoadMenuResource(UINT nID)
{
    auto found = MenuResources().find(nID);
    if (found == MenuResources().end())
        return nullptr;
    HMENU hMenu = NewMenu(false);
    AppendTemplate(hMenu, found->second);
    return hMenu;
}

} // namespace platform

using platform::FindItem;
using platform::FindMenu;

BOOL IsMenu(HMENU hMenu)
{
    return FindMenu(hMenu) ? TRUE : FALSE;
}

BOOL DestroyMenu(HMENU hMenu)
{
    if (!FindMenu(hMenu))
        return FALSE;
    platform::DestroyMenuTree(hMenu);
    return TRUE;
}

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::CreateMenu()
{
    return Attach(platform::NewMenu(false));
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(platform::NewMenu(true));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    HMENU hMenu = platform::LoadMenuResource(nIDResource);
    return hMenu ? Attach(hMenu) : FALSE;
}

BOOL CMenu::DestroyMenu()
{
    HMENU hMenu = Detach();
    return hMenu ? ::DestroyMenu(hMenu) : FALSE;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !FindMenu(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    platform::MenuData* menu = FindMenu(hMenu);
    if (!menu)
        return nullptr;
    if (!menu->wrapper) {
        menu->wrapper = std::make_unique<CMenu>();
        menu->wrapper->m_hMenu = hMenu;
    }
    return menu->wrapper.get();
}

UINT CMenu::GetMenuItemCount() const
{
    const platform::MenuData* menu = FindMenu(m_hMenu);
    return menu ? static_cast<UINT>(menu->items.size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    const platform::MenuItemData* item = FindItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!item || item->submenu)
        return static_cast<UINT>(-1);
    return item->separator ? 0 : item->id;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    const platform::MenuItemData* item = FindItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    return item ? FromHandle(item->submenu) : nullptr;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const platform::MenuItemData* item = FindItem(m_hMenu, nIDItem, nFlags);
    rString = item ? item->text : CString();
    return rString.GetLength();
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO info, BOOL fByPos) const
{
    const platform::MenuItemData* item = FindItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!item || !info)
        return FALSE;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = item->separator ? MFT_SEPARATOR : MFT_STRING;
    if (info->fMask & MIIM_STATE)
        info->fState = ((item->state & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : MFS_ENABLED) |
                       ((item->state & MF_CHECKED) ? MFS_CHECKED : 0);
    if (info->fMask & MIIM_ID)
        info->wID = item->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = item->submenu;
    if (info->fMask & (MIIM_TYPE | MIIM_STRING)) {
        const auto length = static_cast<UINT>(item->text.GetLength());
        if (info->dwTypeData && info->cch > 0) {
            const UINT copied = std::min(length, info->cch - 1);
            std::memcpy(info->dwTypeData, item->text.c_str(), copied);
            info->dwTypeData[copied] = '\0';
        }
        info->cch = length;
    }
    return TRUE;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    const platform::MenuItemData* item = FindItem(m_hMenu, nID, nFlags);
    return item ? platform::StateFlags(*item) : static_cast<UINT>(-1);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return InsertMenu(static_cast<UINT>(-1), nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    platform::MenuData* menu = FindMenu(m_hMenu);
    if (!menu)
        return FALSE;
    if ((nFlags & MF_POPUP) && !FindMenu(reinterpret_cast<HMENU>(nIDNewItem)))
        return FALSE;
    std::size_t index = menu->items.size();
    if (nFlags & MF_BYPOSITION) {
        index = std::min<std::size_t>(nPosition, menu->items.size());
    } else {
        const auto found = std::find_if(menu->items.begin(), menu->items.end(),
                                        [nPosition](const auto& item) { return !item.submenu && item.id == nPosition; });
        if (found == menu->items.end())
            return FALSE;
        index = static_cast<std::size_t>(found - menu->items.begin());
    }
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(index),
                       platform::MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    platform::MenuItemData* item = FindItem(m_hMenu, nPosition, nFlags);
    if (!item)
        return FALSE;
    HMENU oldSubmenu = item->submenu;
    *item = platform::MakeItem(nFlags, nIDNewItem, lpszNewItem);
    if (oldSubmenu && oldSubmenu != item->submenu)
        ::DestroyMenu(oldSubmenu);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    const platform::ItemPlace place = platform::LocateItem(m_hMenu, nPosition, nFlags);
    if (!place.menu)
        return FALSE;
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    const platform::MenuItemData* item = FindItem(m_hMenu, nPosition, nFlags);
    HMENU submenu = item ? item->submenu : nullptr;
    if (!RemoveMenu(nPosition, nFlags))
        return FALSE;
    if (submenu)
        ::DestroyMenu(submenu);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    platform::MenuItemData* item = FindItem(m_hMenu, nIDEnableItem, nEnable);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT previous = item->state & (MF_GRAYED | MF_DISABLED);
    item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    platform::MenuItemData* item = FindItem(m_hMenu, nIDCheckItem, nCheck);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT previous = item->state & MF_CHECKED;
    item->state = (item->state & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return previous;
}

void CMenuItemCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CMenuItemCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuItemCmdUI::SetText(LPCTSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    platform::MenuItemData* item = m_pMenu ? FindItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION) : nullptr;
    if (item && lpszText)
        item->text = lpszText;
}
