/*
 * Takes a snapshot of the project's streams when constructed, shows it in a list box and acts on
 * the chosen row. Edits and deletions go to the project at once through CvlStreamUI and CvlStream,
 * so closing the dialog neither commits nor undoes anything. What succeeded is logged in
 * m_changes, which the caller reads after DoModal. List rows and m_streams are matched by index
 * alone, so the two must change together.
 */
#include "imports/stream_update/streamupdatedlg.h"

#include "imports/stream_update/streamupdate.h"

#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "imports/project_model_editor/objecteditors.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/msgbox.h"

#include <memory>

IMPLEMENT_DYNAMIC(CStreamUpdateDialog, CDialog)

void CStreamUpdateDialog::RegisterTemplate()
{
    using namespace platform::dlg;
    // The initializer of a local static runs once, so later dialogs do not register the template
    // again.
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {IDD, "Update Streams", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 260, 170,
             "MS Sans Serif", 8,
             {
                 LText("Streams of the project:", IDC_STATIC, 7, 7, 180, 8),
                 ListBox(IDC_STREAMS, 7, 18, 190, 145, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
                 PushButton("Edit...", IDC_EDIT, 203, 18, 50, 14),
                 PushButton("Delete", IDC_DELETE, 203, 36, 50, 14),
                 DefPushButton("Close", IDOK, 203, 149, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// The comma expression registers the template before the base class receives its id.
CStreamUpdateDialog::CStreamUpdateDialog(const CvlProject& project, CWnd* parent)
    : CDialog((RegisterTemplate(), IDD), parent), m_project(project)
{
    // The list is owned here and freed at the end of the constructor, after names and class ids
    // are copied. A null list leaves the dialog empty.
    std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(0));
    for (int i = 0; streams && i < streams->GetCount(); ++i)
        m_streams.push_back({streams->At(i)->ObjectName(), streams->At(i)->ClassId()});
}

BOOL CStreamUpdateDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    FillList();
    return result;
}

void CStreamUpdateDialog::FillList()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_STREAMS));
    if (!list)
        return;
    list->ResetContent();
    // The list box has no LBS_SORT, so row i stays m_streams[i], which Chosen relies on.
    for (const Stream& stream : m_streams) {
        CString text;
        text.Format("%s (%d)", stream.name.c_str(), stream.classId);
        list->AddString(text.c_str());
    }
}

// Gives -1 for no list box, no selection or a row beyond m_streams, so callers need a single test.
int CStreamUpdateDialog::Chosen() const
{
    const auto* list = static_cast<const CListBox*>(GetDlgItem(IDC_STREAMS));
    const int index = list ? list->GetCurSel() : -1;
    return index >= 0 && index < static_cast<int>(m_streams.size()) ? index : -1;
}

BOOL CStreamUpdateDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_EDIT) {
        EditChosen();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_DELETE) {
        DeleteChosen();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CStreamUpdateDialog::EditChosen()
{
    const int index = Chosen();
    if (index < 0)
        return;
    // Logged once per successful edit: a stream edited twice appears twice. The log takes its own
    // copy of the name and class.
    const Stream& stream = m_streams[static_cast<std::size_t>(index)];
    CvlStreamUI editor(&m_project, stream.name.c_str(), stream.classId);
    if (editor.IsValid() && editor.Edit(GetSafeHwnd()))
        m_changes.push_back({stream, kStreamModified});
}

void CStreamUpdateDialog::DeleteChosen()
{
    const int index = Chosen();
    if (index < 0)
        return;
    const Stream stream = m_streams[static_cast<std::size_t>(index)];
    CString question;
    question.Format("Delete the stream %s?", stream.name.c_str());
    if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CvlStream line(stream.name.c_str(), stream.classId, &m_project);
    // The project comes first: a failed deletion leaves both the log and the list as they were.
    if (!line.IsValid() || !line.Delete()) {
        CString text;
        text.Format("The stream %s could not be deleted.", stream.name.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_changes.push_back({stream, kStreamDeleted});
    // Later streams move up one place: with three streams, deleting index 1 puts the old index 2
    // there. Refilling the list box brings its rows back in step.
    m_streams.erase(m_streams.begin() + index);
    FillList();
}
