/*
 * Helpers that the line and shape components use while a tool changes them. They sort the tool
 * into a kind, get at the drag manipulator, and undo the drag's view transformation, either as an
 * inverted transformer for a graphic or point by point. For a new component they copy the
 * document's attributes into its graphic and wrap it in a paste action.
 */
#include "diagram/SHAPEMAN.h"

#include "diagram/COMPLIST.h"
#include "diagram/COMPTL.h"
#include "diagram/EDITACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/Manips.h"
#include "diagram/MOVETL.h"
#include "diagram/RESHPTL.h"
#include "diagram/ROTATETL.h"
#include "diagram/SCALETL.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

SK_ToolKind sk_tool_kind(const SK_Tool* tool)
{
    if (!tool)
        return SK_ToolKind::kOther;
    // IsKindOf also accepts derived classes, so the first class that matches decides the kind.
    if (tool->IsKindOf(RUNTIME_CLASS(SK_CompTool)))
        return SK_ToolKind::kComponent;
    if (tool->IsKindOf(RUNTIME_CLASS(SK_MoveTool)))
        return SK_ToolKind::kMove;
    if (tool->IsKindOf(RUNTIME_CLASS(SK_ScaleTool)))
        return SK_ToolKind::kScale;
    if (tool->IsKindOf(RUNTIME_CLASS(SK_RotateTool)))
        return SK_ToolKind::kRotate;
    if (tool->IsKindOf(RUNTIME_CLASS(SK_ReshapeTool)))
        return SK_ToolKind::kReshape;
    return SK_ToolKind::kOther;
}

SK_DragManip* sk_as_drag(SK_Manipulator* manipulator)
{
    return manipulator && manipulator->IsA(SK_Manipulator::kDragManip) ? static_cast<SK_DragManip*>(manipulator)
                                                                       : nullptr;
}

SK_Transformer* sk_inverted_transformer(const SK_DragManip* drag)
{
    const SK_Transformer* t = drag ? drag->GetTransformer() : nullptr;
    if (!t)
        return nullptr;
    // Inverts a copy, which leaves the drag's own transformer as it was. A transformation that
    // cannot be inverted gives null, the same result as having none.
    auto inverted = std::make_unique<SK_Transformer>(*t);
    if (!inverted->Invert())
        return nullptr;
    // Ownership passes to the caller.
    return inverted.release();
}

void sk_set_inverted_transformer(SK_Graphic* graphic, const SK_DragManip* drag)
{
    const std::unique_ptr<SK_Transformer> leftOver = graphic->SetTransformer(sk_inverted_transformer(drag));
    // A transformer copied from a template is replaced; when the inverse equals it, the new
    // one is handed back instead and goes with leftOver.
}

void sk_view_to_document(const SK_DragManip* drag, CPoint p, float& x, float& y)
{
    x = static_cast<float>(p.x);
    y = static_cast<float>(p.y);
    // Without a transformation the point keeps its coordinates, so (120, 80) simply becomes 120.0
    // and 80.0. The same variables serve as input and output of InvTransform.
    if (const SK_Transformer* t = drag ? drag->GetTransformer() : nullptr)
        t->InvTransform(x, y, x, y);
}

SK_Action* sk_paste_new(SK_View* view, SK_Component* component) { return new SK_PasteAct(view, new SK_CompList(component)); }

namespace {
SK_Document* DocumentOf(SK_View* view) { return view ? view->GetDocument() : nullptr; }
} // namespace

void sk_take_document_pen_and_colors(SK_Graphic* graphic, SK_View* view)
{
    SK_Document* document = DocumentOf(view);
    // With no view or no document the graphic keeps the attributes it already has.
    if (!document)
        return;
    graphic->SetPen(document->GetPen());
    graphic->SetFgColor(document->GetForegroundColor());
    graphic->SetFillColor(document->GetFillColor());
    graphic->SetBgColor(document->GetBackgroundColor());
}

void sk_take_document_brush(SK_Graphic* graphic, SK_View* view)
{
    if (SK_Document* document = DocumentOf(view))
        graphic->SetBrush(document->GetBrush());
}
