// Scripted answers for the dialogs of a test: installs a responder for the life of the object
// and fills stand-in dialogs of the imported libraries by field key.
#pragma once

#include "imports/dialogs/standin_dialog.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

class DialogScript
{
public:
    DialogScript() : m_scope(m_responder)
    {
        m_responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }

    // The next stand-in dialog ends with answer after its texts and numbers are set as given.
    void Answer(int answer, std::map<std::string, std::string> texts = {}, std::map<std::string, int> numbers = {},
                std::function<void(CStandInDialog&)> inspect = {})
    {
        m_responder.AnswerNextDialog(answer, [texts, numbers, inspect](CObject* dialog) {
            auto* d = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(d, nullptr);
            if (inspect)
                inspect(*d);
            for (const auto& [key, text] : texts)
                EXPECT_TRUE(d->Set(key.c_str(), text.c_str())) << key;
            for (const auto& [key, value] : numbers)
                EXPECT_TRUE(d->SetNumber(key.c_str(), value)) << key;
        });
    }

    // The next message box ends with answer.
    void AnswerBox(int answer) { m_responder.AnswerNextBox(answer); }

    platform::ScriptedDialogResponder& Responder() { return m_responder; }
    std::size_t DialogsShown() const { return m_responder.Dialogs().size(); }
    CString LastDialogName() const
    {
        return m_responder.Dialogs().empty() ? CString() : m_responder.Dialogs().back().dialogName;
    }

private:
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_scope;
};
