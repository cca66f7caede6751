// The commands whose work comes later, run in the real program on the opened sample project:
// each one the project's state leaves enabled says it is not available yet, the others are
// greyed, and the project is afterwards what it was: the same items and rows in the window and
// the same bytes in its stored files.
#include "tests/e2e/main_window_script.h"

#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using namespace resources;
using testing::ElementsAreArray;

namespace fs = std::filesystem;

constexpr const char* kDisabled = "the command is disabled";

struct UnbuiltCommand
{
    UINT id;
    const char* name;   // as its "not available" box names it; null when the command is greyed here
};

// The Plexo edition (with the Zov and Tessary modules) and the sample open: no simulator, no
// password, no risk report, no spreadsheet program, no message file of an evaluation.
const UnbuiltCommand kUnbuilt[] = {
    // File
    {ID_PROJECT_CHANGE_PASSWORD, nullptr},   // Change Password: the project has none
    {ID_PROJECT_REMOVE_PASSWORD, nullptr},   // Remove Password
    {ID_FILE_SPREADSHEET_IMPORT_EXPORT, nullptr},   // Spreadsheet Import/Export: no spreadsheet program
    // Run
    {ID_RUN_LOAD_DATA, nullptr},          // Load Data: no simulator
    {ID_RISK_OPEN_INPUT_FILE, nullptr},   // Open Input File: no risk report
    {ID_RUN_DETAILED_UNIT_RATE_ESTIMATING, nullptr},   // Detailed Unit Rate Estimating: no spreadsheet program
    {ID_RUN_REGENERATE_BLOCK_DIAGRAM, nullptr},   // Regenerate Block Diagram: no simulator
    // View
    {ID_VIEW_DVXE_INSIGHTS, nullptr},   // View DVXE Insights: no remote database
    {ID_VIEW_BLOCK_FLOW_DIAGRAM, nullptr},   // Block Flow Diagram: no simulator
    {ID_VIEW_ERROR_MESSAGES, nullptr},   // Error Messages: no message file
    // Tools
    {ID_TOOLS_CUSTOM_USER_ATTRIBUTES, nullptr},   // Custom User Attributes: only without a project
    // Without a menu item
    {ID_REPORT_ADDITIONAL_DATA, nullptr},   // Report Additional Process Data: no simulator
};

// What the window shows of the project: its explorer tree and every row of the list.
std::vector<std::string> ProjectAsShown(const ProgramReport& report, const std::string& label)
{
    std::vector<std::string> shown = report.Tree(label, kProjectView);
    for (const Record& row : report.Rows(label, kListWindow)) {
        std::string line = "row";
        for (const std::string& cell : row)
            line += "\t" + cell;
        shown.push_back(line);
    }
    return shown;
}

TEST(UnbuiltCommands, EachSaysItIsNotAvailableOrIsGreyedAndTheProjectStaysAsItWas)
{
    const fs::path installedSample = fs::path(VELMAR_DATA_DIR) / "sample_projects" / "Sample";
    const auto storedBefore = FolderContents(installedSample);
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "before"});
    std::vector<std::string> expectedBoxes;
    std::vector<std::string> greyedSteps;
    for (const UnbuiltCommand& command : kUnbuilt) {
        if (command.name) {
            run.Step({"box", kOk});
            expectedBoxes.push_back(std::string(command.name) + " is not available yet.");
        }
        run.Step(Command(command.id));
        if (!command.name)
            greyedSteps.push_back(std::to_string(run.Lines()));
    }
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "after"}).Step({"box", kNo}).Step(Command(ID_PROJECT_CLOSE)).Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;

    // The steps that failed are the greyed commands, refused because they are disabled.
    std::vector<std::string> refusedSteps;
    for (const Record& record : report.records)
        if (record[0] == "step" && record.size() > 3 && record[2] == "failed" && record[3] == kDisabled)
            refusedSteps.push_back(record[1]);
    EXPECT_THAT(refusedSteps, ElementsAreArray(greyedSteps));
    EXPECT_EQ(report.Problems().size(), greyedSteps.size()) << testing::PrintToString(report.Problems());

    std::vector<std::string> boxes;
    for (const std::string& box : report.Values("after", "box"))
        boxes.push_back(box.substr(box.find('\t') + 1));
    EXPECT_THAT(boxes, ElementsAreArray(expectedBoxes));

    const auto before = ProjectAsShown(report, "before");
    ASSERT_FALSE(report.Rows("before", kListWindow).empty());
    EXPECT_EQ(ProjectAsShown(report, "after"), before);
    EXPECT_EQ(FolderContents(run.ArchiveFolder() / "Sample"), storedBefore);
}

} // namespace
