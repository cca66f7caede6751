// Drawing speed of the image device context: shapes as a diagram repaint draws them, XOR
// feedback, and text measurement.
#include "platform/dc.h"

#include <benchmark/benchmark.h>

static void BM_DcFilledShapes(benchmark::State& state)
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

static void BM_DcXorRubberBand(benchmark::State& state)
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

static void BM_DcTextExtent(benchmark::State& state)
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
