// The records of connectors, pins and links in documents: round trips of joined drawings, the
// older link records, version-1 connection tables, and crafted files that must not open.
#include "../platform/archive_bytes.h"
#include "link_fixtures.h"

#include "platform/carchive.h"

#include <cstring>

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
    TestSymbol* s1 = Symbol("A", 0, 0, 20, 20, {{20, 10}});
    TestSymbol* s2 = Symbol("B", 100, 0, 120, 20, {{100, 10}});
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
