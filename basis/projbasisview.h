// The project-basis tree: the navigation tree through which the estimator reaches every
// specification of the project basis, read from the basis definition file of the product's
// edition. Mode 1 is the explorer bar's "Project Basis View" tab of an open project; mode 0 the
// start-up view of the basis bar. Selecting an entry makes its key the program's selected basis
// key, and the project view then shows the entry's properties in the component list; its
// context menu offers the operations its flags name, and a double click opens an editable entry.
#pragma once

#include "basis/basisentry.h"
#include "platform/treectrl.h"
#include "platform/imagelist.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMenu;
class ZovShell;

class CProjBasisView : public CTreeCtrl
{
    DECLARE_DYNAMIC(CProjBasisView)
public:
    // The tree's own commands: the selected key's pop-up help and the entry operations of its
    // context menu. Their numbers are the tree's alone (the menu is built here, not loaded).
    static constexpr UINT kKeyHelpCommand = 1966;
    static constexpr UINT kEditCommand = 1999;
    static constexpr UINT kSelectCommand = 2000;
    static constexpr UINT kRemoveSelectionCommand = 2001;
    static constexpr UINT kExportToLibraryCommand = 2002;
    static constexpr UINT kCalibrateCommand = 2003;

    CProjBasisView(ZovShell* shell, int mode);
    ~CProjBasisView() override;

    int GetMode() const { return m_mode; }
    ZovShell* GetShell() const { return m_shell; }

    // Builds the tree's image list from the explorer's picture strip.
    void InitImageList();
    // Fills the tree from the definition file, copying the installed one into the user's data
    // folder when it is missing there; 1 when the file was read. A file that does not open
    // leaves the tree empty and is named in the status bar and the run log.
    int LoadDefinitionFile();
    // Expands every item and selects the root.
    void ExpandAll();
    // The start-up view names in the main window's title the library file that the libraries
    // palette has open, while no specification grid is open; the project view changes nothing.
    void UpdateFrameTitle();

    // Inserts an item for the entry (its title as text, the entry as item data) last under
    // the parent; the view keeps the entry until it is destroyed.
    HTREEITEM InsertEntry(std::unique_ptr<CBasisEntry> entry, HTREEITEM parent = TVI_ROOT);
    // The entry of an item; null for no item or an item without one.
    CBasisEntry* GetItemEntry(HTREEITEM item) const;
    // Makes the entry's key the selected basis key (an entry without a key leaves it); in the
    // project view the component list, when there is one, then shows the entry's properties.
    void SetCurrentEntry(CBasisEntry* entry);

    // The help file and topic of the selected entry's title for the product's context help;
    // leaves both as they are for a title without a topic. A non-zero topic makes the command
    // the one that shows a topic.
    void GetContextHelp(CString& path, int64_t& topic, UINT& command) const;

    // The operations of the context menu and of the double click.
    virtual void ShowKeyHelp();
    virtual void DisplaySelected();
    virtual void SelectSpecFile();
    virtual void RemoveSpecFile();
    virtual void ExportSpecFile();
    virtual int Calibrate();
    // The definition file: "UserDataDir" joined with the name the editions choose.
    virtual CString GetDefinitionPath() const;
    virtual CString GetDefinitionFileName() const;
    // The controller's basis editing for a key of the open project; 0 for a null key.
    virtual int EditKey(const char* key);

    // The selected basis key of the whole program; cleared whenever a basis view is made.
    static const CString& GetSelectedBasisKey();
    static void SetSelectedBasisKey(const char* key);

protected:
    afx_msg void OnSelChanged(NMHDR* hdr, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* hdr, LRESULT* result);
    afx_msg void OnRightClick(NMHDR* hdr, LRESULT* result);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnShowKeyHelp();
    afx_msg void OnEditEntry();
    afx_msg void OnSelectSpecFile();
    afx_msg void OnRemoveSpecFile();
    afx_msg void OnExportSpecFile();
    afx_msg void OnCalibrate();

private:
    // The item under the last mouse message's cursor position, with the hit-test flags.
    HTREEITEM ItemUnderCursor(UINT* flags = nullptr) const;
    // The menu of the selected entry from its operation flags; empty without any.
    void BuildEntryMenu(CMenu& menu, const CBasisEntry& entry) const;
    void InsertDefinitionLines(const std::vector<std::string>& lines);
    void ReportMissingDefinition(const CString& path) const;

    ZovShell* m_shell;
    int m_mode;
    CImageList m_images;
    std::vector<std::unique_ptr<CBasisEntry>> m_entries;

    DECLARE_MESSAGE_MAP()
};
