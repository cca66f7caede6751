// The plot plan's item records: the relations the document relies on when it removes items,
// the corner attachment that lets a line end follow its component, and the warning a record
// gives when it is deleted behind the registry's back.
#include "tests/platform/qt_test_env.h"

#include "diagrams/plotplanitems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fills item records by hand, puts them in a PlotPlanItemList and checks what lookups, removals
// and copies give back. The list takes over the raw pointers it is given, so a test never deletes
// a record it has added; a removal or the end of the list does that. Lines and components refer to
// each other by id, not by pointer, and the test has to fill in both directions itself: the line
// names its two ends, and each component gets the line's id through AddLine. Other tests use
// records on the stack, outside any list.
CItemInformation* MakeComponent(PlotPlanItemId id, const char* name)
{
    auto* component = new CComponentInformation;
    component->SetId(id);
    component->SetName(name);
    return component;
}

TEST(PlotPlanItems, RemovingALineTakesItFromBothEnds)
{
    PlotPlanItemList items;
    items.Add(MakeComponent(3, "P-3"));
    items.Add(MakeComponent(4, "P-4"));
    auto* line = new CLineInformation;
    line->SetId(7);
    line->SetStartComponentId(3);
    line->SetEndComponentId(4);
    items.Add(line);
    items.FindComponent(3)->AddLine(7);
    items.FindComponent(3)->AddLine(8);
    items.FindComponent(4)->AddLine(7);

    EXPECT_EQ(items.RemoveLine(7), 1);
    EXPECT_EQ(items.FindLine(7), nullptr);
    EXPECT_EQ(items.FindComponent(3)->GetLineCount(), 1);
    EXPECT_EQ(items.FindComponent(3)->GetLineAt(0), 8u);
    EXPECT_EQ(items.FindComponent(4)->GetLineCount(), 0);
    // The second removal finds nothing and answers 0, so the result tells how many records went.
    EXPECT_EQ(items.RemoveLine(7), 0);

    // An end whose component is gone is skipped.
    auto* orphan = new CLineInformation;
    orphan->SetId(9);
    orphan->SetStartComponentId(3);
    orphan->SetEndComponentId(99);
    items.Add(orphan);
    items.FindComponent(3)->AddLine(9);
    EXPECT_EQ(items.RemoveLine(9), 1);
    EXPECT_EQ(items.FindComponent(3)->GetLineCount(), 1);
    EXPECT_EQ(items.RemoveComponent(3), 1);
    EXPECT_EQ(items.RemoveArea(4), 0) << "4 is a component, not an area";
    // Records 3, 4, 7 and 9 were added and 7, 9 and 3 removed, which leaves component 4. The
    // failed RemoveArea(4) must not have touched it.
    EXPECT_EQ(items.GetCount(), 1);
}

TEST(PlotPlanItems, LineIdsAreKeptOnceDimensionLinesAsOftenAsAdded)
{
    CComponentInformation component;
    component.AddLine(9);
    component.AddLine(9);
    EXPECT_EQ(component.GetLineCount(), 1);

    for (CItemInformation* item : {static_cast<CItemInformation*>(&component)}) {
        // AddDimLine answers the new length of the list, duplicates included: 1, then 2.
        // RemoveDimLine then takes out a single occurrence, so one 9 stays behind at index 0.
        EXPECT_EQ(item->AddDimLine(9), 1);
        EXPECT_EQ(item->AddDimLine(9), 2);
        item->RemoveDimLine(9);
        EXPECT_EQ(item->GetDimLineCount(), 1);
        int index = -1;
        EXPECT_EQ(item->FindDimLine(9, index), 1);
        EXPECT_EQ(index, 0);
        // With one entry left, index 1 is just past the end and -1 before the start; both give id
        // 0 rather than failing.
        EXPECT_EQ(item->GetDimLineAt(1), 0u);
        EXPECT_EQ(item->GetDimLineAt(-1), 0u);
    }
    CAreaInformation area;
    EXPECT_EQ(area.AddDimLine(9), 1);
    EXPECT_EQ(area.AddDimLine(9), 2);
    CLabelInformation label;
    EXPECT_EQ(label.AddDimLine(9), 0) << "a label has no dimension lines";
    EXPECT_EQ(label.GetDimLineCount(), 0);
}

TEST(PlotPlanItems, AListAsLongAsTheCapacityIsCopiedWhole)
{
    CAreaInformation area;
    for (PlotPlanItemId id : {11u, 12u, 13u})
        area.AddMember(id);
    PlotPlanItemId ids[4] = {};
    int count = -1;
    area.GetMembers(3, count, ids);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ids[2], 13u);
    // Three members do not fit a capacity of 2, and the answer is a count of 0, not the first two
    // ids. A caller therefore cannot tell a buffer that is too short from an empty area by the
    // count.
    area.GetMembers(2, count, ids);
    EXPECT_EQ(count, 0);

    CComponentInformation component;
    for (PlotPlanItemId id = 1; id <= 256; ++id)
        component.AddLine(id);
    std::vector<PlotPlanItemId> lines(256);
    component.GetLines(256, count, lines.data());
    EXPECT_EQ(count, 256);
    EXPECT_EQ(lines[255], 256u);

    PlotPlanItemList items;
    auto* listed = new CAreaInformation;
    listed->SetId(5);
    listed->AddMember(11);
    items.Add(listed);
    items.GetAreaMembers(5, 1, count, ids);
    EXPECT_EQ(count, 1);
    // No area has id 6. The count still holds 1 from the call before, so the 0 shows that it is
    // written for an unknown id too.
    items.GetAreaMembers(6, 1, count, ids);
    EXPECT_EQ(count, 0);
}

TEST(PlotPlanItems, CornerAttachmentsFollowTheRectangle)
{
    struct Case
    {
        POINT point;
        int corner;
        POINT offset;
    };
    const RECT rect{0, 0, 20, 10};
    // Each point goes to the corner nearest on each axis, and the offset is the distance to that
    // corner, without sign. For (18, 1) the right edge is 2 away and the left 18, the top 1 and
    // the bottom 9, which gives top right with offset (2, 1).
    const Case cases[] = {
        {{10, 5}, kCornerBottomRight, {10, 5}},   // ties go right and down
        {{2, 1}, kCornerTopLeft, {2, 1}},
        {{18, 1}, kCornerTopRight, {2, 1}},
        {{3, 8}, kCornerBottomLeft, {3, 2}},
        {{-5, 2}, kCornerTopLeft, {5, 2}},        // outside: mirrored into the rectangle
    };
    for (const Case& c : cases) {
        int corner = 0;
        POINT offset{};
        GetCornerAttachment(rect, c.point, corner, offset);
        EXPECT_EQ(corner, c.corner) << c.point.x << "," << c.point.y;
        EXPECT_EQ(offset.x, c.offset.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(offset.y, c.offset.y) << c.point.x << "," << c.point.y;
    }
    POINT point{};
    PointFromCornerAttachment(RECT{100, 100, 150, 120}, POINT{2, 1}, kCornerTopLeft, point);
    EXPECT_EQ(point.x, 102);
    EXPECT_EQ(point.y, 101);
    // This is the offset that (-5, 2) produced above. It comes back as x = 5, not -5, so a point
    // outside the rectangle does not survive the round trip.
    PointFromCornerAttachment(rect, POINT{5, 2}, kCornerTopLeft, point);
    EXPECT_EQ(point.x, 5);
    // A corner value of 15 gives (0, 0); the point left by the previous call is overwritten, not
    // kept.
    PointFromCornerAttachment(rect, POINT{5, 2}, 15, point);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);

    // A line end keeps its corner when the component moves and grows.
    CLineInformation line;
    line.SetEndAttachment(kCornerBottomRight, POINT{10, 5});
    // The offset is taken inwards from the bottom right corner: 90 - 10 = 80 and 80 - 5 = 75.
    line.GetEndPoint(RECT{50, 50, 90, 80}, point);
    EXPECT_EQ(point.x, 80);
    EXPECT_EQ(point.y, 75);
}

TEST(PlotPlanItems, VertexBounds)
{
    const POINT vertices[] = {{5, 5}, {1, 9}, {7, 2}};
    RECT bounds{-1, -1, -1, -1};
    // The edges come from different vertices: left 1 and bottom 9 from the second, top 2 and right
    // 7 from the third.
    ASSERT_EQ(GetVertexBounds(3, vertices, bounds), 1);
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.top, 2);
    EXPECT_EQ(bounds.right, 7);
    EXPECT_EQ(bounds.bottom, 9);
    RECT untouched{4, 4, 4, 4};
    // Without vertices the answer is 0 and the caller's rectangle keeps its old values, so the
    // result has to be checked before the bounds are used.
    EXPECT_EQ(GetVertexBounds(0, vertices, untouched), 0);
    EXPECT_EQ(untouched.left, 4);
}

TEST(PlotPlanItems, LookupsByNameAndNamesCopiedOnlyWhole)
{
    PlotPlanItemList items;
    items.Add(MakeComponent(3, "PUMP-001"));
    auto* area = new CAreaInformation;
    area->SetId(1);
    area->SetName("Area 1");
    items.Add(area);
    // Adding null is allowed, and the lookups below must still work after it.
    items.Add(nullptr);

    PlotPlanItemId id = 99;
    EXPECT_EQ(items.GetComponentId("PUMP-001", id), 3u);
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(items.GetComponentId("pump-001", id), 0u) << "case counts";
    EXPECT_EQ(items.GetAreaId("Area 1", id), 1u);
    EXPECT_EQ(items.GetAreaId(nullptr, id), 0u);
    EXPECT_EQ(items.FindAreaByName("PUMP-001"), nullptr) << "another kind";
    // Id 0 finds no record, which agrees with the name lookups, where 0 means not found.
    EXPECT_EQ(items.FindComponent(0), nullptr);

    // Nine bytes hold the eight characters of PUMP-001 and the terminator exactly.
    char name[9];
    items.GetComponentName(3, sizeof name, name);
    EXPECT_STREQ(name, "PUMP-001");
    char small[8] = "xxxxxxx";
    items.GetComponentName(3, sizeof small, small);
    EXPECT_STREQ(small, "") << "8 characters do not fit 8";
    // The old text shows that an unknown id empties the buffer instead of leaving it alone.
    std::strcpy(name, "stale");
    items.GetComponentName(77, sizeof name, name);
    EXPECT_STREQ(name, "");
}

TEST(PlotPlanItems, ARegisteredRecordDeletedDirectlyWarnsOnce)
{
    velmar_test::EnsureGui();
    velmar_test::ScriptedDialogs dialogs;
    {
        PlotPlanItemList items;
        items.Add(MakeComponent(3, "P-3"));
        items.Add(MakeComponent(4, "P-4"));
        EXPECT_EQ(items.RemoveComponent(3), 1);
    }   // the rest go with the registry
    delete new CLabelInformation;   // never registered: no warning
    EXPECT_TRUE(dialogs->Boxes().empty());

    // The answer has to be queued before the delete, because the box opens while the record is
    // being destroyed. This record was never added to a list either; unlike the label above, it
    // has been given an id and a name.
    dialogs->AnswerNextBox(IDOK);
    delete MakeComponent(5, "P-5");
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes()[0].text, "WARNING!\n\nProper destruction procedure was not used.");
    EXPECT_EQ(dialogs->Boxes()[0].buttons, platform::MessageBoxButtons::Ok);
}

TEST(PlotPlanItems, EachKindAnswersOnlyItsOwnOperations)
{
    CDimLineInformation dimension;
    EXPECT_EQ(dimension.GetKind(), kPlotPlanItemDimLine);
    EXPECT_FALSE(dimension.IsInner());
    dimension.SetOuter();
    EXPECT_TRUE(dimension.IsOuter());
    dimension.SetInner();
    EXPECT_FALSE(dimension.IsOuter());
    dimension.SetOwnerId(12);
    EXPECT_EQ(dimension.GetOwnerId(), 12u);

    CAreaInformation area;
    area.SetCentre(POINT{4, 4});
    POINT centre{9, 9};
    // The centre starts at (9, 9), so the zeros prove that GetCentre writes its result even for a
    // kind that stores none.
    area.GetCentre(centre);
    EXPECT_EQ(centre.x, 0) << "an area keeps no centre";
    area.SetAreaId(3);
    EXPECT_EQ(area.GetAreaId(), 0u);
    area.SetRect(RECT{1, 2, 3, 4});
    RECT rect{};
    area.GetRect(rect);
    EXPECT_EQ(rect.bottom, 4);
    CLabelInformation label;
    label.SetRect(RECT{1, 2, 3, 4});
    // The rectangle still holds the area's values here, and the label must overwrite them with
    // zeros.
    label.GetRect(rect);
    EXPECT_EQ(rect.bottom, 0);
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CItemInformation)));
    EXPECT_FALSE(label.IsKindOf(RUNTIME_CLASS(CAreaInformation)));
}

} // namespace
