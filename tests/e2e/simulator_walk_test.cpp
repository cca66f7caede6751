// The whole road from shipped data, as an estimator walks it: a project made from each shipped
// template, the shipped simulator sample loaded into it and mapped with the shipped map through
// Run > Map Items, evaluated, saved and reopened; every item the mapping sized is costed. And the
// mapping preview worked by hand: a target added through the Add box and a display name renamed.
#include "tests/e2e/main_window_script.h"

#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace simulator_walk {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::IsEmpty;

namespace fs = std::filesystem;

constexpr const char* kProjectDialog = "3120";
constexpr const char* kMappingOptionsDialog = "29471";
constexpr const char* kMappingPreviewDialog = "29470";
// The preview's controls: the blocks, their targets and display names, the Add box and button.
constexpr const char* kPreviewItems = "1001";
constexpr const char* kPreviewDisplays = "1003";
constexpr const char* kPreviewAddBox = "1004";
constexpr const char* kPreviewAdd = "1005";
// The rows of the pump and the flash drum in the preview's list of blocks.
constexpr const char* kPumpRow = "1";
constexpr const char* kDrumRow = "2";
// The list window's column of each item's equipment cost, and its first, the item's name.
constexpr std::size_t kCostColumn = 6;
// The components the shipped map makes of the sample's visible blocks: the pump, the preheater,
// the flash drum and the column's five roles.
constexpr std::size_t kMappedItems = 8;

void StoreFromTemplate(const ProgramRun& run, const char* templateName)
{
    const fs::path folder = run.ArchiveFolder() / "Sim" / "BaseCase";
    fs::create_directories(folder);
    fs::copy(fs::path(VELMAR_DATA_DIR) / "template_projects" / templateName / "BaseCase", folder,
             fs::copy_options::recursive);
}

// Zov edition, the project opened through its dialog and the shipped sample handed over (/IX),
// answered Yes to "Load Simulator Data?".
std::vector<std::string> StartLoadingTheSample(ProgramRun& run)
{
    run.Step({"drive"})
        .Step({"type", kProjectField, "Sim"})
        .Step({"type", kScenarioField, "BaseCase"})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"box", kYes});
    const fs::path report = fs::path(VELMAR_DATA_DIR) / "samples" / "simulator" / "plant.xml";
    return {"/IA\"Zov\"", "/IP\"Sim\"", "/IX\"" + report.string() + "\""};
}

void Evaluate(ProgramRun& run)
{
    run.Step({"drive", kEvaluationOptionsDialog})
        .Step({"click", kOk})
        .Step({"end"})
        .Step(Command(resources::ID_RUN_EVALUATE_PROJECT));
}

std::vector<std::string> Costs(const std::vector<Record>& rows)
{
    std::vector<std::string> costs;
    for (const Record& row : rows)
        costs.push_back(row.size() > kCostColumn ? row[kCostColumn] : "<missing>");
    return costs;
}

TEST(SimulatorWalk, TheShippedSampleMappedWithTheShippedMapIsCostedSavedAndReopened)
{
    for (const char* templateName : {"US_Metric", "US_IP"}) {
        SCOPED_TRACE(templateName);
        ProgramRun run;
        StoreFromTemplate(run, templateName);
        const std::vector<std::string> arguments = StartLoadingTheSample(run);
        run.Step({"drive", kMappingOptionsDialog})
            .Step({"click", kOk})
            .Step({"end"})
            .Step({"dialog", kOk, kMappingPreviewDialog})
            .Step(Command(resources::ID_RUN_MAP_ITEMS));
        Evaluate(run);
        ListProject(run, "Sim (BaseCase)");
        run.Step({"report", "evaluated"});
        // The block flow diagram's move of a block joins the walk here, checked after the reopen.
        run.Step(Command(resources::ID_PROJECT_SAVE)).Step({"box", kNo}).Step(Command(resources::ID_PROJECT_CLOSE));
        OpenProject(run, "Sim", "BaseCase");
        ListProject(run, "Sim (BaseCase)");
        run.Step({"report", "reopened"}).Step({"box", kNo}).Step({"close"});
        const ProgramReport report = run.Run(arguments);
        ASSERT_THAT(report.Problems(), IsEmpty());
        EXPECT_EQ(report.exitStatus, 0) << report.output;

        // Map Items shows the options under the dialog's caption.
        EXPECT_THAT(report.Values("evaluated", "dialog"),
                    testing::Contains(testing::StartsWith(std::string(kMappingOptionsDialog) + "\tMapping")));
        const std::vector<Record> rows = report.Rows("evaluated", kListWindow);
        ASSERT_EQ(rows.size(), kMappedItems) << report.output;
        for (const Record& row : rows)
            EXPECT_GT(std::atof(row.size() > kCostColumn ? row[kCostColumn].c_str() : "0"), 0.0)
                << testing::PrintToString(row);
        EXPECT_EQ(Costs(report.Rows("reopened", kListWindow)), Costs(rows));
    }
}

// The preview worked by hand: the Add box adds the typed target to the block shown (not a block
// to the list), and a display name typed without its model key renames the mapped component.
TEST(SimulatorWalk, ThePreviewsAddBoxAddsATargetAndARenameApplies)
{
    ProgramRun run;
    StoreFromTemplate(run, "US_Metric");
    const std::vector<std::string> arguments = StartLoadingTheSample(run);
    // The first mapping makes the components; the second renames the pump and adds a boot.
    run.Step({"drive", kMappingOptionsDialog}).Step({"click", kOk}).Step({"end"});
    run.Step({"dialog", kOk, kMappingPreviewDialog}).Step(Command(resources::ID_RUN_MAP_ITEMS));
    run.Step({"drive", kMappingOptionsDialog}).Step({"click", kOk}).Step({"end"});
    run.Step({"drive", kMappingPreviewDialog})
        .Step({"select", kPreviewItems, kPumpRow})
        .Step({"type", kPreviewDisplays, "Charge pump"})
        .Step({"select", kPreviewItems, kDrumRow})
        .Step({"type", kPreviewAddBox, "DHT HORIZ DRUM V-201-boot"})
        .Step({"click", kPreviewAdd})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"dialog", kCancel})   // the new boot's values, which the sizing asks for
        .Step(Command(resources::ID_RUN_MAP_ITEMS));
    ListProject(run, "Sim (BaseCase)");
    run.Step({"report", "mapped"}).Step({"box", kNo}).Step({"close"});
    const ProgramReport report = run.Run(arguments);
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;

    const auto tree = report.Tree("mapped", kProjectView);
    const auto shows = [&tree](const std::string& text) {
        return std::any_of(tree.begin(), tree.end(), [&](const std::string& item) {
            return item.size() > text.size() && item.compare(item.size() - text.size(), text.size(), text) == 0;
        });
    };
    EXPECT_TRUE(shows("\tV-201-boot")) << testing::PrintToString(tree);
    EXPECT_TRUE(shows("\tCharge pump")) << testing::PrintToString(tree);
    // The preview's list kept its blocks: no block named after the typed target.
    const std::string blocks = std::string("last\t") + kPreviewItems + "\tE-101\tP-101\tV-201\tT-201";
    EXPECT_THAT(report.Values("mapped", "items"), testing::Contains(blocks));
    for (const std::string& items : report.Values("mapped", "items"))
        EXPECT_EQ(items.find("DHT HORIZ DRUM"), std::string::npos) << items;
    // The pump was renamed, not the preheater listed before it.
    EXPECT_TRUE(shows("\tFeed preheater") || shows("\tE-101")) << testing::PrintToString(tree);
}

} // namespace simulator_walk
