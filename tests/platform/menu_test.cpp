// Menus: resources, enabling by position and by update handler, popups answered by the
// dialog responder.
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

using namespace resources;

namespace {

constexpr UINT kMenuId = 9128;
// A command no window of the test handles.
constexpr UINT ID_NO_HANDLER = ID_RUN_SCHEDULE_ONLY;

// The tests address the items by position, so their order matters. In the bar, File is 0 and Run
// is 1. In File, New is 0, the separator 1 and Close 2. In Run, Evaluate is 0 and the submenu 1.
void RegisterTestMenu()
{
    using Item = platform::MenuTemplateItem;
    platform::RegisterMenuResource(kMenuId, {
        Item{"&File", 0, {Item{"&New...\tCtrl+N", ID_PROJECT_NEW}, Item::Separator(), Item{"&Close", ID_PROJECT_CLOSE}}},
        Item{"&Run", 0, {Item{"&Evaluate Project", ID_RUN_EVALUATE_PROJECT},
                         Item{"&Develop Schedule", 0, {Item{"&Schedule Only", ID_NO_HANDLER}}}}},
    });
}

// A command target with a handler for New and Evaluate; Evaluate is disabled and ticked by its
// update handler; Close has no handler at all.
class Target : public CCmdTarget
{
public:
    int newRuns = 0;
    void OnNew() { ++newRuns; }
    void OnEvaluate() {}
    // The command has a handler and would be enabled for that reason, so the grey state found
    // after the update pass can only come from here.
    void OnUpdateEvaluate(CCmdUI* ui)
    {
        ui->Enable(FALSE);
        ui->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

// Close is left out of the map on purpose: the update pass greys a command that has no handler in
// the target.
BEGIN_MESSAGE_MAP(Target, CCmdTarget)
    ON_COMMAND(ID_PROJECT_NEW, &Target::OnNew)
    ON_COMMAND(ID_RUN_EVALUATE_PROJECT, &Target::OnEvaluate)
    ON_UPDATE_COMMAND_UI(ID_RUN_EVALUATE_PROJECT, &Target::OnUpdateEvaluate)
END_MESSAGE_MAP()

// A frame that handles New; Close has no handler, so the update pass greys it.
class Frame : public CMDIFrameWnd
{
public:
    // Counts how often the command reached the frame, which tells a choice merely returned from
    // one that was sent.
    int newRuns = 0;
    void OnNew() { ++newRuns; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CMDIFrameWnd)
    ON_COMMAND(ID_PROJECT_NEW, &Frame::OnNew)
END_MESSAGE_MAP()

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Registered under the same id before each test, so no test depends on another having run
        // first.
        RegisterTestMenu();
    }
};

TEST_F(MenuTest, LoadedMenuHasTheResourceItemsByPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    EXPECT_FALSE(CMenu().LoadMenu(4711)) << "no such resource";
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 3u);
    EXPECT_EQ(file->GetMenuItemID(0), ID_PROJECT_NEW);
    EXPECT_EQ(file->GetMenuItemID(1), 0u) << "a separator";
    // A submenu has no command id, so the call answers -1, unlike the 0 of a separator.
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1)) << "a submenu";

    // Room for 7 characters and the closing zero, which is exactly "&New...". The full text with
    // the tab and "Ctrl+N" has 7 + 1 + 6 = 14.
    char buffer[8] = {};
    MENUITEMINFO info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
    info.dwTypeData = buffer;
    // cch works both ways: it goes in as the size of the buffer and comes back as the length of
    // the whole text.
    info.cch = sizeof(buffer);
    ASSERT_TRUE(file->GetMenuItemInfo(0, &info, TRUE));
    EXPECT_STREQ(buffer, "&New...") << "cut to the buffer, always ended";
    EXPECT_EQ(info.cch, 14u) << "the full length is reported";
    EXPECT_EQ(info.wID, ID_PROJECT_NEW);
    // The menu has 3 items, so position 9 does not exist and the call fails.
    EXPECT_FALSE(file->GetMenuItemInfo(9, &info, TRUE));

    CString text;
    menu.GetMenuString(ID_PROJECT_CLOSE, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Close") << "by command, found inside a submenu";
}

TEST_F(MenuTest, EnablingByPositionReportsThePreviousState)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    CMenu* run = menu.GetSubMenu(1);
    // EnableMenuItem returns the state before the change, so the grey set here is seen in the
    // return value of the next change.
    EXPECT_EQ(run->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    // Greying must leave the item a submenu; the mask picks out just the two bits in question.
    EXPECT_EQ(run->GetMenuState(1, MF_BYPOSITION) & (MF_GRAYED | MF_POPUP), MF_GRAYED | MF_POPUP);
    EXPECT_EQ(run->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
    // Run has two items, so there is no previous state at position 7, and -1 tells that apart from
    // any real state.
    EXPECT_EQ(run->EnableMenuItem(7, MF_BYPOSITION | MF_GRAYED), static_cast<UINT>(-1));

    CMenu fresh;
    ASSERT_TRUE(fresh.LoadMenu(kMenuId));
    // The second menu was loaded before this change, so a state shared between loads would show up
    // in it.
    run->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    EXPECT_EQ(fresh.GetSubMenu(1)->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u)
        << "each load is a copy of its own";
}

TEST_F(MenuTest, UpdatePassSetsItemsFromTheirHandlers)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    Target target;
    // The pass covers one popup and does not go down into submenus, so File and Run are each
    // updated by a call of their own.
    platform::UpdatePopupCommandState(*menu.GetSubMenu(0), target, TRUE);
    platform::UpdatePopupCommandState(*menu.GetSubMenu(1), target, TRUE);
    EXPECT_EQ(menu.GetMenuState(ID_PROJECT_NEW, MF_BYCOMMAND) & MF_GRAYED, 0u) << "a handler exists";
    EXPECT_EQ(menu.GetMenuState(ID_PROJECT_CLOSE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED) << "no handler";
    EXPECT_EQ(menu.GetMenuState(ID_RUN_EVALUATE_PROJECT, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED),
              MF_GRAYED | MF_CHECKED);
    // The only command in this submenu has no handler, yet the item that opens it stays enabled.
    EXPECT_EQ(menu.GetSubMenu(1)->GetMenuState(1, MF_BYPOSITION) & MF_GRAYED, 0u) << "submenus are left alone";

    CMenu second;
    ASSERT_TRUE(second.LoadMenu(kMenuId));
    // With FALSE, the missing handler for Close no longer greys it, while the first menu above had
    // it greyed.
    platform::UpdatePopupCommandState(*second.GetSubMenu(0), target, FALSE);
    EXPECT_EQ(second.GetMenuState(ID_PROJECT_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u)
        << "without automatic enabling a command without handler keeps its state";
}

TEST_F(MenuTest, PopupChoiceIsAnsweredByTheResponderAndReachesTheOwner)
{
    CWinApp app;
    // Made with new and not deleted here, because an MFC frame window deletes itself once it is
    // destroyed, which the DestroyWindow at the end brings about.
    auto* frame = new Frame;
    ASSERT_TRUE(frame->Create(nullptr, "Frame"));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendMenu(MF_STRING | MF_CHECKED, ID_PROJECT_NEW, "Allow"));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, ID_PROJECT_CLOSE, "No handler"));
    EXPECT_EQ(popup.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);

    velmar_test::ScriptedDialogs dialogs;
    // The answer has to be queued first, since TrackPopupMenu does not return before a choice is
    // made.
    dialogs->AnswerNextDialog(ID_PROJECT_NEW);
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, 10, 10, frame), static_cast<BOOL>(ID_PROJECT_NEW));
    ASSERT_EQ(dialogs->Dialogs().size(), 1u);
    EXPECT_EQ(dialogs->Dialogs()[0].dialogName, platform::kPopupMenuRequestName);
    // The popup itself is recorded as the dialog, so a script can tell which menu was opened.
    EXPECT_EQ(dialogs->Dialogs()[0].dialog, &popup);

    EXPECT_EQ(frame->newRuns, 0) << "with TPM_RETURNCMD the choice is only answered";

    dialogs->AnswerNextDialog(ID_PROJECT_NEW);
    // Without TPM_RETURNCMD the result says only that the call succeeded; the choice goes to the
    // frame as a command and raises newRuns from 0 to 1.
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, frame));
    EXPECT_EQ(frame->newRuns, 1) << "the choice is sent to the owner";

    // The frame has no handler for this command, so the script asks for an item that is grey by
    // the time the popup is answered. The result 0 means that nothing was chosen.
    dialogs->AnswerNextDialog(ID_PROJECT_CLOSE);
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, frame), 0)
        << "the owner's update pass greyed the item, so it cannot be chosen";
    frame->DestroyWindow();
}

TEST_F(MenuTest, DestroyedMenuHandlesFindNothing)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    // Both handles are copied before DestroyMenu, because afterwards the menu can no longer be
    // asked for them.
    const HMENU sub = menu.GetSubMenu(0)->m_hMenu;
    const HMENU top = menu.m_hMenu;
    ASSERT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(IsMenu(top));
    EXPECT_FALSE(IsMenu(sub)) << "submenus go with their menu";
    EXPECT_EQ(CMenu::FromHandle(sub), nullptr);
}

} // namespace
