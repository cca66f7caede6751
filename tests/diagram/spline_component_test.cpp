// The spline component: the arch a drag makes, drawing and reshaping it with the mouse, its head
// flags, and its record (golden bytes, round trip, the older word form).
#include "record_fixtures.h"
#include "view_window.h"

#include "diagram/Grspline.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"
#include "diagram/SPLNCOMP.h"

#include "platform/carchive.h"

#include <array>
#include <memory>

namespace {

using archive_test::Bytes;
using archive_test::Hex;
using archive_test::Load;
using archive_test::Store;
using archive_test::operator+;

using Points = std::array<POINT, 4>;

// Compares the points in order, so the same curve given from its other end does not count as
// equal.
bool SameControlPoints(const Points& a, const Points& b)
{
    for (std::size_t i = 0; i < 4; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

// A null component, or one that is not a spline, yields four zero points. A wrong component then
// fails the comparison that follows instead of crashing the test.
Points ControlPointsOf(SK_Component* c)
{
    Points p{};
    if (auto* spline = dynamic_cast<SK_SplineComp*>(c))
        spline->GetControlPoints(p.data());
    return p;
}

using record_bytes::ComponentRecord;
using record_bytes::Le32;

// Joins a document with a shown view so that tests can drive the tools by mouse. The view is
// opened after the document fixture is set up and closed before it is torn down.
class SplineEditing : public DocumentTest, protected ViewWindow
{
protected:
    void SetUp() override
    {
        PrepareGui();
        DocumentTest::SetUp();
        Open(*view, "splines");
    }
    void TearDown() override
    {
        Close(*view);
        DocumentTest::TearDown();
    }
    // Gives the component tool its prototype and then makes it the view's tool. The tests call
    // this again before each drag that draws.
    void DrawWith(SK_Component* prototype)
    {
        view->GetCompTool()->SetPrototype(prototype);
        view->SetTool(view->GetCompTool());
    }
    // Counts the root's direct children only.
    INT_PTR Count() { return document->GetRoot()->GetCount(); }

    // Held by the fixture because the tool is given its address and must find it through all the
    // drags. Its own points do not matter: a drawn spline takes its points from the drag.
    SK_SplineComp prototype{POINT{0, 0}, POINT{1, 1}, POINT{2, 1}, POINT{3, 0}, nullptr};
};

} // namespace

// The inner points lie at one and three quarters of the drag, moved sideways by a quarter of its
// length: a drag of 100 to the right gives x = 25 and 75 with y = -25. Each quarter is truncated
// by itself, so a length of 7 gives 7 / 4 = 1 and 21 / 4 = 5.
TEST(SplineArch, InnerPointsStandAQuarterOfTheDragToOneSide)
{
    struct Case
    {
        POINT a, b;
        bool made;
        Points points;
    } cases[] = {
        {{0, 0}, {100, 0}, true, {{{0, 0}, {25, -25}, {75, -25}, {100, 0}}}},
        {{0, 0}, {0, 100}, true, {{{0, 0}, {-25, 25}, {-25, 75}, {0, 100}}}},
        {{0, 0}, {7, 0}, true, {{{0, 0}, {1, -1}, {5, -1}, {7, 0}}}},   // quarters truncated
        {{10, 10}, {50, 40}, false, {}},                                 // diagonal
        {{10, 10}, {10, 10}, false, {}},                                 // no movement
    };
    for (const Case& c : cases) {
        Points p{};
        // A refused drag is checked by its return value alone; the points are compared only where
        // an arch was made.
        EXPECT_EQ(sk_spline_arch(c.a, c.b, p.data()), c.made);
        if (c.made) {
            EXPECT_TRUE(SameControlPoints(p, c.points));
        }
    }
}

TEST_F(SplineEditing, OnlyAStraightDragDrawsAnArchAndShiftStraightensOne)
{
    DrawWith(&prototype);
    user->Drag(50, 100, 130, 160, Later());   // diagonal: nothing
    EXPECT_EQ(Count(), 0);
    DrawWith(&prototype);
    user->Drag(50, 100, 150, 100, Later());
    ASSERT_EQ(Count(), 1);
    EXPECT_TRUE(SameControlPoints(ControlPointsOf(document->GetRoot()->GetTail()), {{{50, 100}, {75, 75}, {125, 75}, {150, 100}}}));
    // A new spline has a head at its end and none at its start.
    auto* made = static_cast<SK_SplineComp*>(document->GetRoot()->GetTail());
    EXPECT_EQ(made->GetStartArrow(), 0);
    EXPECT_EQ(made->GetEndArrow(), 1);

    DrawWith(&prototype);
    user->Hold(Qt::ShiftModifier);
    // Without the key this slope of 10 in 100 would be no straight drag; the second component
    // shows that Shift straightened it first.
    user->Drag(50, 200, 150, 210, Later());   // held to the horizontal
    user->Hold(Qt::NoModifier);
    EXPECT_EQ(Count(), 2);
    // One step back removes the second arch alone, so each drag is an undo step of its own.
    document->GetGlobal()->Undo(document->GetRoot(), 1);
    EXPECT_EQ(Count(), 1);
}

TEST_F(SplineEditing, ReshapeMovesTheNearestControlPointAndCloneKeepsDefaultHeads)
{
    auto* spline = new SK_SplineComp(POINT{50, 100}, POINT{75, 75}, POINT{125, 75}, POINT{150, 100}, document->GetPen());
    // Both heads are set opposite to the defaults, otherwise a clone that copied them could not be
    // told from one that starts afresh.
    spline->SetStartArrow(1);
    spline->SetEndArrow(0);
    document->GetRoot()->AddTail(spline);
    std::unique_ptr<SK_Component> clone(spline->Clone());
    EXPECT_EQ(static_cast<SK_SplineComp*>(clone.get())->GetStartArrow(), 0);
    EXPECT_EQ(static_cast<SK_SplineComp*>(clone.get())->GetEndArrow(), 1);

    view->SetTool(view->GetReshapeTool());
    // At three quarters of its length parameter the curve passes (127.3, 85.9), so the press hits
    // it. The third point is about 11 units away, the fourth about 27. The point goes to the
    // release position itself, not by the drag's offset, which would have given (125, 29).
    user->Drag(127, 86, 127, 40, Later());   // pressed on the curve, nearest the third point
    ASSERT_EQ(Count(), 1);
    SK_Component* reshaped = document->GetRoot()->GetTail();
    // Reshaping puts a new component in the old one's place. The old one must live on in the
    // history, because undo brings back the same object.
    EXPECT_NE(reshaped, spline);
    EXPECT_TRUE(SameControlPoints(ControlPointsOf(reshaped), {{{50, 100}, {75, 75}, {127, 40}, {150, 100}}}));
    EXPECT_EQ(static_cast<SK_SplineComp*>(reshaped)->GetStartArrow(), 0);
    EXPECT_EQ(reshaped->GetGraphic()->GetTransformer(), nullptr);
    document->GetGlobal()->Undo(document->GetRoot(), 1);
    EXPECT_EQ(document->GetRoot()->GetTail(), spline);
}

TEST_F(SplineEditing, RecordGoldenBytesRoundTripAndWordForm)
{
    // Identifiers normally vary; a fixed seed of 100 makes the stored bytes predictable. The
    // source is static, so it is reset at the end of the test.
    SK_Component::SetIdSeedSource([](const SK_Component*) { return std::uintptr_t{100}; });
    {
        SK_SplineComp spline(new SK_Spline({1, 2}, {3, 4}, {5, 6}, {7, 8}));
        spline.GetId();
        Bytes expected = Le32(1) + Le32(1) + ComponentRecord(100) + Le32(0) + Le32(1);
        // The coordinates follow point by point, x before y, each in four bytes with the low byte
        // first: 3 becomes 03 00 00 00.
        for (int v : {1, 2, 3, 4, 5, 6, 7, 8})
            expected = expected + Le32(static_cast<DWORD>(v));
        expected = expected + Bytes(6, 0);   // no colours, brush, pen or transformer of its own
        const Bytes written = Store([&](CArchive& ar) { spline.Serialize(ar); });
        EXPECT_EQ(written, expected);
    }
    {
        auto spline = std::make_unique<SK_SplineComp>(POINT{1, 2}, POINT{3, 4}, POINT{5, 6}, POINT{7, 8}, document->GetPen());
        spline->GetId();
        // The rotation gives the graphic a transformer, so the round trip covers a record that
        // carries one.
        spline->GetGraphic()->Rotate(30, 0, 0);
        const Bytes first = Store([&](CArchive& ar) { spline->Serialize(ar); });
        spline.reset();   // the copy then keeps the identifier
        SK_SplineComp copy;
        Load(first, [&](CArchive& ar) { copy.Serialize(ar); });
        // Storing the copy again and comparing bytes covers each stored field without naming it.
        EXPECT_EQ(Store([&](CArchive& ar) { copy.Serialize(ar); }), first);
    }
    {
        Bytes record = Le32(1) + Le32(1) + ComponentRecord(7) + Le32(0) + Le32(1);
        // In the older form each coordinate takes two bytes, low byte first. The seventh value,
        // the fourth point's x, has its top bit set: read as signed it would be -1, while 65535 is
        // expected.
        for (WORD v : {1, 2, 3, 4, 5, 6, 0xFFFF, 8})
            record = record + Bytes{BYTE(v), BYTE(v >> 8)};
        record = record + Bytes(6, 0);
        SK_SplineComp read;
        const SK_ReadContext wordCoordinates(SK_ReadContext::kDerivedFirst | SK_ReadContext::kWordValues, false, 6);
        record_bytes::LoadIn(wordCoordinates, record, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(ControlPointsOf(&read)[3].x, 0xFFFF);   // zero-extended
    }
    SK_Component::SetIdSeedSource(nullptr);
}
