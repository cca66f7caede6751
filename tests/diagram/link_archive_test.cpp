// The records of connectors, pins and links in documents: round trips of joined drawings, the
// older link records, version-1 connection tables, and crafted files that must not open.
#include "../platform/archive_bytes.h"
#include "link_fixtures.h"

#include "platform/carchive.h"

#include <cstring>
#include <functional>

namespace link_archive_test {

using archive_test::Ascii;
using archive_test::Bytes;
using archive_test::Hex;
using archive_test::operator+;

Bytes U16(WORD v) { return Bytes{BYTE(v), BYTE(v >> 8)}; }
Bytes U32(DWORD v) { return Bytes{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
Bytes NewClass(const char* name) { return Hex("FFFF 0000") + U16(WORD(std::strlen(name))) + Ascii(name); }

class LinkArchive : public LinkTest
{
protected:
    Bytes Save(SK_Document& d)
    {
        return archive_test::Store([&](CArchive& ar) { d.Serialize(ar); });
    }
    // A new, empty drawing in the fixture's document.
    void Forget()
    {
        names.clear();
        document->OnNewDocument();
    }
    // The cause of the failure of reading the bytes into a new document, or none.
    int ReadFails(const Bytes& bytes, std::unique_ptr<SK_Document>& read)
    {
        read = std::make_unique<SK_Document>();
        read->OnNewDocument();
        return archive_test::LoadFailure(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    }
};

TEST_F(LinkArchive, AJoinedDrawingReadsBackJoinedAndWritesTheSameBytes)
{
    SK_SymbolComp* s1 = Symbol("A", 0, 0, 20, 20, {{20, 10}});
    SK_SymbolComp* s2 = Symbol("B", 100, 0, 120, 20, {{100, 10}});
    Link("L", {{20, 10}, {40, 10}, {40, 50}, {100, 10}}, PinOf(s1, 0), PinOf(s2, 0));
    const Bytes written = Save(*document);
    Forget();   // its identifiers are free again
    std::unique_ptr<SK_Document> read;
    ASSERT_EQ(ReadFails(written, read), CArchiveException::none);
    auto* link = dynamic_cast<SK_LinkComp*>(read->GetRoot()->GetTail());
    ASSERT_NE(link, nullptr);
    auto* a = static_cast<SK_Composite*>(read->GetRoot()->GetHead());
    EXPECT_EQ(link->GetStartTarget(), PinOf(a, 0));
    EXPECT_EQ(link->GetStartSymbol(), a);
    EXPECT_EQ(PinOf(a, 0)->GetConnections()->GetCount(), 1);
    EXPECT_EQ(archive_test::HexText(Save(*read)), archive_test::HexText(written));
}

} // namespace link_archive_test

namespace link_archive_test {

// Documents written piece by piece, so that a test can put in them what no drawing would.
class CraftedFiles : public LinkArchive
{
protected:
    // A document of the version whose root holds the children that write writes (count of
    // them), followed by what after writes (the connection tables of version 1).
    Bytes Document(DWORD version, int count, const std::function<void(CArchive&)>& write,
                   const std::function<void(CArchive&)>& after = nullptr, CObject* background = nullptr)
    {
        SK_Composite rootRecord;
        return archive_test::Store([&](CArchive& ar) {
            ar << DWORD(0x87654321) << version;
            ar.WriteClass(RUNTIME_CLASS(SK_Composite));
            ar.MapObject(&rootRecord);
            ar << 1;
            rootRecord.SK_Component::Serialize(ar);
            ar << count;
            write(ar);
            const BYTE noAttributes[7] = {};
            ar.Write(noAttributes, 7);
            ar.WriteObject(background);
            if (after)
                after(ar);
            if (version >= 3) {
                const BYTE page[26] = {};
                ar.Write(page, 26);
            }
        });
    }

    // A version-3 link record through (0, 0) and (10, 0) with the pins given.
    static void WriteLink(CArchive& ar, SK_Component& record, SK_PinComp* start, SK_PinComp* end)
    {
        ar.WriteClass(RUNTIME_CLASS(SK_LinkComp));
        ar.MapObject(&record);
        ar << 3 << 1;
        record.SK_Component::Serialize(ar);
        ar << 0 << 1;
        for (int i = 0; i < 4; ++i)
            ar.WriteObject(nullptr);
        ar << 0 << 2 << 0 << 0 << 10 << 0;
        const BYTE noState[5] = {};
        ar.Write(noState, 5);
        ar.WriteObject(start);
        ar.WriteObject(end);
        ar.Write(noState, 5);
    }

    void ExpectRefused(const Bytes& bytes, const char* what)
    {
        std::unique_ptr<SK_Document> read;
        EXPECT_NE(ReadFails(bytes, read), CArchiveException::none) << what;
        EXPECT_EQ(read->GetRoot()->GetCount(), 0) << what;   // the document keeps its own drawing
    }
};

TEST_F(CraftedFiles, DrawingsWhoseConnectionsOrPinsDoNotAddUpAreRefusedAndLeaveNothingBehind)
{
    std::unique_ptr<SK_PinComp> p(Pin(0, 0)), q(Pin(10, 0));
    SK_Composite linkRecord;
    ExpectRefused(Document(3, 1, [&](CArchive& ar) { WriteLink(ar, linkRecord, p.get(), p.get()); }),
                  "one pin at both ends of a link");
    ExpectRefused(Document(3, 2,
                           [&](CArchive& ar) {
                               ar.WriteObject(p.get());
                               WriteLink(ar, linkRecord, p.get(), q.get());
                           }),
                  "a link's pin that is a child as well");

    // P joined to Q, but only P is in the drawing.
    SK_Composite holder;
    holder.AddTail(p.release());
    holder.AddTail(q.release());
    auto* joined = static_cast<SK_PinComp*>(holder.GetHead());
    joined->Connect(static_cast<SK_PinComp*>(holder.GetTail()));
    ExpectRefused(Document(3, 1, [&](CArchive& ar) { ar.WriteObject(joined); }), "a peer that nothing adopts");
}

TEST_F(CraftedFiles, VersionOneTablesJoinAPinAndAPlainConnectorOnceForAPairNamedTwice)
{
    SK_Composite holder;
    auto* pin = Pin(0, 0);
    auto* plain = new SK_Connector(new SK_PinGraphic(5, 5));
    holder.AddTail(pin);
    holder.AddTail(plain);
    const auto table = [&](CArchive& ar) {
        ar << 1;
        for (int i = 0; i < 7; ++i)
            ar << 0.0f;
        ar.WriteObject(pin);
        ar.WriteObject(plain);
    };
    // The plain connector is the background: a child is always drawn, and a plain connector
    // stores no graphic.
    const Bytes bytes = Document(
        1, 1, [&](CArchive& ar) { ar.WriteObject(pin); },
        [&](CArchive& ar) {
            table(ar);
            table(ar);
        },
        plain);
    std::unique_ptr<SK_Document> read;
    ASSERT_EQ(ReadFails(bytes, read), CArchiveException::none);
    auto* readPin = dynamic_cast<SK_PinComp*>(read->GetRoot()->GetHead());
    auto* readPlain = dynamic_cast<SK_Connector*>(read->GetBackground());
    ASSERT_NE(readPin, nullptr);
    EXPECT_EQ(readPin->GetConnections()->GetCount(), 1);
    EXPECT_TRUE(readPin->IsConnectedTo(readPlain));
    EXPECT_TRUE(readPlain->IsConnectedTo(readPin));
}

TEST_F(CraftedFiles, OlderLinkRecordsReadTheirHeadsAndRelinkDataAsTheyHadThem)
{
    struct Case
    {
        int version;
        int heads;   // both flags after reading
    };
    for (const Case c : {Case{1, 1}, Case{2, 0}}) {
        std::unique_ptr<SK_PinComp> start(Pin(0, 0)), end(Pin(10, 0));
        SK_Composite record;
        const Bytes bytes = Document(3, 1, [&](CArchive& ar) {
            ar.WriteClass(RUNTIME_CLASS(SK_LinkComp));
            ar.MapObject(&record);
            ar << c.version << 1;
            record.SK_Component::Serialize(ar);
            ar << 1 << 1;   // both heads
            if (c.version == 2) {
                for (int i = 0; i < 4; ++i)
                    ar.WriteObject(nullptr);
                ar << 0;
            }
            ar << 2 << 0 << 0 << 10 << 0;
            const BYTE noState[5] = {};
            ar.Write(noState, 5);
            ar.WriteObject(start.get());
            ar.WriteObject(end.get());
            ar.Write(noState, 5);
        });
        std::unique_ptr<SK_Document> read;
        ASSERT_EQ(ReadFails(bytes, read), CArchiveException::none) << c.version;
        auto* link = dynamic_cast<SK_LinkComp*>(read->GetRoot()->GetHead());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetStartArrow(), c.heads) << c.version;
        EXPECT_EQ(link->GetEndArrow(), c.heads) << c.version;
        EXPECT_EQ(link->GetVertices().size(), 2u);
    }
}

} // namespace link_archive_test
