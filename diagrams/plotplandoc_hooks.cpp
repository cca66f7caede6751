// The plot plan after the user's moves, reshapes and scales: each changed item's geometry goes
// back into the project, and what depends on it follows (an area's equipment, an equipment
// item's lines, every item's label and dimension lines).
#include "diagrams/plotplandoc.h"

#include "diagrams/plotplanrouter.h"
#include "diagrams/plotplanview.h"

#include "diagram/ACTION.h"
#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/Vertcomp.h"

namespace {

// AfterGeometryChange acts on these three action ids and returns 0 for any other, so an action
// that carries a different id never reaches the project.
constexpr int kPlotPlanMoveKind = 31041;
constexpr int kPlotPlanReplaceKind = 31045;
constexpr int kPlotPlanScaleKind = 31047;
constexpr int kEndBoxSize = 20;

// The square at a on the side away from b, standing in for a line end without an item.
CRect EndBox(const POINT& a, const POINT& b)
{
    // The box touches a with one corner and extends away from b. With a at (100,50) and b at
    // (300,50), left is 80 and top is 30, so a becomes the bottom right corner. Equal coordinates
    // count as b lying further right or down.
    const LONG left = b.x >= a.x ? a.x - kEndBoxSize : a.x;
    const LONG top = b.y >= a.y ? a.y - kEndBoxSize : a.y;
    return CRect(left, top, left + kEndBoxSize, top + kEndBoxSize);
}

} // namespace

// Returns 1 when the action was one of the three geometry kinds, even if single items could not be
// stored, and 0 otherwise. A null action gets kind 0 and falls into the last branch.
int CPlotPlanDoc::AfterGeometryChange(SK_Action* action)
{
    const int kind = action ? action->GetTextId() : 0;
    if (kind == kPlotPlanReplaceKind) {
        // The cast is unchecked and rests on the id alone: an action with the replace id must be
        // an SK_ReplaceAct. Its new component is the one on the plan now.
        StoreItemGeometry(static_cast<SK_ReplaceAct*>(action)->GetNewComponent());
    } else if (kind == kPlotPlanMoveKind || kind == kPlotPlanScaleKind) {
        if (SK_CompList* components = action->GetCompList())
            for (POSITION position = components->GetHeadPosition(); position;)
                if (SK_Component* component = components->GetNextComponent(position))
                    StoreItemGeometry(component);
    } else {
        return 0;
    }
    // Done after all items are stored, because storing can move labels and make lines again.
    if (m_pressView)
        m_pressView->SelectRememberedComponent();
    return 1;
}

// The record's kind picks the branch, then the shape's class decides whether there is geometry to
// write. The result says only that the shape has a record; the results of the individual store
// methods are dropped.
int CPlotPlanDoc::StoreItemGeometry(SK_Component* shape)
{
    CItemInformation* record = GetItemRecord(shape);
    if (!record)
        return 0;
    switch (record->GetKind()) {
    case kPlotPlanItemArea:
        if (shape->IsKindOf(RUNTIME_CLASS(SK_PolygonComp)) || shape->IsKindOf(RUNTIME_CLASS(SK_RectComp)))
            StoreAreaShape(shape);
        RefreshDimensions(shape);
        break;
    case kPlotPlanItemComponent:
        if (shape->IsKindOf(RUNTIME_CLASS(SK_EllipseComp)))
            StoreEquipmentShape(shape, kPlotPlanShapeEllipse);
        else if (shape->IsKindOf(RUNTIME_CLASS(SK_RectComp)))
            StoreEquipmentShape(shape, kPlotPlanShapeRect);
        RefreshDimensions(shape);
        break;
    case kPlotPlanItemLine:
        // StoreLineVertices casts to SK_VerticesComp without a check of its own, so this class
        // test must come first.
        if (shape->IsKindOf(RUNTIME_CLASS(SK_MultiLineComp)))
            StoreLineVertices(shape);
        RefreshDimensions(shape);
        break;
    case kPlotPlanItemLabel:
        if (shape->IsKindOf(RUNTIME_CLASS(SK_TextComp)))
            StoreLabelPosition(shape);
        break;
    default: break;
    }
    return 1;
}

int CPlotPlanDoc::StoreAreaShape(SK_Component* shape)
{
    CItemInformation* record = GetItemRecord(shape);
    if (!record || record->GetKind() != kPlotPlanItemArea)
        return 0;
    const CRect bounds = GetShapeBounds(shape);
    // The old rectangle has to be read before SetRect overwrites it, since the comparison below
    // decides whether the project and the followers are touched.
    RECT old{};
    record->GetRect(old);
    record->SetRect(bounds);
    if (bounds == CRect(old.left, old.top, old.right, old.bottom))
        return 1;
    const CString name = GetItemName(shape);
    const POINT adjustment{0, 0};
    int written = 0;
    // A failed cast means a rectangle, which is stored by its bounds alone; a polygon is stored by
    // its vertices.
    if (auto* polygon = dynamic_cast<SK_PolygonComp*>(shape)) {
        const std::vector<POINT> vertices = polygon->GetVertices();
        written = m_store.WriteAreaPolygon(name.c_str(), static_cast<int>(vertices.size()), vertices.data(), adjustment);
    } else {
        written = m_store.WriteAreaRect(name.c_str(), bounds, adjustment);
    }
    if (!written)
        return 0;
    // The equipment follows from its stored offsets to the area's centre, so the area's shape must
    // already have its new bounds here.
    MoveAreaEquipment(shape);
    PlaceLabelOf(shape);
    return 1;
}

void CPlotPlanDoc::MoveAreaEquipment(SK_Component* area)
{
    const CItemInformation* record = GetItemRecord(area);
    if (!record)
        return;
    const CRect areaBounds = GetShapeBounds(area);
    // Members come as ids and are resolved one at a time; a member without a shape is passed over.
    // Its dimension lines are refreshed last, once the shape stands at its new place.
    for (PlotPlanItemId member : MembersOf(record))
        if (SK_Component* equipment = ShapeOf(member)) {
            FollowArea(equipment, areaBounds);
            RefreshDimensions(equipment);
        }
}

// The offset from the area's centre stays fixed while the item moves. With the area centred at
// (100,50) and an offset of (30,-10), the item's centre becomes (130,40), and an item of 40 by 20
// is moved so that its top left corner is at (110,30).
void CPlotPlanDoc::FollowArea(SK_Component* equipment, const CRect& areaBounds)
{
    CItemInformation* record = GetItemRecord(equipment);
    if (!record)
        return;
    POINT offset{};
    record->GetOffset(offset);
    const CPoint areaCentre = CentreOf(areaBounds);
    const POINT centre{areaCentre.x + offset.x, areaCentre.y + offset.y};
    record->SetCentre(centre);
    const CRect bounds = equipment->GetBounds();
    MoveFollower(equipment, CPoint(centre.x - bounds.Width() / 2, centre.y - bounds.Height() / 2));
    // Keeps the record equal to the shape, as StoreEquipmentShape compares against this rectangle
    // to tell whether the item changed.
    record->SetRect(GetShapeBounds(equipment));
    // Must follow the move, because RerouteLine reads the equipment's current bounds to find the
    // line ends.
    RerouteEquipmentLines(equipment);
    PlaceLabelOf(equipment);
}

// Needs equipment that belongs to an area with both a shape and a record, and returns 0 otherwise.
// The record is brought up to date first, then the project, then the lines and the label.
int CPlotPlanDoc::StoreEquipmentShape(SK_Component* shape, int code)
{
    CItemInformation* record = GetItemRecord(shape);
    if (!record || record->GetKind() != kPlotPlanItemComponent || !record->GetAreaId())
        return 0;
    SK_Component* area = ShapeOf(record->GetAreaId());
    if (!area || !GetItemRecord(area))
        return 0;
    const CRect areaBounds = GetShapeBounds(area);
    const CRect bounds = GetShapeBounds(shape);
    RECT old{};
    record->GetRect(old);
    record->SetRect(bounds);
    const CPoint centre = CentreOf(bounds);
    POINT oldCentre{}, offset{};
    record->GetCentre(oldCentre);
    record->GetOffset(offset);
    // The offset grows by the distance the centre moved, so a later move of the area keeps the
    // user's placement. With offset (30,-10) and a centre going from (130,40) to (150,45), the new
    // offset is (50,-5).
    record->SetOffset(POINT{offset.x + centre.x - oldCentre.x, offset.y + centre.y - oldCentre.y});
    record->SetCentre(centre);
    if (bounds == CRect(old.left, old.top, old.right, old.bottom))
        return 1;
    // The project holds equipment relative to the area's top left corner. With that corner at
    // (100,200), bounds of (150,260,190,280) are written as (50,60,90,80).
    CRect relative = bounds;
    relative.OffsetRect(-areaBounds.left, -areaBounds.top);
    if (!m_store.WriteEquipment(GetItemName(shape).c_str(), code, relative))
        return 0;
    RerouteEquipmentLines(shape);
    PlaceLabelOf(shape);
    return 1;
}

int CPlotPlanDoc::StoreLineVertices(SK_Component* shape)
{
    const CItemInformation* record = GetItemRecord(shape);
    if (!record || record->GetKind() != kPlotPlanItemLine)
        return 0;
    const std::vector<POINT> vertices = static_cast<SK_VerticesComp*>(shape)->GetVertices();
    return m_store.WriteLineVertices(GetItemName(shape).c_str(), static_cast<int>(vertices.size()), vertices.data());
}

void CPlotPlanDoc::RerouteEquipmentLines(SK_Component* equipment)
{
    const CItemInformation* record = GetItemRecord(equipment);
    if (!record)
        return;
    // Rerouting makes each line again, so the ids are taken before the first one goes.
    std::vector<PlotPlanItemId> lines(static_cast<std::size_t>(record->GetLineCount()));
    int count = 0;
    record->GetLines(static_cast<int>(lines.size()), count, lines.data());
    for (int index = 0; index < count; ++index)
        if (SK_Component* line = ShapeOf(lines[static_cast<std::size_t>(index)]))
            RerouteLine(line, equipment);
}

// Only an end attached to the moved item is placed anew; the other end keeps its present vertex.
// The new route is written to the project first, and UpdateLine then renews the line by name and
// id.
void CPlotPlanDoc::RerouteLine(SK_Component* line, SK_Component* moved)
{
    auto* path = dynamic_cast<SK_MultiLineComp*>(line);
    const CItemInformation* record = GetItemRecord(line);
    if (!path || !record)
        return;
    const std::vector<POINT> vertices = path->GetVertices();
    if (vertices.empty())
        return;
    POINT p = vertices.front();
    POINT q = vertices.back();
    const PlotPlanItemId start = record->GetStartComponentId();
    const PlotPlanItemId end = record->GetEndComponentId();
    const auto movedId = static_cast<PlotPlanItemId>(GetItemId(moved));
    const CRect movedBounds = GetShapeBounds(moved);
    // Id 0 stands for an end without an item, so it is ruled out before the comparison. Both tests
    // can succeed when a line starts and ends at the same item.
    if (start && movedId == start)
        record->GetStartPoint(movedBounds, p);
    if (end && movedId == end)
        record->GetEndPoint(movedBounds, q);
    SK_Component* startShape = ShapeOf(start);
    SK_Component* endShape = ShapeOf(end);
    const CRect startRect = startShape ? GetShapeBounds(startShape) : EndBox(p, q);
    const CRect endRect = endShape ? GetShapeBounds(endShape) : EndBox(q, p);
    const std::vector<POINT> route = RouteBetween(p, q, startRect, endRect);
    // Without a route the line keeps its old vertices, both on the plan and in the project.
    if (route.empty())
        return;
    // Name and id are taken into locals because UpdateLine makes the line again; neither line nor
    // record should be used after that call.
    const CString name = GetItemName(line);
    const auto lineId = static_cast<DWORD_PTR>(record->GetId());
    if (m_store.WriteLineVertices(name.c_str(), static_cast<int>(route.size()), route.data()))
        UpdateLine(name.c_str(), lineId);
}

// Both ends are snapped to their rectangles before the router sees them, and the rectangles are
// passed on as well. An empty result tells RerouteLine to leave the line alone.
std::vector<POINT> CPlotPlanDoc::RouteBetween(const POINT& a, const POINT& b, const RECT& startRect,
                                              const RECT& endRect) const
{
    const POINT from = SnapToRect(a, POINT{startRect.left, startRect.top}, POINT{startRect.right, startRect.bottom});
    const POINT to = SnapToRect(b, POINT{endRect.left, endRect.top}, POINT{endRect.right, endRect.bottom});
    PlotPlanLineRouter router;
    router.SetEndPoints(from.x, from.y, to.x, to.y);
    router.SetStartRect(startRect.left, startRect.top, startRect.right, startRect.bottom);
    router.SetEndRect(endRect.left, endRect.top, endRect.right, endRect.bottom);
    router.SetClearance(kRouteClearance);
    int x[kMaxRoutePointsKept];
    int y[kMaxRoutePointsKept];
    int count = 0;
    router.GetRoute(count, x, y);
    std::vector<POINT> route;
    // The second condition keeps the loop inside the two arrays whatever count the router reports.
    for (int index = 0; index < count && index < kMaxRoutePointsKept; ++index)
        route.push_back(POINT{x[index], y[index]});
    return route;
}
