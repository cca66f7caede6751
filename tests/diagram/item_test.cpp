// The embedding item and the item record of the clipboard: its bytes, the receiving
// document's page set-up, the parents of the components it writes, its extent and drawing.
#include "../platform/archive_bytes.h"
#include "diagram_fixtures.h"

#include "diagram/COMPLIST.h"
#include "diagram/SKITEM.h"

#include "platform/carchive.h"
#include "platform/dc.h"
#include "platform/winapp.h"

#include <memory>

namespace {

using archive_test::Bytes;
using archive_test::Load;
using archive_test::Store;
using archive_test::operator+;

// A device context over an image of its own.
class ImageDC : public CDC
{
public:
    using CDC::CreateImageSurface;
};

// Gives each test a new document at a fixed screen resolution of 96 dpi, so that sizes in pixels
// do not depend on the machine.
class Item : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetScreenDpi(96);
        document = std::make_unique<SK_Document>();
        document->OnNewDocument();
    }
    void TearDown() override { document.reset(); }

    // The bytes are copied out while the data source still exists, as it is deleted on return. A
    // missing source and a missing format both give an empty result, so callers have to check the
    // size or the content.
    Bytes ClipboardBytes(SK_CompItem& item)
    {
        std::unique_ptr<COleDataSource> source(item.OnGetClipboardData(FALSE, nullptr, nullptr));
        const std::vector<BYTE>* data = source ? source->GetData(SK_Document::GetClipboardFormat()) : nullptr;
        return data ? *data : Bytes{};
    }

    std::unique_ptr<SK_Document> document;
};

TEST_F(Item, AnItemOfAnEmptyListStillGivesADocumentRecord)
{
    SK_CompItem item(document.get(), new SK_CompList);
    const Bytes bytes = ClipboardBytes(item);
    ASSERT_GE(bytes.size(), 8u);
    // These are two little-endian DWORDs: the document signature 0x87654321 and the version, 3.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), archive_test::Hex("21436587 03000000"));
    SK_CompItem receiver(document.get(), new SK_CompList);
    Load(bytes, [&](CArchive& ar) { document->SerializeItem(ar, &receiver); });
    EXPECT_TRUE(receiver.GetComponents()->IsEmpty());
    SK_CompItem whole(document.get(), nullptr);
    EXPECT_EQ(whole.OnGetClipboardData(FALSE, nullptr, nullptr), nullptr);   // no list, no clipboard data
}

// Both components stay children of their composites while they are also in the item's list, one
// directly under the root and one a level deeper. Storing has to leave the parent pointers, the
// document's root and the root's two children as they were.
TEST_F(Item, StoringLeavesEveryComponentWithItsOwnParent)
{
    SK_Composite* root = document->GetRoot();
    auto* loose = new SK_Composite;
    auto* group = new SK_Composite;
    auto* inGroup = new SK_Composite;
    root->AddTail(loose);
    root->AddTail(group);
    group->AddTail(inGroup);
    auto* list = new SK_CompList;
    list->AddTail(loose);
    list->AddTail(inGroup);
    SK_CompItem item(document.get(), list);
    const Bytes bytes = ClipboardBytes(item);
    EXPECT_EQ(loose->GetParent(), root);
    EXPECT_EQ(inGroup->GetParent(), group);
    EXPECT_EQ(document->GetRoot(), root);
    EXPECT_EQ(root->GetCount(), 2);

    // Read back, the two arrive as new components in list order.
    SK_CompItem pasted(document.get(), new SK_CompList);
    Load(bytes, [&](CArchive& ar) { document->SerializeItem(ar, &pasted); });
    ASSERT_EQ(pasted.GetComponents()->GetCount(), 2);
    EXPECT_EQ(pasted.GetComponents()->GetHeadComponent()->GetParent(), nullptr);
    // The pasted components have no parent that would delete them, so the test does it through the
    // list.
    pasted.GetComponents()->DeleteAll();
}

TEST_F(Item, LoadingAnItemAppliesItsPageSetUpToTheReceiver)
{
    SK_Document target;
    target.OnNewDocument();
    // The page set-up takes 26 bytes: a two-byte orientation, here 1, and six floats of four
    // bytes.
    const Bytes page = archive_test::Hex("0100") + Store([](CArchive& ar) {
                           for (const float f : {2.0f, 2.0f, 2.0f, 2.0f, 30.0f, 40.0f})
                               ar << f;
                       });
    const Bytes item = Store([&](CArchive& ar) {
        SK_CompItem empty(document.get(), new SK_CompList);
        document->SerializeItem(ar, &empty);
    });
    // The same record with a page set-up of tall paper and wide margins.
    const Bytes record = Bytes(item.begin(), item.end() - 26) + page;
    // The receiver belongs to a second document, which shows that the page set-up goes to the
    // document that reads and does not come from the one that wrote.
    SK_CompItem receiver(&target, new SK_CompList);
    Load(record, [&](CArchive& ar) { target.SerializeItem(ar, &receiver); });
    float w, h, l, r, t, b;
    target.GetPageSetup(w, h, l, r, t, b);
    EXPECT_EQ(l, 2.0f);
    EXPECT_EQ(target.GetOrientation(), 1);
    EXPECT_EQ(receiver.GetComponents()->GetCount(), 0);
}

TEST_F(Item, TheExtentIsSixByFiveAndAHalfInchesAndTheItemDrawsOnWhitePaper)
{
    auto* list = new SK_CompList;
    auto* box = new BoxComp(10, 10, 20, 20);
    document->GetRoot()->AddTail(box);
    list->AddTail(box);
    SK_CompItem item(document.get(), list);
    CSize size;
    ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size));
    // An inch is 2540 units: 6 * 2540 = 15240 and 5.5 * 2540 = 13970.
    EXPECT_EQ(size, CSize(15240, 13970));   // hundredths of a millimetre
    EXPECT_FALSE(item.OnGetExtent(DVASPECT_ICON, size));

    ImageDC dc;
    // The image starts black, so white pixels can only come from the item. At 96 dpi the paper is
    // 6 * 96 = 576 pixels wide and 528 high: (300, 300) lies on it, well away from the small box,
    // and x = 650 lies to its right.
    ASSERT_TRUE(dc.CreateImageSurface(700, 600, RGB(0, 0, 0), 96));
    ASSERT_TRUE(item.OnDraw(&dc, size));
    EXPECT_EQ(dc.GetPixel(300, 300), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(650, 300), RGB(0, 0, 0));   // beyond 6 inches
    // The box is in the root and in the item's list, yet it must be drawn once.
    EXPECT_EQ(box->Box()->drawCount, 1);
}

} // namespace
