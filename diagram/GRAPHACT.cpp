/*
 * Executes and clones the attribute actions. Execute runs the base action and then, if there is a
 * document and no listed component, calls SetDocumentValue, through which each class stores its
 * own value.
 */
#include "diagram/GRAPHACT.h"

#include "diagram/COMPLIST.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

IMPLEMENT_DYNCREATE(SK_BrushAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_PenAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_ColorAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_FontAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_ArrowAct, SK_Action)

void SK_AttributeAct::Execute()
{
    // The list is tested only after the base has run, so what it holds by then decides whether the
    // document changes.
    SK_Action::Execute();
    SK_Document* document = GetView() ? GetView()->GetDocument() : nullptr;
    if (!document)
        return;
    if (GetCompList() && !GetCompList()->IsEmpty())
        return;
    SetDocumentValue(document);
}

void SK_BrushAct::SetDocumentValue(SK_Document* document) { document->SetBrush(m_brush); }
void SK_PenAct::SetDocumentValue(SK_Document* document) { document->SetPen(m_pen); }
void SK_FontAct::SetDocumentValue(SK_Document* document) { document->SetFont(m_font); }

void SK_ColorAct::SetDocumentValue(SK_Document* document)
{
    switch (m_kind) {
    case kFill: document->SetFillColor(m_color); break;
    case kBackground: document->SetBackgroundColor(m_color); break;
    case kForeground: document->SetForegroundColor(m_color); break;
    // A kind outside the three colours changes nothing.
    default: break;
    }
}

void SK_ArrowAct::SetDocumentValue(SK_Document* document)
{
    document->SetStartArrow(m_start);
    document->SetEndArrow(m_end);
}

// The clone is given the brush pointer itself, not a copy of the brush; pen, colour and font work
// alike.
SK_Action* SK_BrushAct::Clone() { return CloneAs<SK_BrushAct>(m_brush); }
SK_Action* SK_PenAct::Clone() { return CloneAs<SK_PenAct>(m_pen); }
SK_Action* SK_ColorAct::Clone() { return CloneAs<SK_ColorAct>(m_color, m_kind); }
SK_Action* SK_FontAct::Clone() { return CloneAs<SK_FontAct>(m_font); }
SK_Action* SK_ArrowAct::Clone() { return CloneAs<SK_ArrowAct>(m_start, m_end); }
