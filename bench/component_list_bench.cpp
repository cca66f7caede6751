// The component list (offscreen): selecting an area of N components until its rows are sorted
// by order number and the first screenful of cells is answered, against filling a
// QStandardItemModel with the same sixteen columns of texts in the same run. The object tree is
// built in memory; the order numbers run against the ids, so the rows have to be sorted.
#include "controller/itemlistinfo.h"
#include "controller/zovshell.h"
#include "explorer/ZOVLstVw.h"
#include "explorer/zovtestdoc.h"
#include "imports/object_tree/objtree.h"
#include "platform/baselines/plainqt.h"
#include "platform/winapp.h"

#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace component_list_bench {

using Clock = std::chrono::steady_clock;
constexpr int kColumns = 16;
constexpr int kScreenRows = 40;

void EnsureGui()
{
    benchuser::User();
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before the next call.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
}

struct AreaInMemory
{
    explicit AreaInMemory(int components)
    {
        shell.SetObjTree(&tree);
        shell.SetProjectName("Bench");
        shell.SetScenarioName("BaseCase");
        Record(tree.AddSource("PROJ", "", ZOV_ORIGIN_USER), "");
        area = Record(tree.AddArea("PROJ", "Area", "Area", ZOV_ORIGIN_USER), "");
        empty = Record(tree.AddArea("PROJ", "Empty", "Empty", ZOV_ORIGIN_USER), "");
        for (int i = 0; i < components; ++i) {
            const std::string name = "P-" + std::to_string(i);
            // The order number falls as the index rises: with 1000 components P-0 gets 1000 and
            // P-999 gets 1.
            Record(tree.AddVlComp("PROJ", "Area", name.c_str(), name.c_str(), "DCP CENTRIF"),
                   std::to_string(components - i).c_str());
        }
    }
    // Attaches an item info to the node of the given id and hands the id back, so the constructor
    // can wrap each Add call and still keep the area ids.
    DWORD_PTR Record(DWORD_PTR id, const char* order)
    {
        auto* info = new CZOVItemListInfo;   // the controller record frees it with the tree
        info->SetOrderNumber(order);
        info->SetReferenceNumber(order);
        info->SetEquipmentCost("1234.5 USD");
        tree.GetNode(id)->SetData(reinterpret_cast<DWORD_PTR>(info));
        return id;
    }

    // Declared before the shell, which is given its address: members are destroyed in reverse
    // order, so the tree outlives the shell.
    CZOVObjTree tree;
    ZovShell shell{nullptr, nullptr};
    DWORD_PTR area = 0;
    DWORD_PTR empty = 0;
};

// Builds the tree, window, document and view untimed, then times one selection of the full area
// together with the reading of its first cells.
double TimeComponentList(int components)
{
    AreaInMemory project(components);
    CWnd parent;
    parent.CreateEx(0, nullptr, "List", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, nullptr);
    auto* view = new CZOVListView;
    CZovtestDoc doc;
    doc.SetShell(&project.shell);
    doc.AddView(view);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), &parent, 1);
    view->OnInitialUpdate();
    // Selecting the empty area first keeps the work of a first selection off the clock; the timed
    // call then switches from an empty list to the full one.
    doc.ShowNode(project.empty, 0);
    const auto start = Clock::now();
    doc.ShowNode(project.area, 0);
    CListCtrl& list = view->GetListCtrl();
    std::size_t characters = 0;
    // The smaller of the two limits keeps the row index valid in a list shorter than a screen; a
    // full screen reads 40 x 16 = 640 cells.
    for (int row = 0; row < std::min(kScreenRows, list.GetItemCount()); ++row)
        for (int column = 0; column < kColumns; ++column)
            characters += static_cast<std::size_t>(list.GetItemText(row, column).GetLength());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(characters);
    // The document is still alive when the view is deleted, so the view is taken off it first.
    doc.RemoveView(view);
    view->DestroyWindow();
    delete view;
    parent.DestroyWindow();
    return seconds;
}

void BM_ComponentListAgainstStandardModel(benchmark::State& state)
{
    EnsureGui();
    const int components = static_cast<int>(state.range(0));
    // Both start above any real time, so the first round always replaces them.
    double best = 1e30, plain = 1e30;
    for (auto _ : state) {
        // Up to 10000 components the best of three rounds counts, which damps noise; 100000 gets a
        // single round. Each round times both sides in turn, so they run under similar conditions.
        for (int round = 0, rounds = components <= 10000 ? 3 : 1; round < rounds; ++round) {
            best = std::min(best, TimeComponentList(components));
            plain = std::min(plain, plainqt::TimeStandardModelFill(components, kColumns));
        }
        state.SetIterationTime(best);
    }
    // Seconds to microseconds per component: 0.05 s for 10000 components gives 5.
    state.counters["us_per_row"] = 1e6 * best / components;
    state.counters["ratio_to_plain"] = best / plain;
    state.SetComplexityN(components);
}

} // namespace component_list_bench

// One iteration is enough because the repeats are the rounds inside it; the N log N fit uses the
// size passed to SetComplexityN.
BENCHMARK(component_list_bench::BM_ComponentListAgainstStandardModel)
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
