/*
 * Composite graphic: keeps an ordered list of child graphics and answers drawing, bounds, hit
 * tests and searches through them. Drawing and the tests that take a state combine it with each
 * child's own, while the searches let each child work out its state through its parent. The union
 * of the children's extents is cached in the composite's own coordinates and mapped through the
 * state at each request. Edits of the list go through ChangeBounds, so that a pending snapshot is
 * taken first, and the cached extents are dropped after the edit. The destructor deletes the
 * children still in the list; a removed child is not deleted.
 */
#include "diagram/GRCOMP.h"

#include "platform/geometry.h"

namespace {

// Compares the child's bounds rectangle, which includes its tolerance, with r. Shared edges still
// count as within.
bool LiesWithin(SK_Graphic* g, const RECT& r)
{
    CRect b;
    g->GetBoundsRect(b);
    return b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    return !(a.left > b.right || a.right < b.left || a.top > b.bottom || a.bottom < b.top);
}

// True as soon as a child, head to tail, passes the test under its own state combined with the
// composite's total state.
template <typename Children, typename Test>
BOOL AnyChildUnder(const Children& children, SK_Graphic* state, Test test)
{
    // One state graphic is reused for all children, as Concat overwrites it at each step. The test
    // must not keep a pointer to it.
    SK_FullGraphic combined;
    for (POSITION pos = children.GetHeadPosition(); pos;) {
        SK_Graphic* child = children.GetNext(pos);
        child->Concat(child, state, &combined);
        if (test(child, &combined))
            return TRUE;
    }
    return FALSE;
}

} // namespace

SK_CompGraphic::SK_CompGraphic(const SK_Graphic* state) : SK_FullGraphic(state) {}

SK_CompGraphic::~SK_CompGraphic()
{
    // Nothing here is a change: the children go with the composite.
    for (POSITION pos = m_children.Get().GetHeadPosition(); pos;)
        delete m_children.Get().GetNext(pos);
}

// ---------------------------------------------------------------- searches

template <typename Test>
SK_Graphic* SK_CompGraphic::FirstWhere(bool fromTail, Test test) const
{
    // GetNext and GetPrev move pos on before the test runs, so pos already stands at the following
    // child when a match is returned.
    POSITION pos = fromTail ? m_children.Get().GetTailPosition() : m_children.Get().GetHeadPosition();
    while (pos) {
        SK_Graphic* child = fromTail ? m_children.Get().GetPrev(pos) : m_children.Get().GetNext(pos);
        if (test(child))
            return child;
    }
    return nullptr;
}

SK_Graphic* SK_CompGraphic::FirstContaining(const POINT& p)
{
    return FirstWhere(false, [&](SK_Graphic* g) { return g->Contains(p); });
}

// Children draw from head to tail, later ones over earlier ones, so the search from the tail finds
// the topmost child at the point.
SK_Graphic* SK_CompGraphic::LastContaining(const POINT& p)
{
    return FirstWhere(true, [&](SK_Graphic* g) { return g->Contains(p); });
}

SK_Graphic* SK_CompGraphic::FirstIntersecting(const RECT& r)
{
    return FirstWhere(false, [&](SK_Graphic* g) { return g->Intersects(r); });
}

SK_Graphic* SK_CompGraphic::LastIntersecting(const RECT& r)
{
    return FirstWhere(true, [&](SK_Graphic* g) { return g->Intersects(r); });
}

SK_Graphic* SK_CompGraphic::FirstWithin(const RECT& r)
{
    return FirstWhere(false, [&](SK_Graphic* g) { return LiesWithin(g, r); });
}

SK_Graphic* SK_CompGraphic::LastWithin(const RECT& r)
{
    return FirstWhere(true, [&](SK_Graphic* g) { return LiesWithin(g, r); });
}

// Deep copy: the composite's state comes through the constructor, then each child is cloned in
// order. A child whose Clone answers null, as the base class does, is left out of the copy.
SK_Graphic* SK_CompGraphic::Clone() const
{
    auto* copy = new SK_CompGraphic(this);
    for (POSITION pos = m_children.Get().GetHeadPosition(); pos;)
        if (SK_Graphic* child = m_children.Get().GetNext(pos)->Clone())
            copy->Append(child);
    return copy;
}

// Answers a childless composite that carries the cached extent instead of copying the whole
// subtree. GetExtent looks at the cache before it looks for children, so this hull still reports
// the full bounds, but it draws nothing and its hit tests fail. Dropping its cache would lose the
// bounds for good.
SK_Graphic* SK_CompGraphic::Snapshot()
{
    if (m_children.Get().IsEmpty())
        return new SK_CompGraphic(this);
    float minX, minY, maxX, maxY;
    GetBounds(minX, minY, maxX, maxY);   // fills the extent cache
    // Nothing was stored because extent caching is off, so only a full clone can answer the same
    // bounds.
    if (!m_cachedExtent)
        return Clone();
    auto* hull = new SK_CompGraphic(this);
    hull->m_cachedExtent = m_cachedExtent;
    CountCachedExtent();
    return hull;
}

// ---------------------------------------------------------------- drawing, extent, hit tests

void SK_CompGraphic::DrawWithState(CDC* dc, SK_Graphic* state)
{
    // Each child draws under its own state combined with the composite's total state. The
    // children are not clip-tested one by one: Draw has tested the whole composite already.
    SK_FullGraphic combined;
    for (POSITION pos = m_children.Get().GetHeadPosition(); pos;) {
        SK_Graphic* child = m_children.Get().GetNext(pos);
        child->Concat(child, state, &combined);
        child->DrawWithState(dc, &combined);
    }
}

// The cached extent holds no trace of the composite's own transformer, which arrives with the
// state and is applied at the end. A cached extent is answered whatever pen or font the state
// carries, so a change to those must drop the cache first.
void SK_CompGraphic::GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                               SK_Graphic* state)
{
    SK_Extent e;
    if (m_cachedExtent) {
        e = *m_cachedExtent;
    } else if (m_children.Get().IsEmpty()) {
        // An empty composite reports a zero extent at the origin, without applying the state's
        // transformer and without caching it.
        minX = minY = centerX = centerY = tolerance = 0;
        return;
    } else {
        // The union in the composite's own coordinates: each child under its own transformer,
        // with the attributes (pen widths) the state imposes.
        // One state graphic serves every child: each overwrites all its attributes and its
        // transformer, so a composite of many children allocates no state per child.
        bool first = true;
        SK_FullGraphic g;
        for (POSITION pos = m_children.Get().GetHeadPosition(); pos;) {
            SK_Graphic* child = m_children.Get().GetNext(pos);
            ConcatState(child, state, &g);
            const SK_Transformer* own = child->GetTransformer();
            // Replaces the transformer left by the previous child. The state's transformer must
            // stay out here, or it would be applied twice: once in the union and again below.
            g.CopyTransformer(own ? own : GetSharedIdentity());
            SK_Extent c;
            child->GetExtent(c.minX, c.minY, c.centerX, c.centerY, c.tolerance, &g);
            // The first extent is taken as it is, because e starts as a zero box at the origin
            // that belongs to no child.
            if (first)
                e = c;
            else
                sk_extent_merge(e, c);
            first = false;
        }
        CacheExtent(e.minX, e.minY, e.centerX, e.centerY, e.tolerance);
    }
    // The extent stores no maximum; it follows from the centre. With minimum 10 and centre 25 the
    // far side is 2 * 25 - 10 = 40.
    float x0 = e.minX, y0 = e.minY, x1 = 2 * e.centerX - e.minX, y1 = 2 * e.centerY - e.minY;
    TransformRect(x0, y0, x1, y1, state);
    // A mirroring transformer can swap the corners: 10..40 scaled by -1 about the origin gives -10
    // and -40, and the minimum is then -40.
    minX = x0 < x1 ? x0 : x1;
    minY = y0 < y1 ? y0 : y1;
    Transform(e.centerX, e.centerY, centerX, centerY, state);
    tolerance = e.tolerance;
}

// The box of the whole composite rejects most misses cheaply; only then are the children asked one
// by one, so a point in a gap between them is not contained.
BOOL SK_CompGraphic::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    if (m_children.Get().IsEmpty())
        return FALSE;
    CRect box;
    GetBoundsRectWithState(box, state);
    if (!box.PtInRect(p))
        return FALSE;
    return AnyChildUnder(m_children.Get(), state, [&](SK_Graphic* child, SK_Graphic* g) { return child->ContainsWithState(p, g); });
}

// The emptiness test comes before the box, so a childless snapshot hull never intersects, although
// it has bounds.
BOOL SK_CompGraphic::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    if (m_children.Get().IsEmpty())
        return FALSE;
    CRect box;
    GetBoundsRectWithState(box, state);
    if (!Overlaps(r, box))
        return FALSE;
    return AnyChildIntersects(r, state);
}

BOOL SK_CompGraphic::AnyChildIntersects(const RECT& r, SK_Graphic* state)
{
    return AnyChildUnder(m_children.Get(), state,
                         [&](SK_Graphic* child, SK_Graphic* g) { return child->IntersectsWithState(r, g); });
}

// Only the head child decides; the other children of the link are not tested. The state is
// combined just as for a composite's child.
BOOL SK_LinkGraphic::AnyChildIntersects(const RECT& r, SK_Graphic* state)
{
    SK_Graphic* first = First();
    if (!first)
        return FALSE;
    SK_FullGraphic combined;
    first->Concat(first, state, &combined);
    return first->IntersectsWithState(r, &combined);
}

// ---------------------------------------------------------------- extent cache

int SK_CompGraphic::IsExtentCached() const { return IsExtentCacheEnabled() && m_cachedExtent ? 1 : 0; }

// Drops this level only. Ancestors hold unions that include this one, so callers that change the
// extent also call UncacheParents.
void SK_CompGraphic::UncacheExtent() { m_cachedExtent.reset(); }

// Reaches the whole subtree through the recursion, but leaves this composite's own cached extent
// in place.
void SK_CompGraphic::UncacheChildren()
{
    for (POSITION pos = m_children.Get().GetHeadPosition(); pos;) {
        SK_Graphic* child = m_children.Get().GetNext(pos);
        child->UncacheExtent();
        child->UncacheChildren();
    }
}

// Each stored extent is counted, since callers take an unchanged count as proof that no newly made
// graphic holds one.
void SK_CompGraphic::CacheExtent(float minX, float minY, float centerX, float centerY, float tolerance)
{
    if (!IsExtentCacheEnabled())
        return;
    m_cachedExtent = SK_Extent{minX, minY, centerX, centerY, tolerance};
    CountCachedExtent();
}

// ---------------------------------------------------------------- child list

void SK_CompGraphic::Attached(SK_Graphic* child)
{
    SetParentIfNone(child, this);
    UncacheExtent();
    UncacheParents();
}

void SK_CompGraphic::Detached(SK_Graphic* child)
{
    ClearParent(child);
    UncacheExtent();
    UncacheParents();
}

SK_Graphic* SK_CompGraphic::First() const { return m_children.Get().IsEmpty() ? nullptr : m_children.Get().GetHead(); }
SK_Graphic* SK_CompGraphic::Last() const { return m_children.Get().IsEmpty() ? nullptr : m_children.Get().GetTail(); }

// Answers null for an empty list. The child comes back without this parent and is no longer
// deleted with the composite.
SK_Graphic* SK_CompGraphic::RemoveHead()
{
    if (m_children.Get().IsEmpty())
        return nullptr;
    SK_Graphic* child = ChangeBounds(m_children, [](auto& children) { return children.RemoveHead(); });
    Detached(child);
    return child;
}

SK_Graphic* SK_CompGraphic::RemoveTail()
{
    if (m_children.Get().IsEmpty())
        return nullptr;
    SK_Graphic* child = ChangeBounds(m_children, [](auto& children) { return children.RemoveTail(); });
    Detached(child);
    return child;
}

POSITION SK_CompGraphic::Prepend(SK_Graphic* child)
{
    child->InvalidateCaches();
    const POSITION pos = ChangeBounds(m_children, [&](auto& children) { return children.AddHead(child); });
    Attached(child);
    return pos;
}

// childUncached is the caller's word that the child holds no cached extent, as an unchanged
// GetCachedExtentCount since it was made would show. If in doubt pass false, which leads to the
// ordinary Append.
POSITION SK_CompGraphic::AppendRead(SK_Graphic* child, bool childUncached)
{
    // Appending drops cached extents and takes the snapshot only where there is something to
    // drop or take: nowhere, for a composite apart from any tree (one being read) and a child
    // apart from any tree with no cached extent (one just read).
    if (!childUncached || GetParent() || m_cachedExtent || IsOwnersSnapshot() || child->GetParent())
        return Append(child);
    const POSITION pos = ChangeBounds(m_children, [&](auto& children) { return children.AddTail(child); });
    // The child is known to have no parent here, so the pointer can be set directly.
    child->SetParent(this);
    return pos;
}

POSITION SK_CompGraphic::Append(SK_Graphic* child)
{
    child->InvalidateCaches();
    const POSITION pos = ChangeBounds(m_children, [&](auto& children) { return children.AddTail(child); });
    Attached(child);
    return pos;
}

// Detaches the children without deleting them, so whoever needs them must hold them already.
void SK_CompGraphic::RemoveAll()
{
    while (RemoveHead()) {
    }
}

// The replaced child is detached, not deleted. Putting the same child back skips the detaching but
// still drops the cached extents.
void SK_CompGraphic::SetAt(POSITION pos, SK_Graphic* child)
{
    SK_Graphic* old = m_children.Get().GetAt(pos);
    child->InvalidateCaches();
    ChangeBounds(m_children, [&](auto& children) { children.SetAt(pos, child); });
    if (old && old != child)
        Detached(old);
    Attached(child);
}

void SK_CompGraphic::RemoveAt(POSITION pos)
{
    // Read before the removal, after which pos no longer refers to an element.
    SK_Graphic* child = m_children.Get().GetAt(pos);
    ChangeBounds(m_children, [&](auto& children) { children.RemoveAt(pos); });
    Detached(child);
}

// Removes the first occurrence only, and does nothing when the child is not in the list.
void SK_CompGraphic::Remove(SK_Graphic* child)
{
    if (POSITION pos = m_children.Get().Find(child))
        RemoveAt(pos);
}

POSITION SK_CompGraphic::InsertBefore(POSITION pos, SK_Graphic* child)
{
    child->InvalidateCaches();
    const POSITION inserted = ChangeBounds(m_children, [&](auto& children) { return children.InsertBefore(pos, child); });
    Attached(child);
    return inserted;
}

POSITION SK_CompGraphic::InsertAfter(POSITION pos, SK_Graphic* child)
{
    child->InvalidateCaches();
    const POSITION inserted = ChangeBounds(m_children, [&](auto& children) { return children.InsertAfter(pos, child); });
    Attached(child);
    return inserted;
}

// Moves the composite's state down into its children. The child is both operand and destination: a
// child shifted by 5 in a composite shifted by 10 ends up shifted by 15, and an attribute set on
// the composite replaces the child's.
void SK_CompGraphic::PushStateToChildren()
{
    for (POSITION pos = m_children.Get().GetHeadPosition(); pos;) {
        SK_Graphic* child = m_children.Get().GetNext(pos);
        child->Concat(child, this, child);
    }
    // The composite then takes the attributes of an empty graphic, since those it kept would be
    // combined with the children's a second time.
    const SK_FullGraphic empty;
    CopyAttributes(&empty);
}
