// The data files a working folder carries: which slots record them, and insulation schedules
// moved into the configuration library.
#include "project/datafiles.h"
#include "platform/atomicfile.h"
#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ScratchFolderTest
{
protected:
    // Each file's content names the file it was made as, so a test can tell after a move which
    // file ended up where.
    void Place(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_TRUE(platform::WriteFileAtomically(at(name), std::string("content of ") + name));
    }
    // Collects the slots in a map, so the order in which they are recorded is not checked, and a
    // slot written twice keeps its last value. The function's own answer goes to m_answer.
    std::map<std::string, std::string> Record()
    {
        std::map<std::string, std::string> slots;
        m_answer = RecordDataFileSlots(dir, [&](const char* slot, const CString& value) { slots[slot] = value.str(); });
        return slots;
    }
    // Starts at -1, which neither of the expected answers 0 and 1 can be confused with.
    int m_answer = -1;
};

TEST_F(DataFilesTest, SlotsOfThePresentFiles)
{
    // STLMAT11.DAT and notes.txt are there to be passed over: only tables 01 and 03 appear in the
    // steel slots, each as one line ending in a line break.
    Place({"COA.DAT", "FITSPC.DAT", "STLMAT01.DAT", "STLMAT03.DAT", "STLMAT11.DAT", "notes.txt"});
    EXPECT_EQ(Record(), (std::map<std::string, std::string>{
                            {"COA File", "COA.DAT"},
                            {"Fittings File", "FITSPC.DAT"},
                            {"Steel Material File", "[STLMAT01].DAT\n[STLMAT03].DAT\n"},
                            {"Steel Tables", "STLMAT01\nSTLMAT03\n"},
                        }));
    EXPECT_EQ(m_answer, 1);
}

TEST_F(DataFilesTest, SteelSlotsOnlyWithoutTheSingleSteelFile)
{
    // With STLMAT.DAT present the steel slots are not written at all, not even empty, although a
    // numbered table lies beside it.
    Place({"STLMAT.DAT", "STLMAT01.DAT"});
    EXPECT_TRUE(Record().empty());
    EXPECT_EQ(m_answer, 0);

    fs::remove(at("STLMAT.DAT"));
    fs::remove(at("STLMAT01.DAT"));
    EXPECT_EQ(Record(), (std::map<std::string, std::string>{{"Steel Material File", ""}, {"Steel Tables", ""}}))
        << "written empty when no numbered table exists";
    EXPECT_EQ(m_answer, 1);
}

// A configuration library that names each schedule's table from a table of its own.
class FakeLibrary : public InsulationLibrary
{
public:
    std::string folder;
    std::map<std::string, CString> tables;   // schedule file name -> table name
    // The files asked about, in order, so a test can prove that a file was never looked up.
    std::vector<std::string> asked;

    std::string Folder(int) override { return folder; }
    // Looks at the file name alone, whatever folder comes with it. An unknown schedule gets an
    // empty name, and the count() check keeps the lookup from adding an entry to the table.
    CString TableName(int, const std::string& file) override
    {
        const std::string name = fs::path(file).filename().string();
        asked.push_back(name);
        return tables.count(name) ? tables[name] : CString();
    }
};

TEST_F(DataFilesTest, SchedulesMoveUnderTheirTableNames)
{
    Place({"INSHOT01.DAT", "INSHOT02.DAT", "INSHOT20.DAT", "INSHOT21.DAT", "INSCLD09.DAT", "INSCLD10.DAT"});
    fs::create_directories(at("library"));
    ASSERT_TRUE(platform::WriteFileAtomically(at("library/HOTA.DAT"), "already there"));
    FakeLibrary library;
    library.folder = at("library");
    // Two schedules share a table name, one of them with spaces around it, and HOTA.DAT is already
    // taken in the library. They are stored as HOTA_1.DAT and HOTA_2.DAT.
    library.tables = {{"INSHOT01.DAT", "  HOTA "}, {"INSHOT02.DAT", "HOTA"}, {"INSHOT20.DAT", "HOTZ"},
                      {"INSCLD09.DAT", "COLDA"}};

    // The answer lists the table names without the added numbers, which is why HOTA.DAT appears
    // twice.
    EXPECT_EQ(MoveInsulationSchedules(dir, 22021, library), "HOTA.DAT\nHOTA.DAT\nHOTZ.DAT\n");
    EXPECT_EQ(read("library/HOTA.DAT"), "already there");
    EXPECT_EQ(read("library/HOTA_1.DAT"), "content of INSHOT01.DAT");
    EXPECT_EQ(read("library/HOTA_2.DAT"), "content of INSHOT02.DAT");
    EXPECT_EQ(read("library/HOTZ.DAT"), "content of INSHOT20.DAT");
    EXPECT_FALSE(fs::exists(at("INSHOT01.DAT")));
    EXPECT_TRUE(fs::exists(at("INSHOT21.DAT"))) << "hot schedules end at 20";

    EXPECT_EQ(MoveInsulationSchedules(dir, 22023, library), "COLDA.DAT\n");
    EXPECT_TRUE(fs::exists(at("INSCLD10.DAT"))) << "cold schedules end at 9";
    // The schedule past the end of the range is not merely left in place; the library is never
    // asked for its name.
    EXPECT_EQ(std::count(library.asked.begin(), library.asked.end(), "INSCLD10.DAT"), 0);

    EXPECT_EQ(MoveInsulationSchedules(dir, 22022, library), "") << "another kind";
}

TEST_F(DataFilesTest, SchedulesThatCannotMoveStay)
{
    Place({"INSHOT01.DAT", "INSHOT02.DAT", "INSHOT03.DAT", "INSHOT04.DAT", "INSHOT05.DAT"});
    FakeLibrary library;
    library.folder = at("library");
    // One empty name, three that would lead out of the library folder or into a subfolder, with
    // either kind of slash, and one good name.
    library.tables = {{"INSHOT01.DAT", ""}, {"INSHOT02.DAT", "../HOT"}, {"INSHOT03.DAT", "sub/HOT"},
                      {"INSHOT04.DAT", "..\\HOT"}, {"INSHOT05.DAT", "HOT"}};
    // The library folder is missing, so even a good name cannot be copied.
    EXPECT_EQ(MoveInsulationSchedules(dir, 22021, library), "");
    for (const char* name : {"INSHOT01.DAT", "INSHOT02.DAT", "INSHOT03.DAT", "INSHOT04.DAT", "INSHOT05.DAT"})
        EXPECT_EQ(read(name), std::string("content of ") + name) << name;
    EXPECT_FALSE(fs::exists(at("HOT.DAT")));
    // Taken from the library folder, "../HOT" would land in the working folder, which the line
    // above checks; taken from the working folder it would land one level up, which is checked
    // here.
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "HOT.DAT"));
}

} // namespace
