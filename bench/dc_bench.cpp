// Drawing speed of the image device context: a diagram redraw through the diagram framework
// against the same primitives drawn straight with the toolkit's painter, shapes as a diagram
// repaint draws them, XOR feedback, and text measurement.
#include "diagram/CATALOG.h"
#include "diagram/GRCOMP.h"
#include "diagram/SKDOC.h"

#include "platform/baselines/plaindraw.h"
#include "platform/dc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace dc_bench {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kShapes = 5000;   // half filled rectangles, half lines
constexpr double kRedrawGoal = 1.5;

// One primitive of the scene, in device pixels: corners of a rectangle (b exclusive) or ends
// of a line.
using Shape = plaindraw::RectOrLine;

constexpr COLORREF kFills[4] = {RGB(200, 220, 255), RGB(255, 230, 180), RGB(210, 250, 210), RGB(240, 240, 240)};

// Symbols of 40 x 30 pixels spread over the page, each with a connecting line leaving it:
// mostly horizontal or vertical, every fourth one diagonal. Colours change by groups of 50
// symbols, as a diagram drawn component by component.
std::vector<Shape> MakeScene()
{
    std::vector<Shape> scene;
    scene.reserve(kShapes);
    for (int i = 0; scene.size() < kShapes; ++i) {
        const LONG x = (i * 37) % (kWidth - 120) + 10;
        const LONG y = (i * 53) % (kHeight - 120) + 10;
        const COLORREF colour = kFills[(i / 50) % 4];
        scene.push_back(Shape{false, {x, y}, {x + 40, y + 30}, colour});
        POINT end{x + 100, y + 15};
        if (i % 4 == 1)
            end = POINT{x + 20, y + 100};
        else if (i % 4 == 3)
            end = POINT{x + 90, y + 80};
        scene.push_back(Shape{true, {x + 40, y + 15}, end, colour});
    }
    return scene;
}

// A leaf graphic of the framework as the diagram's rectangles and lines draw: the points are
// mapped through the state, the device context is prepared with the state, one call draws.
class ShapeGraphic : public SK_FullGraphic
{
public:
    explicit ShapeGraphic(const Shape& shape) : m_shape(shape) {}

    void DrawWithState(CDC* dc, SK_Graphic* state) override
    {
        POINT mapped[2];
        const POINT ends[2] = {m_shape.a, m_shape.b};
        TransformPointsTo(ends, 2, mapped, state);
        PrepareDC(dc, state);
        if (m_shape.isLine) {
            dc->MoveTo(mapped[0]);
            dc->LineTo(mapped[1]);
        } else {
            dc->Rectangle(mapped[0].x, mapped[0].y, mapped[1].x, mapped[1].y);
        }
        RestoreDC(dc);
    }

    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override
    {
        float x0 = static_cast<float>(m_shape.a.x), y0 = static_cast<float>(m_shape.a.y);
        float x1 = static_cast<float>(m_shape.b.x), y1 = static_cast<float>(m_shape.b.y);
        TransformRect(x0, y0, x1, y1, state);
        minX = x0;
        minY = y0;
        cx = (x0 + x1) / 2;
        cy = (y0 + y1) / 2;
        tolerance = 0;
    }

private:
    Shape m_shape;
};

// The scene as a composite graphic with the catalog's shared pen and brushes and colours.
std::unique_ptr<SK_CompGraphic> MakeDiagram(const std::vector<Shape>& scene)
{
    SK_Catalog& catalog = *SK_Document::GetSharedCatalog();
    CPen* pen = catalog.GetPen(PS_SOLID, 1);
    CBrush* brush = catalog.GetBrush(BS_SOLID, 0);
    COLORREF* black = catalog.GetColor(0, 0, 0);
    auto root = std::make_unique<SK_CompGraphic>();
    for (const Shape& shape : scene) {
        auto* graphic = new ShapeGraphic(shape);
        graphic->SetPen(pen);
        graphic->SetFgColor(black);
        if (!shape.isLine) {
            const COLORREF fill = shape.fill;
            graphic->SetBrush(brush);
            graphic->SetFillColor(catalog.GetColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
        }
        root->Append(graphic);
    }
    return root;
}

double SecondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both sides in one run: the time reported is the framework's; "ratio" is the framework's time
// over the plain painter's, "goal" the largest ratio allowed.
void BM_DiagramRedraw(benchmark::State& state)
{
    SK_Document document;   // the framework's shared defaults live while a document does
    document.OnNewDocument();
    const std::vector<Shape> scene = MakeScene();
    const std::unique_ptr<SK_CompGraphic> diagram = MakeDiagram(scene);
    CImageDC dc(kWidth, kHeight);
    plaindraw::Canvas plain(kWidth, kHeight);
    double framework = 0, straight = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        diagram->Draw(&dc);
        const double drawn = SecondsOf(start);
        framework += drawn;
        state.SetIterationTime(drawn);

        straight += plain.Draw(scene);
    }
    state.counters["ratio"] = straight > 0 ? framework / straight : 0;
    state.counters["goal"] = kRedrawGoal;
    state.counters["qpainter_ms"] = straight * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DiagramRedraw)->Name("Goal/DiagramRedraw")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DcFilledShapes(benchmark::State& state)
{
    CImageDC dc(800, 600);
    CBrush brush(RGB(200, 220, 255));
    dc.SelectObject(&brush);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const int x = (i * 37) % 700;
            const int y = (i * 53) % 500;
            dc.Rectangle(x, y, x + 60, y + 40);
            dc.Ellipse(x + 10, y + 10, x + 90, y + 70);
        }
    }
    dc.SelectStockObject(WHITE_BRUSH);
}
BENCHMARK(BM_DcFilledShapes)->Unit(benchmark::kMillisecond);

void BM_DcXorRubberBand(benchmark::State& state)
{
    CImageDC dc(800, 600);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectStockObject(NULL_BRUSH);
    for (auto _ : state) {
        dc.Rectangle(100, 100, 500, 400);
        dc.Rectangle(100, 100, 500, 400);
    }
}
BENCHMARK(BM_DcXorRubberBand)->Unit(benchmark::kMicrosecond);

void BM_DcTextExtent(benchmark::State& state)
{
    CImageDC dc(10, 10);
    CFont font;
    font.CreatePointFont(100, "Arial");
    dc.SelectObject(&font);
    const CString text("Heat exchanger E-101");
    for (auto _ : state)
        benchmark::DoNotOptimize(dc.GetTextExtent(text));
}
BENCHMARK(BM_DcTextExtent)->Unit(benchmark::kMicrosecond);

} // namespace dc_bench
