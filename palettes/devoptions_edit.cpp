// Editing a library file from the tree: Modify locks the file and makes its working copy, the
// editor of the kind works on the copy, and the releases give the lock back, the edit reaching
// the library whole when it succeeded and not at all when it failed.
#include "palettes/devoptions.h"

#include "imports/base_object/baseobject.h"
#include "imports/file_lock/filesafe.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/flatspecseditor.h"
#include "imports/project_model_editor/libraryeditors.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/spec_mapping/mapeditspecs.h"
#include "imports/units_file/developunits.h"
#include "palettes/devoptionskinds.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <algorithm>
#include <string>

namespace {

// A tree node's file runs through one cycle: OnModify checks that editing may start, LockForEdit
// stores a guard in m_heldLocks, and EditLibraryFile picks an editor by type code. Editors that
// are waited for settle the lock before returning, while documents and specification windows
// settle it later through the Release methods. The releases shown here end in GiveBackLock, which
// finds the guard by the path of its working copy. That path, with its extension, is therefore the
// key tying the steps together. m_currentFile separately remembers the standard-basis file,
// without extension.
constexpr const char* kDevEditLockExtension = "lck";
// Carries its dot because it is appended straight to extensionless paths, whereas
// GetLibraryExtension yields "tjq" without one.
constexpr const char* kDevObjectFileExtension = ".tjq";
constexpr int kDevOwnerLength = 50;
constexpr unsigned kDevCostLibraryInstance = 100;
constexpr unsigned kDevUpgradeInstance = 10001;

// The kinds whose files are plain text, edited in our text editor.
bool DevIsTextLibraryKind(int code)
{
    // OnModify also uses this list: these kinds may be edited while a project is open, and they
    // skip the search for an already open window.
    constexpr int kTextKinds[] = {22006, 22007, 22008, 22009, 22014, 22024};
    return std::find(std::begin(kTextKinds), std::end(kTextKinds), code) != std::end(kTextKinds);
}

// The kinds edited in the standard-basis document, which keeps the lock until it closes.
bool DevIsStandardBasisKind(int code)
{
    // EditStandardBasisFile tells the three codes apart and treats whatever is not 2205 or 10000
    // as 2105, so a code added here needs its own branch there.
    return code == 2205 || code == 10000 || code == 2105;
}

// Cuts as many characters off the end as ExtensionOf returns, so a path without an extension comes
// back unchanged.
std::string DevWithoutExtension(const std::string& path)
{
    return path.substr(0, path.size() - platform::ExtensionOf(path).size());
}

} // namespace

// The command is the subject of the sentence: EditingNotAvailable passes "Editing" and the node's
// name, giving "Editing ABC is not available yet."
void CDevOptions::CommandNotAvailable(const char* command) const
{
    CString text;
    text.Format("%s is not available yet.", command);
    AfxMessageBox(text.c_str(), MB_OK);
}

// Joins the extensionless working path and the kind's extension, so "C:/clip/ABC" with "tjq" gives
// "C:/clip/ABC.tjq". GiveBackLock compares this text with the guards' copy paths, so both must
// keep the same form.
CString CDevOptions::WorkingCopyOf(const CDevOptionsNode& node) const
{
    return (node.workingPath.str() + "." + GetLibraryExtension(node.category)).c_str();
}

void CDevOptions::OnModify()
{
    const HTREEITEM item = GetSelectedItem();
    CDevOptionsNode* node = GetNode(item);
    if (!node || node->level != kDevLevelFile)
        return;
    // With a project open, a kind passes if it is editable in projects or is a text kind; other
    // kinds end the command silently.
    const bool textKind = DevIsTextLibraryKind(node->typeCode);
    if (IsProjectOpen() && !IsLibraryEditableInProject(node->typeCode) && !textKind)
        return;
    // These two kinds are not opened while the host has documents open; the first of those is
    // brought forward and no lock is taken.
    if ((node->typeCode == kLibraryKindPid || node->typeCode == kLibraryKindVolumetricModels) && m_host &&
        m_host->HasOpenDocuments()) {
        m_host->ActivateFirstDocument();
        return;
    }
    // This must come before LockForEdit: a library in an open window still holds its lock, so
    // locking again would only report it as already open instead of showing the window.
    if (!textKind && IsLibraryOpen(*node)) {
        ActivateLibraryWindow(*node);
        return;
    }
    if (!LockForEdit(*node))
        return;
    // The item is redrawn before the editor starts, since a modal editor would otherwise hold back
    // the locked image until it ends. GiveBackLock redraws it on release.
    UpdateItemImage(item);
    EditLibraryFile(*node);
}

// Returns null when the file is missing, locked or cannot be copied. On success m_heldLocks owns
// the guard, and the returned pointer is good only until GiveBackLock erases that entry.
CvlFileSafe* CDevOptions::LockForEdit(CDevOptionsNode& node)
{
    const char* extension = GetLibraryExtension(node.category);
    const std::string file = node.path.str() + "." + extension;
    auto guard = std::make_unique<CvlFileSafe>(file.c_str(), FSGetFileType(extension), kDevEditLockExtension);
    const CString itemText = GetItemText(node.treeItem);
    CString text;
    if (!LibraryFileExists(node)) {
        text.Format("File %s doesn't exist. Do you want to refresh tree?", itemText.c_str());
        if (AfxMessageBox(text.c_str(), MB_YESNO) == IDYES)
            RefreshTree();
        return nullptr;
    }
    // A lock under the user's own name is refused too, because it may belong to another open
    // editor or be left from an earlier edit.
    if (guard->IsLocked()) {
        if (!guard->IsLockedByMyUsrName()) {
            char owner[kDevOwnerLength] = {};
            guard->GetLockFileInfo(owner, sizeof owner, LF_ENTRY_OWNER);
            text.Format("%s is opened by %s.", itemText.c_str(), owner);
        } else {
            text.Format("%s is already open or still locked by you.", itemText.c_str());
        }
        AfxMessageBox(text.c_str(), MB_OK);
        return nullptr;
    }
    // The lock library says nothing of a lock or copy it cannot make; the guard gives back
    // whatever lock it took as it goes.
    if (!guard->Lock() || !guard->CreateCopy(WorkingCopyOf(node).c_str()))
        return nullptr;
    // The guard's own copy path is taken over for object files: "C:/clip/ABC.tjq" leaves
    // "C:/clip/ABC" in workingPath. For other extensions workingPath stays as it was.
    const std::string copy = guard->GetCopyFilePath().str();
    if (const std::size_t objectFile = copy.find(kDevObjectFileExtension); objectFile != std::string::npos)
        node.workingPath = copy.substr(0, objectFile).c_str();
    m_heldLocks.push_back(std::move(guard));
    return m_heldLocks.back().get();
}

// Expects LockForEdit to have succeeded for this node, because the branches work on the copy and
// look its lock up by that path. Codes matched by no test fall through to the specification
// editor. TRUE can mean that an edit was finished or that a window was opened and still holds the
// lock.
BOOL CDevOptions::EditLibraryFile(CDevOptionsNode& node)
{
    if (node.level != kDevLevelFile)
        return FALSE;
    const CString copy = WorkingCopyOf(node);
    const int code = node.typeCode;
    if (code == kLibraryKindPid || code == kLibraryKindVolumetricModels)
        return EditDrawingLibraries(node, copy);
    if (code == kLibraryKindLineSizing)
        return EditLineSizingFile(node, copy);
    if (code == kLibraryKindMappingWorkbook)
        return EditMappingWorkbook(node, copy);
    if (DevIsTextLibraryKind(code))
        return EditTextLibraryFile(node, copy);
    if (code == kLibraryKindComponentMaps || code == kLibraryKindUnitsOfMeasure)
        return EditMapOrUnitsFile(node, copy);
    if (code == kLibraryKindCodeOfAccounts)
        return EditCodeOfAccountsFile(node, copy);
    if (code == kLibraryKindEquipmentModels || code == kLibraryKindUnitCosts)
        return EditCostLibraryFile(node, copy);
    if (DevIsStandardBasisKind(code))
        return EditStandardBasisFile(node, copy);
    if (code == 2901) {
        const bool saved = m_host && m_host->EditSizingSelection(code, copy.c_str());
        GiveBackLock(copy.c_str(), saved);
        return saved ? TRUE : FALSE;
    }
    return EditSpecificationFile(node, copy);
}

BOOL CDevOptions::EditTextLibraryFile(const CDevOptionsNode&, const CString& copy)
{
    // A missing host counts as a failed edit, so the copy is dropped and the lock goes back.
    if (!m_host || !m_host->EditTextFile(copy.c_str())) {
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    // The editor was waited for: what it saved in the copy reaches the library.
    ReleaseLibraryLock(copy.c_str());
    return TRUE;
}

BOOL CDevOptions::EditMapOrUnitsFile(const CDevOptionsNode& node, const CString& copy)
{
    // A second guard stands on the working copy itself, because these editors get the
    // extensionless working path. It is separate from the guard in m_heldLocks that protects the
    // library.
    CvlFileSafeLk copyLock(copy.c_str(), FSGetFileType(GetLibraryExtension(node.category)), kDevEditLockExtension);
    if (!copyLock.CreateCopy()) {
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    const HWND owner = m_host ? m_host->MainWindow() : nullptr;
    const unsigned user = m_host ? m_host->UserInstance() : 0;
    int edited = 0;
    if (node.typeCode == kLibraryKindComponentMaps) {
        edited = MapEditSpecs(owner, user, node.workingPath.c_str(), 0);
    } else {
        const std::string unitsLibrary = platform::PathJoin(m_host ? m_host->SourceDir() : "", "tqn_ulib");
        edited = DevelopUnits(owner, user, unitsLibrary.c_str(), node.workingPath.c_str(), nullptr, nullptr);
    }
    // The inner guard is settled before GiveBackLock, so the working copy has its final content
    // when the outer guard commits it to the library.
    if (edited)
        copyLock.Commit();
    else
        copyLock.Rollback();
    GiveBackLock(copy.c_str(), edited != 0);
    return edited ? TRUE : FALSE;
}

BOOL CDevOptions::EditCostLibraryFile(const CDevOptionsNode& node, const CString& copy)
{
    const std::string path = node.path.str();
    // The flag is read from the library's own path, not from the working copy's: a file under
    // "/ip/" gives 1, one under "/metric/" gives 0.
    const int inchPound = path.find("/ip/") != std::string::npos || path.find("/IP/") != std::string::npos ||
                                  path.find("/Ip/") != std::string::npos
                              ? 1
                              : 0;
    std::unique_ptr<CvlLibraryUI> editor;
    if (node.typeCode == kLibraryKindEquipmentModels)
        editor = std::make_unique<CvlEMLLibraryUI>(kDevCostLibraryInstance, node.workingPath.c_str(), inchPound);
    else
        editor = std::make_unique<CvlUCLLibraryUI>(kDevCostLibraryInstance, node.workingPath.c_str(), inchPound);
    if (!editor->IsValid()) {
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    // The editor shows one item of the library: a library without items would end the command
    // with nothing shown and nothing said.
    if (!editor->HasItems()) {
        UnlockLibrary(copy.c_str());
        CString text;
        text.Format("%s holds no library items to modify.", GetItemText(node.treeItem).c_str());
        AfxMessageBox(text.c_str(), MB_OK);
        return FALSE;
    }
    const bool saved = editor->Edit(nullptr) != 0;
    GiveBackLock(copy.c_str(), saved);
    return saved ? TRUE : FALSE;
}

BOOL CDevOptions::EditStandardBasisFile(const CDevOptionsNode& node, const CString& copy)
{
    // Set before the document opens so that ReleaseCurrentLibrary can find the file; the failure
    // path below empties it again. The format updates run on the working copy, so if the document
    // does not open they are rolled back with it.
    m_currentFile = node.workingPath;
    const char* working = node.workingPath.c_str();
    if (node.typeCode == 2205)
        CvlZOVLib::UpdateSTDToCurVer(kDevUpgradeInstance, working, nullptr, nullptr);
    else if (node.typeCode == 10000)
        CvlZOVLib::UpdateSCHDToCurVer(kDevUpgradeInstance, working, nullptr, nullptr);
    else
        CvlZOVLib::UpdatedDesCritToCurVer(kDevUpgradeInstance, working, nullptr, nullptr);
    // The document keeps the lock until it closes (ReleaseLibraryByName).
    if (m_host && m_host->OpenStdBasisDocument(working))
        return TRUE;
    m_currentFile.Empty();
    UnlockLibrary(copy.c_str());
    return FALSE;
}

BOOL CDevOptions::EditCodeOfAccountsFile(const CDevOptionsNode& node, const CString& copy)
{
    // The editor takes object files without their extension and other files by full name, but the
    // lock is still released under the full copy path.
    const bool objectFile = std::string(GetLibraryExtension(node.category)) == "tjq";
    const CString file = objectFile ? node.workingPath : copy;
    const unsigned user = m_host ? m_host->UserInstance() : 0;
    std::unique_ptr<CvlProjectConfigUI> editor;
    if (m_host && m_host->IsStreamSpecCode(node.typeCode))
        editor = std::make_unique<CvlProjectStreamsConfigUI>(user, node.typeCode, file.c_str());
    else
        editor = std::make_unique<CvlProjectFlatConfigUI>(user, node.typeCode, file.c_str());
    // The accounts editor is modal: its answer ends the edit, and the lock goes back with it.
    const bool saved = editor->IsValid() && editor->Edit(m_host ? m_host->MainWindow() : nullptr) != 0;
    // The editor is destroyed before the lock goes back, so it no longer exists when its file is
    // committed or rolled back.
    editor.reset();
    GiveBackLock(copy.c_str(), saved);
    return saved ? TRUE : FALSE;
}

BOOL CDevOptions::EditSpecificationFile(const CDevOptionsNode& node, const CString& copy)
{
    if (CvlZOVLib::IsTextFileClass(node.typeCode))
        return EditFlatSpecificationFile(node, copy);
    // Stream tables and other tables differ in how long the edit lasts, which decides below
    // whether the lock is released here or kept.
    const bool streams = m_host && m_host->IsStreamSpecCode(node.typeCode);
    const bool objectFile = std::string(GetLibraryExtension(node.category)) == "tjq";
    const CString file = objectFile ? node.workingPath : copy;
    const unsigned user = m_host ? m_host->UserInstance() : 0;
    std::unique_ptr<CvlProjectConfigUI> editor;
    if (streams)
        editor = std::make_unique<CvlProjectStreamsConfigUI>(user, node.typeCode, file.c_str());
    else
        editor = std::make_unique<CvlProjectConfigUI>(user, node.typeCode, file.c_str());
    if (!editor->IsValid()) {
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    // Edit's answer decides: a stream table is edited in a modal dialog; any other table in a
    // window that keeps the lock, and the editor, until it closes.
    const int edited = editor->Edit(m_host ? m_host->MainWindow() : nullptr);
    // Zero means no edit took place or no window opened, so the lock is given back at once and the
    // library stays unchanged.
    if (!edited) {
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    if (streams) {
        ReleaseLibraryLock(copy.c_str());
    } else {
        // The window is wired up while this method still owns the editor, as the next step moves
        // it away. The editor is stored under the copy's path, by which GiveBackLock later finds
        // and destroys it.
        KeepLockWhileWindowOpen(node, file, *editor);
        m_openEditors.emplace_back(copy, std::move(editor));
    }
    return TRUE;
}

BOOL CDevOptions::IsLibraryOpen(const CDevOptionsNode& node) const
{
    if (DevIsStandardBasisKind(node.typeCode))
        return m_host && m_host->IsStdBasisDocumentOpen(node.workingPath.c_str()) ? TRUE : FALSE;
    // An empty title means the window cannot be looked up, which counts as not open, so OnModify
    // goes on to lock the file.
    const CString title = GetGridSpecTitle(node);
    return !title.IsEmpty() && IsGXGridSpecDocOpened(title.c_str()) ? TRUE : FALSE;
}

void CDevOptions::ActivateLibraryWindow(const CDevOptionsNode& node)
{
    if (DevIsStandardBasisKind(node.typeCode)) {
        if (m_host)
            m_host->ActivateStdBasisDocument(node.workingPath.c_str());
        return;
    }
    if (const CString title = GetGridSpecTitle(node); !title.IsEmpty())
        GXGridSpecActivateDocument(title.c_str());
}

// KeepLockWhileWindowOpen registers windows under this same text, so a change of format must reach
// both registering and lookup. The working path in it keeps two libraries of one kind apart.
CString CDevOptions::GetGridSpecTitle(const CDevOptionsNode& node) const
{
    CString objectName;
    if (node.workingPath.IsEmpty() || !CvlZOVLib::GetDefaultObjectNameByClass(node.typeCode, objectName))
        return CString();
    CString title;
    title.Format("%s - %s", node.workingPath.c_str(), objectName.c_str());
    return title;
}

// Settles the first matching guard: commit or rollback, then unlock, then removal. Paths are
// compared without regard to case. If no guard matches, nothing happens, so releasing the same
// copy twice has no further effect.
void CDevOptions::GiveBackLock(const char* workingCopy, bool keepEdit)
{
    const CString path = workingCopy ? workingCopy : "";
    for (auto held = m_heldLocks.begin(); held != m_heldLocks.end(); ++held) {
        if ((*held)->GetCopyFilePath().CompareNoCase(path.c_str()) != 0)
            continue;
        // The standard-basis document on the copy gives the lock back when it closes.
        if (keepEdit && m_host && m_host->IsStdBasisDocumentOpen(DevWithoutExtension(path.str()).c_str()))
            continue;
        // A good edit reaches the library (nothing is written when the copy is unchanged); a
        // failed one leaves the library as it was.
        if (keepEdit)
            (*held)->Commit();
        else
            (*held)->Rollback();
        (*held)->Unlock();
        // The library path is read before the erase, which destroys the guard holding it. The tree
        // item is redrawn last, when the guard is no longer in the list.
        const CString library = (*held)->GetFilePath();
        m_heldLocks.erase(held);
        std::erase_if(m_openEditors, [&path](const auto& open) { return open.first.CompareNoCase(path.c_str()) == 0; });
        UpdateItemImage(FindFileItem(library.c_str()));
        return;
    }
}

void CDevOptions::ReleaseLibraryLock(const char* workingCopy)
{
    GiveBackLock(workingCopy, true);
}

void CDevOptions::UnlockLibrary(const char* workingCopy)
{
    GiveBackLock(workingCopy, false);
}

void CDevOptions::ReleaseCurrentLibrary()
{
    // The name is built before m_currentFile is emptied. With no current file it is just ".tjq",
    // and the test below then skips the release.
    const std::string library = m_currentFile.str() + kDevObjectFileExtension;
    m_currentFile.Empty();
    if (library != kDevObjectFileExtension)
        ReleaseLibraryLock(library.c_str());
}

void CDevOptions::SetCurrentFilePath(const char* path)
{
    m_currentFile = path ? path : "";
}

void CDevOptions::ReleaseLibraryByName(const char* name)
{
    std::string library = name ? name : "";
    if (library.empty())
        return;
    // Only a three-letter extension is recognised: "ABC.tjq" has its dot fourth from the end and
    // stays whole, while "ABC" becomes "ABC.tjq". The size test keeps the index from wrapping
    // below zero on shorter names.
    const bool hasExtension = library.size() >= 4 && library[library.size() - 4] == '.';
    if (!hasExtension)
        library += kDevObjectFileExtension;
    // Forgetting the current file here keeps a later ReleaseCurrentLibrary from trying to release
    // the same library again.
    if (!m_currentFile.IsEmpty() && CString(library).CompareNoCase((m_currentFile.str() + kDevObjectFileExtension).c_str()) == 0)
        m_currentFile.Empty();
    ReleaseLibraryLock(library.c_str());
}
