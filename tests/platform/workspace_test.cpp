// Window placement and bar layout kept in the per-user registry by the workspace manager.
#include "platform/controlbar.h"
#include "platform/placement.h"
#include "platform/registry.h"
#include "platform/winapp.h"
#include "platform/workbook.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

namespace {

// Saves the placement of a frame and the layout of its bar, then builds the frame again and
// restores them. The fixture's XdgSandbox moves the settings to a temporary folder, so a test
// starts with nothing saved. To imitate the next program run, a test saves through the workspace
// manager, destroys the frame, resets bar and calls NewFrame again. The last test writes damaged
// values straight into the registry and expects the restore calls to refuse them.
constexpr const char* kKey = "SOFTWARE\\Test\\Settings\\WindowStates";

class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Cached values would outlive the folder of an earlier test. The sandbox member is built
        // before SetUp runs, so later reads see the new folder.
        platform::DropRegistryCaches();
    }

    // Callers end the frame with DestroyWindow and do not delete it. The checks are EXPECT because
    // the fatal ASSERT forms cannot be used in a function that returns a value.
    SECWorkbookWnd* NewFrame()
    {
        auto* frame = new SECWorkbookWnd;
        EXPECT_TRUE(frame->Create(nullptr, "Frame"));
        EXPECT_TRUE(frame->InitWorkspaceMgrEx(kKey));
        bar = std::make_unique<SECControlBar>();
        EXPECT_TRUE(bar->Create(frame, "Palette", WS_CHILD | WS_VISIBLE | CBRS_RIGHT, 0, 105));
        return frame;
    }

    // Stays the first member, so the folders are redirected before app and bar exist and restored
    // after both are gone.
    XdgSandbox sandbox;
    CWinApp app;
    std::unique_ptr<SECControlBar> bar;
};

TEST_F(WorkspaceTest, NormalPlacementAndBarLayoutComeBack)
{
    SECWorkbookWnd* frame = NewFrame();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(40, 30, 640, 480);
    // Hidden before saving, so that the saved layout differs from what NewFrame sets up.
    frame->ShowControlBar(bar.get(), FALSE, FALSE);
    WINDOWPLACEMENT saved;
    ASSERT_TRUE(GetWindowPlacement(frame->m_hWnd, &saved));
    ASSERT_TRUE(frame->GetWorkspaceMgrEx()->SaveWorkspace("LastWorkSpace"));
    EXPECT_EQ(frame->GetWorkspaceMgrEx()->GetLastWorkspace(), "LastWorkSpace");
    frame->DestroyWindow();
    bar.reset();

    SECWorkbookWnd* again = NewFrame();
    // A new bar starts visible, so the hidden state checked below can only come from the saved
    // layout.
    EXPECT_TRUE(bar->IsVisible());
    ASSERT_TRUE(again->GetWorkspaceMgrEx()->RestoreFrameState(TRUE, SW_SHOWNORMAL));
    ASSERT_TRUE(again->GetWorkspaceMgrEx()->RestoreBarLayout());
    WINDOWPLACEMENT restored;
    ASSERT_TRUE(GetWindowPlacement(again->m_hWnd, &restored));
    EXPECT_EQ(restored.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(restored.rcNormalPosition.right - restored.rcNormalPosition.left, 640);
    EXPECT_EQ(restored.rcNormalPosition.bottom - restored.rcNormalPosition.top, 480);
    EXPECT_TRUE(again->IsWindowVisible());
    EXPECT_FALSE(bar->IsVisible()) << "the bar was hidden when the layout was saved";
    again->DestroyWindow();
}

TEST_F(WorkspaceTest, MaximisedFrameComesBackMaximisedOrHiddenWhenAsked)
{
    SECWorkbookWnd* frame = NewFrame();
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(frame->GetWorkspaceMgrEx()->SaveWorkspace("LastWorkSpace"));
    frame->DestroyWindow();
    bar.reset();

    SECWorkbookWnd* again = NewFrame();
    // The saved maximised state wins over the SW_SHOWNORMAL passed here, but the SW_HIDE further
    // down wins over the saved state.
    ASSERT_TRUE(again->GetWorkspaceMgrEx()->RestoreFrameState(TRUE, SW_SHOWNORMAL));
    EXPECT_TRUE(again->IsZoomed());
    again->DestroyWindow();
    bar.reset();

    SECWorkbookWnd* hidden = NewFrame();
    ASSERT_TRUE(hidden->GetWorkspaceMgrEx()->RestoreFrameState(FALSE, SW_HIDE));
    EXPECT_FALSE(hidden->IsWindowVisible()) << "an automation run keeps the frame hidden";
    hidden->DestroyWindow();
}

TEST_F(WorkspaceTest, NothingSavedOrDamagedValuesRestoreNothing)
{
    SECWorkbookWnd* frame = NewFrame();
    SECWorkspaceManagerEx* manager = frame->GetWorkspaceMgrEx();
    EXPECT_FALSE(manager->RestoreFrameState(TRUE, SW_SHOWNORMAL)) << "nothing saved yet";
    EXPECT_FALSE(manager->RestoreBarLayout());

    platform::RegistryHive& hive = platform::RegistryFor(platform::RegistryRoot::CurrentUser);
    const std::string workspace = std::string(kKey) + "\\Workspaces\\LastWorkSpace";
    // Names a last workspace first, so that the refusals below are due to the damaged values and
    // not to a missing name.
    ASSERT_TRUE(hive.SetText(kKey, "LastWorkspace", "LastWorkSpace"));
    for (const char* placement : {"", "3 0 0", "1 10 10 5 5", "9 0 0 100 100", "1 0 0 99999999 100"}) {
        ASSERT_TRUE(hive.SetText(workspace, "Placement", placement));
        EXPECT_FALSE(manager->RestoreFrameState(TRUE, SW_SHOWNORMAL)) << '"' << placement << '"';
    }
    ASSERT_TRUE(hive.SetText(workspace, "Layout", "bm90IGEgbGF5b3V0"));
    EXPECT_FALSE(manager->RestoreBarLayout()) << "not a layout record";
    EXPECT_FALSE(frame->InitWorkspaceMgrEx(kKey, RUNTIME_CLASS(CObject))) << "not a workspace manager";
    frame->DestroyWindow();
}

} // namespace
