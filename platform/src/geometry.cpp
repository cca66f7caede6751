// Rectangle operations that are more than one line, and the Win32 forms over RECT.
#include "platform/geometry.h"

#include <algorithm>
#include <cstdint>

// Each axis is swapped on its own, so (10, 0, 2, 5) becomes (2, 0, 10, 5) with top and bottom
// untouched.
void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool CRect::IntersectRect(LPCRECT a, LPCRECT b)
{
    // Built apart from this rectangle, so a or b may point to it. The inner edges win: 0..10 and
    // 6..20 meet in 6..10, while 0..10 and 10..20 only touch and count as empty.
    const CRect result(std::max(a->left, b->left), std::max(a->top, b->top),
                       std::min(a->right, b->right), std::min(a->bottom, b->bottom));
    if (result.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = result;
    return true;
}

bool CRect::UnionRect(LPCRECT a, LPCRECT b)
{
    // An empty rectangle must not stretch the union: (0, 0, 0, 0) joined with (5, 5, 9, 9) stays
    // (5, 5, 9, 9) and does not reach back to the origin.
    const bool aEmpty = CRect(a).IsRectEmpty();
    const bool bEmpty = CRect(b).IsRectEmpty();
    if (aEmpty && bEmpty) {
        SetRectEmpty();
        return false;
    }
    if (aEmpty || bEmpty) {
        CopyRect(aEmpty ? b : a);
        return true;
    }
    SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom));
    return true;
}

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom)
{
    if (!r)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT to, const RECT* from)
{
    if (!to || !from)
        return FALSE;
    *to = *from;
    return TRUE;
}

// A null rectangle counts as empty, yet it contains no point and equals nothing, not even another
// null.
BOOL IsRectEmpty(const RECT* r) { return !r || CRect(*r).IsRectEmpty(); }
BOOL PtInRect(const RECT* r, POINT p) { return r && CRect(*r).PtInRect(p); }
BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && CRect(*a).EqualRect(b); }

BOOL OffsetRect(LPRECT r, int dx, int dy)
{
    if (!r)
        return FALSE;
    static_cast<CRect*>(r)->OffsetRect(dx, dy);
    return TRUE;
}

BOOL InflateRect(LPRECT r, int dx, int dy)
{
    if (!r)
        return FALSE;
    static_cast<CRect*>(r)->InflateRect(dx, dy);
    return TRUE;
}

BOOL IntersectRect(LPRECT to, const RECT* a, const RECT* b)
{
    if (!to || !a || !b)
        return FALSE;
    return static_cast<CRect*>(to)->IntersectRect(a, b);
}

BOOL UnionRect(LPRECT to, const RECT* a, const RECT* b)
{
    if (!to || !a || !b)
        return FALSE;
    return static_cast<CRect*>(to)->UnionRect(a, b);
}

// Computes a * b / c rounded to nearest, with halves going away from zero: (-5, 1, 2) gives (5 +
// 1) / 2 = 3, then -3. The answer -1 also reports a zero divisor or a result too large for int, so
// callers can't tell it from a true -1.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Works on magnitudes so that half the divisor can be added whatever the signs. The divisor is
    // widened before it is negated, because the lowest int has no positive counterpart in 32 bits.
    const std::int64_t magnitude = ((product < 0 ? -product : product) + (c < 0 ? -static_cast<std::int64_t>(c) : c) / 2) /
                                   (c < 0 ? -static_cast<std::int64_t>(c) : c);
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}
