/*
 * Times how long a plain QPainter takes to paint a list of shapes onto an in-memory QImage. Both
 * Draw overloads clear the image before starting the clock, set pen and brush per shape, and read
 * the clock once the painter has ended, so painter set-up counts but clearing does not. The image
 * is reused from call to call.
 */
#include "platform/baselines/plaindraw.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <chrono>

namespace plaindraw {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

void DrawFigure(QPainter& painter, const Figure& f)
{
    const LONG x = f.x, y = f.y;
    switch (f.kind) {
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's size each way: at x
    // = 10 a width of 39 fills columns 10 to 49, which is 40.
    case Figure::Rectangle: painter.drawRect(QRect(x, y, 39, 29)); break;
    case Figure::Ellipse: painter.drawEllipse(QRect(x, y, 49, 29)); break;
    case Figure::ArrowLine: {
        painter.drawLine(x, y, x + 100, y + 15);
        // Replaces the figure's fill for the head; the caller's restore() undoes it.
        painter.setBrush(Qt::black);
        const QPoint head[3] = {{x + 100, y + 15}, {x + 91, y + 17}, {x + 92, y + 9}};
        painter.drawPolygon(head, 3);
        break;
    }
    case Figure::PolyLine: {
        const QPoint zigzag[4] = {{x, y}, {x + 30, y + 40}, {x + 60, y}, {x + 90, y + 40}};
        painter.drawPolyline(zigzag, 4);
        break;
    }
    case Figure::Polygon: {
        const QPoint house[5] = {{x, y + 20}, {x + 20, y}, {x + 40, y + 20}, {x + 40, y + 50}, {x, y + 50}};
        painter.drawPolygon(house, 5);
        break;
    }
    }
}

} // namespace

// Defined here so that the header needs no toolkit type; the destructor is therefore defined
// below, where unique_ptr can see the whole struct.
struct Canvas::Image
{
    QImage image;
};

Canvas::Canvas(int width, int height)
    : m_image(std::make_unique<Image>(Image{QImage(width, height, QImage::Format_RGB32)}))
{
}

Canvas::~Canvas() = default;

double Canvas::Draw(const std::vector<RectOrLine>& shapes)
{
    m_image->image.fill(Qt::white);
    const auto start = Clock::now();
    QPainter painter(&m_image->image);
    for (const RectOrLine& shape : shapes) {
        painter.setPen(QPen(Qt::black, 0));
        if (shape.isLine) {
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(shape.a.x, shape.a.y, shape.b.x, shape.b.y);
        } else {
            painter.setBrush(ToQColor(shape.fill));
            painter.drawRect(QRect(QPoint(shape.a.x, shape.a.y), QPoint(shape.b.x - 1, shape.b.y - 1)));
        }
    }
    // Ended by hand, since the destructor would finish the painting only after the time was taken.
    painter.end();
    return SecondsSince(start);
}

double Canvas::Draw(const std::vector<Figure>& figures)
{
    m_image->image.fill(Qt::white);
    const auto start = Clock::now();
    QPainter painter(&m_image->image);
    for (const Figure& f : figures) {
        // Keeps one figure's rotation from adding to the next.
        painter.save();
        if (f.rotated) {
            // The last call applies to points first: for a figure at (100, 50) the pivot (120, 70)
            // moves to the origin, turns there and moves back, so it stays in place.
            painter.translate(f.x + 20, f.y + 20);
            painter.rotate(30);
            painter.translate(-(f.x + 20), -(f.y + 20));
        }
        painter.setPen(QPen(Qt::black, f.penWidth));
        painter.setBrush(ToQColor(f.fill));
        DrawFigure(painter, f);
        painter.restore();
    }
    painter.end();
    return SecondsSince(start);
}

} // namespace plaindraw
