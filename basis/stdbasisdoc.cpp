/*
 * Keeps a library file open as a document whose contents are handled entirely by specification
 * editors. Opening only classifies the path, and the left view later picks its tree by that kind.
 * A key chosen in the tree arrives at EditKey, which turns it into a code, has the controller make
 * the editor, loads the file's units and then sends the editor to the right pane or runs it as a
 * dialog. The units in force are shared by the whole program, so their loading and unloading is
 * ordered around the open specification. Each way of closing asks that specification first and
 * stops if it stays open.
 */
#include "basis/stdbasisdoc.h"

#include "basis/stdbasisviews.h"
#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "imports/grid_spec/gridspecwnd.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/registry/installpath.h"
#include "imports/units/units.h"
#include "platform/afxres.h"
#include "platform/doctemplate.h"
#include "platform/winapp.h"

#include <cctype>
#include <string>

IMPLEMENT_DYNCREATE(CStdBasisDoc, CDocument)

BEGIN_MESSAGE_MAP(CStdBasisDoc, CDocument)
    ON_COMMAND(ID_FILE_PRINT, &CStdBasisDoc::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CStdBasisDoc::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CStdBasisDoc::OnUpdateFilePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CStdBasisDoc::OnUpdateFilePrint)
END_MESSAGE_MAP()

namespace {

// Codes whose editors run as dialogs rather than in the right pane.
constexpr int kStdBasisRemarksCode = 2251;
constexpr int kStdBasisCodesOfAccountsCode = 2220;
constexpr int kStdBasisInputUnitsCode = 2229;
constexpr int kStdBasisOutputUnitsCode = 2232;

constexpr const char* kLibraryDataFolder = "Data";

// The controller is reached through the main window, so a document made while there is no main
// window has a null one; the methods that use it test for that.
ZovShell* StdBasisShellOfMainWindow()
{
    CWnd* main = AfxGetMainWnd();
    ZovMainWindow* frame = main ? ZovMainWindow::FromHandle(main->GetSafeHwnd()) : nullptr;
    return frame ? frame->GetShell() : nullptr;
}

// The text after the last separator of a folder ('/' or '\').
std::string LastFolderPart(const std::string& folder)
{
    // A folder written with a trailing separator yields an empty part, for which LibraryCopyPrefix
    // gives no prefix at all.
    const std::size_t separator = folder.find_last_of("/\\");
    return separator == std::string::npos ? folder : folder.substr(separator + 1);
}

bool BeginsWithNoCase(const std::string& text, const std::string& prefix)
{
    // Every text begins with an empty prefix, so without this test an unset schedule folder would
    // class every file as a schedule library.
    if (prefix.empty() || text.size() < prefix.size())
        return false;
    // The casts matter: tolower is undefined for negative values, which a plain char can hold for
    // accented letters in a path.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// "<clipboard>/Data/<last part of the folder>", empty when either folder is unset.
std::string LibraryCopyPrefix(const char* clipboardDir, const char* folder)
{
    if (!clipboardDir || !*clipboardDir || !folder || !*folder)
        return {};
    const std::string part = LastFolderPart(folder);
    if (part.empty())
        return {};
    // With clipboard folder "/u/clip" and library folder "/opt/lib/Sched" the result is
    // "/u/clip/Data/Sched".
    std::string prefix(clipboardDir);
    if (prefix.back() != '/')
        prefix += '/';
    return prefix + kLibraryDataFolder + "/" + part;
}

bool RunsAsDialog(int code)
{
    return code == kStdBasisCodesOfAccountsCode || code == kStdBasisInputUnitsCode ||
           code == kStdBasisOutputUnitsCode || CvlZOVLib::IsUnitsType(code);
}

// The input units and the other units tables change the units in force, so they are edited
// with the file's units unloaded; the output units change only what reports show.
bool ChangesUnits(int code)
{
    // The output units are excluded first, so they stay out even if the library counts their code
    // among the units types.
    return code != kStdBasisOutputUnitsCode && (code == kStdBasisInputUnitsCode || CvlZOVLib::IsUnitsType(code));
}

} // namespace

// The schedule folder is tested before the design folder, so it wins if both yield the same
// prefix. A null path counts as empty and falls through to the standard basis.
int StdBasisPathKindOf(const char* path, const char* clipboardDir, const char* scheduleDir, const char* designDir)
{
    const std::string opened = path ? path : "";
    if (BeginsWithNoCase(opened, LibraryCopyPrefix(clipboardDir, scheduleDir)))
        return kScheduleLibraryPathKind;
    if (BeginsWithNoCase(opened, LibraryCopyPrefix(clipboardDir, designDir)))
        return kDesignCriteriaPathKind;
    return kStdBasisPathKind;
}

CStdBasisDoc::CStdBasisDoc() : m_shell(StdBasisShellOfMainWindow()) {}
CStdBasisDoc::~CStdBasisDoc() = default;

// Finds the template by the document's runtime class, so it depends on no registration order or
// stored pointer.
CDocTemplate* CStdBasisDoc::Template()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
            docTemplate && docTemplate->GetDocClass() == RUNTIME_CLASS(CStdBasisDoc))
            return docTemplate;
    return nullptr;
}

BOOL CStdBasisDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

BOOL CStdBasisDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // The left view reads this kind in its initial update to choose the tree definition, so it has
    // to be set while the document is being opened.
    m_pathKind = StdBasisPathKindOf(lpszPathName, vlreg::InstallFolder("ClipboardDir").c_str(),
                                    vlreg::InstallFolder("ScheduleDir").c_str(),
                                    vlreg::InstallFolder("DesignRefDir").c_str());
    return TRUE;
}

// The frame puts two views on the document, so the pane is picked by its type and not by its place
// in the list.
CStdBasisView* CStdBasisDoc::GetRightPane() const
{
    for (POSITION position = GetFirstViewPosition(); position;)
        if (auto* view = dynamic_cast<CStdBasisView*>(GetNextView(position)))
            return view;
    return nullptr;
}

// Without a right pane nothing can be open, and the close may go ahead.
BOOL CStdBasisDoc::CloseGridDocument()
{
    CStdBasisView* pane = GetRightPane();
    return pane ? pane->CloseGridDocument() : TRUE;
}

int CStdBasisDoc::LoadBasisUnits() const { return units_load_basis_only(GetPathName().c_str()); }

BOOL CStdBasisDoc::CanCloseFrame(CFrameWnd*)
{
    // The window's panes go with its frame, so the specification is asked first.
    return CloseGridDocument();
}

void CStdBasisDoc::OnCloseDocument()
{
    if (!CloseGridDocument())
        return;
    // The base ends this document: what the report needs is kept first.
    const CString path = GetPathName();
    ZovShell* shell = m_shell;
    CDocument::OnCloseDocument();
    if (shell)
        shell->OnCloseStmDocument(path.c_str());
}

BOOL CStdBasisDoc::CloseGuarded()
{
    if (!CloseGridDocument())
        return FALSE;
    // The specification is closed by now and no longer needs the units, while a refused close has
    // returned above with them still loaded.
    units_unload_basis_only();
    const CString path = GetPathName();
    ZovShell* shell = m_shell;
    CDocument::OnCloseDocument();
    if (shell)
        shell->OnCloseStmDocument(path.c_str());
    return TRUE;
}

// Answers 0, with no editor made, when there is no controller, when the code is not a stream
// specification or when the controller fails.
int CStdBasisDoc::CreateSpecEditor(int code, std::unique_ptr<CvlObjectUI>& editor)
{
    if (!m_shell)
        return 0;
    int streams = 0;
    if (!ZovShell::IsStreamSpecCode(code, streams))
        return 0;
    return m_shell->CreateSpecEditor(code, streams, editor, GetPathName().c_str()) ? 1 : 0;
}

int CStdBasisDoc::EditKey(const char* key)
{
    const int code = ZovShell::GetBasisSpecCode(key);
    if (!code)
        return 0;
    // Remarks need neither the right pane nor the file's units, so they branch off before both are
    // asked for.
    if (code == kStdBasisRemarksCode)
        return m_shell ? m_shell->EditLibraryRemarks() : 0;
    CStdBasisView* pane = GetRightPane();
    if (!pane)
        return 0;
    std::unique_ptr<CvlObjectUI> editor;
    if (!CreateSpecEditor(code, editor))
        return 0;
    // Loaded only once an editor exists: a key that fails above leaves the units in force as they
    // were.
    LoadBasisUnits();
    if (!RunsAsDialog(code))
        return pane->OpenSpecDocument(std::move(editor));
    return EditAsDialog(code, std::move(editor));
}

// For the input units (2229) the open specification is closed, the units are unloaded, the dialog
// runs and the units are loaded again. For the output units (2232) only the dialog runs, and an
// open table stays open.
int CStdBasisDoc::EditAsDialog(int code, std::unique_ptr<CvlObjectUI> editor)
{
    const bool unitsChange = ChangesUnits(code);
    if (unitsChange) {
        // An open table works in the units about to be unloaded. If it stays open, the edit is
        // given up before anything has changed.
        if (!CloseGridDocument())
            return 0;
        units_unload_basis_only();
    }
    CWnd* main = AfxGetMainWnd();
    // Changes are committed only when the dialog is accepted; otherwise they go with the editor.
    if (editor->EditWithDlg(main ? main->GetSafeHwnd() : nullptr))
        editor->Commit();
    // The editor is released before the reload, so it is finished with the file when the units are
    // read again.
    editor.reset();
    if (unitsChange)
        LoadBasisUnits();
    // The answer says that an editor ran, so a cancelled dialog gives 1 as well.
    return 1;
}

void CStdBasisDoc::OnFilePrint()
{
    if (CStdBasisView* pane = GetRightPane(); pane && pane->GetGrid() && pane->GetGrid()->HasOpenDocument())
        pane->OnFilePrint();
}

void CStdBasisDoc::OnFilePrintPreview()
{
    if (CStdBasisView* pane = GetRightPane(); pane && pane->GetGrid() && pane->GetGrid()->HasOpenDocument())
        pane->OnFilePrintPreview();
}

// Serves both Print and Print Preview, with the same condition that their handlers test again.
void CStdBasisDoc::OnUpdateFilePrint(CCmdUI* pCmdUI)
{
    CStdBasisView* pane = GetRightPane();
    pCmdUI->Enable(pane && pane->GetGrid() && pane->GetGrid()->HasOpenDocument());
}
