// Instrument loops: the classification of a loop's members into its entry's slots, the letter
// ranks, the loop entry found again, and the placement of the sample's instruments.
#include "exchange/pidloops.h"
#include "exchange/pidplacement.h"
#include "exchange/pidprojectupdate.h"
#include "exchange/pidrowtable.h"
#include "tests/exchange/pid_update_fixture.h"

namespace {

// A valve member is known by its code alone; its variable and modifier keep their defaults.
PidLoopMember Valve(const char* code)
{
    PidLoopMember member;
    member.isValve = true;
    member.valveCode = code;
    return member;
}

// The letters come split: Instrument("F", "IC") measures F and has the modifier IC.
PidLoopMember Instrument(const char* variable, const char* modifier)
{
    PidLoopMember member;
    member.measuredVariable = variable;
    member.functionModifier = modifier;
    return member;
}

// Only the identity and the loop number are set; the equipment, component and sensor location are
// left for the placement to fill.
PidInstrumentRecord Record(const CString& uid, const CString& loop)
{
    PidInstrumentRecord record;
    record.uid = uid;
    record.loopNumber = loop;
    return record;
}

// Classifies the members, turns the class into slots and joins those that hold a value as
// name=value; in slot order. A slot holding a single space counts as filled, which is how the
// local instrument shows its panel action.
std::string SlotsText(const std::vector<PidLoopMember>& members, int valveLocation)
{
    CStrList names, values;
    PidLoopSlots(ClassifyLoopMembers(members, valveLocation), names, values);
    std::string text;
    for (int i = 0; i < names.GetCount(); ++i)
        if (!values.GetAt(i).IsEmpty())
            text += names.GetAt(i).str() + "=" + values.GetAt(i).str() + ";";
    return text;
}

struct LoopCase
{
    const char* name;
    std::vector<PidLoopMember> members;
    // The line that carries the valve: 12 appears as CpControlValveLocation=12, and with -1 that
    // slot stays empty.
    int valveLocation;
    const char* slots;   // the slots with a value
};

// One instrument alone gives location LC, several give CC. In the recorder case R outranks I, 4
// against 2, so the panel action becomes R1 although the indicator comes first. Three alarm
// members give the back-of-panel option A2 and a single one A1. A loop without members still gets
// ELEC and LC, with the sensor type -1.
TEST(PidLoopClassTest, TheMembersDecideClassPanelActionAndOptions)
{
    const std::vector<LoopCase> cases = {
        {"an indicator", {Instrument("L", "I")}, -1,
         "CpInstrumentLocation=LC;CpInstrumentProcessVariable=L;CpInstrumentPanelAction=I;CpInstrumentSensorType=1;"},
        {"a controller", {Instrument("F", "IC")}, -1,
         "CpInstrumentSignalType=ELEC;CpInstrumentLocation=LC;CpInstrumentProcessVariable=F;"
         "CpInstrumentPanelAction=IC;CpInstrumentSensorType=3;"},
        {"an indicator then a recorder", {Instrument("P", "I"), Instrument("P", "R")}, -1,
         "CpInstrumentSignalType=ELEC;CpInstrumentLocation=CC;CpInstrumentProcessVariable=P;"
         "CpInstrumentPanelAction=R1;CpInstrumentSensorType=2;"},
        {"a block valve on line 12", {Valve("BAP")}, 12,
         "CpInstrumentSignalType=ELEC;CpInstrumentLocation=LC;CpInstrumentSensorType=6;CpControlValveType=BAP;"
         "CpControlValveLocation=12;"},
        {"no members", {}, -1, "CpInstrumentSignalType=ELEC;CpInstrumentLocation=LC;CpInstrumentSensorType=-1;"},
        {"a local instrument", {Instrument("T", "W")}, -1,
         "CpInstrumentLocation=LC;CpInstrumentProcessVariable=T;CpInstrumentPanelAction= ;CpInstrumentSensorType=0;"},
        {"three alarms", {Instrument("P", "AH"), Instrument("P", "AL"), Instrument("P", "A")}, -1,
         "CpInstrumentSignalType=ELEC;CpInstrumentLocation=CC;CpInstrumentProcessVariable=P;"
         "CpInstrumentPanelAction=A;CpInstrumentSensorType=2;CpBackOfPanelOption=A2;"},
        {"one alarm", {Instrument("H", "SH")}, -1,
         "CpInstrumentLocation=LC;CpInstrumentProcessVariable=H;CpInstrumentPanelAction=S;CpInstrumentSensorType=4;"
         "CpBackOfPanelOption=A1;"},
        {"a long process variable", {Instrument("VERYLONGVARIABLE", "I")}, -1,
         "CpInstrumentLocation=LC;CpInstrumentProcessVariable=VERYLONGVARIABLE;CpInstrumentPanelAction=I;"
         "CpInstrumentSensorType=1;"},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SlotsText(c.members, c.valveLocation), c.slots);
    }
}

TEST(PidLoopClassTest, LettersRankAsTheTableSays)
{
    const std::vector<std::pair<const char*, int>> ranks = {{"RC", 5}, {"IC", 5}, {"R", 4}, {"CI", 3}, {"JI", 3},
                                                            {"JR", 3}, {"A", 2},  {"S", 2}, {"I", 2},  {" ", 1},
                                                            {"", 0},   {"X", 0},  {"r", 0}};
    for (const auto& [letters, rank] : ranks)
        EXPECT_EQ(InstrumentLetterRank(letters), rank) << '"' << letters << '"';
}

class PidLoopWriteTest : public PidUpdateFixture
{
protected:
    // Reads the sample's instruments with stored query 50, one record for each row and in row
    // order, which the expected placement texts depend on.
    PidInstrumentRecords SampleRecords()
    {
        PidRowTable rows;
        // EXPECT is used because ASSERT cannot stand in a method that returns a value.
        EXPECT_EQ(rows.ReadQuery(50), PidReadResult::Read);
        PidInstrumentRecords records;
        for (int row = 0; row < rows.RowCount(); ++row)
            records.push_back(Record(rows.Text(row, "UID"), rows.Text(row, "LoopSequenceNo")));
        return records;
    }
    static std::string Placed(const PidInstrumentRecords& records)
    {
        std::string text;
        for (const PidInstrumentRecord& r : records)
            text += r.uid.str() + ":" + r.equipment.str() + "/" + r.component.str() + "/" + r.sensorLocation.str() + "|";
        return text;
    }
};

TEST_F(PidLoopWriteTest, TheLoopEntryIsFoundAgainOnASecondWrite)
{
    Connect();
    std::unique_ptr<CvlProjectObject> drum = Component(kDrum);
    CStrList names, values;
    // The caller's slots are written together with those that the loop's classification gives, as
    // the expected entry shows.
    names.AddTail("CpInstrumentSensorLocation");
    values.AddTail("2");
    CvlInstallationBulkSet(kPidInstrumentBulkSet, *drum, 1).Commit();
    // A loop entry named after another loop does not stand in the way of this one's number.
    ASSERT_NE(std::unique_ptr<CvlBulkEntry>(PidFindOrAddLoopEntry(7, *drum, 1)), nullptr);
    EXPECT_EQ(PidWriteInstrumentLoop(101, *drum, names, values), 1);
    // The second write carries another value, so the entry shows whether it was updated in place.
    values.SetAt(0, "3");
    EXPECT_EQ(PidWriteInstrumentLoop(101, *drum, names, values), 1);
    // Loop number 0 gets no entry, and the result is null.
    EXPECT_EQ(PidFindOrAddLoopEntry(0, *drum, 1), nullptr);
    // SPPIDL101 appears once and holds 3, the second write's value. Slots for which the class has
    // no value are still written, as empty text.
    EXPECT_EQ(Entries(kDrum, kPidInstrumentLoopSet),
              (std::vector<std::string>{
                  "SPPIDL7: CpInstrumentLoopNumber=7; CpInstrumentItemDescription=Loop - 7;",
                  "SPPIDL101: CpInstrumentLoopNumber=101; CpInstrumentItemDescription=Loop - 101; "
                  "CpInstrumentSensorLocation=3; CpInstrumentSignalType=ELEC; CpInstrumentLocation=CC; "
                  "CpInstrumentProcessVariable=F; CpInstrumentPanelAction=IC; CpInstrumentSensorType=2; "
                  "CpSensorElementType=; CpControlCenterType=; CpControlValveType=STD; CpBlockBypassOption=; "
                  "CpControlValveLocation=;"}));
}

TEST_F(PidLoopWriteTest, InstrumentsArePlacedThroughConnectorsAndLines)
{
    struct Case
    {
        const char* name;
        // Run after Auto Map, because one case edits the mapping rows that Auto Map makes.
        std::vector<const char*> statements;
        const char* placed;
    };
    // I-100 on a nozzle of the drum; I-101 at the end of a chain of connectors to the heater's
    // nozzle; I-102 on a connector whose end is not followed; I-102R directly on line L-1003.
    const std::vector<Case> cases = {
        {"the sample", {},
         "I-100:EQ-V101/DVT CYLINDER  FEED DRUM/0|I-101:EQ-E101/EHE FLOAT HEADFEED HEATER/|I-102://0|I-102R://0|"},
        {"a connector cycle",
         {"UPDATE PIDPipingConnector SET EndConnectionUID = 'PC-02', EndConnectionType = '@EE68*', EqUID = '' "
          "WHERE PIDPipingConnectorUID = 'PC-04'"},
         "I-100:EQ-V101/DVT CYLINDER  FEED DRUM/0|I-101://|I-102://0|I-102R://0|"},
        {"an unmapped equipment item with an empty UID",
         {"UPDATE PIDEquipment SET SPPIDEquipmentUID = '' WHERE SPPIDEquipmentUID = 'EQ-C101'",
          "UPDATE PIDMapping SET SPPIDEquipmentUID = '' WHERE SPPIDEquipmentUID = 'EQ-C101'"},
         "I-100:EQ-V101/DVT CYLINDER  FEED DRUM/0|I-101:EQ-E101/EHE FLOAT HEADFEED HEATER/|I-102://0|I-102R://0|"},
        {"a line instrument",
         {"UPDATE PIDInstrument SET LineUID = 'L-1001' WHERE IUID = 'I-100'",
          "INSERT INTO PIDUpdateLine (CpParentEquipmentObjName, CpPipingLineNumber, LineUID) VALUES "
          "('DCP CENTRIF   FEED PUMP', 7, 'L-1001')"},
         "I-100:EQ-V101/DCP CENTRIF   FEED PUMP/7|I-101:EQ-E101/EHE FLOAT HEADFEED HEATER/|I-102://0|I-102R://0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the sample. The reset comes before the file is
        // replaced and Connect after it, so no connection spans the change.
        ResetPidDatabase();
        // FALSE lets CopyFile overwrite the database left by the previous case.
        ASSERT_TRUE(::CopyFile(platform::PathJoin(platform::InstalledDataDir(), "pid", "sample", "pid.accdb").c_str(),
                               Database().c_str(), FALSE));
        Connect();
        RunStored(20, {});   // Auto Map: the P&ID equipment onto the project's by their tags
        for (const char* statement : c.statements)
            Prepare({statement});
        // The records are read after the statements have run, so they carry the case's changes.
        // PlacePidInstruments then fills them in place.
        PidInstrumentRecords records = SampleRecords();
        PlacePidInstruments(records);
        EXPECT_EQ(Placed(records), c.placed);
    }
}

// Two records share one UID. The count is 1 and the second record stays empty, so a caller cannot
// expect each duplicate to be filled.
TEST_F(PidLoopWriteTest, OnlyTheFirstRecordOfAUidTakesItsConnection)
{
    Connect();
    PidInstrumentRecords records = {Record("I-100", "100"), Record("I-100", "100")};
    EXPECT_EQ(PidGetInstrumentConnections(records), 1);
    EXPECT_EQ(records[0].connector, "PC-01");
    EXPECT_EQ(records[0].equipment, "EQ-V101");
    EXPECT_EQ(records[1].connector, "");
    EXPECT_EQ(records[1].equipment, "");
    // A stale text shows that the trace replaces whatever the caller passes in.
    CString answer = "stale";
    PidTraceConnectorToEquipment("PC-02", answer);
    EXPECT_EQ(answer, "EQ-E101");
    // The answer still holds EQ-E101 from the trace before. A trace that finds no equipment must
    // empty it, or the caller would take the old equipment for this connector's.
    PidTraceConnectorToEquipment("PC-05", answer);
    EXPECT_EQ(answer, "");
}

} // namespace
