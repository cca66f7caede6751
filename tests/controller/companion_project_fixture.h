// An open project with a main window and recording fakes for the companion programs, for the
// tests of the commands that hand the project to the 3D-model loader.
#pragma once

#include "controller/zovshell.h"
#include "platform/framewnd.h"
#include "tests/controller/companion_fakes.h"
#include "tests/controller/lifecycle_fixture.h"

#include <cstdlib>
#include <optional>
#include <string>

class CompanionProjectTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        m_fakes.emplace((m_sandbox.Root() / "programs").string());
        setenv("VELMAR_COMPANION_DIR", m_fakes->Folder().c_str(), 1);
        StoreWithMainArea("Alpha");
        ASSERT_EQ(Open("Alpha"), 1);
        m_folder = Working("Alpha");
        m_frame = new CFrameWnd;   // frees itself when destroyed
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_shell->SetMainWindow(m_frame->GetSafeHwnd());
    }
    void TearDown() override
    {
        m_shell->SetMainWindow(nullptr);
        m_frame->DestroyWindow();
        unsetenv("VELMAR_COMPANION_DIR");
        LifecycleTest::TearDown();
    }
    std::string At(const char* file) const { return platform::PathJoin(m_folder, file); }
    std::string Bytes(const std::string& path) const { return platform::ReadWholeFile(path).value_or("<missing>"); }

    std::optional<CompanionFakes> m_fakes;
    CFrameWnd* m_frame = nullptr;
    std::string m_folder;
};
