// The piping-line services on the sample project: finding or adding a line entry, the custom
// pipe specifications, the length protection and the distance between two equipment items.
#include "exchange/pidlineentries.h"
#include "exchange/pidlineservices.h"
#include "imports/base_object/genericobject.h"
#include "imports/project_model/config.h"
#include "tests/exchange/pid_update_fixture.h"

#include <fstream>

namespace {

// Checks the services that find, add, fill and protect piping-line entries, extend the pipe
// specification file and measure the distance between two items. Most tests work on the feed drum
// of the sample project: they store entries or a specification file, call one service and read
// back what was stored. Cases in a loop can share that stored state, so their order and line
// numbers matter. The distance test needs no project and uses objects in memory.
class PidLineServicesTest : public PidUpdateFixture
{
protected:
    // Adds an entry with the slots to the drum's piping-line set.
    void AddDrumEntry(const char* name, std::initializer_list<std::pair<const char*, const char*>> slots)
    {
        std::unique_ptr<CvlProjectObject> drum = Component(kDrum);
        CvlInstallationBulkSet set(kPidPipingLineSet, *drum, 1);
        ASSERT_TRUE(set.AddEntry(name));
        std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(name));
        ASSERT_NE(entry, nullptr);
        for (const auto& [slot, value] : slots)
            entry->SetValue(slot, value, 0);
        // The entry is committed before the set that holds it. The locals are then destroyed in
        // reverse order, entry, set and drum, so none outlives the object it was made from.
        entry->Commit();
        set.Commit();
    }
    std::string PipeSpecs() const { return platform::PathJoin(m_folder, "PIPESPEC.DAT"); }
    void WritePipeSpecs(const std::string& text) { ASSERT_TRUE(platform::WriteFileAtomically(PipeSpecs(), text)); }
    // An unreadable file gives "!", which cannot equal an expected content, as those all begin
    // with TABLE CUSTOM.
    std::string ReadPipeSpecs() const { return platform::ReadWholeFile(PipeSpecs()).value_or("!"); }
};

struct FindCase
{
    const char* name;
    int mode;
    int lineNumber;
    const char* found;        // the entry's CpPipingLineNumber, null for none
    const char* volumetric;   // its CpPipingVolumetricModel
};

TEST_F(PidLineServicesTest, FindOrAddFindsTheLineByItsNumberOrAddsVpid)
{
    AddDrumEntry("LINE-A", {{"CpPipingLineNumber", "5"}, {"CpPipingVolumetricModel", "X"}});
    AddDrumEntry("VPID7", {{"CpPipingLineNumber", "9"}});
    const std::vector<FindCase> cases = {
        {"a match by number", 1, 5, "5", "X"},
        {"the line held by VPID7", 2, 9, "9", ""},
        {"added in mode 1", 1, 11, "11", ""},
        {"added in mode 2", 2, 12, "12", "C"},
        {"added in mode 3", 3, 13, "13", "C"},
        {"VPID7 holds another number", 1, 7, nullptr, nullptr},
        {"line 0", 2, 0, nullptr, nullptr},
        {"a negative line", 2, -3, nullptr, nullptr},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CvlProjectObject> drum = Component(kDrum);
        std::unique_ptr<CvlBulkEntry> entry(FindOrAddPidLineEntry(c.mode, c.lineNumber, *drum));
        ASSERT_EQ(entry != nullptr, c.found != nullptr);
        if (!entry)
            continue;
        CString number, volumetric;
        entry->GetValue("CpPipingLineNumber", number);
        entry->GetValue("CpPipingVolumetricModel", volumetric);
        EXPECT_EQ(number, c.found);
        EXPECT_EQ(volumetric, c.volumetric);
    }
    const std::vector<std::string> names = [&] {
        std::vector<std::string> result;
        for (const std::string& entry : Entries(kDrum))
            result.push_back(entry.substr(0, entry.find(':')));
        return result;
    }();
    EXPECT_EQ(names, (std::vector<std::string>{"LINE-A", "VPID7", "VPID11", "VPID12", "VPID13"}));
}

TEST_F(PidLineServicesTest, WriteLineSlotsStoresThePairsWithTheLastPairWinning)
{
    std::unique_ptr<CvlProjectObject> drum = Component(kDrum);
    CStrList names, values;
    // The two lists run in parallel, a name and its value at the same position. CpPipeLength comes
    // twice, and the later 3 replaces the 1.
    for (const auto& [name, value] : {std::pair{"CpPipeLength", "1"}, {"CpPipeDiameter", "2"}, {"CpPipeLength", "3"}}) {
        names.AddTail(name);
        values.AddTail(value);
    }
    EXPECT_EQ(WritePidLineSlots(1, 4, *drum, names, values), 1);
    EXPECT_EQ(WritePidLineSlots(1, 0, *drum, names, values), 0);
    EXPECT_EQ(Entries(kDrum),
              (std::vector<std::string>{"VPID4: CpPipingLineNumber=4; CpPipeLength=3; CpPipeDiameter=2;"}));
}

TEST_F(PidLineServicesTest, CustomPipeSpecificationsTakeTheFirstFreeNumber)
{
    struct Case
    {
        const char* name;
        std::string before;
        const char* specification;
        std::string added;   // the line appended, empty when the file stays
        int number;          // the new item's number
    };
    // Items without a number of their own count up from 1, so these take 1 to 9997 before LAST
    // claims 9999.
    std::string manyItems = "TABLE CUSTOM\n";
    for (int i = 1; i <= 9997; ++i)
        manyItems += "S" + std::to_string(i) + "\tx\n";
    manyItems += "LAST\tx\t9999\n";
    const std::vector<Case> cases = {
        {"items 1 and 3", "TABLE CUSTOM\nA\tone\nB\tthree\t3\n", "NEW", "NEW\tDescription\n", 4},
        {"an existing name", "TABLE CUSTOM\nA\tone\nB\tthree\t3\n", "B", "", 0},
        {"9999 taken", manyItems, "NEW", "NEW\tDescription\n", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole file, so no case sees the lines of the one before.
        WritePipeSpecs(c.before);
        EnsureCustomPipeSpec(&Project(), c.specification);
        EXPECT_EQ(ReadPipeSpecs(), c.before + c.added);
        if (c.number == 0)
            continue;
        // The appended line carries no number, so it counts on from the item before it: 4 after B
        // with 3, leaving the gap at 2 open, and 10000 after 9999.
        CvlFlatFile file(PipeSpecs());
        CString symbol, description;
        ASSERT_TRUE(file.GetEntry(c.number, symbol, description));
        EXPECT_EQ(symbol, c.specification);
        EXPECT_EQ(description, "Description");
    }
}

TEST_F(PidLineServicesTest, AStoredLengthIsKeptWhenItIsProtected)
{
    struct Case
    {
        const char* name;
        const char* facet;
        const char* save;
        const char* equation;
        int answer;
    };
    // An answer of 1 means that the length may be replaced. The facets 2002 and 2004, a save flag
    // of S or an equation number each protect it; the facet 2001 and the flag N do not.
    const std::vector<Case> cases = {
        {"nothing", nullptr, nullptr, nullptr, 1},     {"facet 2002", "2002", nullptr, nullptr, 0},
        {"facet 2004", "2004", nullptr, nullptr, 0},   {"facet 2001", "2001", nullptr, nullptr, 1},
        {"saved", nullptr, "S", nullptr, 0},           {"not saved", nullptr, "N", nullptr, 1},
        {"an equation", nullptr, nullptr, "3", 0},
    };
    int line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CvlProjectObject> drum = Component(kDrum);
        // A new line number for each case gives it an entry of its own, free of the facets and
        // slots set by earlier cases.
        std::unique_ptr<CvlBulkEntry> entry(FindOrAddPidLineEntry(1, ++line, *drum));
        ASSERT_NE(entry, nullptr);
        if (c.facet)
            entry->SetFacet("CpPipeLength", kPidLocationFacet, CvlFacet(kPidFacetKind, std::atof(c.facet)));
        if (c.save)
            entry->SetValue("CpSavePipeLength", c.save);
        if (c.equation)
            entry->SetValue("CpLengthSizingEquationNumber", c.equation);
        // The call takes over the entry, so it must not be used afterwards. Nothing is committed
        // first; the answer comes from the object as it was passed.
        EXPECT_EQ(MayReplacePipeLength(std::move(entry)), c.answer);
    }
}

struct DistanceCase
{
    const char* name;
    // Among the coordinates only this one carries a unit, after a newline, and it settles the
    // height of a level for the whole sum.
    const char* x1;
    const char* y2;
    const char* z1;
    double distance;
};

TEST(PidEquipmentDistanceTest, RectilinearDistanceWithTheLevelHeight)
{
    // Items 3 apart in X and 4 in Y, at Z 2 and 5, on levels 1 and 3, both areas at (10, 10).
    const std::vector<DistanceCase> cases = {
        {"feet", "1\nFEET", "5", "2", 40.0},
        {"metres", "1\nM", "5", "2", 19.144},
        {"no unit", "1", "5", "2", 19.144},
        {"an empty Y", "1\nFEET", "", "2", 0.0},
        {"a negative Z counts as 0", "1\nFEET", "5", "-2", 3 + 4 + 5 + 2 * 15.0},
        {"a negative X", "-1\nFEET", "5", "2", 0.0},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CvlGenericObjectInMemory one(0, ""), two(0, ""), area1(0, ""), area2(0, "");
        one.SetValue("CpEqpCoordinateX", c.x1);
        one.SetValue("CpEqpCoordinateY", "1");
        one.SetValue("CpEqpCoordinateZ", c.z1);
        one.SetValue("CpEqpLocationLevelZ", "1");
        two.SetValue("CpEqpCoordinateX", "4");
        two.SetValue("CpEqpCoordinateY", c.y2);
        two.SetValue("CpEqpCoordinateZ", "5");
        two.SetValue("CpEqpLocationLevelZ", "3");
        // Both areas lie at the same point, so their positions cancel out and add nothing to the
        // distance.
        for (CvlGenericObjectInMemory* area : {&area1, &area2}) {
            area->SetValue("ArAreaLocationX", "10");
            area->SetValue("ArAreaLocationY", "10");
        }
        // In feet the sum is 3 + 4 + 3 plus two levels of 15, which is 40. In metres, or without a
        // unit, a level is 4.572, so 10 + 9.144 gives 19.144. A Z of -2 counts as 0 and widens
        // that gap from 3 to 5, while an empty Y or a negative X makes the whole result 0.
        EXPECT_NEAR(EquipmentDistance(&one, &two, &area1, &area2), c.distance, 1e-9);
        EXPECT_EQ(EquipmentDistance(&one, &two, &area1, nullptr), 0.0) << "an area missing";
    }
}

} // namespace
