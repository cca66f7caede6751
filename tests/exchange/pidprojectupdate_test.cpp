// The project update from the mapping on the sample project: the P&ID equipment mapped by Auto
// Map and every P&ID line mapped onto its equipment's component through the stored queries.
#include "exchange/pidlineentries.h"
#include "exchange/pidprojectupdate.h"
#include "tests/exchange/pid_update_fixture.h"

namespace {

constexpr int kAutoMapQuery = 20;
constexpr int kMapLinesOfMappedEquipmentQuery = 30;

class PidProjectUpdateTest : public PidUpdateFixture
{
protected:
    // Maps the sample; the statements then change the database before the update.
    void MapSample(std::initializer_list<const char*> statements = {})
    {
        // The order matters: query 30 maps the lines of equipment that query 20 has already
        // mapped. The statements come last, so they change a database that is fully mapped.
        Connect();
        RunStored(kAutoMapQuery, {});
        RunStored(kMapLinesOfMappedEquipmentQuery, {});
        for (const char* statement : statements)
            Prepare({statement});
    }
    // A stored query's text replaced.
    static std::string ReplaceQuery(int number, const std::string& text)
    {
        std::string quoted;
        // Doubles each single quote, since the text is placed inside an SQL string: 'x' becomes
        // ''x''.
        for (char ch : text)
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        return "UPDATE QueryTable SET QueryString = '" + quoted + "' WHERE QueryNumber = " + std::to_string(number);
    }
    void AddOldLine(const char* component)
    {
        std::unique_ptr<CvlProjectObject> item = Component(component);
        CStrList names, values;
        names.AddTail("CpPipingItemDescription");
        values.AddTail("old");
        ASSERT_EQ(WritePidLineSlots(1, 9, *item, names, values), 1);
    }
};

TEST_F(PidProjectUpdateTest, MappedLinesAndLoopsAreRebuilt)
{
    AddOldLine(kDrum);
    AddOldLine(kStripper);
    // The ball valve gives line L-1001 three kinds of fitting, which must come out sorted by name
    // as A, B and C with their quantities. The emptied specification tests that an empty value
    // writes no slot.
    MapSample({"INSERT INTO PIDValveFitting VALUES ('VF-05', 'L-1001', 'BALL')",
               "UPDATE PIDLine SET PipingSpec = '' WHERE LineUID = 'L-1004'"});
    m_responder.AnswerNextBox(IDOK);
    EXPECT_EQ(PidUpdateProjectFromMapping(), 1);
    // The counts cover all components that were written, including the compressor and the heater,
    // whose piping entries are not compared here.
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Update Project wrote 5 piping lines on 5 equipment items."});
    // The drum's lines 1 and 2 come from its sizing, so the P&ID line L-1001 is its line 3.
    EXPECT_EQ(Entries(kDrum),
              (std::vector<std::string>{
                  "VPID3: CpPipingLineNumber=3.000000; CpPipeLength=35.000000; CpPipeDiameter=4.000000; "
                  "CpPipingItemDescription=Drum to pump; CpValveFittingsAType=BALL; CpValveFittingsAQuantity=1; "
                  "CpValveFittingsBType=CHECK; CpValveFittingsBQuantity=1; CpValveFittingsCType=GATE; "
                  "CpValveFittingsCQuantity=2; CpParentEquipmentObjName=DVT CYLINDER  FEED DRUM; "
                  "CpCustomPipeSpec=CS150;"}));
    EXPECT_EQ(Entries(kPump),
              (std::vector<std::string>{
                  "VPID3: CpPipingLineNumber=3.000000; CpPipeLength=48.500000; CpPipeDiameter=3.000000; "
                  "CpPipingItemDescription=Pump to heater; CpValveFittingsAType=GLOBE; CpValveFittingsAQuantity=1; "
                  "CpParentEquipmentObjName=DCP CENTRIF   FEED PUMP; CpCustomPipeSpec=CS300; "
                  "CpInsulationThickness=1.500000;"}));
    EXPECT_EQ(Entries(kStripper),
              (std::vector<std::string>{"VPID2: CpPipingLineNumber=2.000000; CpPipeLength=22.000000; "
                                        "CpPipeDiameter=2.000000; CpPipingItemDescription=Stripper bottoms; "
                                        "CpParentEquipmentObjName=DTW TRAYED    STRIPPER;"}))
        << "the old line 9 is gone; an empty specification and a thickness of 0 are not written";
    // A loop's entry is named by SPPIDL and its number. Unlike the piping lines, loops do keep
    // slots with an empty value, so these belong in the expected text.
    EXPECT_EQ(Entries(kDrum, kPidInstrumentLoopSet),
              (std::vector<std::string>{
                  "SPPIDL100: CpInstrumentLoopNumber=100; CpInstrumentItemDescription=Loop - 100; "
                  "CpInstrumentSensorLocation=0; CpInstrumentSignalType=; CpInstrumentLocation=LC; "
                  "CpInstrumentProcessVariable=L; CpInstrumentPanelAction=I; CpInstrumentSensorType=1; "
                  "CpSensorElementType=; CpControlCenterType=; CpControlValveType=; CpBlockBypassOption=; "
                  "CpControlValveLocation=;"}));
    // Loop 101 at the end of the connector chain; loop 102 through its recorder on the heater's
    // mapped line L-1003 (its line 3), and its alarm through nothing.
    EXPECT_EQ(Entries(kHeater, kPidInstrumentLoopSet),
              (std::vector<std::string>{
                  "SPPIDL101: CpInstrumentLoopNumber=101; CpInstrumentItemDescription=Loop - 101; "
                  "CpInstrumentSensorLocation=; CpInstrumentSignalType=ELEC; CpInstrumentLocation=CC; "
                  "CpInstrumentProcessVariable=F; CpInstrumentPanelAction=IC; CpInstrumentSensorType=2; "
                  "CpSensorElementType=; CpControlCenterType=; CpControlValveType=STD; CpBlockBypassOption=; "
                  "CpControlValveLocation=3;",
                  "SPPIDL102: CpInstrumentLoopNumber=102; CpInstrumentItemDescription=Loop - 102; "
                  "CpInstrumentSensorLocation=3; CpInstrumentSignalType=ELEC; CpInstrumentLocation=CC; "
                  "CpInstrumentProcessVariable=P; CpInstrumentPanelAction=R1; CpInstrumentSensorType=2; "
                  "CpBackOfPanelOption=A1; CpSensorElementType=; CpControlCenterType=; CpControlValveType=; "
                  "CpBlockBypassOption=; CpControlValveLocation=;"}));
}

TEST_F(PidProjectUpdateTest, ANinthValveKindIsLeftOutAndNamed)
{
    // Nine kinds on a line that has slots for eight, A to H. T1 to T8 fill them in order, and T9
    // is left over.
    MapSample({"INSERT INTO PIDValveFitting VALUES ('W1', 'L-1004', 'T1'), ('W2', 'L-1004', 'T2'), "
               "('W3', 'L-1004', 'T3'), ('W4', 'L-1004', 'T4'), ('W5', 'L-1004', 'T5'), ('W6', 'L-1004', 'T6'), "
               "('W7', 'L-1004', 'T7'), ('W8', 'L-1004', 'T8'), ('W9', 'L-1004', 'T9')"});
    m_responder.AnswerNextBox(IDOK);
    // A fitting left out does not make the update fail: the line is still written and counted, and
    // the answer stays 1. The box lists it under the heading for skipped items.
    EXPECT_EQ(PidUpdateProjectFromMapping(), 1);
    CString lines;
    lines.Format(kPidTooManyValveKinds, "DTW TRAYED    STRIPPER line 2");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Update Project wrote 5 piping lines on 5 equipment items.\n\n" +
                                               CString(kPidUpdateSkippedHeading) + "\n" + lines});
    EXPECT_EQ(Slot(kStripper, "VPID2", "CpValveFittingsHType"), "T8");
    EXPECT_EQ(Slot(kStripper, "VPID2", "CpValveFittingsAType"), "T1");
    EXPECT_EQ(Entries(kStripper)[0].find("T9"), std::string::npos);
    EXPECT_EQ(Slot(kPump, "VPID3", "CpValveFittingsAType"), "GLOBE") << "the next line starts at A";
}

TEST_F(PidProjectUpdateTest, AttributeColumnsBecomeSlotsButTheLastAndTheModelsOwn)
{
    // The replaced query returns one column for each rule: numbers of 0 or below are left out, the
    // last column is dropped whatever it holds, and the model's own name is refused even in
    // capitals. The text behind c_str() is a temporary that lives until MapSample returns.
    MapSample({ReplaceQuery(31,
                            "SELECT u.CpPipingLineNumber, u.CpParentEquipmentObjName, l.PipingSpec AS CpCustomPipeSpec, "
                            "-1.5 AS CpNegative, 0.0 AS CpZero, 'x' AS __VL__REFERENCE_NUMBER, 'y' AS \"Cp Bad\", "
                            "'z' AS CpLast FROM PIDUpdateLine u JOIN PIDLine l ON l.LineUID = u.LineUID "
                            "ORDER BY u.PlexoLineNumberID")
                   .c_str()});
    m_responder.AnswerNextBox(IDOK);
    EXPECT_EQ(PidUpdateProjectFromMapping(), 1);
    const std::string compressor = Entries(kCompressor)[0];
    EXPECT_NE(compressor.find("CpCustomPipeSpec=CS150;"), std::string::npos) << compressor;
    EXPECT_NE(compressor.find("Cp Bad=y;"), std::string::npos) << "any other name is a slot: " << compressor;
    for (const char* absent : {"CpNegative", "CpZero", "CpLast"})
        EXPECT_EQ(compressor.find(absent), std::string::npos) << absent;
    // The reference number is read from the entry itself, under the model's lower-case name, to
    // show that the value given under the upper-case name did not reach it.
    std::unique_ptr<CvlProjectObject> item = Component(kCompressor);
    CvlInstallationBulkSet set(kPidPipingLineSet, *item);
    std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry("VPID2"));
    ASSERT_NE(entry, nullptr);
    CString reference;
    entry->GetValue("__vl__REFERENCE_NUMBER", reference);
    EXPECT_NE(reference, "x");
}

TEST_F(PidProjectUpdateTest, NothingIsClearedWhenTheUpdateCannotWrite)
{
    // One way to break the update. The statement is run after the mapping, and the name appears in
    // the trace of a failure. A null message means that no box answer is queued and the box texts
    // are not compared.
    struct Case
    {
        const char* name;
        std::string statement;
        const char* message;
    };
    // Each case breaks one stored query in one way. WHERE 0 gives a query that runs but returns no
    // rows. The length query without a component fails for L-1002 alone, so one bad row among good
    // ones must stop the whole update.
    const std::vector<Case> cases = {
        {"no attribute rows", ReplaceQuery(31, "SELECT 1 AS CpPipingLineNumber, 'x' AS CpParentEquipmentObjName WHERE 0"),
         kPidNothingMapped},
        {"no component rows", ReplaceQuery(33, "SELECT 'x' AS CpParentEquipmentObjName WHERE 0"), kPidNothingMapped},
        {"a length query missing", "DELETE FROM QueryTable WHERE QueryNumber = 34", nullptr},
        {"a length query that does not run", ReplaceQuery(34, "SELECT nothing FROM nowhere"), nullptr},
        {"a length row without a component",
         ReplaceQuery(34, "SELECT u.CpPipingLineNumber, 1.0 AS CpPipeLength, 1.0 AS CpPipeDiameter, 'd' AS "
                          "CpPipingItemDescription, CASE WHEN u.LineUID = 'L-1002' THEN '' ELSE "
                          "u.CpParentEquipmentObjName END AS CpParentEquipmentObjName FROM PIDUpdateLine u "
                          "ORDER BY u.PlexoLineNumberID"),
         nullptr},
        {"a valve row without a component",
         ReplaceQuery(32, "SELECT 1 AS PlexoLineNumberID, 'GATE' AS CpValveFittingsType, 1 AS CpValveFittingsNumber, "
                          "3 AS CpPipingLineNumber, '' AS CpParentEquipmentObjName"),
         nullptr},
        {"no count row: every line numbered 0", ReplaceQuery(65, "SELECT NewCount FROM PIDWork WHERE 0"),
         kPidNothingMapped},
    };
    // Written once, before the loop, and not renewed. The line has to survive every case, so a
    // case that cleared it would make the later ones fail too.
    AddOldLine(kDrum);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous case's use of the database before a fresh sample is copied over it.
        // The FALSE given to CopyFile lets it replace the existing file.
        ResetPidDatabase();
        ASSERT_TRUE(::CopyFile(platform::PathJoin(platform::InstalledDataDir(), "pid", "sample", "pid.accdb").c_str(),
                               Database().c_str(), FALSE));
        // A new responder has no boxes from earlier cases, so BoxTexts shows only what this case
        // said.
        m_responder = platform::ScriptedDialogResponder();
        if (c.message)
            m_responder.AnswerNextBox(IDOK);
        MapSample({c.statement.c_str()});
        EXPECT_EQ(PidUpdateProjectFromMapping(), 0);
        EXPECT_EQ(Slot(kDrum, "VPID9", "CpPipingItemDescription"), "old");
        EXPECT_TRUE(Entries(kDrum, kPidInstrumentLoopSet).empty()) << "no loops rebuilt";
        if (c.message) {
            EXPECT_EQ(BoxTexts(), std::vector<CString>{c.message});
        }
    }
    // Reads the database left by the last case, the one without a count row, so that case has to
    // stay last. Its five mapped lines all carry number 0, which is why the update found nothing
    // to write.
    EXPECT_EQ(QuerySqliteFile(Database(), "SELECT group_concat(LineNumber) FROM PIDMapping WHERE MappingType = 3"),
              "0,0,0,0,0")
        << "query 67 was given 0 as NewCount";
}

// Mapped equipment that is not in the project: the update runs but writes nothing, and says so.
TEST_F(PidProjectUpdateTest, AnUpdateThatWritesNoLineSaysNothingChanged)
{
    // Renames the equipment only after it has been mapped, so the mapping is intact but its names
    // match no component of the project.
    MapSample({"UPDATE PlexoEquipment SET ObjectName = 'NO SUCH ' || ObjectName"});
    m_responder.AnswerNextBox(IDOK);
    // The answer is 1 because the update ran to its end. Only the box tells that nothing was
    // written, whereas the cases above stop early and answer 0.
    EXPECT_EQ(PidUpdateProjectFromMapping(), 1);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kPidNothingWritten});
    EXPECT_TRUE(Entries(kDrum).empty());
}

} // namespace
