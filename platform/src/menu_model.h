// The platform's side of menus: the items behind each HMENU, and the Qt menus built from them.
#pragma once

#include "platform/menu.h"

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QMenuBar;

namespace platform {

struct MenuItemData
{
    UINT id = 0;
    CString text;
    UINT state = 0;           // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool separator = false;
    HMENU submenu = nullptr;  // owned by this menu
};

struct MenuData
{
    std::vector<MenuItemData> items;
    bool popup = false;
    std::unique_ptr<CMenu> wrapper;   // the permanent CMenu of FromHandle, made when first asked
};

MenuData* FindMenu(HMENU hMenu);

// Fills `menu` with the items of hMenu. Each submenu is filled again from its items each time
// it is about to show, after WM_INITMENUPOPUP(index) went to the owner. Commands chosen are
// posted to the owner as WM_COMMAND; hovering sends WM_SETMESSAGESTRING with the command id.
void FillQtMenu(QMenu* menu, HMENU hMenu, HWND owner);
// Rebuilds a menu bar from the top level of hMenu (nothing for a null menu). What indexOffset
// answers when a popup opens is added to the index sent with WM_INITMENUPOPUP.
void FillQtMenuBar(QMenuBar* bar, HMENU hMenu, HWND owner, std::function<int()> indexOffset);
// A fresh menu copied from the registered resource; null when none is registered.
HMENU LoadMenuResource(UINT nID);

} // namespace platform
