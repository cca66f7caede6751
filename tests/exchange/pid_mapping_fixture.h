// The mapping dialog's tests: the sample project with a copy of the sample P&ID database in its
// folder, the dialog run through the scripted responder, and a runner that records every action
// query the dialog sends.
#pragma once

#include "exchange/sppidmappingdlg.h"
#include "imports/base_object/templates.h"
#include "imports/display_name/displaymapper.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/controls.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "resources/dialogs.h"
#include "tests/exchange/pid_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/sqlite_fixture.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::DialogActions;
using platform::DialogDriver;
using platform::DialogSnapshot;

// One action query as the dialog sent it.
struct SentQuery
{
    int number = 0;
    PidInserts inserts;
};

class PidMappingDialogTest : public ::testing::Test
{
protected:
    static constexpr const char* kProject = "Sample";
    static constexpr const char* kScenario = "BaseCase";

    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        CvlTemplateList::Clear();
        const std::string stored =
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", kProject, kScenario);
        m_folder = projmodel::WorkingFolder(kProject, kScenario);
        ASSERT_TRUE(platform::CopyTree(stored, m_folder));
        ASSERT_TRUE(::CopyFile(platform::PathJoin(platform::InstalledDataDir(), "pid", "sample", "pid.accdb")
                                           .c_str(),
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
    // Changes the sample before the dialog opens.
    void Prepare(std::initializer_list<const char*> statements) { ASSERT_TRUE(MakeSqliteFile(Database(), statements)); }
    std::string Query(const char* sql) const { return QuerySqliteFile(Database(), sql); }

    // A fresh script for the next case of a table: one box answered when a message is expected.
    void NewScript(const char* expectedMessage)
    {
        m_responder = platform::ScriptedDialogResponder();
        m_responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
        if (expectedMessage)
            m_responder.AnswerNextBox(IDOK);
    }
    void ExpectOnlyBox(const char* message) const
    {
        EXPECT_EQ(BoxTexts(), message ? std::vector<CString>{message} : std::vector<CString>{});
    }
    // Runs the dialog in the mode, worked by the actions; its answer.
    int Run(int mode, DialogActions actions, int flag = 0)
    {
        m_responder.DriveNextDialog(std::move(actions), resources::IDD_PID_MAPPING);
        const int result = ShowPidMappingDialog(mode, flag);
        EXPECT_TRUE(m_responder.AllAnswersUsed());
        return result;
    }
    // The dialog records its action queries (and still runs them) from this step on.
    DialogActions& Record(DialogActions& actions)
    {
        return actions.Then([this](CObject* dialog, DialogDriver&) {
            static_cast<CSPPIDMappingDLG*>(dialog)->SetActionRunner(
                [this](int number, const CString& text, const PidInserts& inserts) {
                    m_sent.push_back({number, inserts});
                    return ExecutePidActionQuery(text, inserts);
                });
        });
    }
    static DialogActions& Check(DialogActions& actions, std::function<void(CSPPIDMappingDLG&, const DialogSnapshot&)> check)
    {
        return actions.Then([check](CObject* dialog, DialogDriver& driver) {
            check(*static_cast<CSPPIDMappingDLG*>(dialog), driver.Snapshot());
        });
    }
    std::vector<int> SentNumbers(int only = -1) const
    {
        std::vector<int> numbers;
        for (const SentQuery& sent : m_sent)
            if (only < 0 || sent.number == only)
                numbers.push_back(sent.number);
        return numbers;
    }
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const auto& box : m_responder.Boxes())
            texts.push_back(box.text);
        return texts;
    }
    static CString Text(const DialogSnapshot& snapshot, int id) { return snapshot.Find(id)->text; }

    XdgSandbox m_sandbox;
    std::string m_folder;
    FakeProxyInstalled m_proxy;
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_installed{m_responder};
    std::vector<SentQuery> m_sent;
};
