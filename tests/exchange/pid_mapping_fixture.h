// The mapping dialog's tests: the sample project with a copy of the sample P&ID database in its
// folder, the dialog run through the scripted responder, and a runner that records every action
// query the dialog sends.
#pragma once

#include "exchange/sppidmappingdlg.h"
#include "imports/project_model/project.h"
#include "platform/controls.h"
#include "resources/dialogs.h"
#include "tests/exchange/pid_sample_project.h"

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

class PidMappingDialogTest : public PidSampleProjectTest
{
protected:
    void SetUp() override
    {
        resources::RegisterProgramDialogs();
        PidSampleProjectTest::SetUp();
    }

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
    static CString Text(const DialogSnapshot& snapshot, int id) { return snapshot.Find(id)->text; }

    std::vector<SentQuery> m_sent;
};
