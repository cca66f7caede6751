// The handle table of the drawing objects, the stock objects, and pens, brushes, fonts and
// bitmaps made from their descriptions.
#include "platform/gdiobjects.h"
#include "platform/dc.h"
#include "platform/dib.h"

#include "gdi_qt.h"

#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

// Drawing objects live as shared descriptions in one process-wide table, and callers hold only
// opaque handles to them. A creation call checks its description, fills an ObjectData and adds it
// to the table; the CGdiObject classes then bind the new handle through AttachCreated, which gives
// up the object held before. In the other direction, a handle leads to its entry, and from there
// to the description or to the C++ wrapper that stands for it. Deletion by handle is routed
// through that wrapper, so that wrapper and table let go together. Stock objects are entered when
// the table is first used and are refused by removal.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace platform::gdi {
namespace {

// Sizes the stock array so that DEFAULT_GUI_FONT is its last index. Indexes below it that
// MakeStockObject does not know keep a null handle.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

// One object and its wrappers. The attached wrapper belongs to somebody else and is only pointed
// at; the temporary one is owned here and dies with the entry.
struct Entry
{
    // Must not be null: Remove and WrapperOf dereference it without a test.
    ObjectPtr data;
    CGdiObject* attached = nullptr;
    std::unique_ptr<CGdiObject> temporary;

    ~Entry()
    {
        // The temporary wrapper must not delete the object it stands for again.
        if (temporary)
            temporary->m_hObject = nullptr;
    }
    Entry() = default;
    // Has to be spelled out, because the declared destructor suppresses the implicit move and the
    // unique_ptr rules out copying. A moved-from entry has no temporary, so its destructor does
    // nothing.
    Entry(Entry&&) = default;
};

ObjectPtr MakeStockBrush(UINT style, COLORREF colour)
{
    auto data = std::make_shared<ObjectData>();
    data->type = OBJ_BRUSH;
    data->brush = LOGBRUSH{style, colour, 0};
    return data;
}

ObjectPtr MakeStockPen(int style, COLORREF colour)
{
    auto data = std::make_shared<ObjectData>();
    data->type = OBJ_PEN;
    data->pen.lopnStyle = static_cast<UINT>(style);
    data->pen.lopnColor = colour;
    return data;
}

// The sign of the height carries meaning, as in Win32: a positive value is the cell height, a
// negative one the character height. SYSTEM_FONT's 16 and DEFAULT_GUI_FONT's -11 are therefore
// different kinds of measure.
ObjectPtr MakeStockFont(LONG height, LONG weight, const char* face, BYTE pitch)
{
    auto data = std::make_shared<ObjectData>();
    data->type = OBJ_FONT;
    data->font.lfHeight = height;
    data->font.lfWeight = weight;
    data->font.lfCharSet = ANSI_CHARSET;
    data->font.lfPitchAndFamily = pitch;
    std::strncpy(data->font.lfFaceName, face, LF_FACESIZE - 1);
    return data;
}

// Returns null for an index without a stock object here, which the table's constructor skips. The
// three fixed-pitch indexes share one description but still become separate objects with separate
// handles.
ObjectPtr MakeStockObject(int index)
{
    switch (index) {
    case WHITE_BRUSH: return MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return MakeStockBrush(BS_NULL, 0);
    case WHITE_PEN: return MakeStockPen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return MakeStockPen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return MakeStockPen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return MakeStockFont(12, FW_NORMAL, "DejaVu Sans Mono", FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT: return MakeStockFont(12, FW_NORMAL, "DejaVu Sans", VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return MakeStockFont(16, FW_BOLD, "DejaVu Sans", VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_GUI_FONT: return MakeStockFont(-11, FW_NORMAL, "DejaVu Sans", VARIABLE_PITCH | FF_SWISS);
    default: return nullptr;
    }
}

// Drawing objects are used on the user-interface thread only. The table lives for the whole
// process (it is never destroyed), so wrappers destroyed late at exit still find it.
class HandleTable
{
public:
    // Runs inside the initialisation of the static in Table(), so it must use its own Add. Going
    // through AddObject or FindObject would enter Table() again before the static is ready.
    HandleTable()
    {
        for (int index = 0; index < kStockCount; ++index) {
            ObjectPtr data = MakeStockObject(index);
            if (!data)
                continue;
            // Set before the pointer is moved into Add; this flag is what makes Remove refuse the
            // object.
            data->stock = true;
            m_stock[index] = Add(std::move(data));
        }
    }

    // Handles grow in steps of 4 from 0x1000, so the first is 0x1004 and the next 0x1008. They are
    // not reused after removal, so an old handle finds nothing instead of naming a newer object.
    HGDIOBJ Add(ObjectPtr data)
    {
        m_next += 4;
        const auto handle = reinterpret_cast<HGDIOBJ>(m_next);
        Entry entry;
        entry.data = std::move(data);
        m_entries.emplace(handle, std::move(entry));
        return handle;
    }

    // The pointer stays good while other entries are added, since unordered_map does not move its
    // elements on a rehash. It dangles once this entry is removed.
    Entry* Find(HGDIOBJ handle)
    {
        const auto found = m_entries.find(handle);
        return found == m_entries.end() ? nullptr : &found->second;
    }

    // False means either an unknown handle or a stock object; CGdiObject::DeleteObject tells the
    // two apart with a second lookup.
    bool Remove(HGDIOBJ handle)
    {
        const auto found = m_entries.find(handle);
        if (found == m_entries.end() || found->second.data->stock)
            return false;
        // Take the entry out before it is destroyed: a temporary wrapper going with it may be
        // the object whose DeleteObject is running.
        Entry removed = std::move(found->second);
        m_entries.erase(found);
        return true;
    }

    HGDIOBJ Stock(int index) const { return index >= 0 && index < kStockCount ? m_stock[index] : nullptr; }

private:
    std::uintptr_t m_next = 0x1000;
    std::unordered_map<HGDIOBJ, Entry> m_entries;
    HGDIOBJ m_stock[kStockCount] = {};
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

// The class has to match the type, because the FromHandle functions check only the type and then
// static_cast the temporary wrapper to their own class. A new object type with its own FromHandle
// needs a case here.
std::unique_ptr<CGdiObject> MakeWrapper(DWORD type)
{
    switch (type) {
    case OBJ_PEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_FONT: return std::make_unique<CFont>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    case OBJ_REGION: return std::make_unique<CRgn>();
    case OBJ_PAL: return std::make_unique<CPalette>();
    default: return std::make_unique<CGdiObject>();
    }
}

} // namespace

HGDIOBJ AddObject(ObjectPtr data) { return Table().Add(std::move(data)); }

// Gives out a shared pointer, so a caller that holds the result can go on using the data even if
// the handle is deleted meanwhile. Null and unknown handles give null.
ObjectPtr FindObject(HGDIOBJ handle)
{
    Entry* entry = handle ? Table().Find(handle) : nullptr;
    return entry ? entry->data : nullptr;
}

ObjectPtr FindObject(HGDIOBJ handle, DWORD type)
{
    ObjectPtr data = FindObject(handle);
    return data && data->type == type ? data : nullptr;
}

bool RemoveObject(HGDIOBJ handle) { return handle && Table().Remove(handle); }

// The latest wrapper wins: attaching a second one to the same handle replaces the first in the
// entry, though the first still holds the handle value.
void AttachWrapper(HGDIOBJ handle, CGdiObject* wrapper)
{
    if (Entry* entry = Table().Find(handle))
        entry->attached = wrapper;
}

void DetachWrapper(HGDIOBJ handle, const CGdiObject* wrapper)
{
    Entry* entry = Table().Find(handle);
    // Only the wrapper on record may clear the record. If A and then B attached to one handle, A
    // letting go must leave B in place; a temporary wrapper is not on record at all.
    if (entry && entry->attached == wrapper)
        entry->attached = nullptr;
}

// Prefers the attached wrapper and otherwise makes a temporary one, once, which later calls return
// again. That pointer belongs to the table and is valid only until the object is removed, so
// callers must neither delete nor keep it beyond that.
CGdiObject* WrapperOf(HGDIOBJ handle)
{
    Entry* entry = handle ? Table().Find(handle) : nullptr;
    if (!entry)
        return nullptr;
    if (entry->attached)
        return entry->attached;
    if (!entry->temporary) {
        entry->temporary = MakeWrapper(entry->data->type);
        // Set directly and not through Attach, which would record the temporary as attached. As it
        // is, a real wrapper attached later takes precedence.
        entry->temporary->m_hObject = handle;
    }
    return entry->temporary.get();
}

// Turns packed rows, top row first, into a 32-bit image whatever the source depth. Without bits
// the image is black; if it cannot be allocated, a null image comes back, which the caller must
// test for.
QImage MakeBitmapImage(int width, int height, UINT bitsPerPixel, const void* bits)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    if (!bits)
        return image;
    const auto* bytes = static_cast<const unsigned char*>(bits);
    // Source rows are padded to whole 16-bit words. Ten pixels at 1 bit give (10 + 15) / 16 * 2 =
    // 2 bytes; three pixels at 24 bits need 9 bytes and take (72 + 15) / 16 * 2 = 10.
    const int rowBytes = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bytes + static_cast<std::size_t>(y) * rowBytes;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 1) {
                // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0, and x = 8
                // starts the next byte.
                const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
                line[x] = set ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else if (bitsPerPixel == 4) {
                // The even pixel is in the high half of the byte, so 0x3A yields colour 3 and then
                // colour 10.
                line[x] = FixedColourTable(4)[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
            } else if (bitsPerPixel == 8) {
                line[x] = FixedColourTable(8)[row[x]];
            } else {
                // At 24 and 32 bits a pixel is stored blue, green, red; the fourth byte of a
                // 32-bit pixel is ignored.
                const unsigned char* p = row + static_cast<std::size_t>(x) * (bitsPerPixel / 8);
                line[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return image;
}

} // namespace platform::gdi

using namespace platform::gdi;

namespace {

// A null buffer asks for the size needed. A count that is too small copies nothing and returns 0,
// never a partial description; a larger count still copies just the description.
template <typename Description>
int CopyDescription(const Description& description, int count, LPVOID buffer)
{
    constexpr int size = static_cast<int>(sizeof(Description));
    if (!buffer)
        return size;
    if (count < size)
        return 0;
    std::memcpy(buffer, &description, sizeof(Description));
    return size;
}

bool IsValidPenStyle(int style) { return style >= PS_SOLID && style <= PS_INSIDEFRAME; }
bool IsValidHatch(ULONG_PTR hatch) { return hatch <= static_cast<ULONG_PTR>(HS_DIAGCROSS); }

ObjectPtr NewObject(DWORD type)
{
    auto data = std::make_shared<ObjectData>();
    data->type = type;
    return data;
}

} // namespace

// ---- CGdiObject ----

CGdiObject::~CGdiObject() { DeleteObject(); }

// The handle is cleared and the wrapper detached before removal, because removal may destroy this
// very wrapper. A stock object is not removed, but the second lookup still finds it and makes the
// result TRUE; a handle that has already gone gives FALSE.
BOOL CGdiObject::DeleteObject()
{
    const HGDIOBJ handle = m_hObject;
    if (!handle)
        return FALSE;
    m_hObject = nullptr;
    DetachWrapper(handle, this);
    // Nothing of this wrapper may be touched after RemoveObject: it can be the table's own
    // temporary wrapper, which goes with the entry.
    return RemoveObject(handle) || FindObject(handle) != nullptr;
}

// An object held before is only let go, not deleted: it stays in the table, and its handle must be
// kept elsewhere if it is to be deleted. An unknown handle changes nothing.
BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (!handle || !FindObject(handle))
        return FALSE;
    if (m_hObject)
        DetachWrapper(m_hObject, this);
    m_hObject = handle;
    AttachWrapper(handle, this);
    return TRUE;
}

// Hands the object over to the caller. This is the way to keep it past the wrapper's life, since
// the destructor deletes whatever is still held.
HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ handle = m_hObject;
    if (handle)
        DetachWrapper(handle, this);
    m_hObject = nullptr;
    return handle;
}

// Deletes the object held before and takes the new one. Callers come here only with a handle
// already made, so a failed creation leaves the wrapper with its old object.
BOOL CGdiObject::AttachCreated(HGDIOBJ handle)
{
    DeleteObject();
    return Attach(handle);
}

int CGdiObject::GetObject(int count, LPVOID buffer) const { return ::GetObject(m_hObject, count, buffer); }

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index)
{
    const HGDIOBJ handle = GetStockObject(index);
    return handle ? AttachCreated(handle) : FALSE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return WrapperOf(handle); }

// ---- CPen ----

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    const HPEN handle = ::CreatePen(style, width, colour);
    return handle ? AttachCreated(handle) : FALSE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* description)
{
    const HPEN handle = ::CreatePenIndirect(description);
    return handle ? AttachCreated(handle) : FALSE;
}

CPen* CPen::FromHandle(HPEN handle)
{
    return FindObject(handle, OBJ_PEN) ? static_cast<CPen*>(WrapperOf(handle)) : nullptr;
}

// ---- CBrush ----

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    const HBRUSH handle = ::CreateSolidBrush(colour);
    return handle ? AttachCreated(handle) : FALSE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour)
{
    const HBRUSH handle = ::CreateHatchBrush(hatch, colour);
    return handle ? AttachCreated(handle) : FALSE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* description)
{
    const HBRUSH handle = ::CreateBrushIndirect(description);
    return handle ? AttachCreated(handle) : FALSE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    if (!bitmap)
        return FALSE;
    // The bitmap's handle travels in the hatch field, where CreateBrushIndirect looks it up. A
    // wrapper without a bitmap passes null there and the creation fails.
    LOGBRUSH description{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap->m_hObject)};
    return CreateBrushIndirect(&description);
}

CBrush* CBrush::FromHandle(HBRUSH handle)
{
    return FindObject(handle, OBJ_BRUSH) ? static_cast<CBrush*>(WrapperOf(handle)) : nullptr;
}

// ---- CFont ----

BOOL CFont::CreateFontIndirect(const LOGFONT* description)
{
    const HFONT handle = ::CreateFontIndirect(description);
    return handle ? AttachCreated(handle) : FALSE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT description;
    description.lfHeight = height;
    description.lfWidth = width;
    description.lfEscapement = escapement;
    description.lfOrientation = orientation;
    description.lfWeight = weight;
    description.lfItalic = italic;
    description.lfUnderline = underline;
    description.lfStrikeOut = strikeOut;
    description.lfCharSet = charSet;
    description.lfOutPrecision = outPrecision;
    description.lfClipPrecision = clipPrecision;
    description.lfQuality = quality;
    description.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&description);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : platform::GetScreenDpi();
    LOGFONT description;
    // The size is in tenths of a point and an inch has 72 points, hence 720. A size of 120 at 96
    // dpi gives 120 * 96 / 720 = 16, negated to ask for character height.
    description.lfHeight = -MulDiv(pointSize, dpi, 720);
    description.lfWeight = FW_NORMAL;
    if (faceName)
        std::strncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&description);
}

CFont* CFont::FromHandle(HFONT handle)
{
    return FindObject(handle, OBJ_FONT) ? static_cast<CFont*>(WrapperOf(handle)) : nullptr;
}

// ---- CBitmap ----

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits)
{
    constexpr int kMaxSide = 32767;
    const bool supportedDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                                bitsPerPixel == 24 || bitsPerPixel == 32;
    // The side limit also keeps the row arithmetic within int: 32767 * 32 + 15 is about a million.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || planes != 1 || !supportedDepth)
        return FALSE;
    auto image = std::make_shared<QImage>(MakeBitmapImage(width, height, bitsPerPixel, bits));
    if (image->isNull())
        return FALSE;
    ObjectPtr data = NewObject(OBJ_BITMAP);
    data->image = std::move(image);
    data->monochrome = bitsPerPixel == 1;
    data->colours = FixedColourTable(static_cast<int>(bitsPerPixel));
    data->bitmap.bmWidth = width;
    data->bitmap.bmHeight = height;
    // Describes rows at the depth asked for, by the same rounding as MakeBitmapImage, although the
    // pixels are held in a 32-bit image.
    data->bitmap.bmWidthBytes = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    data->bitmap.bmPlanes = 1;
    data->bitmap.bmBitsPixel = static_cast<WORD>(bitsPerPixel);
    return AttachCreated(AddObject(std::move(data)));
}

namespace {
// Built on first use, so registrations made while other static objects are being constructed find
// a working map.
std::map<UINT, QImage>& BitmapResources()
{
    static std::map<UINT, QImage> resources;
    return resources;
}
} // namespace

bool platform::RegisterBitmapResource(UINT nID, const char* const* xpm)
{
    const QImage image = xpm ? QImage(xpm) : QImage();
    if (image.isNull())
        return false;
    // A second registration under the same number replaces the first. The conversion is required
    // because LoadBitmap reads the rows as QRgb values.
    BitmapResources()[nID] = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

// Each call builds a new bitmap from the registered image, so drawing on one loaded copy does not
// alter the next.
BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    const auto found = BitmapResources().find(nIDResource);
    if (found == BitmapResources().end())
        return FALSE;
    const QImage& image = found->second;
    // Rows of 32-bit pixels in blue, green, red order, as CreateBitmap takes them.
    std::vector<unsigned char> bits(static_cast<std::size_t>(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Rows are packed at width * 4 bytes, which is exactly what MakeBitmapImage computes for
        // 32 bits, so no padding is needed.
        unsigned char* row = bits.data() + static_cast<std::size_t>(y) * image.width() * 4;
        for (int x = 0; x < image.width(); ++x) {
            row[x * 4] = static_cast<unsigned char>(qBlue(line[x]));
            row[x * 4 + 1] = static_cast<unsigned char>(qGreen(line[x]));
            row[x * 4 + 2] = static_cast<unsigned char>(qRed(line[x]));
        }
    }
    return CreateBitmap(image.width(), image.height(), 1, 32, bits.data());
}

// Starts out black, since no bits are passed, and fails for a zero or negative side.
BOOL CBitmap::CreateCompatibleBitmap(CDC* /*dc*/, int width, int height)
{
    // Every device context here draws in 32-bit colour, so a compatible bitmap is always a
    // colour bitmap (never the monochrome one a fresh memory context starts with).
    return CreateBitmap(width, height, 1, 32, nullptr);
}

CBitmap* CBitmap::FromHandle(HBITMAP handle)
{
    return FindObject(handle, OBJ_BITMAP) ? static_cast<CBitmap*>(WrapperOf(handle)) : nullptr;
}

// ---- Win32 forms ----

HGDIOBJ GetStockObject(int index) { return Table().Stock(index); }

// Goes through the wrapper so that a CGdiObject attached to the handle forgets it too, instead of
// later deleting a handle that is gone. An object without a wrapper gets a temporary one for the
// purpose.
BOOL DeleteObject(HGDIOBJ handle)
{
    if (CGdiObject* wrapper = FindObject(handle) ? WrapperOf(handle) : nullptr)
        return wrapper->DeleteObject();
    return FALSE;
}

// Regions and palettes have no description to copy and give 0, as do unknown handles.
int GetObject(HGDIOBJ handle, int count, LPVOID buffer)
{
    const ObjectPtr data = FindObject(handle);
    if (!data)
        return 0;
    switch (data->type) {
    case OBJ_PEN: return CopyDescription(data->pen, count, buffer);
    case OBJ_BRUSH: return CopyDescription(data->brush, count, buffer);
    case OBJ_FONT: return CopyDescription(data->font, count, buffer);
    case OBJ_BITMAP: return CopyDescription(data->bitmap, count, buffer);
    default: return 0;
    }
}

DWORD GetObjectType(HGDIOBJ handle)
{
    const ObjectPtr data = FindObject(handle);
    return data ? data->type : 0;
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    LOGPEN description;
    description.lopnStyle = static_cast<UINT>(style);
    description.lopnWidth.x = width;
    description.lopnColor = colour;
    return CreatePenIndirect(&description);
}

// The style is compared as a signed number, so a -1 passed to CreatePen, stored as a huge unsigned
// value, turns back into -1 and is refused.
HPEN CreatePenIndirect(const LOGPEN* description)
{
    if (!description || !IsValidPenStyle(static_cast<int>(description->lopnStyle)) || description->lopnWidth.x < 0)
        return nullptr;
    ObjectPtr data = NewObject(OBJ_PEN);
    data->pen = *description;
    data->pen.lopnWidth.y = 0;
    return AddObject(std::move(data));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    const LOGBRUSH description{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&description);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour)
{
    if (hatch < 0)
        return nullptr;
    const LOGBRUSH description{BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&description);
}

// The object enters the table only after its style has been checked, so an early return simply
// drops it and leaves no entry behind.
HBRUSH CreateBrushIndirect(const LOGBRUSH* description)
{
    if (!description)
        return nullptr;
    ObjectPtr data = NewObject(OBJ_BRUSH);
    data->brush = *description;
    switch (description->lbStyle) {
    case BS_SOLID:
    case BS_NULL: break;
    case BS_HATCHED:
        if (!IsValidHatch(description->lbHatch))
            return nullptr;
        break;
    case BS_PATTERN: {
        const ObjectPtr bitmap = FindObject(reinterpret_cast<HGDIOBJ>(description->lbHatch), OBJ_BITMAP);
        if (!bitmap)
            return nullptr;
        // The brush keeps its own copy: the bitmap may be changed or deleted afterwards.
        data->image = std::make_shared<QImage>(bitmap->image->copy());
        // Copied along with the pixels, since the image is 32-bit in either case and no longer
        // shows that the bitmap was monochrome.
        data->monochrome = bitmap->monochrome;
        break;
    }
    default: return nullptr;
    }
    return AddObject(std::move(data));
}

HFONT CreateFontIndirect(const LOGFONT* description)
{
    if (!description)
        return nullptr;
    ObjectPtr data = NewObject(OBJ_FONT);
    data->font = *description;
    // The caller's array may be filled to its last character; ending it here lets the face name be
    // read as a C string.
    data->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject(std::move(data));
}
