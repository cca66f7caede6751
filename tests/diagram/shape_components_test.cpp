// Line, poly-line, rectangle, ellipse and polygon components: their records (golden bytes,
// round trips, the older forms), their corners, vertices and clones, the arrow action, and the
// arrow heads they draw.
#include "record_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRLINES.h"
#include "diagram/GRPOLY.h"
#include "diagram/Grelps.h"
#include "diagram/Grverts.h"
#include "diagram/Linecomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/Vertcomp.h"

#include "platform/carchive.h"

#include <cstring>
#include <functional>
#include <memory>

namespace {

using archive_test::Bytes;
using archive_test::Hex;
using archive_test::Load;
using archive_test::LoadFailure;
using archive_test::Store;
using archive_test::operator+;

using namespace record_bytes;

// Pins the exact byte layout of a saved component, so a change in field order, width or version
// word fails here even if the reader was changed to match.
TEST_F(ComponentRecords, GoldenBytesOfEachClass)
{
    const POINT triangle[] = {{1, 2}, {3, 4}, {5, 6}};
    struct Case
    {
        const char* name;
        std::function<SK_Component*()> make;
        // The bytes run in stored order: version word, base record (an arrow record where the
        // class has arrow flags), the geometry, then the state. Point lists put their count first,
        // hence the 3 before the triangle. The rectangle is made from (10, 40) and (30, 5) but is
        // stored ordered as 10, 5, 30, 40.
        Bytes expected;
    } cases[] = {
        {"line", [] { return new SK_LineComp(new SK_Line({1, 2}, {30, 40})); },
         Le32(2) + ArrowRecord(100, 0, 0) + Ints({1, 2, 30, 40}) + NoState(5)},
        {"poly-line", [&] { return new SK_MultiLineComp(new SK_MultiLine(triangle, 3)); },
         Le32(1) + ArrowRecord(100, 0, 0) + Ints({3, 1, 2, 3, 4, 5, 6}) + NoState(5)},
        {"rectangle", [] { return new SK_RectComp(new SK_Rect({10, 40}, {30, 5})); },
         Le32(2) + ComponentRecord(100) + Ints({10, 5, 30, 40}) + NoState(6)},
        {"ellipse", [] { return new SK_EllipseComp(new SK_Ellipse({100, 90}, 40, 20)); },
         Le32(1) + ComponentRecord(100) + Ints({100, 90, 40, 20}) + NoState(6)},
        {"polygon", [&] { return new SK_PolygonComp(new SK_Polygon(triangle, 3)); },
         Le32(1) + ArrowRecord(100, 0, 0) + Ints({3, 1, 2, 3, 4, 5, 6}) + NoState(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SK_Component> component(c.make());
        // The result is dropped because the call is made for its effect on the component, which
        // must come before the save.
        component->GetId();
        EXPECT_EQ(Save(*component), c.expected);
    }
}

// Saves, reads back and saves again. Comparing the two byte strings covers whatever the record
// holds without naming each field, but a field that is not written at all would go unnoticed.
TEST_F(ComponentRecords, WriteReadWriteKeepsEveryField)
{
    SK_Catalog* catalog = SK_Document::GetSharedCatalog();
    // Taken from the shared catalog because the colour is compared by pointer after the read, so
    // an equal colour at another address would fail.
    COLORREF* red = catalog->GetColor(255, 0, 0);
    CPen* pen = document->GetPen();
    CBrush* brush = document->GetBrush();
    const POINT points[] = {{0, 0}, {40, 10}, {20, 30}};
    std::unique_ptr<SK_Component> components[] = {
        std::make_unique<SK_LineComp>(POINT{1, 2}, POINT{30, 40}, pen),
        std::make_unique<SK_MultiLineComp>(points, 3, pen),
        std::make_unique<SK_RectComp>(RECT{0, 0, 50, 20}, pen),
        std::make_unique<SK_EllipseComp>(POINT{50, 50}, 30, 10, pen),
        std::make_unique<SK_PolygonComp>(points, 3, pen),
    };
    // The casts are unchecked and rely on the array order: entries 0 and 1 are the line and the
    // poly-line, which have arrow flags. One gets a start arrow and the other an end arrow, so a
    // mix-up of the two fields shows.
    static_cast<SK_ArrowComp*>(components[0].get())->SetStartArrow(1);
    static_cast<SK_ArrowComp*>(components[1].get())->SetEndArrow(1);
    for (auto& c : components) {
        // Fetched while the component still exists, because it is destroyed below before the class
        // is used to create the copy.
        const CRuntimeClass* recordClass = c->GetRuntimeClass();
        SCOPED_TRACE(recordClass->m_lpszClassName);
        c->GetId();
        c->GetGraphic()->SetFgColor(red);
        c->GetGraphic()->SetBrush(brush);
        // Gives the saved state a transformation that is not the identity, so that it has to
        // survive the round trip too.
        c->GetGraphic()->Rotate(30, 10, 10);
        const Bytes first = Save(*c);
        c.reset();   // the copy then keeps the identifier
        std::unique_ptr<CObject> read(recordClass->CreateObject());
        Load(first, [&](CArchive& ar) { read->Serialize(ar); });
        auto* copy = static_cast<SK_Component*>(read.get());
        ASSERT_NE(copy->GetGraphic(), nullptr);
        EXPECT_EQ(copy->GetGraphic()->GetFgColor(), red);
        EXPECT_EQ(Save(*copy), first);
    }
}

TEST_F(ComponentRecords, OlderFormsOfTheLine)
{
    // Component record first, the version word, no arrow record, 16-bit words.
    ReadingState(2, 0, 6);
    auto words = Read<SK_LineComp>(ComponentRecord(7) + Le32(2) + Le16(0xFFFF) + Le16(1) + Le16(2) + Le16(3) +
                                   NoState(5));
    POINT a, b;
    static_cast<SK_Line*>(words->GetGraphic())->GetPoints(a, b);
    // The stored word 0xFFFF must come back as 65535. A signed 16-bit read would give -1.
    EXPECT_EQ(a.x, 65535);
    EXPECT_EQ(b.y, 3);
    EXPECT_EQ(words->GetStartArrow(), 0);

    // After a component record of version 1 the line has no version word.
    ReadingState(0, 0, 6);
    // The component record is spelled out by hand to get version 1. The coordinates follow it
    // directly; if the reader still expected a version word it would swallow the 5, and a.x would
    // become 6.
    auto noVersion = Read<SK_LineComp>(Le32(1) + Hex("0000") + Ints({5, 6, 7, 8}) + NoState(5));
    static_cast<SK_Line*>(noVersion->GetGraphic())->GetPoints(a, b);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(b.y, 8);

    // With the derived-first flag, a previous component record of version 1 also drops it.
    ReadingState(1, 0, 1);
    // The arrow record comes first here and the coordinates follow without a version word. The
    // start flag is set in the record, so reading it back as 1 shows that the arrow record was
    // consumed in the right place.
    auto afterOld = Read<SK_LineComp>(ArrowRecord(9, 1, 0) + Ints({1, 1, 9, 9}) + NoState(5));
    EXPECT_EQ(afterOld->GetStartArrow(), 1);
}

TEST_F(ComponentRecords, EllipseReadsWordCentreWithLongRadii)
{
    ReadingState(3, 0, 6);
    // The centre takes two 16-bit words and the radii two 32-bit values. 70000 does not fit in 16
    // bits and would be cut to 4464, so the check on rx catches a reader that uses one width
    // throughout.
    auto ellipse = Read<SK_EllipseComp>(Le32(1) + ComponentRecord(7) + Le16(0xFFFF) + Le16(20) + Ints({70000, 5}) +
                                        NoState(6));
    POINT center;
    int rx, ry;
    static_cast<SK_Ellipse*>(ellipse->GetGraphic())->GetOriginal(center, rx, ry);
    EXPECT_EQ(center.x, 65535);
    EXPECT_EQ(center.y, 20);
    EXPECT_EQ(rx, 70000);
    EXPECT_EQ(ry, 5);
}

TEST_F(ComponentRecords, RectangleReadsBaseRecordFirstInOldFiles)
{
    ReadingState(0, 0, 6);
    // The corners are stored in the wrong order, (30, 40) before (10, 5). The reader has to order
    // them as the constructor does, so a becomes (10, 5) and b.x becomes 30.
    auto rect = Read<SK_RectComp>(ComponentRecord(7) + Le32(2) + Ints({30, 40, 10, 5}) + NoState(6));
    POINT a, b;
    static_cast<SK_Rect*>(rect->GetGraphic())->GetOriginal(a, b);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(b.x, 30);
}

TEST_F(ComponentRecords, EmptyPointListFailsTheRead)
{
    // Apart from the count of 0 the record is laid out like the golden one, so the failure comes
    // from the empty list. The test asks for some archive error and does not fix which one.
    const Bytes polyline = Le32(1) + ArrowRecord(7, 0, 0) + Ints({0}) + NoState(5);
    EXPECT_NE(LoadFailure(polyline, [](CArchive& ar) { SK_MultiLineComp().Serialize(ar); }), CArchiveException::none);
    const Bytes polygon = Le32(1) + ArrowRecord(7, 0, 0) + Ints({0}) + NoState(6);
    EXPECT_NE(LoadFailure(polygon, [](CArchive& ar) { SK_PolygonComp().Serialize(ar); }), CArchiveException::none);
}

// ---- Geometry of the components ----

using ShapeComponents = DocumentTest;

TEST_F(ShapeComponents, CornersAndEndpointsInDocumentCoordinates)
{
    // The given top lies below the bottom, so the corners are first ordered to (10, 5)-(30, 40).
    // The shift by 100 then makes x run from 110 to 130, and the corners are listed from the top
    // left, clockwise on the screen.
    SK_RectComp rect(RECT{10, 40, 30, 5}, nullptr);
    rect.GetGraphic()->Translate(100, 0);
    POINT corners[4];
    rect.GetCorners(corners);
    const POINT expected[4] = {{110, 5}, {130, 5}, {130, 40}, {110, 40}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(corners[i].x == expected[i].x && corners[i].y == expected[i].y) << i;

    SK_LineComp line(POINT{0, 0}, POINT{10, 0}, nullptr);
    // The line's end points are returned transformed: x = 10 scaled by 2 about the origin is 20.
    line.GetGraphic()->Scale(2, 2, 0, 0);
    POINT a, b;
    line.GetEndpoints(a, b);
    EXPECT_EQ(b.x, 20);

    SK_EllipseComp ellipse(POINT{0, 0}, 7, 3, nullptr);
    ellipse.GetGraphic()->Scale(2, 2, 0, 0);
    int rx, ry;
    // Unlike the end points above, the radii come back as stored, so the scale by 2 leaves 7 and
    // 3.
    ellipse.GetRadii(rx, ry);
    EXPECT_EQ(rx, 7);
    EXPECT_EQ(ry, 3);
}

// Code that clones a polygon cannot count on its arrow flags: the end arrow set to 1 here is 0 in
// the copy, while a line's copy takes over both flags.
TEST_F(ShapeComponents, ClonesKeepFlagsExceptThePolygons)
{
    const POINT points[] = {{0, 0}, {5, 5}, {9, 0}};
    SK_LineComp line(POINT{0, 0}, POINT{5, 5}, nullptr);
    line.SetStartArrow(1);
    line.SetEndArrow(0);
    std::unique_ptr<SK_LineComp> lineCopy(static_cast<SK_LineComp*>(line.Clone()));
    EXPECT_EQ(lineCopy->GetStartArrow(), 1);
    EXPECT_EQ(lineCopy->GetEndArrow(), 0);
    SK_PolygonComp polygon(points, 3, nullptr);
    polygon.SetEndArrow(1);
    std::unique_ptr<SK_PolygonComp> polygonCopy(static_cast<SK_PolygonComp*>(polygon.Clone()));
    EXPECT_EQ(polygonCopy->GetEndArrow(), 0);
    // The clone has a graphic of its own, so changing one polygon does not alter the other.
    EXPECT_NE(polygonCopy->GetGraphic(), polygon.GetGraphic());
}

TEST_F(ShapeComponents, ArrowActionSetsAndUndoRestoresTheFlags)
{
    auto* line = new SK_LineComp(POINT{0, 0}, POINT{50, 0}, document->GetPen());
    document->GetRoot()->AddTail(line);
    auto* list = new SK_CompList;
    list->AddTail(line);
    SK_ArrowAct act(list, 1, 1);
    // The action is applied straight to the component, not through the document's undo log. The
    // same action object serves both calls, so the old flags, both 0, must be recoverable after
    // Interpret has set them to 1.
    line->Interpret(&act);
    EXPECT_EQ(line->GetStartArrow(), 1);
    EXPECT_EQ(line->GetEndArrow(), 1);
    line->Uninterpret(&act);
    EXPECT_EQ(line->GetStartArrow(), 0);
    EXPECT_EQ(line->GetEndArrow(), 0);
}

// ---- Arrow heads ----

class ArrowHeads : public DocumentTest
{
protected:
    // A horizontal line from (10, 50) to (100, 50) with a head at its end, drawn into an image.
    COLORREF HeadPixel(SK_Component& c, POINT at, bool printing = false)
    {
        // A fresh image for each call keeps pixels of an earlier drawing out of the result.
        CImageDC dc(120, 100);
        dc.m_bPrinting = printing;
        c.Draw(&dc);
        return dc.GetDevicePixel(at.x, at.y);
    }

    SK_LineComp* AddLine()
    {
        auto* line = new SK_LineComp(POINT{10, 50}, POINT{100, 50}, document->GetPen());
        line->GetGraphic()->SetFgColor(SK_Document::GetSharedCatalog()->GetColor(255, 0, 0));
        line->SetEndArrow(1);
        document->GetRoot()->AddTail(line);
        return line;
    }

    SK_MultiLineComp* AddPolyline()
    {
        // The last segment is the same as the line in AddLine, so the same test pixel lies inside
        // both arrow heads.
        const POINT points[] = {{10, 20}, {10, 50}, {100, 50}};
        auto* polyline = new SK_MultiLineComp(points, 3, document->GetPen());
        polyline->GetGraphic()->SetFgColor(SK_Document::GetSharedCatalog()->GetColor(255, 0, 0));
        polyline->SetEndArrow(1);
        document->GetRoot()->AddTail(polyline);
        return polyline;
    }
};

TEST_F(ArrowHeads, TemplateAtNinetySixDotsPerInch)
{
    SK_LineComp* line = AddLine();
    CImageDC dc(120, 100);
    // The head is drawn on its own, without the line, so the pixels behind it stay white. No clip
    // component is passed, and the tip comes back where it was given.
    const POINT tip = line->DrawArrowHead(&dc, {100, 50}, {10, 50}, nullptr, 1, nullptr);
    EXPECT_EQ(tip.x, 100);
    // Corners at (91, 54) and (91, 46): inside near them, outside just past them.
    EXPECT_EQ(dc.GetDevicePixel(92, 50), RGB(0, 0, 0));
    // The head is 9 pixels long and 4 to each side at its base. At x = 93, 7 pixels from the tip,
    // it reaches about 3 pixels from the axis, so y = 52 is inside.
    EXPECT_EQ(dc.GetDevicePixel(93, 52), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetDevicePixel(92, 56), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetDevicePixel(89, 50), RGB(255, 255, 255));
}

TEST_F(ArrowHeads, ColourOfLinesPolylinesAndPaper)
{
    SK_LineComp* line = AddLine();
    // (92, 52) is inside the head but off the thin line at y = 50, so it shows the head's colour.
    // The head follows the line's red on the screen and turns black in print, while a poly-line's
    // head is black even though its graphic is red.
    EXPECT_EQ(HeadPixel(*line, {92, 52}), RGB(255, 0, 0));
    EXPECT_EQ(HeadPixel(*line, {92, 52}, true), RGB(0, 0, 0));
    SK_MultiLineComp* polyline = AddPolyline();
    EXPECT_EQ(HeadPixel(*polyline, {92, 52}), RGB(0, 0, 0));
}

TEST_F(ArrowHeads, TwiceAsLargeAtZoomTwo)
{
    SK_LineComp* line = AddLine();
    // At zoom 1 the head ends at x = 91, so x = 86 is still paper. At zoom 2 it is 18 pixels long
    // and ends at x = 82, which puts the same pixel inside.
    EXPECT_EQ(HeadPixel(*line, {86, 53}), RGB(255, 255, 255));
    view->SetZoom(2);
    EXPECT_EQ(HeadPixel(*line, {86, 53}), RGB(255, 0, 0));
}

TEST_F(ArrowHeads, ClipStopsTheTipAtTheOutline)
{
    SK_LineComp* line = AddLine();
    // Outside the diagram, so its own solid brush fills it.
    SK_RectComp box(new SK_Rect({60, 30}, {140, 70}));
    CBrush solid(RGB(0, 0, 255));
    box.GetGraphic()->SetBrush(&solid);
    CImageDC dc(160, 100);
    // The line enters the box through its left edge at x = 60, so the tip moves there from (100,
    // 50). The tolerance of 3 allows for the search along the line; y stays exact because the line
    // is horizontal.
    const POINT tip = line->DrawArrowHead(&dc, {100, 50}, {10, 50}, &box, 0, nullptr);
    EXPECT_NEAR(tip.x, 60, 3);
    EXPECT_EQ(tip.y, 50);
}

} // namespace
