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
using testing::ElementsAreArray;

namespace fs = std::filesystem;

constexpr const char* kDisabled = "the command is disabled";

struct UnbuiltCommand
{
    const char* id;
    const char* name;   // as its "not available" box names it; null when the command is greyed here
};

// The Plexo edition (with the Zov and Tessary modules) and the sample open: no simulator, no
// password, no risk report, no spreadsheet program, no message file of an evaluation.
const UnbuiltCommand kUnbuilt[] = {
    // File
    {"1078", "Set Password"},
    {"1079", nullptr},   // Change Password: the project has none
    {"1080", nullptr},   // Remove Password
    {"33062", "Import SP 3D"},
    {"33033", "Import PID Drawing"},
    {"1040", "Export to SPECS File"},
    {"33098", nullptr},   // Spreadsheet Import/Export: no spreadsheet program
    // Run
    {"1054", nullptr},    // Load Data: no simulator
    {"32773", nullptr},   // Map Items
    {"32953", nullptr},   // Schedule Only: RXT edition
    {"33110", nullptr},   // Open Input File: no risk report
    {"32972", "Decision Tessary"},
    {"34100", nullptr},   // Detailed Unit Rate Estimating: no spreadsheet program
    {"33021", nullptr},   // Project Scheduler: TQN edition
    {"33063", "Plinthwork Link"},
    {"33030", "Map PID to DVXE"},
    {"33031", "Interconnect Piping Lines"},
    {"33032", "Map Stream to Lines"},
    {"32829", nullptr},   // Regenerate Block Diagram: no simulator
    {"32854", "Regenerate Process Flow Diagram"},
    {"33093", "Merge Project"},
    {"33094", "Merge Areas"},
    // View
    {"53304", nullptr},   // View DVXE Insights: no remote database
    {"33068", "Areas"},
    {"33064", "All"},
    {"32775", nullptr},   // Block Flow Diagram: no simulator
    {"32780", "Process Flow Diagram"},
    {"33014", nullptr},   // Error Messages: no message file
    {"32862", "Plinthwork Link"},
    {"32873", "Set Base Scale..."},
    // Tools
    {"34102", nullptr},   // Custom User Attributes: only without a project
    // Help
    {"32902", "VELMAR Online"},
    // Without a menu item
    {"1004", "Edit Project"},
    {"1010", nullptr},    // Select Units File: a project without simulator is open
    {"1024", nullptr},    // Report Additional Process Data: no simulator
    {"1025", "Edit Utility Specs"},
    {"1026", "Edit Design Criteria"},
    {"1033", "Edit Operating Unit Costs"},
    {"1034", "Edit Capital Cost Basis"},
    {"1042", "Export RXT File"},
    {"1047", "Edit Investment Parameters"},
    {"1048", "Edit Raw Material Specs"},
    {"1049", "Edit Product Specs"},
    {"1056", "Item Report"},
    {"32781", "P&ID Diagram"},
    {"32847", "Import Project"},
    {"32857", "Velmar Mode"},
    {"32971", "Manage Report Groups"},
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
        run.Step({"command", command.id});
        if (!command.name)
            greyedSteps.push_back(std::to_string(run.Lines()));
    }
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "after"}).Step({"box", kNo}).Step({"command", kClose}).Step({"close"});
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
