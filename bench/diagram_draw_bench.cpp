// Redrawing a diagram of line and shape components through the root's Draw into the image
// device context, against the same primitives drawn straight with the toolkit's painter in the
// same run.
#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GRLINES.h"
#include "diagram/GRPOLY.h"
#include "diagram/Grelps.h"
#include "diagram/Grverts.h"
#include "diagram/Linecomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKDOC.h"
#include "diagram/Vertcomp.h"

#include "platform/baselines/plaindraw.h"
#include "platform/dc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace diagram_draw_bench {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kComponents = 5000;
constexpr double kRedrawGoal = 1.5;

constexpr COLORREF kFills[4] = {RGB(200, 220, 255), RGB(255, 230, 180), RGB(210, 250, 210), RGB(240, 240, 240)};
constexpr int kPenWidths[3] = {1, 1, 2};

struct Place
{
    LONG x, y;
    int kind;      // 0 rectangle, 1 ellipse, 2 line with a head, 3 poly-line, 4 polygon
    int colour;    // index into kFills, changing by groups of 50
    int width;     // pen width
    bool rotated;  // every tenth component turns by 30 degrees
};

std::vector<Place> MakePlaces()
{
    std::vector<Place> places;
    for (int i = 0; i < kComponents; ++i) {
        places.push_back(Place{(i * 37) % (kWidth - 120) + 10, (i * 53) % (kHeight - 120) + 10, i % 5, (i / 50) % 4,
                               kPenWidths[(i / 7) % 3], i % 10 == 9});
    }
    return places;
}

SK_Component* MakeComponent(const Place& p, SK_Catalog& catalog)
{
    CPen* pen = catalog.GetPen(PS_SOLID, p.width);
    const POINT zigzag[4] = {{p.x, p.y}, {p.x + 30, p.y + 40}, {p.x + 60, p.y}, {p.x + 90, p.y + 40}};
    const POINT house[5] = {{p.x, p.y + 20}, {p.x + 20, p.y}, {p.x + 40, p.y + 20}, {p.x + 40, p.y + 50}, {p.x, p.y + 50}};
    SK_Component* c = nullptr;
    switch (p.kind) {
    case 0: c = new SK_RectComp(RECT{p.x, p.y, p.x + 40, p.y + 30}, pen); break;
    case 1: c = new SK_EllipseComp(POINT{p.x + 25, p.y + 15}, 25, 15, pen); break;
    case 2: {
        auto* line = new SK_LineComp(POINT{p.x, p.y}, POINT{p.x + 100, p.y + 15}, pen);
        line->SetEndArrow(1);
        c = line;
        break;
    }
    case 3: c = new SK_MultiLineComp(zigzag, 4, pen); break;
    default: c = new SK_PolygonComp(house, 5, pen); break;
    }
    SK_Graphic* g = c->GetGraphic();
    g->SetFgColor(catalog.GetColor(0, 0, 0));
    const COLORREF fill = kFills[p.colour];
    g->SetFillColor(catalog.GetColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    g->SetBrush(catalog.GetBrush(BS_SOLID, 0));
    if (p.rotated)
        g->Rotate(30, static_cast<float>(p.x + 20), static_cast<float>(p.y + 20));
    return c;
}

// The same figures for the plain painter.
std::vector<plaindraw::Figure> PlainFigures(const std::vector<Place>& places)
{
    std::vector<plaindraw::Figure> figures;
    figures.reserve(places.size());
    for (const Place& p : places)
        figures.push_back(plaindraw::Figure{p.x, p.y, static_cast<plaindraw::Figure::Kind>(p.kind), kFills[p.colour],
                                            p.width, p.rotated});
    return figures;
}

double SecondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both sides in one run: the time reported is the framework's; "ratio" is the framework's time
// over the plain painter's, "goal" the largest ratio allowed.
void BM_ShapeDiagramRedraw(benchmark::State& state)
{
    SK_Document document;
    document.OnNewDocument();
    SK_Catalog& catalog = *SK_Document::GetSharedCatalog();
    const std::vector<Place> places = MakePlaces();
    SK_Composite* root = document.GetRoot();
    for (const Place& p : places)
        root->AddTail(MakeComponent(p, catalog));
    CImageDC dc(kWidth, kHeight);
    const std::vector<plaindraw::Figure> figures = PlainFigures(places);
    plaindraw::Canvas plain(kWidth, kHeight);
    double framework = 0, straight = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        root->Draw(&dc);
        const double drawn = SecondsOf(start);
        framework += drawn;
        state.SetIterationTime(drawn);

        straight += plain.Draw(figures);
    }
    state.counters["ratio"] = straight > 0 ? framework / straight : 0;
    state.counters["goal"] = kRedrawGoal;
    state.counters["qpainter_ms"] = straight * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShapeDiagramRedraw)->Name("Goal/ShapeDiagramRedraw")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace diagram_draw_bench
