// Text components: SK_TextGraphic, a block of lines in one font drawn on an opaque box;
// SK_TextComp, the component that shows it and is typed and edited in place through the text
// manipulator; SK_SymbolTextComp, the text that serves as a symbol's label.
#pragma once

#include "diagram/COMP.h"
#include "diagram/GRLABEL.h"

#include "platform/geometry.h"

class SK_SymbolComp;

// Lines end at "\n" (a "\r" before it belongs to no line); every line starts at the left edge
// and the text's origin is the top-left corner of its first line. Text is never rotated; a
// scaling transformer scales the font when it is drawn.
class SK_TextGraphic : public SK_Label
{
public:
    explicit SK_TextGraphic(const char* text, const SK_Graphic* state = nullptr) : SK_Label(text, state) {}

    SK_Graphic* Clone() const override;
    void DrawWithState(CDC* dc, SK_Graphic* state) override;
    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override;
    BOOL ContainsWithState(const POINT& p, SK_Graphic* state) override;
    BOOL IntersectsWithState(const RECT& r, SK_Graphic* state) override;

    // Equal when the other label's text has the same bytes (letter case counts).
    virtual bool operator==(const SK_Label& other) const;
    virtual bool operator!=(const SK_Label& other) const { return !(*this == other); }

    // (0, 0, widest line - 1 but at least 0, lines x line height) in the font; all 0 for an
    // empty text or without a font.
    CRect GetTextBox(CFont* font) const;
};

// A transformer scales when a00 or a11 differs from 1 by more than a millionth.
bool sk_transformer_scales(const SK_Transformer* t);

class SK_TextComp : public SK_Component
{
    DECLARE_SERIAL(SK_TextComp)
public:
    // A text in the state of the shared default graphic.
    explicit SK_TextComp(const char* text);
    // Takes the graphic, which may be null (the archive's form).
    explicit SK_TextComp(SK_Graphic* graphic = nullptr) : SK_Component(graphic) {}

    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    // Brush, pen, scale and rotate actions leave text alone; the grid aligns its origin.
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;
    // The component tool starts a new text, the reshape tool edits this one in place.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    // A paste of the new text, a replacement of the edited one, or its deletion when emptied.
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;

    SK_TextGraphic* GetTextGraphic() const;
    const char* GetText() const;

protected:
    // Reads the text record (after its opening) into a new graphic.
    void ReadTextRecord(CArchive& ar);
};

// A symbol's label. It updates through its symbol, stays put for the structural edits (its
// symbol carries it) and moves by displacements given in the view's coordinates.
class SK_SymbolTextComp : public SK_TextComp
{
    DECLARE_SERIAL(SK_SymbolTextComp)
public:
    explicit SK_SymbolTextComp(SK_Graphic* graphic = nullptr) : SK_TextComp(graphic) {}

    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    // Repaints through the parent symbol; a label without one (held by a cut) updates itself.
    void Update() override;
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;

    // The symbol a cut took the label from; never stored.
    SK_SymbolComp* GetSymbol() const { return m_symbol; }
    void SetSymbol(SK_SymbolComp* symbol) { m_symbol = symbol; }
    // Where the label lands as free text: the top-left corner of its bounding rectangle.
    CPoint GetPlacement() const { return CPoint(m_x, m_y); }
    void SetPlacement(const CPoint& point)
    {
        m_x = point.x;
        m_y = point.y;
    }
    // Translates the text by a displacement in the view's logical coordinates, brought into
    // the coordinates of its parent graphic; then updates.
    void MoveBy(float dx, float dy);

private:
    SK_SymbolComp* m_symbol = nullptr;
    int m_x = 0;
    int m_y = 0;
};

// The free text that stands for a label: a plain text component on a clone of the label's
// graphic, moved so that the top-left corner of its bounding rectangle lies on the point.
SK_TextComp* sk_free_text_of_label(SK_SymbolTextComp* label, const CPoint& topLeft);
