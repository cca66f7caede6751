// The report groups dialog: the project's groups and their areas as a two-level tree that the
// estimator reorganises by dragging areas and groups, adds, renames and deletes groups in, and
// that "Apply" and "OK" number anew in tree order and write into every area.
#pragma once

#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/imagelist.h"
#include "platform/treectrl.h"

#include <functional>
#include <memory>
#include <vector>

class ZovShell;
class CReportGroup;
class CToolTipCtrl;

// An area as the dialog shows it.
class CArea : public CObject
{
public:
    CArea(const CString& displayName, const CString& objectName, int referenceNumber)
        : m_displayName(displayName), m_objectName(objectName), m_referenceNumber(referenceNumber)
    {
    }
    CString m_displayName;
    CString m_objectName;
    int m_referenceNumber = 0;
    CReportGroup* m_group = nullptr;
};

// A group as the dialog shows it, with its areas in ascending reference number.
class CReportGroup : public CObject
{
public:
    CReportGroup(const CString& title, int number) : m_title(title), m_number(number) {}
    CString m_title;
    int m_number = 0;
    std::vector<CArea*> m_areas;
};

class CTreeCtrlGroups : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlGroups)
public:
    static constexpr UINT kScrollTimer = 1;
    static constexpr UINT kFirstDelay = 250;
    static constexpr UINT kRepeatDelay = 200;
    static constexpr UINT kNewGroupCommand = 1;
    static constexpr UINT kDeleteCommand = 2;
    static constexpr UINT kRenameCommand = 3;
    static constexpr int kPipelineGroup = 91;
    static constexpr int kMaxNumberedGroups = 90;

    explicit CTreeCtrlGroups(ZovShell* shell);
    ~CTreeCtrlGroups() override;

    // Images, the groups loaded and shown, the scroll margin and the status text.
    void Initialize(CStatic* status);
    // Numbers the groups with areas 1, 2, 3 (the pipeline group of a pipeline project keeps 91)
    // and their areas, and writes every area.
    void WriteBack();

    // Whether the dragged item may be dropped on the target.
    BOOL CanDrop(HTREEITEM dragged, HTREEITEM target) const;
    // The new parent and the sibling after which a drop of dragged on target goes.
    void GetDropPlace(HTREEITEM dragged, HTREEITEM target, HTREEITEM& parent, HTREEITEM& after) const;
    HTREEITEM CopyBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM after);

    // The drag as the mouse drives it (begin, moves, the button going up, Escape), and one
    // tick of the scroll timer with the cursor at the client point.
    BOOL BeginItemDrag(HTREEITEM item);
    void DragMoveTo(CPoint point);
    void DropAt(CPoint point);
    void CancelDrag();
    void ScrollTick(CPoint point);
    BOOL IsDragging() const { return m_dragging; }
    // The timer's delay last armed, 0 while it is stopped (the tests read it).
    UINT GetTimerDelay() const { return m_timerDelay; }
    HCURSOR GetShownCursor() const { return m_shownCursor; }

    // The popup menu's entries for the item: "New Report Group" on the root, "Rename" and
    // (without areas) "Delete" on a group, none on an area.
    std::vector<std::pair<UINT, CString>> MenuFor(HTREEITEM item) const;
    void OnNewReportGroup();
    void OnDeleteReportGroup();
    void OnRenameReportGroup();

    CReportGroup* GroupOf(HTREEITEM item) const;
    CArea* AreaOf(HTREEITEM item) const;
    BOOL IsGroupItem(HTREEITEM item) const { return GroupOf(item) != nullptr; }
    BOOL IsAreaItem(HTREEITEM item) const { return AreaOf(item) != nullptr; }
    HTREEITEM GetRootGroupsItem() const { return m_root; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();

private:
    void LoadGroups();
    void FillTree();
    void EndDragging();
    void ArmTimer(UINT delay);
    void StopTimer();
    bool InScrollMargin(int y) const;
    bool IsPipelineProject() const;

    CStatic* m_status = nullptr;
    HCURSOR m_noDropCursor = nullptr;
    HCURSOR m_dropCursor = nullptr;
    HCURSOR m_shownCursor = nullptr;
    ZovShell* m_shell = nullptr;
    CImageList m_images;
    BOOL m_dragging = FALSE;
    HTREEITEM m_dragItem = nullptr;
    HTREEITEM m_dropTarget = nullptr;
    std::unique_ptr<CImageList> m_dragImage;
    int m_scrollMargin = 0;
    UINT m_timerDelay = 0;
    CToolTipCtrl* m_savedToolTips = nullptr;
    HTREEITEM m_root = nullptr;
    // The records the items show; the tree's items point at them and the dialog's tree owns them.
    std::vector<std::unique_ptr<CReportGroup>> m_groups;
    std::vector<std::unique_ptr<CArea>> m_areas;

    DECLARE_MESSAGE_MAP()
};

class CReportGroupsDlg : public CDialog
{
    DECLARE_DYNAMIC(CReportGroupsDlg)
public:
    static constexpr UINT IDD = 254;
    static constexpr int kTreeId = 1004;
    static constexpr int kStatusId = 1006;
    static constexpr int kApplyId = 3;

    CReportGroupsDlg(ZovShell* shell, CWnd* parent);
    ~CReportGroupsDlg() override;

    BOOL IsModified() const { return m_modified != 0; }
    CTreeCtrlGroups& GetGroupTree() { return m_groups; }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnApply();

private:
    CStatic m_status;
    ZovShell* m_shell = nullptr;
    CTreeCtrlGroups m_groups;
    int m_modified = 0;

    DECLARE_MESSAGE_MAP()
};
