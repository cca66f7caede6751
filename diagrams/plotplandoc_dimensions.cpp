// The plot plan's dimension lines: a composite of lines with end ticks, arrow barbs and a text
// giving the measured length in real-world units. Inner ones measure an item's width and
// height; outer ones place an equipment item from its area's left and top edges.
#include "diagrams/plotplandoc.h"

#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/Vertcomp.h"

#include <cmath>
#include <cstdio>

namespace {

// Inner lines use this to stand clear of the item's bottom and right edges. Outer lines use it to
// shift along the item's own side, measured from its top or left edge.
constexpr int kDimensionOffset = 20;
// Longer than this, the arrows point out from inside; else they come from extensions.
constexpr double kLongFormLength = 50.0;
constexpr double kTickHalfLength = 8.0;
constexpr double kBarbLength = 10.0;
constexpr double kExtension = 25.0;
// Measured from the end of the extension to the centre of the text, not to its near edge.
constexpr int kShortTextOffset = 5;
constexpr double kPi = 3.1415926;
// Degrees turned from the arrow's heading, so both barbs trail back from the tip, 45 degrees to
// either side of the shaft.
constexpr double kBarbAngles[] = {135.0, 225.0};
constexpr COLORREF kDimensionColor = 0xFFFF00;

// A unit vector, or zero when the two points it came from coincide. Code that steps along a zero
// direction stays where it is.
struct Direction
{
    double x = 0.0;
    double y = 0.0;
};

Direction UnitVector(double dx, double dy)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    // The length test avoids dividing by zero for coincident points; the zero result then
    // collapses ticks, barbs and extensions onto the point itself.
    return length > 0.0 ? Direction{dx / length, dy / length} : Direction{};
}

Direction Between(const POINT& from, const POINT& to)
{
    return UnitVector(to.x - from.x, to.y - from.y);
}

// p + s·v, each component truncated toward zero.
POINT Step(const POINT& p, double s, const Direction& v)
{
    // Truncation keeps opposite steps symmetric: a component of 7.07 moves by 7 one way and by -7
    // the other, where rounding down would give -8.
    return POINT{p.x + static_cast<LONG>(s * v.x), p.y + static_cast<LONG>(s * v.y)};
}

Direction Rotated(const Direction& v, double degrees)
{
    const double angle = degrees * kPi / 180.0;
    return UnitVector(v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle));
}

// The segments of one dimension line, in the order they join the composite.
struct Segments
{
    std::vector<std::pair<POINT, POINT>> lines;
    POINT textCentre{};

    // The order of calls matters only for the order in which the lines become children of the
    // composite.
    void Add(const POINT& a, const POINT& b) { lines.emplace_back(a, b); }
    // The tick stands at p, perpendicular to the direction towards q; q supplies nothing but that
    // direction. For p (0,0) and q (100,0) the normal is (0,-1) and the tick runs from (0,-8) to
    // (0,8).
    void Tick(const POINT& p, const POINT& q)
    {
        const Direction n = UnitVector(q.y - p.y, -(q.x - p.x));
        Add(Step(p, kTickHalfLength, n), Step(p, -kTickHalfLength, n));
    }
    // The arrow's tip is at p and it points along v. With v (1,0) the barbs end 7 units behind the
    // tip and 7 to each side, since 10 * 0.707 truncates to 7.
    void Barbs(const POINT& p, const Direction& v)
    {
        for (double angle : kBarbAngles)
            Add(p, Step(p, kBarbLength, Rotated(v, angle)));
    }
};

// The shaft joins a and b, and each arrow points outward at its own end, so the barbs lie between
// the ends. From (0,0) to (100,0) the barbs at b end at (93,7) and (93,-7), and the text is
// centred on (50,0).
Segments LongForm(const POINT& a, const POINT& b)
{
    const Direction u = Between(a, b);
    Segments s;
    s.Add(a, b);
    s.Tick(a, b);
    s.Tick(b, a);
    s.Barbs(b, u);
    s.Barbs(a, Direction{-u.x, -u.y});
    s.textCentre = POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
    return s;
}

// The span between a and b stays empty; the shafts lie outside it and the arrows point inward at
// the ticks. From (0,0) to (30,0) the extensions reach (55,0) and (-25,0).
Segments ShortForm(const POINT& a, const POINT& b)
{
    const Direction u = Between(a, b);
    const POINT e1 = Step(b, kExtension, u);
    const POINT e2 = Step(a, kExtension, Direction{-u.x, -u.y});
    Segments s;
    s.Add(b, e1);
    s.Add(a, e2);
    s.Tick(a, b);
    s.Tick(b, a);
    s.Barbs(a, Between(e2, a));
    s.Barbs(b, Between(e1, b));
    // The text goes past whichever extension ends further right, (60,0) in the example of a at
    // (0,0) and b at (30,0). For a vertical line both x values are equal, so it goes beside the
    // extension at a.
    s.textCentre = e2.x < e1.x ? POINT{e1.x + kShortTextOffset, e1.y} : POINT{e2.x + kShortTextOffset, e2.y};
    return s;
}

// The shape must not be null. IsKindOf also accepts classes derived from the four listed.
bool IsMeasuredShape(SK_Component* shape)
{
    return shape->IsKindOf(RUNTIME_CLASS(SK_PolygonComp)) || shape->IsKindOf(RUNTIME_CLASS(SK_RectComp)) ||
           shape->IsKindOf(RUNTIME_CLASS(SK_MultiLineComp)) || shape->IsKindOf(RUNTIME_CLASS(SK_EllipseComp));
}

} // namespace

// An unlisted code gives an empty string, never null, so the result can go straight into a format
// call.
const char* CPlotPlanDoc::GetUnitName(PlotPlanUnit code)
{
    switch (code) {
    case kPlotPlanPixels: return "pixels";
    case kPlotPlanMiles: return "miles";
    case kPlotPlanFeet: return "feet";
    case kPlotPlanInches: return "inches";
    case kPlotPlanKilometers: return "kilometers";
    case kPlotPlanMeters: return "meters";
    case kPlotPlanCentimeters: return "centimeters";
    case kPlotPlanMillimeters: return "millimeters";
    default: return "";
    }
}

SK_TextComp* CPlotPlanDoc::CreateTextComponent(const char* text, const POINT& centre, COLORREF* color, int height,
                                                CRect* placed)
{
    auto* component = new SK_TextComp(text);
    SK_Graphic* graphic = component->GetGraphic();
    graphic->SetFgColor(color);
    LOGFONT description{};
    if (CFont* font = component->GetFont())
        font->GetLogFont(&description);
    // Only the height is replaced; the other font attributes come from the component's current
    // font, or stay zero if it has none. Colour and font are set before measuring because the
    // bounds depend on the font.
    description.lfHeight = height;
    graphic->SetFont(Catalog()->GetFont(&description));
    // Measuring text is the dear part of making a label, so it is measured once, already under a
    // transformer: a text's bounds under a translation by whole units move by those units, so the
    // bounds as placed follow from these without measuring again.
    const SK_Transformer unmoved;
    graphic->CopyTransformer(&unmoved);
    CRect bounds = component->GetBounds();
    // Takes the integer midpoint of the measured bounds to the requested centre. Bounds from 0 to
    // 41 across have midpoint 20, so a centre at x 100 gives dx 80 and placed bounds from 80 to
    // 121.
    const LONG dx = centre.x - (bounds.left + bounds.right) / 2;
    const LONG dy = centre.y - (bounds.top + bounds.bottom) / 2;
    auto* place = new SK_Transformer;
    place->Translate(static_cast<float>(dx), static_cast<float>(dy));
    (void)graphic->SetTransformer(place);
    if (placed) {
        bounds.OffsetRect(dx, dy);
        *placed = bounds;
    }
    return component;
}

SK_Composite* CPlotPlanDoc::CreateDimensionLine(const POINT& a, const POINT& b, COLORREF color, SK_Component* owner,
                                                int inner)
{
    CPen* pen = Catalog()->GetPen(PS_SOLID, 1);
    COLORREF* cell = Catalog()->GetColor(GetRValue(color), GetGValue(color), GetBValue(color));
    const PlotPlanItemId id = m_nextDimLineId++;

    auto* dimension = new SK_Composite;
    CItemInformation* ownerRecord = GetItemRecord(owner);
    // The link is kept both ways: the owner's record lists this id, and the new record holds the
    // owner's id. RemoveItemDimensions finds the lines through the owner's list, so a line without
    // this entry would be missed there.
    if (ownerRecord)
        ownerRecord->AddDimLine(id);
    auto* record = new CDimLineInformation;
    record->SetName("");
    record->SetId(id);
    record->SetOwnerId(static_cast<PlotPlanItemId>(owner ? GetItemId(owner) : 0));
    if (inner)
        record->SetInner();
    else
        record->SetOuter();
    m_items.Add(record);
    AttachLink(dimension, record);

    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The comparison is strict, so a length of exactly 50 takes the short form.
    const bool longForm = distance > kLongFormLength;
    const Segments segments = longForm ? LongForm(a, b) : ShortForm(a, b);
    for (const auto& [from, to] : segments.lines) {
        auto* line = new SK_LineComp(from, to, pen);
        line->GetGraphic()->SetFgColor(cell);
        dimension->AddTail(line);
    }
    double realX = 0.0, realY = 0.0;
    // The pixel length is cut to a whole number before conversion, so 70.9 is measured as 70. It
    // is passed as the x distance whatever the line's orientation, so vertical lines convert the
    // same way as horizontal ones.
    m_scale.PixelsToRealWorld(static_cast<int>(distance), 0, realX, realY);
    PlotPlanUnit unit = kPlotPlanNoUnit;
    double reference = 0.0;
    // Only the unit is wanted here, for its name in the text; the reference value is not used.
    m_scale.GetRealWorldReference(unit, reference);
    char text[128];
    std::snprintf(text, sizeof text, "%.2f %s", realX, GetUnitName(unit));
    dimension->AddTail(CreateTextComponent(text, segments.textCentre, cell, kDimensionFontHeight));

    // The geometry is derived from the owner's bounds, so the user may not edit it; a changed
    // owner gets new lines through RefreshDimensions instead.
    dimension->SetReshapeAllowed(0);
    dimension->SetMoveAllowed(0);
    dimension->SetSelectAllowed(0);
    PasteShape(dimension);
    if (longForm)
        dimension->HideHandles();
    return dimension;
}

// ---------------------------------------------------------------- per item

bool CPlotPlanDoc::HasInnerDimensions(SK_Component* shape) const
{
    const CItemInformation* record = GetItemRecord(shape);
    // A shape without a record skips the loop and counts as having none; a listed id with no
    // record behind it is passed over.
    for (int index = 0; record && index < record->GetDimLineCount(); ++index)
        if (const CItemInformation* line = FindItemRecord(record->GetDimLineAt(index)); line && line->IsInner())
            return true;
    return false;
}

bool CPlotPlanDoc::HasOuterDimensions(SK_Component* shape) const
{
    const CItemInformation* record = GetItemRecord(shape);
    for (int index = 0; record && index < record->GetDimLineCount(); ++index)
        if (const CItemInformation* line = FindItemRecord(record->GetDimLineAt(index)); line && line->IsOuter())
            return true;
    return false;
}

bool CPlotPlanDoc::HasInnerDimensions(DWORD_PTR id)
{
    SK_Component* shape = ShapeOf(id);
    return shape && HasInnerDimensions(shape);
}

bool CPlotPlanDoc::HasOuterDimensions(DWORD_PTR id)
{
    SK_Component* shape = ShapeOf(id);
    return shape && HasOuterDimensions(shape);
}

void CPlotPlanDoc::AddInnerDimensions(DWORD_PTR id, int anyShape)
{
    if (SK_Component* shape = ShapeOf(id))
        AddInnerDimensions(shape, anyShape);
}

void CPlotPlanDoc::AddInnerDimensions(SK_Component* shape, int anyShape)
{
    // Existing lines are not looked for, so a second call would add a second pair. Callers
    // replacing lines remove the old ones first, as RefreshDimensions does.
    if (!shape || (!anyShape && !IsMeasuredShape(shape)))
        return;
    MakeInnerDimensions(shape);
    NoteDimensionedBounds(shape);
}

void CPlotPlanDoc::MakeInnerDimensions(SK_Component* shape)
{
    // One line for the width and one for the height. An item from (100,50) to (180,90) gets
    // (100,110) to (180,110), which is 80 long, and (200,50) to (200,90), which is 40 and so takes
    // the short form.
    const CRect r = GetShapeBounds(shape);
    CreateDimensionLine(POINT{r.left, r.bottom + kDimensionOffset}, POINT{r.right, r.bottom + kDimensionOffset},
                        kDimensionColor, shape, 1);
    CreateDimensionLine(POINT{r.right + kDimensionOffset, r.top}, POINT{r.right + kDimensionOffset, r.bottom},
                        kDimensionColor, shape, 1);
}

void CPlotPlanDoc::AddOuterDimensions(DWORD_PTR id)
{
    if (SK_Component* shape = ShapeOf(id))
        AddOuterDimensions(shape);
}

void CPlotPlanDoc::AddOuterDimensions(SK_Component* shape)
{
    if (!shape)
        return;
    MakeOuterDimensions(shape);
    NoteDimensionedBounds(shape);
}

void CPlotPlanDoc::MakeOuterDimensions(SK_Component* shape)
{
    const CItemInformation* record = GetItemRecord(shape);
    // Without an area there is no edge to measure from, and nothing is made.
    SK_Component* area = record ? ShapeOf(record->GetAreaId()) : nullptr;
    if (!area)
        return;
    const CRect r = GetShapeBounds(shape);
    const CRect outer = GetShapeBounds(area);
    // Each line runs from the area's edge to the item's matching edge. With the area's corner at
    // (0,0) and the item's at (100,50), they are (0,70) to (100,70) and (120,0) to (120,50).
    CreateDimensionLine(POINT{outer.left, r.top + kDimensionOffset}, POINT{r.left, r.top + kDimensionOffset},
                        kDimensionColor, shape, 0);
    CreateDimensionLine(POINT{r.left + kDimensionOffset, outer.top}, POINT{r.left + kDimensionOffset, r.top},
                        kDimensionColor, shape, 0);
}

// Stores the shape's own GetBounds, the same measure RefreshDimensions compares against. Both must
// keep using it, or unchanged items would look changed.
void CPlotPlanDoc::NoteDimensionedBounds(SK_Component* shape)
{
    if (CItemInformation* record = GetItemRecord(shape))
        record->SetDimensionedRect(shape->GetBounds());
}

void CPlotPlanDoc::RemoveInnerDimensions(DWORD_PTR id)
{
    if (SK_Component* shape = ShapeOf(id))
        RemoveItemDimensions(shape, true);
}

void CPlotPlanDoc::RemoveInnerDimensions(SK_Component* shape)
{
    RemoveItemDimensions(shape, true);
}

void CPlotPlanDoc::RemoveOuterDimensions(DWORD_PTR id)
{
    if (SK_Component* shape = ShapeOf(id))
        RemoveItemDimensions(shape, false);
}

void CPlotPlanDoc::RemoveOuterDimensions(SK_Component* shape)
{
    RemoveItemDimensions(shape, false);
}

void CPlotPlanDoc::RemoveItemDimensions(SK_Component* shape, bool inner)
{
    CItemInformation* record = GetItemRecord(shape);
    if (!record)
        return;
    // Runs from the last index down because RemoveDimLine shortens the list being walked.
    for (int index = record->GetDimLineCount() - 1; index >= 0; --index) {
        const PlotPlanItemId id = record->GetDimLineAt(index);
        const CItemInformation* line = FindItemRecord(id);
        if (!line || (inner ? !line->IsInner() : !line->IsOuter()))
            continue;
        if (SK_Component* composite = ShapeOf(id)) {
            // The shape is unlinked from its record before either goes, so that the composite does
            // not lead to a record already dropped. After the removals below, `line` must not be
            // used.
            ClearLink(composite);
            DeleteShape(composite);
        }
        m_items.RemoveDimLine(id);
        record->RemoveDimLine(id);
    }
}

void CPlotPlanDoc::RefreshDimensions(SK_Component* shape)
{
    CItemInformation* record = GetItemRecord(shape);
    if (!record)
        return;
    RECT built{};
    record->GetDimensionedRect(built);
    const CRect bounds = shape->GetBounds();
    // Equal bounds mean the existing lines still fit, which spares deleting and remaking them. A
    // change of scale leaves the bounds alone, so it needs RebuildAllDimensions instead.
    if (bounds == CRect(built.left, built.top, built.right, built.bottom))
        return;
    record->SetDimensionedRect(bounds);
    if (HasInnerDimensions(shape)) {
        RemoveItemDimensions(shape, true);
        // The item already had inner lines, so they are remade whatever its kind; passing 0 would
        // drop them for kinds that IsMeasuredShape rejects.
        AddInnerDimensions(shape, 1);
    }
    if (HasOuterDimensions(shape)) {
        RemoveItemDimensions(shape, false);
        AddOuterDimensions(shape);
    }
}

void CPlotPlanDoc::RebuildAllDimensions()
{
    SK_Composite* root = GetRoot();
    if (!root)
        return;
    // Owners are collected first, because removing and pasting dimension lines changes the drawing
    // while it would still be being walked. An item with both sorts of line appears in both lists.
    std::vector<SK_Component*> inner, outer;
    for (POSITION position = root->GetHeadPosition(); position;) {
        SK_Component* child = root->GetNext(position);
        if (HasInnerDimensions(child))
            inner.push_back(child);
        if (HasOuterDimensions(child))
            outer.push_back(child);
    }
    for (SK_Component* shape : inner) {
        RemoveItemDimensions(shape, true);
        AddInnerDimensions(shape, 0);
    }
    for (SK_Component* shape : outer) {
        RemoveItemDimensions(shape, false);
        AddOuterDimensions(shape);
    }
}
