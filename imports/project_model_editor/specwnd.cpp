#include "imports/project_model_editor/specwnd.h"

#include "imports/base_object/object.h"
#include "imports/object_file/object_file.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CvlSpecWindow, CvlSpecsEditorDialog)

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
constexpr const char* kValueRefusedText = "A value was not accepted.";

} // namespace

CvlSpecWindow::CvlSpecWindow(std::unique_ptr<CvlObject> object, HWND owner, std::string libraryFile, CvlSlotForm form)
    : CvlSpecsEditorDialog(object->ObjectName(), EntriesOf(form), CWnd::FromHandle(owner)),
      m_object(std::move(object)), m_owner(owner), m_libraryFile(std::move(libraryFile)), m_form(std::move(form))
{
}

std::vector<CvlSpecsEditorDialog::Entry> CvlSpecWindow::EntriesOf(const CvlSlotForm& form)
{
    std::vector<Entry> entries;
    entries.reserve(form.Fields().size());
    for (const CvlSlotForm::Field& field : form.Fields())
        entries.push_back({field.slot.c_str(), field.unit.c_str(), field.edited.c_str(), field.editable});
    return entries;
}

CvlSpecWindow* CvlSpecWindow::Open(std::unique_ptr<CvlObject> object, HWND owner, const std::string& libraryFile,
                                   CWnd* host)
{
    if (!object || !object->IsValid())
        return nullptr;
    CvlSlotForm form;
    form.AddObject(*object);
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

int CvlSpecWindow::Code() const { return m_object->ClassId(); }

BOOL CvlSpecWindow::OnInitDialog()
{
    const BOOL result = CvlSpecsEditorDialog::OnInitDialog();
    SetDlgItemText(IDOK, kSaveButtonText);
    SetDlgItemText(IDCANCEL, kCloseButtonText);
    Windows().push_back(this);
    return result;
}

void CvlSpecWindow::Refresh()
{
    CvlSlotForm fresh;
    fresh.AddObject(*m_object);
    const std::vector<Entry>& shown = Entries();
    std::vector<Entry> entries = EntriesOf(fresh);
    // A value the user changed and has not saved keeps what was typed.
    for (std::size_t i = 0; i < shown.size() && i < m_form.Fields().size(); ++i) {
        if (shown[i].value.str() == m_form.Fields()[i].original)
            continue;
        for (Entry& entry : entries)
            if (entry.name == shown[i].name && entry.editable)
                entry.value = shown[i].value;
    }
    m_form = std::move(fresh);
    ReplaceEntries(std::move(entries));
}

bool CvlSpecWindow::IsModified() const
{
    const std::vector<Entry>& shown = Entries();
    for (std::size_t i = 0; i < shown.size() && i < m_form.Fields().size(); ++i)
        if (shown[i].value.str() != m_form.Fields()[i].original)
            return true;
    return false;
}

int CvlSpecWindow::Save(CString& failure)
{
    const std::vector<Entry>& shown = Entries();
    for (std::size_t i = 0; i < shown.size() && i < m_form.Fields().size(); ++i)
        m_form.SetEdited(i, shown[i].value.str());
    bool written = false;
    m_form.Apply(written);
    if (!written) {
        failure = kValueRefusedText;
        return 0;
    }
    if (!m_object->Commit()) {
        // The object files keep the changes loaded, so a later save can still write them.
        failure = l_obj_write_failure().c_str();
        return 0;
    }
    return 1;
}

void CvlSpecWindow::Report(const char* message, LPARAM value) const
{
    if (m_owner)
        ::PostMessage(m_owner, RegisterWindowMessage(message), 0, value);
}

void CvlSpecWindow::OnOK()
{
    CString failure;
    if (!Save(failure)) {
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

void CvlSpecWindow::PostNcDestroy()
{
    auto& windows = Windows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    Report(kCloseMessage, reinterpret_cast<LPARAM>(LastingName(m_libraryFile)));
    delete this;
}
