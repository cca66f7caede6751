#include "platform/afxres.h"
#include "platform/menu.h"
#include "platform/recentfilelist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Display names of entries longer than the limit, with and without keeping the whole name.
TEST(RecentFileList, LongEntriesAreShortenedByTheirFolders)
{
    struct Case { const char* entry; BOOL atLeastName; const char* shown; };
    const Case cases[] = {
        {"/plants/refinery/units/crude.yqw", TRUE, "/.../crude.yqw"},
        {"/plants/refinery/units/crude.yqw", FALSE, "/.../crude.yqw"},
        {"a-project-name-without-any-folder.yqw", TRUE, "a-project-name-without-any-folder.yqw"},
        {"a-project-name-without-any-folder.yqw", FALSE, "a-project-name-without-any-folder.yqw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.atLeastName ? " at least name" : ""));
        CRecentFileList list(0, "Recent File List", "File%d", 4, 20);
        list.Add(c.entry);
        CString shown;
        ASSERT_TRUE(list.GetDisplayName(shown, 0, nullptr, 0, c.atLeastName));
        EXPECT_EQ(shown, c.shown);
    }
}

// The texts of a menu's items, "<text>" or "<text> (grey)"; separators as "-".
std::vector<std::string> Items(CMenu& menu)
{
    std::vector<std::string> items;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        items.push_back(state & MF_SEPARATOR ? std::string("-") : text.str() + (state & MF_GRAYED ? " (grey)" : ""));
    }
    return items;
}

// Runs the update of the menu's recent-file item as the menu's opening does.
void UpdateRecentItem(CRecentFileList& list, CMenu& menu, UINT firstCommand)
{
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetMenuItemID(static_cast<int>(i)) == firstCommand) {
            CMenuItemCmdUI state;
            state.m_pMenu = &menu;
            state.m_nIndex = i;
            state.m_nIndexMax = menu.GetMenuItemCount();
            state.m_nID = firstCommand;
            list.UpdateMenu(&state);
            EXPECT_EQ(state.m_nIndexMax, menu.GetMenuItemCount()) << "the pass goes on after the entries";
            return;
        }
}

// The list takes the place of its menu item: one entry per text, numbered, with its own command;
// an empty list leaves the item greyed; opening the menu again shows the list as it is then.
TEST(RecentFileList, ShowsItsEntriesInPlaceOfItsMenuItem)
{
    constexpr UINT kFirst = ID_FILE_MRU_FILE1;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1007, "Open");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, kFirst, "Recent File");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, "Exit");

    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    UpdateRecentItem(list, menu, kFirst);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"Open", "-", "Recent File (grey)", "-", "Exit"}));

    list.Add("/projects/Alpha - Base");
    list.Add("/projects/R&D - Case 2");
    UpdateRecentItem(list, menu, kFirst);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"Open", "-", "&1 /projects/R&&D - Case 2", "&2 /projects/Alpha - Base",
                                                     "-", "Exit"}));
    EXPECT_EQ(menu.GetMenuItemID(3), kFirst + 1);

    list.Remove(0);
    UpdateRecentItem(list, menu, kFirst);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"Open", "-", "&1 /projects/Alpha - Base", "-", "Exit"}));
    list.Remove(0);
    UpdateRecentItem(list, menu, kFirst);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"Open", "-", "Recent File (grey)", "-", "Exit"}));
}

} // namespace
