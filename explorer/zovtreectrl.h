// The common base of the explorer's trees (process view, project view, report-group view). It
// shows object-tree nodes under one root item in the order of their order numbers, writes that
// order back into the project, and turns the user's clicks, keys and focus changes into calls of
// the controller's item handlers. Subclasses say which nodes they show, their titles and images.
#pragma once

#include "explorer/zovtreeitemdata.h"
#include "imports/list/idlist.h"
#include "platform/dragdrop.h"
#include "platform/treectrl.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ZovShell;
class CZOVObjTreeNode;
class CZOVItemListInfo;
class CZOVTreeCtrl;

// The explorer trees' drop target: hands the drag notifications to the tree it is registered
// for and answers no effect for any other window.
class COleDropTargetZOVTree : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
};

class CZOVTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(CZOVTreeCtrl)
public:
    // The key of an item without order or reference number: after all its siblings.
    static constexpr int kLastKey = 2147483647;
    static constexpr int kImageCount = 25;

    CZOVTreeCtrl(ZovShell* shell, BOOL dropTarget);
    ~CZOVTreeCtrl() override;

    // ---- The tree's own operations ----
    // Each list form answers 0 for a null list. AddItems appends a batch and sorts it once;
    // a child listed before its parent is skipped.
    virtual int AddItems(const CIdList* ids);
    virtual int UpdateItem(DWORD_PTR id);
    virtual int UpdateItems(const CIdList* ids);
    virtual int DeleteItem(DWORD_PTR id);
    virtual int DeleteItems(const CIdList* ids);
    virtual int AddItem(DWORD_PTR id);
    // The item of the node's parent, the root for a parent id of 0; null when missing.
    virtual HTREEITEM GetParentItem(DWORD_PTR id);
    // The first child (display order) of parent whose record carries the id.
    virtual HTREEITEM FindChildItem(HTREEITEM parent, DWORD_PTR id) const;
    // Descends the id's chain of ancestors from the root, one level of siblings at a time.
    virtual HTREEITEM FindItem(DWORD_PTR id) const;
    virtual BOOL ShowsNode(DWORD_PTR id) const = 0;
    virtual DWORD_PTR GetParentId(DWORD_PTR id) const = 0;
    virtual int GetViewCode() const { return 0; }
    // name when given and not empty, else the project caption, followed by the view's suffix;
    // FALSE (title unchanged) without either.
    virtual BOOL GetViewTitle(CString& title, const char* name) const;
    virtual int GetRootImage() const { return 0; }
    virtual CString GetNodeText(DWORD_PTR id) const;
    virtual int GetNodeImage(DWORD_PTR id) const;
    virtual BOOL CanDrag(DWORD_PTR) const { return FALSE; }
    virtual int OnItemRightClick(DWORD_PTR id, int x, int y);
    virtual int OnSourceRightClick(DWORD_PTR id, int x, int y);
    virtual int OnItemSelected(DWORD_PTR id, int x, int y);
    virtual int OnItemDblClk(DWORD_PTR id, int x, int y);
    // The same three for an item of the tree; a view whose items are not all nodes tells them
    // apart here by the item's record.
    virtual int OnTreeItemRightClick(HTREEITEM item, int x, int y) { return OnItemRightClick(GetItemId(item), x, y); }
    virtual int OnTreeItemSelected(HTREEITEM item, int x, int y) { return OnItemSelected(GetItemId(item), x, y); }
    virtual int OnTreeItemDblClk(HTREEITEM item, int x, int y) { return OnItemDblClk(GetItemId(item), x, y); }
    // The sibling after which a new item of the id goes (TVI_FIRST, a sibling or TVI_LAST).
    virtual HTREEITEM GetInsertPosition(DWORD_PTR id);
    // Between these, single items are added one after another with nothing else changing the
    // tree's numbers: each parent's last child and largest numbers are kept, so that an item
    // numbered at or past all its siblings is placed without walking them. The branches above
    // each item are opened as it comes; the run's last item is scrolled to at its end.
    void BeginPlacingRun() { m_placingRun = true; }
    void EndPlacingRun();

    // ---- Drag and drop ----
    // Drags the item (TVN_BEGINDRAG) when CanDrag allows; runs until the drag ends.
    void DragItem(HTREEITEM item);
    // One auto-scroll step when the client point lies within the scroll margin of the top or
    // bottom edge and the last step (or the drag's entering) is kScrollInterval ms past; TRUE
    // when it scrolled.
    virtual BOOL AutoScroll(CPoint point);
    // The effect a drop at the point would have; highlights the item that would take it.
    virtual DROPEFFECT GetDropEffect(COleDataObject* data, DWORD keyState, CPoint point);
    // The item under the point becomes the drop item; FALSE for none, or a drag onto itself.
    virtual BOOL PrepareDrop(CPoint point);
    // Carries the drop out on the drop item; TRUE when the move, copy or add took place.
    virtual BOOL PerformDrop(COleDataObject* data, DROPEFFECT effect);
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual void OnDragLeave();
    // Whether moving item under newParent after place (a sibling or TVI_LAST) changes anything.
    BOOL IsRealMove(HTREEITEM item, HTREEITEM newParent, HTREEITEM place) const;
    // A copy of the item and all its descendants under newParent after place, each copy with its
    // original's text, images, state image and record; the new item.
    HTREEITEM CopyBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM place);
    HTREEITEM CopyItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM place);
    // The drag's clock in milliseconds; GetTickCount unless a test gives its own.
    using TickSource = std::function<DWORD()>;
    void SetTickSource(TickSource ticks) { m_ticks = std::move(ticks); }
    DWORD_PTR GetDraggedId() const { return m_dragId; }
    HTREEITEM GetDraggedItem() const { return m_dragItem; }
    int GetScrollMargin() const { return 2 * GetItemHeight(); }
    static constexpr DWORD kScrollInterval = 250;

    // ---- What the controller calls ----
    // Writes "__vl__ORDER_NUMBER" 1..n over the whole tree in display order; nothing once
    // suspended.
    int WriteOrderNumbers();
    void SuspendOrderNumbers() { m_orderNumbersSuspended = TRUE; }
    BOOL AreOrderNumbersSuspended() const { return m_orderNumbersSuspended; }
    // Deletes every item and adds the same ids again; ids no longer shown fall away.
    int Rebuild();
    int ExpandAll(DWORD_PTR id);
    int CollapseAll(DWORD_PTR id);
    int ExpandToAreas(DWORD_PTR id);
    int EnsureRootVisible();
    void UpdateRootTitle(const char* name);
    // Makes the root item unless the tree has a top-level item.
    void InsertRoot();
    // The object-tree node of the id, or null.
    const CZOVObjTreeNode* GetNode(DWORD_PTR id) const;
    // The id of the item's record, 0 without one (the root).
    DWORD_PTR GetItemId(HTREEITEM item) const;
    // The object-tree id of a node's item; 0 for the root and for a report group.
    DWORD_PTR GetNodeId(HTREEITEM item) const;
    // The record of an item, or null (the root).
    ZovTreeItemData* GetItemRecord(HTREEITEM item) const;
    // Appends the node ids of all items in display order (the root's 0 included; report groups
    // are no nodes and are left out).
    void CollectIds(CIdList& ids) const;
    ZovShell* GetShell() const { return m_shell; }
    HTREEITEM GetRootItemHandle() const { return m_root; }
    // How many item records the tree holds (every item but the root).
    std::size_t GetRecordCount() const { return m_records.size(); }

    // ---- Branch operations ----
    void SortBranch(HTREEITEM item);
    void ExpandBranch(HTREEITEM item);
    void CollapseBranch(HTREEITEM item);
    void ExpandBranchToAreas(HTREEITEM item);
    // Frees the records of the item and its descendants and deletes the item.
    void DeleteBranch(HTREEITEM item);
    virtual void ClearTree();

    using CTreeCtrl::GetParentItem;

protected:
    // The root item's right click: "Expand" or "Collapse" from a drop-down at the screen point.
    virtual int OnRootRightClick(int x, int y);
    virtual int OnRootSelected();
    // Called with the selected item when the user right-clicks it, by mouse or keyboard.
    int RightClickSelection(POINT screen);
    // The path of the open scenario's object file "proj"; empty without a project.
    std::string ProjectFilePath() const;
    // The list-row record of the id's node, or null.
    const CZOVItemListInfo* ListInfoOf(DWORD_PTR id) const;
    // Inserts an item with a new record for the id.
    HTREEITEM InsertNodeItem(DWORD_PTR id, const CString& text, int image, int selectedImage, HTREEITEM parent,
                             HTREEITEM after);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFocusGained(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFocusLost(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeleteItemNotified(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);

    // The internal format, only from a drag of this process: another instance's ids name
    // items of another object tree.
    BOOL OffersInternal(COleDataObject* data) const;
    BOOL OffersEquipment(COleDataObject* data) const;
    // The ids of an internal drag; FALSE when unreadable or of another project.
    BOOL ReadDraggedIds(COleDataObject* data, CIdList& ids) const;
    // Whether a class or the area spreadsheet is open, which refuses every drop.
    BOOL IsSpreadsheetOpen() const;
    // The base's rule for a component, a unit operation or an area under the point.
    DROPEFFECT NodeDropEffect(COleDataObject* data, DWORD keyState, HTREEITEM hit);
    // Moves the item with its branch under newParent after place; the new item.
    HTREEITEM MoveBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM place);
    DWORD Now() const;

    ZovShell* m_shell = nullptr;
    HTREEITEM m_root = nullptr;
    BOOL m_dropTarget = FALSE;
    BOOL m_batchInsert = FALSE;
    BOOL m_orderNumbersSuspended = FALSE;
    HTREEITEM m_dropItem = nullptr;
    HTREEITEM m_dragItem = nullptr;
    HTREEITEM m_sourceItem = nullptr;   // the item this tree is dragging itself
    DWORD_PTR m_dragId = 0;
    DWORD m_lastScrollTick = 0;
    UINT m_internalFormat = 0;
    UINT m_equipmentFormat = 0;

    // The items carrying the id, in no particular order.
    using ItemIndex = std::unordered_multimap<DWORD_PTR, HTREEITEM>;
    using ItemRange = std::pair<ItemIndex::const_iterator, ItemIndex::const_iterator>;
    ItemRange ItemsOf(DWORD_PTR id) const;
    // Inserts an item with a copy of the record (a report group's record is not indexed by id).
    HTREEITEM InsertRecordItem(const ZovTreeItemData& record, const CString& text, int image, int selectedImage,
                               HTREEITEM parent, HTREEITEM after);

private:
    void SelectionChanged(HTREEITEM item);
    void ForgetRecord(HTREEITEM item);
    void CreateImageList();
    void NumberItems(HTREEITEM item, const char* projectFile, int& counter);
    // The ids a batch adds under one parent.
    struct BatchGroup
    {
        DWORD_PTR parentId = 0;
        std::vector<DWORD_PTR> ids;
        bool settled = false;   // the parent's only children, in order and without children
    };
    struct BatchOrder
    {
        std::vector<BatchGroup> groups;   // a parent's group before its children's
        std::size_t lastGroup = 0;        // where the list's last added id goes
        std::size_t lastInGroup = 0;
    };
    // The ids of a batch that will be added: shown, and listed after their parent or under an
    // item already there. A parent's new children come in the order the sort after the batch
    // gives them wherever that order is known beforehand.
    BatchOrder OrderBatch(const CIdList& ids);
    // Appends items with new records for the ids under parent in one insertion; none when the
    // parent is not the tree's.
    std::vector<HTREEITEM> InsertNodeItems(HTREEITEM parent, const std::vector<DWORD_PTR>& ids);
    int SelectedImageOf(int image) const;
    void ShowBatch();

    std::unique_ptr<CImageList> m_imageList;
    std::unordered_map<HTREEITEM, ZovTreeItemData> m_records;
    ItemIndex m_itemsById;
    std::unordered_set<HTREEITEM> m_batchParents;
    HTREEITEM m_batchLast = nullptr;
    std::unordered_set<HTREEITEM> m_settledBranches;   // in a batch: known in order, no sort needed
    // What a placing run knows of a parent's children: the last one and the largest order and
    // reference numbers written (those the walk in GetInsertPosition compares with).
    struct ZovSiblingBounds
    {
        HTREEITEM last = nullptr;
        int largestOrder = std::numeric_limits<int>::min();
        int largestReference = std::numeric_limits<int>::min();
    };
    // The parent's bounds during a placing run (made by one walk when first asked, or again when
    // an item went in last behind the run's back); null outside a run or without a parent.
    const ZovSiblingBounds* PlacingBoundsOf(HTREEITEM parent);
    // Takes an item just inserted under parent into the parent's bounds.
    void NotePlacedItem(HTREEITEM parent, HTREEITEM item, DWORD_PTR id);
    // Makes an item just added visible: at once outside a placing run; in a run its closed
    // branches are opened now and the scrolling waits for the run's last item, since each scroll
    // lays the whole tree out again.
    void ShowPlacedItem(HTREEITEM item);
    bool AreBranchesAboveOpen(HTREEITEM item) const;
    bool m_placingRun = false;
    HTREEITEM m_lastPlacedItem = nullptr;
    std::unordered_map<HTREEITEM, ZovSiblingBounds> m_placingBounds;
    std::unique_ptr<COleDropTargetZOVTree> m_dropTargetObject;
    TickSource m_ticks;

    DECLARE_MESSAGE_MAP()
};

// The sort key of a list-row record: the order number when set and not "0", else the reference
// number when set, else kLastKey. fromOrder tells which one gave it.
int ZovTreeOrderKey(const CZOVItemListInfo* info, bool* fromOrder = nullptr);
