// The plot plan's state and life, its area, equipment and line shapes from the project, and the
// lookups between shapes, ids and item records.
#include "diagrams/plotplandoc.h"

#include "diagrams/plotplanview.h"
#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/EDITACT.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"
#include "diagram/Vertcomp.h"

#include "platform/wnd.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CPlotPlanDoc, CVLGrafxDoc)

namespace {

// Reach is the distance from the point to each side of the search box, in drawing units. A line is
// drawn thin but must be hit more closely than other shapes.
constexpr int kFindComponentReach = 5;
constexpr int kFindLineReach = 2;

struct ShapeStyle
{
    int penWidth;
    BYTE red, green, blue;
};
constexpr ShapeStyle kAreaStyle{2, 192, 192, 192};
constexpr ShapeStyle kEquipmentStyle{1, 0, 255, 0};
constexpr ShapeStyle kLineStyle{1, 255, 255, 0};

// Brings a rectangle kept relative to an origin into drawing coordinates by adding that origin to
// both corners.
CRect MovedBy(const RECT& rect, const POINT& by)
{
    return CRect(rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y);
}

// The topmost-first search of the root's children whose graphics meet the box.
SK_Component* FirstMeeting(SK_Composite* root, const POINT& point, int reach, bool linesOnly)
{
    if (!root)
        return nullptr;
    // With a reach of 5, the point (100, 50) searches from 95 to 105 across and from 45 to 55
    // down.
    const CRect box(point.x - reach, point.y - reach, point.x + reach, point.y + reach);
    // The selection handed back is owned here and is freed on every way out.
    std::unique_ptr<SK_Selection> meeting(root->AllIntersecting(box));
    if (!meeting)
        return nullptr;
    for (POSITION position = meeting->GetHeadPosition(); position;) {
        SK_Component* component = meeting->GetNextComponent(position);
        // With linesOnly set, other shapes on top are passed over and a line beneath them is still
        // found.
        if (!linesOnly || dynamic_cast<SK_MultiLineComp*>(component))
            return component;
    }
    return nullptr;
}

} // namespace

// The division drops a half: edges at 10 and 15 give a centre of 12.
CPoint CPlotPlanDoc::CentreOf(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

CPlotPlanDoc::CPlotPlanDoc()
{
    // Default references hold until AttachProject passes the scale to the store to be set from a
    // project.
    m_scale.SetDefaultReferences();
    // The manager is only a local means of filling m_labelAttributes: labels start shown for areas
    // and equipment and hidden for lines.
    CLabelAttribsMgr attributes;
    attributes.SetShowAreaLabels(1);
    attributes.SetShowEquipLabels(1);
    attributes.SetShowLineLabels(0);
    attributes.SetFontSize(10);
    attributes.GetLabelAttribsStruct(m_labelAttributes);
}

CPlotPlanDoc::~CPlotPlanDoc()
{
    // The store gets the current scale before anything is written, since the writes below take no
    // values of their own. Without a project there is nowhere to write and only the contents are
    // dropped.
    m_store.SetScale(m_scale);
    if (m_store.HasProject()) {
        m_store.WriteReferenceValues();
        m_store.WriteMagnification();
        m_store.WriteNativeUnits();
    }
    DeleteContents();
}

// Nothing goes into the archive; areas, equipment and lines are read from the project through
// m_store.
void CPlotPlanDoc::Serialize(CArchive&) {}

int CPlotPlanDoc::GetEquipmentAreaName(const char*, DWORD_PTR, char*, int)
{
    // A result of 0 means that no area is known, and AddComponent then refuses the equipment, as
    // it cannot place it.
    return 0;
}

int CPlotPlanDoc::GetLineEnds(const char*, DWORD_PTR, CString&, CString&)
{
    // A result of 0 makes AddLine treat both ends as free; the line is drawn all the same.
    return 0;
}

int CPlotPlanDoc::SetLineEnds(const char*, const char*, const char*)
{
    // CreateLine does not look at this result and goes on to add the line.
    return 0;
}

int CPlotPlanDoc::AttachProject(unsigned userInstance, const char* project, const char* scenario)
{
    // The views are told of the scale even when opening failed, and the caller learns of that only
    // from the result.
    const int opened = m_store.OpenProject(userInstance, project, scenario, m_scale);
    // A view made before the project's scale was known takes its zoom again from it.
    for (POSITION position = GetFirstViewPosition(); position;)
        if (auto* view = dynamic_cast<CPlotPlanView*>(GetNextView(position)))
            view->OnScaleTaken();
    return opened;
}

// ---------------------------------------------------------------- drawing and links

SK_Catalog* CPlotPlanDoc::Catalog()
{
    // The document's own catalog is preferred; the shared one serves when there is no global
    // object or it has no catalog.
    SK_Global* global = GetGlobal();
    SK_Catalog* catalog = global ? global->GetCatalog() : nullptr;
    return catalog ? catalog : GetSharedCatalog();
}

void CPlotPlanDoc::PasteShape(SK_Component* shape)
{
    // Pasting and deleting go through ExecuteAction, unlike MoveFollower, which runs its action
    // directly.
    ExecuteAction(new SK_PasteAct(new SK_CompList(shape)));
}

void CPlotPlanDoc::DeleteShape(SK_Component* shape)
{
    ExecuteAction(new SK_DeleteAct(new SK_CompList(shape)));
}

// A shape that follows another's move (an item's label, an area's equipment) takes no step of its
// own in the undo history: undoing or redoing the move that set it off places it again through
// the geometry hooks. A step of its own would be undone apart, and its undo taken for the user's
// drag of it, so that the offset kept for it went wrong; its new step, taken while undoing, would
// also throw away what could be redone.
void CPlotPlanDoc::MoveFollower(SK_Component* follower, const CPoint& topLeft)
{
    const CRect bounds = follower->GetBounds();
    // The action takes a displacement, not a target: a follower at (30, 40) that belongs at (50,
    // 35) is moved by (20, -5). As a local object run directly, the action is gone when this
    // returns.
    SK_MoveAct move(new SK_CompList(follower), static_cast<float>(topLeft.x - bounds.left),
                    static_cast<float>(topLeft.y - bounds.top));
    move.SetView(GetActiveView());
    move.Execute();
}

// The shape carries the link, and the link only refers to the record, which m_items holds. Kind
// and object id are both set to the item's id; the kind of the item itself is asked of the record
// in GetItemKind.
void CPlotPlanDoc::AttachLink(SK_Component* shape, CItemInformation* record)
{
    const int id = static_cast<int>(record->GetId());
    auto* link = new VL_ItemInfo;
    link->SetName(record->GetName().c_str());
    link->SetKind(id);
    link->SetObjectId(id);
    link->SetValue2Reference(record);
    (void)shape->SetUserData(link);
}

// Called when a record leaves m_items. The deleted shape can live on in the delete action for
// undo, and its link must not keep pointing at a record that is gone. The name and id in the link
// stay.
void CPlotPlanDoc::ClearLink(SK_Component* shape)
{
    if (VL_ItemInfo* link = VL_ItemInfo::Of(shape))
        link->SetValue2Reference(nullptr);
}

void CPlotPlanDoc::StyleShape(SK_Component* shape, int kind)
{
    // A kind that is neither area nor equipment gets the line style, but only true lines are
    // locked below.
    const ShapeStyle& style = kind == kPlotPlanItemArea ? kAreaStyle : kind == kPlotPlanItemComponent ? kEquipmentStyle : kLineStyle;
    SK_Graphic* graphic = shape->GetGraphic();
    graphic->SetPen(Catalog()->GetPen(PS_SOLID, style.penWidth));
    graphic->SetFgColor(Catalog()->GetColor(style.red, style.green, style.blue));
    // The user cannot pick, move or reshape a line directly; its ends are tied to the items
    // recorded in RegisterLine.
    if (kind == kPlotPlanItemLine) {
        shape->SetReshapeAllowed(0);
        shape->SetMoveAllowed(0);
        shape->SetSelectAllowed(0);
    }
}

// ---------------------------------------------------------------- lookups

CItemInformation* CPlotPlanDoc::GetItemRecord(const SK_Component* shape) const
{
    const VL_ItemInfo* link = VL_ItemInfo::Of(shape);
    // The result is null both for a shape without a link and for one whose link was cleared, so
    // callers must test it.
    return link ? static_cast<CItemInformation*>(link->GetValue2Reference()) : nullptr;
}

DWORD_PTR CPlotPlanDoc::GetItemId(const SK_Component* shape) const
{
    const VL_ItemInfo* link = VL_ItemInfo::Of(shape);
    // The id passes through unsigned so that one with its top bit set is not sign-extended on a
    // 64-bit build: 0x80000000 stays that and does not become 0xFFFFFFFF80000000.
    return link ? static_cast<DWORD_PTR>(static_cast<unsigned>(link->GetObjectId())) : 0;
}

CString CPlotPlanDoc::GetItemName(const SK_Component* shape) const
{
    const VL_ItemInfo* link = VL_ItemInfo::Of(shape);
    return link ? link->Name() : CString();
}

int CPlotPlanDoc::GetItemKind(const SK_Component* shape) const
{
    const CItemInformation* record = GetItemRecord(shape);
    // 0 stands for a shape that has no record.
    return record ? record->GetKind() : 0;
}

CItemInformation* CPlotPlanDoc::FindItemRecord(DWORD_PTR id) const
{
    // The tables are asked in a fixed order, areas first and dimension lines last, and the first
    // match is returned. An id found in none of them gives null.
    const auto key = static_cast<PlotPlanItemId>(id);
    if (CItemInformation* record = m_items.FindArea(key))
        return record;
    if (CItemInformation* record = m_items.FindComponent(key))
        return record;
    if (CItemInformation* record = m_items.FindLine(key))
        return record;
    if (CItemInformation* record = m_items.FindLabel(key))
        return record;
    return m_items.FindDimLine(key);
}

SK_Component* CPlotPlanDoc::FindComponentAt(const POINT& point)
{
    return FirstMeeting(GetRoot(), point, kFindComponentReach, false);
}

SK_Component* CPlotPlanDoc::FindLineAt(const POINT& point)
{
    return FirstMeeting(GetRoot(), point, kFindLineReach, true);
}

// Measures the shape's own geometry according to its class instead of taking GetBounds as it is.
// The records and the placing of equipment in its area rest on this rectangle. A shape of any
// other class gives an empty rectangle at the origin, so callers should pass only areas, equipment
// and lines.
CRect CPlotPlanDoc::GetShapeBounds(SK_Component* shape)
{
    if (auto* vertices = dynamic_cast<SK_VerticesComp*>(shape);
        vertices && (shape->IsKindOf(RUNTIME_CLASS(SK_PolygonComp)) || shape->IsKindOf(RUNTIME_CLASS(SK_MultiLineComp)))) {
        const std::vector<POINT> points = vertices->GetVertices();
        RECT rect{};
        GetVertexBounds(static_cast<int>(points.size()), points.data(), rect);
        return CRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    if (auto* rectangle = dynamic_cast<SK_RectComp*>(shape)) {
        POINT corners[4];
        rectangle->GetCorners(corners);
        // Corners 0 and 2 are opposite each other, so these two are enough for the rectangle.
        return CRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
    if (auto* ellipse = dynamic_cast<SK_EllipseComp*>(shape)) {
        int rx = 0, ry = 0;
        ellipse->GetRadii(rx, ry);
        // Only the centre comes from GetBounds; the size comes from the radii. A centre of (50,
        // 40) with radii 20 and 10 gives (30, 30) to (70, 50).
        const CPoint centre = CentreOf(shape->GetBounds());
        return CRect(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry);
    }
    return CRect(0, 0, 0, 0);
}

// ---------------------------------------------------------------- areas

std::vector<PlotPlanItemId> CPlotPlanDoc::MembersOf(const CItemInformation* area) const
{
    // Every member, however many the area holds: no record lists more ids than there are records.
    std::vector<PlotPlanItemId> members(static_cast<std::size_t>(m_items.GetCount()) + 1);
    // The count stays 0 for a null area, and the list is then cut to nothing.
    int count = 0;
    if (area)
        area->GetMembers(static_cast<int>(members.size()), count, members.data());
    members.resize(static_cast<std::size_t>(count));
    return members;
}

int CPlotPlanDoc::AddArea(const char* name, DWORD_PTR id)
{
    CString shown;
    int shape = 0;
    std::vector<POINT> vertices;
    RECT rect{};
    POINT adjustment{};
    // Everything that can fail comes before the record is made, so a result of 0 leaves neither a
    // record nor a shape behind.
    if (!m_store.ReadArea(name, shown, shape, kMaxStoredVertices, vertices, rect, adjustment))
        return 0;
    std::unique_ptr<SK_Component> area;
    CPen* pen = Catalog()->GetPen(PS_SOLID, 1);
    // A polygon without vertices fits neither branch and is refused.
    if (shape == kPlotPlanShapePolygon && !vertices.empty())
        area = std::make_unique<SK_PolygonComp>(vertices.data(), static_cast<int>(vertices.size()), pen);
    else if (shape == kPlotPlanShapeRect)
        area = std::make_unique<SK_RectComp>(rect, pen);
    else
        return 0;
    // From here on the shape is no longer owned by this function; PasteShape hands it to the
    // drawing.
    SK_Component* component = area.release();
    // The record and link are attached first, so that styling, labelling and pasting already work
    // on a shape that knows its item.
    RegisterArea(component, name, id);
    StyleShape(component, kPlotPlanItemArea);
    AddLabel(component);
    PasteShape(component);
    int flag = 0;
    // The dimensions are added only when the setting could be read and is on, and only after the
    // shape is in the drawing.
    if (m_store.ReadAreaDimensioning(name, flag) && flag)
        AddInnerDimensions(component, 0);
    return 1;
}

void CPlotPlanDoc::RegisterArea(SK_Component* shape, const char* name, DWORD_PTR id)
{
    auto* record = new CAreaInformation;
    record->SetName(name);
    record->SetId(static_cast<PlotPlanItemId>(id));
    // The rectangle is taken from the finished shape and not from the stored values, so that it
    // holds for polygons as well.
    record->SetRect(GetShapeBounds(shape));
    m_items.Add(record);
    AttachLink(shape, record);
}

int CPlotPlanDoc::UpdateArea(const char* name, DWORD_PTR id)
{
    // The area goes with its equipment; both come back from what is stored now.
    std::vector<std::pair<std::string, PlotPlanItemId>> members;
    // The names and ids must be gathered before RemoveArea, which removes the members and their
    // records along with the area.
    if (SK_Component* shape = ShapeOf(id))
        for (PlotPlanItemId member : MembersOf(GetItemRecord(shape))) {
            char memberName[kNameCapacity] = "";
            m_items.GetComponentName(member, kNameCapacity, memberName);
            members.emplace_back(memberName, member);
        }
    // When adding fails after the removal, the area and its equipment stay out of the drawing and
    // the result is 0.
    if (!RemoveArea(name, id) || !AddArea(name, id))
        return 0;
    // A member that cannot be added again is left out without failing the update.
    for (const auto& [memberName, member] : members)
        AddComponent(memberName.c_str(), member);
    return 1;
}

int CPlotPlanDoc::RemoveArea(const char* name, DWORD_PTR id)
{
    (void)name;
    SK_Component* shape = ShapeOf(id);
    if (!shape)
        return 0;
    // The label and dimensions go first, while the shape still has its record.
    RemoveLabel(shape);
    RemoveItemDimensions(shape, true);
    const auto areaId = static_cast<PlotPlanItemId>(id);
    // The loop runs over a copy of the ids, because RemoveComponent takes each one out of the
    // area's own list.
    for (PlotPlanItemId member : MembersOf(GetItemRecord(shape))) {
        char memberName[kNameCapacity];
        m_items.GetComponentName(member, kNameCapacity, memberName);
        RemoveComponent(memberName, member);
    }
    // The area's record must outlast its members: RemoveComponent looks it up to take the member
    // off.
    m_items.RemoveArea(areaId);
    ClearLink(shape);
    DeleteShape(shape);
    return 1;
}

// ---------------------------------------------------------------- equipment

int CPlotPlanDoc::AddComponent(const char* name, DWORD_PTR id)
{
    CString shown;
    int shape = 0;
    RECT stored{};
    if (!m_store.ReadEquipment(name, shown, shape, stored))
        return 0;
    if (shape != kPlotPlanShapeEllipse && shape != kPlotPlanShapeRect)
        return 0;
    char areaName[kNameCapacity] = "";
    // The length passed leaves the last character of the zeroed buffer free, so the name stays
    // terminated.
    if (!GetEquipmentAreaName(name, id, areaName, kNameCapacity - 1))
        return 0;
    PlotPlanItemId areaId = 0;
    m_items.GetAreaId(areaName, areaId);
    SK_Component* areaShape = ShapeOf(areaId);
    CItemInformation* area = areaShape ? GetItemRecord(areaShape) : nullptr;
    // The area must already be drawn and have its record, so areas have to be added before their
    // equipment.
    if (!area)
        return 0;
    const CRect areaBounds = GetShapeBounds(areaShape);
    // Equipment is stored relative to the top left of its area: with the area at (100, 200), a
    // stored (10, 20, 40, 50) is drawn at (110, 220, 140, 250).
    const CRect rect = MovedBy(stored, POINT{areaBounds.left, areaBounds.top});
    CPen* pen = Catalog()->GetPen(PS_SOLID, 1);
    SK_Component* equipment = nullptr;
    if (shape == kPlotPlanShapeEllipse)
        equipment = new SK_EllipseComp(CentreOf(rect), rect.Width() / 2, rect.Height() / 2, pen);
    else
        equipment = new SK_RectComp(rect, pen);
    RegisterEquipment(equipment, name, id, area, areaShape);
    StyleShape(equipment, kPlotPlanItemComponent);
    AddLabel(equipment);
    PasteShape(equipment);
    int flag = 0;
    if (m_store.ReadEquipmentInnerDimensioning(name, flag) && flag)
        AddInnerDimensions(equipment, 0);
    // Cleared so that the answer for the inner dimensions is not carried over to the outer ones.
    flag = 0;
    if (m_store.ReadEquipmentOuterDimensioning(name, flag) && flag)
        AddOuterDimensions(equipment);
    return 1;
}

void CPlotPlanDoc::RegisterEquipment(SK_Component* shape, const char* name, DWORD_PTR id, CItemInformation* area,
                                     SK_Component* areaShape)
{
    const auto equipmentId = static_cast<PlotPlanItemId>(id);
    // The tie is kept on both sides, the member's id in the area and the area's id in the member's
    // record; RemoveComponent undoes both.
    area->AddMember(equipmentId);
    auto* record = new CComponentInformation;
    record->SetName(name);
    record->SetId(equipmentId);
    record->SetAreaId(area->GetId());
    const CRect bounds = GetShapeBounds(shape);
    record->SetRect(bounds);
    const CPoint centre = CentreOf(bounds);
    const CPoint areaCentre = CentreOf(GetShapeBounds(areaShape));
    record->SetCentre(centre);
    // The offset runs from centre to centre: equipment at (130, 90) in an area centred at (100,
    // 100) keeps (30, -10).
    record->SetOffset(POINT{centre.x - areaCentre.x, centre.y - areaCentre.y});
    m_items.Add(record);
    AttachLink(shape, record);
}

int CPlotPlanDoc::UpdateComponent(const char* name, DWORD_PTR id)
{
    // Nothing is added when the item was not drawn before. When adding fails, the old shape is
    // already gone.
    return RemoveComponent(name, id) ? AddComponent(name, id) : 0;
}

int CPlotPlanDoc::RemoveComponent(const char* name, DWORD_PTR id)
{
    (void)name;
    SK_Component* shape = ShapeOf(id);
    if (!shape)
        return 0;
    RemoveLabel(shape);
    // Equipment can have inner and outer dimensions, so both kinds are removed; an area is given
    // only inner ones.
    RemoveItemDimensions(shape, true);
    RemoveItemDimensions(shape, false);
    const auto equipmentId = static_cast<PlotPlanItemId>(id);
    // The record is still needed here to tell which area lists this equipment, so it is removed
    // only afterwards.
    if (CItemInformation* record = GetItemRecord(shape))
        if (CItemInformation* area = m_items.FindArea(record->GetAreaId()))
            area->RemoveMember(equipmentId);
    m_items.RemoveComponent(equipmentId);
    ClearLink(shape);
    DeleteShape(shape);
    return 1;
}

// ---------------------------------------------------------------- lines

int CPlotPlanDoc::AddLine(const char* name, DWORD_PTR id)
{
    CString shown;
    std::vector<POINT> vertices;
    // A line that was read but has no vertices counts as not read, because the shape and its ends
    // need at least one.
    const int read = m_store.ReadLine(name, shown, kMaxStoredVertices, vertices) && !vertices.empty();
    int added = 0;
    if (read) {
        auto* line = new SK_MultiLineComp(vertices.data(), static_cast<int>(vertices.size()), Catalog()->GetPen(PS_SOLID, 1));
        CString startName, endName;
        // The names are emptied again in case the call filled one before it failed; the line is
        // then drawn without attached ends.
        if (!GetLineEnds(name, id, startName, endName)) {
            startName.Empty();
            endName.Empty();
        }
        PlotPlanItemId startId = 0, endId = 0;
        m_items.GetComponentId(startName.c_str(), startId);
        m_items.GetComponentId(endName.c_str(), endId);
        RegisterLine(line, name, id, startId, endId);
        StyleShape(line, kPlotPlanItemLine);
        AddLabel(line);
        PasteShape(line);
        added = 1;
    }
    // The mouse capture is given up whether or not a line was added.
    ReleaseCapture();
    return added;
}

void CPlotPlanDoc::RegisterLine(SK_Component* shape, const char* name, DWORD_PTR id, PlotPlanItemId startId,
                                PlotPlanItemId endId)
{
    const auto lineId = static_cast<PlotPlanItemId>(id);
    auto* record = new CLineInformation;
    record->SetName(name);
    record->SetId(lineId);
    record->SetStartComponentId(startId);
    record->SetEndComponentId(endId);
    record->SetRect(GetShapeBounds(shape));
    // The cast is unchecked, so the shape must be one built from vertices, as the line made in
    // AddLine is.
    const std::vector<POINT> vertices = static_cast<SK_VerticesComp*>(shape)->GetVertices();
    // Each end keeps where it sits on its item, so that it follows the item's moves.
    const auto recordEnd = [&](PlotPlanItemId itemId, const POINT& end, bool start) {
        // An end whose item is not drawn keeps no attachment and stays where it is.
        SK_Component* item = ShapeOf(itemId);
        if (!item)
            return;
        int corner = 0;
        POINT offset{};
        GetCornerAttachment(GetShapeBounds(item), end, corner, offset);
        if (start)
            record->SetStartAttachment(corner, offset);
        else
            record->SetEndAttachment(corner, offset);
    };
    if (!vertices.empty()) {
        // The first vertex belongs to the start item and the last to the end item; with a single
        // vertex both use the same point.
        recordEnd(startId, vertices.front(), true);
        recordEnd(endId, vertices.back(), false);
    }
    m_items.Add(record);
    AttachLink(shape, record);
    // Each end item also lists the line, so that the lines to follow can be found from an item
    // that moves.
    for (PlotPlanItemId end : {startId, endId})
        if (CItemInformation* item = m_items.FindComponent(end))
            item->AddLine(lineId);
}

int CPlotPlanDoc::CreateLine(const char* name, DWORD_PTR id, int count, const POINT* vertices)
{
    // The vertices must be stored before anything else, because AddLine reads them back from the
    // project and takes none from here.
    if (!name || !*name || !id || count <= 0 || !vertices || !m_store.WriteLineVertices(name, count, vertices))
        return 0;
    // Each end is tied to the topmost shape within 5 units of the line's first or last vertex.
    const CString startName = GetItemName(FindComponentAt(vertices[0]));
    const CString endName = GetItemName(FindComponentAt(vertices[count - 1]));
    // The ends must be set before AddLine, which asks for them through GetLineEnds.
    SetLineEnds(name, startName.c_str(), endName.c_str());
    return AddLine(name, id);
}

int CPlotPlanDoc::UpdateLine(const char* name, DWORD_PTR id)
{
    // As with equipment, only a line that is drawn now can be updated, and it is built anew from
    // what is stored.
    return RemoveLine(name, id) ? AddLine(name, id) : 0;
}

int CPlotPlanDoc::RemoveLine(const char* name, DWORD_PTR id)
{
    (void)name;
    SK_Component* shape = ShapeOf(id);
    if (!shape)
        return 0;
    // The label goes while the line still has its record; the link is cleared before the shape
    // passes to the delete action.
    RemoveLabel(shape);
    m_items.RemoveLine(static_cast<PlotPlanItemId>(id));
    ClearLink(shape);
    DeleteShape(shape);
    return 1;
}
