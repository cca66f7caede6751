/*
 * Keeps one view's selected components as a list and matches their handles to it. Whether a
 * component's handles belong to this selection is not stored but worked out afresh by
 * ShowsHandles, which both HideHandles and Clear ask before hiding anything. Toggle and
 * SortByOrder change only the list and leave the handles to the caller, while AddAll ends by
 * showing them.
 */
#include "diagram/SLCTION.h"

#include "diagram/COMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRDAMAGE.h"
#include "diagram/RUBBAND.h"
#include "diagram/SKVIEW.h"

#include "platform/geometry.h"

SK_Selection::SK_Selection(SK_View* view, const SK_CompList* list) : m_view(view)
{
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        AddHead(list->GetNextComponent(pos));
}

SK_Selection::~SK_Selection() { HideHandles(); }

void SK_Selection::ShowHandles()
{
    if (!m_view)
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextComponent(pos)->ShowHandles(m_view);
}

void SK_Selection::HideHandles()
{
    if (!m_view)
        return;
    for (POSITION pos = GetHeadPosition(); pos;) {
        SK_Component* element = GetNextComponent(pos);
        if (ShowsHandles(element))
            element->HideHandles();
    }
}

void SK_Selection::RecreateHandles()
{
    if (!m_view)
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextComponent(pos)->RecreateHandles(m_view);
}

void SK_Selection::Clear()
{
    while (!IsEmpty()) {
        SK_Component* element = GetHeadComponent();
        RemoveHead();
        // The test still works after the removal, since it reads the component's own handles and
        // not the list.
        if (ShowsHandles(element))
            element->HideHandles();
    }
}

int SK_Selection::ShowsHandles(SK_Component* component) const
{
    if (!m_view || !component)
        return 0;
    const SK_RubberHandles* handles = component->GetHandles();
    return handles && handles->GetView() == static_cast<CWnd*>(m_view) && handles->IsDrawn() ? 1 : 0;
}

void SK_Selection::SortByOrder(const SK_Composite* composite)
{
    if (IsEmpty() || !composite)
        return;
    SK_CompList sorted;
    // Walking the children supplies the order: with children A, B, C and a selection of C, X, A,
    // sorted becomes A, C, and X stays behind to be dropped by Assign.
    for (POSITION pos = composite->GetHeadPosition(); pos && !IsEmpty();) {
        SK_Component* child = composite->GetNext(pos);
        if (POSITION found = Find(child)) {
            RemoveAt(found);
            sorted.AddTail(child);
        }
    }
    Assign(&sorted);
}

void SK_Selection::Toggle(const SK_CompList* list)
{
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        SK_Component* element = list->GetNextComponent(pos);
        // An element listed twice flips twice; if it was selected before, it stays selected but
        // moves to the tail.
        if (POSITION found = Find(element))
            RemoveAt(found);
        else
            AddTail(element);
    }
}

void SK_Selection::AddAll(const SK_CompList* list)
{
    if (list)
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            SK_Component* element = list->GetNextComponent(pos);
            if (!Includes(element))
                AddTail(element);
        }
    Update();
}

void SK_Selection::GetBounds(CRect& r) const
{
    r.SetRectEmpty();
    bool first = true;
    for (POSITION pos = GetHeadPosition(); pos;) {
        CRect b;
        GetNextComponent(pos)->GetGraphic()->GetBoundsRect(b);
        // The first box is taken as it is, so the empty rectangle at the origin cannot stretch the
        // union.
        r = first ? b : sk_rect_union(r, b);
        first = false;
    }
}
