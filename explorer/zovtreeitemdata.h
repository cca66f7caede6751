// The record every explorer tree item but the root carries: what the item stands for (an
// object-tree node, or a report group of the report-group view) and its id. The tree owns the
// record; a report group's own record is only pointed to, never owned.
#pragma once

#include "platform/wintypes.h"

class CRGData;

class ZovTreeItemData
{
public:
    enum class Kind
    {
        Node,
        ReportGroup,
    };

    explicit ZovTreeItemData(DWORD_PTR id, Kind kind = Kind::Node) : m_id(id), m_kind(kind) {}

    DWORD_PTR GetId() const { return m_id; }
    void SetId(DWORD_PTR id) { m_id = id; }
    Kind GetKind() const { return m_kind; }
    bool IsReportGroup() const { return m_kind == Kind::ReportGroup; }
    CRGData* GetReportGroup() const { return m_reportGroup; }
    // Marks the item as a report group's; the group's record stays its owner's.
    void SetReportGroup(CRGData* group)
    {
        m_reportGroup = group;
        m_kind = group ? Kind::ReportGroup : Kind::Node;
    }

private:
    DWORD_PTR m_id;
    Kind m_kind;
    CRGData* m_reportGroup = nullptr;
};
