// Connectors and pins: connections on both sides, their undo through a symbol's deletion, the
// pin marker and handles, cloning, the connect action and the pin's record.
#include "../platform/archive_bytes.h"
#include "link_fixtures.h"

#include "diagram/CNCTREAD.h"
#include "diagram/CONNACT.h"
#include "diagram/EDITACT.h"
#include "diagram/RUBBAND.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/GEOMACT.h"
#include "diagram/Linkcomp.h"

#include "platform/carchive.h"

#include <cstring>
#include <functional>
#include <memory>

namespace connectors_test {

using archive_test::Ascii;
using archive_test::Bytes;
using archive_test::Hex;
using archive_test::operator+;

// Drives connectors and pins through joining, deletion, undo, zoom, copying and archiving, and
// checks what both ends of a connection report. The earlier tests use loose connectors or pins
// placed in the fixture's document, act on them directly or through document actions, and read the
// peers back as names. The record tests spell out the expected archive bytes with the small
// helpers here, low byte first; they store an object, compare, then load it and store it again.
// They run under a fixed identifier seed, because identifiers are part of the bytes.
Bytes U16(WORD v) { return Bytes{BYTE(v), BYTE(v >> 8)}; }
Bytes U32(DWORD v) { return Bytes{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
// The tag an archive writes the first time it meets a class: the marker FFFF, a schema of 0, then
// the name with a 16-bit length and no terminator. "SK_PinComp" has ten characters, so its length
// is written as 0A 00.
Bytes NewClass(const char* name) { return Hex("FFFF 0000") + U16(WORD(std::strlen(name))) + Ascii(name); }
// The component part that ends each connector record; the identifier is the one value in it that
// varies between the tests.
Bytes BaseRecord(DWORD id) { return U32(6) + Hex("0000") + U32(id) + Hex("0100 0100 0100 0100"); }

// Adds nothing to LinkTest but the suite name; PinRecords below builds on it.
class Connectors : public LinkTest
{
};

// ---- connections on both sides ----

TEST_F(Connectors, ConnectionsAreKeptOnBothSides)
{
    // The steps run on two plain connectors and a pin; a, b and pin are the peers expected
    // afterwards on each of them, as names separated by spaces, with an empty string for none.
    struct Case
    {
        const char* what;
        std::function<void(SK_Connector&, SK_Connector&, SK_PinComp&)> steps;
        const char* a;
        const char* b;
        const char* pin;
    };
    const Case cases[] = {
        {"connect once", [](SK_Connector& a, SK_Connector& b, SK_PinComp&) { a.Connect(&b); }, "B", "A", ""},
        {"connect twice, disconnect once",
         [](SK_Connector& a, SK_Connector& b, SK_PinComp&) {
             // Repeated connections count: two connects less one disconnect leave one entry on
             // both sides. Treating the second connect as a no-op would leave both lists empty
             // here.
             a.Connect(&b);
             a.Connect(&b);
             a.Disconnect(&b);
         },
         "B", "A", ""},
        {"a connector with itself", [](SK_Connector& a, SK_Connector&, SK_PinComp&) { a.Connect(&a); }, "", "", ""},
        {"disconnecting a stranger", [](SK_Connector& a, SK_Connector& b, SK_PinComp&) { a.Disconnect(&b); }, "", "", ""},
        {"a pin refuses a plain connector", [](SK_Connector& a, SK_Connector&, SK_PinComp& p) { p.Connect(&a); }, "", "", ""},
        {"a plain connector takes a pin", [](SK_Connector& a, SK_Connector&, SK_PinComp& p) { a.Connect(&p); }, "P", "", "A"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no connection carries over. The pin is declared last and so
        // destroyed first, which means that in the last case it goes while still joined to a and
        // has to leave a's list by itself.
        SK_Connector a(new BoxGraphic(0, 0, 1, 1)), b(new BoxGraphic(0, 0, 1, 1));
        std::unique_ptr<SK_PinComp> pin(Pin(0, 0));
        c.steps(a, b, *pin);
        // Peers turns the pointers in a connection list into these names, so a failure shows who
        // was joined rather than addresses.
        const std::vector<std::pair<SK_Connector*, std::string>> named{{&a, "A"}, {&b, "B"}, {pin.get(), "P"}};
        EXPECT_EQ(Peers(&a, named), c.a) << c.what;
        EXPECT_EQ(Peers(&b, named), c.b) << c.what;
        EXPECT_EQ(Peers(pin.get(), named), c.pin) << c.what;
    }
}

TEST_F(Connectors, ADestroyedConnectorLeavesEveryPeer)
{
    // One connection is made from the doomed connector and one towards it, so the cleanup cannot
    // depend on which side called Connect. A peer left holding the pointer would reach freed
    // memory at its own destruction.
    SK_Connector a(new BoxGraphic(0, 0, 1, 1)), b(new BoxGraphic(0, 0, 1, 1));
    auto* gone = new SK_Connector(new BoxGraphic(0, 0, 1, 1));
    gone->Connect(&a);
    b.Connect(gone);
    delete gone;
    EXPECT_TRUE(a.GetConnections()->IsEmpty());
    EXPECT_TRUE(b.GetConnections()->IsEmpty());
}

TEST_F(Connectors, DeletingASymbolDropsItsPinsConnectionsAndTheUndoRestoresThemInOrder)
{
    // The symbol brings its own pin at (10, 10), while l1 and l2 stand free in the root. Deleting
    // the symbol therefore has to cut connections that lead out of the deleted part into
    // components that stay.
    SK_SymbolComp* symbol = Symbol("S", 0, 0, 20, 20, {{10, 10}});
    SK_PinComp* p = PinOf(symbol, 0);
    SK_PinComp* l1 = Pin(100, 0);
    SK_PinComp* l2 = Pin(100, 50);
    Root()->AddTail(l1);
    Root()->AddTail(l2);
    // The order matters: the undo is expected to give "L1 L2", not the reverse.
    p->Connect(l1);
    p->Connect(l2);
    const std::vector<std::pair<SK_Connector*, std::string>> named{{p, "P"}, {l1, "L1"}, {l2, "L2"}};

    Select("S");
    auto* erase = new SK_DeleteAct(view.get());
    // The action must take the selection before it is run, as that is what tells it which
    // components to delete.
    erase->TakeSelection();
    ASSERT_TRUE(document->DoAction(erase));
    // The symbol's pin is still examined after the deletion, so the action has to keep the deleted
    // symbol alive for the undo.
    EXPECT_EQ(Peers(p, named), "");
    EXPECT_EQ(Peers(l1, named), "");
    EXPECT_EQ(Peers(l2, named), "");

    // The connections must come back on both sides, and p's list in its former order, although l1
    // and l2 were not deleted themselves.
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(Peers(p, named), "L1 L2");
    EXPECT_EQ(Peers(l1, named), "P");
    EXPECT_EQ(Peers(l2, named), "P");
    // The redo has to cut the restored connections again, not just take the symbol out of the
    // root.
    document->GetGlobal()->Redo(Root(), 1);
    EXPECT_EQ(Peers(l1, named), "");
}

TEST_F(Connectors, AConnectActionJoinsAndItsUndoGivesBackMobilityAndStates)
{
    SK_PinComp* end = Pin(0, 0);
    SK_PinComp* target = Pin(30, 0);
    Root()->AddTail(end);
    Root()->AddTail(target);
    // Starts at 0 so that the 1 set by the action and the 0 given back by the undo can be told
    // apart.
    end->SetMobility(0);
    // Kept as a pointer, since the last check asks for the very same pen and not one that looks
    // alike.
    CPen* pen = end->GetGraphic()->GetPen();
    auto* connect = new SK_ConnectAct(view.get(), end, target);
    ASSERT_TRUE(document->DoAction(connect));
    EXPECT_EQ(end->GetMobility(), 1);
    EXPECT_TRUE(end->IsConnectedTo(target));
    EXPECT_TRUE(target->IsConnectedTo(end));
    // With the pen replaced after the action, an undo that merely disconnected the pins would
    // leave the null pen in place. The undo has to put back the graphic state held from the time
    // of the action.
    end->GetGraphic()->SetPen(SK_Document::GetNullPen());   // changed meanwhile
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(end->GetMobility(), 0);
    EXPECT_FALSE(end->IsConnectedTo(target));
    EXPECT_FALSE(target->IsConnectedTo(end));
    EXPECT_EQ(end->GetGraphic()->GetPen(), pen);
}

// ---- the pin's graphic, handles and copy ----

// The size of the box around the pixels drawn, as (width, height); (0, 0) when nothing is drawn.
CSize DrawnSize(SK_Graphic& graphic)
{
    // The image is taken to start out white, and a pixel of another colour counts as drawn.
    CImageDC dc(100, 100);
    graphic.Draw(&dc);
    // The limits start inside out, so the first drawn pixel sets all four of them, and an x1 still
    // at -1 means that nothing was drawn.
    int x0 = 100, y0 = 100, x1 = -1, y1 = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (dc.GetDevicePixel(x, y) != RGB(255, 255, 255)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Both limits are drawn pixels, hence the added 1: columns 42 to 58 make a width of 17.
    return x1 < 0 ? CSize(0, 0) : CSize(x1 - x0 + 1, y1 - y0 + 1);
}

TEST_F(Connectors, ThePinMarkerGrowsWithTheZoomAndShowsOnlyWithAPenWhileThePinsSwitchIsOn)
{
    struct Case
    {
        float zoom;
        bool nullPen;
        int pinsVisible;
        // The expected widths fit a radius of 4 times the zoom: 8 at 2.0 gives 17, 4 at 1.0 gives
        // 9, and 1.2 rounded to 1 at 0.3 gives 3. The test compares the width, not the height.
        CSize drawn;
    };
    // A circle of radius r with its strokes covers 2r + 1 pixels at most.
    const Case cases[] = {{2.0f, false, 1, CSize(17, 17)}, {1.0f, false, 1, CSize(9, 9)}, {0.3f, false, 1, CSize(3, 3)},
                          {2.0f, true, 1, CSize(0, 0)},    {2.0f, false, 0, CSize(0, 0)}};
    for (const Case& c : cases) {
        // A new pin for each case keeps the null pen of one case out of the next.
        SK_PinComp* pin = Pin(50, 50);
        Root()->AddTail(pin);
        if (c.nullPen)
            pin->GetGraphic()->SetPen(SK_Document::GetNullPen());
        view->SetZoom(c.zoom);
        // The switch is a global shared with other tests, so it is put back to 1 straight after
        // drawing, before a check can fail.
        sk_syscolors.m_pinsVisible = c.pinsVisible;
        const CSize drawn = DrawnSize(*pin->GetGraphic());
        sk_syscolors.m_pinsVisible = 1;
        // A stroke may fall one pixel short of the full circle, so 16 or 17 pass for 17. For an
        // expected 0 nothing but 0 passes.
        EXPECT_LE(drawn.cx, c.drawn.cx) << c.zoom;
        EXPECT_GE(drawn.cx, c.drawn.cx - 1) << c.zoom;
        EXPECT_EQ(drawn.cx == 0, c.drawn.cx == 0) << c.zoom;
        // The pin leaves the root before it is deleted, or the root would keep a pointer to freed
        // memory.
        Root()->Remove(pin);
        delete pin;
    }
}

TEST_F(Connectors, PinHandlesAreAnEightUnitSquareAtEveryZoom)
{
    SK_PinComp* pin = Pin(50, 40);
    Root()->AddTail(pin);
    for (const float zoom : {0.3f, 1.0f, 2.0f}) {
        view->SetZoom(zoom);
        // The handles of the previous zoom are dropped first, so the points read below belong to
        // this zoom.
        pin->HideHandles();
        pin->MakeHandles(view.get());
        POINT* points = nullptr;
        int count = 0, tracked = 0;
        ASSERT_NE(pin->GetHandles(), nullptr);
        pin->GetHandles()->GetPoints(points, count, tracked);
        // GetPoints hands over an array that the caller must free. It is wrapped before the next
        // assertion, which can leave the test early.
        const std::unique_ptr<POINT[]> owned(points);
        ASSERT_EQ(count, 4);
        // The centre moves with the zoom but the offset of 4 does not: at 0.3 the centre (50, 40)
        // maps to (15, 12), and the opposite corners are (11, 16) and (19, 8).
        const LONG cx = sk_round(50 * zoom), cy = sk_round(40 * zoom);
        EXPECT_EQ(points[0].x, cx - 4) << zoom;
        EXPECT_EQ(points[0].y, cy + 4) << zoom;
        EXPECT_EQ(points[2].x, cx + 4) << zoom;
        EXPECT_EQ(points[2].y, cy - 4) << zoom;
    }
    pin->HideHandles();
}

// A minimal user object for the cloning test. It needs the serial macros because registration goes
// by runtime class.
class ItemInfo : public CObject
{
    DECLARE_SERIAL(ItemInfo)
public:
    int value = 0;
};
IMPLEMENT_SERIAL(ItemInfo, CObject, 0)

TEST_F(Connectors, AClonedPinKeepsMobilityNameAndAUserObjectCopyButNoConnectionsOrFlag)
{
    // A clone can copy a user object of this class through the function given here. The cast
    // inside relies on being called for ItemInfo objects alone.
    SK_Component::RegisterUserObjectClass(RUNTIME_CLASS(ItemInfo), [](const CObject* object) -> CObject* {
        auto* copy = new ItemInfo;
        copy->value = static_cast<const ItemInfo*>(object)->value;
        return copy;
    });
    // The peer makes sure the original has a connection that the copy could wrongly take over.
    std::unique_ptr<SK_PinComp> pin(Pin(5, 6)), peer(Pin(0, 0));
    pin->SetMobility(3);
    pin->SetName("inlet");
    pin->SetFlag(1);
    pin->Connect(peer.get());
    auto* info = new ItemInfo;
    info->value = 42;
    (void)pin->SetUserData(info);

    std::unique_ptr<SK_PinComp> copy(static_cast<SK_PinComp*>(pin->Clone()));
    EXPECT_EQ(copy->GetMobility(), 3);
    EXPECT_EQ(copy->GetName(), "inlet");
    EXPECT_EQ(copy->GetFlag(), 0);
    EXPECT_TRUE(copy->GetConnections()->IsEmpty());
    // The cast gives null both for a missing object and for one of another class, so the assertion
    // covers the two.
    auto* copiedInfo = dynamic_cast<ItemInfo*>(copy->GetUserData());
    ASSERT_NE(copiedInfo, nullptr);
    // A different address with the same value shows that the copying function ran and the pointer
    // was not shared.
    EXPECT_NE(copiedInfo, info);
    EXPECT_EQ(copiedInfo->value, 42);
}

TEST_F(Connectors, APinIgnoresScaling)
{
    SK_PinComp* pin = Pin(10, 10);
    Root()->AddTail(pin);
    float x0, y0, x1, y1;
    // The centre is compared exactly, without a tolerance, because a pin left alone by the scaling
    // has no rounding to allow for.
    pin->GetGraphic()->GetCenter(x0, y0);
    auto* scale = new SK_ScaleAct(new SK_CompList(pin), 2, 2, 4);
    document->DoAction(scale);
    pin->GetGraphic()->GetCenter(x1, y1);
    EXPECT_EQ(x1, x0);
    EXPECT_EQ(y1, y0);
}

// ---- records ----

class PinRecords : public Connectors
{
protected:
    void SetUp() override
    {
        // Set before the base fixture builds its document, so components made there get their
        // identifiers from the fixed seed too. Two components with the same seed still differ: the
        // link test expects 100 and 101 for its pins.
        SK_Component::SetIdSeedSource([](const SK_Component*) { return std::uintptr_t{100}; });
        Connectors::SetUp();
    }
    void TearDown() override
    {
        Connectors::TearDown();
        // Taken away after the document is gone, so that later tests do not inherit the fixed
        // seed.
        SK_Component::SetIdSeedSource(nullptr);
    }

    // A record read on its own, in the current form (the read context an archive starts with).
    template <typename T>
    std::unique_ptr<T> ReadAlone(const Bytes& bytes, const CRuntimeClass* type)
    {
        // T and type must name the same class, since the cast itself checks nothing.
        std::unique_ptr<T> read;
        archive_test::Load(bytes, [&](CArchive& ar) { read.reset(static_cast<T*>(ar.ReadObject(type))); });
        return read;
    }
};

// After the leading byte come the pen's style, its width as the point (1, 0) and its colour, 0 for
// black.
const Bytes kSolidPen = Hex("01") + U32(PS_SOLID) + U32(1) + U32(0) + U32(0);

TEST_F(PinRecords, APinWritesItsConnectorRecordPointMobilityAndState)
{
    std::unique_ptr<SK_PinComp> pin(Pin(3, 4));
    pin->SetMobility(1);
    pin->SetName("in");
    pin->SetFlag(1);
    // The pin's version 2 comes first, then the whole connector record with its own version 4,
    // then the pin's fields: the point (3, 4) and mobility 1. A connection list without entries
    // still writes its class and a count of 0.
    const Bytes expected = NewClass("SK_PinComp") + U32(2) +                                       //
                           U32(4) + Hex("01") + U16(2) + Ascii("in") + U16(1) +                     // connector
                           NewClass("SK_CompList") + U16(0) + BaseRecord(0) +                       //
                           U32(3) + U32(4) + U32(1) + Hex("00 00 00") + kSolidPen + Hex("00");    // pin
    const Bytes written = archive_test::Store([&](CArchive& ar) { ar.WriteObject(pin.get()); });
    // Compared as hex text, so that a mismatch prints readably.
    EXPECT_EQ(archive_test::HexText(written), archive_test::HexText(expected));
    pin.reset();
    std::unique_ptr<SK_PinComp> read = ReadAlone<SK_PinComp>(written, RUNTIME_CLASS(SK_PinComp));
    EXPECT_EQ(read->GetName(), "in");
    EXPECT_EQ(read->GetFlag(), 1);
    EXPECT_EQ(read->GetMobility(), 1);
    // Storing the loaded pin again also covers what no getter above looks at, such as the pen.
    EXPECT_EQ(archive_test::Store([&](CArchive& ar) { ar.WriteObject(read.get()); }), expected);
}

TEST_F(PinRecords, ALinkWritesItsArrowRecordRelinkDataLineAndBothPins)
{
    // The two ends of the line give the pins their x positions, 0 and 10, in the records below.
    const POINT line[] = {{0, 0}, {10, 0}};
    std::unique_ptr<SK_LinkComp> link(new SK_LinkComp(line, 2, nullptr));
    const Bytes noState = Hex("00 00 00 00 00");
    const Bytes nullPen = Hex("01") + U32(PS_NULL) + U32(1) + U32(0) + U32(0);
    // A link pin: an unnamed, unjoined connector at the point, mobility 0, the null pen; the
    // link's pins draw their identifiers when they are made.
    auto pinRecord = [&](LONG x, DWORD id, const Bytes& listClass) {
        // The list class differs between the pins: the first spells out the name, the second
        // refers back with 0x8005, the high bit marking a class already written and 5 being its
        // number. In the same way 0x8003 stands for the pin class.
        return U32(2) + U32(4) + Hex("01") + U16(0) + U16(0) + listClass + U16(0) + BaseRecord(id) +   //
               U32(x) + U32(0) + U32(0) + Hex("00 00 00") + nullPen + Hex("00");
    };
    // Classes and objects are numbered in the order written: the link's class 1, the link 2,
    // the pin class 3, the first pin 4, the list class 5.
    const Bytes expected = NewClass("SK_LinkComp") + U32(3) +                                 //
                           U32(1) + BaseRecord(0) + U32(0) + U32(1) +                        // arrow: heads 0 and 1
                           U16(0) + U16(0) + U16(0) + U16(0) + U32(0) +                      // no relink data
                           U32(2) + U32(0) + U32(0) + U32(10) + U32(0) + noState +           // the line
                           NewClass("SK_PinComp") + pinRecord(0, 100, NewClass("SK_CompList")) +  //
                           U16(0x8003) + pinRecord(10, 101, U16(0x8005)) +                        //
                           noState;                                                          // the link graphic
    const Bytes written = archive_test::Store([&](CArchive& ar) { ar.WriteObject(link.get()); });
    EXPECT_EQ(archive_test::HexText(written), archive_test::HexText(expected));
    // The original is gone before the bytes are loaded, and the second store must still show the
    // identifiers 100 and 101, so these have to come from the record.
    link.reset();
    std::unique_ptr<SK_LinkComp> read = ReadAlone<SK_LinkComp>(written, RUNTIME_CLASS(SK_LinkComp));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetEndArrow(), 1);
    EXPECT_EQ(archive_test::Store([&](CArchive& ar) { ar.WriteObject(read.get()); }), expected);
}

TEST_F(PinRecords, OlderConnectorRecordsKeepTheDefaultsOfWhatTheyLack)
{
    // Version 1: no name, no flag; version 3: name and flag but no connections.
    std::unique_ptr<SK_Connector> one = ReadAlone<SK_Connector>(NewClass("SK_Connector") + U32(1) + BaseRecord(100), RUNTIME_CLASS(SK_Connector));
    // With these fields absent from the record, the loaded connector must show an empty name and a
    // flag of 0.
    EXPECT_EQ(one->GetName(), "");
    EXPECT_EQ(one->GetFlag(), 0);
    std::unique_ptr<SK_Connector> three =
        ReadAlone<SK_Connector>(NewClass("SK_Connector") + U32(3) + Hex("01") + U16(1) + Ascii("x") + U16(0xFFFF) + BaseRecord(101), RUNTIME_CLASS(SK_Connector));
    EXPECT_EQ(three->GetName(), "x");
    EXPECT_EQ(three->GetFlag(), 0xFFFF);   // widened without sign
    // Version 3 has no list to load, which shows as null rather than as an empty list.
    EXPECT_EQ(three->GetReadConnections(), nullptr);
}

} // namespace connectors_test
