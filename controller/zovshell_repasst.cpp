// The reporting assistant's controller operations: the editor of the scenario's "CMN_INFO", a
// new entry's sheet filled from its template, and the reporting assistant's result sheets opened
// (or read again) as tabs of the result frame.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"

#include "controller/resultsheets.h"
#include "controller/zovshell_lifecycle.h"
#include "controller/repasstfile.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_security/vlsupd.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

namespace {

constexpr const char* kInfoFile = "CMN_INFO";

} // namespace

// The editor of the scenario's "CMN_INFO".
int ZovShell::OpenReportingAssistantInfo()
{
    const CString folder = CvlZOVLib::GetProjectDir(GetProjectName().c_str(), GetScenarioName().c_str(), 0);
    ReportingAssistantFile(platform::PathJoin(folder.str(), kInfoFile).c_str()).Edit(GetMainWindow());
    return 0;
}

// Refreshes the investment sheets, fills the first usable entry's sheet from its template
// and shows the reporting assistant's sheets.
int ZovShell::AddReportingAssistantEntry()
{
    if (!IsReportingAssistantFileValid(kInfoFile)) {
        MessageBox(GetMainWindow(),
                   "Invalid reporting assistant file. To change the reporting assistant file, use the menu "
                   "Tools>>Options>>Reporting Assistant",
                   "Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    CWaitCursor wait;
    EvaluationOps::UpdateInvestmentSheets(*this, 1, 1);
    ReportingAssistantFile file(kInfoFile);
    file.RunTemplateAssistant(GetMainWindow());
    EvaluationOps::OpenCommonInfoResults(*this);
    EvaluationOps::InitialUpdateVlsFrame(nullptr, 1);
    EvaluationOps::SetVlsTitles("Results");
    CStrList sheets;
    file.GetFirstExistingSheet(sheets);
    if (!sheets.IsEmpty())
        EvaluationOps::ShowVlsTab(platform::FileNameOf(platform::NativePath(sheets.GetAt(0).str())).c_str());
    return 0;
}

int ZovShell::OpenResultsGrid()
{
    EvaluationOps::OpenCommonInfoResults(*this);
    return 1;
}

int ZovShell::EvaluationOps::OpenCommonInfoResults(ZovShell& shell)
{
    if (!IsReportingAssistantFileValid(kInfoFile))
        return 0;
    CStrList sheets;
    ReportingAssistantFile(kInfoFile).GetFirstExistingSheet(sheets);
    return EvaluationOps::OpenReportingAssistantSheets(shell, &sheets);
}

int ZovShell::EvaluationOps::OpenReportingAssistantSheets(ZovShell& shell, const CStrList* sheets)
{
    vlsupd_update_vls_Files_init("", 0, 0);
    const std::string layout = platform::PathJoin(vlreg::InstallFolder("TemplatesDir"), "RepAsst.vlt");
    for (int i = 0; sheets && i < sheets->GetCount(); ++i) {
        const std::string sheet = platform::NativePath(sheets->GetAt(i).str());
        const std::size_t at = sheet.rfind(".vls");
        if (at == std::string::npos || at == 0)
            continue;
        if (auto* open = dynamic_cast<ResultSheet*>(EvaluationOps::FindOpenResultSheet(sheet.c_str()))) {
            open->ReloadFromSheet();
            continue;
        }
        // The archive beside the sheet: ".vls" with its last letter made "t". A sheet opened for
        // the first time gets the installed layout; later openings keep the user's.
        std::string archive = sheet;
        archive[at + 3] = 't';
        if (!platform::FileExists(archive) && IsReportingAssistantWritable(archive.c_str()))
            CopyFile(layout.c_str(), archive.c_str(), TRUE);
        shell.OpenVlsFile(sheet.c_str(), 0);
    }
    return 1;
}
