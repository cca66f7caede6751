// The mapping dialog on real widgets offscreen, opened on a copy of the sample P&ID database:
// what each mode shows, the selection rules, closing, and the backup.
#include "tests/exchange/pid_mapping_fixture.h"

#include "platform/atomicfile.h"
#include "platform/winapp.h"

#include <map>
#include <set>

namespace {

using D = CSPPIDMappingDLG;

// What one mode is expected to show, keyed by control id. The hidden and disabled sets are
// complete lists of exceptions: any other control with a positive id must be visible and enabled.
// Empty texts or filters mean that these are not compared for the row.
struct PidModeLayout
{
    int mode;
    int flag;
    const char* caption;
    std::map<int, const char*> texts;
    std::set<int> hidden;
    std::set<int> disabled;
    std::vector<const char*> filters;
};

TEST_F(PidMappingDialogTest, EachModeShowsItsLayout)
{
    // Hidden and disabled are separate states. Control 1048 is hidden but enabled in mode 1, and
    // visible but disabled in mode 2. Mode 3 comes twice: with flag 1 it must also disable 1008,
    // Auto Map, and that row compares only the caption and the control states.
    const std::vector<PidModeLayout> layouts = {
        {1, 0, "Map PID to Plexo",
         {{1009, "Map"}, {1010, "Un-Map All"}, {1194, "----PID information----"},
          {1195, "----Plexo information----"}, {1200, "PID Equipment"}, {1199, "PID Line"}, {1201, "Mapping"},
          {1202, "Plexo Line"}, {1203, "Plexo Equipment"}, {1198, "PID"}, {1197, "DVXE"}, {1008, "Auto Map"}},
         {1205, 1188, 1189, 1047, 1048},
         {},
         {"List All Un-Mapped PID Lines", "List All Un-Mapped Plexo Lines", "List All Un-Mapped PID Equipment",
          "List All Un-Mapped Plexo Equipment", "List All Plexo Equipment"}},
        {2, 0, "Create Connected Line List",
         {{1009, "Connect"}, {1010, "Disconnect All"}, {1194, "----Connect From----"}, {1195, "----Connect To----"},
          {1200, "Equipment"}, {1199, "Line"}, {1201, "Connect:"}, {1202, "Line"}, {1203, "Equipment"},
          {1198, "Connect From"}, {1197, "Connect To"}, {1048, "Rename Line Tag"}, {1047, "Auto Generate Line Tag"}},
         {1192, 1008},
         {1048},
         {"List All Un-Connected Equipments", "List All Un-Connected Lines"}},
        {3, 0, "Map Stream to Lines",
         {{1009, "Map"}, {1010, "Un-Map All"}, {1194, "----Stream information----"},
          {1195, "----Plexo information----"}, {1200, ""}, {1199, "STREAM"}, {1201, "Mapping"}, {1202, "Line"},
          {1203, "Equipment"}, {1198, "Plexo"}, {1197, "DVXE"}},
         {1192, 1188, 1189, 1047, 1048},
         {1204, 1200},
         {"List All Un-Mapped Streams", "List All Un-Mapped Equipments", "List All Un-Mapped Lines"}},
        {3, 1, "Map Stream to Lines", {}, {1192, 1188, 1189, 1047, 1048}, {1204, 1200, 1008}, {}},
    };
    for (const PidModeLayout& layout : layouts) {
        SCOPED_TRACE(testing::Message() << "mode " << layout.mode << " flag " << layout.flag);
        DialogActions actions;
        // The lambda holds layout by reference, which works because Run plays the queued actions
        // within the same pass of the loop.
        Check(actions, [&](D&, const DialogSnapshot& shown) {
            EXPECT_EQ(shown.caption.str(), layout.caption);
            for (const auto& [id, text] : layout.texts)
                EXPECT_EQ(Text(shown, id).str(), text) << "control " << id;
            for (const platform::ControlSnapshot& control : shown.controls) {
                // Controls without a positive id, such as static text with the usual -1, cannot be
                // told apart by the sets and are passed over.
                if (control.id <= 0)
                    continue;
                EXPECT_EQ(control.visible, !layout.hidden.count(control.id)) << "control " << control.id;
                EXPECT_EQ(control.enabled, !layout.disabled.count(control.id)) << "control " << control.id;
            }
            const platform::ControlSnapshot* filter = shown.Find(D::IDC_FILTER);
            ASSERT_GE(filter->items.size(), 1u);
            EXPECT_EQ(filter->items[0].str(), "----Refresh the list boxes----");
            EXPECT_EQ(filter->selection, 0);
            if (!layout.filters.empty()) {
                // The refresh entry takes position 0 in every mode, so the mode's own filters
                // start at 1. Mode 2 has two filters and must therefore show three items.
                ASSERT_EQ(filter->items.size(), layout.filters.size() + 1);
                for (std::size_t i = 0; i < layout.filters.size(); ++i)
                    EXPECT_EQ(filter->items[i + 1].str(), layout.filters[i]);
            }
        });
        actions.Click(IDCANCEL);
        // Run gives back the dialog's answer, which is 0 after Cancel.
        EXPECT_EQ(Run(layout.mode, actions, layout.flag), 0);
    }
    EXPECT_TRUE(m_responder.Boxes().empty());
}

TEST_F(PidMappingDialogTest, ASecondClickClearsTheSelectionAndTheActionFollowsTheLastList)
{
    // The mapping list needs a row, so that there is something to select when the Un-Map button is
    // checked.
    Prepare({"INSERT INTO PIDMapping (MappingType, SPPIDEquipmentUID, PlexoEquipmentIndex) VALUES (1, 'EQ-T101', 6)"});
    DialogActions actions;
    actions.Select(D::IDC_LEFT_EQUIPMENT, 0);
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(Text(shown, D::IDC_LEFT_PANE).str(), "----PID information----\r\nAIR COMPRESSOR: Air compressor C-101");
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_EQUIPMENT).GetCurSel(), 0);
    });
    // The same row again: the list box alone would keep it selected, so the dialog has to clear
    // the selection itself. The pane goes back to its heading.
    actions.Select(D::IDC_LEFT_EQUIPMENT, 0);
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(Text(shown, D::IDC_LEFT_PANE).str(), "----PID information----\r\n");
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_EQUIPMENT).GetCurSel(), LB_ERR);
    });
    // The action button has two meanings, set by the list clicked last. A click in the mappings
    // makes it Un-Map, and the click on the right equipment below turns it back to Map.
    actions.Select(D::IDC_MAPPINGS, 0);
    Check(actions, [](D&, const DialogSnapshot& shown) { EXPECT_EQ(Text(shown, D::IDC_ACTION).str(), "Un-Map"); });
    actions.Select(D::IDC_RIGHT_EQUIPMENT, 1);
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(Text(shown, D::IDC_ACTION).str(), "Map");
        // The number of selected rows is asked for, as fits a list that allows several at once,
        // where GetCurSel would not tell whether any are selected.
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetSelCount(), 0) << "a click elsewhere deselects the mappings";
    });
    actions.Click(IDCANCEL);
    Run(1, actions);
}

TEST_F(PidMappingDialogTest, InModeTwoAMappingClickOffersDisconnectAndRename)
{
    Prepare({"INSERT INTO InterConnect_Plexo_Line (LineTag, FromPlexoLineID, ToPlexoLineID) VALUES ('T-1', 1, 3)"});
    DialogActions actions;
    actions.Select(D::IDC_MAPPINGS, 0);
    Check(actions, [](D&, const DialogSnapshot& shown) {
        EXPECT_EQ(Text(shown, D::IDC_ACTION).str(), "Disconnect");
        EXPECT_TRUE(shown.Find(D::IDC_RENAME_TAG)->enabled);
        EXPECT_EQ(Text(shown, D::IDC_LINE_TAG).str(), "T-1");
    });
    // Leaving the mappings for another list must undo both effects of the first click: the button
    // connects again, and renaming is disabled because no connection is selected.
    actions.Select(D::IDC_LEFT_LINES, 0);
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(Text(shown, D::IDC_ACTION).str(), "Connect");
        EXPECT_FALSE(shown.Find(D::IDC_RENAME_TAG)->enabled);
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetSelCount(), 0);
    });
    actions.Click(IDCANCEL);
    Run(2, actions);
}

// ---- Closing ----

TEST_F(PidMappingDialogTest, CancelGivesTheFileBackAsItWasAtOpening)
{
    const std::optional<std::string> before = platform::ReadWholeFile(Database());
    // Without this check a read that failed both before and after the run would give two empty
    // optionals, and these would compare equal.
    ASSERT_TRUE(before);
    DialogActions actions;
    actions.Select(D::IDC_LEFT_EQUIPMENT, 0).Select(D::IDC_RIGHT_EQUIPMENT, 4).Click(D::IDC_ACTION);
    // This step runs while the dialog is still open. It shows that the file really was changed, so
    // the equality after Escape proves that the old content was restored and not merely that
    // nothing had been written.
    actions.Then([this](CObject*, DialogDriver&) {
        EXPECT_EQ(Query("SELECT count(*) FROM PIDMapping"), "1") << "each action is written at once";
    });
    // Escape has to take the same way out as the Cancel button, giving the answer 0 and the old
    // file.
    actions.Escape();
    EXPECT_EQ(Run(1, actions), 0);
    EXPECT_EQ(platform::ReadWholeFile(Database()), before);
    EXPECT_FALSE(PidDatabase) << "Cancel closes the connection";
}

TEST_F(PidMappingDialogTest, SaveAndExitKeepsTheEditsAndAnswersNo)
{
    DialogActions actions;
    actions.Select(D::IDC_LEFT_EQUIPMENT, 0).Select(D::IDC_RIGHT_EQUIPMENT, 4).Click(D::IDC_ACTION);
    actions.Click(D::IDC_SAVE_AND_EXIT);
    // The answer tells the caller whether to update the project, not whether the edits were kept.
    // It is therefore 0 here, just as after Cancel.
    EXPECT_EQ(Run(1, actions), 0);
    ResetPidDatabase();
    // Shows which rows were picked above: the first on the left is EQ-C101, and position 4 on the
    // right is equipment 7.
    EXPECT_EQ(Query("SELECT SPPIDEquipmentUID || '>' || PlexoEquipmentIndex FROM PIDMapping"), "EQ-C101>7");
}

TEST_F(PidMappingDialogTest, UpdateProjectRunsTheFinalQueriesAndAnswersYes)
{
    DialogActions actions;
    Record(actions).Click(D::IDC_UPDATE_PROJECT);
    EXPECT_EQ(Run(1, actions), 1);
    // Called without a number, SentNumbers gives the whole record in order. Query 90 must come
    // before 91, and any other recorded query would fail the comparison.
    EXPECT_EQ(SentNumbers(), (std::vector<int>{90, 91}));
    // Unlike Cancel, this exit must leave the connection open.
    EXPECT_TRUE(PidDatabase && PidDatabase->IsOpen()) << "the caller updates the project over it";
}

TEST_F(PidMappingDialogTest, EnterDoesNothingAndHelpAsksForContextZero)
{
    // Stands in as the application object, so that a help request is written down instead of
    // opening help. It has to exist before Run starts the dialog.
    struct HelpRecordingApp : CWinApp
    {
        void WinHelp(DWORD data, UINT command) override { topics.push_back({data, command}); }
        std::vector<std::pair<DWORD, UINT>> topics;
    } app;
    DialogActions actions;
    actions.Enter().Help();
    // Checked after both keys, because Enter would close an ordinary dialog through its default
    // button.
    actions.Then([](CObject*, DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); });
    actions.CloseBox();
    EXPECT_EQ(Run(1, actions), 0);
    // Exactly one request is allowed, so Enter must not have asked for help either.
    EXPECT_EQ(app.topics, (std::vector<std::pair<DWORD, UINT>>{{0, HELP_CONTEXT}}));
}

TEST_F(PidMappingDialogTest, AMissingQueryIsSaidOnceAndTheDialogStillOpens)
{
    // Query 2 fills the list of P&ID lines. With it gone that list stays empty, while the
    // equipment list still gets its five rows.
    Prepare({"DELETE FROM QueryTable WHERE QueryNumber = 2"});
    m_responder.AnswerNextBox(IDOK);
    DialogActions actions;
    Check(actions, [](D& dialog, const DialogSnapshot&) {
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_LINES).GetCount(), 0);
        EXPECT_EQ(dialog.ListOf(D::IDC_LEFT_EQUIPMENT).GetCount(), 5);
    });
    actions.Click(IDCANCEL);
    Run(1, actions);
    // The list has one element, so a second box for the same missing query would fail the test.
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{
                              "Query SELECT QueryString FROM QueryTable WHERE QueryNumber=2 Not Found. Check query table."}));
}

// ---- Backup ----

TEST_F(PidMappingDialogTest, ABackupThatCannotBeWrittenKeepsTheDialogClosed)
{
    // A folder where the backup belongs: no file can be renamed over it.
    const std::string backup = platform::PathJoin(m_folder, "pid_backup.accdb");
    // The subfolder makes the backup path a folder that is not empty. It must still be there at
    // the end, which shows that the dialog did not clear the way for its backup by deleting what
    // was there.
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(backup, "kept")));
    const std::optional<std::string> before = platform::ReadWholeFile(Database());
    m_responder.AnswerNextBox(IDOK);
    // No actions are given because the dialog must not open at all. The answer is the same 0 as
    // for Cancel, so the caller does not go on to update the project.
    EXPECT_EQ(Run(1, DialogActions()), 0);
    ASSERT_EQ(m_responder.Boxes().size(), 1u);
    EXPECT_NE(m_responder.Boxes()[0].text.Find("backup could not be made"), -1);
    EXPECT_FALSE(PidDatabase) << "nothing was opened";
    EXPECT_EQ(platform::ReadWholeFile(Database()), before);
    EXPECT_TRUE(platform::FolderExists(platform::PathJoin(backup, "kept")));
}

TEST_F(PidMappingDialogTest, AnOldBackupIsNeverPutOverADatabaseThatWasNotBackedUp)
{
    // A backup left from another run, and no database now: Cancel has nothing to give back.
    ASSERT_TRUE(::CopyFile(Database().c_str(), platform::PathJoin(m_folder, "pid_backup.accdb").c_str(), FALSE));
    // Deleted only after the copy above, which needs it as its source. What remains is a readable
    // backup without a database beside it.
    ASSERT_TRUE(::DeleteFile(Database().c_str()));
    m_responder.AnswerNextBox(IDOK);   // the P&ID equipment cannot be listed
    DialogActions actions;
    actions.Click(IDCANCEL);
    EXPECT_EQ(Run(1, actions), 0);
    // Covers two mistakes at once: restoring the old backup on Cancel, and creating an empty
    // database while trying to open the missing one.
    EXPECT_FALSE(platform::FileExists(Database()));
}

} // namespace
