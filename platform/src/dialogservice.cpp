// Message-box requests, the installed responder and the scripted responder of tests.
#include "platform/dialogservice.h"

#include "platform/msgbox.h"

#include <algorithm>

namespace platform {

// The responder that shows real boxes and dialogs (dialogservice_qt.cpp).
DialogResponder& InteractiveResponder();
// Whether the program's windows appear on a screen (dialogservice_qt.cpp).
bool WindowsReachAScreen();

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

DialogResponder& CurrentDialogResponder()
{
    return ActiveResponder();
}

bool BoxesReachSomeone()
{
    return g_installed != nullptr || WindowsReachAScreen();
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

const ControlSnapshot* DialogSnapshot::Find(int id) const
{
    for (const ControlSnapshot& control : controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

DialogActions& DialogActions::Add(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

namespace {

DialogActions::Step MakeStep(DialogActions::Kind kind, int id = 0, int value = 0, const CString& text = CString())
{
    DialogActions::Step step;
    step.kind = kind;
    step.id = id;
    step.value = value;
    step.text = text;
    return step;
}

} // namespace

DialogActions& DialogActions::Type(int id, const CString& text) { return Add(MakeStep(Kind::Type, id, 0, text)); }
DialogActions& DialogActions::Check(int id, int check) { return Add(MakeStep(Kind::Check, id, check)); }
DialogActions& DialogActions::Select(int id, int index) { return Add(MakeStep(Kind::Select, id, index)); }
DialogActions& DialogActions::DoubleClick(int id, int index) { return Add(MakeStep(Kind::DoubleClick, id, index)); }
DialogActions& DialogActions::Click(int id) { return Add(MakeStep(Kind::Click, id)); }
DialogActions& DialogActions::Scroll(int id, int steps) { return Add(MakeStep(Kind::Scroll, id, steps)); }
DialogActions& DialogActions::Enter() { return Add(MakeStep(Kind::Enter)); }
DialogActions& DialogActions::Escape() { return Add(MakeStep(Kind::Escape)); }
DialogActions& DialogActions::Tab() { return Add(MakeStep(Kind::Tab)); }
DialogActions& DialogActions::Help() { return Add(MakeStep(Kind::Help)); }
DialogActions& DialogActions::CloseBox() { return Add(MakeStep(Kind::CloseBox)); }

DialogActions& DialogActions::Then(std::function<void(CObject*, DialogDriver&)> then)
{
    Step step = MakeStep(Kind::Then);
    step.then = std::move(then);
    return Add(std::move(step));
}

void ScriptedDialogResponder::AnswerNextBox(int result)
{
    m_boxAnswers.push_back(result);
}

void ScriptedDialogResponder::AnswerNextDialog(INT_PTR result, DialogFiller fill, UINT expectedId)
{
    DialogAnswer answer;
    answer.result = result;
    answer.fill = std::move(fill);
    answer.expectedId = expectedId;
    m_dialogAnswers.push_back(std::move(answer));
}

void ScriptedDialogResponder::AnswerNextDialogBy(std::function<INT_PTR(CObject*)> decide, UINT expectedId)
{
    DialogAnswer answer;
    answer.decide = std::move(decide);
    answer.expectedId = expectedId;
    m_dialogAnswers.push_back(std::move(answer));
}

void ScriptedDialogResponder::DriveNextDialog(DialogActions actions, UINT expectedId)
{
    DialogAnswer answer;
    answer.expectedId = expectedId;
    answer.drive = true;
    answer.actions = std::move(actions);
    m_dialogAnswers.push_back(std::move(answer));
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
    if (answer.drive)
        return Drive(request, answer.actions);
    if (answer.fill)
        answer.fill(request.dialog);
    if (answer.decide)
        return answer.decide(request.dialog);
    return answer.result;
}

bool ScriptedDialogResponder::Perform(const ModalRequest& request, const DialogActions::Step& step)
{
    DialogDriver& driver = *request.driver;
    using Kind = DialogActions::Kind;
    switch (step.kind) {
    case Kind::Type: return driver.SetText(step.id, step.text);
    case Kind::Check: return driver.SetCheck(step.id, step.value);
    case Kind::Select: return driver.Select(step.id, step.value);
    case Kind::DoubleClick: return driver.DoubleClick(step.id, step.value);
    case Kind::Click: return driver.Click(step.id);
    case Kind::Scroll: return driver.Scroll(step.id, step.value);
    case Kind::Enter: return driver.PressEnter();
    case Kind::Escape: return driver.PressEscape();
    case Kind::Tab: return driver.PressTab();
    case Kind::Help: return driver.PressHelp();
    case Kind::CloseBox: return driver.CloseBox();
    case Kind::Then:
        if (step.then)
            step.then(request.dialog, driver);
        return true;
    }
    return false;
}

bool ScriptedDialogResponder::PerformAll(const ModalRequest& request, const DialogActions& actions)
{
    DialogDriver& driver = *request.driver;
    bool allDone = true;
    for (std::size_t i = 0; i < actions.Steps().size(); ++i) {
        const DialogActions::Step& step = actions.Steps()[i];
        // Looking at the dialog is fine after it ended; acting on it is not.
        if (!driver.IsOpen() && step.kind != DialogActions::Kind::Then) {
            Fail(CString(FormatString("dialog ended before action %zu of its script: ", i + 1)) + request.dialogName);
            return false;
        }
        if (!Perform(request, step)) {
            Fail(CString(FormatString("action %zu on control %d could not be done: ", i + 1, step.id)) +
                 request.dialogName);
            allDone = false;
        }
    }
    return allDone;
}

bool ScriptedDialogResponder::WorkOpenDialog(const ModalRequest& request, const DialogActions& actions)
{
    DrivenDialog record;
    record.dialogId = request.dialogId;
    record.dialogName = request.dialogName;
    record.shown = request.driver->Snapshot();
    const bool done = PerformAll(request, actions);
    record.last = request.driver->Snapshot();
    record.result = request.driver->IsOpen() ? 0 : request.driver->Result();
    m_driven.push_back(std::move(record));
    return done;
}

INT_PTR ScriptedDialogResponder::Drive(const ModalRequest& request, const DialogActions& actions)
{
    if (!request.driver) {
        Fail(CString("dialog cannot be worked by control ids: ") + request.dialogName);
        return IDCANCEL;
    }
    DialogDriver& driver = *request.driver;
    DrivenDialog record;
    record.dialogId = request.dialogId;
    record.dialogName = request.dialogName;
    if (!driver.Open()) {
        Fail(CString("dialog could not be opened: ") + request.dialogName);
        return -1;
    }
    record.shown = driver.Snapshot();
    PerformAll(request, actions);
    record.last = driver.Snapshot();
    if (driver.IsOpen()) {
        Fail(CString("dialog still open after its script: ") + request.dialogName);
        driver.PressEscape();
    }
    const INT_PTR result = driver.IsOpen() ? IDCANCEL : driver.Result();
    driver.Finish();
    record.result = result;
    m_driven.push_back(std::move(record));
    return result;
}

} // namespace platform
