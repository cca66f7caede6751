// The project-basis tree: the basis specs of the project as a tree. Mode 1 is the
// explorer bar's "Project Basis View" tab; mode 0 the capital basis tree of the basis bar.
// Until the basis definition file is read by its own subsystem, the tree lists the basis
// spec tables by name.
#pragma once

#include "platform/treectrl.h"
#include "platform/imagelist.h"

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

private:
    ZovShell* m_shell;
    int m_mode;
    CImageList m_images;
};
