/*
 * Implements what graphics share: drawing state, transformation, bounds, hit tests and preparing a
 * device context. Graphics form a tree through parent pointers, and GetTotalState gathers the
 * state from the root down to one graphic; bounds, hit tests and drawing then work on that total.
 * Changes to a graphic call BeforeChange ahead of the edit and uncache the ancestors' extents
 * after it. The count of living graphics, the shared identity and the objects saved by PrepareDC
 * are file-wide variables, so all graphics share them.
 */
#include "diagram/GRAPHIC.h"

#include "diagram/COMP.h"
#include "diagram/SKDOC.h"
#include "diagram/Skmath.h"

#include "platform/dc.h"
#include "platform/gdi.h"

#include <climits>
#include <cmath>

namespace {

// Raised by the constructor and lowered by the destructor; at zero the shared identity is freed.
int g_livingGraphics = 0;
std::unique_ptr<SK_Transformer> g_sharedIdentity;
int g_extentCacheEnabled = 0;
std::uint64_t g_cachedExtentCount = 0;

// What PrepareDC found selected in the device context, for RestoreDC.
CPen* g_savedPen = nullptr;
CBrush* g_savedBrush = nullptr;
CFont* g_savedFont = nullptr;

// Float to int by truncation toward zero, clamped to the int range.
int TruncateToInt(float value)
{
    // The negated test also catches NaN, which gives 0. INT_MAX becomes 2147483648 as a float, so
    // whatever passes is small enough for the cast.
    if (!(value < static_cast<float>(INT_MAX)))
        return value != value ? 0 : INT_MAX;
    if (!(value > static_cast<float>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(value);
}

struct Bounds
{
    float minX, minY, maxX, maxY;
};

// Which third of the bounds a gravity code names on each axis: 0 minimum, 1 middle, 2 maximum,
// -1 none. Codes 0 to 8 are a 3 x 3 arrangement row by row; 9 to 14 name one axis only.
constexpr signed char kAnchorColumn[15] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 2, -1, -1, 1, -1};
// Code 5, for example, gives column 2 and row 1: the maximum x at the middle y. Code 10 gives
// column 2 and row -1, so only x is named.
constexpr signed char kAnchorRow[15] = {0, 0, 0, 1, 1, 1, 2, 2, 2, -1, -1, 0, 2, -1, 1};

// Sets x and y to the anchor that code names among the three values of each axis; an axis the
// code does not name is left alone.
void PickAnchor(int code, const float (&xs)[3], const float (&ys)[3], float& x, float& y)
{
    if (code < 0 || code > 14)
        return;
    if (kAnchorColumn[code] >= 0)
        x = xs[kAnchorColumn[code]];
    if (kAnchorRow[code] >= 0)
        y = ys[kAnchorRow[code]];
}

// Anchor coordinates used when aligning: the right edge and the top sit one unit further out,
// as the integer box does. A code without an anchor on an axis gives 0 there.
void AlignAnchor(int code, const Bounds& b, float& x, float& y)
{
    // For bounds from 0 to 10 on both axes, x is one of 0, 5.5 and 11, and y one of 1, 5.5 and 10.
    const float xs[3] = {b.minX, (b.minX + b.maxX + 1) / 2, b.maxX + 1};
    const float ys[3] = {b.minY + 1, (b.minY + b.maxY + 1) / 2, b.maxY};
    x = 0;
    y = 0;
    PickAnchor(code, xs, ys, x, y);
}

bool IsWholeTurn(float degrees)
{
    // True for 0, 720 and -360, false for 90. NaN and infinity give false, so Rotate tests for
    // them separately.
    const double a = std::fabs(static_cast<double>(degrees));
    return a == std::floor(a) && std::fmod(a, 360.0) == 0;
}

} // namespace

// An extent stores its minimum and centre, so its maximum is 2 * centre - minimum. Merging minimum
// 0, centre 5 with minimum 8, centre 10 compares the maxima 10 and 12 and gives minimum 0, centre
// 6. An empty side adds no area.
void sk_extent_merge(SK_Extent& a, const SK_Extent& b)
{
    if (a.IsEmpty()) {
        a.minX = b.minX;
        a.minY = b.minY;
        a.centerX = b.centerX;
        a.centerY = b.centerY;
    } else if (!b.IsEmpty()) {
        const float maxX = sk_fmax(2 * a.centerX - a.minX, 2 * b.centerX - b.minX);
        const float maxY = sk_fmax(2 * a.centerY - a.minY, 2 * b.centerY - b.minY);
        a.minX = sk_fmin(a.minX, b.minX);
        a.minY = sk_fmin(a.minY, b.minY);
        a.centerX = (a.minX + maxX) / 2;
        a.centerY = (a.minY + maxY) / 2;
    }
    // The larger tolerance is kept even when one of the extents is empty.
    a.tolerance = sk_fmax(a.tolerance, b.tolerance);
}

// A pen or brush that already has the colour is kept as it is: every leaf graphic prepares
// the device context before it draws, and re-creating the shared object each time would cost
// a new drawing object per primitive.
void sk_set_pen_color(CPen* pen, const COLORREF* color)
{
    LOGPEN lp;
    if (!pen || !color || !pen->GetLogPen(&lp) || lp.lopnColor == *color)
        return;
    lp.lopnColor = *color;
    // The drawing object is replaced inside the same CPen, so graphics that point to the pen stay
    // valid, and all of them get the new colour.
    pen->DeleteObject();
    pen->CreatePenIndirect(&lp);
}

void sk_set_brush_color(CBrush* brush, const COLORREF* color)
{
    LOGBRUSH lb;
    if (!brush || !color || !brush->GetLogBrush(&lb) || lb.lbColor == *color)
        return;
    lb.lbColor = *color;
    brush->DeleteObject();
    brush->CreateBrushIndirect(&lb);
}

// ---------------------------------------------------------------- life cycle

SK_Graphic::SK_Graphic(const SK_Graphic* state)
{
    ++g_livingGraphics;
    // True for the first graphic, and again for the first one made after the count fell to zero.
    if (!g_sharedIdentity) {
        g_sharedIdentity = std::make_unique<SK_Transformer>();
        EnableExtentCache();
    }
    if (state) {
        // The colours are taken over as pointers, so both graphics refer to the same values; the
        // transformer is copied.
        m_fillColor = state->GetFillColor();
        m_bgColor = state->GetBgColor();
        m_fgColor = state->GetFgColor();
        CopyTransformer(state->GetTransformer());
    }
}

SK_Graphic::~SK_Graphic()
{
    DropTransformer();
    if (--g_livingGraphics == 0)
        g_sharedIdentity.reset();
}

int SK_Graphic::GetLivingCount() { return g_livingGraphics; }
const SK_Transformer* SK_Graphic::GetSharedIdentity() { return g_sharedIdentity.get(); }
void SK_Graphic::EnableExtentCache() { g_extentCacheEnabled = 1; }
int SK_Graphic::IsExtentCacheEnabled() { return g_extentCacheEnabled; }
std::uint64_t SK_Graphic::GetCachedExtentCount() { return g_cachedExtentCount; }
void SK_Graphic::CountCachedExtent() { ++g_cachedExtentCount; }

SK_FullGraphic::SK_FullGraphic(const SK_Graphic* state) : SK_Graphic(state)
{
    if (state) {
        SetPen(state->GetPen());
        SetBrush(state->GetBrush());
        SetFont(state->GetFont());
    }
}

void SK_FullGraphic::SetPen(CPen* pen)
{
    // Setting the same pointer again must stay cheap: InvalidateCaches reaches the ancestors and
    // the children.
    if (pen == m_pen)
        return;
    SetBounds(m_pen, pen);
    InvalidateCaches();
}

void SK_FullGraphic::SetFont(CFont* font)
{
    if (font == m_font)
        return;
    SetBounds(m_font, font);
    InvalidateCaches();
}

void SK_FullGraphic::SetFontAndPen(CFont* font, CPen* pen)
{
    if (font == m_font && pen == m_pen)
        return;
    // A composite's children hang on its caches: one invalidation serves both changes.
    SetBounds(m_font, font, m_pen, pen);
    InvalidateCaches();
}

SK_Graphic* SK_FullGraphic::Clone() const { return new SK_FullGraphic(this); }

// ---------------------------------------------------------------- tree and caches

void SK_Graphic::SetParentIfNone(SK_Graphic* child, SK_Graphic* composite)
{
    // The first parent wins: a child that already belongs to a composite keeps it.
    if (child && !child->m_parent)
        child->m_parent = composite;
}

void SK_Graphic::ClearParent(SK_Graphic* child)
{
    if (!child)
        return;
    // The link is cut before the caches are invalidated, so the walk no longer reaches the former
    // parent, whose extent is left for the caller to uncache.
    child->m_parent = nullptr;
    child->InvalidateCaches();
}

void SK_Graphic::KeepSnapshotsBeforeChange()
{
    // A change in a leaf also alters what each composite around it shows, so the whole chain up to
    // the root is asked. This must run while the old state is still in place.
    for (SK_Graphic* g = this; g; g = g->m_parent)
        if (g->m_isOwnersSnapshot)
            g->m_owner->KeepSnapshotOf(*g);
}

void SK_Graphic::UncacheParents()
{
    for (SK_Graphic* g = m_parent; g; g = g->m_parent)
        g->UncacheExtent();
}

// Clears in all three directions: the ancestors, the graphic itself and its children. Changes of
// the transformer alone call only UncacheParents.
void SK_Graphic::InvalidateCaches()
{
    UncacheParents();
    UncacheExtent();
    UncacheChildren();
}

// ---------------------------------------------------------------- state

SK_Graphic* SK_Graphic::CopyAttributes(const SK_Graphic* other)
{
    if (!other || other == this)
        return this;
    // Null values are copied too, so an attribute missing in the other graphic is cleared here,
    // unlike in ConcatState.
    SetFillColor(other->GetFillColor());
    SetBgColor(other->GetBgColor());
    SetFgColor(other->GetFgColor());
    SetPen(other->GetPen());
    SetBrush(other->GetBrush());
    SetFont(other->GetFont());
    CopyTransformer(other->GetTransformer());
    InvalidateCaches();
    return this;
}

void SK_Graphic::ConcatState(const SK_Graphic* a, const SK_Graphic* b, SK_Graphic* destination)
{
    if (!a) {
        destination->CopyAttributes(b);
        return;
    }
    if (!b) {
        destination->CopyAttributes(a);
        return;
    }
    // b wins wherever it has a value. GetTotalState passes the ancestors' state as b, so a red
    // composite with a blue child draws the child red. The destination may be b itself, since each
    // attribute depends only on its own old value.
    destination->SetFillColor(b->GetFillColor() ? b->GetFillColor() : a->GetFillColor());
    destination->SetBgColor(b->GetBgColor() ? b->GetBgColor() : a->GetBgColor());
    destination->SetFgColor(b->GetFgColor() ? b->GetFgColor() : a->GetFgColor());
    destination->SetPen(b->GetPen() ? b->GetPen() : a->GetPen());
    destination->SetFont(b->GetFont() ? b->GetFont() : a->GetFont());
    destination->SetBrush(b->GetBrush() ? b->GetBrush() : a->GetBrush());
}

void SK_Graphic::ConcatTransformer(const SK_Transformer* a, const SK_Transformer* b, SK_Transformer* destination)
{
    if (!destination)
        return;
    if (a && b) {
        SK_Transformer product(*a);   // b may be the destination itself
        product.Postmultiply(*b);
        *destination = product;
    } else if (a || b) {
        *destination = a ? *a : *b;
    } else {
        *destination = SK_Transformer();
    }
}

void SK_Graphic::Concat(const SK_Graphic* a, const SK_Graphic* b, SK_Graphic* destination)
{
    destination->BeforeChange();
    // Guarantees a matrix to write into. If the destination is also b and had no transformer, it
    // now counts as the identity.
    destination->OwnTransformer();
    ConcatTransformer(a ? a->GetTransformer() : nullptr, b ? b->GetTransformer() : nullptr,
                      destination->m_transformer);
    ConcatState(a, b, destination);
}

void SK_Graphic::GetTotalState(SK_Graphic* destination) const
{
    // The recursion climbs to the root, which copies its own state; each level below then merges
    // itself in on the way back.
    if (!m_parent) {
        destination->Concat(nullptr, this, destination);
        return;
    }
    m_parent->GetTotalState(destination);
    destination->Concat(this, destination, destination);
}

template <typename Fn>
auto SK_Graphic::WithTotalState(Fn fn)
{
    // A root is its own total state, which saves building a temporary. For other graphics the
    // state dies on return, so fn must not keep the pointer.
    if (!m_parent)
        return fn(this);
    SK_FullGraphic total;
    GetTotalState(&total);
    return fn(&total);
}

// ---------------------------------------------------------------- transformation

std::unique_ptr<SK_Transformer> SK_Graphic::SetTransformer(SK_Transformer* t)
{
    // An equal matrix changes nothing: the caller gets its own object back and no cache is
    // touched.
    if (t && m_transformer && *t == *m_transformer)
        return std::unique_ptr<SK_Transformer>(t);
    BeforeChange();
    std::unique_ptr<SK_Transformer> replaced;
    // The built-in member cannot be handed over to the caller, so a heap copy of it is returned
    // instead.
    if (m_transformer == &m_ownTransformer)
        replaced = std::make_unique<SK_Transformer>(m_ownTransformer);
    else
        replaced.reset(m_transformer);
    // The graphic now owns t and will delete it, so it must come from the heap and have no other
    // owner. Null leaves the graphic without a transformer.
    m_transformer = t;
    UncacheParents();
    return replaced;
}

void SK_Graphic::CopyTransformer(const SK_Transformer* t)
{
    // No extent is uncached here; callers do that themselves, as Scale and CopyAttributes do.
    BeforeChange();
    if (!t) {
        DropTransformer();
    } else if (m_transformer) {
        *m_transformer = *t;
    } else {
        m_ownTransformer = *t;
        m_transformer = &m_ownTransformer;
    }
}

SK_Transformer& SK_Graphic::OwnTransformer()
{
    if (!m_transformer) {
        // Reset first, because the member can still hold the matrix of a transformer that was
        // dropped earlier.
        m_ownTransformer = SK_Transformer();
        m_transformer = &m_ownTransformer;
    }
    return *m_transformer;
}

void SK_Graphic::DropTransformer()
{
    // Only a transformer taken over by SetTransformer lies on the heap; the built-in member must
    // not be deleted.
    if (m_transformer != &m_ownTransformer)
        delete m_transformer;
    m_transformer = nullptr;
}

void SK_Graphic::GetTotalTransformation(SK_Transformer& t) const
{
    t = SK_Transformer();
    // Multiplies in the order own, parent, and so on up to the root, the same order in which
    // GetTotalState combines the matrices.
    for (const SK_Graphic* g = this; g; g = g->m_parent)
        if (g->m_transformer)
            t.Postmultiply(*g->m_transformer);
}

void SK_Graphic::GetParentTransformation(SK_Transformer& t) const
{
    if (m_parent)
        m_parent->GetTotalTransformation(t);
    else
        t = SK_Transformer();
}

// The offset is in the parent's coordinates, which is why Align maps its root offset back before
// calling this.
void SK_Graphic::Translate(float dx, float dy)
{
    if (dx == 0 && dy == 0)
        return;
    BeforeChange();
    OwnTransformer().Translate(dx, dy);
    UncacheParents();
}

namespace {
// Applies a linear change to own about a centre given in root coordinates.
template <typename Change>
void ChangeAbout(SK_Transformer& own, const SK_Transformer& parentTotal, float cx, float cy, Change change)
{
    float px = cx, py = cy;
    // The own matrix maps into the parent's coordinates, so the centre has to be brought there
    // from the root. The change is then wrapped in two moves: doubling about x = 10 takes 12 to 2,
    // 4 and finally 14, while 10 stays in place.
    parentTotal.InvTransform(cx, cy, px, py);
    const bool offCentre = px != 0 || py != 0;
    if (offCentre)
        own.Translate(-px, -py);
    change(own);
    if (offCentre)
        own.Translate(px, py);
}

// A transformer that maps every point somewhere finite and can be inverted.
bool IsUsable(const SK_Transformer& t)
{
    float a00, a01, a10, a11, tx, ty;
    t.GetMatrix(a00, a01, a10, a11, tx, ty);
    for (const float entry : {a00, a01, a10, a11, tx, ty})
        if (!std::isfinite(entry))
            return false;
    return !t.IsSingular();
}
} // namespace

void SK_Graphic::Scale(float sx, float sy, float cx, float cy)
{
    if (sx == 1 && sy == 1)
        return;
    // Factors that are tiny or huge, though finite and non-zero, can still make the product
    // singular (a determinant that rounds to 0) or overflow it: the graphic would collapse or
    // could never be mapped back, so such a change is refused as a whole.
    SK_Transformer scaled = m_transformer ? *m_transformer : SK_Transformer();
    SK_Transformer parent;
    GetParentTransformation(parent);
    ChangeAbout(scaled, parent, cx, cy, [=](SK_Transformer& t) { t.Scale(sx, sy); });
    // A factor of 0 is refused here as well, since it makes the matrix singular. Only the copy was
    // changed, so the graphic keeps its old transformer.
    if (!IsUsable(scaled))
        return;
    CopyTransformer(&scaled);
    UncacheParents();
}

void SK_Graphic::Rotate(float degrees, float cx, float cy)
{
    if (IsWholeTurn(degrees) || !std::isfinite(degrees))
        return;
    // Needed because the matrix is edited in place; Scale gets this call through CopyTransformer.
    BeforeChange();
    SK_Transformer& own = OwnTransformer();
    SK_Transformer parent;
    GetParentTransformation(parent);
    ChangeAbout(own, parent, cx, cy, [=](SK_Transformer& t) { t.Rotate(degrees); });
    UncacheParents();
}

// Answers the scaling of the graphic's own transformer only; that of its ancestors is not
// included.
void SK_Graphic::GetScale(float& sx, float& sy) const
{
    if (!m_transformer) {
        sx = 1;
        sy = 1;
        return;
    }
    m_transformer->GetScaleFactors(sx, sy);
}

void SK_Graphic::Align(int code, SK_Graphic* other, int otherCode)
{
    if (!other)
        return;
    Bounds mine, theirs;
    GetBounds(mine.minX, mine.minY, mine.maxX, mine.maxY);
    other->GetBounds(theirs.minX, theirs.minY, theirs.maxX, theirs.maxY);
    float ax, ay, bx, by;
    AlignAnchor(code, mine, ax, ay);
    AlignAnchor(otherCode, theirs, bx, by);
    // The other graphic is the one that moves, by the distance from its anchor to this one's.
    const float dx = ax - bx, dy = ay - by;
    if (dx == 0 && dy == 0)
        return;
    SK_Transformer inverse;
    // Holds the forward matrix despite its name; the inverse is taken when it is applied. Mapping
    // both the origin and the offset and subtracting cancels the translation: with a parent that
    // doubles and shifts by 100, an offset of 10 gives -45 - (-50) = 5.
    other->GetParentTransformation(inverse);
    float x0 = 0, y0 = 0, x1 = dx, y1 = dy;
    inverse.InvTransform(0, 0, x0, y0);
    inverse.InvTransform(dx, dy, x1, y1);
    other->Translate(x1 - x0, y1 - y0);
}

void SK_Graphic::GetAnchorPoint(int code, float& x, float& y)
{
    // An unknown code leaves x and y as the caller set them, and a code for one axis sets only
    // that one.
    if (code < 0 || code > 14)
        return;
    float minX, minY, maxX, maxY;
    GetBounds(minX, minY, maxX, maxY);
    // Plain bounds without the extra unit of AlignAnchor: from 0 to 10 the middle is 5.
    const float xs[3] = {minX, (minX + maxX) / 2, maxX};
    const float ys[3] = {minY, (minY + maxY) / 2, maxY};
    PickAnchor(code, xs, ys, x, y);
}

// ---------------------------------------------------------------- mapping

namespace {
const SK_Transformer* MappingOf(const SK_Graphic* self, const SK_Graphic* state)
{
    // A given state replaces the graphic's own transformer and is not combined with it. If the
    // state has none, the result is null and points stay unmapped.
    return state ? state->GetTransformer() : self->GetTransformer();
}
} // namespace

void SK_Graphic::TransformPoint(POINT& p, const SK_Graphic* state) const
{
    if (const SK_Transformer* t = MappingOf(this, state))
        t->TransformPoint(p);
}

void SK_Graphic::TransformPointTo(const POINT& p, POINT& out, const SK_Graphic* state) const
{
    out = p;
    TransformPoint(out, state);
}

void SK_Graphic::Transform(float x, float y, float& outX, float& outY, const SK_Graphic* state) const
{
    // Set beforehand, so that without a transformer the input comes back unchanged.
    outX = x;
    outY = y;
    if (const SK_Transformer* t = MappingOf(this, state))
        t->Transform(x, y, outX, outY);
}

void SK_Graphic::TransformPointsTo(const POINT* points, int count, POINT* out, const SK_Graphic* state) const
{
    for (int i = 0; i < count; ++i)
        TransformPointTo(points[i], out[i], state);
}

void SK_Graphic::TransformRect(float& x0, float& y0, float& x1, float& y1, const SK_Graphic* state) const
{
    if (const SK_Transformer* t = MappingOf(this, state))
        t->TransformRect(x0, y0, x1, y1);
}

void SK_Graphic::InvTransformPoint(POINT& p, const SK_Graphic* state) const
{
    if (const SK_Transformer* t = MappingOf(this, state))
        t->InvTransformPoint(p);
}

// ---------------------------------------------------------------- bounds and hit tests

void SK_Graphic::GetBoundsWithState(float& minX, float& minY, float& maxX, float& maxY, SK_Graphic* state)
{
    SK_Extent e;
    GetExtent(e.minX, e.minY, e.centerX, e.centerY, e.tolerance, state);
    // The tolerance widens every side: minimum 2, centre 5 and tolerance 1 give the maximum 8 and
    // the bounds 1 to 9.
    minX = e.minX - e.tolerance;
    minY = e.minY - e.tolerance;
    maxX = (2 * e.centerX - e.minX) + e.tolerance;
    maxY = (2 * e.centerY - e.minY) + e.tolerance;
}

void SK_Graphic::GetBounds(float& minX, float& minY, float& maxX, float& maxY)
{
    WithTotalState([&](SK_Graphic* state) { GetBoundsWithState(minX, minY, maxX, maxY, state); });
}

namespace {
CRect BoxRect(float minX, float minY, float maxX, float maxY)
{
    // One unit is added on each side before truncation, which would otherwise cut into the shape:
    // 2.5 to 7.5 becomes 1 to 8.
    CRect r(TruncateToInt(minX - 1), TruncateToInt(minY - 1), TruncateToInt(maxX + 1), TruncateToInt(maxY + 1));
    r.NormalizeRect();
    return r;
}
} // namespace

void SK_Graphic::GetBox(int& minX, int& minY, int& maxX, int& maxY)
{
    float x0, y0, x1, y1;
    GetBounds(x0, y0, x1, y1);
    // Widened like BoxRect, but the sides are not put in order here.
    minX = TruncateToInt(x0 - 1);
    minY = TruncateToInt(y0 - 1);
    maxX = TruncateToInt(x1 + 1);
    maxY = TruncateToInt(y1 + 1);
}

void SK_Graphic::GetBoundsRect(CRect& r)
{
    float x0, y0, x1, y1;
    GetBounds(x0, y0, x1, y1);
    r = BoxRect(x0, y0, x1, y1);
}

void SK_Graphic::GetBoundsRectWithState(CRect& r, SK_Graphic* state)
{
    float x0, y0, x1, y1;
    GetBoundsWithState(x0, y0, x1, y1, state);
    r = BoxRect(x0, y0, x1, y1);
}

BOOL SK_Graphic::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    CRect r;
    GetBoundsRectWithState(r, state);
    // The right and bottom sides are outside: a box from 1 to 8 contains 1 but not 8.
    return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

BOOL SK_Graphic::IntersectsWithState(const RECT& other, SK_Graphic* state)
{
    CRect r;
    GetBoundsRectWithState(r, state);
    // Here touching edges do count as an intersection, unlike the half-open test for points.
    return !(other.left > r.right || other.right < r.left || other.top > r.bottom || other.bottom < r.top);
}

BOOL SK_Graphic::Contains(const POINT& p)
{
    return WithTotalState([&](SK_Graphic* state) { return ContainsWithState(p, state); });
}

BOOL SK_Graphic::Intersects(const RECT& r)
{
    return WithTotalState([&](SK_Graphic* state) { return IntersectsWithState(r, state); });
}

void SK_Graphic::GetCenter(float& x, float& y)
{
    SK_FullGraphic total;
    GetTotalState(&total);
    SK_Extent e;
    GetExtent(e.minX, e.minY, e.centerX, e.centerY, e.tolerance, &total);
    // The extent holds the centre directly; the tolerance widens both sides equally and does not
    // shift it.
    x = e.centerX;
    y = e.centerY;
}

// ---------------------------------------------------------------- drawing

void SK_Graphic::Draw(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    WithTotalState([&](SK_Graphic* state) {
        // Graphics outside the clip box are skipped. The total state is built once and serves both
        // the test and the drawing.
        if (IntersectsWithState(clip, state))
            DrawWithState(dc, state);
    });
}

void SK_Graphic::PrepareDC(CDC* dc, const SK_Graphic* state)
{
    // Whatever the state lacks, or everything when there is no state, is filled in below from the
    // document's defaults.
    CPen* pen = state ? state->GetPen() : nullptr;
    CBrush* brush = state ? state->GetBrush() : nullptr;
    CFont* font = state ? state->GetFont() : nullptr;
    COLORREF* fill = state ? state->GetFillColor() : nullptr;
    COLORREF* background = state ? state->GetBgColor() : nullptr;
    COLORREF* foreground = state ? state->GetFgColor() : nullptr;
    if (!pen)
        pen = SK_Document::GetNullPen();
    if (!brush)
        brush = SK_Document::GetDefaultBrush();
    if (!font)
        font = SK_Document::GetDefaultFont();
    if (!fill)
        fill = SK_Document::GetDefaultFillColor();
    if (!background)
        background = SK_Document::GetDefaultBackgroundColor();
    if (!foreground)
        foreground = SK_Document::GetDefaultForegroundColor();

    // Colours come before selection: recolouring deletes and recreates the drawing object, which
    // must not happen while it is selected in the device context.
    sk_set_pen_color(pen, foreground);
    sk_set_brush_color(brush, fill);
    // There is one set of saved objects, so each PrepareDC needs its RestoreDC before the next
    // one; a nested call would overwrite them.
    g_savedPen = pen ? dc->SelectObject(pen) : nullptr;
    g_savedBrush = brush ? dc->SelectObject(brush) : nullptr;
    g_savedFont = font ? dc->SelectObject(font) : nullptr;

    dc->SetBkMode(OPAQUE);
    // When printing, the device context keeps the background colour it already has.
    if (!dc->IsPrinting() && background)
        dc->SetBkColor(*background);
    if (foreground)
        dc->SetTextColor(*foreground);
    dc->SetROP2(R2_COPYPEN);
    dc->SetPolyFillMode(ALTERNATE);
    dc->SetTextAlign(0);
}

void SK_Graphic::RestoreDC(CDC* dc)
{
    if (g_savedPen)
        dc->SelectObject(g_savedPen);
    if (g_savedBrush)
        dc->SelectObject(g_savedBrush);
    if (g_savedFont)
        dc->SelectObject(g_savedFont);
    // Cleared so that a second call selects nothing and no old pointer is kept.
    g_savedPen = nullptr;
    g_savedBrush = nullptr;
    g_savedFont = nullptr;
}
