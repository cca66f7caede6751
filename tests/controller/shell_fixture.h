// A controller record of the "Plexo" edition for one test, in a sandbox of its own, with every
// message box and dialog scripted.
#pragma once

#include "controller/zovshell.h"
#include "imports/registry/vlregistry.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <memory>

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        m_shell = std::make_unique<ZovShell>(nullptr, nullptr);
    }
    void TearDown() override
    {
        m_shell.reset();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    std::unique_ptr<ZovShell> m_shell;
};
