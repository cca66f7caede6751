// Mode 3 of the mapping dialog on the sample project and its P&ID database: stream mappings as
// shown, Map's check, Auto Map from the components' piping lines and the facet synchronisation.
#include "tests/exchange/pid_mapping_fixture.h"

#include "imports/base_object/slot.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/projectobject.h"

#include <memory>

namespace {

using D = CSPPIDMappingDLG;

constexpr const char* kDrum = "DVT CYLINDER  FEED DRUM";
constexpr const char* kPump = "DCP CENTRIF   FEED PUMP";
constexpr int kFacetType = 6;

// A null stream leaves the slot unwritten, while an empty string writes an empty value. The two
// are separate cases for Auto Map: in the Auto Map test VPID2 has no stream slot and VPID3 has an
// empty one.
struct StreamPipingLine
{
    const char* entry;
    const char* number;
    const char* stream;    // null: no stream slot
    const char* facet;     // null: no "Loc" facet
};

// Writes the lines as entries of bulk set 7135 on the component. The project is local to the
// function, so it is gone again before the test opens the dialog. A failing ASSERT leaves only
// this helper, and the calling test then goes on without its lines.
void AddStreamPipingLines(const char* component, const std::vector<StreamPipingLine>& lines)
{
    CvlProject project(0, "Sample", "BaseCase");
    CvlProjectObject item(component, VL_CLASS_COMPONENT, &project);
    ASSERT_TRUE(item.IsValid()) << component;
    CvlInstallationBulkSet set(7135, item, 1);
    for (const StreamPipingLine& line : lines) {
        ASSERT_TRUE(set.AddEntry(line.entry));
        std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(line.entry));
        ASSERT_TRUE(entry && entry->SetValue("CpPipingLineNumber", line.number));
        if (line.stream) {
            ASSERT_TRUE(entry->SetValue("CpStreamName", line.stream));
        }
        if (line.facet) {
            ASSERT_TRUE(entry->SetFacet("CpStreamName", "Loc", CvlFacet(kFacetType, line.facet)));
        }
        // Each entry is committed by itself inside the loop, and the set is committed once after
        // all of them.
        ASSERT_TRUE(entry->Commit());
    }
    ASSERT_TRUE(set.Commit());
}

TEST_F(PidMappingDialogTest, StreamMappingsShowDisplayNamesAndTheTextBeforeTheFluid)
{
    ASSERT_TRUE(DisplayMapper::OpenCreate(m_folder.c_str()));
    // Gives S1-LINE a display name and leaves S2-LINE without one, so the tooltips below show both
    // cases: "Feed" for the first and the stored name for the second.
    ASSERT_TRUE(DisplayMapper::AddNode("S1-LINE", "Feed"));
    // Stream 2 gets a text without the marker that ends the shown part. Its tooltip is then
    // expected to stop after the name, as "S2-LINE: ", rather than show the whole text.
    Prepare({"INSERT INTO Mapping_Stream_Plexo_Lines (StreamID, PlexoLineID, StreamFacet) VALUES (1, 1, 2002)",
             "UPDATE PlexoStreams SET StreamCompositeValue = 'no marker' WHERE StreamID = 2"});
    DialogActions actions;
    // The check is only queued here. It runs when Run plays the actions, and an ASSERT that fails
    // in it leaves the lambda, not the test.
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        const platform::ControlSnapshot* mappings = shown.Find(D::IDC_MAPPINGS);
        ASSERT_EQ(mappings->items.size(), 1u);
        EXPECT_EQ(mappings->items[0].str(), "Feed->DVT CYLINDER  FEED DRUM line 1");
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetToolTipTexts()[0].str(), "Mapped: Feed->DVT CYLINDER  FEED DRUM line 1");
        const CStringArray& streams = dialog.ListOf(D::IDC_LEFT_LINES).GetToolTipTexts();
        ASSERT_EQ(streams.GetSize(), 4);
        EXPECT_EQ(streams[0].str(), "Feed: DESCRIPTION = ;\r\n ");
        EXPECT_EQ(streams[1].str(), "S2-LINE: ");
    });
    actions.Click(IDCANCEL);
    Run(3, actions);
}

TEST_F(PidMappingDialogTest, MapWithoutALineSaysWhatIsMissing)
{
    // The answer has to be queued before Run, because the message box comes up while the dialog is
    // running.
    m_responder.AnswerNextBox(IDOK);
    DialogActions actions;
    // A stream is selected but no line, so the action button has only half of a pair to map.
    Record(actions).Select(D::IDC_LEFT_LINES, 0).Click(D::IDC_ACTION).Click(IDCANCEL);
    Run(3, actions);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"Please select one stream AND one Plexo line"}));
    EXPECT_TRUE(SentNumbers(209).empty());
}

TEST_F(PidMappingDialogTest, AutoMapSendsEachNumberedLineWithAStreamOnce)
{
    // Only VPID1 has both a number other than 0 and a stream name. The others each fail in one
    // way: no stream slot, an empty stream, and line number 0 with a valid stream.
    AddStreamPipingLines(kDrum, {{"VPID1", "1", "S1-LINE", nullptr},
                           {"VPID2", "2", nullptr, nullptr},
                           {"VPID3", "3", "", nullptr},
                           {"VPID9", "0", "S2-LINE", nullptr}});
    m_responder.AnswerNextBox(IDOK);
    DialogActions actions;
    Record(actions).Click(D::IDC_AUTO_MAP);
    Check(actions, [](D& dialog, const DialogSnapshot& shown) {
        EXPECT_FALSE(shown.Find(D::IDC_AUTO_MAP)->enabled);
        EXPECT_EQ(dialog.ListOf(D::IDC_MAPPINGS).GetCount(), 1) << "the lists were refilled";
    });
    actions.Click(D::IDC_SAVE_AND_EXIT);
    Run(3, actions);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Auto Map made 1 mapping."});
    // One entry in the list means that query 231 was sent once. The ASSERT also stops the test
    // before back() could be used on an empty record.
    ASSERT_EQ(SentNumbers(231), (std::vector<int>{231}));
    const PidInserts& sent = m_sent.back().inserts;
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].text.str(), "S1-LINE");
    EXPECT_EQ(sent[1].number, 1);
    EXPECT_EQ(sent[2].number, 3) << "the drum's internal number";
    ResetPidDatabase();
    EXPECT_EQ(Query("SELECT StreamID || '>' || PlexoLineID FROM Mapping_Stream_Plexo_Lines"), "1>1");
}

TEST_F(PidMappingDialogTest, AutoMapSendsNothingForAComponentWithoutItsInternalNumber)
{
    // This line has a number and a stream, so it would be mapped like VPID1 of the drum. Only the
    // internal number emptied below keeps it out.
    AddStreamPipingLines(kPump, {{"VPID1", "1", "S2-LINE", nullptr}});
    {
        // The inner scope ends the project object after its commit, before the dialog is run.
        CvlProject project(0, "Sample", "BaseCase");
        CvlProjectObject pump(kPump, VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(pump.SetValue("__vl__INTERNAL_NUMBER", "") && pump.Commit());
    }
    m_responder.AnswerNextBox(IDOK);
    DialogActions actions;
    Record(actions).Click(D::IDC_AUTO_MAP).Click(IDCANCEL);
    Run(3, actions);
    EXPECT_TRUE(SentNumbers(231).empty());
    ASSERT_EQ(m_responder.Boxes().size(), 1u) << "the count and the components left out in one box";
    const CString& said = m_responder.Boxes()[0].text;
    // Find returns the position of the match, so 0 requires the box to begin with this sentence.
    // The component's name may follow anywhere, hence the comparison with -1 below.
    EXPECT_EQ(said.Find("Auto Map made no mappings: no unmapped piping line names a stream."), 0) << said.c_str();
    EXPECT_NE(said.Find(kPump), -1);
}

TEST_F(PidMappingDialogTest, OpeningBringsFacetsOfNumberedRowsUpToDate)
{
    // Each line differs from its stored facet 2002, but only one mapping may change. Mapping 1
    // takes 2004 from VPID1, mapping 0 stays because its own id is 0, and mapping 3 stays because
    // its line is numbered 0.
    AddStreamPipingLines(kDrum, {{"VPID1", "1", "S1-LINE", "2004"}, {"VPID2", "2", "S2-LINE", "2001"},
                           {"VPID0", "0", "S2-LINE", "2001"}});
    Prepare({"INSERT INTO PlexoPipingLine (PlexoLineID, PlexoEquipmentIndex, LineNumber) VALUES (9, 3, 0)",
             "INSERT INTO Mapping_Stream_Plexo_Lines (PlexoStreamMappingID, StreamID, PlexoLineID, StreamFacet) "
             "VALUES (1, 1, 1, 2002), (0, 2, 2, 2002), (3, 2, 9, 2002)"});
    DialogActions actions;
    // Nothing is clicked before leaving, so the update needs no user action. Save and Exit is used
    // because Cancel would put the old file back and hide the change.
    actions.Click(D::IDC_SAVE_AND_EXIT);
    Run(3, actions);
    ResetPidDatabase();
    // The sort sits in the subquery because an ORDER BY on the outer query would only sort its
    // single result row.
    EXPECT_EQ(Query("SELECT group_concat(PlexoStreamMappingID || ':' || StreamFacet, '|') FROM (SELECT * FROM "
                    "Mapping_Stream_Plexo_Lines ORDER BY PlexoStreamMappingID)"),
              "0:2002|1:2004|3:2002");
}

} // namespace
