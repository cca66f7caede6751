// Message-box requests, the installed responder and the scripted responder of tests.
#include "platform/dialogservice.h"

#include "platform/msgbox.h"

#include <algorithm>

namespace platform {

// The responder that shows real boxes and dialogs (dialogservice_qt.cpp).
DialogResponder& InteractiveResponder();

namespace {

DialogResponder* g_installed = nullptr;

DialogResponder& ActiveResponder()
{
    return g_installed ? *g_installed : InteractiveResponder();
}

} // namespace

MessageBoxButtons MessageBoxRequest::Buttons() const
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return MessageBoxButtons::OkCancel;
    case MB_ABORTRETRYIGNORE: return MessageBoxButtons::AbortRetryIgnore;
    case MB_YESNOCANCEL: return MessageBoxButtons::YesNoCancel;
    case MB_YESNO: return MessageBoxButtons::YesNo;
    case MB_RETRYCANCEL: return MessageBoxButtons::RetryCancel;
    default: return MessageBoxButtons::Ok;
    }
}

MessageBoxIcon MessageBoxRequest::Icon() const
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return MessageBoxIcon::Error;
    case MB_ICONQUESTION: return MessageBoxIcon::Question;
    case MB_ICONEXCLAMATION: return MessageBoxIcon::Warning;
    case MB_ICONASTERISK: return MessageBoxIcon::Information;
    default: return MessageBoxIcon::None;
    }
}

std::vector<int> MessageBoxRequest::ButtonResults() const
{
    switch (Buttons()) {
    case MessageBoxButtons::OkCancel: return {IDOK, IDCANCEL};
    case MessageBoxButtons::AbortRetryIgnore: return {IDABORT, IDRETRY, IDIGNORE};
    case MessageBoxButtons::YesNoCancel: return {IDYES, IDNO, IDCANCEL};
    case MessageBoxButtons::YesNo: return {IDYES, IDNO};
    case MessageBoxButtons::RetryCancel: return {IDRETRY, IDCANCEL};
    case MessageBoxButtons::Ok: break;
    }
    return {IDOK};
}

int MessageBoxRequest::DefaultResult() const
{
    const std::vector<int> results = ButtonResults();
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < results.size() ? results[index] : results.front();
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    return ActiveResponder().AnswerMessageBox(request);
}

INT_PTR RunModal(const ModalRequest& request, const std::function<INT_PTR()>& showDialog)
{
    return ActiveResponder().AnswerModal(request, showDialog);
}

ScopedDialogResponder::ScopedDialogResponder(DialogResponder& responder) : m_previous(g_installed)
{
    g_installed = &responder;
}

ScopedDialogResponder::~ScopedDialogResponder()
{
    g_installed = m_previous;
}

void ScriptedDialogResponder::AnswerNextBox(int result)
{
    m_boxAnswers.push_back(result);
}

void ScriptedDialogResponder::AnswerNextDialog(INT_PTR result, DialogFiller fill, UINT expectedId)
{
    m_dialogAnswers.push_back(DialogAnswer{result, std::move(fill), expectedId});
}

void ScriptedDialogResponder::SetFailureHook(std::function<void(const CString&)> hook)
{
    m_failureHook = std::move(hook);
}

void ScriptedDialogResponder::Fail(const CString& problem)
{
    m_errors.push_back(problem);
    if (m_failureHook)
        m_failureHook(problem);
}

int ScriptedDialogResponder::AnswerMessageBox(const MessageBoxRequest& request)
{
    RecordedBox box;
    box.text = request.text;
    box.caption = request.caption;
    box.type = request.type;
    box.buttons = request.Buttons();
    box.icon = request.Icon();
    box.defaultResult = request.DefaultResult();
    box.owner = request.owner;
    box.helpId = request.helpId;
    m_boxes.push_back(box);

    if (m_boxAnswers.empty()) {
        Fail(CString("unscripted message box: ") + request.text);
        return box.defaultResult;
    }
    const int answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    const std::vector<int> offered = request.ButtonResults();
    if (std::find(offered.begin(), offered.end(), answer) == offered.end())
        Fail(CString(FormatString("scripted answer %d is not a button of the box: ", answer)) + request.text);
    return answer;
}

INT_PTR ScriptedDialogResponder::AnswerModal(const ModalRequest& request, const std::function<INT_PTR()>&)
{
    m_dialogs.push_back(request);
    if (m_dialogAnswers.empty()) {
        Fail(CString(FormatString("unscripted dialog %u ", request.dialogId)) + request.dialogName);
        return IDCANCEL;
    }
    DialogAnswer answer = std::move(m_dialogAnswers.front());
    m_dialogAnswers.pop_front();
    if (answer.expectedId != 0 && answer.expectedId != request.dialogId) {
        Fail(CString(FormatString("dialog %u ran where dialog %u was scripted", request.dialogId, answer.expectedId)));
        return IDCANCEL;
    }
    if (answer.fill)
        answer.fill(request.dialog);
    return answer.result;
}

} // namespace platform
