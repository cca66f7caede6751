#include "diagram/CATALOG.h"

#include "diagram/COMP.h"
#include "diagram/GRAPHIC.h"
#include "diagram/GRMATRIX.h"
#include "diagram/READCTX.h"

#include "platform/carchive.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace {

constexpr int kSolidPen = 0;        // PS_SOLID: the only pen style whose width tells pens apart
constexpr int kHatchedBrush = 2;    // BS_HATCHED: the only brush style whose hatch tells brushes apart
constexpr int kFaceNameBytes = 32;
constexpr float kHolderLoadFactor = 0.25f;

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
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

// Record fields as the format stores them: WORDs in sixteen-bit files, else 4-byte values.
LONG TakeSignedValue(CArchiveFields& fields, bool words)
{
    return words ? static_cast<short>(fields.Take<WORD>()) : fields.Take<LONG>();
}

LONG TakeUnsignedValue(CArchiveFields& fields, bool words)
{
    return words ? static_cast<LONG>(fields.Take<WORD>()) : fields.Take<LONG>();
}

// A record of fixed-size values, WORDs or 4-byte values, behind its presence byte.
const BYTE* ReadPresentRecord(CArchive& ar, UINT wordRecordBytes, UINT longRecordBytes, bool words)
{
    return ar.ReadPresentFixed(words ? wordRecordBytes : longRecordBytes);
}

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
    return &m_colors.try_emplace(color, color).first->second;
}

namespace {

bool PenAnswers(const LOGPEN& lp, int style, int width)
{
    return static_cast<int>(lp.lopnStyle) == style && (style != kSolidPen || lp.lopnWidth.x == width);
}

bool BrushAnswers(const LOGBRUSH& lb, int style, int hatch)
{
    return static_cast<int>(lb.lbStyle) == style && (style != kHatchedBrush || static_cast<int>(lb.lbHatch) == hatch);
}

} // namespace

CPen* SK_Catalog::GetPen(int style, int width)
{
    for (const auto& entry : m_pens)
        if (entry.described && PenAnswers(entry.description, style, width))
            return entry.object.get();
    Listed<CPen, LOGPEN> entry{std::make_unique<CPen>(style, width, RGB(0, 0, 0))};
    entry.described = entry.object->GetLogPen(&entry.description) != FALSE;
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
    UnregisterComponent(component);
    const auto [first, added] = m_holders.try_emplace(id, component);
    Hold(component, id, added ? nullptr : first->second);
}

bool SK_Catalog::RegisterIfFree(SK_Component* component, int id)
{
    if (!component || !m_holders.try_emplace(id, component).second)
        return false;
    UnregisterComponent(component);   // from the identifier it held until now
    Hold(component, id, nullptr);
    return true;
}

void SK_Catalog::Hold(SK_Component* component, int id, SK_Component* after)
{
    component->m_catalogSerial = m_serial;
    component->m_registeredId = id;
    component->m_previousHolder = after;
    component->m_nextHolder = after ? after->m_nextHolder : nullptr;
    if (after) {
        if (after->m_nextHolder)
            after->m_nextHolder->m_previousHolder = component;
        after->m_nextHolder = component;
    }
}

int SK_Catalog::FirstFreeId(int from) const
{
    int id = from;
    while (m_holders.contains(id))
        ++id;
    return id;
}

void SK_Catalog::UnregisterComponent(SK_Component* component)
{
    if (!component || !IsRegistered(*component))
        return;
    SK_Component* previous = component->m_previousHolder;
    SK_Component* next = component->m_nextHolder;
    if (next)
        next->m_previousHolder = previous;
    if (previous) {
        previous->m_nextHolder = next;
    } else if (const auto first = m_holders.find(component->m_registeredId); first != m_holders.end() && first->second == component) {
        // The first holder leaves: the next one, if any, comes first now.
        if (next)
            first->second = next;
        else
            m_holders.erase(first);
    }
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
    return component && IsRegistered(*component) ? component->m_registeredId : 0;
}

bool SK_Catalog::HoldsIdAlone(SK_Component* component, int id) const
{
    return component && IsRegistered(*component) && component->m_registeredId == id && !component->m_previousHolder &&
           !component->m_nextHolder;
}

void SK_Catalog::RemoveId(int id)
{
    if (SK_Component* component = FindComponent(id))
        UnregisterComponent(component);
}

// ---------------------------------------------------------------- archive records

namespace {

// Style, width, height, colour; style, colour, hatch; five sizes, eight style bytes, a name.
constexpr UINT kWordPenBytes = 3 * 2 + 4, kLongPenBytes = 3 * 4 + 4;
constexpr UINT kWordBrushBytes = 2 * 2 + 4, kLongBrushBytes = 2 * 4 + 4;
constexpr UINT kWordFontBytes = 5 * 2 + 8 + kFaceNameBytes, kLongFontBytes = 5 * 4 + 8 + kFaceNameBytes;

} // namespace

template <class Object>
Object* SK_Catalog::ReadValueRecord(CArchive& ar, UINT wordBytes, UINT longBytes,
                                    Object* (SK_Catalog::*decode)(const BYTE*, bool))
{
    if (!ar.IsLoading())
        return nullptr;
    const bool words = SK_ReadContext::Of(ar).WordValues();
    const BYTE* record = ReadPresentRecord(ar, wordBytes, longBytes, words);
    return record ? (this->*decode)(record, words) : nullptr;
}

CBrush* SK_Catalog::ReadBrush(CArchive& ar)
{
    return ReadValueRecord(ar, kWordBrushBytes, kLongBrushBytes, &SK_Catalog::DecodeBrush);
}

CBrush* SK_Catalog::DecodeBrush(const BYTE* record, bool words)
{
    // Style, colour (unused: shared brushes are recoloured), hatch.
    CArchiveFields fields(record);
    const LONG style = TakeUnsignedValue(fields, words);
    fields.Take<DWORD>();
    const LONG hatch = TakeUnsignedValue(fields, words);
    return GetBrush(style, hatch);
}

COLORREF* SK_Catalog::ReadColor(CArchive& ar)
{
    if (!ar.IsLoading())
        return nullptr;
    const BYTE* record = ar.ReadPresentFixed(sizeof(DWORD));
    if (!record)
        return nullptr;
    // The colour's red, green and blue; the stored high byte is no part of it.
    const DWORD color = CArchiveFields(record).Take<DWORD>();
    return GetColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

CFont* SK_Catalog::ReadFont(CArchive& ar)
{
    return ReadValueRecord(ar, kWordFontBytes, kLongFontBytes, &SK_Catalog::DecodeFont);
}

CFont* SK_Catalog::DecodeFont(const BYTE* record, bool words)
{
    // Five sizes, eight style bytes, the face name.
    CArchiveFields fields(record);
    LOGFONT lf{};
    lf.lfHeight = TakeSignedValue(fields, words);
    lf.lfWidth = TakeUnsignedValue(fields, words);
    lf.lfEscapement = TakeUnsignedValue(fields, words);
    lf.lfOrientation = TakeUnsignedValue(fields, words);
    lf.lfWeight = TakeUnsignedValue(fields, words);
    for (BYTE* style : {&lf.lfItalic, &lf.lfUnderline, &lf.lfStrikeOut, &lf.lfCharSet, &lf.lfOutPrecision,
                        &lf.lfClipPrecision, &lf.lfQuality, &lf.lfPitchAndFamily})
        *style = fields.Take<BYTE>();
    fields.TakeBytes(lf.lfFaceName, kFaceNameBytes);
    lf.lfFaceName[kFaceNameBytes - 1] = '\0';   // a name that fills the field is cut, never unterminated
    return GetFont(&lf);
}

CPen* SK_Catalog::ReadPen(CArchive& ar)
{
    return ReadValueRecord(ar, kWordPenBytes, kLongPenBytes, &SK_Catalog::DecodePen);
}

CPen* SK_Catalog::DecodePen(const BYTE* record, bool words)
{
    // Style, width, height (unused), colour (unused: shared pens are recoloured).
    CArchiveFields fields(record);
    const LONG style = TakeUnsignedValue(fields, words);
    const LONG widthX = TakeUnsignedValue(fields, words);
    return GetPen(style, widthX);
}

namespace {

// A transformer record's matrix (a00, a01, a10, a11, tx, ty); false, with it left alone, for none.
bool ReadMatrix(CArchive& ar, float (&matrix)[6])
{
    const BYTE* record = ar.IsLoading() ? ar.ReadPresentFixed(sizeof matrix) : nullptr;
    if (!record)
        return false;
    CArchiveFields fields(record);
    for (float& value : matrix)
        value = fields.Take<float>();
    return true;
}

} // namespace

SK_Transformer* SK_Catalog::ReadTransformer(CArchive& ar)
{
    float m[6];
    return ReadMatrix(ar, m) ? new SK_Transformer(m[0], m[1], m[2], m[3], m[4], m[5]) : nullptr;
}

bool SK_Catalog::ReadTransformerInto(CArchive& ar, SK_Transformer& transformer)
{
    float m[6];
    if (!ReadMatrix(ar, m))
        return false;
    transformer.SetMatrix(m);
    return true;
}

void SK_Catalog::ReadTransformerInto(CArchive& ar, SK_Graphic& graphic)
{
    float m[6];
    if (ReadMatrix(ar, m))
        graphic.SetTransformerMatrix(m);
    else
        graphic.CopyTransformer(nullptr);
    graphic.UncacheParents();
}

char* SK_Catalog::ReadString(CArchive& ar)
{
    if (!ar.IsLoading() || !ReadPresence(ar))
        return nullptr;
    const SK_ReadContext& context = SK_ReadContext::Of(ar);
    const int version = context.GetComponentVersion();
    LONG length = 0;
    if (!context.IsSixteenBitFile() && (version == 1 || version == 3))
        length = ReadLong(ar);
    else
        length = ReadUnsignedWord(ar);
    if (length < 0)
        return nullptr;
    // A damaged length fails at the end of the archive instead of asking for gigabytes.
    ar.RequireAvailable(static_cast<ULONGLONG>(length));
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

void SK_Catalog::WriteBrush(CBrush* brush, CArchive& ar)
{
    LOGBRUSH lb;
    if (WritePresence(ar, brush && brush->GetLogBrush(&lb)))
        ar << static_cast<DWORD>(lb.lbStyle) << static_cast<DWORD>(lb.lbColor) << static_cast<LONG>(lb.lbHatch);
}

void SK_Catalog::WriteColor(const COLORREF* color, CArchive& ar)
{
    if (WritePresence(ar, color != nullptr))
        ar << static_cast<DWORD>(*color);
}

void SK_Catalog::WriteFont(CFont* font, CArchive& ar)
{
    LOGFONT lf;
    if (!WritePresence(ar, font && font->GetLogFont(&lf)))
        return;
    ar << static_cast<LONG>(lf.lfHeight) << static_cast<LONG>(lf.lfWidth) << static_cast<LONG>(lf.lfEscapement)
       << static_cast<LONG>(lf.lfOrientation) << static_cast<LONG>(lf.lfWeight);
    ar << lf.lfItalic << lf.lfUnderline << lf.lfStrikeOut << lf.lfCharSet << lf.lfOutPrecision
       << lf.lfClipPrecision << lf.lfQuality << lf.lfPitchAndFamily;
    ar.Write(lf.lfFaceName, kFaceNameBytes);
}

void SK_Catalog::WritePen(CPen* pen, CArchive& ar)
{
    LOGPEN lp;
    if (WritePresence(ar, pen && pen->GetLogPen(&lp)))
        ar << static_cast<DWORD>(lp.lopnStyle) << static_cast<LONG>(lp.lopnWidth.x)
           << static_cast<LONG>(lp.lopnWidth.y) << static_cast<DWORD>(lp.lopnColor);
}

void SK_Catalog::WriteTransformer(const SK_Transformer* transformer, CArchive& ar)
{
    if (!WritePresence(ar, transformer != nullptr))
        return;
    float m[6];
    transformer->GetMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    for (float value : m)
        ar << value;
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
    ar.Write(text, static_cast<UINT>(length));
}
