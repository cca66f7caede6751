// The open project's file table as the controller copies it from the project information, the
// mapping options it defaults, the version stamp of the map file, the marker of a project
// evaluated before the engine's identifiers moved, and an input file found in the reports folder.
#include "controller/projectops.h"
#include "tests/controller/objtree_fixture.h"
#include "controller/projectfileinfo.h"
#include "tests/controller/simulator_files.h"

#include "platform/atomicfile.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

constexpr int kProjectInfoKind = 3051;

// Each test fills "projinfo" through UseProjectInformation, runs one operation of the shell or of
// ProjectOps, and then looks at the shell's values or at files in the current folder. No project
// is opened through the shell itself; the open flag is set by hand and taken back in TearDown.
class FileTableTest : public ObjTreeTest
{
protected:
    // Writes the slots into "Project Information" of "projinfo" and reads them into the shell.
    void UseProjectInformation(const simfiles::Slots& slots)
    {
        simfiles::WriteRecord("projinfo", "Project Information", slots);
        // These two records go in without slots; the tests vary the project information alone.
        simfiles::WriteRecord("projinfo", "Imports Description");
        simfiles::WriteRecord("projinfo", "Imports File Number");
        ASSERT_EQ(ZovShell::ProjectOps::LoadObjectFile(*m_shell, "projinfo", kProjectInfoKind), 1);
        m_shell->SetProjectOpen(1);
    }
    // The record stands for the test alone: the shell closing it would save it.
    void TearDown() override
    {
        // The shell is tested for null because a setup that stopped early may not have made one.
        // The flag must be off before the base class tears down.
        if (m_shell)
            m_shell->SetProjectOpen(0);
        ObjTreeTest::TearDown();
    }
    // Looks in the list of slot names instead of reading the value, so a slot that is present with
    // empty text still counts. Without a list the answer is false.
    bool HasInfoSlot(const char* slot) const
    {
        const CStrList* names = m_shell->GetProjectFileInfo().slotNames.get();
        return names && names->Find(slot) >= 0;
    }
    // Turns a list into a vector so that one comparison covers length, order and texts. A null
    // list gives an empty vector, since the loop tests the pointer before it asks for the count.
    static std::vector<std::string> Texts(const CStrList* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; list && i < list->GetCount(); ++i)
            texts.push_back(list->GetAt(i).str());
        return texts;
    }
};

TEST_F(FileTableTest, UnitsAndMapFilesHaveFixedNamesAndAnEmptyReportSlotIsNamedAfterTheProject)
{
    // The units and map slots hold names of their own so that the test can see them overruled. The
    // report slot is present but empty, which is a different case from a missing one.
    UseProjectInformation({{"Units of Measure File", "MYUNITS"},
                           {"Component Map File", "MYMAP"},
                           {"Capital Report File", ""},
                           {"Input File Format", "Tarvo Plus"},
                           {"Input File", "/reports/plant.xml"}});
    ASSERT_EQ(m_shell->ReadProjectFileTable(), 1);
    EXPECT_EQ(m_shell->GetUnitsOfMeasureFile(), "TQNUNTUN");
    EXPECT_EQ(m_shell->GetComponentMapFile(), "map");
    EXPECT_EQ(m_shell->GetProjectInfoValue("Capital Report File"), "Plant.ccp");
    EXPECT_EQ(m_shell->GetInputFile(), "/reports/plant.xml");
    // The simulator's lists and its engine input template come from the cross reference.
    EXPECT_EQ(Texts(m_shell->GetSimulatorFileList()), (std::vector<std::string>{"XML"}));
    EXPECT_EQ(Texts(m_shell->GetSimulatorObsList()), (std::vector<std::string>{"TQNPLUS.TPL"}));
    // The end of the path alone is compared, so the test does not depend on the folder the
    // template lies in.
    EXPECT_TRUE(m_shell->GetSimulatorTemplatePath().str().ends_with("/TQNPLUS.TPL"));
    EXPECT_TRUE(platform::FileExists(m_shell->GetSimulatorTemplatePath().str())) << "shipped beside tqn_ref";

    // A type the cross reference does not know keeps the lists of the type before it.
    m_shell->SetSimulatorType("Another Simulator");
    EXPECT_EQ(Texts(m_shell->GetSimulatorFileList()), (std::vector<std::string>{"XML"}));
    m_shell->SetSimulatorType("No Simulator");
    // Unlike the unknown type above, "No Simulator" does replace the list: XML gives way to ADS,
    // and the template path is emptied.
    EXPECT_EQ(Texts(m_shell->GetSimulatorFileList()), (std::vector<std::string>{"ADS"}));
    EXPECT_EQ(m_shell->GetSimulatorTemplatePath(), "") << "no engine input without a simulator";
}

TEST_F(FileTableTest, AMissingReportSlotStaysMissingAndAMissingTypeMeansNoSimulator)
{
    // Both slots are taken out before the new slots are written, and the write names neither of
    // them, so the table is read with the two really absent.
    ASSERT_NE(_vl_ld_32("projinfo"), 0);
    _vl_ld_24("projinfo", "Project Information", "Capital Report File");
    _vl_ld_24("projinfo", "Project Information", "Input File Format");
    ASSERT_NE(_vl_ld_34("projinfo"), 0);
    UseProjectInformation({{"Brief Project Description", "x"}});
    ASSERT_EQ(m_shell->ReadProjectFileTable(), 1);
    // An empty slot would have become "Plant.ccp"; a missing one is not created.
    EXPECT_FALSE(HasInfoSlot("Capital Report File"));
    EXPECT_EQ(m_shell->HasSimulator(), 0);
}

TEST_F(FileTableTest, MappingOptionsKeepTheirValuesInAnyCaseAndOthersGetTheirDefaults)
{
    // One value of each sort: two accepted ones in lower case, one that is not an option at all,
    // and "Include spare pumps" left out altogether.
    UseProjectInformation({{"Map basis", "last session"},
                           {"Map and size", "no"},
                           {"Map and select", "perhaps"}});
    ZovShell::ProjectOps::SetDefaultMappingOptions(*m_shell);
    // The comparison ignores case, but an accepted value stays as it was spelled and is not
    // rewritten as "Last Session".
    EXPECT_EQ(m_shell->GetProjectInfoValue("Map basis"), "last session");
    EXPECT_EQ(m_shell->GetProjectInfoValue("Map and size"), "no");
    EXPECT_EQ(m_shell->GetProjectInfoValue("Map and select"), "Yes");
    EXPECT_EQ(m_shell->GetProjectInfoValue("Include spare pumps"), "Yes") << "a missing option";

    // Each pair is the value given and the value expected afterwards. An unknown basis becomes
    // "Default and Simulator Data", not the similar "Default".
    const std::pair<const char*, const char*> bases[] = {
        {"Default", "Default"}, {"Last Mapping", "Last Mapping"}, {"Bogus", "Default and Simulator Data"},
    };
    for (const auto& [given, kept] : bases) {
        m_shell->SetProjectInfoValue("Map basis", given);
        ZovShell::ProjectOps::SetDefaultMappingOptions(*m_shell);
        EXPECT_EQ(m_shell->GetProjectInfoValue("Map basis"), kept) << given;
    }
}

TEST_F(FileTableTest, AMapFileOlderThanTwoPointOneIsStampedWithTheCurrentVersion)
{
    char current[64] = {};
    VlRegGetCurrentVersionNumber(current, sizeof current);
    // A file without a version reads as empty text, so an empty current version would make a
    // stamped file look like an unstamped one.
    ASSERT_STRNE(current, "");
    // The second member is the expected result, 1 for stamped. The versions order as decimal
    // numbers: 2.05 lies below 2.1 although 5 is more than 1, 2.10 equals 2.1, and 10.0 lies above
    // it although it would sort first as text. A third part, as in 2.1.3, does not bring on a
    // stamp.
    const std::pair<const char*, int> cases[] = {
        {nullptr, 1},   // no version slot at all
        {"", 1}, {"2.05", 1}, {"2.1", 0}, {"2.10", 0}, {"10.0", 0}, {"2.1.3", 0},
    };
    for (const auto& [version, stamped] : cases) {
        _vl_ld_26("mapcase");
        // A null version writes an unrelated record instead, so the upgrade has to add "ZOV
        // Information" itself; an empty version has the record and the slot but no text.
        if (version)
            simfiles::WriteRecord("mapcase", "ZOV Information", {{"version", version}});
        else
            simfiles::WriteRecord("mapcase", "Other");
        EXPECT_EQ(ZovShell::ProjectOps::UpgradeMapFile("mapcase"), stamped) << (version ? version : "none");
        // A file that is new enough keeps its own spelling: "2.10" must still read "2.10".
        EXPECT_EQ(simfiles::ReadSlot("mapcase", "ZOV Information", "version"),
                  stamped ? std::string(current) : std::string(version ? version : ""))
            << (version ? version : "none");
    }
}

TEST_F(FileTableTest, TheOldEvaluationMarkerNeedsBothIdentifiersAndTheReport)
{
    struct Case
    {
        bool engineIds;
        bool report;
        bool marked;
    };
    // The second and third case each take one condition away from the first.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        // The cases share one folder, so the marker, identifier and report of the case before must
        // go first. Removing a file that does not exist is no error here.
        std::filesystem::remove("COSTDONE.MRK");
        std::filesystem::remove("BPROJID");
        std::filesystem::remove("Plant.ccp");
        // This identifier is there in every case; engineIds decides about BPROJID alone.
        ASSERT_TRUE(platform::WriteFileAtomically("APROJID", "1\n"));
        if (c.engineIds) {
            ASSERT_TRUE(platform::WriteFileAtomically("BPROJID", "1\n"));
        }
        if (c.report) {
            ASSERT_TRUE(platform::WriteFileAtomically("Plant.ccp", "report\n"));
        }
        // The slot names the same report file the case writes. With "No Simulator" there is no
        // input file to load, so the result is 1 whether or not the marker is written.
        UseProjectInformation({{"Capital Report File", "Plant.ccp"}, {"Input File Format", "No Simulator"}});
        m_shell->ReadProjectFileTable();
        EXPECT_EQ(ZovShell::ProjectOps::ReadProjectFiles(*m_shell), 1);
        EXPECT_EQ(platform::ReadWholeFile("COSTDONE.MRK").value_or("<none>"),
                  c.marked ? "Evaluate Project(Cost all) Run completed.\nUpgraded to 2.1b approach\n" : "<none>")
            << c.engineIds << c.report;
    }
}

TEST_F(FileTableTest, TheSizerOptionsAreWrittenOnlyWhenTheRecordsDifferFromThem)
{
    UseProjectInformation({{"Capital Report File", "Plant.ccp"}, {"Input File Format", "No Simulator"}});
    m_shell->ReadProjectFileTable();
    const char* file = "zovproj";
    const std::string onDisk = "zovproj.tjq";
    ASSERT_EQ(_vl_af3_11(file), OBJF_OK);
    ASSERT_EQ(_vl_af3_4(file), OBJF_OK);
    ASSERT_EQ(ZovShell::ProjectOps::WriteSizerOptions(*m_shell, file), 1);
    const std::string written = platform::ReadWholeFile(onDisk).value_or("");
    // A file that could not be read would give empty text, and the comparisons below would then
    // match nothing with nothing.
    ASSERT_NE(written.find("ZOV project information file"), std::string::npos);
    // A file written again takes the place of the old one under its name: a new file.
    const auto fileNumber = [&] {
        struct stat info {};
        // The inode number shows a rewrite even when the bytes are the same, which comparing
        // contents could not. Zero stands for a file that is not there.
        return ::stat(onDisk.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    const ino_t first = fileNumber();
    ASSERT_EQ(ZovShell::ProjectOps::WriteSizerOptions(*m_shell, file), 1);
    EXPECT_EQ(fileNumber(), first) << "the same options leave the file as it is";

    // A record holding anything else is made again from the options alone.
    const struct
    {
        const char* why;
        const char* record;
        const char* slot;
        const char* value;
    } changes[] = {{"a changed value", "VELMAR sizer options", "append report", "no"},
                   {"a slot more", "VELMAR sizer options", "stale option", "x"},
                   {"a slot more in the second record", "equipment information", "stale option", "x"}};
    for (const auto& change : changes) {
        ASSERT_NE(_vl_ld_32(file), 0);
        ASSERT_NE(_vl_ld_13(file, change.record, change.slot, change.value), 0) << change.why;
        ASSERT_NE(_vl_ld_34(file), 0);
        // Makes sure the change reached the disk; otherwise the last comparison would hold without
        // anything having been repaired.
        ASSERT_NE(platform::ReadWholeFile(onDisk).value_or(""), written) << change.why;
        ASSERT_EQ(ZovShell::ProjectOps::WriteSizerOptions(*m_shell, file), 1);
        // Equal bytes mean that the extra slot is gone too, not just that the options have their
        // values back.
        EXPECT_EQ(platform::ReadWholeFile(onDisk).value_or(""), written) << change.why;
    }
}

TEST_F(FileTableTest, AnInputFileMovedIntoTheReportsFolderIsFoundAndTheSlotRewritten)
{
    const std::string reports = platform::PathJoin(m_sandbox.Root().string(), "reports");
    ASSERT_TRUE(platform::MakeFolders(reports));
    const std::string moved = platform::PathJoin(reports, "plant.xml");
    ASSERT_TRUE(platform::WriteFileAtomically(moved, "<report/>\n"));
    // The slot below names a folder that does not exist. The file name plant.xml is what links it
    // to the file in this folder.
    VlRegSetUserInfo("InstallDir", "SimulatorReportsDir", reports.c_str());
    UseProjectInformation({{"Input File Format", "Tarvo Plus"}, {"Input File", "/gone/away/plant.xml"}});
    m_shell->ReadProjectFileTable();
    // The file found there is read at once; it is no report, so the load fails and without
    // process data the simulator project cannot be read: the open's -3.
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::ProjectOps::ReadProjectFiles(*m_shell), -3);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].caption, "Load Failed");
    // The message quotes the content written above, which proves that the file in the reports
    // folder was the one read.
    EXPECT_NE(m_dialogs->Boxes()[0].text.str().find("plant.xml, line 1: unknown element <report>"), std::string::npos);
    // The new path is kept in the shell and in the slot even though the load itself failed.
    EXPECT_EQ(m_shell->GetInputFile(), moved);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Input File"), moved);
}

} // namespace
