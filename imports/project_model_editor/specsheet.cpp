/*
 * Runs the spec sheets, windows that each edit one component and tell a host window when it was
 * saved or is to be evaluated. Open creates a sheet, OnInitDialog enters it in the shared list,
 * and PostNcDestroy takes it out and deletes it. Save, Evaluate and closing all write through
 * SaveTelling and then send the host a message. Since the host may close the sheet while handling
 * it, code after a Report must ask IsStillOpen before it touches the sheet again.
 */
#include "imports/project_model_editor/specsheet.h"

#include "imports/base_object/object.h"
#include "imports/registry/vlregistry.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <cstring>
#include <iterator>

IMPLEMENT_DYNAMIC(CvlSpecSheetWindow, CvlObjectFormWindow)

namespace {

// Holds the sheets without owning them. A pointer is in the list from OnInitDialog to
// PostNcDestroy, which is what lets IsStillOpen test a sheet that may already be deleted by
// comparing addresses only.
std::vector<CvlSpecSheetWindow*>& Sheets()
{
    static std::vector<CvlSpecSheetWindow*> sheets;
    return sheets;
}

// The component triple as the host reads it: three zero-terminated texts at 0, 512 and 1024.
struct SheetTriple
{
    char text[3][512];
};

// Cuts the text at 511 characters; strncpy writes no terminator when the text fills the space,
// hence the last line.
void PutText(char (&field)[512], const std::string& text)
{
    std::strncpy(field, text.c_str(), sizeof field - 1);
    field[sizeof field - 1] = '\0';
}

constexpr const char* kSheetSaveText = "Save";
constexpr const char* kSheetCloseText = "Close";
constexpr const char* kSheetSaveFailedText =
    "The spec sheet could not be saved. It stays open with your changes, so that you can save again.";
constexpr const char* kSheetUnsavedQuestion = "Save changes to %s?";

// PlaceOverHost reads these by position: left, top, width, height.
const char* const kPlacementValues[] = {"ParentPosX", "ParentPosY", "ParentSizeX", "ParentSizeY"};

// The host's follow-up of a report may close the sheet itself.
bool IsStillOpen(const CvlSpecSheetWindow* sheet)
{
    return std::find(Sheets().begin(), Sheets().end(), sheet) != Sheets().end();
}

} // namespace

void CvlSpecSheetWindow::RegisterSheetTemplate()
{
    using namespace platform::dlg;
    static const bool registered = [] {
        // The plain dialog's template must exist before it is looked up, as the result is
        // dereferenced at once.
        RegisterTemplate();
        // The specifications dialog with Evaluate beside Save and Close.
        platform::DialogTemplate sheet = *platform::FindDialogTemplate(CvlSpecsEditorDialog::IDD);
        sheet.id = IDD;
        sheet.caption = "Spec Sheet";
        sheet.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        // Sits in the row of the two copied buttons: it spans 107 to 157, and the next one starts
        // at 165.
        sheet.items.push_back(PushButton("Evaluate", IDC_EVALUATE, 107, 191, 50, 14));
        platform::RegisterDialogTemplate(std::move(sheet));
        return true;
    }();
    (void)registered;
}

CvlSpecSheetWindow::CvlSpecSheetWindow(std::unique_ptr<CvlObject> object, std::shared_ptr<const CvlObject> parent,
                                       CvlSlotForm form, HWND owner, Item item, std::function<void()> closed)
    : CvlObjectFormWindow(IDD, std::move(object), std::move(parent), std::move(form), CWnd::FromHandle(owner)),
      m_owner(owner), m_item(std::move(item)), m_closed(std::move(closed))
{
}

CvlSpecSheetWindow* CvlSpecSheetWindow::Open(std::unique_ptr<CvlObject> object,
                                             std::shared_ptr<const CvlObject> parent, HWND owner, Item item,
                                             std::function<void()> closed)
{
    // On a refusal the object is destroyed with the parameter that owns it.
    if (!object || !object->IsValid())
        return nullptr;
    // Made before the object is moved into the window. Moving the unique_ptr leaves the object at
    // its address, so the pointers in the form's fields stay valid.
    CvlSlotForm form = FormOf(*object);
    RegisterSheetTemplate();
    // Owned by its window from here: PostNcDestroy deletes it.
    auto* sheet = new CvlSpecSheetWindow(std::move(object), std::move(parent), std::move(form), owner, std::move(item),
                                         std::move(closed));
    if (!sheet->Create(IDD, CWnd::FromHandle(owner))) {
        // The caller learns of the failure from the null result, so the callback is dropped.
        sheet->m_closed = nullptr;
        delete sheet;
        return nullptr;
    }
    sheet->ShowWindow(SW_SHOW);
    return sheet;
}

// Returns a copy, so a caller can close sheets while walking it without disturbing the loop.
std::vector<CvlSpecSheetWindow*> CvlSpecSheetWindow::OpenSheets() { return Sheets(); }

CvlSpecSheetWindow* CvlSpecSheetWindow::Find(const char* component)
{
    for (CvlSpecSheetWindow* sheet : Sheets())
        if (component && sheet->Component() == component)
            return sheet;
    return nullptr;
}

CString CvlSpecSheetWindow::Component() const { return Object().ObjectName(); }

BOOL CvlSpecSheetWindow::OnInitDialog()
{
    const BOOL result = CvlSpecsEditorDialog::OnInitDialog();
    // The base dialog's OK and Cancel keep their ids and only change their captions, so they still
    // arrive at OnOK and OnCancel.
    SetDlgItemText(IDOK, kSheetSaveText);
    SetDlgItemText(IDCANCEL, kSheetCloseText);
    Sheets().push_back(this);
    PlaceOverHost();
    return result;
}

void CvlSpecSheetWindow::PlaceOverHost()
{
    // If one of the four values cannot be read, the sheet stays where it was created.
    DWORD host[4] = {};
    for (std::size_t i = 0; i < std::size(kPlacementValues); ++i)
        if (!VlRegGetUserInfoDW(kPlacementKey, kPlacementValues[i], &host[i]))
            return;
    RECT own{};
    GetWindowRect(&own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Centres the sheet on the host: host left 100 and width 800 with a sheet 400 wide gives 100 +
    // 200 = 300. The casts to int come first because the sheet may be the larger one, and an
    // unsigned difference would wrap.
    const int left = static_cast<int>(host[0]) + (static_cast<int>(host[2]) - width) / 2;
    const int top = static_cast<int>(host[1]) + (static_cast<int>(host[3]) - height) / 2;
    // A position left of or above the origin is moved to 0, which keeps the caption reachable.
    MoveWindow(std::max(0, left), std::max(0, top), width, height);
}

// Returns 1 once the values are written and read again, so that IsModified starts afresh; on 0 the
// user has already been told, and callers add no message of their own.
int CvlSpecSheetWindow::SaveTelling()
{
    CString failure;
    if (!WriteShown(failure)) {
        CString text(kSheetSaveFailedText);
        if (!failure.IsEmpty())
            text += "\n\n" + failure;
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // What was saved is now what the sheet read.
    Refresh();
    return 1;
}

void CvlSpecSheetWindow::Report(const char* message) const
{
    // Lives on this stack frame, so the message must be sent, not posted: the pointer is good only
    // until SendMessage returns.
    SheetTriple triple{};
    PutText(triple.text[0], m_item.source);
    PutText(triple.text[1], m_item.area);
    PutText(triple.text[2], Component().str());
    CWnd* mainWindow = m_owner ? nullptr : AfxGetMainWnd();
    // The owner is preferred, then the application's main window; with neither, nothing is sent.
    const HWND target = m_owner ? m_owner : mainWindow ? mainWindow->GetSafeHwnd() : nullptr;
    if (target)
        ::SendMessage(target, RegisterWindowMessage(message), 0, reinterpret_cast<LPARAM>(&triple));
}

void CvlSpecSheetWindow::OnOK()
{
    if (!SaveTelling())
        return;
    // Sent only after a successful save, so the host finds the new values already written. The
    // base OnOK is not called; DestroyWindow ends this modeless window.
    Report(kPostprocessMessage);
    if (IsStillOpen(this))
        DestroyWindow();
}

void CvlSpecSheetWindow::Evaluate()
{
    // Typed values are written first, so that the host evaluates what the sheet shows; if that
    // fails, no evaluation is asked for.
    if (IsModified() && !SaveTelling())
        return;
    Report(kEvaluateMessage);
    // Reads the values again, to show what the evaluation may have changed.
    if (IsStillOpen(this))
        Refresh();
}

BOOL CvlSpecSheetWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_EVALUATE && HIWORD(wParam) == BN_CLICKED) {
        Evaluate();
        return TRUE;
    }
    return CvlSpecsEditorDialog::OnCommand(wParam, lParam);
}

// Returns 0 when the sheet stays open and 1 when it is gone. Nothing is asked if nothing was
// changed or the component no longer exists. No closes without saving; Yes saves and reports.
// After a failed save only kMayKeepOpen keeps the sheet, while any other request closes it all the
// same.
int CvlSpecSheetWindow::CloseAsking(CloseRequest request)
{
    if (request != kComponentGone && IsModified()) {
        CString question;
        question.Format(kSheetUnsavedQuestion, Title().c_str());
        // Cancel is offered only where the caller accepts a refusal.
        const UINT buttons = request == kMayKeepOpen ? MB_YESNOCANCEL : MB_YESNO;
        const int answer = AfxMessageBox(question.c_str(), buttons | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return 0;
        // A save that failed was named to the user; a host that may be refused keeps the sheet.
        if (answer == IDYES && SaveTelling())
            Report(kPostprocessMessage);
        else if (answer == IDYES && request == kMayKeepOpen)
            return 0;
    }
    // The report above may have led the host to close the sheet already, which counts as closed.
    if (IsStillOpen(this))
        DestroyWindow();
    return 1;
}

void CvlSpecSheetWindow::OnCancel() { CloseAsking(kMayKeepOpen); }

void CvlSpecSheetWindow::PostNcDestroy()
{
    // Taken off the list before the callback runs, so that Find and OpenSheets no longer give out
    // this sheet. The delete comes last, as m_closed is a member.
    auto& sheets = Sheets();
    sheets.erase(std::remove(sheets.begin(), sheets.end(), this), sheets.end());
    if (m_closed)
        m_closed();
    delete this;
}
