// SK_Catalog: creates each distinct colour, pen, brush and font once and keeps it until the
// catalog is destroyed, so graphics can point to shared attributes; also maps live components
// to their identifiers (a component is registered in one catalog at a time), and reads and
// writes the archive records of shared attributes.
#pragma once

#include "diagram/FLATMAP.h"

#include "platform/gdi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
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
    // Registers a component that is not registered in this catalog under id when id is below
    // kDenseIds and no live component has it, as RegisterId would, and answers true: the usual
    // case of a component just read. Answers false, changing nothing, otherwise.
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
    // A lookup's answer, and whether the same lookup answers it again: not when the object
    // made for it could not be made or described as asked, since the next lookup makes another.
    template <class Object>
    struct Answer
    {
        Object* object;
        bool lasting;
    };
    Answer<CPen> LookUpPen(int style, int width);
    Answer<CBrush> LookUpBrush(int style, int hatch);
    Answer<CFont> LookUpFont(const LOGFONT& description);
    // The record of one kind of attribute read last, byte for byte in the value width it was
    // read in, and the object it gave. A diagram repeats a pen, brush or font record over many
    // graphics in a row, and an equal record gives the same object again (a catalog only adds
    // entries, and an entry keeps the description it was made with): a repeat costs one compare
    // instead of decoding the fields and scanning the list. An answer that is not lasting is
    // not kept. Each catalog has its own, so a new catalog never answers an old one's object.
    template <class Object, std::size_t WordBytes, std::size_t LongBytes>
    class LastRecord
    {
    public:
        Object* Repeat(const BYTE* record, bool words) const
        {
            if (!m_object || words != m_words)
                return nullptr;
            const bool same = words ? std::memcmp(record, m_bytes, WordBytes) == 0
                                    : std::memcmp(record, m_bytes, LongBytes) == 0;
            return same ? m_object : nullptr;
        }
        // Keeps the record with the answer it gave; answers the answer's object.
        Object* Keep(const BYTE* record, bool words, Answer<Object> answer)
        {
            m_object = answer.lasting ? answer.object : nullptr;
            m_words = words;
            std::memcpy(m_bytes, record, words ? WordBytes : LongBytes);
            return answer.object;
        }

    private:
        static_assert(WordBytes < LongBytes);
        BYTE m_bytes[LongBytes] = {};
        bool m_words = false;
        Object* m_object = nullptr;
    };
    // Style, width, height, colour; style, colour, hatch; five sizes, eight style bytes, a name.
    LastRecord<CPen, 3 * 2 + 4, 3 * 4 + 4> m_lastPen;
    LastRecord<CBrush, 2 * 2 + 4, 2 * 4 + 4> m_lastBrush;
    LastRecord<CFont, 5 * 2 + 8 + 32, 5 * 4 + 8 + 32> m_lastFont;
    // A pen, brush or font record: the last record's object when it repeats that record, else
    // what decode makes of it.
    template <class Object, std::size_t WordBytes, std::size_t LongBytes>
    Object* ReadRepeatable(CArchive& ar, LastRecord<Object, WordBytes, LongBytes>& last,
                           Object* (SK_Catalog::*decode)(const BYTE*, bool));
    // The object of a record that repeats none, kept as the last record of its kind. Kept out
    // of the readers, so that a repeat takes a short path.
    [[gnu::noinline]] CPen* DecodePen(const BYTE* record, bool words);
    [[gnu::noinline]] CBrush* DecodeBrush(const BYTE* record, bool words);
    [[gnu::noinline]] CFont* DecodeFont(const BYTE* record, bool words);

    std::vector<Listed<CBrush, LOGBRUSH>> m_brushes;
    // Colours keep their address for the catalog's life; a deque adds them in blocks, not one
    // allocation each (a catalog is made anew whenever the first diagram opens).
    std::deque<COLORREF> m_colors;
    // The cell of each colour: reading a diagram of many colours finds each with a probe or two.
    struct ColorHash
    {
        std::uint64_t operator()(COLORREF color) const { return sk_spread_bits(color); }
    };
    SK_FlatMap<COLORREF, COLORREF*, ColorHash> m_colorCells;
    // The cell of the colour (its red, green and blue), listed first when it is new.
    COLORREF* ColorCell(COLORREF color);
    [[gnu::noinline]] COLORREF* AddColor(COLORREF color);
    std::vector<Listed<CFont, LOGFONT>> m_fonts;
    std::vector<Listed<CPen, LOGPEN>> m_pens;
    // Each catalog has its own serial number, never reused: a component registered in a
    // catalog since destroyed is not taken for registered in a new one at the same address.
    const std::uint64_t m_serial;
    bool IsRegistered(const SK_Component& component) const;
    // The holders of identifiers of kDenseIds and beyond, and of identifiers below it that
    // several components hold; an identifier below it with one holder is in m_soleHolders only.
    std::unordered_multimap<int, SK_Component*> m_componentsById;
    // One bit per identifier below kDenseIds, set while a component has it: new identifiers
    // are found past runs of taken ones a word at a time instead of one lookup each.
    static constexpr int kDenseIds = 1 << 16;
    std::vector<std::uint64_t> m_takenIds = std::vector<std::uint64_t>(kDenseIds / 64);
    // The one component holding each identifier below kDenseIds; null when none or several
    // hold it. Writing asks for every component whether it holds its identifier alone, and
    // reading whether an identifier is taken: one look here instead of two hash lookups, and
    // registering a new identifier adds no node by identifier.
    std::vector<SK_Component*> m_soleHolders = std::vector<SK_Component*>(kDenseIds);
    static bool IsDense(int id) { return id >= 0 && id < kDenseIds; }
    // Asked several times for every component read: kept inline. id is below kDenseIds.
    bool IsTaken(int id) const
    {
        const auto bit = static_cast<unsigned>(id);
        return (m_takenIds[bit / 64] >> (bit % 64)) & 1;
    }
    void MarkId(int id, bool taken);
    void AddDenseHolder(SK_Component* component, int id);
    // Takes component out of the components holding id.
    void ReleaseId(SK_Component* component, int id);
};
