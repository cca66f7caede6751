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

// What a dialog shows at one moment: its caption and each control's text and state.
struct ControlSnapshot
{
    int id = 0;
    CString windowClass;        // "Button", "Edit", "Static", "ListBox", "ComboBox" ...
    CString text;
    int check = -1;             // BST_ state of a check box or radio button; -1 for others
    int selection = -1;         // the selected item of a list, combo box or tab; -1 for none
    std::vector<CString> items; // the items of a list or combo box
    bool enabled = true;
    bool visible = true;
};

struct DialogSnapshot
{
    CString caption;
    int focusId = 0;            // the control with the focus; 0 when none has it
    std::vector<ControlSnapshot> controls;

    const ControlSnapshot* Find(int id) const;
};

// A running dialog as a user meets it: every action goes through the dialog's own code (its
// handlers, data exchange and validation), as the same action by a user would. Each action
// answers false when a user could not do it (no such control, disabled, hidden, read-only).
class DialogDriver
{
public:
    virtual ~DialogDriver() = default;
    // Makes the window, runs the dialog's initialisation and shows it; false when it fails.
    virtual bool Open() = 0;
    // True until the dialog has ended.
    virtual bool IsOpen() const = 0;
    virtual INT_PTR Result() const = 0;
    // Types text into an edit or the edit of a combo box (replacing what is there), or picks
    // the item with that text in a drop-down list.
    virtual bool SetText(int id, const CString& text) = 0;
    // Clicks a check box or radio button until it shows the state.
    virtual bool SetCheck(int id, int check) = 0;
    // Picks an item of a list, combo box, list control or tab control by index.
    virtual bool Select(int id, int index) = 0;
    virtual bool DoubleClick(int id, int index) = 0;
    virtual bool Click(int id) = 0;
    // Moves an up-down control or a slider by steps (negative: down), as clicks on its arrows
    // or the arrow keys would.
    virtual bool Scroll(int id, int steps) = 0;
    virtual bool PressEnter() = 0;
    virtual bool PressEscape() = 0;
    virtual bool PressTab() = 0;
    virtual bool PressHelp() = 0;   // F1
    virtual bool CloseBox() = 0;
    virtual DialogSnapshot Snapshot() const = 0;
    // Removes the window once the script is done with it.
    virtual void Finish() = 0;
};

// A modal dialog about to run: its template id and/or name, and the dialog object itself so
// a scripted answer can fill its fields. A dialog that a user can work by control ids offers
// its driver.
struct ModalRequest
{
    UINT dialogId = 0;
    CString dialogName;
    CObject* dialog = nullptr;
    DialogDriver* driver = nullptr;
};

// What a scripted user does to a dialog, in order.
class DialogActions
{
public:
    DialogActions& Type(int id, const CString& text);
    DialogActions& Check(int id, int check = 1);
    DialogActions& Select(int id, int index);
    DialogActions& DoubleClick(int id, int index);
    DialogActions& Click(int id);
    DialogActions& Scroll(int id, int steps);
    DialogActions& Enter();
    DialogActions& Escape();
    DialogActions& Tab();
    DialogActions& Help();
    DialogActions& CloseBox();
    // Looks at (or works on) the dialog between actions.
    DialogActions& Then(std::function<void(CObject* dialog, DialogDriver& driver)> step);

    enum class Kind { Type, Check, Select, DoubleClick, Click, Scroll, Enter, Escape, Tab, Help, CloseBox, Then };
    struct Step
    {
        Kind kind = Kind::Click;
        int id = 0;
        CString text;
        int value = 0;
        std::function<void(CObject*, DialogDriver&)> then;
    };
    const std::vector<Step>& Steps() const { return m_steps; }

private:
    DialogActions& Add(Step step);
    std::vector<Step> m_steps;
};

class DialogResponder
{
public:
    virtual ~DialogResponder() = default;
    virtual int AnswerMessageBox(const MessageBoxRequest& request) = 0;
    // showDialog runs the real dialog and answers its result.
    virtual INT_PTR AnswerModal(const ModalRequest& request, const std::function<INT_PTR()>& showDialog) = 0;
};

// The responder boxes and dialogs go to now: the installed one, else the real one.
DialogResponder& CurrentDialogResponder();
// Whether a box shown now reaches someone who can answer it: a responder is installed, or the
// program's windows appear on a screen (not so on a machine without a display).
bool BoxesReachSomeone();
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

    // A dialog worked through its driver: what it showed when it opened, what it showed last,
    // and how it ended.
    struct DrivenDialog
    {
        UINT dialogId = 0;
        CString dialogName;
        DialogSnapshot shown;
        DialogSnapshot last;
        INT_PTR result = 0;
    };

    using DialogFiller = std::function<void(CObject* dialog)>;

    void AnswerNextBox(int result);
    // Ends the next dialog with result without running it, after fill has set its members.
    // expectedId 0 accepts any dialog; another id must match the dialog that runs.
    void AnswerNextDialog(INT_PTR result, DialogFiller fill = {}, UINT expectedId = 0);
    // Ends the next dialog with what decide answers on seeing it (a popup menu's command picked
    // by its text, say).
    void AnswerNextDialogBy(std::function<INT_PTR(CObject* dialog)> decide, UINT expectedId = 0);
    // Runs the next dialog for real and works it as a user would; its result is what the
    // dialog ended with. A dialog still open after the actions fails the script and is
    // cancelled.
    void DriveNextDialog(DialogActions actions, UINT expectedId = 0);
    void SetFailureHook(std::function<void(const CString& problem)> hook);

    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
    const std::vector<ModalRequest>& Dialogs() const { return m_dialogs; }
    // Works a dialog that is open and stays open (a modeless window) by the actions, as a driven
    // modal dialog is worked, and records it among the driven dialogs; false when an action
    // could not be done.
    bool WorkOpenDialog(const ModalRequest& request, const DialogActions& actions);
    const std::vector<DrivenDialog>& Driven() const { return m_driven; }
    const std::vector<CString>& Errors() const { return m_errors; }
    bool AllAnswersUsed() const { return m_boxAnswers.empty() && m_dialogAnswers.empty(); }

    int AnswerMessageBox(const MessageBoxRequest& request) override;
    INT_PTR AnswerModal(const ModalRequest& request, const std::function<INT_PTR()>& showDialog) override;

private:
    struct DialogAnswer
    {
        INT_PTR result = 0;
        DialogFiller fill;
        std::function<INT_PTR(CObject*)> decide;
        UINT expectedId = 0;
        bool drive = false;
        DialogActions actions;
    };

    void Fail(const CString& problem);
    INT_PTR Drive(const ModalRequest& request, const DialogActions& actions);
    // Carries out the actions on the open dialog: false when one could not be done.
    bool PerformAll(const ModalRequest& request, const DialogActions& actions);
    bool Perform(const ModalRequest& request, const DialogActions::Step& step);

    std::deque<int> m_boxAnswers;
    std::deque<DialogAnswer> m_dialogAnswers;
    std::vector<RecordedBox> m_boxes;
    std::vector<ModalRequest> m_dialogs;
    std::vector<DrivenDialog> m_driven;
    std::vector<CString> m_errors;
    std::function<void(const CString&)> m_failureHook;
};

} // namespace platform
