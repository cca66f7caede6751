// SK_Label: one line of text drawn with its top-left corner at the origin of its own
// coordinates. Only the origin follows the transformer when it is drawn: the text itself is
// never rotated or scaled. Its size is the text's extent in its font, measured on the display.
#pragma once

#include "diagram/GRAPHIC.h"

#include <memory>

class SK_Label : public SK_Graphic
{
public:
    // The text is copied; the font comes from the state when one is given.
    explicit SK_Label(const char* text, const SK_Graphic* state = nullptr);

    void SetFont(CFont* font) override;
    CFont* GetFont() const override { return m_font; }
    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    // Leaves the outputs as passed without a font or a text.
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

    // Stores a copy of the text (none for null) and drops the cached extents every time.
    void SetText(const char* text);
    const char* GetText() const { return m_text.Get().get(); }

protected:
    // The whole text's size in the state's font; (0, 0) without a font or a text.
    SIZE TextSize(const SK_Graphic* state) const;

private:
    SK_BoundsValue<std::unique_ptr<char[]>> m_text;
    SK_BoundsValue<CFont*> m_font;
};
