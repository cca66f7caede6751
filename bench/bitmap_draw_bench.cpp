// Drawing a large picture in a diagram: with pure red transparent against the same drawing
// opaque in one run (goal: at most twice the opaque time), and the printer's way (the region
// of the opaque runs and the clipped copy) at 600 dpi.
#include "diagram/Grbitm.h"
#include "diagram/SKDIB.h"
#include "diagram/SKDOC.h"
#include "diagram/SKSYSCLR.h"

#include "platform/dc.h"
#include "platform/dib.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace bitmap_bench {

constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;
constexpr int kTargetWidth = 1280;
constexpr int kTargetHeight = 1024;
constexpr float kZoom = 1.5f;
constexpr double kTransparentGoal = 2.0;
constexpr int kDraws = 100;
constexpr int kScreenDpi = 96;
constexpr int kPrinterDpi = 600;

// A 24-bit picture of smooth colours, every tenth pixel (in a scattered order) pure red.
SK_DibBlock MakePicture()
{
    const std::size_t stride = (kPictureWidth * 3 + 3) / 4 * 4;
    SK_DibBlock dib(sizeof(BITMAPINFOHEADER) + stride * kPictureHeight, 0);
    BITMAPINFOHEADER info;
    info.biWidth = kPictureWidth;
    info.biHeight = kPictureHeight;
    info.biBitCount = 24;
    std::memcpy(dib.data(), &info, sizeof info);
    for (int y = 0; y < kPictureHeight; ++y) {
        BYTE* row = dib.data() + sizeof info + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < kPictureWidth; ++x) {
            const bool red = (x * 7 + y * 13) % 10 == 0;
            row[3 * x] = red ? 0 : static_cast<BYTE>(x / 4);
            row[3 * x + 1] = red ? 0 : static_cast<BYTE>(y / 3);
            row[3 * x + 2] = red ? 255 : 90;
        }
    }
    return dib;
}

// The picture as a diagram holds it: a cached bitmap with its DIB.
std::unique_ptr<SK_Bitmap> MakeGraphic()
{
    SK_DibBlock dib = MakePicture();
    CPalette colours;
    HBITMAP handle = sk_dib_to_bitmap(dib, &colours, nullptr);
    auto graphic = std::make_unique<SK_Bitmap>(POINT{0, 0}, handle);
    sk_bitmap_cache_set_dib(handle, std::move(dib));
    return graphic;
}

double SecondsOf(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both sides in one run: the time reported is the transparent drawing's; "ratio" is it over
// the opaque drawing's, "goal" the largest ratio allowed.
void BM_TransparentPicture(benchmark::State& state)
{
    SK_Document document;   // the framework's shared defaults live while a document does
    document.OnNewDocument();
    const std::unique_ptr<SK_Bitmap> graphic = MakeGraphic();
    graphic->Scale(kZoom, kZoom, 0, 0);
    CImageDC dc(kTargetWidth, kTargetHeight);
    double transparent = 0, opaque = 0;
    for (auto _ : state) {
        sk_syscolors.m_transparentBitmaps = 1;
        auto start = std::chrono::steady_clock::now();
        graphic->Draw(&dc);
        const double drawn = SecondsOf(start);
        transparent += drawn;
        state.SetIterationTime(drawn);

        sk_syscolors.m_transparentBitmaps = 0;
        start = std::chrono::steady_clock::now();
        graphic->Draw(&dc);
        opaque += SecondsOf(start);
    }
    state.counters["ratio"] = opaque > 0 ? transparent / opaque : 0;
    state.counters["goal"] = kTransparentGoal;
    state.counters["opaque_ms"] = opaque * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TransparentPicture)->Name("Goal/TransparentPicture")->Iterations(kDraws)->UseManualTime()->Unit(benchmark::kMillisecond);

// The printer's way: the picture at its own size in document units, printed at 600 dpi.
void BM_TransparentPictureOnPaper(benchmark::State& state)
{
    SK_Document document;
    document.OnNewDocument();
    const std::unique_ptr<SK_Bitmap> graphic = MakeGraphic();
    const int width = kPictureWidth * kPrinterDpi / kScreenDpi, height = kPictureHeight * kPrinterDpi / kScreenDpi;
    CImageDC paper(width, height, RGB(255, 255, 255), kPrinterDpi);
    paper.m_bPrinting = TRUE;
    paper.SetMapMode(MM_ANISOTROPIC);
    paper.SetWindowExt(kScreenDpi, kScreenDpi);
    paper.SetViewportExt(kPrinterDpi, kPrinterDpi);
    sk_syscolors.m_transparentBitmaps = 1;
    for (auto _ : state)
        graphic->Draw(&paper);
    sk_syscolors.m_transparentBitmaps = 0;
}
BENCHMARK(BM_TransparentPictureOnPaper)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace bitmap_bench
