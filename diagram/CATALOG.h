// SK_Catalog: creates each distinct colour, pen, brush and font once and keeps it until the
// catalog is destroyed, so graphics can point to shared attributes; also maps live components
// to their identifiers (a component is registered in one catalog at a time), and reads and
// writes the archive records of shared attributes.
#pragma once

#include "platform/gdi.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CArchive;
class SK_Component;
class SK_Graphic;
class SK_Transformer;

class SK_Catalog
{
public:
    SK_Catalog();
    SK_Catalog(const SK_Catalog&) = delete;
    SK_Catalog& operator=(const SK_Catalog&) = delete;
    virtual ~SK_Catalog();

    // Lookups answer the first listed entry that matches, or create and append a new one.
    COLORREF* GetColor(BYTE red, BYTE green, BYTE blue);
    CPen* GetPen(int style, int width);
    CBrush* GetBrush(int style, int hatch);
    CFont* GetFont(const LOGFONT* description);
    CFont* GetFont(CFont* font);

    // Identifiers of live components.
    void RegisterId(SK_Component* component, int id);
    // Registers component under id, as RegisterId does, when no component has id; answers
    // false, changing nothing, when one does.
    bool RegisterIfFree(SK_Component* component, int id);
    void UnregisterComponent(SK_Component* component);
    SK_Component* FindComponent(int id) const;
    // The first identifier from `from` on that no live component has.
    int FirstFreeId(int from) const;
    int LookupId(SK_Component* component) const;
    // Whether component is registered under id and no other component has id.
    bool HoldsIdAlone(SK_Component* component, int id) const;
    void RemoveId(int id);

    // Archive records of shared attributes: a presence byte, then the value.
    CBrush* ReadBrush(CArchive& ar);
    COLORREF* ReadColor(CArchive& ar);
    CFont* ReadFont(CArchive& ar);
    CPen* ReadPen(CArchive& ar);
    SK_Transformer* ReadTransformer(CArchive& ar);   // new, owned by the caller
    // The same record read into the transformer; false, with it left alone, for none.
    bool ReadTransformerInto(CArchive& ar, SK_Transformer& transformer);
    // The same record read into the graphic's transformer, which a record of none drops.
    void ReadTransformerInto(CArchive& ar, SK_Graphic& graphic);
    char* ReadString(CArchive& ar);                  // new[], owned by the caller
    void WriteBrush(CBrush* brush, CArchive& ar);
    void WriteColor(const COLORREF* color, CArchive& ar);
    void WriteFont(CFont* font, CArchive& ar);
    void WritePen(CPen* pen, CArchive& ar);
    void WriteTransformer(const SK_Transformer* transformer, CArchive& ar);
    void WriteString(const char* text, CArchive& ar);

    int GetPenCount() const { return static_cast<int>(m_pens.size()); }
    int GetBrushCount() const { return static_cast<int>(m_brushes.size()); }
    int GetColorCount() const { return static_cast<int>(m_colors.size()); }
    int GetFontCount() const { return static_cast<int>(m_fonts.size()); }

private:
    // A shared pen, brush or font with the description it was made with. Shared attributes are
    // only ever recoloured (sk_set_pen_color, sk_set_brush_color), which keeps style, width,
    // hatch and font as made: a lookup compares the descriptions kept here instead of asking the
    // drawing layer for each entry's.
    template <class Object, class Description>
    struct Listed
    {
        std::unique_ptr<Object> object;
        bool described = false;   // false when the drawing layer refused the object
        Description description{};
    };
    // What a file records of a pen, brush or font: the description a listed one was made with,
    // so the colour drawing last gave it never reaches a file and writing asks the drawing layer
    // nothing; the object's own for one not listed.
    template <class Object, class Description>
    static bool RecordedDescription(const std::vector<Listed<Object, Description>>& listed, Object* object,
                                    Description& description);
    std::vector<Listed<CBrush, LOGBRUSH>> m_brushes;
    // Each colour by its red, green and blue; a map's values keep their address for the
    // catalog's life.
    std::unordered_map<COLORREF, COLORREF> m_colors;
    std::vector<Listed<CFont, LOGFONT>> m_fonts;
    std::vector<Listed<CPen, LOGPEN>> m_pens;
    // Each catalog has its own serial number, never reused: a component registered in a
    // catalog since destroyed is not taken for registered in a new one at the same address.
    const std::uint64_t m_serial;
    bool IsRegistered(const SK_Component& component) const;
    // The first component holding each identifier; the others holding it follow it through
    // their links (SK_Component::m_nextHolder).
    std::unordered_map<int, SK_Component*> m_holders;
    // Registers a component registered nowhere here under id, after the holder given (null:
    // as the identifier's only holder).
    void Hold(SK_Component* component, int id, SK_Component* after);
};
