// A moved box of the block flow diagram: its new place is tested against the other boxes,
// stored in the block-diagram file, and its streams are routed anew with their labels and edge
// arrows following.
#include "diagrams/blockdiagramdoc.h"

#include "diagrams/vliteminfo.h"

#include "diagram/ACTION.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GEOMACT.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/Vertcomp.h"

#include "imports/base_object/odb.h"

#include <string>

namespace {

// Character height handed to PlaceTag, which also gets the length of the stream name when it looks
// for a place for the label.
constexpr int kRerouteTagCharHeight = 5;
// Applied to the drawn label only: a tag placed at y 80 puts the label at 78, while "Tag Position"
// is stored with 80.
constexpr int kRerouteLabelLift = 2;

// Looks at direct children only, in list order; a rectangle inside a nested group isn't found and
// the result is then null.
SK_RectComp* FirstRectangle(SK_Composite* composite)
{
    for (POSITION position = composite->GetHeadPosition(); position;)
        if (auto* rectangle = dynamic_cast<SK_RectComp*>(composite->GetNext(position)))
            return rectangle;
    return nullptr;
}

} // namespace

// Each moved composite is first tried as a block. Only when SaveBlockPosition gives 0 is it taken
// for a group and its children walked. The result is 1 in every case, also for a null action or
// one without components.
int CBlockDoc::AfterGeometryChange(SK_Action* action)
{
    SK_CompList* components = action ? action->GetCompList() : nullptr;
    if (!components)
        return 1;
    for (POSITION position = components->GetHeadPosition(); position;) {
        // Components that aren't composites give null here and are passed over.
        auto* composite = dynamic_cast<SK_Composite*>(components->GetNextComponent(position));
        if (composite && !SaveBlockPosition(composite))
            WalkComposites(composite);
    }
    return 1;
}

int CBlockDoc::WalkComposites(SK_Composite* composite)
{
    for (POSITION position = composite->GetHeadPosition(); position;) {
        SK_Component* child = composite->GetNext(position);
        // Tested ahead of the composite cast, so that a multi-line component is never walked into.
        if (dynamic_cast<SK_MultiLineComp*>(child))
            continue;
        if (auto* inner = dynamic_cast<SK_Composite*>(child))
            WalkComposites(inner);
        else if (dynamic_cast<SK_RectComp*>(child))
            OnRectangleMoved(child);
    }
    return 1;
}

int CBlockDoc::OnRectangleMoved(SK_Component* rectangle)
{
    // A box inside a group of the user's own carries no block: its stored place stays.
    if (auto* box = dynamic_cast<SK_RectComp*>(rectangle)) {
        POINT corners[4];
        box->GetCorners(corners);
    }
    return 1;
}

// Gives 0 before anything is touched when the composite has no item record, name, rectangle or
// stored place, which tells AfterGeometryChange to walk it as a group. A refused move still gives
// 1, since the block was recognised and dealt with.
int CBlockDoc::SaveBlockPosition(SK_Composite* block)
{
    const VL_ItemInfo* info = VL_ItemInfo::Of(block);
    if (!info || !m_routing)
        return 0;
    const std::optional<CString> name = NameOfId(static_cast<DWORD_PTR>(info->GetObjectId()));
    BlockRect old{};
    SK_RectComp* box = FirstRectangle(block);
    // A block whose stored rectangle is gone keeps the move in the drawing only: nothing is
    // written and the routing area is left as it is.
    if (!name || !box || !GetBlockRect(*name, old))
        return 0;
    // The old place is freed before the test below; otherwise a box shifted by less than its own
    // size would collide with itself. Both branches put one rectangle back.
    m_routing->ClearSolidRect(old.left, old.right, old.y1, old.y2);
    POINT corners[4];
    box->GetCorners(corners);
    // The centre comes from the drawn corners but the size from the stored rectangle. With a
    // stored 100 to 140 by 50 to 70 and a centre of (200, 100), the moved rectangle is left 180,
    // right 220, y1 110, y2 90.
    const int cx = (corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4;
    const int cy = (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4;
    const int width = old.right - old.left;
    const int height = old.y1 - old.y2;
    const BlockRect moved{cx - width / 2, cx + width / 2, cy + height / 2, cy - height / 2};
    int result = 1;
    if (m_routing->AvailableRectArea(moved.left, moved.right, moved.y1, moved.y2)) {
        const std::string point = std::to_string(cx) + "," + std::to_string(cy) + ",0";
        result = m_blocks && m_blocks->SetValue(*name, "Insertion Point", point.c_str()) ? 1 : 0;
        m_routing->AddSolidRect(moved.left, moved.right, moved.y1, moved.y2);
    } else {
        // The place is taken: the old rectangle is made solid again and the box is moved back by
        // the difference. In the example above that is -80 across and -40 in y.
        m_routing->AddSolidRect(old.left, old.right, old.y1, old.y2);
        ExecuteAction(new SK_MoveAct(new SK_CompList(block), static_cast<float>(old.left - moved.left),
                                     static_cast<float>(old.y1 - moved.y1)));
    }
    // Runs after either outcome, once the routing area holds the box's final rectangle, because
    // the new paths have to go round it.
    for (POSITION position = block->GetHeadPosition(); position;)
        if (auto* pin = dynamic_cast<SK_PinComp*>(block->GetNext(position)))
            RerouteStream(pin);
    return result;
}

// The drawn line is flat: the z values are accepted but not used.
int CBlockDoc::SetLinkPoints(SK_LinkComp* link, int count, const int* xs, const int* ys, const int*)
{
    std::vector<POINT> points;
    for (int i = 0; i < count; ++i)
        points.push_back({xs[i], ys[i]});
    return ReplaceLinkLine(link, points.data(), count);
}

// Gets from the block's pin to the stream through the pin's first connection, whose parent must be
// the link; the link's item record gives the stream name. Without these or a routing area it
// returns 0 and changes nothing.
int CBlockDoc::RerouteStream(SK_Component* pin)
{
    auto* connector = dynamic_cast<SK_PinComp*>(pin);
    SK_CompList* connections = connector ? connector->GetConnections() : nullptr;
    SK_Component* linkPin = connections && connections->GetCount() > 0 ? connections->GetHeadComponent() : nullptr;
    auto* link = linkPin ? dynamic_cast<SK_LinkComp*>(linkPin->GetParent()) : nullptr;
    const VL_ItemInfo* info = VL_ItemInfo::Of(link);
    if (!info || !m_routing)
        return 0;
    const CString name = info->Name();

    std::vector<int> oldXs, oldYs;
    // The stored path leaves the routing area before the search, so that the stream's own old line
    // isn't in its way. The coordinates are kept to restore it if no route is found.
    if (const auto old = ReadVertices(name)) {
        for (const Vertex& vertex : *old) {
            oldXs.push_back(vertex.x);
            oldYs.push_back(vertex.y);
        }
        m_routing->RemovePath(static_cast<int>(oldXs.size()), oldXs.data(), oldYs.data());
    }
    SK_Component* arrow = FindRegistryItem(m_registry.FindArrow(name));
    const VL_ItemInfo* arrowInfo = VL_ItemInfo::Of(arrow);
    const bool leftArrow = arrowInfo && arrowInfo->Name() == "LEFT";
    const bool rightArrow = arrowInfo && arrowInfo->Name() == "RIGHT";

    POINT start{}, end{};
    link->GetEndPoints(start, end);
    // An end at an edge arrow keeps its x but may take any height, as the arrow can slide along
    // the edge. An end at a block stays fixed in both directions.
    m_routing->InstallEndPoints(start.x, leftArrow ? RoutingArea::kAnyHeight : start.y, end.x,
                                rightArrow ? RoutingArea::kAnyHeight : end.y);
    int count = 0;
    int xs[kMaxVertices], ys[kMaxVertices], zs[kMaxVertices];
    if (!m_routing->GetSolutionPath(kMaxVertices, &count, xs, ys, zs)) {
        // No way round: the stream keeps its old path.
        m_routing->AddPath(static_cast<int>(oldXs.size()), oldXs.data(), oldYs.data());
        return 0;
    }
    // The arrow goes first onto the new end, so that the link's end joined to its pin stays
    // where the route puts it.
    if (arrow && (leftArrow || rightArrow)) {
        // With a left arrow at y 40 and a route starting at y 55, the arrow moves by 15. The x
        // never changes, and a difference of 0 executes no action.
        const int dy = leftArrow ? ys[0] - start.y : ys[count - 1] - end.y;
        if (dy)
            ExecuteAction(new SK_MoveAct(new SK_CompList(arrow), 0.0f, static_cast<float>(dy)));
    }
    SetLinkPoints(link, count, xs, ys, zs);

    int tagX = 0, tagY = 0;
    m_routing->PlaceTag(count, xs, ys, name.GetLength(), kRerouteTagCharHeight, &tagX, &tagY, !leftArrow, !rightArrow);
    if (SK_Component* label = FindRegistryItem(m_registry.FindLabel(name)))
        label->MoveTo(CPoint(tagX, tagY - kRerouteLabelLift));
    if (m_blocks)
        m_blocks->SetValue(name, "Tag Position", (std::to_string(tagX) + "," + std::to_string(tagY)).c_str());
    // These vertices must match the new path, since the next reroute reads them back to remove it
    // from the routing area.
    return WriteVertices(name, count, xs, ys, zs);
}
