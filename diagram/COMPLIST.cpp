/*
 * Keeps components in order on top of CObList, adding typed access, copying and searching. Assign
 * and Duplicate share the elements with the source list, while AssignClones and CloneAll make new
 * ones, which somebody must later delete, for instance through DeleteAll. The searches call back
 * into SK_Composite, which passes them on to its own child list, so they reach every depth of
 * nesting.
 */
#include "diagram/COMPLIST.h"

#include "diagram/COMP.h"
#include "diagram/COMPOSITE.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_CompList, CObList, 0)

SK_CompList::SK_CompList(SK_Component* component)
{
    if (component)
        AddTail(component);
}

SK_Component* SK_CompList::GetHeadComponent() const { return static_cast<SK_Component*>(GetHead()); }
SK_Component* SK_CompList::GetTailComponent() const { return static_cast<SK_Component*>(GetTail()); }
SK_Component* SK_CompList::GetNextComponent(POSITION& pos) const { return static_cast<SK_Component*>(GetNext(pos)); }
SK_Component* SK_CompList::GetPrevComponent(POSITION& pos) const { return static_cast<SK_Component*>(GetPrev(pos)); }
SK_Component* SK_CompList::GetComponentAt(POSITION pos) const { return static_cast<SK_Component*>(GetAt(pos)); }

void SK_CompList::Remove(SK_Component* component)
{
    if (POSITION pos = Find(component))
        RemoveAt(pos);
}

int SK_CompList::Includes(SK_Component* component) const { return Find(component) ? 1 : 0; }

void SK_CompList::Assign(const SK_CompList* other)
{
    RemoveAll();
    // The cast picks the AddTail that appends the other list's elements, not the one that adds a
    // single object.
    if (other && other != this)
        AddTail(static_cast<const CObList*>(other));
}

void SK_CompList::AssignClones(const SK_CompList* other)
{
    RemoveAll();
    if (!other || other == this)
        return;
    // An element whose Clone gives null is left out, so the copy can be shorter than its source
    // and positions after the gap no longer correspond.
    for (POSITION pos = other->GetHeadPosition(); pos;)
        if (SK_Component* clone = other->GetNextComponent(pos)->Clone())
            AddTail(clone);
}

SK_CompList* SK_CompList::Duplicate() const
{
    auto* copy = new SK_CompList;
    copy->Assign(this);
    return copy;
}

SK_CompList* SK_CompList::CloneAll() const
{
    auto* copy = new SK_CompList;
    copy->AssignClones(this);
    return copy;
}

void SK_CompList::DeleteAll()
{
    // Each element is unlinked before its destructor runs, so the list never holds a deleted
    // component.
    while (!IsEmpty())
        delete static_cast<SK_Component*>(RemoveHead());
}

SK_Component* SK_CompList::FindIf(SK_FindPredicate predicate, int* argument) const
{
    if (!predicate)
        return nullptr;
    for (POSITION pos = GetHeadPosition(); pos;) {
        SK_Component* element = GetNextComponent(pos);
        if (predicate(element, argument))
            return element;
        if (auto* composite = dynamic_cast<SK_Composite*>(element))
            if (SK_Component* found = composite->FindIf(predicate, argument))
                return found;
    }
    return nullptr;
}

int SK_CompList::CollectIf(SK_CollectPredicate predicate, void* argument, SK_CompList* result) const
{
    if (!predicate || !result)
        return 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        SK_Component* element = GetNextComponent(pos);
        if (predicate(element, argument))
            result->AddTail(element);
        // A composite that matched is still searched, so it and its children can both be in the
        // result; FindIf stops at the composite.
        if (auto* composite = dynamic_cast<SK_Composite*>(element))
            composite->CollectIf(predicate, argument, result);
    }
    return 1;
}
