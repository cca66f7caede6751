// Editing the process flow diagram with the mouse in an offscreen view: drawing a stream from
// port to port with its rules and messages, the port highlighting and snapping of the rubber line,
// dragging a stream segment, reconnecting a stream end and dropping a free block into a stream.
#include "tests/diagrams/pfd_fixture.h"

#include "diagrams/pfdview.h"
#include "diagrams/vgrubber.h"
#include "tests/platform/qt_test_env.h"

#include "platform/msgbox.h"

namespace pfdediting_test {

using pfddiagramdoc_test::Path;
using pfddiagramdoc_test::PfdDocTest;

// NewStream creates its streams with this type, and End opens a stream with it unless told
// otherwise.
constexpr int kStreamType = 3105;
// The stream that a block snap adds is opened with this type and not with kStreamType, which is
// why End takes the type as a parameter.
constexpr int kSplitType = 3305;
// Blocks by the order they are filled in, and the stream between the pumps.
constexpr int kPump1 = 1, kPump2 = 2, kVessel = 3;
// Holds for the stream as first filled. A test that goes on after reconnecting S looks its id up
// by name again.
constexpr int kStreamS = CPFDDoc::kFirstStreamId;
// Ports of the pump and of the vessel.
constexpr int kSuction = 1, kDischarge = 2, kFeed = 1, kLiquid = 3;
// In logical coordinates, like the other points of these tests; Send turns them into device ones.
// It has to stay clear of the blocks and streams, because the tests use it for clicks that hit
// nothing.
constexpr POINT kEmpty{900, 40};

// Mouse messages go to the view, and the results are read from three places: the mode state of the
// document, the path in the engine and the stream ends and lines stored in the project. Points are
// mostly worked out from the drawing as it stands, so a test does not depend on the exact route
// the engine chose.
class PfdEditingTest : public PfdDocTest
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Set before a view exists, so that each test draws and converts its points at the same
        // resolution.
        platform::SetScreenDpi(96);
        PfdDocTest::SetUp();
        Component("P-1", "PUMP.dwg", 100, 200);
        Component("P-2", "PUMP.dwg", 400, 200);
        Component("V-1", "VESSEL.dwg", 250, 350);
        // S takes the discharge of P-1 and the suction of P-2. The suction of P-1 and the whole
        // vessel stay free, and the tests need them as valid targets and as a block that can be
        // snapped.
        Stream("S", "P-1", "Discharge", "P-2", "Suction");
    }
    std::unique_ptr<VL_View> MakeView() override { return std::make_unique<CPFDView>(); }

    // The plant drawn in a view with a window; with a second pair of pumps and stream T below S.
    CPFDDoc& OpenPlant(bool secondStream = false)
    {
        // The order gives the blocks their ids and must match kPump1, kPump2 and kVessel. The
        // second pair of pumps is therefore appended at the end, where it leaves those three ids
        // alone.
        std::vector<std::string> blocks{"P-1", "P-2", "V-1"}, streams{"S"};
        if (secondStream) {
            Component("P-3", "PUMP.dwg", 100, 250);
            Component("P-4", "PUMP.dwg", 400, 250);
            Stream("T", "P-3", "Discharge", "P-4", "Suction");
            blocks.insert(blocks.end(), {"P-3", "P-4"});
            streams.push_back("T");
        }
        CPFDDoc& doc = Open(CPFDDoc::kProcessFlowDiagram, 0);
        // Mouse messages need a window to go to, so the view gets one here. The diagram is filled
        // only after the view's first update.
        EXPECT_TRUE(view->Create(nullptr, "pfd", WS_VISIBLE, CRect(0, 0, 1000, 600), nullptr, 0));
        view->OnInitialUpdate();
        Fill(blocks, streams);
        return doc;
    }
    // A stream of the project without connections, drawn later.
    void NewStream(const char* name)
    {
        // The last argument creates the stream in the project. End leaves it out, because it opens
        // a stream that exists.
        CvlStream stream(name, kStreamType, m_project.get(), 1);
        // A fatal check in a helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(stream.SetLineName(name));
    }

    void Send(UINT message, UINT keys, POINT q)
    {
        // q is a copy, so converting it in place does not change the caller's point. The message
        // carries x in the low word and y in the high word, in device coordinates.
        view->LogicalToDevice(q);
        view->SendMessage(message, keys, MAKELPARAM(q.x, q.y));
    }
    // Without keys this is a hover. A drag has to pass MK_LBUTTON, as the button counts as held
    // only when the message says so.
    void Move(POINT q, UINT keys = 0) { Send(WM_MOUSEMOVE, keys, q); }
    void Click(POINT q)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, q);
        // The release carries no key, since the left button is already up by then. No move is sent
        // before the press, so a test that depends on hovering calls Move first.
        Send(WM_LBUTTONUP, 0, q);
    }

    POINT Centre(int block)
    {
        int cx = 0, cy = 0, w = 0, h = 0;
        // If the block is not found the check fails and the centre is returned as it was
        // initialised, 0, 0.
        EXPECT_TRUE(document->Engine().GetBlockInfo(static_cast<CPfdDrawing::Id>(block), cx, cy, w, h));
        return {cx, cy};
    }
    POINT Port(int block, int port) { return OrigPoint(*document, block, port); }
    // Points on a symbol's outline, where its unfilled box is hit: the vessel's right side 30
    // units from each of its ports, and a pump's bottom side.
    POINT VesselSide()
    {
        const POINT feed = Port(kVessel, kFeed);
        // At this distance a click hits the block but none of its ports, which gives a stream end
        // that stays free.
        return {feed.x + 30, feed.y};
    }
    POINT PumpBottom(int pump)
    {
        const POINT suction = Port(pump, kSuction);
        return {suction.x + 20, suction.y + 15};
    }
    // The middle of the stream's longest segment.
    POINT OnStream(int streamId)
    {
        // The path needs at least two points, because the result is the middle of a segment.
        const Path path = EnginePath(streamId);
        std::size_t best = 0;
        int longest = -1;
        for (std::size_t i = 0; i + 1 < path.xs.size(); ++i) {
            // The segments run along the axes, so one of the two differences is 0 and the sum is
            // the length. For the points (0,0), (100,0), (100,40) the lengths are 100 and 40, and
            // the result is (50,0). Of equally long segments the first is kept.
            const int length = std::abs(path.xs[i + 1] - path.xs[i]) + std::abs(path.ys[i + 1] - path.ys[i]);
            if (length > longest) {
                longest = length;
                best = i;
            }
        }
        return {(path.xs[best] + path.xs[best + 1]) / 2, (path.ys[best] + path.ys[best + 1]) / 2};
    }
    // A port is recognised by the kind in the pin's item info, which holds the port id. A block
    // that is not found or has no such pin gives null.
    SK_PinComp* Pin(int block, int port)
    {
        auto* symbol = dynamic_cast<SK_SymbolComp*>(document->FindComponentByObjectId(static_cast<DWORD_PTR>(block)));
        // A null symbol gives a null position and skips the loop. GetNext moves the position on,
        // so the loop header has no step.
        for (POSITION position = symbol ? symbol->GetHeadPosition() : nullptr; position;) {
            auto* pin = dynamic_cast<SK_PinComp*>(symbol->GetNext(position));
            const VL_ItemInfo* info = VL_ItemInfo::Of(pin);
            if (info && info->GetKind() == port)
                return pin;
        }
        return nullptr;
    }
    COLORREF PinColor(int block, int port)
    {
        SK_PinComp* pin = Pin(block, port);
        // CLR_INVALID equals no RGB colour, so a missing pin fails a comparison for equality
        // instead of passing as black.
        return pin ? Rgb(pin->GetForegroundColor()) : CLR_INVALID;
    }
    // End 1 is the source and end 2 the sink. The stream is opened anew on each call, and a free
    // end reads as port 0 with an empty block name.
    std::pair<int, std::string> End(const char* stream, int end, int type = kStreamType)
    {
        CvlStream opened(stream, type, m_project.get());
        int port = 0;
        CString block;
        document->GetStreamEnd(&opened, end, port, block);
        return {port, block.str()};
    }
    COLORREF StreamColor(int streamId)
    {
        SK_Component* stream = document->FindComponentByObjectId(static_cast<DWORD_PTR>(streamId));
        return stream ? Rgb(stream->GetForegroundColor()) : CLR_INVALID;
    }
};

// ---------------------------------------------------------------- stream drawing

TEST_F(PfdEditingTest, StreamModeClicksFollowTheConnectionRules)
{
    CPFDDoc& doc = OpenPlant();
    NewStream("N");
    // Takes the place of the real message boxes. The boxes add up over the whole test, hence the
    // counts of 1, 2 and again 2 below.
    velmar_test::ScriptedDialogs dialogs;

    // A source on a port that already has a stream.
    doc.StartDrawStream("N", kStreamType, 0);
    // The answer is queued before the click, because the box opens while the click is being
    // handled.
    dialogs->AnswerNextBox(IDOK);
    Click(Port(kPump1, kDischarge));
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes().back().text, "Selected port is already taken by another stream.");
    // A refused click ends the whole mode, so each of the following cases starts the drawing
    // again.
    EXPECT_FALSE(doc.StreamDrawing().on);
    EXPECT_FALSE(doc.CommonEdit().modeFlag);

    // A sink on the block the source is on.
    doc.StartDrawStream("N", kStreamType, 0);
    // The liquid port is a free outlet, so the source is accepted and only the second click can
    // fail.
    Click(Port(kVessel, kLiquid));
    EXPECT_TRUE(doc.StreamDrawing().sourceAtPort);
    dialogs->AnswerNextBox(IDOK);
    Click(Port(kVessel, kFeed));
    ASSERT_EQ(dialogs->Boxes().size(), 2u);
    EXPECT_EQ(dialogs->Boxes().back().text, "identical source and sink blocks");
    EXPECT_FALSE(doc.StreamDrawing().on);

    // Two clicks in empty space connect nothing.
    doc.StartDrawStream("N", kStreamType, 0);
    Click(kEmpty);
    Click({kEmpty.x + 30, kEmpty.y + 20});
    EXPECT_FALSE(doc.StreamDrawing().on);
    EXPECT_EQ(End("N", 1).second, "");
    EXPECT_EQ(End("N", 2).second, "");
    // Only S is on the diagram: N exists in the project but was not drawn.
    EXPECT_EQ(doc.GetStreamCount(), 1);

    // A source on the vessel 30 units from its nearest port stays free; the sink on the pump's
    // free suction then draws the stream.
    const POINT body = VesselSide();
    int under = 0;
    // Makes sure the point really hits the vessel. A miss would also leave the source free and
    // would hide what is tested here.
    ASSERT_TRUE(doc.BlockAtPoint(body, under));
    ASSERT_EQ(under, kVessel);
    doc.StartDrawStream("N", kStreamType, 0);
    Click(body);
    EXPECT_TRUE(doc.StreamDrawing().sourcePicked);
    EXPECT_FALSE(doc.StreamDrawing().sourceAtPort);
    EXPECT_EQ(doc.UpdateCursor(body), kPfdCursorPickPort);
    Click(Port(kPump1, kSuction));
    EXPECT_FALSE(doc.StreamDrawing().on);
    EXPECT_EQ(End("N", 1), std::make_pair(0, std::string()));
    EXPECT_EQ(End("N", 2), std::make_pair(kSuction, std::string("P-1")));
    int drawn = 0;
    EXPECT_TRUE(doc.FindStreamByName("N", drawn));
    // No box was added since the second case: a free source is accepted without a message.
    EXPECT_EQ(dialogs->Boxes().size(), 2u);
}

// Hovering over a block during the sink pick colours its free inlets green, and the end of the
// rubber line jumps to a port that is near the pointer.
TEST_F(PfdEditingTest, PickingTheSinkShowsTheHoveredBlocksFreeInletsAndSnapsTheLine)
{
    CPFDDoc& doc = OpenPlant();
    NewStream("N");
    doc.StartDrawStream("N", kStreamType, 0);
    Click(Port(kVessel, kLiquid));
    ASSERT_TRUE(doc.StreamDrawing().sourceAtPort);

    Move(PumpBottom(kPump1));
    Move(PumpBottom(kPump1));
    EXPECT_TRUE(doc.RubberLine().IsActive());
    // S leaves P-1 by its discharge, so the suction is the one port here that can take a sink.
    EXPECT_EQ(PinColor(kPump1, kSuction), RGB(0, 255, 0)) << "a free inlet";
    EXPECT_NE(PinColor(kPump1, kDischarge), RGB(0, 255, 0)) << "a taken outlet";

    POINT near = Port(kPump1, kSuction);
    // Six units across and four down: off the port, but near enough to snap to it.
    near.x += 6;
    near.y += 4;
    Move(near);
    POINT snapped = Port(kPump1, kSuction);
    // The rubber line keeps its end in device coordinates, so the port is converted before the two
    // are compared.
    view->LogicalToDevice(snapped);
    EXPECT_EQ(doc.RubberLine().GetEnd().x, snapped.x);
    EXPECT_EQ(doc.RubberLine().GetEnd().y, snapped.y);

    Move(kEmpty);
    // Leaving the block gives the pin its black back, while the drawing mode goes on waiting for a
    // sink.
    EXPECT_EQ(PinColor(kPump1, kSuction), RGB(0, 0, 0));
    EXPECT_EQ(doc.GetCursorId(), kPfdCursorPickPort);
}

// ---------------------------------------------------------------- segment drag

TEST_F(PfdEditingTest, ASegmentDragReplacesAndStoresThePathOnlyWhenMoved)
{
    CPFDDoc& doc = OpenPlant();
    const Path before = EnginePath(kStreamS);
    const std::string line = StoredLine("S");
    ASSERT_FALSE(line.empty());
    const POINT grab = OnStream(kStreamS);

    // A press and a release on the same point start and end a drag, but neither the engine's path
    // nor the stored line may change.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, grab);
    EXPECT_TRUE(doc.SegmentDrag().active);
    Send(WM_LBUTTONUP, 0, grab);
    EXPECT_FALSE(doc.SegmentDrag().active);
    EXPECT_EQ(EnginePath(kStreamS), before);
    EXPECT_EQ(StoredLine("S"), line);

    // The stream's tag is a component of its own, found under the stream's id plus a fixed offset.
    SK_Component* tag = doc.FindComponentByObjectId(kStreamS + CPFDDoc::kTagIdOffset);
    ASSERT_NE(tag, nullptr);
    // Kept as a copy, because the tag is looked up again after the drag and the old pointer is not
    // used any more.
    const CRect tagBefore = tag->GetBounds();
    // The move is vertical, so it shifts the segment only if the longest one is horizontal. It is
    // here, as the two pumps stand side by side.
    const POINT moved{grab.x, grab.y + 40};
    Send(WM_LBUTTONDOWN, MK_LBUTTON, grab);
    Move(moved, MK_LBUTTON);
    Send(WM_LBUTTONUP, 0, moved);
    const Path after = EnginePath(kStreamS);
    EXPECT_NE(after, before);
    EXPECT_NE(std::find(after.ys.begin(), after.ys.end(), moved.y), after.ys.end()) << "the segment runs where it was dropped";
    CString expected;
    // The stored line must be exactly the text made from the engine's new path, so the project and
    // the drawing agree point for point.
    ASSERT_TRUE(FormatStreamPointList(static_cast<int>(after.xs.size()), after.xs.data(), after.ys.data(), 512, expected));
    EXPECT_EQ(StoredLine("S"), expected.str());
    tag = doc.FindComponentByObjectId(kStreamS + CPFDDoc::kTagIdOffset);
    ASSERT_NE(tag, nullptr);
    EXPECT_NE(tag->GetBounds(), tagBefore);
    EXPECT_NE(doc.FindComponentByObjectId(kStreamS), nullptr);
}

// A path that is too long is refused as a whole, with 0 as the result, before the stream on the
// diagram or its stored line is touched.
TEST_F(PfdEditingTest, ADraggedPathOverTheRoomOfAPathKeepsTheStream)
{
    CPFDDoc& doc = OpenPlant();
    const Path before = EnginePath(kStreamS);
    const std::string line = StoredLine("S");
    // One point more than a path may hold. The path is handed over directly, since the mouse would
    // hardly produce one this long.
    std::vector<POINT> tooLong(kPfdMaxPathPoints + 1, POINT{10, 10});
    EXPECT_EQ(doc.ApplyDraggedPath(kStreamS, static_cast<int>(tooLong.size()), tooLong.data()), 0);
    EXPECT_NE(doc.FindComponentByObjectId(kStreamS), nullptr);
    EXPECT_EQ(EnginePath(kStreamS), before);
    EXPECT_EQ(StoredLine("S"), line);
}

// ---------------------------------------------------------------- reconnection

TEST_F(PfdEditingTest, EditConnectivityCursorsFollowWhatIsUnderThePointer)
{
    CPFDDoc& doc = OpenPlant();
    const Path path = EnginePath(kStreamS);
    // The helper below reads the second point from either end, so it needs two points at least.
    ASSERT_GE(path.xs.size(), 2u);
    // Along the stream from its source end, then from its sink end.
    auto along = [&](bool fromSource, int distance) {
        // a is the end that is measured from and b its neighbour, which gives the direction to
        // walk in.
        const std::size_t a = fromSource ? 0 : path.xs.size() - 1, b = fromSource ? 1 : path.xs.size() - 2;
        const int dx = path.xs[b] - path.xs[a], dy = path.ys[b] - path.ys[a];
        const int length = std::abs(dx) + std::abs(dy);
        // The distance must lie within the end segment, as the helper does not turn corners.
        EXPECT_GE(length, distance);
        // From (130,200) towards (380,200), dx is 250 and the length is 250 too, so a distance of
        // 30 gives (160,200).
        return POINT{path.xs[a] + dx * distance / length, path.ys[a] + dy * distance / length};
    };
    doc.StartEditConnectivity();
    struct Case
    {
        const char* where;
        POINT point;
        int cursor;
    };
    // The same stream gives three cursors: one near each end, which can be picked, and a refusal
    // in the middle. Likewise a block can be picked only while no stream is connected to it.
    const Case cases[] = {
        {"30 from the source end", along(true, 30), kPfdCursorSourceEnd},
        {"30 from the sink end", along(false, 30), kPfdCursorSinkEnd},
        {"the middle of the stream", OnStream(kStreamS), kPfdCursorNotHere},
        {"a free block", VesselSide(), kPfdCursorHand},
        {"a block with a stream", PumpBottom(kPump1), kPfdCursorNotHere},
        {"empty space", kEmpty, kPfdCursorPickItem},
    };
    for (const Case& c : cases) {
        // Hovering picks nothing, so the mode is started once for all the cases.
        Move(c.point);
        EXPECT_EQ(doc.GetCursorId(), c.cursor) << c.where;
    }
    // A block with a stream cannot be picked for the block snap: the click passes on.
    Move(PumpBottom(kPump1));
    // Hovering over a block switches the snap on; it is the click that would pick the block.
    ASSERT_TRUE(doc.BlockSnap().on);
    Click(PumpBottom(kPump1));
    EXPECT_FALSE(doc.BlockSnap().on);
    // The refused pick ends only the block snap. Edit connectivity stays on until the click into
    // empty space.
    EXPECT_TRUE(doc.CommonEdit().editConnectivity);
    // A click on nothing ends edit connectivity.
    Click(kEmpty);
    EXPECT_FALSE(doc.CommonEdit().editConnectivity);
}

// The feed of the vessel is an inlet and cannot be the source of a stream. The reconnection is
// given up, and both ends and the colour are as before.
TEST_F(PfdEditingTest, ASourceMovedOntoAnInletIsRedrawnUnchanged)
{
    CPFDDoc& doc = OpenPlant();
    // Remembered before the reconnection starts, because picking the stream changes its colour.
    const COLORREF colour = StreamColor(kStreamS);
    // The second argument is 1 for moving the source and 0 for moving the sink. This is not the
    // numbering of End, where the sink is 2.
    doc.StartReconnect(kStreamS, 1);
    EXPECT_EQ(StreamColor(kStreamS), RGB(0, 191, 0)) << "the picked stream is dimmed";
    EXPECT_EQ(doc.GetCursorId(), kPfdCursorPickPort);
    Click(Port(kVessel, kFeed));
    EXPECT_FALSE(doc.Reconnection().on);
    EXPECT_EQ(StreamColor(kStreamS), colour);
    EXPECT_EQ(End("S", 1), std::make_pair(kDischarge, std::string("P-1")));
    EXPECT_EQ(End("S", 2), std::make_pair(kSuction, std::string("P-2")));
}

TEST_F(PfdEditingTest, ReconnectionMovesAnEndToAPortOrLeavesItFree)
{
    CPFDDoc& doc = OpenPlant();
    // The sink into empty space: that end is free.
    doc.StartReconnect(kStreamS, 0);
    Click(kEmpty);
    EXPECT_EQ(End("S", 2).second, "");
    // Freeing one end must leave the other connected.
    EXPECT_EQ(End("S", 1), std::make_pair(kDischarge, std::string("P-1")));

    // Armed from edit connectivity: a click near the source end picks it, the next click on the
    // vessel's outlet moves it there.
    int streamId = 0;
    // The stream was redrawn with a free sink, so its id and path are read again.
    ASSERT_TRUE(doc.FindStreamByName("S", streamId));
    const Path path = EnginePath(streamId);
    // A path runs from source to sink, so its first point is the source end.
    const POINT source{path.xs.front(), path.ys.front()};
    doc.StartEditConnectivity();
    Move(source);
    // The hover near an end already switches the reconnection on. The click then picks the stream
    // and decides which end moves.
    ASSERT_TRUE(doc.Reconnection().on);
    Click(source);
    EXPECT_TRUE(doc.Reconnection().streamPicked);
    EXPECT_TRUE(doc.Reconnection().movingSource);
    Move(Port(kVessel, kLiquid));
    Click(Port(kVessel, kLiquid));
    EXPECT_EQ(End("S", 1), std::make_pair(kLiquid, std::string("V-1")));
}

// ---------------------------------------------------------------- block snap

TEST_F(PfdEditingTest, AFreeBlockDroppedIntoAStreamSplitsIt)
{
    CPFDDoc& doc = OpenPlant();
    // Taken before the snap, while S still runs straight from pump to pump.
    const POINT drop = OnStream(kStreamS);
    doc.StartEditConnectivity();
    // The hover switches the block snap on and the click picks the vessel, so both are needed, in
    // this order.
    Move(VesselSide());
    Click(VesselSide());
    ASSERT_TRUE(doc.BlockSnap().blockPicked);
    ASSERT_EQ(doc.BlockSnap().blockId, kVessel);
    Move(drop);
    EXPECT_EQ(doc.GetCursorId(), kPfdCursorHand);
    // The picked block follows the pointer as a sliding rectangle until the second click drops it.
    EXPECT_TRUE(doc.SlidingRect().IsActive());
    Click(drop);

    // The block lands with its centre on the drop point, not with its corner.
    EXPECT_EQ(Centre(kVessel).x, drop.x);
    EXPECT_EQ(Centre(kVessel).y, drop.y);
    EXPECT_EQ(End("S", 1), std::make_pair(kDischarge, std::string("P-1")));
    // S keeps its name and its source and now ends at the vessel. The rest of the way to P-2
    // becomes the new stream S_2.
    EXPECT_EQ(End("S", 2), std::make_pair(kFeed, std::string("V-1")));
    CvlStream split("S_2", kSplitType, m_project.get());
    ASSERT_TRUE(split.IsValid());
    const std::pair<int, std::string> from = End("S_2", 1, kSplitType);
    EXPECT_EQ(from.second, "V-1");
    // Which outlet is used is left open; the port only has to be one that flows out.
    EXPECT_EQ(doc.GetPortDirection(kVessel, from.first), kPfdFlowOut);
    EXPECT_EQ(End("S_2", 2, kSplitType), std::make_pair(kSuction, std::string("P-2")));
    CString value;
    split.GetValue("type", value);
    // The new stream refers to the one it was split from twice: by plain name here, and with a
    // leading @ as its base stream.
    EXPECT_EQ(value, "S");
    split.GetValue("Base Stream", value);
    EXPECT_EQ(value, "@S");
    EXPECT_FALSE(doc.BlockSnap().on);
}

TEST_F(PfdEditingTest, ABlockSnapNeedsExactlyOneStreamUnderTheBlock)
{
    CPFDDoc& doc = OpenPlant(true);
    int t = 0;
    ASSERT_TRUE(doc.FindStreamByName("T", t));
    // The two rows of pumps are 50 units apart. A drop halfway between S and T is about 25 from
    // either, so the vessel lies over both.
    const POINT onS = OnStream(kStreamS), onT = OnStream(t);
    velmar_test::ScriptedDialogs dialogs;
    struct Case
    {
        POINT drop;
        const char* message;
    };
    const Case cases[] = {
        {kEmpty, "No stream was selected for the block snap."},
        {POINT{onS.x, (onS.y + onT.y) / 2}, "Only one stream can be selected for the block snap."},
    };
    for (const Case& c : cases) {
        doc.StartEditConnectivity();
        Move(VesselSide());
        Click(VesselSide());
        ASSERT_TRUE(doc.BlockSnap().blockPicked);
        // Queued before the drop, since the message opens during that click.
        dialogs->AnswerNextBox(IDOK);
        Move(c.drop);
        Click(c.drop);
        ASSERT_FALSE(dialogs->Boxes().empty());
        EXPECT_EQ(dialogs->Boxes().back().text, c.message);
        EXPECT_FALSE(doc.BlockSnap().on);
        // A refused snap leaves the project alone: S still ends at P-2 and no S_2 was created.
        EXPECT_EQ(End("S", 2), std::make_pair(kSuction, std::string("P-2")));
        EXPECT_FALSE(CvlStream("S_2", kSplitType, m_project.get()).IsValid());
        // The next case starts edit connectivity afresh.
        doc.ResetReconnect();
        doc.ResetBlockSnap();
        doc.CommonEdit().editConnectivity = 0;
    }
}

} // namespace pfdediting_test
