/*
 * Measures, draws and hit-tests one line of text. The measuring and hit-testing methods get the
 * size from TextSize, which reads the font of the state passed in, not the label's own. SetFont
 * and SetText replace the values that the size depends on and then drop the cached extents.
 */
#include "diagram/GRLABEL.h"

#include "diagram/GRMATRIX.h"
#include "diagram/GRUTILS.h"
#include "diagram/SKGLBLS.h"

#include "platform/dc.h"

#include <algorithm>
#include <cstring>

namespace {

std::unique_ptr<char[]> LabelTextCopy(const char* text)
{
    // The smart pointer releases the copy with delete[], so this relies on sk_strdup allocating
    // with new[].
    return std::unique_ptr<char[]>(sk_strdup(text));
}

} // namespace

SK_Label::SK_Label(const char* text, const SK_Graphic* state) : SK_Graphic(state), m_text(LabelTextCopy(text ? text : ""))
{
    if (state)
        SetFont(state->GetFont());
}

void SK_Label::SetFont(CFont* font)
{
    // Setting the same font again keeps the cached extents.
    if (font == m_font)
        return;
    SetBounds(m_font, font);
    InvalidateCaches();
}

void SK_Label::SetText(const char* text)
{
    SetBounds(m_text, LabelTextCopy(text));
    InvalidateCaches();
}

// A label whose text was cleared is copied with an empty text.
SK_Graphic* SK_Label::Clone() const { return new SK_Label(m_text.Get() ? m_text.Get().get() : "", this); }

SIZE SK_Label::TextSize(const SK_Graphic* state) const
{
    CFont* font = state ? state->GetFont() : nullptr;
    if (!font || !m_text.Get())
        return SIZE{0, 0};
    return sk_text_extent(font, m_text.Get().get(), -1);
}

void SK_Label::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    if (!state || !state->GetFont() || !m_text.Get() || !m_text.Get()[0])
        return;
    // The extent is a minimum corner and a centre. A 40 by 12 text moved by (10, 5) gives minimum
    // (10, 5) and centre (30, 11).
    const SIZE size = TextSize(state);
    tolerance = 0;
    if (state->GetTransformer()) {
        float x0 = 0, y0 = 0, x1 = static_cast<float>(size.cx), y1 = static_cast<float>(size.cy);
        TransformRect(x0, y0, x1, y1, state);
        minX = x0;
        minY = y0;
        cx = (x0 + x1) / 2;
        cy = (y0 + y1) / 2;
        return;
    }
    minX = 0;
    minY = 0;
    cx = static_cast<float>(size.cx / 2);
    cy = static_cast<float>(size.cy / 2);
}

BOOL SK_Label::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    POINT q = p;
    InvTransformPoint(q, state);
    const SIZE size = TextSize(state);
    // The far edges are excluded: a width of 40 takes x from 0 to 39. Without a font or a text the
    // size is (0, 0) and no point hits.
    return q.x >= 0 && q.x < size.cx && q.y >= 0 && q.y < size.cy ? TRUE : FALSE;
}

BOOL SK_Label::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    const SIZE size = TextSize(state);
    POINT origin{0, 0}, corner{size.cx, size.cy};
    if (state && state->GetTransformer()) {
        TransformPoint(origin, state);
        TransformPoint(corner, state);
    }
    const RECT text{origin.x, origin.y, corner.x, corner.y};
    return sk_rects_overlap(text, r) ? TRUE : FALSE;
}

void SK_Label::DrawWithState(CDC* dc, SK_Graphic* state)
{
    // Leaves before PrepareDC, so that every PrepareDC here is paired with a RestoreDC.
    if (!m_text.Get() || !m_text.Get()[0])
        return;
    PrepareDC(dc, state);
    POINT origin{0, 0};
    TransformPoint(origin, state);
    dc->TextOut(origin.x, origin.y, m_text.Get().get(), static_cast<int>(std::strlen(m_text.Get().get())));
    RestoreDC(dc);
}
