// Object-file saves under faults and with a second program writing the same file.
#include "tests/imports/object_file_fixture.h"

#include "imports/object_file/unwritten_create.h"
#include "imports/object_file/write_failure.h"
#include "tests/platform/fault_injection.h"

#include <array>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

struct RecordText
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> slots;
};

// The disk form of an object file holding these records of text slots.
std::string ObjectText(const std::vector<RecordText>& records)
{
    std::string text = "tjq-object-file 1\n";
    std::size_t slots = 0;
    for (const RecordText& record : records) {
        text += "R\t" + record.name + "\n";
        for (const auto& [slot, value] : record.slots)
            text += "S\tc\t" + slot + "\t" + value + "\n";
        slots += record.slots.size();
    }
    return text + "end\t" + std::to_string(records.size()) + "\t" + std::to_string(slots) + "\n";
}

class ObjectFileSaves : public ObjectFileTest
{
protected:
    // Runs work as another program would: a process of its own that loads the file afresh.
    bool InAnotherProgram(const std::function<bool()>& work)
    {
        const pid_t child = StartChild([&] {
            ftClearFile("shared");   // the copy this process inherited is not the other program's
            return work();
        });
        return child > 0 && ChildSucceeded(child);
    }
};

TEST_F(ObjectFileSaves, AFailedWriteKeepsTheFileLoadedWithItsChangesAndARetrySavesThem)
{
    MakeFile("proj", "rec", {{"s", "old"}});
    const std::string large(20000, 'n');
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "rec", "s", large.c_str()), 0);
    ASSERT_NE(_vl_ld_20("proj", "added"), 0);
    {
        FileSizeLimit diskFull(4096);
        EXPECT_EQ(_vl_ld_34("proj"), 0);
        EXPECT_EQ(_vl_af3_4("proj"), OBJF_WRITE_FAILED);
        EXPECT_EQ(_vl_ld_33("proj"), 0) << "the last release of an update load writes its changes too";
        EXPECT_EQ(l_obj_commit(), 0);
    }
    EXPECT_NE(_vl_ld_57("proj"), 0) << "still loaded";
    EXPECT_EQ(Read("proj", "rec", "s"), large.c_str());
    EXPECT_NE(DiskBytes("proj.tjq").find("old"), std::string::npos) << "the old file is intact";

    ASSERT_NE(_vl_ld_34("proj"), 0) << "room again: the retry saves";
    EXPECT_EQ(_vl_ld_57("proj"), 0) << "and the release happened";
    ASSERT_NE(_vl_ld_31("proj"), 0);
    EXPECT_EQ(Read("proj", "rec", "s"), large.c_str());
    EXPECT_NE(_vl_ld_27("proj", "added"), 0);
    EXPECT_NE(_vl_ld_33("proj"), 0);
}

// This program and another both load "shared" (records r1 and r2); the other changes it and
// writes back first. This program's write-back then merges record by record, or fails without
// writing when both changed the same record differently.
// The disk file's identity: a write puts a new file in place of the old one.
ino_t DiskFileIdentity(const std::string& path)
{
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(ObjectFileSaves, ReleasingAFolderTreeWritesAndLetsGoOfEveryFileBelowItOnly)
{
    for (const char* folder : {"scenario/sub", "other"})
        ASSERT_TRUE(fs::create_directories(m_folder.Path() / folder));
    for (const char* file : {"scenario/proj", "scenario/sub/proj", "other/proj"}) {
        MakeFile(file, "rec", {{"s", "old"}});
        ASSERT_NE(_vl_ld_32(file), 0);
        ASSERT_NE(_vl_ld_13(file, "rec", "s", "new"), 0);
    }
    EXPECT_NE(ftReleaseDirectory(PathOf("scenario").c_str()), 0);
    for (const char* file : {"scenario/proj", "scenario/sub/proj"}) {
        EXPECT_EQ(_vl_ld_57(file), 0) << file;
        ASSERT_NE(_vl_ld_31(file), 0) << file;
        EXPECT_EQ(Read(file, "rec", "s").str(), "new") << file;
        _vl_ld_33(file);
    }
    EXPECT_NE(_vl_ld_57("other/proj"), 0);
    EXPECT_NE(_vl_ld_34("other/proj"), 0);
    EXPECT_EQ(ftReleaseDirectory(""), 0);
}

TEST_F(ObjectFileSaves, AWriteBackRewritesTheDiskFileOnlyWhenItWouldChange)
{
    MakeFile("proj", "rec", {{"s", "old"}});
    const ino_t made = DiskFileIdentity(PathOf("proj.tjq"));
    ASSERT_NE(made, 0u);
    // Loaded for update and written back untouched: the disk file stays the same file.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_EQ(DiskFileIdentity(PathOf("proj.tjq")), made);
    EXPECT_EQ(_vl_ld_57("proj"), 0) << "released all the same";

    // A change is written.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "rec", "s", "new"), 0);
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_NE(DiskFileIdentity(PathOf("proj.tjq")), made);
    EXPECT_NE(DiskBytes("proj.tjq").find("new"), std::string::npos);

    // Untouched here but deleted on disk meanwhile: written anew from what is loaded.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_TRUE(std::filesystem::remove(PathOf("proj.tjq")));
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_NE(DiskBytes("proj.tjq").find("new"), std::string::npos);
}

// A slot written with the kind and value it holds leaves the file as it was; the same value under
// another kind, or a new slot, is a change. A slot of a missing record is refused by both families.
TEST_F(ObjectFileSaves, OnlyASlotThatWouldChangeMakesTheWriteBackRewriteTheFile)
{
    MakeFile("proj", "rec", {{"s", "1"}});
    const ino_t made = DiskFileIdentity(PathOf("proj.tjq"));
    ASSERT_NE(made, 0u);
    ASSERT_NE(_vl_ld_32("proj"), 0);
    EXPECT_NE(_vl_ld_13("proj", "rec", "s", "1"), 0);
    EXPECT_EQ(_vl_ld_13("proj", "missing", "s", "1"), 0);
    EXPECT_EQ(_vl_af3_18("proj", "missing", "s", "c", "1", 0), OBJF_NO_RECORD);
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_EQ(DiskFileIdentity(PathOf("proj.tjq")), made) << "nothing changed";

    ASSERT_NE(_vl_ld_32("proj"), 0);
    EXPECT_NE(_vl_ld_12("proj", "rec", "s", 1.0), 0);   // "1" again, now a real
    EXPECT_NE(_vl_ld_13("proj", "rec", "t", "new"), 0);
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_NE(DiskFileIdentity(PathOf("proj.tjq")), made);
    EXPECT_EQ(DiskBytes("proj.tjq"), "tjq-object-file 1\nR\trec\nS\tf\ts\t1\nS\tc\tt\tnew\nend\t1\t2\n");
}

TEST_F(ObjectFileSaves, AWriteBackMergesAnotherProgramsChangesToOtherRecords)
{
    const std::vector<RecordText> start = {{"r1", {{"a", "1"}}}, {"r2", {{"b", "2"}}}};
    auto set = [](const char* record, const char* slot, const char* value) {
        return [=] { return _vl_ld_13("shared", record, slot, value) != 0; };
    };
    auto add = [](const char* record, const char* slot, const char* value) {
        return [=] { return _vl_ld_20("shared", record) && _vl_ld_13("shared", record, slot, value); };
    };
    auto remove = [](const char* record) { return [=] { return _vl_ld_25("shared", record) != 0; }; };
    auto nothing = [] { return true; };
    auto both = [](std::function<bool()> first, std::function<bool()> second) {
        return [=] { return first() && second(); };
    };
    struct Case
    {
        const char* what;
        std::function<bool()> theirs;
        std::function<bool()> ours;
        int status;
        std::vector<RecordText> disk;
    };
    const Case cases[] = {
        {"each changed another record", set("r2", "b", "theirs"), set("r1", "a", "ours"), OBJF_OK,
         {{"r1", {{"a", "ours"}}}, {"r2", {{"b", "theirs"}}}}},
        {"each added a record", add("r3", "c", "3"), add("r4", "d", "4"), OBJF_OK,
         {{"r1", {{"a", "1"}}}, {"r2", {{"b", "2"}}}, {"r3", {{"c", "3"}}}, {"r4", {{"d", "4"}}}}},
        {"they removed a record, we changed another", remove("r2"), set("r1", "a", "ours"), OBJF_OK,
         {{"r1", {{"a", "ours"}}}}},
        {"we removed a record, they changed another", set("r1", "a", "theirs"), remove("r2"), OBJF_OK,
         {{"r1", {{"a", "theirs"}}}}},
        {"both changed one record alike", set("r1", "a", "same"), set("r1", "a", "same"), OBJF_OK,
         {{"r1", {{"a", "same"}}}, {"r2", {{"b", "2"}}}}},
        {"we added a record with an empty name", set("r2", "b", "theirs"), add("", "e", "5"), OBJF_OK,
         {{"r1", {{"a", "1"}}}, {"r2", {{"b", "theirs"}}}, {"", {{"e", "5"}}}}},
        {"we changed nothing", set("r1", "a", "theirs"), nothing, OBJF_OK,
         {{"r1", {{"a", "theirs"}}}, {"r2", {{"b", "2"}}}}},
        {"both changed one record differently", set("r1", "a", "theirs"), set("r1", "a", "ours"), OBJF_CONFLICT,
         {{"r1", {{"a", "theirs"}}}, {"r2", {{"b", "2"}}}}},
        {"we changed a record they removed", remove("r1"), set("r1", "a", "ours"), OBJF_CONFLICT,
         {{"r2", {{"b", "2"}}}}},
        {"we added a record and removed it again", set("r2", "b", "theirs"), both(add("r4", "d", "4"), remove("r4")),
         OBJF_OK, {{"r1", {{"a", "1"}}}, {"r2", {{"b", "theirs"}}}}},
        {"we removed a record and made it again", set("r2", "b", "theirs"), both(remove("r1"), add("r1", "a", "again")),
         OBJF_OK, {{"r1", {{"a", "again"}}}, {"r2", {{"b", "theirs"}}}}},
        {"both added one record alike", add("r3", "c", "3"), add("r3", "c", "3"), OBJF_OK,
         {{"r1", {{"a", "1"}}}, {"r2", {{"b", "2"}}}, {"r3", {{"c", "3"}}}}},
        {"both added one record differently", add("r3", "c", "theirs"), add("r3", "c", "ours"), OBJF_CONFLICT,
         {{"r1", {{"a", "1"}}}, {"r2", {{"b", "2"}}}, {"r3", {{"c", "theirs"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutOnDisk("shared.tjq", ObjectText(start));
        ASSERT_NE(_vl_ld_32("shared"), 0);
        ASSERT_NE(_vl_ld_32("shared"), 0);   // a second hold keeps the merged copy loaded
        ASSERT_TRUE(InAnotherProgram([&] { return _vl_ld_32("shared") && c.theirs() && _vl_ld_34("shared"); }));
        ASSERT_TRUE(c.ours());
        EXPECT_EQ(_vl_af3_4("shared"), c.status);
        EXPECT_EQ(DiskBytes("shared.tjq"), ObjectText(c.disk));
        if (c.status == OBJF_OK) {
            // The loaded copy is the merged content: written again as it is, nothing changes.
            EXPECT_NE(_vl_ld_34("shared"), 0);
            EXPECT_EQ(DiskBytes("shared.tjq"), ObjectText(c.disk));
        } else {
            // The conflicting record took their version, so nothing is left pending: the next
            // write succeeds and keeps the disk as it is.
            EXPECT_NE(_vl_ld_57("shared"), 0) << "still loaded";
            EXPECT_EQ(_vl_af3_4("shared"), OBJF_OK);
            EXPECT_EQ(DiskBytes("shared.tjq"), ObjectText(c.disk));
            EXPECT_NE(ftClearFile("shared"), 0);
        }
    }
}

// After a conflict the commit names the record; later commits are not stuck on it: a change to
// another record is merged, and a second conflict on the same record is named again.
TEST_F(ObjectFileSaves, ACommitAfterAConflictMergesAndAnotherConflictIsNamedAgain)
{
    PutOnDisk("shared.tjq", ObjectText({{"r1", {{"a", "1"}}}, {"r2", {{"b", "2"}}}}));
    ASSERT_NE(_vl_ld_32("shared"), 0);
    ASSERT_TRUE(InAnotherProgram([] { return _vl_ld_32("shared") && _vl_ld_13("shared", "r1", "a", "theirs") && _vl_ld_34("shared"); }));
    ASSERT_NE(_vl_ld_13("shared", "r1", "a", "ours"), 0);
    EXPECT_EQ(l_obj_commit(), 0);
    EXPECT_NE(l_obj_write_failure().find("record \"r1\" had been changed by another program"), std::string::npos)
        << l_obj_write_failure();
    EXPECT_NE(l_obj_write_failure().find("shared.tjq"), std::string::npos) << l_obj_write_failure();
    EXPECT_EQ(Read("shared", "r1", "a"), "theirs");

    ASSERT_NE(_vl_ld_13("shared", "r2", "b", "ours"), 0);
    EXPECT_EQ(l_obj_commit(), 1);
    EXPECT_EQ(l_obj_write_failure(), "");
    EXPECT_EQ(DiskBytes("shared.tjq"), ObjectText({{"r1", {{"a", "theirs"}}}, {"r2", {{"b", "ours"}}}}));

    ASSERT_TRUE(InAnotherProgram([] { return _vl_ld_32("shared") && _vl_ld_13("shared", "r1", "a", "again") && _vl_ld_34("shared"); }));
    ASSERT_NE(_vl_ld_13("shared", "r1", "a", "mine"), 0);
    EXPECT_EQ(l_obj_commit(), 0);
    EXPECT_NE(l_obj_write_failure().find("record \"r1\""), std::string::npos) << l_obj_write_failure();
    EXPECT_EQ(l_obj_commit(), 1) << "nothing left pending";
    EXPECT_NE(DiskBytes("shared.tjq").find("again"), std::string::npos);
    EXPECT_NE(ftClearFile("shared"), 0);
}

// Scratch files too: they are not flushed to disk, but still written under the folder's lock
// and put in place in one step, so neither program loses the other's writes.
TEST_F(ObjectFileSaves, TwoProgramsWritingAtOnceKeepEveryWrite)
{
    for (const bool scratch : {false, true}) {
        SCOPED_TRACE(scratch ? "scratch" : "flushed");
        MakeFile("shared", "start", {});
        constexpr int kWrites = 40;
        auto writeMany = [scratch](const char* record) {
            for (int i = 0; i < kWrites; ++i) {
                const std::string slot = "slot " + std::to_string(i);
                if (!_vl_ld_32("shared") || (scratch && !lo_mark_scratch("shared")) || !_vl_ld_20("shared", record)
                    || !_vl_ld_13("shared", record, slot.c_str(), "v") || !_vl_ld_34("shared"))
                    return false;
            }
            return true;
        };
        const pid_t child = StartChild([&] { return writeMany("child"); });
        ASSERT_GT(child, 0);
        const bool parentWrote = writeMany("parent");
        ASSERT_TRUE(ChildSucceeded(child));
        ASSERT_TRUE(parentWrote);

        ASSERT_NE(_vl_ld_31("shared"), 0);
        for (const char* record : {"child", "parent"}) {
            std::unique_ptr<CStrList> slots(lo_load_list2("shared", record));
            EXPECT_EQ(slots ? slots->GetCount() : 0, kWrites) << record;
        }
        EXPECT_NE(_vl_ld_33("shared"), 0);
    }
}

// A bare name keeps leading to the file it was loaded as after the current folder changed, as
// long as no file of that name was loaded from another folder; then the current folder decides.
TEST_F(ObjectFileSaves, BareNamesLoadedFromTwoFoldersFollowTheCurrentFolder)
{
    MakeFile("proj", "rec", {{"s", "first"}});
    const fs::path first = m_folder.Path();
    const fs::path second = first / "second";
    fs::create_directory(second);
    ASSERT_NE(_vl_ld_31("proj"), 0);
    fs::current_path(second);
    EXPECT_EQ(_vl_ld_57("proj"), 0) << "asks about the file of the current folder";
    EXPECT_EQ(Read("proj", "rec", "s"), "first") << "the loaded file, reached by the name it was loaded by";

    MakeFile("proj", "rec", {{"s", "second"}});
    ASSERT_NE(_vl_ld_31("proj"), 0);
    EXPECT_EQ(Read("proj", "rec", "s"), "second");
    fs::current_path(first);
    EXPECT_EQ(Read("proj", "rec", "s"), "first");
    EXPECT_NE(_vl_ld_33("proj"), 0);
    fs::current_path(second);
    EXPECT_EQ(Read("proj", "rec", "s"), "second");
    EXPECT_NE(_vl_ld_33("proj"), 0);
    fs::current_path(first);
    EXPECT_EQ(Read("proj", "rec", "s"), "<none>") << "both released";
}

// The folder asked about is that of the file the slot calls reach by the name, whatever the
// current folder now is, and is compared in its normal form.
TEST_F(ObjectFileSaves, LoadedInFolderAnswersForTheFileTheNameReaches)
{
    MakeFile("proj", "rec", {{"s", "first"}});
    const std::string first = fs::current_path().string();
    const std::string second = first + "/second";
    fs::create_directory(second);
    EXPECT_EQ(lo_loaded_in_folder("proj", first.c_str()), 0) << "not loaded";
    ASSERT_NE(_vl_ld_31("proj"), 0);
    EXPECT_NE(lo_loaded_in_folder("proj", first.c_str()), 0);
    EXPECT_NE(lo_loaded_in_folder("proj", (second + "/../").c_str()), 0) << "the same folder spelled otherwise";
    EXPECT_EQ(lo_loaded_in_folder("proj", second.c_str()), 0);

    fs::current_path(second);
    EXPECT_NE(lo_loaded_in_folder("proj", first.c_str()), 0) << "the file loaded by that name";
    MakeFile("proj", "rec", {{"s", "second"}});
    ASSERT_NE(_vl_ld_31("proj"), 0);
    EXPECT_NE(lo_loaded_in_folder("proj", second.c_str()), 0) << "loaded from two folders: the current one decides";
    EXPECT_EQ(lo_loaded_in_folder("proj", first.c_str()), 0);
    EXPECT_NE(_vl_ld_33("proj"), 0);
    fs::current_path(first);
    EXPECT_NE(_vl_ld_33("proj"), 0);
    EXPECT_EQ(lo_loaded_in_folder("proj", first.c_str()), 0) << "released";
}


// The names in the folder that start with the file's name: the file itself and any temporary
// file a write left behind.
std::vector<std::string> DiskTraces(const fs::path& folder, const std::string& name)
{
    std::vector<std::string> traces;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(name))
            traces.push_back(entry.path().filename().string());
    return traces;
}

// A file made by ftCreateUnwritten reaches the disk whole with its save, and not before: until
// then the disk holds what it held (nothing, or the file the save replaces).
TEST_F(ObjectFileSaves, AnUnwrittenCreateReachesTheDiskOnlyWithItsSave)
{
    const std::string drawing = ObjectText({{"box", {{"at", "1,2,0"}}}});
    const std::string old = ObjectText({{"old", {{"s", "1"}}}});
    struct Case
    {
        const char* what;
        const std::string* before;   // null: no file
        int (*save)(const char*);
    };
    for (const Case& c : {Case{"a new file, written back", nullptr, &_vl_af3_4},
                          Case{"a file on disk replaced", &old, &_vl_af3_4},
                          Case{"a new file released without write-back", nullptr, &_vl_af3_5}}) {
        SCOPED_TRACE(c.what);
        if (c.before)
            PutOnDisk("made.tjq", *c.before);
        const std::string before = c.before ? *c.before : "<missing>";
        ASSERT_EQ(ftCreateUnwritten("made"), OBJF_OK);
        EXPECT_EQ(ftCreateUnwritten("made"), OBJF_IN_USE);
        ASSERT_NE(_vl_ld_20("made", "box"), 0);
        ASSERT_NE(_vl_ld_13("made", "box", "at", "1,2,0"), 0);
        EXPECT_EQ(DiskBytes("made.tjq"), before);
        EXPECT_EQ(c.save("made"), OBJF_OK);
        EXPECT_EQ(DiskBytes("made.tjq"), drawing);
        EXPECT_EQ(_vl_ld_57("made"), 0) << "released";
        ASSERT_TRUE(fs::remove(PathOf("made.tjq")));
    }
}

TEST_F(ObjectFileSaves, AFailedSaveOfAnUnwrittenCreateLeavesNoFileAndSaysWhy)
{
    const std::string large(20000, 'x');
    ASSERT_EQ(ftCreateUnwritten("made"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("made", "box"), 0);
    ASSERT_NE(_vl_ld_13("made", "box", "at", large.c_str()), 0);
    {
        FileSizeLimit diskFull(4096);
        EXPECT_EQ(_vl_af3_4("made"), OBJF_WRITE_FAILED);
    }
    EXPECT_EQ(DiskTraces(m_folder.Path(), "made"), std::vector<std::string>{}) << "no file, no temporary file";
    EXPECT_NE(l_obj_write_failure().find("made.tjq"), std::string::npos) << l_obj_write_failure();
    EXPECT_EQ(l_obj_write_failure_code(), EFBIG);

    ASSERT_NE(_vl_ld_57("made"), 0) << "kept loaded for a retry";
    EXPECT_EQ(_vl_af3_4("made"), OBJF_OK);
    EXPECT_EQ(DiskBytes("made.tjq"), ObjectText({{"box", {{"at", large}}}}));
}

// Another program makes the file between this one's create and its save: the save keeps the
// other program's records, and where both made one record differently it writes nothing.
TEST_F(ObjectFileSaves, AFileAnotherProgramMadeBeforeTheSaveIsNotOverwritten)
{
    struct Case
    {
        const char* what;
        const char* theirRecord;
        int status;
        std::vector<RecordText> disk;
    };
    for (const Case& c : {Case{"another record", "theirs", OBJF_OK, {{"theirs", {{"at", "9"}}}, {"box", {{"at", "1"}}}}},
                          Case{"the same record", "box", OBJF_CONFLICT, {{"box", {{"at", "9"}}}}}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ftCreateUnwritten("shared"), OBJF_OK);
        ASSERT_NE(_vl_ld_20("shared", "box"), 0);
        ASSERT_NE(_vl_ld_13("shared", "box", "at", "1"), 0);
        ASSERT_TRUE(InAnotherProgram([&] {
            return _vl_af3_11("shared") == OBJF_OK && _vl_ld_20("shared", c.theirRecord) &&
                   _vl_ld_13("shared", c.theirRecord, "at", "9") && _vl_af3_4("shared") == OBJF_OK;
        }));
        EXPECT_EQ(_vl_af3_4("shared"), c.status);
        EXPECT_EQ(DiskBytes("shared.tjq"), ObjectText(c.disk));
        if (c.status != OBJF_OK) {
            EXPECT_NE(l_obj_write_failure().find("record \"box\""), std::string::npos) << l_obj_write_failure();
        }
        ftClearFile("shared");
        ASSERT_TRUE(fs::remove(PathOf("shared.tjq")));
    }
}

} // namespace
