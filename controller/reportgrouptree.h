// The report groups of the project view, as the controller record asks for them: the project
// view grouped by report groups implements this, so the record's group commands, area
// specifications, menus and reports reach the groups without naming the view's class.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CIdList;

class ReportGroupTree
{
public:
    virtual ~ReportGroupTree() = default;

    virtual int AddReportGroup() = 0;
    virtual int AddPipelineReportGroup() = 0;
    virtual int BeginRenameReportGroup(DWORD_PTR id) = 0;
    virtual int EditBatteryLimitLocation(DWORD_PTR id) = 0;
    virtual int RemoveReportGroup(DWORD_PTR id) = 0;
    virtual int RenumberReportGroups() = 0;
    // Fills ids with the areas below the report group's item; 0 when the group has no item.
    virtual int GetReportGroupAreas(DWORD_PTR id, CIdList& ids) const = 0;
    virtual CString GetReportGroupName(DWORD_PTR id) const = 0;
    virtual CString GetReportGroupBatteryLimit(DWORD_PTR id) const = 0;
    virtual BOOL IsReportGroup(DWORD_PTR id) const = 0;
    virtual int HasPipelineReportGroup() const = 0;
    virtual BOOL IsPipelineReportGroup(DWORD_PTR id) const = 0;
};
