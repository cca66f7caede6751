/*
 * Hands out shared drawing attributes, tracks which component holds which identifier, and turns
 * attributes into archive records and back. The Read functions decode a record and pass its values
 * to the matching Get function, so equal attributes in a file become one shared object; the Write
 * functions go from a pointer to its description to a record. Identifiers live partly in
 * m_holders, which knows just the first holder, and partly in link fields inside the components,
 * so both must change together: Hold links a component in and UnregisterComponent takes it out. A
 * read on a storing archive, or a write on a loading one, leaves the archive untouched.
 */
#include "diagram/CATALOG.h"

#include "diagram/COMP.h"
#include "diagram/FIXEDREC.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/READCTX.h"

#include "platform/carchive.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

constexpr int kSolidPen = 0;        // PS_SOLID: the only pen style whose width tells pens apart
constexpr int kHatchedBrush = 2;    // BS_HATCHED: the only brush style whose hatch tells brushes apart
constexpr int kFaceNameBytes = LF_FACESIZE;
// At most one entry to four buckets on average, so 1000 identifiers take at least 4000 buckets.
constexpr float kHolderLoadFactor = 0.25f;

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    // The face name comparison stops at the terminator, so leftover bytes behind a short name do
    // not tell fonts apart, and it stays inside the field when a name fills it.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, kFaceNameBytes) == 0;
}

// Reads the presence byte; true when a value follows.
bool ReadPresence(CArchive& ar)
{
    BYTE present = 0;
    ar >> present;
    return present != 0;
}

// Widened from an unsigned type, so the result is 0 to 65535 and never negative: 0xFFFF reads as
// 65535.
LONG ReadUnsignedWord(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    return w;
}

// Raw bytes that must all be there; a short read is the end of the archive.
void ReadExactly(CArchive& ar, void* buffer, UINT count)
{
    if (ar.Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

LONG ReadLong(CArchive& ar)
{
    LONG v = 0;
    ar >> v;
    return v;
}

std::uint64_t NextCatalogSerial()
{
    // The first serial is 1, which leaves 0 to mark a component registered nowhere. The counter is
    // atomic, so catalogs made on different threads still get different serials.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

SK_Catalog::SK_Catalog() : m_serial(NextCatalogSerial())
{
    // Reading a diagram looks up one identifier a component, nearly always a free one: in a
    // sparse table most of those lookups end at an empty bucket without touching an entry.
    m_holders.max_load_factor(kHolderLoadFactor);
}

// Every pointer the Get functions handed out ends here. Components still registered are not
// touched: they keep this catalog's serial and their links, which no other catalog accepts as its
// own.
SK_Catalog::~SK_Catalog()
{
    m_brushes.clear();
    m_colors.clear();
    m_fonts.clear();
    m_pens.clear();
    m_holders.clear();
}

// ---------------------------------------------------------------- shared attributes

COLORREF* SK_Catalog::GetColor(BYTE red, BYTE green, BYTE blue)
{
    const COLORREF color = RGB(red, green, blue);
    // A known colour keeps its entry and gives the same pointer again. That pointer is shared, so
    // writing through it would change the colour for every holder while the key stayed the same.
    return &m_colors.try_emplace(color, color).first->second;
}

namespace {

// The width counts for solid pens alone: GetPen(1, 5) accepts a listed pen of style 1 made with
// width 2, while GetPen(0, 5) needs width 5 exactly. Colour is not compared, since shared pens are
// recoloured for drawing.
bool PenAnswers(const LOGPEN& lp, int style, int width)
{
    return static_cast<int>(lp.lopnStyle) == style && (style != kSolidPen || lp.lopnWidth.x == width);
}

// As with pens, a request for an unhatched style takes the first brush of that style, whatever
// hatch value it carries.
bool BrushAnswers(const LOGBRUSH& lb, int style, int hatch)
{
    return static_cast<int>(lb.lbStyle) == style && (style != kHatchedBrush || static_cast<int>(lb.lbHatch) == hatch);
}

} // namespace

CPen* SK_Catalog::GetPen(int style, int width)
{
    // An entry without a description never matches, so a pen the drawing layer could not describe
    // is kept alive but not shared with later requests.
    for (const auto& entry : m_pens)
        if (entry.described && PenAnswers(entry.description, style, width))
            return entry.object.get();
    Listed<CPen, LOGPEN> entry{std::make_unique<CPen>(style, width, RGB(0, 0, 0))};
    // The description is read back from the finished object, so lookups compare with what the
    // drawing layer reports rather than with what was asked for.
    entry.described = entry.object->GetLogPen(&entry.description) != FALSE;
    // The vector may move its entries as it grows, but each object sits behind its own unique_ptr,
    // so pointers handed out earlier stay valid.
    m_pens.push_back(std::move(entry));
    return m_pens.back().object.get();
}

CBrush* SK_Catalog::GetBrush(int style, int hatch)
{
    for (const auto& entry : m_brushes)
        if (entry.described && BrushAnswers(entry.description, style, hatch))
            return entry.object.get();
    LOGBRUSH description{};
    description.lbStyle = static_cast<UINT>(style);
    description.lbColor = RGB(0, 0, 0);
    description.lbHatch = static_cast<ULONG_PTR>(hatch);
    Listed<CBrush, LOGBRUSH> entry{std::make_unique<CBrush>()};
    // A brush that cannot be created is not listed and the caller gets null; a later request for
    // it tries again.
    if (!entry.object->CreateBrushIndirect(&description))
        return nullptr;
    entry.described = entry.object->GetLogBrush(&entry.description) != FALSE;
    m_brushes.push_back(std::move(entry));
    return m_brushes.back().object.get();
}

CFont* SK_Catalog::GetFont(const LOGFONT* description)
{
    if (!description)
        return nullptr;
    for (const auto& entry : m_fonts)
        if (entry.described && SameFont(entry.description, *description))
            return entry.object.get();
    Listed<CFont, LOGFONT> entry{std::make_unique<CFont>()};
    if (!entry.object->CreateFontIndirect(description))
        return nullptr;
    entry.described = entry.object->GetLogFont(&entry.description) != FALSE;
    m_fonts.push_back(std::move(entry));
    return m_fonts.back().object.get();
}

// Answers the catalog's own font of the same description, not the font passed in, which is neither
// listed nor taken over and stays the caller's.
CFont* SK_Catalog::GetFont(CFont* font)
{
    LOGFONT description;
    if (!font || !font->GetLogFont(&description))
        return nullptr;
    return GetFont(&description);
}

// ---------------------------------------------------------------- identifiers

void SK_Catalog::RegisterId(SK_Component* component, int id)
{
    if (!component)
        return;
    // A component has one set of links, so it must leave its old identifier before it can take a
    // new one. Doing this first also means the component cannot be found as its own first holder
    // below.
    UnregisterComponent(component);
    const auto [first, added] = m_holders.try_emplace(id, component);
    // Later holders go directly behind the first: if A, B and C register under 7 in turn, the
    // order is A, C, B, and FindComponent(7) still answers A.
    Hold(component, id, added ? nullptr : first->second);
}

bool SK_Catalog::RegisterIfFree(SK_Component* component, int id)
{
    // Claiming the map entry is also the test for a free identifier. A component that already
    // holds id itself gets false too, and stays registered as it was.
    if (!component || !m_holders.try_emplace(id, component).second)
        return false;
    // Works from the old m_registeredId, which cannot be id because id was free, so the entry just
    // claimed survives. It has to run before Hold overwrites the old identifier and links.
    UnregisterComponent(component);   // from the identifier it held until now
    Hold(component, id, nullptr);
    return true;
}

void SK_Catalog::Hold(SK_Component* component, int id, SK_Component* after)
{
    component->m_catalogSerial = m_serial;
    component->m_registeredId = id;
    component->m_previousHolder = after;
    // Takes over the link behind `after` before that link is redirected to the component below;
    // the other order would lose the rest of the holders.
    component->m_nextHolder = after ? after->m_nextHolder : nullptr;
    if (after) {
        if (after->m_nextHolder)
            after->m_nextHolder->m_previousHolder = component;
        after->m_nextHolder = component;
    }
}

// With 5, 6 and 8 held, a search from 5 answers 7. Nothing is reserved, so a second call gives the
// same answer until someone registers.
int SK_Catalog::FirstFreeId(int from) const
{
    int id = from;
    while (m_holders.contains(id))
        ++id;
    return id;
}

void SK_Catalog::UnregisterComponent(SK_Component* component)
{
    // The links mean something here only if the serial matches; otherwise they may belong to
    // another catalog's holders and must not be followed.
    if (!component || !IsRegistered(*component))
        return;
    SK_Component* previous = component->m_previousHolder;
    SK_Component* next = component->m_nextHolder;
    if (next)
        next->m_previousHolder = previous;
    if (previous) {
        // A holder further down the chain leaves without touching the map, which names only the
        // first one.
        previous->m_nextHolder = next;
    } else if (const auto first = m_holders.find(component->m_registeredId); first != m_holders.end() && first->second == component) {
        // The first holder leaves: the next one, if any, comes first now.
        if (next)
            first->second = next;
        else
            m_holders.erase(first);
    }
    // Serial 0 belongs to no catalog, so a second call for the same component returns at the top.
    component->m_catalogSerial = 0;
    component->m_registeredId = 0;
    component->m_previousHolder = component->m_nextHolder = nullptr;
}

bool SK_Catalog::IsRegistered(const SK_Component& component) const { return component.m_catalogSerial == m_serial; }

SK_Component* SK_Catalog::FindComponent(int id) const
{
    const auto found = m_holders.find(id);
    return found == m_holders.end() ? nullptr : found->second;
}

int SK_Catalog::LookupId(SK_Component* component) const
{
    // 0 also stands for "not registered", so a component registered under 0 cannot be told apart
    // by this answer.
    return component && IsRegistered(*component) ? component->m_registeredId : 0;
}

bool SK_Catalog::HoldsIdAlone(SK_Component* component, int id) const
{
    return component && IsRegistered(*component) && component->m_registeredId == id && !component->m_previousHolder &&
           !component->m_nextHolder;
}

void SK_Catalog::RemoveId(int id)
{
    // Takes out the first holder only: with A and B under 7, one call leaves 7 held by B.
    if (SK_Component* component = FindComponent(id))
        UnregisterComponent(component);
}

// ---------------------------------------------------------------- archive records

namespace {

// A record behind its presence byte, in the width of values of the file being read; nothing
// while storing.
template <class Record>
std::optional<typename Record::Value> ReadPresentRecord(CArchive& ar)
{
    if (!ar.IsLoading())
        return std::nullopt;
    return sk_read_present_record<Record>(ar, SK_ReadContext::Of(ar).WordValues());
}

} // namespace

CBrush* SK_Catalog::ReadBrush(CArchive& ar)
{
    const std::optional<SK_BrushRecord> record = ReadPresentRecord<SK_BrushRecord>(ar);
    // The recorded colour is read but not passed on, because GetBrush shares by style and hatch
    // and makes its brushes black.
    return record ? GetBrush(static_cast<int>(record->style), record->hatch) : nullptr;
}

COLORREF* SK_Catalog::ReadColor(CArchive& ar)
{
    if (!ar.IsLoading())
        return nullptr;
    std::optional<CArchiveFields> record = ar.ReadPresentFixed(sizeof(DWORD));
    if (!record)
        return nullptr;
    // The colour's red, green and blue; the stored high byte is no part of it.
    const DWORD color = record->Take<DWORD>();
    // A stored 0x01332211 gives red 0x11, green 0x22 and blue 0x33, the same shared entry as
    // 0x00332211.
    return GetColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

CFont* SK_Catalog::ReadFont(CArchive& ar)
{
    std::optional<LOGFONT> lf = ReadPresentRecord<SK_FontRecord>(ar);
    if (!lf)
        return nullptr;
    lf->lfFaceName[kFaceNameBytes - 1] = '\0';   // a name that fills the field is cut, never unterminated
    return GetFont(&*lf);
}

CPen* SK_Catalog::ReadPen(CArchive& ar)
{
    const std::optional<SK_PenRecord> record = ReadPresentRecord<SK_PenRecord>(ar);
    // Only style and horizontal width select the pen; the record's other values are read to keep
    // the archive in step.
    return record ? GetPen(static_cast<int>(record->style), record->widthX) : nullptr;
}

SK_Transformer* SK_Catalog::ReadTransformer(CArchive& ar)
{
    const std::optional<SK_TransformerRecord> m = ReadPresentRecord<SK_TransformerRecord>(ar);
    return m ? new SK_Transformer(m->a00, m->a01, m->a10, m->a11, m->tx, m->ty) : nullptr;
}

bool SK_Catalog::ReadTransformerInto(CArchive& ar, SK_Transformer& transformer)
{
    const std::optional<SK_TransformerRecord> m = ReadPresentRecord<SK_TransformerRecord>(ar);
    if (!m)
        return false;
    transformer.SetMatrix(m->a00, m->a01, m->a10, m->a11, m->tx, m->ty);
    return true;
}

void SK_Catalog::ReadTransformerInto(CArchive& ar, SK_Graphic& graphic)
{
    const std::optional<SK_TransformerRecord> m = ReadPresentRecord<SK_TransformerRecord>(ar);
    if (m) {
        const float entries[6] = {m->a00, m->a01, m->a10, m->a11, m->tx, m->ty};
        graphic.SetTransformerMatrix(entries);
    } else {
        graphic.CopyTransformer(nullptr);
    }
    // Needed in both cases, since dropping a transformer changes the graphic as much as setting
    // one.
    graphic.UncacheParents();
}

char* SK_Catalog::ReadString(CArchive& ar)
{
    // The direction is tested first because ReadPresence reads without checking it.
    if (!ar.IsLoading() || !ReadPresence(ar))
        return nullptr;
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    const int version = context.GetComponentVersion();
    LONG length = 0;
    // The width of the length depends on the version of the component being read: a text of 5
    // bytes has a four-byte length in version 3 and a two-byte one in version 2. Choosing wrongly
    // would shift everything read afterwards.
    if (!context.IsSixteenBitFile() && (version == 1 || version == 3))
        length = ReadLong(ar);
    else
        length = ReadUnsignedWord(ar);
    // Only the four-byte length can be negative; this must be ruled out before the casts to
    // unsigned types below.
    if (length < 0)
        return nullptr;
    // A damaged length fails at the end of the archive instead of asking for gigabytes.
    ar.RequireAvailable(static_cast<ULONGLONG>(length));
    // One byte more for the terminator, so length 0 gives an empty string, distinct from the null
    // of an absent one. The unique_ptr frees the buffer if the read throws.
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    ReadExactly(ar, text.get(), static_cast<UINT>(length));
    text[static_cast<std::size_t>(length)] = '\0';
    return text.release();
}

namespace {
// Writes the presence byte of a record, nothing at all while loading; answers whether the
// value itself is to follow.
bool WritePresence(CArchive& ar, bool present)
{
    if (!ar.IsStoring())
        return false;
    ar << BYTE(present ? 1 : 0);
    return present;
}
} // namespace

template <class Object, class Description>
bool SK_Catalog::RecordedDescription(const std::vector<Listed<Object, Description>>& listed, Object* object,
                                     Description& description)
{
    if (!object)
        return false;
    // Matches by address, not by value. A listed object without a description falls through and is
    // asked directly, like one that is not listed.
    for (const auto& entry : listed) {
        if (entry.object.get() == object && entry.described) {
            description = entry.description;
            return true;
        }
    }
    // Each class offers only its own getter; if constexpr keeps the calls that do not fit the
    // class from being compiled.
    if constexpr (std::is_same_v<Object, CPen>)
        return object->GetLogPen(&description) != FALSE;
    else if constexpr (std::is_same_v<Object, CFont>)
        return object->GetLogFont(&description) != FALSE;
    else
        return object->GetLogBrush(&description) != FALSE;
}

void SK_Catalog::WriteBrush(CBrush* brush, CArchive& ar)
{
    LOGBRUSH lb;
    // The description is filled in while the argument is evaluated, so it is read only after a
    // true answer. A null brush, or one that cannot be described, is recorded as absent.
    if (WritePresence(ar, RecordedDescription(m_brushes, brush, lb)))
        sk_write_record<SK_BrushRecord>(ar, {lb.lbStyle, lb.lbColor, static_cast<LONG>(lb.lbHatch)});
}

void SK_Catalog::WriteColor(const COLORREF* color, CArchive& ar)
{
    if (WritePresence(ar, color != nullptr))
        ar << static_cast<DWORD>(*color);
}

void SK_Catalog::WriteFont(CFont* font, CArchive& ar)
{
    LOGFONT lf;
    if (WritePresence(ar, RecordedDescription(m_fonts, font, lf)))
        sk_write_record<SK_FontRecord>(ar, lf);
}

void SK_Catalog::WritePen(CPen* pen, CArchive& ar)
{
    LOGPEN lp;
    if (WritePresence(ar, RecordedDescription(m_pens, pen, lp)))
        sk_write_record<SK_PenRecord>(ar, {lp.lopnStyle, lp.lopnWidth.x, lp.lopnWidth.y, lp.lopnColor});
}

void SK_Catalog::WriteTransformer(const SK_Transformer* transformer, CArchive& ar)
{
    if (!WritePresence(ar, transformer != nullptr))
        return;
    SK_TransformerRecord m;
    transformer->GetMatrix(m.a00, m.a01, m.a10, m.a11, m.tx, m.ty);
    sk_write_record<SK_TransformerRecord>(ar, m);
}

void SK_Catalog::WriteString(const char* text, CArchive& ar)
{
    if (!WritePresence(ar, text != nullptr))
        return;
    // The record's length is a WORD; longer texts are cut at 65535 bytes.
    std::size_t length = std::strlen(text);
    if (length > 0xFFFF)
        length = 0xFFFF;
    ar << static_cast<WORD>(length);
    // The terminator is not stored; ReadString adds its own.
    ar.Write(text, static_cast<UINT>(length));
}
