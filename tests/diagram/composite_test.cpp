// Composite components and composite graphics: stacking order, searches and hit tests, the
// cached extent, connector search and the list operations that keep both trees in step.
#include "diagram_fixtures.h"

#include "diagram/CNCTCOMP.h"
#include "diagram/GRCOMP.h"
#include "diagram/GRLINES.h"
#include "diagram/Pincomp.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"
#include "diagram/CATALOG.h"

#include <memory>
#include <vector>

namespace {

// A connector drawn as a box, so that probes can meet it.
class BoxConnector : public SK_Connector
{
public:
    BoxConnector(float x0, float y0, float x1, float y1) : SK_Connector(new BoxGraphic(x0, y0, x1, y1)) {}
};

// A null list gives an empty vector, so callers need not check a search result first.
// GetNextComponent moves pos on as it answers, and the walk ends when pos turns null.
std::vector<SK_Component*> Elements(const SK_CompList* list)
{
    std::vector<SK_Component*> out;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        out.push_back(list->GetNextComponent(pos));
    return out;
}

// Takes over the heap-allocated list a search answers and frees it on return. The component
// pointers stay usable afterwards because the components belong to the tree, not to the list.
std::vector<SK_Component*> Owned(std::unique_ptr<SK_Selection> list) { return Elements(list.get()); }

// The graphics of the composite graphic, head to tail, mapped to their owners.
std::vector<SK_Component*> GraphicOwners(const SK_Composite& c)
{
    // Walks the graphic list rather than the component list. Comparing the result with the
    // expected components therefore shows whether the two parallel lists have drifted apart.
    std::vector<SK_Component*> out;
    SK_CompGraphic* g = c.GetCompGraphic();
    for (POSITION pos = g->GetHeadPosition(); pos;)
        out.push_back(g->GetNext(pos)->GetOwner());
    return out;
}

class CompositeTest : public DocumentTest
{
protected:
    // Asks the document again on each call, so after OnNewDocument this is the new root. A
    // reference kept from before that call would dangle.
    SK_Composite& Root() { return *document->GetRoot(); }
};

TEST_F(CompositeTest, ChildrenAndTheirGraphicsStayInStackingOrder)
{
    auto* a = new BoxComp(0, 0, 10, 10);
    auto* b = new BoxComp(0, 0, 10, 10);
    auto* c = new BoxComp(0, 0, 10, 10);
    auto* d = new BoxComp(0, 0, 10, 10);
    // The four calls use the four ways of inserting, out of order on purpose: b, then a b, then a
    // b d, then a b c d. Head is the bottom of the stack and tail the top.
    Root().AddTail(b);
    Root().AddHead(a);
    Root().InsertAfter(Root().Find(b), d);
    Root().InsertBefore(Root().Find(d), c);
    const std::vector<SK_Component*> order{a, b, c, d};
    EXPECT_EQ(Owned(std::unique_ptr<SK_Selection>(Root().GetChildren())), order);
    EXPECT_EQ(GraphicOwners(Root()), order);
    EXPECT_EQ(c->GetParent(), &Root());
    EXPECT_EQ(c->GetDocument(), document.get());

    auto* e = new BoxComp(0, 0, 1, 1);
    Root().SetAt(Root().Find(b), e);   // b leaves, parentless and alive
    EXPECT_EQ(GraphicOwners(Root()), (std::vector<SK_Component*>{a, e, c, d}));
    EXPECT_EQ(b->GetParent(), nullptr);
    // SetAt hands the replaced child back to the caller, so the root will no longer destroy b and
    // the test has to.
    delete b;

    EXPECT_EQ(Root().RemoveHead(), a);
    EXPECT_EQ(Root().RemoveTail(), d);
    EXPECT_EQ(GraphicOwners(Root()), (std::vector<SK_Component*>{e, c}));
    // Removal must unlink the graphic as well as the component. A parent pointer left behind would
    // still lead to the root's graphic.
    EXPECT_EQ(a->GetGraphic()->GetParent(), nullptr);
    delete a;
    delete d;

    SK_CompList list;
    auto* f = new BoxComp(0, 0, 1, 1);
    auto* g = new BoxComp(0, 0, 1, 1);
    list.AddTail(f);
    list.AddTail(g);
    // The list goes in as one block: f g ahead of e c. Adding its elements one at a time with
    // AddHead would turn them round to g f e c.
    Root().AddHeadList(&list);   // keeps the list's order at the bottom
    EXPECT_EQ(GraphicOwners(Root()), (std::vector<SK_Component*>{f, g, e, c}));
}

TEST_F(CompositeTest, EmptyCompositeAnswersNullAndIgnoresNullChildren)
{
    SK_Composite empty;
    // A made-up non-null position, which must not be dereferenced. GetNext on an empty composite
    // has to set it to null, otherwise a loop that runs until pos is null would not end.
    POSITION pos = reinterpret_cast<POSITION>(1);
    EXPECT_EQ(empty.GetNext(pos), nullptr);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(empty.GetHead(), nullptr);
    EXPECT_EQ(empty.RemoveTail(), nullptr);
    EXPECT_EQ(empty.FindIndex(0), nullptr);
    EXPECT_EQ(empty.AddTail(nullptr), nullptr);
    EXPECT_EQ(empty.GetCount(), 0);
    float x0, y0, cx, cy, tol;
    empty.GetCompGraphic()->GetExtent(x0, y0, cx, cy, tol, empty.GetGraphic());
    EXPECT_EQ(std::vector<float>({x0, y0, cx, cy, tol}), std::vector<float>(5, 0.0f));
    // The zero extent is an answer for "no children", not a measured one, and is not recorded. The
    // hit tests below likewise must not take it for a real point at the origin, which both probes
    // cover.
    EXPECT_FALSE(empty.GetCompGraphic()->IsExtentCached());
    EXPECT_FALSE(empty.GetGraphic()->Contains(POINT{0, 0}));
    EXPECT_FALSE(empty.GetGraphic()->Intersects(RECT{-5, -5, 5, 5}));
}

TEST_F(CompositeTest, TopmostSearchesAnswerTheUpperChildAndAllSearchesKeepStackingOrder)
{
    // The boxes overlap from 10 to 20, so (15, 15) lies in both, while the third stands clear of
    // them. (60, 60) falls in the gap between upper and apart.
    auto* lower = new BoxComp(0, 0, 20, 20);
    auto* upper = new BoxComp(10, 10, 30, 30);
    auto* apart = new BoxComp(100, 100, 110, 110);
    Root().AddTail(lower);
    Root().AddTail(upper);
    Root().AddTail(apart);
    const POINT both{15, 15};
    EXPECT_EQ(Owned(std::unique_ptr<SK_Selection>(Root().TopmostContaining(both))), std::vector<SK_Component*>{upper});
    EXPECT_EQ(Owned(std::unique_ptr<SK_Selection>(Root().AllContaining(both))), (std::vector<SK_Component*>{lower, upper}));
    EXPECT_TRUE(Owned(std::unique_ptr<SK_Selection>(Root().TopmostContaining(POINT{60, 60}))).empty());
    EXPECT_EQ(Owned(std::unique_ptr<SK_Selection>(Root().TopmostIntersecting(RECT{0, 0, 5, 5}))),
              std::vector<SK_Component*>{lower});
    // The rectangle starts at 25, past lower's edge at 20, cuts into upper, which ends at 30, and
    // reaches into apart, which starts at 100.
    EXPECT_EQ(Owned(std::unique_ptr<SK_Selection>(Root().AllIntersecting(RECT{25, 25, 105, 105}))),
              (std::vector<SK_Component*>{upper, apart}));
    // Bounds are widened by one unit and edges count.
    EXPECT_EQ(Owned(std::unique_ptr<SK_Selection>(Root().AllWithin(RECT{-1, -1, 31, 31}))),
              (std::vector<SK_Component*>{lower, upper}));
    // With its bounds widened, lower starts at -1 and sticks out of a rectangle starting at 0.
    // Upper's bounds, 9 to 31, still fit because touching the edge at 31 counts.
    EXPECT_EQ(Owned(std::unique_ptr<SK_Selection>(Root().AllWithin(RECT{0, 0, 31, 31}))),
              std::vector<SK_Component*>{upper});
}

TEST_F(CompositeTest, ExtentIsCachedAndDroppedByInsertRemoveAndDescendantMoves)
{
    auto* group = new SK_Composite;
    auto* box = new BoxComp(0, 0, 10, 10);
    group->AddTail(box);
    Root().AddTail(group);
    // Asking the root for its bounds measures the group on the way, so one call fills both
    // records. The box 0..10 is widened by one unit once, not again for each level of nesting.
    EXPECT_EQ(Root().GetBounds(), CRect(-1, -1, 11, 11));
    EXPECT_TRUE(Root().GetCompGraphic()->IsExtentCached());
    EXPECT_TRUE(group->GetCompGraphic()->IsExtentCached());

    auto* far = new BoxComp(50, 50, 60, 60);
    group->AddTail(far);   // drops the group's record and the root's
    EXPECT_FALSE(group->GetCompGraphic()->IsExtentCached());
    EXPECT_FALSE(Root().GetCompGraphic()->IsExtentCached());
    EXPECT_EQ(Root().GetBounds(), CRect(-1, -1, 61, 61));

    // The box now spans -20..-10, two levels below the root. The change has to travel up through
    // the group, or the root would go on answering the old bounds.
    box->GetGraphic()->Translate(-20, 0);   // a descendant moved
    EXPECT_FALSE(Root().GetCompGraphic()->IsExtentCached());
    EXPECT_EQ(Root().GetBounds(), CRect(-21, -1, 61, 61));

    // Removing from the group must drop the root's record too. With far gone the box alone is
    // left: -20..-10 by 0..10, widened by one.
    group->Remove(far);
    EXPECT_FALSE(Root().GetCompGraphic()->IsExtentCached());
    EXPECT_EQ(Root().GetBounds(), CRect(-21, -1, -9, 11));
    delete far;

    // Moving the composite itself keeps its record, which is in its own coordinates.
    group->GetBounds();
    group->GetGraphic()->Translate(5, 0);
    EXPECT_TRUE(group->GetCompGraphic()->IsExtentCached());
    // The record is unchanged and the translation is applied on top of it: -21 + 5 = -16 and -9 +
    // 5 = -4.
    EXPECT_EQ(group->GetBounds(), CRect(-16, -1, -4, 11));
}

TEST_F(CompositeTest, SizeLessChildrenUnionAndTolerance)
{
    SK_CompGraphic points;
    points.Append(new SK_Point(POINT{5, 5}));
    points.Append(new SK_Point(POINT{9, 7}));
    float x0, y0, cx, cy, tol;
    points.GetExtent(x0, y0, cx, cy, tol, &points);
    // The first pair is the corner and the second the centre, so a point gives the same pair
    // twice. Points are not joined into a union: (9, 7) simply replaces (5, 5).
    EXPECT_EQ(std::vector<float>({x0, y0, cx, cy}), std::vector<float>({9, 7, 9, 7}));   // the last point
    points.Append(new BoxGraphic(0, 0, 4, 2));
    points.GetExtent(x0, y0, cx, cy, tol, &points);
    // The 4 by 2 box has its corner at (0, 0) and its centre at (2, 1). Had the points been joined
    // in, the centre would have moved towards (9, 7).
    EXPECT_EQ(std::vector<float>({x0, y0, cx, cy}), std::vector<float>({0, 0, 2, 1}));   // the sized box replaces them
}

TEST_F(CompositeTest, DestroyingTheRootDestroysEveryComponentBelowIt)
{
    // Taken while the fixture's root already exists, so that root's graphic is part of the count.
    // The new document's root takes its place, which is why the count returns to exactly this
    // number.
    const int before = SK_Graphic::GetLivingCount();
    auto* group = new SK_Composite;
    group->AddTail(new BoxComp(0, 0, 1, 1));
    group->AddTail(new BoxComp(0, 0, 1, 1));
    Root().AddTail(group);
    Root().AddTail(new BoxComp(0, 0, 1, 1));
    // One graphic for the group and one for each of the three boxes.
    EXPECT_EQ(SK_Graphic::GetLivingCount(), before + 4);
    ASSERT_TRUE(document->OnNewDocument());   // a new root; the old one goes with its tree
    EXPECT_EQ(SK_Graphic::GetLivingCount(), before);
}

TEST_F(CompositeTest, CloneIsAnIndependentTree)
{
    auto* group = new SK_Composite;
    group->AddTail(new BoxComp(0, 0, 10, 10));
    group->GetGraphic()->Translate(3, 4);
    Root().AddTail(group);
    std::unique_ptr<SK_Component> copy(group->Clone());
    auto* copied = static_cast<SK_Composite*>(copy.get());
    EXPECT_EQ(copied->GetCount(), 1);
    EXPECT_EQ(copied->GetBounds(), group->GetBounds());
    EXPECT_NE(copied->GetHead(), group->GetHead());
    // Destroying the copy first shows that the original shares no child or transformer with it:
    // 0..10 moved by (3, 4) and widened by one still gives (2, 3, 14, 15).
    copy.reset();
    EXPECT_EQ(group->GetBounds(), CRect(2, 3, 14, 15));
}

TEST_F(CompositeTest, BequeathKeepsThePictureAndClearsTheCompositeState)
{
    auto* group = new SK_Composite;
    auto* box = new BoxComp(0, 0, 10, 10);
    group->AddTail(box);
    Root().AddTail(group);
    CPen* thick = document->GetGlobal()->GetCatalog()->GetPen(PS_SOLID, 3);
    group->GetGraphic()->SetPen(thick);
    group->GetGraphic()->Scale(2, 2, 0, 0);
    // Measured after the scaling, so it includes the group's factor of 2. Equal bounds after
    // Bequeath then mean that the scale passed into the child and was not lost with the group's
    // transformer.
    const CRect before = box->GetBounds();
    group->Bequeath();
    EXPECT_EQ(group->GetGraphic()->GetTransformer(), nullptr);
    EXPECT_EQ(group->GetGraphic()->GetPen(), nullptr);
    EXPECT_EQ(box->GetPen(), thick);
    EXPECT_EQ(box->GetBounds(), before);
}

TEST_F(CompositeTest, LinkGraphicIsHitByARectangleOnlyThroughItsFirstChild)
{
    SK_LinkGraphic link;
    link.Append(new BoxGraphic(0, 0, 10, 10));
    link.Append(new BoxGraphic(50, 50, 60, 60));
    EXPECT_TRUE(link.Intersects(RECT{5, 5, 6, 6}));
    // The rectangle lies wholly inside the second box, which a plain composite graphic reports as
    // a hit, as the last check shows.
    EXPECT_FALSE(link.Intersects(RECT{52, 52, 55, 55}));
    SK_CompGraphic plain;
    plain.Append(new BoxGraphic(0, 0, 10, 10));
    plain.Append(new BoxGraphic(50, 50, 60, 60));
    EXPECT_TRUE(plain.Intersects(RECT{52, 52, 55, 55}));
}

TEST_F(CompositeTest, RemoveAllLeavesFormerChildrenAliveAndParentless)
{
    SK_CompGraphic g;
    BoxGraphic* child = new BoxGraphic(0, 0, 1, 1);
    g.Append(child);
    g.RemoveAll();
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_TRUE(g.IsEmpty());
    // RemoveAll detaches without deleting, so ownership falls back to the caller.
    delete child;
    EXPECT_THROW(g.GetAt(nullptr), CInvalidArgException);
}

TEST_F(CompositeTest, ConnectorUnderTheProbeThenTheNearestAnywhere)
{
    auto* nearOne = new BoxConnector(14, 0, 16, 2);    // 10 units right of the probe's edge
    auto* farOne = new BoxConnector(500, 0, 502, 2);
    // The far connector is added first, so the near one cannot win merely by coming first in the
    // list.
    Root().AddTail(farOne);
    Root().AddTail(nearOne);
    // (0, 0): the probe (-6..6) misses both; the nearest by centre wins.
    EXPECT_EQ(Root().GetConnectorAt(POINT{0, 0}, 0), nearOne);
    // (10, 0): the probe reaches 16 and meets the near connector.
    EXPECT_EQ(Root().GetConnectorAt(POINT{10, 0}, 0), nearOne);
    Root().Remove(nearOne);
    delete nearOne;
    EXPECT_EQ(Root().GetConnectorAt(POINT{0, 0}, 0), farOne);   // no distance limit
}

TEST_F(CompositeTest, EquallyNearConnectorsGoToTheFirstHeadToTail)
{
    // The centres are (-30, 0) and (30, 0), equally far from the probe point, and both boxes are
    // out of the probe's reach.
    auto* left = new BoxConnector(-31, 0, -29, 0);
    auto* right = new BoxConnector(29, 0, 31, 0);
    Root().AddTail(left);
    Root().AddTail(right);
    EXPECT_EQ(Root().GetConnectorAt(POINT{0, 0}, 0), left);
}

TEST_F(CompositeTest, CreatingMakesOneCentrePinAtTheBottomAndThenFindsIt)
{
    auto* symbol = new SK_Composite;
    symbol->AddTail(new BoxComp(0, 0, 40, 20));
    Root().AddTail(symbol);
    // The last argument of 1 asks for a pin to be made when the composite has no connector. The
    // point asked for has no part in where the pin goes: (300, 300) is far outside the symbol.
    SK_Connector* pin = symbol->GetConnectorAt(POINT{300, 300}, 1);
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->IsKindOf(RUNTIME_CLASS(SK_PinComp)));
    EXPECT_EQ(symbol->GetHead(), pin);
    EXPECT_EQ(pin->GetFlag(), 1);
    EXPECT_EQ(pin->GetPen(), SK_Document::GetNullPen());
    float x, y;
    pin->GetGraphic()->GetCenter(x, y);
    EXPECT_EQ(x, 20);   // the centre of the bounds (-1, -1, 41, 21)
    EXPECT_EQ(y, 10);
    // The existing pin is found even from far away, so asking to create again adds no second one.
    // The count stays at two, box and pin.
    EXPECT_EQ(symbol->GetConnectorAt(POINT{300, 300}, 1), pin);
    EXPECT_EQ(symbol->GetCount(), 2);
}

int IsBigBox(SK_Component* c, int* minWidth) { return c->GetBounds().Width() >= *minWidth; }
int IsComposite(SK_Component* c, void*) { return c->IsKindOf(RUNTIME_CLASS(SK_Composite)); }

TEST_F(CompositeTest, FindIfTestsACompositeBeforeItsChildrenAndCollectIfGathersDepthFirst)
{
    auto* group = new SK_Composite;
    auto* inner = new SK_Composite;
    auto* bigChild = new BoxComp(0, 0, 100, 100);
    group->AddTail(inner);
    group->AddTail(bigChild);
    Root().AddTail(new BoxComp(0, 0, 1, 1));
    Root().AddTail(group);
    int width = 50;
    // Both the group and its 102 unit wide child pass, and the group is tested first. The root is
    // not tested itself, although it is at least as wide.
    EXPECT_EQ(Root().FindIf(IsBigBox, &width), group);
    width = 1000;
    EXPECT_EQ(Root().FindIf(IsBigBox, &width), nullptr);
    EXPECT_EQ(Root().FindIf(nullptr, &width), nullptr);
    SK_CompList found;
    // The answer is 1 although two components are gathered, so it must not be read as a count. The
    // root, a composite too, is not among them.
    EXPECT_EQ(Root().CollectIf(IsComposite, nullptr, &found), 1);
    EXPECT_EQ(Elements(&found), (std::vector<SK_Component*>{group, inner}));
    EXPECT_EQ(Root().CollectIf(IsComposite, nullptr, nullptr), 0);
}

} // namespace
