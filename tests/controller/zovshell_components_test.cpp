// The controller's component slot readers over the object tree and a small project object file.
#include "controller/itemlistinfo.h"
#include "controller/treeops.h"
#include "imports/list/idlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "tests/controller/shell_fixture.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Slots = std::vector<std::pair<const char*, const char*>>;

// The project's object file "proj": one record per component, as the project keeps them.
const std::map<std::string, Slots> kComponents = {
    {"PUMP-101",
     {{"cards", "R1 ?\nR2 ?\nC 1 2 3"},
      {"DIRECT COSTS", "12500\nUSD"},
      {"DESIGN", "a\nb\nc"},
      {"CpUserTag", "P-101"},
      {"__vl__ORDER_NUMBER", "7"}}},
    {"VESSEL-1", {{"cards", "C 1 ? 3"}}},
    // The card text in two chunks, the unfilled field in the second.
    {"TOWER-1", {{"cards-1", "2\nC 1 2 "}, {"cards-2", "3 ?"}}},
    // The unfilled field among the additional cards.
    {"EXCHANGER-1", {{"cards", "C 1 2 3"}, {"__$$__ALL_NB_CARDS_", "X ?"}}},
    {"MIXER-1", {{"CpUserTag", "M-1"}}},
};

class ComponentSlotsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The scenario folder of an open project is the current folder.
        m_scenarioFolder = std::make_unique<ScratchCurrentFolder>();
        WriteProjectFile();
        // The tree holds a component only under its source and area.
        for (const char* source : {"PROJ", "OTHER"}) {
            ASSERT_NE(m_tree.AddSource(source, source, ZOV_ORIGIN_USER), 0u);
            ASSERT_NE(m_tree.AddArea(source, "AREA 1", "AREA 1", ZOV_ORIGIN_USER), 0u);
        }
        for (const auto& [name, slots] : kComponents)
            m_ids[name] = m_tree.AddVlComp("PROJ", "AREA 1", name.c_str());
        m_shell->SetObjTree(&m_tree);
    }
    void TearDown() override
    {
        m_scenarioFolder.reset();
        ShellTest::TearDown();
    }

    static void WriteProjectFile()
    {
        ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
        for (const auto& [name, slots] : kComponents) {
            ASSERT_NE(_vl_ld_20("proj", name.c_str()), 0);
            for (const auto& [slot, value] : slots)
                ASSERT_NE(_vl_ld_13("proj", name.c_str(), slot, value), 0);
        }
        ASSERT_NE(_vl_ld_34("proj"), 0);
    }

    std::unique_ptr<ScratchCurrentFolder> m_scenarioFolder;
    CZOVObjTree m_tree;
    std::map<std::string, DWORD_PTR> m_ids;
};

TEST_F(ComponentSlotsTest, StatusMarksAnUnfilledFieldAnywhereInTheCardText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"PUMP-101", "OK"},      // the "?" stands only in the leading "R" lines
        {"VESSEL-1", "?"},
        {"TOWER-1", "?"},        // found in the second chunk
        {"EXCHANGER-1", "?"},    // found in the additional cards
        {"MIXER-1", "OK"},       // no card text at all
    };
    for (const auto& [component, expected] : cases) {
        CString status;
        EXPECT_EQ(m_shell->GetComponentStatus(m_ids.at(component), status), 1) << component;
        EXPECT_EQ(status, expected) << component;
        // The list row reads its status from the same visit of the record as its other slots.
        CZOVItemListInfo row;
        ZovShell::TreeOps::FillComponentListInfo(*m_shell, m_ids.at(component), &row);
        EXPECT_EQ(row.GetStatus(), expected) << component << " in its list row";
    }
    CZOVItemListInfo row;
    ZovShell::TreeOps::FillComponentListInfo(*m_shell, m_tree.AddVlComp("PROJ", "AREA 1", "NO RECORD"), &row);
    EXPECT_EQ(row.GetStatus(), "") << "a component without a record has no status";
}

TEST_F(ComponentSlotsTest, CardTestSkipsTwoLeadingRLinesOnlyWhenAsked)
{
    EXPECT_EQ(ZovShell::TreeOps::IsComponentCardComplete("proj", "PUMP-101", 1), 1);
    EXPECT_EQ(ZovShell::TreeOps::IsComponentCardComplete("proj", "PUMP-101", 0), 0);
    EXPECT_EQ(ZovShell::TreeOps::IsComponentCardComplete("proj", "NO SUCH RECORD", 1), 0) << "unreadable is not complete";
}

TEST_F(ComponentSlotsTest, SlotTextIsTheValueAndItsUnitJoinedByTwoBlanks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DIRECT COSTS", "12500  USD"},
        {"CpUserTag", "P-101"},
        {"DESIGN", "a  b"},   // only the first two entries
        {"NOT THERE", ""},
    };
    for (const auto& [slot, expected] : cases) {
        CString text = "stale";
        EXPECT_EQ(ZovShell::TreeOps::GetComponentSlotText(*m_shell, m_ids.at("PUMP-101"), slot, text), 1) << slot;
        EXPECT_EQ(text, expected) << slot;
    }
}

TEST_F(ComponentSlotsTest, SlotNumberAnswersWhetherTheSlotReadAsANumber)
{
    double number = -1;
    EXPECT_NE(ZovShell::TreeOps::GetComponentSlotNumber(*m_shell, m_ids.at("PUMP-101"), "__vl__ORDER_NUMBER", number), 0);
    EXPECT_EQ(number, 7.0);
    for (const char* slot : {"CpUserTag", "DIRECT COSTS", "NOT THERE"}) {
        number = -1;
        EXPECT_EQ(ZovShell::TreeOps::GetComponentSlotNumber(*m_shell, m_ids.at("PUMP-101"), slot, number), 0) << slot;
        EXPECT_EQ(number, 0.0) << slot;
    }
}

TEST_F(ComponentSlotsTest, WithoutAReadableComponentEveryReaderAnswersZeroAndWritesNothing)
{
    const DWORD_PTR withoutRecord = m_tree.AddVlComp("PROJ", "AREA 1", "GONE-1");
    const DWORD_PTR withoutFile = m_tree.AddVlComp("OTHER", "AREA 1", "PUMP-101");
    const DWORD_PTR plainNode = 900;
    ASSERT_EQ(m_tree.AddNode(plainNode), 1);
    const DWORD_PTR deleted = m_ids.at("MIXER-1");
    CIdList deletedIds;
    deletedIds.AddTail(deleted);
    ASSERT_EQ(m_tree.Delete(&deletedIds, nullptr), 1);
    const std::pair<const char*, DWORD_PTR> cases[] = {
        {"id 0", 0}, {"unknown id", 12345}, {"not a component", plainNode}, {"deleted component", deleted},
        {"file without the record", withoutRecord}, {"missing file", withoutFile},
    };
    for (const auto& [what, id] : cases) {
        CString status = "kept";
        CString text = "kept";
        EXPECT_EQ(m_shell->GetComponentStatus(id, status), 0) << what;
        EXPECT_EQ(status, "kept") << what;
        double number = -1;
        if (id == withoutRecord) {
            // The slot readers see the missing record as one without slots.
            EXPECT_EQ(ZovShell::TreeOps::GetComponentSlotText(*m_shell, id, "CpUserTag", text), 1);
            EXPECT_EQ(text, "");
            EXPECT_EQ(ZovShell::TreeOps::GetComponentSlotNumber(*m_shell, id, "__vl__ORDER_NUMBER", number), 0);
            continue;
        }
        EXPECT_EQ(ZovShell::TreeOps::GetComponentSlotText(*m_shell, id, "CpUserTag", text), 0) << what;
        EXPECT_EQ(text, "kept") << what;
        EXPECT_EQ(ZovShell::TreeOps::GetComponentSlotNumber(*m_shell, id, "__vl__ORDER_NUMBER", number), 0) << what;
        EXPECT_EQ(number, -1.0) << what;
    }

    m_shell->SetObjTree(nullptr);
    CString status = "kept";
    EXPECT_EQ(m_shell->GetComponentStatus(m_ids.at("VESSEL-1"), status), 0);
    EXPECT_EQ(status, "kept");
}

TEST_F(ComponentSlotsTest, ReadersLoadTheFileOnlyForTheCallAndLeaveACallersLoadAlone)
{
    CString text;
    ASSERT_EQ(ZovShell::TreeOps::GetComponentSlotText(*m_shell, m_ids.at("PUMP-101"), "CpUserTag", text), 1);
    EXPECT_EQ(_vl_ld_57("proj"), 0) << "loaded for the call, released after it";

    // A caller holds the file for update with a change not yet written: the readers see the
    // change and leave the file loaded with it.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "VESSEL-1", "cards", "C 1 2 3"), 0);
    ASSERT_NE(_vl_ld_13("proj", "PUMP-101", "CpUserTag", "P-101A"), 0);
    CString status;
    EXPECT_EQ(m_shell->GetComponentStatus(m_ids.at("VESSEL-1"), status), 1);
    EXPECT_EQ(status, "OK");
    EXPECT_EQ(ZovShell::TreeOps::GetComponentSlotText(*m_shell, m_ids.at("PUMP-101"), "CpUserTag", text), 1);
    EXPECT_EQ(text, "P-101A");
    EXPECT_NE(_vl_ld_57("proj"), 0);
    CString stillThere;
    EXPECT_NE(_vl_ld_10("proj", "PUMP-101", "CpUserTag", stillThere), 0);
    EXPECT_EQ(stillThere, "P-101A");
    EXPECT_NE(_vl_ld_33("proj"), 0);
}

} // namespace
