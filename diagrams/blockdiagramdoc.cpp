/*
 * Draws blocks and the streams between them from named text slots of the block database.
 * LoadExtent has to come first, since it sets the drawing size and makes the routing area in which
 * blocks and streams are entered. AddBlock builds a box with its name; AddStream reads the
 * vertices, looks up the blocks at both ends, tries an arrow where one is missing and connects a
 * link between two pins. The registry ties names to the numbers kept in the items' user data,
 * which is how a label or arrow is found again when its stream is removed.
 */
#include "diagrams/blockdiagramdoc.h"

#include "diagrams/processutility.h"
#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/CONNACT.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Linkcomp.h"
#include "diagram/Pincomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKVIEW.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/Vertcomp.h"

#include "imports/base_object/odb.h"
#include "imports/block_layout/diagram.h"

#include <cerrno>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CBlockDoc, CVLGrafxDoc)

namespace {

constexpr const char* kMaximumsRecord = "**MAXIMUMS**";
constexpr const char* kInsertionPointSlot = "Insertion Point";
constexpr const char* kVerticesSlot = "Vertices";
constexpr const char* kTagPositionSlot = "Tag Position";
constexpr const char* kLeftArrow = "LEFT";
constexpr const char* kRightArrow = "RIGHT";
constexpr int kBlockFontHeight = -6;
constexpr int kLabelFontHeight = -5;
constexpr int kLabelCharHeight = 5;
constexpr int kTextInset = 2;
constexpr int kStreamPenWidth = 2;
constexpr int kArrowPoints = 7;
// The arrow's outline in scale steps, its tip at point 4.
constexpr int kArrowDx[kArrowPoints] = {0, 0, 3, 3, 6, 3, 3};
constexpr int kArrowDy[kArrowPoints] = {1, 3, 3, 4, 2, 0, 1};
// Equals the largest entry of kArrowDx, the tip's; change them together.
constexpr int kArrowLengthSteps = 6;

SK_Catalog* Catalog()
{
    return SK_Document::GetSharedCatalog();
}

// A whole decimal integer, and only that.
bool ParseInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    // strtol reports overflow only through errno and never resets it.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // "12" passes; "12a", "12 " and "-" fail because something is left unread. On failure value
    // stays as it was.
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ParsePair(const std::string& text, int& x, int& y)
{
    const auto comma = text.find(',');
    // "3,4" gives 3 and 4; "3,4,5" fails, as the second part is "4,5". x may be set already when y
    // fails.
    return comma != std::string::npos && ParseInt(text.substr(0, comma), x) && ParseInt(text.substr(comma + 1), y);
}

int IsRegistryItem(SK_Component* component, int* number)
{
    const VL_ItemInfo* info = VL_ItemInfo::Of(component);
    // Streams keep their own object ids in the same field, so the mark is what tells labels and
    // arrows from them.
    return info && info->GetValue1() == CVLGrafxDoc::kDrawingItemMark && info->GetObjectId() == *number ? 1 : 0;
}

} // namespace

CBlockDoc::CBlockDoc()
{
    m_registry.Init(BlockIdRegistry::kDefaultCapacity);
    m_layout = std::make_unique<Diagram>();
    m_process = m_layout->GetProcessDatabase();
    m_blocks = m_layout->GetBlockDatabase();
    m_userInstance = m_layout->GetUserInstance();
    // Moves are written into the file as they happen, and the file keeps them when it goes.
    if (m_blocks && m_blocks->IsValid())
        m_blocks->Open(1);
}

CBlockDoc::~CBlockDoc()
{
    if (m_blocks && m_blocks->IsValid())
        m_blocks->Close(1);
}

void CBlockDoc::Execute(SK_Action* action)
{
    ExecuteAction(action);
}

bool CBlockDoc::ReadSlot(const char* object, const char* slot, CString& value) const
{
    // Emptied first so that no earlier value survives a failed read. A slot that is there but
    // empty counts as missing, so an empty "Source Block" means no source.
    value.Empty();
    return m_blocks && m_blocks->IsValid() && object && m_blocks->GetValue(object, slot, value) && !value.IsEmpty();
}

CString CBlockDoc::ShownName(const char* object) const
{
    CString display;
    // This lookup follows inheritance, unlike ReadSlot; without a display name the object's own
    // name is shown.
    if (m_blocks && m_blocks->IsValid())
        m_blocks->GetValueWithInheritance(object, "Display Name", display);
    return display.IsEmpty() ? CString(object) : display;
}

void CBlockDoc::LoadExtent()
{
    if (!m_blocks || !m_blocks->IsValid())
        return;
    CString width, height;
    int x = 0, y = 0;
    // Both numbers must be readable, or both fall back to the default: a good width is not kept
    // beside a bad height.
    if (ReadSlot(kMaximumsRecord, "Xloc", width) && ParseInt(width.str(), x) && ReadSlot(kMaximumsRecord, "Yloc", height) &&
        ParseInt(height.str(), y)) {
        m_extentWidth = x;
        m_extentHeight = y;
    } else {
        m_extentWidth = kDefaultExtent;
        m_extentHeight = kDefaultExtent;
    }
    // AddBlock and MakeStreamLink enter nothing while m_routing is null, so the extent must be
    // loaded before the drawing is built.
    m_routing = std::make_unique<RoutingArea>(m_extentWidth, m_extentHeight);
}

// ---------------------------------------------------------------- blocks

bool CBlockDoc::GetBlockRect(const char* blockName, BlockRect& rect) const
{
    CString point, width, height;
    int x = 0, y = 0, z = 0, w = 0, h = 0;
    if (!ReadSlot(blockName, kInsertionPointSlot, point) || !ReadSlot(blockName, "Width", width) ||
        !ReadSlot(blockName, "Height", height))
        return false;
    const std::string text = point.str();
    const auto first = text.find(',');
    if (first == std::string::npos || !ParseInt(text.substr(0, first), x))
        return false;
    const auto second = text.find(',', first + 1);
    // With no second comma the rest of the text is y; what follows a second comma is not read.
    if (!ParseInt(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1), y))
        return false;
    (void)z;
    if (!ParseInt(width.str(), w) || !ParseInt(height.str(), h))
        return false;
    // The insertion point is the centre: "100,50,0" with width 40 and height 20 gives 80, 120, 60
    // and 40. Halves are cut to whole numbers, so a width of 41 gives 80 and 120 as well.
    rect = {x - w / 2, x + w / 2, y + h / 2, y - h / 2};
    return true;
}

SK_Component* CBlockDoc::MakeText(int x, int y, int fontHeight, const char* text)
{
    auto* component = new SK_TextComp(text);
    SK_Graphic* graphic = component->GetGraphic();
    LOGFONT description{};
    if (CFont* font = component->GetFont())
        font->GetLogFont(&description);
    // Only the height differs from the component's own font. A negative height asks for a
    // character height, a positive one for a cell height.
    description.lfHeight = fontHeight;
    graphic->SetFont(Catalog()->GetFont(&description));
    auto* place = new SK_Transformer;
    place->Translate(static_cast<float>(x), static_cast<float>(y));
    (void)graphic->SetTransformer(place);
    component->SetSelectAllowed(0);
    return component;
}

SK_Composite* CBlockDoc::AddBlock(const char* blockName, COLORREF* color)
{
    BlockRect rect{};
    if (!GetBlockRect(blockName, rect))
        return nullptr;
    if (m_routing)
        m_routing->AddSolidRect(rect.left, rect.right, rect.y1, rect.y2);
    auto* block = new SK_Composite;
    // A block from (80, 60) to (120, 40) gets its name at (82, 48).
    block->AddTail(MakeText(rect.left + kTextInset, (rect.y1 + rect.y2) / 2 - kTextInset, kBlockFontHeight, ShownName(blockName)));
    auto* box = new SK_RectComp(RECT{rect.left, rect.y1, rect.right, rect.y2}, Catalog()->GetPen(PS_SOLID, 1));
    box->SetReshapeAllowed(0);
    block->AddTail(box);
    block->SetReshapeAllowed(0);
    Execute(new SK_PasteAct(new SK_CompList(block)));
    SetBlockColor(block, color);
    return block;
}

void CBlockDoc::SetBlockColor(SK_Component* component, COLORREF* color)
{
    if (component && color)
        Execute(new SK_ColorAct(new SK_CompList(component), color, SK_ColorAct::kForeground));
}

// ---------------------------------------------------------------- streams

std::optional<std::vector<CBlockDoc::Vertex>> CBlockDoc::ParseVertices(const char* text)
{
    if (!text)
        return std::nullopt;
    const std::string all(text);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "2;10,20,0;30,40,0" splits into "2", "10,20,0" and "30,40,0". The rest after the last ';' is
    // added too, so parts.front() exists even for an empty text.
    for (std::size_t semicolon; (semicolon = all.find(';', start)) != std::string::npos; start = semicolon + 1)
        parts.push_back(all.substr(start, semicolon - start));
    parts.push_back(all.substr(start));
    int count = 0;
    if (!ParseInt(parts.front(), count) || count < 1 || count > kMaxVertices)
        return std::nullopt;
    // A ';' after the last vertex does no harm.
    if (parts.size() == static_cast<std::size_t>(count) + 2 && parts.back().empty())
        parts.pop_back();
    // The count must match: a missing or surplus vertex makes the whole text unreadable rather
    // than cut short.
    if (parts.size() != static_cast<std::size_t>(count) + 1)
        return std::nullopt;
    std::vector<Vertex> vertices;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& field = parts[i];
        const auto first = field.find(',');
        const auto second = first == std::string::npos ? std::string::npos : field.find(',', first + 1);
        Vertex vertex{};
        // Exactly three numbers are needed: with a fourth, the last part still holds a comma and
        // fails. One bad field rejects the whole list.
        if (second == std::string::npos || !ParseInt(field.substr(0, first), vertex.x) ||
            !ParseInt(field.substr(first + 1, second - first - 1), vertex.y) || !ParseInt(field.substr(second + 1), vertex.z))
            return std::nullopt;
        vertices.push_back(vertex);
    }
    return vertices;
}

std::string CBlockDoc::FormatVertices(int count, const int* xs, const int* ys, const int* zs)
{
    // The inverse of ParseVertices: xs 10, 30 and ys 20, 40 without zs give "2;10,20,0;30,40,0".
    std::string text = std::to_string(count);
    for (int i = 0; i < count; ++i)
        text += ";" + std::to_string(xs[i]) + "," + std::to_string(ys[i]) + "," + std::to_string(zs ? zs[i] : 0);
    return text;
}

std::optional<std::vector<CBlockDoc::Vertex>> CBlockDoc::ReadVertices(const char* streamName) const
{
    CString text;
    if (!ReadSlot(streamName, kVerticesSlot, text))
        return std::nullopt;
    // No value stands for a missing slot as well as a malformed one; AddStream reads the slot
    // itself to tell them apart.
    return ParseVertices(text);
}

int CBlockDoc::WriteVertices(const char* streamName, int count, const int* xs, const int* ys, const int* zs)
{
    return m_blocks && m_blocks->SetValue(streamName, kVerticesSlot, FormatVertices(count, xs, ys, zs).c_str()) ? 1 : 0;
}

COLORREF* CBlockDoc::StreamColor(const char* streamName)
{
    const COLORREF color = IsProcessUtilityObject(m_process, m_userInstance, streamName) ? kUtilityStreamColor : kStreamColor;
    return Catalog()->GetColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

SK_LinkComp* CBlockDoc::MakeStreamLink(const char* streamName, DWORD_PTR objectId, POINT& first, POINT& last)
{
    const auto vertices = ReadVertices(streamName);
    if (!vertices)
        return nullptr;
    std::vector<POINT> points;
    std::vector<int> xs, ys;
    for (const Vertex& vertex : *vertices) {
        points.push_back({vertex.x, vertex.y});
        xs.push_back(vertex.x);
        ys.push_back(vertex.y);
    }
    // Entered before a single vertex is doubled below, so the path has just the stored points.
    if (m_routing)
        m_routing->AddPath(static_cast<int>(xs.size()), xs.data(), ys.data());
    first = points.front();
    last = points.back();
    // A single vertex still makes a line, of no length.
    if (points.size() == 1)
        points.push_back(points.front());
    // line ends with this call while the link lives on, so the link must not hold on to its
    // address.
    SK_MultiLineComp line(points.data(), static_cast<int>(points.size()), Catalog()->GetPen(PS_SOLID, 1));
    auto* link = new SK_LinkComp(&line);
    link->SetEndArrow(1);
    link->GetLineGraphic()->SetFgColor(Catalog()->GetColor(GetRValue(kStreamColor), GetGValue(kStreamColor), GetBValue(kStreamColor)));
    // UpdateStream and RemoveStream take the stream's name from here.
    link->SetUserData(new VL_ItemInfo(0, streamName, static_cast<int>(objectId)));
    link->SetReshapeAllowed(0);
    link->SetMoveAllowed(0);
    return link;
}

SK_Component* CBlockDoc::MakeArrowPolygon(int x, int y, int scale, COLORREF* fill, POINT& tip, POINT& tail)
{
    const int step = scale < 1 ? 1 : scale;
    // An arrow too near the right edge is moved left until its tip fits: with a width of 500 and
    // step 2, x = 495 becomes 488 and the tip lies at 500.
    const int rightmost = m_extentWidth - kArrowLengthSteps * step;
    const int left = x < rightmost ? x : rightmost;
    POINT points[kArrowPoints];
    // Taking off two steps centres the outline on y. With left 488, y 50 and step 2, point 4 is
    // (488 + 12, 50 + 4 - 4) = (500, 50), the tip returned below.
    for (int i = 0; i < kArrowPoints; ++i)
        points[i] = {left + step * kArrowDx[i], y + step * kArrowDy[i] - 2 * step};
    auto* polygon = new SK_PolygonComp(points, kArrowPoints, Catalog()->GetPen(PS_SOLID, 0));
    polygon->GetGraphic()->SetBrush(Catalog()->GetBrush(BS_SOLID, 0));
    polygon->GetGraphic()->SetFillColor(fill);
    tip = {left + kArrowLengthSteps * step, y};
    tail = {left, y};
    return polygon;
}

SK_Composite* CBlockDoc::MakeArrow(const char* streamName, POINT& tip, POINT& tail)
{
    CString status;
    const auto vertices = ReadVertices(streamName);
    if (!ReadSlot(streamName, "Status", status) || !vertices)
        return nullptr;
    Vertex at{};
    // A stream coming in from the left has its arrow at its first vertex, one going out to the
    // right at its last; another status means no arrow, and tip and tail keep their values.
    if (status == "From Left")
        at = vertices->front();
    else if (status == "To Right")
        at = vertices->back();
    else
        return nullptr;
    auto* arrow = new SK_Composite;
    arrow->AddTail(MakeArrowPolygon(at.x, at.y, kArrowScale,
                                    Catalog()->GetColor(GetRValue(kArrowColor), GetGValue(kArrowColor), GetBValue(kArrowColor)), tip, tail));
    arrow->SetReshapeAllowed(0);
    arrow->SetSelectAllowed(0);
    arrow->SetMoveAllowed(0);
    return arrow;
}

SK_PinComp* CBlockDoc::MakePin(const POINT& point, CPen* pen)
{
    return new SK_PinComp(static_cast<float>(point.x), static_cast<float>(point.y), pen);
}

SK_PinComp* CBlockDoc::ArrowPin(const char* streamName, const char* side, SK_CompList& pasted)
{
    POINT tip{}, tail{};
    SK_Composite* arrow = MakeArrow(streamName, tip, tail);
    if (!arrow)
        return nullptr;
    // The number must be the one the registry keeps for this arrow, because RemoveStream looks for
    // FindArrow's number among the marked items. Register nothing else between NextNumber and
    // RegisterArrow.
    auto* info = new VL_ItemInfo(0, side, m_registry.NextNumber());
    info->SetValue1(kDrawingItemMark);
    arrow->SetUserData(info);
    m_registry.RegisterArrow(streamName);
    const bool left = CString(side) == kLeftArrow;
    // The stream leaves a left arrow at its tip and enters a right one at its tail.
    SK_PinComp* pin = MakePin(left ? tip : tail, Catalog()->GetPen(PS_SOLID, 0));
    arrow->AddTail(pin);
    pasted.AddTail(arrow);
    return pin;
}

SK_PinComp* CBlockDoc::PinInBlock(SK_Component* block, const POINT& point)
{
    SK_PinComp* pin = MakePin(point, block->GetPen());
    // The framework's grouping leaves pins out of a group, so the pin joins the block's
    // composite directly and moves with it from then on.
    if (auto* composite = dynamic_cast<SK_Composite*>(block)) {
        composite->AddTail(pin);
        return pin;
    }
    Execute(new SK_PasteAct(new SK_CompList(pin)));
    return pin;
}

SK_Component* CBlockDoc::MakeStreamLabel(const char* streamName, int number)
{
    CString position;
    int x = 0, y = 0;
    if (!ReadSlot(streamName, kTagPositionSlot, position) || !ParsePair(position.str(), x, y))
        return nullptr;
    SK_Component* label = MakeText(x + kTextInset, y, kLabelFontHeight, ShownName(streamName));
    label->GetGraphic()->SetFgColor(Catalog()->GetColor(GetRValue(kLabelColor), GetGValue(kLabelColor), GetBValue(kLabelColor)));
    label->SetMoveAllowed(0);
    auto* info = new VL_ItemInfo(0, streamName, number);
    info->SetValue1(kDrawingItemMark);
    label->SetUserData(info);
    m_registry.RegisterLabel(streamName);
    return label;
}

int CBlockDoc::AddStream(const char* streamName, DWORD_PTR objectId)
{
    CString text;
    // A stream without vertices is not an error: the result is 1 with nothing drawn. Vertices that
    // cannot be parsed give 0 further down.
    if (!ReadSlot(streamName, kVerticesSlot, text))
        return 1;
    POINT first{}, last{};
    SK_LinkComp* link = MakeStreamLink(streamName, objectId, first, last);
    if (!link)
        return 0;
    auto pasted = std::make_unique<SK_CompList>();
    CString name;
    // The blocks are found through their registered names, so they must be in the drawing before
    // their streams.
    SK_Component* source = ReadSlot(streamName, "Source Block", name) ? FindComponentByObjectId(IdOfName(name)) : nullptr;
    SK_Component* sink = ReadSlot(streamName, "Sink Block", name) ? FindComponentByObjectId(IdOfName(name)) : nullptr;
    SK_PinComp* start = source ? nullptr : ArrowPin(streamName, kLeftArrow, *pasted);
    SK_PinComp* end = sink ? nullptr : ArrowPin(streamName, kRightArrow, *pasted);
    bool placed = false;
    // Each end needs a pin, from a block or an arrow. Pins are put into the blocks only when both
    // ends are settled, so a stream that cannot be placed leaves none behind.
    if ((source || start) && (sink || end)) {
        if (source)
            start = PinInBlock(source, first);
        if (sink)
            end = PinInBlock(sink, last);
        Execute(new SK_ConnectLinkAct(start, end, link));
        placed = true;
    }
    if (placed) {
        // Pen and colour follow the connection, which is what puts the link into the drawing.
        Execute(new SK_PenAct(new SK_CompList(link), Catalog()->GetPen(PS_SOLID, kStreamPenWidth)));
        Execute(new SK_ColorAct(new SK_CompList(link), StreamColor(streamName), SK_ColorAct::kForeground));
    } else {
        delete link;   // with an open end that has no arrow the stream has no place in the drawing
    }
    // The label is made even when the line could not be placed.
    if (SK_Component* label = MakeStreamLabel(streamName, m_registry.NextNumber()))
        pasted->AddTail(label);
    // release hands the list to the action; an empty list is freed by pasted.
    if (pasted->GetCount() > 0)
        Execute(new SK_PasteAct(pasted.release()));
    return 1;
}

int CBlockDoc::UpdateStream(DWORD_PTR objectId)
{
    SK_Component* stream = FindComponentByObjectId(objectId);
    const VL_ItemInfo* info = VL_ItemInfo::Of(stream);
    if (!info)
        return 0;
    Execute(new SK_ColorAct(new SK_CompList(stream), StreamColor(info->Name()), SK_ColorAct::kForeground));
    return 1;
}

int CBlockDoc::RemoveStream(DWORD_PTR objectId)
{
    SK_Component* stream = FindComponentByObjectId(objectId);
    const VL_ItemInfo* info = VL_ItemInfo::Of(stream);
    if (!info)
        return 0;
    const CString name = info->Name();
    // Label and arrow are optional: a null one is passed over below. Each item found is deleted by
    // its own action.
    SK_Component* label = FindRegistryItem(m_registry.FindLabel(name));
    SK_Component* arrow = FindRegistryItem(m_registry.FindArrow(name));
    for (SK_Component* component : {stream, label, arrow})
        if (component)
            Execute(new SK_DeleteAct(new SK_CompList(component)));
    return 1;
}

DWORD_PTR CBlockDoc::IdOfName(const char* name)
{
    return static_cast<DWORD_PTR>(m_registry.Find(name));
}

std::optional<CString> CBlockDoc::NameOfId(DWORD_PTR id)
{
    return m_registry.NameOf(static_cast<int>(id));
}

SK_Component* CBlockDoc::FindRegistryItem(int number)
{
    SK_Composite* root = GetRoot();
    // The address of number reaches IsRegistryItem as its second argument. Zero gives null without
    // a search.
    return root && number ? root->FindIf(&IsRegistryItem, &number) : nullptr;
}

SK_Component* CBlockDoc::FindOnlyViewComponentAt(const POINT& point)
{
    POSITION position = GetFirstViewPosition();
    if (!position)
        return nullptr;
    GetNextView(position);
    // GetNextView moves position on, so a position left after one step means a second view, and
    // the answer is null.
    if (position || !GetRoot())
        return nullptr;
    SK_Composite* root = GetRoot();
    for (POSITION child = root->GetHeadPosition(); child;) {
        SK_Component* component = root->GetNext(child);
        // The first hit from the head of the list wins where components overlap.
        if (component->GetGraphic() && component->GetGraphic()->Contains(point))
            return component;
    }
    return nullptr;
}
