// The projects palette on large archives, each side timed in the same run (goal: at most one and a
// half times the baseline's time):
// Goal/ImportPalette/ListScenario: listing a stored scenario of 10,000 components in 100 areas
// (a double click: the listing shown before removed, its working copy placed, the units checked,
// areas and components inserted in their numbers' order) against clearing a plain tree control of
// its last listing, reading and instantiating the same relatives through the project model and
// adding them to it unsorted. `listing_ratio` leaves the plain tree's clearing out.
// Goal/ImportPalette/ArchiveTree: building the tree of an archive folder of 1,000 projects
// against listing the folders and adding the items to a plain tree control.
#include "palettes/ImportPalette.h"

#include "imports/base_object/object.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include "bench/project_in_trees.h"
#include "bench/scratch_user.h"
#include "bench/stored_project.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace import_palette_bench {

constexpr int kComponents = 10000;
constexpr int kPerArea = 100;
constexpr int kArchiveProjects = 1000;
// The best of a few rounds: a busy machine disturbs the best round least. The archive's tree takes
// milliseconds, so it gets more rounds.
constexpr int kRounds = 3;
constexpr int kArchiveRounds = 20;
constexpr double kGoal = 1.5;
constexpr const char* kSource = "PaletteSource";
constexpr const char* kOpen = "PaletteOpen";
constexpr int kPathBuffer = 260;

// Stores a project of n components, kPerArea to an area, in the archive location, with a working
// copy made from the stored one.
void StoreProject(const std::string& name, int components)
{
    benchproject::StoreProject(name, "US_IP", [components](CvlProject& project, const std::string&) {
        std::unique_ptr<CvlProjectObject> area;
        for (int i = 0; i < components; ++i) {
            if (i % kPerArea == 0) {
                if (area)
                    area->Commit();
                area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / kPerArea)).c_str(),
                                                          VL_CLASS_AREA, &project, 1);
            }
            const std::string key = benchtrees::ComponentKey(i);
            CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
            component.SetModel("DCP CENTRIF");
            component.SetValue("CpItemDescription", key.c_str());
            component.Commit();
        }
        if (area)
            area->Commit();
    });
    const std::string working = projmodel::WorkingFolder(name.c_str(), "BaseCase");
    platform::DeleteTree(working);
    platform::CopyTree(projmodel::ArchiveFolder(name.c_str(), "BaseCase"), working);
}

// A controller with a small project open, whose password prompts are answered.
class BenchImportHost : public ImportPaletteHost
{
public:
    bool IsProjectOpen() const override { return true; }
    std::string OpenProjectName() const override { return kOpen; }
    std::string OpenScenarioName() const override { return "BaseCase"; }
    int UserInstance() const override { return 0; }
    bool HasProjectArchive(const char*, const char*, const char*) override { return false; }
    bool UnpackProjectArchives(const char*, const char*, const char*) override { return false; }
    bool AskStoredPassword(const char*, const char*, const char*) override { return true; }
    bool AskStoredPasswordNamed(const char*, const char*, const char*) override { return true; }
    void OpenScenario(const char*, const char*, const char*, bool) override {}
    bool CloseOpenProject() override { return false; }
    bool CloseProjectForOpen(bool) override { return false; }
    bool HasUnsavedChanges() const override { return true; }
    void EditArchiveProperties(const char*) override {}
};

// The palette and the plain tree of the baseline, side by side in a main window.
struct Trees
{
    explicit Trees(std::unique_ptr<ImportPaletteHost> host)
    {
        benchproject::EnsureGui();
        frame = new CFrameWnd;   // deletes itself with its window
        frame->Create(nullptr, "Main");
        palette.SetHost(std::move(host));
        palette.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), frame, 1);
        plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), frame, 2);
    }
    ~Trees()
    {
        palette.DestroyWindow();
        plain.DestroyWindow();
        frame->DestroyWindow();
    }
    CFrameWnd* frame;
    CImportPalette palette {nullptr};
    CTreeCtrl plain;
};

HTREEITEM FindChild(const CTreeCtrl& tree, HTREEITEM parent, const char* text)
{
    for (HTREEITEM item = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); item;
         item = tree.GetNextSiblingItem(item))
        if (tree.GetItemText(item).str() == text)
            return item;
    return nullptr;
}

CString TextOf(const CvlObject& object, const char* slot)
{
    CString text;
    object.GetValue(slot, text);
    return text;
}

// The baseline: the relatives read and instantiated, added in the order the model gives them.
void AddRelatives(CTreeCtrl& tree, const CvlObject& parent, const CvlProject& project, HTREEITEM under, bool areas)
{
    const std::unique_ptr<CvlObjectInfoList> relatives(parent.GetRelatives(VL_RELATION_CHILDREN));
    for (int i = 0; relatives && i < relatives->GetCount(); ++i) {
        CvlObjectInfoNode node;
        if (!dllist_copy_item_at(relatives.get(), i, node))
            continue;
        const std::unique_ptr<CvlObject> object(node.Instantiate(&project));
        if (!object || !object->IsValid())
            continue;
        const HTREEITEM item =
            tree.InsertItem(TextOf(*object, areas ? "Display Name" : "CpItemDescription").c_str(), under);
        if (areas)
            AddRelatives(tree, *object, project, item, false);
    }
}

struct Figures
{
    double palette = 1e30;
    double baseline = 1e30;
    double listing = 1e30;   // the baseline without clearing its tree first
};

Figures MeasureListing()
{
    Figures figures;
    benchproject::EnsureGui();
    StoreProject(kOpen, 1);
    StoreProject(kSource, kComponents);
    Trees trees(std::make_unique<BenchImportHost>());
    CImportPalette& palette = trees.palette;
    CTreeCtrl& plain = trees.plain;
    const HTREEITEM project = FindChild(palette, palette.GetRootItem(), kSource);
    palette.ListScenarios(project);
    const HTREEITEM scenario = FindChild(palette, project, "BaseCase");
    const auto listInPalette = [&] {
        if (!palette.ListScenarioOf(scenario))
            std::abort();
    };
    // A listing replaces the one shown before on both sides: the palette removes its last
    // listing's items in its time, so the plain tree is cleared in its own.
    double listing = 0;
    const auto listInPlain = [&] {
        plain.DeleteAllItems();
        listing = benchproject::Seconds([&] {
            const CvlProject source(0, kSource, "BaseCase");
            AddRelatives(plain, source, source, TVI_ROOT, true);
        });
    };
    // A first round, untimed, shows a listing on each side for the rounds after it to replace.
    listInPalette();
    listInPlain();
    for (int round = 0; round < kRounds; ++round) {
        figures.palette = std::min(figures.palette, benchproject::Seconds(listInPalette));
        figures.baseline = std::min(figures.baseline, benchproject::Seconds(listInPlain));
        figures.listing = std::min(figures.listing, listing);
    }
    return figures;
}

// The best rounds of the palette's tree of the archive and of the plain listing.
Figures TimeArchiveTree(const std::string& archive)
{
    Figures figures;
    Trees trees(nullptr);
    for (int round = 0; round < kArchiveRounds; ++round) {
        // Both sides build their tree from empty.
        trees.palette.DeleteAllItems();
        figures.palette =
            std::min(figures.palette, benchproject::Seconds([&] { trees.palette.InitImportTree(FALSE); }));
        trees.plain.DeleteAllItems();
        figures.baseline = std::min(figures.baseline, benchproject::Seconds([&] {
            const HTREEITEM root = trees.plain.InsertItem(archive.c_str(), TVI_ROOT);
            for (const std::string& name : platform::ListFolder(archive, "*", platform::ListKind::Folders))
                trees.plain.InsertItem(name.c_str(), root);
        }));
    }
    return figures;
}

Figures MeasureArchiveTree()
{
    benchproject::EnsureGui();
    const std::string archive = platform::PathJoin(benchuser::User().folder, "palette-archive");
    for (int i = 0; i < kArchiveProjects; ++i)
        platform::MakeFolders(platform::PathJoin(archive, "Project " + std::to_string(i), "BaseCase"));
    // The palette lists the archive folder of the settings; the other benchmarks keep theirs.
    char previous[kPathBuffer] = {};
    VlRegGetUserInfo("InstallDir", "ProjectArchiveDir", previous, sizeof previous);
    VlRegSetUserInfo("InstallDir", "ProjectArchiveDir", archive.c_str());
    const Figures figures = TimeArchiveTree(archive);
    VlRegSetUserInfo("InstallDir", "ProjectArchiveDir", previous);
    return figures;
}

// Each side is measured once a run.
const Figures& ListingFigures()
{
    static const Figures figures = MeasureListing();
    return figures;
}

const Figures& ArchiveFigures()
{
    static const Figures figures = MeasureArchiveTree();
    return figures;
}

// One goal: the palette's seconds as the iteration's time, the ratio to the baseline's.
void RunGoal(benchmark::State& state, const Figures& (*measured)())
{
    Figures figures;
    for (auto _ : state) {
        figures = measured();
        state.SetIterationTime(figures.palette);
    }
    state.counters["ratio"] = figures.palette / figures.baseline;
    if (figures.listing < 1e30)
        state.counters["listing_ratio"] = figures.palette / figures.listing;
    state.counters["goal"] = kGoal;
    state.counters["palette_ms"] = 1e3 * figures.palette;
    state.counters["baseline_ms"] = 1e3 * figures.baseline;
}

void BM_ListScenario(benchmark::State& state)
{
    RunGoal(state, &ListingFigures);
}

void BM_ArchiveTree(benchmark::State& state)
{
    RunGoal(state, &ArchiveFigures);
}

BENCHMARK(BM_ListScenario)->Name("Goal/ImportPalette/ListScenario")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveTree)->Name("Goal/ImportPalette/ArchiveTree")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace import_palette_bench
