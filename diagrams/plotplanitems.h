// The plot plan's item records: one beside each area, equipment component, line, label and
// dimension line of the diagram, with the item's id and name and its relations (an area's
// members, the lines at a component, the owner of a label or dimension line), and the
// rectangles and points from which labels, dimension lines and line ends are rebuilt. Every
// record answers the whole interface of CItemInformation; an operation that does not belong to
// its kind does nothing. PlotPlanItemList owns the records and is the one proper way to delete a
// registered record; deleting one any other way warns.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <vector>

using PlotPlanItemId = std::uint32_t;

constexpr int kPlotPlanItemBase = 0;
constexpr int kPlotPlanItemArea = 1;
constexpr int kPlotPlanItemComponent = 2;
constexpr int kPlotPlanItemLine = 3;
constexpr int kPlotPlanItemLabel = 4;
constexpr int kPlotPlanItemDimLine = 5;

// Corners of a rectangle at which a line end is attached.
constexpr int kCornerTopLeft = 11;
constexpr int kCornerTopRight = 12;
constexpr int kCornerBottomRight = 13;
constexpr int kCornerBottomLeft = 14;

// Dimension kinds of a dimension line.
constexpr int kDimensionNone = 0;
constexpr int kDimensionInner = 1;
constexpr int kDimensionOuter = 2;

// Ids in insertion order; removal closes the gap.
class PlotPlanIdList
{
public:
    // Keeps duplicates; answers the new count.
    int Append(PlotPlanItemId id);
    // The first index holding the id.
    bool Find(PlotPlanItemId id, int& index) const;
    // Removes the first occurrence.
    void Remove(PlotPlanItemId id);
    // 0 outside the list.
    PlotPlanItemId At(int index) const;
    int Count() const { return static_cast<int>(m_ids.size()); }
    // Copies every id when all fit in capacity; otherwise none (count 0).
    void GetAll(int capacity, int& count, PlotPlanItemId* ids) const;

private:
    std::vector<PlotPlanItemId> m_ids;
};

class CItemInformation : public CObject
{
    DECLARE_DYNAMIC(CItemInformation)
public:
    ~CItemInformation() override;

    virtual void SetLabelId(PlotPlanItemId) {}
    virtual PlotPlanItemId GetLabelId() const { return 0; }
    virtual int AddDimLine(PlotPlanItemId) { return 0; }
    virtual void RemoveDimLine(PlotPlanItemId) {}
    virtual int GetDimLineCount() const { return 0; }
    virtual PlotPlanItemId GetDimLineAt(int) const { return 0; }
    virtual int FindDimLine(PlotPlanItemId, int&) const { return 0; }
    virtual void SetRect(const RECT&) {}
    virtual void GetRect(RECT& rect) const { rect = RECT{}; }
    // The bounds the item's dimension lines were last built for.
    virtual void SetDimensionedRect(const RECT&) {}
    virtual void GetDimensionedRect(RECT& rect) const { rect = RECT{}; }
    virtual int AddMember(PlotPlanItemId) { return 0; }
    virtual void RemoveMember(PlotPlanItemId) {}
    virtual int FindMember(PlotPlanItemId, int&) const { return 0; }
    virtual void GetMembers(int, int&, PlotPlanItemId*) const {}
    virtual void SetPoint(const POINT&) {}
    virtual void GetPoint(POINT& point) const { point = POINT{}; }
    virtual void SetAreaId(PlotPlanItemId) {}
    virtual PlotPlanItemId GetAreaId() const { return 0; }
    virtual void AddLine(PlotPlanItemId) {}
    virtual void RemoveLine(PlotPlanItemId) {}
    virtual int GetLineCount() const { return 0; }
    virtual PlotPlanItemId GetLineAt(int) const { return 0; }
    virtual int FindLine(PlotPlanItemId, int&) const { return 0; }
    virtual void GetLines(int, int&, PlotPlanItemId*) const {}
    virtual void SetStartComponentId(PlotPlanItemId) {}
    virtual PlotPlanItemId GetStartComponentId() const { return 0; }
    virtual void SetEndComponentId(PlotPlanItemId) {}
    virtual PlotPlanItemId GetEndComponentId() const { return 0; }
    virtual void SetStartAttachment(int, const POINT&) {}
    virtual void GetStartAttachment(int&, POINT&) const {}
    virtual void SetEndAttachment(int, const POINT&) {}
    virtual void GetEndAttachment(int&, POINT&) const {}
    virtual void GetStartPoint(const RECT&, POINT&) const {}
    virtual void GetEndPoint(const RECT&, POINT&) const {}
    virtual void SetOwnerId(PlotPlanItemId) {}
    virtual PlotPlanItemId GetOwnerId() const { return 0; }
    virtual void SetInner() {}
    virtual bool IsInner() const { return false; }
    virtual void SetOuter() {}
    virtual bool IsOuter() const { return false; }
    virtual void SetCentre(const POINT&) {}
    virtual void GetCentre(POINT& point) const { point = POINT{}; }
    virtual void SetOffset(const POINT&) {}
    virtual void GetOffset(POINT& point) const { point = POINT{}; }

    // Naming or numbering a record registers it.
    void SetName(const char* name);
    void SetId(PlotPlanItemId id);
    PlotPlanItemId GetId() const { return m_id; }
    int GetKind() const { return m_kind; }
    const CString& GetName() const { return m_name; }
    // Empties buffer, then copies the name with its null only when it is shorter than capacity.
    void CopyName(int capacity, char* buffer) const;
    // Set by the registry right before it deletes the record.
    void MarkRemoved() { m_removed = 1; }

protected:
    explicit CItemInformation(int kind);

private:
    CString m_name;
    PlotPlanItemId m_id = 0;
    int m_kind;
    int m_removed = 1;
};

// What areas, components and lines share: a label, dimension lines and a rectangle.
class COutlinedItemInformation : public CItemInformation
{
    DECLARE_DYNAMIC(COutlinedItemInformation)
public:
    void SetLabelId(PlotPlanItemId id) override { m_labelId = id; }
    PlotPlanItemId GetLabelId() const override { return m_labelId; }
    int AddDimLine(PlotPlanItemId id) override { return m_dimLines.Append(id); }
    void RemoveDimLine(PlotPlanItemId id) override { m_dimLines.Remove(id); }
    int GetDimLineCount() const override { return m_dimLines.Count(); }
    PlotPlanItemId GetDimLineAt(int index) const override { return m_dimLines.At(index); }
    int FindDimLine(PlotPlanItemId id, int& index) const override { return m_dimLines.Find(id, index) ? 1 : 0; }
    void SetRect(const RECT& rect) override { m_rect = rect; }
    void GetRect(RECT& rect) const override { rect = m_rect; }
    void SetDimensionedRect(const RECT& rect) override { m_dimensionedRect = rect; }
    void GetDimensionedRect(RECT& rect) const override { rect = m_dimensionedRect; }

protected:
    using CItemInformation::CItemInformation;

private:
    PlotPlanIdList m_dimLines;
    PlotPlanItemId m_labelId = 0;
    RECT m_rect;
    RECT m_dimensionedRect{};
};

class CAreaInformation : public COutlinedItemInformation
{
    DECLARE_DYNAMIC(CAreaInformation)
public:
    CAreaInformation();

    int AddMember(PlotPlanItemId id) override { return m_members.Append(id); }
    void RemoveMember(PlotPlanItemId id) override { m_members.Remove(id); }
    int FindMember(PlotPlanItemId id, int& index) const override { return m_members.Find(id, index) ? 1 : 0; }
    void GetMembers(int capacity, int& count, PlotPlanItemId* ids) const override
    {
        m_members.GetAll(capacity, count, ids);
    }
    void SetPoint(const POINT& point) override { m_point = point; }
    void GetPoint(POINT& point) const override { point = m_point; }

private:
    PlotPlanIdList m_members;
    POINT m_point;
};

class CComponentInformation : public COutlinedItemInformation
{
    DECLARE_DYNAMIC(CComponentInformation)
public:
    CComponentInformation();

    void SetAreaId(PlotPlanItemId id) override { m_areaId = id; }
    PlotPlanItemId GetAreaId() const override { return m_areaId; }
    // Keeps one entry per line.
    void AddLine(PlotPlanItemId id) override;
    void RemoveLine(PlotPlanItemId id) override { m_lines.Remove(id); }
    int GetLineCount() const override { return m_lines.Count(); }
    PlotPlanItemId GetLineAt(int index) const override { return m_lines.At(index); }
    int FindLine(PlotPlanItemId id, int& index) const override { return m_lines.Find(id, index) ? 1 : 0; }
    void GetLines(int capacity, int& count, PlotPlanItemId* ids) const override { m_lines.GetAll(capacity, count, ids); }
    void SetCentre(const POINT& point) override { m_centre = point; }
    void GetCentre(POINT& point) const override { point = m_centre; }
    void SetOffset(const POINT& point) override { m_offset = point; }
    void GetOffset(POINT& point) const override { point = m_offset; }

private:
    PlotPlanIdList m_lines;
    PlotPlanItemId m_areaId = 0;
    POINT m_centre;
    POINT m_offset;
};

class CLineInformation : public COutlinedItemInformation
{
    DECLARE_DYNAMIC(CLineInformation)
public:
    CLineInformation();

    void SetStartComponentId(PlotPlanItemId id) override { m_startComponentId = id; }
    PlotPlanItemId GetStartComponentId() const override { return m_startComponentId; }
    void SetEndComponentId(PlotPlanItemId id) override { m_endComponentId = id; }
    PlotPlanItemId GetEndComponentId() const override { return m_endComponentId; }
    void SetStartAttachment(int corner, const POINT& offset) override { m_startEnd = Attachment{corner, offset}; }
    void GetStartAttachment(int& corner, POINT& offset) const override { m_startEnd.Get(corner, offset); }
    void SetEndAttachment(int corner, const POINT& offset) override { m_endEnd = Attachment{corner, offset}; }
    void GetEndAttachment(int& corner, POINT& offset) const override { m_endEnd.Get(corner, offset); }
    // Where the end lies on the rectangle its component has now.
    void GetStartPoint(const RECT& rect, POINT& point) const override { m_startEnd.PointOn(rect, point); }
    void GetEndPoint(const RECT& rect, POINT& point) const override { m_endEnd.PointOn(rect, point); }

private:
    // Where a line end sits on its component: a corner and the distances from it.
    struct Attachment
    {
        int corner = 0;
        POINT offset;

        void Get(int& cornerOut, POINT& offsetOut) const
        {
            cornerOut = corner;
            offsetOut = offset;
        }
        void PointOn(const RECT& rect, POINT& point) const;
    };

    PlotPlanItemId m_startComponentId = 0;
    PlotPlanItemId m_endComponentId = 0;
    Attachment m_startEnd;
    Attachment m_endEnd;
};

class CLabelInformation : public CItemInformation
{
    DECLARE_DYNAMIC(CLabelInformation)
public:
    CLabelInformation();

    void SetOwnerId(PlotPlanItemId id) override { m_ownerId = id; }
    PlotPlanItemId GetOwnerId() const override { return m_ownerId; }
    void SetCentre(const POINT& point) override { m_centre = point; }
    void GetCentre(POINT& point) const override { point = m_centre; }
    void SetOffset(const POINT& point) override { m_offset = point; }
    void GetOffset(POINT& point) const override { point = m_offset; }

private:
    PlotPlanItemId m_ownerId = 0;
    POINT m_centre;
    POINT m_offset;
};

class CDimLineInformation : public CItemInformation
{
    DECLARE_DYNAMIC(CDimLineInformation)
public:
    CDimLineInformation();

    void SetOwnerId(PlotPlanItemId id) override { m_ownerId = id; }
    PlotPlanItemId GetOwnerId() const override { return m_ownerId; }
    void SetInner() override { m_dimensionKind = kDimensionInner; }
    bool IsInner() const override { return m_dimensionKind == kDimensionInner; }
    void SetOuter() override { m_dimensionKind = kDimensionOuter; }
    bool IsOuter() const override { return m_dimensionKind == kDimensionOuter; }

private:
    PlotPlanItemId m_ownerId = 0;
    int m_dimensionKind = kDimensionNone;
};

// The corner of rect nearest to point (ties go right and down) and the point's distances from
// it; a point outside comes back mirrored into the rectangle.
void GetCornerAttachment(const RECT& rect, const POINT& point, int& corner, POINT& offset);
// The point at offset from corner; (0, 0) for an unknown corner.
void PointFromCornerAttachment(const RECT& rect, const POINT& offset, int corner, POINT& point);
// The bounds of the vertices; 0 with rect untouched when there are none.
int GetVertexBounds(int count, const POINT* vertices, RECT& rect);

// The registry of a plot plan's records, in insertion order. It owns them; ids of 0 and missing
// names never match.
class PlotPlanItemList
{
public:
    PlotPlanItemList();
    ~PlotPlanItemList();
    PlotPlanItemList(const PlotPlanItemList&) = delete;
    PlotPlanItemList& operator=(const PlotPlanItemList&) = delete;

    // Takes the record over; null is ignored.
    void Add(CItemInformation* record);

    CItemInformation* FindArea(PlotPlanItemId id) const { return FindByKind(kPlotPlanItemArea, id); }
    CItemInformation* FindComponent(PlotPlanItemId id) const { return FindByKind(kPlotPlanItemComponent, id); }
    CItemInformation* FindLine(PlotPlanItemId id) const { return FindByKind(kPlotPlanItemLine, id); }
    CItemInformation* FindLabel(PlotPlanItemId id) const { return FindByKind(kPlotPlanItemLabel, id); }
    CItemInformation* FindDimLine(PlotPlanItemId id) const { return FindByKind(kPlotPlanItemDimLine, id); }
    CItemInformation* FindAreaByName(const char* name) const { return FindByName(kPlotPlanItemArea, name); }
    CItemInformation* FindComponentByName(const char* name) const
    {
        return FindByName(kPlotPlanItemComponent, name);
    }

    // The id of the named record (also in id), 0 when there is none.
    PlotPlanItemId GetAreaId(const char* name, PlotPlanItemId& id) const;
    PlotPlanItemId GetComponentId(const char* name, PlotPlanItemId& id) const;
    void GetComponentName(PlotPlanItemId id, int capacity, char* buffer) const;
    void GetAreaMembers(PlotPlanItemId areaId, int capacity, int& count, PlotPlanItemId* ids) const;

    // 1 when a record of that kind and id was removed and deleted. Removing a line also takes
    // it from the line lists of its two components.
    int RemoveArea(PlotPlanItemId id) { return RemoveByKind(kPlotPlanItemArea, id); }
    int RemoveComponent(PlotPlanItemId id) { return RemoveByKind(kPlotPlanItemComponent, id); }
    int RemoveLabel(PlotPlanItemId id) { return RemoveByKind(kPlotPlanItemLabel, id); }
    int RemoveDimLine(PlotPlanItemId id) { return RemoveByKind(kPlotPlanItemDimLine, id); }
    int RemoveLine(PlotPlanItemId id);

    int GetCount() const { return static_cast<int>(m_records.size()); }

private:
    CItemInformation* FindByKind(int kind, PlotPlanItemId id) const;
    CItemInformation* FindByName(int kind, const char* name) const;
    int RemoveByKind(int kind, PlotPlanItemId id);

    std::vector<std::unique_ptr<CItemInformation>> m_records;
};
