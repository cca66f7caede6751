// The platform's private side of a device context: its drawing state, its surface, and the
// raster work shared by the drawing operations.
#pragma once

#include "platform/dc.h"

#include "gdi_qt.h"

#include <QtGui/QFont>
#include <QtGui/QImage>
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

    // Mapping of single values and points.
    QPoint ToDevice(POINT p) const;
    POINT ToLogical(QPoint p) const;
    // Device units per logical unit, per axis (absolute).
    double ScaleX() const;
    double ScaleY() const;
    // A logical rectangle in device pixels, edges in order (right and bottom exclusive).
    QRect ToDeviceRect(int left, int top, int right, int bottom) const;

    QRect SurfaceRect() const;
    // The visible device area: the surface limited by the clip region.
    QRegion VisibleRegion() const;
};

namespace platform::gdi {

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
    // The outline of the fill: fill pixels next to a pixel outside it.
    void AddThinFillBoundary();
    // A wide pen: the pixels whose centres lie inside the stroked path.
    void AddWidePath(const QPainterPath& centreLine, double width, bool roundEnds);
    void SetFill(const QPainterPath& area, Qt::FillRule rule);
    // Writes the pixels: pen, then gaps in the background colour (OPAQUE only), then fill.
    void Draw();

private:
    enum : uchar { None = 0, Fill = 1, Gap = 2, Pen = 3 };
    void Mark(int x, int y, uchar kind);
    uchar& At(int x, int y) { return m_marks[static_cast<std::size_t>(y - m_box.top()) * m_box.width() + (x - m_box.left())]; }

    CDC::Impl& m_impl;
    QRect m_box;
    std::vector<uchar> m_marks;
};

// Device width of the current pen (0 for the null pen), and whether it is drawn thin.
int PenDeviceWidth(const CDC::Impl& impl);
// Writes one pixel through the drawing mode, the clip and a monochrome surface's rule.
void WritePixel(CDC::Impl& impl, int x, int y, QRgb colour, int rop2);

} // namespace platform::gdi
