// The result sheets as the controller reaches them: the result frame with a tab per sheet, the
// refresh of the standard sheets from a result file, the text exports and the spreadsheet
// viewing flag.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/evaluationops.h"
#include "controller/installsettings.h"
#include "controller/resultsheets.h"

#include "imports/project_model/project.h"
#include "imports/project_security/vlsupd.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {


// Reaches the result sheets through one document template, found anew among the application's
// templates on each call, so no pointer to it is kept here. The methods that open, find, show or
// title sheets return null or 0 when the template or its frame is absent. A refresh starts from a
// result file in "WorkingDir", whose name decides which sheets take part; the sheet files are
// updated first, then open sheets reload and, on request, missing ones are opened. When results
// are viewed in the spreadsheet program, the results workbook is opened after that.
CDocTemplate* ResultTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (CDocTemplate* found = app->GetNextDocTemplate(position);
            dynamic_cast<ResultSheetTemplate*>(found) && found->GetResourceID() == resources::IDR_SPREADSHEET_TYPE)
            return found;
    return nullptr;
}

ResultSheetTemplate* ResultSheets()
{
    return dynamic_cast<ResultSheetTemplate*>(ResultTemplate());
}

CFrameWnd* ResultFrame()
{
    // A frame that is not null proves that the template exists. The methods below rely on this
    // when they use ResultSheets() or ResultTemplate() without another null check.
    ResultSheetTemplate* sheets = ResultSheets();
    return sheets ? sheets->GetResultFrame() : nullptr;
}

// The standard sheets, then the numbered equipment sheets that exist in the current folder.
std::vector<std::string> StandardSheets()
{
    // The order matters: UpdateVlsSheetsFromFile keeps just the first two entries for a file other
    // than INVEST.FIL. These four are listed whether or not their files exist.
    std::vector<std::string> sheets = {"PROJSUM.VLS", "CASHFLOW.VLS", "EXECSUM.VLS", "EQUIP.VLS"};
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string name = std::string("EQUIP") + digit + ".VLS";
        // Each number is checked by itself, so gaps do no harm: with only EQUIP1.VLS and
        // EQUIP3.VLS present, those two are added.
        if (platform::FileExists(platform::PathJoin(platform::CurrentFolder(), name)))
            sheets.push_back(name);
    }
    return sheets;
}

} // namespace

CDocument* ZovShell::EvaluationOps::FindOpenResultSheet(const char* path)
{
    CDocTemplate* docTemplate = ResultTemplate();
    if (!docTemplate || !path || !*path)
        return nullptr;
    // Only file names are compared, without folder or case, so a bare "EQUIP.VLS" finds an open
    // sheet whatever folder it was loaded from.
    const CString wanted(platform::FileNameOf(path));
    for (POSITION position = docTemplate->GetFirstDocPosition(); position;)
        if (CDocument* document = docTemplate->GetNextDoc(position))
            if (CString(platform::FileNameOf(document->GetPathName())).CompareNoCase(wanted.c_str()) == 0)
                return document;
    return nullptr;
}

CDocument* ZovShell::OpenVlsFile(const char* path, int visible)
{
    ResultSheetTemplate* sheets = ResultSheets();
    if (!path || !sheets)
        return nullptr;
    return sheets->OpenVlsFile(path, visible);
}

CFrameWnd* ZovShell::EvaluationOps::GetVlsFrame()
{
    return ResultFrame();
}

int ZovShell::EvaluationOps::InitialUpdateVlsFrame(CDocument* document, int visible)
{
    CFrameWnd* frame = ResultFrame();
    if (!frame)
        return 0;
    ResultTemplate()->InitialUpdateFrame(frame, document, visible);
    return 1;
}

int ZovShell::EvaluationOps::ShowVlsTab(const char* tabName)
{
    // A null name is folded into the missing frame case, so one test covers both; SetVlsTitles
    // does the same.
    CFrameWnd* frame = tabName ? ResultFrame() : nullptr;
    if (!frame)
        return 0;
    const BOOL switched = ResultSheets()->SwitchToTab(frame, tabName);
    // Repaints at once instead of waiting for the next paint message, even when the tab was not
    // found.
    frame->UpdateWindow();
    return switched ? 1 : 0;
}

int ZovShell::EvaluationOps::SetVlsTitles(const char* title)
{
    CFrameWnd* frame = title ? ResultFrame() : nullptr;
    if (!frame)
        return 0;
    ResultSheets()->SetSheetTitles(frame, title);
    return 1;
}

// Reads every open sheet again (after a change of the regional settings), then the open
// specification grids.
int ZovShell::RefreshGridDocuments()
{
    if (CFrameWnd* frame = ResultFrame())
        ResultSheets()->RefreshSheets(frame);
    BasisOps::RefreshSpecWindows();
    return 1;
}

int ZovShell::EvaluationOps::CloseVlsDocuments()
{
    if (CDocTemplate* docTemplate = ResultTemplate())
        docTemplate->CloseAllDocuments(FALSE);
    return 1;
}

int ZovShell::EvaluationOps::RelocateVlsDocuments(const char* pathInNewFolder)
{
    if (ResultSheetTemplate* sheets = ResultSheets())
        sheets->RelocateDocuments(pathInNewFolder);
    return 1;
}

int ZovShell::EvaluationOps::UpdateVlsSheetsFromFile(ZovShell& shell, const char* resultFile, int openMissing, int, int update)
{
    const std::string file(resultFile ? resultFile : "");
    // Numbered equipment sheets are looked up in the current folder, the same folder from which
    // missing sheets are opened below.
    std::vector<std::string> sheets = StandardSheets();
    // INVEST.FIL keeps the full list; a path ending in OPERATE.FIL, or a null one, leaves only
    // PROJSUM.VLS and CASHFLOW.VLS. The search is case sensitive.
    if (file.find("INVEST.FIL") == std::string::npos)
        sheets.resize(2);
    // Has to run before the loop, because ReloadFromSheet is meant to pick up what this update
    // wrote.
    if (update)
        vlsupd_update_vls_Files_init(file.c_str(), 0, 0);
    for (const std::string& sheet : sheets) {
        if (auto* open = dynamic_cast<ResultSheet*>(EvaluationOps::FindOpenResultSheet(sheet.c_str()))) {
            if (update)
                open->ReloadFromSheet();
        } else if (openMissing) {
            // Opened with visible 0; an open sheet never gets here, so no second copy is made.
            shell.OpenVlsFile(platform::PathJoin(platform::CurrentFolder(), sheet).c_str(), 0);
        }
    }
    return 1;
}

int ZovShell::EvaluationOps::UpdateInvestmentSheets(ZovShell& shell, int open, int update)
{
    const std::string file = platform::PathJoin(vlreg::InstallFolder("WorkingDir"), "INVEST.FIL");
    return EvaluationOps::UpdateVlsSheetsFromFile(shell, file.c_str(), open, 0, update);
}

int ZovShell::EvaluationOps::UpdateOperatingSheets(ZovShell& shell, int open, int update)
{
    const std::string file = platform::PathJoin(vlreg::InstallFolder("WorkingDir"), "OPERATE.FIL");
    return EvaluationOps::UpdateVlsSheetsFromFile(shell, file.c_str(), open, 0, update);
}

// Viewing in the spreadsheet program, the sheets stay closed and the results go to the
// results workbook.
int ZovShell::EvaluationOps::ShowOperatingSheets(ZovShell& shell, int update)
{
    // With the spreadsheet program chosen, the open flag is 0, so missing sheets stay closed;
    // sheets already open still reload when update is set.
    const int shown = EvaluationOps::UpdateOperatingSheets(shell, !shell.m_install->showSpreadsheetsInExcel, update);
    if (shell.m_install->showSpreadsheetsInExcel)
        EvaluationOps::OpenResultsWorkbookInExcel(shell);
    return shown;
}

int ZovShell::EvaluationOps::ShowInvestmentSheets(ZovShell& shell, int update)
{
    // Same steps as for the operating results, but INVEST.FIL brings in the full list of sheets.
    const int shown = EvaluationOps::UpdateInvestmentSheets(shell, !shell.m_install->showSpreadsheetsInExcel, update);
    if (shell.m_install->showSpreadsheetsInExcel)
        EvaluationOps::OpenResultsWorkbookInExcel(shell);
    return shown;
}

