/*
 * Keeps the plot plan's records and finds them by kind together with an id or a name.
 * PlotPlanItemList owns each record it is given, and records refer to one another by id, with 0
 * meaning none. A record must be marked as removed before it is destroyed, which the list does
 * both on removal and in its own destructor; otherwise the record's destructor shows a warning.
 * Line ends are remembered as a corner and the distances from it, so they can be found again after
 * the item they sit on has moved or changed size.
 */
#include "diagrams/plotplanitems.h"

#include "platform/msgbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CItemInformation, CObject)
IMPLEMENT_DYNAMIC(COutlinedItemInformation, CItemInformation)
IMPLEMENT_DYNAMIC(CAreaInformation, COutlinedItemInformation)
IMPLEMENT_DYNAMIC(CComponentInformation, COutlinedItemInformation)
IMPLEMENT_DYNAMIC(CLineInformation, COutlinedItemInformation)
IMPLEMENT_DYNAMIC(CLabelInformation, CItemInformation)
IMPLEMENT_DYNAMIC(CDimLineInformation, CItemInformation)

namespace {

constexpr const char* kImproperDestructionWarning = "WARNING!\n\nProper destruction procedure was not used.";
// Names of this length or longer never match a lookup by name.
constexpr int kLongestMatchedName = 255;

} // namespace

// ---------------------------------------------------------------------------------------------
// PlotPlanIdList

int PlotPlanIdList::Append(PlotPlanItemId id)
{
    // Appending does not look for duplicates and returns the new count, not the index; AddLine
    // does its own check first.
    m_ids.push_back(id);
    return Count();
}

// The index is written only when the id is found.
bool PlotPlanIdList::Find(PlotPlanItemId id, int& index) const
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    if (found == m_ids.end())
        return false;
    index = static_cast<int>(found - m_ids.begin());
    return true;
}

// Erases the first match only, and does nothing when the id is absent.
void PlotPlanIdList::Remove(PlotPlanItemId id)
{
    if (const auto found = std::find(m_ids.begin(), m_ids.end(), id); found != m_ids.end())
        m_ids.erase(found);
}

PlotPlanItemId PlotPlanIdList::At(int index) const
{
    // An index out of range gives 0, the same value that stands for no item, so callers need no
    // separate range check.
    return (index >= 0 && index < Count()) ? m_ids[static_cast<std::size_t>(index)] : 0;
}

// Copies all the ids or none. Five ids with a capacity of 4 leave count at 0 and the buffer
// untouched, so size the buffer by Count first.
void PlotPlanIdList::GetAll(int capacity, int& count, PlotPlanItemId* ids) const
{
    count = 0;
    if (!ids || Count() > capacity)
        return;
    std::copy(m_ids.begin(), m_ids.end(), ids);
    count = Count();
}

// ---------------------------------------------------------------------------------------------
// Records

CItemInformation::CItemInformation(int kind) : m_kind(kind) {}

// Deleting a record directly brings up this message; MarkRemoved has to come first.
CItemInformation::~CItemInformation()
{
    if (!m_removed)
        AfxMessageBox(kImproperDestructionWarning, MB_OK);
}

void CItemInformation::SetName(const char* name)
{
    // Null becomes an empty name. Giving a record a name or an id also clears its removed mark, so
    // the destructor's check applies to it again.
    m_name = name ? name : "";
    m_removed = 0;
}

void CItemInformation::SetId(PlotPlanItemId id)
{
    m_id = id;
    m_removed = 0;
}

void CItemInformation::CopyName(int capacity, char* buffer) const
{
    if (!buffer || capacity <= 0)
        return;
    buffer[0] = '\0';
    // A name that does not fit leaves an empty string instead of a shortened one. A capacity of 8
    // takes names of up to 7 characters, as the terminator is copied too.
    if (m_name.GetLength() < capacity)
        std::memcpy(buffer, m_name.c_str(), static_cast<std::size_t>(m_name.GetLength()) + 1);
}

CAreaInformation::CAreaInformation() : COutlinedItemInformation(kPlotPlanItemArea) {}

CComponentInformation::CComponentInformation() : COutlinedItemInformation(kPlotPlanItemComponent) {}

// Each line is listed once, so a single Remove, which erases one match, is enough to detach it.
void CComponentInformation::AddLine(PlotPlanItemId id)
{
    int index = 0;
    if (!m_lines.Find(id, index))
        m_lines.Append(id);
}

CLineInformation::CLineInformation() : COutlinedItemInformation(kPlotPlanItemLine) {}

void CLineInformation::Attachment::PointOn(const RECT& rect, POINT& point) const
{
    PointFromCornerAttachment(rect, offset, corner, point);
}

CLabelInformation::CLabelInformation() : CItemInformation(kPlotPlanItemLabel) {}

CDimLineInformation::CDimLineInformation() : CItemInformation(kPlotPlanItemDimLine) {}

// ---------------------------------------------------------------------------------------------
// Line ends and vertex lists

void GetCornerAttachment(const RECT& rect, const POINT& point, int& corner, POINT& offset)
{
    // Picks the nearest corner and keeps the distances to it. In the rectangle (0,0,100,50) the
    // point (90,10) is 10 from the right and 10 from the top, giving the top right corner with
    // offset (10,10). A tie goes to the right and to the bottom.
    const int toLeft = std::abs(rect.left - point.x);
    const int toTop = std::abs(rect.top - point.y);
    const int toRight = std::abs(rect.right - point.x);
    const int toBottom = std::abs(rect.bottom - point.y);
    const bool nearTop = toTop < toBottom;
    if (toLeft >= toRight) {
        corner = nearTop ? kCornerTopRight : kCornerBottomRight;
        offset = POINT{toRight, nearTop ? toTop : toBottom};
    } else {
        corner = nearTop ? kCornerTopLeft : kCornerBottomLeft;
        offset = POINT{toLeft, nearTop ? toTop : toBottom};
    }
}

// The reverse of GetCornerAttachment for a point in or on the rectangle. Top right with offset
// (10,10) gives (190,10) once the rectangle has grown to (0,0,200,50), so the end keeps its
// distance from that corner. An unknown corner gives (0,0).
void PointFromCornerAttachment(const RECT& rect, const POINT& offset, int corner, POINT& point)
{
    switch (corner) {
    case kCornerTopLeft: point = POINT{rect.left + offset.x, rect.top + offset.y}; break;
    case kCornerTopRight: point = POINT{rect.right - offset.x, rect.top + offset.y}; break;
    case kCornerBottomRight: point = POINT{rect.right - offset.x, rect.bottom - offset.y}; break;
    case kCornerBottomLeft: point = POINT{rect.left + offset.x, rect.bottom - offset.y}; break;
    default: point = POINT{}; break;
    }
}

// Returns 0 and leaves rect alone when there are no vertices. Right and bottom are the largest
// coordinates themselves, not one past them.
int GetVertexBounds(int count, const POINT* vertices, RECT& rect)
{
    if (!vertices || count <= 0)
        return 0;
    // Starting from the first vertex keeps left at or below right and top at or below bottom, so
    // one vertex can never widen both sides and the else branches lose nothing.
    rect = RECT{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (int i = 1; i < count; ++i) {
        const POINT& v = vertices[i];
        if (v.x < rect.left)
            rect.left = v.x;
        else if (v.x > rect.right)
            rect.right = v.x;
        if (v.y < rect.top)
            rect.top = v.y;
        else if (v.y > rect.bottom)
            rect.bottom = v.y;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// PlotPlanItemList

PlotPlanItemList::PlotPlanItemList() = default;

PlotPlanItemList::~PlotPlanItemList()
{
    for (std::unique_ptr<CItemInformation>& record : m_records) {
        // The mark must be set before reset destroys the record, or closing a plan would show one
        // warning per record.
        record->MarkRemoved();
        record.reset();
    }
}

// Takes ownership of the record, so the caller must not delete it. Null is ignored, and ids and
// names are not checked for duplicates; lookups return the record added first.
void PlotPlanItemList::Add(CItemInformation* record)
{
    if (record)
        m_records.emplace_back(record);
}

// The kind is part of the key, so equal ids in two kinds do not clash. Id 0 never matches, even if
// a record still has it.
CItemInformation* PlotPlanItemList::FindByKind(int kind, PlotPlanItemId id) const
{
    if (id == 0)
        return nullptr;
    for (const std::unique_ptr<CItemInformation>& record : m_records)
        if (record->GetKind() == kind && record->GetId() == id)
            return record.get();
    return nullptr;
}

CItemInformation* PlotPlanItemList::FindByName(int kind, const char* name) const
{
    if (!name)
        return nullptr;
    for (const std::unique_ptr<CItemInformation>& record : m_records) {
        const CString& own = record->GetName();
        // The comparison is exact. A name of 255 characters can still match, one of 256 cannot.
        if (record->GetKind() == kind && own.GetLength() <= kLongestMatchedName && own == name)
            return record.get();
    }
    return nullptr;
}

// Gives the same id through the parameter and as the result, 0 when no area has the name.
PlotPlanItemId PlotPlanItemList::GetAreaId(const char* name, PlotPlanItemId& id) const
{
    const CItemInformation* record = FindAreaByName(name);
    id = record ? record->GetId() : 0;
    return id;
}

PlotPlanItemId PlotPlanItemList::GetComponentId(const char* name, PlotPlanItemId& id) const
{
    const CItemInformation* record = FindComponentByName(name);
    id = record ? record->GetId() : 0;
    return id;
}

void PlotPlanItemList::GetComponentName(PlotPlanItemId id, int capacity, char* buffer) const
{
    if (!buffer || capacity <= 0)
        return;
    // The buffer is emptied first, so an unknown id leaves an empty string.
    buffer[0] = '\0';
    if (const CItemInformation* record = FindComponent(id))
        record->CopyName(capacity, buffer);
}

void PlotPlanItemList::GetAreaMembers(PlotPlanItemId areaId, int capacity, int& count, PlotPlanItemId* ids) const
{
    count = 0;
    if (const CItemInformation* area = FindArea(areaId))
        area->GetMembers(capacity, count, ids);
}

int PlotPlanItemList::RemoveByKind(int kind, PlotPlanItemId id)
{
    CItemInformation* record = FindByKind(kind, id);
    if (!record)
        return 0;
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [record](const std::unique_ptr<CItemInformation>& held) { return held.get() == record; });
    // The record is moved out before its slot is erased, so the list is whole again by the time
    // the record is marked and destroyed at the end of the method.
    std::unique_ptr<CItemInformation> taken = std::move(*found);
    m_records.erase(found);
    taken->MarkRemoved();
    return 1;
}

// Detaches the line from the components at both ends before removing it, so that they keep no id
// of a line that is gone. The order matters, because the end ids are read from the record that
// RemoveByKind destroys.
int PlotPlanItemList::RemoveLine(PlotPlanItemId id)
{
    const CItemInformation* line = FindLine(id);
    if (!line)
        return 0;
    for (const PlotPlanItemId end : {line->GetStartComponentId(), line->GetEndComponentId()})
        if (CItemInformation* component = FindComponent(end))
            component->RemoveLine(id);
    return RemoveByKind(kPlotPlanItemLine, id);
}
