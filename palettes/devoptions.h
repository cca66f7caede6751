// The library manager: the "Libraries" tab of the palettes window, a tree of the product's
// library folders by kind, units and simulator with the library files in each, their
// descriptions and lock state, and the commands that edit and manage them.
#pragma once

#include "controller/devoptionshost.h"
#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/imagelist.h"
#include "platform/treectrl.h"

#include <memory>
#include <string>
#include <vector>

class CvlBase;
class CvlFileSafe;
class CvlObjectUI;
class CMenu;
class ZovShell;

// The levels of the tree's items.
enum DevOptionsLevel
{
    kDevLevelGroup = -1,
    kDevLevelKind = 1,
    kDevLevelSimulator = 2,
    kDevLevelUnits = 3,
    kDevLevelFile = 4,
};

// The positions of the tree's images (normal, then selected).
enum DevOptionsImage
{
    kDevImageFolder = 0,
    kDevImageFolderSelected = 1,
    kDevImageFile = 2,
    kDevImageFileSelected = 3,
    kDevImageLocked = 4,
    kDevImageLockedSelected = 5,
    kDevImageDrawings = 6,
    kDevImageDrawingsSelected = 7,
};

// What every item of the tree carries.
class CDevOptionsNode : public CObject
{
    DECLARE_DYNAMIC(CDevOptionsNode)
public:
    // A node for a new file of this folder or file: every field but the working path and item.
    std::unique_ptr<CDevOptionsNode> CopyForNewFile() const;

    int typeCode = 0;
    int simulatorType = 0;
    int level = 0;
    CString name;          // the kind's tree text
    CString path;          // folder, or library file without extension
    CString workingPath;   // library files: the working copy without extension
    CString indexFile;
    CString indexRecord;
    CString description;
    int category = 0;
    HTREEITEM treeItem = nullptr;
};

class CDevOptions : public CTreeCtrl
{
    DECLARE_DYNAMIC(CDevOptions)
public:
    explicit CDevOptions(ZovShell* shell);
    ~CDevOptions() override;

    // The library manager of the program run, null while none exists.
    static CDevOptions* GetCurrent();

    // The controller's side; without one no project is open and no edition flag is set.
    void SetHost(std::unique_ptr<DevOptionsHost> host);

    // ---- The tree ----
    void FillTree();
    // Fills the tree unless it was filled already.
    void FillOnce();
    // Rebuilds the tree after removing this user's stale lock files.
    void RefreshTree();
    HTREEITEM AddLibraryFiles(HTREEITEM parent, const CDevOptionsNode& folder);
    void UpdateItemImage(HTREEITEM item);
    // The item of the library file at path (extension ignored, any case); null when none.
    HTREEITEM FindFileItem(const char* path) const;
    CDevOptionsNode* GetNode(HTREEITEM item) const;
    BOOL IsLibraryLocked(const CDevOptionsNode& node) const;
    // Whether the product shows the kind (product code from the registry, edition flags from
    // the host).
    BOOL IsKindShown(int code) const;
    static const char* GetLibraryExtension(int category);
    // Whether the library file of the node is on disk (an old set: its first part).
    static BOOL LibraryFileExists(const CDevOptionsNode& node);
    // The folder of the file's working copy below "ClipboardDir"; empty when none.
    CString GetWorkingFolder(HTREEITEM item) const;
    // The properties page of the node, as HTML; every inserted text is escaped.
    CString BuildPropertiesPage(const CDevOptionsNode& node) const;
    void ShowProperties(const CDevOptionsNode& node);
    const CString& GetPropertiesPagePath() const { return m_pagePath; }
    // Deletes this user's lock files in the library folders that no live process holds.
    static void RemoveOwnLockFiles();

    // ---- Library files ----
    // A new file item under the folder item for the file name in the folder of source (a folder
    // node, or a file node of that folder), its description recorded in the folder's index.
    HTREEITEM InsertLibraryFileItem(HTREEITEM folderItem, const CDevOptionsNode& source, const char* name,
                                    const char* description);

    // ---- The menu ----
    // The popup of the loaded menu 237 that a right click on the item shows, adjusted to what
    // the item allows; null for an item without a node.
    CMenu* BuildContextMenu(HTREEITEM item, CMenu& menu) const;
    BOOL IsDeleteOffered(HTREEITEM item) const;

    // ---- Editing under the file's lock ----
    // Runs the editor of the kind on the locked file's working copy; FALSE when the edit ended
    // at once without success (the lock then given back).
    BOOL EditLibraryFile(CDevOptionsNode& node);
    // Gives back the held lock whose working copy is at path: the edit reaches the library
    // (when the copy differs) and the lock goes. Nothing while a standard-basis document is open
    // on the copy, or when no held lock has that copy.
    void ReleaseLibraryLock(const char* workingCopy);
    // The same for an edit that failed or was refused: the library stays as it was.
    void UnlockLibrary(const char* workingCopy);
    // Releases the current library (its object file) and forgets its name.
    void ReleaseCurrentLibrary();
    // The lock of the working copy named (".tjq" added unless the name has a three-letter
    // extension); a name that is the current library's also forgets it.
    void ReleaseLibraryByName(const char* name);
    // Whether the file's working copy is open in a window, and bringing that window forward.
    BOOL IsLibraryOpen(const CDevOptionsNode& node) const;
    void ActivateLibraryWindow(const CDevOptionsNode& node);
    CString GetGridSpecTitle(const CDevOptionsNode& node) const;
    // Whether a current library is set (a standard basis, schedule or design criteria opened
    // for editing).
    BOOL IsLibraryOpen() const { return !m_currentFile.IsEmpty(); }
    // The current library: the working copy of that file, without extension; empty when none.
    const CString& GetCurrentFilePath() const { return m_currentFile; }
    void SetCurrentFilePath(const char* path);
    // Copies a specification file (an object file when the path has no extension) into the
    // library of its code for the units (1 metric) and simulator type, under a name the user
    // gives, never over a library file; the given name comes back in name. 1 when copied, 0 after
    // telling the user why not (or when the name was not given).
    static int ExportToLibrary(CDevOptions* tree, int code, const char* path, int metric, int simulatorType,
                               CString* name);
    // The folder item that holds the "default" file of the code, units (1 metric) and simulator
    // type; null when the tree has none (a simulator's kinds have none for simulator type 0).
    HTREEITEM FindDefaultFolderItem(int code, int metric, int simulatorType) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSelchanged(NMHDR* notify, LRESULT* result);
    afx_msg void OnDeleteItem(NMHDR* notify, LRESULT* result);
    afx_msg void OnRclick(NMHDR* notify, LRESULT* result);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDblclk(NMHDR* notify, LRESULT* result);
    afx_msg void OnKeyDown(NMHDR* notify, LRESULT* result);
    afx_msg void OnModify();
    afx_msg void OnNew();
    afx_msg void OnDuplicate();
    afx_msg void OnDelete();
    afx_msg void OnImport();
    afx_msg void OnRefresh();
    afx_msg void OnCalibrate();

private:
    bool IsProjectOpen() const;
    bool HasEdition(LibraryEdition edition) const;
    HTREEITEM InsertNodeItem(const char* text, int image, int selectedImage, HTREEITEM parent,
                             std::unique_ptr<CDevOptionsNode> node, HTREEITEM after = TVI_LAST);
    HTREEITEM GroupItem(int group);
    void AddKind(int code);
    void AddSingleItem(int code);
    void AddUnitsAndFiles(HTREEITEM parent, const CDevOptionsNode& folder, const CString& subFolder);
    void ConvertOldObjectFiles(const std::string& folder);
    void DeleteAllNodes();
    HTREEITEM FindFileItemBelow(HTREEITEM item, const std::string& path) const;
    void CommandNotAvailable(const char* command) const;
    CString WorkingCopyOf(const CDevOptionsNode& node) const;
    // Asks the name and description of a new file of the folder; FALSE when cancelled or the
    // name cannot name a new file there.
    BOOL AskLibraryName(const char* title, const std::string& folder, int category, CString& name,
                        CString& description) const;
    void SelectAndModify(HTREEITEM item);
    // Takes the lock and makes the working copy of the selected file; null after telling why not.
    CvlFileSafe* LockForEdit(CDevOptionsNode& node);
    BOOL EditMapOrUnitsFile(const CDevOptionsNode& node, const CString& copy);
    BOOL EditCostLibraryFile(const CDevOptionsNode& node, const CString& copy);
    BOOL EditStandardBasisFile(const CDevOptionsNode& node, const CString& copy);
    BOOL EditSpecificationFile(const CDevOptionsNode& node, const CString& copy);
    // The code of accounts in the specifications editor, given back as soon as the edit ends.
    BOOL EditCodeOfAccountsFile(const CDevOptionsNode& node, const CString& copy);
    BOOL EditTextLibraryFile(const CDevOptionsNode& node, const CString& copy);
    // The editors of devoptions_editors.cpp.
    BOOL EditDrawingLibraries(const CDevOptionsNode& node, const CString& copy);
    BOOL EditLineSizingFile(const CDevOptionsNode& node, const CString& copy);
    BOOL EditMappingWorkbook(const CDevOptionsNode& node, const CString& copy);
    BOOL EditFlatSpecificationFile(const CDevOptionsNode& node, const CString& copy);
    // The lock of the file stays held while the editor's specification window is open, which
    // is the library's open document under GetGridSpecTitle; its closing gives the lock back.
    void KeepLockWhileWindowOpen(const CDevOptionsNode& node, const CString& file, CvlObjectUI& editor);
    // The lock given back and the user told that the kind's editor is not part of this system.
    void EditingNotAvailable(const CDevOptionsNode& node, const CString& copy);
    // Gives back the held lock of the working copy: with keepEdit the edit reaches the library.
    void GiveBackLock(const char* workingCopy, bool keepEdit);
    // ExportToLibrary into the folder item found for it.
    int ExportIntoFolder(HTREEITEM folderItem, const char* path, CString* name);
    // The texts of the item and its ancestors from the top down, joined by backslashes.
    CString GetItemPlace(HTREEITEM item) const;

    ZovShell* m_shell;
    std::unique_ptr<DevOptionsHost> m_host;
    CImageList m_images;
    CString m_pagePath;
    // Set once the tree was filled: when the program is idle with it first shown, or when it is
    // first asked for a library's place.
    bool m_filled = false;
    HTREEITEM m_costLibrariesItem = nullptr;
    HTREEITEM m_customerFilesItem = nullptr;
    // The file-safe objects of the edits in progress, owned here until each is released.
    std::vector<std::unique_ptr<CvlFileSafe>> m_heldLocks;
    // Editors whose windows stay open on a working copy, owned here until its lock is released.
    std::vector<std::pair<CString, std::unique_ptr<CvlBase>>> m_openEditors;
    CString m_currentFile;

    DECLARE_MESSAGE_MAP()
};

// Called by the drawing libraries' document with its file and a code: 0 when it has closed (the
// locks of its working copies are given back), 1 to show the file in the properties window.
void PidDocumentCallback(const char* documentPath, int code);
