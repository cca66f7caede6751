#include "diagram/SKVIEW.h"

#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/SLCTION.h"

IMPLEMENT_DYNAMIC(SK_View, CView)

SK_View::SK_View() : m_selection(std::make_unique<SK_Selection>(this)) {}

SK_View::~SK_View() = default;

SK_Document* SK_View::GetDocument() const
{
    CDocument* document = CView::GetDocument();
    return document && document->IsKindOf(RUNTIME_CLASS(SK_Document)) ? static_cast<SK_Document*>(document)
                                                                        : nullptr;
}

SK_Composite* SK_View::GetRoot() const
{
    SK_Document* document = GetDocument();
    return document ? document->GetRoot() : nullptr;
}
