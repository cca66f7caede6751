/*
 * Applies undoable actions to a component's graphic and reverts them. Interpret picks a branch by
 * the action's class, stores in the action what cannot be worked out later, and changes the
 * graphic; Uninterpret takes the matching branch back. Both end in Update when the graphic was
 * changed here, which records the old and the new area as damage before the document's views are
 * told. Parent, root and document are found through the parent links of the graphics, so a
 * component without a graphic is its own root. Identifiers and archived attributes go through the
 * shared catalog.
 */
#include "diagram/COMP.h"

#include "diagram/ACTION.h"
#include "diagram/ALIGNACT.h"
#include "diagram/CATALOG.h"
#include "diagram/COMPKIND.h"
#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/RUBBAND.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKVIEW.h"
#include "diagram/STRCTACT.h"

#include "platform/carchive.h"
#include "platform/dc.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// Objects read from an archive are made without arguments, which the constructor's default null
// graphic permits.
IMPLEMENT_SERIAL(SK_Component, CObject, 0)

namespace {

std::uintptr_t AddressSeed(const SK_Component* component) { return reinterpret_cast<std::uintptr_t>(component); }

// The source lives inside the function so that it is constructed at the first call, even when that
// call comes from another file's static initialisation.
SK_Component::IdSeedSource& IdSeed()
{
    static SK_Component::IdSeedSource source = AddressSeed;
    return source;
}

// The first identifier to try: the seed's low 16 bits as a signed number, made positive
// (1 to 32768), with 0 becoming 1.
int FirstCandidate(std::uintptr_t seed)
{
    // The cast to 16 bits may give a negative number, but abs works on int: a seed ending in
    // 0x8001 is -32767 and gives 32767, and one ending in 0x8000 is -32768 and gives 32768, which
    // would not fit in 16 signed bits.
    const int low = static_cast<std::int16_t>(static_cast<std::uint16_t>(seed & 0xFFFF));
    const int candidate = std::abs(low);
    return candidate == 0 ? 1 : candidate;
}

// May answer null; GetId and the destructor allow for that.
SK_Catalog* SharedCatalog() { return SK_Document::GetSharedCatalog(); }

} // namespace

// Takes ownership of the graphic. The graphic must know its owner, because GetParent of a child
// component reaches this component through it.
SK_Component::SK_Component(SK_Graphic* graphic) : m_graphic(graphic)
{
    // A new component has no graphic to replace: SetGraphic's snapshot and hand-back are moot.
    if (graphic)
        graphic->SetOwner(this);
}

SK_Component::~SK_Component()
{
    if (SK_Catalog* catalog = SharedCatalog())
        catalog->UnregisterComponent(this);
    // GetDocument climbs the graphic's parent links, so the history has to be cleared while the
    // graphic is still there. After the reset a child would be its own root and would look only at
    // its own m_document.
    if (m_graphic) {
        if (SK_Document* document = GetDocument())
            if (SK_Global* global = document->GetGlobal())
                global->ClearHistory(this);
    }
    m_graphic.reset();
    m_handles.reset();
    m_snapshot.reset();
    m_userData.reset();
}

// Affects only identifiers drawn from now on; a component that already has one keeps it.
void SK_Component::SetIdSeedSource(IdSeedSource source) { IdSeed() = source ? std::move(source) : AddressSeed; }

// Draws the identifier once and keeps it; 0 in m_identifier means that none has been drawn. With a
// catalog the candidate is moved to a free number and registered at once, so that the next
// component to ask finds it taken. Without a catalog the candidate is used as it is.
int SK_Component::GetId()
{
    if (m_identifier != 0)
        return m_identifier;
    SK_Catalog* catalog = SharedCatalog();
    int id = FirstCandidate(IdSeed()(this));
    if (catalog) {
        id = catalog->FirstFreeId(id);
        catalog->RegisterId(this, id);
    }
    m_identifier = id;
    return id;
}

// ---------------------------------------------------------------- tree and document

std::unique_ptr<SK_Graphic> SK_Component::SetGraphic(SK_Graphic* graphic)
{
    if (m_graphic)
        m_graphic->BeforeChange();   // the snapshot must not leave with the graphic
    // Moved out first, since the reset on the next line would otherwise delete the graphic that
    // the caller is to receive.
    std::unique_ptr<SK_Graphic> previous = std::move(m_graphic);
    m_graphic.reset(graphic);
    if (graphic)
        graphic->SetOwner(this);
    return previous;
}

// A component stores no pointer to its parent: the tree is that of the graphics, and the parent
// graphic's owner is the answer. Null for a root and for a component without a graphic.
SK_Component* SK_Component::GetParent() const
{
    SK_Graphic* parent = m_graphic ? m_graphic->GetParent() : nullptr;
    return parent ? parent->GetOwner() : nullptr;
}

SK_Component* SK_Component::GetRoot()
{
    SK_Component* component = this;
    while (SK_Component* parent = component->GetParent())
        component = parent;
    return component;
}

// Only the root's m_document counts. A document set on a component that hangs under a parent is
// not seen until that component is a root itself.
SK_Document* SK_Component::GetDocument() { return GetRoot()->m_document; }

std::unique_ptr<CObject> SK_Component::SetUserData(CObject* object)
{
    std::unique_ptr<CObject> previous = std::move(m_userData);
    m_userData.reset(object);
    return previous;
}

// Changes only the graphic's parent link, from which GetParent, GetRoot and GetDocument follow; no
// list of children is touched. A null composite detaches the component.
void SK_Component::SetChildParent(SK_Component* component, SK_Component* composite)
{
    if (component && component->GetGraphic())
        component->GetGraphic()->SetParent(composite ? composite->GetGraphic() : nullptr);
}

SK_Component* SK_Component::GetOwnerOf(SK_Graphic* graphic) { return graphic ? graphic->GetOwner() : nullptr; }

// ---------------------------------------------------------------- permissions

namespace {
// A component outside a document is allowed nothing, even with its own flag set. The result is 1
// or 0 whatever non-zero value the flags hold.
int BothAllow(int own, SK_Document* document, int (SK_Document::*documentSwitch)() const)
{
    return own && document && (document->*documentSwitch)() ? 1 : 0;
}
} // namespace

int SK_Component::IsReshapeAllowed() { return BothAllow(m_reshapeAllowed, GetDocument(), &SK_Document::IsReshapeAllowed); }
int SK_Component::IsMoveAllowed() { return BothAllow(m_moveAllowed, GetDocument(), &SK_Document::IsMoveAllowed); }
int SK_Component::IsPartPickAllowed() { return BothAllow(m_partPickAllowed, GetDocument(), &SK_Document::IsPartPickAllowed); }
int SK_Component::IsSelectAllowed() { return BothAllow(m_selectAllowed, GetDocument(), &SK_Document::IsSelectAllowed); }

int SK_Component::GetPinSearchFlag()
{
    SK_Document* document = GetDocument();
    return document ? document->GetPinSearchFlag() : 0;
}

// ---------------------------------------------------------------- geometry and attributes

CRect SK_Component::GetBounds()
{
    CRect r(0, 0, 0, 0);
    if (m_graphic)
        m_graphic->GetBoundsRect(r);
    return r;
}

void SK_Component::MoveTo(const CPoint& point)
{
    SK_Document* document = GetDocument();
    if (!document)
        return;
    // The offset is measured from the bounds' top-left corner: with bounds starting at (10, 20), a
    // target of (15, 18) gives a move by (5, -2).
    const CRect bounds = GetBounds();
    auto* list = new SK_CompList(this);
    document->DoAction(new SK_MoveAct(list, static_cast<float>(point.x - bounds.left),
                                      static_cast<float>(point.y - bounds.top)));
}

CPen* SK_Component::GetPen() const { return m_graphic ? m_graphic->GetPen() : nullptr; }
CFont* SK_Component::GetFont() const { return m_graphic ? m_graphic->GetFont() : nullptr; }
CBrush* SK_Component::GetBrush() const { return m_graphic ? m_graphic->GetBrush() : nullptr; }
COLORREF* SK_Component::GetForegroundColor() const { return m_graphic ? m_graphic->GetFgColor() : nullptr; }
COLORREF* SK_Component::GetFillColor() const { return m_graphic ? m_graphic->GetFillColor() : nullptr; }
COLORREF* SK_Component::GetBackgroundColor() const { return m_graphic ? m_graphic->GetBgColor() : nullptr; }

void SK_Component::AddDamage(SK_Graphic* graphic)
{
    SK_Document* document = GetDocument();
    if (!document || !graphic)
        return;
    if (SK_Damage* damage = document->GetDamage())
        damage->IncurGraphic(graphic);
}

void SK_Component::Update()
{
    // The copy made at the graphic's first change holds the old area. A graphic that still
    // stands for its snapshot has not changed: the area added below is its old one as well.
    if (m_snapshot) {
        // The old area is measured where the graphic was: under its parent's state.
        SK_Graphic* parent = m_graphic ? m_graphic->GetParent() : nullptr;
        m_snapshot->SetParent(parent);
        AddDamage(m_snapshot.get());
        // The parent is lent only while the area is recorded; the copy is not a lasting part of
        // the tree.
        m_snapshot->SetParent(nullptr);
        m_snapshot.reset();
    }
    if (!m_graphic)
        return;
    // The state just reached becomes the old area of the next change, so the snapshot is renewed
    // at each update.
    TakeSnapshot();
    AddDamage(m_graphic.get());
    if (SK_Document* document = GetDocument())
        document->UpdateAll();
}

void SK_Component::Draw(CDC* dc)
{
    if (m_graphic)
        m_graphic->Draw(dc);
}

// ---------------------------------------------------------------- selection handles

void SK_Component::ShowHandles(SK_View* view)
{
    if (!m_handles)
        CreateHandles(view);
    // Tested again because CreateHandles makes nothing without a view or a graphic.
    if (m_handles)
        m_handles->Draw();
}

void SK_Component::RedrawHandles(SK_View* view)
{
    if (!m_handles)
        CreateHandles(view);
    if (m_handles)
        m_handles->Redraw();
}

void SK_Component::RecreateHandles(SK_View* view)
{
    // The old handles are dropped without a call to Erase, unlike in HideHandles. If CreateHandles
    // then makes none, the component is left without handles.
    m_handles.reset();
    CreateHandles(view);
}

void SK_Component::HideHandles()
{
    if (!m_handles)
        return;
    // Erase needs the handle object, so it comes before the reset.
    m_handles->Erase();
    m_handles.reset();
}

void SK_Component::CreateHandles(SK_View* view)
{
    if (!view || !m_graphic)
        return;
    int x0, y0, x1, y1;
    m_graphic->GetBox(x0, y0, x1, y1);
    // The corners run round the box: a box from (0, 0) to (10, 5) gives (0, 5), (10, 5), (10, 0),
    // (0, 0). They are zoomed in this local array, so the graphic keeps its document coordinates.
    POINT corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    view->ZoomPoints(corners, 4);
    m_handles = std::make_unique<SK_RubberHandles>(nullptr, nullptr, corners, 4, 0, 6, CPoint(0, 0));
    view->InitRubberband(m_handles.get());
}

// Interpret aligns by the minimum corner of the bounds; a shape that snaps by its centre calls
// this instead. On false nothing was done and the action is still to be handled.
bool SK_Component::AlignToGridByCentre(SK_Action* action)
{
    auto* grid = dynamic_cast<SK_AlignToGridAct*>(action);
    if (!grid || !m_graphic)
        return false;
    float cx = 0, cy = 0;
    m_graphic->GetCenter(cx, cy);
    grid->AlignComponent(this, cx, cy);
    return true;
}

void SK_Component::CreatePointHandles(SK_View* view, const POINT* points, int count)
{
    if (!view || !points || count <= 0)
        return;
    // ZoomPoints converts in place, so it gets a copy and the caller's points stay in document
    // coordinates.
    std::vector<POINT> zoomed(points, points + count);
    view->ZoomPoints(zoomed.data(), count);
    CreateViewHandles(view, zoomed.data(), count);
}

void SK_Component::CreateViewHandles(SK_View* view, const POINT* points, int count)
{
    if (!view || !points || count <= 0)
        return;
    m_handles = std::make_unique<SK_RubberHandles>(nullptr, nullptr, points, count, 0, 6, CPoint(0, 0));
    view->InitRubberband(m_handles.get());
}

CBitmap* SK_Component::RenderBitmap(int width, int height, COLORREF color)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    CDC display, memory;
    if (!display.CreateDC("DISPLAY", nullptr, nullptr, nullptr) || !memory.CreateCompatibleDC(&display))
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    // Made compatible with the display, not with the memory context: a new memory context holds a
    // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
    if (!bitmap->CreateCompatibleBitmap(&display, width, height))
        return nullptr;
    CBitmap* previous = memory.SelectObject(bitmap.get());
    memory.FillSolidRect(0, 0, width, height, color);
    // The moving and scaling below are done on a clone, so the component itself is not altered.
    // Without a graphic or a clone the bitmap shows only the background.
    if (std::unique_ptr<SK_Graphic> clone{m_graphic ? m_graphic->Clone() : nullptr}) {
        int x0, y0, x1, y1;
        clone->GetBox(x0, y0, x1, y1);
        const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
        // The factor 1.1 leaves a margin: a graphic 100 wide in a bitmap 50 wide is scaled by 50 /
        // 110, about 0.45, and ends up some 45 wide. One exactly 50 wide keeps its size. A width
        // of 0 is never divided by, since the bitmap's width is at least 1.
        const float fx = width < w ? width / (w * 1.1f) : 1.0f;
        const float fy = height < h ? height / (h * 1.1f) : 1.0f;
        // The box's corner is moved to the origin first, because the scaling is done about (0, 0)
        // and would otherwise shift the picture.
        clone->Translate(static_cast<float>(-x0), static_cast<float>(-y0));
        clone->Scale(fx, fy, 0, 0);
        clone->Draw(&memory);
    }
    // The bitmap must be out of the memory context before it is handed over, as GDI does not let a
    // bitmap be selected into two contexts.
    memory.SelectObject(previous);
    return bitmap.release();
}

namespace {
// Euclidean distance in single precision, as the other distance thresholds of the framework
// measure it: points that are equally near in floats tie, and the first of them wins.
float PointDistance(const POINT& a, const POINT& b)
{
    // Subtracted in double, so that coordinates far apart cannot overflow an integer.
    const float dx = static_cast<float>(double(a.x) - b.x), dy = static_cast<float>(double(a.y) - b.y);
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

// Answers an index. With null or fewer than two points it is 0, so a caller must know for itself
// that there is a point at all.
int SK_Component::NearestPoint(const POINT* points, int count, const POINT& point)
{
    if (!points || count < 2)
        return 0;
    int best = 0;
    float bestDistance = PointDistance(points[0], point);
    for (int i = 1; i < count; ++i) {
        const float d = PointDistance(points[i], point);
        // Strictly less, so an earlier point wins a tie: for points (0, 0) and (10, 0), the point
        // (5, 0) gives 0 and (6, 0) gives 1.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// ---------------------------------------------------------------- actions

namespace {

COLORREF* ColorOfKind(SK_Graphic* g, int kind)
{
    switch (kind) {
    case SK_ColorAct::kFill: return g->GetFillColor();
    case SK_ColorAct::kBackground: return g->GetBgColor();
    case SK_ColorAct::kForeground: return g->GetFgColor();
    default: return nullptr;
    }
}

// Must cover the same kinds as ColorOfKind, or an undo would put a colour back in the wrong place.
// For another kind one answers null and the other does nothing.
void SetColorOfKind(SK_Graphic* g, int kind, COLORREF* color)
{
    switch (kind) {
    case SK_ColorAct::kFill: g->SetFillColor(color); break;
    case SK_ColorAct::kBackground: g->SetBgColor(color); break;
    case SK_ColorAct::kForeground: g->SetFgColor(color); break;
    default: break;
    }
}

// The action as one of the classes a component recognises, or null; derived classes count.
template <typename T>
T* As(SK_Action* action)
{
    return dynamic_cast<T*>(action);
}

template <typename T>
T* DataAs(SK_Action* action, SK_Component* component)
{
    // Null both when the action holds nothing for this component and when the data is of another
    // class, so Uninterpret can test for either at once.
    return dynamic_cast<T*>(action->GetData(component));
}

} // namespace

void SK_Component::Interpret(SK_Action* action)
{
    SK_Graphic* g = m_graphic.get();
    if (!g || !action)
        return;
    // The first matching test wins and derived classes match too, so an action class derived from
    // another one listed here would have to be tested before its base.
    if (auto* brushAct = As<SK_BrushAct>(action)) {
        // Stored before the new brush is set, as the old one is known only now. Uninterpret gets
        // back the pointer itself, so the brush must live as long as the action can be undone.
        // Fonts and pens work the same way.
        action->SetData(this, new SK_VoidData(g->GetBrush()));
        g->SetBrush(brushAct->GetBrush());
    } else if (auto* fontAct = As<SK_FontAct>(action)) {
        action->SetData(this, new SK_VoidData(g->GetFont()));
        g->SetFont(fontAct->GetFont());
    } else if (auto* penAct = As<SK_PenAct>(action)) {
        action->SetData(this, new SK_VoidData(g->GetPen()));
        g->SetPen(penAct->GetPen());
    } else if (auto* colorAct = As<SK_ColorAct>(action)) {
        const int kind = colorAct->GetKind();
        // The kind is stored with the colour because Uninterpret takes both from the data and does
        // not ask the action.
        action->SetData(this, new SK_ColorData(ColorOfKind(g, kind), kind));
        SetColorOfKind(g, kind, colorAct->GetColor());
    } else if (auto* moveAct = As<SK_MoveAct>(action)) {
        float dx, dy;
        moveAct->GetOffset(dx, dy);
        // No data is stored: the offset stays in the action, and Uninterpret translates by its
        // negative.
        g->Translate(dx, dy);
    } else if (auto* scaleAct = As<SK_ScaleAct>(action)) {
        // Uninterpret restores this state and does not scale back, since a factor of 0 has no
        // inverse.
        action->SetData(this, new SK_GSData(g));
        float x = 0, y = 0, sx, sy;
        g->GetAnchorPoint(scaleAct->GetGravity(), x, y);
        scaleAct->GetFactors(sx, sy);
        g->Scale(sx, sy, x, y);
    } else if (auto* rotateAct = As<SK_RotateAct>(action)) {
        float cx, cy;
        g->GetCenter(cx, cy);
        g->Rotate(rotateAct->GetAngle(), cx, cy);
    } else if (auto* mobilityAct = As<SK_MobilityAct>(action)) {
        // Both the mobility and the graphic's state are kept, because SetMobility is virtual and
        // an override may change the graphic as well.
        action->SetData(this, new SK_MobilityData(GetMobility(), g));
        SetMobility(mobilityAct->GetMobility());
    } else if (auto* alignAct = As<SK_AlignAct>(action)) {
        // On false nothing moved and no data was stored, so there is nothing to repaint and
        // Uninterpret will find nothing to revert.
        if (!AlignTo(alignAct))
            return;
    } else if (auto* gridAct = As<SK_AlignToGridAct>(action)) {
        float minX, minY, maxX, maxY;
        g->GetBounds(minX, minY, maxX, maxY);
        gridAct->AlignComponent(this, minX, minY);   // moves by its own move action
        return;
    } else if (As<SK_GroupAct>(action) || As<SK_FrontAct>(action) || As<SK_BackAct>(action)) {
        // Every component but connection pins and symbol labels takes part in the stacking.
        if (action->GetCompList() && !sk_is_kind_of(this, kPinCompClass) && !sk_is_kind_of(this, kSymbolTextCompClass))
            action->GetCompList()->AddTail(this);
        // The component was at most added to the action's list; its graphic is unchanged, so
        // Update is skipped.
        return;
    } else {
        return;
    }
    Update();
}

bool SK_Component::AlignTo(SK_AlignAct* action)
{
    SK_Component* reference = action->GetReference(this);
    if (!reference || reference == this || !reference->GetGraphic())
        return false;   // the first component stays put
    SK_Graphic* g = GetGraphic();
    float beforeX, beforeY, afterX, afterY;
    // The centre is taken before and after aligning, and the difference is the move to undo: from
    // (10, 10) to (30, 10) it stores (20, 0), and Uninterpret translates by (-20, 0). Interpret
    // calls Update afterwards.
    g->GetCenter(beforeX, beforeY);
    int referenceCode, movedCode;
    action->GetCodes(referenceCode, movedCode);
    reference->GetGraphic()->Align(referenceCode, g, movedCode);
    g->GetCenter(afterX, afterY);
    action->SetData(this, new SK_MoveData(afterX - beforeX, afterY - beforeY));
    return true;
}

void SK_Component::Uninterpret(SK_Action* action)
{
    SK_Graphic* g = m_graphic.get();
    if (!g || !action)
        return;
    if (As<SK_BrushAct>(action)) {
        if (auto* data = DataAs<SK_VoidData>(action, this))
            g->SetBrush(static_cast<CBrush*>(data->GetPointer()));
    } else if (As<SK_FontAct>(action)) {
        if (auto* data = DataAs<SK_VoidData>(action, this))
            g->SetFont(static_cast<CFont*>(data->GetPointer()));
    } else if (As<SK_PenAct>(action)) {
        if (auto* data = DataAs<SK_VoidData>(action, this))
            g->SetPen(static_cast<CPen*>(data->GetPointer()));
    } else if (As<SK_ColorAct>(action)) {
        if (auto* data = DataAs<SK_ColorData>(action, this))
            SetColorOfKind(g, data->GetKind(), data->GetColor());
    } else if (auto* moveAct = As<SK_MoveAct>(action)) {
        float dx, dy;
        moveAct->GetOffset(dx, dy);
        g->Translate(-dx, -dy);
    } else if (As<SK_ScaleAct>(action)) {
        if (auto* data = DataAs<SK_GSData>(action, this))
            g->CopyAttributes(data->GetState());
    } else if (auto* rotateAct = As<SK_RotateAct>(action)) {
        float cx, cy;
        // The centre is asked for again, not remembered from Interpret, so the graphic has to be
        // in the state that Interpret left it in.
        g->GetCenter(cx, cy);
        g->Rotate(-rotateAct->GetAngle(), cx, cy);
    } else if (As<SK_MobilityAct>(action)) {
        auto* data = DataAs<SK_MobilityData>(action, this);
        if (!data)
            return;
        // SetMobility goes first so that the saved state has the last word on the graphic's
        // attributes.
        SetMobility(data->GetMobility());
        g->CopyAttributes(data->GetState());
    } else if (As<SK_AlignAct>(action)) {
        auto* data = DataAs<SK_MoveData>(action, this);
        if (!data)
            return;   // never moved
        float dx, dy;
        data->GetOffset(dx, dy);
        g->Translate(-dx, -dy);
    } else if (auto* gridAct = As<SK_AlignToGridAct>(action)) {
        // The grid action reverts the move it made itself, so the branch returns without Update.
        gridAct->UnalignComponent(this);
        return;
    } else {
        // Group, front and back actions end here too: Interpret changed nothing in the component's
        // graphic for them.
        return;
    }
    Update();
}

// ---------------------------------------------------------------- shared attributes in archives

CBrush* SK_Component::ReadSharedBrush(CArchive& ar) { return SharedCatalog()->ReadBrush(ar); }
// The shared catalog must exist before any of these archive functions is called. They use it
// without a test, whereas GetId and the destructor can do without one.
COLORREF* SK_Component::ReadSharedColor(CArchive& ar) { return SharedCatalog()->ReadColor(ar); }
CFont* SK_Component::ReadSharedFont(CArchive& ar) { return SharedCatalog()->ReadFont(ar); }
CPen* SK_Component::ReadSharedPen(CArchive& ar) { return SharedCatalog()->ReadPen(ar); }
SK_Transformer* SK_Component::ReadSharedTransformer(CArchive& ar) { return SharedCatalog()->ReadTransformer(ar); }

void SK_Component::ReadSharedTransformerInto(CArchive& ar, SK_Graphic& graphic)
{
    SharedCatalog()->ReadTransformerInto(ar, graphic);
}
char* SK_Component::ReadSharedString(CArchive& ar) { return SharedCatalog()->ReadString(ar); }
// An archive is a plain sequence, so records written here have to be read by the matching
// ReadShared functions in the same order.
void SK_Component::WriteSharedBrush(CBrush* brush, CArchive& ar) { SharedCatalog()->WriteBrush(brush, ar); }
void SK_Component::WriteSharedColor(const COLORREF* color, CArchive& ar) { SharedCatalog()->WriteColor(color, ar); }
void SK_Component::WriteSharedFont(CFont* font, CArchive& ar) { SharedCatalog()->WriteFont(font, ar); }
void SK_Component::WriteSharedPen(CPen* pen, CArchive& ar) { SharedCatalog()->WritePen(pen, ar); }
void SK_Component::WriteSharedTransformer(const SK_Transformer* transformer, CArchive& ar)
{
    SharedCatalog()->WriteTransformer(transformer, ar);
}
void SK_Component::WriteSharedString(const char* text, CArchive& ar) { SharedCatalog()->WriteString(text, ar); }
