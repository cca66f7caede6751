// Backup copies of a scenario's project archive, and the test whether a reporter program holds
// the open scenario.
#include "controller/zovshell.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/openmode.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/durablenames.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "project/projectfiles.h"
#include "project/reporterlock.h"

#include <cstdio>
#include <vector>

namespace {

// Install folders are read into a buffer that holds any path the system allows.
constexpr int kFolderBufferSize = 4096;

std::string InstallFolderPath(const char* name)
{
    std::vector<char> buffer(kFolderBufferSize);
    return VlRegGetInstallDir(name, buffer.data(), kFolderBufferSize) ? std::string(buffer.data()) : std::string();
}

// The backup folder of the scenario; with unique names a folder per minute below it, named by
// the scenario and the local time to the minute.
std::string BackupFolderOf(const std::string& backupDir, const char* project, const char* scenario, bool uniqueNames,
                           const SYSTEMTIME& now)
{
    std::string folder = platform::PathJoin(backupDir, project, scenario ? scenario : "");
    if (uniqueNames) {
        CString stamp;
        stamp.Format("%4.4d%2.2d%2.2d%2.2d%2.2d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
        folder = platform::PathJoin(folder, std::string(scenario ? scenario : "") + stamp.str());
    }
    return folder;
}

} // namespace

// Packs the scenario's project archive and moves it into the backup folder
// (ProjectBackupDir/project/scenario, with "UniqueNames" under "Settings\Backup" a folder per
// minute below it). 0 for an empty project name, or when packing or copying failed (the
// earlier backup and the packed archive then stay); 1 when the copy is in place.
int ZovShell::BackupProjectArchive(const char* project, const char* scenario)
{
    if (!project || !*project)
        return 0;
    _vl_ld_33(projectfiles::kProjectFile);
    const std::string projectsDir = InstallFolderPath("ProjectsDir");
    DWORD uniqueNames = 0;
    VlRegGetUserInfoDW("Settings\\Backup", "UniqueNames", &uniqueNames);
    SYSTEMTIME now;
    m_openProject->localTime(&now);
    const std::string target = BackupFolderOf(InstallFolderPath("ProjectBackupDir"), project, scenario, uniqueNames != 0, now);
    platform::MakeFolders(target);

    if (!PackProjectArchives(projectsDir.c_str(), project, scenario, 1)) {
        m_install->logFile.Write("Backup not made: the project archive could not be packed", 0, __FILE__, "BackupProjectArchive");
        return 0;
    }
    // The archive of the pack just made, moved to the backup folder. A pack leaves its archive
    // flushed to disk, so renaming it there puts it in place whole without writing it again; a
    // backup folder on another file system gets a copy. A move or copy that fails keeps the
    // earlier backup (replaced whole or not at all) and the packed archive.
    const std::string archiveName = std::string(scenario ? scenario : "") + "." +
                                    (CvlOpenMode::IsTemplateMode() ? projectfiles::kTemplateArchiveExtension
                                                                   : projectfiles::kProjectArchiveExtension);
    const std::string source = platform::PathJoin(projectsDir, project, scenario ? scenario : "", archiveName);
    const std::string backup = platform::PathJoin(target, archiveName);
    if (platform::MoveFlushedFile(source, backup))
        return 1;
    std::string error;
    const auto bytes = platform::ReadWholeFile(source, &error);
    if (!bytes || !platform::WriteFileAtomically(backup, *bytes, &error)) {
        m_install->logFile.Write(CString("Backup not made: ") + error.c_str(), 0, __FILE__, "BackupProjectArchive");
        return 0;
    }
    std::remove(source.c_str());
    return 1;
}

// 1 when no reporter program holds the open scenario.
int ZovShell::IsReporterClosed() const
{
    return IsReporterHoldingScenario(GetProjectName(), GetScenarioName()) ? 0 : 1;
}
