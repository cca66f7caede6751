// What the main-frame tests set up: the program's resources and per-user settings, and a main
// frame loaded as the start-up loads it.
#pragma once

#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "imports/registry/vlregistry.h"
#include "platform/winapp.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

inline void PrepareMainFrameResources()
{
    velmar_test::EnsureGui();
    VlRegClearAllCaches();
    resources::RegisterProgramStrings();
    resources::RegisterProgramMenus();
    resources::RegisterProgramToolBars();
    resources::RegisterProgramIcons();
    VlInitializeHKCU();
}

// A main frame of the product, made the application's main window; the frame deletes itself
// with its window.
inline CMainFrame* LoadMainFrame(CWinApp& app, const char* product = "Plexo")
{
    EXPECT_TRUE(VlRegInitializeProduct(product, 0)) << product;
    auto* frame = new CMainFrame;
    EXPECT_TRUE(frame->LoadFrame(resources::IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = frame;
    return frame;
}

// Closes the project the frame's shell holds, then the frame, and ends the product session.
inline void UnloadMainFrame(CWinApp& app, CMainFrame* frame)
{
    if (frame && IsWindow(frame->m_hWnd)) {
        if (frame->GetShell()->IsProjectOpen())
            frame->GetShell()->CloseProject(0);
        frame->DestroyWindow();
    }
    app.m_pMainWnd = nullptr;
    VlRegTerminateProduct();
    VlRegClearAllCaches();
}
