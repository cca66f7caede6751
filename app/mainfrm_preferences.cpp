// The frame's companion-program commands: the preferences program (after which the settings
// take effect at once and the spreadsheet classes whose user templates it changed are noted)
// and the plot-plan program (after which the project is reloaded).
#include "app/mainfrm.h"

#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/base_object/odb.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/localsocket.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "project/projectfiles.h"

namespace {

constexpr const char* kPreferencesProgram = "YQWPrefs";
constexpr const char* kPlotPlanProgram = "PlotPlan";
// The preferences program's reply: the changed spreadsheet classes, one a line.
constexpr const char* kPreferencesEndpoint = "YqwPrefs";
constexpr std::size_t kLongestPreferencesReply = 2047;
// How long the reply is read on after the program ended, when it is still being written.
constexpr unsigned kReplyReadOnMs = 5000;

// A companion program of this installation; when it is missing the user is told its name and
// the answer is empty.
std::string InstalledCompanion(CWnd& frame, const char* name)
{
    const std::string program = platform::CompanionProgram(name);
    if (platform::FileExists(program))
        return program;
    CString text;
    text.Format("The program \"%s\" is not installed.", name);
    frame.MessageBox(text.c_str(), "Error", MB_OK | MB_ICONWARNING);
    return std::string();
}

} // namespace

void CMainFrame::OnPreferences()
{
    auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp());
    ZovShell* shell = GetShell();
    // Without the reply socket the exchange goes on; nothing then counts as changed.
    std::unique_ptr<platform::LocalReplyReader> reply =
        platform::LocalReplyReader::Listen(kPreferencesEndpoint, kLongestPreferencesReply);
    const std::string program = InstalledCompanion(*this, kPreferencesProgram);
    if (!program.empty() && shell) {
        const std::vector<std::string> arguments = {"-PROD", app ? app->GetProductCode().str() : std::string(),
                                                    "-EDITIONS", shell->GetEditionCode()};
        shell->RunHelperProgram(program.c_str(), arguments, 1);
    }
    // The settings the program may have changed take effect now, whatever became of it.
    VlRegClearAllCaches();
    if (app)
        app->ArmTimedBackup();
    if (shell)
        shell->ApplyTimedRecoverySettings();
    const std::string changedClasses = reply ? reply->Finish(kReplyReadOnMs) : std::string();
    reply.reset();
    if (shell && !changedClasses.empty()) {
        CStrList& refresh = shell->GetTemplateRefreshList();
        refresh.RemoveAll();
        refresh.AddTextList(changedClasses.c_str(), '\n');
    }
    if (shell)
        shell->SelectProjectView();
}

void CMainFrame::RunPlotPlanProgram()
{
    ZovShell* shell = GetShell();
    if (!shell)
        return;
    CString folder;
    vlGetProjectDir(shell->GetProjectName().c_str(), shell->GetScenarioName().c_str(), folder);
    CvlODB database(platform::PathJoin(folder.str(), projectfiles::kProjectInfoFile).c_str());
    if (!database.IsValid() || !database.Open())
        return;
    CString units;
    const bool readable = database.GetValue("Project Information", "Units of Measure", units) != 0;
    database.Close();
    if (!readable)
        return;
    const std::string program = InstalledCompanion(*this, kPlotPlanProgram);
    if (program.empty())
        return;
    const std::vector<std::string> arguments = {shell->GetProjectName().str(), shell->GetScenarioName().str(),
                                                units.str()};
    if (shell->RunHelperProgram(program.c_str(), arguments, 1) == 1)
        shell->ReloadProject();
}
