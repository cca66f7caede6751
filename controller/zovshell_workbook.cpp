// The results in the desktop's spreadsheet program: the text exports of the result sheets and
// the results workbook "ZOVWB" of the scenario folder, which the spreadsheet bridge writes from
// the sheets and opens.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/viewops.h"
#include "controller/resultlinks.h"

#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/spreadsheet_bridge/xlbridge.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

namespace {

constexpr const char* kWorkbookName = "ZOVWB";

CString ScenarioFolder(const ZovShell& shell)
{
    CString folder;
    vlGetProjectDir(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), folder);
    return folder;
}

} // namespace

int ZovShell::EvaluationOps::OpenResultsWorkbookInExcel(ZovShell& shell)
{
    const CString folder = CString(platform::NativePath(ScenarioFolder(shell).str()).c_str()) + "/";
    const CString workbook = folder + kWorkbookName + ".XLS";
    CString windowName;
    windowName.Format("%s1", kWorkbookName);

    shell.ExportResultSheetsToText(0);
    int reached = xlBringExcelToTop(&shell.m_results->workbook);
    if (!reached && shell.m_results->workbook) {
        ViewOps::ExcelUnloadWorkbook(shell);
        reached = xlBringExcelToTop(&shell.m_results->workbook);
    }
    if (!reached) {
        MessageBox(shell.GetMainWindow(), "Failed to open Excel.", "Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    // A workbook that cannot be written is said so, not passed over in silence.
    if (!xlVLSReLoad(shell.m_results->workbook, workbook.c_str(), windowName.c_str(), folder.c_str())) {
        CString message;
        message.Format("The results workbook %s could not be written or opened.",
                       platform::WithExtension(workbook.str(), ".xlsx").c_str());
        MessageBox(shell.GetMainWindow(), message.c_str(), "Error", MB_OK | MB_ICONERROR);
    }
    return 1;
}

// Writes the ".TXT" exports of the result sheets; with the message flag it says which.
int ZovShell::ExportResultSheetsToText(int showMessage)
{
    CWaitCursor wait;
    const CString folder = ScenarioFolder(*this);
    CString message;
    message.Format("The following files have been created in the '%s' directory", folder.c_str());
    CvlProject project(GetUserInstance(), GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const int exported = project.ExportSpreadsheets(0);
    static const char* const kSheets[][2] = {
        {"EQUIP.VLS", "EQUIP.TXT"}, {"PROJSUM.VLS", "PROJSUM.TXT"}, {"CASHFLOW.VLS", "CASHFLOW.TXT"}, {"EXECSUM.VLS", "EXECSUM.TXT"}};
    for (const auto& sheet : kSheets)
        if (platform::FileExists(sheet[0]))
            message.AppendFormat("\n'%s'", sheet[1]);
    if (showMessage)
        AfxMessageBox(exported ? message.c_str() : "There are no files to export.");
    return 1;
}
