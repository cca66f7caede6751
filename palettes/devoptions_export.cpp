// Exporting a project's specification file into a user library: the library of the code (the
// folder that holds its "default" file) receives a copy under a name the user gives.
#include "palettes/devoptions.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "palettes/dlgbridge.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <string>

namespace {

constexpr int kLibraryNameLength = 64;
// The simulator's units of measure and component maps have a library per simulator.
constexpr int kUnitsOfMeasureCode = 2505;
constexpr int kComponentMapCode = 2605;
// Codes of accounts are kept in their library as ".COA" files, whatever the project calls them.
constexpr int kCodeOfAccountsCode = 2220;
constexpr const char* kCodeOfAccountsExtension = ".COA";

void TellExportFailure(const char* format, const std::string& subject = std::string())
{
    CString text;
    text.Format(format, subject.c_str());
    AfxMessageBox(text.c_str(), MB_OK);
}

// The library folder of the code, or empty (the user told why).
std::string LibraryFolderOf(int code, int metric, int simulatorType)
{
    const bool perSimulator = code == kUnitsOfMeasureCode || code == kComponentMapCode;
    if (perSimulator && simulatorType == 0) {
        TellExportFailure("Simulator type must be specified first in order to \nexport this type of specification.");
        return std::string();
    }
    CString simulatorFolder;
    if (perSimulator)
        CvlZOVLib::GetSimSubDirOfType(simulatorType, simulatorFolder);
    CString folder;
    if (!CvlZOVLib::GetConfigLibDir(code, metric, simulatorFolder.c_str(), folder) || !platform::FolderExists(folder.str())) {
        TellExportFailure("Can not find library to receive this type of specification.");
        return std::string();
    }
    return folder.str();
}

bool IsPlainLibraryName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// An indexing refers to its code of accounts by the library file's name, and the indexing check
// compares that name with the code's table name: the library copy takes its file's name.
void NameAccountsAfterLibraryFile(const std::string& path, const std::string& name)
{
    CvlFlatFile accounts(path);
    if (accounts.IsValid() && accounts.SetTableName(name.c_str()))
        accounts.Write();
}

} // namespace

int CDevOptions::ExportToLibrary(CDevOptions*, int code, const char* path, int metric, int simulatorType, CString* name)
{
    if (!path || !*path)
        return 0;
    const std::string folder = LibraryFolderOf(code, metric, simulatorType);
    if (folder.empty())
        return 0;
    const std::string source = platform::NativePath(path);
    const std::string extension = platform::ExtensionOf(source);
    const bool objectFile = extension.empty();
    if (!platform::FileExists(objectFile ? source + projectfiles::kObjectFileExtension : source)) {
        TellExportFailure("File %s doesn't exist.", source);
        return 0;
    }
    CString title;
    title.Format("Duplicate %s file based on %s", platform::FileNameOf(folder).c_str(),
                 platform::WithExtension(platform::FileNameOf(source), "").c_str());
    CString chosen;
    if (!dlgbridge_get_value(title.c_str(), "Name", kLibraryNameLength, chosen))
        return 0;
    const std::string given = chosen.Trim().str();
    if (!IsPlainLibraryName(given)) {
        TellExportFailure("%s is not a valid library file name.", given);
        return 0;
    }
    const std::string target = platform::PathJoin(folder, given);
    const std::string libraryExtension = code == kCodeOfAccountsCode ? kCodeOfAccountsExtension : extension;
    if (platform::FileExists(objectFile ? target + projectfiles::kObjectFileExtension : target + libraryExtension)) {
        TellExportFailure("The library already has a file %s.", given);
        return 0;
    }
    bool copied = false;
    if (objectFile) {
        // A file the program holds is written back first, so the library gets what the user sees.
        const bool loaded = _vl_ld_57(source.c_str()) != 0;
        if (loaded)
            _vl_ld_34(source.c_str());
        copied = ffile_obj_file_copy(source.c_str(), target.c_str()) != 0;
        if (loaded)
            _vl_ld_32(source.c_str());
    } else {
        copied = CopyFile(source.c_str(), (target + libraryExtension).c_str(), TRUE) != 0;
    }
    if (!copied) {
        TellExportFailure("The file could not be copied into the library as %s.", given);
        return 0;
    }
    if (code == kCodeOfAccountsCode)
        NameAccountsAfterLibraryFile(target + libraryExtension, given);
    CString done;
    done.Format("\"%s\" is successfully created at library \n\"%s\".", given.c_str(), folder.c_str());
    AfxMessageBox(done.c_str(), MB_OK | MB_ICONINFORMATION);
    if (name)
        *name = given.c_str();
    return 1;
}
