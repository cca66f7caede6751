// The line-connection, stream-to-line and pipe-length passes on the sample project, with the
// mappings made through the mapping dialog's stored queries.
#include "exchange/pidlineentries.h"
#include "exchange/pidlineservices.h"
#include "exchange/pidlineupdate.h"
#include "tests/exchange/pid_update_fixture.h"

namespace {

// RunStored binds these queries' values by position: 109 takes a tag, a from-line and a to-line,
// 209 a stream and a line. The lines are given by their project line ID, as text.
constexpr int kConnectQuery = 109;
constexpr int kMapStreamQuery = 209;

class PidLineUpdateTest : public PidUpdateFixture
{
protected:
    void ConnectLines(const char* tag, const char* from, const char* to) { RunStored(kConnectQuery, Texts({tag, from, to})); }
    void MapStream(const char* stream, const char* line) { RunStored(kMapStreamQuery, Texts({stream, line})); }
    // Reads the location facet of one slot of a component's piping line entry. It gives -1 when
    // the entry is missing or the facet cannot be read, so a failed read cannot pass for the 0
    // that the stream test expects of an empty facet.
    int Facet(const char* component, const char* entryName, const char* slot)
    {
        // The component has to outlive the bulk set, which is built on a reference to it.
        std::unique_ptr<CvlProjectObject> item = Component(component);
        CvlInstallationBulkSet set(kPidPipingLineSet, *item);
        std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(entryName));
        CvlFacet facet;
        if (!entry || !entry->GetFacet(slot, kPidLocationFacet, facet))
            return -1;
        return facet.Integer();
    }
    // Writes the slots through the same WritePidLineSlots call for every test. A failed ASSERT
    // leaves only this helper, so the calling test would still run on.
    void SetSlots(const char* component, int line, std::initializer_list<std::pair<const char*, const char*>> slots)
    {
        std::unique_ptr<CvlProjectObject> item = Component(component);
        CStrList names, values;
        // Name and value are added in the same step because the two lists are matched by position.
        for (const auto& [name, value] : slots) {
            names.AddTail(name);
            values.AddTail(value);
        }
        ASSERT_EQ(WritePidLineSlots(1, line, *item, names, values), 1);
    }
};

// Lines 1 and 3 are the drum's line 1 and the pump's line 1 of the sample.
TEST_F(PidLineUpdateTest, ConnectionsWriteBothEndsOfEveryLine)
{
    Connect();
    ConnectLines("T-1", "1", "3");
    // The pass ends with a message box, so its answer has to be queued before the call.
    m_responder.AnswerNextBox(IDOK);
    // Mode 2 writes connections and mode 3 streams. A result of 1 means the pass ran to its end.
    EXPECT_EQ(PidUpdateLineConnections(2, ""), 1);
    // The entry is compared whole. The drum is the From end, so its text reads drum -> pump, while
    // its CpPipeLineConnectionToEqID names the other end, equipment 4.
    EXPECT_EQ(Entries(kDrum),
              (std::vector<std::string>{
                  "VPID1: CpPipingLineNumber=1; CpPipingVolumetricModel=C; CpPipingItemDescription=Drum outlet; "
                  "CpPipeLineTag=T-1; CpPipeLineConnectionFromTo=DVT CYLINDER  FEED DRUM -> DCP CENTRIF   FEED PUMP; "
                  "CpPipeLineConnectionToEqID=4(DCP  2 ); CpPipeLineConnEqpLineNumber=1;"}));
    // The pump's slot points back at the drum, equipment 3, so each end names its opposite.
    EXPECT_EQ(Slot(kPump, "VPID1", "CpPipeLineConnectionToEqID"), "3(DVT  1 )");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Update Project wrote connections into 2 piping lines."})
        << "both ends of the connection";
}

TEST_F(PidLineUpdateTest, AnUpdateWithNothingMappedSaysWhy)
{
    Connect();
    // One answer for each of the two passes below.
    m_responder.AnswerNextBox(IDOK);
    m_responder.AnswerNextBox(IDOK);
    // Having no rows is still a success: the result is 1 with a message, unlike the 0 for a query
    // that cannot be read.
    EXPECT_EQ(PidUpdateLineConnections(2, ""), 1);
    EXPECT_EQ(PidUpdateLineConnections(3, ""), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{kPidNoConnections, kPidNoStreams}));
}

// The faulty row belongs to the middle connection, T-2. T-1 before it is sound and is still not
// written, so the pass must look at the rows before it clears or writes a line.
TEST_F(PidLineUpdateTest, ARowWithoutEquipmentEndsThePassBeforeAnyLineIsEmptied)
{
    // The heater (line 5) loses its name: the row on its side has no equipment.
    Prepare({"UPDATE PlexoEquipment SET ObjectName = '' WHERE PlexoEquipmentIndex = 5"});
    Connect();
    ConnectLines("T-1", "1", "3");
    ConnectLines("T-2", "4", "5");
    ConnectLines("T-3", "7", "8");
    SetSlots(kStripper, 1, {{"CpPipeLineTag", "OLD"}});
    // The pass stops with 0 and shows no message, so no box answer is queued.
    EXPECT_EQ(PidUpdateLineConnections(2, ""), 0);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Slot(kStripper, "VPID1", "CpPipeLineTag"), "OLD") << "not emptied";
    EXPECT_EQ(Slot(kDrum, "VPID1", "CpPipeLineTag"), "") << "no row is written";
    EXPECT_EQ(Slot(kPump, "VPID2", "CpPipeLineTag"), "");
}

TEST_F(PidLineUpdateTest, AQueryThatCannotBeReadChangesNothing)
{
    // One slot for each mode: the tag belongs to the connections pass and the stream name to the
    // streams pass.
    SetSlots(kDrum, 1, {{"CpPipeLineTag", "KEPT"}, {"CpStreamName", "KEPT"}});
    // Without these stored queries neither mode can read its rows.
    Prepare({"DELETE FROM QueryTable WHERE QueryNumber IN (116, 216)"});
    Connect();
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // 0 tells a failed read from an empty one, which gives 1.
        EXPECT_EQ(PidUpdateLineConnections(mode, ""), 0);
    }
    EXPECT_EQ(Slot(kDrum, "VPID1", "CpPipeLineTag"), "KEPT");
    EXPECT_EQ(Slot(kDrum, "VPID1", "CpStreamName"), "KEPT");
}

// The facets 2001, 2002 and 2004 are written as stored, 2003 and 0 come out as 0, and a NULL
// becomes 2002. Stream 1 serves all six cases, so only the facet differs between them.
TEST_F(PidLineUpdateTest, StreamsSetTheirNameAndTheLocationFacets)
{
    Connect();
    struct Case
    {
        const char* line;
        const char* component;
        const char* entry;
        const char* facet;   // the StreamFacet stored, "NULL" for none
        int expected;        // the facet written, 0 for an empty one
    };
    const std::vector<Case> cases = {
        {"1", kDrum, "VPID1", "2001", 2001}, {"2", kDrum, "VPID2", "2002", 2002}, {"3", kPump, "VPID1", "2003", 0},
        {"4", kPump, "VPID2", "2004", 2004}, {"5", kHeater, "VPID1", "0", 0},     {"7", kStripper, "VPID1", "NULL", 2002},
    };
    for (const Case& c : cases) {
        // The mapping has to exist first, since the UPDATE below only changes a row that is
        // already there.
        MapStream("1", c.line);
        // The facet is joined in as bare SQL text, so "NULL" is stored as a real NULL and not as a
        // word.
        const std::string update = std::string("UPDATE Mapping_Stream_Plexo_Lines SET StreamFacet = ") + c.facet +
                                   " WHERE PlexoLineID = " + c.line;
        Prepare({update.c_str()});
    }
    // Line 6 (the heater's line 2) takes a stream whose name is blank.
    Prepare({"UPDATE PlexoStreams SET StreamName = '  ' WHERE StreamID = 2"});
    MapStream("2", "6");
    // An old name on the line shows that a blank stream name empties the slot and does not just
    // skip it.
    SetSlots(kHeater, 2, {{"CpStreamName", "OLD"}});
    m_responder.AnswerNextBox(IDOK);
    EXPECT_EQ(PidUpdateLineConnections(3, ""), 1);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Update Project wrote streams into 7 piping lines."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Slot(c.component, c.entry, "CpStreamName"), "S1-LINE");
        // The facet goes onto the line's number, model and description as well as onto the stream
        // name.
        for (const char* slot : {"CpStreamName", "CpPipingLineNumber", "CpPipingVolumetricModel", "CpPipingItemDescription"})
            EXPECT_EQ(Facet(c.component, c.entry, slot), c.expected) << slot;
    }
    EXPECT_EQ(Slot(kHeater, "VPID2", "CpStreamName"), "");
    // Only the stream name is blank; the line keeps its description.
    EXPECT_EQ(Slot(kHeater, "VPID2", "CpPipingItemDescription"), "Heater outlet");
}

class PidPipeLengthTest : public PidLineUpdateTest
{
protected:
    // The drum at (0, 0) and the pump at (6, 4), both in areas at (0, 0): 10 apart.
    void PlaceDrumAndPump()
    {
        // The distance is the sum along the axes, 6 + 4 = 10, not the diagonal of about 7.2. The
        // drum's X carries a unit after a line break, so the pass has to take the number in front
        // of it.
        for (const auto& [name, x, y] : {std::tuple{kDrum, "0\nFEET", "0"}, std::tuple{kPump, "6", "4"}}) {
            std::unique_ptr<CvlProjectObject> item = Component(name);
            item->SetValue("CpEqpCoordinateX", x);
            item->SetValue("CpEqpCoordinateY", y);
            item->Commit();
            std::unique_ptr<CvlProjectObject> area(item->GetParentAreaObject());
            // A missing area ends only this helper, not the test that called it.
            ASSERT_NE(area, nullptr);
            // With both areas at the origin, only the equipment's own coordinates make up the
            // distance.
            area->SetValue("ArAreaLocationX", "0");
            area->SetValue("ArAreaLocationY", "0");
            area->Commit();
        }
    }
};

// Only the drum's slots vary. The pump has no sizing in any case and so must come out at 5, half
// of 10, each time.
TEST_F(PidPipeLengthTest, HalfTheDistanceAtBothEndsUnlessTheLengthIsProtected)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> drumSlots;
        // Null leaves the length slot without a facet.
        const char* facet;
        const char* drumLength;
        // The sized part of the length, kept apart from the distance: a CpPipeLength of 2.5 is
        // stored here and the length becomes 5 + 2.5 = 7.5. A protected length stays at 77 and
        // leaves this empty.
        const char* drumVariable;
    };
    const std::vector<Case> cases = {
        {"no sizing", {}, nullptr, "5.000000", ""},
        {"a sized length", {{"CpPipeLength", "2.5"}}, nullptr, "7.500000", "2.500000"},
        {"facet 2002", {{"CpPipeLength", "77"}}, "2002", "77", ""},
        {"facet 2004", {{"CpPipeLength", "77"}}, "2004", "77", ""},
        {"saved", {{"CpPipeLength", "77"}, {"CpSavePipeLength", "S"}}, nullptr, "77", ""},
        {"an equation", {{"CpPipeLength", "77"}, {"CpLengthSizingEquationNumber", "2"}}, nullptr, "77", ""},
    };
    PlaceDrumAndPump();
    Connect();
    ConnectLines("T-1", "1", "3");
    // A second connection under the same tag, of the drum's and the pump's lines 2: not used.
    Prepare({"INSERT INTO InterConnect_Plexo_Line (LineTag, FromPlexoLineID, ToPlexoLineID) VALUES ('T-1', 2, 4)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ends start without entries, or the lengths written by one case would count as sized
        // lengths in the next.
        for (const char* component : {kDrum, kPump}) {
            std::unique_ptr<CvlProjectObject> item = Component(component);
            CvlInstallationBulkSet set(kPidPipingLineSet, *item, 1);
            set.DeleteAllEntries();
            set.Commit();
        }
        if (!c.drumSlots.empty()) {
            std::unique_ptr<CvlProjectObject> drum = Component(kDrum);
            // The entry was just deleted, so it has to be added again before it can take the
            // case's slots.
            std::unique_ptr<CvlBulkEntry> entry(FindOrAddPidLineEntry(1, 1, *drum));
            for (const auto& [slot, value] : c.drumSlots)
                entry->SetValue(slot, value);
            if (c.facet)
                entry->SetFacet("CpPipeLength", kPidLocationFacet, CvlFacet(kPidFacetKind, std::atof(c.facet)));
            // The slots are committed before the pass runs, so that it meets them as stored data.
            entry->Commit();
        }
        EXPECT_NE(PidUpdatePipeLengths(2, ""), -1);
        EXPECT_EQ(Slot(kDrum, "VPID1", "CpPipeLength"), c.drumLength);
        EXPECT_EQ(Slot(kDrum, "VPID1", "CpVolModVariableLength"), c.drumVariable);
        // The plot plan length holds the distance share alone; with no sized part the pump's pipe
        // length equals it.
        EXPECT_EQ(Slot(kPump, "VPID1", "CpPlotPlanLineLength"), "5.000000");
        EXPECT_EQ(Slot(kPump, "VPID1", "CpPipeLength"), "5.000000");
        EXPECT_EQ(Slot(kPump, "VPID1", "CpVolModVariableLength"), "");
        EXPECT_EQ(Slot(kDrum, "VPID2", "CpPipeLength"), "") << "the repeated tag";
        EXPECT_EQ(Slot(kPump, "VPID2", "CpPipeLength"), "");
    }
}

// Unlike the connections pass, this one writes as it goes: T-1 keeps its 5.000000 when the row of
// T-2 stops the pass, and T-3 is not reached.
TEST_F(PidPipeLengthTest, ARowWithoutEquipmentEndsThePassAndTheLengthsBeforeItStay)
{
    PlaceDrumAndPump();
    // The heater (line 5) loses its name: the row on its side comes first for T-2.
    Prepare({"UPDATE PlexoEquipment SET ObjectName = '' WHERE PlexoEquipmentIndex = 5"});
    Connect();
    ConnectLines("T-1", "1", "3");
    ConnectLines("T-2", "5", "7");
    ConnectLines("T-3", "2", "4");
    // A result of 0 here does not mean that nothing changed, since T-1 is already written.
    EXPECT_EQ(PidUpdatePipeLengths(2, ""), 0);
    EXPECT_EQ(Slot(kDrum, "VPID1", "CpPipeLength"), "5.000000") << "written before the row";
    EXPECT_EQ(Slot(kPump, "VPID1", "CpPipeLength"), "5.000000");
    EXPECT_EQ(Slot(kDrum, "VPID2", "CpPipeLength"), "") << "after it";
    EXPECT_EQ(Slot(kPump, "VPID2", "CpPipeLength"), "");
}

} // namespace
