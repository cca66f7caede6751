// The component list view: an owner-data list over the project document's rows. It shows the
// components of the node selected in an explorer tree (group mode, one row per component), the
// attributes of a single component (attribute mode) or the properties of the selected basis
// entry (basis mode). Each cell's text is computed when the list asks for it. Columns are
// described by a descriptor list whose titles, widths, visibility, order and sort are kept per
// mode in the user's settings.
#pragma once

#include "explorer/listcolumns.h"
#include "platform/afxres.h"
#include "platform/dragdrop.h"
#include "platform/imagelist.h"
#include "platform/listview.h"

#include <memory>
#include <vector>

class CBasisEntry;
class CIdList;
class CZovtestDoc;
class CZOVItemListInfo;
class CZOVObjTreeNode;
class ZovShell;

// The row image of a mapped component and of any other.
constexpr int kMappedComponentImage = 11;
constexpr int kComponentImage = 13;

// The leading number of a text as strtod reads it (0 when there is none).
double LeadingNumber(const char* text);

// The list's drop target: palette equipment only.
class CZOVListDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
};

class CZOVListView : public CListView
{
    DECLARE_DYNCREATE(CZOVListView)
public:
    enum class Mode { Group, Attribute, Basis };

    // Column ids of group mode.
    enum ColumnId : int
    {
        kDescription = 0, kModel = 1, kUserTag = 2, kStatus = 3, kDirectCost = 4, kVerified = 5,
        kScheduling = 6, kOrderNumber = 7, kAreaName = 8, kItem = 9, kInstallationBulks = 10,
        kEquipmentCost = 11, kReportGroup = 12, kError = 13, kNumberItems = 14, kStructureTag = 15,
    };
    // Column ids of attribute and basis modes.
    enum AttributeColumnId : int { kAttributeBlank = 0, kAttributeName = 1, kAttributeValue = 2 };

    // Header menu commands: 100 + a column id toggles it; 120 opens the settings.
    static constexpr UINT kFirstColumnCommand = 100;
    static constexpr UINT kColumnSettingsCommand = 120;
    static constexpr UINT kFirstRecentFileCommand = ID_FILE_MRU_FILE1;
    static constexpr UINT kLastRecentFileCommand = ID_FILE_MRU_FILE6;
    // The two sort arrows of the header's image list.
    static constexpr int kSortAscendingImage = 0;
    static constexpr int kSortDescendingImage = 1;

    CZOVListView();
    ~CZOVListView() override;

    // The list view activated last, null when it was destroyed.
    static CZOVListView* GetLastActive();

    CZovtestDoc* GetDocument() const;
    // Decided afresh at each call: basis while the basis tab is followed, attribute while a
    // single component is shown, group otherwise.
    Mode GetMode() const;

    // Rebuilds columns and rows for the current mode; TRUE.
    BOOL RebuildList();
    DWORD_PTR GetRowId(int row) const;
    // The ids of the selected rows in row order (ids 0 left out); FALSE when none.
    BOOL GetSelectedIds(CIdList& ids) const;
    ZovShell* GetShell() const;
    CZOVObjTreeNode* GetNode(DWORD_PTR id) const;

    // The text of a cell of group mode, and an attribute's value in attribute mode.
    CString GetCellText(int row, int subItem) const;
    CString GetAttributeValue(const CString& name) const;
    // Basis mode: the property rows of the selected basis key (the entry is not used), and
    // the value of a property row for the entry selected in the project-basis tree (empty
    // without one).
    void GetBasisItemListItems(CBasisEntry* entry);
    CString GetBasisValue(const CString& name) const;
    // A cost text as a whole number, its unit shown only when it is not the currency.
    static CString FormatCost(const char* text, const CString& currency);
    const CString& GetCurrency() const { return m_currency; }
    const std::vector<CString>& GetRowNames() const { return m_rowNames; }

    // Sorting: by a column id (FALSE when it is not shown or there are fewer than two rows).
    BOOL SortByColumn(int columnId, BOOL ascending);
    BOOL SortRows(int subItem, BOOL ascending, BOOL numeric, int first, int last);
    // Exchanges two rows; false when either is not a row of the current mode.
    bool SwapRows(int first, int second);
    void OnHeaderClick(int columnId);
    static bool IsNumericColumn(int columnId);

    // Column settings.
    CListVwColumnList& GetColumns() { return m_columns; }
    CString GetListViewSettingsKey() const;
    int LoadColumn(int columnId, CListVwColumn& column) const;
    void SaveColumn(int columnId);
    void SaveAllColumns();
    void SaveSort(int columnId, BOOL ascending) const;
    BOOL LoadSort(int& columnId, BOOL& ascending) const;
    void ShowSortArrow(int columnId, BOOL ascending);
    void HideSortArrow(int columnId);
    BOOL InsertColumns();
    void RebuildColumns();
    // Whether column values are read and written ("SaveWindowStates").
    static BOOL IsSavingWindowStates();

    // A column toggle (100 + id) or the settings (120) of the header menu.
    void OnColumnCommand(UINT id);

    // ---- Rows the user works on (ZOVLstVw_interaction.cpp) ----
    // Writes the component's item page and has the property window show it.
    void ShowItemPage(DWORD_PTR id);
    // The Delete key: the selected components after the "Delete Component" question.
    void DeleteSelected();
    // Drags the selected components; the effect of the drop.
    DROPEFFECT DragSelection();
    // Copy for palette equipment while the project has an area; nothing for anything else.
    DROPEFFECT DropEffectFor(COleDataObject* data);
    // The equipment as a new component of the area selected in the project view (its first
    // area for a report group, its area for a component); TRUE when one was added.
    BOOL DropEquipment(COleDataObject* data);
    DWORD_PTR EquipmentTargetArea() const;
    static constexpr UINT kShowSelectedPageMessage = WM_APP + 51;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    void OnGetDispInfo(NMHDR* hdr, LRESULT* result);
    void OnFindItem(NMHDR* hdr, LRESULT* result);
    void OnHeaderItemClick(NMHDR* hdr, LRESULT* result);
    void OnHeaderItemChanged(NMHDR* hdr, LRESULT* result);
    void OnHeaderRightClick(NMHDR* hdr, LRESULT* result);
    void OnListDoubleClick(NMHDR* hdr, LRESULT* result);
    void OnListClick(NMHDR* hdr, LRESULT* result);
    void OnListRightClick(NMHDR* hdr, LRESULT* result);
    void OnListKeyDown(NMHDR* hdr, LRESULT* result);
    void OnListBeginDrag(NMHDR* hdr, LRESULT* result);
    LRESULT OnShowSelectedPage(WPARAM wParam, LPARAM lParam);
    void ShowRowPage(int row);
    void OnRecentFile(UINT id);

    void BuildColumns();
    void BuildComponentColumns();
    void BuildAttributeColumns();
    void FillRows();
    void SetRowCount(int count);
    void AddColumn(int id, const char* title, int width, int position);
    void ApplyCostTitle(int columnId, const char* title);
    // The node and list-row record of a group row; false when either is missing.
    bool RowRecord(int row, const CZOVObjTreeNode*& node, const CZOVItemListInfo*& info) const;
    CString ComponentText(int columnId, const CZOVObjTreeNode& node, const CZOVItemListInfo& info) const;
    CString AreaNameOf(DWORD_PTR id) const;
    CString SortText(int row, int subItem) const;
    // A row's sort key read once: its text, or for a numeric column its leading number.
    struct RowSortKey
    {
        CString text;
        double number = 0.0;
    };
    // Sorts rows first..last in place by their keys (keys[0] is row keysFirst's), moving the
    // keys with the rows.
    void SortRowKeys(std::vector<RowSortKey>& keys, int keysFirst, BOOL ascending, BOOL numeric, int first, int last);
    CBasisEntry* GetSelectedBasisEntry() const;
    CString BasisFileOfKey(const CString& key) const;
    bool IncludesStructureTag() const;
    bool IncludesScheduling() const;

private:
    CListVwColumnList m_columns;
    CString m_currency;
    std::vector<CString> m_rowNames;
    CImageList m_rowImages;
    CImageList m_headerImages;
    std::unique_ptr<CZOVListDropTarget> m_dropTarget;

    DECLARE_MESSAGE_MAP()
};
