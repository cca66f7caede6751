// The plain toolkit drawing the redraw benchmarks measure our device context and diagrams
// against: the same figures painted straight onto an image of the toolkit. Built into the
// benchmark program only (bench/CMakeLists.txt), so the toolkit stays behind platform/.
#pragma once

#include "platform/wintypes.h"

#include <memory>
#include <vector>

namespace plaindraw {

// A filled rectangle covering a..b-1 with a one-pixel outline on its edge pixels, or a
// one-pixel line from a to b; black outlines.
struct RectOrLine
{
    bool isLine = false;
    POINT a{}, b{};
    COLORREF fill = 0;
};

// A diagram figure at (x, y) in a black pen of its width, filled with its colour.
struct Figure
{
    enum Kind { Rectangle, Ellipse, ArrowLine, PolyLine, Polygon };
    LONG x = 0, y = 0;
    Kind kind = Rectangle;
    COLORREF fill = 0;
    int penWidth = 1;
    bool rotated = false;   // turned by 30 degrees about (x + 20, y + 20)
};

// A white RGB image of a fixed size that the figures are drawn onto.
class Canvas
{
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Each answers the seconds the drawing took, the image cleared to white first (untimed).
    double Draw(const std::vector<RectOrLine>& shapes);
    // Rectangles and ellipses in their boxes (40 x 30 and 50 x 30), lines of (100, 15) with a
    // filled head, a zigzag of four points and a house-shaped polygon of five.
    double Draw(const std::vector<Figure>& figures);

private:
    struct Image;
    std::unique_ptr<Image> m_image;
};

} // namespace plaindraw
