// The sample project in its working folder with a copy of the sample P&ID database beside it,
// every dialog and box answered by a scripted responder that fails the test on anything it was
// not told to expect. The mapping dialog's and the project update's fixtures build on it.
#pragma once

#include "imports/base_object/templates.h"
#include "imports/display_name/displaymapper.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/exchange/pid_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/sqlite_fixture.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class PidSampleProjectTest : public ::testing::Test
{
protected:
    static constexpr const char* kProject = "Sample";
    static constexpr const char* kScenario = "BaseCase";

    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        CvlTemplateList::Clear();
        const std::string stored =
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", kProject, kScenario);
        m_folder = projmodel::WorkingFolder(kProject, kScenario);
        ASSERT_TRUE(platform::CopyTree(stored, m_folder));
        ASSERT_TRUE(::CopyFile(platform::PathJoin(platform::InstalledDataDir(), "pid", "sample", "pid.accdb").c_str(),
                               Database().c_str(), FALSE));
        CvlZOVLib::SetCurrentProjectScenario(kProject, kScenario);
        m_responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }
    void TearDown() override
    {
        ResetPidDatabase();
        DisplayMapper::Clean();
        CvlTemplateList::Clear();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    std::string Database() const { return platform::PathJoin(m_folder, "pid.accdb"); }
    // Changes the database file directly, before the code under test reads it.
    void Prepare(std::initializer_list<const char*> statements) { ASSERT_TRUE(MakeSqliteFile(Database(), statements)); }
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const auto& box : m_responder.Boxes())
            texts.push_back(box.text);
        return texts;
    }

    XdgSandbox m_sandbox;
    std::string m_folder;
    FakeProxyInstalled m_proxy;
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_installed{m_responder};
};
