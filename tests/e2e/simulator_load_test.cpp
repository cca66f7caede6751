// The simulator data load in the real program: a stored simulator project without process data
// reads its report (the sample) when it is first opened, its sections appear in the process
// view, and Run > Load Data reads the report again after the user's two Yes answers.
#include "tests/e2e/main_window_script.h"
#include "tests/e2e/simulator_project.h"

#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace simulator_load_run {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::IsEmpty;

namespace fs = std::filesystem;


// Whether a tree listing ("<depth>\t<text>") shows an item of that text.
bool Shows(const std::vector<std::string>& tree, const std::string& text)
{
    return std::any_of(tree.begin(), tree.end(), [&](const std::string& item) {
        return item.size() > text.size() && item.compare(item.size() - text.size(), text.size(), text) == 0 &&
               item[item.size() - text.size() - 1] == '\t';
    });
}

TEST(SimulatorReportLoad, TheReportIsReadAtTheFirstOpenAndAgainThroughLoadData)
{
    ProgramRun run;
    const fs::path report = run.Root() / "plant.xml";
    fs::copy_file(fs::path(VELMAR_DATA_DIR) / "samples" / "simulator" / "plant.xml", report);
    StoreSimulatorProject(run, report);

    OpenProject(run, "Sim", "BaseCase");
    run.Step({"report", "opened"})
        .Step({"box", kYes})   // "Load Simulator Data?"
        .Step({"box", kYes})   // delete vanished mappings
        .Step(Command(resources::ID_RUN_LOAD_DATA));
    run.Step({"report", "loaded again"})
        .Step({"box", kNo})
        .Step({"close"});
    const ProgramReport result = run.Run();
    ASSERT_THAT(result.Problems(), IsEmpty());
    EXPECT_EQ(result.exitStatus, 0) << result.output;

    for (const char* label : {"opened", "loaded again"}) {
        SCOPED_TRACE(label);
        const std::vector<std::string> tree = result.Tree(label, kProcessView);
        for (const char* shown : {"FEED", "SEPARATION"})
            EXPECT_TRUE(Shows(tree, shown)) << shown << " in\n" << testing::PrintToString(tree);
    }
    EXPECT_THAT(result.Values("loaded again", "box"),
                testing::Contains("Load Simulator Data?\tDo you want to load the simulator data?"));
}

} // namespace simulator_load_run
