// A diagram view in an offscreen window, driven by a user whose clock the test sets: a mixin
// for the fixtures that edit diagrams with the mouse.
#pragma once

#include "diagram/COMPTL.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include "platform/winapp.h"
#include "resources/cursors.h"
#include "tests/platform/input_events.h"

#include <gtest/gtest.h>

#include <memory>

class ViewWindow
{
protected:
    // Before the document exists: the screen, the application and the cursors.
    static void PrepareGui()
    {
        platform::SetScreenDpi(96);
        platform::EnsureGuiApplication();
        resources::RegisterProgramCursors();
    }

    // Points land exactly where the pointer is: no grid snap.
    void Open(SK_View& view, const char* title)
    {
        ASSERT_TRUE(view.Create(nullptr, title, WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view.OnInitialUpdate();
        view.SetSnapToGrid(0);
        user = std::make_unique<velmar_test::MouseUser>(view);
    }

    void Close(SK_View& view)
    {
        user.reset();
        view.GetCompTool()->SetPrototype(nullptr);
        view.GetSelection()->Clear();
        view.DestroyWindow();
    }

    // A double click arrives as a click first.
    void DoubleClick(int x, int y)
    {
        user->Click(x, y, Later());
        user->DoubleClick(x, y, Later(20));
        user->Release(x, y, Later(20));
    }

    quint64 Later(quint64 ms = 1000) { return now += ms; }

    std::unique_ptr<velmar_test::MouseUser> user;
    quint64 now = 10000;
};
