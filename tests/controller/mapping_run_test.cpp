// Mapping the sample report's blocks onto cost components: the components each block makes
// with the values of the map's field table, in their areas; what a second run, a hidden block,
// a block mapped onto nothing and the automation call without a matching name leave; the
// preview's edits reconciled with the last mapping; the options asked before a run; and the
// Last Session mapping after a second load.
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/simulator_files.h"

#include "controller/namedtexts.h"
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/projectfileinfo.h"
#include "imports/component_selection/projectselection.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/vlregistry.h"
#include "imports/spec_mapping/mapeditspecs.h"
#include "imports/spec_mapping/mapoptionsdlg.h"
#include "platform/atomicfile.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mapping_run_test {

using simfiles::Key;

class MappingRunTest : public LifecycleTest
{
protected:
    void TearDown() override
    {
        ErrMsgDll_SetUserMode(0);
        LifecycleTest::TearDown();
    }
    // A simulator scenario with the sample report and the sample component map, opened (the
    // first open reads the report), mapping without sizing on the "Default" basis.
    void OpenSample(bool hidden = true)
    {
        const std::string data = VELMAR_DATA_DIR;
        const std::string cache = m_sandbox.Path("cache");
        ASSERT_TRUE(platform::MakeFolders(cache));
        VlRegSetUserInfo("InstallDir", "SystemCacheDir", cache.c_str());
        ASSERT_TRUE(CopyFile((data + "/templates/MAP_CFG.tjq").c_str(), (cache + "/MAP_CFG.tjq").c_str(), FALSE));
        m_report = m_sandbox.Path("plant.xml");
        ASSERT_TRUE(CopyFile((data + "/samples/simulator/plant.xml").c_str(), m_report.c_str(), FALSE));
        // The report names the preheater's exchanger design beside it.
        ASSERT_TRUE(CopyFile((data + "/samples/simulator/e101.xdq").c_str(),
                             platform::PathJoin(platform::FolderOf(m_report), "e101.xdq").c_str(), FALSE));
        const std::string folder = StoreWithMainArea("Sim", "US_Metric");
        ASSERT_TRUE(CopyFile((data + "/reference/map/xml/PLANT.tjq").c_str(), (folder + "/map.tjq").c_str(), FALSE));
        platform::SetCurrentFolder(folder);
        simfiles::WriteRecord("projinfo", "Project Information",
                              {{"Input File Format", "Tarvo Plus"}, {"Input File", m_report}});
        platform::SetCurrentFolder(m_sandbox.Root().string());
        ASSERT_EQ(Open("Sim"), 1);
        m_shell->SetProjectInfoValue("Map and select", "No");
        m_shell->SetProjectInfoValue("Map basis", "Default");
        ErrMsgDll_SetUserMode(hidden ? 1 : 0);
    }
    CZOVObjTree& Tree() { return *m_shell->GetObjTree(); }
    DWORD_PTR Block(const char* name)
    {
        CIdList blocks;
        ZovShell::TreeOps::GetSimulatorModelIds(*m_shell, &blocks);
        for (int i = 0; i < blocks.GetCount(); ++i)
            if (std::string(Tree().GetNode(blocks.GetAt(i))->Name()) == name)
                return blocks.GetAt(i);
        return 0;
    }
    CIdList AllBlocks()
    {
        CIdList blocks;
        ZovShell::TreeOps::GetSimulatorModelIds(*m_shell, &blocks);
        return blocks;
    }
    // The names of the components linked to the block, in link order.
    std::vector<std::string> Mapped(const char* block)
    {
        CIdList ids;
        Tree().GetSimModelMapIds(Block(block), ids);
        std::vector<std::string> names;
        for (int i = 0; i < ids.GetCount(); ++i)
            names.push_back(Tree().GetNode(ids.GetAt(i))->Name());
        return names;
    }
    std::string Value(const std::string& component, const char* slot)
    {
        CvlProject project(0, "Sim", "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        CString value;
        object.GetValue(slot, value);
        return object.IsValid() ? value.str() : "<none>";
    }
    std::string AreaOf(const std::string& component)
    {
        CvlProject project(0, "Sim", "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        CString area;
        object.GetParentAreaObjectName(area);
        return area.str();
    }
    std::string BlockArea(const char* block)
    {
        CString source, area, name;
        Tree().GetInfoSimModel(Block(block), source, area, name);
        return area.str();
    }
    int ComponentCount()
    {
        CvlProject project(0, "Sim", "BaseCase");
        CStrList names;
        project.GetEquipment(names);
        return names.GetCount();
    }
    // The report as the simulator writes it after another run: the pump's flow changed.
    void ChangeFlow(const char* flow)
    {
        std::string text = platform::ReadWholeFile(m_report).value_or("");
        const std::string old = "\"L/S\">" + m_flow + "<";
        text.replace(text.find(old), old.size(), std::string("\"L/S\">") + flow + "<");
        ASSERT_TRUE(platform::WriteFileAtomically(m_report, text));
        m_flow = flow;
    }
    int MapAll()
    {
        const CIdList blocks = AllBlocks();
        return ZovShell::MappingOps::MapBlocks(*m_shell, &blocks);
    }

    std::string m_report;
    std::string m_flow = "11.8";
};

TEST_F(MappingRunTest, TheSampleMapsEachVisibleBlockOntoItsTargetsWithTheBlocksValues)
{
    OpenSample();
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(Mapped("P-101"), std::vector<std::string>{Key("DCP CENTRIF", "P-101")});
    EXPECT_EQ(Mapped("E-101"), std::vector<std::string>{Key("EHE FLOAT HEAD", "E-101")});
    EXPECT_EQ(Mapped("V-201"), std::vector<std::string>{Key("DVT CYLINDER", "V-201")});
    EXPECT_TRUE(Mapped("X-201").empty()) << "hidden during the mapping";
    // The column makes the roles of its first configuration, in the configuration's order.
    EXPECT_EQ(Mapped("T-201"), (std::vector<std::string>{
                                   Key("DTW TRAYED", "T-201-tower"), Key("EHE FLOAT HEAD", "T-201-reb"),
                                   Key("EHE FIXED T S", "T-201-cond"), Key("DHT HORIZ DRUM", "T-201-drum"),
                                   Key("DCP CENTRIF", "T-201-pump")}));
    const std::string pump = Key("DCP CENTRIF", "P-101");
    EXPECT_EQ(Value(pump, "CpFluidRate"), "11.8\nL/S");
    EXPECT_EQ(Value(pump, "CpEfficiency"), "0.72");
    EXPECT_EQ(Value(pump, "Display Name"), pump);
    EXPECT_EQ(Value(pump, "CpUserTag"), "P-101");
    EXPECT_EQ(Value(pump, "CpRemarks1"), "Equipment mapped from 'P-101'.");
    EXPECT_EQ(Value(Key("DTW TRAYED", "T-201-tower"), "CpDiameter"), "1.6\nM");
    EXPECT_EQ(AreaOf(pump), BlockArea("P-101"));
    EXPECT_EQ(AreaOf(Key("DTW TRAYED", "T-201-tower")), BlockArea("T-201"));

    // A second run finds every target linked and makes nothing; its blocks still count as
    // mapped, with every component they have.
    const int made = ComponentCount();
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(ComponentCount(), made);
    EXPECT_EQ(Mapped("T-201").size(), 5u);
    const NamedTexts* names = m_shell->GetProjectFileInfo().mappedNames.get();
    ASSERT_NE(names, nullptr);
    ASSERT_NE(names->Find("P-101"), nullptr);
    EXPECT_NE(names->Find("P-101")->str().find(pump), std::string::npos) << names->Find("P-101")->str();
    // Its last mapping keeps the model, or the block would count as mapped onto nothing.
    platform::SetCurrentFolder(Working("Sim"));
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Models", "P-101"), "PUMP");
}

TEST_F(MappingRunTest, TheMappingOutlivesSavingAndReopening)
{
    OpenSample();
    ASSERT_EQ(MapAll(), 1);
    // The mapped item shows and classes the component as the tree does when the project is
    // opened: by its own name and item code, not by the block's simulator model.
    const std::string pump = Key("DCP CENTRIF", "P-101");
    const auto shownAndCode = [&] {
        CString source, area, name, shown, code;
        Tree().GetInfoVlComp(Tree().GetVlCompId("PROJ", BlockArea("P-101").c_str(), pump.c_str()), source, area,
                             name, &shown, &code);
        return std::make_pair(shown.str(), code.str());
    };
    const auto mapped = shownAndCode();
    EXPECT_EQ(mapped, std::make_pair(std::string("P-101"), pump.substr(0, 14)));
    ASSERT_EQ(m_shell->SaveProject(), 1);
    m_shell->CloseProject(0);
    ASSERT_EQ(Open("Sim"), 1);
    ErrMsgDll_SetUserMode(1);
    m_shell->SetProjectInfoValue("Map and select", "No");
    EXPECT_EQ(shownAndCode(), mapped);
    EXPECT_EQ(Mapped("P-101"), std::vector<std::string>{pump});
    const int made = ComponentCount();
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(ComponentCount(), made) << "the links came back with the project";
}

TEST_F(MappingRunTest, ABlockMappedOntoNothingGetsNoComponentAndItsLastMappingSaysSo)
{
    OpenSample();
    platform::SetCurrentFolder(Working("Sim"));
    simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)", {{"FLASH", "_DO_NOT_MAP"}, {"PUMP", "DCP CENTRIF"}});
    ASSERT_EQ(MapAll(), 1);
    EXPECT_TRUE(Mapped("V-201").empty());
    EXPECT_TRUE(simfiles::HasSlot("map", "Last Mapping Models", "V-201"));
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Models", "V-201"), "");
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Models", "P-101"), "PUMP");
}

TEST_F(MappingRunTest, LastMappingWithoutAnEarlierMappingTakesTheDefaultTargets)
{
    OpenSample();
    m_shell->SetProjectInfoValue("Map basis", "Last Mapping");
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(Mapped("P-101"), std::vector<std::string>{Key("DCP CENTRIF", "P-101")});
}

TEST_F(MappingRunTest, TheRunModeFollowsTheMapBasisTextAndAMissingOneIsStored)
{
    OpenSample();
    struct Case
    {
        const char* basis;
        int runMode;
    };
    for (const Case& c : {Case{"Last Session", 2}, Case{"default", 3}, Case{"Automatic Selection", 4},
                          Case{"Default and Simulator Data", 3}, Case{"Last Mapping", 5}, Case{"Other", 1}}) {
        m_shell->SetProjectInfoValue("Map basis", c.basis);
        int runMode = 0, multiple = 0, mapAndSelect = 0, interaction = 0;
        ZovShell::MappingOps::ReadMappingOptions(*m_shell, runMode, multiple, mapAndSelect, interaction);
        EXPECT_EQ(runMode, c.runMode) << c.basis;
    }
    EXPECT_EQ(m_shell->GetProjectInfoValue("Map basis"), "Default and Simulator Data");
}

// A client's call maps the project afresh: the earlier mappings go whether or not a name
// matches, and a call naming no block then fails with 8192.
TEST_F(MappingRunTest, AutomationNamingNoBlockDeletesTheEarlierMappingsAndFails)
{
    OpenSample();
    ASSERT_EQ(MapAll(), 1);
    ASSERT_GT(ComponentCount(), 0);
    CStrList names;
    names.AddTail("NO-SUCH-BLOCK");
    EXPECT_EQ(m_shell->MapSimulatorBlocks(names), 0);
    CString text;
    EXPECT_EQ(ErrMsgDll_GetLastError(text), 8192);
    EXPECT_EQ(text, "Mapping: no simulation block is selected to be mapped.");
    EXPECT_EQ(ComponentCount(), 0);
    EXPECT_TRUE(Mapped("P-101").empty());

    // Naming a block maps it afresh, after every earlier mapping went.
    names.AddTail("E-101");
    EXPECT_EQ(m_shell->MapSimulatorBlocks(names), 1);
    EXPECT_TRUE(Mapped("P-101").empty());
    EXPECT_EQ(Mapped("E-101"), std::vector<std::string>{Key("EHE FLOAT HEAD", "E-101")});
    EXPECT_EQ(ComponentCount(), 1);
}

TEST_F(MappingRunTest, ThePreviewDropsRenamesAndAddsTargets)
{
    OpenSample();
    ASSERT_EQ(MapAll(), 1);
    ErrMsgDll_SetUserMode(0);
    const std::string pump = Key("DCP CENTRIF", "P-101");
    const std::string exchanger = Key("EHE FLOAT HEAD", "E-101");
    const std::string boot = Key("DHT HORIZ DRUM", "V-201-boot");
    m_dialogs->AnswerNextDialog(
        IDOK,
        [&](CObject* dialog) {
            auto* preview = dynamic_cast<CMapEditDlg*>(dialog);
            ASSERT_NE(preview, nullptr);
            ASSERT_NE(preview->Find("E-101"), nullptr);
            EXPECT_EQ(preview->Find("P-101")->targets, pump.c_str());
            preview->Find("E-101")->targets = "";
            preview->Find("P-101")->displays = "DCP CENTRIF   Feed pump A";
            CMapEditDlg::Entry* drum = preview->Find("V-201");
            drum->targets += ("\n" + boot).c_str();
            drum->displays += ("\n" + boot).c_str();
        },
        CMapEditDlg::IDD);
    ASSERT_EQ(MapAll(), 1);
    EXPECT_TRUE(Mapped("E-101").empty());
    EXPECT_EQ(Value(exchanger, "Display Name"), "<none>") << "the dropped target's component is deleted";
    platform::SetCurrentFolder(Working("Sim"));
    EXPECT_TRUE(simfiles::HasSlot("map", "Last Mapping Models", "E-101"));
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Models", "E-101"), "") << "left with no target, no model";
    EXPECT_EQ(Value(pump, "Display Name"), "DCP CENTRIF   Feed pump A");
    EXPECT_EQ(Value(pump, "CpItemDescription"), "Feed pump A");
    EXPECT_EQ(Value(pump, "CpUserTag"), "Feed pump A");
    EXPECT_EQ(Tree().GetNode(Tree().GetVlCompId("PROJ", BlockArea("P-101").c_str(), pump.c_str()))->DisplayName(),
              std::string("Feed pump A"));
    EXPECT_EQ(Mapped("V-201"), (std::vector<std::string>{Key("DVT CYLINDER", "V-201"), boot}));
    EXPECT_EQ(Mapped("P-101"), std::vector<std::string>{pump}) << "renamed, not made again";

    // A name typed without the model key is taken whole, not cut after 14 characters; a display
    // left with the key alone names nothing and renames nothing, rather than tagging the pump
    // with its model key.
    struct Typed
    {
        const char* display;
        const char* shown;
    };
    for (const Typed& typed : {Typed{"Feed pump B", "Feed pump B"}, Typed{"DCP CENTRIF   ", "Feed pump B"}}) {
        m_dialogs->AnswerNextDialog(
            IDOK,
            [&](CObject* dialog) {
                auto* preview = dynamic_cast<CMapEditDlg*>(dialog);
                ASSERT_NE(preview, nullptr);
                preview->Find("P-101")->displays = typed.display;
            },
            CMapEditDlg::IDD);
        ASSERT_EQ(MapAll(), 1);
        EXPECT_EQ(Value(pump, "CpUserTag"), typed.shown) << typed.display;
        EXPECT_EQ(Mapped("P-101"), std::vector<std::string>{pump}) << typed.display;
    }

    // A cancelled preview makes nothing.
    const int made = ComponentCount();
    m_dialogs->AnswerNextDialog(IDCANCEL, {}, CMapEditDlg::IDD);
    EXPECT_EQ(MapAll(), 0);
    EXPECT_EQ(ComponentCount(), made);
}

TEST_F(MappingRunTest, AReloadPremapsAgainAndGivesNewValuesUnlessTheOldMappingsAreKept)
{
    OpenSample();
    ASSERT_EQ(MapAll(), 1);
    ErrMsgDll_SetUserMode(0);
    const std::string pump = Key("DCP CENTRIF", "P-101");
    // The column's configuration loses its pump role before the next load.
    platform::SetCurrentFolder(m_sandbox.Path("cache"));
    simfiles::WriteRecord("MAP_CFG", "TOWER-REB-COND", {{"Equipment", "tower\nreb\ncond\ndrum"}});
    platform::SetCurrentFolder(Working("Sim"));
    ASSERT_TRUE(simfiles::HasSlot("zovproc", "PREMAP#T-201", "pump"));

    ChangeFlow("50");
    m_dialogs->AnswerNextBox(IDNO);
    ASSERT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataInteractive(*m_shell, nullptr, nullptr), 1);
    EXPECT_EQ(Value(pump, "CpFluidRate"), "11.8\nL/S") << "the sizes of the previous run are kept";
    EXPECT_FALSE(simfiles::HasSlot("zovproc", "PREMAP#T-201", "pump")) << "pre-mapped again";
    EXPECT_TRUE(simfiles::HasSlot("zovproc", "PREMAP#T-201", "drum"));

    ChangeFlow("55");
    m_dialogs->AnswerNextBox(IDYES);
    ASSERT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataInteractive(*m_shell, nullptr, nullptr), 1);
    EXPECT_EQ(Value(pump, "CpFluidRate"), "55\nL/S");
    EXPECT_EQ(Mapped("P-101"), std::vector<std::string>{pump});
}

TEST_F(MappingRunTest, ALastSessionMappingGivesTheNewComponentTheOldOnesSecondCardPart)
{
    OpenSample();
    ASSERT_EQ(MapAll(), 1);
    ErrMsgDll_SetUserMode(0);
    const std::string pump = Key("DCP CENTRIF", "P-101");
    // The estimator's cards on the pump before the next load: the model's part, then theirs.
    platform::SetCurrentFolder(Working("Sim"));
    simfiles::WriteRecord("proj", pump, {{"cards", "C DCP CENTRIF 1\nQ SEAL DOUBLE\nQ CASING SS316"}});

    ChangeFlow("50");
    m_dialogs->AnswerNextBox(IDNO);
    ASSERT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataInteractive(*m_shell, nullptr, nullptr), 1);
    ASSERT_TRUE(platform::FileExists(platform::PathJoin(Working("Sim"), "projold.d01")));

    // The pump's component went; the Last Session mapping makes it again.
    CIdList deleted;
    ASSERT_EQ(ZovShell::MappingOps::DeleteMappedComponentsOfBlock(*m_shell, Block("P-101"), &deleted), 1);
    ZovShell::TreeOps::QueueDeletedList(*m_shell, &deleted);
    ZovShell::TreeOps::FlushDeleted(*m_shell, 0);
    ASSERT_TRUE(Mapped("P-101").empty());
    ZovShell::ProjectOps::SetProjectCards(*m_shell, "");
    m_shell->SetProjectInfoValue("Map basis", "Last Session");
    ErrMsgDll_SetUserMode(1);
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(Mapped("P-101"), std::vector<std::string>{pump});
    ASSERT_NE(m_shell->GetProjectCards(), nullptr);
    EXPECT_EQ(std::string(m_shell->GetProjectCards()), "Q SEAL DOUBLE\nQ CASING SS316") << "the second part only";
    // The block's mapped names hold the new component, so that the link comes back when the
    // project is opened again.
    const NamedTexts* names = m_shell->GetProjectFileInfo().mappedNames.get();
    ASSERT_NE(names, nullptr);
    ASSERT_NE(names->Find("P-101"), nullptr);
    EXPECT_NE(names->Find("P-101")->str().find(pump), std::string::npos);

    // Mapping the same session again makes nothing twice.
    const int made = ComponentCount();
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(ComponentCount(), made);
}

TEST_F(MappingRunTest, TheOptionsProposeTheBasisByWhatIsMappedAndKeepTheReviewSetting)
{
    OpenSample(false);
    ASSERT_TRUE(VlRegSetProductInfoNumeric(HKEY_CURRENT_USER, "Settings\\Process", "SizingSelection", 1));
    m_shell->SetProjectInfoValue("Review sizing selection", "No");
    platform::SetCurrentFolder(Working("Sim"));
    const std::string interaction = simfiles::ReadSlot("proj", "equipment information", "user interaction");
    std::vector<int> proposed;
    auto answer = [&](INT_PTR result) {
        m_dialogs->AnswerNextDialog(
            result,
            [&](CObject* dialog) { proposed.push_back(dynamic_cast<CMapOptionsDlg*>(dialog)->Options().mapBasis); },
            CMapOptionsDlg::IDD);
    };
    // Never mapped: "Default and Simulator Data"; cancelled, yet the review setting is stored.
    CString scope;
    int mode = 1;
    answer(IDCANCEL);
    EXPECT_EQ(ZovShell::MappingOps::SelectSizingOptions(*m_shell, scope, mode, nullptr), 0);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Review sizing selection"), "Yes");

    ErrMsgDll_SetUserMode(1);
    CIdList first;
    first.AddTail(Block("P-101"));
    ASSERT_EQ(ZovShell::MappingOps::MapBlocks(*m_shell, &first), 1);
    ErrMsgDll_SetUserMode(0);
    // Mapped: "Last Mapping"; with two blocks the last one decides.
    answer(IDOK);
    EXPECT_EQ(ZovShell::MappingOps::SelectSizingOptions(*m_shell, scope, mode, nullptr), 1);
    mode = 0;
    CIdList two;
    two.AddTail(Block("P-101"));
    two.AddTail(Block("E-101"));
    answer(IDOK);
    EXPECT_EQ(ZovShell::MappingOps::SelectSizingOptions(*m_shell, scope, mode, &two), 1);
    EXPECT_EQ(proposed, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(m_shell->GetProjectInfoValue("Map basis"), "Default and Simulator Data");
    // The interaction was not changed: "user interaction" stays as the project had it.
    platform::SetCurrentFolder(Working("Sim"));
    EXPECT_EQ(simfiles::ReadSlot("proj", "equipment information", "user interaction"), interaction);
}

TEST_F(MappingRunTest, ARunCleansTheSizingSelectionOfWhatTheProjectLostAndOffersItForReview)
{
    ProjectSelection::ForgetAll();
    OpenSample();
    ASSERT_EQ(MapAll(), 1);
    const std::string pump = Key("DCP CENTRIF", "P-101");
    ProjectSelection& selection = ProjectSelection::Of("Sim", "BaseCase");
    CStrList names, displays;
    names.AddTail(pump.c_str());
    names.AddTail("GONE");
    displays.AddTail("P-101");
    displays.AddTail("deleted since");
    selection.populateProjectComponentList(names, displays);
    auto selected = [&] {
        std::vector<std::string> kept;
        for (int i = 0; i < selection.GetNames().GetCount(); ++i)
            kept.push_back(selection.GetNames().GetAt(i).str());
        return kept;
    };

    m_shell->SetProjectInfoValue("Map basis", "Last Mapping");
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(selected(), (std::vector<std::string>{pump, "GONE"})) << "a Last Mapping run cleans nothing";
    m_shell->SetProjectInfoValue("Map basis", "Default");
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(selected(), std::vector<std::string>{pump}) << "what the project no longer has is taken out";

    // A user's run that maps and selects with the review asked for offers what is left.
    ErrMsgDll_SetUserMode(0);
    m_shell->SetProjectInfoValue("Map and select", "Yes");
    m_shell->SetProjectInfoValue("Review sizing selection", "Yes");
    m_dialogs->AnswerNextDialog(IDOK, {}, CMapEditDlg::IDD);
    int reviewed = 0;
    m_dialogs->AnswerNextDialog(
        IDCANCEL, [&](CObject* dialog) { reviewed += dynamic_cast<CSelectionDlg*>(dialog) != nullptr; },
        CSelectionDlg::IDD);
    ASSERT_EQ(MapAll(), 1);
    EXPECT_EQ(reviewed, 1);
    ProjectSelection::ForgetAll();
}

TEST_F(MappingRunTest, ANewProjectByUnitsForAutomationNamesItsMakerInProjinfo)
{
    const std::string archive = m_sandbox.Path("auto");
    ASSERT_EQ(m_shell->CreateProjectForAutomation("Made", "BaseCase", archive.c_str(), 1, 0, nullptr, 0), 1);
    platform::SetCurrentFolder(Working("Made"));
    EXPECT_EQ(simfiles::ReadSlot("projinfo", "Project Information", "Project File Name"), "Made");
    EXPECT_EQ(simfiles::ReadSlot("projinfo", "Project Information", "User Name"), platform::UserName());
    EXPECT_EQ(simfiles::ReadSlot("projinfo", "Project Information", "Computer Name"), platform::ComputerName());
}

} // namespace mapping_run_test
