// Drag and drop between diagram views: the selection dragged to the window's edge leaves the
// view through a (scripted) drag; the keys and the target decide between nothing, a copy and a
// move; a drop on the view it came from moves the selection, one undoable action; another view
// pastes at the drop corner; dropped data that does not fit changes nothing.
#include "diagram_fixtures.h"

#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKITEM.h"
#include "diagram/SLCTION.h"

#include "platform/clipboard.h"
#include "platform/dragdrop.h"
#include "platform/olesrvdoc.h"
#include "platform/scrollview.h"
#include "platform/winapp.h"
#include "resources/cursors.h"
#include "tests/platform/input_events.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A document with a view in a window of its own.
struct Diagram
{
    Diagram()
    {
        document = std::make_unique<SK_Document>();
        EXPECT_TRUE(document->OnNewDocument());
        view = std::make_unique<SK_View>();
        document->AddView(view.get());
        EXPECT_TRUE(view->Create(nullptr, "diagram", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view->OnInitialUpdate();
        view->SetSnapToGrid(0);   // points exactly where the pointer is
    }
    ~Diagram()
    {
        view->GetSelection()->Clear();
        view->DestroyWindow();
        document->GetGlobal()->ClearHistory(nullptr);
        view.reset();
        document.reset();
    }

    int Count() const { return document->GetRoot()->GetCount(); }
    std::size_t Done() const
    {
        SK_ActionList *done = nullptr, *undone = nullptr;
        document->GetGlobal()->GetLists(document->GetRoot(), done, undone);
        return done->size();
    }
    SK_Action* LastDone() const { return document->GetGlobal()->GetLastDone(document->GetRoot()); }
    void Undo() { document->GetGlobal()->Undo(document->GetRoot(), 1); }
    CRect BoundsOf(int index) const
    {
        CRect r;
        document->GetRoot()->GetAt(document->GetRoot()->FindIndex(index))->GetGraphic()->GetBoundsRect(r);
        return r;
    }

    std::unique_ptr<SK_Document> document;
    std::unique_ptr<SK_View> view;
};

class ViewDragDrop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetScreenDpi(96);
        platform::EnsureGuiApplication();
        resources::RegisterProgramCursors();
        source = std::make_unique<Diagram>();
        target = std::make_unique<Diagram>();
        source->document->GetRoot()->AddTail(new SK_RectComp(RECT{40, 40, 80, 70}, nullptr));
        original = source->BoundsOf(0);
    }
    void TearDown() override
    {
        platform::ScriptDrops({});
        target.reset();
        source.reset();
    }

    // Presses on the rectangle's left side and drags it to the window's right edge, where it
    // leaves the view and lands as scripted.
    void DragOut(const platform::ScriptedDrop& drop)
    {
        platform::ScriptDrops({drop});
        velmar_test::MouseUser user(*source->view);
        user.Press(kGrab.x, kGrab.y, now += 1000);
        for (int x = kGrab.x + 5; x <= 395; x += 5)
            user.Move(x, kGrab.y, now += 20, true);
        user.Release(395, kGrab.y, now += 20);
    }

    // The rectangle's corner lands where the drop puts the spot it was grabbed at under the
    // pointer, give or take the last step of the drag, which the feedback had not yet followed
    // when the selection left the window.
    void ExpectNearDropCorner(CPoint corner, CPoint drop) const
    {
        constexpr int kLastStep = 5;
        EXPECT_NEAR(corner.x, drop.x - (kGrab.x - original.left), kLastStep + 1);
        EXPECT_NEAR(corner.y, drop.y - (kGrab.y - original.top), 1);
    }

    static constexpr POINT kGrab{41, 55};   // on the rectangle's left side

    std::unique_ptr<Diagram> source;
    std::unique_ptr<Diagram> target;
    CRect original;
    quint64 now = 10000;
};

TEST_F(ViewDragDrop, TheKeysAndTheTargetDecideBetweenNothingACopyAndAMove)
{
    struct Case
    {
        const char* what;
        DWORD keys;
        bool ownView;
        int sourceCount;
        int targetCount;
    };
    const Case cases[] = {
        {"Ctrl and Shift: nothing", MK_CONTROL | MK_SHIFT, false, 1, 0},
        {"Ctrl: a copy", MK_CONTROL, false, 1, 1},
        {"Alt: a move", MK_ALT, false, 0, 1},
        {"another view: a copy", 0, false, 1, 1},
        {"its own view: a move there", 0, true, 1, 0},
        {"Ctrl on its own view: a copy there", MK_CONTROL, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Diagram& to = c.ownView ? *source : *target;
        DragOut({to.view.get(), CPoint(150, 120), c.keys});
        EXPECT_EQ(source->Count(), c.sourceCount);
        EXPECT_EQ(target->Count(), c.targetCount);
        EXPECT_EQ(source->view->GetMode(), SK_View::kIdle);
        EXPECT_EQ(source->view->GetManipulator(), nullptr);
        EXPECT_EQ(to.view->GetManipulator(), nullptr);   // no feedback left behind
        TearDown();
    }
}

TEST_F(ViewDragDrop, ADropOnItsOwnViewIsOneMoveToTheDropCornerThatUndoes)
{
    DragOut({source->view.get(), CPoint(150, 120), 0});
    ASSERT_EQ(source->Count(), 1);
    ASSERT_EQ(source->Done(), 1u);
    ASSERT_NE(dynamic_cast<SK_MoveAct*>(source->LastDone()), nullptr);
    // The hot spot stays under the pointer: the rectangle was grabbed 20, 15 from its corner.
    ExpectNearDropCorner(source->BoundsOf(0).TopLeft(), CPoint(150, 120));
    EXPECT_EQ(source->BoundsOf(0).Size(), original.Size());
    EXPECT_TRUE(source->view->GetSelection()->GetCount() == 1);
    source->Undo();
    EXPECT_EQ(source->BoundsOf(0), original);
}

TEST_F(ViewDragDrop, AnotherDocumentPastesOnTopAtTheDropCornerAndLeavesTheOriginal)
{
    target->document->GetRoot()->AddTail(new SK_RectComp(RECT{300, 200, 320, 220}, nullptr));
    DragOut({target->view.get(), CPoint(150, 120), 0});
    ASSERT_EQ(target->Count(), 2);
    EXPECT_EQ(target->Done(), 1u);
    EXPECT_NE(dynamic_cast<SK_PasteAct*>(target->LastDone()), nullptr);
    ExpectNearDropCorner(target->BoundsOf(1).TopLeft(), CPoint(150, 120));
    EXPECT_EQ(target->BoundsOf(1).Size(), original.Size());
    // The original stays where it was, untouched.
    EXPECT_EQ(source->BoundsOf(0), original);
    EXPECT_EQ(source->Done(), 0u);
}

TEST_F(ViewDragDrop, ADragOutTakenAsAMoveDeletesTheOriginalsInOneUndoableAction)
{
    DragOut({target->view.get(), CPoint(150, 120), MK_ALT});
    ASSERT_EQ(source->Count(), 0);
    ASSERT_EQ(source->Done(), 1u);
    EXPECT_NE(dynamic_cast<SK_DeleteAct*>(source->LastDone()), nullptr);
    source->Undo();
    ASSERT_EQ(source->Count(), 1);
    EXPECT_EQ(source->BoundsOf(0), original);
}

// A target that offers to take everything as a move and then refuses the drop.
class RefusingTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override { return FALSE; }
};

TEST_F(ViewDragDrop, ARefusedOrMissedDropKeepsTheOriginals)
{
    CScrollView refusing;
    ASSERT_TRUE(refusing.Create(nullptr, "refusing", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    RefusingTarget refusingTarget;
    ASSERT_TRUE(refusingTarget.Register(&refusing));
    DragOut({&refusing, CPoint(50, 50), MK_ALT});
    EXPECT_EQ(source->Count(), 1);
    EXPECT_EQ(source->Done(), 0u);
    DragOut({nullptr, CPoint(50, 50), MK_ALT});
    EXPECT_EQ(source->Count(), 1);
    EXPECT_EQ(source->Done(), 0u);
    EXPECT_EQ(source->BoundsOf(0), original);
    refusingTarget.Revoke();
    refusing.DestroyWindow();
}

// The data a drag of the rectangle offers, with the payload replaced.
COleDataObject Offer(SK_Document* document, const Bytes* payload, const Bytes* descriptor)
{
    auto* list = new SK_CompList;
    list->AddTail(document->GetRoot()->GetHead());
    SK_CompItem item(document, list);
    CPoint offset(0, 0);
    CSize size(40, 30);
    std::unique_ptr<COleDataSource> source(item.OnGetClipboardData(FALSE, &offset, &size));
    if (payload)
        source->CacheData(SK_Document::GetClipboardFormat(), payload->data(), payload->size());
    if (descriptor)
        source->CacheData(SK_View::GetObjectDescriptorFormat(), descriptor->data(), descriptor->size());
    COleDataObject data;
    data.AttachDataSource(*source);
    return data;
}

TEST_F(ViewDragDrop, DroppedDataThatDoesNotFitChangesNothing)
{
    COleDataObject good = Offer(source->document.get(), nullptr, nullptr);
    const Bytes record = *good.GetGlobalData(SK_Document::GetClipboardFormat(), SK_View::kMaxTransferBytes);
    ASSERT_GT(record.size(), 16u);
    Bytes older = record;
    older[4] = 2;
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"garbage", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'd', 'i', 'a', 'g', 'r', 'a', 'm'}},
        {"truncated", Bytes(record.begin(), record.begin() + static_cast<long>(record.size() / 2))},
        {"older form", older},
        {"empty", Bytes{}},
    };
    SK_View& view = *target->view;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COleDataObject data = Offer(source->document.get(), &c.bytes, nullptr);
        ASSERT_EQ(view.OnDragEnter(&data, 0, CPoint(50, 50)), DROPEFFECT_COPY);
        EXPECT_FALSE(view.OnDrop(&data, DROPEFFECT_COPY, CPoint(50, 50)));
        EXPECT_EQ(target->Count(), 0);
        EXPECT_EQ(target->Done(), 0u);
        EXPECT_EQ(view.GetManipulator(), nullptr);
    }
    // Without the private format the view takes nothing at all.
    COleDataObject none;
    EXPECT_EQ(view.OnDragEnter(&none, 0, CPoint(50, 50)), DROPEFFECT_NONE);
    EXPECT_EQ(view.GetManipulator(), nullptr);
}

TEST_F(ViewDragDrop, TheFeedbackHasTheDescribedSizeAndADescriptorThatDoesNotFitCountsAsNone)
{
    SK_View& view = *target->view;
    view.SetZoom(2.0f);
    // 40 x 30 pixels grabbed at (10, 5), in HIMETRIC at 96 dots per inch.
    const Bytes described = platform::WriteObjectDescriptor({SIZE{1058, 794}, POINT{265, 132}});
    COleDataObject data = Offer(source->document.get(), nullptr, &described);
    CSize size, offset;
    EXPECT_TRUE(view.ReadObjectDescriptor(&data, size, offset));
    EXPECT_EQ(size, CSize(1058, 794));
    ASSERT_EQ(view.OnDragEnter(&data, 0, CPoint(100, 100)), DROPEFFECT_COPY);
    // Zoomed by 2: the band is 80 x 60 and its corner 20, 10 up and left of the pointer.
    EXPECT_EQ(view.GetDragSize(), CSize(80, 60));
    EXPECT_EQ(view.GetDragOffset(), CSize(20, 10));
    view.OnDragLeave();
    EXPECT_EQ(view.GetManipulator(), nullptr);
    EXPECT_EQ(view.GetLastDropEffect(), DROPEFFECT_NONE);

    Bytes shortBlock = described;
    shortBlock.resize(platform::kObjectDescriptorFixedBytes - 1);
    COleDataObject broken = Offer(source->document.get(), nullptr, &shortBlock);
    EXPECT_FALSE(view.ReadObjectDescriptor(&broken, size, offset));
    EXPECT_EQ(size, CSize(0, 0));
    EXPECT_EQ(offset, CSize(0, 0));
}

} // namespace
