#include "tests/platform/qt_test_env.h"

#include "platform/atomicfile.h"
#include "platform/systime.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace velmar_test {

namespace {

int g_argc = 1;
char g_programName[] = "platform_tests";
char* g_argv[] = {g_programName, nullptr};

std::unique_ptr<platform::GuiApplication>& Gui()
{
    static std::unique_ptr<platform::GuiApplication> gui;
    return gui;
}

// Removes the application object after the last test, before static objects go.
class GuiEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { Gui().reset(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

void EnsureGui()
{
    if (!Gui())
        Gui() = std::make_unique<platform::GuiApplication>(g_argc, g_argv);
}

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, timeoutMs));
    while (!done() && GetTickCount64() < deadline)
        platform::DispatchWaitingMessages(5);
    return done();
}

void RunEventsFor(int ms)
{
    platform::DispatchWaitingMessages(static_cast<DWORD>(std::max(0, ms)));
}

ScriptedDialogs::ScriptedDialogs()
{
    m_responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
}

bool HoldsWholeLines(const std::string& path)
{
    const auto text = platform::ReadWholeFile(path);
    return text && !text->empty() && text->back() == '\n';
}

} // namespace velmar_test
