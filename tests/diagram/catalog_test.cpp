// Sharing of colours, pens, brushes and fonts, the identifier map, and the archive records of
// shared attributes.
#include "../platform/archive_bytes.h"

#include "diagram/CATALOG.h"
#include "diagram/GRAPHIC.h"
#include "diagram/COMP.h"
#include "diagram/GRMATRIX.h"
#include "diagram/READCTX.h"
#include "diagram/SKDOC.h"

#include "platform/carchive.h"
#include "platform/cfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using archive_test::Bytes;
using archive_test::Load;
using archive_test::Store;

LOGFONT Font(const char* face, LONG height = -13, LONG orientation = 0)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = 700;
    lf.lfOrientation = orientation;
    std::strcpy(lf.lfFaceName, face);
    return lf;
}

TEST(Catalog, SharesEqualValuesByTheIdentityRules)
{
    SK_Catalog catalog;
    EXPECT_EQ(catalog.GetColor(1, 2, 3), catalog.GetColor(1, 2, 3));
    EXPECT_NE(catalog.GetColor(1, 2, 3), catalog.GetColor(1, 2, 4));
    EXPECT_EQ(*catalog.GetColor(1, 2, 3), RGB(1, 2, 3));

    EXPECT_EQ(catalog.GetPen(PS_DOT, 1), catalog.GetPen(PS_DOT, 5));      // width counts only for solid pens
    EXPECT_NE(catalog.GetPen(PS_SOLID, 1), catalog.GetPen(PS_SOLID, 2));
    EXPECT_NE(catalog.GetPen(PS_SOLID, 1), catalog.GetPen(PS_DASH, 1));

    EXPECT_EQ(catalog.GetBrush(BS_HOLLOW, 4), catalog.GetBrush(BS_HOLLOW, 0));   // hatch counts only for hatched brushes
    EXPECT_NE(catalog.GetBrush(BS_HATCHED, HS_CROSS), catalog.GetBrush(BS_HATCHED, HS_VERTICAL));
    EXPECT_EQ(catalog.GetBrush(BS_HATCHED, HS_CROSS), catalog.GetBrush(BS_HATCHED, HS_CROSS));

    const LOGFONT a = Font("Arial", -13, 0);
    const LOGFONT b = Font("Arial", -13, 900);   // differs only in orientation
    const LOGFONT c = Font("arial");             // face names compare case-sensitively
    EXPECT_EQ(catalog.GetFont(&a), catalog.GetFont(&b));
    EXPECT_NE(catalog.GetFont(&a), catalog.GetFont(&c));
    EXPECT_EQ(catalog.GetFont(catalog.GetFont(&a)), catalog.GetFont(&a));
    EXPECT_EQ(catalog.GetFont(static_cast<const LOGFONT*>(nullptr)), nullptr);

    EXPECT_EQ(catalog.GetColorCount(), 2);
    EXPECT_EQ(catalog.GetPenCount(), 4);
    EXPECT_EQ(catalog.GetBrushCount(), 3);
    EXPECT_EQ(catalog.GetFontCount(), 2);

    // Many colours: each keeps its one cell while the catalog grows.
    std::vector<COLORREF*> cells;
    for (int i = 0; i < 1000; ++i)
        cells.push_back(catalog.GetColor(static_cast<BYTE>(i), static_cast<BYTE>(i / 256), 7));
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(catalog.GetColor(static_cast<BYTE>(i), static_cast<BYTE>(i / 256), 7), cells[static_cast<std::size_t>(i)]) << i;
        ASSERT_EQ(*cells[static_cast<std::size_t>(i)], RGB(i % 256, i / 256, 7)) << i;
    }
    EXPECT_EQ(catalog.GetColorCount(), 1002);
}

TEST(Catalog, CatalogPensAndBrushesAreBlackAndFoundAfterRecolouring)
{
    SK_Catalog catalog;
    LOGPEN lp;
    ASSERT_TRUE(catalog.GetPen(PS_SOLID, 3)->GetLogPen(&lp));
    EXPECT_EQ(lp.lopnColor, RGB(0, 0, 0));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    LOGBRUSH lb;
    ASSERT_TRUE(catalog.GetBrush(BS_HATCHED, HS_CROSS)->GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, RGB(0, 0, 0));
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));

    // Drawing recolours the shared objects in place: they are still the ones found.
    const COLORREF red = RGB(255, 0, 0);
    CPen* pen = catalog.GetPen(PS_SOLID, 3);
    CBrush* brush = catalog.GetBrush(BS_HATCHED, HS_CROSS);
    sk_set_pen_color(pen, &red);
    sk_set_brush_color(brush, &red);
    EXPECT_EQ(catalog.GetPen(PS_SOLID, 3), pen);
    EXPECT_EQ(catalog.GetBrush(BS_HATCHED, HS_CROSS), brush);
    EXPECT_EQ(catalog.GetPenCount(), 1);
    EXPECT_EQ(catalog.GetBrushCount(), 1);
}

TEST(Catalog, IdentifierMap)
{
    SK_Catalog catalog;
    SK_Component a, b;
    catalog.RegisterId(&a, 7);
    catalog.RegisterId(&b, 9);
    EXPECT_EQ(catalog.FindComponent(7), &a);
    EXPECT_EQ(catalog.LookupId(&b), 9);
    catalog.RegisterId(&a, 8);   // replaces a's earlier identifier
    EXPECT_EQ(catalog.FindComponent(7), nullptr);
    EXPECT_EQ(catalog.FindComponent(8), &a);
    catalog.RemoveId(9);
    EXPECT_EQ(catalog.LookupId(&b), 0);
    catalog.UnregisterComponent(&a);
    EXPECT_EQ(catalog.FindComponent(8), nullptr);
}

// Reading registers a component at once where its identifier is free; a component registered
// under another identifier moves, and one that shares or holds the identifier is refused.
TEST(Catalog, RegisterIfFreeTakesOnlyAFreeIdentifier)
{
    SK_Catalog catalog;
    SK_Component holder, moving, fresh;
    catalog.RegisterId(&holder, 7);
    catalog.RegisterId(&moving, 9);
    EXPECT_FALSE(catalog.RegisterIfFree(&fresh, 7));
    EXPECT_EQ(catalog.LookupId(&fresh), 0);
    EXPECT_FALSE(catalog.RegisterIfFree(&moving, 9));
    EXPECT_TRUE(catalog.RegisterIfFree(&moving, 70000));
    EXPECT_EQ(catalog.FindComponent(9), nullptr);
    EXPECT_TRUE(catalog.RegisterIfFree(&fresh, 9));
    EXPECT_TRUE(catalog.HoldsIdAlone(&fresh, 9));
    EXPECT_TRUE(catalog.HoldsIdAlone(&moving, 70000));
    EXPECT_TRUE(catalog.HoldsIdAlone(&holder, 7));
}

// A component outlives the catalog it was registered in (the last diagram closed): a catalog
// made later, at the same address or not, does not take it for one of its own.
TEST(Catalog, RegistrationEndsWithItsCatalog)
{
    SK_Component a;
    auto first = std::make_unique<SK_Catalog>();
    first->RegisterId(&a, 7);
    first.reset();
    auto second = std::make_unique<SK_Catalog>();
    EXPECT_EQ(second->LookupId(&a), 0);
    EXPECT_FALSE(second->HoldsIdAlone(&a, 7));
    second->UnregisterComponent(&a);   // not registered here: nothing to release
    EXPECT_EQ(second->FirstFreeId(7), 7);
    second->RegisterId(&a, 9);
    EXPECT_TRUE(second->HoldsIdAlone(&a, 9));
    EXPECT_EQ(second->FirstFreeId(7), 7);
}

TEST(Catalog, FreeIdentifiersAreFoundPastRunsOfTakenOnes)
{
    SK_Catalog catalog;
    std::vector<std::unique_ptr<SK_Component>> components;
    const auto take = [&](int id) {
        components.push_back(std::make_unique<SK_Component>());
        catalog.RegisterId(components.back().get(), id);
        return components.back().get();
    };
    SK_Component* at130 = nullptr;
    for (int id = 60; id < 200; ++id) {   // a run of taken identifiers
        SK_Component* c = take(id);
        if (id == 130)
            at130 = c;
    }
    EXPECT_EQ(catalog.FirstFreeId(10), 10);
    EXPECT_EQ(catalog.FirstFreeId(60), 200);
    catalog.UnregisterComponent(at130);
    EXPECT_EQ(catalog.FirstFreeId(60), 130);
    take(130);
    catalog.RegisterId(components.back().get(), 131);   // moving away frees 130 again
    EXPECT_EQ(catalog.FirstFreeId(60), 130);

    // Past the largest identifier a seed gives (32768) as well.
    take(65535);
    take(65536);
    EXPECT_EQ(catalog.FirstFreeId(65535), 65537);
}

// An identifier two components share (read from an older file, say): neither holds it alone,
// and when one leaves the other does, for small and large identifiers alike.
TEST(Catalog, SharedIdentifierPassesToTheComponentThatStays)
{
    for (const int id : {7, 70000}) {
        SK_Catalog catalog;
        SK_Component a, b;
        EXPECT_FALSE(catalog.HoldsIdAlone(&a, id)) << id;
        catalog.RegisterId(&a, id);
        EXPECT_TRUE(catalog.HoldsIdAlone(&a, id)) << id;
        EXPECT_FALSE(catalog.HoldsIdAlone(&a, id + 1)) << id;
        catalog.RegisterId(&b, id);
        EXPECT_FALSE(catalog.HoldsIdAlone(&a, id)) << id;
        EXPECT_FALSE(catalog.HoldsIdAlone(&b, id)) << id;
        const SK_Component* found = catalog.FindComponent(id);
        EXPECT_TRUE(found == &a || found == &b) << id;
        catalog.UnregisterComponent(&a);
        EXPECT_TRUE(catalog.HoldsIdAlone(&b, id)) << id;
        EXPECT_EQ(catalog.FindComponent(id), &b) << id;
        catalog.RegisterId(&b, id + 1);   // moving away leaves the identifier free
        EXPECT_EQ(catalog.FindComponent(id), nullptr) << id;
        EXPECT_TRUE(catalog.HoldsIdAlone(&b, id + 1)) << id;
    }
}

// Three holders of one identifier: it stays shared until one holder is left, which then holds
// it alone; a component moving between two shared identifiers leaves the other holders theirs.
TEST(Catalog, IdentifierOfThreeHoldersIsSoleOnlyWithOneLeft)
{
    for (const int id : {7, 70000}) {
        SK_Catalog catalog;
        SK_Component a, b, c;
        for (SK_Component* holder : {&a, &b, &c})
            catalog.RegisterId(holder, id);
        catalog.UnregisterComponent(&b);
        EXPECT_FALSE(catalog.HoldsIdAlone(&a, id)) << id;
        EXPECT_FALSE(catalog.HoldsIdAlone(&c, id)) << id;
        catalog.RegisterId(&c, id + 1);
        EXPECT_TRUE(catalog.HoldsIdAlone(&a, id)) << id;
        EXPECT_TRUE(catalog.HoldsIdAlone(&c, id + 1)) << id;
        catalog.RegisterId(&b, id + 1);
        catalog.RegisterId(&a, id + 1);   // id is free; id + 1 has three holders
        EXPECT_EQ(catalog.FindComponent(id), nullptr) << id;
        EXPECT_EQ(catalog.FirstFreeId(id), id) << id;
        catalog.UnregisterComponent(&a);
        catalog.UnregisterComponent(&b);
        EXPECT_TRUE(catalog.HoldsIdAlone(&c, id + 1)) << id;
        EXPECT_EQ(catalog.FindComponent(id + 1), &c) << id;
    }
}

// Archive records are read and written through a memory file.
class CatalogRecords : public ::testing::Test
{
protected:
    // Reads the bytes as a file of the context's form is read.
    static void LoadIn(const SK_ReadContext& context, const Bytes& bytes, const std::function<void(CArchive&)>& read)
    {
        Load(bytes, [&](CArchive& ar) {
            SK_ReadContext::Of(ar) = context;
            read(ar);
        });
    }
    static SK_ReadContext OfComponentVersion(int version, bool sixteenBit = false)
    {
        SK_ReadContext context;
        context.SetComponentVersion(version);
        context.SetSixteenBitFile(sixteenBit);
        return context;
    }

    const SK_ReadContext wordValues{SK_ReadContext::kWordValues, false, 0};
    SK_Catalog catalog;
};

TEST_F(CatalogRecords, WritesTheRecordsByteForByte)
{
    CPen* pen = catalog.GetPen(PS_SOLID, 2);
    CBrush* brush = catalog.GetBrush(BS_HATCHED, HS_CROSS);
    const SK_Transformer move(1, 0, 0, 1, 2, -1);
    const Bytes bytes = Store([&](CArchive& ar) {
        catalog.WritePen(pen, ar);
        catalog.WriteBrush(brush, ar);
        catalog.WriteColor(catalog.GetColor(0x11, 0x22, 0x33), ar);
        catalog.WriteTransformer(&move, ar);
        catalog.WriteString("ab", ar);
        catalog.WritePen(nullptr, ar);
        catalog.WriteString(nullptr, ar);
    });
    const Bytes expected = {
        1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,            // pen: style, width x, width y, colour
        1, 2, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0,                        // brush: style, colour, hatch
        1, 0x11, 0x22, 0x33, 0,                                       // colour
        1, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, // transformer: a00 a01 a10 a11
        0, 0, 0, 0x40, 0, 0, 0x80, 0xBF,                              //   tx ty
        1, 2, 0, 'a', 'b',                                            // string: WORD length, no terminator
        0,                                                            // null pen
        0,                                                            // null string
    };
    EXPECT_EQ(bytes, expected);
}

TEST_F(CatalogRecords, ReadingAnswersTheSharedObjects)
{
    const LOGFONT description = Font("Arial");
    CFont* font = catalog.GetFont(&description);
    CPen* pen = catalog.GetPen(PS_DASH, 1);
    const SK_Transformer rotation(0, 1, -1, 0, 5, 6);
    const Bytes bytes = Store([&](CArchive& ar) {
        catalog.WriteFont(font, ar);
        catalog.WritePen(pen, ar);
        catalog.WriteTransformer(&rotation, ar);
        catalog.WriteColor(nullptr, ar);
    });
    EXPECT_EQ(bytes.size(), 1u + 20 + 8 + 32 + 17 + 25 + 1);
    Load(bytes, [&](CArchive& ar) {
        EXPECT_EQ(catalog.ReadFont(ar), font);
        EXPECT_EQ(catalog.ReadPen(ar), pen);
        std::unique_ptr<SK_Transformer> t(catalog.ReadTransformer(ar));
        ASSERT_TRUE(t);
        EXPECT_TRUE(*t == rotation);
        EXPECT_EQ(catalog.ReadColor(ar), nullptr);
    });
}

TEST_F(CatalogRecords, SixteenBitValuesAreWords)
{
    Bytes bytes = {
        1, 2, 0, 3, 0, 3, 0, 0, 0, 0, 0,   // pen: WORD style 2, WORD width 3, WORD width y, DWORD colour
        1, 2, 0, 0, 0, 0, 0, 5, 0,         // brush: WORD style, DWORD colour, WORD hatch 5
        1, 0xF3, 0xFF, 0, 0, 0, 0, 0, 0, 0xBC, 0x02,   // font: height -13 sign-extended, ..., weight 700
        0, 0, 0, 0, 0, 0, 0, 0x22,
    };
    const char face[32] = "Arial";
    bytes.insert(bytes.end(), face, face + 32);
    LoadIn(wordValues, bytes, [&](CArchive& ar) {
        EXPECT_EQ(catalog.ReadPen(ar), catalog.GetPen(PS_DOT, 3));
        EXPECT_EQ(catalog.ReadBrush(ar), catalog.GetBrush(BS_HATCHED, HS_DIAGCROSS));
        CFont* font = catalog.ReadFont(ar);
        ASSERT_TRUE(font);
        LOGFONT lf;
        ASSERT_TRUE(font->GetLogFont(&lf));
        EXPECT_EQ(lf.lfHeight, -13);
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
    });
}

// Every record cut short, in either width of values, fails at the end of the archive and
// answers nothing.
TEST_F(CatalogRecords, CutRecordsRaiseEndOfFile)
{
    const LOGFONT description = Font("Arial");
    CFont* font = catalog.GetFont(&description);
    CPen* pen = catalog.GetPen(PS_DASH, 3);
    CBrush* brush = catalog.GetBrush(BS_HATCHED, HS_CROSS);
    const SK_Transformer move(1, 0, 0, 1, 2, -1);
    const std::function<void(CArchive&)> writers[] = {
        [&](CArchive& ar) { catalog.WriteFont(font, ar); },
        [&](CArchive& ar) { catalog.WritePen(pen, ar); },
        [&](CArchive& ar) { catalog.WriteBrush(brush, ar); },
        [&](CArchive& ar) { catalog.WriteTransformer(&move, ar); },
    };
    const std::function<void(CArchive&)> readers[] = {
        [&](CArchive& ar) { catalog.ReadFont(ar); },
        [&](CArchive& ar) { catalog.ReadPen(ar); },
        [&](CArchive& ar) { catalog.ReadBrush(ar); },
        [&](CArchive& ar) { std::unique_ptr<SK_Transformer>(catalog.ReadTransformer(ar)); },
    };
    for (std::size_t record = 0; record < std::size(writers); ++record) {
        const Bytes whole = Store(writers[record]);
        for (std::size_t length = 1; length < whole.size(); ++length) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            int cause = CArchiveException::none;
            Load(cut, [&](CArchive& ar) {
                try {
                    readers[record](ar);
                } catch (const CArchiveException& e) {
                    cause = e.m_cause;
                }
            });
            EXPECT_EQ(cause, CArchiveException::endOfFile) << "record " << record << " cut to " << length;
        }
    }
    // Sixteen-bit files: pen, brush and font records of WORD values.
    const Bytes wordRecords[] = {
        {1, 2, 0, 3, 0, 3, 0, 0, 0, 0, 0},
        {1, 2, 0, 0, 0, 0, 0, 5, 0},
    };
    for (std::size_t record = 0; record < std::size(wordRecords); ++record) {
        for (std::size_t length = 1; length < wordRecords[record].size(); ++length) {
            const Bytes cut(wordRecords[record].begin(), wordRecords[record].begin() + static_cast<std::ptrdiff_t>(length));
            LoadIn(wordValues, cut, [&](CArchive& ar) {
                EXPECT_THROW(readers[record + 1](ar), CArchiveException) << "record " << record << " cut to " << length;
            });
        }
    }
    Bytes wordFont(1 + 10 + 8 + 32, 0);
    wordFont[0] = 1;
    LoadIn(wordValues, Bytes(wordFont.begin(), wordFont.end() - 1),
           [&](CArchive& ar) { EXPECT_THROW(catalog.ReadFont(ar), CArchiveException); });
    LoadIn(wordValues, wordFont, [&](CArchive& ar) { EXPECT_NE(catalog.ReadFont(ar), nullptr); });
}

// A record equal to the one before it answers what the lookup answers, without being taken
// for it when only part of it agrees (the other width of values, a value the lookup tells
// apart), after the object was recoloured, or by another catalog; an unusable pen, which the
// lookup makes anew each time, is never answered twice.
TEST_F(CatalogRecords, RepeatedRecordsAnswerWhatTheLookupAnswers)
{
    using archive_test::operator+;
    const Bytes solid2 = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes solid2Red = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0};
    const Bytes solid3 = {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes unusable = {1, 99, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes wordSolid0 = {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};   // solid3's first ten value bytes
    const LOGFONT arial = Font("Arial"), turned = Font("Arial", -13, 900), courier = Font("Courier");
    const Bytes fonts = Store([&](CArchive& ar) {
        for (const LOGFONT* lf : {&arial, &turned, &courier, &arial}) {
            CFont font;
            ASSERT_TRUE(font.CreateFontIndirect(lf));
            catalog.WriteFont(&font, ar);
        }
    });
    Load(solid2 + solid2 + solid2Red + solid3 + wordSolid0 + unusable + unusable + fonts, [&](CArchive& ar) {
        CPen* pen = catalog.ReadPen(ar);
        EXPECT_EQ(pen, catalog.GetPen(PS_SOLID, 2));
        const COLORREF red = RGB(255, 0, 0);
        sk_set_pen_color(pen, &red);
        EXPECT_EQ(catalog.ReadPen(ar), pen);
        EXPECT_EQ(catalog.ReadPen(ar), pen);
        EXPECT_EQ(catalog.ReadPen(ar), catalog.GetPen(PS_SOLID, 3));
        SK_ReadContext& context = SK_ReadContext::Of(ar);
        context.SetFormatFlags(SK_ReadContext::kWordValues);
        EXPECT_EQ(catalog.ReadPen(ar), catalog.GetPen(PS_SOLID, 0));
        context.SetFormatFlags(SK_ReadContext::kLongValuesChosen);
        CPen* first = catalog.ReadPen(ar);
        CPen* second = catalog.ReadPen(ar);
        EXPECT_NE(first, second);
        EXPECT_NE(second, nullptr);
        CFont* font = catalog.ReadFont(ar);
        EXPECT_EQ(font, catalog.GetFont(&arial));
        EXPECT_EQ(catalog.ReadFont(ar), font);   // the orientation tells no fonts apart
        EXPECT_EQ(catalog.ReadFont(ar), catalog.GetFont(&courier));
        EXPECT_EQ(catalog.ReadFont(ar), font);
    });
    SK_Catalog other;
    Load(solid2, [&](CArchive& ar) { EXPECT_EQ(other.ReadPen(ar), other.GetPen(PS_SOLID, 2)); });
    EXPECT_NE(other.GetPen(PS_SOLID, 2), catalog.GetPen(PS_SOLID, 2));
}

TEST_F(CatalogRecords, StringLengthWidthFollowsTheComponentVersion)
{
    struct Case
    {
        int version;
        bool sixteenBit;
        Bytes bytes;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, {1, 2, 0, 0, 0, 'o', 'k'}, "ok"},
        {3, 0, {1, 2, 0, 0, 0, 'o', 'k'}, "ok"},
        {6, 0, {1, 2, 0, 'o', 'k'}, "ok"},
        {3, 1, {1, 2, 0, 'o', 'k'}, "ok"},   // 16-bit files always have WORD lengths
        {1, 0, {1, 0, 0, 0, 0}, ""},         // an empty text is a terminated empty array
        {6, 0, {1, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        LoadIn(OfComponentVersion(c.version, c.sixteenBit), c.bytes, [&](CArchive& ar) {
            std::unique_ptr<char[]> text(catalog.ReadString(ar));
            ASSERT_TRUE(text) << "version " << c.version;
            EXPECT_STREQ(text.get(), c.text);
        });
    }
}

TEST_F(CatalogRecords, DamagedStringRecords)
{
    LoadIn(OfComponentVersion(1), {1, 0xFF, 0xFF, 0xFF, 0xFF}, [&](CArchive& ar) { EXPECT_EQ(catalog.ReadString(ar), nullptr); });
    LoadIn(OfComponentVersion(1), {1, 0x00, 0x00, 0x00, 0x40, 'x'}, [&](CArchive& ar) {   // a gigabyte announced, one byte there
        EXPECT_THROW(catalog.ReadString(ar), CArchiveException);
    });
    LoadIn(OfComponentVersion(6), {1, 5, 0, 'a', 'b'}, [&](CArchive& ar) { EXPECT_THROW(catalog.ReadString(ar), CArchiveException); });
}

TEST_F(CatalogRecords, NothingIsWrittenWhileLoadingAndNothingReadWhileStoring)
{
    Load({1, 1, 2, 3, 0}, [&](CArchive& ar) {
        catalog.WriteColor(catalog.GetColor(9, 9, 9), ar);
        EXPECT_EQ(catalog.ReadColor(ar), catalog.GetColor(1, 2, 3));
    });
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(catalog.ReadColor(ar), nullptr); });
    EXPECT_TRUE(bytes.empty());
}

} // namespace
