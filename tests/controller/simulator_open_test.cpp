// Opening a scenario bound to a simulator: its flowsheet sections become areas (an area the
// project shows under a section's name is reused), each section's blocks split by the mapping and
// shown under their area, the blocks outside any section in an area of their own, and an import
// that holds no area deleted with one message while the other takes its number.
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/simulator_files.h"

#include "controller/projectfileinfo.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/shared_value/zovlib_v.h"

#include <gtest/gtest.h>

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
    // A stored scenario of the units with simulator data: sections S1 (B1 mapped, B2), S2 (B3)
    // and S3 (B4) shown as the template's "Main Area", B9 outside any section; an import
    // "Empty" (file 1) without areas and "Full" (file 2) with one area.
    void StoreSimulatorProject(const char* project, const char* units)
    {
        const std::string folder = StoreWithMainArea(project, units);
        platform::SetCurrentFolder(folder);
        simfiles::WriteRecord("projinfo", "Project Information", {{"Input File Format", "Tarvo Plus"}});
        simfiles::WriteRecord("projinfo", "Imports Description", {{"Empty", "nothing left"}, {"Full", "one area"}});
        simfiles::WriteRecord("projinfo", "Imports File Number", {{"Empty", "1"}, {"Full", "2"}});
        simfiles::WriteProcessFile({{"S1", {{"B1", "PUMP", ""}, {"B2", "PUMP", ""}}},
                                    {"S2", {{"B3", "HEATX", ""}}},
                                    {"S3", {{"B4", "PUMP", ""}}}},
                                   {{"B9", "FLASH", ""}});
        simfiles::WriteRecord("proj", "Area display names", {{"__AREA__S3 ", "Main Area"}});
        simfiles::WriteRecord("projmap", "Mapped Names (Source-VELMAR)", {{"B1", "P-1\n"}});
        simfiles::WriteRecord("projmap", "Mapped Configurations");
        simfiles::WriteRecord("projmap", "Mapped Areas");
        simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
        simfiles::WriteRecord("PROJ0001", "List of area items");
        for (const char* file : {"PROJ0002", "RGEN0002", "SIZE0002"})
            simfiles::WriteRecord(file, "List of area items", {{"Imported Area", ""}});
        simfiles::WriteRecord("PROJ0002", "Imported Area", {{"C-1", "C-1"}});
        simfiles::WriteRecord("PROJ0002", "Area display names", {{"Imported Area", "Imported Area"}});
        m_fullImport = *platform::ReadWholeFile(platform::PathJoin(folder, "PROJ0002.tjq"));
        platform::SetCurrentFolder(m_sandbox.Root().string());
    }
    std::string AreaSlot(const char* project, const char* area, const char* slot)
    {
        CvlProject model(0, project, "BaseCase");
        CvlProjectObject object(area, VL_CLASS_AREA, &model);
        CString value;
        object.GetValue(slot, value);
        return value.str();
    }

    std::string m_fullImport;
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
    CStrList* names = nullptr;
    CStrList* numbers = nullptr;
    zovlib_v_get_import_files_list2(&names, &numbers);
    ASSERT_EQ(names->GetCount(), 1);
    EXPECT_EQ(names->GetAt(0), "Full");
    EXPECT_EQ(numbers->GetAt(0), "1");
    const std::string working = Working("Sim");
    EXPECT_EQ(platform::ReadWholeFile(platform::PathJoin(working, "PROJ0001.tjq")).value_or(""), m_fullImport);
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
    m_shell->GetAreaIds(areas);
    const int count = areas.GetCount();
    ASSERT_EQ(m_shell->SaveProject(), 1);
    ASSERT_EQ(m_shell->CloseProject(1), 1);

    ASSERT_EQ(Open("SimIP"), 1);
    areas.RemoveAll();
    m_shell->GetAreaIds(areas);
    EXPECT_EQ(areas.GetCount(), count) << "each section finds the area the first open made";
    EXPECT_EQ(m_shell->GetProjectFileInfo().sectionAreas.front(), "S1");
}

TEST_F(SimulatorOpenTest, ASectionWithoutARecordEndsTheReadingWithZero)
{
    StoreSimulatorProject("Sim", "US_Metric");
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_EQ(Open("Sim"), 1);
    platform::SetCurrentFolder(Working("Sim"));
    simfiles::WriteRecord("proc", "_parent_object_", {{"S0", ""}});   // listed, but no record "S0"
    EXPECT_EQ(m_shell->ReadFlowsheetAreas("proj"), 0);
}

} // namespace
