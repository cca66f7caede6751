#include "tests/platform/qt_test_env.h"

#include "platform/winapp.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>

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
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

void RunEventsFor(int ms)
{
    RunEventsUntil([] { return false; }, ms);
}

ScriptedDialogs::ScriptedDialogs()
{
    m_responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
}

} // namespace velmar_test
