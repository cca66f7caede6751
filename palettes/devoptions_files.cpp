// The library manager's file commands: New, Duplicate and Delete make and remove library files in
// their folder, record their descriptions in the folder's index file and keep the tree in step.
#include "palettes/devoptions.h"

#include "imports/dialogs/librarynamedlg.h"
#include "imports/file_lock/filesafe.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model_editor/libraryeditors.h"
#include "imports/registry/vlregistry.h"
#include "imports/utility/ascob.h"
#include "imports/utility/utility.h"
#include "palettes/devoptionskinds.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDevFilesLockExtension = "lck";
constexpr const char* kDevFilesDefaultName = "Default";
// A five-part library is stored as base.d01 to base.d05; OnDelete counts up to this number to
// remove every part.
constexpr int kDevFilesOldParts = 5;
constexpr const char* kDevFilesObjectExtension = "tjq";
constexpr unsigned kDevFilesLibraryInstance = 10001;

// The format may hold one or two %s; with one, the empty default of the second text goes unused.
void DevFilesTell(const char* format, const std::string& first, const std::string& second = std::string())
{
    CString text;
    text.Format(format, first.c_str(), second.c_str());
    AfxMessageBox(text.c_str(), MB_OK);
}

// Lists the folder's files of one extension as a single text. AskLibraryName hands that text to
// the dialog as it is and splits it into lines for its own check.
std::string DevFilesNamesIn(const std::string& folder, const char* extension)
{
    CString names;
    dir_get_filelist_basename(platform::PathJoin(folder, std::string("*.") + extension).c_str(), names);
    return names.str();
}

// Empty lines are dropped, so a folder without files gives an empty list rather than one blank
// name.
std::vector<std::string> DevFilesSplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Copies a library file of the extension to a new base path, never over a file that is there.
bool DevFilesCopyLibrary(const std::string& sourceBase, const std::string& targetBase, const char* extension)
{
    const std::string ext = std::string(".") + extension;
    if (platform::FileExists(targetBase + ext))
        return false;
    // The object-file layer takes base paths without an extension, while CopyFile needs the full
    // names. TRUE makes CopyFile fail if the target has appeared since the check above.
    if (FSGetFileType(extension) == FS_FILE_TYPE_OBJECT_FILE)
        return ffile_obj_file_copy(sourceBase.c_str(), targetBase.c_str()) != 0;
    return CopyFile((sourceBase + ext).c_str(), (targetBase + ext).c_str(), TRUE) != 0;
}

// A new equipment-model or unit-cost library must record its units, and its file information is
// edited at once (whatever that editor answers, the file stays). A file whose units cannot be
// told is removed again: it would be a library no project can use.
bool DevFilesSetUpCostLibrary(int code, const std::string& base)
{
    // Other kinds need no set-up, which counts as success so that OnNew goes on.
    if (code != kLibraryKindEquipmentModels && code != kLibraryKindUnitCosts)
        return true;
    // The units are worked out from the path alone, so the folder the library is made in matters
    // here.
    const int unitType = GetUnitTypeFromPath(base.c_str());
    if (unitType != kLibraryUnitTypeInchPound && unitType != kLibraryUnitTypeMetric) {
        // Removes the copy OnNew has just made; the false result then makes OnNew report the
        // failure and add no item.
        DeleteFile((base + "." + kDevFilesObjectExtension).c_str());
        return false;
    }
    // Both editors take the units as a flag: 1 for inch-pound, 0 for metric.
    const int inchPound = unitType == kLibraryUnitTypeInchPound ? 1 : 0;
    std::unique_ptr<CvlLibraryUI> info;
    if (code == kLibraryKindEquipmentModels)
        info = std::make_unique<CvlEMLLibraryUI>(kDevFilesLibraryInstance, base.c_str(), inchPound);
    else
        info = std::make_unique<CvlUCLLibraryUI>(kDevFilesLibraryInstance, base.c_str(), inchPound);
    // An editor that is not valid is skipped, and the new library still counts as set up.
    if (info->IsValid())
        info->EditFileInfo(nullptr);
    return true;
}

} // namespace

// Asks for a name and description and creates nothing yet. FALSE covers both a cancelled dialog
// and a refused name, which has already been explained to the user, so callers just return without
// a message of their own.
BOOL CDevOptions::AskLibraryName(const char* title, const std::string& folder, int category, CString& name,
                                 CString& description) const
{
    // The same list serves twice: the dialog receives it, and the name that comes back is checked
    // against it.
    const std::string existing = DevFilesNamesIn(folder, GetLibraryExtension(category));
    if (!zov_dlgs_DevOptions_Duplicate(m_host ? m_host->MainWindow() : nullptr, existing.c_str(), name, description,
                                       title, category))
        return FALSE;
    // The name becomes a file of the folder: a plain name that no file there has yet.
    const CString problem = CLibraryNameDlg::NameProblem(name, DevFilesSplitLines(existing));
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem.c_str(), MB_OK);
        return FALSE;
    }
    return TRUE;
}

// Records a library file that already exists on disk in the index and the tree. The source is the
// folder's node for a new, imported or exported file and the sibling file's node for a duplicate;
// the new node starts as a copy of it. Returns null after telling the user if the tree takes no
// item.
HTREEITEM CDevOptions::InsertLibraryFileItem(HTREEITEM folderItem, const CDevOptionsNode& source, const char* name,
                                             const char* description)
{
    auto node = source.CopyForNewFile();
    // Must run before the level is set to file below. A folder node's path is the folder itself,
    // while a file node's path ends in the file's base name: duplicating Lib\Default as Site gives
    // the folder Lib and then the path Lib\Site. The path carries no extension; users of the node
    // append it.
    const std::string folder = node->level == kDevLevelFile ? platform::FolderOf(node->path.str()) : node->path.str();
    node->level = kDevLevelFile;
    node->path = platform::PathJoin(folder, name).c_str();
    node->description = description ? description : "";
    // The slot is keyed by the file's name, the same text the item shows, which is how OnDelete
    // finds it again.
    ascob_update_slot_value(node->indexFile.c_str(), node->indexRecord.c_str(), name, node->description.c_str());
    const CString workingFolder = GetWorkingFolder(folderItem);
    // Only a folder with a working folder gives its files a working path.
    if (!workingFolder.IsEmpty())
        node->workingPath = platform::PathJoin(workingFolder.str(), name).c_str();
    // The node is handed over to the tree here, so everything that reads or fills it has to come
    // before.
    const HTREEITEM item =
        InsertNodeItem(name, kDevImageFile, kDevImageFileSelected, folderItem, std::move(node), TVI_LAST);
    if (!item)
        DevFilesTell("Can't insert %s to the tree,", name);
    return item;
}

// Selection comes first because the commands act on the selected item. While a project is open the
// new file is only selected, not opened for editing.
void CDevOptions::SelectAndModify(HTREEITEM item)
{
    SelectItem(item);
    if (!IsProjectOpen())
        OnModify();
}

// Makes a new library as a copy of the folder's Default file. It runs on folders only: a file or a
// group has no folder of its own to receive one.
void CDevOptions::OnNew()
{
    const HTREEITEM folderItem = GetSelectedItem();
    const CDevOptionsNode* folderNode = GetNode(folderItem);
    if (!folderNode || folderNode->level == kDevLevelFile || folderNode->level == kDevLevelGroup)
        return;
    const std::string folder = folderNode->path.str();
    const char* extension = GetLibraryExtension(folderNode->category);
    // The installed "Default" may be spelled in any case.
    const std::string defaultFile = platform::FindFileNoCase(folder, std::string(kDevFilesDefaultName) + "." + extension);
    if (defaultFile.empty()) {
        AfxMessageBox("Can't find default. Reinstall the system.", MB_OK);
        return;
    }
    // The copy works on base paths and adds the extension itself.
    const std::string defaultBase = platform::WithExtension(defaultFile, "");
    CString title, name, description;
    title.Format("New[%s]", folderNode->name.c_str());
    if (!AskLibraryName(title.c_str(), folder, folderNode->category, name, description))
        return;
    const std::string base = platform::PathJoin(folder, name.str());
    // The order matters: the set-up edits the copied file, and the short circuit skips it when the
    // copy failed.
    if (!DevFilesCopyLibrary(defaultBase, base, extension) || !DevFilesSetUpCostLibrary(folderNode->typeCode, base)) {
        DevFilesTell("Fail to create new file %s.", name.str());
        return;
    }
    if (const HTREEITEM item = InsertLibraryFileItem(folderItem, *folderNode, name.c_str(), description.c_str()))
        SelectAndModify(item);
}

void CDevOptions::OnDuplicate()
{
    const HTREEITEM sourceItem = GetSelectedItem();
    const CDevOptionsNode* source = GetNode(sourceItem);
    if (!source || source->level != kDevLevelFile || IsProjectOpen())
        return;
    const char* extension = GetLibraryExtension(source->category);
    const std::string itemText = GetItemText(sourceItem).str();
    // The tree can be out of step with the disk. Whatever the user answers, the command ends here,
    // since there is no file to copy and a refresh changes the tree the source came from.
    if (!LibraryFileExists(*source)) {
        CString text;
        text.Format("File %s doesn't exist, Do you want to refresh tree?", itemText.c_str());
        if (AfxMessageBox(text.c_str(), MB_YESNO) == IDYES)
            RefreshTree();
        return;
    }
    const std::string folder = platform::FolderOf(source->path.str());
    CString title, name, description;
    title.Format("Duplicate %s file based on %s", source->name.c_str(), platform::FileNameOf(source->path.str()).c_str());
    if (!AskLibraryName(title.c_str(), folder, source->category, name, description))
        return;
    // The node's path is already a base path, so it goes to the copy unchanged.
    if (!DevFilesCopyLibrary(source->path.str(), platform::PathJoin(folder, name.str()), extension)) {
        DevFilesTell("Fail to duplicate %s file %s.", source->name.str(), itemText);
        return;
    }
    // The duplicate is listed beside its source, under the same parent.
    const HTREEITEM parent = GetParentItem(sourceItem);
    if (const HTREEITEM item = InsertLibraryFileItem(parent, *source, name.c_str(), description.c_str()))
        SelectAndModify(item);
}

// Removes the selected library in the order file, index slot, tree item, after the offer,
// confirmation and lock checks have passed.
void CDevOptions::OnDelete()
{
    const HTREEITEM item = GetSelectedItem();
    if (!IsDeleteOffered(item))
        return;
    // The question is asked unless the user's setting can be read and is 0; a missing setting
    // counts as 1.
    DWORD confirm = 1;
    if (!VlRegGetUserInfoDW("Settings\\Confirmation", "Delete Library", &confirm) || confirm != 0)
        if (AfxMessageBox("Delete the selected library file?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    const CDevOptionsNode* node = GetNode(item);
    const char* extension = GetLibraryExtension(node->category);
    const int type = FSGetFileType(extension);
    // Without a known file type there is no telling which files make up the library, so nothing is
    // removed.
    if (type == FS_FILE_TYPE_NONE)
        return;
    const std::string itemText = GetItemText(item).str();
    const std::string base = node->path.str();
    // The lock belongs to the full file name, so the extension is added to the node's base path.
    const CvlFileSafe guard((base + "." + extension).c_str(), FS_FILE_TYPE_PLAIN, kDevFilesLockExtension);
    // The user's own lock is tested first so that it gets its own message: close the file, rather
    // than wait for someone else.
    if (guard.IsLockedByMyUsrName()) {
        DevFilesTell("%s is open. Close it first.", itemText);
        return;
    }
    if (guard.IsLocked()) {
        DevFilesTell("%s is currently used by another user. Can't delete it.", itemText);
        return;
    }
    if (type == FS_FILE_TYPE_FIVE_PARTS) {
        for (int part = 1; part <= kDevFilesOldParts; ++part)
            DeleteFile((base + ".d0" + std::to_string(part)).c_str());
    } else {
        DeleteFile((base + "." + extension).c_str());
    }
    // Uses the node's index fields, so it has to come before the item is deleted.
    ascob_delete_slot(node->indexFile.c_str(), node->indexRecord.c_str(), itemText.c_str());
    DeleteItem(item);
}
