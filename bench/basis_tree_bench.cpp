// Building each basis tree at the limits the sections allow (98 contractors ten deep with their
// workforces, 9 lines, 9 mains, 30 unit substations and sub-units, 20 operator centers and 99
// other centers, 99 panel boards, 50 consets with links), against reading every entry and link
// of the section's sets once through the configuration cache in the same run. Goal: at most 3x.
#include "basis/gentree.h"
#include "basis/zovtreedoc.h"
#include "controller/basissection.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: the benchmarks are compiled as one unit.
namespace basisbench {

using Clock = std::chrono::steady_clock;

constexpr const char* kProject = "BasisBench";
constexpr const char* kScenario = "BaseCase";
constexpr int kContractors = 98;
constexpr int kContractorDepth = 10;
constexpr int kLines = 9;
constexpr int kMains = 9;
constexpr int kUnits = 10;          // each with two sub-units: 30 in all
constexpr int kSubUnits = 2;
constexpr int kOperatorCenters = 20;
constexpr int kCentersPerKind = 33; // control, PLC and SPC: 99 in all
constexpr int kPanelBoards = 99;
constexpr int kConsets = 50;
constexpr int kAreas = 10;

// Returned by value, so a pointer from Std().c_str() lasts only to the end of the full expression
// it is used in. That covers the constructor calls below, but the pointer must not be kept in a
// variable.
std::string Std() { return platform::PathJoin(projmodel::WorkingFolder(kProject, kScenario), "STD"); }

using Slots = std::vector<std::pair<const char*, std::string>>;

// Writes one entry in four steps: add it to the set by name, instantiate it by that name, fill its
// slots, then commit the entry and after it the set. The name is "Item " plus the number, and
// Entry() finds it again by rebuilding the same name, so the two must change together.
void AddEntry(int setClass, int number, const Slots& slots)
{
    CvlProjectConfigItemSet set(0, setClass, Std().c_str());
    const std::string name = "Item " + std::to_string(number);
    set.AddEntry(name.c_str());
    std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(name.c_str()));
    for (const auto& [slot, value] : slots)
        entry->SetValue(slot, value.c_str());
    entry->Commit();
    set.Commit();
}

// Link owners and some link targets are named by the bare number, such as "7", not "Item 7".
// ReadEverything builds its owners by the same bare number.
CvlProjectConfigItem NewItem(int classId, const std::string& name)
{
    return CvlProjectConfigItem(0, classId, Std().c_str(), nullptr, name.c_str(), nullptr, nullptr, 1);
}

// Reads back an entry that AddEntry wrote, and the caller owns the result. Callers dereference it
// at once, so the number must be one already written for that set.
std::unique_ptr<CvlProjectConfigItem> Entry(int setClass, int number)
{
    CvlProjectConfigItemSet set(0, setClass, Std().c_str());
    return std::unique_ptr<CvlProjectConfigItem>(set.InstantiateEntry(("Item " + std::to_string(number)).c_str()));
}

void WriteContractors()
{
    // Chains ten deep under the prime contractor: 2 under 1, 3 under 2 ... 11 under 1 again.
    for (int number = 2; number <= kContractors; ++number) {
        // Number 2 gives 0 % 10 = 0 and hangs under 1; 3 hangs under 2, and so on to 11, which
        // gives 9 and hangs under 10. Number 12 gives 0 again and starts the next chain under 1.
        const int parent = (number - 2) % kContractorDepth == 0 ? 1 : number - 1;
        AddEntry(2302, number, {{"CsContractorNumber", std::to_string(number)}, {"CsParentNumber", std::to_string(parent)},
                                {"CsContractorName", "SUB " + std::to_string(number)}});
        CvlProjectConfigItem links = NewItem(2372, std::to_string(number));
        // number % 20 + 1 stays within 1 to 20, the highest workforce number written below:
        // contractor 19 links to 20, contractor 20 to 1 and contractor 98 to 19.
        links.SetLink(2000700, NewItem(2371, std::to_string(number % 20 + 1)));
        links.SetLink(2000600, NewItem(2370, std::to_string(number % 20 + 1)));
        links.Commit();
    }
    for (int workforce = 2; workforce <= 20; ++workforce)
        AddEntry(2307, workforce, {{"CwWorkforceNumber", std::to_string(workforce)}, {"CwWorkforceName", "CREW"}});
}

void WritePowerDistribution()
{
    // Lines get the PdParentId values 10, 20 to 90 and mains 11, 21 to 91, so the two ranges never
    // meet.
    for (int line = 1; line <= kLines; ++line)
        AddEntry(2317, line, {{"PdParentId", std::to_string(10 * line)}, {"PdTransmissionLineDescription", "LINE"}});
    for (int main = 1; main <= kMains; ++main)
        AddEntry(2318, main, {{"PdParentId", std::to_string(10 * main + 1)}, {"PdMainSubstationDescription", "MAIN"}});
    // Numbers the entries straight through the three loops: 10 units, 3 subordinates (0 to 2) and
    // 3 columns make 90. An entry's number is 9 * (unit - 1) + 3 * subordinate + column, which the
    // conset links rely on. The unit's PdParentId repeats a value given to a main: unit 1 gets 21,
    // unit 8 gets 91, and unit 9 wraps to 11.
    int entry = 1;
    for (int unit = 1; unit <= kUnits; ++unit)
        for (int subordinate = 0; subordinate <= kSubUnits; ++subordinate)
            for (int column = 1; column <= 3; ++column)
                AddEntry(2319, entry++,
                         {{"PdId", std::to_string(unit)}, {"PdSubordinateId", std::to_string(subordinate)},
                          {"PdParentId", std::to_string(10 * (unit % kMains + 1) + 1)},
                          {"PdUnitSubstationColumnNumber", std::to_string(column)},
                          {"PdUnitSubstationDescription", "UNIT"}});
}

void WriteProcessControl()
{
    for (int ops = 1; ops <= kOperatorCenters; ++ops)
        AddEntry(2320, ops, {{"PcId", std::to_string(ops)}, {"PcOperatorCenterDescription", "OPS"}});
    // The three sets get the same numbers 1 to 33. center % 21 runs from 0 to 20, so center 21
    // gets parent 0, which is no operator center's PcId, while center 22 starts again at 1.
    for (int set : {2321, 2322, 2323})
        for (int center = 1; center <= kCentersPerKind; ++center)
            AddEntry(set, center, {{"PcId", std::to_string(center)}, {"PcParentId", std::to_string(center % 21)},
                                   {"PcControlCenterDescription", "CENTER"}});
}

void WritePanelBoardsAndConsets()
{
    // The remainders keep each board on a unit and subordinate written by WritePowerDistribution:
    // units 1 to 10, subordinates 0 to 2. Board 99 gets unit 10, subordinate 0.
    for (int board = 1; board <= kPanelBoards; ++board)
        AddEntry(2387, board, {{"PbPanelboardReferenceNumber", std::to_string(board)},
                               {"PbUnitSubstationIdentifier", std::to_string(board % kUnits + 1)},
                               {"PbUnitSubstationSubordinateNumber", std::to_string(board % (kSubUnits + 1))},
                               {"PbPanelDistrBoardDescription", "BOARD"}});
    CvlProject project(0, kProject, kScenario);
    // Declared after the project whose address the areas receive, so they are destroyed before it.
    // They also have to outlive the link loop at the end, which dereferences them.
    std::vector<std::unique_ptr<CvlProjectObject>> areas;
    for (int area = 0; area < kAreas; ++area) {
        areas.push_back(std::make_unique<CvlProjectObject>(("AREA " + std::to_string(area)).c_str(), VL_CLASS_AREA, &project, 1));
        areas.back()->Commit();
    }
    for (int conset = 2; conset <= kConsets; ++conset)
        AddEntry(2303, conset, {{"CsContractorSetNumber", std::to_string(conset)}, {"CsScopeDescription", "SCOPE"}});
    // Starts at 1, although the entries above start at 2, so there are 50 link owners, the count
    // that Sections() gives for this class.
    for (int conset = 1; conset <= kConsets; ++conset) {
        CvlProjectConfigItem item = NewItem(2373, std::to_string(conset));
        item.SetLink(2000200, *areas[conset % kAreas]);
        // Picks entries 1, 4, 7 to 88, the first column of each unit and subordinate. Conset 1
        // gives 3 * 1 + 1 = 4, which is unit 1, subordinate 1, column 1; conset 29 gives 88, and
        // conset 30 wraps to 1.
        item.SetLink(2000300, *Entry(2319, 3 * (conset % (3 * kUnits)) + 1));
        item.SetLink(2000300, *Entry(2317, conset % kLines + 1));
        item.SetLink(2000400, *Entry(2320, conset % kOperatorCenters + 1));
        item.SetLink(2000400, *Entry(2321, conset % kCentersPerKind + 1));
        item.Commit();
    }
}

// Makes the project on the first call only; the later benchmarks of the same process read what it
// left on disk.
void MakeProject()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    benchuser::User();
    // Must come before the application is made, because Qt chooses its platform plugin then.
    // Offscreen lets the windows be created without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
    const std::string folder = projmodel::WorkingFolder(kProject, kScenario);
    // Clears what an earlier run left, so that the entries are added to a fresh copy of the
    // template and not on top of old ones.
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"), folder);
    CvlZOVLib::SetCurrentProjectScenario(kProject, kScenario);
    WriteContractors();
    WritePowerDistribution();
    WriteProcessControl();
    // Comes last because its links instantiate entries of 2317, 2319, 2320 and 2321, which the two
    // calls before it write.
    WritePanelBoardsAndConsets();
    l_obj_commit(1);
}

// What a section's tree is built from: its sets, and the items that own links (contractors'
// link items, consets) by class and count.
struct SectionData
{
    const char* key;
    std::vector<int> sets;
    int ownerClass;
    // Owners are named 1 up to this count. Zero means the section has none, and ownerClass is then
    // not used.
    int owners;
};

const std::vector<SectionData>& Sections()
{
    static const std::vector<SectionData> sections = {
        {kContractorsKey, {2302, 2307}, 2372, kContractors},
        {kPowerDistributionKey, {2317, 2318, 2319}, 0, 0},
        {kProcessControlKey, {2320, 2321, 2322, 2323}, 0, 0},
        {kContractsScopeKey, {2303}, 2373, kConsets},
        {kPanelBoardKey, {2319, 2387}, 0, 0},
    };
    return sections;
}

// Every entry of the section's sets and every link of its entries and link owners, read once
// through one cache.
int ReadEverything(const char* key)
{
    // Counts entries and links together; a key that matches no section gives 0.
    int read = 0;
    CvlCache cache(0, Std().c_str(), kProject, kScenario);
    const auto countLinks = [&](const CvlObject& owner) {
        // Tries the five link kinds that the writers above set. A kind without a list is skipped,
        // and the unique_ptr frees each list after its count is taken.
        for (int kind : {2000200, 2000300, 2000400, 2000600, 2000700})
            if (std::unique_ptr<CvlObjectInfoList> links(owner.GetLinks(kind)); links)
                read += links->GetCount();
    };
    for (const SectionData& section : Sections()) {
        if (CString(section.key) != key)
            continue;
        for (int set : section.sets) {
            CvlItemCache* items = cache.ItemCache(set);
            for (int position = 0; items && position < items->Length(); ++position)
                if (const CvlProjectConfigItem* entry = items->Item(position)) {
                    CString text;
                    // The text is dropped: the call is there so that the timed work includes
                    // reading one slot of each entry.
                    entry->GetValue("PdId", text);
                    countLinks(*entry);
                    ++read;
                }
        }
        // Owners are constructed directly by class and name, not taken from the cache, so their
        // cost is part of the baseline too.
        for (int owner = 1; owner <= section.owners; ++owner)
            countLinks(CvlProjectConfigItem(0, section.ownerClass, Std().c_str(), nullptr, std::to_string(owner).c_str()));
    }
    return read;
}

double SecondsToBuild(const char* key, int& items)
{
    // BuildTree is given only the tree, so the section is chosen through this global, which keeps
    // its value after the function returns.
    CurrentBasisSectionKey = key;
    CWnd parent;
    parent.CreateEx(0, nullptr, "Basis", WS_OVERLAPPEDWINDOW, 0, 0, 300, 600, nullptr, nullptr);
    CTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 580), &parent, 1);
    CZOVTreeDoc document;
    // Only BuildTree is timed; making the windows and the document before it, and releasing the
    // records after it, stay outside the clock.
    const auto start = Clock::now();
    document.BuildTree(tree);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    items = static_cast<int>(tree.GetCount());
    // Has to run while the control still exists, since the walk over the top-level items asks the
    // tree for each next one.
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
        ReleaseItemRecords(tree, item);
    tree.DestroyWindow();
    parent.DestroyWindow();
    return seconds;
}

double SecondsToReadEverything(const char* key)
{
    const auto start = Clock::now();
    benchmark::DoNotOptimize(ReadEverything(key));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BasisTreeAgainstReadingItsSets(benchmark::State& state, const char* key)
{
    MakeProject();
    // Starting values larger than any real time, so the first round replaces both.
    double best = 1e30, plain = 1e30;
    int items = 0;
    for (auto _ : state) {
        // The best of three rounds, so that a busy machine disturbs less.
        for (int round = 0; round < 3; ++round) {
            // Build and baseline alternate within a round, so a slow spell of the machine tends to
            // touch both sides of the ratio.
            best = std::min(best, SecondsToBuild(key, items));
            plain = std::min(plain, SecondsToReadEverything(key));
        }
        state.SetIterationTime(best);
    }
    state.counters["items"] = items;
    // A best build of 30 ms against a best read of 15 ms gives 2.0. The value is only reported;
    // nothing here fails when it is over the goal.
    state.counters["ratio_to_reading_sets"] = best / plain;
}

} // namespace basisbench

using basisbench::BM_BasisTreeAgainstReadingItsSets;

// Manual time makes the report show the best build time set in the loop, not the whole loop with
// its window set-up and baseline reads. One iteration already holds three rounds.
BENCHMARK_CAPTURE(BM_BasisTreeAgainstReadingItsSets, contractors, kContractorsKey)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BasisTreeAgainstReadingItsSets, power_distribution, kPowerDistributionKey)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BasisTreeAgainstReadingItsSets, process_control, kProcessControlKey)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BasisTreeAgainstReadingItsSets, contracts_scope, kContractsScopeKey)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BasisTreeAgainstReadingItsSets, panel_boards, kPanelBoardKey)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
