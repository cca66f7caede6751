// A sandboxed installation for the user-administration and project-security tests: its own
// "AdminDir", a company name, the dialogs scripted, and the signed-in user set as a test needs.
#pragma once

#include "imports/project_security/pwdsec.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/palettes/dialog_script.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

inline constexpr const char* kOurCompany = "Acme Process Ltd";

class SecurityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        m_admin = m_sandbox.Path("admin");
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "AdminDir", m_admin.c_str()));
        ASSERT_TRUE(VlRegSetInstallSetting("Company Name", kOurCompany));
        VlRegClearAllCaches();
        pwd_set_vars("", "", "", 0);
    }
    void TearDown() override
    {
        pwd_set_vars("", "", "", 0);
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    std::string AdminPath(const std::string& name) const { return platform::PathJoin(m_admin, name); }
    // Every byte of every file in the folder, one after the other.
    static std::string AllBytes(const std::string& folder)
    {
        std::string bytes;
        for (const std::string& name : platform::ListFolder(folder)) {
            std::ifstream in(platform::PathJoin(folder, name), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), {});
        }
        return bytes;
    }

    XdgSandbox m_sandbox;
    DialogScript m_script;
    std::string m_admin;
};
