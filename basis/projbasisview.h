// The project-basis tree: the basis specs of the project as a tree. Mode 1 is the
// explorer bar's "Project Basis View" tab; mode 0 the capital basis tree of the basis bar.
// Until the basis definition file is read by its own subsystem, the tree lists the basis
// spec tables by name and, in the Plexo edition, the five basis sections kept as trees under
// "Basis for Capital Costs". Items may carry basis entries; selecting one makes its key the
// program's selected basis key, and the project view then shows the entry's properties in the
// component list. A double click on an editable entry opens it.
#pragma once

#include "basis/basisentry.h"
#include "platform/treectrl.h"
#include "platform/imagelist.h"

#include <memory>
#include <vector>

class ZovShell;

class CProjBasisView : public CTreeCtrl
{
    DECLARE_DYNAMIC(CProjBasisView)
public:
    CProjBasisView(ZovShell* shell, int mode);
    ~CProjBasisView() override;

    int GetMode() const { return m_mode; }
    ZovShell* GetShell() const { return m_shell; }

    // Builds the tree's image list.
    void InitImageList();
    // Fills the tree from the basis definition; 1 when it has items.
    int LoadDefinitionFile();
    // Expands every item and selects the root.
    void ExpandAll();
    // Writes the selected entry into the main window's title as " - [entry]".
    void UpdateFrameTitle();

    // Inserts an item for the entry (its title as text, the entry as item data) last under
    // the parent; the view keeps the entry until it is destroyed.
    HTREEITEM InsertEntry(std::unique_ptr<CBasisEntry> entry, HTREEITEM parent = TVI_ROOT);
    // The entry of an item; null for no item or an item without one.
    CBasisEntry* GetItemEntry(HTREEITEM item) const;
    // Makes the entry's key the selected basis key (an entry without a key leaves it); in the
    // project view the component list, when there is one, then shows the entry's properties.
    void SetCurrentEntry(CBasisEntry* entry);

    // Opens the selected entry through the controller's basis editing (a basis tree for the five
    // sections); 1 when something was opened.
    int OpenSelectedEntry();
    // The controller's basis editing for a key of the open project; 0 for a null key.
    int EditKey(const char* key);

    // The selected basis key of the whole program; cleared whenever a basis view is made.
    static const CString& GetSelectedBasisKey();
    static void SetSelectedBasisKey(const char* key);

protected:
    afx_msg void OnSelChanged(NMHDR* hdr, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* hdr, LRESULT* result);

private:
    // The five basis sections kept as trees, as editable entries under parent.
    void InsertBasisSections(HTREEITEM parent);

    ZovShell* m_shell;
    int m_mode;
    CImageList m_images;
    std::vector<std::unique_ptr<CBasisEntry>> m_entries;

    DECLARE_MESSAGE_MAP()
};
