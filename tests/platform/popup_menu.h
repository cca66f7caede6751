// A scripted user's look at popup menus: the items a popup shows, and the answer that picks an
// item by its text as a click on it would.
#pragma once

#include "platform/dialogservice.h"
#include "platform/menu.h"

#include <string>
#include <vector>

namespace velmar_test {

struct PopupItem
{
    std::string text;   // "-" for a separator
    bool greyed = false;
    bool checked = false;
    UINT command = 0;
};

inline std::vector<PopupItem> PopupItems(CObject* dialog)
{
    std::vector<PopupItem> items;
    auto* menu = dynamic_cast<CMenu*>(dialog);
    if (!menu)
        return items;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        char text[4096] = {};
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        menu->GetMenuItemInfo(i, &info, TRUE);
        PopupItem item;
        item.text = (info.fType & MFT_SEPARATOR) ? "-" : text;
        item.greyed = (info.fState & MFS_GRAYED) != 0;
        item.checked = (info.fState & MFS_CHECKED) != 0;
        item.command = info.wID;
        items.push_back(item);
    }
    return items;
}

// The popup's items as one text: an item a line, "-" a separator, greyed ones after "~",
// ticked ones after "+".
inline std::string PopupText(const std::vector<PopupItem>& items)
{
    std::string text;
    for (const PopupItem& item : items)
        text += std::string(item.greyed ? "~" : "") + (item.checked ? "+" : "") + item.text + "\n";
    return text;
}

// Answers the next popup with the command of the item showing text (shown as the menu shows
// it, "&&" for "&"); 0, dismissing it, when no item shows it. The items go to shown when given.
inline void ChooseFromNextPopup(platform::ScriptedDialogResponder& responder, std::string text,
                                std::vector<PopupItem>* shown = nullptr)
{
    responder.AnswerNextDialogBy([text, shown](CObject* dialog) -> INT_PTR {
        const std::vector<PopupItem> items = PopupItems(dialog);
        if (shown)
            *shown = items;
        for (const PopupItem& item : items)
            if (item.text == text)
                return static_cast<INT_PTR>(item.command);
        return 0;
    });
}

// Dismisses the next popup, keeping what it showed.
inline void DismissNextPopup(platform::ScriptedDialogResponder& responder, std::vector<PopupItem>* shown = nullptr)
{
    ChooseFromNextPopup(responder, std::string(), shown);
}

} // namespace velmar_test
