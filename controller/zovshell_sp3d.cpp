// The 3D-model spreadsheet import: the loader configured for the project through its
// configuration tool and the sheet list of "SP3DILocCnf.xml", then run on the released project,
// which is reloaded after it. Both programs get argument vectors, one setting each, so folder and
// project names with blanks or quotes reach them whole.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/toolops.h"
#include "controller/openprojectstate.h"
#include "controller/zovshell_sp3d.h"

#include "controller/zovshell_lifecycle.h"
#include "imports/app_utility/app_utils.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "imports/object_file/object_file.h"
#include "platform/collections.h"
#include "imports/project_model/zovlib.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

namespace {

constexpr const char* kSp3dConfigProgram = "SP3DIconf";
constexpr const char* kSp3dLoaderProgram = "SP3DI";
constexpr const char* kSp3dHeaderRow = "iColumnHeaderRow=2";
constexpr const char* kSp3dTypeInOneCell = "sComponentTypeInSingleCell=True";
constexpr const char* kSp3dStatusTitle = "Tarvo Velmar";
constexpr int kSp3dStatusMode = 0;

// The program's arguments as one text, for the message that names a failed run.
std::string Sp3dArgumentText(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

} // namespace

std::string Sp3dSetting(const char* name, const std::string& value)
{
    return std::string(name) + "=" + value;
}

const char* ZovShell::ToolOps::Sp3dConfigMode(const char* projectFolder)
{
    const bool typeMap = platform::FileExists(platform::PathJoin(projectFolder, sp3d::kTypeMapFile));
    const bool local = platform::FileExists(platform::PathJoin(projectFolder, sp3d::kLocalConfigFile));
    if (typeMap)
        return local ? "CFG" : "CFGLOC";
    return local ? "CFGGLO" : "CFGNEW";
}

std::string ZovShell::ToolOps::Sp3dProgram(const char* name)
{
    return platform::CompanionProgram(name);
}

int ZovShell::ToolOps::RunSp3dLoaderConfig(ZovShell& shell, const char*, const std::vector<std::string>& arguments)
{
    const std::string program = ToolOps::Sp3dProgram(kSp3dConfigProgram);
    int exitCode = -1;
    bool started = false;
    // Our tool says by its exit code whether it did the work: a refusal fails the run too.
    const int ended = CvlAppUtils::LaunchProcessWait(program.c_str(), arguments, 0, &exitCode, nullptr, &started);
    if (ended && exitCode == 0)
        return 1;
    CString text;
    text.Format("Loader Cfg Tool Failed: \n%s\n%s", program.c_str(), Sp3dArgumentText(arguments).c_str());
    ::MessageBox(shell.m_mainWindow, text.c_str(), "Error", MB_OK | MB_ICONERROR);
    return 0;
}

int ZovShell::ToolOps::ConfigureSp3dLoader(ZovShell& shell, const std::string& projectFolder, const char* sheetSetting, const std::string& sheetValue)
{
    const std::string mode = Sp3dSetting(ToolOps::Sp3dConfigMode(projectFolder.c_str()), projectFolder);
    if (!ToolOps::RunSp3dLoaderConfig(shell, projectFolder.c_str(), {mode, Sp3dSetting(sheetSetting, sheetValue), kSp3dQuiet}))
        return 0;
    // From here on the files exist: every setting goes through the plain mode.
    const std::string configured = Sp3dSetting("CFG", projectFolder);
    return ToolOps::RunSp3dLoaderConfig(shell, projectFolder.c_str(), {configured, Sp3dSetting("sVelmarProject", shell.GetProjectName().str()), kSp3dQuiet}) &&
           ToolOps::RunSp3dLoaderConfig(shell, projectFolder.c_str(), {configured, Sp3dSetting("sScenarioName", shell.GetScenarioName().str()), kSp3dQuiet});
}

// Configures the loader for the open project (the mode from the configuration files present,
// the sheet folder, project and scenario, header row 2, the type in one cell), rewrites the
// sheet list and runs the loader. 1 when the loader loaded; 0 when a run failed (after its
// message) or the project has no folder.
int ZovShell::ImportSp3dSpreadsheets(const char* folder, const CStringArray& sheets, const CStringArray& pipes,
                                     const CStringArray& fittings)
{
    const std::string project = CvlZOVLib::GetProjectDir(GetProjectName().c_str(), GetScenarioName().c_str()).str();
    if (project.empty())
        return 0;
    if (!ToolOps::ConfigureSp3dLoader(*this, project, "sFolderContainingSheets", folder ? folder : "") ||
        !ToolOps::RunSp3dLoaderConfig(*this, project.c_str(), {Sp3dSetting("CFG", project), kSp3dHeaderRow, kSp3dTypeInOneCell, kSp3dQuiet}))
        return 0;
    if (!LoadandModifyXMLforSP3D(this, project.c_str(), sheets, pipes, fittings))
        return 0;
    return ToolOps::RunSp3dLoader(*this);
}

int ZovShell::ToolOps::RunSp3dLoader(ZovShell& shell)
{
    const CString projectFolder = CvlZOVLib::GetProjectDir(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const std::string program = ToolOps::Sp3dProgram(kSp3dLoaderProgram);
    const std::vector<std::string> arguments = {Sp3dSetting("CFG", projectFolder.str()), lifecycle::ProductName().str()};
    int exitCode = -1;
    {
        const CWaitCursor wait;
        // The loader writes the project's files: the user's changes go first, so the reload
        // afterwards keeps them.
        ProjectOps::CommitProjectFiles(shell);
        _vl_ld_33(projectfiles::kProjectFile);
        shell.UnloadUnits();
        ProjectOps::ShowMainWindow(shell, false);
        const int ended = CvlAppUtils::LaunchProcessWait(program.c_str(), arguments, 0, &exitCode);
        if (!ended || exitCode != 0) {
            CString text;
            text.Format("Loader Failed: \n%s\n%s", program.c_str(), Sp3dArgumentText(arguments).c_str());
            ::MessageBox(shell.m_mainWindow, text.c_str(), "Error", MB_OK | MB_ICONERROR);
        }
        ProjectOps::ShowMainWindow(shell, true);
    }
    // The project is reloaded whatever the loader did: it may have written part of it.
    status_init(kSp3dStatusTitle);
    status_write("Reloading project...", 0, kSp3dStatusMode);
    shell.m_openProject->committed = 0;
    shell.ReloadProject();
    if (CWnd* window = CWnd::FromHandle(shell.m_mainWindow)) {
        window->Invalidate();
        window->UpdateWindow();
    }
    status_close();
    shell.LoadUnits();
    if (!_vl_ld_57(projectfiles::kProjectFile))
        _vl_ld_32(projectfiles::kProjectFile);
    return exitCode == 0 ? 1 : 0;
}

int LoadandModifyXMLforSP3D(ZovShell* shell, const char* folder, const CStringArray& sheets, const CStringArray& pipes,
                            const CStringArray& fittings)
{
    const std::string path = platform::PathJoin(folder ? folder : "", sp3d::kLocalConfigFile);
    std::string reason;
    std::optional<sp3d::LocalConfig> config = sp3d::ReadLocalConfig(path, &reason);
    if (config) {
        // The list is replaced, never extended.
        config->sheets.clear();
        for (int i = 0; i < sheets.GetSize(); ++i)
            config->sheets.push_back({sheets[i].str(), std::nullopt, false});
        for (int i = 0; i < pipes.GetSize(); ++i)
            config->sheets.push_back({pipes[i].str(), std::string(i < fittings.GetSize() ? fittings[i].str() : ""), false});
    }
    // The file is replaced only by a whole new list: after a fault it stays as it was.
    if (config && sp3d::WriteLocalConfig(path, *config, &reason))
        return 1;
    ::MessageBox(shell ? shell->GetMainWindow() : nullptr, "Exception in LoadandModifyXMLforSP3D", "XMLImporter", MB_OK);
    return 0;
}
