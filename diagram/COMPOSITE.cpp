/*
 * Groups child components so that they can be drawn, searched, edited and archived as one. The
 * children are held twice, as components in m_children and as graphics in the composite graphic,
 * and the methods that add, replace or remove a child change both in the same order. That shared
 * order is also the stacking order: drawing runs from head to tail, so the topmost child is the
 * last. Removing a child hands it back undeleted, while the destructor deletes those still listed.
 */
#include "diagram/COMPOSITE.h"

#include "diagram/CATALOG.h"
#include "diagram/CNCTCOMP.h"
#include "diagram/EDITACT.h"
#include "diagram/GRCOMP.h"
#include "diagram/Pincomp.h"
#include "diagram/READCTX.h"
#include "diagram/SKDOC.h"
#include "diagram/SLCTION.h"
#include "diagram/SKVIEW.h"
#include "diagram/SYMCOMP.h"

#include "platform/carchive.h"
#include "platform/geometry.h"

#include <cmath>
#include <cstdint>
#include <string>

IMPLEMENT_SERIAL(SK_Composite, SK_Component, 0)

SK_Composite::SK_Composite() : SK_Component(new SK_CompGraphic) {}

SK_Composite::SK_Composite(const SK_Graphic* graphic)
    : SK_Component(new SK_CompGraphic(graphic))
{
}

SK_Composite::~SK_Composite()
{
    DropSnapshot();   // taking the children out is no change to repaint
    SK_Document* document = GetDocument();
    while (!m_children.IsEmpty()) {
        SK_Component* child = m_children.GetHeadComponent();
        m_children.RemoveHead();
        // The child's graphic leaves the composite graphic first, so that it is deleted once,
        // with its component.
        GetCompGraphic()->Remove(child->GetGraphic());
        // The child is given the document just before it is deleted, so that it still has it while
        // its own destructor runs, although its graphic has already left the composite.
        child->SetDocument(document);
        delete child;
    }
}

SK_CompGraphic* SK_Composite::GetCompGraphic() const { return static_cast<SK_CompGraphic*>(GetGraphic()); }

SK_Component* SK_Composite::Clone()
{
    // Only the composite's own graphic is passed on here; the children follow through AddTail,
    // which fills both lists in the source's order. A child whose Clone gives null is left out.
    auto* copy = new SK_Composite(GetGraphic());
    for (POSITION pos = GetHeadPosition(); pos;)
        if (SK_Component* child = GetNext(pos)->Clone())
            copy->AddTail(child);
    return copy;
}

// ---------------------------------------------------------------- archive record

namespace {

constexpr int kCompositeVersion = 1;

} // namespace

void SK_Composite::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteRecord(ar);
    else
        ReadRecord(ar);
}

// The order written here is the order ReadRecord expects: version, base part, child count,
// children, then brush, the three colours, font, pen and transformer. A change to one needs the
// same change in the other.
void SK_Composite::WriteRecord(CArchive& ar)
{
    ar << kCompositeVersion;
    SK_Component::Serialize(ar);
    ar << static_cast<int>(GetCount());
    for (POSITION pos = GetHeadPosition(); pos;)
        ar.WriteObject(GetNext(pos));
    SK_Graphic* g = GetGraphic();
    WriteSharedBrush(g->GetBrush(), ar);
    WriteSharedColor(g->GetFgColor(), ar);
    WriteSharedColor(g->GetFillColor(), ar);
    WriteSharedColor(g->GetBgColor(), ar);
    WriteSharedFont(g->GetFont(), ar);
    WriteSharedPen(g->GetPen(), ar);
    WriteSharedTransformer(g->GetTransformer(), ar);
}

// Accepts three layouts. A sixteen-bit file has no version and a WORD as count; other files have
// the version before the base part or after it, depending on DerivedFirst. WriteRecord produces
// the form with the version first.
void SK_Composite::ReadRecord(CArchive& ar)
{
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    const bool sixteenBit = context.IsSixteenBitFile();
    const bool derivedFirst = context.DerivedFirst();
    int version = 0;
    if (!sixteenBit && derivedFirst)
        ar >> version;
    SK_Component::Serialize(ar);
    if (!sixteenBit && !derivedFirst)
        ar >> version;   // the version read changes nothing in how the record is read

    LONG count = 0;
    if (sixteenBit) {
        WORD small = 0;
        ar >> small;
        count = small;
    } else {
        ar >> count;
    }
    // Stops a damaged count before the loop starts: 1000 children need at least 2000 more bytes.
    // The count is widened before the multiplication so that it cannot overflow, and a count of
    // zero or less reads no children.
    if (count > 0)
        ar.RequireAvailable(static_cast<ULONGLONG>(count) * 2);   // every child takes a tag at least
    for (LONG i = 0; i < count; ++i) {
        // Both counters are taken before the read so that they can be compared after it: an
        // unchanged map count means that the archive referred back to an object it already had.
        const std::uint64_t extentsCachedBefore = SK_Graphic::GetCachedExtentCount();
        const DWORD mappedBefore = ar.GetMapCount();
        // A component already placed, or one whose record holds this one, is never taken twice.
        auto* child = static_cast<SK_Component*>(ar.ReadOwnedObject(RUNTIME_CLASS(SK_Component)));
        // A child is drawn, hit and stacked through its graphic: a record without one is refused.
        if (child && !child->GetGraphic()) {
            // The child is in neither list yet, so nothing else would delete it once the exception
            // is thrown.
            delete child;
            throw CArchiveException(CArchiveException::badClass);
        }
        // A child this read made, while no graphic cached an extent, holds no cached extent.
        const bool childUncached =
            ar.GetMapCount() != mappedBefore && SK_Graphic::GetCachedExtentCount() == extentsCachedBefore;
        AddReadChild(child, childUncached);
    }

    SK_Graphic* g = GetGraphic();
    SK_Catalog& catalog = *SK_Document::GetSharedCatalog();
    g->SetBrush(catalog.ReadBrush(ar));
    g->SetFgColor(catalog.ReadColor(ar));
    g->SetFillColor(catalog.ReadColor(ar));
    g->SetBgColor(catalog.ReadColor(ar));
    // The font is read in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated; two reads inside one call could take the pen before the font.
    CFont* const font = catalog.ReadFont(ar);
    g->SetFontAndPen(font, catalog.ReadPen(ar));
    catalog.ReadTransformerInto(ar, *g);
    // Comes last, when the children and the graphic's state are all in place.
    TakeSnapshot();
}

void SK_Composite::Draw(CDC* dc)
{
    // Later children are drawn over earlier ones, which is why the Topmost searches ask the
    // graphic for the last match.
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->Draw(dc);
}

void SK_Composite::SetMobility(int value)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetMobility(value);
}

// ---------------------------------------------------------------- searches

namespace {

// The children that pass the test, head to tail, as a new selection.
template <typename Test>
SK_Selection* ChildrenWhere(const SK_Composite& composite, Test test)
{
    // The caller gets a new selection even when no child passes, so an empty result is an empty
    // list and not null.
    auto* result = new SK_Selection;
    for (POSITION pos = composite.GetHeadPosition(); pos;) {
        SK_Component* child = composite.GetNext(pos);
        if (test(child))
            result->AddTail(child);
    }
    return result;
}

SK_Selection* ListOfOwner(SK_Graphic* graphic)
{
    // Holds one component at most, and stays empty when no graphic was hit or the graphic has no
    // owner.
    auto* result = new SK_Selection;
    if (graphic && graphic->GetOwner())
        result->AddTail(graphic->GetOwner());
    return result;
}

} // namespace

SK_Selection* SK_Composite::GetChildren()
{
    return ChildrenWhere(*this, [](SK_Component*) { return true; });
}

SK_Selection* SK_Composite::AllContaining(const POINT& p)
{
    return ChildrenWhere(*this, [&](SK_Component* c) { return c->GetGraphic()->Contains(p) != FALSE; });
}

SK_Selection* SK_Composite::AllIntersecting(const RECT& r)
{
    return ChildrenWhere(*this, [&](SK_Component* c) { return c->GetGraphic()->Intersects(r) != FALSE; });
}

SK_Selection* SK_Composite::AllWithin(const RECT& r)
{
    return ChildrenWhere(*this, [&](SK_Component* c) {
        const CRect b = c->GetBounds();
        // Edges that coincide count as within, so a child exactly as large as the rectangle
        // passes.
        return b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom;
    });
}

SK_Selection* SK_Composite::TopmostContaining(const POINT& p) { return ListOfOwner(GetCompGraphic()->LastContaining(p)); }

SK_Selection* SK_Composite::TopmostIntersecting(const RECT& r)
{
    return ListOfOwner(GetCompGraphic()->LastIntersecting(r));
}

SK_Connector* SK_Composite::FindConnector(const RECT& r)
{
    // Goes from the tail so that the topmost connector wins where several overlap. Children that
    // are not connectors are searched in their turn, which reaches nested composites.
    for (POSITION pos = GetTailPosition(); pos;) {
        SK_Component* child = GetPrev(pos);
        if (auto* connector = dynamic_cast<SK_Connector*>(child)) {
            if (connector->GetGraphic()->Intersects(r))
                return connector;
        } else if (SK_Connector* found = child->FindConnector(r)) {
            return found;
        }
    }
    return nullptr;
}

// Tries three ways in turn: a connector touching the 12 by 12 square around the point, for (100,
// 100) from 94 to 106; then the nearest one at any distance, unless the pin search flag is set;
// and last, if create is nonzero, a pin at the centre.
SK_Connector* SK_Composite::GetConnectorAt(const POINT& p, int create)
{
    const CRect probe(p.x - 6, p.y - 6, p.x + 6, p.y + 6);
    SK_Connector* found = FindConnector(probe);
    if (!found && !GetPinSearchFlag())
        found = NearestConnector(p);
    if (found || !create)
        return found;
    return MakeCentrePin();
}

SK_Connector* SK_Composite::NearestConnector(const POINT& p)
{
    SK_Connector* best = nullptr;
    // A negative value means that nothing has been found yet, so the first candidate is taken
    // whatever its distance.
    double bestDistance = -1;
    for (POSITION pos = GetHeadPosition(); pos;) {
        SK_Component* child = GetNext(pos);
        SK_Connector* candidate = dynamic_cast<SK_Connector*>(child);
        if (!candidate)
            if (auto* composite = dynamic_cast<SK_Composite*>(child))
                candidate = composite->GetConnectorAt(p, 0);
        // A nested composite is asked with create 0, so measuring distances never adds pins to it.
        if (!candidate)
            continue;
        float cx, cy;
        candidate->GetGraphic()->GetCenter(cx, cy);
        // The centre is cut to whole units first: a centre at (13.9, 4.2) seen from (10, 0) gives
        // 3 and 4, a distance of 5. On equal distances the earlier child stays.
        const double dx = static_cast<int>(cx) - p.x, dy = static_cast<int>(cy) - p.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (bestDistance < 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

SK_Connector* SK_Composite::MakeCentrePin()
{
    // The centre is taken from a copy, so that measuring never disturbs the composite itself;
    // a symbol's label hangs outside its body and would pull the centre off it.
    std::unique_ptr<SK_Component> clone(Clone());
    // The label is removed from the clone only; the symbol itself keeps it.
    if (auto* symbol = dynamic_cast<SK_SymbolComp*>(clone.get()))
        symbol->SetLabelText(nullptr, CPoint(0, 0));
    const CRect bounds = clone->GetBounds();
    const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    // A connector already at the centre is reused, so repeated requests do not stack pins on each
    // other.
    if (SK_Connector* near = FindConnector(CRect(centre.x - 6, centre.y - 6, centre.x + 6, centre.y + 6)))
        return near;
    SK_Transformer total;
    clone->GetGraphic()->GetTotalTransformation(total);
    float x = static_cast<float>(centre.x), y = static_cast<float>(centre.y);
    // The centre was measured with the composite's transformation applied. It is taken back
    // through the inverse because the pin's graphic becomes a child of the composite graphic,
    // under that same transformation.
    total.InvTransform(x, y, x, y);
    auto* graphic = new SK_PinGraphic(x, y);
    graphic->SetPen(SK_Document::GetNullPen());
    auto* pin = new SK_PinComp(graphic);
    // Placed at the head, the pin lies beneath the other children and comes last in
    // FindConnector's walk.
    AddHead(pin);
    pin->SetFlag(1);
    return pin;
}

SK_Connector* SK_Composite::FindConnectorNamed(const char* name) const
{
    const std::string wanted = name ? name : "";
    // Looks at direct children only, unlike FindConnector, and returns the first match from the
    // head.
    for (POSITION pos = GetHeadPosition(); pos;)
        if (auto* connector = dynamic_cast<SK_Connector*>(GetNext(pos)); connector && connector->GetName() == wanted)
            return connector;
    return nullptr;
}

SK_Component* SK_Composite::FindIf(SK_FindPredicate predicate, int* argument) const
{
    // The composite itself is not tested here, only what it contains; SK_CompList::FindIf tests a
    // nested composite before calling this on it.
    return m_children.FindIf(predicate, argument);
}

int SK_Composite::CollectIf(SK_CollectPredicate predicate, void* argument, SK_CompList* result) const
{
    return m_children.CollectIf(predicate, argument, result);
}

// ---------------------------------------------------------------- child list

SK_Component* SK_Composite::GetHead() const { return IsEmpty() ? nullptr : m_children.GetHeadComponent(); }
SK_Component* SK_Composite::GetTail() const { return IsEmpty() ? nullptr : m_children.GetTailComponent(); }

SK_Component* SK_Composite::RemoveHead()
{
    if (IsEmpty())
        return nullptr;
    // Fetched before RemoveAt, which returns nothing. The child is not deleted, so the caller has
    // to keep or delete it.
    SK_Component* child = m_children.GetHeadComponent();
    RemoveAt(m_children.GetHeadPosition());
    return child;
}

SK_Component* SK_Composite::RemoveTail()
{
    if (IsEmpty())
        return nullptr;
    SK_Component* child = m_children.GetTailComponent();
    RemoveAt(m_children.GetTailPosition());
    return child;
}

POSITION SK_Composite::AddHead(SK_Component* child)
{
    if (!child)
        return nullptr;
    // Prepend matches AddHead below, as Append matches AddTail in the next method; mixing them
    // would make the drawing order differ from the child order.
    GetCompGraphic()->Prepend(child->GetGraphic());
    SetChildParent(child, this);
    return m_children.AddHead(child);
}

POSITION SK_Composite::AddTail(SK_Component* child)
{
    if (!child)
        return nullptr;
    GetCompGraphic()->Append(child->GetGraphic());
    SetChildParent(child, this);
    return m_children.AddTail(child);
}

void SK_Composite::AddReadChild(SK_Component* child, bool childUncached)
{
    if (!child)
        return;
    // Does the work of AddTail for a child just read, and also tells the graphic whether the child
    // is known to hold no cached extent.
    GetCompGraphic()->AppendRead(child->GetGraphic(), childUncached);
    SetChildParent(child, this);
    m_children.AddTail(child);
}

void SK_Composite::AddHeadList(const SK_CompList* list)
{
    if (!list)
        return;
    // Walks backwards because each AddHead goes in front of the one before: adding A, B to a
    // composite holding C inserts B, then A, and gives A, B, C.
    for (POSITION pos = list->GetTailPosition(); pos;)
        AddHead(list->GetPrevComponent(pos));
}

void SK_Composite::AddTailList(const SK_CompList* list)
{
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        AddTail(list->GetNextComponent(pos));
}

void SK_Composite::RemoveAll()
{
    // Ends when RemoveTail returns null for the empty list. The children are only taken out, not
    // deleted, so they must be held elsewhere.
    while (RemoveTail()) {
    }
}

SK_Component* SK_Composite::GetNext(POSITION& pos) const
{
    if (IsEmpty()) {
        // Clearing the position ends a caller's loop if the composite was emptied while it was
        // being walked.
        pos = nullptr;
        return nullptr;
    }
    return m_children.GetNextComponent(pos);
}

SK_Component* SK_Composite::GetPrev(POSITION& pos) const
{
    if (IsEmpty()) {
        pos = nullptr;
        return nullptr;
    }
    return m_children.GetPrevComponent(pos);
}

SK_Component* SK_Composite::GetAt(POSITION pos) const { return IsEmpty() ? nullptr : m_children.GetComponentAt(pos); }

SK_Graphic* SK_Composite::GraphicAt(POSITION pos) const
{
    SK_Component* child = pos ? GetAt(pos) : nullptr;
    return child ? child->GetGraphic() : nullptr;
}

void SK_Composite::SetAt(POSITION pos, SK_Component* child)
{
    if (!child)
        return;
    SK_Component* old = m_children.GetComponentAt(pos);
    old->HideHandles();
    SK_CompGraphic* graphic = GetCompGraphic();
    // The new graphic goes in after the old one before the old one is removed, so the old position
    // is still valid and the new graphic ends up in the same place. The replaced child is not
    // deleted.
    const POSITION oldGraphic = graphic->Find(old->GetGraphic());
    graphic->InsertAfter(oldGraphic, child->GetGraphic());
    graphic->Remove(old->GetGraphic());
    SetChildParent(child, this);
    m_children.SetAt(pos, child);
}

void SK_Composite::RemoveAt(POSITION pos)
{
    if (IsEmpty())
        return;
    // The child must be fetched first, because its position is no longer valid once the list has
    // removed it.
    SK_Component* child = m_children.GetComponentAt(pos);
    m_children.RemoveAt(pos);
    GetCompGraphic()->Remove(child->GetGraphic());
}

void SK_Composite::Remove(SK_Component* child)
{
    if (POSITION pos = Find(child))
        RemoveAt(pos);
}

POSITION SK_Composite::InsertNextTo(POSITION pos, SK_Component* child, bool after)
{
    if (!child)
        return nullptr;
    SK_CompGraphic* graphic = GetCompGraphic();
    // A position in m_children means nothing in the graphic's list, so the neighbour is looked up
    // there by its graphic.
    const POSITION graphicPos = graphic->Find(GraphicAt(pos));
    if (after)
        graphic->InsertAfter(graphicPos, child->GetGraphic());
    else
        graphic->InsertBefore(graphicPos, child->GetGraphic());
    SetChildParent(child, this);
    return after ? m_children.InsertAfter(pos, child) : m_children.InsertBefore(pos, child);
}

POSITION SK_Composite::InsertBefore(POSITION pos, SK_Component* child) { return InsertNextTo(pos, child, false); }
POSITION SK_Composite::InsertAfter(POSITION pos, SK_Component* child) { return InsertNextTo(pos, child, true); }

POSITION SK_Composite::Find(SK_Component* child, POSITION startAfter) const
{
    if (IsEmpty() || !child)
        return nullptr;
    // A null startAfter searches from the head; otherwise the search begins with the element after
    // that position.
    return m_children.Find(child, startAfter);
}

POSITION SK_Composite::FindIndex(INT_PTR n) const { return IsEmpty() ? nullptr : m_children.FindIndex(n); }

void SK_Composite::Bequeath() { GetCompGraphic()->PushStateToChildren(); }
