// Building the library manager's tree: kinds, groups, simulator and units folders, library files
// with their descriptions and lock state, and the properties page of the selected item.
#include "palettes/devoptions.h"

#include "imports/base_object/baseobject.h"
#include "imports/file_lock/filesafe.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/object_file/object_file.h"
#include "imports/grid_spec/gridspec_frame.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/utility/ascob.h"
#include "imports/utility/utility.h"
#include "palettes/devoptionskinds.h"
#include "palettes/htmltext.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "resources/library_manager_resources.h"
#include "resources/resource_ids.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

IMPLEMENT_DYNAMIC(CDevOptionsNode, CObject)
IMPLEMENT_DYNAMIC(CDevOptions, CTreeCtrl)

BEGIN_MESSAGE_MAP(CDevOptions, CTreeCtrl)
ON_WM_CREATE()
ON_WM_SHOWWINDOW()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_CONTEXTMENU()
ON_NOTIFY_REFLECT(NM_RCLICK, &CDevOptions::OnRclick)
ON_COMMAND(resources::ID_LIBRARY_NEW, &CDevOptions::OnNew)
ON_COMMAND(resources::ID_LIBRARY_MODIFY, &CDevOptions::OnModify)
ON_COMMAND(resources::ID_LIBRARY_DUPLICATE, &CDevOptions::OnDuplicate)
ON_COMMAND(resources::ID_LIBRARY_DELETE, &CDevOptions::OnDelete)
ON_COMMAND(resources::ID_LIBRARY_IMPORT, &CDevOptions::OnImport)
ON_COMMAND(resources::ID_LIBRARY_REFRESH, &CDevOptions::OnRefresh)
ON_COMMAND(resources::ID_LIBRARY_CALIBRATE, &CDevOptions::OnCalibrate)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CDevOptions::OnSelchanged)
ON_NOTIFY_REFLECT(TVN_DELETEITEM, &CDevOptions::OnDeleteItem)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CDevOptions::OnDblclk)
ON_NOTIFY_REFLECT(TVN_KEYDOWN, &CDevOptions::OnKeyDown)
END_MESSAGE_MAP()

namespace {

// The size of the buffers that receive folder and product texts from the registry.
constexpr int kDevPathLength = 260;
// The timer that lists the libraries once a shown tree is still shown when the program is idle.
constexpr UINT_PTR kFillTimerId = 0x4C46;
constexpr const char* kDevPageName = "VlProperties.htm";
constexpr const char* kDevIgnoreRecordId = "Ignore record ID";
constexpr const char* kDevWorkingDataFolder = "Data";
constexpr const char* kDevDefaultName = "Default";
constexpr const char* kDevBackupFolder = "Backup";
// An old object file is a set of five files, ".d01" to ".d05"; the number is also the extension of
// the part handed to the converter.
constexpr int kDevOldObjectParts = 5;
constexpr const char* kDevLockExtension = "lck";

constexpr const char* kDevNamePiece = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> %s: %s </FONT> </B> <BR><BR>\n";
constexpr const char* kDevDescriptionPiece = "<B> <FONT SIZE=1 FACE=\"ARIAL\"> %s </FONT> </B> <BR><BR>\n";
// Takes three texts in this order: user, computer and time of the lock.
constexpr const char* kDevLockPiece =
    "<B> <FONT SIZE=1 FACE=\"ARIAL\"> \t\t\t\t\tUser Name: %s <BR>\n \t\t\t\t\tComputer: %s <BR>\n"
    " \t\t\t\t\tLocked Time: %s <BR>\n \t\t\t\t\t</FONT> </B> <BR><BR>\n";

CDevOptions* g_libraryManager = nullptr;

// Turns "/lib//" into "/lib" but leaves a lone "/" alone, since cutting that would turn the root
// into an empty path.
std::string DevWithoutTrailingSeparators(std::string folder)
{
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

bool DevSameNoCase(const std::string& a, const std::string& b)
{
    return CString(a).CompareNoCase(b.c_str()) == 0;
}

// A file node's path has no extension; the category supplies it, so a node needs both fields set
// before its file can be named.
std::string DevLibraryFileOf(const CDevOptionsNode& node)
{
    return node.path.str() + "." + CDevOptions::GetLibraryExtension(node.category);
}

} // namespace

std::unique_ptr<CDevOptionsNode> CDevOptionsNode::CopyForNewFile() const
{
    auto copy = std::make_unique<CDevOptionsNode>();
    copy->typeCode = typeCode;
    copy->simulatorType = simulatorType;
    copy->level = level;
    copy->name = name;
    copy->path = path;
    copy->indexFile = indexFile;
    copy->indexRecord = indexRecord;
    copy->description = description;
    copy->category = category;
    return copy;
}

CDevOptions::CDevOptions(ZovShell* shell) : m_shell(shell)
{
    g_libraryManager = this;
    // Stale lock files go before the first fill, so that they don't show up as locked libraries in
    // the tree.
    RemoveOwnLockFiles();
}

CDevOptions::~CDevOptions()
{
    // Every edit still in progress gives its lock back, its working copy dropped, so no lock
    // outlives the tree.
    for (std::unique_ptr<CvlFileSafe>& held : m_heldLocks) {
        held->Rollback();
        held->Unlock();
    }
    m_heldLocks.clear();
    // The nodes are freed by OnDeleteItem, so the items must go while this object is still a
    // CDevOptions that gets the notification. After OnDestroy there is no window left, and the
    // nodes went with it.
    if (GetSafeHwnd())
        DeleteAllNodes();
    // Only the registered tree clears the pointer; if a newer one has registered itself in the
    // meantime, it stays current.
    if (g_libraryManager == this)
        g_libraryManager = nullptr;
}

CDevOptions* CDevOptions::GetCurrent()
{
    return g_libraryManager;
}

void CDevOptions::SetHost(std::unique_ptr<DevOptionsHost> host)
{
    m_host = std::move(host);
}

bool CDevOptions::IsProjectOpen() const
{
    return m_host && m_host->IsProjectOpen();
}

bool CDevOptions::HasEdition(LibraryEdition edition) const
{
    return m_host && m_host->HasEdition(edition);
}

int CDevOptions::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    resources::RegisterLibraryManagerMenu();
    m_images.Create(16, 16, ILC_MASK | ILC_COLOR24, resources::kLibraryManagerImageCount, 0);
    // The DevOptionsImage values are used as indexes into this list, so the order of the images
    // and that enum must agree.
    resources::AddLibraryManagerImages(m_images);
    SetImageList(&m_images, TVSIL_NORMAL);
    // The libraries are listed when the tree is first seen: behind another palette's tab it
    // costs nothing at start-up.
    return 0;
}

void CDevOptions::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CTreeCtrl::OnShowWindow(bShow, nStatus);
    // Listed once the program is idle with the tree still in front: the palettes are made one
    // after another at start-up, each brought forward as its tab is added, and only the last
    // tab in front is seen.
    if (bShow && !m_filled && GetSafeHwnd())
        SetTimer(kFillTimerId, 0);
}

void CDevOptions::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFillTimerId) {
        CTreeCtrl::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until it is killed, and this one is needed for a single shot. If the
    // tree is hidden by now, m_filled stays false and the next OnShowWindow starts the timer
    // again.
    KillTimer(kFillTimerId);
    if (IsWindowVisible())
        FillOnce();
}

void CDevOptions::FillOnce()
{
    if (!m_filled && GetSafeHwnd())
        FillTree();
}

void CDevOptions::OnDestroy()
{
    // The items are deleted while the window still exists and can get TVN_DELETEITEM, which frees
    // their nodes. The image list is detached before it is deleted, so the control never refers to
    // a dead list.
    DeleteAllNodes();
    SetImageList(nullptr, TVSIL_NORMAL);
    m_images.DeleteImageList();
    CTreeCtrl::OnDestroy();
}

void CDevOptions::DeleteAllNodes()
{
    DeleteAllItems();
    // GroupItem keeps these two handles between calls. Left set, they would make the next fill
    // hang its kinds under items that no longer exist.
    m_costLibrariesItem = m_customerFilesItem = nullptr;
}

void CDevOptions::OnDeleteItem(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    // Each item owns its node; it goes with the item.
    delete reinterpret_cast<CDevOptionsNode*>(reinterpret_cast<NMTREEVIEW*>(notify)->itemOld.lParam);
}

// The pointer stays owned by the item and is valid only until that item is deleted, so don't keep
// it across RefreshTree.
CDevOptionsNode* CDevOptions::GetNode(HTREEITEM item) const
{
    return item ? reinterpret_cast<CDevOptionsNode*>(GetItemData(item)) : nullptr;
}

HTREEITEM CDevOptions::InsertNodeItem(const char* text, int image, int selectedImage, HTREEITEM parent,
                                      std::unique_ptr<CDevOptionsNode> node, HTREEITEM after)
{
    // When the insertion fails, node is still held by the unique_ptr and is freed on return.
    const HTREEITEM item = InsertItem(text, image, selectedImage, parent, after);
    if (!item)
        return nullptr;
    node->treeItem = item;
    // From here the item owns the node, and OnDeleteItem deletes it. The data is set before the
    // handle is returned, so callers can at once use the item as a parent whose node is looked up.
    SetItemData(item, reinterpret_cast<DWORD_PTR>(node.release()));
    return item;
}

BOOL CDevOptions::IsKindShown(int code) const
{
    char product[kDevPathLength] = {};
    // Without a product name no kind is shown at all, and the tree stays empty.
    if (!VlRegGetProductName(product, sizeof product))
        return FALSE;
    LibraryKindFlags flags;
    flags.zov = HasEdition(LibraryEdition::Zov);
    flags.tqn = HasEdition(LibraryEdition::TQN);
    return IsLibraryKindShownFor(code, product, flags) ? TRUE : FALSE;
}

const char* CDevOptions::GetLibraryExtension(int category)
{
    return LibraryExtensionOfCategory(category);
}

void CDevOptions::FillTree()
{
    // The page lies in the user's clipboard folder when that can be written, else in the
    // system's temporary folder.
    char clipboard[kDevPathLength] = {};
    std::string pageFolder;
    if (VlRegGetUserInfo("InstallDir", "ClipboardDir", clipboard, sizeof clipboard))
        pageFolder = DevWithoutTrailingSeparators(clipboard);
    // An unset, missing or write-protected clipboard folder all end here; the page must be both
    // written and read back, hence the two access bits.
    if (pageFolder.empty() || ::access(pageFolder.c_str(), R_OK | W_OK) != 0)
        pageFolder = DevWithoutTrailingSeparators(platform::TempFolder());
    m_pagePath = platform::PathJoin(pageFolder, kDevPageName).c_str();

    // Items are appended by default, so the order of this table is the order in the tree.
    for (const LibraryKind& kind : LibraryKinds()) {
        if (!IsKindShown(kind.code))
            continue;
        if (kind.layout == LibraryLayout::SingleItem)
            AddSingleItem(kind.code);
        else
            AddKind(kind.code);
    }
    // Set last: ShowProperties does nothing while this is false, so selection changes during the
    // first fill write no page. A refresh leaves it true.
    m_filled = true;
}

HTREEITEM CDevOptions::GroupItem(int group)
{
    // A reference to the member, so the handle stored below is found again by the next kind of the
    // same group. Any group other than the cost libraries is taken as the customer files.
    HTREEITEM& item = group == static_cast<int>(LibraryGroup::CostLibraries) ? m_costLibrariesItem : m_customerFilesItem;
    if (!item) {
        auto node = std::make_unique<CDevOptionsNode>();
        // The group's node gets no path, so GetWorkingFolder passes over it and the group adds no
        // folder to the working copies.
        node->level = kDevLevelGroup;
        const char* text = group == static_cast<int>(LibraryGroup::CostLibraries) ? kCostLibrariesText
                                                                                   : kCustomerExternalFilesText;
        item = InsertNodeItem(text, kDevImageFolder, kDevImageFolderSelected, TVI_ROOT, std::move(node));
    }
    return item;
}

void CDevOptions::AddKind(int code)
{
    // The result is used without a test, so code must be one that the table of kinds holds;
    // FillTree passes only such codes.
    const LibraryKind& kind = *FindLibraryKind(code);
    const std::string installFolder = vlreg::InstallFolder(kind.installFolder);
    // A pattern on the stack: the nodes of the kind, its simulators and its units are copies of it
    // with a few fields replaced, so a field set here reaches all of them.
    CDevOptionsNode folder;
    folder.typeCode = code;
    folder.path = installFolder.c_str();
    // With no install folder the index path stays empty, where joining would give a bare file
    // name.
    if (!installFolder.empty())
        folder.indexFile = platform::PathJoin(installFolder, kind.indexFile).c_str();
    folder.indexRecord = kind.indexRecord;
    folder.level = kDevLevelKind;
    folder.category = kind.category;
    folder.name = kind.treeText;

    // A group's item is made when its first shown kind arrives, so a group without shown kinds
    // never appears.
    const HTREEITEM parent = kind.group == LibraryGroup::Root ? TVI_ROOT : GroupItem(static_cast<int>(kind.group));
    auto kindNode = std::make_unique<CDevOptionsNode>(folder);
    const HTREEITEM kindItem =
        InsertNodeItem(kind.treeText, kDevImageFolder, kDevImageFolderSelected, parent, std::move(kindNode));
    if (!kindItem)
        return;
    if (kind.layout != LibraryLayout::PerSimulator) {
        AddUnitsAndFiles(kindItem, folder, CString());
        return;
    }
    for (const LibrarySimulator& simulator : LibrarySimulators()) {
        CString subFolder;
        CString simulatorFolder = installFolder.c_str();
        // The folder goes by the simulator's type: the branch texts are not all names the
        // project-model library knows, and a branch it did not know would list the kind's own
        // folder a second time while the simulator's folder stayed under no branch.
        if (CvlZOVLib::GetSimSubDirOfType(simulator.type, subFolder) && !subFolder.IsEmpty())
            simulatorFolder = platform::PathJoin(installFolder, subFolder.str()).c_str();
        else
            subFolder.Empty();
        CDevOptionsNode branch = folder;
        branch.path = simulatorFolder;
        branch.indexFile = platform::PathJoin(simulatorFolder.str(), kind.indexFile).c_str();
        // The type is handed down to every units folder and file below this branch through the
        // copies of the node.
        branch.simulatorType = simulator.type;
        branch.level = kDevLevelSimulator;
        const HTREEITEM simulatorItem = InsertNodeItem(simulator.text, kDevImageFolder, kDevImageFolderSelected,
                                                       kindItem, std::make_unique<CDevOptionsNode>(branch));
        if (simulatorItem)
            AddUnitsAndFiles(simulatorItem, branch, subFolder);
    }
}

void CDevOptions::AddUnitsAndFiles(HTREEITEM parent, const CDevOptionsNode& folder, const CString& subFolder)
{
    const LibraryKind& kind = *FindLibraryKind(folder.typeCode);
    // A kind without simulators, or a simulator without a known folder, passes null here and not
    // an empty text.
    const char* sub = subFolder.IsEmpty() ? nullptr : subFolder.c_str();
    if (!kind.units) {
        CString files;
        // A kind without units has a single folder, asked for with metric 1; its files hang
        // directly under parent, with no units level between.
        if (CvlZOVLib::GetConfigLibDir(kind.code, 1, sub, files)) {
            CDevOptionsNode filesFolder = folder;
            filesFolder.path = files;
            filesFolder.indexFile = platform::PathJoin(files.str(), kind.indexFile).c_str();
            AddLibraryFiles(parent, filesFolder);
        }
        return;
    }
    constexpr const char* kUnitsTexts[] = {"Inch-Pound", "Metric"};
    // The counter is both the index of the text and the units argument: 0 gives "Inch-Pound", 1
    // gives "Metric". Units whose folder isn't found get no item.
    for (int metric = 0; metric <= 1; ++metric) {
        CString units;
        if (!CvlZOVLib::GetConfigLibDir(kind.code, metric, sub, units))
            continue;
        CDevOptionsNode unitsFolder = folder;
        unitsFolder.path = units;
        unitsFolder.indexFile = platform::PathJoin(units.str(), kind.indexFile).c_str();
        unitsFolder.level = kDevLevelUnits;
        const HTREEITEM unitsItem = InsertNodeItem(kUnitsTexts[metric], kDevImageFolder, kDevImageFolderSelected,
                                                   parent, std::make_unique<CDevOptionsNode>(unitsFolder));
        if (unitsItem)
            AddLibraryFiles(unitsItem, unitsFolder);
    }
}

// Adds one item per library file of the folder and answers the last one added, or null when the
// folder is empty or unset. Parent must already carry its node, because the working folder is
// worked out from the nodes above.
HTREEITEM CDevOptions::AddLibraryFiles(HTREEITEM parent, const CDevOptionsNode& folderNode)
{
    const std::string folder = DevWithoutTrailingSeparators(folderNode.path.str());
    if (folder.empty())
        return nullptr;
    const std::string extension = GetLibraryExtension(folderNode.category);
    // Conversion comes before the listing, so that whatever it puts into the folder is listed in
    // this same pass.
    if (extension == "tjq")
        ConvertOldObjectFiles(folder);
    CString names;
    dir_get_filelist_basename(platform::PathJoin(folder, "*." + extension).c_str(), names);
    const std::string workingFolder = GetWorkingFolder(parent).str();
    // The folder's index is read once for all its files. A missing index is made by the first
    // description written into it: an empty file would be no index the utility library reads.
    std::map<std::string, std::string> descriptions;
    ascob_get_record_values(folderNode.indexFile.c_str(), folderNode.indexRecord.c_str(), descriptions);
    // Only a file with a lock file beside it can be locked: the folder's lock files are listed
    // once instead of probing every file.
    std::set<std::string> lockNames;
    // Names are compared in upper case, so "pumps.LCK" or "Pumps.lck" beside "PUMPS" still counts,
    // provided the listing itself returns it.
    for (const std::string& lock : platform::ListFolder(folder, std::string("*.") + kDevLockExtension))
        lockNames.insert(CString(platform::BaseNameOf(lock)).MakeUpper().str());
    HTREEITEM last = nullptr;
    std::string all = names.str();
    for (std::size_t start = 0; start < all.size();) {
        // The last name has no newline after it: find then gives npos, which min turns into the
        // length. "a\n\nb" yields "a", an empty name that is skipped, and "b", and start ends at
        // 5, past the length of 4.
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::string name = all.substr(start, end - start);
        start = end + 1;
        if (name.empty())
            continue;
        auto node = std::make_unique<CDevOptionsNode>();
        node->typeCode = folderNode.typeCode;
        node->simulatorType = folderNode.simulatorType;
        node->level = kDevLevelFile;
        node->path = platform::PathJoin(folder, name).c_str();
        node->category = folderNode.category;
        node->indexFile = folderNode.indexFile;
        node->indexRecord = folderNode.indexRecord;
        node->name = folderNode.name;
        if (!workingFolder.empty())
            node->workingPath = platform::PathJoin(workingFolder, name).c_str();
        if (const auto described = descriptions.find(name); described != descriptions.end())
            node->description = described->second.c_str();
        // The default library is put at the top whatever its place in the listing; the others
        // follow in listing order.
        const HTREEITEM position = DevSameNoCase(name, kDevDefaultName) ? TVI_FIRST : TVI_LAST;
        const bool mayBeLocked = lockNames.count(CString(name).MakeUpper().str()) != 0;
        // Must be worked out before the node is moved into InsertNodeItem below. IsLibraryLocked
        // has the final word, as a lock file alone doesn't prove that the lock is held.
        const bool locked = mayBeLocked && IsLibraryLocked(*node);
        const HTREEITEM item = InsertNodeItem(name.c_str(), locked ? kDevImageLocked : kDevImageFile,
                                              locked ? kDevImageLockedSelected : kDevImageFileSelected, parent,
                                              std::move(node), position);
        if (item)
            last = item;
    }
    return last;
}

void CDevOptions::ConvertOldObjectFiles(const std::string& folder)
{
    // The first part stands for the whole set, so each old object file is found once and not five
    // times.
    const std::vector<std::string> firstParts = platform::ListFolder(folder, "*.d01");
    if (firstParts.empty())
        return;
    const std::string backup = platform::PathJoin(folder, kDevBackupFolder);
    platform::MakeFolders(backup);
    for (const std::string& first : firstParts) {
        const std::string base = platform::BaseNameOf(first);
        for (int part = 1; part <= kDevOldObjectParts; ++part) {
            const std::string name = base + ".d0" + std::to_string(part);
            // The last argument FALSE lets the copy replace an earlier backup of the same name.
            // All five parts are copied before the converter touches the set.
            CopyFile(platform::PathJoin(folder, name).c_str(), platform::PathJoin(backup, name).c_str(), FALSE);
        }
        const std::string lastPart = platform::PathJoin(folder, base + ".d0" + std::to_string(kDevOldObjectParts));
        // The converter is given the path of the fifth part: for "pump" that is "pump.d05".
        ftConvertOneDOFile(lastPart.c_str(), 1);
    }
}

void CDevOptions::AddSingleItem(int code)
{
    const LibraryKind& kind = *FindLibraryKind(code);
    // A kind can have several places in this table; each becomes a root item of its own with the
    // same text.
    for (const LibrarySingleItem& place : LibrarySingleItems()) {
        if (place.code != code)
            continue;
        auto node = std::make_unique<CDevOptionsNode>();
        node->typeCode = code;
        node->level = kDevLevelFile;
        node->category = kind.category;
        node->name = kind.treeText;
        node->path = platform::PathJoin(vlreg::InstallFolder(place.installFolder), place.baseName).c_str();
        node->workingPath = platform::PathJoin(vlreg::InstallFolder("ClipboardDir"), place.baseName).c_str();
        const std::string table = DevLibraryFileOf(*node);
        // An empty table is made only when its folder is there already; no folder is created. The
        // unnamed stream creates the file and closes it at the end of the statement.
        if (place.createTable && !platform::FileExists(table) && platform::FolderExists(platform::FolderOf(table)))
            std::ofstream(table, std::ios::binary);
        const HTREEITEM item =
            InsertNodeItem(kind.treeText, kDevImageFile, kDevImageFileSelected, TVI_ROOT, std::move(node));
        // The item goes in with the plain file image, and its lock state and kind then decide the
        // one it keeps.
        if (item)
            UpdateItemImage(item);
    }
}

// Lock files go first so that the new items show the state after the cleanup. Every item handle
// and node pointer taken before this call is dead afterwards.
void CDevOptions::RefreshTree()
{
    RemoveOwnLockFiles();
    DeleteAllNodes();
    FillTree();
}

void CDevOptions::OnRefresh()
{
    RefreshTree();
}

void CDevOptions::UpdateItemImage(HTREEITEM item)
{
    const CDevOptionsNode* node = GetNode(item);
    if (!node)
        return;
    // The order of the tests matters: a folder is never tested for a lock, and a locked drawing
    // library shows the lock, not the drawing image.
    if (node->level < kDevLevelFile)
        SetItemImage(item, kDevImageFolder, kDevImageFolderSelected);
    else if (IsLibraryLocked(*node))
        SetItemImage(item, kDevImageLocked, kDevImageLockedSelected);
    else if (node->typeCode == kLibraryKindPid || node->typeCode == kLibraryKindVolumetricModels)
        SetItemImage(item, kDevImageDrawings, kDevImageDrawingsSelected);
    else
        SetItemImage(item, kDevImageFile, kDevImageFileSelected);
}

BOOL CDevOptions::IsLibraryLocked(const CDevOptionsNode& node) const
{
    if (node.level != kDevLevelFile || node.path.IsEmpty())
        return FALSE;
    const std::string file = DevLibraryFileOf(node);
    const CvlFileSafe guard(file.c_str(), FSGetFileType(GetLibraryExtension(node.category)), kDevLockExtension);
    // A lock file left beside a library that is no longer on disk doesn't count as a lock.
    return LibraryFileExists(node) && guard.IsLocked() ? TRUE : FALSE;
}

BOOL CDevOptions::LibraryFileExists(const CDevOptionsNode& node)
{
    const char* extension = GetLibraryExtension(node.category);
    const std::string part = FSGetFileType(extension) == FS_FILE_TYPE_FIVE_PARTS ? "d01" : extension;
    return platform::FileExists(node.path.str() + "." + part) ? TRUE : FALSE;
}

// Walks item and its following siblings, looking below each before at the item itself. A null item
// ends the recursion, so childless items need no test.
HTREEITEM CDevOptions::FindFileItemBelow(HTREEITEM item, const std::string& path) const
{
    for (; item; item = GetNextSiblingItem(item)) {
        if (const HTREEITEM below = FindFileItemBelow(GetChildItem(item), path))
            return below;
        const CDevOptionsNode* node = GetNode(item);
        if (node && node->level == kDevLevelFile && DevSameNoCase(node->path.str(), path))
            return item;
    }
    return nullptr;
}

HTREEITEM CDevOptions::FindFileItem(const char* path) const
{
    if (!path || !*path)
        return nullptr;
    std::string wanted = path;
    const std::string extension = platform::ExtensionOf(wanted);
    // Node paths carry no extension, so the wanted path loses its own before the comparison; a
    // path without one stays whole.
    wanted.resize(wanted.size() - extension.size());
    return FindFileItemBelow(GetRootItem(), wanted);
}

CString CDevOptions::GetWorkingFolder(HTREEITEM item) const
{
    const CDevOptionsNode* node = GetNode(item);
    const std::string clipboard = vlreg::InstallFolder("ClipboardDir");
    if (!node || clipboard.empty())
        return CString();
    // Each ancestor (and the folder itself) with a path adds its last folder name, top down.
    std::vector<std::string> names;
    for (HTREEITEM up = item; up; up = GetParentItem(up)) {
        const CDevOptionsNode* above = GetNode(up);
        // Groups have no path, and a file's path isn't a folder, so both are skipped; a file item
        // therefore gives the same folder as its parent.
        if (!above || above->path.IsEmpty() || above->level == kDevLevelFile)
            continue;
        names.push_back(platform::FileNameOf(DevWithoutTrailingSeparators(above->path.str())));
    }
    std::string folder = platform::PathJoin(clipboard, kDevWorkingDataFolder);
    // The names were gathered from the bottom up, so they are joined in reverse. For a units
    // folder "/inst/specs/metric" under a kind "/inst/specs" they are "metric", "specs", and the
    // result is "Data/specs/metric" below the clipboard folder.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        folder = platform::PathJoin(folder, *name);
    return folder.c_str();
}

CString CDevOptions::BuildPropertiesPage(const CDevOptionsNode& node) const
{
    CString name, description, lock;
    if (!node.name.IsEmpty())
        name.Format(kDevNamePiece, PaletteHtmlEscape(node.name.str()).c_str(), PaletteHtmlEscape(node.path.str()).c_str());
    // Escaping comes before the line breaks are put in; the other way round the "<BR>" tags would
    // be escaped too and show up as text.
    std::string lines = PaletteHtmlEscape(node.description.str());
    // The search goes on 4 characters further, the length of "<BR>": in "a\nb" the break is at 1,
    // and after the replacement "b" is at 5.
    for (std::size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 4))
        lines.replace(at, 1, "<BR>");
    if (!lines.empty())
        description.Format(kDevDescriptionPiece, lines.c_str());
    if (IsLibraryLocked(node)) {
        constexpr int kOwnerLength = 50;
        constexpr int kTimeLength = 100;
        const CvlFileSafe guard(DevLibraryFileOf(node).c_str(), FS_FILE_TYPE_PLAIN, kDevLockExtension);
        char owner[kOwnerLength] = {};
        char time[kTimeLength] = {};
        guard.GetLockFileInfo(owner, sizeof owner, LF_ENTRY_OWNER);
        guard.GetLockFileInfo(time, sizeof time, LF_ENTRY_TIME);
        const std::string holder = owner;
        // The owner entry holds user and computer joined by "$": "user1$pc7" gives "user1" and
        // "pc7". Without a "$" the lock part is left out of the page.
        if (const std::size_t split = holder.find('$'); split != std::string::npos)
            lock.Format(kDevLockPiece, PaletteHtmlEscape(holder.substr(0, split)).c_str(),
                        PaletteHtmlEscape(holder.substr(split + 1)).c_str(), PaletteHtmlEscape(time).c_str());
    }
    CString page;
    // A piece that doesn't apply is an empty text, so a node with no name, description or lock
    // gives a page of blanks and not an error.
    page.Format("%s %s %s", name.c_str(), description.c_str(), lock.c_str());
    return page;
}

void CDevOptions::ShowProperties(const CDevOptionsNode& node)
{
    // The path is set by FillTree, so before the first fill there is nowhere to write the page.
    if (!m_filled || m_pagePath.IsEmpty())
        return;
    // A page that cannot be written is left out.
    if (!platform::WriteFileAtomically(m_pagePath.str(), BuildPropertiesPage(node).str()))
        return;
    // When there is no properties window, or it is of another type, the cast gives null and the
    // page is written but not shown.
    if (auto* window = dynamic_cast<CvlGXGridSpecPropWnd*>(GetPropWnd()))
        window->ShowPage(m_pagePath.c_str(), kDevIgnoreRecordId);
}

void CDevOptions::OnSelchanged(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    // When the selection is cleared the new item is null; GetNode then answers null and the last
    // page stays.
    if (const CDevOptionsNode* node = GetNode(reinterpret_cast<NMTREEVIEW*>(notify)->itemNew.hItem))
        ShowProperties(*node);
}

void CDevOptions::OnSetFocus(CWnd* pOldWnd)
{
    CTreeCtrl::OnSetFocus(pOldWnd);
    // Returning to the tree with the same item selected sends no TVN_SELCHANGED, so the page is
    // built again here, which also brings its lock state up to date.
    if (const CDevOptionsNode* node = GetNode(GetSelectedItem()))
        ShowProperties(*node);
}
