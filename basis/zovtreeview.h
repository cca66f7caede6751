// The view of the five basis trees. One class serves every section: which section a view shows
// is decided by CurrentBasisSectionKey, which a right click on a view sets to the view's own
// section. The view shows the tree its document builds, offers the context menu of the item's
// kind, unlinks link items, prints the tree as a picture in pages, and offers the section
// commands the operations they share. The contractors tree uses CZOVTreeView itself; the other
// four sections use subclasses that differ only in their section.
#pragma once

#include "basis/basissectioncounts.h"
#include "imports/list/strlist.h"
#include "platform/afxres.h"
#include "platform/gdiobjects.h"
#include "platform/cursor.h"
#include "platform/treeview.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CContractor;
class CGenTree;
class CImageList;
class CMenu;
class CvlObject;
class CvlProject;
class CZOVTreeDoc;
struct ProcessCenterKind;

class CZOVTreeView : public CTreeView
{
    DECLARE_DYNCREATE(CZOVTreeView)
public:
    static constexpr UINT kPrintCommand = ID_FILE_PRINT;
    static constexpr UINT kPrintPreviewCommand = ID_FILE_PRINT_PREVIEW;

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
    // Removes the item with its subtree and their records; its parent becomes the selection.
    void RemoveItem(HTREEITEM item);
    // Asks the delete question for the item; false when the user said No, or when the item has
    // children, which the user is then told.
    bool ConfirmChildlessDelete(HTREEITEM item);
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
    // (owner kind 2000100) or the first unit substation (2000300). A basis without that owner
    // links nothing; false when there is no selection or project, or a present owner refused.
    BOOL LinkToDefaultOwner(int ownerKind, const CvlObject& newObject, int flag1, int flag2, int flag3);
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

    // The counts of the current section, fresh from the standard basis.
    BasisSectionCounts LoadSectionCounts() const;

    // ---- The contractors' commands ----
    afx_msg void OnAddContractor();
    afx_msg void OnContractorEdit();
    afx_msg void OnContractorDelete();
    afx_msg void OnLinkConstructionWorkForce();
    afx_msg void OnLinkEngineeringWorkForce();

    // ---- Dragging an item onto a new parent ----
    static constexpr UINT_PTR kAutoScrollTimer = 1;
    static constexpr UINT kAutoScrollElapse = 50;
    // Whether the section lets the item be dragged.
    virtual BOOL CanDragItem(HTREEITEM item) const;
    // The item when the dragged item may go under it, else null; shows the arrow or the no-entry
    // cursor (a target the section does not know leaves the cursor as it is).
    virtual HTREEITEM CheckDropTarget(HTREEITEM item);
    // Moves the item with its subtree under newParent (after: TVI_LAST, TVI_FIRST or a sibling),
    // rewriting the moved entries; the new item, or null when nothing moved. The old items stay
    // for the caller to delete.
    HTREEITEM MoveSubtree(HTREEITEM item, HTREEITEM newParent, HTREEITEM after);
    // Copies one item under newParent and rewrites its record and entry for its new place.
    HTREEITEM CopyItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM after);
    void RewriteMovedItem(HTREEITEM oldItem, HTREEITEM newItem);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool IsDragging() const { return m_dragging; }
    HTREEITEM GetDropTarget() const { return m_dropTarget; }
    int GetTimerTicks() const { return m_timerTicks; }

    // ---- The power-distribution commands ----
    afx_msg void OnAddTransmissionLine();
    afx_msg void OnAddMainSubstation();
    afx_msg void OnAddUnitSubstation();
    afx_msg void OnPowerDistributionLinkArea();
    afx_msg void OnPowerDistributionLinkControlSystem();
    afx_msg void OnPowerDistributionEdit();
    afx_msg void OnPowerDistributionDelete();

    // ---- The process-control commands ----
    afx_msg void OnAddOperatorCenter();
    afx_msg void OnAddControlCenter();
    afx_msg void OnAddPlcCenter();
    afx_msg void OnAddSpcCenter();
    afx_msg void OnProcessControlLinkArea();
    afx_msg void OnProcessControlEdit();
    afx_msg void OnProcessControlDelete();

    // ---- The contracts-scope commands ----
    afx_msg void OnAddConset();
    afx_msg void OnConsetLinkArea();
    afx_msg void OnConsetLinkPowerDistribution();
    afx_msg void OnConsetLinkProcessControl();
    afx_msg void OnConsetEdit();
    afx_msg void OnConsetDelete();

    // ---- The panel-board commands ----
    afx_msg void OnAddLightingPanelBoard();
    afx_msg void OnPanelBoardLinkArea();
    afx_msg void OnPanelBoardEdit();
    afx_msg void OnPanelBoardDelete();

protected:
    afx_msg void OnRightClick(NMHDR* hdr, LRESULT* result);
    afx_msg void OnBasisCommand(UINT id);
    afx_msg void OnFilePrintCommand();
    afx_msg void OnFilePrintPreviewCommand();
    afx_msg void OnDestroy();
    afx_msg void OnBeginDrag(NMHDR* hdr, LRESULT* result);
    afx_msg void OnTreeKeyDown(NMHDR* hdr, LRESULT* result);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);

private:
    void ReadWorkforceNames();
    // The selected item when it is a contractor (item is set either way).
    const CContractor* SelectedContractor(HTREEITEM& item) const;
    // Links the selected contractor to the workforce the user chooses from the configuration.
    void LinkWorkforce(int keysConfiguration);
    // The first link item under parent to an object of the class; null when there is none.
    HTREEITEM FindChildLink(HTREEITEM parent, int linkClass) const;
    // Links the entry of a power-distribution set to conset 1.
    bool LinkToFirstConset(int setClass, int entryNumber, int flag1, int flag2, int flag3);
    // Inserts a new item first under parent and selects it.
    HTREEITEM InsertSelectedChild(HTREEITEM parent, const CString& label, std::unique_ptr<CGenTree> record, int image);
    // Links the owner to each chosen area (a candidate of the link dialogs) and shows each area
    // linked under ownerItem; false when any link was not made.
    bool LinkChosenAreas(HTREEITEM ownerItem, CvlObject& owner, const CStrList& chosen);
    // Adds a center of the kind below the selected item (the root or an operator center).
    void AddCenter(const ProcessCenterKind& kind);
    // Links a new center from conset 1 and, when there is one, from unit substation 10; false
    // when a link was not made.
    bool LinkCenterToDefaultOwners(const CvlObject& center);
    // Links the selected conset to the power-distribution or process-control items the user
    // chooses.
    void LinkConsetToEntries(int linkKind);
    // Writes the three entries of a new unit substation from first and links it to conset 1;
    // false (and no entry left) when the basis refused.
    bool AddUnitEntries(int first, int parentCode, int id, int subordinate, const CString& title);
    // Links the selected unit substation to the areas or control systems the user chooses.
    void LinkToSelectedUnit(int linkKind);

    // Dragging and moving.
    CPoint TreePoint(CPoint viewPoint) const;
    void EndDrag();
    bool IsInSubtree(HTREEITEM item, HTREEITEM top) const;
    HTREEITEM MoveBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM after);
    void ReplaceRecord(HTREEITEM item, std::unique_ptr<CGenTree> record);
    void RewriteMovedCenter(HTREEITEM item, int operatorEntry);
    void RewriteMovedUnit(HTREEITEM oldItem, HTREEITEM newItem);
    // Writes the values into a unit's three entries; with an id (not -1) also names the unit
    // by its new numbers in the areas and process-control entries it feeds.
    bool WriteUnitNumbers(int firstEntry, const std::vector<std::pair<const char*, CString>>& values, int id,
                          int subordinate);
    // The lowest subordinate number (1 to 9) that no sub-unit of the unit but except holds; 0
    // when none is free.
    int LowestFreeSubordinate(HTREEITEM unit, HTREEITEM except) const;
    // Numbers the sub-units that stay under a unit 1, 2 ... in tree order.
    void CloseSubUnitGap(HTREEITEM unit, HTREEITEM leaving);
    // Lets the panel boards fed by a renumbered unit follow it.
    void RenumberPanelBoards();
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

    // The drag: the item dragged, where it would drop, its picture, the two cursors, the
    // auto-scroll timer's ticks and the last mouse point (view coordinates).
    bool m_dragging = false;
    HTREEITEM m_dragItem = nullptr;
    HTREEITEM m_dropTarget = nullptr;
    std::unique_ptr<CImageList> m_dragImage;
    HCURSOR m_refusalCursor = nullptr;
    HCURSOR m_permissionCursor = nullptr;
    int m_timerTicks = 0;
    CPoint m_lastPoint;
    // Units whose number a move changed: old number to new.
    std::map<int, int> m_renumberedUnits;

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

    DECLARE_MESSAGE_MAP()
};

class CZOVScsTreeView : public CZOVTreeView
{
    DECLARE_DYNCREATE(CZOVScsTreeView)
public:
    const char* GetSectionKey() const override;
};
