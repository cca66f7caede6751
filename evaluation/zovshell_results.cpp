// The result sheets as the controller reaches them: the result frame with a tab per sheet, the
// refresh of the standard sheets from a result file, the text exports and the spreadsheet
// viewing flag.
#include "controller/zovshell.h"
#include "controller/installsettings.h"

#include "evaluation/vlsframe.h"
#include "evaluation/vlsgriddoc.h"
#include "imports/project_model/project.h"
#include "imports/project_security/vlsupd.h"
#include "imports/registry/installpath.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {


// Finds the open result sheets through the application's document templates and drives their
// shared frame. Each call looks the template up afresh by its spreadsheet resource id; the frame
// is then reached from the first view of the first open document, so nothing is cached here and a
// missing link shows up as null or 0. A refresh runs from the show methods through the update
// methods to UpdateVlsSheetsFromFile, which runs the sheet update for the result file first and
// then reloads open sheets or opens closed ones.
CVlsDocTemplate* ResultTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    // GetNextDocTemplate moves the position on, so the loop has no step of its own; the cast
    // passes over templates of other document types.
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (auto* found = dynamic_cast<CVlsDocTemplate*>(app->GetNextDocTemplate(position));
            found && found->GetResourceID() == resources::IDR_SPREADSHEET_TYPE)
            return found;
    return nullptr;
}

// One view is enough to reach the frame. The answer is null when there is no template, no open
// result document, or a first document without a view, so callers test it before use.
CVlsChildFrame* ResultFrame()
{
    CDocTemplate* docTemplate = ResultTemplate();
    POSITION position = docTemplate ? docTemplate->GetFirstDocPosition() : nullptr;
    CDocument* first = position ? docTemplate->GetNextDoc(position) : nullptr;
    POSITION view = first ? first->GetFirstViewPosition() : nullptr;
    return view ? ResultFrameOf(first->GetNextView(view)) : nullptr;
}

// The standard sheets, then the numbered equipment sheets that exist in the current folder.
std::vector<std::string> StandardSheets()
{
    // The order counts: UpdateVlsSheetsFromFile keeps just the first two entries when the results
    // are not the investment ones.
    std::vector<std::string> sheets = {"PROJSUM.VLS", "CASHFLOW.VLS", "EXECSUM.VLS", "EQUIP.VLS"};
    for (char digit = '1'; digit <= '9'; ++digit) {
        // Gives EQUIP1.VLS to EQUIP9.VLS. Each is tested separately, so a gap in the numbering
        // does not end the search.
        const std::string name = std::string("EQUIP") + digit + ".VLS";
        if (platform::FileExists(platform::PathJoin(platform::CurrentFolder(), name)))
            sheets.push_back(name);
    }
    return sheets;
}

} // namespace

// Compares file names without folder or case, so a bare name from StandardSheets finds its
// document wherever that was opened from. A null or empty path finds nothing.
CDocument* ZovShell::FindOpenResultSheet(const char* path) const
{
    CDocTemplate* docTemplate = ResultTemplate();
    if (!docTemplate || !path || !*path)
        return nullptr;
    const CString wanted(platform::FileNameOf(path));
    for (POSITION position = docTemplate->GetFirstDocPosition(); position;)
        if (CDocument* document = docTemplate->GetNextDoc(position))
            if (CString(platform::FileNameOf(document->GetPathName())).CompareNoCase(wanted.c_str()) == 0)
                return document;
    return nullptr;
}

CDocument* ZovShell::OpenVlsFile(const char* path, int visible)
{
    CVlsDocTemplate* docTemplate = ResultTemplate();
    if (!path || !docTemplate)
        return nullptr;
    return docTemplate->OpenVlsFile(path, visible);
}

CFrameWnd* ZovShell::GetVlsFrame() const
{
    return ResultFrame();
}

int ZovShell::InitialUpdateVlsFrame(CDocument* document, int visible)
{
    CVlsChildFrame* frame = ResultFrame();
    if (!frame)
        return 0;
    // The template needs no test here: a frame was found, and ResultFrame finds one only through
    // the template.
    ResultTemplate()->InitialUpdateFrame(frame, document, visible);
    return 1;
}

// Answers 1 only when the tab was switched to; a null name, no open frame and a failed switch all
// give 0.
int ZovShell::ShowVlsTab(const char* tabName)
{
    CVlsChildFrame* frame = tabName ? ResultFrame() : nullptr;
    if (!frame)
        return 0;
    const BOOL switched = CVlsChildFrame::SwitchToTab(frame, tabName);
    frame->UpdateWindow();
    return switched ? 1 : 0;
}

int ZovShell::SetVlsTitles(const char* title)
{
    CVlsChildFrame* frame = title ? ResultFrame() : nullptr;
    if (!frame)
        return 0;
    SetResultDocumentTitles(frame, title);
    return 1;
}

int ZovShell::RefreshGridDocuments()
{
    if (CVlsChildFrame* frame = ResultFrame())
        RefreshResultSheets(frame);
    // Runs without a result frame too, since the specification windows do not depend on one.
    RefreshSpecWindows();
    return 1;
}

int ZovShell::CloseVlsDocuments()
{
    if (CVlsDocTemplate* docTemplate = ResultTemplate())
        docTemplate->CloseAllDocuments(FALSE);
    return 1;
}

int ZovShell::RelocateVlsDocuments(const char* pathInNewFolder)
{
    if (CVlsDocTemplate* docTemplate = ResultTemplate())
        docTemplate->RelocateDocuments(pathInNewFolder);
    return 1;
}

// "Set St&yle" (32776) of the active document: a result sheet's or a stream grid's own command.
int SetStyleOfGridDocument(CDocument* document)
{
    // With no handler info passed, OnCmdMsg carries the command out instead of only looking for
    // its handler.
    if (document)
        document->OnCmdMsg(resources::ID_SET_STYLE, CN_COMMAND, nullptr, nullptr);
    return 0;
}

// The two flags work separately: update reloads the sheets that are open, openMissing opens those
// that are not. With both 0 no sheet is touched, and the answer is still 1.
int ZovShell::UpdateVlsSheetsFromFile(const char* resultFile, int openMissing, int, int update)
{
    const std::string file(resultFile ? resultFile : "");
    std::vector<std::string> sheets = StandardSheets();
    // INVEST.FIL anywhere in the path keeps the whole list. For OPERATE.FIL in an ordinary working
    // folder, or a null path, only PROJSUM.VLS and CASHFLOW.VLS remain.
    if (file.find("INVEST.FIL") == std::string::npos)
        sheets.resize(2);
    // Has to come before the loop, so that sheets are reloaded or opened only after the update has
    // run.
    if (update)
        vlsupd_update_vls_Files_init(file.c_str(), 0, 0);
    for (const std::string& sheet : sheets) {
        if (auto* open = dynamic_cast<CVlsGridDoc*>(FindOpenResultSheet(sheet.c_str()))) {
            if (update)
                open->ReloadFromSheet();
        } else if (openMissing) {
            // The sheet names are bare, so the current folder is put in front; 0 asks for the
            // sheet to be opened without being shown.
            OpenVlsFile(platform::PathJoin(platform::CurrentFolder(), sheet).c_str(), 0);
        }
    }
    return 1;
}

int ZovShell::UpdateInvestmentSheets(int open, int update)
{
    const std::string file = platform::PathJoin(vlreg::InstallFolder("WorkingDir"), "INVEST.FIL");
    return UpdateVlsSheetsFromFile(file.c_str(), open, 0, update);
}

int ZovShell::UpdateOperatingSheets(int open, int update)
{
    const std::string file = platform::PathJoin(vlreg::InstallFolder("WorkingDir"), "OPERATE.FIL");
    return UpdateVlsSheetsFromFile(file.c_str(), open, 0, update);
}

// Viewing in the spreadsheet program, the sheets stay closed and the results go to the
// results workbook.
int ZovShell::ShowOperatingSheets(int update)
{
    // The flag is negated into the open argument: with spreadsheet viewing on, closed sheets stay
    // closed, yet sheets already open are still reloaded when update is set.
    const int shown = UpdateOperatingSheets(!m_install->showSpreadsheetsInExcel, update);
    if (m_install->showSpreadsheetsInExcel)
        OpenResultsWorkbookInExcel();
    return shown;
}

int ZovShell::ShowInvestmentSheets(int update)
{
    // Comes before the workbook is opened, so the update is done by the time the spreadsheet
    // program is started.
    const int shown = UpdateInvestmentSheets(!m_install->showSpreadsheetsInExcel, update);
    if (m_install->showSpreadsheetsInExcel)
        OpenResultsWorkbookInExcel();
    return shown;
}

