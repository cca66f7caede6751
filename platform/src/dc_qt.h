// The platform's private side of a device context: its drawing state, its surface, and the
// raster work shared by the drawing operations.
#pragma once

#include "platform/dc.h"

#include "gdi_qt.h"

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

#include <optional>
#include <vector>

namespace platform::gdi {

struct Selected
{
    HGDIOBJ handle = nullptr;
    ObjectPtr data;
};

// Everything SaveDC keeps and RestoreDC brings back.
struct DcState
{
    Selected pen;
    Selected brush;
    Selected font;
    Selected bitmap;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    UINT textAlign = 0;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    POINT windowOrg;
    SIZE windowExt{1, 1};
    POINT viewportOrg;
    SIZE viewportExt{1, 1};
    POINT current;
    std::optional<QRegion> clip;   // device units; none: the whole surface
};

// Makes an image the surface of a device context (a window's back buffer, a printer page).
void AttachSurface(CDC& dc, std::shared_ptr<QImage> surface, int dpi);
QImage* SurfaceOf(const CDC& dc);

// The Qt font for the context's current font, sized in device pixels.
QFont CurrentQFont(const CDC::Impl& impl);

} // namespace platform::gdi

struct CDC::Impl
{
    CDC* owner = nullptr;
    platform::gdi::DcState state;
    std::vector<platform::gdi::DcState> saved;
    std::shared_ptr<QImage> surface;     // null for an information context
    bool monochrome = false;             // the surface is a monochrome bitmap
    bool memory = false;                 // draws into the bitmap selected into it
    int dpiX = 96;
    int dpiY = 96;
    SIZE resolution{0, 0};               // pixels of an information context's device
    std::vector<HGDIOBJ> ownedBitmaps;   // deleted with the context
    HGDIOBJ palette = nullptr;           // the palette selected last (only recorded)

    // Mapping of single values and points.
    QPoint ToDevice(POINT p) const;
    POINT ToLogical(QPoint p) const;
    // Device units per logical unit, per axis (absolute).
    double ScaleX() const;
    double ScaleY() const;
    // A logical rectangle in device pixels, edges in order (right and bottom exclusive), held
    // within half the int range so that its width and height fit an int. The edges are wide
    // so that a caller's sum of a position and a size cannot overflow.
    QRect ToDeviceRect(long long left, long long top, long long right, long long bottom) const;

    QRect SurfaceRect() const;
    // The visible device area: the surface limited by the clip region.
    QRegion VisibleRegion() const;
    // Calls visit with each rectangle of the visible device area that lies within area. A clip
    // region of one rectangle (the usual case) builds no region.
    template <typename Visit>
    void ForEachVisibleRect(const QRect& area, Visit visit) const
    {
        const QRect within = area & SurfaceRect();
        if (within.isEmpty())
            return;
        if (!state.clip || state.clip->rectCount() <= 1) {
            const QRect visible = state.clip ? within & state.clip->boundingRect() : within;
            if (!visible.isEmpty())
                visit(visible);
            return;
        }
        for (const QRect& rect : state.clip->intersected(within))
            visit(rect);
    }
};

namespace platform::gdi {

// The alpha bits of an opaque 32-bit surface pixel.
constexpr QRgb kOpaque = 0xFF000000u;

// The rows of a 32-bit surface, taken once per operation: QImage::scanLine checks the image
// for sharing on every call.
class SurfaceRows
{
public:
    explicit SurfaceRows(QImage& image) : m_bits(image.bits()), m_stride(image.bytesPerLine()) {}
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(m_bits + static_cast<std::ptrdiff_t>(y) * m_stride); }

private:
    uchar* m_bits;
    qsizetype m_stride;
};

// Whether a device pixel is visible: inside the surface and the clip region. A clip region of
// one rectangle is tested without the region.
class PixelClip
{
public:
    explicit PixelClip(const CDC::Impl& impl);
    bool Contains(int x, int y) const
    {
        const bool inBox = x >= m_box.left() && x <= m_box.right() && y >= m_box.top() && y <= m_box.bottom();
        return inBox && (!m_region || m_region->contains(QPoint(x, y)));
    }
    // Whether the point is visible with no region to ask: a line between two such points is
    // visible throughout.
    bool ContainsWithoutRegion(QPoint point) const { return !m_region && m_box.contains(point); }
    const QRect& Box() const { return m_box; }

private:
    QRect m_box;
    const QRegion* m_region = nullptr;
};

// Binary and ternary raster operations on 24-bit colours.
QRgb CombineRop2(int rop2, QRgb pen, QRgb destination);
QRgb CombineRop3(DWORD rop, QRgb pattern, QRgb source, QRgb destination);

// The colour a brush gives at a device pixel; false where it leaves the pixel alone (the
// background of a hatch when the background mode is TRANSPARENT, or a hollow brush).
class BrushSampler
{
public:
    BrushSampler(const ObjectData* brush, const DcState& state);
    bool IsHollow() const { return m_hollow; }
    bool ColourAt(int x, int y, QRgb& colour) const;

private:
    const ObjectData* m_brush;
    bool m_hollow = true;
    bool m_opaque = true;
    QRgb m_colour = 0;
    QRgb m_text = 0;
    QRgb m_background = 0;
};

// One primitive's pixels, drawn in a single pass so that overlapping parts (outline and
// fill) touch each pixel once: pen pixels, pen-gap pixels of styled pens, fill pixels.
class ShapeRaster
{
public:
    ShapeRaster(CDC::Impl& impl, const QRect& bounds);
    bool IsEmpty() const { return m_box.isEmpty(); }

    // A thin-pen polyline through device points; each segment leaves out its end point,
    // except that a closed figure comes back to its start.
    void AddThinPolyline(const std::vector<QPoint>& points, bool closed);
    // A wide pen: the pixels whose centres lie inside the stroked path.
    void AddWidePath(const QPainterPath& centreLine, double width, bool roundEnds);
    void SetFill(const QPainterPath& area, Qt::FillRule rule);
    // Writes the pixels: pen, then gaps in the background colour (OPAQUE only), then fill.
    void Draw();
    // Draws area filled, with a thin-pen outline on the fill pixels next to a pixel outside
    // it (the outline of a curved shape), in one pass over the covered pixels and without the
    // marks.
    void DrawThinOutlinedArea(const QPainterPath& area, Qt::FillRule rule);

private:
    enum : uchar { None = 0, Fill = 1, Gap = 2, Pen = 3 };
    struct KindColours;
    void NeedMarks();
    void Mark(int x, int y, uchar kind);
    // Calls write(line, x, y, kind) for every visible pixel of the box with its mark.
    template <typename Write>
    void ForEachVisibleMark(Write write);
    // Calls write(line, left, right, y, kind) for the visible stretches of pixels that mask
    // covers, left to right inclusive: Pen where a neighbour is not covered, else Fill.
    template <typename Write>
    void ForEachOutlinedStretch(const QImage& mask, Write write);
    // Writes the colour of a kind of mark at (x, y) of line through the drawing mode.
    void WriteKind(QRgb* line, int x, int y, uchar kind, const KindColours& kinds, const BrushSampler& brush) const;
    // Marks the pixels whose centres lie inside area, where nothing stronger is marked.
    void MarkCovered(const QPainterPath& area, Qt::FillRule rule, uchar kind);
    bool InBox(int x, int y) const
    {
        return x >= m_box.left() && x <= m_box.right() && y >= m_box.top() && y <= m_box.bottom();
    }
    uchar& At(int x, int y) { return m_marks[static_cast<std::size_t>(y - m_box.top()) * m_box.width() + (x - m_box.left())]; }

    CDC::Impl& m_impl;
    QRect m_box;
    std::vector<uchar> m_marks;
};

// Device width of the current pen (0 for the null pen), and whether it is drawn thin.
int PenDeviceWidth(const CDC::Impl& impl);
// The pixel that colour drawn through the drawing mode gives over destination, held to black
// or white on a monochrome surface.
QRgb ResultPixel(const CDC::Impl& impl, QRgb colour, QRgb destination, int rop2);
// Writes one visible pixel through the drawing mode and a monochrome surface's rule.
void WritePixel(CDC::Impl& impl, int x, int y, QRgb colour, int rop2);

// Whether the surface holds 32-bit colour pixels (not a monochrome bitmap).
bool IsColourSurface(const CDC::Impl& impl);
// Whether shapes may be drawn straight into the surface: the drawing mode copies the pen and
// brush colours onto a colour surface. The other modes and monochrome surfaces go through the
// shape raster, which combines each pixel with what is below.
bool DrawsByCopy(const CDC::Impl& impl);

// Copy-mode drawing straight into the surface: rectangles as runs of pixels, thin lines pixel
// by pixel on the rows, other fills and wide pens through QPainter without antialiasing. Each
// part gives the pixels the shape raster gives; as the colours are copied, drawing the fill
// first and the outline over it ends as the raster's single pass does.
class CopyDrawing
{
public:
    explicit CopyDrawing(CDC::Impl& impl) : m_impl(impl) {}
    CopyDrawing(const CopyDrawing&) = delete;
    CopyDrawing& operator=(const CopyDrawing&) = delete;
    // The pixels of area (device units) in the current brush; nothing for a hollow brush.
    void FillRect(const QRect& area);
    void FillRect(const QRect& area, const ObjectData* brush);
    void FillSolid(const QRect& area, QRgb colour);
    // The pixels whose centres lie inside the path, in the current brush.
    void FillPath(const QPainterPath& area, Qt::FillRule rule);
    // A thin-pen polyline, gaps in the background colour when it is opaque. A styled pen with
    // transparent gaps over a fill is not drawn here (the raster keeps the pixels below it).
    void ThinPolyline(const std::vector<QPoint>& points, bool closed);
    // A wide pen: the pixels whose centres lie inside the stroked path.
    void WidePath(const QPainterPath& centreLine, double width, bool roundEnds);

private:
    // One painter on the surface for all the parts of a shape that need one (beginning a
    // painter costs about as much as filling a small shape), limited to the visible area and
    // drawing without antialiasing. Pixels written straight between its uses land at once,
    // as the raster painter draws each call before it returns.
    QPainter& Painter();

    CDC::Impl& m_impl;
    std::optional<QPainter> m_painter;
};

// Whether the copy drawing can draw a thin-pen outline over a fill: not a styled pen with
// transparent gaps, which must keep the pixels below rather than the fill.
bool CopyKeepsThinOutline(const CDC::Impl& impl, bool filled);

} // namespace platform::gdi
