// SK_CompGraphic: the graphic of a composite component, an ordered list of child graphics that
// draws, measures and hit-tests as one. The head child is drawn first (bottom), the tail last
// (top). The union of the children's extents is cached in the composite's own coordinates, so
// a repeated bounds query of a large diagram maps one record instead of walking the subtree.
// SK_LinkGraphic: the graphic of a link; a rectangle hits it only through its first child.
#pragma once

#include "diagram/GRAPHIC.h"

#include "platform/collections.h"

#include <optional>

class SK_CompGraphic : public SK_FullGraphic
{
public:
    explicit SK_CompGraphic(const SK_Graphic* state = nullptr);
    // Deletes every child, head first.
    ~SK_CompGraphic() override;

    SK_Graphic* FirstContaining(const POINT& p) override;
    SK_Graphic* LastContaining(const POINT& p) override;
    SK_Graphic* FirstIntersecting(const RECT& r) override;
    SK_Graphic* LastIntersecting(const RECT& r) override;
    SK_Graphic* FirstWithin(const RECT& r) override;
    SK_Graphic* LastWithin(const RECT& r) override;
    // A new composite with this one's attributes and transformer and a clone of every child.
    SK_Graphic* Clone() const override;
    // The composite's attributes and transformer with its extent as it is now, without the
    // children: its bounds under any state are those of a clone, at the cost of one graphic.
    SK_Graphic* Snapshot() override;

    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& centerX, float& centerY, float& tolerance,
                   SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;
    int IsExtentCached() const override;
    void UncacheExtent() override;
    void UncacheChildren() override;

    // The child list. Inserting a child drops its caches, parents it to this composite when it
    // has no parent yet, and drops the cached extents of this composite and its ancestors.
    // Detaching a child clears its parent and drops the same extents; detached children are
    // never deleted here: the caller owns them. A null position raises CInvalidArgException.
    SK_Graphic* First() const;
    SK_Graphic* Last() const;
    SK_Graphic* RemoveHead();
    SK_Graphic* RemoveTail();
    POSITION Prepend(SK_Graphic* child);
    POSITION Append(SK_Graphic* child);
    // Append for reading: childUncached tells that no graphic of the child's subtree holds a
    // cached extent (see SK_Graphic::GetCachedExtentCount). The child ends as Append leaves it.
    POSITION AppendRead(SK_Graphic* child, bool childUncached);
    void RemoveAll();
    POSITION GetHeadPosition() const { return m_children.Get().GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_children.Get().GetTailPosition(); }
    SK_Graphic* GetNext(POSITION& pos) const { return m_children.Get().GetNext(pos); }
    SK_Graphic* GetPrev(POSITION& pos) const { return m_children.Get().GetPrev(pos); }
    SK_Graphic* GetAt(POSITION pos) const { return m_children.Get().GetAt(pos); }
    void SetAt(POSITION pos, SK_Graphic* child);
    void RemoveAt(POSITION pos);
    void Remove(SK_Graphic* child);
    POSITION InsertBefore(POSITION pos, SK_Graphic* child);
    POSITION InsertAfter(POSITION pos, SK_Graphic* child);
    POSITION Find(SK_Graphic* child, POSITION startAfter = nullptr) const { return m_children.Get().Find(child, startAfter); }
    POSITION FindIndex(INT_PTR n) const { return m_children.Get().FindIndex(n); }
    INT_PTR GetCount() const { return m_children.Get().GetCount(); }
    BOOL IsEmpty() const { return m_children.Get().IsEmpty(); }

    // Moves this composite's attributes and transformer into every child; the picture stays
    // the same and the composite carries no state of its own afterwards.
    void PushStateToChildren();
    // Stores a new extent record when the framework's extent cache is switched on.
    void CacheExtent(float minX, float minY, float centerX, float centerY, float tolerance);

protected:
    // Tests the children from head to tail under the composite's state; the link graphic
    // looks at its first child only.
    virtual BOOL AnyChildIntersects(const RECT& r, SK_Graphic* state);

private:
    void Attached(SK_Graphic* child);
    void Detached(SK_Graphic* child);
    // The first child, from the head or from the tail, for which test answers true.
    template <typename Test>
    SK_Graphic* FirstWhere(bool fromTail, Test test) const;

    SK_BoundsValue<CTypedPtrList<CPtrList, SK_Graphic*>> m_children;
    std::optional<SK_Extent> m_cachedExtent;   // kept in place: measuring allocates nothing
};

class SK_LinkGraphic : public SK_CompGraphic
{
public:
    explicit SK_LinkGraphic(const SK_Graphic* state = nullptr) : SK_CompGraphic(state) {}

protected:
    BOOL AnyChildIntersects(const RECT& r, SK_Graphic* state) override;
};
