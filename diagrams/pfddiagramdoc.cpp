// The process flow diagram document: its tables, blocks with their ports and tags, streams,
// removals, block moves, cuts and item hooks. Storage, routes and connectivity are in
// pfdstorage.cpp, pfdroutes.cpp and pfdconnectivity.cpp.
#include "diagrams/pfddiagramdoc.h"

#include "diagrams/vgorthobands.h"
#include "diagrams/vgrubber.h"
#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKVIEW.h"
#include "diagram/STRCTACT.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/Vertcomp.h"

#include "imports/display_name/displaymapper.h"
#include "imports/list/strlist.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CPFDDoc, CVLGrafxDoc)

namespace {

// Action kinds, by their undo texts.
constexpr int kCutKind = 31007;
constexpr int kMoveKind = 31041;
constexpr int kReplaceKind = 31045;

// A block without a symbol.
constexpr int kDefaultBlockWidth = 30;
constexpr int kDefaultBlockHeight = 50;
// Lower bound for the corner read from the project, applied before the engine places the block.
constexpr int kLeastBlockCorner = 10;
constexpr int kTagInset = 2;
constexpr int kFlowLinePenWidth = 2;
constexpr int kPidLinePenWidth = 4;
// Stream types with a colour of their own.
constexpr int kSimulatorStream = 3005;
constexpr int kSimulatorUtilityStream = 3205;
constexpr int kProcessStream = 3105;
constexpr int kUtilityStream = 3305;
constexpr int kMaxAttachedStreams = 256;
constexpr const char* kDisplayNameSlot = "Display Name";
// A component's display key holds its code in its first 14 characters.
constexpr int kDisplayKeyWidth = 14;
// The flow texts as the port table spells them; a port with another text gets direction 0.
constexpr const char* kFlowInText = "In";
constexpr const char* kFlowOutText = "Out";

SK_Catalog* PfdCatalog()
{
    return SK_Document::GetSharedCatalog();
}

COLORREF* CatalogColor(BYTE red, BYTE green, BYTE blue)
{
    return PfdCatalog()->GetColor(red, green, blue);
}

// Moves the component's bounds' top-left onto the point, past the edit gate.
void MoveComponentTo(CPFDDoc& document, SK_Component* component, const CPoint& point)
{
    // The shift is the target less the present corner. A component that already lies there runs no
    // action.
    const CRect bounds = component->GetBounds();
    if (bounds.left != point.x || bounds.top != point.y)
        document.ExecuteAction(new SK_MoveAct(new SK_CompList(component), static_cast<float>(point.x - bounds.left),
                                              static_cast<float>(point.y - bounds.top)));
}

// A document point as the view's client area shows it.
CPoint ClientPoint(SK_View* view, const CPoint& point)
{
    // With the view scrolled by (100,50), document point (120,80) becomes (20,30). Without a view
    // nothing is subtracted.
    const CPoint scroll = view ? view->GetScrollPosition() : CPoint(0, 0);
    return CPoint(point.x - scroll.x, point.y - scroll.y);
}

// 0 stands for a component without item information, and the callers treat it as no item.
int ObjectIdOf(SK_Component* component)
{
    const VL_ItemInfo* info = VL_ItemInfo::Of(component);
    return info ? info->GetObjectId() : 0;
}

} // namespace

// ---------------------------------------------------------------- tables

template <typename T>
void CPFDDoc::Table<T>::Add(T record)
{
    // Room for kTableStep more is made whenever the count is a multiple of it.
    if (static_cast<int>(records.size()) % kTableStep == 0)
        capacity = static_cast<int>(records.size()) + kTableStep;
    // The capacity is a count kept beside the vector and reserves nothing; the vector grows by
    // itself.
    records.push_back(std::move(record));
}

// The last record fills the gap, so the order is not kept and an index held across a removal may
// name another record or none. An index out of range is ignored, which lets callers pass the -1 of
// a failed search straight in.
template <typename T>
void CPFDDoc::Table<T>::RemoveAt(int index)
{
    if (index < 0 || index >= static_cast<int>(records.size()))
        return;
    records[static_cast<std::size_t>(index)] = std::move(records.back());
    records.pop_back();
}

// ---------------------------------------------------------------- life

CPFDDoc::CPFDDoc()
    : m_drawing(std::make_unique<CPfdDrawing>()), m_routing(std::make_unique<RoutingArea>(kRoutingWidth, kRoutingHeight)),
      m_rubberLine(std::make_unique<CVgRubberLine>()), m_slidingRect(std::make_unique<CVgSlidingRect>()),
      m_orthoPoly(std::make_unique<CVgRubberOrthoPoly>())
{
    ResetStreamMode();
    ResetReconnect();
    ResetBlockSnap();
}

// Defined here, where the owned project and rubber bands are complete types, as unique_ptr needs
// to delete them.
CPFDDoc::~CPFDDoc() = default;

// The archive carries nothing. Block positions and routed stream lines are stored when they
// change, through StoreBlockPosition and StoreStreamLine.
void CPFDDoc::Serialize(CArchive&) {}

void CPFDDoc::SetProjectName(const char* name)
{
    // Null is kept as no name at all, which differs from an empty name.
    m_projectName = name ? std::make_unique<std::string>(name) : nullptr;
}

void CPFDDoc::SetScenarioName(const char* name)
{
    m_scenarioName = name ? std::make_unique<std::string>(name) : nullptr;
}

// Runs once the base class has accepted the document. The project object is made only when there
// is none yet; a later call clears the names and keeps the object.
void CPFDDoc::OpenProject()
{
    SetProjectName(nullptr);
    SetScenarioName(nullptr);
    m_userInstance = 0;
    // Asked after the clearing, so that only what a derived document answers reaches the model.
    if (!m_project)
        m_project = std::make_unique<CvlProject>(GetUserInstance(), GetProjectName(), GetScenarioName(), 0, nullptr, nullptr, 0);
}

BOOL CPFDDoc::OnNewDocument()
{
    if (!CVLGrafxDoc::OnNewDocument())
        return FALSE;
    OpenProject();
    return TRUE;
}

BOOL CPFDDoc::OnOpenDocument(LPCTSTR path)
{
    if (!CVLGrafxDoc::OnOpenDocument(path))
        return FALSE;
    OpenProject();
    return TRUE;
}

void CPFDDoc::Execute(SK_Action* action)
{
    ExecuteAction(action);
}

// Answers null for a missing project, a missing name and an object the project does not hold, so
// callers need a single test. The caller owns the result.
std::unique_ptr<CvlProjectObject> CPFDDoc::OpenBlockObject(const char* name) const
{
    if (!m_project || !name || !*name)
        return nullptr;
    auto object = std::make_unique<CvlProjectObject>(name, VL_CLASS_COMPONENT, m_project.get());
    return object->IsValid() ? std::move(object) : nullptr;
}

// Unlike OpenBlockObject this does not check the stream: a result that is not null may still be
// invalid, and the caller has to ask IsValid. With create set to 0 the stream is only looked up.
std::unique_ptr<CvlStream> CPFDDoc::OpenStream(const char* name, int type, int create) const
{
    if (!m_project || !name || !*name)
        return nullptr;
    return std::make_unique<CvlStream>(name, type, m_project.get(), create);
}

// The engine's extent is the document's; the routing area is made at least as large, since a
// block may lie anywhere on the document's pages.
void CPFDDoc::InitializeEngine()
{
    // AddBlock calls this while m_engineToInitialise is set, so the first block placed finds an
    // engine that knows the page size.
    const CSize extent = GetDocSize();
    m_drawing->InitializeDrawing(extent.cx, extent.cy, kEngineGrid);
    // Either side being too small replaces the whole area; the side that was large enough keeps at
    // least its default size. The new area holds no routes, so those remembered from the old one
    // are dropped with it.
    if (extent.cx > m_routing->GetWidth() || extent.cy > m_routing->GetHeight()) {
        m_routing = std::make_unique<RoutingArea>(std::max<int>(extent.cx, kRoutingWidth), std::max<int>(extent.cy, kRoutingHeight));
        m_routes.clear();
    }
    m_engineToInitialise = 0;
}

// ---------------------------------------------------------------- blocks

SK_Component* CPFDDoc::AddBlock(const char* name, int blockId)
{
    // Brings a block of the project into the engine, the block table, the routing area and the
    // drawing, and answers its component. When the project does not know the name, the answer is
    // null and nothing has been changed.
    std::unique_ptr<CvlProjectObject> object = OpenBlockObject(name);
    if (!object)
        return nullptr;
    if (m_engineToInitialise)
        InitializeEngine();
    double px = 0, py = 0;
    object->GetDwgInsertionPoint(m_drawingType, px, py);
    int x = static_cast<int>(px), y = static_cast<int>(py);

    int w = kDefaultBlockWidth, h = kDefaultBlockHeight;
    CString reference, symbolPath;
    std::unique_ptr<SK_Component> component;
    SK_SymbolComp* symbol = nullptr;
    CRect symbolBounds;
    // The symbol's bounds decide the block's size. Without a reference or a symbol path the
    // default 30 by 50 stands and a yellow rectangle is drawn further down.
    if (object->GetDwgReferenceObject(m_drawingType, reference) && GetSymbolPath(reference, symbolPath)) {
        auto made = std::make_unique<SK_SymbolComp>();
        made->LoadSymbol(symbolPath);
        made->GetGraphic()->GetBoundsRect(symbolBounds);
        w = symbolBounds.right - symbolBounds.left;
        h = symbolBounds.bottom - symbolBounds.top;
        // A plain pointer for the port step at the end; component owns the object until it is
        // released to the drawing.
        symbol = made.get();
        component = std::move(made);
    }
    x = std::max(x, kLeastBlockCorner);
    y = std::max(y, kLeastBlockCorner);
    // The engine places blocks by their centre: corner (10,10) with the default size gives
    // (25,35).
    int cx = x + w / 2, cy = y + h / 2;
    if (m_autoPlace)
        m_drawing->AddOptimalBlockToMaster(static_cast<CPfdDrawing::Id>(blockId), cx, cy, w, h);
    else
        m_drawing->AddBlockToMaster(static_cast<CPfdDrawing::Id>(blockId), cx, cy, w, h);
    // The record must be in the table before the tag is made, since GetBlockTagText finds the
    // block's name through it.
    m_blocks.Add({blockId, name});
    // Built from the centre as it stands after the engine's call, so the solid area, the drawn
    // block and the stored position agree.
    const CRect box(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    // The routing area takes left, right, bottom, top, which is not the order of a rectangle's
    // members.
    m_routing->AddSolidRect(box.left, box.right, box.bottom, box.top);
    if (!symbol) {
        component = std::make_unique<SK_RectComp>(RECT{box.left, box.top, box.right, box.bottom}, PfdCatalog()->GetPen(PS_SOLID, 1));
        Execute(new SK_ColorAct(new SK_CompList(component.get()), CatalogColor(255, 255, 0), SK_ColorAct::kForeground));
    }
    StoreBlockPosition(name, cx, cy, w, h);
    // Ownership leaves the unique_ptr here, because the pasted component has to outlive this
    // function.
    SK_Component* block = component.release();
    block->SetReshapeAllowed(0);
    Execute(new SK_PasteAct(new SK_CompList(block)));
    (void)block->SetUserData(new VL_ItemInfo(blockId, name, blockId));
    // Only a symbol has pins, so a block drawn as a plain rectangle gets no ports. The symbol's
    // own corner goes along to turn pin positions into drawing positions.
    if (symbol)
        AddPorts(blockId, symbolBounds.left, symbolBounds.top, symbolPath, symbol);
    CString tag;
    int tx = 0, ty = 0;
    m_drawing->GenerateBlkTagPos(static_cast<CPfdDrawing::Id>(blockId), m_blockTagSize, static_cast<int>(std::string(name).size()), tx, ty);
    GetBlockTagText(blockId, tag);
    if (!tag.IsEmpty())
        AddTag(blockId + kTagIdOffset, CatalogColor(192, 192, 192), tx, ty, kBlockTagSize, tag);
    // A symbol still lies at its loaded coordinates, and this brings its corner onto the box. It
    // follows AddPorts, which measures the pins against the unmoved corner.
    MoveComponentTo(*this, block, CPoint(box.left, box.top));
    return block;
}

void CPFDDoc::AddPorts(int blockId, int symbolLeft, int symbolTop, const char* symbolPath, SK_SymbolComp* symbol)
{
    // The pins say which ports exist and where; the port table of the symbol path says which way
    // each one flows. The two are matched by the port number written as text.
    CStrList portIds, directions;
    ReadPortTable(symbolPath, portIds, directions);
    int bx = 0, by = 0, bw = 0, bh = 0;
    m_drawing->GetBlockInfo(static_cast<CPfdDrawing::Id>(blockId), bx, by, bw, bh);
    for (POSITION position = symbol->GetHeadPosition(); position;) {
        auto* pin = dynamic_cast<SK_PinComp*>(symbol->GetNext(position));
        const VL_ItemInfo* info = VL_ItemInfo::Of(pin);
        // The port number is the kind in the pin's item information, so a member without that
        // information cannot be a port.
        if (!info)
            continue;
        const int port = info->GetKind();
        m_ports.Add({blockId, port});
        float px = 0, py = 0;
        pin->GetGraphic()->GetCenter(px, py);
        char text[24];
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(port));
        int index = -1;
        // The loop runs to the end, so for a number listed twice the last entry decides. A number
        // not listed leaves the index at -1 and the direction at 0.
        for (int i = 0; i < portIds.GetCount(); ++i)
            if (portIds.GetAt(i) == text)
                index = i;
        int direction = 0;
        if (index >= 0 && index < directions.GetCount()) {
            const CString& flow = directions.GetAt(index);
            direction = flow == kFlowInText ? 1 : flow == kFlowOutText ? 2 : 0;
        }
        // The pin's offset in the symbol is added to the block's corner. With the pin at x = 15,
        // the symbol starting at 5 and a block 40 wide centred on 100, the port lies at 15 + 100 -
        // 5 - 20 = 90, 10 inside the left edge at 80.
        m_drawing->AddNewPort(static_cast<CPfdDrawing::Id>(blockId), port, direction,
                              static_cast<int>(px) + bx - symbolLeft - bw / 2, static_cast<int>(py) + (by - bh / 2) - symbolTop);
    }
}

void CPFDDoc::GetBlockTagText(int blockId, CString& text)
{
    text.Empty();
    CString name;
    GetBlockName(blockId, name);
    if (name.IsEmpty())
        return;
    std::unique_ptr<CvlProjectObject> object = OpenBlockObject(name);
    if (!object)
        return;
    CString value;
    object->GetValue(kDisplayNameSlot, value);
    // A value of 16 characters leaves its last two; one of 14 or fewer has nothing behind the code
    // and is shown whole.
    text = value.GetLength() > kDisplayKeyWidth ? value.Mid(kDisplayKeyWidth) : value;
}

void CPFDDoc::GetDisplayText(const char* name, CString& text)
{
    text.Empty();
    std::unique_ptr<CvlProjectObject> object = OpenBlockObject(name);
    CString value;
    if (!object || !object->GetValue(kDisplayNameSlot, value))
        return;
    // Here the code is cut off only when the value equals the object's own name; a display name
    // that differs from it is shown as it stands. GetBlockTagText cuts every value that is long
    // enough.
    text = value == name && value.GetLength() > kDisplayKeyWidth ? value.Mid(kDisplayKeyWidth) : value;
}

// A tag is a component of its own with its own id. Callers pass the item's id plus kTagIdOffset,
// which is how DeleteTag finds it later.
void CPFDDoc::AddTag(int id, COLORREF* color, int x, int y, int size, const char* text)
{
    auto* tag = new SK_TextComp(text);
    SK_Graphic* graphic = tag->GetGraphic();
    LOGFONT description{};
    if (CFont* font = tag->GetFont())
        font->GetLogFont(&description);
    // A negative height asks for the height of the characters rather than of the line cell. The
    // other font properties stay those of the text's present font, or zero without one.
    description.lfHeight = -size;
    graphic->SetFont(PfdCatalog()->GetFont(&description));
    auto* place = new SK_Transformer;
    place->Translate(static_cast<float>(x + kTagInset), static_cast<float>(y));
    (void)graphic->SetTransformer(place);
    graphic->SetFgColor(color);
    tag->SetReshapeAllowed(0);
    // The user cannot pick or drag a tag; when a block moves, its tag is deleted and made again at
    // the new place.
    tag->SetMoveAllowed(0);
    tag->SetSelectAllowed(0);
    (void)tag->SetUserData(new VL_ItemInfo(id, text, id));
    Execute(new SK_PasteAct(new SK_CompList(tag)));
    // Tags go to the back, so one that overlaps a block or a line does not cover it.
    Execute(new SK_BackAct(new SK_CompList(tag)));
}

// Takes the id of the block or stream, not of the tag. An item without a tag gives 0, so removals
// call this without looking first.
int CPFDDoc::DeleteTag(int id)
{
    return DeleteComponentById(id + kTagIdOffset);
}

int CPFDDoc::DeleteComponentById(int id)
{
    SK_Component* component = FindComponentByObjectId(static_cast<DWORD_PTR>(id));
    if (!component)
        return 0;
    Execute(new SK_DeleteAct(new SK_CompList(component)));
    return 1;
}

// ---------------------------------------------------------------- streams

int CPFDDoc::AddStream(CvlStream* stream, int streamId)
{
    if (!stream || !stream->IsValid())
        return 0;
    int sourcePort = 0, sinkPort = 0;
    CString sourceName, sinkName, lineName;
    GetStreamEnd(stream, 1, sourcePort, sourceName);
    GetStreamEnd(stream, 2, sinkPort, sinkName);
    // One connected end is enough to draw a stream; the other end then has port 0. A stream
    // without a line name is not drawn, because its path is read and stored under that name.
    if ((!sourcePort && !sinkPort) || !stream->GetLineName(lineName))
        return 0;
    int sourceBlock = 0, sinkBlock = 0;
    // A name not found in this drawing leaves the id at 0, so the stream goes on with that end's
    // block unknown.
    FindBlockByName(sourceName, sourceBlock);
    FindBlockByName(sinkName, sinkBlock);
    // Entered before placing, so that code reached from there can already ask for the line name,
    // and taken back when placing fails.
    m_lineNames[streamId] = lineName.str();
    if (!PlaceStream(lineName, stream->ClassId(), sourceBlock, sourcePort, sinkBlock, sinkPort, streamId)) {
        m_lineNames.erase(streamId);
        return 0;
    }
    // The record holds the project object's name, not the line name, since OnStreamChanged looks
    // the stream up by that. It is added only once the stream is drawn.
    m_streams.Add({streamId, stream->ObjectName().str()});
    return 1;
}

std::string CPFDDoc::StreamLineName(int streamId) const
{
    const auto found = m_lineNames.find(streamId);
    return found == m_lineNames.end() ? std::string() : found->second;
}

int CPFDDoc::PlaceStream(const char* name, int type, int sourceBlock, int sourcePort, int sinkBlock, int sinkPort, int id)
{
    // Draws a stream along its stored path when that still fits the blocks and routes it anew
    // otherwise. The tag shows the display text of the name, or the name itself when there is
    // none.
    CString tag;
    if (!DisplayMapper::GetNodeData(name, tag) || tag.IsEmpty())
        tag = name;
    const auto streamId = static_cast<CPfdDrawing::Id>(id);
    const auto source = static_cast<CPfdDrawing::Id>(sourceBlock), sink = static_cast<CPfdDrawing::Id>(sinkBlock);
    int count = 0, tagX = 0, tagY = 0;
    int xs[kPfdMaxPathPoints], ys[kPfdMaxPathPoints];
    bool stored = ReadStreamLine(name, type, kPfdMaxPathPoints, count, xs, ys, tagX, tagY);
    if (stored) {
        // The stored path has to be in the engine before the tests below can judge it against the
        // ports.
        m_drawing->AddNewStream(streamId, type, source, sourcePort, sink, sinkPort, count, xs, ys);
        if (m_drawing->IsDanglingStream(streamId) ||
            m_drawing->PortsAwayFromStream(source, sourcePort, sink, sinkPort, kPathTolerance))
            stored = false;
    }
    if (!stored) {
        if (!RouteStream(sourceBlock, sourcePort, sinkBlock, sinkPort, tag.GetLength(), count, xs, ys, tagX, tagY)) {
            // A rejected stored path has already left a stream in the engine; without this it
            // would stay there although nothing is drawn.
            m_drawing->DeleteStream(streamId);
            return 0;
        }
        // The route is filed under the stream's id so that RemoveStream can give it back through
        // FreeRoute.
        KeepLastRoute(id);
        m_drawing->AddNewStream(streamId, type, source, sourcePort, sink, sinkPort, count, xs, ys);
        // Only a path that was just routed is written back; a stored one that still fits is left
        // untouched.
        StoreStreamLine(name, type, count, xs, ys);
    }
    AddStreamComponent(id, GetStreamColor(type), count, xs, ys, tag);
    AddTag(id + kTagIdOffset, GetStreamColor(type), tagX, tagY, kStreamTagSize, tag);
    return 1;
}

void CPFDDoc::AddStreamComponent(int id, COLORREF* color, int count, const int* xs, const int* ys, const char* text)
{
    CPen* pen = PfdCatalog()->GetPen(PS_SOLID, m_drawingType == kPid ? kPidLinePenWidth : kFlowLinePenWidth);
    std::vector<POINT> points;
    for (int i = 0; i < count; ++i)
        points.push_back({xs[i], ys[i]});
    // A single point still makes a line, of no length.
    if (points.size() == 1)
        points.push_back(points.front());
    // This line is a local that only serves to build the link; the link is what enters the
    // drawing.
    SK_MultiLineComp line(points.data(), static_cast<int>(points.size()), pen);
    line.GetGraphic()->SetFgColor(color);
    auto* link = new SK_LinkComp(&line);
    link->SetEndArrow(1);
    // The line's course comes from the router and the ports, so the user may neither stretch nor
    // move it.
    link->SetReshapeAllowed(0);
    link->SetMoveAllowed(0);
    (void)link->SetUserData(new VL_ItemInfo(id, text, id));
    Execute(new SK_PenAct(new SK_CompList(link), pen));
    Execute(new SK_ColorAct(new SK_CompList(link), color, SK_ColorAct::kForeground));
    Execute(new SK_PasteAct(new SK_CompList(link)));
}

COLORREF* CPFDDoc::GetStreamColor(int type) const
{
    // With drawing type kPid the stream's type does not matter for the colour. Elsewhere a type
    // not listed below is drawn red.
    if (m_drawingType == kPid)
        return CatalogColor(192, 192, 192);
    switch (type) {
    case kSimulatorStream:
    case kSimulatorUtilityStream: return CatalogColor(255, 255, 0);
    case kProcessStream: return CatalogColor(0, 255, 0);
    case kUtilityStream: return CatalogColor(255, 255, 255);
    default: return CatalogColor(255, 0, 0);
    }
}

// ---------------------------------------------------------------- removal

void CPFDDoc::ClearBlockBox(int blockId)
{
    // The rectangle is asked from the engine, so this has to run before the block is moved or
    // deleted there. Afterwards the old place would be unknown and would stay solid for the
    // router.
    int left = 0, bottom = 0, right = 0, top = 0;
    if (m_drawing->GetBlockInsideInfo(static_cast<CPfdDrawing::Id>(blockId), left, bottom, right, top))
        m_routing->ClearSolidRect(left, right, bottom, top);
}

void CPFDDoc::AddBlockBox(int blockId)
{
    int left = 0, bottom = 0, right = 0, top = 0;
    if (m_drawing->GetBlockInsideInfo(static_cast<CPfdDrawing::Id>(blockId), left, bottom, right, top))
        m_routing->AddSolidRect(left, right, bottom, top);
}

void CPFDDoc::RemovePortsOf(int blockId)
{
    // Backwards, because RemoveAt puts the last record into the gap: whatever moves there has
    // already been looked at, so no port of the block is skipped.
    for (int i = static_cast<int>(m_ports.records.size()) - 1; i >= 0; --i)
        if (m_ports.records[static_cast<std::size_t>(i)].first == blockId)
            m_ports.RemoveAt(i);
}

int CPFDDoc::RemoveBlock(int blockId)
{
    SK_Component* component = FindComponentByObjectId(static_cast<DWORD_PTR>(blockId));
    const auto id = static_cast<CPfdDrawing::Id>(blockId);
    if (component) {
        CPfdDrawing::Id attached[kMaxAttachedStreams];
        int count = 0;
        // The streams are listed before the block is disconnected, because the engine no longer
        // ties them to it afterwards.
        m_drawing->GetAttachedStreams(id, kMaxAttachedStreams, count, attached);
        int touched = 0;
        CPfdDrawing::Id ignored[kMaxAttachedStreams];
        m_drawing->DisconnectBlockFromStreams(id, kMaxAttachedStreams, touched, ignored);
        // A stream that the engine now reports as disconnected or short goes with the block; the
        // others stay in the drawing.
        for (int i = 0; i < count; ++i)
            if (m_drawing->IsDisconnectedStream(attached[i]) || m_drawing->IsShortStream(attached[i]))
                RemoveStream(static_cast<int>(attached[i]));
        // The engine's record goes last of the block's data, as the solid box is still read from
        // it here.
        ClearBlockBox(blockId);
        m_blocks.RemoveAt(FindBlockIndex(blockId));
        RemovePortsOf(blockId);
        m_drawing->DeleteBlock(id);
        Execute(new SK_DeleteAct(new SK_CompList(component)));
    }
    // The tag is removed even when no block component is found; the answer speaks only of the
    // component.
    DeleteTag(blockId);
    return component ? 1 : 0;
}

int CPFDDoc::RemoveStream(int streamId)
{
    SK_Component* component = FindComponentByObjectId(static_cast<DWORD_PTR>(streamId));
    if (component) {
        Execute(new SK_DeleteAct(new SK_CompList(component)));
        // The route, the table record, the line name and the engine's stream go together with the
        // component, which leaves the id free to be drawn again.
        FreeRoute(streamId);
        m_streams.RemoveAt(FindStreamIndex(streamId));
        m_lineNames.erase(streamId);
        m_drawing->DeleteStream(static_cast<CPfdDrawing::Id>(streamId));
    }
    DeleteTag(streamId);
    return component ? 1 : 0;
}

// ---------------------------------------------------------------- notifications

int CPFDDoc::OnStreamAdded(CvlStream* stream)
{
    // While a stream is being drawn, the drawing mode draws it when it is complete.
    if (m_draw.on)
        return 1;
    return AddStream(stream, NextStreamId());
}

int CPFDDoc::OnStreamChanged(CvlStream* stream)
{
    if (!stream)
        return 0;
    int id = 0;
    // While a stream is being drawn, a given id comes first and a new one stands in for it; the
    // name is not looked up.
    if (m_draw.on)
        id = m_draw.givenId ? m_draw.givenId : NextStreamId();
    else if (!FindStreamByName(stream->ObjectName(), id))
        id = NextStreamId();   // a stream drawn under id 0 could never be found or removed again
    // A changed stream is drawn afresh under the same id instead of being adjusted. For an id not
    // drawn yet the removal finds nothing and only the adding counts.
    RemoveStream(id);
    return AddStream(stream, id);
}

// ---------------------------------------------------------------- moves

void CPFDDoc::MoveBlockInEngine(int blockId, int& cx, int& cy)
{
    // The old box is freed before the move and the new one filled after it, as both are read from
    // the engine's present position. In the other order the old place would stay blocked for the
    // router.
    ClearBlockBox(blockId);
    const auto id = static_cast<CPfdDrawing::Id>(blockId);
    if (m_autoPlace)
        m_drawing->MoveOptimalBlockWithinMaster(id, cx, cy);
    else
        m_drawing->MoveBlockWithinMaster(id, cx, cy);
    AddBlockBox(blockId);
}

// Carries a block's new place on to the engine, the stored position, its streams and its tag.
// Components that are not symbols or have no id answer 0 and change nothing.
int CPFDDoc::OnBlockGeometryChanged(SK_Component* block)
{
    const int blockId = ObjectIdOf(block);
    if (!dynamic_cast<SK_SymbolComp*>(block) || !blockId)
        return 0;
    CRect bounds;
    block->GetGraphic()->GetBoundsRect(bounds);
    int cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
    MoveBlockInEngine(blockId, cx, cy);
    int w = 0, h = 0;
    // The engine has the last word on the place, so centre and size are read back from it, stored,
    // and used to bring the component into line.
    m_drawing->GetBlockInfo(static_cast<CPfdDrawing::Id>(blockId), cx, cy, w, h);
    const VL_ItemInfo* info = VL_ItemInfo::Of(block);
    if (info && !info->Name().IsEmpty())
        StoreBlockPosition(info->Name(), cx, cy, w, h);
    const CPoint topLeft(cx - w / 2, cy - h / 2);
    MoveComponentTo(*this, block, topLeft);
    const auto id = static_cast<CPfdDrawing::Id>(blockId);
    // The ports are gone through only now, when the engine and the routing area hold the block's
    // final place, so that streams are led to where the ports really are.
    for (int i = 0; i < m_drawing->NumBlkPorts(id); ++i)
        RerouteStreamAtPort(blockId, m_drawing->BlkPortID(id, i));
    // The new tag takes the same id as the old one, so the old one has to go first.
    DeleteTag(blockId);
    CString name, tag;
    GetBlockName(blockId, name);
    GetBlockTagText(blockId, tag);
    int tx = 0, ty = 0;
    m_drawing->GenerateBlkTagPos(id, m_blockTagSize, name.GetLength(), tx, ty);
    AddTag(blockId + kTagIdOffset, CatalogColor(192, 192, 192), tx, ty, kBlockTagSize, tag);
    return OnBlockMoved(blockId, topLeft);
}

int CPFDDoc::AfterGeometryChange(SK_Action* action)
{
    const int kind = action ? action->GetTextId() : 0;
    // Only moves and replacements can shift a block. The answer is 1 whether or not there was
    // something to follow up.
    if ((kind != kMoveKind && kind != kReplaceKind) || !action->GetCompList())
        return 1;
    // The list is copied first: the moves below run actions of their own.
    std::vector<SK_Component*> symbols;
    SK_CompList* list = action->GetCompList();
    for (POSITION position = list->GetHeadPosition(); position;)
        if (auto* symbol = dynamic_cast<SK_SymbolComp*>(list->GetNextComponent(position)))
            symbols.push_back(symbol);
    for (SK_Component* symbol : symbols)
        OnBlockGeometryChanged(symbol);
    return 1;
}

// ---------------------------------------------------------------- cut

// The block leaves the engine, the routing area and both tables; what it needs to come back is
// kept until the cut is undone.
void CPFDDoc::TakeOutCutBlock(int blockId)
{
    const auto id = static_cast<CPfdDrawing::Id>(blockId);
    CutBlock kept;
    CString name;
    GetBlockName(blockId, name);
    kept.name = name.str();
    // Position, size and ports are read while the engine still has the block; once it is deleted
    // below they could not be asked for.
    m_drawing->GetBlockInfo(id, kept.cx, kept.cy, kept.width, kept.height);
    for (int i = 0; i < m_drawing->NumBlkPorts(id); ++i) {
        CutBlock::Port port{m_drawing->BlkPortID(id, i), 0, 0, 0};
        int side = 0;
        // The side is asked for but not kept, since adding the port again does not take it.
        m_drawing->GetOrigPortInfo(id, port.id, port.x, port.y, port.direction, side);
        kept.ports.push_back(port);
    }
    ClearBlockBox(blockId);
    m_drawing->DeleteBlock(id);
    m_blocks.RemoveAt(FindBlockIndex(blockId));
    RemovePortsOf(blockId);
    // Filed under the block's id, so cutting the same block again replaces what an earlier cut
    // kept.
    m_cutBlocks[blockId] = std::move(kept);
}

int CPFDDoc::PrepareDelete(SK_Action* action)
{
    if (!action || action->GetTextId() != kCutKind || !action->GetCompList())
        return 1;
    SK_CompList* list = action->GetCompList();
    for (POSITION position = list->GetHeadPosition(); position;) {
        SK_Component* component = list->GetNextComponent(position);
        const int blockId = ObjectIdOf(component);
        // Only symbols still in the block table are taken out, so a block met a second time is
        // passed over and what was kept of it is not overwritten with empty data.
        if (dynamic_cast<SK_SymbolComp*>(component) && !dynamic_cast<SK_MultiLineComp*>(component) && blockId &&
            FindBlockIndex(blockId) >= 0)
            TakeOutCutBlock(blockId);
    }
    return 1;
}

void CPFDDoc::RestoreCutBlocks(SK_Action* cut)
{
    SK_CompList* list = cut->GetCompList();
    for (POSITION position = list ? list->GetHeadPosition() : nullptr; position;) {
        const int blockId = ObjectIdOf(list->GetNextComponent(position));
        const auto found = m_cutBlocks.find(blockId);
        // Components the cut kept nothing for, such as lines, and blocks already back in the table
        // are left alone.
        if (found == m_cutBlocks.end() || FindBlockIndex(blockId) >= 0)
            continue;
        const CutBlock& kept = found->second;
        const auto id = static_cast<CPfdDrawing::Id>(blockId);
        // The plain call is used even with automatic placing on, so the block returns to the place
        // it was cut from. The engine must have it before its ports and its box can be added.
        m_drawing->AddBlockToMaster(id, kept.cx, kept.cy, kept.width, kept.height);
        for (const CutBlock::Port& port : kept.ports) {
            m_drawing->AddNewPort(id, port.id, port.direction, port.x, port.y);
            m_ports.Add({blockId, port.id});
        }
        AddBlockBox(blockId);
        m_blocks.Add({blockId, kept.name});
        // Erased last, because kept refers into this entry and its ports and name are used up to
        // the line before.
        m_cutBlocks.erase(found);
    }
}

void CPFDDoc::Undo(SK_Action* action)
{
    SK_View* view = action ? action->GetView() : nullptr;
    SK_Composite* root = view ? view->GetRoot() : nullptr;
    // Noted before the base class undoes anything, since afterwards this action is no longer the
    // last one done.
    SK_Action* newest = root && GetGlobal() ? GetGlobal()->GetLastDone(root) : nullptr;
    CVLGrafxDoc::Undo(action);
    // Only when the noted action is now the last undone did the undo take place; if it did not,
    // the cut blocks stay kept.
    if (newest && GetGlobal()->GetLastUndone(root) == newest && newest->GetTextId() == kCutKind)
        RestoreCutBlocks(newest);
}

// ---------------------------------------------------------------- item hooks

int CPFDDoc::PassItemHook(SK_View* view, SK_Component* component, CPoint point, ItemHook blockHook, ItemHook streamHook)
{
    // Common path of double click and right button: the id decides which of the two hooks runs.
    // The answer is 1 in either case, also for a component without an id.
    const int id = ObjectIdOf(component);
    if (!id)
        return 1;
    // The framework's point is in document units, while the hooks get it relative to the visible
    // area.
    const CPoint client = ClientPoint(view, point);
    if (IsBlockItem(id))
        (this->*blockHook)(id, client);
    else if (IsStreamItem(id))
        (this->*streamHook)(id, client);
    return 1;
}

int CPFDDoc::OnComponentDblClk(SK_View* view, SK_Component* component, CPoint point, UINT)
{
    return PassItemHook(view, component, point, &CPFDDoc::OnBlockDoubleClick, &CPFDDoc::OnStreamDoubleClick);
}

int CPFDDoc::OnComponentRButtonDown(SK_View* view, SK_Component* component, CPoint point, UINT)
{
    return PassItemHook(view, component, point, &CPFDDoc::OnBlockRightClick, &CPFDDoc::OnStreamRightClick);
}

SK_View* CPFDDoc::GetSingleView()
{
    POSITION position = GetFirstViewPosition();
    if (!position)
        return nullptr;
    CView* first = GetNextView(position);
    // GetNextView moves the position on and leaves it null after the last view, so a position that
    // is still set means a second view and the answer is null.
    return position ? nullptr : dynamic_cast<SK_View*>(first);
}

// ---------------------------------------------------------------- lookups

int CPFDDoc::IdAt(const Table<Record>& table, int index)
{
    // An index out of range gives 0, the same value that stands for no item elsewhere in the
    // document.
    return index >= 0 && index < static_cast<int>(table.records.size()) ? table.records[static_cast<std::size_t>(index)].id : 0;
}

int CPFDDoc::IndexOf(const Table<Record>& table, int id)
{
    // Searched from the start each time. The index is good only until the next removal, which may
    // put another record there.
    for (std::size_t i = 0; i < table.records.size(); ++i)
        if (table.records[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int CPFDDoc::IdOfName(const Table<Record>& table, const char* name, int& id)
{
    // Cleared first, so a caller may ignore the answer and use the id, as AddStream does with its
    // two blocks. A null name matches nothing, and of two equal names the first record wins.
    id = 0;
    for (const Record& record : table.records)
        if (name && record.name == name) {
            id = record.id;
            return 1;
        }
    return 0;
}

int CPFDDoc::GetBlockIdAt(int index) const { return IdAt(m_blocks, index); }
int CPFDDoc::FindBlockIndex(int blockId) const { return IndexOf(m_blocks, blockId); }
int CPFDDoc::FindBlockByName(const char* name, int& blockId) const { return IdOfName(m_blocks, name, blockId); }
int CPFDDoc::GetStreamIdAt(int index) const { return IdAt(m_streams, index); }
int CPFDDoc::FindStreamIndex(int streamId) const { return IndexOf(m_streams, streamId); }
int CPFDDoc::FindStreamByName(const char* name, int& streamId) const { return IdOfName(m_streams, name, streamId); }

void CPFDDoc::GetBlockName(int blockId, CString& name) const
{
    const int index = FindBlockIndex(blockId);
    // A block that is not in the table gives an empty name, which the callers take as no block.
    name = index >= 0 ? CString(m_blocks.records[static_cast<std::size_t>(index)].name.c_str()) : CString();
}

void CPFDDoc::GetItemName(int id, CString& text)
{
    // Read from the component instead of the tables, so it also works for tags. For a stream this
    // is the text its line was given, which can differ from the name in the stream table.
    const VL_ItemInfo* info = VL_ItemInfo::Of(FindComponentByObjectId(static_cast<DWORD_PTR>(id)));
    text = info ? info->Name() : CString();
}
