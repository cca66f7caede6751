// Connectivity editing of the process flow diagram: edit connectivity, moving one end of a stream
// to another port (with the stream dimmed meanwhile) and dropping a free block into a stream,
// which splits it in two at the block.
#include "diagrams/pfddiagramdoc.h"

#include "diagrams/vgrubber.h"
#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRAPHIC.h"

#include "imports/project_model/stream.h"

#include "platform/msgbox.h"

#include <algorithm>
#include <memory>

namespace {

// Taken off each colour channel, on a scale of 0 to 255.
constexpr int kDimStep = 64;
// The second half of a split stream gets this type whatever the type of the first half, and its
// unique name is made for the same type.
constexpr int kSplitStreamType = 3305;
constexpr const char* kNoSnapStreamText = "No stream was selected for the block snap.";
constexpr const char* kManySnapStreamsText = "Only one stream can be selected for the block snap.";

BYTE Dimmed(int channel)
{
    // A channel of 200 becomes 136, and one of 40 becomes 0. Without the lower bound, 40 - 64 =
    // -24 would wrap to 232 in the BYTE and brighten the stream.
    return static_cast<BYTE>(std::max(channel - kDimStep, 0));
}

} // namespace

// ---------------------------------------------------------------- edit connectivity

void CPFDDoc::StartEditConnectivity()
{
    if (m_common.modeFlag)
        return;
    // This field is in m_common, so the two resets below leave it set.
    m_common.editConnectivity = 1;
    ResetReconnect();
    ResetBlockSnap();
    // Both resets clear the mode flag, so it has to be set after them.
    m_common.modeFlag = 1;
}

void CPFDDoc::EnterReconnectFromHover()
{
    // Starts without a stream: the next click goes to PickStreamEnd. The fields are set after the
    // reset, which would clear them.
    ResetReconnect();
    m_reconnect.fromEditConnectivity = 1;
    m_reconnect.on = 1;
    m_common.modeFlag = 1;
    // No stream is picked yet, so with no pointer position this gives the pick-item cursor.
    UpdateCursor(POINT{-1, -1});
}

void CPFDDoc::EnterBlockSnapFromHover()
{
    // Clears any earlier pick, so the first click in the mode chooses the block and the second one
    // the stream.
    ResetBlockSnap();
    m_snap.on = 1;
    m_common.modeFlag = 1;
}

// ---------------------------------------------------------------- reconnection

void CPFDDoc::DimStream(int streamId)
{
    // The new colour is worked out from the component's present one, so a second call would darken
    // the stream further. RestoreStream gets the proper colour back by drawing the stream anew.
    SK_Component* stream = FindComponentByObjectId(static_cast<DWORD_PTR>(streamId));
    const COLORREF* color = stream ? stream->GetForegroundColor() : nullptr;
    if (!color)
        return;
    COLORREF* dimmed = SK_Document::GetSharedCatalog()->GetColor(Dimmed(GetRValue(*color)), Dimmed(GetGValue(*color)),
                                                                   Dimmed(GetBValue(*color)));
    Execute(new SK_ColorAct(new SK_CompList(stream), dimmed, SK_ColorAct::kForeground));
}

void CPFDDoc::StartReconnect(int streamId, int sourceEnd)
{
    // Enters the mode with the stream and its moving end already known, so the first click goes
    // straight to PickNewEnd.
    ResetReconnect();
    m_reconnect.on = 1;
    m_common.modeFlag = 1;
    CPfdDrawing::Id sourceBlock = 0, sinkBlock = 0;
    int sourcePort = 0, sinkPort = 0;
    const bool known = m_drawing->GetStreamPorts(static_cast<CPfdDrawing::Id>(streamId), sourceBlock, sourcePort, sinkBlock, sinkPort);
    if (known) {
        // Both old ends are kept, because PickNewEnd copies the one that stays into the new pair.
        m_reconnect.oldSourceBlock = static_cast<int>(sourceBlock);
        m_reconnect.oldSourcePort = sourcePort;
        m_reconnect.oldSinkBlock = static_cast<int>(sinkBlock);
        m_reconnect.oldSinkPort = sinkPort;
        m_reconnect.streamId = streamId;
        m_reconnect.shortStream = m_drawing->IsShortStream(static_cast<CPfdDrawing::Id>(streamId));
        // Exactly one of the two flags is set, and it decides which end is disconnected, which
        // ports light up and where the band starts.
        m_reconnect.movingSource = sourceEnd ? 1 : 0;
        m_reconnect.movingSink = sourceEnd ? 0 : 1;
        m_reconnect.type = m_drawing->GetStreamType(static_cast<CPfdDrawing::Id>(streamId));
        CString name;
        GetItemName(streamId, name);
        m_reconnect.name = name.str();
        DimStream(streamId);
    }
    // Without a name the stream could not be opened from the project later on. The abort takes
    // effect at the next click, when OnReconnectClick ends the mode.
    if (!known || m_reconnect.name.empty())
        m_reconnect.abort = 1;
    m_reconnect.streamPicked = 1;
    UpdateCursor(POINT{-1, -1});
}

void CPFDDoc::PickStreamEnd(POINT q)
{
    int streamId = 0;
    if (!StreamAtPoint(q, streamId)) {
        // A click that misses every stream ends the mode: OnReconnectClick sees the abort, and
        // since streamId is still 0, RestoreStream does nothing.
        m_reconnect.streamPicked = 1;
        m_reconnect.abort = 1;
        UpdateCursor(POINT{-1, -1});
        return;
    }
    const auto id = static_cast<CPfdDrawing::Id>(streamId);
    CPfdDrawing::Id sourceBlock = 0, sinkBlock = 0;
    int sourcePort = 0, sinkPort = 0;
    if (m_drawing->GetStreamPorts(id, sourceBlock, sourcePort, sinkBlock, sinkPort)) {
        m_reconnect.oldSourceBlock = static_cast<int>(sourceBlock);
        m_reconnect.oldSourcePort = sourcePort;
        m_reconnect.oldSinkBlock = static_cast<int>(sinkBlock);
        m_reconnect.oldSinkPort = sinkPort;
        m_reconnect.streamId = streamId;
        m_reconnect.shortStream = m_drawing->IsShortStream(id);
        // The source is tested first and wins if both ends are within reach of the click.
        if (m_drawing->IsPointNearStreamSource(id, q.x, q.y, kPfdStreamEndReach))
            m_reconnect.movingSource = 1;
        else if (m_drawing->IsPointNearStreamSink(id, q.x, q.y, kPfdStreamEndReach))
            m_reconnect.movingSink = 1;
        m_reconnect.type = m_drawing->GetStreamType(id);
        CString name;
        GetItemName(streamId, name);
        m_reconnect.name = name.str();
        // A click on the middle of a stream sets neither flag, so streamPicked stays 0 and the
        // stream is not dimmed. OnReconnectClick then falls through to its final reset.
        if (m_reconnect.movingSource || m_reconnect.movingSink) {
            DimStream(streamId);
            m_reconnect.streamPicked = 1;
        }
    }
    UpdateCursor(POINT{-1, -1});
}

void CPFDDoc::PickNewEnd(POINT q)
{
    int blockId = 0, port = 0;
    // The block comes from the engine, as it does in HighlightHoveredBlock, so a click reaches the
    // block whose ports are lit.
    if (EngineBlockAtPoint(q, blockId) && NearestPort(blockId, q, m_reconnect.tolerance, port)) {
        m_reconnect.newEndAtPort = 1;
        const int direction = GetPortDirection(blockId, port);
        if (m_reconnect.movingSource) {
            m_reconnect.newSourceBlock = blockId;
            m_reconnect.newSourcePort = port;
            // The end that stays is copied over, so the new pair describes the whole stream.
            m_reconnect.newSinkBlock = m_reconnect.oldSinkBlock;
            m_reconnect.newSinkPort = m_reconnect.oldSinkPort;
            // A source must leave through an outlet. A port of any other direction cancels the
            // move, and the stream is restored.
            if (direction != kPfdFlowOut)
                m_reconnect.abort = 1;
        } else {
            m_reconnect.newSourceBlock = m_reconnect.oldSourceBlock;
            m_reconnect.newSourcePort = m_reconnect.oldSourcePort;
            m_reconnect.newSinkBlock = blockId;
            m_reconnect.newSinkPort = port;
            // The mirrored rule for a moved sink: it must enter through an inlet.
            if (direction != kPfdFlowIn)
                m_reconnect.abort = 1;
        }
    } else if (m_reconnect.shortStream) {
        // Away from any port the end of a stream is normally left free, but for a short stream
        // this cancels the move.
        m_reconnect.abort = 1;
    }
    SetCursorId(kPfdCursorArrow);
    // Set even after an abort or a miss, so one click completes this step either way.
    m_reconnect.newEndPicked = 1;
}

int CPFDDoc::OnReconnectClick(POINT q)
{
    // Copied first, because ResetReconnect clears the record and the block's pins must still be
    // turned back to black.
    const int hovered = m_reconnect.hoveredBlock;
    // One click does one step. The else keeps the click that picks the stream's end from placing
    // it as well.
    if (!m_reconnect.streamPicked)
        PickStreamEnd(q);
    else if (!m_reconnect.newEndPicked)
        PickNewEnd(q);
    if (m_reconnect.abort) {
        // Must precede the reset, which clears the stream's id and would leave the stream dimmed.
        RestoreStream(m_reconnect.streamId);
        UnhighlightBlock(hovered);
        ResetReconnect();
        return 1;
    }
    if (m_reconnect.streamPicked && !m_reconnect.newEndPicked)
        return 0;   // the stream's end is picked; the next click places it
    if (m_reconnect.newEndPicked)
        ApplyReconnect();
    UnhighlightBlock(hovered);
    ResetReconnect();
    return 1;
}

void CPFDDoc::ApplyReconnect()
{
    if (!m_reconnect.on)
        return;
    const std::unique_ptr<CvlStream> stream = OpenStream(m_reconnect.name.c_str(), m_reconnect.type);
    if (!stream || !stream->IsValid())
        return;
    // The old end is released before the new one is connected. The other end is not touched.
    if (m_reconnect.movingSource)
        DisconnectStreamSource(stream.get());
    else
        DisconnectStreamSink(stream.get());
    // Without a port nothing is connected, and the stream keeps a free end where it was
    // disconnected.
    if (m_reconnect.newEndAtPort) {
        if (m_reconnect.movingSource && m_reconnect.newSourceBlock && m_reconnect.newSourcePort)
            ConnectStreamEnd(stream.get(), kPfdSourceEnd, m_reconnect.newSourceBlock, m_reconnect.newSourcePort);
        else if (m_reconnect.movingSink && m_reconnect.newSinkBlock && m_reconnect.newSinkPort)
            ConnectStreamEnd(stream.get(), kPfdSinkEnd, m_reconnect.newSinkBlock, m_reconnect.newSinkPort);
    }
    // Announced in both cases, since the disconnection alone already changes the stream.
    OnStreamChanged(stream.get());
}

// The stream is drawn anew from the project model, in its own colour again.
void CPFDDoc::RestoreStream(int streamId)
{
    // The id is 0 when the reconnection was aborted before any stream was known.
    if (!streamId)
        return;
    // Name, type and the stream itself are fetched before RemoveStream takes the item off the
    // diagram. It is then added again under the same id.
    CString name;
    GetItemName(streamId, name);
    const int type = m_drawing->GetStreamType(static_cast<CPfdDrawing::Id>(streamId));
    const std::unique_ptr<CvlStream> stream = OpenStream(name, type);
    RemoveStream(streamId);
    if (stream && stream->IsValid())
        AddStream(stream.get(), streamId);
}

// ---------------------------------------------------------------- block snap

int CPFDDoc::OnBlockSnapClick(POINT q)
{
    // A return of 0 tells the caller that the click was not used here, so it may serve another
    // purpose.
    if (!m_snap.on) {
        ResetBlockSnap();
        return 0;
    }
    int result = 0;
    if (!m_snap.blockPicked) {
        int blockId = 0, count = 0;
        // Only a block without streams can be dropped into one.
        if (BlockAtPoint(q, blockId) && !m_drawing->StreamsAttachedToBlock(static_cast<CPfdDrawing::Id>(blockId), count)) {
            // Only a free block is recorded, and the result tells the caller whether this first
            // click picked one.
            m_snap.blockId = blockId;
            result = 1;
        }
        m_snap.blockPicked = 1;
        return result;
    }
    // Only a stream split here counts as the click handled; otherwise the click goes on.
    if (!m_snap.done && PickSnapStream(q)) {
        // The stream is chosen before the block moves. The move must precede the split, which
        // measures port distances from the block's new place.
        MoveSnappedBlock(q);
        result = SplitSnappedStream();
    }
    m_snap.done = 1;
    ResetBlockSnap();
    return result;
}

int CPFDDoc::PickSnapStream(POINT q)
{
    int cx = 0, cy = 0, width = 0, height = 0, count = 0;
    // Only the size matters here: the search box is as large as the block and centred on the
    // click. A block of 80 by 40 dropped at (200, 100) searches 160 to 240 and 80 to 120.
    m_drawing->GetBlockInfo(static_cast<CPfdDrawing::Id>(m_snap.blockId), cx, cy, width, height);
    std::vector<int> ids;
    StreamsInBox(q, width, height, count, ids);
    if (count == 0) {
        AfxMessageBox(kNoSnapStreamText, MB_OK);
        return 0;
    }
    if (count > 1) {
        AfxMessageBox(kManySnapStreamsText, MB_OK);
        return 0;
    }
    // Exactly one stream is left at this point, so front() is valid and the choice is clear.
    m_snap.streamId = ids.front();
    CString name;
    GetItemName(m_snap.streamId, name);
    m_snap.name = name.str();
    m_snap.streamPicked = 1;
    return 1;
}

void CPFDDoc::MoveSnappedBlock(POINT q)
{
    const int blockId = m_snap.blockId;
    int cx = q.x, cy = q.y, width = 0, height = 0;
    // The engine moves first, and its position is then read back, so the drawn block follows the
    // engine's centre even if that differs from the click.
    MoveBlockInEngine(blockId, cx, cy);
    m_drawing->GetBlockInfo(static_cast<CPfdDrawing::Id>(blockId), cx, cy, width, height);
    SK_Component* block = FindComponentByObjectId(static_cast<DWORD_PTR>(blockId));
    if (!block)
        return;
    CRect bounds;
    block->GetGraphic()->GetBoundsRect(bounds);
    // The shift runs from the drawn centre to the engine's. Bounds of 100 to 180 have their centre
    // at 140, so a cx of 200 gives dx = 60. Dividing by 2.0f keeps half units.
    const float dx = static_cast<float>(cx) - (bounds.left + bounds.right) / 2.0f;
    const float dy = static_cast<float>(cy) - (bounds.top + bounds.bottom) / 2.0f;
    Execute(new SK_MoveAct(new SK_CompList(block), dx, dy));
    // The tag has its own id and is not part of the block, so it is moved by the same amount to
    // keep its place beside it.
    if (SK_Component* tag = FindComponentByObjectId(static_cast<DWORD_PTR>(blockId + kTagIdOffset)))
        Execute(new SK_MoveAct(new SK_CompList(tag), dx, dy));
    const VL_ItemInfo* info = VL_ItemInfo::Of(block);
    // Positions are stored by name, so a block without one is moved but not stored.
    if (info && !info->Name().IsEmpty())
        StoreBlockPosition(info->Name(), cx, cy, width, height);
}

int CPFDDoc::SplitSnappedStream()
{
    CPfdDrawing::Id sourceBlock = 0, sinkBlock = 0;
    int sourcePort = 0, sinkPort = 0;
    if (!m_drawing->GetStreamPorts(static_cast<CPfdDrawing::Id>(m_snap.streamId), sourceBlock, sourcePort, sinkBlock, sinkPort) ||
        !sourceBlock || !sourcePort || !sinkBlock || !sinkPort)
        return 0;   // the block is moved, but a stream with a free end is not split
    int inlet = 0, outlet = 0;
    // The ports are chosen before the stream is touched, so a block lacking a suitable inlet or
    // outlet leaves the stream whole.
    if (!FindNearestPorts(static_cast<int>(sourceBlock), sourcePort, static_cast<int>(sinkBlock), sinkPort, m_snap.blockId,
                          inlet, outlet))
        return 0;
    const int type = m_drawing->GetStreamType(static_cast<CPfdDrawing::Id>(m_snap.streamId));
    const std::unique_ptr<CvlStream> stream = OpenStream(m_snap.name.c_str(), type);
    if (!stream || !stream->IsValid())
        return 0;
    // A stream from A to B split at C now runs from A to C, and the new stream made below runs
    // from C to B. Disconnecting first also frees the port at B that the new stream takes over.
    DisconnectStreamSink(stream.get());
    ConnectSinkToFreeInlet(stream.get(), m_snap.blockId, inlet);
    OnStreamChanged(stream.get());
    // The new name is derived from the old one but made unique, because streams are opened by name
    // and type.
    const CString split = MakeUniqueStreamName(m_snap.name.c_str(), kSplitStreamType);
    CreateSplitStream(split, kSplitStreamType, m_snap.blockId, outlet, static_cast<int>(sinkBlock), sinkPort, m_snap.name.c_str());
    return 1;
}

int CPFDDoc::FindNearestPorts(int sourceBlock, int sourcePort, int sinkBlock, int sinkPort, int blockId, int& inlet, int& outlet)
{
    // Finds the inlet nearest to the stream's source and the outlet nearest to its sink. Whether a
    // port is taken is not tested, as OnBlockSnapClick records only a block without streams.
    inlet = outlet = 0;
    const auto block = static_cast<CPfdDrawing::Id>(blockId);
    const int ports = m_drawing->NumBlkPorts(block);
    if (ports <= 0)
        return 0;
    int left = 0, width = 0, top = 0, height = 0;
    m_drawing->GetMasterGroupRanges(left, width, top, height);
    // Width plus height of the whole drawing is the starting limit. In a drawing of 1000 by 600, a
    // port is considered only at a distance below 1600.
    double bestInlet = width + height, bestOutlet = width + height;
    for (int i = 0; i < ports; ++i) {
        const int port = m_drawing->BlkPortID(block, i);
        const int direction = GetPortDirection(blockId, port);
        double distance = 0;
        // The comparison is strict, so of two equally near ports the first in the engine's order
        // is kept. A port whose distance cannot be obtained is passed over.
        if (direction == kPfdFlowIn &&
            m_drawing->GetDistBetweenTwoPorts(block, port, static_cast<CPfdDrawing::Id>(sourceBlock), sourcePort, distance) &&
            distance < bestInlet) {
            bestInlet = distance;
            inlet = port;
        } else if (direction == kPfdFlowOut &&
                   m_drawing->GetDistBetweenTwoPorts(block, port, static_cast<CPfdDrawing::Id>(sinkBlock), sinkPort, distance) &&
                   distance < bestOutlet) {
            bestOutlet = distance;
            outlet = port;
        }
    }
    // Both ports are needed, as each half of the split stream uses one. A block with inlets alone
    // gives 0.
    return inlet && outlet ? 1 : 0;
}
