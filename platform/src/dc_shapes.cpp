// Lines, shapes, fills and pixel transfers of a device context.
#include "platform/dc.h"

#include "dc_qt.h"

#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform::gdi;

namespace {

// Carries out a device context's drawing calls by mapping logical coordinates to device pixels and
// then choosing a path. Lines and shapes are drawn straight into the surface when the drawing mode
// allows plain copying, and otherwise go through the shape raster, which combines each pixel with
// what is below. Fills and transfers walk the visible rectangles of the target; a transfer first
// takes its source pixels, then tries a plain copy, then the common operations without a pattern,
// and at last the general per-pixel combination. Clipping is applied where pixels are written, so
// callers pass unclipped areas.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kColourBits = 0x00FFFFFFu;

// The count must not be negative, because it is converted to an unsigned size; the public methods
// check it first.
std::vector<QPoint> ToDevicePoints(const CDC::Impl& impl, const POINT* points, int count)
{
    std::vector<QPoint> device;
    device.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        device.push_back(impl.ToDevice(points[i]));
    return device;
}

// The box of the points grown by margin, held within half the int range so that its size fits
// an int; the raster limits it to the visible area anyway.
constexpr long long kBoundsLimit = (1 << 30) - 1;

QRect BoundsOf(const std::vector<QPoint>& points, long long margin)
{
    constexpr long long kLimit = kBoundsLimit;
    // The limits start inside out, so the first point sets all four. The margin is applied in the
    // wide type and only the result is held, so points near the int limits do not overflow.
    long long left = kLimit, top = kLimit, right = -kLimit, bottom = -kLimit;
    for (const QPoint& p : points) {
        left = std::min<long long>(left, p.x());
        top = std::min<long long>(top, p.y());
        right = std::max<long long>(right, p.x());
        bottom = std::max<long long>(bottom, p.y());
    }
    const auto held = [](long long v) { return static_cast<int>(std::clamp(v, -kBoundsLimit, kBoundsLimit)); };
    if (points.empty())
        return QRect();
    // Both corners are inclusive: points (10, 10) and (20, 30) with margin 2 give columns 8..22
    // and rows 8..32. At the limits the width is 2 * (2^30 - 1) + 1, exactly the largest int.
    return QRect(QPoint(held(left - margin), held(top - margin)), QPoint(held(right + margin), held(bottom + margin)));
}

// A path through the centres of the pixels at the points.
QPainterPath CentreLine(const std::vector<QPoint>& points, bool closed)
{
    QPainterPath path;
    if (points.empty())
        return path;
    // Device points name pixels by their top left corner; the half pixel moves the line to the
    // centre, so that a wide stroke lies evenly around the pixel.
    path.moveTo(QPointF(points.front()) + QPointF(0.5, 0.5));
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(QPointF(points[i]) + QPointF(0.5, 0.5));
    // Closing the subpath, rather than adding a line back to the start, gives the stroke a join at
    // that corner instead of two ends.
    if (closed)
        path.closeSubpath();
    return path;
}

// The line a pen follows around a box: through the centres of the edge pixels, or, for an
// inside-frame pen, far enough in for the whole pen width to stay inside the box.
QRectF OutlineBox(const QRect& box, int penWidth, bool insideFrame)
{
    if (insideFrame && penWidth > 1 && box.width() > penWidth && box.height() > penWidth) {
        // With a box 20 wide and a pen of 4, the line runs from 2 to 18 and the stroke covers 0 to
        // 20. A box no larger than the pen has no room for this and takes the edge-pixel line
        // below.
        const double half = penWidth / 2.0;
        return QRectF(box).adjusted(half, half, -half, -half);
    }
    return QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
}

bool IsInsideFrame(const CDC::Impl& impl)
{
    const ObjectData* pen = impl.state.pen.data.get();
    return pen && (pen->pen.lopnStyle & PS_STYLE_MASK) == PS_INSIDEFRAME;
}

void DrawPolyline(CDC::Impl& impl, const std::vector<QPoint>& points, bool closed)
{
    const int width = PenDeviceWidth(impl);
    // A null pen draws nothing, and a single point makes no line.
    if (width == 0 || points.size() < 2)
        return;
    if (DrawsByCopy(impl)) {
        CopyDrawing copy(impl);
        if (width == 1)
            copy.ThinPolyline(points, closed);
        else
            copy.WidePath(CentreLine(points, closed), width, true);
        return;
    }
    // A wide stroke reaches half its width beyond the points; two more pixels leave room for
    // rounding. A pen of 5 gives a margin of 4.
    ShapeRaster raster(impl, BoundsOf(points, width / 2 + 2));
    if (width == 1)
        raster.AddThinPolyline(points, closed);
    else
        raster.AddWidePath(CentreLine(points, closed), width, true);
    raster.Draw();
}

bool IsHollow(const CDC::Impl& impl) { return BrushSampler(impl.state.brush.data.get(), impl.state).IsHollow(); }

// A box shape (rectangle, ellipse, rounded rectangle): its fill area and the outline that
// follows it, drawn in one pass.
template <typename MakePath>
void DrawBoxShape(CDC::Impl& impl, const QRect& box, MakePath makePath, bool outlineIsRectangle)
{
    // Box shapes keep right and bottom exclusive, so a box without width or height holds no pixel
    // and not even an outline is drawn.
    if (box.width() < 1 || box.height() < 1)
        return;
    const int width = PenDeviceWidth(impl);
    const bool hollow = IsHollow(impl);
    // These are the last pixels inside the box, not its exclusive edges: a box at 10 with width 5
    // has corners at columns 10 and 14, while its fill path spans 10 to 15.
    const std::vector<QPoint> corners{box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    // A thin curved outline is found from the fill's pixels, which only the raster keeps.
    const bool thinCurve = width == 1 && !outlineIsRectangle;
    if (DrawsByCopy(impl) && !thinCurve && CopyKeepsThinOutline(impl, !hollow)) {
        CopyDrawing copy(impl);
        // Fill before outline: in copy drawing the later pixels replace the earlier ones, so the
        // reverse order would paint over the pen.
        if (!hollow && outlineIsRectangle)
            copy.FillRect(box);
        else if (!hollow)
            copy.FillPath(makePath(QRectF(box)), Qt::WindingFill);
        if (width == 1)
            copy.ThinPolyline(corners, true);
        else if (width > 1)
            copy.WidePath(makePath(OutlineBox(box, width, IsInsideFrame(impl))), width, true);
        return;
    }
    // Only two opposite corners are needed for the bounds. The pen's line runs inside the box, so
    // a margin of the full width holds the half that may stick out.
    ShapeRaster raster(impl, BoundsOf({box.topLeft(), box.bottomRight()}, width));
    if (raster.IsEmpty())
        return;
    // This covers hollow brushes too: the area is needed to find the outline even when its inside
    // is not painted.
    if (thinCurve) {
        raster.DrawThinOutlinedArea(makePath(QRectF(box)), Qt::WindingFill);
        return;
    }
    // A hollow fill is left out here, which saves computing its coverage.
    if (!hollow)
        raster.SetFill(makePath(QRectF(box)), Qt::WindingFill);
    if (width == 1)
        raster.AddThinPolyline(corners, true);
    else if (width > 1)
        raster.AddWidePath(makePath(OutlineBox(box, width, IsInsideFrame(impl))), width, true);
    raster.Draw();
}

// Calls visit(x, y, pixel) for every visible pixel of area.
template <typename Visit>
void ForEachVisiblePixel(CDC::Impl& impl, const QRect& area, Visit visit)
{
    // The visitor receives the surface pixel by reference and changes it in place. Without a
    // surface there is nothing to visit.
    if (!impl.surface)
        return;
    const SurfaceRows rows(*impl.surface);
    impl.ForEachVisibleRect(area, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            QRgb* line = rows[y];
            for (int x = rect.left(); x <= rect.right(); ++x)
                visit(x, y, line[x]);
        }
    });
}

// Fills ignore the drawing mode: on a colour surface they are plain copies.
void FillDeviceRect(CDC::Impl& impl, const QRect& area, const ObjectData* brush)
{
    if (IsColourSurface(impl)) {
        CopyDrawing(impl).FillRect(area, brush);
        return;
    }
    // On a monochrome surface the brush colour of each pixel is reduced to black or white. A pixel
    // for which the brush gives no colour keeps its value.
    const BrushSampler sampler(brush, impl.state);
    ForEachVisiblePixel(impl, area, [&](int x, int y, QRgb& pixel) {
        QRgb colour = 0;
        if (sampler.ColourAt(x, y, colour))
            pixel = ResultPixel(impl, colour, pixel, R2_COPYPEN);
    });
}

// A transfer that only copies pixels between colour surfaces, one for one.
// The pixels of a transfer's source, read as QImage::pixel reads them from rows held once: in
// place on another surface, from a copy when the transfer stays within one surface (it must
// read what was there before it wrote) or the rectangle leaves the source's surface.
class SourcePixels
{
public:
    // False when the copy cannot be made (a damaged size asks for more than memory holds).
    bool Take(const QImage& surface, const QRect& rect, bool sameSurface)
    {
        // Rows are later read without any bounds check, so reading in place requires the rectangle
        // to lie wholly within the surface. It also requires a 32-bit format, as the rows are read
        // as 32-bit pixels.
        const bool inPlace = !sameSurface && surface.rect().contains(rect) &&
                             (surface.format() == QImage::Format_RGB32 || surface.format() == QImage::Format_ARGB32);
        if (inPlace) {
            Read(surface, rect.topLeft(), rect.size());
            return true;
        }
        // The part of the rectangle outside the surface is filled with zero pixels by the copy, so
        // the result always has the rectangle's size.
        m_copy = surface.copy(rect);
        if (m_copy.isNull())
            return false;
        if (m_copy.format() != QImage::Format_RGB32 && m_copy.format() != QImage::Format_ARGB32)
            m_copy = m_copy.convertToFormat(QImage::Format_ARGB32);
        Read(m_copy, QPoint(0, 0), m_copy.size());
        return true;
    }
    QSize Size() const { return m_size; }
    // The top byte of an RGB32 pixel carries no meaning, so it is set to opaque here; for ARGB32
    // the added value is 0 and the pixel's own alpha stays.
    QRgb At(int x, int y) const { return Row(y)[x] | m_alpha; }
    const QRgb* Row(int y) const
    {
        // Rows and columns count from the rectangle's top left. Code that reads through this
        // pointer has to add Alpha itself when it needs the top byte.
        return reinterpret_cast<const QRgb*>(m_bits + static_cast<std::ptrdiff_t>(y) * m_stride) + m_left;
    }
    QRgb Alpha() const { return m_alpha; }

private:
    // Keeps only a pointer into the image. When that is another context's surface, the surface
    // must stay alive and unchanged until the transfer ends.
    void Read(const QImage& image, QPoint origin, QSize size)
    {
        m_stride = image.bytesPerLine();
        m_bits = image.constBits() + static_cast<std::ptrdiff_t>(origin.y()) * m_stride;
        m_left = origin.x();
        m_size = size;
        m_alpha = image.format() == QImage::Format_RGB32 ? kOpaque : 0;
    }

    QImage m_copy;
    const uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_left = 0;
    QSize m_size;
    QRgb m_alpha = 0;
};

// Visits each visible destination pixel of a transfer that takes a source pixel, row by row,
// as visit(source pixel, destination pixel).
template <typename Visit>
void ForEachMappedPixel(CDC::Impl& impl, const QRect& target, const SourcePixels& source,
                        const std::vector<int>& columns, const std::vector<int>& rows, Visit visit)
{
    if (!impl.surface)
        return;
    const SurfaceRows surface(*impl.surface);
    impl.ForEachVisibleRect(target, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // The index tables are counted from the target's corner, not from the visible
            // rectangle, so a clipped transfer takes the same source pixels as an unclipped one.
            // They need one entry for each target row and column.
            const int sy = rows[static_cast<std::size_t>(y - target.top())];
            // A row without a source is skipped as a whole, leaving the destination as it was.
            if (sy < 0)
                continue;
            const QRgb* from = source.Row(sy);
            QRgb* to = surface[y];
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const int sx = columns[static_cast<std::size_t>(x - target.left())];
                if (sx >= 0)
                    visit(from[sx], to[x]);
            }
        }
    });
}

// Transfers whose raster operation combines only source and destination by one bit operation,
// row by row: the general path asks for a pattern and the drawing mode at every pixel. map
// turns a source pixel into the colour the destination takes it as; finish writes the result
// as the destination's kind of surface keeps it.
template <typename Combine, typename Map, typename Finish>
void TransferRows(CDC::Impl& impl, const QRect& target, const SourcePixels& source, const std::vector<int>& columns,
                  const std::vector<int>& rows, Combine combine, Map map, Finish finish)
{
    const QRgb alpha = source.Alpha();
    ForEachMappedPixel(impl, target, source, columns, rows, [&](QRgb from, QRgb& to) {
        // The source is mapped before it is combined. Combining can spoil the alpha: the exclusive
        // or of two opaque pixels has alpha 0. The top byte is therefore cleared and set again
        // before finish sees the result.
        to = finish((combine(map(from | alpha), to) & kColourBits) | kOpaque);
    });
}

// The bit operation of the common raster operations that use no pattern; false for the others.
template <typename Map, typename Finish>
bool TransferPlain(CDC::Impl& impl, DWORD rop, const QRect& target, const SourcePixels& source,
                   const std::vector<int>& columns, const std::vector<int>& rows, Map map, Finish finish)
{
    // The full operation value is compared, so one that carries further flags is not recognised
    // here and takes the general path. A false answer means that nothing has been written yet, and
    // the caller may go on with another method.
    switch (rop) {
    case SRCCOPY:
        TransferRows(impl, target, source, columns, rows, [](QRgb s, QRgb) { return s; }, map, finish);
        return true;
    case SRCAND:
        TransferRows(impl, target, source, columns, rows, [](QRgb s, QRgb d) { return s & d; }, map, finish);
        return true;
    case SRCPAINT:
        TransferRows(impl, target, source, columns, rows, [](QRgb s, QRgb d) { return s | d; }, map, finish);
        return true;
    case SRCINVERT:
        TransferRows(impl, target, source, columns, rows, [](QRgb s, QRgb d) { return s ^ d; }, map, finish);
        return true;
    default:
        return false;
    }
}

// A transfer without a pattern through TransferPlain, with the source taken as the destination
// takes it (a monochrome source in the text and background colours, a colour source against its
// background colour) and the result kept as the destination keeps it.
bool TransferWithoutPattern(CDC::Impl& impl, DWORD rop, const QRect& target, const SourcePixels& source,
                            const std::vector<int>& columns, const std::vector<int>& rows, bool monoToColour,
                            bool colourToMono, QRgb text, QRgb background, QRgb sourceBackground)
{
    const auto asColour = [](QRgb c) { return c; };
    // The colour is passed as the destination as well only to fill the parameter; copy mode does
    // not read it.
    const auto asMonochrome = [&impl](QRgb c) { return ResultPixel(impl, c, c, R2_COPYPEN); };
    if (monoToColour)
        return TransferPlain(impl, rop, target, source, columns, rows,
                             [text, background](QRgb s) { return (s & kColourBits) ? background : text; }, asColour);
    if (colourToMono)
        return TransferPlain(impl, rop, target, source, columns, rows,
                             [sourceBackground](QRgb s) {
                                 // Only the colour bits are compared, so a difference in alpha
                                 // cannot keep a background pixel from turning white.
                                 return (s & kColourBits) == (sourceBackground & kColourBits) ? kWhite : kBlack;
                             },
                             asMonochrome);
    const auto asItIs = [](QRgb s) { return s; };
    // Source and destination are of the same kind here, so the pixels are combined unmapped and
    // only a monochrome result is reduced again.
    return impl.monochrome ? TransferPlain(impl, rop, target, source, columns, rows, asItIs, asMonochrome)
                           : TransferPlain(impl, rop, target, source, columns, rows, asItIs, asColour);
}

bool IsPlainCopy(const CDC::Impl& impl, const CDC::Impl* from, DWORD rop, const QRect& sourceRect, const QRect& target)
{
    // The order of the tests matters: SRCCOPY reads a source, and StretchBlt has already refused a
    // missing source or surface for such operations, so the surface can be followed here. Equal
    // sizes mean that no scaling tables are needed.
    return rop == SRCCOPY && from && !from->monochrome && from->surface->depth() == 32 && IsColourSurface(impl) &&
           sourceRect.size() == target.size();
}

// Copies source (the pixels of a rectangle the size of target) onto the visible part of target.
void CopyPixels(CDC::Impl& impl, const SourcePixels& source, const QRect& target)
{
    const SurfaceRows rows(*impl.surface);
    impl.ForEachVisibleRect(target, [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Skips the source pixels that belong to the clipped part: with the target at column
            // 100 and a visible rectangle from 130, reading starts at source column 30.
            const QRgb* from = source.Row(y - target.top()) + (rect.left() - target.left());
            QRgb* to = rows[y] + rect.left();
            for (int i = 0; i < rect.width(); ++i)
                to[i] = from[i] | kOpaque;
        }
    });
}

// A transparent copy in one pass over the destination: the key test stands in for the mask and
// the two raster operations that such a copy otherwise takes. A monochrome source stands for the
// destination's text and background colours, as in StretchBlt.
void TransferKeyed(CDC::Impl& impl, const QRect& target, const SourcePixels& source, const std::vector<int>& columns,
                   const std::vector<int>& rows, QRgb key, bool monoToColour)
{
    const QRgb text = ToQRgb(impl.state.textColour) & kColourBits;
    const QRgb background = ToQRgb(impl.state.bkColour) & kColourBits;
    // The alpha is removed from the key as well as from the pixels, so the comparison depends on
    // colour alone.
    key &= kColourBits;
    ForEachMappedPixel(impl, target, source, columns, rows, [&](QRgb from, QRgb& to) {
        QRgb s = from & kColourBits;
        // The mapping comes before the key test, so for a monochrome source the key is compared
        // with the destination's text or background colour.
        if (monoToColour)
            s = s ? background : text;
        // Pixels equal to the key are passed over and the destination shows through. Source pixels
        // are picked rather than blended when scaling, so no mixed colours arise around the key.
        if (s != key)
            to = impl.monochrome ? ResultPixel(impl, s, s, R2_COPYPEN) : (s | kOpaque);
    });
}

bool UsesSource(DWORD rop)
{
    const unsigned code = (rop >> 16) & 0xFF;
    // Table entries for a source bit of 0 sit at 0x33, and those for 1 sit two places higher. If
    // both halves agree, the source has no influence. SRCCOPY, 0xCC, gives 0x33 against 0x00 and
    // needs a source; PATCOPY, 0xF0, gives 0x30 twice and does not.
    return ((code >> 2) & 0x33) != (code & 0x33);
}

bool UsesPattern(DWORD rop)
{
    const unsigned code = (rop >> 16) & 0xFF;
    // The high four entries are for a pattern bit of 1 and the low four for 0. PATCOPY, 0xF0, has
    // 15 against 0 and needs the pattern; SRCCOPY, 0xCC, has 12 twice and does not.
    return (code >> 4) != (code & 0x0F);
}

// Where the target's columns (or rows) take their source pixels: the source pixel under each
// target pixel's centre, -1 where that lies outside the source's pixels. Worked out once per
// transfer rather than once per pixel.
std::vector<int> SourceIndexes(int targetLength, int sourceLength, int available)
{
    std::vector<int> indexes(static_cast<std::size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) {
        // Stretching 2 source pixels over 4 takes 0, 0, 1, 1; shrinking 4 onto 2 takes 1 and 3.
        // The half makes the sum a double, so the product does not overflow an int. The target
        // length must be above zero, which callers ensure by leaving early for an empty target.
        const int index = static_cast<int>((i + 0.5) * sourceLength / targetLength);
        indexes[static_cast<std::size_t>(i)] = index >= 0 && index < available ? index : -1;
    }
    return indexes;
}

} // namespace

// ---- lines ----

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_impl)
        return CPoint();
    const CPoint previous(m_impl->state.current);
    // The position is kept in logical units, so a change of mapping before the next line moves
    // where that line starts on the device.
    m_impl->state.current = POINT{x, y};
    return previous;
}

CPoint CDC::GetCurrentPosition() const { return m_impl ? CPoint(m_impl->state.current) : CPoint(); }

BOOL CDC::LineTo(int x, int y)
{
    if (!m_impl)
        return FALSE;
    const POINT ends[2] = {m_impl->state.current, POINT{x, y}};
    DrawPolyline(*m_impl, ToDevicePoints(*m_impl, ends, 2), false);
    // The position moves on even when the pen is null and nothing was drawn. A thin line leaves
    // out its end point, so a following LineTo draws the shared pixel just once, which matters for
    // drawing modes that combine with the destination.
    m_impl->state.current = ends[1];
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!m_impl || !points || count < 2)
        return FALSE;
    // Unlike LineTo, this neither starts from the current position nor changes it.
    DrawPolyline(*m_impl, ToDevicePoints(*m_impl, points, count), false);
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count)
{
    // One start point and three points for each curve: 4, 7, 10 and so on. Any other count is
    // refused before anything is drawn.
    if (!m_impl || !points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    const std::vector<QPoint> device = ToDevicePoints(*m_impl, points, count);
    QPainterPath curve{QPointF(device[0])};
    // Each curve starts where the previous one ended, so only its two control points and its end
    // are read.
    for (int i = 1; i + 2 < count; i += 3)
        curve.cubicTo(QPointF(device[i]), QPointF(device[i + 1]), QPointF(device[i + 2]));
    std::vector<QPoint> flattened;
    for (const QPolygonF& polygon : curve.toSubpathPolygons()) {
        for (const QPointF& p : polygon) {
            const QPoint rounded = p.toPoint();
            // Short pieces of the flattened curve often round to the same pixel; dropping repeats
            // avoids segments of no length. If the whole curve falls on one pixel, a single point
            // remains and DrawPolyline draws nothing.
            if (flattened.empty() || flattened.back() != rounded)
                flattened.push_back(rounded);
        }
    }
    DrawPolyline(*m_impl, flattened, false);
    return TRUE;
}

// ---- shapes ----

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_impl)
        return FALSE;
    const QRect box = m_impl->ToDeviceRect(left, top, right, bottom);
    // The final true lets the shape be filled as a plain rectangle and outlined by its four
    // corners, without a curve's coverage.
    DrawBoxShape(*m_impl, box, [](const QRectF& r) { QPainterPath p; p.addRect(r); return p; }, true);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!m_impl)
        return FALSE;
    const QRect box = m_impl->ToDeviceRect(left, top, right, bottom);
    // The path maker is called with the box itself for the fill and with an inset box for a wide
    // pen, so the outline is an ellipse of its own and not a widened copy of the fill's edge.
    DrawBoxShape(*m_impl, box, [](const QRectF& r) { QPainterPath p; p.addEllipse(r); return p; }, false);
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    if (!m_impl)
        return FALSE;
    const QRect box = m_impl->ToDeviceRect(left, top, right, bottom);
    // The arguments are the full width and height of the corner ellipse, hence the halving: a
    // corner width of 20 at scale 2 gives a radius of 20 device pixels. The sign is ignored.
    const double radiusX = std::abs(cornerWidth) * m_impl->ScaleX() / 2.0;
    const double radiusY = std::abs(cornerHeight) * m_impl->ScaleY() / 2.0;
    DrawBoxShape(*m_impl, box, [=](const QRectF& r) {
        QPainterPath p;
        p.addRoundedRect(r, radiusX, radiusY);
        return p;
    }, false);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!m_impl || !points || count < 2)
        return FALSE;
    const std::vector<QPoint> device = ToDevicePoints(*m_impl, points, count);
    const int width = PenDeviceWidth(*m_impl);
    QPolygonF area;
    // The fill uses the points as they are, while the pen's line runs through pixel centres. A
    // square from 0 to 4 thus fills pixels 0..3, and its last column and row, at 4, come from the
    // outline.
    for (const QPoint& p : device)
        area << QPointF(p);
    QPainterPath fill;
    fill.addPolygon(area);
    fill.closeSubpath();
    // The two rules differ where the outline crosses itself: winding fills the middle of a
    // five-pointed star drawn in one stroke, odd-even leaves it empty.
    const Qt::FillRule rule = m_impl->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    if (DrawsByCopy(*m_impl) && CopyKeepsThinOutline(*m_impl, !IsHollow(*m_impl))) {
        CopyDrawing copy(*m_impl);
        // As for box shapes, the fill has to be drawn before the pen goes over its edge.
        copy.FillPath(fill, rule);
        if (width == 1)
            copy.ThinPolyline(device, true);
        else if (width > 1)
            copy.WidePath(CentreLine(device, true), width, true);
        return TRUE;
    }
    ShapeRaster raster(*m_impl, BoundsOf(device, width + 1));
    // No hollow test is needed on this path: the marks are set, but Draw does not write fill marks
    // for a hollow brush.
    raster.SetFill(fill, rule);
    if (width == 1)
        raster.AddThinPolyline(device, true);
    else if (width > 1)
        raster.AddWidePath(CentreLine(device, true), width, true);
    raster.Draw();
    return TRUE;
}

// ---- fills ----

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!m_impl || !rect || !brush)
        return;
    // The brush is looked up by its handle and held in a local while the fill reads it. If nothing
    // is found, nothing is drawn.
    const ObjectPtr data = FindObject(brush->m_hObject, OBJ_BRUSH);
    if (data)
        FillDeviceRect(*m_impl, m_impl->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom), data.get());
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    if (!m_impl || !rect)
        return;
    // The background colour stays changed after the call, so later opaque text gaps, hatches and
    // monochrome transfers use it. It is set even when the rectangle turns out to be clipped away.
    SetBkColor(colour);
    const QRgb solid = ToQRgb(colour);
    CDC::Impl& impl = *m_impl;
    const QRect area = impl.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (IsColourSurface(impl))
        CopyDrawing(impl).FillSolid(area, solid);
    else
        ForEachVisiblePixel(impl, area, [&](int, int, QRgb& pixel) { pixel = ResultPixel(impl, solid, pixel, R2_COPYPEN); });
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, colour);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush)
        return;
    // Reversed edges are put in order first, because the strips below step inwards from each side.
    const CRect r = CRect(rect).NormalizedRect();
    if (r.IsRectEmpty())
        return;
    // The strips are one logical unit thick, so their thickness on the device follows the mapping.
    // They overlap at the corners, which does no harm because fills copy their colour instead of
    // combining it.
    const CRect edges[4] = {{r.left, r.top, r.right, r.top + 1},
                            {r.left, r.bottom - 1, r.right, r.bottom},
                            {r.left, r.top, r.left + 1, r.bottom},
                            {r.right - 1, r.top, r.right, r.bottom}};
    for (const CRect& edge : edges)
        FillRect(&edge, brush);
}

void CDC::InvertRect(LPCRECT rect)
{
    if (!m_impl || !rect)
        return;
    CDC::Impl& impl = *m_impl;
    // R2_NOT reads only the destination, so the colour 0 has no effect. Inverting the same
    // rectangle twice brings the colours back.
    ForEachVisiblePixel(impl, impl.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom),
                        [&](int, int, QRgb& pixel) { pixel = ResultPixel(impl, 0, pixel, R2_NOT); });
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left strips stop one unit short, leaving the top right and bottom left corners
    // to the second colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // A negative size reaches back from the far edge, and the mapping puts the edges in order: for
    // x = 10 and cx = 5 the strip runs from 15 to 14 and covers column 14. As these are solid
    // fills, the background colour ends up as the second colour.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

// ---- pixel transfers ----

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    // Without a source, an operation that reads one is answered with FALSE, while pattern and
    // destination operations go through.
    return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    if (!m_impl)
        return FALSE;
    // StretchBlt decides whether this matters: an operation that does not read the source is still
    // carried out.
    if (!source || !source->m_impl)
        return StretchBlt(x, y, width, height, source, xSource, ySource, 0, 0, rop);
    // The same number of device pixels as the destination, taken at the source's origin.
    CSize size(width, height);
    // The size goes to device pixels here and back to the source's logical units, so both
    // rectangles cover equally many pixels. At destination scale 2 and source scale 1, a width of
    // 10 is 20 pixels and so 20 source units, and the copy needs no scaling.
    LPtoDP(&size);
    source->DPtoLP(&size);
    return StretchBlt(x, y, width, height, source, xSource, ySource, size.cx, size.cy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                     int sourceWidth, int sourceHeight, DWORD rop)
{
    if (!m_impl)
        return FALSE;
    CDC::Impl& impl = *m_impl;
    const bool needsSource = UsesSource(rop);
    const CDC::Impl* from = source ? source->m_impl.get() : nullptr;
    // A source that the operation does not read may be missing or have no surface, so this is
    // checked only when it is needed.
    if (needsSource && (!from || !from->surface))
        return FALSE;
    // The sums are made in the wide type, so a position and a size near the int limit cannot
    // overflow. An empty target counts as done, not as a failure.
    const QRect target = impl.ToDeviceRect(x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    if (target.isEmpty())
        return TRUE;

    SourcePixels sourcePixels;
    QRect sourceRect;
    if (needsSource) {
        sourceRect = from->ToDeviceRect(xSource, ySource, static_cast<long long>(xSource) + sourceWidth,
                                        static_cast<long long>(ySource) + sourceHeight);
        if (sourceRect.isEmpty())
            return TRUE;
        // Two contexts may share one surface, so the surfaces are compared rather than the
        // contexts. In that case the source is copied first, and overlapping areas do not read
        // pixels that were just written.
        if (!sourcePixels.Take(*from->surface, sourceRect, from->surface == impl.surface))
            return FALSE;
    }
    // The cheapest path is tried first, before the index tables are built.
    if (IsPlainCopy(impl, from, rop, sourceRect, target)) {
        CopyPixels(impl, sourcePixels, target);
        return TRUE;
    }
    const bool monoToColour = needsSource && from->monochrome && !impl.monochrome;
    const bool colourToMono = needsSource && !from->monochrome && impl.monochrome;
    const QRgb text = ToQRgb(impl.state.textColour);
    const QRgb background = ToQRgb(impl.state.bkColour);
    // An operation without a source may come with no source context, so the pointer is tested
    // here.
    const QRgb sourceBackground = from ? ToQRgb(from->state.bkColour) : 0;
    const BrushSampler pattern(impl.state.brush.data.get(), impl.state);
    const bool needsPattern = UsesPattern(rop);
    std::vector<int> columns, rows;
    if (needsSource) {
        columns = SourceIndexes(target.width(), sourceRect.width(), sourcePixels.Size().width());
        rows = SourceIndexes(target.height(), sourceRect.height(), sourcePixels.Size().height());
        // A false answer has left the surface untouched, so the general path below can start from
        // the same pixels.
        if (!needsPattern && TransferWithoutPattern(impl, rop, target, sourcePixels, columns, rows, monoToColour,
                                                    colourToMono, text, background, sourceBackground))
            return TRUE;
    }
    ForEachVisiblePixel(impl, target, [&](int dx, int dy, QRgb& pixel) {
        QRgb p = 0;
        // Where the brush gives no colour, as between the lines of a transparent hatch, the
        // destination pixel is kept whatever the source holds.
        if (needsPattern && !pattern.ColourAt(dx, dy, p))
            return;
        QRgb s = 0;
        if (needsSource) {
            const int sx = columns[static_cast<std::size_t>(dx - target.left())];
            const int sy = rows[static_cast<std::size_t>(dy - target.top())];
            if (sx < 0 || sy < 0)
                return;
            s = sourcePixels.At(sx, sy);
            if (monoToColour)
                s = (s & 0xFFFFFF) ? background : text;
            else if (colourToMono)
                s = ((s & 0xFFFFFF) == (sourceBackground & 0xFFFFFF)) ? kWhite : kBlack;
        }
        // The raster operation has already used the destination. Copy mode then only applies the
        // monochrome rule, so the context's own drawing mode plays no part in transfers.
        pixel = ResultPixel(impl, CombineRop3(rop, p, s, pixel), pixel, R2_COPYPEN);
    });
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                         int sourceWidth, int sourceHeight, UINT transparent)
{
    // Both surfaces are needed whatever the pixels hold, since the key is compared with the source
    // and the result goes to the destination.
    if (!m_impl || !m_impl->surface || !source || !source->m_impl || !source->m_impl->surface)
        return FALSE;
    CDC::Impl& impl = *m_impl;
    const CDC::Impl& from = *source->m_impl;
    const QRect target = impl.ToDeviceRect(x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    const QRect sourceRect = from.ToDeviceRect(xSource, ySource, static_cast<long long>(xSource) + sourceWidth,
                                               static_cast<long long>(ySource) + sourceHeight);
    if (target.isEmpty() || sourceRect.isEmpty())
        return TRUE;
    SourcePixels pixels;
    // A transfer within one surface works from a copy, for the same reason as in StretchBlt.
    if (!pixels.Take(*from.surface, sourceRect, from.surface == impl.surface))
        return FALSE;
    const std::vector<int> columns = SourceIndexes(target.width(), sourceRect.width(), pixels.Size().width());
    const std::vector<int> rows = SourceIndexes(target.height(), sourceRect.height(), pixels.Size().height());
    TransferKeyed(impl, target, pixels, columns, rows, ToQRgb(transparent), from.monochrome && !impl.monochrome);
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_impl || !m_impl->surface)
        return CLR_INVALID;
    const QPoint p = m_impl->ToDevice(POINT{x, y});
    // The clip region limits reading as well as writing: a pixel that exists on the surface but is
    // clipped away answers CLR_INVALID. The test also keeps the access below within the image.
    if (!m_impl->VisibleRegion().contains(p))
        return CLR_INVALID;
    return FromQRgb(m_impl->surface->pixel(p));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    if (!m_impl || !m_impl->surface)
        return CLR_INVALID;
    const QPoint p = m_impl->ToDevice(POINT{x, y});
    if (!m_impl->VisibleRegion().contains(p))
        return CLR_INVALID;
    // Copy mode is passed explicitly, so the context's drawing mode is not applied.
    WritePixel(*m_impl, p.x(), p.y(), ToQRgb(colour), R2_COPYPEN);
    // The pixel is read back, so the answer is the colour actually stored: on a monochrome
    // surface, black or white rather than the one asked for.
    return FromQRgb(m_impl->surface->pixel(p));
}
