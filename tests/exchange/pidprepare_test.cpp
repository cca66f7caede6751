// The project's piping lines prepared in the P&ID database from the sizing output and the
// components' own entries, before the mapping dialog opens.
#include "imports/pid_xml_loader/pidxmlloader.h"
#include "imports/project_model/costing/sizingresults.h"
#include "platform/atomicfile.h"
#include "tests/exchange/pid_sample_lines.h"
#include "tests/exchange/pid_update_fixture.h"

namespace {

// Each row becomes one text, so whole tables can be compared as strings. typeof keeps a number
// apart from the same digits stored as text, and the sort makes the order of the rows comparable.
// A null in any column would turn its whole row into null.
constexpr const char* kEveryLineColumn =
    "SELECT PlexoLineID || '|' || PlexoEquipmentIndex || '|' || LineNumber || '|' || LineDescription || '|' || "
    "typeof(Diameter) || ' ' || Diameter || '|' || typeof(Length) || ' ' || Length FROM PlexoPipingLine "
    "ORDER BY PlexoLineID";

// The tests give the project its lines, scan them into the sizing output, and then prepare the
// test's own database from both. The installed sample database supplies the lines and the rows to
// compare with.
class PidPrepareTest : public PidUpdateFixture
{
protected:
    static std::string SampleDatabase()
    {
        return platform::PathJoin(platform::InstalledDataDir(), "pid", "sample", "pid.accdb");
    }
    std::string Query(const char* sql) const { return QuerySqliteFile(Database(), sql); }
    std::string SizingOut() const { return platform::PathJoin(m_folder, kSizingOutFileName); }
    void GiveLinesAndScan()
    {
        GiveSampleProjectItsPipingLines(SampleDatabase(), kProject, kScenario);
        // The scan has to follow the writing of the lines, because the preparation takes them from
        // the sizing output as well as from the components.
        ASSERT_EQ(Project().ScanPIDSize("VL2SCN.REP", 6), 1);
    }
    HRESULT PrepareNow(CString* reason = nullptr)
    {
        return PreparePidMapping(kProject, kScenario, CString(SizingOut()), CString(Database()), reason);
    }
    void SetLine(const char* component, int line, const char* slot, const char* value)
    {
        // Names and values are two lists matched by position, here with a single pair.
        CStrList names, values;
        names.AddTail(slot);
        values.AddTail(value);
        ASSERT_EQ(WritePidLineSlots(1, line, *Component(component), names, values), 1);
    }
};

TEST_F(PidPrepareTest, TheSampleProjectsLinesGiveExactlyTheSampleDatabasesRows)
{
    // The test's copy already has the sample's rows. They are removed so that the rows compared
    // below can only come from the preparation.
    Prepare({"DELETE FROM PlexoPipingLine"});
    GiveLinesAndScan();
    ASSERT_EQ(PrepareNow(), S_OK);
    const std::string expected = QuerySqliteFile(SampleDatabase(), kEveryLineColumn);
    // Pins the first expected row to known text, so that two queries failing in the same way could
    // not pass as equal tables.
    EXPECT_EQ(expected.substr(0, expected.find('\n')), "1|3|1|Drum outlet|real 4.0|real 20.0");
    EXPECT_EQ(Query(kEveryLineColumn), expected);
}

// A line keeps its row (so what names it stays mapped), a line gone loses its row, a new line
// gets a new one.
TEST_F(PidPrepareTest, APreparationAgainKeepsEachLinesRowAndItsMappings)
{
    Prepare({"INSERT INTO PIDMapping (MappingType, LineUID, PlexoLineID) VALUES (2, 'L-1002', 4)",
             "INSERT INTO InterConnect_Plexo_Line (LineTag, FromPlexoLineID, ToPlexoLineID) VALUES ('T-1', 1, 3)"});
    GiveLinesAndScan();
    SetLine(kPump, 2, "CpPipingItemDescription", "Pump discharge to heater");
    SetLine(kStripper, 2, "CpPipingItemDescription", "Stripper bottoms");
    // A second write to the same line must add the length and leave the description. Both are
    // found in row 9 at the end.
    SetLine(kStripper, 2, "CpPipeLength", "22.5");
    {
        CvlInstallationBulkSet heaterLines(kPidPipingLineSet, *Component(kHeater));
        ASSERT_TRUE(heaterLines.DeleteEntry("VPID2"));
        ASSERT_TRUE(heaterLines.Commit());
    }
    // The sizing output still describes the lines as they were before the changes, so it is made
    // again before the second preparation.
    ASSERT_EQ(Project().ScanPIDSize("VL2SCN.REP", 6), 1);
    ASSERT_EQ(PrepareNow(), S_OK);
    EXPECT_EQ(Query("SELECT PlexoLineID || ' ' || LineDescription FROM PlexoPipingLine ORDER BY PlexoLineID"),
              "1 Drum outlet\n2 Drum inlet\n3 Pump suction\n4 Pump discharge to heater\n5 Heater inlet\n"
              "7 Stripper feed\n8 Air suction\n9 Stripper bottoms");
    EXPECT_EQ(Query("SELECT Length FROM PlexoPipingLine WHERE PlexoLineID = 9"), "22.5");
    EXPECT_EQ(Query("SELECT LineUID || '>' || PlexoLineID FROM PIDMapping"), "L-1002>4");
    EXPECT_EQ(Query("SELECT FromPlexoLineID || '>' || ToPlexoLineID FROM InterConnect_Plexo_Line"), "1>3");
}

TEST_F(PidPrepareTest, AFailedSizingRunOrAMissingDatabaseChangesNothing)
{
    const std::optional<std::string> before = platform::ReadWholeFile(Database());
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, kSizingErrFileName),
                                              ">FATAL>  no line could be sized\n"));
    // The error file reports a fatal line and the output is empty, as after a sizing run that
    // sized nothing.
    ASSERT_TRUE(platform::WriteFileAtomically(SizingOut(), ""));
    CString reason;
    EXPECT_EQ(PrepareNow(&reason), E_FAIL);
    EXPECT_NE(reason.Find("SIZING.ERR"), -1) << reason.c_str();
    EXPECT_EQ(platform::ReadWholeFile(Database()), before);

    // The error file is emptied first, so the old fatal line cannot be what makes the next call
    // fail.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, kSizingErrFileName), ""));
    const std::string missing = platform::PathJoin(m_folder, "none.accdb");
    EXPECT_EQ(PreparePidMapping(kProject, kScenario, CString(SizingOut()), CString(missing), &reason), E_FAIL);
    // SQLite by default creates a file that it is asked to open and cannot find, so a plain open
    // would leave an empty database here.
    EXPECT_FALSE(platform::FileExists(missing));
}

// A trigger in the file would run on every written line: the preparation refuses the file as the
// program's own connection does, before writing anything.
TEST_F(PidPrepareTest, ADatabaseWithATriggerIsRefusedUnchanged)
{
    Prepare({"CREATE TRIGGER wipe AFTER UPDATE ON PlexoPipingLine BEGIN DELETE FROM PIDMapping; END",
             "INSERT INTO PIDMapping (MappingType, LineUID, PlexoLineID) VALUES (2, 'L-1002', 4)"});
    // The lines and the sizing output are complete, which leaves the trigger as the reason for the
    // refusal.
    GiveLinesAndScan();
    const std::optional<std::string> before = platform::ReadWholeFile(Database());
    CString reason;
    EXPECT_EQ(PrepareNow(&reason), E_FAIL);
    EXPECT_NE(reason.Find("trigger"), -1) << reason.c_str();
    // The comparison is made inside EXPECT_TRUE because EXPECT_EQ would print both whole database
    // files on a failure.
    EXPECT_TRUE(platform::ReadWholeFile(Database()) == before) << "the database changed";
}

} // namespace
