/*
 * Creates, stores, loads and draws out ellipse components, each holding one graphic that is
 * handled as an SK_Ellipse. The storing and loading branches of Serialize must keep the same field
 * order: opening, base component, centre, radii, graphic state. Drawing with the mouse takes two
 * steps: CreateManipulator starts a drag with a rubber ellipse, and InterpretManipulator turns its
 * final shape into a new component. Both steps pass other tools to the base class.
 */
#include "diagram/ELPSCOMP.h"

#include "diagram/Grelps.h"
#include "diagram/Manips.h"
#include "diagram/READCTX.h"
#include "diagram/RUBCURVE.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKEVENT.h"
#include "diagram/SKVIEW.h"
#include "diagram/SKDOC.h"

#include "platform/carchive.h"

#include <memory>

IMPLEMENT_SERIAL(SK_EllipseComp, SK_Component, 0)

namespace {
constexpr int kEllipseVersion = 1;
}

SK_EllipseComp::SK_EllipseComp(const POINT& center, int radiusX, int radiusY, CPen* pen) : SK_Component(nullptr)
{
    auto* shape = new SK_Ellipse(center, radiusX, radiusY, SK_Document::GetDefaultGraphic());
    shape->SetPen(pen);
    (void)SetGraphic(shape);
}

void SK_EllipseComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kEllipseVersion;
        SK_Component::Serialize(ar);
        // The cast is unchecked, so the component must hold an ellipse graphic before it is
        // stored.
        const auto* shape = static_cast<const SK_Ellipse*>(GetGraphic());
        POINT center;
        int rx = 0, ry = 0;
        shape->GetOriginal(center, rx, ry);
        sk_write_point(ar, center);
        sk_write_point(ar, POINT{rx, ry});
        sk_write_graphic_state(*shape, true, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { SK_Component::Serialize(ar); }, 0);
    // The radii follow the 16-bit file, not the word-values flag of the centre.
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    const bool wordCenter = context.WordValues();
    const bool wordRadii = context.IsSixteenBitFile();
    const POINT center = sk_read_point(ar, wordCenter);
    const POINT radii = sk_read_point(ar, wordRadii);
    // The unique_ptr frees the shape if reading its state throws; release gives it up only once it
    // is complete.
    auto shape = std::make_unique<SK_Ellipse>(center, radii.x, radii.y);
    sk_read_graphic_state(*shape, true, ar);
    (void)SetGraphic(shape.release());
    TakeSnapshot();
}

SK_Component* SK_EllipseComp::Clone() { return new SK_EllipseComp(GetGraphic() ? GetGraphic()->Clone() : nullptr); }

void SK_EllipseComp::GetRadii(int& radiusX, int& radiusY) const
{
    POINT center;
    static_cast<const SK_Ellipse*>(GetGraphic())->GetOriginal(center, radiusX, radiusY);
}

SK_Manipulator* SK_EllipseComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    if (!view || sk_tool_kind(tool) != SK_ToolKind::kComponent)
        return SK_Component::CreateManipulator(view, event, transformer, tool);
    // Constrained before it is copied, so that both ends of the rubber ellipse start at the
    // adjusted point.
    view->ConstrainPoint(event.point);
    const CPoint press = event.point;
    return new SK_DragManip(view, new SK_RubberEllipse(nullptr, nullptr, press, press), transformer, tool,
                            SK_DragManip::kEqualSides | SK_DragManip::kConstrainToView, 1);
}

void SK_EllipseComp::Interpret(SK_Action* action)
{
    if (!AlignToGridByCentre(action))
        SK_Component::Interpret(action);
}

SK_Action* SK_EllipseComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = sk_as_drag(manipulator);
    if (!drag || sk_tool_kind(drag->GetTool()) != SK_ToolKind::kComponent)
        return SK_Component::InterpretManipulator(manipulator);
    auto* band = dynamic_cast<SK_RubberEllipse*>(drag->GetRubberband());
    if (!band || !GetGraphic())
        return nullptr;
    CPoint centre, point, radii;
    band->GetCurrent(centre, point);
    // A click without a drag leaves the two points equal and adds no component.
    if (centre == point)
        return nullptr;
    band->GetCurrentRadii(radii);
    SK_View* view = drag->GetView();
    // This component's graphic supplies the initial state; the calls below then adjust it from the
    // view and the drag.
    auto* graphic = new SK_Ellipse(centre, radii.x, radii.y, GetGraphic());
    sk_take_document_brush(graphic, view);
    sk_take_document_pen_and_colors(graphic, view);
    sk_set_inverted_transformer(graphic, drag);
    return sk_paste_new(view, new SK_EllipseComp(graphic));
}
