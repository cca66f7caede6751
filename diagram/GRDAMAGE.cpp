/*
 * Gathers the changed areas of a diagram and turns them into repaint requests. IncurRect and
 * IncurGraphic both end in Incur, which stores the first rectangle, joins the next to it when they
 * meet, and hands a third to Merge. The areas keep their own coordinates until Repair converts
 * copies of them for one view, so the same set can serve several views before Reset.
 */
#include "diagram/GRDAMAGE.h"

#include "diagram/GRAPHIC.h"
#include "diagram/SKVIEW.h"

#include "platform/clientdc.h"
#include "platform/dc.h"

namespace {

// Overlap or touch: neither lies wholly beyond one of the other's edges.
bool Meet(const RECT& a, const RECT& b)
{
    return !(a.left > b.right || a.right < b.left || a.top > b.bottom || a.bottom < b.top);
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

int sk_coord_max(int a, int b) { return a > b ? a : b; }
int sk_coord_min(int a, int b) { return a < b ? a : b; }
int sk_area_max(int a, int b) { return a > b ? a : b; }
int sk_rect_area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

CRect sk_rect_union(const RECT& a, const RECT& b)
{
    return CRect(sk_coord_min(a.left, b.left), sk_coord_min(a.top, b.top), sk_coord_max(a.right, b.right),
                 sk_coord_max(a.bottom, b.bottom));
}

void SK_Damage::IncurRect(int left, int top, int right, int bottom)
{
    RECT r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    Incur(r);
}

void SK_Damage::IncurGraphic(SK_Graphic* graphic)
{
    if (!graphic)
        return;
    CRect r;
    graphic->GetBoundsRect(r);
    Incur(r);
}

void SK_Damage::Incur(const RECT& n)
{
    if (m_rects.empty()) {
        m_rects.emplace_back(n);
    } else if (m_rects.size() >= 2) {
        Merge(n);
    } else if (Meet(n, m_rects[0])) {
        // A rectangle already covered changes nothing.
        if (!Contains(m_rects[0], n))
            m_rects[0] = sk_rect_union(m_rects[0], n);
    } else {
        m_rects.insert(m_rects.begin(), CRect(n));
    }
}

// Joins the pair with the largest saving, which may be negative; a tie goes to the earlier case.
// With r0 (0,0,10,10), r1 (100,0,110,10) and n (12,0,20,10) the savings are -20, -800 and -900, so
// r0 grows to (0,0,20,10) and r1 stays.
void SK_Damage::Merge(const RECT& n)
{
    CRect& r0 = m_rects[0];
    CRect& r1 = m_rects[1];
    const CRect u0 = sk_rect_union(r0, n), u1 = sk_rect_union(r1, n), u2 = sk_rect_union(r0, r1);
    // The area each pairing saves against keeping its two parts apart.
    const int s0 = sk_rect_area(n) + sk_rect_area(r0) - sk_rect_area(u0);
    const int s1 = sk_rect_area(n) + sk_rect_area(r1) - sk_rect_area(u1);
    const int s2 = sk_rect_area(r1) + sk_rect_area(r0) - sk_rect_area(u2);
    const int best = sk_area_max(sk_area_max(s0, s1), s2);
    if (best == s0) {
        // The grown rectangle may now reach the other one; then all three become one, so two
        // stored rectangles never meet.
        if (Meet(r1, u0)) {
            r0 = sk_rect_union(u0, r1);
            m_rects.pop_back();
        } else {
            r0 = u0;
        }
    } else if (best == s1) {
        if (Meet(r0, u1)) {
            // Written before the erase, which shifts this union to the front.
            r1 = sk_rect_union(u1, r0);
            m_rects.erase(m_rects.begin());
        } else {
            r1 = u1;
        }
    } else if (Meet(n, u2)) {
        r0 = sk_rect_union(u2, n);
        m_rects.pop_back();
    } else {
        r0 = u2;
        r1 = CRect(n);
    }
}

void SK_Damage::Repair(SK_View* view)
{
    if (!view)
        return;
    CClientDC dc(view);
    // Sets the mapping that LPtoDP relies on, so it must precede the loop.
    view->OnPrepareDC(&dc, nullptr);
    for (const CRect& stored : m_rects) {
        CRect r(stored);
        view->ZoomRect(r);
        dc.LPtoDP(&r);
        r.InflateRect(6, 6);
        view->InvalidateRect(&r, FALSE);
    }
}
