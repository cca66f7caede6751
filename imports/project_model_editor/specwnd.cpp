#include "imports/project_model_editor/specwnd.h"

#include "imports/base_object/object.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CvlSpecWindow, CvlObjectFormWindow)

namespace {

std::vector<CvlSpecWindow*>& Windows()
{
    static std::vector<CvlSpecWindow*> windows;
    return windows;
}

// The close report carries the library file's name by address and is posted, so the text must
// outlive the window. Each name is kept once for the program's run: there are only as many as
// library files edited.
const char* LastingName(const std::string& name)
{
    static std::set<std::string> names;
    return names.insert(name).first->c_str();
}

// The specifications dialog's template as a borderless child, for a window hosted as a pane.
platform::DialogTemplate PaneTemplate()
{
    platform::DialogTemplate pane = *platform::FindDialogTemplate(CvlSpecsEditorDialog::IDD);
    pane.style = WS_CHILD | WS_VISIBLE;
    pane.caption = "";
    return pane;
}

constexpr const char* kSaveButtonText = "Save";
constexpr const char* kCloseButtonText = "Close";
constexpr const char* kSaveFailedText =
    "The specifications could not be saved. The window stays open with your changes, so that you can save again.";

} // namespace

CvlSpecWindow::CvlSpecWindow(std::unique_ptr<CvlObject> object, HWND owner, std::string libraryFile, CvlSlotForm form)
    : CvlObjectFormWindow(IDD, std::move(object), nullptr, std::move(form), CWnd::FromHandle(owner)), m_owner(owner),
      m_libraryFile(std::move(libraryFile))
{
}

CvlSpecWindow* CvlSpecWindow::Open(std::unique_ptr<CvlObject> object, HWND owner, const std::string& libraryFile,
                                   CWnd* host)
{
    if (!object || !object->IsValid())
        return nullptr;
    CvlSlotForm form = FormOf(*object);
    RegisterTemplate();
    // Owned by its window from here: PostNcDestroy deletes it.
    auto* window = new CvlSpecWindow(std::move(object), owner, libraryFile, std::move(form));
    const BOOL made = host ? window->CreateIndirect(PaneTemplate(), host) : window->Create(IDD, CWnd::FromHandle(owner));
    if (!made) {
        delete window;
        return nullptr;
    }
    if (!host)
        window->ShowWindow(SW_SHOW);
    return window;
}

std::vector<CvlSpecWindow*> CvlSpecWindow::OpenWindows() { return Windows(); }

int CvlSpecWindow::Code() const { return Object().ClassId(); }

BOOL CvlSpecWindow::OnInitDialog()
{
    const BOOL result = CvlSpecsEditorDialog::OnInitDialog();
    SetDlgItemText(IDOK, kSaveButtonText);
    SetDlgItemText(IDCANCEL, kCloseButtonText);
    Windows().push_back(this);
    return result;
}

void CvlSpecWindow::Report(const char* message, LPARAM value) const
{
    if (m_owner)
        ::PostMessage(m_owner, RegisterWindowMessage(message), 0, value);
}

void CvlSpecWindow::OnOK()
{
    CString failure;
    if (!WriteShown(failure)) {
        CString text(kSaveFailedText);
        if (!failure.IsEmpty())
            text += "\n\n" + failure;
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Report(kPostprocessMessage, static_cast<LPARAM>(Code()));
    DestroyWindow();
}

void CvlSpecWindow::OnCancel() { DestroyWindow(); }

void CvlSpecWindow::Activate()
{
    ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOW);
    SetFocus();
}

void CvlSpecWindow::PostNcDestroy()
{
    auto& windows = Windows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    Report(kCloseMessage, reinterpret_cast<LPARAM>(LastingName(m_libraryFile)));
    // Whoever waits for the window to go learns it before the window is deleted.
    const std::function<void()> closed = std::move(m_closed);
    delete this;
    if (closed)
        closed();
}
