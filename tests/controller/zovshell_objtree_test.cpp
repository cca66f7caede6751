// Filling the project object tree from an open scenario: sources, areas, components, simulator
// sections and blocks, streams; what the explorer trees then show.
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "tests/controller/objtree_fixture.h"

#include "controller/itemlistinfo.h"
#include "imports/base_object/genericobject.h"
#include "imports/project_model/projectmodel.h"
#include "imports/status_bar/statusbar.h"
#include "simulator/blockdisplayorder.h"
#include "tests/controller/simulator_files.h"

#include <set>
#include <vector>

namespace {

// Builds a "Display Name" text: a tag filled with blanks or cut to 14 characters, then the
// description. "DCP CENTRIF" has 11 characters, so three blanks come before "Feed pump".
std::string Key(const char* code, const char* rest)
{
    std::string key = code;
    key.resize(14, ' ');
    return key + rest;
}

// Lists the direct children in the order the tree shows them and does not go deeper, so a
// comparison checks the order as well.
std::vector<std::string> ChildTexts(CZOVTreeCtrl& tree, HTREEITEM item)
{
    std::vector<std::string> texts;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        texts.push_back(tree.GetItemText(child).str());
    return texts;
}

// Searches one level only and returns the first match, or null, which the tests also use to show
// that an item is absent.
HTREEITEM ChildNamed(CZOVTreeCtrl& tree, HTREEITEM item, const char* text)
{
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        if (tree.GetItemText(child) == text)
            return child;
    return nullptr;
}

// Sets up the project but leaves loading the tree to each test, so a test can change the files
// first. SHORT has no "Display Name" at all. Of the four streams S1 and S2 load without a
// simulator; SIM and SIM2 have the types that need one.
class ProjectLoadTest : public ObjTreeTest
{
protected:
    void SetUp() override
    {
        ObjTreeTest::SetUp();
        const std::string pump = Key("DCP CENTRIF", "Feed pump");
        const std::string tank = Key("VT STORAGE", "Day tank");
        MakeArea("Area A", {{"P-101", pump.c_str()}, {"T-1", tank.c_str()}, {"SHORT", nullptr}});
        MakeArea("Area B", {{"P-201", pump.c_str()}});
        MakeStream("S1", 3305, "Line 1");
        MakeStream("S2", 3105);
        MakeStream("SIM", 3005);
        MakeStream("SIM2", 3205);
    }
};

TEST_F(ProjectLoadTest, WithoutASimulatorTheFlushShowsComponentsUnderAreasUnderTheSource)
{
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);

    const DWORD_PTR source = Tree().GetSourceId("PROJ");
    ASSERT_NE(source, 0u);
    // Without a simulator the source counts as the user's; the simulator test further down expects
    // the other origin for the same source.
    EXPECT_EQ(Tree().GetNode(source)->GetOriginType(), ZOV_ORIGIN_USER);
    CIdList streams;
    // With 0 the type sets no limit: S1 of type 3305 and S2 of type 3105 both come back. A set is
    // used for the comparison because the order does not matter here.
    ZovShell::TreeOps::GetStreamIds(*m_shell, &streams, 0);
    std::set<std::string> streamNames;
    for (int i = 0; i < streams.GetCount(); ++i)
        streamNames.insert(Tree().GetNode(streams.GetAt(i))->Name());
    EXPECT_EQ(streamNames, (std::set<std::string>{"S1", "S2"})) << "simulator streams wait for the simulator";
    CStrList simulatorAreas;
    // The call succeeds with an empty list: it gives only areas that come from a simulator, and
    // the areas here are the user's.
    EXPECT_EQ(ZovShell::TreeOps::GetAreaNames(*m_shell, simulatorAreas), 1);
    EXPECT_TRUE(simulatorAreas.IsEmpty());

    // Every new id waits in the queue until the caller flushes.
    EXPECT_TRUE(m_shell->GetAddedQueue().Contains(source));
    EXPECT_TRUE(m_shell->GetAddedQueue().Contains(ComponentId("Area A", "P-101")));
    // The plain project view: areas right under the source.
    VlRegSetUserInfoDW("Settings", "ShowReportGroup", 0);
    // Both views exist before the flush, which then passes the waiting ids on to them.
    CZOVTreeCtrl* project = m_shell->CreateProjectView(m_frame);
    CZOVTreeCtrl* process = ZovShell::ViewOps::CreateProcessView(*m_shell, m_frame);
    ASSERT_TRUE(project && process);
    ASSERT_EQ(m_shell->FlushTreeChanges(), 1);

    // The project view shows the sources, areas and components; the process view only what
    // came from a simulator, so without one it holds its root alone. Neither shows streams.
    const HTREEITEM root = project->GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(project->GetItemText(root), "Plant (BaseCase) - Project View");
    // The view shows the source's display text; "PROJ" is the key that the tree lookups use.
    const HTREEITEM proj = ChildNamed(*project, root, "Main Project");
    ASSERT_NE(proj, nullptr);
    const HTREEITEM areaA = ChildNamed(*project, proj, "Area A");
    ASSERT_NE(areaA, nullptr);
    // SHORT appears under its name here, although its DisplayName() is empty, as the next test
    // checks.
    EXPECT_EQ(ChildTexts(*project, areaA), (std::vector<std::string>{"Feed pump", "Day tank", "SHORT"}));
    EXPECT_EQ(ChildNamed(*project, proj, "Line 1"), nullptr);
    EXPECT_EQ(process->GetItemText(process->GetRootItem()), "Plant (BaseCase) - Process View");
    EXPECT_EQ(process->GetChildItem(process->GetRootItem()), nullptr);
}

TEST_F(ProjectLoadTest, ComponentDisplayTextsComeFromTheirSlots)
{
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area("Area A", VL_CLASS_AREA, &project);
        // A library component gets both texts, so the test can tell which is used: "Library item"
        // must win over the "Display Name" that says "not this".
        CvlProjectObject library("L-1", VL_CLASS_UCL_COMPONENT, &area, 1);
        ASSERT_TRUE(library.IsValid());
        library.SetValue("Display Name", Key("UCL", "not this").c_str());
        library.SetValue("CpItemDescription", "Library item");
        library.Commit();
    }
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    const std::pair<const char*, const char*> cases[] = {
        {"P-101", "Feed pump"},     // a tag of 14 characters, then the description
        {"L-1", "Library item"},    // another class shows its whole description
        {"SHORT", ""},              // no "Display Name": the name stands in, shorter than a tag
    };
    for (const auto& [name, expected] : cases) {
        const CZOVObjTreeNode* node = Tree().GetNode(ComponentId("Area A", name));
        ASSERT_NE(node, nullptr) << name;
        EXPECT_STREQ(node->DisplayName(), expected) << name;
        // The model is the name cut to 14 characters; these three names are shorter and come
        // through whole.
        EXPECT_EQ(std::string(node->Model()), std::string(name).substr(0, 14)) << "the short name";
    }
}

TEST_F(ProjectLoadTest, EveryLoadedItemCarriesAListRowRecordUntilTheTreeGoes)
{
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    int withRecord = 0, without = 0;
    // The conditional picks one of the two counters by reference, and the 1 is added to the one
    // picked.
    Tree().ForEachNode([&](const CZOVObjTreeNode& node) { (node.GetData() ? withRecord : without) += 1; });
    // The third area is "Main Area", which the project has without this fixture making it.
    EXPECT_EQ(withRecord, 1 + 3 + 4) << "the source, the three areas, the four components";
    // S1 and S2; the two simulator streams are not in the tree at all.
    EXPECT_EQ(without, 2) << "streams carry none";
    EXPECT_FALSE(status_is_running()) << "the progress display ended";
    // Clearing deletes the records with the tree (the leak checker sees any left behind).
    EXPECT_EQ(ZovShell::TreeOps::ClearObjectTree(*m_shell), 1);
    EXPECT_EQ(m_shell->GetObjTree(), nullptr);
}

// While loading, the shell notes whether the items it reads carry a number, and this must not
// claim more than vlIsProjectNumbered finds. The two agree in each case of the table; the part
// after the loop shows where they differ.
TEST_F(ProjectLoadTest, LoadTellsTheProjectNumberedOnlyWhereTheProjectsOwnTestFindsItSo)
{
    struct Case
    {
        const char* what;
        const char* record;          // the item whose number the case sets; null: none
        const char* privateNumber;   // null: the slot is not in the private record
        const char* recordNumber;    // null: the slot is not in the record itself
        bool loadFindsNumbered;
        bool projectNumbered;
    };
    // The private record is asked first, so "x" there hides the "7" in the record itself and the
    // item counts as without a number. In "3\nm" the number is the first line and the unit the
    // second.
    const Case cases[] = {
        {"every item numbered", nullptr, nullptr, nullptr, true, true},
        {"the private record's text counts first", "P-101", "x", "7", false, false},
        {"a number only in the record itself", "P-101", nullptr, "7", true, true},
        {"a component without a number", "P-101", nullptr, nullptr, false, false},
        {"an area without a number", "Area B", nullptr, nullptr, false, false},
        {"a number with its unit", "T-1", "3\nm", nullptr, true, true},
    };
    const std::string slot = "__vl__REFERENCE_NUMBER";
    for (const Case& c : cases) {
        // Numbers the whole project again, which undoes what the case before did to its item.
        ASSERT_NE(vlRenumberProject(kProject, kScenario, 1, 1), 0);
        if (c.record) {
            CvlProject project(0, kProject, kScenario);
            const std::string file = project.ProjectFile();
            const std::string privateRecord = std::string("#vl#") + c.record;
            ASSERT_NE(_vl_ld_32(file.c_str()), 0);
            // The renumbering may have left a number in either record, so the slot is deleted from
            // both before the case writes its own values. A null in the case then really means
            // that the slot is missing.
            _vl_ld_24(file.c_str(), privateRecord.c_str(), slot.c_str());
            _vl_ld_24(file.c_str(), c.record, slot.c_str());
            if (c.privateNumber) {
                ASSERT_NE(_vl_ld_13(file.c_str(), privateRecord.c_str(), slot.c_str(), c.privateNumber), 0);
            }
            if (c.recordNumber) {
                ASSERT_NE(_vl_ld_13(file.c_str(), c.record, slot.c_str(), c.recordNumber), 0);
            }
            ASSERT_NE(_vl_ld_34(file.c_str()), 0);
        }
        // The load's finding belongs to one load, so each case creates the tree and loads it
        // again.
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
        EXPECT_EQ(ZovShell::TreeOps::LoadFoundProjectNumbered(*m_shell), c.loadFindsNumbered) << c.what;
        EXPECT_EQ(vlIsProjectNumbered(kProject, kScenario) != 0, c.projectNumbered) << c.what;
    }

    // A component the area relates but the load cannot show is one the load cannot vouch for;
    // the project's own test counts an item without a record as numbered.
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area("Area A", VL_CLASS_AREA, &project);
        // The last case of the table left the project fully numbered, so this relation to a
        // component without a record is the sole cause of the load's "no" below.
        ASSERT_NE(area.SetRelative(VL_RELATION_CHILDREN, "GONE", VL_CLASS_COMPONENT, nullptr), 0);
        area.Commit();
    }
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    EXPECT_FALSE(ZovShell::TreeOps::LoadFoundProjectNumbered(*m_shell));
    EXPECT_NE(vlIsProjectNumbered(kProject, kScenario), 0);
}

TEST_F(ProjectLoadTest, CleanLoadLinksListedComponentsAndRemovesNamesWithoutARecord)
{
    // "P-9" is listed by the area and has a record, but no relation; "GHOST" is listed only.
    {
        CvlProject project(0, kProject, kScenario);
        const std::string file = project.ProjectFile();
        ASSERT_NE(_vl_ld_32(file.c_str()), 0);
        ASSERT_NE(_vl_ld_20(file.c_str(), "P-9"), 0);
        ASSERT_NE(_vl_ld_13(file.c_str(), "P-9", "Display Name", Key("DCP", "Lost pump").c_str()), 0);
        ASSERT_NE(_vl_ld_21(file.c_str(), "Area B", "P-9"), 0);
        ASSERT_NE(_vl_ld_21(file.c_str(), "Area B", "GHOST"), 0);
        // A record whose name merely begins like GHOST is not GHOST's record; the name must still
        // be removed.
        ASSERT_NE(_vl_ld_20(file.c_str(), "GHOST-RECORD-CHECK"), 0);
        ASSERT_NE(_vl_ld_34(file.c_str()), 0);
    }
    // "off" has to come first: the load with "ON" writes the missing relation into the project,
    // and after that P-9 would be found with either setting. The capitals show that the setting is
    // accepted in that form.
    for (const char* setting : {"off", "ON"}) {
        ASSERT_TRUE(VlRegSetUserInfo("Settings", "CleanLoad", setting));
        ASSERT_EQ(m_shell->CreateObjectTree(), 1);
        ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
        const DWORD_PTR lost = ComponentId("Area B", "P-9");
        if (CString(setting) == "off") {
            // An id of 0 means that the component is not in the tree: a plain load follows the
            // relations and passes over a name that is only listed.
            EXPECT_EQ(lost, 0u);
            continue;
        }
        ASSERT_NE(lost, 0u);
        EXPECT_STREQ(Tree().GetNode(lost)->DisplayName(), "Lost pump");
        EXPECT_EQ(ComponentId("Area B", "GHOST"), 0u);
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject component("P-9", VL_CLASS_COMPONENT, &project);
        // Asks the project and not the tree, starting from the component, so the relation must
        // have been stored on its side too. The caller owns the object returned.
        std::unique_ptr<CvlProjectObject> area(component.GetParentAreaObject());
        ASSERT_TRUE(area) << "linked both ways";
        EXPECT_EQ(area->ObjectName(), "Area B");
    }
}

TEST_F(ProjectLoadTest, WithoutATreeOrAProjectNothingLoads)
{
    // The first failure is for want of a tree, the next for want of a project with the name set.
    // The second must leave the tree empty, without even a source.
    EXPECT_EQ(m_shell->LoadProjectIntoTree(), 0);
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    m_shell->SetProjectName("No Such Project");
    EXPECT_EQ(m_shell->LoadProjectIntoTree(), 0);
    EXPECT_EQ(Tree().GetCount(), 0);
    CIdList ids;
    EXPECT_EQ(m_shell->GetComponentIds(&ids), 0) << "no PROJ source";
}

// ---- With a simulator ----

class SimulatorLoadTest : public ObjTreeTest
{
protected:
    // Writes what a simulator run leaves beside the project: the sections with their blocks, the
    // display names, the mappings and the configurations. The tests create the tree and load it
    // themselves.
    void SetUp() override
    {
        ObjTreeTest::SetUp();
        m_shell->SetSimulatorType("Tarvo Plus");
        MakeArea("Main Area 2", {{"P-1", Key("DCP", "Pump one").c_str()}, {"P-2", Key("DCP", "Pump two").c_str()}});
        // Section 1 is shown as the new area "New Area", Section 2 in the existing "Main Area 2".
        simfiles::WriteProcessFile({{"Section 1",
                                     {{"B10", "PUMP", "10 Feed"}, {"B9", "PUMP", "9 Feed"}, {"BA", "TOWER", "Absorber"},
                                      {"BX", "PUMP", "9 Feed"},   // the same display text as B9: both kept
                                      {"BH", "PUMP", "8 Hidden"}, {"BN", "HEATX", ""}}},
                                    {"Section 2", {{"B20", "PUMP", ""}}}});
        simfiles::WriteRecord("proc", "BH", {{"HIDE DURING MAP", "YeS"}});
        // The slot names end in a blank, which is part of the name.
        simfiles::WriteRecord("proj", "Area display names",
                              {{"__AREA__Section 1 ", "New Area"}, {"__AREA__Section 2 ", "Main Area 2"}});
        // B9 made P-1 and P-2, both standing in Main Area 2 instead of the block's area.
        simfiles::WriteRecord("projmap", "Mapped Names (Source-VELMAR)", {{"B9", "P-1\nP-2\nNOT-THERE\n"}});
        // The slot name joins the block and the component with "@@!!"; the value is the area where
        // the component stands.
        simfiles::WriteRecord("projmap", "Mapped Areas",
                              {{"B9@@!!P-1", "Main Area 2"}, {"B9@@!!P-2", "Main Area 2"}});
        // Towers are pre-mapped as configurations; BA with "TRAYS=20".
        const std::string cache = platform::PathJoin(m_sandbox.Root().string(), "cache");
        // The setting and the file in this folder must both be in place before
        // LoadConfigurationNames runs at the end of SetUp.
        VlRegSetUserInfo("InstallDir", "SystemCacheDir", cache.c_str());
        ASSERT_TRUE(platform::MakeFolders(cache));
        simfiles::WriteRecord(platform::PathJoin(cache, "MAP_CFG"), "Configurations", {{"TOWER", "TRAYS=20"}});
        // The table above makes TOWER a type with configurations; this record holds the one chosen
        // for the block BA.
        simfiles::WriteRecord("zovproc", "PREMAP#BA-configure", {{"configure", "TRAYS=20"}});
        CvlGenericObject info(0, "projinfo", "Project Information");
        ASSERT_TRUE(info.IsValid());
        info.SetValue("Project Created Using", "Sizing and Costing");
        info.Commit();
        ZovShell::ProjectOps::LoadConfigurationNames(*m_shell);
        MakeStream("SIM", 3005);
        MakeStream("SIM2", 3205);
    }
};

TEST_F(SimulatorLoadTest, SectionsBecomeSimulatorAreasWithTheirBlocksInNaturalOrder)
{
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    // The section names are read before the load, which turns the sections into areas.
    ASSERT_EQ(m_shell->ReadFlowsheetAreas("proj"), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    EXPECT_EQ(Tree().GetNode(Tree().GetSourceId("PROJ"))->GetOriginType(), ZOV_ORIGIN_SIMULATOR);

    const DWORD_PTR newArea = Tree().GetAreaId("PROJ", "New Area");
    ASSERT_NE(newArea, 0u);
    EXPECT_STREQ(Tree().GetNode(newArea)->DisplayName(), "New Area") << "the name \"Area display names\" gives Section 1";
    CIdList models;
    Tree().GetAreaSimIds(newArea, models);
    std::vector<std::string> order;
    for (int i = 0; i < models.GetCount(); ++i)
        order.push_back(Tree().GetNode(models.GetAt(i))->Name());
    // "9 Feed" twice (in list order), then 10, then texts that begin with letters; "HIDE DURING
    // MAP" in any case gives no node.
    EXPECT_EQ(order, (std::vector<std::string>{"B9", "BX", "B10", "BA", "BN"}));
    EXPECT_STREQ(Tree().GetNode(Tree().GetSimModelId("PROJ", "New Area", "BA"))->GetConfig(), "TRAYS=20");

    // The section mapped to an existing area makes it simulator-origin without a second area.
    CIdList areas;
    ZovShell::TreeOps::GetAreaIds(*m_shell, areas);
    EXPECT_EQ(areas.GetCount(), 3) << "Main Area, Main Area 2, New Area";
    CStrList names;
    ASSERT_EQ(ZovShell::TreeOps::GetAreaNames(*m_shell, names), 1);
    std::set<std::string> simulatorAreas;
    for (int i = 0; i < names.GetCount(); ++i)
        simulatorAreas.insert(names.GetAt(i).str());
    // "Main Area" is missing although it is in the tree: no section is shown in it, so it stays
    // the user's.
    EXPECT_EQ(simulatorAreas, (std::set<std::string>{"Main Area 2", "New Area"}));

    // The mapped components are linked to their block; a name without a component is skipped.
    CIdList mapped;
    Tree().GetSimModelMapIds(Tree().GetSimModelId("PROJ", "New Area", "B9"), mapped);
    // Three names are stored for B9, and the two that exist are linked in the stored order. They
    // are found in Main Area 2 although the block itself is in New Area.
    ASSERT_EQ(mapped.GetCount(), 2);
    EXPECT_EQ(mapped.GetAt(0), ComponentId("Main Area 2", "P-1"));
    CIdList impact;
    ASSERT_EQ(ZovShell::TreeOps::GetSimulatorImpactIds(*m_shell, &impact), 1);
    EXPECT_TRUE(impact.Contains(ComponentId("Main Area 2", "P-2"))) << "mapped components are impacted";

    CIdList simulatorStreams;
    ZovShell::TreeOps::GetStreamIds(*m_shell, &simulatorStreams, 3005);
    // Given a type, the call returns that type alone: SIM is counted, while SIM2 of type 3205 is
    // not.
    EXPECT_EQ(simulatorStreams.GetCount(), 1);
    CvlGenericObject info(0, "projinfo", "Project Information");
    // Starts with a text that is not empty, so the check below fails if GetValue leaves the
    // variable untouched.
    CString createdUsing = "kept";
    info.GetValue("Project Created Using", createdUsing);
    EXPECT_EQ(createdUsing, "") << "the marker is consumed by the load";
}

// The files from SetUp are all still there; the simulator type alone decides that nothing is
// loaded.
TEST_F(SimulatorLoadTest, WithoutASimulatorTheSimulatorItemsAreNotLoaded)
{
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    m_shell->SetSimulatorType("no simulator");
    EXPECT_EQ(ZovShell::TreeOps::LoadSimulatorItemsIntoTree(*m_shell), 0);
    CIdList ids;
    EXPECT_EQ(ZovShell::TreeOps::GetSimulatorModelIds(*m_shell, &ids), 0);
}

TEST(NaturalOrderLessTest, LeadingNumbersCountAsNumbersBeforeTextsWithout)
{
    const NaturalOrderLess less;
    // "007 a" comes before "8 a" because leading zeros do not count. The pair of very long numbers
    // does not fit into 64 bits, so they cannot be compared by way of a plain integer. With equal
    // numbers the rest of the text decides.
    const std::pair<const char*, const char*> ordered[] = {
        {"9 Feed", "10 Feed"}, {"10 Feed", "Absorber"}, {"007 a", "8 a"}, {"10 a", "10 b"},
        {"99999999999999999999 x", "100000000000000000000 x"}, {"Absorber", "Boiler"},
    };
    for (const auto& [first, second] : ordered) {
        EXPECT_TRUE(less(first, second)) << first << " < " << second;
        // Tests the other direction too: an order used for sorting must never put both texts
        // before each other.
        EXPECT_FALSE(less(second, first)) << second << " !< " << first;
    }
    // A text does not come before itself. Sorting needs this, as B9 and BX above share the text "9
    // Feed".
    EXPECT_FALSE(less("9 Feed", "9 Feed"));
}

} // namespace
