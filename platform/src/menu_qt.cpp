// Menus shown by Qt: menu bars and popups are rebuilt from the platform's menu items each time
// they open, so update handlers and position-based changes made while opening are what shows.
#include "platform/src/menu_model.h"

#include "platform/dialogservice.h"
#include "platform/statusbar.h"
#include "platform/wnd.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace platform {

namespace {

QString QtText(const CString& text)
{
    return QString::fromUtf8(text.c_str());
}

void DeleteChildMenus(QWidget* parent)
{
    for (QMenu* child : parent->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        child->deleteLater();
}

void FillPopup(QMenu* menu, HMENU hMenu, HWND initOwner, HWND commandOwner);

// Asks the owner to prepare the popup (update handlers, enabling by position), then rebuilds it.
void PrepareSubmenu(QMenu* menu, HMENU hMenu, HWND owner, bool postCommands,
                    const std::function<int()>& index)
{
    if (!FindMenu(hMenu))
        return;
    if (owner)
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu),
                    static_cast<LPARAM>(MAKELONG(static_cast<WORD>(index()), 0)));
    FillPopup(menu, hMenu, owner, postCommands ? owner : nullptr);
}

QMenu* AddSubmenu(QWidget* parent, const MenuItemData& item, HWND owner, bool postCommands,
                  std::function<int()> index)
{
    auto* sub = new QMenu(QtText(item.text), parent);
    sub->setEnabled((item.state & (MF_GRAYED | MF_DISABLED)) == 0);
    HMENU hSub = item.submenu;
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, hSub, owner, postCommands, index] {
        PrepareSubmenu(sub, hSub, owner, postCommands, index);
    });
    if (owner && postCommands)
        QObject::connect(sub, &QMenu::aboutToHide, sub,
                         [owner] { SendMessage(owner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0); });
    return sub;
}

QAction* MakeCommand(QWidget* parent, const MenuItemData& item, HWND owner)
{
    auto* action = new QAction(QtText(item.text), parent);
    action->setData(item.id);
    action->setEnabled((item.state & (MF_GRAYED | MF_DISABLED)) == 0);
    action->setCheckable((item.state & MF_CHECKED) != 0);
    action->setChecked((item.state & MF_CHECKED) != 0);
    if (owner) {
        const UINT id = item.id;
        // Posted as the system does: the handler may destroy the window that owns the menu.
        QObject::connect(action, &QAction::triggered, action,
                         [owner, id] { PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); });
        QObject::connect(action, &QAction::hovered, action,
                         [owner, id] { SendMessage(owner, WM_SETMESSAGESTRING, id, 0); });
    }
    return action;
}

// Fills a menu or a menu bar from the items of hMenu; initOwner gets WM_INITMENUPOPUP for the
// submenus (indexOf gives the index it is told) and commandOwner, when there is one, the commands.
template <class Target>
void FillItems(Target* target, HMENU hMenu, HWND initOwner, HWND commandOwner,
               const std::function<int(std::size_t)>& indexOf)
{
    target->clear();
    DeleteChildMenus(target);
    MenuData* data = FindMenu(hMenu);
    if (!data)
        return;
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        const MenuItemData& item = data->items[i];
        if (item.separator)
            target->addSeparator();
        else if (item.submenu)
            target->addMenu(AddSubmenu(target, item, initOwner, commandOwner != nullptr, [i, indexOf] { return indexOf(i); }));
        else
            target->addAction(MakeCommand(target, item, commandOwner));
    }
}

void FillPopup(QMenu* menu, HMENU hMenu, HWND initOwner, HWND commandOwner)
{
    FillItems(menu, hMenu, initOwner, commandOwner, [](std::size_t i) { return static_cast<int>(i); });
}

} // namespace

void FillQtMenu(QMenu* menu, HMENU hMenu, HWND owner)
{
    FillPopup(menu, hMenu, owner, owner);
}

void FillQtMenuBar(QMenuBar* bar, HMENU hMenu, HWND owner, std::function<int()> indexOffset)
{
    FillItems(bar, hMenu, owner, owner, [indexOffset](std::size_t i) {
        return static_cast<int>(i) + (indexOffset ? indexOffset() : 0);
    });
}

} // namespace platform

namespace {

bool IsEnabledCommand(HMENU hMenu, UINT id)
{
    const platform::MenuData* data = platform::FindMenu(hMenu);
    if (!data || id == 0)
        return false;
    for (const platform::MenuItemData& item : data->items) {
        if (item.submenu && IsEnabledCommand(item.submenu, id))
            return true;
        if (!item.separator && !item.submenu && item.id == id)
            return (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    return false;
}

} // namespace

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    if (!platform::FindMenu(m_hMenu))
        return FALSE;
    const HWND owner = pWnd ? pWnd->m_hWnd : nullptr;
    if (owner)
        ::SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);

    platform::ModalRequest request;
    request.dialogName = platform::kPopupMenuRequestName;
    request.dialog = this;
    const HMENU hMenu = m_hMenu;
    const INT_PTR answer = platform::RunModal(request, [hMenu, owner, x, y]() -> INT_PTR {
        QMenu menu;
        platform::FillPopup(&menu, hMenu, owner, nullptr);
        const QAction* chosen = menu.exec(QPoint(x, y));
        return chosen ? static_cast<INT_PTR>(chosen->data().toUInt()) : 0;
    });
    // Only an enabled command of this menu counts as chosen.
    const UINT chosen = IsEnabledCommand(hMenu, static_cast<UINT>(answer)) ? static_cast<UINT>(answer) : 0;
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && owner)
        ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}
