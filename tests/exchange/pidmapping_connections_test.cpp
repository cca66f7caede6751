// Mode 2 of the mapping dialog on the sample P&ID database: line tags, Connect's checks and
// renaming a connection's tag.
#include "tests/exchange/pid_mapping_fixture.h"

namespace {

using D = CSPPIDMappingDLG;

// Gives each connection as tag:from>to, joined by '|', as in "T-1:7>8". The inner SELECT sorts by
// InterConnectID, so the rows stand in the order they were added.
constexpr const char* kConnections =
    "SELECT group_concat(r, '|') FROM (SELECT LineTag || ':' || FromPlexoLineID || '>' || ToPlexoLineID AS r FROM "
    "InterConnect_Plexo_Line ORDER BY InterConnectID)";

struct TagConnectCase
{
    const char* name;
    const char* tag;
    std::vector<std::pair<int, int>> clicks;
    // Null when the connection is accepted and no box may appear.
    const char* message;
    // After a refused tag the focus goes back to the tag field; a refused choice of lines does not
    // send it there.
    bool focusOnTag;
    const char* rows;
};

// With "T-1" joining lines 7 and 8, both line lists offer lines 1 to 6.
TEST_F(PidMappingDialogTest, ConnectChecksTheTagBeforeTheLines)
{
    const std::vector<TagConnectCase> cases = {
        {"a blank tag", "   ", {}, "please enter Line Tag", true, "T-1:7>8"},
        {"a tag in use", "T-1", {}, "Non-unique line tag, please enter another Line Tag.", true, "T-1:7>8"},
        {"a missing line", "T-2", {{D::IDC_LEFT_LINES, 0}},
         "Please select one line from Connect From group and one line from Connect To group.", false, "T-1:7>8"},
        {"the same line", "T-2", {{D::IDC_LEFT_LINES, 0}, {D::IDC_RIGHT_LINES, 0}},
         "Can not connect a line to itself,please select another line.", false, "T-1:7>8"},
        {"two lines", " T-2 ", {{D::IDC_LEFT_LINES, 0}, {D::IDC_RIGHT_LINES, 1}}, nullptr, false, "T-1:7>8|T-2:1>2"},
    };
    for (const TagConnectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the single connection T-1, so the lists offer the same
        // items each time.
        Prepare({"DELETE FROM InterConnect_Plexo_Line",
                 "INSERT INTO InterConnect_Plexo_Line (LineTag, FromPlexoLineID, ToPlexoLineID) VALUES ('T-1', 7, 8)"});
        NewScript(c.message);
        DialogActions actions;
        for (const auto& [list, item] : c.clicks)
            actions.Select(list, item);
        actions.Type(D::IDC_LINE_TAG, c.tag).Click(D::IDC_ACTION);
        // Capturing the case by reference is sound because Run plays the actions within the same
        // loop turn.
        actions.Then([&c](CObject*, DialogDriver& driver) {
            EXPECT_EQ(driver.Snapshot().focusId == D::IDC_LINE_TAG, c.focusOnTag);
        });
        // Refused cases are saved as well, so the stored rows prove that the refusal added
        // nothing.
        actions.Click(D::IDC_SAVE_AND_EXIT);
        Run(2, actions);
        ResetPidDatabase();
        ExpectOnlyBox(c.message);
        EXPECT_EQ(Query(kConnections), c.rows);
    }
}

// Two different texts are trimmed and joined by a hyphen, while two equal texts are used once and
// as they stand, with the trailing space. The tag is cut at 36 characters: 30 of A, the hyphen and
// 5 of B.
TEST_F(PidMappingDialogTest, TheBuiltTagJoinsTheTwoLinesTexts)
{
    const std::string a(30, 'A');
    const std::string b(30, 'B');
    const std::string longA = "UPDATE PlexoPipingLine SET LineDescription = '" + a + "' WHERE PlexoLineID = 4";
    const std::string longB = "UPDATE PlexoPipingLine SET LineDescription = '" + b + "' WHERE PlexoLineID = 5";
    Prepare({"UPDATE PlexoPipingLine SET LineDescription = 'L-100 ' WHERE PlexoLineID IN (1, 3)",
             "UPDATE PlexoPipingLine SET LineDescription = 'L-200' WHERE PlexoLineID = 2", longA.c_str(),
             longB.c_str()});
    const auto tagIs = [](DialogActions& actions, std::string expected) {
        // The expected text is copied into the action, since the action runs later, when this
        // helper's parameter is gone.
        actions.Then([expected](CObject*, DialogDriver& driver) {
            EXPECT_EQ(driver.Snapshot().Find(D::IDC_LINE_TAG)->text.str(), expected);
        });
    };
    DialogActions actions;
    actions.Check(D::IDC_AUTO_TAG, 1).Select(D::IDC_LEFT_LINES, 0).Select(D::IDC_RIGHT_LINES, 1);
    tagIs(actions, "L-100-L-200");
    actions.Select(D::IDC_RIGHT_LINES, 2);
    tagIs(actions, "L-100 ");
    actions.Select(D::IDC_LEFT_LINES, 3).Select(D::IDC_RIGHT_LINES, 4);
    tagIs(actions, a + "-" + b.substr(0, 5));
    // Switching the automatic tag off empties the field and does not leave the built tag behind.
    actions.Check(D::IDC_AUTO_TAG, 0);
    tagIs(actions, "");
    actions.Click(IDCANCEL);
    Run(2, actions);
}

TEST_F(PidMappingDialogTest, ATagIsStoredAndShownExactly)
{
    // Quotes and a semicolon would break or change an SQL statement put together as text, so the
    // tag has to get through unaltered.
    const char* tag = "A'B\"C;D";
    DialogActions actions;
    actions.Select(D::IDC_LEFT_LINES, 0).Select(D::IDC_RIGHT_LINES, 1).Type(D::IDC_LINE_TAG, tag).Click(D::IDC_ACTION);
    // Selecting the new connection brings its tag back into the field, where it is compared with
    // what was typed.
    actions.Select(D::IDC_MAPPINGS, 0);
    Check(actions, [tag](D& dialog, const DialogSnapshot& shown) {
        EXPECT_EQ(Text(shown, D::IDC_LINE_TAG).str(), tag);
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetToolTipTexts()[0].str(), std::string("Line tag: ") + tag);
    });
    actions.Click(D::IDC_SAVE_AND_EXIT);
    Run(2, actions);
    ResetPidDatabase();
    EXPECT_EQ(Query("SELECT LineTag FROM InterConnect_Plexo_Line"), tag);
}

// A tag used by another connection and a blank tag are refused. The connection's own tag is
// accepted without a message, so the check for duplicates must leave out the row being renamed.
TEST_F(PidMappingDialogTest, RenameFollowsConnectsRules)
{
    Prepare({"INSERT INTO InterConnect_Plexo_Line (LineTag, FromPlexoLineID, ToPlexoLineID) VALUES ('T-1', 1, 2)",
             "INSERT INTO InterConnect_Plexo_Line (LineTag, FromPlexoLineID, ToPlexoLineID) VALUES ('T-2', 3, 4)"});
    // One answer for each of the two refusals; the later renames may not show a box.
    m_responder.AnswerNextBox(IDOK);
    m_responder.AnswerNextBox(IDOK);
    DialogActions actions;
    actions.Select(D::IDC_MAPPINGS, 0);
    actions.Type(D::IDC_LINE_TAG, "T-2").Click(D::IDC_RENAME_TAG);
    actions.Type(D::IDC_LINE_TAG, "  ").Click(D::IDC_RENAME_TAG);
    Check(actions, [](D&, const DialogSnapshot& shown) {
        EXPECT_EQ(shown.focusId, D::IDC_LINE_TAG);
        EXPECT_TRUE(shown.Find(D::IDC_RENAME_TAG)->enabled) << "nothing was renamed";
    });
    // Renaming T-1 to T-1 goes through, after which the button is disabled.
    actions.Type(D::IDC_LINE_TAG, "T-1").Click(D::IDC_RENAME_TAG);
    Check(actions, [](D&, const DialogSnapshot& shown) { EXPECT_FALSE(shown.Find(D::IDC_RENAME_TAG)->enabled); });
    // The row has to be selected again before the next rename. The spaces around T-9 are dropped.
    actions.Select(D::IDC_MAPPINGS, 0).Type(D::IDC_LINE_TAG, " T-9 ").Click(D::IDC_RENAME_TAG);
    actions.Click(D::IDC_SAVE_AND_EXIT);
    Run(2, actions);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"Non-unique line tag, please enter another Line Tag.",
                                                "please enter Line Tag"}));
    ResetPidDatabase();
    EXPECT_EQ(Query(kConnections), "T-9:1>2|T-2:3>4");
}

} // namespace
