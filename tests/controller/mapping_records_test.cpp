// The mapping records of "projmap" and "map" (the area a mapped component stands in, the Last
// Session snapshot, the Last Mapping records) and the pre-mapped configurations read from
// "zovproc", "proc" and the system cache's "MAP_CFG"; and the project-state save that refreshes the
// mapped items after the mapping changed.
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "tests/controller/objtree_fixture.h"
#include "controller/projectfileinfo.h"
#include "tests/controller/simulator_files.h"

#include "controller/zovbasedoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using simfiles::Key;

class MappingRecordsTest : public ObjTreeTest
{
protected:
    void SetUp() override
    {
        ObjTreeTest::SetUp();
        m_shell->SetSimulatorType("Tarvo Plus");
        // B9 of "Section 1" (shown as "New Area") made P-1, which stands in "Main Area 2", and
        // P-3, which stands in the block's own area.
        MakeArea("Main Area 2", {{"P-1", Key("DCP", "Pump one").c_str()}});
        MakeArea("New Area", {{"P-3", Key("DCP", "Pump three").c_str()}});
        simfiles::WriteProcessFile({{"Section 1", {{"B9", "PUMP", ""}, {"C1", "COLUMN", ""}}}});
        simfiles::WriteRecord("proj", "Area display names", {{"__AREA__Section 1 ", "New Area"}});
        simfiles::WriteRecord("projmap", "Mapped Names (Source-VELMAR)", {{"B9", "P-1\nP-3\n"}});
        simfiles::WriteRecord("projmap", "Mapped Configurations");
        simfiles::WriteRecord("projmap", "Mapped Areas", {{"B9@@!!P-1", "Main Area 2"}, {"B9@@!!P-3", "Old Area"}});
        // Columns are configurations: a tower with its reboiler and condenser.
        const std::string cache = platform::PathJoin(m_sandbox.Root().string(), "cache");
        VlRegSetUserInfo("InstallDir", "SystemCacheDir", cache.c_str());
        ASSERT_TRUE(platform::MakeFolders(cache));
        const std::string configurations = platform::PathJoin(cache, "MAP_CFG");
        simfiles::WriteRecord(configurations, "Configurations", {{"COLUMN", "TOWER+REB\nTOWER ONLY"}});
        simfiles::WriteRecord(configurations, "Configurations Default Mapping", {{"COLUMN", "COLUMN ROLES"}});
        simfiles::WriteRecord(configurations, "COLUMN ROLES",
                              {{"tower", "DTW TOWER"}, {"reb", "DRB U TUBE"}, {"cond", ""}});
        simfiles::WriteRecord(configurations, "TOWER+REB", {{"Equipment", "tower\nreb\ncond"}});
        simfiles::WriteRecord("zovproc", "PREMAP#C1", {{"tower", ""}, {"reb", ""}});
        simfiles::WriteRecord("zovproc", "PREMAP#C1-configure", {{"configure", "TOWER+REB"}, {"update", "no"}});
        ZovShell::ProjectOps::LoadConfigurationNames(*m_shell);
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->ReadFlowsheetAreas("proj"), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    }
    DWORD_PTR Block(const char* name) { return Tree().GetSimModelId("PROJ", "New Area", name); }
};

TEST_F(MappingRecordsTest, TheTargetAreaKeyJoinsTheBlockAndThePaddedEntry)
{
    EXPECT_EQ(ZovShell::MappingOps::TargetAreaKey("B1", Key("DTW TOWER", "T-100").c_str()), "B1@@!!DTW TOWER     T-100");
    EXPECT_EQ(ZovShell::MappingOps::TargetAreaKey("", "T-100"), "");
    EXPECT_EQ(ZovShell::MappingOps::TargetAreaKey("B1", ""), "");
    CString key;
    EXPECT_EQ(ZovShell::TreeOps::MakePaddedKey("T-100", "DTW T", key), "DTW T         T-100") << "nine blanks";
}

TEST_F(MappingRecordsTest, AComponentOutsideItsBlocksAreaIsRecordedOnDiskAndOneInsideIsNot)
{
    const DWORD_PTR block = Block("B9");
    ASSERT_NE(block, 0u);
    // P-1 moved to another area: the area reaches "projmap" on disk at once.
    simfiles::WriteRecord("projmap", "Mapped Areas", {{"B9@@!!P-1", "Somewhere Else"}});
    ZovShell::MappingOps::StoreMappedTargetArea(*m_shell, block, ComponentId("Main Area 2", "P-1"), 1);
    EXPECT_EQ(simfiles::ReadSlot("projmap", "Mapped Areas", "B9@@!!P-1"), "Main Area 2");
    // P-3 back in its block's area: its slot goes.
    ZovShell::MappingOps::StoreMappedTargetArea(*m_shell, block, ComponentId("New Area", "P-3"), 1);
    EXPECT_FALSE(simfiles::HasSlot("projmap", "Mapped Areas", "B9@@!!P-3"));
    // A later backup of the held lists writes neither the old area nor the removed slot back.
    ZovShell::MappingOps::SaveMappedAreas(*m_shell, "projmap");
    EXPECT_EQ(simfiles::ReadSlot("projmap", "Mapped Areas", "B9@@!!P-1"), "Main Area 2");
    EXPECT_FALSE(simfiles::HasSlot("projmap", "Mapped Areas", "B9@@!!P-3"));
    // Kind 5 goes to the Last Mapping record of "map", made when missing.
    simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
    ZovShell::MappingOps::StoreMappedTargetArea(*m_shell, block, ComponentId("Main Area 2", "P-1"), 5);
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Mapped Target Areas", "B9@@!!P-1"), "Main Area 2");
}

TEST_F(MappingRecordsTest, TheTargetAreaIsLookedUpInTheHeldListsThenInTheAreasItems)
{
    CString area;
    EXPECT_EQ(ZovShell::MappingOps::FindMappedTargetArea(*m_shell, "B9", "P-1", area, 1), 1);
    EXPECT_EQ(area, "Main Area 2");
    // Not in the mapped areas: the first area whose items list the entry.
    area.Empty();
    EXPECT_EQ(ZovShell::MappingOps::FindMappedTargetArea(*m_shell, "B7", "P-3", area, 1), 1);
    EXPECT_EQ(area, "New Area");
    EXPECT_EQ(ZovShell::MappingOps::FindMappedTargetArea(*m_shell, "B7", "NOWHERE", area, 1), 0);
    EXPECT_EQ(ZovShell::MappingOps::FindMappedTargetArea(*m_shell, "", "P-1", area, 1), 0);
    // Without the held lists the lookup fails at once.
    ZovShell::MappingOps::FreeMappingLists(*m_shell);
    EXPECT_EQ(ZovShell::MappingOps::FindMappedTargetArea(*m_shell, "B9", "P-1", area, 1), 0);
}

TEST_F(MappingRecordsTest, TheSnapshotReplacesTheLastSessionWithTheMappingOfNow)
{
    simfiles::WriteRecord("map", "Last Session Mapped Names (Source-VELMAR)", {{"OLD", "X-1\n"}});
    ASSERT_EQ(ZovShell::MappingOps::SnapshotLastSession(*m_shell), 1);
    EXPECT_FALSE(simfiles::HasSlot("map", "Last Session Mapped Names (Source-VELMAR)", "OLD"));
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Session Mapped Names (Source-VELMAR)", "B9"), "P-1\nP-3\n");
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Session Mapped Target Areas", "B9@@!!P-1"), "Main Area 2");
    EXPECT_TRUE(simfiles::HasRecord("map", "Last Session Mapped Configurations"));
    ASSERT_EQ(ZovShell::MappingOps::LoadLastSessionLists(*m_shell), 1);
    CString area;
    EXPECT_EQ(ZovShell::MappingOps::FindMappedTargetArea(*m_shell, "B9", "P-1", area, 2), 1);
    EXPECT_EQ(area, "Main Area 2");
}

TEST_F(MappingRecordsTest, LastMappingRecordsAreSeededOnlyWhenNamesOrConfigurationsAreMissing)
{
    simfiles::WriteRecord("map", "Last Mapping Mapped Names (Source-VELMAR)", {{"B9", "P-7\n"}});
    simfiles::WriteRecord("map", "Last Mapping Mapped Configurations");
    const std::string before = platform::ReadWholeFile("map.tjq").value_or("");
    ASSERT_EQ(ZovShell::MappingOps::EnsureLastMappingRecords(), 1);
    EXPECT_EQ(platform::ReadWholeFile("map.tjq").value_or(""), before) << "target areas alone missing";

    _vl_ld_26("map");
    simfiles::WriteRecord("map", "Last Mapping Mapped Names (Source-VELMAR)", {{"B9", "P-7\n"}});
    ASSERT_EQ(ZovShell::MappingOps::EnsureLastMappingRecords(), 1);
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Mapped Names (Source-VELMAR)", "B9"), "P-1\nP-3\n");
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Mapped Target Areas", "B9@@!!P-1"), "Main Area 2");
}

TEST_F(MappingRecordsTest, AConfigurationBlocksTargetsFollowItsPremappedRoles)
{
    const std::string towerEntry = Key("DTW", "C1-tower");
    const std::string rebEntry = Key("DRB", "C1-reb");
    const std::string doubledEntry = Key("DRB", "X-reb-reb");   // the first "-reb" does not end it
    const std::string condenserEntry = Key("DHE", "C1-cond");
    const std::string targets = doubledEntry + "\n" + condenserEntry + "\n" + rebEntry + "\n" + towerEntry;
    CString ordered;
    ASSERT_EQ(ZovShell::MappingOps::OrderPremappedTargets("C1", targets.c_str(), ordered), 1);
    // Tower, then reboiler, then what remains without a role of the defaults (tower and reb).
    EXPECT_EQ(ordered.str(), towerEntry + "\n" + rebEntry + "\n" + condenserEntry);
    EXPECT_EQ(ZovShell::MappingOps::OrderPremappedTargets("B9", targets.c_str(), ordered), 0) << "no PREMAP# record";
    EXPECT_EQ(ordered, "");
}

TEST_F(MappingRecordsTest, APremapIsRedoneWhenAskedOrWhenTheConfigurationChanged)
{
    EXPECT_EQ(ZovShell::MappingOps::NeedsPremap(*m_shell, "C1", "TOWER+REB"), 0);
    EXPECT_EQ(ZovShell::MappingOps::NeedsPremap(*m_shell, "C1", "tower+reb"), 0) << "any case";
    EXPECT_EQ(ZovShell::MappingOps::NeedsPremap(*m_shell, "C1", "TOWER ONLY"), 1);
    EXPECT_EQ(ZovShell::MappingOps::NeedsPremap(*m_shell, "C1", ""), 1);
    EXPECT_EQ(ZovShell::MappingOps::NeedsPremap(*m_shell, "B9", ""), 0) << "not a configuration block";
    simfiles::WriteRecord("zovproc", "PREMAP#C1-configure", {{"update", "YES"}});
    EXPECT_EQ(ZovShell::MappingOps::NeedsPremap(*m_shell, "C1", "TOWER+REB"), 1);

    CString configuration = "TOWER ONLY";
    EXPECT_EQ(ZovShell::MappingOps::FindDefaultConfiguration("C1", "TOWER ONLY", configuration), 0) << "still allowed";
    EXPECT_EQ(configuration, "TOWER ONLY");
    EXPECT_EQ(ZovShell::MappingOps::FindDefaultConfiguration("C1", "RETIRED", configuration), 1);
    EXPECT_EQ(configuration, "TOWER+REB") << "the model's first configuration";
}

TEST_F(MappingRecordsTest, DefaultRoleEntriesOfFourteenCharactersOrFewerRemoveNothing)
{
    CString list = (Key("DTW", "C1-tower") + "\n" + Key("DHE", "C1-cond")).c_str();
    ZovShell::MappingOps::RemoveDefaultRoleTargets(list, "DTW TOWER\ntower");
    EXPECT_EQ(list.str(), Key("DTW", "C1-tower") + "\n" + Key("DHE", "C1-cond"));
    ZovShell::MappingOps::RemoveDefaultRoleTargets(list, Key("DTW TOWER", "tower").c_str());
    EXPECT_EQ(list.str(), Key("DHE", "C1-cond"));
}

TEST_F(MappingRecordsTest, AnAreaIsFoundByItsExactNameInItsSourceOfAnyCase)
{
    const std::vector<CString>* items = nullptr;
    const int index = m_shell->FindArea("Main Area 2", "proj", &items);
    ASSERT_GE(index, 0);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(*items, std::vector<CString>{CString("P-1")});
    EXPECT_EQ(m_shell->FindArea("main area 2", "PROJ"), -1) << "the name is exact";
    EXPECT_EQ(m_shell->FindArea("Main Area 2", "IMPORT"), -1);
}

// Keeps each list of deleted ids a flush tells it, one entry per flush, and every added id.
class DeletionsDoc : public CZOVBaseDoc
{
public:
    BOOL OnObjectsDeleted(CIdList* ids) override
    {
        m_flushes.emplace_back();
        for (int i = 0; i < ids->GetCount(); ++i)
            m_flushes.back().push_back(ids->GetAt(i));
        return TRUE;
    }
    BOOL OnObjectsAdded(CIdList* ids) override
    {
        for (int i = 0; i < ids->GetCount(); ++i)
            m_added.push_back(ids->GetAt(i));
        return TRUE;
    }
    std::vector<std::vector<DWORD_PTR>> m_flushes;
    std::vector<DWORD_PTR> m_added;
};

class MappedItemsSaveTest : public MappingRecordsTest
{
protected:
    void SetUp() override
    {
        MappingRecordsTest::SetUp();
        simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
        m_shell->SetProjectOpen(1);
        m_shell->ReadProjectFileTable();
        m_shell->SetSimulatorType("Tarvo Plus");   // the table took it from the empty input format
        m_shell->SetInputFileRead(1);
        ASSERT_EQ(m_shell->RegisterDocument(&m_doc), 1);
    }
    void TearDown() override
    {
        m_shell->UnregisterDocument(&m_doc);
        MappingRecordsTest::TearDown();
    }
    static bool Holds(const std::vector<DWORD_PTR>& ids, DWORD_PTR id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    DeletionsDoc m_doc;
};

TEST_F(MappedItemsSaveTest, ASaveWithNothingChangedLeavesTheMappedItemsAlone)
{
    ASSERT_EQ(ZovShell::MappingOps::IsBlockMapped(*m_shell, Block("B9")), 1);
    ZovShell::ProjectOps::SaveProjectState(*m_shell);
    EXPECT_TRUE(m_doc.m_flushes.empty());
    EXPECT_EQ(ZovShell::MappingOps::IsBlockMapped(*m_shell, Block("B9")), 1);
}

TEST_F(MappedItemsSaveTest, ASaveAfterAMappingChangeRefreshesTheMappedItemsInOneFlushOnce)
{
    const DWORD_PTR block = Block("B9");
    const DWORD_PTR moved = ComponentId("Main Area 2", "P-1");
    ASSERT_NE(moved, 0u);
    // A Last Session record is no mapping change of the project.
    ZovShell::MappingOps::StoreMappedTargetArea(*m_shell, block, moved, 2);
    ZovShell::ProjectOps::SaveProjectState(*m_shell);
    EXPECT_TRUE(m_doc.m_flushes.empty());

    ZovShell::MappingOps::StoreMappedTargetArea(*m_shell, block, moved, 1);
    ZovShell::ProjectOps::SaveProjectState(*m_shell);
    ASSERT_EQ(m_doc.m_flushes.size(), 1u);
    EXPECT_TRUE(Holds(m_doc.m_flushes[0], moved));
    // The change was saved: the next save has nothing to refresh.
    ZovShell::ProjectOps::SaveProjectState(*m_shell);
    EXPECT_EQ(m_doc.m_flushes.size(), 1u);
}

TEST_F(MappedItemsSaveTest, AfterTheRefreshingSaveTheMappedItemsAreBackForTheUserToWorkOn)
{
    // P-3 was recorded in an area it is not in, so the open left it unlinked; the user puts it
    // back in its block's area.
    ASSERT_EQ(Tree().IsMappedVlComp(ComponentId("New Area", "P-3")), 0);
    ZovShell::MappingOps::StoreMappedTargetArea(*m_shell, Block("B9"), ComponentId("New Area", "P-3"), 1);
    ZovShell::ProjectOps::SaveProjectState(*m_shell);
    ASSERT_EQ(m_doc.m_flushes.size(), 1u);

    // The block, its section's area and both components it made, in and outside that area, come
    // back linked as the save wrote them, and the trees are told of each.
    const DWORD_PTR block = Block("B9");
    ASSERT_NE(block, 0u);
    EXPECT_EQ(ZovShell::MappingOps::IsBlockMapped(*m_shell, block), 1);
    EXPECT_TRUE(Holds(m_doc.m_added, block));
    for (const auto& [area, name] : {std::pair{"Main Area 2", "P-1"}, std::pair{"New Area", "P-3"}}) {
        const DWORD_PTR component = ComponentId(area, name);
        ASSERT_NE(component, 0u) << name;
        DWORD_PTR model = 0;
        EXPECT_EQ(Tree().GetVlCompSimParent(component, model), 1) << name;
        EXPECT_EQ(model, block) << name;
        EXPECT_TRUE(Holds(m_doc.m_added, component)) << name;
    }
    EXPECT_EQ(Tree().GetAreaNode("PROJ", "New Area")->IsOriginSimulator(), 1);
    // What the save let go is read again: new components find their areas, a mapping run its sections.
    EXPECT_GE(m_shell->FindArea("Main Area 2", "PROJ"), 0);
    ASSERT_EQ(m_shell->GetProjectFileInfo().sections.size(), 1u);
    EXPECT_EQ(m_shell->GetProjectFileInfo().sectionAreas.at(0), "New Area");
}

TEST_F(MappedItemsSaveTest, RemovingAMappedComponentMarksTheFileInformationChanged)
{
    CIdList deleted;
    CIdList blocks;
    blocks.AddTail(Block("B9"));
    ASSERT_EQ(ZovShell::MappingOps::DeleteMappedComponents(*m_shell, &blocks, &deleted), 1);
    ASSERT_FALSE(deleted.IsEmpty());
    EXPECT_EQ(m_shell->GetProjectFileInfo().state, 1);
    ZovShell::ProjectOps::SaveProjectState(*m_shell);
    EXPECT_EQ(m_doc.m_flushes.size(), 1u);
    EXPECT_EQ(m_shell->GetProjectFileInfo().state, 0);
}

} // namespace
