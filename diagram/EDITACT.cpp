#include "diagram/EDITACT.h"

#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

IMPLEMENT_DYNCREATE(SK_PasteAct, SK_Action)

namespace {
SK_Composite* RootOf(SK_View* view) { return view ? view->GetRoot() : nullptr; }
} // namespace

SK_PasteAct::~SK_PasteAct()
{
    SK_CompList* list = GetCompList();
    if (!m_executed && list)
        list->DeleteAll();
}

void SK_PasteAct::TakeSelection()
{
    if (GetCompList() && GetCompList()->IsEmpty())
        (void)SetCompList(nullptr);
}

void SK_PasteAct::Execute()
{
    SK_Composite* root = RootOf(GetView());
    if (!root || !GetCompList() || GetCompList()->IsEmpty())
        return;
    root->Interpret(this);
    m_executed = 1;
}

void SK_PasteAct::Unexecute()
{
    SK_Composite* root = RootOf(GetView());
    if (!root || !m_executed)
        return;
    root->Uninterpret(this);
    m_executed = 0;
}

BOOL SK_PasteAct::HasEffect() { return GetCompList() && !GetCompList()->IsEmpty() ? TRUE : FALSE; }
