// The item record of diagram components: its archive bytes, the low 16 bits of the kind, a
// record of another version, copies of every value, and its place as a component's user object.
#include "../platform/archive_bytes.h"
#include "grafxdoc_fixtures.h"

#include "diagram/COMP.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"

#include "platform/carchive.h"

namespace {

using archive_test::Ascii;
using archive_test::Bytes;
using archive_test::Hex;
using archive_test::Load;
using archive_test::Store;
using archive_test::operator+;

TEST(ItemInfo, WritesVersionKindAndNameOnly)
{
    // Value1 and the object id are set to non-zero values so that their absence from the archive
    // shows below.
    VL_ItemInfo info(3, "B-101", 77);
    info.SetValue1(5);
    const Bytes bytes = Store([&](CArchive& ar) { info.Serialize(ar); });
    // A four-byte version 0, the kind 3 as a little-endian word, then the name behind its length
    // byte. That 05 is the length of "B-101", not Value1, which happens to be 5 too.
    EXPECT_EQ(bytes, Hex("00000000 0300 05") + Ascii("B-101"));

    VL_ItemInfo read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetKind(), 3);
    EXPECT_EQ(read.Name().str(), "B-101");
    EXPECT_EQ(read.GetObjectId(), 0) << "object ids are not stored";
    EXPECT_EQ(read.GetValue1(), 0);
}

TEST(ItemInfo, AKindAboveSixteenBitsComesBackAsItsLowBits)
{
    VL_ItemInfo info(70000, "X", 0);
    VL_ItemInfo read;
    // The kind travels as one 16-bit word, so 70000 comes back as 70000 - 65536 = 4464.
    Load(Store([&](CArchive& ar) { info.Serialize(ar); }), [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetKind(), 4464);
}

TEST(ItemInfo, ARecordOfAnotherVersionKeepsItsDefaultsAndReadsNoFurther)
{
    // Version 1, followed by what would be a valid kind and name, so stopping is decided by the
    // version alone.
    const Bytes bytes = Hex("01000000 0300 05") + Ascii("B-101") + Hex("2A000000");
    Load(bytes, [](CArchive& ar) {
        VL_ItemInfo read;
        read.Serialize(ar);
        EXPECT_EQ(read.GetKind(), 0);
        EXPECT_TRUE(read.Name().IsEmpty());
        // Serialize took the four version bytes and nothing more, so the next word is the 0300 of
        // the kind, read as 3.
        WORD next = 0;
        ar >> next;
        EXPECT_EQ(next, 3) << "the archive stands right after the version";
    });
}

TEST(ItemInfo, CloneCopiesEveryValueAndAComponentCanCopyItThroughItsClass)
{
    VL_ItemInfo info(2, "S1", 12);
    info.SetValue1(5);
    info.SetValue2(6);
    info.SetValue3(7);
    // The caller owns what Clone returns.
    const std::unique_ptr<VL_ItemInfo> copy(info.Clone());
    EXPECT_EQ(copy->GetKind(), 2);
    EXPECT_EQ(copy->Name().str(), "S1");
    EXPECT_EQ(copy->GetObjectId(), 12);
    EXPECT_EQ(copy->GetValue1(), 5);
    EXPECT_EQ(copy->GetValue2(), 6);
    EXPECT_EQ(copy->GetValue3(), 7);
    EXPECT_FALSE(copy->IsValue3One());
    copy->SetValue3(1);
    EXPECT_TRUE(copy->IsValue3One());

    // A reference is copied as an address: the clone points at the same int, which must outlive
    // both records.
    int record = 0;
    info.SetValue2Reference(&record);
    const std::unique_ptr<VL_ItemInfo> referring(info.Clone());
    EXPECT_EQ(referring->GetValue2Reference(), &record);

    VL_ItemInfo::RegisterAsUserObject();
    EXPECT_TRUE(SK_Component::IsUserObjectClass(RUNTIME_CLASS(VL_ItemInfo)));
    // Here the copy is made through a plain CObject pointer, so the dynamic_cast proves that the
    // class survived. A null user object gives null.
    const std::unique_ptr<CObject> generic(SK_Component::CloneUserObject(&info));
    auto* cloned = dynamic_cast<VL_ItemInfo*>(generic.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetObjectId(), 12);
    EXPECT_EQ(SK_Component::CloneUserObject(nullptr), nullptr);
}

TEST(ItemInfo, AClonedPinCarriesACopyOfItsItemRecord)
{
    // Registered here as well, so that this test does not depend on another having run first.
    VL_ItemInfo::RegisterAsUserObject();
    SK_PinComp pin(5, 6, SK_Document::GetDefaultPen());
    auto* info = new VL_ItemInfo(3, "N7", 44);
    info->SetValue1(9);
    (void)pin.SetUserData(info);
    const std::unique_ptr<SK_Component> copy(pin.Clone());
    auto* copied = dynamic_cast<VL_ItemInfo*>(copy->GetUserData());
    ASSERT_NE(copied, nullptr);
    // A different address shows that the copied pin has its own record instead of sharing one with
    // the original.
    EXPECT_NE(copied, info);
    EXPECT_EQ(copied->GetKind(), 3);
    EXPECT_EQ(copied->Name().str(), "N7");
    EXPECT_EQ(copied->GetObjectId(), 44);
    EXPECT_EQ(copied->GetValue1(), 9);
}

TEST_F(GrafxDocTest, ADiagramArchiveKeepsTheItemRecordsOfItsComponents)
{
    auto* rectangle = new SK_RectComp(CRect(0, 0, 10, 10), SK_Document::GetDefaultPen());
    rectangle->SetUserData(new VL_ItemInfo(4, "P-1", 31));
    document->GetRoot()->AddTail(rectangle);
    const Bytes bytes = Store([&](CArchive& ar) { document->Serialize(ar); });
    GateDoc read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_NE(read.GetRoot(), nullptr);
    ASSERT_EQ(read.GetRoot()->GetCount(), 1);
    auto* info = dynamic_cast<VL_ItemInfo*>(read.GetRoot()->GetHead()->GetUserData());
    ASSERT_NE(info, nullptr);
    // The object id 31 is not compared, because a record's archive bytes leave it out.
    EXPECT_EQ(info->GetKind(), 4);
    EXPECT_EQ(info->Name().str(), "P-1");
}

} // namespace
