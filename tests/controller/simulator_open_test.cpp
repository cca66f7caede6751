// Opening a scenario bound to a simulator: its flowsheet sections become areas (an area the
// project shows under a section's name is reused), each section's blocks split by the mapping and
// shown under their area, the blocks outside any section in an area of their own, and an import
// that holds no area deleted with one message while the other takes its number.
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/simulator_files.h"

#include "controller/projectfileinfo.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/shared_value/zovlib_v.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kEmptyImportsMessage = "The system has deleted some empty imports.";

std::vector<std::string> Texts(const std::vector<CString>& names)
{
    std::vector<std::string> texts;
    for (const CString& name : names)
        texts.push_back(name.str());
    return texts;
}

class SimulatorOpenTest : public LifecycleTest
{
protected:
    struct Import
    {
        const char* name;
        bool holdsAnArea;
    };

    // A stored scenario of the units with simulator data: sections S1 (B1 mapped, B2), S2 (B3)
    // and S3 (B4) shown as the template's "Main Area", B9 outside any section; the imports
    // numbered in order, each holding one area or none.
    void StoreSimulatorProject(const char* project, const char* units,
                               const std::vector<Import>& imports = {{"Empty", false}, {"Full", true}})
    {
        const std::string folder = StoreWithMainArea(project, units);
        platform::SetCurrentFolder(folder);
        simfiles::WriteRecord("projinfo", "Project Information", {{"Input File Format", "Tarvo Plus"}});
        simfiles::Slots descriptions, numbers;
        for (std::size_t i = 0; i < imports.size(); ++i) {
            descriptions.emplace_back(imports[i].name, "an import");
            numbers.emplace_back(imports[i].name, std::to_string(i + 1));
            WriteImportFiles(static_cast<int>(i + 1), imports[i]);
        }
        simfiles::WriteRecord("projinfo", "Imports Description", descriptions);
        simfiles::WriteRecord("projinfo", "Imports File Number", numbers);
        simfiles::WriteProcessFile({{"S1", {{"B1", "PUMP", ""}, {"B2", "PUMP", ""}}},
                                    {"S2", {{"B3", "HEATX", ""}}},
                                    {"S3", {{"B4", "PUMP", ""}}}},
                                   {{"B9", "FLASH", ""}});
        simfiles::WriteRecord("proj", "Area display names", {{"__AREA__S3 ", "Main Area"}});
        simfiles::WriteRecord("projmap", "Mapped Names (Source-VELMAR)", {{"B1", "P-1\n"}});
        simfiles::WriteRecord("projmap", "Mapped Configurations");
        simfiles::WriteRecord("projmap", "Mapped Areas");
        simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
        platform::SetCurrentFolder(m_sandbox.Root().string());
    }
    // The import's three numbered files; one with an area is written in the current form, so
    // an open leaves its bytes as they are.
    void WriteImportFiles(int number, const Import& import)
    {
        const std::string digits = (number < 10 ? "000" : "00") + std::to_string(number);
        if (!import.holdsAnArea) {
            simfiles::WriteRecord("PROJ" + digits, "List of area items");
            return;
        }
        const std::string area = std::string(import.name) + " Area";
        for (const char* prefix : {"PROJ", "RGEN", "SIZE"})
            simfiles::WriteRecord(prefix + digits, "List of area items", {{area, ""}});
        simfiles::WriteRecord("PROJ" + digits, area, {{"C-1", "C-1"}});
        simfiles::WriteRecord("PROJ" + digits, "Area display names", {{area, area}});
        for (const char* prefix : {"PROJ", "RGEN", "SIZE"})
            m_importFiles[prefix + digits] = *platform::ReadWholeFile(prefix + digits + ".tjq");
    }
    std::string ImportNumber(const char* name)
    {
        CStrList* names = nullptr;
        CStrList* numbers = nullptr;
        zovlib_v_get_import_files_list2(&names, &numbers);
        const int index = names->Find(name);
        return index < 0 ? std::string("<none>") : numbers->GetAt(index).str();
    }
    std::string AreaSlot(const char* project, const char* area, const char* slot)
    {
        CvlProject model(0, project, "BaseCase");
        CvlProjectObject object(area, VL_CLASS_AREA, &model);
        CString value;
        object.GetValue(slot, value);
        return value.str();
    }

    std::map<std::string, std::string> m_importFiles;   // file name -> bytes as stored
};

TEST_F(SimulatorOpenTest, SectionsBecomeAreasWithTheirBlocksAndTheEmptyImportGoes)
{
    StoreSimulatorProject("Sim", "US_Metric");
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(Open("Sim"), 1);
    std::vector<std::string> texts;
    for (const auto& box : m_dialogs->Boxes())
        texts.push_back(box.text.str());
    EXPECT_EQ(texts, (std::vector<std::string>{kEmptyImportsMessage}));

    const ProjectFileInfo& info = m_shell->GetProjectFileInfo();
    ASSERT_EQ(info.sections.size(), 4u);
    EXPECT_EQ(info.sections[0].name, "S1");
    EXPECT_EQ(Texts(info.sections[0].mappedSourceComponents), (std::vector<std::string>{"B1"}));
    EXPECT_EQ(Texts(info.sections[0].unmappedSourceComponents), (std::vector<std::string>{"B2"}));
    EXPECT_EQ(info.sections[3].name, "Miscellaneous Flowsheet Area");
    EXPECT_EQ(Texts(info.sections[3].sourceComponents), (std::vector<std::string>{"B9"}));
    EXPECT_EQ(Texts(info.sectionAreas),
              (std::vector<std::string>{"S1", "S2", "Main Area", "Miscellaneous Flowsheet Area"}));

    // New areas of a metric project are 15 by 15 of "GRADE".
    EXPECT_EQ(AreaSlot("Sim", "S1", "ArAreaType"), "GRADE");
    EXPECT_EQ(AreaSlot("Sim", "S1", "ArAreaLength").substr(0, 2), "15");
    EXPECT_EQ(AreaSlot("Sim", "S1", "ArAreaWidth").substr(0, 2), "15");

    // The process tree shows each block under its section's area.
    CZOVObjTree& tree = *m_shell->GetObjTree();
    CIdList s1;
    tree.GetAreaSimIds(tree.GetAreaId("PROJ", "S1"), s1);
    ASSERT_EQ(s1.GetCount(), 2);
    EXPECT_STREQ(tree.GetNode(s1.GetAt(0))->Name(), "B1");
    CIdList existing;
    tree.GetAreaSimIds(tree.GetAreaId("PROJ", "Main Area"), existing);
    ASSERT_EQ(existing.GetCount(), 1);
    EXPECT_STREQ(tree.GetNode(existing.GetAt(0))->Name(), "B4");

    // "Full" took number 1 with its files byte for byte; number 2 is gone.
    EXPECT_EQ(ImportNumber("Empty"), "<none>");
    EXPECT_EQ(ImportNumber("Full"), "1");
    const std::string working = Working("Sim");
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(working, "PROJ0001.tjq")).value_or(""),
              m_importFiles["PROJ0002"]);
    for (const char* gone : {"PROJ0002.tjq", "RGEN0002.tjq", "SIZE0002.tjq"})
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(working, gone))) << gone;
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(working, "RGEN0001.tjq")));
}

TEST_F(SimulatorOpenTest, AnInchPoundProjectsNewAreasAreFiftyByFiftyAndAReopenMakesNoMore)
{
    StoreSimulatorProject("SimIP", "US_IP");
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(Open("SimIP"), 1);
    EXPECT_EQ(AreaSlot("SimIP", "S2", "ArAreaLength").substr(0, 2), "50");
    EXPECT_EQ(AreaSlot("SimIP", "S2", "ArAreaWidth").substr(0, 2), "50");
    CIdList areas;
    ZovShell::TreeOps::GetAreaIds(*m_shell, areas);
    const int count = areas.GetCount();
    ASSERT_EQ(m_shell->SaveProject(), 1);
    ASSERT_EQ(m_shell->CloseProject(1), 1);

    ASSERT_EQ(Open("SimIP"), 1);
    areas.RemoveAll();
    ZovShell::TreeOps::GetAreaIds(*m_shell, areas);
    EXPECT_EQ(areas.GetCount(), count) << "each section finds the area the first open made";
    EXPECT_EQ(m_shell->GetProjectFileInfo().sectionAreas.front(), "S1");
}

// A section without a record, or whose record lists nothing, ends the reading with 0; a section
// whose record lists only its class is a section without blocks.
TEST_F(SimulatorOpenTest, ASectionWithoutARecordOrEntriesEndsTheReadingWithZero)
{
    StoreSimulatorProject("Sim", "US_Metric");
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(Open("Sim"), 1);
    platform::SetCurrentFolder(Working("Sim"));
    simfiles::WriteRecord("proc", "_parent_object_", {{"S0", ""}});   // listed, but no record "S0"
    EXPECT_EQ(m_shell->ReadFlowsheetAreas("proj"), 0);
    simfiles::WriteRecord("proc", "S0");
    EXPECT_EQ(m_shell->ReadFlowsheetAreas("proj"), 0) << "a record without entries";
    simfiles::WriteRecord("proc", "S0", {{"__CLASS_ID__", "205"}});
    ASSERT_EQ(m_shell->ReadFlowsheetAreas("proj"), 1) << "a record of its class alone";
    const auto& sections = m_shell->GetProjectFileInfo().sections;
    const auto s0 = std::find_if(sections.begin(), sections.end(), [](const auto& s) { return s.name == "S0"; });
    ASSERT_NE(s0, sections.end());
    EXPECT_TRUE(s0->sourceComponents.empty());
}

TEST_F(SimulatorOpenTest, BlocksOutsideAnySectionGoToTheInputFilesAreaWhenTheProjectHasOne)
{
    StoreSimulatorProject("Sim", "US_Metric");
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(Open("Sim"), 1);
    m_shell->SetProjectInfoValue("Input File", "/reports/plant.xml");
    m_shell->ReadProjectFileTable();
    platform::SetCurrentFolder(Working("Sim"));
    _vl_ld_26("proc");
    simfiles::WriteRecord("proc", "_parent_object_");
    simfiles::WriteRecord("proc", "_other_object_", {{"B9", ""}});
    simfiles::WriteRecord("proj", "__AREA__plant.xml ");
    ASSERT_EQ(m_shell->ReadFlowsheetAreas("proj"), 1);
    const ProjectFileInfo& info = m_shell->GetProjectFileInfo();
    ASSERT_EQ(info.sections.size(), 1u);
    EXPECT_EQ(info.sections[0].name, "plant.xml");
    EXPECT_EQ(Texts(info.sectionAreas), (std::vector<std::string>{"plant.xml"}));
}

TEST_F(SimulatorOpenTest, DeletingTheFirstOfThreeImportsMovesTheLastOnlyWhenAllItsFilesCopy)
{
    for (const bool copyFails : {false, true}) {
        SCOPED_TRACE(copyFails ? "a copy fails" : "all copies made");
        StoreSimulatorProject(copyFails ? "Blocked" : "Moved", "US_Metric", {{"A", true}, {"B", true}, {"C", true}});
        ASSERT_EQ(Open(copyFails ? "Blocked" : "Moved"), 1);
        const std::string working = Working(copyFails ? "Blocked" : "Moved");
        platform::SetCurrentFolder(working);
        // A folder where the copy of the sizing file would go makes that copy fail.
        if (copyFails) {
            ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(working, "SIZE0001.tjq.vlnew")));
            m_dialogs->AnswerNextBox(IDOK);
        }
        EXPECT_EQ(ZovShell::SimulatorOps::DeleteImport(*m_shell, "A"), 1);
        EXPECT_EQ(ImportNumber("A"), "<none>");
        EXPECT_EQ(ImportNumber("B"), "2");
        const std::string last = copyFails ? "0003" : "0001";
        EXPECT_EQ(ImportNumber("C"), copyFails ? "3" : "1");
        for (const char* prefix : {"PROJ", "RGEN", "SIZE"}) {
            EXPECT_EQ(platform::ReadWholeFile(prefix + last + ".tjq").value_or("<missing>"),
                      m_importFiles[std::string(prefix) + "0003"])
                << prefix;
            if (!copyFails) {
                EXPECT_FALSE(platform::FileExists(std::string(prefix) + "0003.tjq")) << prefix;
            }
        }
        if (copyFails) {
            EXPECT_NE(LastBoxText().find("SIZE0003.tjq"), std::string::npos) << LastBoxText();
            EXPECT_FALSE(platform::FileExists("PROJ0001.tjq")) << "no half copy left";
        }
        platform::SetCurrentFolder(m_sandbox.Root().string());
        m_shell->CloseProject(0);
    }
}

} // namespace
