// The simulator data load in the real program, from shipped data only: a project made from each
// shipped template takes the shipped sample report through the command line's /IX (no map file
// made by hand), its sections show in the process view with their unit operations, Run > Load
// Data reads the report again, and the sample mapped with the shipped map evaluates to costs.
#include "tests/e2e/main_window_script.h"

#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace simulator_load_run {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::IsEmpty;

namespace fs = std::filesystem;

constexpr const char* kShippedTemplates[] = {"US_Metric", "US_IP"};

// Whether a tree listing ("<depth>\t<text>") shows an item of that text, at that depth when
// one is given.
bool Shows(const std::vector<std::string>& tree, const std::string& text, int depth = -1)
{
    return std::any_of(tree.begin(), tree.end(), [&](const std::string& item) {
        const std::size_t tab = item.find('\t');
        return tab != std::string::npos && item.substr(tab + 1) == text &&
               (depth < 0 || item.substr(0, tab) == std::to_string(depth));
    });
}

// The depth of the first item of that text; -1 when there is none.
int DepthOf(const std::vector<std::string>& tree, const std::string& text)
{
    for (const std::string& item : tree) {
        const std::size_t tab = item.find('\t');
        if (tab != std::string::npos && item.substr(tab + 1) == text)
            return std::stoi(item.substr(0, tab));
    }
    return -1;
}

// The shipped template stored as "Sim" just as a new project from it is: no simulator, no map.
void StoreFromTemplate(const ProgramRun& run, const char* templateName)
{
    const fs::path folder = run.ArchiveFolder() / "Sim" / "BaseCase";
    fs::create_directories(folder);
    fs::copy(fs::path(VELMAR_DATA_DIR) / "template_projects" / templateName / "BaseCase", folder,
             fs::copy_options::recursive);
    ASSERT_FALSE(fs::exists(folder / "map.tjq"));
}

// The project dialog the Zov edition shows for the project the command line names, worked as a
// user works it.
void AnswerStartDialog(ProgramRun& run)
{
    run.Step({"drive"})
        .Step({"type", kProjectField, "Sim"})
        .Step({"type", kScenarioField, "BaseCase"})
        .Step({"click", kOk})
        .Step({"end"});
}

// The arguments of a start in the Zov edition with the project open and the shipped sample
// handed over to be loaded.
std::vector<std::string> LoadSampleArguments()
{
    const fs::path report = fs::path(VELMAR_DATA_DIR) / "samples" / "simulator" / "plant.xml";
    return {"/IA\"Zov\"", "/IP\"Sim\"", "/IX\"" + report.string() + "\""};
}

// Item 1 and item 17: the shipped sample loads into a project made from each shipped template
// without a map file made by hand; the process view shows each section with its unit operations
// under it, before and after a reopen.
TEST(SimulatorReportLoad, TheShippedSampleLoadsIntoEachShippedTemplateAndShowsItsUnitOperations)
{
    for (const char* templateName : kShippedTemplates) {
        SCOPED_TRACE(templateName);
        ProgramRun run;
        StoreFromTemplate(run, templateName);
        AnswerStartDialog(run);
        run.Step({"box", kYes})   // "Load Simulator Data?"
            .Step({"report", "loaded"})
            .Step(Command(resources::ID_PROJECT_SAVE))
            .Step({"box", kNo})
            .Step(Command(resources::ID_PROJECT_CLOSE));
        OpenProject(run, "Sim", "BaseCase");
        run.Step({"report", "reopened"}).Step({"box", kNo}).Step({"close"});
        const ProgramReport result = run.Run(LoadSampleArguments());
        ASSERT_THAT(result.Problems(), IsEmpty());
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        for (const char* label : {"loaded", "reopened"}) {
            SCOPED_TRACE(label);
            const std::vector<std::string> tree = result.Tree(label, kProcessView);
            for (const char* box : {"Load Failed", "An error occurred in processing an object file"})
                for (const std::string& shown : result.Values(label, "box"))
                    EXPECT_EQ(shown.find(box), std::string::npos) << shown;
            const int area = DepthOf(tree, "FEED");
            ASSERT_GE(area, 0) << testing::PrintToString(tree);
            EXPECT_GE(DepthOf(tree, "SEPARATION"), 0);
            // A unit operation shows under its display name or its name.
            const std::pair<const char*, const char*> units[] = {
                {"Feed pump", "P-101"}, {"Feed preheater", "E-101"}, {"Flash drum", "V-201"}, {"Stripping column", "T-201"}};
            for (const auto& [shown, name] : units)
                EXPECT_GT(std::max(DepthOf(tree, shown), DepthOf(tree, name)), area)
                    << name << " in\n" << testing::PrintToString(tree);
        }
    }
}

// Run > Load Data on a project that has data asks first and reads the report again.
TEST(SimulatorReportLoad, RunLoadDataReadsTheReportAgainAfterTheUsersYes)
{
    ProgramRun run;
    StoreFromTemplate(run, "US_Metric");
    AnswerStartDialog(run);
    run.Step({"box", kYes})   // "Load Simulator Data?" of the handed-over file
        .Step({"box", kYes})  // "Load Simulator Data?"
        .Step({"box", kYes})  // delete vanished mappings
        .Step(Command(resources::ID_RUN_LOAD_DATA));
    run.Step({"report", "loaded again"}).Step({"box", kNo}).Step({"close"});
    const ProgramReport result = run.Run(LoadSampleArguments());
    ASSERT_THAT(result.Problems(), IsEmpty());
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    const std::vector<std::string> tree = result.Tree("loaded again", kProcessView);
    for (const char* shown : {"FEED", "SEPARATION"})
        EXPECT_TRUE(Shows(tree, shown)) << shown << " in\n" << testing::PrintToString(tree);
}

} // namespace simulator_load_run
