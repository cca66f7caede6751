// The main tool bar's buttons and the menus' commands: every button has its own icon and a
// tool tip, and every command a status-bar prompt.
#include "platform/imagelist.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/src/icons_qt.h"
#include "platform/toolbar.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <set>

using namespace resources;

namespace {

constexpr UINT kListModeCombo = ID_LIST_MODE_COMBO;

// Registers the resources directly, so the tables are tested without starting the program.
class ToolBarResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramStrings();
        resources::RegisterProgramMenus();
        resources::RegisterProgramToolBars();
        resources::RegisterProgramIcons();
    }

    // The command ids of tool bar 232 in their order, without separators and the combo box.
    static std::vector<UINT> ButtonIds()
    {
        CToolBar bar;
        // Not an ASSERT, which cannot be used in a function that returns a value. If loading fails
        // the list stays empty, and the caller stops on that.
        EXPECT_TRUE(bar.LoadToolBar(resources::IDR_MAIN_TOOLBAR));
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            if (const UINT id = bar.GetItemID(i); id != ID_SEPARATOR && id != kListModeCombo)
                ids.push_back(id);
        return ids;
    }

    // Every command id on a menu and its submenus.
    static void CollectCommands(const CMenu& menu, std::set<UINT>& ids)
    {
        const UINT count = menu.GetMenuItemCount();
        // A failed count comes back as -1, the largest UINT; the second condition keeps the loop
        // from running through it.
        for (UINT position = 0; position < count && count != static_cast<UINT>(-1); ++position) {
            // An entry with a submenu is entered instead of recorded. Id 0 marks a separator, and
            // the set keeps a command found on two menus once.
            if (CMenu* sub = menu.GetSubMenu(static_cast<int>(position)))
                CollectCommands(*sub, ids);
            else if (const UINT id = menu.GetMenuItemID(static_cast<int>(position)); id != 0)
                ids.insert(id);
        }
    }
};

// "status-bar prompt\ntool tip", both parts present.
::testing::AssertionResult HasPromptAndToolTip(UINT id)
{
    CString prompt;
    if (!AfxLoadString(id, prompt))
        return ::testing::AssertionFailure() << id << " has no string";
    const int lineBreak = prompt.Find('\n');
    // A break at -1 is missing and at 0 leaves no prompt; one on the last character leaves no tool
    // tip. "Open\nOpen" passes with the break at 4 and a length of 9.
    if (lineBreak <= 0 || lineBreak + 1 >= prompt.GetLength())
        return ::testing::AssertionFailure() << id << " lacks a prompt or a tool tip: \"" << prompt.str() << "\"";
    return ::testing::AssertionSuccess();
}

TEST_F(ToolBarResourcesTest, EveryButtonHasAnIconOfItsOwnAndAToolTip)
{
    const std::vector<UINT> ids = ButtonIds();
    ASSERT_FALSE(ids.empty());
    // Holds the pictures of the buttons already seen. Comparing each new one with all of them
    // covers every pair once.
    std::vector<QImage> pictures;
    for (const UINT id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(HasPromptAndToolTip(id));
        const QIcon icon = platform::QtIcon(platform::LoadIconResource(id));
        ASSERT_FALSE(icon.isNull()) << "no icon resource: the button would show a placeholder glyph";
        // Compared at 16 by 16, so pictures that differ only at a larger size count as shared.
        const QImage picture = icon.pixmap(16, 16).toImage();
        EXPECT_EQ(picture.size(), QSize(16, 16));
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << "two buttons share a picture";
        pictures.push_back(picture);
    }
}

TEST_F(ToolBarResourcesTest, EveryMenuCommandHasAPrompt)
{
    for (const UINT menuId : {resources::IDR_MAINFRAME, resources::IDR_PROJECT_TYPE}) {
        SCOPED_TRACE(menuId);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId));
        std::set<UINT> ids;
        CollectCommands(menu, ids);
        // Without a lower bound, a menu whose commands were not found would pass with nothing
        // checked.
        EXPECT_GT(ids.size(), 10u);
        for (const UINT id : ids)
            EXPECT_TRUE(HasPromptAndToolTip(id));
    }
}

} // namespace
