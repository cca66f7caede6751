// The explorer's trees over the common tree base: the process view (what came from the process
// simulation), the project view (the cost project's sources, areas and components, with the
// Delete key, the properties page and the areas' report-group numbers) and its report-group
// variant.
#pragma once

#include "explorer/zovtreectrl.h"

class CZOVProcView : public CZOVTreeCtrl
{
    DECLARE_DYNAMIC(CZOVProcView)
public:
    // The process view takes no drops.
    explicit CZOVProcView(ZovShell* shell) : CZOVTreeCtrl(shell, FALSE) {}

    BOOL ShowsNode(DWORD_PTR id) const override;
    DWORD_PTR GetParentId(DWORD_PTR id) const override;
    int GetViewCode() const override { return 1; }
    BOOL GetViewTitle(CString& title, const char* name) const override;
    int GetRootImage() const override { return 0; }
};

class CZOVProjView : public CZOVTreeCtrl
{
    DECLARE_DYNAMIC(CZOVProjView)
public:
    static constexpr const char* kPageName = "VlProperties.htm";

    explicit CZOVProjView(ZovShell* shell) : CZOVTreeCtrl(shell, TRUE) {}

    BOOL ShowsNode(DWORD_PTR id) const override;
    DWORD_PTR GetParentId(DWORD_PTR id) const override;
    int GetViewCode() const override { return 0; }
    BOOL GetViewTitle(CString& title, const char* name) const override;
    int GetRootImage() const override { return 1; }
    BOOL CanDrag(DWORD_PTR id) const override;
    int OnSourceRightClick(DWORD_PTR id, int x, int y) override;
    int OnItemSelected(DWORD_PTR id, int x, int y) override;

    // Delete on the selection: a component (unless its class spreadsheet is open) or a user
    // area, each after the controller's question; anything else is left alone.
    virtual void DeleteSelectedItem();
    // Writes the item's messages as the properties page and has the property window show it.
    virtual void WritePropertiesPage(DWORD_PTR id);
    // Numbers the areas' report groups 1, 2, 3 in tree order by change of number.
    int RenumberAreaReportGroups();
    // The page's path: in the user's private runtime folder, one folder per process.
    const CString& GetPropertiesPagePath() const { return m_pagePath; }
    // The page text of an item (empty without a list-row record).
    CString BuildPropertiesPage(DWORD_PTR id) const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult);

    CString m_pagePath;

    DECLARE_MESSAGE_MAP()
};

// The project view grouped by report groups; its own behaviour comes with the report groups.
class CZOVRGProjView : public CZOVProjView
{
    DECLARE_DYNAMIC(CZOVRGProjView)
public:
    using CZOVProjView::CZOVProjView;
    // Fills ids with the areas below the report group's item; 0 when the group has no item.
    int GetReportGroupAreas(DWORD_PTR reportGroupId, CIdList& ids) const;
    // Whether the view shows the pipeline report group (number 91).
    int HasPipelineReportGroup() const;

    static constexpr DWORD_PTR kPipelineReportGroup = 91;
};
