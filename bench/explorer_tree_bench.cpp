// The explorer's project tree (offscreen): one batch of N components over ten areas added, and
// every component retitled and updated as after an evaluation, each against a plain QTreeWidget
// filled or retitled with the same texts and icons in the same run. The object tree is built in
// memory.
#include "controller/itemlistinfo.h"
#include "controller/zovshell.h"
#include "explorer/zovviews.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "platform/baselines/plainqt.h"
#include "platform/winapp.h"

#include "bench/scratch_user.h"


#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAreas = 10;

void EnsureGui()
{
    benchuser::User();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
}

// An object tree of one source, ten areas and n components whose order numbers run against
// their ids, so the batch has to be sorted; every node carries a list-row record.
struct ProjectInMemory
{
    explicit ProjectInMemory(int components)
    {
        shell.SetObjTree(&tree);
        shell.SetProjectName("Bench");
        shell.SetScenarioName("BaseCase");
        ids.push_back(Record(tree.AddSource("PROJ", "", ZOV_ORIGIN_USER), ""));
        for (int a = 0; a < kAreas; ++a) {
            const std::string area = "Area " + std::to_string(a);
            ids.push_back(Record(tree.AddArea("PROJ", area.c_str(), area.c_str(), ZOV_ORIGIN_USER), ""));
        }
        for (int i = 0; i < components; ++i) {
            const std::string area = "Area " + std::to_string(i % kAreas);
            const std::string name = "P-" + std::to_string(i);
            const DWORD_PTR id = tree.AddVlComp("PROJ", area.c_str(), name.c_str(), name.c_str());
            ids.push_back(Record(id, std::to_string(components - i).c_str()));
            texts.push_back(name);
        }
    }
    DWORD_PTR Record(DWORD_PTR id, const char* order)
    {
        auto* info = new CZOVItemListInfo;   // the controller record frees it with the tree
        info->SetOrderNumber(order);
        tree.GetNode(id)->SetData(reinterpret_cast<DWORD_PTR>(info));
        return id;
    }

    CZOVObjTree tree;
    ZovShell shell{nullptr, nullptr};
    std::vector<DWORD_PTR> ids;
    std::vector<std::string> texts;
};

struct Seconds
{
    double add = 0;
    double update = 0;
};

Seconds TimeExplorerTree(int components)
{
    ProjectInMemory project(components);
    CWnd parent;
    parent.CreateEx(0, nullptr, "Explorer", WS_OVERLAPPEDWINDOW, 0, 0, 300, 600, nullptr, nullptr);
    Seconds seconds;
    {
        CZOVProjView view(&project.shell);
        view.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 280, 580), &parent, 1);
        CIdList ids;
        for (DWORD_PTR id : project.ids)
            ids.AddTail(id);
        auto start = Clock::now();
        view.AddItems(&ids);
        seconds.add = std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < components; ++i)
            project.tree.SetDisplayName(project.ids[1 + kAreas + i], (project.texts[i] + " (evaluated)").c_str());
        start = Clock::now();
        view.UpdateItems(&ids);
        seconds.update = std::chrono::duration<double>(Clock::now() - start).count();
        view.DestroyWindow();
    }
    parent.DestroyWindow();
    return seconds;
}

Seconds TimePlainTree(const std::vector<std::string>& texts)
{
    const plainqt::TreeSeconds seconds = plainqt::TimeTreeWidget(texts, kAreas, CZOVTreeCtrl::kImageCount);
    return {seconds.add, seconds.update};
}

void BM_ExplorerTreeAgainstPlainTree(benchmark::State& state)
{
    EnsureGui();
    const int components = static_cast<int>(state.range(0));
    std::vector<std::string> texts;
    for (int i = 0; i < components; ++i)
        texts.push_back("P-" + std::to_string(i));
    Seconds best{1e30, 1e30}, plain{1e30, 1e30};
    for (auto _ : state) {
        // The best of a few rounds, so that a busy machine disturbs less. The first round of
        // the explorer tree would be the only one to fault in fresh heap pages (the plain tree
        // reuses what it freed), so even the largest tree runs twice.
        for (int round = 0, rounds = components <= 10000 ? 3 : 2; round < rounds; ++round) {
            const Seconds ours = TimeExplorerTree(components);
            const Seconds theirs = TimePlainTree(texts);
            best = {std::min(best.add, ours.add), std::min(best.update, ours.update)};
            plain = {std::min(plain.add, theirs.add), std::min(plain.update, theirs.update)};
        }
        state.SetIterationTime(best.add + best.update);
    }
    state.counters["add_us_per_item"] = 1e6 * best.add / components;
    state.counters["update_us_per_item"] = 1e6 * best.update / components;
    state.counters["add_ratio_to_plain"] = best.add / plain.add;
    state.counters["update_ratio_to_plain"] = best.update / plain.update;
    state.SetComplexityN(components);
}

} // namespace

BENCHMARK(BM_ExplorerTreeAgainstPlainTree)
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
