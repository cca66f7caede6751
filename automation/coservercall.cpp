/*
 * Answers boxes and dialogs raised during an automation call when the main window is not visible.
 * A scope installs a responder that forwards each request to the previously current one while the
 * window shows, and otherwise returns the default result and notes it. Invoke and CallInScope each
 * hold such a scope while the base class runs the member. Notes from all scopes gather in one list
 * that outlives them, until CoServerTakeUnseenAnswers empties it.
 */
#include "automation/coservercall.h"

#include "automation/coserver.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

#include <cstdio>

namespace {

std::vector<std::string>& UnseenAnswers()
{
    static std::vector<std::string> notes;
    return notes;
}

bool MainWindowShown()
{
    // A null window counts as not shown, so requests then get their defaults.
    CWnd* main = CWnd::FromHandle(CoServerMainWindow());
    return main && main->IsWindowVisible();
}

// Drops every ampersand, since button texts mark their access key with one: "&Save" is noted as
// "Save".
std::string WithoutAmpersands(const CString& text)
{
    std::string out;
    for (char c : text.str())
        if (c != '&')
            out += c;
    return out;
}

// The text of a box's button.
std::string ButtonText(int result)
{
    switch (result) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return std::to_string(result);
    }
}

// A dialog's default answer is its default push button, as Enter would press it; a dialog
// without one is cancelled.
struct DefaultAnswer
{
    INT_PTR result = IDCANCEL;
    std::string button = "Cancel";
};

DefaultAnswer DefaultAnswerOf(const platform::DialogTemplate* dialogTemplate)
{
    DefaultAnswer answer;
    if (!dialogTemplate)
        return answer;
    // The mask separates the button kind from the other style bits, so a default button with extra
    // styles still matches. The first match in template order wins; a null template has already
    // kept IDCANCEL.
    for (const platform::DialogItemTemplate& item : dialogTemplate->items)
        if (item.windowClass.CompareNoCase("Button") == 0 && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            answer.result = item.id;
            answer.button = WithoutAmpersands(item.text);
            break;
        }
    return answer;
}

// The line reaches the run's messages when the call evaluates, and the program's standard error
// always, so that a call without a run leaves a trace too.
void Note(const std::string& line)
{
    UnseenAnswers().push_back(line);
    std::fprintf(stderr, "velmar: %s\n", line.c_str());
}

std::string NoteText(const std::string& what, const std::string& button)
{
    return "Warn: " + what + " was answered \"" + button + "\", its default: the main window is hidden.";
}

} // namespace

class CoServerCallScope::UnseenResponder : public platform::DialogResponder
{
public:
    explicit UnseenResponder(platform::DialogResponder& user) : m_user(user) {}

    int AnswerMessageBox(const platform::MessageBoxRequest& request) override
    {
        // Asked anew for each request, so showing or hiding the window during a call takes effect
        // at the next box.
        if (MainWindowShown())
            return m_user.AnswerMessageBox(request);
        const int answer = request.DefaultResult();
        Note(NoteText("the box \"" + request.caption.str() + "\" (" + request.text.str() + ")", ButtonText(answer)));
        return answer;
    }
    INT_PTR AnswerModal(const platform::ModalRequest& request, const std::function<INT_PTR()>& showDialog) override
    {
        if (MainWindowShown())
            return m_user.AnswerModal(request, showDialog);
        const platform::DialogTemplate* dialogTemplate = platform::FindDialogTemplate(request.dialogId);
        const DefaultAnswer answer = DefaultAnswerOf(dialogTemplate);
        const CString caption = dialogTemplate ? dialogTemplate->caption : request.dialogName;
        // From here showDialog is not called: the caller gets only the result number.
        Note(NoteText("the dialog \"" + caption.str() + "\"", answer.button));
        return answer.result;
    }

private:
    platform::DialogResponder& m_user;
};

// The members' declaration order matters: the responder must exist before it is installed, and
// m_installed is destroyed before the responder it refers to.
CoServerCallScope::CoServerCallScope()
    : m_responder(std::make_unique<UnseenResponder>(platform::CurrentDialogResponder())),
      m_installed(std::make_unique<platform::ScopedDialogResponder>(*m_responder))
{
}

// Defaulted here because unique_ptr needs the complete UnseenResponder to delete it, and the
// header only declares that class.
CoServerCallScope::~CoServerCallScope() = default;

HRESULT CCoServerObject::Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                UINT* argumentError)
{
    CoServerCallScope scope;
    return CDispatchObject::Invoke(id, flags, params, result, exception, argumentError);
}

HRESULT CCoServerObject::CallInScope(const IID& errorInterface, const std::function<void()>& body)
{
    CoServerCallScope scope;
    return CallEarlyBound(errorInterface, body);
}

std::vector<std::string> CoServerTakeUnseenAnswers()
{
    std::vector<std::string> notes;
    notes.swap(UnseenAnswers());
    return notes;
}
