// Shared set-up for platform tests that need windows, the event loop or message boxes.
#pragma once

#include "platform/dialogservice.h"

#include <functional>
#include <string>

namespace velmar_test {

// Makes sure the process has its GUI application object (made once, removed after all tests).
void EnsureGui();

// Runs the event loop until done() answers true or timeoutMs pass; answers done().
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 2000);
// Runs the event loop for about ms milliseconds.
void RunEventsFor(int ms);
// Whether the file exists and its text ends a line: a program appending a line creates the
// file before it writes the line.
bool HoldsWholeLines(const std::string& path);

// A scripted responder installed for the life of the object; every unscripted box or dialog
// fails the running test.
class ScriptedDialogs
{
public:
    ScriptedDialogs();
    platform::ScriptedDialogResponder& operator*() { return m_responder; }
    platform::ScriptedDialogResponder* operator->() { return &m_responder; }

private:
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_installed{m_responder};
};

} // namespace velmar_test
