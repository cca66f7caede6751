// Choosing and editing the units-of-measure and component-map files of the reference folders
// with no project open: the editor works on a copy that leaves nothing behind, a cancel changes
// no byte, a new file takes its basis's content under its name in capitals, and a file another
// user holds ends the selection.
#include "tests/controller/lifecycle_fixture.h"

#include "controller/zovshell.h"
#include "controller/simulatorops.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/registry/vlregistry.h"
#include "imports/spec_mapping/mapeditspecs.h"
#include "imports/units_file/developunits.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace units_map_files_test {

class UnitsMapFilesTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        m_units = m_sandbox.Path("refs/units/xml/met");
        m_maps = m_sandbox.Path("refs/map/xml");
        const std::string data = VELMAR_DATA_DIR;
        for (const auto& [from, to] : {std::pair{data + "/reference/units/xml/met/PLANT.tjq", m_units + "/PLANT.tjq"},
                                       std::pair{data + "/reference/map/xml/PLANT.tjq", m_maps + "/PLANT.tjq"}}) {
            ASSERT_TRUE(platform::MakeFolders(platform::FolderOf(to)));
            ASSERT_TRUE(CopyFile(from.c_str(), to.c_str(), FALSE));
        }
        VlRegSetUserInfo("InstallDir", "UnitsRefDir", m_sandbox.Path("refs/units").c_str());
        VlRegSetUserInfo("InstallDir", "MapRefDir", m_sandbox.Path("refs/map").c_str());
    }
    // The next stand-in dialog answers with result, its value set when one is given.
    void Answer(int result, const char* value = nullptr)
    {
        m_dialogs->AnswerNextDialog(result, [value](CObject* dialog) {
            auto* standIn = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(standIn, nullptr);
            if (value) {
                EXPECT_TRUE(standIn->Set("value", value));
            }
        });
    }
    // Tarvo Plus, METRIC, and an existing file or a new one.
    void ChooseMetricUnits(bool develop)
    {
        Answer(1, "Tarvo Plus");
        Answer(2);   // METRIC
        Answer(develop ? 1 : 2);
    }
    std::string Bytes(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }
    bool AnyWorkCopy(const std::string& folder)
    {
        return !platform::ListFolder(folder, "_$$_*").empty();
    }

    std::string m_units;
    std::string m_maps;
};

TEST_F(UnitsMapFilesTest, ACancelledUnitsEditorLeavesTheFileAndNoCopyOrLock)
{
    const std::string file = m_units + "/PLANT.tjq";
    const std::string before = Bytes(file);
    ChooseMetricUnits(false);
    Answer(1, "PLANT");
    m_dialogs->AnswerNextDialog(IDCANCEL, {}, CUnitsEditDlg::IDD);
    ZovShell::SimulatorOps::SelectUnitsOfMeasureFile(*m_shell);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(AnyWorkCopy(m_units));
    EXPECT_FALSE(platform::FileExists(m_units + "/PLANT.$LK"));

    // Confirmed: the edit reaches the file through the copy, which goes.
    ChooseMetricUnits(false);
    Answer(1, "PLANT");
    m_dialogs->AnswerNextDialog(
        IDOK,
        [](CObject* dialog) { dynamic_cast<CUnitsEditDlg*>(dialog)->Definitions() = "FLUID RATE=M3/H"; },
        CUnitsEditDlg::IDD);
    ZovShell::SimulatorOps::SelectUnitsOfMeasureFile(*m_shell);
    EXPECT_NE(Bytes(file).find("FLUID RATE=M3/H"), std::string::npos);
    EXPECT_FALSE(AnyWorkCopy(m_units));
    EXPECT_FALSE(platform::FileExists(m_units + "/PLANT.$LK"));
}

TEST_F(UnitsMapFilesTest, ANewUnitsFileTakesItsBasisUnderItsNameInCapitals)
{
    ChooseMetricUnits(true);
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        auto* standIn = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(standIn, nullptr);
        EXPECT_TRUE(standIn->Set("name", "plant2"));
    });
    Answer(1, "PLANT");
    m_dialogs->AnswerNextDialog(IDCANCEL, {}, CUnitsEditDlg::IDD);
    ZovShell::SimulatorOps::SelectUnitsOfMeasureFile(*m_shell);
    EXPECT_EQ(Bytes(m_units + "/PLANT2.tjq"), Bytes(m_units + "/PLANT.tjq"));
    EXPECT_FALSE(AnyWorkCopy(m_units));
}

TEST_F(UnitsMapFilesTest, AMapFileAnotherUserHoldsEndsTheSelection)
{
    const std::string file = m_maps + "/PLANT.tjq";
    const std::string before = Bytes(file);
    ASSERT_TRUE(platform::WriteFileAtomically(m_maps + "/PLANT.$LK", "other-node|bert|PC9|" + m_maps + "/PLANT.$LK"));
    Answer(1, "Tarvo Plus");
    Answer(2);   // use an existing file
    Answer(1, "PLANT");
    m_dialogs->AnswerNextBox(IDOK);
    ZovShell::SimulatorOps::SelectComponentMapFile(*m_shell, 1);
    ASSERT_FALSE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_dialogs->Boxes().back().text, "The file 'PLANT' is currently being used by bert");
    EXPECT_EQ(Bytes(file), before);
    EXPECT_TRUE(platform::FileExists(m_maps + "/PLANT.$LK")) << "another user's lock stays";

    // Free again: the map editor edits it, and the work copies are never offered.
    ASSERT_TRUE(DeleteFile((m_maps + "/PLANT.$LK").c_str()));
    ASSERT_TRUE(platform::WriteFileAtomically(m_maps + "/_$$_7.tjq", Bytes(file)));
    Answer(1, "Tarvo Plus");
    Answer(2);
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        auto* standIn = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(standIn, nullptr);
        for (const CStandInDialog::Field& field : standIn->Fields())
            if (field.key == "value") {
                EXPECT_EQ(field.choices, "PLANT\n");
            }
        EXPECT_TRUE(standIn->Set("value", "PLANT"));
    });
    m_dialogs->AnswerNextDialog(
        IDOK, [](CObject* dialog) { dynamic_cast<CMapEditDlg*>(dialog)->Find("PUMP")->targets = "DCP CENTRIF=spare"; },
        CMapEditDlg::IDD);
    ZovShell::SimulatorOps::SelectComponentMapFile(*m_shell, 1);
    EXPECT_NE(Bytes(file).find("DCP CENTRIF=spare"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(m_maps + "/PLANT.$LK"));
}

} // namespace units_map_files_test
