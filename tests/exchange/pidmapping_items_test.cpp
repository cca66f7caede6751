// Mode 1 of the mapping dialog on the sample P&ID database: mapping P&ID equipment and lines onto
// the project's, un-mapping them, Auto Map and Un-Map All.
#include "tests/exchange/pid_mapping_fixture.h"

#include "exchange/unmapalldlg.h"

namespace {

using D = CSPPIDMappingDLG;

// Gives each mapping as type:source>target in the order the rows were made. COALESCE takes
// whichever column the type fills: "1:EQ-C101>7" is equipment to equipment, "2:L-1004>1" line to
// line and "3:L-1002>4" a line to equipment.
constexpr const char* kMappingRows =
    "SELECT group_concat(r, '|') FROM (SELECT MappingType || ':' || COALESCE(SPPIDEquipmentUID, LineUID) || '>' || "
    "COALESCE(PlexoLineID, PlexoEquipmentIndex) AS r FROM PIDMapping ORDER BY MappingID)";

// The sample's lists at opening: P&ID equipment by tag (AIR COMPRESSOR, FEED DRUM, FEED HEATER,
// FEED PUMP, STRIPPER), P&ID lines by tag (L-1004, L-1002, L-1003, L-1001, L-1005), project
// equipment by index (3 drum, 4 pump, 5 heater, 6 stripper, 7 compressor) and project lines 1-8.
struct PidMapCase
{
    const char* name;
    // Clicks in one list add up, so three clicks in the project lines select three lines.
    std::vector<std::pair<int, int>> clicks;
    const char* message;   // null when none
    // What must be stored after saving, empty when the selections were refused.
    const char* rows;
};

// With equipment selected on both sides, a P&ID line selected as well is ignored and only the
// equipment row is made. One P&ID line with three project lines makes three rows.
TEST_F(PidMappingDialogTest, MapTakesTheFirstCaseTheSelectionsFit)
{
    // Items count from 0 in the lists described above: P&ID equipment 0 is the air compressor,
    // EQ-C101, and project equipment 4 is index 7, hence 1:EQ-C101>7.
    const std::vector<PidMapCase> cases = {
        {"equipment to equipment", {{D::IDC_LEFT_EQUIPMENT, 0}, {D::IDC_RIGHT_EQUIPMENT, 4}}, nullptr, "1:EQ-C101>7"},
        {"a P&ID line to three project lines",
         {{D::IDC_LEFT_LINES, 0}, {D::IDC_PROJECT_LINES, 0}, {D::IDC_PROJECT_LINES, 1}, {D::IDC_PROJECT_LINES, 2}},
         nullptr,
         "2:L-1004>1|2:L-1004>2|2:L-1004>3"},
        {"a P&ID line to project equipment", {{D::IDC_LEFT_LINES, 1}, {D::IDC_RIGHT_EQUIPMENT, 1}}, nullptr, "3:L-1002>4"},
        {"equipment wins over a line with equipment",
         {{D::IDC_LEFT_EQUIPMENT, 0}, {D::IDC_RIGHT_EQUIPMENT, 4}, {D::IDC_LEFT_LINES, 0}},
         nullptr,
         "1:EQ-C101>7"},
        {"P&ID equipment and a project line", {{D::IDC_LEFT_EQUIPMENT, 1}, {D::IDC_PROJECT_LINES, 0}},
         "These two items can not be mapped.", ""},
        {"nothing selected", {}, "These two items can not be mapped.", ""},
    };
    for (const PidMapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Items mapped by an earlier case would be missing from the lists and shift the positions
        // that the clicks rely on.
        Prepare({"DELETE FROM PIDMapping"});
        NewScript(c.message);
        DialogActions actions;
        for (const auto& [list, item] : c.clicks)
            actions.Select(list, item);
        actions.Click(D::IDC_ACTION).Click(D::IDC_SAVE_AND_EXIT);
        Run(1, actions);
        // The reset comes before the query, so the rows are read from what the dialog saved.
        ResetPidDatabase();
        ExpectOnlyBox(c.message);
        EXPECT_EQ(Query(kMappingRows), c.rows);
    }
}

// The second attempt pairs the unmapped drum with the compressor that is already mapped. One
// mapped side is enough for a refusal.
TEST_F(PidMappingDialogTest, EquipmentAlreadyMappedIsRefusedAndTheListsStay)
{
    m_responder.AnswerNextBox(IDOK);
    DialogActions actions;
    // This first mapping succeeds and takes the compressor off the P&ID list, so item 0 is the
    // drum from here on.
    actions.Select(D::IDC_LEFT_EQUIPMENT, 0).Select(D::IDC_RIGHT_EQUIPMENT, 4).Click(D::IDC_ACTION);
    // The project's compressor, now mapped, is offered again only by "List All Plexo Equipment".
    actions.Select(D::IDC_LEFT_EQUIPMENT, 0).Select(D::IDC_FILTER, 5).Select(D::IDC_RIGHT_EQUIPMENT, 4);
    // The full project list has all five items again, while the P&ID list is down to the four
    // still unmapped.
    Check(actions, [](D& dialog, const DialogSnapshot&) {
        EXPECT_EQ(dialog.ColumnsOf(D::IDC_RIGHT_EQUIPMENT).Size(), 5);
        EXPECT_EQ(dialog.ColumnsOf(D::IDC_LEFT_EQUIPMENT).Size(), 4);
    });
    actions.Click(D::IDC_ACTION);
    // The selection and the rows are as they were before the click, so the user can correct the
    // choice without starting over.
    Check(actions, [](D& dialog, const DialogSnapshot&) {
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_EQUIPMENT).GetCurSel(), 0) << "nothing was refilled";
        EXPECT_EQ(dialog.ListOf(D::IDC_RIGHT_EQUIPMENT).GetCount(), 5);
    });
    actions.Click(D::IDC_SAVE_AND_EXIT);
    Run(1, actions);
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{"Map failed: One or Both of the selected equipments already in mapping table."}));
    ResetPidDatabase();
    EXPECT_EQ(Query(kMappingRows), "1:EQ-C101>7");
}

TEST_F(PidMappingDialogTest, PidEquipmentWithoutProjectEquipmentLeavesTheUnmappedList)
{
    DialogActions actions;
    // Item 1 is the feed drum, which has no mapping here, so no project equipment belongs to it.
    actions.Select(D::IDC_LEFT_EQUIPMENT, 1);
    // Selecting it narrows the P&ID lines to its own, but the project equipment falls back to the
    // five unmapped items and the filter stays on its first choice.
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(dialog.ListOf(D::IDC_RIGHT_EQUIPMENT).GetCount(), 5) << "query 4's rows after query 6 gave none";
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_LINES).GetCount(), 1) << "the drum's lines";
        EXPECT_EQ(shown.Find(D::IDC_FILTER)->selection, 0);
    });
    actions.Click(IDCANCEL);
    Run(1, actions);
}

// The three rows are of type 1, 2 and 2. Selecting the first and the last leaves L-1001 as the
// only row, so un-mapping must follow the selection and not the type.
TEST_F(PidMappingDialogTest, UnmapRunsEachRowsOwnQueryOnce)
{
    Prepare({"INSERT INTO PIDMapping (MappingType, SPPIDEquipmentUID, PlexoEquipmentIndex) VALUES (1, 'EQ-V101', 3)",
             "INSERT INTO PIDMapping (MappingType, LineUID, PlexoLineID) VALUES (2, 'L-1001', 1)",
             "INSERT INTO PIDMapping (MappingType, LineUID, PlexoLineID) VALUES (2, 'L-1002', 4)"});
    DialogActions actions;
    // Record comes before the clicks so that the query numbers sent by Un-Map are kept for the
    // check at the end.
    Record(actions).Select(D::IDC_MAPPINGS, 0).Select(D::IDC_MAPPINGS, 2);
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(Text(shown, D::IDC_ACTION).str(), "Un-Map");
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetToolTipTexts()[0].str(), "Type: Equipments");
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetToolTipTexts()[1].str(), "Type: Lines");
    });
    actions.Click(D::IDC_ACTION);
    Check(actions, [](D& dialog, const DialogSnapshot&) {
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetCount(), 1);
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_EQUIPMENT).GetCount(), 5) << "the drum is offered again";
    });
    actions.Click(D::IDC_SAVE_AND_EXIT);
    Run(1, actions);
    // Query 12 is sent for the equipment row and 14 for the line row, once each.
    EXPECT_EQ(SentNumbers(), (std::vector<int>{12, 14}));
    ResetPidDatabase();
    EXPECT_EQ(Query(kMappingRows), "2:L-1001>1");
}

TEST_F(PidMappingDialogTest, AutoMapDisablesItselfUntilUnmapAll)
{
    // Run when the question opens, to check its text before it is answered.
    const auto asked = [](CObject* question) {
        EXPECT_EQ(static_cast<CUnmapallDLG*>(question)->m_message.str(), "Are you sure you want to Un-Map all items?");
    };
    DialogActions actions;
    // The answers are queued while the mapping dialog is already running, so they go to the two
    // questions opened from it: Cancel first, then OK.
    actions.Then([this, asked](CObject*, DialogDriver&) {
        m_responder.AnswerNextDialog(IDCANCEL, asked, resources::IDD_PID_UNMAP_ALL);
        m_responder.AnswerNextDialog(IDOK, asked, resources::IDD_PID_UNMAP_ALL);
    });
    m_responder.AnswerNextBox(IDOK);
    Record(actions).Click(D::IDC_AUTO_MAP);
    Check(actions, [this](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(BoxTexts(), std::vector<CString>{"Auto Map made 10 mappings."});
        EXPECT_FALSE(shown.Find(D::IDC_AUTO_MAP)->enabled);
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetCount(), 10) << "five items by tag and their five lines";
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_EQUIPMENT).GetCount(), 0);
        // Auto Map sends two queries, 20 and then 30. Its ten mappings are the five equipment
        // items and their five lines.
        EXPECT_EQ(SentNumbers(), (std::vector<int>{20, 30}));
    });
    actions.Click(D::IDC_UNMAP_ALL);
    // After Cancel the ten mappings stay and Auto Map remains disabled.
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_FALSE(shown.Find(D::IDC_AUTO_MAP)->enabled) << "the question was answered Cancel";
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetCount(), 10);
    });
    actions.Click(D::IDC_UNMAP_ALL);
    // After OK the mappings are gone, the five equipment items are offered again and Auto Map can
    // be used once more.
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_TRUE(shown.Find(D::IDC_AUTO_MAP)->enabled);
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetCount(), 0);
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_EQUIPMENT).GetCount(), 5);
    });
    actions.Click(IDCANCEL);
    Run(1, actions);
    // Un-Map All adds 13, 15 and 25 once, although it was clicked twice: the cancelled question
    // sent no query.
    EXPECT_EQ(SentNumbers(), (std::vector<int>{20, 30, 13, 15, 25}));
}

// Auto Map over a mapping it already made finds nothing left to match, and says so.
TEST_F(PidMappingDialogTest, AutoMapWithNothingLeftToMatchSaysWhy)
{
    m_responder.AnswerNextBox(IDOK);
    DialogActions first;
    // The first run has to save, or the second would find the items unmapped and match them again.
    first.Click(D::IDC_AUTO_MAP).Click(D::IDC_SAVE_AND_EXIT);
    Run(1, first);
    m_responder.AnswerNextBox(IDOK);
    DialogActions again;
    again.Click(D::IDC_AUTO_MAP);
    // The second Auto Map neither doubles nor removes the ten rows.
    Check(again, [](D& dialog, const DialogSnapshot&) { EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetCount(), 10); });
    again.Click(D::IDC_SAVE_AND_EXIT);
    Run(1, again);
    // The boxes of both runs are collected in order. Finding no match is reported in words of its
    // own and not as a count of 0.
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{
                              "Auto Map made 10 mappings.",
                              "Auto Map made no mappings: no unmapped P&ID item matches an unmapped project item.",
                          }));
}

} // namespace
