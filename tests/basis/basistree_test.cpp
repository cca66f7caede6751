// The basis trees as their document builds them from the standard basis: each section's nodes,
// numbers, labels, images and links against a golden dump, and the counts the add commands
// number their items by.
#include "basis/basissectioncounts.h"
#include "basis_fixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

using BasisTree = BasisTest;

TEST_F(BasisTree, ContractorsShowTheirWorkforcesAndSubcontractorsBelowThem)
{
    AddEntry(2302, 2, {{"CsContractorNumber", "2"}, {"CsParentNumber", "1"}, {"CsContractorName", "CIVIL"}});
    AddEntry(2302, 3, {{"CsContractorNumber", "3"}, {"CsParentNumber", "2"}, {"CsContractorName", "PAINT"}});
    AddEntry(2307, 3, {{"CwWorkforceNumber", "3"}, {"CwWorkforceName", "Pipe fitters"}});
    // The entry in 2302 gives the contractor its node, and the item in 2372 carries its links.
    // PAINT has no item and so shows none.
    std::unique_ptr<CvlProjectConfigItem> civil = NewItem(2372, "2");
    Link(*civil, 2000700, *NewItem(2371, "3"));
    Link(*civil, 2000600, *NewItem(2370, "2"));

    // A dump line gives the label, the two images and the record's class. For the basis's own
    // nodes the three numbers are the node's number, its parent's and its entry's; a link ends
    // with the class and name it points to. PAINT names contractor 2 as parent, so it hangs below
    // CIVIL, after CIVIL's links.
    EXPECT_THAT(BuildDump(kContractorsKey),
                ElementsAre("[Project] 22/22",
                            "  [PRIME CONTRACTOR  (Contractor 1 )] 0/1 CContractor 1,0,1",
                            "    [CWF 1 (PRIME CONSTRUCTION WORKFORCE)] 4/5 CGenLink 0,1,1 -> 2371 1",
                            "    [EWF 1 ] 2/3 CGenLink 0,1,1 -> 2370 1",
                            "    [CIVIL  (Contractor 2 )] 0/1 CContractor 2,1,2",
                            "      [CWF 3 (Pipe fitters)] 4/5 CGenLink 0,3,1 -> 2371 3",
                            "      [EWF 2 ] 2/3 CGenLink 0,2,1 -> 2370 2",
                            "      [PAINT  (Contractor 3 )] 0/1 CContractor 3,2,3"));
}

TEST_F(BasisTree, AConstructionWorkforceWithoutANameShowsItsNumberAlone)
{
    struct Case
    {
        const char* name;   // null: workforce 3 has no entry
        const char* label;
    };
    const Case cases[] = {{"Pipe fitters", "CWF 3 (Pipe fitters)"}, {"", "CWF 3"}, {nullptr, "CWF 3"}};
    std::unique_ptr<CvlProjectConfigItem> prime = Item(2372, "1");
    Link(*prime, 2000700, *NewItem(2371, "3"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The name is stored in entry 2 for workforce 3, so the lookup has to go by
        // CwWorkforceNumber and not by the entry's number.
        if (c.name)
            AddEntry(2307, 2, {{"CwWorkforceNumber", "3"}, {"CwWorkforceName", c.name}});
        const std::vector<std::string> lines = BuildDump(kContractorsKey);
        // Root, prime contractor, CWF 1, the added CWF 3 and EWF 1 make five lines, so the new
        // link is lines[3]; the assertion also keeps that index in range.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[3], std::string("    [") + c.label + "] 4/5 CGenLink 0,3,1 -> 2371 3");
        if (c.name)
            DeleteEntry(2307, 2);
    }
}

TEST_F(BasisTree, PowerDistributionPlacesMainsAndUnitsUnderTheirParents)
{
    WritePowerDistribution();
    AddEntry(2320, 1, {{"PcId", "1"}, {"PcOperatorCenterDescription", "CONTROL ROOM"}});
    MakeArea("PROCESS", "GRADE", "1", "2");
    std::unique_ptr<CvlProjectConfigItem> unit = Entry(2319, 1);
    Link(*unit, 2000400, *Entry(2320, 1));
    Link(*unit, 2000200, *Area("PROCESS"));

    EXPECT_THAT(BuildDump(kPowerDistributionKey),
                ElementsAre("[Project] 22/22",
                            "  [NORTH LINE  (Line 1 )] 6/7 CPDTransmissionLine 1,0,1",
                            "    [MAIN A  (Main 3 )] 8/9 CPDMainSubstation 13,1,1",
                            "  [SOUTH LINE  (Line 2 )] 6/7 CPDTransmissionLine 2,0,2",
                            "    [MAIN C  (Main 7 )] 8/9 CPDMainSubstation 27,2,3",
                            "    [MAIN D  (Main 1 )] 8/9 CPDMainSubstation 21,2,4",
                            "      [UNIT Z  (Unit 40 )] 10/11 CPDUnitSubstation 40,21,10",
                            "    [UNIT Y  (Unit 30 )] 10/11 CPDUnitSubstation 30,20,7",
                            "  [MAIN B  (Main 7 )] 8/9 CPDMainSubstation 7,0,2",
                            "  [UNIT X  (Unit 20 )] 10/11 CPDUnitSubstation 20,0,1",
                            "    [CONTROL ROOM  (OPS 1 )] 16/17 CGenLink 0,0,1 -> 2275 Item 1",
                            "    [PROCESS (GRADE 1.2)] 18/19 CGenLink 0,0,1 -> 155 PROCESS",
                            "    [UNIT X1  (Unit 21 )] 10/11 CPDUnitSubstation 21,0,4"));
}

TEST_F(BasisTree, ProcessControlShowsCentersUnderTheirOperatorCenter)
{
    WriteProcessControl();
    MakeArea("UTILITIES", "GRADE", "2", "1");
    Link(*Entry(2321, 1), 2000200, *Area("UTILITIES"));

    // The middle number decides the place: DCS and ANALYZER name operator center 1, while PACKAGE
    // PLC has 0 and stays at the top.
    EXPECT_THAT(BuildDump(kProcessControlKey),
                ElementsAre("[Project] 22/22",
                            "  [CONTROL ROOM  (OPS 1 )] 12/13 CPCOpsCenter 1,0,1",
                            "    [DCS  (CTL 1 )] 14/15 CPCCtlCenter 1,1,1",
                            "      [UTILITIES (GRADE 2.1)] 18/19 CGenLink 0,0,1 -> 155 UTILITIES",
                            "    [ANALYZER  (SPC 3 )] 14/15 CPCSPCCenter 3,1,1",
                            "  [PACKAGE PLC  (PLC 2 )] 14/15 CPCPLCCenter 2,0,1"));
}

TEST_F(BasisTree, PanelBoardsHangUnderEveryUnitAtTheTop)
{
    WritePowerDistribution();
    // A board finds its unit by identifier and subordinate number: 2 and 1 give unit 21, 2 and 0
    // give unit 20. PB ONE is therefore under UNIT X1, although it is entered first.
    AddEntry(2387, 1, {{"PbPanelboardReferenceNumber", "1"}, {"PbUnitSubstationIdentifier", "2"},
                       {"PbUnitSubstationSubordinateNumber", "1"}, {"PbPanelDistrBoardDescription", "PB ONE"}});
    AddEntry(2387, 2, {{"PbPanelboardReferenceNumber", "2"}, {"PbUnitSubstationIdentifier", "2"},
                       {"PbUnitSubstationSubordinateNumber", "0"}, {"PbPanelDistrBoardDescription", "PB TWO"}});
    MakeArea("PROCESS", "GRADE", "1", "2");
    Link(*Entry(2387, 1), 2000200, *Area("PROCESS"));

    // Here the units stand side by side in entry order, 1, 4, 7, 10, with no lines, mains or
    // nesting of X1 below X, and units without boards still show.
    EXPECT_THAT(BuildDump(kPanelBoardKey),
                ElementsAre("[Project] 22/22",
                            "  [UNIT X  (Unit 20 )] 10/11 CPDUnitSubstation 20,0,1",
                            "    [PB TWO  (PanelBoard 2 )] 23/24 CPBLightingPanelBoard 2,2,2",
                            "  [UNIT X1  (Unit 21 )] 10/11 CPDUnitSubstation 21,0,4",
                            "    [PB ONE  (PanelBoard 1 )] 23/24 CPBLightingPanelBoard 1,2,1",
                            "      [PROCESS (GRADE 1.2)] 18/19 CGenLink 0,0,1 -> 155 PROCESS",
                            "  [UNIT Y  (Unit 30 )] 10/11 CPDUnitSubstation 30,20,7",
                            "  [UNIT Z  (Unit 40 )] 10/11 CPDUnitSubstation 40,21,10"));
}

TEST_F(BasisTree, ConsetsShowTheirLinksAndKeepTheirNodeWithoutAScopeEntry)
{
    WritePowerDistribution();
    WriteProcessControl();
    MakeArea("PROCESS", "GRADE", "1", "2");
    // Consets 2 and 3; the scope entry of conset 2 is lost afterwards.
    AddEntry(2303, 2, {{"CsContractorSetNumber", "2"}, {"CsScopeDescription", "OFFSITES"}});
    AddEntry(2303, 3, {{"CsContractorSetNumber", "3"}, {"CsScopeDescription", "UTILITIES"}});
    // Leaves 2303 with entries 1 and 3. Conset 2 is still to get a node, with its number and a
    // blank description, and the gap must not hide conset 3.
    DeleteEntry(2303, 2);
    std::unique_ptr<CvlProjectConfigItem> conset = Item(2373, "1");
    Link(*conset, 2000200, *Area("PROCESS"));
    // 2000300 takes units, lines and mains alike. They show in the order linked, each with the
    // image of its own kind.
    Link(*conset, 2000300, *Entry(2319, 1));
    Link(*conset, 2000300, *Entry(2317, 2));
    Link(*conset, 2000300, *Entry(2318, 4));
    Link(*conset, 2000400, *Entry(2322, 1));

    EXPECT_THAT(BuildDump(kContractsScopeKey),
                ElementsAre("[Project] 22/22",
                            "  [ENTIRE PROJECT  (Conset Number 1 )] 20/21 CConset 1,0,1",
                            "    [PROCESS (GRADE 1.2)] 18/19 CGenLink 0,0,1 -> 155 PROCESS",
                            "    [UNIT X  (Unit 20 )] 10/11 CGenLink 0,0,1 -> 2277 Item 1",
                            "    [SOUTH LINE  (Line 2 )] 6/7 CGenLink 0,0,1 -> 2253 Item 2",
                            "    [MAIN D  (Main 1 )] 8/9 CGenLink 0,0,1 -> 2276 Item 4",
                            "    [PACKAGE PLC  (PLC 2 )] 14/15 CGenLink 0,0,1 -> 2273 Item 1",
                            "  [  (Conset Number 2 )] 20/21 CConset 2,0,2",
                            "  [UTILITIES  (Conset Number 3 )] 20/21 CConset 3,0,3"));
}

TEST_F(BasisTree, AnEmptyContractorSetGivesTheRootAloneAndAnUnknownKeyNothing)
{
    // The prime contractor is the only one in the standard basis, so without it just the root is
    // left. An unknown key gives an empty dump, without even a root.
    DeleteEntry(2302, 1);
    EXPECT_THAT(BuildDump(kContractorsKey), ElementsAre("[Project] 22/22"));
    EXPECT_THAT(BuildDump("vl_CAPITAL_COSTS_STANDARD_BASIS_COA"), ElementsAre());
    // Keys are compared without regard to case.
    EXPECT_THAT(BuildDump("VL_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTORS"), ElementsAre("[Project] 22/22"));
}

TEST_F(BasisTree, TextsLongerThanTheOldBuffersAreKeptWhole)
{
    const std::string name(150, 'N');
    AddEntry(2302, 2, {{"CsContractorNumber", "2"}, {"CsParentNumber", "1"}, {"CsContractorName", name}});
    const std::vector<std::string> lines = BuildDump(kContractorsKey);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "    [" + name + "  (Contractor 2 )] 0/1 CContractor 2,1,2");
}

// ---- Counts ----

struct CountsCase
{
    const char* key;
    int count2, count3, count4;
};

class BasisCounts : public BasisTest
{
protected:
    BasisSectionCounts Load(const char* key, std::vector<std::string>* numbers = nullptr)
    {
        // LoadBasisNodes is passed no section key, so the global has to be set before the call. It
        // stays set afterwards, and each Load picks its section anew.
        CurrentBasisSectionKey = key;
        CvlCache cache(0, StandardBasis().c_str(), kProject, kScenario);
        BasisSectionCounts counts;
        CStrList numberList, tags;
        LoadBasisNodes(counts, cache, StandardBasis().c_str(), numberList, tags);
        // numberList and tags run in parallel, and one text such as UNIT 4 is made from each pair.
        // A null numbers ends the loop before it starts.
        for (int i = 0; numbers && i < numberList.GetCount(); ++i)
            numbers->push_back(tags.GetAt(i).str() + " " + numberList.GetAt(i).str());
        return counts;
    }
};

TEST_F(BasisCounts, UnitEntriesCountPerSection)
{
    // Two unit substations and one subordinate unit under the first: nine entries.
    AddUnit(1, 1, 0, 0, "ONE");
    AddUnit(4, 2, 0, 0, "TWO");
    AddUnit(7, 1, 1, 0, "ONE-1");
    // count3 counts entries and count4 units: three units of three entries each make 9 and 3. The
    // panel-board section reports the same nine entries one counter lower, in count2 and last2.
    const BasisSectionCounts power = Load(kPowerDistributionKey);
    EXPECT_EQ(power.count3, 9);
    EXPECT_EQ(power.count4, 3);
    EXPECT_EQ(power.last3, 9);
    const BasisSectionCounts boards = Load(kPanelBoardKey);
    EXPECT_EQ(boards.count2, 9);
    EXPECT_EQ(boards.count3, 1);
    EXPECT_EQ(boards.last2, 9);
}

TEST_F(BasisCounts, ADamagedUnitDoesNotHideTheUnitsAfterIt)
{
    AddUnit(1, 1, 0, 0, "ONE");
    AddUnit(4, 2, 0, 0, "TWO");
    AddUnit(7, 3, 0, 0, "THREE");
    // Entries 1 to 3 belong together, so this tears a hole in the first unit. Both sections must
    // still list each unit by its first entry, 1, 4 and 7, without stopping at the gap or sliding
    // along by one.
    DeleteEntry(2319, 2);   // the second column of unit 10
    std::vector<std::string> power, boards;
    Load(kPowerDistributionKey, &power);
    Load(kPanelBoardKey, &boards);
    EXPECT_THAT(power, ElementsAre("UNIT 1", "UNIT 4", "UNIT 7"));
    EXPECT_THAT(boards, ElementsAre("UNIT 1", "UNIT 4", "UNIT 7"));
}

TEST_F(BasisCounts, EachSectionCountsItsSets)
{
    AddEntry(2302, 2, {{"CsContractorNumber", "2"}, {"CsParentNumber", "1"}});
    Link(*NewItem(2372, "2"), 2000700, *NewItem(2371, "4"));
    AddEntry(2320, 1, {{"PcId", "1"}});
    AddEntry(2321, 4, {{"PcId", "4"}});
    AddEntry(2322, 1, {{"PcId", "5"}});
    MakeArea("PROCESS", "GRADE", "1", "2");
    Link(*Item(2373, "1"), 2000200, *Area("PROCESS"));

    const BasisSectionCounts contractors = Load(kContractorsKey);
    EXPECT_EQ(contractors.count1, 2);
    EXPECT_EQ(contractors.last1, 2);
    EXPECT_EQ(contractors.count2, 1) << "the workforce links of all contractors but the first";
    const BasisSectionCounts control = Load(kProcessControlKey);
    EXPECT_EQ(std::vector<int>({control.count1, control.count2, control.count3, control.count4}),
              std::vector<int>({1, 1, 1, 0}));
    // The only entry in 2321 is Item 4, so the count is 1 and the last number 4; numbering from
    // the count would give 2, below an entry already there.
    EXPECT_EQ(control.last2, 4);
    const BasisSectionCounts scope = Load(kContractsScopeKey);
    // count1 is the standard basis's one conset and count2 the area link made above.
    EXPECT_EQ(std::vector<int>({scope.count1, scope.count2, scope.count3, scope.count4}), std::vector<int>({1, 1, 0, 0}));
}

} // namespace
