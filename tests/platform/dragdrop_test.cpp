// Drag and drop: the Object Descriptor block and its checks, and a scripted drag of an item
// reaching a window's drop target through Qt's drag events, with the key state, the client
// point, the item's data and the effect the target took.
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/dragdrop.h"
#include "platform/globalmem.h"
#include "platform/treectrl.h"
#include "platform/olesrvdoc.h"
#include "platform/scrollview.h"

#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Overwrites four bytes of the block with the value, lowest byte first: 60 becomes 3C 00 00 00 and
// -1 becomes FF FF FF FF. The caller keeps at + 4 within the block.
void StoreLong(Bytes& block, std::size_t at, long value)
{
    // The cast to DWORD keeps the low 32 bits where long has 64, and makes the shift of a negative
    // value work on plain bits.
    for (std::size_t i = 0; i < 4; ++i)
        block[at + i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
}

TEST(ObjectDescriptor, TheFixedPartIsLittleEndianAndReadsBack)
{
    const Bytes block = platform::WriteObjectDescriptor({SIZE{2540, 1270}, POINT{-10, 300}});
    ASSERT_EQ(block.size(), platform::kObjectDescriptorFixedBytes);
    const Bytes head(block.begin(), block.begin() + 4);
    EXPECT_EQ(head, (Bytes{52, 0, 0, 0}));
    const Bytes size(block.begin() + 24, block.begin() + 32);
    // Width 2540 is 0x09EC and height 1270 is 0x04F6, stored low byte first at offsets 24 and 28.
    EXPECT_EQ(size, (Bytes{0xEC, 0x09, 0, 0, 0xF6, 0x04, 0, 0}));
    const std::optional<platform::ObjectDescriptor> read = platform::ReadObjectDescriptor(block);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size.cx, 2540);
    EXPECT_EQ(read->size.cy, 1270);
    EXPECT_EQ(read->hotSpot.x, -10);
    EXPECT_EQ(read->hotSpot.y, 300);
}

TEST(ObjectDescriptor, ABlockThatDoesNotFitCountsAsNone)
{
    const Bytes sound = platform::WriteObjectDescriptor({SIZE{100, 100}, POINT{5, 5}});
    struct Case
    {
        const char* what;
        // Offset of the four-byte field to overwrite: 0 is the declared length, 24 the width, 28
        // the height and 36 the vertical hot spot.
        std::size_t field;
        long value;
    };
    // 51 and 53 lie on either side of the true length 52, and the oversized values go one past the
    // largest extent.
    const Case cases[] = {
        {"declared shorter than the fixed part", 0, 51},
        {"declared longer than the block", 0, 53},
        {"declared negative", 0, -1},
        {"negative width", 24, -1},
        {"negative height", 28, -100},
        {"oversized width", 24, platform::kLargestObjectExtent + 1},
        {"hot spot far off", 36, -platform::kLargestObjectExtent - 1},
    };
    for (const Case& c : cases) {
        Bytes damaged = sound;
        StoreLong(damaged, c.field, c.value);
        EXPECT_FALSE(platform::ReadObjectDescriptor(damaged)) << c.what;
    }
    for (std::size_t length = 0; length < sound.size(); ++length)
        EXPECT_FALSE(platform::ReadObjectDescriptor(Bytes(sound.begin(), sound.begin() + length))) << length;
    // Names may follow the fixed part.
    Bytes named = sound;
    named.resize(60, 'x');
    // The declared length has to grow with the block: 60 bytes present and 60 declared are
    // accepted.
    StoreLong(named, 0, 60);
    EXPECT_TRUE(platform::ReadObjectDescriptor(named));
}

// An item of 96 x 48 pixels offering a private format.
class TestItem : public COleServerItem
{
public:
    // FALSE turns off automatic deletion, as the item is a member of the fixture.
    explicit TestItem(UINT format) : COleServerItem(nullptr, FALSE), m_format(format) {}
    BOOL OnDraw(CDC*, CSize&) override { return TRUE; }
    // The base class builds the source and the private format is added to that same source, so one
    // drag carries both.
    COleDataSource* OnGetClipboardData(BOOL includeLink, LPPOINT offset, LPSIZE size) override
    {
        auto* source = COleServerItem::OnGetClipboardData(includeLink, offset, size);
        const BYTE payload[] = {'d', 'r', 'a', 'g'};
        source->CacheData(m_format, payload, sizeof payload);
        return source;
    }

private:
    UINT m_format;
};

// calls and keys build up over a drag while the other fields hold what was stored last, so a test
// that drags several times starts each round from a fresh Seen.
struct Seen
{
    std::string calls;
    DWORD keys = 0;
    CPoint point;
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    std::optional<Bytes> payload;
    std::optional<platform::ObjectDescriptor> descriptor;
    BOOL fromThisProcess = FALSE;
    SIZE_T blockSize = 0;   // of the payload as a global block; 0 when refused
};

// A target that answers as told and writes down what it was given.
class RecordingTarget : public COleDropTarget
{
public:
    explicit RecordingTarget(UINT format) : m_format(format) {}
    // The reply to both enter and over; dropAnswer is the reply to the drop itself, so a target
    // can accept on the way and still refuse at the end.
    DROPEFFECT overAnswer = DROPEFFECT_COPY;
    BOOL dropAnswer = TRUE;
    Seen seen;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override
    {
        seen.calls += "enter ";
        Note(data, keys, point);
        return overAnswer;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override
    {
        seen.calls += "over ";
        Note(data, keys, point);
        return overAnswer;
    }
    void OnDragLeave(CWnd*) override { seen.calls += "leave "; }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        seen.calls += "drop ";
        Note(data, 0, point);
        seen.dropEffect = effect;
        seen.fromThisProcess = data->IsFromThisProcess();
        // This form gives a global block that the caller must free; a refused block shows as size
        // 0.
        HGLOBAL block = data->GetGlobalData(m_format);
        seen.blockSize = GlobalSize(block);
        GlobalFree(block);
        return dropAnswer;
    }

private:
    // Reads the data on enter and over as well as on the drop, so the formats must be readable
    // during the whole drag; the values of the last call remain.
    void Note(COleDataObject* data, DWORD keys, CPoint point)
    {
        seen.keys |= keys;
        seen.point = point;
        seen.payload = data->GetGlobalData(m_format, 100);
        const auto block = data->GetGlobalData(RegisterClipboardFormat(platform::kObjectDescriptorFormatName), 100);
        seen.descriptor = block ? platform::ReadObjectDescriptor(*block) : std::nullopt;
    }
    UINT m_format;
};

class ScriptedDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Fixed so that the conversion from pixels to HIMETRIC gives the same numbers on any
        // screen.
        platform::SetScreenDpi(96);
        ASSERT_TRUE(window.Create(nullptr, "target", WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
        ASSERT_TRUE(target.Register(&window));
    }
    void TearDown() override
    {
        // Drops left over from the test are cleared, and the target lets go of the window before
        // the window is destroyed.
        platform::ScriptDrops({});
        target.Revoke();
        window.DestroyWindow();
    }

    // Scripts one drop and then drags the item; the script has to be in place first, because
    // DoDragDrop plays the whole drag before it returns. The rectangle gives the item's size, 196
    // - 100 by 148 - 100, and the offset is the grab point within it.
    DROPEFFECT DragTo(CWnd* to, CPoint point, DWORD keys, DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE)
    {
        platform::ScriptDrops({{to, point, keys}});
        const CRect itemRect(100, 100, 196, 148);
        return item.DoDragDrop(&itemRect, CPoint(24, 12), FALSE, allowed);
    }

    // Declared before target and item, which are initialised from it.
    const UINT format = RegisterClipboardFormat("Drag Test Format");
    CScrollView window;
    RecordingTarget target{format};
    TestItem item{format};
};

TEST_F(ScriptedDrag, TheTargetGetsTheKeysThePointAndTheItemsData)
{
    EXPECT_EQ(DragTo(&window, CPoint(30, 40), MK_CONTROL | MK_SHIFT | MK_ALT), DROPEFFECT_COPY);
    EXPECT_EQ(target.seen.calls, "enter over over drop ");
    // Masked, as the state may also carry other bits such as a mouse button.
    EXPECT_EQ(target.seen.keys & (MK_CONTROL | MK_SHIFT | MK_ALT), MK_CONTROL | MK_SHIFT | MK_ALT);
    EXPECT_EQ(target.seen.point, CPoint(30, 40));
    EXPECT_EQ(target.seen.dropEffect, DROPEFFECT_COPY);
    ASSERT_TRUE(target.seen.payload);
    EXPECT_EQ(*target.seen.payload, (Bytes{'d', 'r', 'a', 'g'}));
    // 96 x 48 pixels and a hot spot at (24, 12) at 96 dots per inch, in HIMETRIC.
    ASSERT_TRUE(target.seen.descriptor);
    EXPECT_EQ(target.seen.descriptor->size.cx, 2540);
    EXPECT_EQ(target.seen.descriptor->size.cy, 1270);
    EXPECT_EQ(target.seen.descriptor->hotSpot.x, 635);
    // 12 / 96 * 2540 is 317.5, which is rounded up to 318; the other three come out whole.
    EXPECT_EQ(target.seen.descriptor->hotSpot.y, 318);
}

TEST_F(ScriptedDrag, TheDraggingSideLearnsAnEffectOnlyWhenTheTargetTookTheDrop)
{
    struct Case
    {
        const char* what;
        DROPEFFECT over;
        BOOL drop;
        DWORD allowed;
        DROPEFFECT answer;
        const char* calls;
    };
    // A refusal at the drop still ends in "drop", while a refusal on the way ends in "leave" and
    // OnDrop is not called. In the last case move is not among the allowed effects, so the
    // target's answer counts as a refusal.
    const Case cases[] = {
        {"taken as a move", DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, "enter over over drop "},
        {"refused at the drop", DROPEFFECT_MOVE, FALSE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE, "enter over over drop "},
        {"refused on the way", DROPEFFECT_NONE, TRUE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE, "enter over leave "},
        {"an effect the source does not allow", DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY, DROPEFFECT_NONE, "enter over leave "},
    };
    for (const Case& c : cases) {
        target.seen = Seen{};
        target.overAnswer = c.over;
        target.dropAnswer = c.drop;
        EXPECT_EQ(DragTo(&window, CPoint(10, 10), 0, c.allowed), c.answer) << c.what;
        EXPECT_EQ(target.seen.calls, c.calls) << c.what;
    }
}

TEST_F(ScriptedDrag, NowhereToDropARevokedTargetAndTheBaseTargetTakeNothing)
{
    EXPECT_EQ(DragTo(nullptr, CPoint(10, 10), 0), DROPEFFECT_NONE);
    target.Revoke();
    EXPECT_EQ(DragTo(&window, CPoint(10, 10), 0), DROPEFFECT_NONE);
    // Neither the drag to no window nor the one after Revoke reached the target.
    EXPECT_EQ(target.seen.calls, "");
    EXPECT_TRUE(target.Register(&window));
    RecordingTarget second{format};
    EXPECT_FALSE(second.Register(&window));   // one target per window

    CScrollView plain;
    ASSERT_TRUE(plain.Create(nullptr, "plain", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    COleDropTarget base;
    ASSERT_TRUE(base.Register(&plain));
    // COleDropTarget itself accepts nothing; a derived class has to override the answers before a
    // window takes a drop.
    EXPECT_EQ(DragTo(&plain, CPoint(5, 5), 0), DROPEFFECT_NONE);
    base.Revoke();
    plain.DestroyWindow();
}

// A data source dragged onto a tree control: the drop tells a drag of this process from one of
// another program, and no format above the drop limit is handed over as a block.
TEST_F(ScriptedDrag, ADataSourceDragTellsItsProcessAndRefusesOversizeBlocks)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &window, 1));
    RecordingTarget onTree{format};
    ASSERT_TRUE(onTree.Register(&tree));
    struct Case
    {
        const char* what;
        bool fromAnotherProcess;
        std::size_t bytes;
        // The expected IsFromThisProcess answer; block is the expected size of the global block, 0
        // when it is refused.
        BOOL own;
        SIZE_T block;
    };
    // The limit itself still passes; one byte more gives no block.
    const Case cases[] = {
        {"own drag", false, 4, TRUE, 4},
        {"another program's", true, 4, FALSE, 4},
        {"at the limit", false, platform::kMaxDropBytes, TRUE, platform::kMaxDropBytes},
        {"over the limit", false, platform::kMaxDropBytes + 1, TRUE, 0},
    };
    for (const Case& c : cases) {
        onTree.seen = Seen{};
        COleDataSource source;
        const Bytes payload(c.bytes, 'p');
        source.CacheData(format, payload.data(), payload.size());
        platform::ScriptedDrop drop{&tree, CPoint(5, 5), MK_CONTROL};
        drop.fromAnotherProcess = c.fromAnotherProcess;
        platform::ScriptDrops({drop});
        // The target answers copy whatever the size, so the drag succeeds even over the limit;
        // only the block is withheld.
        EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY) << c.what;
        EXPECT_EQ(onTree.seen.calls, "enter over over drop ") << c.what;
        EXPECT_EQ(onTree.seen.fromThisProcess, c.own) << c.what;
        EXPECT_EQ(onTree.seen.blockSize, c.block) << c.what;
    }
    onTree.Revoke();
    tree.DestroyWindow();
}

} // namespace
