// The process flow diagram's editing state: the modes' starts and resets, the hit tests, port
// highlighting, the cursor of each state, drawing a stream from port to port and applying a
// dragged stream segment. Reconnection and block snap are in pfdreconnect.cpp.
#include "diagrams/pfddiagramdoc.h"

#include "diagrams/vgorthobands.h"
#include "diagrams/vgrubber.h"
#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/EDITACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/SYMCOMP.h"

#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "imports/project_model_editor/objecteditors.h"

#include "platform/msgbox.h"

#include <memory>

namespace {

// Compared with GetPortDirection results beside kPfdFlowIn (1) and kPfdFlowOut (2). A port of this
// direction is lit only when the undirected flag is passed.
constexpr int kUndirected = 0;
// A stream is found within this many units of the point on each side.
constexpr int kStreamPickReach = 2;
// Shown by PickSource and PickSink alike when the chosen port already has a stream.
constexpr const char* kPortTakenText = "Selected port is already taken by another stream.";
constexpr const char* kSameBlockText = "identical source and sink blocks";

int ObjectIdOfComponent(SK_Component* component)
{
    // A component without item info gives 0, so the hit tests below can treat 0 as "nothing found"
    // and no diagram object may use 0 as its id.
    const VL_ItemInfo* info = VL_ItemInfo::Of(component);
    return info ? info->GetObjectId() : 0;
}

bool PointInRect(const RECT& box, POINT q)
{
    // All four edges count as inside, and top is taken as the smaller y. With left 10 and right
    // 20, x = 20 is still in the box.
    return q.x >= box.left && q.x <= box.right && q.y >= box.top && q.y <= box.bottom;
}

bool NoPoint(POINT q)
{
    // The point (-1, -1) means that no pointer position is known. UpdateCursor is called with it
    // right after a pick, and then skips the hit tests.
    return q.x == -1 && q.y == -1;
}

} // namespace

// ---------------------------------------------------------------- resets and starts

void CPFDDoc::ResetStreamMode()
{
    m_common.modeFlag = 0;
    // Assigning a fresh record restores the member defaults, so the tolerance returns to
    // kPfdPortTolerance and not to 0. The pins are not recoloured here: once highlightBlock is
    // cleared, the record no longer tells which block was lit.
    m_draw = PfdStreamDrawing{};
    m_rubberLine->End();
    m_rubberLine->End();
}

void CPFDDoc::ResetReconnect()
{
    // The flag is shared by all modes, so a start that calls this reset must set the flag again
    // afterwards.
    m_common.modeFlag = 0;
    m_reconnect = PfdReconnection{};
    m_rubberLine->End();
    m_rubberLine->End();
}

void CPFDDoc::ResetBlockSnap()
{
    m_common.modeFlag = 0;
    // Forgets the carried block and the stream picked for it. Anything still needed from the
    // record has to be copied out before the reset.
    m_snap = PfdBlockSnap{};
    m_slidingRect->End();
}

void CPFDDoc::BeginStreamMode(const char* name, int type, int streamId)
{
    // The reset has to come first, since it clears both the record and the mode flag that are set
    // below.
    ResetStreamMode();
    // A null name becomes an empty one, because a std::string may not be assigned from a null
    // pointer.
    m_draw.name = name ? name : "";
    m_draw.type = type;
    m_draw.givenId = streamId;
    m_draw.on = 1;
    m_common.modeFlag = 1;
}

void CPFDDoc::StartAddStream()
{
    // One mode at a time: while the flag is set, a further start is ignored without touching the
    // running mode.
    if (m_common.modeFlag)
        return;
    CvlStreamUI editor(m_project.get(), nullptr, 0);
    // A cancelled or invalid edit returns before any state has changed, so no mode has to be
    // undone.
    if (!editor.Edit() || !editor.IsValid())
        return;
    // The mode is entered before OnStreamAdded, which therefore runs with m_draw already holding
    // the new stream's name and type. The given id is 0 here, whereas StartDrawStream passes on
    // the id of its caller.
    BeginStreamMode(editor.ObjectName(), editor.ClassId(), 0);
    OnStreamAdded(dynamic_cast<CvlStream*>(editor.Object()));
}

void CPFDDoc::StartDrawStream(const char* name, int type, int streamId)
{
    if (m_common.modeFlag)
        return;
    BeginStreamMode(name, type, streamId);
}

// ---------------------------------------------------------------- hit tests

SK_Composite* CPFDDoc::ViewRoot()
{
    // The view's root is preferred, with the document's own root as the fallback when there is no
    // view. Callers still check the result for null.
    SK_View* view = GetSingleView();
    return view ? view->GetRoot() : GetRoot();
}

template <typename T>
T* CPFDDoc::FirstOf(SK_Selection* found)
{
    // GetNextComponent advances the position, so the loop needs no step of its own. The first
    // component of type T in list order wins, and a null selection gives nullptr.
    for (POSITION position = found ? found->GetHeadPosition() : nullptr; position;)
        if (auto* component = dynamic_cast<T*>(found->GetNextComponent(position)))
            return component;
    return nullptr;
}

int CPFDDoc::BlockAtPoint(POINT q, int& blockId)
{
    // The id is cleared before the first return, so a caller never reads an old id after a miss.
    // The return value is 1 exactly when the id is not 0.
    blockId = 0;
    SK_Composite* root = ViewRoot();
    if (!root)
        return 0;
    // The selection belongs to this method and is freed on return. The components in it are not,
    // which is why their id is read out here.
    const std::unique_ptr<SK_Selection> found(root->AllContaining(q));
    blockId = ObjectIdOfComponent(FirstOf<SK_SymbolComp>(found.get()));
    return blockId ? 1 : 0;
}

int CPFDDoc::StreamAtPoint(POINT q, int& streamId)
{
    streamId = 0;
    SK_Composite* root = ViewRoot();
    if (!root)
        return 0;
    // A line is too thin to hit exactly, so a small box is tested. For the point (100, 50) it
    // spans 98 to 102 and 48 to 52.
    const RECT box{q.x - kStreamPickReach, q.y - kStreamPickReach, q.x + kStreamPickReach, q.y + kStreamPickReach};
    const std::unique_ptr<SK_Selection> found(root->AllIntersecting(box));
    streamId = ObjectIdOfComponent(FirstOf<SK_LinkComp>(found.get()));
    return streamId ? 1 : 0;
}

void CPFDDoc::HitTest(POINT q, int& streamId, int& blockId)
{
    // The two tests are independent, so a point where a stream meets a block can set both flags.
    // The flags stay in m_common until the next hit test.
    m_common.overBlock = BlockAtPoint(q, blockId);
    m_common.overStream = StreamAtPoint(q, streamId);
}

int CPFDDoc::EngineBlockAtPoint(POINT q, int& blockId)
{
    // Asks the drawing engine for the block, where BlockAtPoint looks through the components on
    // the diagram. The two can therefore differ near a block's edge.
    CPfdDrawing::Id found = 0;
    const int answer = m_drawing->GetIdOfOccupyingBlkOuter(0, q.x, q.y, found);
    // The found id is used only if the engine reports success, otherwise it is replaced by 0.
    blockId = answer ? static_cast<int>(found) : 0;
    return blockId ? 1 : 0;
}

int CPFDDoc::NearestPort(int blockId, POINT q, double tolerance, int& portId) const
{
    // Cleared first, so that the port is 0 if the engine leaves it unset.
    portId = 0;
    return m_drawing->GetIdNearestPort(static_cast<CPfdDrawing::Id>(blockId), q.x, q.y, tolerance, portId);
}

SK_SymbolComp* CPFDDoc::SymbolOfBlock(int blockId)
{
    // Goes from the engine's block to its symbol by position: the block's outer box is fetched and
    // the first symbol within it is taken.
    int left = 0, bottom = 0, right = 0, top = 0;
    SK_Composite* root = ViewRoot();
    if (!root || !m_drawing->GetBlockOutsideInfo(static_cast<CPfdDrawing::Id>(blockId), left, bottom, right, top))
        return nullptr;
    // The engine reports left, bottom, right, top, but RECT is filled as left, top, right, bottom,
    // hence the changed order.
    const std::unique_ptr<SK_Selection> found(root->AllWithin(RECT{left, top, right, bottom}));
    return FirstOf<SK_SymbolComp>(found.get());
}

void CPFDDoc::StreamsInBox(POINT centre, int width, int height, int& count, std::vector<int>& ids)
{
    ids.clear();
    SK_Composite* root = ViewRoot();
    // Integer division rounds the halves down: a width of 101 reaches 50 units to each side.
    const RECT box{centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
    const std::unique_ptr<SK_Selection> found(root ? root->AllIntersecting(box) : nullptr);
    for (POSITION position = found ? found->GetHeadPosition() : nullptr; position;) {
        SK_Component* component = found->GetNextComponent(position);
        // Links without an object id are left out, so count is the number of streams that can be
        // looked up by id.
        if (dynamic_cast<SK_LinkComp*>(component) && ObjectIdOfComponent(component))
            ids.push_back(ObjectIdOfComponent(component));
    }
    count = static_cast<int>(ids.size());
}

// ---------------------------------------------------------------- port highlighting

void CPFDDoc::HighlightFreePorts(SK_SymbolComp* symbol, int outlets, int inlets, int undirected)
{
    // Turns green the pins that have no stream and whose direction is asked for. The three flags
    // are separate filters, so several directions can be lit in one call.
    const int blockId = ObjectIdOfComponent(symbol);
    if (!symbol || !blockId)
        return;
    auto* free = new SK_CompList;
    for (POSITION position = symbol->GetHeadPosition(); position;) {
        auto* pin = dynamic_cast<SK_PinComp*>(symbol->GetNext(position));
        const VL_ItemInfo* info = VL_ItemInfo::Of(pin);
        if (!info)
            continue;
        // The kind stored in a pin's item info serves as its port number in the engine.
        const int port = info->GetKind();
        CPfdDrawing::Id attached = 0;
        // A port with a stream attached is skipped, since it cannot take another one.
        if (m_drawing->StreamAttachedToPort(static_cast<CPfdDrawing::Id>(blockId), port, attached))
            continue;
        const int direction = GetPortDirection(blockId, port);
        if ((outlets && direction == kPfdFlowOut) || (inlets && direction == kPfdFlowIn) || (undirected && direction == kUndirected))
            free->AddTail(pin);
    }
    // With no pin to colour there is no action to hand the list to, so it is deleted here.
    if (free->IsEmpty()) {
        delete free;
        return;
    }
    Execute(new SK_ColorAct(free, SK_Document::GetSharedCatalog()->GetColor(0, 255, 0), SK_ColorAct::kForeground));
}

void CPFDDoc::UnhighlightBlock(int blockId)
{
    // Paints every pin of the block black, lit or not, so it needs no record of which pins were
    // green. An id without a symbol does nothing.
    auto* symbol = dynamic_cast<SK_SymbolComp*>(FindComponentByObjectId(static_cast<DWORD_PTR>(blockId)));
    if (!symbol)
        return;
    auto* pins = new SK_CompList;
    for (POSITION position = symbol->GetHeadPosition(); position;)
        if (auto* pin = dynamic_cast<SK_PinComp*>(symbol->GetNext(position)))
            pins->AddTail(pin);
    if (pins->IsEmpty()) {
        delete pins;
        return;
    }
    Execute(new SK_ColorAct(pins, SK_Document::GetSharedCatalog()->GetColor(0, 0, 0), SK_ColorAct::kForeground));
}

void CPFDDoc::HighlightBlockForStream(POINT q)
{
    // While the pointer stays in the box of the lit block nothing is searched or repainted, which
    // keeps pointer moves cheap.
    if (m_draw.highlightShown && PointInRect(m_draw.highlightBox, q))
        return;
    SK_Composite* root = ViewRoot();
    const std::unique_ptr<SK_Selection> found(root ? root->AllContaining(q) : nullptr);
    SK_SymbolComp* symbol = FirstOf<SK_SymbolComp>(found.get());
    // The old block is restored before the new one is lit. In the other order, a block found again
    // would lose its fresh colour.
    if (m_draw.highlightShown)
        UnhighlightBlock(m_draw.highlightBlock);
    m_draw.highlightShown = 0;
    if (!symbol)
        return;
    // The flags follow the progress of the drawing: before the source is picked they are 1, 0 and
    // outlets light up, afterwards 0, 1 and inlets do.
    HighlightFreePorts(symbol, !m_draw.sourcePicked, m_draw.sourcePicked, 0);
    const CRect bounds = symbol->GetBounds();
    m_draw.highlightBox = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
    m_draw.highlightBlock = ObjectIdOfComponent(symbol);
    // Set even if the block had no free port to light, so the box test above also spares a
    // repeated search there.
    m_draw.highlightShown = 1;
}

void CPFDDoc::HighlightHoveredBlock(POINT q)
{
    if (m_reconnect.hoverShown && PointInRect(m_reconnect.hoveredBox, q))
        return;
    int blockId = 0;
    EngineBlockAtPoint(q, blockId);
    SK_SymbolComp* symbol = blockId ? SymbolOfBlock(blockId) : nullptr;
    // The engine knows a block here but no symbol was found for it. The present highlight is kept,
    // and the next pointer move tries again.
    if (blockId && !symbol)
        return;
    if (m_reconnect.hoverShown)
        UnhighlightBlock(m_reconnect.hoveredBlock);
    m_reconnect.hoverShown = 0;
    if (!symbol)
        return;
    // A moved source end needs an outlet and a moved sink end an inlet, so the moving flags serve
    // directly as the filter.
    HighlightFreePorts(symbol, m_reconnect.movingSource, m_reconnect.movingSink, 0);
    const CRect bounds = symbol->GetBounds();
    m_reconnect.hoveredBox = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
    m_reconnect.hoveredBlock = blockId;
    m_reconnect.hoverShown = 1;
}

// ---------------------------------------------------------------- cursor and anchor

int CPFDDoc::UpdateCursor(POINT q)
{
    // The modes are tested in a fixed order: drawing, block snap, reconnection, then plain
    // connectivity editing. With none of them on, the arrow stays.
    int cursor = kPfdCursorArrow;
    if (m_draw.on) {
        // The cross-hair is shown only between the two picks, while a sink is awaited.
        cursor = m_draw.sourcePicked && !m_draw.sinkPicked ? kPfdCursorPickPort : kPfdCursorPickItem;
    } else if (m_snap.on) {
        // Before the pick, the hand appears only over a block without streams, the same condition
        // under which OnBlockSnapClick accepts a block.
        int blockId = 0, count = 0;
        if (m_snap.blockPicked)
            cursor = kPfdCursorHand;
        else if (NoPoint(q) || !BlockAtPoint(q, blockId) ||
                 m_drawing->StreamsAttachedToBlock(static_cast<CPfdDrawing::Id>(blockId), count))
            cursor = kPfdCursorNotHere;
        else
            cursor = kPfdCursorHand;
    } else if (m_reconnect.on) {
        // The source end is tested before the sink end, as in PickStreamEnd. On a stream so short
        // that both ends are within reach, cursor and click thus agree on the source.
        int streamId = 0;
        if (m_reconnect.streamPicked)
            cursor = m_reconnect.newEndPicked ? kPfdCursorPickItem : kPfdCursorPickPort;
        else if (NoPoint(q) || !StreamAtPoint(q, streamId))
            cursor = kPfdCursorPickItem;
        else if (m_drawing->IsPointNearStreamSource(static_cast<CPfdDrawing::Id>(streamId), q.x, q.y, kPfdStreamEndReach))
            cursor = kPfdCursorSourceEnd;
        else if (m_drawing->IsPointNearStreamSink(static_cast<CPfdDrawing::Id>(streamId), q.x, q.y, kPfdStreamEndReach))
            cursor = kPfdCursorSinkEnd;
        else
            cursor = kPfdCursorNotHere;
    } else if (m_common.editConnectivity) {
        cursor = kPfdCursorPickItem;
    }
    m_cursorId = cursor;
    return cursor;
}

int CPFDDoc::GetBandAnchor(POINT& anchor)
{
    if (m_reconnect.on && m_reconnect.streamPicked && !m_reconnect.newEndPicked) {
        int count = 0;
        int xs[kPfdMaxPathPoints], ys[kPfdMaxPathPoints];
        if (!m_drawing->GetStreamCoords(static_cast<CPfdDrawing::Id>(m_reconnect.streamId), kPfdMaxPathPoints, count, xs, ys) ||
            count < 1)
            return 0;
        // The band runs from the end that stays.
        const int index = m_reconnect.movingSource ? count - 1 : 0;
        // With 4 points, a moving source gives index 3, the sink end, and a moving sink gives
        // index 0.
        anchor = POINT{xs[index], ys[index]};
        return m_reconnect.movingSource || m_reconnect.movingSink ? 1 : 0;
    }
    // A band needs a fixed start, so a source left free of any port gives no anchor. The port's
    // position is read from the engine on each call.
    if (m_draw.on && m_draw.sourcePicked && m_draw.sourceAtPort && !m_draw.sinkPicked) {
        int x = 0, y = 0, direction = 0, side = 0;
        if (!m_drawing->GetOrigPortInfo(static_cast<CPfdDrawing::Id>(m_draw.sourceBlock), m_draw.sourcePort, x, y, direction, side))
            return 0;
        anchor = POINT{x, y};
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- stream drawing

int CPFDDoc::IsStreamPickValid() const
{
    // Without a sink there is nothing to judge yet, so the pick counts as valid.
    if (!m_draw.sinkPicked)
        return 1;
    // Free ends keep block 0. Source block 7 with a free sink passes, as 0 differs from 7 and one
    // end is at a port, but two free ends fail because 0 equals 0.
    return m_draw.sinkBlock != m_draw.sourceBlock && (m_draw.sourceAtPort || m_draw.sinkAtPort) ? 1 : 0;
}

void CPFDDoc::PickSource(POINT q)
{
    // Set before the tests, so a click that hits no port still moves the drawing on to the sink.
    m_draw.sourcePicked = 1;
    int blockId = 0, port = 0;
    if (!BlockAtPoint(q, blockId) || !NearestPort(blockId, q, m_draw.tolerance, port))
        return;   // the source end stays free
    // An occupied port raises abort and leaves sourceAtPort at 0, so the refused port is not
    // recorded.
    if (m_drawing->GetChildStreamId(static_cast<CPfdDrawing::Id>(blockId), port)) {
        AfxMessageBox(kPortTakenText, MB_OK);
        m_draw.abort = 1;
        return;
    }
    m_draw.sourceBlock = blockId;
    m_draw.sourcePort = port;
    m_draw.sourceAtPort = 1;
}

void CPFDDoc::PickSink(POINT q)
{
    m_draw.sinkPicked = 1;
    int blockId = 0, port = 0;
    if (!BlockAtPoint(q, blockId))
        return;   // the sink end stays free
    // A free source has block 0 and blockId is not 0 here, so this matches only a source that was
    // put on this very block.
    if (blockId == m_draw.sourceBlock) {
        AfxMessageBox(kSameBlockText, MB_OK);
        m_draw.abort = 1;
    } else if (!NearestPort(blockId, q, m_draw.tolerance, port)) {
        // Missing the ports of a block leaves the sink free, which is acceptable only if the
        // source is at a port. Otherwise the stream would hang on nothing.
        if (!m_draw.sourceAtPort)
            m_draw.abort = 1;
    } else if (m_drawing->GetChildStreamId(static_cast<CPfdDrawing::Id>(blockId), port)) {
        AfxMessageBox(kPortTakenText, MB_OK);
        m_draw.abort = 1;
    } else {
        m_draw.sinkBlock = blockId;
        m_draw.sinkPort = port;
        m_draw.sinkAtPort = 1;
    }
    UnhighlightBlock(blockId);
}

void CPFDDoc::CompleteStream()
{
    // IsStreamPickValid also returns 1 while the sink is missing, so sinkPicked has to be tested
    // separately.
    if (m_draw.on && IsStreamPickValid() && m_draw.sinkPicked) {
        const std::unique_ptr<CvlStream> stream = OpenStream(m_draw.name.c_str(), m_draw.type);
        if (stream && stream->IsValid()) {
            // Both ends are tried before the change is announced, so OnStreamChanged runs once for
            // the stream, and not at all if neither end was connected.
            int connected = 0;
            if (m_draw.sourceAtPort && ConnectStreamEnd(stream.get(), kPfdSourceEnd, m_draw.sourceBlock, m_draw.sourcePort))
                connected = 1;
            if (m_draw.sinkAtPort && ConnectStreamEnd(stream.get(), kPfdSinkEnd, m_draw.sinkBlock, m_draw.sinkPort))
                connected = 1;
            if (connected)
                OnStreamChanged(stream.get());
        }
    }
    // Reached on every path, so the mode ends whether or not a stream was connected.
    ResetStreamMode();
}

// ---------------------------------------------------------------- segment drag

int CPFDDoc::ApplyDraggedPath(int streamId, int count, const POINT* points)
{
    // The room is checked before anything is taken away, so a path that does not fit leaves
    // the stream as it was.
    if (count < 1 || count > kPfdMaxPathPoints || !points)
        return 0;
    const auto id = static_cast<CPfdDrawing::Id>(streamId);
    int oldCount = 0;
    int xs[kPfdMaxPathPoints], ys[kPfdMaxPathPoints];
    // The call checks that the engine knows the stream. The old coordinates are not used, and the
    // arrays are refilled with the new path below.
    if (!m_drawing->GetStreamCoords(id, kPfdMaxPathPoints, oldCount, xs, ys))
        return 0;
    CString text;
    // Name and type are read before the component is deleted, because the redrawn stream and its
    // tag need them.
    GetItemName(streamId, text);
    const int type = m_drawing->GetStreamType(id);
    if (SK_Component* component = FindComponentByObjectId(static_cast<DWORD_PTR>(streamId))) {
        Execute(new SK_DeleteAct(new SK_CompList(component)));
        FreeRoute(streamId);
    }
    for (int i = 0; i < count; ++i) {
        // The count was checked against kPfdMaxPathPoints above, so the copy stays within the
        // arrays.
        xs[i] = points[i].x;
        ys[i] = points[i].y;
    }
    // The same path goes to the engine, to the drawn component and to the stored line. If one of
    // them is left out, they disagree about the stream's course.
    m_drawing->UpdateStreamPath(id, count, xs, ys);
    AddStreamComponent(streamId, GetStreamColor(type), count, xs, ys, text);
    const std::string lineName = StreamLineName(streamId);
    // The line is stored under its own name if it has one, otherwise under the item's text.
    StoreStreamLine(lineName.empty() ? text.c_str() : lineName.c_str(), type, count, xs, ys);
    int tagX = 0, tagY = 0;
    m_routing->PlaceTag(count, xs, ys, text.GetLength(), m_streamTagSize, &tagX, &tagY, false, false);
    // The old tag is removed before its successor is added. DeleteTag is given the stream's id,
    // while AddTag takes the tag's own id, which is offset by kTagIdOffset.
    DeleteTag(streamId);
    AddTag(streamId + kTagIdOffset, GetStreamColor(type), tagX, tagY, kStreamTagSize, text);
    return 1;
}
