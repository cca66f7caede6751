// The view of the five basis trees. One class serves every section: which section a view shows
// is decided by CurrentBasisSectionKey, which a right click on a view sets to the view's own
// section. The view shows the tree its document builds, offers the context menu of the item's
// kind, unlinks link items, prints the tree as a picture in pages, and offers the section
// commands the operations they share. The contractors tree uses CZOVTreeView itself; the other
// four sections use subclasses that differ only in their section.
#pragma once

#include "imports/list/strlist.h"
#include "platform/gdiobjects.h"
#include "platform/treeview.h"

#include <memory>

class CGenTree;
class CMenu;
class CvlObject;
class CvlProject;
class CZOVTreeDoc;

class CZOVTreeView : public CTreeView
{
    DECLARE_DYNCREATE(CZOVTreeView)
public:
    static constexpr UINT kPrintCommand = 57607;
    static constexpr UINT kPrintPreviewCommand = 57609;

    CZOVTreeView();
    ~CZOVTreeView() override;

    CZOVTreeDoc* GetTreeDoc() const;
    // The key of the section a right click on this view makes current.
    virtual const char* GetSectionKey() const;

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // ---- Operations the section commands share ----
    // The shell's project and scenario names; FALSE without a main window or a shell.
    BOOL GetProjectName(CString& name) const;
    BOOL GetScenarioName(CString& name) const;
    // The current project opened, or null when a name is empty or it is not valid.
    std::unique_ptr<CvlProject> OpenProject() const;
    // The standard-basis file of the current project.
    std::string StandardBasis() const;
    // Whether a child of parent (the top level when null) has the label title, ignoring case.
    BOOL ChildTitleExists(HTREEITEM parent, const char* title) const;
    // Inserts an item first under parent with the record as its data (owned by the item from
    // then on) and answers it.
    HTREEITEM InsertChildItem(HTREEITEM parent, const char* text, std::unique_ptr<CGenTree> record, int image,
                              int selectedImage);
    // The candidate lists of the link commands: each entry a list form (imports/list/listform.h)
    // of the text shown and the object's name, carrying the object's class id.
    // Every area of the project (155), or every entry of a set or group (an entry class counts
    // as its set; of unit substations only the first entry of each).
    BOOL ListEntryLabels(int classId, CStrList& labels) const;
    // What the entries of a set or group (or the consets, for 2352) link to under a kind.
    BOOL ListLinkedLabels(int setOrGroup, int linkKind, CStrList& labels) const;
    // The entries of ListEntryLabels for the candidate class that the owners do not link yet.
    BOOL ListLinkCandidates(int ownerSetOrGroup, int linkKind, int candidateClass, CStrList& candidates) const;
    // Links a new power-distribution or process-control entry to its default owner: conset 1
    // (owner kind 2000100) or the first unit substation (2000300).
    void LinkToDefaultOwner(int ownerKind, const CvlObject& newObject, int flag1, int flag2, int flag3);
    // Removes the link the selected link item stands for from the data and then from the tree;
    // a link the data keep stays in the tree, with a message.
    void UnlinkSelected();
    // The context menu of the item at the client point.
    void ShowContextMenu(CPoint point);
    // Enables the entries of the section's menu that the item's kind offers, greys the others.
    void EnableMenuFor(CMenu& menu, HTREEITEM item) const;

    // The construction workforces' names, one per entry of their set.
    const CStrList& GetWorkforceNames() const { return m_workforceNames; }

    // Frees the records of the items below the root.
    void ReleaseItemRecords();

protected:
    afx_msg void OnRightClick(NMHDR* hdr, LRESULT* result);
    afx_msg void OnBasisCommand(UINT id);
    afx_msg void OnFilePrintCommand();
    afx_msg void OnFilePrintPreviewCommand();
    afx_msg void OnDestroy();

private:
    void ReadWorkforceNames();
    void MakePrintPicture();

    // Printing: the whole tree's extent, the font's average character width and the line height
    // on the screen, the lines a page takes, and the tree painted whole.
    CRect m_printImage;
    int m_averageCharWidth = 0;
    int m_itemHeight = 0;
    int m_linesPerPage = 1;
    std::unique_ptr<CBitmap> m_printPicture;
    CStrList m_workforceNames;
    // Whether this view built its tree (and so counts as the open basis tree).
    bool m_showsTree = false;

    DECLARE_MESSAGE_MAP()
};

class CZOVSpbTreeView : public CZOVTreeView
{
    DECLARE_DYNCREATE(CZOVSpbTreeView)
public:
    const char* GetSectionKey() const override;
};

class CZOVSpcTreeView : public CZOVTreeView
{
    DECLARE_DYNCREATE(CZOVSpcTreeView)
public:
    const char* GetSectionKey() const override;
};

class CZOVSpdTreeView : public CZOVTreeView
{
    DECLARE_DYNCREATE(CZOVSpdTreeView)
public:
    const char* GetSectionKey() const override;
};

class CZOVScsTreeView : public CZOVTreeView
{
    DECLARE_DYNCREATE(CZOVScsTreeView)
public:
    const char* GetSectionKey() const override;
};
