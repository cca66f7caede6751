// Device contexts: creation, selection of drawing objects, drawing attributes, the logical to
// device mapping, saved states, clipping and device capabilities.
#include "platform/dc.h"

#include "dc_qt.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CDC, CObject)

using namespace platform::gdi;

namespace {

int g_screenDpi = 96;
SIZE g_screenSize{1920, 1080};

// Live device contexts by handle, so that a stale handle is not found. User-interface thread
// only; never destroyed, so contexts destroyed late at exit still find it.
std::unordered_map<HDC, CDC*>& LiveContexts()
{
    static auto* contexts = new std::unordered_map<HDC, CDC*>;
    return *contexts;
}

// The 1 x 1 monochrome bitmap a new memory context draws into until a bitmap is selected.
HGDIOBJ DefaultBitmap()
{
    static const HGDIOBJ handle = [] {
        auto data = std::make_shared<ObjectData>();
        data->type = OBJ_BITMAP;
        data->stock = true;
        data->monochrome = true;
        data->image = std::make_shared<QImage>(MakeBitmapImage(1, 1, 1, nullptr));
        data->bitmap.bmWidth = 1;
        data->bitmap.bmHeight = 1;
        data->bitmap.bmWidthBytes = 2;
        data->bitmap.bmBitsPixel = 1;
        return AddObject(std::move(data));
    }();
    return handle;
}

Selected SelectedStock(int index)
{
    const HGDIOBJ handle = GetStockObject(index);
    return Selected{handle, FindObject(handle)};
}

// value * numerator / denominator, rounded half away from zero, in 64 bits.
LONG ScaleValue(LONG value, LONG numerator, LONG denominator)
{
    if (denominator == 0 || numerator == denominator)
        return value;   // the second: one logical unit per device unit, the usual mapping
    const long double exact = static_cast<long double>(value) * numerator / denominator;
    const long double rounded = exact < 0 ? -std::floor(-exact + 0.5L) : std::floor(exact + 0.5L);
    return static_cast<LONG>(std::clamp<long double>(rounded, INT32_MIN, INT32_MAX));
}

// n / d rounded half away from zero, as ScaleValue rounds; d is not zero.
__int128 DivideRounded(__int128 n, LONG d)
{
    const bool negative = (n < 0) != (d < 0);
    const auto magnitude = static_cast<unsigned __int128>(n < 0 ? -n : n);
    const auto divisor = static_cast<unsigned __int128>(d < 0 ? -static_cast<long long>(d) : d);
    const auto quotient = static_cast<__int128>((magnitude + divisor / 2) / divisor);
    return negative ? -quotient : quotient;
}

// (value - from) * numerator / denominator + to, rounded as ScaleValue rounds, in integers wide
// enough that no step overflows or loses a unit; the usual mapping (one logical unit per device
// unit) only moves the value.
__int128 MapExact(long long value, LONG from, LONG numerator, LONG denominator, LONG to)
{
    __int128 exact = static_cast<__int128>(value) - from;
    if (denominator != 0 && numerator != denominator)
        exact = DivideRounded(exact * numerator, denominator);
    return exact + to;
}

LONG MapCoordinate(long long value, LONG from, LONG numerator, LONG denominator, LONG to)
{
    return static_cast<LONG>(std::clamp<__int128>(MapExact(value, from, numerator, denominator, to), INT32_MIN, INT32_MAX));
}

// Device coordinates of rectangles stay within half the int range, so that every width and
// height of one fits an int; nothing that far out is ever visible.
constexpr __int128 kDeviceRectLimit = (1 << 30) - 1;

int MapRectEdge(long long value, LONG from, LONG numerator, LONG denominator, LONG to)
{
    return static_cast<int>(
        std::clamp<__int128>(MapExact(value, from, numerator, denominator, to), -kDeviceRectLimit, kDeviceRectLimit));
}

int Sign(LONG v) { return v < 0 ? -1 : 1; }

int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Logical units per inch of the fixed mapping modes; 0 for the others.
LONG UnitsPerInch(int mode)
{
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

bool IsScalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// Keeps equal units on both axes: the axis with the larger scale is brought down to the other.
void MakeIsotropic(DcState& s)
{
    const double scaleX = std::fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
    const double scaleY = std::fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
    if (scaleX < scaleY)
        s.viewportExt.cy = Sign(s.viewportExt.cy) * ScaleValue(std::abs(s.windowExt.cy), std::abs(s.viewportExt.cx), std::abs(s.windowExt.cx));
    else if (scaleY < scaleX)
        s.viewportExt.cx = Sign(s.viewportExt.cx) * ScaleValue(std::abs(s.windowExt.cx), std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy));
}

// Sets the window or viewport extent; only the scalable modes take extents, and a zero extent
// would make the mapping singular. Answers the previous extent.
CSize SetExtent(DcState& s, SIZE DcState::*extent, int cx, int cy)
{
    const CSize previous(s.*extent);
    if (!IsScalable(s.mapMode) || cx == 0 || cy == 0)
        return previous;
    // The most negative int has no magnitude in an int; the isotropic rule takes magnitudes.
    s.*extent = SIZE{std::max(cx, -INT32_MAX), std::max(cy, -INT32_MAX)};
    if (s.mapMode == MM_ISOTROPIC)
        MakeIsotropic(s);
    return previous;
}

// The Win32 point conversions over a handle.
template <typename Convert>
BOOL ConvertPoints(HDC dc, LPPOINT points, int count, Convert convert)
{
    const CDC* context = CDC::FromHandle(dc);
    if (!context || !points || count < 0)
        return FALSE;
    (context->*convert)(points, count);
    return TRUE;
}

} // namespace

namespace platform {

void SetScreenDpi(int dpi)
{
    if (dpi > 0 && dpi <= 10000)
        g_screenDpi = dpi;
}
int GetScreenDpi() { return g_screenDpi; }

void SetScreenSize(int width, int height)
{
    if (width > 0 && height > 0)
        g_screenSize = SIZE{width, height};
}
SIZE GetScreenSize() { return g_screenSize; }

} // namespace platform

// ---- Impl ----

QPoint CDC::Impl::ToDevice(POINT p) const
{
    const DcState& s = state;
    return QPoint(MapCoordinate(p.x, s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx, s.viewportOrg.x),
                  MapCoordinate(p.y, s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy, s.viewportOrg.y));
}

POINT CDC::Impl::ToLogical(QPoint p) const
{
    const DcState& s = state;
    return POINT{MapCoordinate(p.x(), s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx, s.windowOrg.x),
                 MapCoordinate(p.y(), s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy, s.windowOrg.y)};
}

double CDC::Impl::ScaleX() const { return std::fabs(static_cast<double>(state.viewportExt.cx) / state.windowExt.cx); }
double CDC::Impl::ScaleY() const { return std::fabs(static_cast<double>(state.viewportExt.cy) / state.windowExt.cy); }

QRect CDC::Impl::ToDeviceRect(long long left, long long top, long long right, long long bottom) const
{
    const DcState& s = state;
    const int x1 = MapRectEdge(left, s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx, s.viewportOrg.x);
    const int x2 = MapRectEdge(right, s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx, s.viewportOrg.x);
    const int y1 = MapRectEdge(top, s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy, s.viewportOrg.y);
    const int y2 = MapRectEdge(bottom, s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy, s.viewportOrg.y);
    const int x0 = std::min(x1, x2);
    const int y0 = std::min(y1, y2);
    return QRect(x0, y0, std::max(x1, x2) - x0, std::max(y1, y2) - y0);
}

QRect CDC::Impl::SurfaceRect() const
{
    if (surface)
        return surface->rect();
    return QRect(0, 0, resolution.cx, resolution.cy);
}

QRegion CDC::Impl::VisibleRegion() const
{
    const QRegion whole(SurfaceRect());
    return state.clip ? state.clip->intersected(whole) : whole;
}

namespace platform::gdi {

void AttachSurface(CDC& dc, std::shared_ptr<QImage> surface, int dpi)
{
    CDC::Impl* impl = dc.GetImpl();
    if (!impl || !surface)
        return;
    impl->surface = std::move(surface);
    impl->monochrome = false;
    if (dpi > 0)
        impl->dpiX = impl->dpiY = dpi;
}

QImage* SurfaceOf(const CDC& dc)
{
    const CDC::Impl* impl = dc.GetImpl();
    return impl ? impl->surface.get() : nullptr;
}

} // namespace platform::gdi

// ---- creation ----

CDC::CDC() = default;

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC handle)
{
    const auto found = LiveContexts().find(handle);
    return found == LiveContexts().end() ? nullptr : found->second;
}

void CDC::Reset()
{
    DeleteDC();
    m_impl = std::make_unique<Impl>();
    m_impl->owner = this;
    m_impl->dpiX = m_impl->dpiY = platform::GetScreenDpi();
    m_impl->state.pen = SelectedStock(BLACK_PEN);
    m_impl->state.brush = SelectedStock(WHITE_BRUSH);
    m_impl->state.font = SelectedStock(SYSTEM_FONT);
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(m_impl.get());
    LiveContexts()[m_hDC] = this;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    Reset();
    if (dc && dc->m_impl) {
        m_impl->dpiX = dc->m_impl->dpiX;
        m_impl->dpiY = dc->m_impl->dpiY;
    }
    m_impl->memory = true;
    SelectObject(DefaultBitmap());
    return TRUE;
}

BOOL CDC::CreateDC(LPCTSTR driver, LPCTSTR /*device*/, LPCTSTR /*output*/, const void* /*initData*/)
{
    if (!driver || QString::fromUtf8(driver).compare(QStringLiteral("DISPLAY"), Qt::CaseInsensitive) != 0)
        return FALSE;
    Reset();
    m_impl->resolution = platform::GetScreenSize();
    return TRUE;
}

BOOL CDC::CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData)
{
    return CreateDC(driver, device, output, initData);
}

BOOL CDC::CreateImageSurface(int width, int height, COLORREF colour, int dpi)
{
    Reset();
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(width, height, 1, 32, nullptr))
        return FALSE;
    // The context owns the bitmap from now on: the handle is deleted with the context.
    const HGDIOBJ handle = bitmap.Detach();
    m_impl->memory = true;
    SelectObject(handle);
    m_impl->surface->fill(ToQRgb(colour));
    if (dpi > 0)
        m_impl->dpiX = m_impl->dpiY = dpi;
    m_impl->saved.clear();
    m_impl->ownedBitmaps.push_back(handle);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_impl)
        return FALSE;
    LiveContexts().erase(m_hDC);
    for (HGDIOBJ handle : m_impl->ownedBitmaps)
        RemoveObject(handle);
    m_impl.reset();
    m_hDC = m_hAttribDC = nullptr;
    return TRUE;
}

// ---- selection ----

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    ObjectPtr data = m_impl ? FindObject(object) : nullptr;
    if (!data)
        return nullptr;
    DcState& s = m_impl->state;
    Selected* slot = nullptr;
    switch (data->type) {
    case OBJ_PEN: slot = &s.pen; break;
    case OBJ_BRUSH: slot = &s.brush; break;
    case OBJ_FONT: slot = &s.font; break;
    case OBJ_BITMAP:
        // Only a memory context draws into a bitmap.
        if (!m_impl->memory)
            return nullptr;
        slot = &s.bitmap;
        m_impl->surface = data->image;
        m_impl->monochrome = data->monochrome;
        break;
    case OBJ_REGION: {
        CRgn* region = CRgn::FromHandle(object);
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(region)));
    }
    default: return nullptr;
    }
    const HGDIOBJ previous = slot->handle;
    *slot = Selected{object, std::move(data)};
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    return pen ? static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(brush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(bitmap->m_hObject))) : nullptr;
}

int CDC::SelectObject(CRgn* region) { return region ? SelectClipRgn(region) : RGN_ERROR; }

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object || ::GetObjectType(object->m_hObject) == OBJ_REGION)
        return nullptr;
    return CGdiObject::FromHandle(SelectObject(object->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    const HGDIOBJ stock = GetStockObject(index);
    return stock ? CGdiObject::FromHandle(SelectObject(stock)) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return m_impl ? CPen::FromHandle(m_impl->state.pen.handle) : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return m_impl ? CBrush::FromHandle(m_impl->state.brush.handle) : nullptr; }
CFont* CDC::GetCurrentFont() const { return m_impl ? CFont::FromHandle(m_impl->state.font.handle) : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return m_impl ? CBitmap::FromHandle(m_impl->state.bitmap.handle) : nullptr; }

// ---- attributes ----

namespace {

template <typename Value>
Value Exchange(Value& field, Value value)
{
    const Value previous = field;
    field = value;
    return previous;
}

} // namespace

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return m_impl ? Exchange(m_impl->state.textColour, colour & 0xFFFFFF) : CLR_INVALID;
}
COLORREF CDC::GetTextColor() const { return m_impl ? m_impl->state.textColour : CLR_INVALID; }

COLORREF CDC::SetBkColor(COLORREF colour)
{
    return m_impl ? Exchange(m_impl->state.bkColour, colour & 0xFFFFFF) : CLR_INVALID;
}
COLORREF CDC::GetBkColor() const { return m_impl ? m_impl->state.bkColour : CLR_INVALID; }

int CDC::SetBkMode(int mode)
{
    if (!m_impl || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return Exchange(m_impl->state.bkMode, mode);
}
int CDC::GetBkMode() const { return m_impl ? m_impl->state.bkMode : 0; }

int CDC::SetROP2(int mode)
{
    if (!m_impl || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return Exchange(m_impl->state.rop2, mode);
}
int CDC::GetROP2() const { return m_impl ? m_impl->state.rop2 : 0; }

int CDC::SetPolyFillMode(int mode)
{
    if (!m_impl || (mode != ALTERNATE && mode != WINDING))
        return 0;
    return Exchange(m_impl->state.polyFillMode, mode);
}
int CDC::GetPolyFillMode() const { return m_impl ? m_impl->state.polyFillMode : 0; }

UINT CDC::SetTextAlign(UINT flags) { return m_impl ? Exchange(m_impl->state.textAlign, flags) : 0; }
UINT CDC::GetTextAlign() const { return m_impl ? m_impl->state.textAlign : 0; }

int CDC::SetStretchBltMode(int mode)
{
    if (!m_impl || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Exchange(m_impl->state.stretchMode, mode);
}
int CDC::GetStretchBltMode() const { return m_impl ? m_impl->state.stretchMode : 0; }

// ---- mapping ----

int CDC::SetMapMode(int mode)
{
    if (!m_impl || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    DcState& s = m_impl->state;
    const int previous = s.mapMode;
    s.mapMode = mode;
    if (mode == MM_ANISOTROPIC)
        return previous;   // keeps the extents it had
    if (mode == MM_TEXT) {
        s.windowExt = SIZE{1, 1};
        s.viewportExt = SIZE{1, 1};
        return previous;
    }
    const LONG units = mode == MM_ISOTROPIC ? UnitsPerInch(MM_LOMETRIC) : UnitsPerInch(mode);
    s.windowExt = SIZE{units, units};
    s.viewportExt = SIZE{m_impl->dpiX, -m_impl->dpiY};
    return previous;
}
int CDC::GetMapMode() const { return m_impl ? m_impl->state.mapMode : 0; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    if (!m_impl)
        return CPoint();
    return CPoint(Exchange(m_impl->state.windowOrg, POINT{x, y}));
}
CPoint CDC::GetWindowOrg() const { return m_impl ? CPoint(m_impl->state.windowOrg) : CPoint(); }
CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const CPoint org = GetWindowOrg();
    return SetWindowOrg(org.x + dx, org.y + dy);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    if (!m_impl)
        return CPoint();
    return CPoint(Exchange(m_impl->state.viewportOrg, POINT{x, y}));
}
CPoint CDC::GetViewportOrg() const { return m_impl ? CPoint(m_impl->state.viewportOrg) : CPoint(); }
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const CPoint org = GetViewportOrg();
    return SetViewportOrg(org.x + dx, org.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy) { return m_impl ? SetExtent(m_impl->state, &DcState::windowExt, cx, cy) : CSize(); }
CSize CDC::GetWindowExt() const { return m_impl ? CSize(m_impl->state.windowExt) : CSize(); }

CSize CDC::SetViewportExt(int cx, int cy)
{
    return m_impl ? SetExtent(m_impl->state, &DcState::viewportExt, cx, cy) : CSize();
}
CSize CDC::GetViewportExt() const { return m_impl ? CSize(m_impl->state.viewportExt) : CSize(); }

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize ext = GetViewportExt();
    if (xDenom == 0 || yDenom == 0)
        return ext;
    return SetViewportExt(ScaleValue(ext.cx, xNum, xDenom), ScaleValue(ext.cy, yNum, yDenom));
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize ext = GetWindowExt();
    if (xDenom == 0 || yDenom == 0)
        return ext;
    return SetWindowExt(ScaleValue(ext.cx, xNum, xDenom), ScaleValue(ext.cy, yNum, yDenom));
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    if (!m_impl || !points)
        return;
    for (int i = 0; i < count; ++i) {
        const QPoint d = m_impl->ToDevice(points[i]);
        points[i] = POINT{d.x(), d.y()};
    }
}

void CDC::LPtoDP(LPRECT rect) const { LPtoDP(reinterpret_cast<LPPOINT>(rect), 2); }

void CDC::LPtoDP(LPSIZE size) const
{
    if (!m_impl || !size)
        return;
    const DcState& s = m_impl->state;
    size->cx = ScaleValue(size->cx, std::abs(s.viewportExt.cx), std::abs(s.windowExt.cx));
    size->cy = ScaleValue(size->cy, std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy));
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    if (!m_impl || !points)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = m_impl->ToLogical(QPoint(points[i].x, points[i].y));
}

void CDC::DPtoLP(LPRECT rect) const { DPtoLP(reinterpret_cast<LPPOINT>(rect), 2); }

void CDC::DPtoLP(LPSIZE size) const
{
    if (!m_impl || !size)
        return;
    const DcState& s = m_impl->state;
    size->cx = ScaleValue(size->cx, std::abs(s.windowExt.cx), std::abs(s.viewportExt.cx));
    size->cy = ScaleValue(size->cy, std::abs(s.windowExt.cy), std::abs(s.viewportExt.cy));
}

// ---- saved states ----

int CDC::SaveDC()
{
    if (!m_impl)
        return 0;
    m_impl->saved.push_back(m_impl->state);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    if (!m_impl)
        return FALSE;
    const int depth = static_cast<int>(m_impl->saved.size());
    const int level = savedDC < 0 ? depth + 1 + savedDC : savedDC;
    if (level < 1 || level > depth)
        return FALSE;
    m_impl->state = m_impl->saved[static_cast<std::size_t>(level - 1)];
    m_impl->saved.resize(static_cast<std::size_t>(level - 1));
    if (const ObjectData* bitmap = m_impl->state.bitmap.data.get()) {
        m_impl->surface = bitmap->image;
        m_impl->monochrome = bitmap->monochrome;
    }
    return TRUE;
}

// ---- clipping ----

int CDC::GetClipBox(LPRECT rect) const
{
    if (!m_impl || !rect)
        return RGN_ERROR;
    // Without a clip region the surface is the clip box: no region is made to learn it, as
    // each component drawn asks.
    std::optional<QRegion> clipped;
    if (m_impl->state.clip)
        clipped = m_impl->VisibleRegion();
    const QRect box = clipped ? clipped->boundingRect() : m_impl->SurfaceRect();
    if (box.isEmpty()) {
        *rect = RECT{};
        return NULLREGION;
    }
    const POINT a = m_impl->ToLogical(box.topLeft());
    const POINT b = m_impl->ToLogical(QPoint(box.right() + 1, box.bottom() + 1));
    *rect = CRect(a.x, a.y, b.x, b.y).NormalizedRect();
    return clipped ? RegionKind(*clipped) : SIMPLEREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    if (!m_impl)
        return RGN_ERROR;
    const QRegion area(m_impl->ToDeviceRect(left, top, right, bottom));
    m_impl->state.clip = m_impl->VisibleRegion().intersected(area);
    return RegionKind(*m_impl->state.clip);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    if (!m_impl)
        return RGN_ERROR;
    const QRegion area(m_impl->ToDeviceRect(left, top, right, bottom));
    m_impl->state.clip = m_impl->VisibleRegion().subtracted(area);
    return RegionKind(*m_impl->state.clip);
}

int CDC::SelectClipRgn(CRgn* region) { return SelectClipRgn(region, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    if (!m_impl || mode < RGN_AND || mode > RGN_COPY)
        return RGN_ERROR;
    const ObjectPtr data = region ? FindObject(region->m_hObject, OBJ_REGION) : nullptr;
    if (!data) {
        if (mode != RGN_COPY)
            return RGN_ERROR;
        m_impl->state.clip.reset();
        return RegionKind(m_impl->VisibleRegion());
    }
    const QRegion current = m_impl->VisibleRegion();
    switch (mode) {
    case RGN_AND: m_impl->state.clip = current.intersected(data->region); break;
    case RGN_OR: m_impl->state.clip = current.united(data->region); break;
    case RGN_XOR: m_impl->state.clip = current.xored(data->region); break;
    case RGN_DIFF: m_impl->state.clip = current.subtracted(data->region); break;
    default: m_impl->state.clip = data->region; break;
    }
    return RegionKind(m_impl->VisibleRegion());
}

BOOL CDC::PtVisible(int x, int y) const
{
    return m_impl && m_impl->VisibleRegion().contains(m_impl->ToDevice(POINT{x, y}));
}

BOOL CDC::RectVisible(LPCRECT rect) const
{
    if (!m_impl || !rect)
        return FALSE;
    return m_impl->VisibleRegion().intersects(m_impl->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom));
}

// ---- capabilities ----

int CDC::GetDeviceCaps(int index) const
{
    if (!m_impl)
        return 0;
    const QRect surface = m_impl->SurfaceRect();
    const auto millimetres = [](int pixels, int dpi) { return static_cast<int>(std::lround(pixels * 25.4 / dpi)); };
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return m_bPrinting ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE: return millimetres(surface.width(), m_impl->dpiX);
    case VERTSIZE: return millimetres(surface.height(), m_impl->dpiY);
    case HORZRES: return surface.width();
    case VERTRES: return surface.height();
    case BITSPIXEL: return m_impl->monochrome ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return m_impl->monochrome ? 2 : -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX: return m_impl->dpiX;
    case LOGPIXELSY: return m_impl->dpiY;
    case PHYSICALWIDTH: return m_bPrinting ? surface.width() : 0;
    case PHYSICALHEIGHT: return m_bPrinting ? surface.height() : 0;
    default: return 0;
    }
}

// ---- the image context ----

CImageDC::CImageDC(int width, int height, COLORREF background, int dpi)
{
    CreateImageSurface(width, height, background, dpi);
}

int CImageDC::GetWidth() const { return GetImpl() && GetImpl()->surface ? GetImpl()->surface->width() : 0; }
int CImageDC::GetHeight() const { return GetImpl() && GetImpl()->surface ? GetImpl()->surface->height() : 0; }

COLORREF CImageDC::GetDevicePixel(int x, int y) const
{
    const QImage* image = GetImpl() ? GetImpl()->surface.get() : nullptr;
    if (!image || !image->rect().contains(x, y))
        return CLR_INVALID;
    return FromQRgb(image->pixel(x, y));
}

BOOL CImageDC::SaveAsPng(LPCTSTR path) const
{
    const QImage* image = GetImpl() ? GetImpl()->surface.get() : nullptr;
    return image && path && image->save(QString::fromUtf8(path), "PNG");
}

// ---- Win32 forms ----

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    CDC* context = CDC::FromHandle(dc);
    return context ? context->SelectObject(object) : nullptr;
}

int GetDeviceCaps(HDC dc, int index)
{
    const CDC* context = CDC::FromHandle(dc);
    return context ? context->GetDeviceCaps(index) : 0;
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count)
{
    return ConvertPoints(dc, points, count, static_cast<void (CDC::*)(LPPOINT, int) const>(&CDC::LPtoDP));
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count)
{
    return ConvertPoints(dc, points, count, static_cast<void (CDC::*)(LPPOINT, int) const>(&CDC::DPtoLP));
}
