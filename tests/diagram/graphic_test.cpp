// Graphics: total state along the parent chain, bounds and hit tests, transformations,
// alignment, and drawing into an image.
#include "diagram_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/GRCOMP.h"
#include "diagram/Grverts.h"

#include <limits>
#include <memory>

namespace {

// These tests build small graphics by hand, alone, under a parent or in composites, and check the
// state, transformation and bounds they report before checking the pixels they draw. Geometry
// tests read float bounds in root coordinates through BoundsOf, while the integer box used for
// hits and clipping is a unit wider on each side. Pens, brushes and colours come from the
// fixture's catalog and are shared by the graphics that use them, so preparing one for drawing
// shows through the others. Cache tests compare a tree that was measured early with one that was
// not. The drawing tests add a 60 by 60 image, and the last test renders whole components into
// bitmaps.
struct FloatBounds
{
    float x0, y0, x1, y1;
};

// The result includes the graphic's own transformer and those of its ancestors, but not the
// one-unit widening of GetBoundsRect. The call is not a pure read: measuring can cache an extent,
// and the cache tests call it just for that.
FloatBounds BoundsOf(SK_Graphic& g)
{
    FloatBounds b{};
    g.GetBounds(b.x0, b.y0, b.x1, b.y1);
    return b;
}

// Colours of a catalog to set on graphics.
class GraphicTest : public DocumentTest
{
protected:
    // Graphics keep the returned pointer, not a copy of the colour, so the catalog has to outlive
    // them. As a fixture member it does, since the graphics are locals of the test bodies.
    COLORREF* Color(BYTE r, BYTE g, BYTE b) { return catalog.GetColor(r, g, b); }
    SK_Catalog catalog;
};

// An ancestor's attribute beats the graphic's own, and an attribute set nowhere in the chain stays
// null in the total state.
TEST_F(GraphicTest, OutermostGraphicThatSetsAnAttributeWins)
{
    // SetParent only links the graphics, so all three can live on the stack. The parent is
    // declared first and thus destroyed last.
    BoxGraphic root(0, 0, 100, 100), middle(0, 0, 50, 50), leaf(0, 0, 10, 10);
    middle.SetParent(&root);
    leaf.SetParent(&middle);
    leaf.SetFgColor(Color(0, 0, 255));
    leaf.SetFillColor(Color(0, 255, 0));
    root.SetFgColor(Color(255, 0, 0));
    CPen* pen = catalog.GetPen(PS_DASH, 1);
    middle.SetPen(pen);

    SK_FullGraphic total;
    leaf.GetTotalState(&total);
    EXPECT_EQ(*total.GetFgColor(), RGB(255, 0, 0));    // the root overrides the leaf
    EXPECT_EQ(*total.GetFillColor(), RGB(0, 255, 0));  // only the leaf sets it
    // The pen comes from the middle graphic: the root has none to override it, and the leaf none
    // of its own.
    EXPECT_EQ(total.GetPen(), pen);
    EXPECT_EQ(total.GetBrush(), nullptr);

    SK_FullGraphic alone;
    root.GetTotalState(&alone);   // a graphic without parent is its own total state
    EXPECT_EQ(*alone.GetFgColor(), RGB(255, 0, 0));
    EXPECT_EQ(alone.GetPen(), nullptr);
}

TEST_F(GraphicTest, OwnTransformerAppliesBeforeTheAncestors)
{
    BoxGraphic parent(0, 0, 10, 10), child(0, 0, 10, 10);
    child.SetParent(&parent);
    parent.Scale(2, 2, 0, 0);
    child.Translate(5, 0);   // in the parent's coordinates, before the parent's scaling
    // The child's right edge goes 10 + 5 = 15, then 15 * 2 = 30. In the opposite order it would be
    // 10 * 2 + 5 = 25.
    const FloatBounds b = BoundsOf(child);
    EXPECT_FLOAT_EQ(b.x0, 10);
    EXPECT_FLOAT_EQ(b.x1, 30);
    EXPECT_FLOAT_EQ(b.y1, 20);

    SK_Transformer total;
    child.GetTotalTransformation(total);
    float x, y;
    // The same order holds for a single point: x gives (1 + 5) * 2 = 12 and y gives 1 * 2 = 2.
    total.Transform(1, 1, x, y);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 2);
}

TEST_F(GraphicTest, BoxWidensByOneUnitAndTruncatesTowardZero)
{
    // The input is the plain box. The expected rectangle is that box grown by 1 on each side and
    // then cut to integers, so rounding down instead would give -4 for the -3.5 case.
    struct Case
    {
        float x0, y0, x1, y1;
        CRect expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, CRect(-1, -1, 1, 1)},
        {-2.5f, 0, 4.5f, 2, CRect(-3, -1, 5, 3)},    // -3.5 truncates to -3, 5.5 to 5
        {10, 20, 30, 40, CRect(9, 19, 31, 41)},
    };
    for (const Case& c : cases) {
        BoxGraphic g(c.x0, c.y0, c.x1, c.y1);
        CRect r;
        g.GetBoundsRect(r);
        EXPECT_EQ(r, c.expected) << c.x0;
    }
}

// Contains takes the left and top edges as inside and the right and bottom edges as outside.
// Intersects counts a shared edge or corner as a hit, which a plain rectangle intersection would
// call empty.
TEST_F(GraphicTest, ContainsIsHalfOpenAndIntersectsIncludesTouching)
{
    BoxGraphic g(0, 0, 0, 0);   // box (-1, -1, 1, 1)
    EXPECT_TRUE(g.Contains(POINT{-1, 0}));
    EXPECT_TRUE(g.Contains(POINT{0, 0}));
    EXPECT_FALSE(g.Contains(POINT{1, 0}));
    EXPECT_FALSE(g.Contains(POINT{0, 1}));
    EXPECT_TRUE(g.Intersects(CRect(1, 1, 5, 5)));     // touches the corner
    // This rectangle starts at x 2, one unit past the box's right edge at 1, so they no longer
    // touch.
    EXPECT_FALSE(g.Intersects(CRect(2, -5, 5, 5)));
}

// A null transformer stands for the identity, so calls that change nothing must not create one.
// 720 degrees is two whole turns and counts as no rotation.
TEST_F(GraphicTest, TranslateAndRotateSkipWhatChangesNothing)
{
    BoxGraphic g(0, 0, 10, 10);
    g.Translate(0, 0);
    EXPECT_EQ(g.GetTransformer(), nullptr);
    g.Rotate(720, 5, 5);
    EXPECT_EQ(g.GetTransformer(), nullptr);
    g.Scale(1, 1, 5, 5);
    EXPECT_EQ(g.GetTransformer(), nullptr);
    // Half a degree is enough to create a transformer, so the angle must not be cut to whole
    // degrees before the test for no change.
    g.Rotate(0.5f, 5, 5);
    ASSERT_NE(g.GetTransformer(), nullptr);
    EXPECT_EQ(g.GetTransformer()->IsIdentity(), 0);
}

TEST_F(GraphicTest, ASnapshotOfACompositeKeepsTheBoundsOfAClone)
{
    SK_CompGraphic outer;
    outer.Translate(7, -3);
    // The composites take over what is appended to them, so the group and its boxes are created
    // with new and not deleted here.
    auto* group = new SK_CompGraphic;
    auto* box = new BoxGraphic(0, 0, 10, 20);
    group->Append(box);
    group->Append(new BoxGraphic(30, 5, 40, 8));
    group->Rotate(30, 5, 5);
    outer.Append(group);

    // The clone has children of its own, so moving the original box leaves it alone and it can
    // supply the expected bounds later.
    const std::unique_ptr<SK_Graphic> clone(group->Clone());
    const std::unique_ptr<SK_Graphic> snapshot(group->Snapshot());
    // Measures a graphic as if it stood in outer, so that outer's offset of (7, -3) applies. The
    // parent link is taken away again because outer does not own these graphics.
    const auto underOuter = [&outer](SK_Graphic& g) {
        g.SetParent(&outer);
        const FloatBounds b = BoundsOf(g);
        g.SetParent(nullptr);
        return b;
    };
    // The children move afterwards: the snapshot keeps the bounds they had.
    box->Translate(100, 0);
    // Makes the group measure its children again, so that the last comparison sees the box where
    // it now is.
    group->UncacheExtent();
    const FloatBounds expected = underOuter(*clone), kept = underOuter(*snapshot);
    EXPECT_FLOAT_EQ(kept.x0, expected.x0);
    EXPECT_FLOAT_EQ(kept.y0, expected.y0);
    EXPECT_FLOAT_EQ(kept.x1, expected.x1);
    EXPECT_FLOAT_EQ(kept.y1, expected.y1);
    // Shows that the move had an effect: 100 units along an axis turned by 30 degrees carry the
    // box about 87 units to the right, beyond the bounds the snapshot kept.
    EXPECT_LT(kept.x1, BoundsOf(*group).x1);

    // A composite without children has nothing to keep.
    SK_CompGraphic empty;
    // Even here Snapshot has to return a graphic and not null, as the result is dereferenced at
    // once.
    const std::unique_ptr<SK_Graphic> none(empty.Snapshot());
    EXPECT_FLOAT_EQ(BoundsOf(*none).x1, BoundsOf(empty).x1);
}

// A member measured under its group's pen caches an extent that pen widens: a new pen for the
// group, set alone or with the font, drops it at every depth, whether the member cached it
// before or after the group last changed its pen.
TEST_F(GraphicTest, AGroupsNewPenReachesTheExtentsItsMembersCached)
{
    const POINT points[2] = {{0, 0}, {10, 10}};
    // The outer composite owns the inner one, which owns the line. The plain pointer is only a way
    // to reach the line and is valid as long as the tree.
    struct Tree
    {
        SK_CompGraphic outer;
        SK_MultiLine* line;
    };
    // Replaces the tree in the given pointer. The pen is set on the outermost composite alone, so
    // the line two levels below gets its width only through the total state.
    const auto makeTree = [&](std::unique_ptr<Tree>& tree, int width) {
        tree = std::make_unique<Tree>();
        auto* inner = new SK_CompGraphic;
        tree->line = new SK_MultiLine(points, 2);
        inner->Append(tree->line);
        tree->outer.Append(inner);
        tree->outer.SetPen(catalog.GetPen(PS_SOLID, width));
    };
    using PenSetter = void (*)(SK_Graphic&, CPen*);
    // Both ways to change a pen must drop the cached extents. The second passes the current font
    // back, so that only the pen differs.
    const PenSetter setters[] = {
        [](SK_Graphic& g, CPen* pen) { g.SetPen(pen); },
        [](SK_Graphic& g, CPen* pen) { g.SetFontAndPen(g.GetFont(), pen); },
    };
    for (const PenSetter setPen : setters) {
        std::unique_ptr<Tree> measured, fresh;
        makeTree(measured, 1);
        // Starting from width 1, the pen grows to 9, shrinks to 3 and grows to 12, so a stale
        // extent would show up as too small or as too large. From the second round on, the line
        // has cached its extent after an earlier pen change.
        for (const int width : {9, 3, 12}) {
            (void)BoundsOf(*measured->line);   // cached under the pen of the moment
            setPen(measured->outer, catalog.GetPen(PS_SOLID, width));
            // A tree built with this pen from the start has nothing cached under another one, so
            // its bounds serve as the expected values.
            makeTree(fresh, width);
            EXPECT_FLOAT_EQ(BoundsOf(*measured->line).x1, BoundsOf(*fresh->line).x1) << width;
            EXPECT_FLOAT_EQ(BoundsOf(measured->outer).x1, BoundsOf(fresh->outer).x1) << width;
        }
    }
}

// A child appended as read skips dropping caches only where none are: a child measured alone,
// a composite measured before and a composite inside a measured tree end as Append leaves them.
TEST_F(GraphicTest, AppendingAReadChildLeavesTheCachesAsAnAppendDoes)
{
    const POINT nearPoints[2] = {{0, 0}, {10, 10}};
    const POINT farPoints[2] = {{100, 0}, {110, 10}};
    CPen* wide = catalog.GetPen(PS_SOLID, 9);
    // The states differ in who holds a cached extent when the line is appended: nobody, the line
    // itself, the group, or the group within a measured outer composite.
    enum class Before { Nothing, ChildMeasured, GroupMeasured, TreeMeasured };
    struct Measured
    {
        float line, top;
    };
    // Builds one tree in the given state, appends the far line in one of the two ways and returns
    // the right edges of the line and of the topmost graphic.
    const auto build = [&](Before before, bool read) {
        SK_CompGraphic outer;
        auto* group = new SK_CompGraphic;
        group->SetPen(wide);
        group->Append(new SK_MultiLine(nearPoints, 2));
        // Owns the group in the cases where it has no parent. Under TreeMeasured outer owns it and
        // this stays null, so the group is deleted once either way.
        std::unique_ptr<SK_Graphic> standalone;
        SK_Graphic* top = group;
        if (before == Before::TreeMeasured) {
            outer.Append(group);
            top = &outer;
        } else {
            standalone.reset(group);
        }
        if (before == Before::GroupMeasured || before == Before::TreeMeasured)
            (void)BoundsOf(*top);
        auto* line = new SK_MultiLine(farPoints, 2);
        if (before == Before::ChildMeasured) {
            // Checks the premise of this case: measuring the line on its own must really leave an
            // extent in the cache.
            const std::uint64_t cachedBefore = SK_Graphic::GetCachedExtentCount();
            (void)BoundsOf(*line);
            EXPECT_GT(SK_Graphic::GetCachedExtentCount(), cachedBefore);
        }
        if (read)
            group->AppendRead(line, before != Before::ChildMeasured);
        else
            group->Append(line);
        EXPECT_EQ(line->GetParent(), group);
        EXPECT_EQ(group->Last(), line);
        return Measured{BoundsOf(*line).x1, BoundsOf(*top).x1};
    };
    for (const Before before : {Before::Nothing, Before::ChildMeasured, Before::GroupMeasured, Before::TreeMeasured}) {
        SCOPED_TRACE(static_cast<int>(before));
        const Measured read = build(before, true), appended = build(before, false);
        EXPECT_FLOAT_EQ(read.line, appended.line);
        EXPECT_FLOAT_EQ(read.top, appended.top);
        // The far line ends at x 110, so a greater right edge means that both the new child and
        // the width of the group's pen were counted.
        EXPECT_GT(read.top, 110);
    }
}

TEST_F(GraphicTest, ScaleAndRotateAboutARootPointInsideAParent)
{
    BoxGraphic parent(0, 0, 100, 100), child(10, 10, 20, 20);
    child.SetParent(&parent);
    parent.Translate(100, 0);
    // Child's box in root coordinates: (110, 10)-(120, 20); double it about its own corner.
    child.Scale(2, 2, 110, 10);
    FloatBounds b = BoundsOf(child);
    EXPECT_FLOAT_EQ(b.x0, 110);
    EXPECT_FLOAT_EQ(b.y0, 10);
    EXPECT_FLOAT_EQ(b.x1, 130);
    EXPECT_FLOAT_EQ(b.y1, 30);

    float cx, cy;
    child.GetCenter(cx, cy);
    EXPECT_FLOAT_EQ(cx, 120);
    // A quarter turn of a 20 by 20 square about its centre gives the same box. The bounds are
    // compared with a tolerance since the sine and cosine are rounded.
    child.Rotate(90, cx, cy);
    b = BoundsOf(child);
    EXPECT_NEAR(b.x0, 110, 1e-3);
    EXPECT_NEAR(b.x1, 130, 1e-3);
    EXPECT_NEAR(b.y0, 10, 1e-3);
}

TEST_F(GraphicTest, ScalingThatWouldLeaveNoUsableTransformerIsRefused)
{
    struct Case
    {
        float sx, sy, cx, cy;
    };
    // In float, 1e-25 squared is 1e-50 and becomes 0, and 1e30 squared exceeds the range. In the
    // fourth case the determinant is 1, but the offset 1e10 * (1 - 1e30) is about -1e40 and
    // overflows.
    const Case refused[] = {
        {1e-25f, 1e-25f, 0, 0},   // finite and non-zero, but the determinant rounds to 0
        {1e-25f, 1e-25f, 50, 50},
        {1e30f, 1e30f, 0, 0},     // the determinant overflows
        {1e30f, 1e-30f, 1e10f, 0},   // a finite determinant, but the offset overflows
        {0, 2, 0, 0},
        {2, std::numeric_limits<float>::infinity(), 0, 0},
    };
    for (const Case& c : refused) {
        // Refusal is tested from both starting points: plain must not gain a transformer, and
        // moved must keep the one it has unchanged.
        BoxGraphic plain(0, 0, 10, 10), moved(0, 0, 10, 10);
        moved.Translate(5, 5);
        // A copy, because the pointer would show any change made to the matrix in place.
        const SK_Transformer before(*moved.GetTransformer());
        plain.Scale(c.sx, c.sy, c.cx, c.cy);
        moved.Scale(c.sx, c.sy, c.cx, c.cy);
        EXPECT_EQ(plain.GetTransformer(), nullptr) << c.sx << " x " << c.sy;
        EXPECT_TRUE(*moved.GetTransformer() == before) << c.sx << " x " << c.sy;
        const FloatBounds b = BoundsOf(moved);
        EXPECT_FLOAT_EQ(b.x1 - b.x0, 10) << c.sx << " x " << c.sy;
    }
    BoxGraphic small(0, 0, 10, 10);
    // The determinant is about 1e-6, far from rounding to zero, so a small scale by itself is no
    // ground for refusal.
    small.Scale(1e-3f, 1e-3f, 0, 0);   // small but usable
    ASSERT_NE(small.GetTransformer(), nullptr);
    EXPECT_FALSE(small.GetTransformer()->IsSingular());
}

TEST_F(GraphicTest, SetTransformerKeepsAnEqualMatrixAndHandsBackWhatTheCallerOwns)
{
    BoxGraphic g(0, 0, 10, 10);
    // The graphic adopts the new transformer. Null comes back because there was none to replace.
    EXPECT_EQ(g.SetTransformer(new SK_Transformer(1, 0, 0, 1, 5, 0)), nullptr);
    const SK_Transformer* current = g.GetTransformer();
    auto* equal = new SK_Transformer(1, 0, 0, 1, 5, 0);
    // An equal matrix leaves the graphic as it is and the argument comes back, so the caller
    // deletes whatever is returned in either case.
    std::unique_ptr<SK_Transformer> leftOver = g.SetTransformer(equal);
    EXPECT_EQ(leftOver.get(), equal);      // not adopted
    EXPECT_EQ(g.GetTransformer(), current);
    leftOver = g.SetTransformer(nullptr);
    EXPECT_EQ(leftOver.get(), current);    // replaced, handed back
    EXPECT_EQ(g.GetTransformer(), nullptr);
}

// Translating, and copying a state, keep the transformer inside the graphic; replacing it
// hands the caller a copy of its own to delete, and a copy never follows its source's changes.
TEST_F(GraphicTest, ATransformerKeptInPlaceIsHandedBackAsACopyWhenReplaced)
{
    BoxGraphic g(0, 0, 10, 10);
    g.Translate(3, 4);
    BoxGraphic copy(0, 0, 10, 10);
    copy.CopyAttributes(&g);
    // The copy was taken at offset (3, 4). This takes g on to (4, 5) and must not reach the copy.
    g.Translate(1, 1);
    const SK_Transformer moved = *g.GetTransformer();
    std::unique_ptr<SK_Transformer> leftOver = g.SetTransformer(new SK_Transformer(2, 0, 0, 2, 0, 0));
    ASSERT_NE(leftOver, nullptr);
    EXPECT_TRUE(*leftOver == moved);
    EXPECT_TRUE(*copy.GetTransformer() == SK_Transformer(1, 0, 0, 1, 3, 4));
    // Copies the values and not the pointer, so the two graphics end with equal but separate
    // transformers.
    g.CopyTransformer(copy.GetTransformer());   // into the adopted one
    EXPECT_TRUE(*g.GetTransformer() == *copy.GetTransformer());
    EXPECT_NE(g.GetTransformer(), copy.GetTransformer());
    g.CopyTransformer(nullptr);
    EXPECT_EQ(g.GetTransformer(), nullptr);
}

TEST_F(GraphicTest, CopyAttributesCopiesOrDropsTheTransformer)
{
    BoxGraphic source(0, 0, 1, 1), target(0, 0, 1, 1);
    source.SetFgColor(Color(1, 2, 3));
    source.Translate(4, 4);
    target.CopyAttributes(&source);
    // The colour is compared as a pointer: both graphics refer to the same catalog entry, whereas
    // the transformer is duplicated.
    EXPECT_EQ(target.GetFgColor(), source.GetFgColor());
    ASSERT_NE(target.GetTransformer(), nullptr);
    EXPECT_NE(target.GetTransformer(), source.GetTransformer());
    EXPECT_TRUE(*target.GetTransformer() == *source.GetTransformer());
    BoxGraphic plain(0, 0, 1, 1);
    // Copying from a graphic without a transformer removes the target's, so no old placement is
    // left behind.
    target.CopyAttributes(&plain);
    EXPECT_EQ(target.GetTransformer(), nullptr);
}

TEST_F(GraphicTest, AnchorPointsByGravityCode)
{
    BoxGraphic g(0, 0, 10, 20);
    struct Case
    {
        int code;
        float x, y;
    };
    // The start value -7 shows which coordinates a code leaves alone. On the 10 by 20 box, code 4
    // gives the centre (5, 10), 9 sets only x, 12 only y, and 15 neither.
    const Case cases[] = {{0, 0, 0}, {4, 5, 10}, {8, 10, 20}, {9, 0, -7}, {12, -7, 20}, {13, 5, -7}, {15, -7, -7}};
    for (const Case& c : cases) {
        float x = -7, y = -7;
        g.GetAnchorPoint(c.code, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.code;
        EXPECT_FLOAT_EQ(y, c.y) << c.code;
    }
}

TEST_F(GraphicTest, AlignMovesTheOtherGraphicOntoTheAnchor)
{
    BoxGraphic fixed(100, 100, 120, 140), moving(0, 0, 10, 10);
    // The right edge at 10 has to land on 99, so moving shifts by 89 and covers x 89 to 99.
    fixed.Align(9, &moving, 10);   // moving's maximum x + 1 onto fixed's minimum x; y stays
    FloatBounds b = BoundsOf(moving);
    EXPECT_FLOAT_EQ(b.x1 + 1, 100);
    EXPECT_FLOAT_EQ(b.y0, 0);

    // Fixed's middle is y 120 and moving's is 10, so it shifts down by 110 to y 110 to 130 and
    // keeps its x.
    fixed.Align(14, &moving, 14);  // vertical centres only
    b = BoundsOf(moving);
    EXPECT_FLOAT_EQ((b.y0 + b.y1) / 2, 120);
    EXPECT_FLOAT_EQ(b.x1 + 1, 100);
}

TEST_F(GraphicTest, ExtentMergeUnitesBoxesAndKeepsTheLargerTolerance)
{
    // An extent holds its minimum and its centre, so the maximum is 2 * centre - minimum. Here
    // that is 10 each way, and for the merged box x 12 and y 2.
    SK_Extent a{0, 0, 5, 5, 1};
    sk_extent_merge(a, SK_Extent{8, -2, 10, 0, 3});
    EXPECT_FLOAT_EQ(a.minX, 0);
    EXPECT_FLOAT_EQ(a.minY, -2);
    EXPECT_FLOAT_EQ(a.centerX, 6);    // maximum x 12
    EXPECT_FLOAT_EQ(a.centerY, 4);    // maximum y 10
    EXPECT_FLOAT_EQ(a.tolerance, 3);

    // An all-zero extent counts as empty, not as a point at the origin. As a point it would pull
    // the minimum to 0 and the centre to 1.5.
    SK_Extent empty{};
    sk_extent_merge(empty, SK_Extent{1, 1, 2, 2, 0.5f});
    EXPECT_FLOAT_EQ(empty.minX, 1);
    EXPECT_FLOAT_EQ(empty.centerX, 2);
}

TEST_F(GraphicTest, LivingGraphicsShareOneIdentity)
{
    // Counts are compared with this starting value and not with zero, so graphics that already
    // exist do not matter.
    const int before = SK_Graphic::GetLivingCount();
    {
        BoxGraphic g(0, 0, 1, 1);
        EXPECT_EQ(SK_Graphic::GetLivingCount(), before + 1);
        ASSERT_NE(SK_Graphic::GetSharedIdentity(), nullptr);
        EXPECT_EQ(SK_Graphic::IsExtentCacheEnabled(), 1);
    }
    EXPECT_EQ(SK_Graphic::GetLivingCount(), before);
}

// Drawing into an image: the graphic's state decides pen, brush, colours and placement.
class GraphicDrawing : public GraphicTest
{
protected:
    // A new image is white, so a white pixel means that nothing was drawn there.
    CImageDC dc{60, 60};
    COLORREF* red = Color(255, 0, 0);
    COLORREF* blue = Color(0, 0, 255);
    const COLORREF white = RGB(255, 255, 255);
};

TEST_F(GraphicDrawing, PenDrawsTheOutlineInTheForegroundColour)
{
    BoxGraphic g(10, 10, 30, 20);
    // The catalog is asked for style and width only. The colour is put into the pen when the
    // graphic is drawn.
    g.SetPen(catalog.GetPen(PS_SOLID, 1));
    g.SetBrush(catalog.GetBrush(BS_HOLLOW, 0));
    g.SetFgColor(red);
    g.Draw(&dc);
    EXPECT_EQ(dc.GetDevicePixel(10, 15), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetDevicePixel(20, 10), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetDevicePixel(20, 15), white);   // hollow inside
    EXPECT_EQ(dc.GetDevicePixel(5, 5), white);
    // The shared pen keeps the colour it was last prepared with.
    LOGPEN lp;
    ASSERT_TRUE(g.GetPen()->GetLogPen(&lp));
    EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
}

TEST_F(GraphicDrawing, PreparingInTheColoursASharedObjectHasKeepsIt)
{
    BoxGraphic first(10, 10, 30, 20), second(10, 30, 30, 40);
    for (BoxGraphic* g : {&first, &second}) {
        g->SetPen(catalog.GetPen(PS_SOLID, 1));
        g->SetBrush(catalog.GetBrush(BS_SOLID, 0));
        g->SetFgColor(red);
        g->SetFillColor(blue);
    }
    first.Draw(&dc);
    // The handles are kept to tell whether the second drawing re-creates the GDI objects, since
    // the pen and brush objects stay the same either way.
    const HGDIOBJ pen = first.GetPen()->m_hObject;
    const HGDIOBJ brush = first.GetBrush()->m_hObject;
    second.Draw(&dc);
    EXPECT_EQ(first.GetPen()->m_hObject, pen) << "same colour: the pen is not made again";
    EXPECT_EQ(first.GetBrush()->m_hObject, brush);
    EXPECT_EQ(dc.GetDevicePixel(20, 35), RGB(0, 0, 255));

    // Both boxes use one catalog brush, so recolouring it for second also changes what first
    // reports. First's pixels stay blue because it is not drawn again.
    second.SetFillColor(red);
    second.Draw(&dc);
    EXPECT_NE(first.GetBrush()->m_hObject, brush) << "a new colour re-creates the shared brush";
    LOGBRUSH lb;
    ASSERT_TRUE(first.GetBrush()->GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(dc.GetDevicePixel(20, 35), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetDevicePixel(20, 15), RGB(0, 0, 255)) << "what was drawn before keeps its colour";
}

TEST_F(GraphicDrawing, BrushFillsInTheFillColourWithoutAnOutline)
{
    BoxGraphic g(10, 10, 30, 20);
    g.SetBrush(catalog.GetBrush(BS_SOLID, 0));
    g.SetFillColor(blue);   // no pen: the document's null pen
    g.Draw(&dc);
    EXPECT_EQ(dc.GetDevicePixel(20, 15), RGB(0, 0, 255));
    // Without an outline the fill reaches the very corner of the box.
    EXPECT_EQ(dc.GetDevicePixel(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetDevicePixel(35, 15), white);
}

TEST_F(GraphicDrawing, ChildDrawsUnderItsParentsColourAndRotation)
{
    BoxGraphic parent(0, 0, 0, 0), child(0, 0, 20, 10);
    child.SetParent(&parent);
    parent.SetFillColor(blue);
    parent.SetBrush(catalog.GetBrush(BS_SOLID, 0));
    child.SetFillColor(red);   // the parent's colour wins
    // The quarter turn takes x 0..20, y 0..10 to x -10..0, y 0..20, and the shift by (30, 5) then
    // gives the box named below.
    parent.Rotate(90, 0, 0);
    parent.Translate(30, 5);   // the child's box becomes x 20..30, y 5..25
    child.Draw(&dc);
    EXPECT_EQ(dc.GetDevicePixel(25, 20), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetDevicePixel(40, 8), white);   // where the unrotated box would lie
    EXPECT_EQ(dc.GetDevicePixel(15, 15), white);
}

TEST_F(GraphicDrawing, OnlyGraphicsTouchingTheClipBoxAreDrawn)
{
    // The box used for clipping is one unit wider on each side: touching starts at 61 - 1 = 60 and
    // just meets the clip box, while outside starts at 69 and misses it.
    BoxGraphic outside(70, 70, 80, 80), touching(61, 10, 70, 20);
    outside.Draw(&dc);
    touching.Draw(&dc);   // its box starts at x 60, the clip box's right edge
    EXPECT_EQ(outside.drawCount, 0);
    EXPECT_EQ(touching.drawCount, 1);
}

} // namespace

namespace {

// Reads a pixel of a bitmap through a memory context.
COLORREF PixelOf(CBitmap& bitmap, int x, int y)
{
    // Serves only as the reference for the memory context, so a single pixel is enough.
    CImageDC screen(1, 1);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap* previous = memory.SelectObject(&bitmap);
    const COLORREF pixel = memory.GetPixel(x, y);
    // The bitmap has to be deselected before the caller may delete it or select it into another
    // context.
    memory.SelectObject(previous);
    return pixel;
}

TEST_F(GraphicTest, RenderBitmapDrawsSmallComponentsAsTheyAreAndShrinksLargeOnes)
{
    const COLORREF grey = RGB(192, 192, 192);
    struct Case
    {
        float width, height;
        POINT inside, outside;
    };
    // Width and height are scaled separately: 91 % of 40 is about 36, so (30, 30) is filled and 38
    // is outside on both axes. With the 2:1 shape kept, the height would be only about 18 and (30,
    // 30) would stay grey.
    const Case cases[] = {
        {10, 10, {5, 5}, {20, 20}},      // smaller than the bitmap: own size, top-left
        {100, 50, {30, 30}, {38, 20}},   // larger: to about 91 % of the bitmap each way
        {100, 50, {30, 30}, {20, 38}},
    };
    for (const Case& c : cases) {
        BoxComp box(0, 0, c.width, c.height);
        box.GetGraphic()->SetBrush(catalog.GetBrush(BS_SOLID, 0));
        box.GetGraphic()->SetFillColor(Color(0, 0, 255));
        std::unique_ptr<CBitmap> bitmap(box.RenderBitmap(40, 40, grey));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(PixelOf(*bitmap, c.inside.x, c.inside.y), RGB(0, 0, 255)) << c.width;
        EXPECT_EQ(PixelOf(*bitmap, c.outside.x, c.outside.y), grey) << c.width;
    }
    BoxComp box(0, 0, 1, 1);
    // A bitmap without width cannot be made, so the result is null and no empty bitmap.
    EXPECT_EQ(box.RenderBitmap(0, 10, grey), nullptr);
}

} // namespace
