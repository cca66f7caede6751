// Regions: sets of device pixels built from rectangles, ellipses, polygons or rectangle lists,
// and combined with one another. They serve as clip regions of device contexts.
#include "platform/gdiobjects.h"

#include "gdi_qt.h"

#include <QtGui/QPolygon>

#include <algorithm>
#include <cstring>

using namespace platform::gdi;

namespace {

// Tells callers the shape of a result from the number of rectangles Qt splits it into, so an L
// shape, which takes two, counts as complex.
int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The pixels of a rectangle whose right and bottom edges are exclusive, edges in any order.
QRect ToQRect(int left, int top, int right, int bottom)
{
    // The edges are sorted before the size is taken, so width and height never come out negative:
    // (10, 5, 2, 8) gives x 2, y 5 and a size of 8 by 3.
    const int x0 = std::min(left, right);
    const int y0 = std::min(top, bottom);
    return QRect(x0, y0, std::max(left, right) - x0, std::max(top, bottom) - y0);
}

// Null also stands for a live handle of another type, such as a pen, so one test is enough before
// a caller touches the region.
ObjectPtr RegionData(HGDIOBJ handle) { return FindObject(handle, OBJ_REGION); }

HRGN AddRegion(const QRegion& region)
{
    auto data = std::make_shared<ObjectData>();
    data->type = OBJ_REGION;
    data->region = region;
    return AddObject(std::move(data));
}

// CombineRgn settles RGN_COPY before calling, since a copy needs no second operand.
QRegion Combined(const QRegion& a, const QRegion& b, int mode)
{
    switch (mode) {
    case RGN_AND: return a.intersected(b);
    case RGN_OR: return a.united(b);
    case RGN_XOR: return a.xored(b);
    case RGN_DIFF: return a.subtracted(b);
    default: return a;
    }
}

} // namespace

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    // The :: is needed: without it the name would find this member again instead of the global
    // function.
    return AttachCreated(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return AttachCreated(AddRegion(QRegion(ToQRect(left, top, right, bottom), QRegion::Ellipse)));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    constexpr int kWinding = 2;
    // The rule matters where edges cross: the middle of a five-pointed star is filled by winding
    // and left open by odd-even. Modes other than winding fall to odd-even.
    const Qt::FillRule rule = fillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill;
    return AttachCreated(AddRegion(QRegion(polygon, rule)));
}

BOOL CRgn::CreateFromData(const void* transform, int size, const RGNDATA* data)
{
    constexpr int kHeaderSize = static_cast<int>(sizeof(RGNDATAHEADER));
    constexpr int kRectSize = static_cast<int>(sizeof(RECT));
    // A transform is refused, not ignored. The size is tested ahead of iType because the header
    // may be read only once it is known to fit.
    if (transform || !data || size < kHeaderSize || data->rdh.iType != RDH_RECTANGLES)
        return FALSE;
    // The stated count must fit the caller's size before the loop reads by it. With a 32-byte
    // header and 16-byte rectangles, a size of 70 has room for (70 - 32) / 16 = 2.
    if (data->rdh.nCount > static_cast<DWORD>((size - kHeaderSize) / kRectSize))
        return FALSE;
    QRegion region;
    const char* rects = reinterpret_cast<const char*>(data) + kHeaderSize;
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        RECT r;
        std::memcpy(&r, rects + static_cast<std::size_t>(i) * kRectSize, sizeof r);
        // Empty or reversed rectangles are skipped here, not sorted as ToQRect would do.
        if (r.right > r.left && r.bottom > r.top)
            region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    return AttachCreated(AddRegion(region));
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    // Unlike CreateRectRgn, reversed edges give an empty region here. An existing region is
    // changed in place and so keeps its handle; without one, a new object is attached.
    const QRegion region = (right > left && bottom > top) ? QRegion(ToQRect(left, top, right, bottom)) : QRegion();
    if (const ObjectPtr data = RegionData(m_hObject))
        data->region = region;
    else
        AttachCreated(AddRegion(region));
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // A wrapper with no handle first gets an empty region, because the global function needs a
    // live destination to write to.
    if (!m_hObject && !CreateRectRgn(0, 0, 0, 0))
        return RGN_ERROR;
    return ::CombineRgn(m_hObject, a ? a->m_hObject : nullptr, b ? b->m_hObject : nullptr, mode);
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    const ObjectPtr mine = RegionData(m_hObject);
    const ObjectPtr theirs = other ? RegionData(other->m_hObject) : nullptr;
    return mine && theirs && mine->region == theirs->region;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    const ObjectPtr data = RegionData(m_hObject);
    if (!data)
        return RGN_ERROR;
    data->region.translate(dx, dy);
    return RegionKind(data->region);
}

int CRgn::GetRgnBox(LPRECT box) const
{
    const ObjectPtr data = RegionData(m_hObject);
    if (!data || !box)
        return RGN_ERROR;
    // QRect's right and bottom name the last pixel inside, so 1 is added for exclusive edges: x 10
    // with width 5 has right() 14 and reports 15. An empty region gives an all-zero box.
    const QRect bounds = data->region.boundingRect();
    *box = bounds.isEmpty() ? RECT{} : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    return RegionKind(data->region);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    const ObjectPtr data = RegionData(m_hObject);
    return data && data->region.contains(QPoint(x, y));
}

// Any overlap is enough; the rectangle need not lie wholly inside. An empty or reversed one is
// turned away before ToQRect could sort it into a real area.
BOOL CRgn::RectInRegion(LPCRECT rect) const
{
    const ObjectPtr data = RegionData(m_hObject);
    if (!data || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    return data->region.intersects(ToQRect(rect->left, rect->top, rect->right, rect->bottom));
}

// Meant to be called twice: with null data it answers the bytes needed, then it fills a buffer of
// at least that size. A buffer that is too small is left untouched and 0 is returned.
int CRgn::GetRegionData(LPRGNDATA data, int size) const
{
    const ObjectPtr region = RegionData(m_hObject);
    if (!region)
        return 0;
    const int count = region->region.rectCount();
    const int needed = static_cast<int>(sizeof(RGNDATAHEADER) + sizeof(RECT) * static_cast<std::size_t>(count));
    if (!data)
        return needed;
    if (size < needed)
        return 0;
    RGNDATAHEADER header;
    header.nCount = static_cast<DWORD>(count);
    header.nRgnSize = static_cast<DWORD>(sizeof(RECT) * static_cast<std::size_t>(count));
    GetRgnBox(&header.rcBound);
    std::memcpy(static_cast<void*>(data), &header, sizeof header);
    char* out = reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER);
    for (const QRect& r : region->region) {
        const RECT rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        std::memcpy(out, &rect, sizeof rect);
        out += sizeof rect;
    }
    return needed;
}

CRgn* CRgn::FromHandle(HRGN handle)
{
    // The type is checked first, as the cast to CRgn is valid only for a region's wrapper.
    return RegionData(handle) ? static_cast<CRgn*>(WrapperOf(handle)) : nullptr;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    const bool empty = right == left || bottom == top;
    return AddRegion(empty ? QRegion() : QRegion(ToQRect(left, top, right, bottom)));
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    const ObjectPtr target = RegionData(destination);
    const ObjectPtr first = RegionData(a);
    const ObjectPtr second = RegionData(b);
    if (!target || !first || (mode != RGN_COPY && !second) || mode < RGN_AND || mode > RGN_COPY)
        return RGN_ERROR;
    // The result is worked out in full before it is assigned, so the destination may also be one
    // of the sources.
    target->region = mode == RGN_COPY ? first->region : Combined(first->region, second->region, mode);
    return RegionKind(target->region);
}
