// Project archives: packing a scenario folder into its project and data archives, finding and
// extracting them again, clearing the files they hold, and the settings that govern them.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/installsettings.h"

#include "imports/base_object/genericobject.h"
#include "imports/display_name/displaymapper.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_store.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/project.h"
#include "imports/registry/vlregistry.h"
#include "imports/zip/entrypath.h"
#include "imports/zip/zipengine.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr const char* kDefaultCorePatterns = "*.d0?;*.vl?;*.xls;*.dat;*.xml;*.tbl;*.tjq";
// Core files whose pattern holds this go into neither archive: older-layout object files that
// stay in the folder as they are.
constexpr const char* kLooseFilesMarker = "*.d0";
constexpr const char* kSpreadsheetConfigFile = "SP3DIConfig.xlsx";
constexpr const char* kUnitRatesFile = "Unit Rates Input.xlsx";

// A folder argument without the separator it may end with.
std::string FolderArgument(const char* folder)
{
    std::string native = platform::NativePath(folder);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

const char* ProjectArchiveExtension()
{
    return CvlOpenMode::IsTemplateMode() ? projectfiles::kTemplateArchiveExtension
                                         : projectfiles::kProjectArchiveExtension;
}

std::string ArchivePath(const std::string& folder, const char* name, const char* extension)
{
    return platform::PathJoin(folder, std::string(name ? name : "") + "." + extension);
}

// "CoreZipFileTypes" of the user's settings, read as it is stored: the whole text trimmed of
// blanks and of trailing ";", then split at ";". The default list when it is missing or empty.
CStrList CorePatterns()
{
    CString value;
    HKEY key = nullptr;
    const std::string settingsKey = std::string(kVelmarProductKey) + "\\Settings";
    if (RegOpenKeyEx(HKEY_CURRENT_USER, settingsKey.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueEx(key, "CoreZipFileTypes", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            type == REG_SZ && size > 0) {
            std::vector<BYTE> data(size);
            if (RegQueryValueEx(key, "CoreZipFileTypes", nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
                value = CString(reinterpret_cast<const char*>(data.data()));
        }
        RegCloseKey(key);
    }
    value.Trim(" \t");
    value.TrimRight(" \t;");
    if (value.IsEmpty())
        value = kDefaultCorePatterns;
    CStrList patterns;
    patterns.AddTextList(value, ';');
    return patterns;
}

// The estimate plan document of the folder: the file that "DEFAULT" of "EstimatePlanDocument"
// in its "projinfo" names, when that file is in the folder. Empty when there is none.
std::string EstimatePlanDocument(const std::string& folder)
{
    const std::string projinfo = platform::PathJoin(folder, projectfiles::kProjectInfoFile);
    if (!_vl_ld_31(projinfo.c_str()))
        return {};
    CString name;
    CvlGenericObject object(0, projinfo.c_str(), "EstimatePlanDocument");
    object.GetValue("DEFAULT", name);
    _vl_ld_33(projinfo.c_str());
    // A name is a file of this folder; anything that reaches elsewhere is not packed.
    if (name.IsEmpty() || name.FindOneOf("/\\") >= 0 || name == "." || name == "..")
        return {};
    const std::string path = platform::PathJoin(folder, name.str());
    return platform::FileExists(path) ? path : std::string();
}

bool IsLooseFilePattern(const CString& pattern)
{
    return pattern.Find(kLooseFilesMarker) >= 0;
}

int WriteProjectArchive(const std::string& folder, const char* scenario, const CStrList& patterns,
                        const std::string& planDocument, CString& reason)
{
    CvlZipEngine engine(ArchivePath(folder, scenario, ProjectArchiveExtension()).c_str(),
                        CvlZipEngine::kWriteProjectArchive);
    DisplayMapper::Store();
    l_obj_commit(1);
    for (int i = 0; i < patterns.GetCount(); ++i) {
        if (!IsLooseFilePattern(patterns.GetAt(i)))
            engine.AddFile(platform::PathJoin(folder, patterns.GetAt(i).str()).c_str());
    }
    engine.AddFile(platform::PathJoin(folder, kSpreadsheetConfigFile).c_str());
    engine.AddFile(platform::PathJoin(folder, kUnitRatesFile).c_str());
    if (!planDocument.empty())
        engine.AddFile(planDocument.c_str());
    const int written = engine.Zip();
    reason = engine.GetLastErrorText();
    return written;
}

// Everything of the folder and its subfolders but the core files, the lock files, the archives
// and the fixed core files.
int WriteDataArchive(const std::string& folder, const char* scenario, const CStrList& patterns,
                     const std::string& planDocument, CString& reason)
{
    CvlZipEngine engine(ArchivePath(folder, scenario, projectfiles::kDataArchiveExtension).c_str(),
                        CvlZipEngine::kWriteDataArchive);
    engine.AddFile(platform::PathJoin(folder, "*").c_str(), CvlZipEngine::kWithSubfolders);
    for (int i = 0; i < patterns.GetCount(); ++i)
        engine.DeleteFileA(platform::PathJoin(folder, patterns.GetAt(i).str()).c_str());
    // "*.lock" are the locks under which this program's writers take turns in the folder, as
    // "*.lck" are the session locks. They stay out for the same reason: unpacking one would put
    // a new file in place of a lock a writer may hold, and clearing the stored folder would
    // delete it, each letting two writers in at once. The session's state of its working copy
    // (where it is stored, whether it holds what was not stored) is no scenario data either.
    for (const char* excluded : {"*.lck", "*.lock", "*.vzp", "*.vzt", "*.szp", kUnitRatesFile, kSpreadsheetConfigFile,
                                 projmodel::kCacheInfoFile})
        engine.DeleteFileA(platform::PathJoin(folder, excluded).c_str());
    if (!planDocument.empty())
        engine.DeleteFileA(planDocument.c_str());
    engine.AddFile(platform::PathJoin(folder, "output", "*.*").c_str(), CvlZipEngine::kWithSubfolders);
    const int written = engine.Zip();
    reason = engine.GetLastErrorText();
    return written;
}

// The user picks one of several archives of the folder; empty when cancelled.
std::string ChooseArchive(const std::string& folder, const char* extension)
{
    CString filter;
    filter.Format("Text Files (*.%s)|*.%s|All Files (*.*)|*.*||", extension, extension);
    CFileDialog dialog(TRUE, extension, nullptr, OFN_FILEMUSTEXIST, filter);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    dialog.m_ofn.lpstrTitle = "Open";
    return dialog.DoModal() == IDOK ? dialog.GetPathName().str() : std::string();
}

// Offers to give a stored archive of another name the scenario's name in the renaming folder.
void OfferRename(const std::string& renameFolder, const std::string& found, const char* baseName,
                 const char* extension)
{
    if (renameFolder.empty() || !platform::FolderExists(renameFolder))
        return;
    const std::string from = platform::PathJoin(renameFolder, platform::FileNameOf(found));
    const std::string to = ArchivePath(renameFolder, baseName, extension);
    CString question;
    question.Format("The file name should be identical to the scenario name.\nDo you want to change the file "
                    "name from \"%s\" to \"%s\"",
                    from.c_str(), to.c_str());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CopyFile(from.c_str(), to.c_str(), TRUE))
        DeleteFile(from.c_str());
}

// The archive of the folder with the base name, else found by its extension: the only one
// there, or the one the user picks among several. Empty when there is none.
std::string FindArchive(const std::string& folder, const char* baseName, const char* extension,
                        const std::string& renameFolder)
{
    const std::string named = ArchivePath(folder, baseName, extension);
    if (platform::FileExists(named))
        return named;
    const std::vector<std::string> candidates =
        platform::ListFolder(folder, std::string("*.") + extension, platform::ListKind::Files);
    std::string found;
    if (candidates.size() == 1)
        found = platform::PathJoin(folder, candidates.front());
    else if (candidates.size() > 1)
        found = ChooseArchive(folder, extension);
    if (!found.empty())
        OfferRename(renameFolder, found, baseName, extension);
    return found;
}

bool ExtractArchive(const std::string& archive, const std::string& folder, int mode, CString& reason)
{
    CvlZipEngine engine(archive.c_str(), mode);
    // The working copy's session state is the session's: a data archive stored before it was
    // kept out holds the state of the session that stored it.
    engine.LeaveOut(projmodel::kCacheInfoFile);
    const int extracted = engine.Unzip(folder.c_str());
    reason = engine.GetLastErrorText();
    return extracted != 0;
}

bool IsInFolder(const std::string& path, const std::string& folder)
{
    std::error_code error;
    const auto parent = std::filesystem::absolute(path, error).lexically_normal().parent_path();
    const auto expected = std::filesystem::absolute(folder, error).lexically_normal();
    return !error && parent == expected;
}

bool IsArchiveName(const std::string& name)
{
    const CString extension = platform::ExtensionOf(name).c_str();
    for (const char* archive : {".vzp", ".vzt", ".szp"}) {
        if (extension.CompareNoCase(archive) == 0)
            return true;
    }
    return false;
}

// Deletes the files of the folder that the archive holds.
void DeleteFilesOfArchive(const std::string& folder, const std::string& archive)
{
    if (!platform::FileExists(archive))
        return;
    CvlZipEngine engine(archive.c_str(), CvlZipEngine::kList);
    std::vector<CvlZipFileAttributes> entries;
    engine.GetZipFileAttributes(entries);
    for (const CvlZipFileAttributes& entry : entries) {
        const std::string path = ZipEntryPathInside(folder, entry.fileName.str(), nullptr);
        if (!path.empty() && !IsArchiveName(path) && platform::FileExists(path))
            std::remove(path.c_str());
    }
}

// A packed store leaves the archives and the locks (the session's archive lock, the object
// files' lock) in the folder: with nothing else there, no archive has to be opened to find the
// files it holds.
bool ArchiveFolderHoldsOnlyArchives(const std::string& folder)
{
    for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::All)) {
        if (!IsArchiveName(name) && name != projmodel::kArchiveLockFile && name != objfile::kFolderLockFileName)
            return false;
    }
    return true;
}

} // namespace

// Nonzero when location/project/scenario holds a project archive; 0 when an argument is empty.
int ZovShell::HasProjectArchive(const char* location, const char* project, const char* scenario) const
{
    if (!location || !*location || !project || !*project || !scenario || !*scenario)
        return 0;
    const std::string folder = platform::PathJoin(FolderArgument(location), project, scenario);
    const std::string pattern = std::string("*.") + ProjectArchiveExtension();
    return platform::ListFolder(folder, pattern, platform::ListKind::Files).empty() ? 0 : 1;
}

// Packs base/project/scenario: parts 1 the project archive, 2 the data archive. Nonzero on
// success (also for parts 0); 0 without a base folder, without both names, or when an archive
// could not be written (a failed data archive also removes the project archive of this call).
int ZovShell::PackProjectArchives(const char* baseFolder, const char* project, const char* scenario, int parts)
{
    const std::string base = FolderArgument(baseFolder);
    const bool noProject = !project || !*project;
    const bool noScenario = !scenario || !*scenario;
    if (base.empty() || (noProject && noScenario))
        return 0;
    CWaitCursor wait;
    const std::string folder = platform::PathJoin(base, project ? project : "", scenario ? scenario : "");
    const CStrList patterns = CorePatterns();
    const std::string planDocument = EstimatePlanDocument(folder);
    int result = 1;
    CString reason;
    if (parts & 1)
        result = WriteProjectArchive(folder, scenario, patterns, planDocument, reason);
    if ((parts & 2) && result) {
        result = WriteDataArchive(folder, scenario, patterns, planDocument, reason);
        if (!result && (parts & 1))
            std::remove(ArchivePath(folder, scenario, ProjectArchiveExtension()).c_str());
    }
    if (!result)
        m_install->logFile.Write(CString("Archive not written: ") + reason, 0, __FILE__, "PackProjectArchives");
    return result;
}

// Extracts the archives of the folder (named baseName, else the only one there, else the one
// the user picks) into it and deletes them. 1 when done or when there was nothing to extract;
// 0 without a folder, or when an archive could not be extracted completely: then the archives
// stay, the folder is not marked unpacked, and the user is told which archive and why.
// renameFolder (may be empty) is where a stored archive of another name may take baseName.
int ZovShell::UnpackProjectArchives(const char* folder, const char* baseName, const char* renameFolder)
{
    const std::string target = FolderArgument(folder);
    if (target.empty())
        return 0;
    CWaitCursor wait;
    const std::string renameIn = FolderArgument(renameFolder);
    std::vector<std::string> extracted;
    std::string failedArchive;
    CString reason;

    const std::string projectArchive = FindArchive(target, baseName, ProjectArchiveExtension(), renameIn);
    if (!projectArchive.empty()) {
        if (ExtractArchive(projectArchive, target, CvlZipEngine::kReadProjectArchive, reason)) {
            extracted.push_back(projectArchive);
            if (!ProjectOps::IsProjectUnpacked(target.c_str()))
                ftConvertProjectDirectory(target.c_str());
            DisplayMapper::OpenCreate(target.c_str());
        } else {
            failedArchive = projectArchive;
        }
    }
    if (failedArchive.empty()) {
        const std::string dataArchive =
            FindArchive(target, baseName, projectfiles::kDataArchiveExtension, renameIn);
        if (!dataArchive.empty()) {
            if (ExtractArchive(dataArchive, target, CvlZipEngine::kReadDataArchive, reason))
                extracted.push_back(dataArchive);
            else
                failedArchive = dataArchive;
        }
    }

    if (!failedArchive.empty()) {
        // Half a scenario must not open as a whole one: the archives stay for another try.
        std::remove(platform::PathJoin(target, projectfiles::kUnpackedMarker).c_str());
        CString text;
        text.Format("The archive '%s' could not be unpacked completely: %s", failedArchive.c_str(), reason.c_str());
        m_install->logFile.Write(text, 0, __FILE__, "UnpackProjectArchives");
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // An archive the user picked elsewhere is the user's file: only those of the folder go.
    for (const std::string& archive : extracted) {
        if (IsInFolder(archive, target))
            std::remove(archive.c_str());
    }
    return 1;
}

void ZovShell::ProjectOps::DeleteArchivedFiles(const char* folder, const char* scenario)
{
    const std::string target = FolderArgument(folder);
    if (target.empty() || ArchiveFolderHoldsOnlyArchives(target))
        return;
    DeleteFilesOfArchive(target, ArchivePath(target, scenario, ProjectArchiveExtension()));
    DeleteFilesOfArchive(target, ArchivePath(target, scenario, projectfiles::kDataArchiveExtension));
}

int ZovShell::ProjectOps::IsProjectUnpacked(const char* folder)
{
    const std::string target = FolderArgument(folder);
    if (target.empty())
        return 0;
    return platform::FileExists(platform::PathJoin(target, projectfiles::kUnpackedMarker)) ? 1 : 0;
}

int ZovShell::ProjectOps::IsArchiveCompressionOn()
{
    DWORD compression = 1;
    if (VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", "ArchiveInCompressionMode", &compression) && compression == 0)
        return 0;
    return 1;
}

int ZovShell::ProjectOps::CloseObjectFilesForArchive(ZovShell& shell)
{
    _vl_ld_34(projectfiles::kProcessFile);
    _vl_ld_34(projectfiles::kProjectFile);
    _vl_ld_34(projectfiles::kBlockDiagramFile);
    return shell.UnloadUnits();
}

int ZovShell::ProjectOps::ReloadUnitsAfterArchive(ZovShell& shell)
{
    return shell.LoadUnits();
}
