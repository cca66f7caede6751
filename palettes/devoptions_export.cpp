// Exporting a project's specification file into a user library: the library of the code (the
// folder of the tree that holds its "Default" file) receives a copy under a name the user gives,
// and the tree lists the new file there.
#include "palettes/devoptions.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "palettes/devoptionskinds.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kExportDefaultName = "default";
constexpr const char* kExportObjectFileExtension = "tjq";
constexpr const char* kExportPlaceSeparator = "\\";
// Codes of accounts are kept under their library file's name.
constexpr int kExportCodeOfAccountsCode = 2220;

void TellExportFailure(const char* format, const std::string& subject = std::string())
{
    CString text;
    text.Format(format, subject.c_str());
    AfxMessageBox(text.c_str(), MB_OK);
}

bool IsPerSimulatorKind(int code)
{
    return code == kLibraryKindComponentMaps || code == kLibraryKindUnitsOfMeasure;
}

// The sub-folder the tree lists the simulator's files from: none for a simulator without one.
bool ExportSimulatorSubFolder(int simulatorType, CString& subFolder)
{
    for (const LibrarySimulator& simulator : LibrarySimulators()) {
        if (simulator.type != simulatorType)
            continue;
        if (!CvlZOVLib::GetSimSubDirOfType(simulator.type, subFolder))
            subFolder.Empty();
        return true;
    }
    return false;
}

// An indexing refers to its code of accounts by the library file's name, and the indexing check
// compares that name with the code's table name: the library copy takes its file's name.
void NameAccountsAfterLibraryFile(const std::string& path, const std::string& name)
{
    CvlFlatFile accounts(path);
    if (accounts.IsValid() && accounts.SetTableName(name.c_str()))
        accounts.Write();
}

// Copies the source into the library folder under the name, never over a file that is there.
bool ExportCopy(const std::string& source, const std::string& target, const std::string& extension)
{
    if (extension != kExportObjectFileExtension)
        return CopyFile(source.c_str(), (target + "." + extension).c_str(), TRUE) != 0;
    if (platform::FileExists(target + projectfiles::kObjectFileExtension))
        return false;
    // A file the program holds is written back first, so the library gets what the user sees.
    const std::string sourceBase = platform::WithExtension(source, "");
    const bool loaded = _vl_ld_57(sourceBase.c_str()) != 0;
    if (loaded)
        _vl_ld_34(sourceBase.c_str());
    const bool copied = ffile_obj_file_copy(sourceBase.c_str(), target.c_str()) != 0;
    if (loaded)
        _vl_ld_32(sourceBase.c_str());
    return copied;
}

// The item of the kind's file at path (any case). The simulators without a sub-folder list the
// same files: for a simulator's kinds, only the simulator's own branch counts.
HTREEITEM ExportFindDefaultBelow(const CDevOptions& tree, HTREEITEM item, int code, int simulatorType,
                                 const std::string& path)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        const CDevOptionsNode* node = tree.GetNode(item);
        if (node && node->level == kDevLevelFile && node->typeCode == code &&
            (!IsPerSimulatorKind(code) || node->simulatorType == simulatorType) &&
            node->path.CompareNoCase(path.c_str()) == 0)
            return item;
        if (const HTREEITEM below = ExportFindDefaultBelow(tree, tree.GetChildItem(item), code, simulatorType, path))
            return below;
    }
    return nullptr;
}

} // namespace

HTREEITEM CDevOptions::FindDefaultFolderItem(int code, int metric, int simulatorType) const
{
    // A simulator's maps and units have no library without a simulator.
    CString subFolder;
    if (IsPerSimulatorKind(code) && !ExportSimulatorSubFolder(simulatorType, subFolder))
        return nullptr;
    CString folder;
    if (!CvlZOVLib::GetConfigLibDir(code, metric, subFolder.IsEmpty() ? nullptr : subFolder.c_str(), folder))
        return nullptr;
    const std::string defaultFile = platform::PathJoin(folder.str(), kExportDefaultName);
    const HTREEITEM item = ExportFindDefaultBelow(*this, GetRootItem(), code, simulatorType, defaultFile);
    return item ? GetParentItem(item) : nullptr;
}

CString CDevOptions::GetItemPlace(HTREEITEM item) const
{
    std::vector<std::string> texts;
    for (; item; item = GetParentItem(item))
        texts.insert(texts.begin(), GetItemText(item).str());
    std::string place;
    for (const std::string& text : texts)
        place += (place.empty() ? "" : kExportPlaceSeparator) + text;
    return place.c_str();
}

int CDevOptions::ExportToLibrary(CDevOptions* tree, int code, const char* path, int metric, int simulatorType,
                                 CString* name)
{
    if (!path || !*path)
        return 0;
    if (tree)
        tree->FillOnce();
    const HTREEITEM folderItem = tree ? tree->FindDefaultFolderItem(code, metric, simulatorType) : nullptr;
    if (!folderItem) {
        if (IsPerSimulatorKind(code) && simulatorType == 0)
            TellExportFailure(
                "Simulator type must be specified first in order to \nexport this type of specification.");
        else
            TellExportFailure("Can not find library to receive this type of specification.");
        return 0;
    }
    return tree->ExportIntoFolder(folderItem, path, name);
}

int CDevOptions::ExportIntoFolder(HTREEITEM folderItem, const char* path, CString* name)
{
    const CDevOptionsNode& folderNode = *GetNode(folderItem);
    const std::string extension = GetLibraryExtension(folderNode.category);
    std::string source = platform::NativePath(path);
    if (platform::ExtensionOf(source).empty())
        source += "." + extension;
    if (!platform::FileExists(source)) {
        TellExportFailure("File %s doesn't exist.", source);
        return 0;
    }
    const std::string folder = folderNode.path.str();
    CString title, given, description;
    title.Format("Duplicate %s file based on %s", folderNode.name.c_str(), platform::BaseNameOf(source).c_str());
    if (!AskLibraryName(title.c_str(), folder, folderNode.category, given, description))
        return 0;
    const std::string target = platform::PathJoin(folder, given.str());
    // A copy that did not happen is no new library file: no item, and the user is told.
    if (!ExportCopy(source, target, extension)) {
        TellExportFailure("The file could not be copied into the library as %s.", given.str());
        return 0;
    }
    if (folderNode.typeCode == kExportCodeOfAccountsCode)
        NameAccountsAfterLibraryFile(target + "." + extension, given.str());
    const HTREEITEM item = InsertLibraryFileItem(folderItem, folderNode, given.c_str(), description.c_str());
    if (!item)
        return 0;
    SelectItem(item);
    CString done;
    done.Format("\"%s\" is successfully created at library \n\"%s\".", given.c_str(), GetItemPlace(folderItem).c_str());
    AfxMessageBox(done.c_str(), MB_OK);
    if (name)
        *name = given;
    return 1;
}
