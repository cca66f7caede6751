// Attribute actions: a brush, pen, colour, font or arrow heads for the components they name,
// or, with no components, for the new components of the document (then nothing is logged).
#pragma once

#include "diagram/ACTION.h"

class CBrush;
class CFont;
// The actions hold only pointers to these classes, so declaring them is enough here.
class CPen;

// Runs the base execution and, when no component was listed, lets setDocumentValue store the
// value as the document's current one.
class SK_AttributeAct : public SK_Action
{
public:
    using SK_Action::SK_Action;
    // Without a view, or with a view that has no document, only the base execution takes place.
    void Execute() override;

protected:
    // Execute calls this with a non-null document, and only when the component list is missing or
    // empty.
    virtual void SetDocumentValue(SK_Document* document) = 0;
};

// Holds the brush by pointer and never deletes it, so the brush must outlive the action and the
// clones that share it.
class SK_BrushAct : public SK_AttributeAct
{
    DECLARE_DYNCREATE(SK_BrushAct)
public:
    SK_BrushAct() = default;
    SK_BrushAct(SK_View* view, CBrush* brush) : SK_AttributeAct(view), m_brush(brush) {}
    SK_BrushAct(SK_CompList* list, CBrush* brush) : SK_AttributeAct(nullptr, list), m_brush(brush) {}
    int GetTextId() const override { return 31037; }
    SK_Action* Clone() override;
    CBrush* GetBrush() const { return m_brush; }

protected:
    void SetDocumentValue(SK_Document* document) override;

private:
    CBrush* m_brush = nullptr;
};

class SK_PenAct : public SK_AttributeAct
{
    DECLARE_DYNCREATE(SK_PenAct)
public:
    SK_PenAct() = default;
    SK_PenAct(SK_View* view, CPen* pen) : SK_AttributeAct(view), m_pen(pen) {}
    SK_PenAct(SK_CompList* list, CPen* pen) : SK_AttributeAct(nullptr, list), m_pen(pen) {}
    int GetTextId() const override { return 31044; }
    SK_Action* Clone() override;
    CPen* GetPen() const { return m_pen; }

protected:
    void SetDocumentValue(SK_Document* document) override;

private:
    // Null in a default-built action; SetDocumentValue passes the pointer on without a test.
    CPen* m_pen = nullptr;
};

// Carries the address of a colour and the kind that selects which of the document's three colours
// it is stored as.
class SK_ColorAct : public SK_AttributeAct
{
    DECLARE_DYNCREATE(SK_ColorAct)
public:
    enum Kind { kFill = 0, kBackground = 1, kForeground = 2 };
    SK_ColorAct() = default;
    SK_ColorAct(SK_View* view, COLORREF* color, int kind) : SK_AttributeAct(view), m_color(color), m_kind(kind) {}
    SK_ColorAct(SK_CompList* list, COLORREF* color, int kind)
        : SK_AttributeAct(nullptr, list), m_color(color), m_kind(kind) {}
    int GetTextId() const override { return 31038; }
    SK_Action* Clone() override;
    // Answers the address, not a copy, so a later change of the colour behind it is seen through
    // this action too.
    COLORREF* GetColor() const { return m_color; }
    int GetKind() const { return m_kind; }

protected:
    void SetDocumentValue(SK_Document* document) override;

private:
    COLORREF* m_color = nullptr;
    // Kept as a plain int, so a value outside Kind can be held; SetDocumentValue then does
    // nothing.
    int m_kind = kFill;
};

class SK_FontAct : public SK_AttributeAct
{
    DECLARE_DYNCREATE(SK_FontAct)
public:
    SK_FontAct() = default;
    SK_FontAct(SK_View* view, CFont* font) : SK_AttributeAct(view), m_font(font) {}
    SK_FontAct(SK_CompList* list, CFont* font) : SK_AttributeAct(nullptr, list), m_font(font) {}
    int GetTextId() const override { return 31039; }
    SK_Action* Clone() override;
    CFont* GetFont() const { return m_font; }

protected:
    void SetDocumentValue(SK_Document* document) override;

private:
    CFont* m_font = nullptr;
};

// Sets both ends together: there is no way here to leave one end as it was. The values are held
// directly, so no lifetime has to be watched.
class SK_ArrowAct : public SK_AttributeAct
{
    DECLARE_DYNCREATE(SK_ArrowAct)
public:
    SK_ArrowAct() = default;
    SK_ArrowAct(SK_View* view, int start, int end) : SK_AttributeAct(view), m_start(start), m_end(end) {}
    SK_ArrowAct(SK_CompList* list, int start, int end) : SK_AttributeAct(nullptr, list), m_start(start), m_end(end) {}
    int GetTextId() const override { return 31049; }
    SK_Action* Clone() override;
    int GetStartArrow() const { return m_start; }
    int GetEndArrow() const { return m_end; }

protected:
    void SetDocumentValue(SK_Document* document) override;

private:
    int m_start = 0;
    // The defaults of the two ends differ: 0 at the start and 1 at the end.
    int m_end = 1;
};
