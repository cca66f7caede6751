// SK_CompList: an ordered list of components. It does not own its elements unless an
// operation says so (DeleteAll).
#pragma once

#include "platform/collections.h"

class SK_Component;

// Search predicates: nonzero for a match. FindIf passes the caller's int pointer; CollectIf
// passes the caller's opaque argument (the program documents pass a list of item ids).
using SK_FindPredicate = int (*)(SK_Component* component, int* argument);
using SK_CollectPredicate = int (*)(SK_Component* component, void* argument);

class SK_CompList : public CObList
{
    DECLARE_SERIAL(SK_CompList)
public:
    explicit SK_CompList(SK_Component* component = nullptr);

    SK_Component* GetHeadComponent() const;
    SK_Component* GetTailComponent() const;
    SK_Component* GetNextComponent(POSITION& pos) const;
    SK_Component* GetPrevComponent(POSITION& pos) const;
    SK_Component* GetComponentAt(POSITION pos) const;

    // Removes the first occurrence; nothing when the component is not listed.
    void Remove(SK_Component* component);
    int Includes(SK_Component* component) const;
    // Empties the list, then appends the other list's elements (shared, not copied).
    void Assign(const SK_CompList* other);
    // Empties the list, then appends a clone of each element of the other list.
    void AssignClones(const SK_CompList* other);
    SK_CompList* Duplicate() const;
    SK_CompList* CloneAll() const;
    // Removes every element, head first, and deletes it.
    void DeleteAll();

    // The lists are parallel (the n-th copy is of the n-th source). Every copied link gets as
    // relink data the copies of the connectors its source is joined to, inside the copies of
    // the symbols holding them; ends joined outside the copied set get none.
    static void RelinkCopies(const SK_CompList* copies, const SK_CompList* sources);

    // Depth first, head to tail, a composite tested before its children: the first match, or
    // null (also for a null predicate).
    SK_Component* FindIf(SK_FindPredicate predicate, int* argument) const;
    // Appends every match to result in the same order as FindIf visits; 0 without a predicate
    // or result list, else 1.
    int CollectIf(SK_CollectPredicate predicate, void* argument, SK_CompList* result) const;
};
