// The benchmarks run without a person at them: a message box or modal dialog that reaches them
// without an answer of their own would wait for good (offscreen, nobody can see or close it).
// Such a box ends the run at once, naming its text, so the benchmark that showed it is found.
// A benchmark that expects boxes installs its own scripted responder for their time.
#include "platform/dialogservice.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class NoPersonResponder : public platform::DialogResponder
{
public:
    int AnswerMessageBox(const platform::MessageBoxRequest& request) override
    {
        Fail("message box", request.text.c_str());
    }
    INT_PTR AnswerModal(const platform::ModalRequest& request, const std::function<INT_PTR()>&) override
    {
        const std::string name =
            request.dialogName.IsEmpty() ? "of template " + std::to_string(request.dialogId) : request.dialogName.str();
        Fail("dialog", name.c_str());
    }

private:
    [[noreturn]] static void Fail(const char* what, const char* text)
    {
        std::fprintf(stderr, "\nA benchmark showed a %s that nobody can answer: %s\n", what, text);
        std::fflush(stderr);
        std::abort();
    }
};

struct InstalledForTheRun
{
    NoPersonResponder responder;
    platform::ScopedDialogResponder installed{responder};
};

const InstalledForTheRun g_noPerson;

} // namespace
