// The one place where message boxes and modal dialogs meet the user. In the program a box is
// a real modal box and a dialog runs its own modal loop; a test installs a scripted responder
// that answers from a queue and records what was asked, so no test ever blocks on a window.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform {

enum class MessageBoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageBoxIcon { None, Error, Question, Warning, Information };

struct MessageBoxRequest
{
    HWND owner = nullptr;
    CString text;
    CString caption;
    UINT type = 0;
    UINT helpId = 0;

    MessageBoxButtons Buttons() const;
    MessageBoxIcon Icon() const;
    // The results of the buttons, left to right (IDOK, IDCANCEL ...).
    std::vector<int> ButtonResults() const;
    // The result of the default button (MB_DEFBUTTONn; the first when n is out of range).
    int DefaultResult() const;
};

// A modal dialog about to run: its template id and/or name, and the dialog object itself so
// a scripted answer can fill its fields.
struct ModalRequest
{
    UINT dialogId = 0;
    CString dialogName;
    CObject* dialog = nullptr;
};

class DialogResponder
{
public:
    virtual ~DialogResponder() = default;
    virtual int AnswerMessageBox(const MessageBoxRequest& request) = 0;
    // showDialog runs the real dialog and answers its result.
    virtual INT_PTR AnswerModal(const ModalRequest& request, const std::function<INT_PTR()>& showDialog) = 0;
};

// Shows a box through the installed responder (the real one when none is installed).
int ShowMessageBox(const MessageBoxRequest& request);
// Runs a modal dialog through the installed responder; CDialog::DoModal calls it.
INT_PTR RunModal(const ModalRequest& request, const std::function<INT_PTR()>& showDialog);

// Installs a responder for the life of this object and puts the previous one back after.
class ScopedDialogResponder
{
public:
    explicit ScopedDialogResponder(DialogResponder& responder);
    ~ScopedDialogResponder();
    ScopedDialogResponder(const ScopedDialogResponder&) = delete;
    ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;

private:
    DialogResponder* m_previous;
};

// Answers from queues filled by the test. A box or dialog with no answer queued is answered
// with the default button (dialogs with IDCANCEL), noted in Errors() and reported to the
// failure hook, so it fails the test instead of blocking it.
class ScriptedDialogResponder : public DialogResponder
{
public:
    struct RecordedBox
    {
        CString text;
        CString caption;
        UINT type = 0;
        MessageBoxButtons buttons = MessageBoxButtons::Ok;
        MessageBoxIcon icon = MessageBoxIcon::None;
        int defaultResult = 0;
        HWND owner = nullptr;
        UINT helpId = 0;
    };

    using DialogFiller = std::function<void(CObject* dialog)>;

    void AnswerNextBox(int result);
    // expectedId 0 accepts any dialog; another id must match the dialog that runs.
    void AnswerNextDialog(INT_PTR result, DialogFiller fill = {}, UINT expectedId = 0);
    void SetFailureHook(std::function<void(const CString& problem)> hook);

    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
    const std::vector<ModalRequest>& Dialogs() const { return m_dialogs; }
    const std::vector<CString>& Errors() const { return m_errors; }
    bool AllAnswersUsed() const { return m_boxAnswers.empty() && m_dialogAnswers.empty(); }

    int AnswerMessageBox(const MessageBoxRequest& request) override;
    INT_PTR AnswerModal(const ModalRequest& request, const std::function<INT_PTR()>& showDialog) override;

private:
    struct DialogAnswer
    {
        INT_PTR result;
        DialogFiller fill;
        UINT expectedId;
    };

    void Fail(const CString& problem);

    std::deque<int> m_boxAnswers;
    std::deque<DialogAnswer> m_dialogAnswers;
    std::vector<RecordedBox> m_boxes;
    std::vector<ModalRequest> m_dialogs;
    std::vector<CString> m_errors;
    std::function<void(const CString&)> m_failureHook;
};

} // namespace platform
