#include "diagram/SLCTION.h"

#include "diagram/COMP.h"

SK_Selection::SK_Selection(SK_View* view, const SK_CompList* list) : m_view(view)
{
    // The given elements are added at the head one by one, so the selection holds them reversed.
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        AddHead(list->GetNextComponent(pos));
}
