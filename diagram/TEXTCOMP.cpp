/*
 * Draws, measures, hit-tests, edits and stores text, both free text and symbol labels. The graphic
 * splits its string into lines and measures them as one box, from which the extent and the hit
 * tests are worked out with the transformer of the state passed in. The components wrap such a
 * graphic: a manipulator collects typed text, InterpretManipulator turns it into an action, and
 * Interpret and Uninterpret filter the actions that reach the text. A label moves within its
 * parent's coordinates and repaints through its parent.
 */
#include "diagram/TEXTCOMP.h"

#include "diagram/ALIGNACT.h"
#include "diagram/CATALOG.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRMATRIX.h"
#include "diagram/GRUTILS.h"
#include "diagram/READCTX.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKVIEW.h"
#include "diagram/STRCTACT.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTACT.h"
#include "diagram/TEXTMANIP.h"

#include "platform/carchive.h"
#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(SK_TextComp, SK_Component, 0)
IMPLEMENT_SERIAL(SK_SymbolTextComp, SK_TextComp, 0)

namespace {

constexpr int kTextVersion = 1;
constexpr int kSymbolTextVersion = 3;
// Scaled text is measured a tenth wider than its box.
constexpr double kScaledWidthFactor = 1.1;

const SK_Transformer* TextTransformerOf(const SK_Graphic* state) { return state ? state->GetTransformer() : nullptr; }

void MatrixOf(const SK_Transformer* t, float& a00, float& a11)
{
    float a01, a10, tx, ty;
    t->GetMatrix(a00, a01, a10, a11, tx, ty);
}

// A given state decides alone, even when its font is null; the graphic's own font counts only
// without a state.
CFont* FontOf(const SK_Graphic* state, const SK_Graphic* own) { return state ? state->GetFont() : own->GetFont(); }

// The colour the box under the text is filled with: the background of the first diagram view
// of the owner's document, else white.
COLORREF TextBoxColor(const SK_Graphic& graphic)
{
    SK_Component* owner = graphic.GetOwner();
    SK_Document* document = owner ? owner->GetDocument() : nullptr;
    if (!document)
        return RGB(255, 255, 255);
    for (POSITION pos = document->GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<SK_View*>(document->GetNextView(pos)))
            return view->GetBackgroundColor();
    return RGB(255, 255, 255);
}

template <typename T>
T* ActionAs(SK_Action* action)
{
    return dynamic_cast<T*>(action);
}

// Interpret and Uninterpret share this test, so an action that was skipped when done is also
// skipped when undone.
bool LeavesTextAlone(SK_Action* action)
{
    return ActionAs<SK_BrushAct>(action) || ActionAs<SK_PenAct>(action) || ActionAs<SK_ScaleAct>(action) ||
           ActionAs<SK_RotateAct>(action);
}

// The structural edits a symbol's label takes no part in: its symbol carries it.
bool LeavesLabelAlone(SK_Action* action)
{
    return ActionAs<SK_GroupAct>(action) || ActionAs<SK_UngroupAct>(action) || ActionAs<SK_BackAct>(action) ||
           ActionAs<SK_FrontAct>(action) || ActionAs<SK_CutAct>(action) || ActionAs<SK_DeleteAct>(action) ||
           ActionAs<SK_DupAct>(action) || ActionAs<SK_CopyAct>(action) || ActionAs<SK_ScaleAct>(action);
}

SK_TextManip* AsTextManip(SK_Manipulator* manipulator)
{
    return manipulator && manipulator->IsA(SK_Manipulator::kTextManip) ? static_cast<SK_TextManip*>(manipulator) : nullptr;
}

// A graphic of the typed text in the state of the edited one.
SK_TextGraphic* TypedGraphic(SK_TextManip* manip, const SK_Graphic* state)
{
    // The result is null when nothing was typed, which callers read as no text or as a removal;
    // otherwise the caller owns the graphic.
    int length = 0;
    const char* text = manip->GetText(length);
    return text && length > 0 ? new SK_TextGraphic(text, state) : nullptr;
}

// Gives a new text the manipulator's colours and font and places its origin at the point.
void TakeManipulatorLook(SK_TextGraphic* graphic, SK_TextManip* manip, float x, float y)
{
    graphic->SetFgColor(manip->GetForeground());
    graphic->SetFillColor(manip->GetForeground());
    graphic->SetBgColor(manip->GetBackground());
    graphic->SetFont(manip->GetFont());
    (void)graphic->SetTransformer(nullptr);
    graphic->Translate(x, y);
}

} // namespace

// ---------------------------------------------------------------- SK_TextGraphic

bool sk_transformer_scales(const SK_Transformer* t)
{
    if (!t)
        return false;
    float a00, a11;
    MatrixOf(t, a00, a11);
    constexpr float kEpsilon = 0.000001f;
    // A factor of 1.0000005 passes as unscaled, while 1.5 and a mirroring -1 count as scaling.
    const auto off = [&](float v) { return v < 1 - kEpsilon || v > 1 + kEpsilon; };
    return off(a00) || off(a11);
}

SK_Graphic* SK_TextGraphic::Clone() const { return new SK_TextGraphic(GetText() ? GetText() : "", this); }

bool SK_TextGraphic::operator==(const SK_Label& other) const
{
    const char* a = GetText() ? GetText() : "";
    const char* b = other.GetText() ? other.GetText() : "";
    return std::strlen(a) == std::strlen(b) && std::strcmp(a, b) == 0;
}

CRect SK_TextGraphic::GetTextBox(CFont* font) const
{
    const char* text = GetText();
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (!font || length == 0)
        return CRect(0, 0, 0, 0);
    const int lineHeight = sk_font_line_height(font);
    int right = 0, lines = 0;
    for (int start = 0; start < length; ++lines) {
        int last = 0, count = 0, next = 0;
        sk_next_line(text, length, start, last, count, next);
        right = std::max<int>(right, sk_text_extent(font, text + start, count).cx - 1);
        start = next;
    }
    return CRect(0, 0, right, lines * lineHeight);
}

// Gives the top-left corner and the centre of the box. Only the corner is transformed, so the box
// stays upright under a rotating transformer.
void SK_TextGraphic::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    const CRect box = GetTextBox(FontOf(state, this));
    tolerance = 0;
    const SK_Transformer* t = TextTransformerOf(state);
    if (!t) {
        minX = static_cast<float>(box.left);
        minY = static_cast<float>(box.top);
        cx = static_cast<float>(box.left + box.right) / 2;
        cy = static_cast<float>(box.top + box.bottom) / 2;
        return;
    }
    Transform(static_cast<float>(box.left), static_cast<float>(box.top), minX, minY, state);
    // Half sizes are cut to whole units: a box of 19 by 32 gives h = 9 and v = 16. At scale 2 the
    // centre lies 9 * 2 * 1.1 = 19.8 right of minX and 32 below minY, as the height gets no extra
    // tenth.
    const int h = (box.right - box.left) / 2, v = (box.bottom - box.top) / 2;
    if (sk_transformer_scales(t)) {
        float a00, a11;
        MatrixOf(t, a00, a11);
        cx = static_cast<float>(minX + h * a00 * kScaledWidthFactor);
        cy = minY + static_cast<float>(v) * a11;
    } else {
        cx = minX + static_cast<float>(h);
        cy = minY + static_cast<float>(v);
    }
}

BOOL SK_TextGraphic::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    // The point is brought back into the text's own units. Right and bottom edges lie outside: in
    // a box 19 wide, x = 18 hits and x = 19 misses.
    POINT q = p;
    InvTransformPoint(q, state);
    const CRect box = GetTextBox(FontOf(state, this));
    return box.left <= q.x && q.x < box.right && box.top <= q.y && q.y < box.bottom ? TRUE : FALSE;
}

BOOL SK_TextGraphic::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    const CRect box = GetTextBox(FontOf(state, this));
    const SK_Transformer* t = TextTransformerOf(state);
    RECT text = box;
    if (t) {
        float l, b;
        Transform(static_cast<float>(box.left), static_cast<float>(box.top), l, b, state);
        if (sk_transformer_scales(t)) {
            float a00, a11;
            MatrixOf(t, a00, a11);
            // With the corner at (10, 20), a box of 19 by 32 at scale 2 reaches x = 10 + 41.8, cut
            // to 51, and y = 84.
            text = RECT{static_cast<LONG>(l), static_cast<LONG>(b),
                        static_cast<LONG>(static_cast<double>(l) + box.Width() * static_cast<double>(a00) * kScaledWidthFactor),
                        static_cast<LONG>(static_cast<double>(b) + box.Height() * static_cast<double>(a11))};
        } else {
            const auto left = static_cast<LONG>(l), top = static_cast<LONG>(b);
            text = RECT{left, top, left + box.Width(), top + box.Height()};
        }
    }
    return sk_rects_overlap(text, r) ? TRUE : FALSE;
}

void SK_TextGraphic::DrawWithState(CDC* dc, SK_Graphic* state)
{
    PrepareDC(dc, state);
    POINT start{0, 0};
    TransformPoint(start, state);
    CRect bounds;
    GetBoundsRectWithState(bounds, state);
    // The box is filled before the text goes on top of it; on paper it is white whatever the
    // view's background.
    dc->FillSolidRect(&bounds, dc->IsPrinting() ? RGB(255, 255, 255) : TextBoxColor(*this));

    CFont* font = FontOf(state, this);
    CFont scaled;
    CFont* previous = nullptr;
    const SK_Transformer* t = TextTransformerOf(state);
    LOGFONT description;
    // Scaled text gets a temporary font: a height of -12 at a11 = 1.5 becomes -18. When the
    // description or the new font can't be had, the unscaled font is used.
    if (font && sk_transformer_scales(t) && font->GetLogFont(&description)) {
        float a00, a11;
        MatrixOf(t, a00, a11);
        description.lfHeight = sk_round(description.lfHeight * static_cast<double>(a11));
        description.lfWidth = sk_round(description.lfWidth * static_cast<double>(a00));
        if (scaled.CreateFontIndirect(&description)) {
            previous = dc->SelectObject(&scaled);
            font = &scaled;
        }
    }
    // Measured after the font is chosen, so that scaled lines are spaced by the scaled font.
    const int lineHeight = sk_font_line_height(font);
    if (dc->IsPrinting())
        dc->SetTextColor(RGB(0, 0, 0));
    const char* text = GetText();
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    int y = start.y;
    for (int from = 0; from < length; y += lineHeight) {
        int last = 0, count = 0, next = 0;
        sk_next_line(text, length, from, last, count, next);
        dc->TextOut(start.x, y, text + from, count);
        from = next;
    }
    // The scaled font is a local object, so it has to leave the context before its destructor
    // deletes it.
    if (previous)
        dc->SelectObject(previous);
    RestoreDC(dc);
}

// ---------------------------------------------------------------- SK_TextComp

SK_TextComp::SK_TextComp(const char* text) : SK_Component(nullptr)
{
    (void)SetGraphic(new SK_TextGraphic(text, SK_Document::GetDefaultGraphic()));
}

// The cast is unchecked, so a text component must be given only SK_TextGraphic graphics, although
// its constructor accepts any SK_Graphic.
SK_TextGraphic* SK_TextComp::GetTextGraphic() const { return static_cast<SK_TextGraphic*>(GetGraphic()); }

const char* SK_TextComp::GetText() const { return GetGraphic() ? GetTextGraphic()->GetText() : nullptr; }

SK_Component* SK_TextComp::Clone() { return new SK_TextComp(GetGraphic() ? GetGraphic()->Clone() : nullptr); }

// The storing order is the file format: version, component record, text, foreground, fill,
// background, font, transformer. ReadTextRecord takes the fields from the text on in the same
// order, so both must change together.
void SK_TextComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kTextVersion;
        SK_Component::Serialize(ar);
        const SK_TextGraphic* g = GetTextGraphic();
        WriteSharedString(g ? g->GetText() : "", ar);
        WriteSharedColor(g ? g->GetFgColor() : nullptr, ar);
        WriteSharedColor(g ? g->GetFillColor() : nullptr, ar);
        WriteSharedColor(g ? g->GetBgColor() : nullptr, ar);
        WriteSharedFont(g ? g->GetFont() : nullptr, ar);
        WriteSharedTransformer(g ? g->GetTransformer() : nullptr, ar);
        return;
    }
    sk_read_derived_opening(ar, [&] { SK_Component::Serialize(ar); }, 0);
    ReadTextRecord(ar);
}

void SK_TextComp::ReadTextRecord(CArchive& ar)
{
    // The unique_ptr frees the array handed over by ReadSharedString. The new graphic is held the
    // same way until it is installed, so an archive exception midway doesn't leak it.
    const std::unique_ptr<char[]> text(ReadSharedString(ar));
    auto graphic = std::make_unique<SK_TextGraphic>(text ? text.get() : "");
    SK_Catalog& catalog = *SK_Document::GetSharedCatalog();
    graphic->SetFgColor(catalog.ReadColor(ar));
    graphic->SetFillColor(catalog.ReadColor(ar));
    graphic->SetBgColor(catalog.ReadColor(ar));
    graphic->SetFont(catalog.ReadFont(ar));
    catalog.ReadTransformerInto(ar, *graphic);
    (void)SetGraphic(graphic.release());
    TakeSnapshot();
}

void SK_TextComp::Interpret(SK_Action* action)
{
    SK_Graphic* g = GetGraphic();
    if (!g || !action || LeavesTextAlone(action))
        return;
    // The grid is given the total position of the point (0, 0), the top-left of the first line,
    // rather than a corner of the bounding rectangle.
    if (auto* grid = ActionAs<SK_AlignToGridAct>(action)) {
        SK_Transformer total;
        g->GetTotalTransformation(total);
        float x = 0, y = 0;
        total.Transform(0, 0, x, y);
        grid->AlignComponent(this, x, y);
        return;
    }
    SK_Component::Interpret(action);
}

void SK_TextComp::Uninterpret(SK_Action* action)
{
    if (!action || LeavesTextAlone(action))
        return;
    SK_Component::Uninterpret(action);
}

SK_Manipulator* SK_TextComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    const SK_ToolKind kind = sk_tool_kind(tool);
    if (kind == SK_ToolKind::kComponent)
        return sk_new_text_manip(view, transformer, tool);
    if (kind == SK_ToolKind::kReshape && GetGraphic()) {
        SK_Graphic* g = GetGraphic();
        auto combined = std::make_unique<SK_Transformer>();
        g->GetTotalTransformation(*combined);
        if (transformer)
            combined->Postmultiply(*transformer);
        // Its effect is already folded into combined, which the manipulator receives instead.
        delete transformer;
        (void)combined->Invert();
        // After Invert, combined holds the inverse, so InvTransformPoint maps forwards: with a
        // total shift of (30, 40) the text origin (0, 0) lands at (30, 40), which is the origin
        // given to the editor.
        POINT origin{0, 0};
        (void)combined->InvTransformPoint(origin);
        CFont* font = g->GetFont() ? g->GetFont() : SK_Document::GetDefaultFont();
        COLORREF* fg = g->GetFgColor() ? g->GetFgColor() : SK_Document::GetDefaultForegroundColor();
        COLORREF* bg = g->GetBgColor() ? g->GetBgColor() : SK_Document::GetDefaultBackgroundColor();
        const char* text = GetText() ? GetText() : "";
        return new SK_TextManip(view, combined.release(), text, static_cast<int>(std::strlen(text)), CPoint(origin), font,
                                fg, bg, tool);
    }
    return SK_Component::CreateManipulator(view, event, transformer, tool);
}

SK_Action* SK_TextComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_TextManip* manip = AsTextManip(manipulator);
    const SK_ToolKind kind = sk_tool_kind(manip ? manip->GetTool() : nullptr);
    if (!manip || (kind != SK_ToolKind::kComponent && kind != SK_ToolKind::kReshape))
        return SK_Component::InterpretManipulator(manipulator);
    SK_View* view = manip->GetView();
    SK_TextGraphic* graphic = TypedGraphic(manip, GetGraphic());
    if (kind == SK_ToolKind::kComponent) {
        if (!graphic)
            return nullptr;
        CPoint origin;
        manip->GetOrigin(origin);
        // The origin is mapped back through the manipulator's transformer to place the new text;
        // without a transformer it is used as it is.
        float x = static_cast<float>(origin.x), y = static_cast<float>(origin.y);
        if (const SK_Transformer* t = manip->GetTransformer())
            (void)t->InvTransform(x, y, x, y);
        TakeManipulatorLook(graphic, manip, x, y);
        return sk_paste_new(view, new SK_TextComp(graphic));
    }
    // The typed graphic was built from the edited one's state, so a replacement needs no
    // TakeManipulatorLook; an emptied text is deleted.
    if (!graphic)
        return new SK_DeleteAct(view);
    return new SK_ReplaceAct(view, new SK_TextComp(graphic));
}

// ---------------------------------------------------------------- SK_SymbolTextComp

SK_Component* SK_SymbolTextComp::Clone() { return new SK_SymbolTextComp(GetGraphic() ? GetGraphic()->Clone() : nullptr); }

void SK_SymbolTextComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSymbolTextVersion;
        SK_TextComp::Serialize(ar);
        ar << 0;   // the symbol word: a label is never stored with its symbol
        sk_write_point(ar, POINT{m_x, m_y});
        return;
    }
    const int version = sk_read_derived_opening(ar, [&] { SK_TextComp::Serialize(ar); }, kSymbolTextVersion);
    // Versions up to 1 end here, and the placement keeps the value it had, (0, 0) in a new label.
    if (version <= 1)
        return;
    // Read only to get past it to the point: the value is dropped and m_symbol is left as it was.
    int symbolWord = 0;
    ar >> symbolWord;
    const bool words = SK_ReadContext::Of(ar).WordValues() || version == 2;
    const POINT placement = sk_read_point(ar, words);
    m_x = placement.x;
    m_y = placement.y;
}

void SK_SymbolTextComp::Update()
{
    SK_Component* parent = GetParent();
    // The qualified call skips any override of Update in the parent's class and runs the plain
    // component version on the parent.
    if (parent)
        parent->SK_Component::Update();
    else
        SK_Component::Update();
}

// Maps a corner and the displaced corner back through the parent's total transformation and takes
// their difference, so the parent's shift cancels and its scale remains: in a parent scaled by 2,
// a dx of 10 becomes a translation of 5.
void SK_SymbolTextComp::MoveBy(float dx, float dy)
{
    SK_Graphic* g = GetGraphic();
    if (!g)
        return;
    SK_Transformer parentTotal;
    if (SK_Graphic* parent = g->GetParent())
        parent->GetTotalTransformation(parentTotal);
    CRect r;
    g->GetBoundsRect(r);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    (void)parentTotal.InvTransform(static_cast<float>(r.left), static_cast<float>(r.top), x0, y0);
    (void)parentTotal.InvTransform(static_cast<float>(r.left) + dx, static_cast<float>(r.top) + dy, x1, y1);
    g->Translate(x1 - x0, y1 - y0);
    Update();
}

void SK_SymbolTextComp::Interpret(SK_Action* action)
{
    if (!action || LeavesLabelAlone(action))
        return;
    // Moves are caught before the inherited handling because their offset has to be converted into
    // the parent's coordinates.
    if (auto* move = ActionAs<SK_MoveAct>(action)) {
        float dx, dy;
        move->GetOffset(dx, dy);
        MoveBy(dx, dy);
        return;
    }
    SK_TextComp::Interpret(action);
}

void SK_SymbolTextComp::Uninterpret(SK_Action* action)
{
    if (!action || LeavesLabelAlone(action))
        return;
    if (auto* move = ActionAs<SK_MoveAct>(action)) {
        float dx, dy;
        move->GetOffset(dx, dy);
        // The opposite offset goes through the parent's present transformation, so the old place
        // is restored only if that is the same as when the move was done.
        MoveBy(-dx, -dy);
        return;
    }
    SK_TextComp::Uninterpret(action);
}

SK_Action* SK_SymbolTextComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    SK_TextManip* manip = AsTextManip(manipulator);
    if (!manip || sk_tool_kind(manip->GetTool()) != SK_ToolKind::kReshape)
        return SK_TextComp::InterpretManipulator(manipulator);
    SK_View* view = manip->GetView();
    SK_TextGraphic* graphic = TypedGraphic(manip, GetGraphic());
    // Emptying a label removes it from its symbol; with no parent there is nothing to remove and
    // no action results.
    if (!graphic)
        return GetParent() ? new SK_SetTextAct(view, nullptr) : nullptr;
    // A label without a parent has no place in a symbol yet, so it takes the manipulator's look
    // and its origin, unzoomed when there is a view. One already in a symbol is built from the old
    // label's state alone.
    if (!GetParent()) {
        CPoint origin;
        manip->GetOrigin(origin);
        if (view)
            view->UnzoomPoints(&origin, 1);
        TakeManipulatorLook(graphic, manip, static_cast<float>(origin.x), static_cast<float>(origin.y));
    }
    return new SK_SetTextAct(view, new SK_SymbolTextComp(graphic));
}

// ---------------------------------------------------------------- labels as free text

SK_TextComp* sk_free_text_of_label(SK_SymbolTextComp* label, const CPoint& topLeft)
{
    // Works on a clone, so the label keeps its own graphic, and the caller owns the result. With
    // bounds starting at (5, 8) and topLeft at (30, 40) the clone moves by (25, 32).
    SK_Graphic* graphic = label->GetGraphic() ? label->GetGraphic()->Clone() : new SK_TextGraphic("");
    CRect bounds;
    graphic->GetBoundsRect(bounds);
    graphic->Translate(static_cast<float>(topLeft.x - bounds.left), static_cast<float>(topLeft.y - bounds.top));
    return new SK_TextComp(graphic);
}
