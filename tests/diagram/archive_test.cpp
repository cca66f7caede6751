// The diagram archive: golden bytes of the current form, write-read-write round trips, the
// older forms (with the 16-bit question), renumbering on a second read, and damaged files.
#include "../platform/archive_bytes.h"
#include "diagram_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPTL.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/GRMATRIX.h"
#include "diagram/READCTX.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLOBAL.h"

#include "platform/carchive.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "tests/unique_temp_folder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

using archive_test::Ascii;
using archive_test::Bytes;
using archive_test::Hex;
using archive_test::Load;
using archive_test::LoadFailure;
using archive_test::Store;
using archive_test::operator+;

Bytes U16(WORD v) { return Bytes{BYTE(v), BYTE(v >> 8)}; }
Bytes U32(DWORD v) { return Bytes{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
Bytes F32(float f)
{
    DWORD bits;
    std::memcpy(&bits, &f, 4);
    return U32(bits);
}
// A new-class tag with schema 0 and the class name.
Bytes NewClass(const char* name) { return Hex("FFFF 0000") + U16(WORD(std::strlen(name))) + Ascii(name); }

// The SK_Component record of the current version: no user object, the identifier, all four
// permission flags set.
Bytes BaseRecord(DWORD id) { return U32(6) + Hex("0000") + U32(id) + Hex("0100 0100 0100 0100"); }
const Bytes kNoAttributes = Hex("00 00 00 00 00 00 00");
// Orientation 2, margins of half an inch, landscape paper without a printer.
const Bytes kPageBlock = U16(2) + F32(0.5f) + F32(0.5f) + F32(0.5f) + F32(0.5f) + F32(11.5f) + F32(8.5f);

Bytes Save(SK_Document& document)
{
    return Store([&](CArchive& ar) { document.Serialize(ar); });
}

// Answers the read context the document's records were read in.
SK_ReadContext Read(SK_Document& document, const Bytes& bytes)
{
    SK_ReadContext context;
    Load(bytes, [&](CArchive& ar) {
        document.Serialize(ar);
        context = SK_ReadContext::Of(ar);
    });
    return context;
}

// New identifiers start at 100 and count up, whatever the components' addresses.
class Archive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SK_Component::SetIdSeedSource([](const SK_Component*) { return std::uintptr_t{100}; });
        document = NewDocument();
    }
    void TearDown() override
    {
        document.reset();
        SK_Component::SetIdSeedSource(nullptr);
    }

    static std::unique_ptr<SK_Document> NewDocument()
    {
        auto d = std::make_unique<SK_Document>();
        d->OnNewDocument();
        return d;
    }

    // Two empty groups; the second has its own brush, colours, font, pen and transformer.
    void AddTwoGroups()
    {
        SK_Catalog* shared = SK_Document::GetSharedCatalog();
        auto* plain = new SK_Composite;
        auto* styled = new SK_Composite;
        SK_Graphic* g = styled->GetGraphic();
        g->SetBrush(shared->GetBrush(BS_HATCHED, HS_CROSS));
        g->SetFgColor(shared->GetColor(255, 0, 0));
        g->SetFillColor(shared->GetColor(0, 255, 0));
        g->SetBgColor(shared->GetColor(0, 0, 255));
        LOGFONT lf{};
        lf.lfHeight = -13;
        lf.lfWeight = 700;
        std::strcpy(lf.lfFaceName, "Arial");
        g->SetFont(shared->GetFont(&lf));
        g->SetPen(shared->GetPen(PS_DASH, 1));
        std::unique_ptr<SK_Transformer> none = g->SetTransformer(new SK_Transformer(2, 0, 0, 3, 10, 20));
        document->GetRoot()->AddTail(plain);
        document->GetRoot()->AddTail(styled);
    }

    std::unique_ptr<SK_Document> document;
};

const Bytes kEmptyDocument = U32(0x87654321) + U32(3) + NewClass("SK_Composite") + U32(1) + BaseRecord(0) + U32(0) +
                             kNoAttributes + Hex("0000") + kPageBlock;

TEST_F(Archive, AnEmptyDocumentIsItsRootAndPageBlock)
{
    EXPECT_EQ(Save(*document), kEmptyDocument);
    auto copy = NewDocument();
    document.reset();   // its root's identifier is free again
    Read(*copy, kEmptyDocument);
    ASSERT_NE(copy->GetRoot(), nullptr);
    EXPECT_EQ(copy->GetRoot()->GetDocument(), copy.get());
    EXPECT_EQ(Save(*copy), kEmptyDocument);
}

// A file as the list of its records, so that a test can cut it where a record ends.
using Records = std::vector<Bytes>;

Bytes Joined(const Records& records)
{
    Bytes bytes;
    for (const Bytes& record : records)
        bytes = bytes + record;
    return bytes;
}

// What the document of AddTwoGroups writes: the root, the plain group, the styled group with
// its seven attributes, no background and the page block.
Records TwoGroupsRecords()
{
    return {U32(0x87654321), U32(3),
            NewClass("SK_Composite"), U32(1), BaseRecord(0), U32(2),
            Hex("0180"), U32(1), BaseRecord(100), U32(0), kNoAttributes,   // the class seen before
            Hex("0180"), U32(1), BaseRecord(101), U32(0),
            Hex("01") + U32(BS_HATCHED) + U32(0) + U32(HS_CROSS),   // brush
            Hex("01") + U32(RGB(255, 0, 0)),                          // foreground
            Hex("01") + U32(RGB(0, 255, 0)),                          // fill
            Hex("01") + U32(RGB(0, 0, 255)),                          // background
            Hex("01") + U32(DWORD(-13)) + U32(0) + U32(0) + U32(0) + U32(700) + Hex("00 00 00 00 00 00 00 00") +
                Ascii("Arial") + Bytes(27, 0),                                    // font
            Hex("01") + U32(PS_DASH) + U32(1) + U32(0) + U32(RGB(0, 0, 0)),     // pen
            Hex("01") + F32(2) + F32(0) + F32(0) + F32(3) + F32(10) + F32(20),  // transformer
            kNoAttributes,
            Hex("0000"), kPageBlock};
}

TEST_F(Archive, GroupsWithTheirOwnAttributesWriteReadAndWriteTheSameBytes)
{
    AddTwoGroups();
    const Bytes written = Save(*document);
    EXPECT_EQ(written, Joined(TwoGroupsRecords()));

    auto copy = NewDocument();
    document.reset();   // its identifiers are free again
    Read(*copy, written);
    EXPECT_EQ(Save(*copy), written);
    SK_Graphic* styled = copy->GetRoot()->GetTail()->GetGraphic();
    EXPECT_EQ(*styled->GetFgColor(), RGB(255, 0, 0));
    ASSERT_NE(styled->GetTransformer(), nullptr);
    EXPECT_EQ(*styled->GetTransformer(), SK_Transformer(2, 0, 0, 3, 10, 20));
}

// Notes the damaged area each time the document tells its views of a change.
class DamageRecorder : public SK_View
{
public:
    void OnUpdate(CView*, LPARAM, CObject*) override { damage = GetDocument()->GetDamage()->GetRects(); }
    std::vector<CRect> damage;
};

// A component keeps the area it was read in until its first change: moving a component read
// from a file repaints where it stood as well as where it goes, at every level of the tree.
TEST_F(Archive, ComponentsReadRepaintTheAreaTheyWereReadInAtTheirFirstChange)
{
    auto* outer = new SK_Composite;
    auto* inner = new SK_Composite;
    inner->AddTail(new SK_RectComp(RECT{10, 20, 50, 60}, nullptr));
    outer->AddTail(inner);
    document->GetRoot()->AddTail(outer);
    const Bytes written = Save(*document);
    auto copy = NewDocument();
    document.reset();
    Read(*copy, written);
    DamageRecorder recorder;
    copy->AddView(&recorder);

    auto* readOuter = static_cast<SK_Composite*>(copy->GetRoot()->GetHead());
    auto* readInner = static_cast<SK_Composite*>(readOuter->GetHead());
    SK_Component* readRect = readInner->GetHead();
    int level = 0;
    for (SK_Component* moved : {static_cast<SK_Component*>(readOuter), static_cast<SK_Component*>(readInner), readRect}) {
        const CRect asRead = moved->GetBounds();
        moved->GetGraphic()->Translate(1000, 0);
        moved->Update();
        const std::vector<CRect>& damaged = recorder.damage;
        EXPECT_TRUE(std::any_of(damaged.begin(), damaged.end(), [&](const CRect& r) {
            return r.left <= asRead.left && r.top <= asRead.top && r.right >= asRead.right && r.bottom >= asRead.bottom;
        })) << "level " << level++;
        moved->GetGraphic()->Translate(-1000, 0);   // the next level starts where it was read
    }
    copy->RemoveView(&recorder);
}

TEST_F(Archive, ASecondReadOfOneFileRenumbersItsComponents)
{
    AddTwoGroups();
    const Bytes written = Save(*document);
    auto first = NewDocument();
    auto second = NewDocument();
    document.reset();
    Read(*first, written);
    Read(*second, written);
    const int a = first->GetRoot()->GetHead()->GetId(), b = second->GetRoot()->GetHead()->GetId();
    EXPECT_EQ(a, 100);
    EXPECT_NE(b, a);
    EXPECT_EQ(SK_Document::GetSharedCatalog()->FindComponent(b), second->GetRoot()->GetHead());
}

TEST_F(Archive, AComponentToolKeepsItsPrototype)
{
    SK_CompTool tool(new SK_Composite);
    const Bytes written = Store([&](CArchive& ar) { ar.WriteObject(&tool); });
    EXPECT_EQ(written, NewClass("SK_CompTool") + NewClass("SK_Composite") + U32(1) + BaseRecord(0) + U32(0) + kNoAttributes);
    std::unique_ptr<CObject> read;
    Load(written, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(SK_Tool))); });
    auto* copy = dynamic_cast<SK_CompTool*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<SK_Composite*>(copy->GetPrototype()), nullptr);
}

// An older document (magic 0x34127856, base record first) whose root holds one child, both
// records of the given version, the root with a solid pen of width 3 in WORDs or of width 5 in
// 32-bit values.
Bytes OlderDocument(int version, bool wordPen)
{
    const auto record = [&](DWORD id) {
        const Bytes start = U32(DWORD(version)) + Hex("0000") + U32(id);
        return version == 2 ? start : start + Hex("0000 0100 0100 0100 0000 0100");
    };
    const Bytes pen = wordPen ? Hex("01") + U16(PS_SOLID) + U16(3) + U16(0) + U32(0)
                              : Hex("01") + U32(PS_SOLID) + U32(5) + U32(0) + U32(0);
    return U32(0x34127856) + U32(3) + NewClass("SK_Composite") + record(7) + U32(1) + U32(1) + Hex("0180") +
           record(8) + U32(1) + U32(0) + kNoAttributes + Hex("00 00 00 00 00") + pen + Hex("00") + Hex("0000") +
           kPageBlock;
}

TEST_F(Archive, AnOlderFileWithARecordOfVersionTwoAsksOnceWhetherItIsSixteenBit)
{
    for (const bool yes : {true, false}) {
        platform::ScriptedDialogResponder responder;
        platform::ScopedDialogResponder installed(responder);
        responder.AnswerNextBox(yes ? IDYES : IDNO);
        auto read = NewDocument();
        const SK_ReadContext context = Read(*read, OlderDocument(2, yes));
        ASSERT_EQ(responder.Boxes().size(), 1u);   // once, at the first record only
        EXPECT_EQ(responder.Boxes()[0].text, CString("Was this file or toolbox created in Windows 3.1 (16-bit)?"));
        EXPECT_EQ(responder.Boxes()[0].caption, CString(""));
        EXPECT_EQ(responder.Boxes()[0].buttons, platform::MessageBoxButtons::YesNo);
        EXPECT_EQ(responder.Boxes()[0].icon, platform::MessageBoxIcon::Question);
        LOGPEN lp{};
        ASSERT_TRUE(read->GetRoot()->GetGraphic()->GetPen()->GetLogPen(&lp));
        EXPECT_EQ(lp.lopnWidth.x, yes ? 3 : 5);
        EXPECT_EQ(context.GetFormatFlags(), yes ? 2 : 4);
        EXPECT_EQ(read->GetRoot()->GetCount(), 1);
    }
}

TEST_F(Archive, OlderFilesOfLaterRecordVersionsAreSixteenBitWithoutAsking)
{
    for (const int version : {3, 4, 6}) {
        platform::ScriptedDialogResponder responder;   // any box would be unanswered
        platform::ScopedDialogResponder installed(responder);
        auto read = NewDocument();
        Bytes bytes = OlderDocument(version, true);
        if (version == 6) {   // the current record has no unused words
            bytes = U32(0x34127856) + U32(3) + NewClass("SK_Composite") + U32(6) + Hex("0000") + U32(7) +
                    Hex("0100 0100 0100 0100") + U32(1) + U32(0) + kNoAttributes + Hex("0000") + kPageBlock;
        }
        const SK_ReadContext context = Read(*read, bytes);
        EXPECT_TRUE(responder.Boxes().empty()) << version;
        EXPECT_EQ(context.GetFormatFlags(), 2) << version;
    }
    auto current = NewDocument();
    EXPECT_EQ(Read(*current, kEmptyDocument).GetFormatFlags(), 5);   // derived record first, 32-bit values
}

TEST_F(Archive, FFFF0000IsAHeaderlessSixteenBitFile)
{
    // The root's own record starts the file: no versions, WORD counts, no page block.
    const Bytes bytes = NewClass("SK_Composite") + U16(0) + kNoAttributes + Hex("0000");
    auto read = NewDocument();
    EXPECT_TRUE(Read(*read, bytes).IsSixteenBitFile());
    ASSERT_NE(read->GetRoot(), nullptr);
    EXPECT_EQ(read->GetOrientation(), 2);   // the page set-up stays
}

TEST_F(Archive, VersionThreeSetsThePageWhileVersionsOneAndTwoKeepIt)
{
    const Bytes root = NewClass("SK_Composite") + U32(1) + BaseRecord(0) + U32(0) + kNoAttributes + Hex("0000");
    const Bytes portrait = U16(1) + F32(1) + F32(1) + F32(1) + F32(1) + F32(8.5f) + F32(11.5f);
    const Bytes versionThree = U32(0x87654321) + U32(3) + root + portrait;
    const Bytes versionTwo = U32(0x87654321) + U32(2) + root;
    const Bytes versionOne = U32(0x87654321) + U32(1) + root + U32(0) + U32(0);   // two empty connection tables
    auto read = NewDocument();
    for (const Bytes& bytes : {versionThree, versionOne, versionTwo}) {
        Read(*read, bytes);
        float w, h, l, r, t, b;
        read->GetPageSetup(w, h, l, r, t, b);
        EXPECT_EQ(read->GetOrientation(), 1);   // the file's, against the landscape default
        EXPECT_EQ(l, 1.0f);
        EXPECT_EQ(w, 8.5f);
        EXPECT_EQ(h, 11.5f);
    }
}

// Opening damaged files: the open answers FALSE with one message and keeps nothing.
class DamagedFile : public Archive
{
protected:
    void Expect(const Bytes& bytes, const char* what)
    {
        const std::string path = m_folder.Path("damaged.blk");
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        platform::ScriptedDialogResponder responder;
        platform::ScopedDialogResponder installed(responder);
        responder.AnswerNextBox(IDOK);
        auto read = NewDocument();
        EXPECT_FALSE(read->OnOpenDocument(path.c_str())) << what;
        ASSERT_EQ(responder.Boxes().size(), 1u) << what;
        EXPECT_NE(responder.Boxes()[0].text.Find(path.c_str()), -1) << what;
        EXPECT_EQ(read->GetRoot(), nullptr) << what;
    }

    // Where a reader that stops early would take a short file for a whole one: at the end of
    // each record and a byte either side, and at the first and the last byte.
    static std::set<std::size_t> CutsAtRecordEnds(const Records& records)
    {
        constexpr std::size_t kReach = 1;
        std::set<std::size_t> cuts = {0, 1};
        std::size_t end = 0;
        for (const Bytes& record : records) {
            end += record.size();
            for (std::size_t cut = end - std::min(end, kReach); cut <= end + kReach; ++cut)
                cuts.insert(cut);
        }
        cuts.insert(end - 1);
        std::erase_if(cuts, [&](std::size_t cut) { return cut >= end; });   // the whole file is good
        return cuts;
    }

private:
    UniqueTempFolder m_folder{"velmar-damaged-diagram"};
};

TEST_F(DamagedFile, AGoodFileCutAtOrNextToTheEndOfAnyRecordFails)
{
    AddTwoGroups();
    const Records records = TwoGroupsRecords();
    const Bytes good = Save(*document);
    ASSERT_EQ(good, Joined(records)) << "the records must describe the file the document writes";
    for (const std::size_t cut : CutsAtRecordEnds(records)) {
        const std::string what = "the first " + std::to_string(cut) + " of " + std::to_string(good.size()) + " bytes";
        Expect(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), what.c_str());
    }
}

TEST_F(DamagedFile, RecordsThatDoNotFitWhereTheyStandFail)
{
    const Bytes header = U32(0x87654321) + U32(3);
    const Bytes rootStart = NewClass("SK_Composite") + U32(1) + BaseRecord(0);
    const Bytes rest = kNoAttributes + Hex("0000") + kPageBlock;
    const auto withChild = [&](const Bytes& child) { return header + rootStart + U32(1) + child + rest; };
    Expect(header + NewClass(std::string(64, 'A').c_str()), "a class name of 64 characters");
    Expect(header + NewClass("SK_Unknown"), "an unknown class");
    Expect(header + NewClass("SK_SelectTool"), "a tool where the root belongs");
    Expect(withChild(NewClass("SK_MoveTool")), "a tool where a child belongs");
    Expect(withChild(Hex("0200")), "a child naming its own parent (object 2)");
    Expect(header + rootStart + U32(0x7FFFFFFF) + rest, "a child count of 2^31 - 1");
    Expect(header + NewClass("SK_Composite") + U32(1) + U32(6) + NewClass("SK_CompList") + U32(0), "an unregistered user object");
    Expect(header + rootStart + U32(2) + Hex("0180") + U32(1) + BaseRecord(0) + U32(0) + kNoAttributes + Hex("0300") + rest,
           "a child placed twice");
    Expect(header + rootStart + U32(0) + kNoAttributes + Hex("0200") + kPageBlock, "the root again as background");
}

TEST_F(DamagedFile, CompositesNestedTooDeeplyFail)
{
    Bytes nested = U32(0x87654321) + U32(3);
    const int levels = CArchive::kMaxObjectDepth + 1;
    for (int i = 0; i < levels; ++i)
        nested = nested + (i == 0 ? NewClass("SK_Composite") : Hex("0180")) + U32(1) + BaseRecord(0) + U32(i + 1 < levels ? 1 : 0);
    for (int i = 0; i < levels; ++i)
        nested = nested + kNoAttributes;
    nested = nested + Hex("0000") + kPageBlock;
    Expect(nested, "1,001 composites one inside the other");
}

} // namespace
