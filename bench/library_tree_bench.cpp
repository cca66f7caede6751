// The library manager's tree over large libraries, each side timed in the same run (goal: at most
// twice the baseline's time):
// Goal/LibraryTree/FillTree: filling the tree of every kind with 500 described files in each of
// its folders, against listing the same folders, reading each folder's index file once and
// adding the names with their descriptions to a plain tree control.
#include "palettes/devoptions.h"

#include "imports/project_model/zovlib.h"
#include "imports/registry/vlregistry.h"
#include "imports/utility/ascob.h"
#include "palettes/devoptionskinds.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"

#include "bench/project_in_trees.h"
#include "bench/scratch_user.h"
#include "bench/stored_project.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace library_tree_bench {

constexpr int kFilesPerFolder = 500;
constexpr int kRounds = 5;
constexpr double kGoal = 2.0;
constexpr int kPathBuffer = 260;

// A controller whose product includes every edition, so the tree holds every kind.
class BenchLibraryHost : public DevOptionsHost
{
public:
    bool IsProjectOpen() const override { return false; }
    bool HasEdition(LibraryEdition) const override { return true; }
};

struct LibraryFolder
{
    std::string path;
    std::string indexFile;
    std::string indexRecord;
    std::string extension;
};

// Every folder the tree lists files of, as the tree finds it.
std::vector<LibraryFolder> LibraryFolders()
{
    std::vector<LibraryFolder> folders;
    for (const LibraryKind& kind : LibraryKinds()) {
        if (kind.layout == LibraryLayout::SingleItem)
            continue;
        std::vector<std::string> subFolders = {""};
        if (kind.layout == LibraryLayout::PerSimulator) {
            subFolders.clear();
            for (const LibrarySimulator& simulator : LibrarySimulators()) {
                CString sub;
                subFolders.push_back(CvlZOVLib::GetSimSubDirOfType(simulator.type, sub) ? sub.str() : std::string());
            }
        }
        for (const std::string& sub : subFolders)
            for (int metric = kind.units ? 0 : 1; metric <= 1; ++metric) {
                CString folder;
                if (!CvlZOVLib::GetConfigLibDir(kind.code, metric, sub.empty() ? nullptr : sub.c_str(), folder))
                    continue;
                folders.push_back({folder.str(), platform::PathJoin(folder.str(), kind.indexFile), kind.indexRecord,
                                   LibraryExtensionOfCategory(kind.category)});
            }
    }
    return folders;
}

// The install folders of every kind pointed at large libraries while the tree is measured, and
// back at the folders they answered before once it is, the libraries removed: the program's later
// starts in this run (other benchmarks) would otherwise walk them for lock files.
class LargeLibraries
{
public:
    // Fills every library folder with described files.
    LargeLibraries() : m_root(platform::PathJoin(benchuser::User().folder, "libraries"))
    {
        for (const LibraryKind& kind : LibraryKinds())
            if (*kind.installFolder)
                PointAt(kind.installFolder, platform::PathJoin(m_root, kind.installFolder));
        PointAt("ClipboardDir", platform::PathJoin(m_root, "clipboard"));
        platform::MakeFolders(platform::PathJoin(m_root, "clipboard"));
        m_folders = LibraryFolders();
        for (const LibraryFolder& folder : m_folders) {
            platform::MakeFolders(folder.path);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const std::string name = "Library " + std::to_string(i);
                std::ofstream(platform::PathJoin(folder.path, name + "." + folder.extension)) << name;
                ascob_update_slot_value(folder.indexFile.c_str(), folder.indexRecord.c_str(), name.c_str(),
                                        ("Description of " + name).c_str());
            }
        }
    }
    ~LargeLibraries()
    {
        for (const auto& [name, folder] : m_previous)
            VlRegSetUserInfo("InstallDir", name.c_str(), folder.c_str());
        platform::DeleteTree(m_root);
    }
    LargeLibraries(const LargeLibraries&) = delete;
    LargeLibraries& operator=(const LargeLibraries&) = delete;

    const std::vector<LibraryFolder>& Folders() const { return m_folders; }

private:
    void PointAt(const char* name, const std::string& folder)
    {
        char previous[kPathBuffer] = {};
        if (VlRegGetInstallDir(name, previous, sizeof previous))
            m_previous.emplace_back(name, previous);
        VlRegSetUserInfo("InstallDir", name, folder.c_str());
    }

    std::string m_root;
    std::vector<std::pair<std::string, std::string>> m_previous;
    std::vector<LibraryFolder> m_folders;
};

struct Figures
{
    double tree = 1e30;
    double baseline = 1e30;
};

Figures Measure()
{
    benchproject::EnsureGui();
    const LargeLibraries libraries;
    const std::vector<LibraryFolder>& folders = libraries.Folders();
    Figures figures;
    CFrameWnd* frame = new CFrameWnd;   // deletes itself with its window
    frame->Create(nullptr, "Main");
    CDevOptions tree(nullptr);
    tree.SetHost(std::make_unique<BenchLibraryHost>());
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), frame, 1);
    CTreeCtrl plain;
    plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), frame, 2);
    for (int round = 0; round < kRounds; ++round) {
        figures.tree = std::min(figures.tree, benchproject::Seconds([&] { tree.RefreshTree(); }));
        plain.DeleteAllItems();
        figures.baseline = std::min(figures.baseline, benchproject::Seconds([&] {
            for (const LibraryFolder& folder : folders) {
                const HTREEITEM parent = plain.InsertItem(folder.path.c_str(), TVI_ROOT);
                std::map<std::string, std::string> descriptions;
                ascob_get_record_values(folder.indexFile.c_str(), folder.indexRecord.c_str(), descriptions);
                for (const std::string& file : platform::ListFolder(folder.path, "*." + folder.extension)) {
                    const std::string name = platform::BaseNameOf(file);
                    const HTREEITEM item = plain.InsertItem(name.c_str(), parent);
                    const auto described = descriptions.find(name);
                    plain.SetItemData(item, described == descriptions.end() ? 0 : described->second.size());
                }
            }
        }));
    }
    tree.DestroyWindow();
    plain.DestroyWindow();
    frame->DestroyWindow();
    return figures;
}

const Figures& TreeFigures()
{
    static const Figures figures = Measure();
    return figures;
}

void BM_FillTree(benchmark::State& state)
{
    Figures figures;
    for (auto _ : state) {
        figures = TreeFigures();
        state.SetIterationTime(figures.tree);
    }
    state.counters["ratio"] = figures.tree / figures.baseline;
    state.counters["goal"] = kGoal;
    state.counters["tree_ms"] = 1e3 * figures.tree;
    state.counters["baseline_ms"] = 1e3 * figures.baseline;
}

BENCHMARK(BM_FillTree)->Name("Goal/LibraryTree/FillTree")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace library_tree_bench
