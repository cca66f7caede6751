// SK_Composite: the component that holds an ordered list of child components; a document's
// root, symbols and groups are composites. The children's graphics are the children of the
// composite's SK_CompGraphic, in the same order: the head is the bottom (drawn first), the tail
// the top (found first by the topmost searches). The composite owns its children.
#pragma once

#include "diagram/COMP.h"
#include "diagram/COMPLIST.h"

#include <memory>

class SK_CompGraphic;

class SK_Composite : public SK_Component
{
    DECLARE_SERIAL(SK_Composite)
public:
    SK_Composite();
    // The new composite graphic copies the given graphic's state, not its children.
    explicit SK_Composite(const SK_Graphic* graphic);
    // Deletes the children head first; each works with this composite's document as it goes.
    ~SK_Composite() override;

    // Version 1, the base record, the children, then the composite graphic's brush, colours,
    // font, pen and own transformer. Reading refuses a child owned elsewhere (itself, an
    // ancestor, a component placed already); the archive's own depth limit bounds how deeply
    // composites may lie inside one another.
    void Serialize(CArchive& ar) override;

    SK_Component* Clone() override;
    void Draw(CDC* dc) override;
    // The structural edits (delete, cut, paste, duplicate, group, ungroup, front, back) are
    // made by the root and undone by it (COMPSTRC.cpp); other composites pass a delete or cut
    // to their children and volunteer for an ungroup; the rest is the base component's.
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;
    SK_Selection* GetChildren() override;
    SK_Selection* TopmostContaining(const POINT& p) override;
    SK_Selection* AllContaining(const POINT& p) override;
    SK_Selection* TopmostIntersecting(const RECT& r) override;
    SK_Selection* AllIntersecting(const RECT& r) override;
    SK_Selection* AllWithin(const RECT& r) override;
    SK_Connector* FindConnector(const RECT& r) override;
    void SetMobility(int value) override;

    // Child list; every change is made to the composite graphic as well. Removed children are
    // never deleted here: whoever removed them owns them.
    SK_Component* GetHead() const;
    SK_Component* GetTail() const;
    SK_Component* RemoveHead();
    SK_Component* RemoveTail();
    // Adds the list's elements at the bottom, keeping their order.
    void AddHeadList(const SK_CompList* list);
    POSITION AddHead(SK_Component* child);
    void AddTailList(const SK_CompList* list);
    POSITION AddTail(SK_Component* child);
    void RemoveAll();
    POSITION GetHeadPosition() const { return m_children.GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_children.GetTailPosition(); }
    SK_Component* GetNext(POSITION& pos) const;
    SK_Component* GetPrev(POSITION& pos) const;
    SK_Component* GetAt(POSITION pos) const;
    // Puts the new child in the old one's place; the old child loses its handles and its place.
    void SetAt(POSITION pos, SK_Component* child);
    void RemoveAt(POSITION pos);
    void Remove(SK_Component* child);
    POSITION InsertBefore(POSITION pos, SK_Component* child);
    POSITION InsertAfter(POSITION pos, SK_Component* child);
    POSITION Find(SK_Component* child, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR n) const;
    INT_PTR GetCount() const { return m_children.GetCount(); }
    BOOL IsEmpty() const { return m_children.IsEmpty(); }
    // Moves the composite graphic's attributes and transformer into its children.
    void Bequeath();
    // The connector a link end should attach to near the point: one under a 12 x 12 probe,
    // else the nearest anywhere (unless the document searches pins only); with create set and
    // none found, a new pin at the centre of the composite's bounds.
    SK_Connector* GetConnectorAt(const POINT& p, int create);
    // The connector within 6 units of the centre of the composite's bounds, else a new pin
    // there (flag 1, null pen) added at the bottom.
    SK_Connector* MakeCentrePin();
    // The first direct child that is a connector of that name, or null.
    SK_Connector* FindConnectorNamed(const char* name) const;

    SK_Component* FindIf(SK_FindPredicate predicate, int* argument) const;
    int CollectIf(SK_CollectPredicate predicate, void* argument, SK_CompList* result) const;

    SK_CompGraphic* GetCompGraphic() const;
    const SK_CompList* GetChildList() const { return &m_children; }

private:
    void ReadRecord(CArchive& ar);
    void WriteRecord(CArchive& ar);
    // AddTail for a child just read (see SK_CompGraphic::AppendRead).
    void AddReadChild(SK_Component* child, bool childUncached);
    // Structural edits at the root and their undo (COMPSTRC.cpp).
    bool InterpretAtRoot(SK_Action* action);
    bool UninterpretAtRoot(SK_Action* action);
    void Delete(SK_Action* action);
    void Undelete(SK_Action* action);
    void Cut(SK_Action* action);
    void Paste(SK_Action* action);
    void Unpaste(SK_Action* action);
    void Duplicate(SK_Action* action);
    void Group(SK_Action* action);
    void Ungroup(SK_Action* action);
    void UndoGroup(SK_Action* action);
    void UndoUngroup(SK_Action* action);
    void BringToFront(SK_Action* action);
    void SendToBack(SK_Action* action);
    void UndoStacking(SK_Action* action, bool front);
    // The order record: the child directly below the component is kept in the action, and
    // the component returns directly above it (at the bottom when it is gone).
    void RecordOrder(SK_Action* action, SK_Component* child);
    void Reinsert(SK_Action* action, SK_Component* child);
    SK_Graphic* GraphicAt(POSITION pos) const;
    POSITION InsertNextTo(POSITION pos, SK_Component* child, bool after);
    SK_Connector* NearestConnector(const POINT& p);
    // Moves the peers of every connector inside, at any depth (the link ends joined to them).
    void MoveConnectorPeers(float dx, float dy);
    // A cut keeps the connections of links to the components cut with them.
    static void RelinkCutLinks(SK_Action* action, SK_CompList* list);

    SK_CompList m_children;
};
