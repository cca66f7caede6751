// The sheets of a 3D-model import.
#include "exchange/addsp3dsheetsdlg.h"

#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"

#include <strings.h>

// Lets the user gather sheet names in two list boxes and hands them over as arrays on OK. Both add
// buttons go through ChooseSheet, which turns down older workbooks and files outside the folder
// set by the first choice. Until OK the list boxes hold the only record of the choices; a pipe
// sheet and its fitting sheet share one entry, joined by a separator and split again in OnOK.
// Removing the last entry of both lists frees the folder for a new choice.
IMPLEMENT_DYNAMIC(CAddSP3DSpreadSheetsDLG, CDialog)

BEGIN_MESSAGE_MAP(CAddSP3DSpreadSheetsDLG, CDialog)
    ON_BN_CLICKED(CAddSP3DSpreadSheetsDLG::IDC_ADD_SHEET, &CAddSP3DSpreadSheetsDLG::OnAddSheet)
    ON_BN_CLICKED(CAddSP3DSpreadSheetsDLG::IDC_REMOVE_SHEET, &CAddSP3DSpreadSheetsDLG::OnRemoveSheet)
    ON_BN_CLICKED(CAddSP3DSpreadSheetsDLG::IDC_ADD_PIPE_SHEETS, &CAddSP3DSpreadSheetsDLG::OnAddPipeSheets)
    ON_BN_CLICKED(CAddSP3DSpreadSheetsDLG::IDC_REMOVE_PIPE, &CAddSP3DSpreadSheetsDLG::OnRemovePipe)
    ON_MESSAGE(WM_COMMANDHELP, &CAddSP3DSpreadSheetsDLG::OnCommandHelp)
END_MESSAGE_MAP()

namespace {

// Our loader reads the workbook format of today only; an older ".xls" is refused by its name.
constexpr const char* kSp3dSheetFilter = " XLSX Files (*.xlsx)|*.xlsx|All Files (*.*)|*.*||";
// Added by the file dialog to a typed name that has no extension, hence no leading dot.
constexpr const char* kSp3dSheetExtension = "xlsx";
// Keeps its dot, because it is compared with the end of the file name.
constexpr const char* kSp3dOlderWorkbookExtension = ".xls";
// Width in pixels that a list box can scroll sideways; without it long names would be cut off at
// the edge.
constexpr int kSp3dSheetListExtent = 800;
constexpr int kSp3dPipeListExtent = 1000;
constexpr DWORD kSp3dSheetsHelpContext = 0;

// Compares the last four characters without regard to case: "RUNS.XLS" matches, while "runs.xlsx"
// ends in "xlsx" and does not. The length test keeps the pointer from starting before a shorter
// name.
bool IsOlderSp3dWorkbook(const CString& file)
{
    const std::string& name = file.str();
    const std::size_t length = std::char_traits<char>::length(kSp3dOlderWorkbookExtension);
    return name.size() >= length && strcasecmp(name.c_str() + name.size() - length, kSp3dOlderWorkbookExtension) == 0;
}

} // namespace

CAddSP3DSpreadSheetsDLG::CAddSP3DSpreadSheetsDLG(CWnd* parent) : CDialog(resources::IDD_ADD_SP3D_SHEETS, parent) {}

void CAddSP3DSpreadSheetsDLG::SplitPipeEntry(const CString& entry, CString& pipe, CString& fitting)
{
    const std::string& text = entry.str();
    const std::size_t separator = text.find(kFittingSeparator);
    // An entry without a separator is taken whole as the pipe sheet, with no fitting sheet.
    if (separator == std::string::npos) {
        pipe = entry;
        fitting.Empty();
        return;
    }
    pipe = text.substr(0, separator);
    // For "P1.xlsx --FIT-- F1.xlsx" this leaves "F1.xlsx". When the entry ends at the separator
    // the start equals the text length, which substr allows, and the fitting is empty.
    fitting = text.substr(separator + std::char_traits<char>::length(kFittingSeparator));
}

BOOL CAddSP3DSpreadSheetsDLG::OnInitDialog()
{
    // Must run first: the base class triggers the data exchange that attaches the list box members
    // to their controls, and the extents below need them attached.
    CDialog::OnInitDialog();
    m_sheetList.SetHorizontalExtent(kSp3dSheetListExtent);
    m_pipeList.SetHorizontalExtent(kSp3dPipeListExtent);
    return TRUE;
}

void CAddSP3DSpreadSheetsDLG::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET_LIST, m_sheetList);
    DDX_Control(pDX, IDC_PIPE_LIST, m_pipeList);
    DDX_Text(pDX, IDC_FOLDER, m_folderText);
}

// The file argument is already filled in when a choice is refused, so callers must go by the
// result and not by the text.
CAddSP3DSpreadSheetsDLG::SheetChoice CAddSP3DSpreadSheetsDLG::ChooseSheet(const char* title, CString& file)
{
    CFileDialog dialog(TRUE, kSp3dSheetExtension, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kSp3dSheetFilter, this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return SheetChoice::Cancelled;
    const std::string path = platform::NativePath(dialog.GetPathName().str());
    const CString folder(platform::FolderOf(path));
    file = platform::FileNameOf(path);
    // Tested before the folder, so a refused older workbook cannot set the sheet folder.
    if (IsOlderSp3dWorkbook(file)) {
        CString message;
        message.Format("%s is a workbook of the older format. Please save it as an .xlsx workbook.", file.c_str());
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return SheetChoice::Refused;
    }
    // The first accepted sheet fixes the folder; later ones must match its text exactly, including
    // case.
    if (m_sheetFolder.IsEmpty()) {
        m_sheetFolder = folder;
        m_folderText = folder;
        SetDlgItemText(IDC_FOLDER, m_folderText);
    } else if (folder != m_sheetFolder) {
        AfxMessageBox("Please make sure all the spead sheets are in one folder.");
        return SheetChoice::Refused;
    }
    return SheetChoice::Chosen;
}

void CAddSP3DSpreadSheetsDLG::OnAddSheet()
{
    CString sheet;
    if (ChooseSheet("Please select a Non-Pipe Runs file", sheet) == SheetChoice::Chosen)
        m_sheetList.AddString(sheet);
}

// The entry is added only after both questions are settled, so a cancelled or refused pipe sheet
// never leads to the fitting question.
void CAddSP3DSpreadSheetsDLG::OnAddPipeSheets()
{
    CString pipe, fitting;
    if (ChooseSheet("Please select a Pipe Runs file", pipe) != SheetChoice::Chosen)
        return;
    // A cancelled fitting choice leaves the entry ending at the separator; a refused one adds
    // nothing.
    const SheetChoice choice = ChooseSheet("Please select a Fitting file", fitting);
    if (choice == SheetChoice::Refused)
        return;
    if (choice == SheetChoice::Cancelled)
        fitting.Empty();
    m_pipeList.AddString(pipe + kFittingSeparator + fitting);
}

void CAddSP3DSpreadSheetsDLG::RemoveSelected(CListBox& list)
{
    // LB_ERR means that no entry is selected; nothing is deleted then.
    const int selected = list.GetCurSel();
    if (selected != LB_ERR)
        list.DeleteString(selected);
    // With both lists empty the next sheet may come from any folder.
    if (m_sheetList.GetCount() == 0 && m_pipeList.GetCount() == 0) {
        m_sheetFolder.Empty();
        m_folderText.Empty();
        SetDlgItemText(IDC_FOLDER, m_folderText);
    }
}

void CAddSP3DSpreadSheetsDLG::OnRemoveSheet()
{
    RemoveSelected(m_sheetList);
}

void CAddSP3DSpreadSheetsDLG::OnRemovePipe()
{
    RemoveSelected(m_pipeList);
}

// Rebuilds the arrays from the list boxes. Each pipe entry adds one element to both m_pipes and
// m_fittings, an empty one if there is no fitting sheet, so the same index always names a pair.
void CAddSP3DSpreadSheetsDLG::OnOK()
{
    m_sheets.RemoveAll();
    m_pipes.RemoveAll();
    m_fittings.RemoveAll();
    CString entry, pipe, fitting;
    for (int i = 0; i < m_sheetList.GetCount(); ++i) {
        m_sheetList.GetText(i, entry);
        m_sheets.Add(entry);
    }
    for (int i = 0; i < m_pipeList.GetCount(); ++i) {
        m_pipeList.GetText(i, entry);
        SplitPipeEntry(entry, pipe, fitting);
        m_pipes.Add(pipe);
        m_fittings.Add(fitting);
    }
    // Comes last because it ends the dialog; the caller reads the arrays after that.
    CDialog::OnOK();
}

LRESULT CAddSP3DSpreadSheetsDLG::OnCommandHelp(WPARAM, LPARAM)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kSp3dSheetsHelpContext, HELP_CONTEXT);
    // TRUE reports the help request as handled, so the framework looks no further.
    return TRUE;
}
