/*
 * Reads the custom tasks from an object file into a table grouped by kind, lets a dialog edit its
 * own copy, and writes the table back on OK. A task's value is the program, optionally followed by
 * a second line that asks for a reload; ProgramOf and ReloadsAfter take it apart and StoreTask
 * puts it together. InvokeCustomTasksModalDlg ties the steps together and must test for an
 * unreadable file first, because ReadCustomTasks gives an empty table for that too.
 */
#include "imports/user_task/usertask.h"

#include "imports/object_file/object_file.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <memory>

namespace {

// Must begin with kReloadSeparator and end in the word ReloadsAfter looks for, or stored requests
// would not be recognised.
constexpr const char* kReloadSuffix = "\nYes";
constexpr char kReloadSeparator = '\n';

// Whether any form of the object file is on disk, readable or not.
bool ExistsOnDisk(const std::string& file)
{
    return ffile_exists((file + ".tjq").c_str()) || ffile_exists((file + ".d01").c_str());
}

// Loads the file for update, made empty only when no such file exists yet: a file that cannot
// be read holds the tasks of every kind, and writing over it would lose them all.
bool LoadForUpdate(const char* file)
{
    const int status = _vl_af3_2(file);
    if (status == OBJF_OK)
        return true;
    // Each step runs only if the one before it succeeded. The disk test comes before the creating
    // calls, so a file reported as not found but present in either form is not replaced.
    return status == OBJF_NOT_FOUND && !ExistsOnDisk(file) && _vl_af3_11(file) == OBJF_OK &&
           _vl_af3_4(file) == OBJF_OK && _vl_ld_32(file);
}

// Whether the tasks file is there and cannot be read as an object file.
bool IsUnreadable(const char* file)
{
    if (!file || !*file)
        return false;
    // Only the status matters here, so a successful load is followed at once by _vl_af3_5.
    const int status = _vl_af3_3(file);
    if (status == OBJF_OK)
        _vl_af3_5(file);
    // Not found with neither form on disk is simply a file not made yet, and the dialog may open
    // empty. Not found with a .tjq or .d01 present counts as unreadable.
    return status != OBJF_OK && (status != OBJF_NOT_FOUND || ExistsOnDisk(file));
}

// Names the file as it lies on disk, so that the user can find it.
void TellUnreadable(const std::string& file)
{
    std::string onDisk = file;
    // The first match wins, so .tjq is named when both exist; with neither, the name is shown as
    // given.
    for (const char* extension : {".tjq", ".d01"})
        if (ffile_exists((file + extension).c_str())) {
            onDisk = file + extension;
            break;
        }
    CString text;
    text.Format("The custom tasks file \"%s\" cannot be read. It is left as it is; repair or remove it to "
                "edit the custom tasks.",
                onDisk.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
}

std::string ProgramOf(const std::string& value)
{
    // Without a separator find gives npos, and the whole value is the program.
    return value.substr(0, value.find(kReloadSeparator));
}

bool ReloadsAfter(const std::string& value)
{
    const std::size_t newline = value.find(kReloadSeparator);
    if (newline == std::string::npos)
        return false;
    // Everything after the first line break is compared, blanks and case aside: "tool.exe\nYes"
    // and "tool.exe\n yes " ask for a reload, "tool.exe" and "tool.exe\nNo" do not.
    CString request(value.substr(newline + 1));
    request.Trim();
    return request.CompareNoCase("Yes") == 0;
}

} // namespace

// An empty table can mean no tasks, no file name or a file that did not load; callers who must
// tell these apart check beforehand. A kind without tasks gets no entry.
CustomTaskTable ReadCustomTasks(unsigned, const char* tasksFile)
{
    CustomTaskTable tasks;
    if (!tasksFile || !*tasksFile || !_vl_ld_31(tasksFile))
        return tasks;
    for (const char* kind : kCustomTaskKinds)
        lo_visit_slots(tasksFile, kind, [&](std::string_view name, std::string_view value) {
            // The views are copied into strings, so the table does not depend on the file once it
            // is let go below.
            tasks[kind].push_back({std::string(name), std::string(value)});
        });
    _vl_ld_33(tasksFile);
    return tasks;
}

int WriteCustomTasks(unsigned, const char* tasksFile, const CustomTaskTable& tasks)
{
    if (!tasksFile || !*tasksFile || !LoadForUpdate(tasksFile))
        return 0;
    bool written = true;
    // Goes through the fixed kinds, not the table's entries: a kind missing from the table is
    // still passed on, with empty lists, and entries under other keys are not written.
    for (const char* kind : kCustomTaskKinds) {
        CStrList names;
        CStrList values;
        if (const auto found = tasks.find(kind); found != tasks.end())
            for (const CustomTask& task : found->second) {
                names.AddTail(task.name.c_str());
                values.AddTail(task.value.c_str());
            }
        // The call stands left of && so that it runs for every kind even after one has failed.
        written = lo_unload_list2_all(tasksFile, kind, &names, &values) && written;
    }
    if (!_vl_ld_34(tasksFile)) {
        _vl_ld_33(tasksFile);
        return 0;
    }
    // A kind that failed gives 0 here although _vl_ld_34 succeeded, so 0 does not prove the file
    // unchanged.
    return written ? 1 : 0;
}

std::vector<std::string> CustomTaskNames(unsigned userInstance, const char* tasksFile, const char* kind)
{
    std::vector<std::string> names;
    const CustomTaskTable tasks = ReadCustomTasks(userInstance, tasksFile);
    // Uses find, not the index operator, because the table is const; a kind without an entry gives
    // an empty list.
    if (const auto found = tasks.find(kind ? kind : ""); found != tasks.end())
        for (const CustomTask& task : found->second)
            names.push_back(task.name);
    return names;
}

IMPLEMENT_DYNAMIC(CCustomTasksDlg, CDialog)

void CCustomTasksDlg::RegisterTemplate()
{
    using namespace platform::dlg;
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {IDD, "Custom Tasks", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 300, 186, "MS Sans Serif", 8,
             {
                 LText("Tasks of:", IDC_STATIC, 7, 9, 40, 8),
                 ComboBox(IDC_KIND, 50, 7, 150, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                 ListBox(IDC_TASKS, 7, 26, 193, 70, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                 LText("Name:", IDC_STATIC, 7, 106, 40, 8),
                 EditText(IDC_NAME, 50, 104, 150, 14, ES_AUTOHSCROLL),
                 LText("Program:", IDC_STATIC, 7, 124, 40, 8),
                 EditText(IDC_PROGRAM, 50, 122, 185, 14, ES_AUTOHSCROLL),
                 PushButton("Browse...", IDC_BROWSE, 240, 122, 53, 14),
                 AutoCheckBox("Reload afterwards", IDC_RELOAD, 50, 142, 150, 10, WS_TABSTOP),
                 PushButton("Add/Update", IDC_STORE, 7, 162, 60, 14),
                 PushButton("Delete", IDC_DELETE, 72, 162, 60, 14),
                 DefPushButton("OK", IDOK, 186, 162, 50, 14),
                 PushButton("Cancel", IDCANCEL, 243, 162, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// The table is taken by value, so nothing done in the dialog reaches the caller until it reads
// Tasks().
CCustomTasksDlg::CCustomTasksDlg(CustomTaskTable tasks, CWnd* parent)
    : CDialog((RegisterTemplate(), IDD), parent), m_tasks(std::move(tasks))
{
}

BOOL CCustomTasksDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KIND))) {
        for (const char* kind : kCustomTaskKinds)
            kinds->AddString(kind);
        kinds->SetCurSel(0);
    }
    // Selecting by SetCurSel sends no CBN_SELCHANGE, so the list has to be filled explicitly the
    // first time.
    FillTasks();
    return result;
}

BOOL CCustomTasksDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_KIND && code == CBN_SELCHANGE) {
        FillTasks();
        return TRUE;
    }
    if (id == IDC_TASKS && code == LBN_SELCHANGE) {
        const auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TASKS));
        // LB_ERR is negative, which makes ShowTask clear the fields.
        ShowTask(list ? list->GetCurSel() : LB_ERR);
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_STORE || id == IDC_DELETE || id == IDC_BROWSE)) {
        if (id == IDC_STORE)
            StoreTask();
        else if (id == IDC_DELETE)
            DeleteTask();
        else
            BrowseProgram();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The combo box is filled in the order of kCustomTaskKinds and is not sorted, so its index serves
// for both. No selection gives an empty kind.
std::string CCustomTasksDlg::ChosenKind() const
{
    const auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KIND));
    const int index = kinds ? kinds->GetCurSel() : CB_ERR;
    return index >= 0 && index < static_cast<int>(std::size(kCustomTaskKinds)) ? kCustomTaskKinds[index] : "";
}

void CCustomTasksDlg::FillTasks()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TASKS));
    if (!list)
        return;
    list->ResetContent();
    // The index operator adds an empty entry for a kind not in the table yet, which
    // WriteCustomTasks treats like a missing one. The list box is unsorted, so rows match vector
    // positions.
    for (const CustomTask& task : m_tasks[ChosenKind()])
        list->AddString(task.name.c_str());
    // Refilling drops the selection, so the fields are emptied to match.
    ShowTask(LB_ERR);
}

// An index outside the chosen kind's tasks clears all three fields, so the vector is never read
// out of range.
void CCustomTasksDlg::ShowTask(int index)
{
    const std::vector<CustomTask>& tasks = m_tasks[ChosenKind()];
    const bool chosen = index >= 0 && index < static_cast<int>(tasks.size());
    SetDlgItemText(IDC_NAME, chosen ? tasks[index].name.c_str() : "");
    SetDlgItemText(IDC_PROGRAM, chosen ? ProgramOf(tasks[index].value).c_str() : "");
    if (auto* reload = dynamic_cast<CButton*>(GetDlgItem(IDC_RELOAD)))
        reload->SetCheck(chosen && ReloadsAfter(tasks[index].value) ? BST_CHECKED : BST_UNCHECKED);
}

void CCustomTasksDlg::StoreTask()
{
    CString name, program;
    GetDlgItemText(IDC_NAME, name);
    GetDlgItemText(IDC_PROGRAM, program);
    name.Trim();
    program.Trim();
    // Tested after trimming, so a name or program of blanks alone is refused as well.
    if (name.IsEmpty() || program.IsEmpty()) {
        AfxMessageBox("A task needs a name and a program.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const auto* reload = dynamic_cast<CButton*>(GetDlgItem(IDC_RELOAD));
    // "tool.exe" with the box checked is stored as "tool.exe\nYes", otherwise as "tool.exe".
    const std::string value = program.str() + (reload && reload->GetCheck() == BST_CHECKED ? kReloadSuffix : "");
    std::vector<CustomTask>& tasks = m_tasks[ChosenKind()];
    // Names are compared with case, so "Report" and "report" are two tasks. A match keeps its
    // place and gets the new value; changing the name of a shown task therefore adds another and
    // leaves the old one.
    const auto same = std::find_if(tasks.begin(), tasks.end(), [&](const CustomTask& t) { return t.name == name.str(); });
    if (same != tasks.end())
        same->value = value;
    else
        tasks.push_back({name.str(), value});
    FillTasks();
}

void CCustomTasksDlg::DeleteTask()
{
    const auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TASKS));
    const int index = list ? list->GetCurSel() : LB_ERR;
    std::vector<CustomTask>& tasks = m_tasks[ChosenKind()];
    // Also covers no selection, as LB_ERR is -1; nothing is deleted then.
    if (index < 0 || index >= static_cast<int>(tasks.size()))
        return;
    tasks.erase(tasks.begin() + index);
    FillTasks();
}

void CCustomTasksDlg::BrowseProgram()
{
    CString program;
    GetDlgItemText(IDC_PROGRAM, program);
    // Opens with the program already typed; cancelling leaves the field as it was.
    CFileDialog chooser(TRUE, nullptr, program.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Programs|*||", this);
    if (chooser.DoModal() == IDOK)
        SetDlgItemText(IDC_PROGRAM, chooser.GetPathName().c_str());
}

int InvokeCustomTasksModalDlg(CWnd* owner, const char* tasksFile, unsigned userInstance)
{
    // Without this test an unreadable file would appear in the dialog as one with no tasks.
    // IDCANCEL tells the caller that nothing was edited.
    if (IsUnreadable(tasksFile)) {
        TellUnreadable(tasksFile);
        return IDCANCEL;
    }
    CCustomTasksDlg dialog(ReadCustomTasks(userInstance, tasksFile), owner);
    const INT_PTR answer = dialog.DoModal();
    if (answer != IDOK)
        return static_cast<int>(answer);
    // Reached on OK alone. A failed write is reported to the user, but the answer stays IDOK, so
    // callers cannot take it as proof of saving. An empty file name ends up here too: it passes
    // the first test, opens an empty dialog and cannot be written.
    if (!WriteCustomTasks(userInstance, tasksFile, dialog.Tasks())) {
        CString text;
        text.Format("The custom tasks could not be written to \"%s\".", tasksFile ? tasksFile : "");
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
    }
    return static_cast<int>(answer);
}
