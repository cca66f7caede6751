/*
 * Places shared pictures in a diagram and draws them by whichever method the device supports. Each
 * graphic holds a bitmap handle, and the handle's cache entry counts the graphics that use it;
 * constructors add to the count and the destructor takes from it. A second map leads from file
 * names to handles, so a file already loaded is found without reading it again. Drawing maps the
 * two corners through the state's transformer into a destination rectangle, then stretches the
 * picture into it or copies it at its own size. The second corner is derived from the bitmap, so
 * it has to be updated whenever the bitmap is set.
 */
#include "diagram/Grbitm.h"

#include "diagram/GRTRANSP.h"
#include "diagram/SKSYSCLR.h"

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/printpreview.h"

#include <algorithm>
#include <cmath>

std::unordered_map<CString, HBITMAP> sk_bitmaps_by_name;
std::unordered_map<HBITMAP, std::unique_ptr<SK_BitmapCacheEntry>> sk_bitmaps_by_handle;

namespace {

// Pure red: the colour left undrawn while the transparency switch is on.
constexpr COLORREF kTransparentKey = RGB(255, 0, 0);

SK_BitmapCacheEntry* EntryOf(HBITMAP bitmap)
{
    const auto found = sk_bitmaps_by_handle.find(bitmap);
    return found == sk_bitmaps_by_handle.end() ? nullptr : found->second.get();
}

// The new entry starts with a count of 1, which stands for the calling graphic. The reference is
// taken before the pointer moves into the map, and it stays valid when the map rehashes because
// the entry lives on the heap.
SK_BitmapCacheEntry& Register(HBITMAP bitmap, const CString& name, SK_DibBlock dib)
{
    auto entry = std::make_unique<SK_BitmapCacheEntry>();
    entry->name = name;
    entry->dib = std::move(dib);
    SK_BitmapCacheEntry& registered = *entry;
    sk_bitmaps_by_handle[bitmap] = std::move(entry);
    return registered;
}

// Drops one graphic's use of a cached bitmap; the last one deletes the bitmap and the entry.
void Release(HBITMAP bitmap, SK_BitmapCacheEntry& entry)
{
    // The count covers the graphic that is letting go, so 2 becomes 1 and the bitmap stays, while
    // 1 becomes 0 and it is deleted.
    if (--entry.referenceCount > 0)
        return;
    // The name goes with the entry even when a reload has mapped it to a newer bitmap: the
    // next graphic of that name then loads the file again.
    sk_bitmaps_by_name.erase(entry.name);
    DeleteObject(bitmap);
    // Comes last because it destroys the entry, whose name is needed above. The caller's reference
    // is dead after this.
    sk_bitmaps_by_handle.erase(bitmap);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
LONG RoundHalfAway(float value) { return static_cast<LONG>(std::lround(value)); }

} // namespace

// The result points into the cache entry and is valid until that entry is erased. An entry with an
// empty DIB gives null, the same as a bitmap that is not cached.
const SK_DibBlock* sk_bitmap_cache_dib(HBITMAP bitmap)
{
    const SK_BitmapCacheEntry* entry = EntryOf(bitmap);
    return entry && !entry->dib.empty() ? &entry->dib : nullptr;
}

const SK_DibBlock* sk_bitmap_cache_dib_of(const CBitmap* bitmap)
{
    return bitmap ? sk_bitmap_cache_dib(bitmap->m_hObject) : nullptr;
}

bool sk_bitmap_cache_set_dib(HBITMAP bitmap, SK_DibBlock dib)
{
    SK_BitmapCacheEntry* entry = EntryOf(bitmap);
    // A DIB already present is never replaced here, so pointers handed out by sk_bitmap_cache_dib
    // keep their contents.
    if (dib.empty() || !entry || !entry->dib.empty() || !sk_dib_is_sound(dib))
        return false;
    entry->dib = std::move(dib);
    return true;
}

// ---------------------------------------------------------------- construction

SK_Bitmap::SK_Bitmap(const POINT& origin, const CString& fileName, int reload, CPalette* realise, const SK_Graphic* state)
    : SK_Graphic(state), m_fileName(fileName), m_first(origin)
{
    if (!reload) {
        const auto named = sk_bitmaps_by_name.find(fileName);
        if (named != sk_bitmaps_by_name.end()) {
            // The name map holds a bare handle, so it counts as a hit only if the handle still has
            // an entry. Otherwise the file is loaded as if the name were unknown.
            if (SK_BitmapCacheEntry* entry = EntryOf(named->second)) {
                m_bitmap = named->second;
                ++entry->referenceCount;
                UpdateCorner();
                return;
            }
        }
    }
    CPalette fileColours;
    m_bitmap = sk_dib_load_path(fileName, &fileColours, realise);
    // Nothing is cached for a failed load, so the next graphic with this name tries the file
    // again.
    if (!m_bitmap)
        return;
    Register(m_bitmap, fileName, sk_dib_load(fileName));
    // After a reload the name leads to the newer bitmap. Graphics holding the earlier one keep it,
    // since their entry is found by handle.
    sk_bitmaps_by_name[fileName] = m_bitmap;
    UpdateCorner();
}

SK_Bitmap::SK_Bitmap(const POINT& origin, HBITMAP bitmap, int force, HPALETTE palette, const SK_Graphic* state)
    : SK_Graphic(state), m_palette(palette), m_bitmap(bitmap), m_first(origin)
{
    if (!bitmap)
        return;
    // An uncached handle comes under the cache's control here: the last graphic to release it
    // deletes the bitmap, so the caller must not delete it as well.
    SK_BitmapCacheEntry* entry = force ? nullptr : EntryOf(bitmap);
    if (entry)
        ++entry->referenceCount;
    else
        entry = &Register(bitmap, CString(), {});
    m_fileName = entry->name;
    UpdateCorner();
}

SK_Bitmap::~SK_Bitmap()
{
    if (!m_bitmap)
        return;
    // Release may already have deleted the bitmap, hence the return. The direct deletion below is
    // for a handle that has no entry.
    if (SK_BitmapCacheEntry* entry = EntryOf(m_bitmap)) {
        Release(m_bitmap, *entry);
        return;
    }
    DeleteObject(m_bitmap);
    if (m_palette)
        DeleteObject(m_palette);
}

// Adds the bitmap's size to the first corner: origin (10,20) with a 64 by 32 picture gives
// (74,52). Without a readable bitmap the corner becomes (0,0).
void SK_Bitmap::UpdateCorner()
{
    BITMAP description{};
    if (!m_bitmap || !GetObject(m_bitmap, sizeof description, &description)) {
        m_second = POINT{0, 0};
        return;
    }
    m_second = POINT{m_first.x + description.bmWidth, m_first.y + description.bmHeight};
}

// Goes through the handle constructor without force, so the copy shares the cached bitmap, raises
// its count and takes its file name from the cache entry.
SK_Graphic* SK_Bitmap::Clone() const { return new SK_Bitmap(m_first, m_bitmap, 0, m_palette, this); }

CBitmap* SK_Bitmap::GetBitmap() const
{
    return m_bitmap ? static_cast<CBitmap*>(CGdiObject::FromHandle(m_bitmap)) : nullptr;
}

void SK_Bitmap::GetCorners(POINT& first, POINT& second) const
{
    first = m_first;
    second = m_second;
}

// ---------------------------------------------------------------- extent and drawing

void SK_Bitmap::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    tolerance = 0;
    float x0 = static_cast<float>(m_first.x), y0 = static_cast<float>(m_first.y);
    float x1 = static_cast<float>(m_second.x), y1 = static_cast<float>(m_second.y);
    // Computed before TransformRect, which replaces the corner values.
    const float midX = (x0 + x1) / 2, midY = (y0 + y1) / 2;
    TransformRect(x0, y0, x1, y1, state);
    minX = std::min(x0, x1);
    minY = std::min(y0, y1);
    Transform(midX, midY, cx, cy, state);
}

CRect SK_Bitmap::DestinationRect(SK_Graphic* state) const
{
    float x0 = static_cast<float>(m_first.x), y0 = static_cast<float>(m_first.y);
    float x1 = static_cast<float>(m_second.x), y1 = static_cast<float>(m_second.y);
    Transform(x0, y0, x0, y0, state);
    Transform(x1, y1, x1, y1, state);
    // Just two corners are mapped, so the result is an upright rectangle under any transformer.
    // Mirroring can put them in the wrong order: x values 10 and 74 negated become -10 and -74,
    // and normalising swaps them.
    CRect rect(RoundHalfAway(x0), RoundHalfAway(y0), RoundHalfAway(x1), RoundHalfAway(y1));
    rect.NormalizeRect();
    return rect;
}

void SK_Bitmap::DrawWithState(CDC* dc, SK_Graphic* state)
{
    if (!m_bitmap || !dc)
        return;
    PrepareDC(dc, state);
    // Stretching is preferred, and a device offering neither operation draws nothing. The helpers'
    // early returns come back here, so RestoreDC still runs.
    const int caps = dc->GetDeviceCaps(RASTERCAPS);
    const CRect destination = DestinationRect(state);
    if (caps & RC_STRETCHDIB)
        DrawStretched(dc, destination);
    else if (caps & RC_BITBLT)
        DrawOpaque(dc, destination);
    RestoreDC(dc);
}

void SK_Bitmap::DrawStretched(CDC* dc, const CRect& destination)
{
    CBitmap* bitmap = GetBitmap();
    BITMAP description{};
    if (!bitmap || !bitmap->GetBitmap(&description))
        return;
    const int x = destination.left, y = destination.top, width = destination.Width(), height = destination.Height();
    if (!sk_syscolors.m_transparentBitmaps) {
        SK_DibBlock bits, header;
        if (!sk_dib_get(bitmap, bits, header))
            return;
        dc->SetStretchBltMode(COLORONCOLOR);
        StretchDIBits(dc->GetSafeHdc(), x, y, width, height, 0, 0, description.bmWidth, description.bmHeight,
                      bits.data(), reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    // Transparent drawing has three routes. Contexts that are not printing use the masked stretch,
    // and those that report printing are told apart by type, CPreviewDC having a routine of its
    // own.
    if (!dc->IsPrinting()) {
        CPalette* shared = sk_syscolors.m_palette.get();
        if ((dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && shared) {
            SelectPalette(*dc, shared, FALSE);
            RealizePalette(dc->GetSafeHdc());
        }
        dc->SetStretchBltMode(COLORONCOLOR);
        // The shared palette may be missing, in which case a null handle is passed.
        sk_transparent_stretch_blt(dc->GetSafeHdc(), x, y, width, height, m_bitmap, 0, 0, description.bmWidth,
                                   description.bmHeight, kTransparentKey, shared ? shared->m_hObject : nullptr);
    } else if (dynamic_cast<CPreviewDC*>(dc)) {
        sk_draw_transparent_preview(dc, x, y, width, height, bitmap, kTransparentKey);
    } else {
        sk_draw_transparent_print(dc, x, y, width, height, bitmap, kTransparentKey);
    }
}

// A device that copies bitmaps but cannot stretch them gets the picture at its own size.
void SK_Bitmap::DrawOpaque(CDC* dc, const CRect& destination)
{
    CDC memory;
    // If no memory context can be made to match the device, one matching the screen is tried.
    if (!memory.CreateCompatibleDC(dc) && !memory.CreateCompatibleDC(nullptr))
        return;
    CBitmap* bitmap = GetBitmap();
    BITMAP description{};
    if (!bitmap || !bitmap->GetBitmap(&description))
        return;
    CBitmap* old = memory.SelectObject(bitmap);
    dc->BitBlt(destination.left, destination.top, description.bmWidth, description.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap is shared and can be selected into just one context at a time, so it is released
    // before the memory context goes.
    memory.SelectObject(old);
}

void SK_Bitmap::DrawFrame(CDC* dc, SK_Graphic* state)
{
    PrepareDC(dc, state);
    const CRect frame = DestinationRect(state);
    dc->Rectangle(&frame);
    RestoreDC(dc);
}
