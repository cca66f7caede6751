// The library manager's context menu, double click and keys, which choose the command that runs
// on the selected item.
#include "palettes/devoptions.h"

#include "palettes/devoptionskinds.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "resources/library_manager_resources.h"
#include "resources/resource_ids.h"

namespace {

// Positions of the two popups inside the library menu resource; they must follow the order of the
// popups there.
constexpr int kDevGeneralPopup = 0;
constexpr int kDevDrawingsPopup = 1;
// Calibrate goes after Delete, before the first separator.
constexpr UINT kDevCalibratePosition = 3;
constexpr UINT kDevKeyF5 = 0x74;

// Items of these kinds get the drawings popup instead of the general one and are never offered for
// deletion.
bool DevIsSingleItemKind(int code)
{
    return code == kLibraryKindPid || code == kLibraryKindVolumetricModels || code == kLibraryKindLineSizing;
}

// Compares the last part of the path, which has no extension, in any case. OnNew copies the
// Default file, so the menu and OnDelete both keep it from being deleted.
bool DevIsDefaultFile(const CDevOptionsNode& node)
{
    return CString(platform::FileNameOf(node.path.str())).CompareNoCase("Default") == 0;
}

void DevEnable(CMenu& menu, UINT command, bool enabled)
{
    menu.EnableMenuItem(command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

// The one rule for deletion, shared by the Delete key and OnDelete itself. A missing node, as with
// no selection, gives FALSE.
BOOL CDevOptions::IsDeleteOffered(HTREEITEM item) const
{
    const CDevOptionsNode* node = GetNode(item);
    return node && node->level == kDevLevelFile && !DevIsSingleItemKind(node->typeCode) && !DevIsDefaultFile(*node) &&
           !IsProjectOpen();
}

// Loads the menu into the caller's object and returns the popup that fits the item, or null if
// there is none. The popup belongs to that menu, so the caller must keep it alive while the popup
// is shown.
CMenu* CDevOptions::BuildContextMenu(HTREEITEM item, CMenu& menu) const
{
    const CDevOptionsNode* node = GetNode(item);
    if (!node || !menu.LoadMenu(resources::IDR_LIBRARY_MENU))
        return nullptr;
    const bool projectOpen = IsProjectOpen();
    if (DevIsSingleItemKind(node->typeCode)) {
        CMenu* popup = menu.GetSubMenu(kDevDrawingsPopup);
        if (popup)
            DevEnable(*popup, resources::ID_LIBRARY_MODIFY, !projectOpen);
        return popup;
    }
    CMenu* popup = menu.GetSubMenu(kDevGeneralPopup);
    if (!popup)
        return nullptr;
    using namespace resources;
    const bool calibrate = node->typeCode == kLibraryKindIndexing && HasEdition(LibraryEdition::Plexo);
    // Inserted before the enabling steps, so that they can find the command by its id.
    if (calibrate)
        popup->InsertMenu(kDevCalibratePosition, MF_BYPOSITION | MF_STRING, ID_LIBRARY_CALIBRATE, "Calibrate");
    if (node->level == kDevLevelFile) {
        if (DevIsDefaultFile(*node))
            DevEnable(*popup, ID_LIBRARY_DELETE, false);
        if (projectOpen)
            DevEnable(*popup, ID_LIBRARY_DUPLICATE, false);
    } else {
        // These commands need a file, so on a folder they are all grayed.
        for (const UINT command : {ID_LIBRARY_MODIFY, ID_LIBRARY_DELETE, ID_LIBRARY_DUPLICATE})
            DevEnable(*popup, command, false);
        if (calibrate)
            DevEnable(*popup, ID_LIBRARY_CALIBRATE, false);
    }
    // With a project open, only the kinds that may be edited inside it keep Modify and Calibrate.
    if (projectOpen && !IsLibraryEditableInProject(node->typeCode)) {
        DevEnable(*popup, ID_LIBRARY_MODIFY, false);
        if (calibrate)
            DevEnable(*popup, ID_LIBRARY_CALIBRATE, false);
    }
    // Both start grayed and are turned on only for a folder that can take files with no project
    // open.
    DevEnable(*popup, ID_LIBRARY_IMPORT, false);
    DevEnable(*popup, ID_LIBRARY_NEW, false);
    if (projectOpen) {
        DevEnable(*popup, ID_LIBRARY_DELETE, false);
    } else {
        // New files go into a folder that holds files: a units folder, or a kind or simulator
        // folder whose files lie directly below it.
        const HTREEITEM first = GetChildItem(item);
        const CDevOptionsNode* firstNode = GetNode(first);
        // An empty kind or simulator folder counts as one that holds files. If its first child is
        // another folder, such as a units folder, the new file belongs further down and the
        // commands stay grayed.
        const bool filesFolder =
            node->level == kDevLevelUnits ||
            ((node->level == kDevLevelKind || node->level == kDevLevelSimulator) &&
             (!first || (firstNode && firstNode->level == kDevLevelFile)));
        if (filesFolder) {
            DevEnable(*popup, ID_LIBRARY_NEW, true);
            DevEnable(*popup, ID_LIBRARY_IMPORT, true);
        }
    }
    // Has to come last: it overrides the Import enabled just above for kinds that have no import.
    if (!IsLibraryImportOffered(node->typeCode))
        DevEnable(*popup, ID_LIBRARY_IMPORT, false);
    return popup;
}

void CDevOptions::OnRclick(NMHDR*, LRESULT* result)
{
    *result = 1;
    // The message position is in screen coordinates, which is what WM_CONTEXTMENU carries, so it
    // is passed on unchanged to OnContextMenu.
    const DWORD position = GetMessagePos();
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), static_cast<LPARAM>(position));
}

void CDevOptions::OnContextMenu(CWnd*, CPoint point)
{
    // The hit test needs client coordinates, while the popup is placed by the original screen
    // point.
    POINT client {point.x, point.y};
    ::ScreenToClient(GetSafeHwnd(), &client);
    UINT flags = 0;
    const HTREEITEM item = HitTest(CPoint(client.x, client.y), &flags);
    // A click on empty space or beside an item's icon and label opens no menu.
    if (!item || !(flags & TVHT_ONITEM))
        return;
    // The commands act on the selected item: the one clicked becomes it.
    SelectItem(item);
    CMenu menu;
    if (CMenu* popup = BuildContextMenu(item, menu))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CDevOptions::OnDblclk(NMHDR*, LRESULT* result)
{
    *result = 0;
    const DWORD position = GetMessagePos();
    // The words are read as signed because a screen left of or above the main one has negative
    // coordinates: 0xFF9C must become -100, not 65436.
    POINT client {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::ScreenToClient(GetSafeHwnd(), &client);
    UINT flags = 0;
    // If no item is hit, the selection stays and the command goes on with it.
    if (const HTREEITEM hit = HitTest(CPoint(client.x, client.y), &flags); hit && (flags & TVHT_ONITEM))
        SelectItem(hit);
    const CDevOptionsNode* node = GetNode(GetSelectedItem());
    if (!node || node->level != kDevLevelFile)
        return;
    // The menu grays Modify in this case; a double click bypasses the menu, so it repeats the test
    // and tells the user.
    if (IsProjectOpen() && !IsLibraryEditableInProject(node->typeCode)) {
        AfxMessageBox("You can't edit this library inside project.", MB_OK);
        return;
    }
    OnModify();
}

void CDevOptions::OnKeyDown(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    switch (reinterpret_cast<NMTVKEYDOWN*>(notify)->wVKey) {
    case VK_DELETE:
        if (IsDeleteOffered(GetSelectedItem()))
            OnDelete();
        break;
    case kDevKeyF5: OnRefresh(); break;
    case VK_RETURN: OnModify(); break;
    default: break;
    }
}
