// What a new user meets in a first hour with the real program, worked as the user works it: the
// component's spec sheet labels its values by meaning and offers the valid materials, the
// report's equipment cost is the list's, Capital Costs View shows the evaluation report or names
// the missing reporter, Modify of an empty library says so, and the P&ID mapping's Auto Map and
// Update Project say what they did.
#include "tests/e2e/main_window_script.h"

#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace fs = std::filesystem;

const std::vector<std::string> kSampleMainArea = {kProjectView, "Sample (BaseCase) - Project View", "Main Project", "",
                                                  "Main Area"};

// A step on an item of the sample's main area: "open", "select" or "context".
Record OnMainAreaItem(const std::string& step, const std::string& item)
{
    Record fields = {step};
    fields.insert(fields.end(), kSampleMainArea.begin(), kSampleMainArea.end());
    fields.push_back(item);
    return fields;
}

// The items a list showed in a driven or worked dialog: the fields after "items <moment> <id>".
std::vector<std::string> ListItems(const ProgramReport& report, const std::string& label, const std::string& moment,
                                   const std::string& control)
{
    for (const Record& record : report.Section(label))
        if (record.size() >= 3 && record[0] == "items" && record[1] == moment && record[2] == control)
            return {record.begin() + 3, record.end()};
    return {};
}

// The texts of the boxes shown in a section.
std::vector<std::string> BoxTexts(const ProgramReport& report, const std::string& label)
{
    std::vector<std::string> texts;
    for (const Record& record : report.Section(label))
        if (record.size() >= 3 && record[0] == "box")
            texts.push_back(record[2]);
    return texts;
}

// ---- The spec sheet ----

// The spec sheet of a component and its controls.
constexpr const char* kSpecSheet = "3131";
constexpr const char* kSheetValues = "1001";
constexpr const char* kSheetValue = "1003";
constexpr const char* kSheetChoices = "1006";
constexpr const char* kSheetSave = "1";
constexpr const char* kSheetClose = "2";

// The pump's spec sheet names each value by what it means (no slot names), offers the cost
// tables' materials for the casing, and a save with a material it does not know is refused with
// the valid ones named, the sheet staying open with what was typed.
TEST(FirstHour, TheSpecSheetNamesValuesByMeaningAndRefusesAnUnknownMaterial)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step(OnMainAreaItem("open", "FEED PUMP"))
        .Step({"box", kOk})
        .Step({"work", kSpecSheet})
        .Step({"select", kSheetValues, "5"})
        .Step({"type", kSheetValue, "NOSUCH"})
        .Step({"click", kSheetSave})
        .Step({"end"})
        .Step({"report", "refused"})
        .Step({"box", kNo})
        .Step({"work", kSpecSheet})
        .Step({"click", kSheetClose})
        .Step({"end"})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    ASSERT_THAT(report.Problems(), IsEmpty());

    const std::vector<std::string> labels = ListItems(report, "refused", "shown", kSheetValues);
    EXPECT_THAT(labels, AllOf(Contains("Liquid flow rate"), Contains("Fluid head"), Contains("Casing material")));
    EXPECT_THAT(labels, Not(Contains(StartsWith("Cp"))));
    ASSERT_GT(labels.size(), 5u);
    ASSERT_EQ(labels[5], "Casing material");

    const std::vector<std::string> materials = ListItems(report, "refused", "last", kSheetChoices);
    ASSERT_THAT(materials, Not(IsEmpty()));
    std::string valid;
    for (const std::string& material : materials)
        valid += (valid.empty() ? "" : ", ") + material;
    EXPECT_THAT(BoxTexts(report, "refused"),
                Contains(AllOf(HasSubstr("\"NOSUCH\" is not a valid Casing material."), HasSubstr(valid))));
    // The refused save left the sheet open (the second "work" step found it) and wrote nothing,
    // so closing the project asked no question.
}

// ---- The report beside the list, and Capital Costs View ----

// The report chooser's second button: the evaluation reports.
constexpr const char* kEvaluationReportsChoice = "3001";
// The list's column of the item's equipment cost.
constexpr std::size_t kListEquipmentCost = 6;

// The number a report line shows under a column, read below the column's header: the figures
// are right-aligned to their header's end.
std::string ReportFigure(const std::string& report, const std::string& item, const std::string& column)
{
    std::istringstream lines(report);
    std::size_t columnEnd = std::string::npos;
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t at = line.find(column); at != std::string::npos && line.find("ITEM") != std::string::npos)
            columnEnd = at + column.size();
        if (columnEnd == std::string::npos || line.find(item) == std::string::npos || line.size() < columnEnd)
            continue;
        const std::size_t start = line.find_last_of(' ', columnEnd - 1);
        return line.substr(start + 1, columnEnd - start - 1);
    }
    return {};
}

// The evaluation report names the purchased cost PURCHASED and shows under EQUIPMENT COST the
// figure the list shows as "Equipment Cost". Capital Costs View shows that report again when the
// user chooses the evaluation reports, and names the reporter it lacks for the interactive ones
// (its first choice).
TEST(FirstHour, TheReportShowsTheListsEquipmentCostAndCapitalCostsViewShowsIt)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    EvaluateProject(run);
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "evaluated"}).Step(Command(resources::ID_PROJECT_SAVE)).Step({"close"});
    const ProgramReport evaluated = run.Run();
    ASSERT_THAT(evaluated.Problems(), IsEmpty());
    const std::string report = ReadFile(run.ViewedReport());
    ASSERT_THAT(report, HasSubstr("PURCHASED EQUIPMENT COST"));

    std::string listed;
    for (const Record& row : evaluated.Rows("evaluated", kListWindow))
        if (std::find(row.begin(), row.end(), "FEED PUMP") != row.end() && row.size() > kListEquipmentCost)
            listed = row[kListEquipmentCost];
    ASSERT_GT(std::atof(listed.c_str()), 0.0) << listed;
    const std::string shown = ReportFigure(report, "FEED PUMP", "EQUIPMENT COST");
    EXPECT_EQ(std::llround(std::atof(shown.c_str())), std::llround(std::atof(listed.c_str())))
        << "report " << shown << ", list " << listed;
    EXPECT_NE(ReportFigure(report, "FEED PUMP", "PURCHASED"), shown) << "purchased cost and equipment cost differ";

    fs::remove(run.ViewedReport());
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"drive"})
        .Step({"click", kEvaluationReportsChoice})
        .Step({"end"})
        .Step(Command(resources::ID_VIEW_CAPITAL_COSTS))
        .Step({"report", "viewed"})
        .Step({"box", kOk})
        .Step({"drive"})
        .Step({"enter"})
        .Step({"end"})
        .Step(Command(resources::ID_VIEW_CAPITAL_COSTS))
        .Step({"report", "interactive"})
        .Step({"close"});
    const ProgramReport viewed = run.Run();
    EXPECT_THAT(viewed.Problems(), IsEmpty());
    EXPECT_THAT(viewed.Values("viewed", "dialog"), Contains(HasSubstr("Select Report Type To View")));
    EXPECT_EQ(ReadFile(run.ViewedReport()), report);
    EXPECT_THAT(BoxTexts(viewed, "interactive"), ElementsAre(StartsWith("The program \"velmar-reporter\" was not found")));
}

// ---- The library manager ----

// Modify of the shipped metric unit cost library, which holds no items, says so.
TEST(FirstHour, ModifyOfALibraryWithNothingToModifySaysSo)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"choose", "Modify"})
        .Step({"box", kOk})
        .Step({"context", "Libraries", "Cost Libraries", "Unit Cost Library", "Metric", "Default"})
        .Step({"report", "modified"})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(report.MenuItems(), Contains(StartsWith("Modify\t1")));
    EXPECT_THAT(BoxTexts(report, "modified"), ElementsAre("Default holds no library items to modify."));
}

// ---- P&ID mapping ----

// The file dialog's name field, and the mapping dialog with its buttons.
constexpr const char* kFileNameField = "1152";
constexpr const char* kPidMappingDialog = "3015";
constexpr const char* kUpdateProject = "1002";
constexpr const char* kAutoMap = "1008";

// The shipped P&ID sample imported into the sample project: Auto Map and Update Project each say
// what they did.
TEST(FirstHour, PidAutoMapAndUpdateProjectSayWhatTheyDid)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"box", kOk})
        .Step({"box", kOk})
        .Step({"drive"})
        .Step({"type", kFileNameField, (fs::path(VELMAR_DATA_DIR) / "pid" / "sample" / "SPPID.xml").string()})
        .Step({"enter"})
        .Step({"end"})
        .Step({"drive", kPidMappingDialog})
        .Step({"click", kAutoMap})
        .Step({"click", kUpdateProject})
        .Step({"end"})
        .Step(Command(resources::ID_FILE_IMPORT_PID_DRAWING))
        .Step({"report", "mapped"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(BoxTexts(report, "mapped"), ElementsAre("Auto Map made 10 mappings.",
                                                        "Update Project wrote 5 piping lines on 5 equipment items."));
}

} // namespace
