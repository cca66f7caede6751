// SK_Component: the manipulators it makes for the component, move, scale, stretch and rotate
// tools, and the actions those manipulators stand for when they end.
#include "diagram/COMP.h"

#include "diagram/COMPLIST.h"
#include "diagram/COMPTL.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/Manips.h"
#include "diagram/MOVETL.h"
#include "diagram/ROTATETL.h"
#include "diagram/RUBRECT.h"
#include "diagram/SCALETL.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/STRTCHTL.h"

#include <cmath>
#include <memory>

namespace {

constexpr unsigned kToView = SK_DragManip::kConstrainToView;

// Dividing by 2.0 keeps the half of an odd sum until sk_round; an integer division would drop it
// first.
CPoint CentreOf(const CRect& box)
{
    return CPoint(sk_round((box.left + box.right) / 2.0), sk_round((box.top + box.bottom) / 2.0));
}

// The corner of the box the stretch grasps, the one that stays, and the Shift constraint:
// the middle third of the top or bottom edge keeps x, of a side keeps y, a corner moves along
// one axis only.
struct StretchGrip
{
    CPoint grasped, fixed;
    unsigned constraint;
};

// Grasps the corner nearest the press, not the point pressed. In a box from (0, 0) to (90, 60) the
// middle thirds are 30 to 60 across and 20 to 40 down, bounds excluded. A press at (45, 55) is in
// the middle across only, so it gives kKeepX, with (90, 60) grasped and (0, 0) fixed. A press in
// the middle both ways counts as a corner.
StretchGrip GripFor(const CRect& box, CPoint p)
{
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    const bool middleX = (r + 2 * l) / 3 < p.x && p.x < (l + 2 * r) / 3;
    const bool middleY = (b + 2 * t) / 3 < p.y && p.y < (t + 2 * b) / 3;
    StretchGrip grip;
    grip.grasped = CPoint(p.x >= (l + r) / 2 ? r : l, p.y >= (t + b) / 2 ? b : t);
    // In a box of no width both corners get the same x, and likewise y for no height;
    // InterpretManipulator tests for this before it divides.
    grip.fixed = CPoint(grip.grasped.x == r ? l : r, grip.grasped.y == b ? t : b);
    if (middleX && !middleY)
        grip.constraint = SK_DragManip::kKeepX;
    else if (middleY && !middleX)
        grip.constraint = SK_DragManip::kKeepY;
    else
        grip.constraint = SK_DragManip::kAxisOnly;
    return grip;
}

// The anchor of a stretch is the fixed corner: its gravity code in the bounds' 3 by 3 grid.
int StretchGravity(CPoint fixed, CPoint grasped)
{
    // Columns add 0 or 2 and rows 0 or 6. With (0, 0) fixed and (90, 60) grasped the result is 0,
    // the top left; with the two swapped it is 8, the bottom right.
    if (grasped.x < fixed.x)
        return fixed.y < grasped.y ? 2 : 8;
    return fixed.y < grasped.y ? 0 : 6;
}

// Without a transformer the view coordinates are taken as document coordinates unchanged.
void ToDocument(const SK_Transformer* transformer, CPoint p, float& x, float& y)
{
    x = static_cast<float>(p.x);
    y = static_cast<float>(p.y);
    if (transformer)
        transformer->InvTransform(x, y, x, y);
}

SK_DragManip* AsDrag(SK_Manipulator* manipulator)
{
    return manipulator && manipulator->IsA(SK_Manipulator::kDragManip) ? static_cast<SK_DragManip*>(manipulator)
                                                                       : nullptr;
}

// Negative factors pass, so a corner dragged across the fixed one still gives an action; zero,
// infinity and NaN do not.
bool Usable(float factor) { return factor != 0.0f && std::isfinite(factor); }

} // namespace

// The tool's class selects the rubber band. InterpretManipulator tests the same tool classes again
// and casts the band to the type it expects, so a band changed here must be changed there too.
SK_Manipulator* SK_Component::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer,
                                                SK_Tool* tool)
{
    if (!view || !tool || !m_graphic)
        return nullptr;
    view->ConstrainPoint(event.point);
    // Copied after the ConstrainPoint call, so that each band starts from the point as that call
    // leaves it.
    const CPoint press = event.point;
    CRect box;
    m_graphic->GetBoundsRect(box);
    // The bands work in view coordinates, so the component's bounds are zoomed before any corner
    // is taken from them.
    view->ZoomRect(box);

    SK_Rubberband* band = nullptr;
    unsigned constraint = kToView;
    if (tool->IsKindOf(RUNTIME_CLASS(SK_CompTool))) {
        if (SK_Selection* selection = view->GetSelection())
            selection->Clear();
        // Only the size of the box is used: a component of 40 by 20 pressed at (100, 50) gets a
        // band from (100, 50) to (140, 70).
        band = new SK_SlidingRect(nullptr, nullptr, press, press + box.Size(), press);
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_MoveTool))) {
        // A move drags the bounds of the whole selection, not just of this component; without a
        // selection the rectangle stays empty.
        CRect bounds(0, 0, 0, 0);
        if (SK_Selection* selection = view->GetSelection())
            selection->GetBounds(bounds);
        view->ZoomRect(bounds);
        band = new SK_SlidingRect(nullptr, nullptr, bounds.TopLeft(), bounds.BottomRight(), press);
        constraint = kToView | SK_DragManip::kAxisOnly;
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_ScaleTool))) {
        band = new SK_ScalingRect(nullptr, nullptr, box.TopLeft(), box.BottomRight(), CentreOf(box));
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_StretchTool))) {
        // The fixed corner goes in first and the grasped one second; InterpretManipulator reads
        // the original corners back in that order. This branch returns by itself because its
        // manipulator also takes the grasped point.
        const StretchGrip grip = GripFor(box, press);
        return new SK_DragManip(view, new SK_RubberRect(nullptr, nullptr, grip.fixed, grip.grasped), transformer,
                                tool, kToView | grip.constraint, grip.grasped, 1);
    } else if (tool->IsKindOf(RUNTIME_CLASS(SK_RotateTool))) {
        band = new SK_RotatingRect(nullptr, nullptr, box.TopLeft(), box.BottomRight(), CentreOf(box), press);
    } else {
        return nullptr;
    }
    return new SK_DragManip(view, band, transformer, tool, constraint, 1);
}

// Each branch turns the band's final state into an action, or gives null when the band has the
// wrong type or the result is unusable.
SK_Action* SK_Component::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_DragManip* drag = AsDrag(manipulator);
    SK_Tool* tool = drag ? drag->GetTool() : nullptr;
    if (!tool)
        return nullptr;
    SK_View* view = drag->GetView();
    SK_Rubberband* band = drag->GetRubberband();
    const SK_Transformer* transformer = drag->GetTransformer();
    auto* rect = dynamic_cast<SK_RubberRect*>(band);

    if (tool->IsKindOf(RUNTIME_CLASS(SK_CompTool)) && rect) {
        // The unique_ptr deletes the clone on the early return; release hands it to the paste list
        // only once it is placed.
        std::unique_ptr<SK_Component> clone(Clone());
        if (!clone || !clone->GetGraphic())
            return nullptr;
        CPoint p0, p1;
        rect->GetCurrentCorners(p0, p1);
        float x = (p0.x + p1.x) / 2.0f, y = (p0.y + p1.y) / 2.0f;
        if (transformer)
            transformer->InvTransform(x, y, x, y);
        float cx, cy;
        clone->GetGraphic()->GetCenter(cx, cy);
        // Moves the clone by the difference of the centres: a band centred at document point (120,
        // 60) and a clone centred at (20, 10) give a shift of (100, 50).
        clone->GetGraphic()->Translate(x - cx, y - cy);
        return new SK_PasteAct(view, new SK_CompList(clone.release()));
    }
    if (tool->IsKindOf(RUNTIME_CLASS(SK_MoveTool)) && rect) {
        CPoint start0, start1, now0, now1;
        rect->GetOriginalCorners(start0, start1);
        rect->GetCurrentCorners(now0, now1);
        // One corner is enough, as the band slides without changing size. Both of its positions
        // are converted before subtracting, so under a transformer that doubles sizes a drag of 40
        // in the view becomes a move of 20.
        float x0, y0, x1, y1;
        ToDocument(transformer, start0, x0, y0);
        ToDocument(transformer, now0, x1, y1);
        return new SK_MoveAct(view, x1 - x0, y1 - y0);
    }
    if (tool->IsKindOf(RUNTIME_CLASS(SK_ScaleTool))) {
        auto* scaling = dynamic_cast<SK_ScalingRect*>(band);
        // A band of another type yields 0, which Usable refuses, so both failures end in null.
        const float f = scaling ? scaling->GetScaling() : 0.0f;
        // A factor of 0 would collapse the component to a point.
        return Usable(f) ? new SK_ScaleAct(view, f, f, 4) : nullptr;
    }
    if (tool->IsKindOf(RUNTIME_CLASS(SK_StretchTool)) && rect) {
        CPoint fixed, grasped, fixedNow, graspedNow;
        rect->GetOriginalCorners(fixed, grasped);
        rect->GetCurrentCorners(fixedNow, graspedNow);
        // A box of no width or height cannot be stretched, and one dragged onto its fixed
        // corner would collapse: neither makes an action.
        if (grasped.x == fixed.x || grasped.y == fixed.y)
            return nullptr;
        // Converted to float before dividing, or the fraction would be lost. With fixed x 0 and
        // grasped x 90, a drag to 135 gives 135 / 90 = 1.5; an axis on which neither corner moved
        // gives 1.
        const float sx = static_cast<float>(graspedNow.x - fixedNow.x) / static_cast<float>(grasped.x - fixed.x);
        const float sy = static_cast<float>(graspedNow.y - fixedNow.y) / static_cast<float>(grasped.y - fixed.y);
        if (!Usable(sx) || !Usable(sy))
            return nullptr;
        return new SK_ScaleAct(view, sx, sy, StretchGravity(fixed, grasped));
    }
    if (tool->IsKindOf(RUNTIME_CLASS(SK_RotateTool))) {
        auto* rotating = dynamic_cast<SK_RotatingRect*>(band);
        return rotating ? new SK_RotateAct(view, rotating->GetAngle()) : nullptr;
    }
    return nullptr;
}
