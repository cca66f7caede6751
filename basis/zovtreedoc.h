// The documents behind the basis tree windows. A basis tree document keeps no data: its tree is
// built from the project's standard-basis sets when its view is first shown, for the section
// CurrentBasisSectionKey names, and the section's commands change it in place. The contractors
// section uses CZOVTreeDoc itself; the other four sections have subclasses of their own only so
// that each opens under its own document template (".spb", ".spc", ".spd", ".scs").
#pragma once

#include "imports/project_model/config.h"
#include "platform/document.h"
#include "platform/imagelist.h"
#include "platform/treectrl.h"

#include <map>
#include <memory>
#include <string>

class CGenTree;
class CvlProject;

// What one build of a tree reads through: the standard-basis file of the project shown, its
// cache, the project itself (for area links) and the construction workforces' names by number.
struct BasisTreeBuild
{
    BasisTreeBuild(const char* project, const char* scenario, std::string standardBasisPath);
    ~BasisTreeBuild();

    CString project;
    CString scenario;
    std::string path;
    CvlCache cache;
    std::unique_ptr<CvlProject> openProject;   // null without a project
    std::map<int, CString> workforceNames;
};

class CZOVTreeDoc : public CDocument
{
    DECLARE_DYNCREATE(CZOVTreeDoc)
public:
    // Images of the tree's image list by node kind (normal; the selected image follows it).
    enum Image
    {
        kContractorImage = 0,
        kEngineeringWorkforceImage = 2,
        kConstructionWorkforceImage = 4,
        kLineImage = 6,
        kMainImage = 8,
        kUnitImage = 10,
        kOperatorCenterImage = 12,
        kCenterImage = 14,
        kUnitControlLinkImage = 16,
        kAreaImage = 18,
        kConsetImage = 20,
        kRootImage = 22,
        kPanelBoardImage = 23,
    };

    CZOVTreeDoc();
    ~CZOVTreeDoc() override;

    // The document stands for no file: nothing is stored or read.
    void Serialize(CArchive& ar) override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;

    // Builds the tree of the current section into the (empty) control: the root "Project", the
    // section's nodes with the links shown under them, each node expanded once its subtree is
    // built. A standard-basis file that does not open, or a key of no section, leaves the tree
    // empty.
    void BuildTree(CTreeCtrl& tree);
    // Adds one node for each position of the parallel lists under parent, with its links and,
    // recursively, its children.
    void AddNodes(BasisTreeBuild& build, CTreeCtrl& tree, HTREEITEM parent, const CStrList& numbers,
                  const CStrList& tags);
    // Inserts an item last under parent (null: the top level) with no item data.
    HTREEITEM InsertNode(CTreeCtrl& tree, const char* text, int image, int selectedImage, HTREEITEM parent);
    // Makes the 25 pictures of the node kinds the tree's image list.
    void LoadImages(CTreeCtrl& tree);
    // Asked before a context menu opens; every item may show one.
    BOOL CanShowItemMenu(CTreeCtrl& tree, HTREEITEM item);

private:
    // Inserts a node for the record under parent and hands the record to the item.
    HTREEITEM InsertRecord(CTreeCtrl& tree, HTREEITEM parent, const CString& label, int image,
                           std::unique_ptr<CGenTree> record);

    CImageList m_images;
};

class CZOVSpbTreeDoc : public CZOVTreeDoc
{
    DECLARE_DYNCREATE(CZOVSpbTreeDoc)
};

class CZOVSpcTreeDoc : public CZOVTreeDoc
{
    DECLARE_DYNCREATE(CZOVSpcTreeDoc)
};

class CZOVSpdTreeDoc : public CZOVTreeDoc
{
    DECLARE_DYNCREATE(CZOVSpdTreeDoc)
};

class CZOVScsTreeDoc : public CZOVTreeDoc
{
    DECLARE_DYNCREATE(CZOVScsTreeDoc)
};
