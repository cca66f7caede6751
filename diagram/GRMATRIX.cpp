/*
 * Keeps a 2D affine mapping and applies it forwards and backwards to points and rectangles. A
 * point is a row vector: x' = x * a00 + y * a10 + tx and y' = x * a01 + y * a11 + ty, and the
 * order of every product follows from that. Each change of a coefficient must end in
 * UpdateIdentity, directly or through SetMatrix, because comparison trusts the stored flag. The
 * integer versions go through the float ones and round at the end, and the inverse ones report a
 * singular matrix by answering false.
 */
#include "diagram/GRMATRIX.h"

#include "diagram/SKGLBLS.h"
#include "diagram/Skmath.h"

#include <cmath>

SK_Transformer::SK_Transformer() = default;

SK_Transformer::SK_Transformer(const SK_Transformer* other)
{
    // A null source gives the same result as the default constructor.
    if (other)
        *this = *other;
}

SK_Transformer::SK_Transformer(float a00, float a01, float a10, float a11, float tx, float ty)
{
    SetMatrix(a00, a01, a10, a11, tx, ty);
}

void SK_Transformer::SetMatrix(float a00, float a01, float a10, float a11, float tx, float ty)
{
    m_a00 = a00;
    m_a01 = a01;
    m_a10 = a10;
    m_a11 = a11;
    m_tx = tx;
    m_ty = ty;
    UpdateIdentity();
}

bool SK_Transformer::operator==(const SK_Transformer& other) const
{
    // The flag settles every case with an identity in it; the rest are compared exactly, without a
    // tolerance.
    if (m_identity)
        return other.m_identity != 0;
    if (other.m_identity)
        return false;
    return m_a00 == other.m_a00 && m_a01 == other.m_a01 && m_a10 == other.m_a10 &&
           m_a11 == other.m_a11 && m_tx == other.m_tx && m_ty == other.m_ty;
}

void SK_Transformer::GetMatrix(float& a00, float& a01, float& a10, float& a11, float& tx, float& ty) const
{
    a00 = m_a00, a01 = m_a01, a10 = m_a10, a11 = m_a11, tx = m_tx, ty = m_ty;
}

void SK_Transformer::UpdateIdentity()
{
    // Most transformers of a diagram move their graphic: the translation rules them out first.
    m_identity = (m_tx == 0 && m_ty == 0 && m_a00 == 1 && m_a11 == 1 && m_a01 == 0 && m_a10 == 0) ? 1 : 0;
}

// The result applies t first and the old mapping second. A scale by 2 premultiplied by a move of
// (3, 0) gets tx = 3 * 2 = 6; Postmultiply would give 3. All six values are computed before
// SetMatrix overwrites the old ones.
void SK_Transformer::Premultiply(const SK_Transformer& t)
{
    const float a00 = t.m_a00 * m_a00 + t.m_a01 * m_a10;
    const float a10 = t.m_a10 * m_a00 + t.m_a11 * m_a10;
    const float tx = m_tx + t.m_tx * m_a00 + t.m_ty * m_a10;
    const float a01 = t.m_a00 * m_a01 + t.m_a01 * m_a11;
    const float a11 = t.m_a10 * m_a01 + t.m_a11 * m_a11;
    const float ty = m_ty + t.m_tx * m_a01 + t.m_ty * m_a11;
    SetMatrix(a00, a01, a10, a11, tx, ty);
}

namespace {
// Row (u, v) times the linear part of t.
void MultiplyRow(float& u, float& v, const float t00, const float t01, const float t10, const float t11)
{
    // Both results need the old u and v, so neither is stored until both are known.
    const float nu = u * t00 + v * t10;
    const float nv = u * t01 + v * t11;
    u = nu;
    v = nv;
}
} // namespace

// The result applies the old mapping first and t second. The rows are overwritten while t is still
// being read, so t must be a different object.
void SK_Transformer::Postmultiply(const SK_Transformer& t)
{
    MultiplyRow(m_a00, m_a01, t.m_a00, t.m_a01, t.m_a10, t.m_a11);
    MultiplyRow(m_a10, m_a11, t.m_a00, t.m_a01, t.m_a10, t.m_a11);
    MultiplyRow(m_tx, m_ty, t.m_a00, t.m_a01, t.m_a10, t.m_a11);
    m_tx += t.m_tx;
    m_ty += t.m_ty;
    UpdateIdentity();
}

float SK_Transformer::Determinant() const { return m_a00 * m_a11 - m_a01 * m_a10; }

bool SK_Transformer::IsSingular() const
{
    const float det = Determinant();
    // Overflow to infinity and NaN count as singular too; a tiny but nonzero determinant does not.
    return det == 0 || !std::isfinite(det);
}

// A singular matrix is left unchanged. A scale by 2 with translation (6, 4) has determinant 4 and
// becomes a scale by 0.5 with translation (-12 / 4, -8 / 4) = (-3, -2), which takes (6, 4) back to
// the origin.
bool SK_Transformer::Invert()
{
    if (IsSingular())
        return false;
    const float det = Determinant();
    const float a00 = m_a11 / det;
    const float a11 = m_a00 / det;
    const float a01 = -m_a01 / det;
    const float a10 = -m_a10 / det;
    const float tx = (m_a10 * m_ty - m_a11 * m_tx) / det;
    const float ty = (m_a01 * m_tx - m_a00 * m_ty) / det;
    SetMatrix(a00, a01, a10, a11, tx, ty);
    return true;
}

void SK_Transformer::Translate(float dx, float dy)
{
    m_tx += dx;
    m_ty += dy;
    UpdateIdentity();
}

// Scales after the existing mapping, so the translation grows as well: a move by 10 scaled by 2
// becomes a move by 20.
void SK_Transformer::Scale(float sx, float sy)
{
    m_a00 *= sx;
    m_a01 *= sy;
    m_a10 *= sx;
    m_a11 *= sy;
    m_tx *= sx;
    m_ty *= sy;
    UpdateIdentity();
}

// Turns about the origin after the existing mapping; 90 degrees takes (1, 0) to about (0, 1).
// Rounding leaves tiny remainders where 0 is expected, which is why the rotation tests take a
// tolerance.
void SK_Transformer::Rotate(float degrees)
{
    const float r = degrees * 0.017453292f;
    const float c = static_cast<float>(std::cos(static_cast<double>(r)));
    const float s = static_cast<float>(std::sin(static_cast<double>(r)));
    MultiplyRow(m_a00, m_a01, c, s, -s, c);
    MultiplyRow(m_a10, m_a11, c, s, -s, c);
    MultiplyRow(m_tx, m_ty, c, s, -s, c);
    UpdateIdentity();
}

void SK_Transformer::GetScaleFactors(float& sx, float& sy) const
{
    // The diagonal as it stands, sign included; it equals the scale only while the matrix is not
    // rotated.
    sx = m_a00;
    sy = m_a11;
}

bool SK_Transformer::IsRotated(float tolerance) const
{
    // Looks at the off-diagonal values only: a shear counts as rotated, a half turn does not.
    return sk_fabs(m_a01) > tolerance || sk_fabs(m_a10) > tolerance;
}

bool SK_Transformer::IsQuarterTurn(float tolerance) const
{
    // True for turns by 90 or 270 degrees at any scale. The first test keeps out a matrix that is
    // zero throughout.
    return IsRotated(tolerance) && m_a00 >= -tolerance && m_a00 <= tolerance && m_a11 >= -tolerance &&
           m_a11 <= tolerance;
}

void SK_Transformer::Transform(float x, float y, float& outX, float& outY) const
{
    const float nx = x * m_a00 + y * m_a10 + m_tx;
    const float ny = x * m_a01 + y * m_a11 + m_ty;
    outX = nx;
    outY = ny;
}

// Both coordinates are read before out is written, so p and out may be the same point;
// TransformPoint relies on this.
void SK_Transformer::TransformPointTo(const POINT& p, POINT& out) const
{
    float x, y;
    Transform(static_cast<float>(p.x), static_cast<float>(p.y), x, y);
    out.x = sk_round(x);
    out.y = sk_round(y);
}

void SK_Transformer::TransformPoint(POINT& p) const { TransformPointTo(p, p); }

void SK_Transformer::TransformPointsTo(const POINT* points, int count, POINT* out) const
{
    for (int i = 0; i < count; ++i)
        TransformPointTo(points[i], out[i]);
}

void SK_Transformer::TransformPoints(POINT* points, int count) const { TransformPointsTo(points, count, points); }

namespace {
// Maps the four corners of a rectangle with map and answers the extremes of the results.
template <typename Map>
void MapRectCorners(float& x0, float& y0, float& x1, float& y1, Map map)
{
    // A rotation can put an extreme at any corner, so all four are mapped before the inputs are
    // overwritten. Turned by 90 degrees, (0,0)-(4,2) becomes (-2,0)-(0,4). The result is ordered
    // even when the input was not.
    float xs[4], ys[4];
    map(x0, y0, xs[0], ys[0]);
    map(x1, y0, xs[1], ys[1]);
    map(x1, y1, xs[2], ys[2]);
    map(x0, y1, xs[3], ys[3]);
    x0 = sk_fmin4(xs[0], xs[1], xs[2], xs[3]);
    y0 = sk_fmin4(ys[0], ys[1], ys[2], ys[3]);
    x1 = sk_fmax4(xs[0], xs[1], xs[2], xs[3]);
    y1 = sk_fmax4(ys[0], ys[1], ys[2], ys[3]);
}
} // namespace

void SK_Transformer::TransformRect(float& x0, float& y0, float& x1, float& y1) const
{
    MapRectCorners(x0, y0, x1, y1, [this](float x, float y, float& ox, float& oy) { Transform(x, y, ox, oy); });
}

bool SK_Transformer::InvTransform(float x, float y, float& outX, float& outY) const
{
    // A singular matrix hands the point back as it came, so the outputs are set even on failure.
    if (IsSingular()) {
        outX = x;
        outY = y;
        return false;
    }
    const float det = Determinant();
    // With scale 2 and translation (6, 4), the point (10, 8) gives u = v = 4 / 4 = 1 and so (2,
    // 2).
    const float u = (x - m_tx) / det;
    const float v = (y - m_ty) / det;
    outX = u * m_a11 - v * m_a10;
    outY = v * m_a00 - u * m_a01;
    return true;
}

bool SK_Transformer::InvTransformPointTo(const POINT& p, POINT& out) const
{
    float x, y;
    const bool ok = InvTransform(static_cast<float>(p.x), static_cast<float>(p.y), x, y);
    out.x = sk_round(x);
    out.y = sk_round(y);
    return ok;
}

bool SK_Transformer::InvTransformPoint(POINT& p) const { return InvTransformPointTo(p, p); }

bool SK_Transformer::InvTransformPointsTo(const POINT* points, int count, POINT* out) const
{
    bool ok = true;
    // The call stands before && so that a failure does not stop the remaining points from being
    // written.
    for (int i = 0; i < count; ++i)
        ok = InvTransformPointTo(points[i], out[i]) && ok;
    return ok;
}

bool SK_Transformer::InvTransformPoints(POINT* points, int count) const
{
    return InvTransformPointsTo(points, count, points);
}

bool SK_Transformer::InvTransformRect(float& x0, float& y0, float& x1, float& y1) const
{
    // Checked up front because the mapping below ignores the answer of InvTransform; on failure
    // the rectangle stays as passed.
    if (IsSingular())
        return false;
    MapRectCorners(x0, y0, x1, y1, [this](float x, float y, float& ox, float& oy) { InvTransform(x, y, ox, oy); });
    return true;
}

// Answers how far the inverse moves p, in unrounded values. Under a translation by (10, 5) that is
// (-10, -5) for any point; a singular matrix gives (0, 0) and false.
bool SK_Transformer::InvTransformDelta(const POINT& p, float& dx, float& dy) const
{
    float x, y;
    const bool ok = InvTransform(static_cast<float>(p.x), static_cast<float>(p.y), x, y);
    dx = x - static_cast<float>(p.x);
    dy = y - static_cast<float>(p.y);
    return ok;
}
