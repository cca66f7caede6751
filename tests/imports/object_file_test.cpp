/*
 * Exercises the object-file store through its two call families, which share one loaded copy per
 * file: the _vl_ld_ calls answer nonzero for success, most _vl_af3_ calls an OBJF_ status. A
 * typical test makes a file and releases it, loads it for reading (_vl_ld_31) or for update
 * (_vl_ld_32), works on the copy in memory, then lets go with _vl_ld_33 or writes back and lets go
 * with _vl_ld_34. Loads and releases must pair up, since a copy stays loaded until its last hold
 * is gone. Other tests put raw bytes on disk to check the parser, or work on plain list texts.
 */
#include "tests/imports/object_file_fixture.h"

#include "test_paths.h"

#include <algorithm>
#include <fstream>

namespace {

// Reached through the build's data folder, because the fixture moves the current folder to a
// scratch one where bare names would not find it.
const std::string kGolden = std::string(VELMAR_TEST_DATA_DIR) + "/object_file/golden.tjq";

// ---- Slots, records and holds --------------------------------------------------------------

TEST_F(ObjectFileTest, WrittenSlotsReadBackInOrderAfterReleaseAndReload)
{
    // The slot names are deliberately out of alphabetical order, so a store that sorted them would
    // fail the order checks below.
    MakeFile("proj", "Area 1", {{"zeta", "1"}, {"alpha", "2"}, {"mid", "3"}});
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "Area 1", "alpha", "rewritten"), 0);   // keeps its place
    ASSERT_NE(_vl_ld_20("proj", "Area 1"), 0);                         // existing record keeps its slots
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_EQ(_vl_ld_57("proj"), 0);
    EXPECT_TRUE(fs::exists(PathOf("proj.tjq")));

    ASSERT_NE(_vl_ld_31("proj"), 0);
    EXPECT_NE(_vl_ld_57("proj"), 0);
    CString names;
    EXPECT_NE(_vl_ld_6("proj", "Area 1", names, 256), 0);
    EXPECT_EQ(names, "zeta\nalpha\nmid\n");
    ListPair all = LoadAll("proj", "Area 1");
    EXPECT_EQ(Texts(all.names.get()), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(Texts(all.values.get()), (std::vector<std::string>{"1", "rewritten", "3"}));
    // The three names with their line ends take 5 + 6 + 4 = 15 characters, so a size of 8 makes
    // the call fail where 256 let it succeed.
    EXPECT_EQ(_vl_ld_6("proj", "Area 1", names, 8), 0) << "names that do not fit the size";
    EXPECT_NE(_vl_ld_33("proj"), 0);
}

TEST_F(ObjectFileTest, MissingSlotsAnswerTheDefault)
{
    // Creating a file also leaves it loaded, so the slot calls below reach it without a load.
    ASSERT_EQ(_vl_af3_11("std"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("std", "basis"), 0);
    ASSERT_NE(_vl_ld_12("std", "basis", "version", 2.5), 0);
    // Stored as text with blanks around it; the numeric read further down must still give 42.
    ASSERT_NE(_vl_ld_13("std", "basis", "count", " 42 "), 0);

    CString text;
    // This call answers 0 alike for a missing slot, a missing record and a file that is not
    // loaded, and fills in the default each time. Only the status codes of the other family,
    // checked at the end of the test, tell the three apart.
    EXPECT_EQ(_vl_ld_10("std", "basis", "absent", text, "dflt"), 0);
    EXPECT_EQ(text, "dflt");
    EXPECT_EQ(_vl_ld_10("std", "no record", "count", text, ""), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(_vl_ld_10("never loaded", "basis", "count", text, "d"), 0);
    EXPECT_EQ(text, "d");

    // Starts at a value no check expects. After the failed read the variable must hold 0, not the
    // 42 left by the read before it, so the empty default is seen to overwrite it.
    double number = -1;
    EXPECT_NE(_vl_ld_9("std", "basis", "count", number, ""), 0);
    EXPECT_EQ(number, 42.0);
    EXPECT_EQ(_vl_ld_9("std", "basis", "absent", number, ""), 0);
    EXPECT_EQ(number, 0.0);

    CString kind;
    double real = 0;
    // The kind tells how a slot was stored: the slot written by _vl_ld_12 comes back as "f", a
    // real, and its value is delivered as a number as well as text.
    EXPECT_NE(_vl_ld_8("std", "basis", "version", text, kind, real, ""), 0);
    EXPECT_EQ(kind, "f");
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(_vl_ld_8("std", "basis", "absent", text, kind, real, "x"), 0);
    EXPECT_EQ(text, "x");

    EXPECT_EQ(_vl_af3_9("std", "basis", "absent", text), OBJF_NO_SLOT);
    EXPECT_EQ(_vl_af3_9("std", "no record", "count", text), OBJF_NO_RECORD);
    EXPECT_EQ(_vl_ld_13("std", "no record", "slot", "v"), 0) << "a slot needs its record";
    // Once the last hold is gone the same read answers that the file is not open, before any
    // question of record or slot arises.
    EXPECT_EQ(_vl_af3_5("std"), OBJF_OK);
    EXPECT_EQ(_vl_af3_9("std", "basis", "count", text), OBJF_NOT_OPEN);
}

// Past a couple of dozen slots a record finds its slots through an index; rewriting, removing
// and adding slots must keep the order and the values exactly as a small record does.
TEST_F(ObjectFileTest, LargeRecordsKeepSlotOrderThroughRewritesAndRemovals)
{
    // These two vectors are a plain model of the record, changed in step with it, so order and
    // values can be compared as a whole at the end.
    std::vector<std::string> names;
    std::vector<std::string> values;
    ASSERT_EQ(_vl_af3_11("big"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("big", "rec"), 0);
    for (int i = 0; i < 200; ++i) {
        names.push_back("slot " + std::to_string(i));
        values.push_back("value " + std::to_string(i));
        ASSERT_NE(_vl_ld_13("big", "rec", names.back().c_str(), values.back().c_str()), 0);
    }
    // The value goes first, because its position is worked out from the iterator into names, which
    // erasing the name would invalidate.
    auto forget = [&](const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        values.erase(values.begin() + (it - names.begin()));
        names.erase(it);
    };
    ASSERT_NE(_vl_ld_13("big", "rec", "slot 150", "rewritten"), 0);
    // Position and slot number still agree here since nothing has been removed yet; after the
    // removals below, index 150 would belong to another slot.
    values[150] = "rewritten";
    // First, middle and last slot: each removal shifts a different share of the slots behind it,
    // and an index that was not kept in step would then lead to the wrong slot.
    for (const char* gone : {"slot 0", "slot 100", "slot 199"}) {
        ASSERT_NE(_vl_ld_24("big", "rec", gone), 0);
        forget(gone);
    }
    EXPECT_EQ(Read("big", "rec", "slot 100"), "<none>");
    // A removed slot that is written again counts as new and goes to the end, unlike a rewritten
    // one, which keeps its place. The record now holds 200 - 3 + 1 = 198 slots.
    ASSERT_NE(_vl_ld_13("big", "rec", "slot 100", "back at the end"), 0);
    names.push_back("slot 100");
    values.push_back("back at the end");
    EXPECT_EQ(Read("big", "rec", "slot 199"), "<none>");
    // The last slot before the removed "slot 199" has moved up two places, so finding it by name
    // shows that lookups follow the shift.
    EXPECT_EQ(Read("big", "rec", "slot 198"), "value 198");

    for (int pass = 0; pass < 2; ++pass) {   // as changed, and as read back from disk
        ListPair all = LoadAll("big", "rec");
        EXPECT_EQ(Texts(all.names.get()), names);
        EXPECT_EQ(Texts(all.values.get()), values);
        // Writing back releases the copy, so the load after it has to read the disk. The second
        // pass leaves one more load behind, which the release after the loop balances.
        ASSERT_NE(_vl_ld_34("big"), 0);
        ASSERT_NE(_vl_ld_32("big"), 0);
    }
    EXPECT_NE(_vl_ld_33("big"), 0);
}

TEST_F(ObjectFileTest, DeletingSlotsAndRecords)
{
    MakeFile("proj", "rec", {{"a", "1"}, {"b", "2"}});
    ASSERT_NE(_vl_ld_32("proj"), 0);
    EXPECT_NE(_vl_ld_24("proj", "rec", "a"), 0);
    // Removing a slot twice fails the second time, whereas removing a missing record further down
    // succeeds; callers cannot treat the two results alike.
    EXPECT_EQ(_vl_ld_24("proj", "rec", "a"), 0);
    EXPECT_EQ(_vl_af3_15("proj", "rec", "a"), OBJF_NO_SLOT);
    EXPECT_EQ(_vl_af3_15("proj", "rec", "b"), OBJF_OK);
    EXPECT_NE(_vl_ld_25("proj", "not there"), 0) << "deleting a missing record is harmless";
    EXPECT_NE(_vl_ld_25("proj", "rec"), 0);
    EXPECT_EQ(_vl_ld_27("proj", "rec"), 0);
    ASSERT_NE(_vl_ld_34("proj"), 0);
    ASSERT_NE(_vl_ld_31("proj"), 0);
    // Asked again after a write-back and a fresh load, which shows that the record is gone from
    // the disk file and not just from the copy in memory.
    EXPECT_EQ(_vl_ld_27("proj", "rec"), 0);
    _vl_ld_33("proj");
}

TEST_F(ObjectFileTest, BothCallFamiliesShareOneLoadedFile)
{
    ASSERT_EQ(_vl_af3_11("adm"), OBJF_OK);
    EXPECT_EQ(_vl_af3_32("adm", "users"), 0);
    ASSERT_EQ(_vl_af3_12("adm", "users"), OBJF_OK);
    EXPECT_NE(_vl_af3_32("adm", "users"), 0);
    ASSERT_EQ(_vl_af3_18("adm", "users", "ann", "c", "secret"), OBJF_OK);
    // The kind is left empty as well, and the slot is stored as "c", which the read after the
    // reload confirms.
    ASSERT_EQ(_vl_af3_18("adm", "", "bob", "", "pw"), OBJF_OK) << "no record name: the selected one";
    EXPECT_EQ(Read("adm", "users", "ann"), "secret") << "the other family sees the change at once";
    ASSERT_NE(_vl_ld_34("adm"), 0) << "created by one family, released by the other";

    ASSERT_EQ(_vl_af3_3("adm"), OBJF_OK);
    CString text, kind;
    EXPECT_EQ(_vl_af3_9("adm", "users", "bob", text, &kind), OBJF_OK);
    EXPECT_EQ(text, "pw");
    EXPECT_EQ(kind, "c");
    // This listing joins name and value with a tab: "ann\tsecret\n" is 11 characters and
    // "bob\tpw\n" is 7. The 18 together fit 6144 but not 5, which gives its own status rather than
    // a cut text.
    EXPECT_EQ(_vl_af3_6("adm", "users", text, 6144), OBJF_OK);
    EXPECT_EQ(text, "ann\tsecret\nbob\tpw\n");
    EXPECT_EQ(_vl_af3_6("adm", "users", text, 5), OBJF_TOO_LONG);
    EXPECT_NE(_vl_ld_33("adm"), 0);
}

TEST_F(ObjectFileTest, FileNamesFoldCaseButRecordAndSlotNamesDoNot)
{
    // Made as PROJ, then loaded, queried and released under four other spellings of the name; all
    // must lead to one copy, or the last check would find it still loaded.
    MakeFile("PROJ", "Rec", {{"Slot", "upper"}});
    ASSERT_NE(_vl_ld_32("proj"), 0);
    EXPECT_NE(_vl_ld_57("Proj"), 0);
    EXPECT_EQ(Read("pRoJ", "Rec", "Slot"), "upper");
    EXPECT_EQ(Read("proj", "rec", "Slot"), "<none>");
    EXPECT_EQ(Read("proj", "Rec", "slot"), "<none>");
    EXPECT_NE(_vl_ld_33("PROJ"), 0);
    EXPECT_EQ(_vl_ld_57("proj"), 0);

    // A file on disk is found whatever the case of its name and extension; bare names are in the
    // current folder and full paths name the same file.
    fs::rename(PathOf("PROJ.tjq"), PathOf("Proj.TJQ"));
    // Loaded by full path but queried and released by bare name, so both forms must resolve to the
    // same loaded file.
    ASSERT_NE(_vl_ld_31(PathOf("proj").c_str()), 0);
    EXPECT_NE(_vl_ld_57("proj"), 0);
    EXPECT_NE(ffile_exists(PathOf("proj.tjq").c_str()), 0);
    EXPECT_NE(_vl_ld_33("proj"), 0);
}

TEST_F(ObjectFileTest, NamesLongerThan259CharactersFail)
{
    // One character past the limit of 259. The create call reports a bad name, while _vl_ld_31
    // answers the same 0 as for a missing file.
    std::string tooLong(260, 'n');
    EXPECT_EQ(_vl_af3_11(tooLong.c_str()), OBJF_BAD_NAME);
    EXPECT_EQ(_vl_ld_31(tooLong.c_str()), 0);
    EXPECT_EQ(_vl_af3_11(""), OBJF_BAD_NAME);
    EXPECT_EQ(_vl_ld_31("missing"), 0);
    EXPECT_EQ(_vl_af3_3("missing"), OBJF_NOT_FOUND);
    EXPECT_EQ(_vl_ld_33("missing"), 0);
}

// ---- Release, write-back, commit and reload -------------------------------------------------

TEST_F(ObjectFileTest, ReleasingAReadLoadWithoutWritingDiscardsItsChanges)
{
    // Loaded with _vl_ld_31, not for update: the change is visible in memory until the release,
    // which succeeds and drops it. The same steps after _vl_ld_32 would write it.
    MakeFile("proj", "rec", {{"s", "disk"}});
    ASSERT_NE(_vl_ld_31("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "rec", "s", "memory"), 0);
    ASSERT_NE(_vl_ld_33("proj"), 0);
    ASSERT_EQ(_vl_af3_3("proj"), OBJF_OK);
    EXPECT_EQ(Read("proj", "rec", "s"), "disk");
    EXPECT_EQ(_vl_af3_5("proj"), OBJF_OK);
}

// A file let go and loaded again, or copied after it was let go, must show what its disk file
// holds then, however the disk changed meanwhile, and never changes that were dropped unwritten.
TEST_F(ObjectFileTest, AFileLoadedAgainAfterItsLastReleaseReadsWhatTheDiskHoldsThen)
{
    // Builds the disk form of one record with one slot, so that the disk can be changed behind the
    // store's back without going through its calls.
    const auto fileHolding = [](const std::string& value) {
        return "tjq-object-file 1\nR\trec\nS\tc\ts\t" + value + "\nend\t1\t1\n";
    };
    // Loads and lets go in one step, so that no hold is left and each call has to show what a new
    // load finds.
    const auto readOnce = [this] {
        EXPECT_NE(_vl_ld_31("proj"), 0);
        const CString value = Read("proj", "rec", "s");
        EXPECT_NE(_vl_ld_33("proj"), 0);
        return value;
    };
    // The copy's file is byte for byte the disk's, as a copy read from disk writes it.
    const auto copiedOnce = [this] {
        EXPECT_NE(ffile_obj_file_copy("proj", "projbk"), 0);
        EXPECT_EQ(DiskBytes("projbk.tjq"), DiskBytes("proj.tjq"));
        EXPECT_NE(_vl_ld_31("projbk"), 0);
        const CString value = Read("projbk", "rec", "s");
        EXPECT_NE(_vl_ld_33("projbk"), 0);
        return value;
    };
    // Read, copied and read again with the disk unchanged: anything kept from an earlier load must
    // give the same answer as the file itself.
    MakeFile("proj", "rec", {{"s", "written"}});
    EXPECT_EQ(readOnce(), "written");
    EXPECT_EQ(copiedOnce(), "written");
    EXPECT_EQ(readOnce(), "written");

    // From here on the copy is checked before the read, so a fresh load cannot have brought the
    // store up to date on the copy's behalf.
    PutOnDisk("proj.tjq", fileHolding("replaced by another program"));
    EXPECT_EQ(copiedOnce(), "replaced by another program");
    EXPECT_EQ(readOnce(), "replaced by another program");
    {
        // Truncating and rewriting keeps the same file on disk, unlike the step before, which put
        // a new file in its place. Detecting only a replaced file would miss this change.
        std::ofstream inPlace(PathOf("proj.tjq"), std::ios::binary | std::ios::trunc);
        inPlace << fileHolding("rewritten in place");
    }
    EXPECT_EQ(copiedOnce(), "rewritten in place");
    EXPECT_EQ(readOnce(), "rewritten in place");

    // A change dropped with the release of a read load must not turn up in a later load or copy,
    // even if the store still has that content in memory.
    ASSERT_NE(_vl_ld_31("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "rec", "s", "dropped"), 0);
    ASSERT_NE(_vl_ld_33("proj"), 0);
    EXPECT_EQ(copiedOnce(), "rewritten in place");
    EXPECT_EQ(readOnce(), "rewritten in place");

    // Now an update load: the same plain release has to write the change, so the load, the copy
    // and the raw bytes all show it.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "rec", "s", "saved"), 0);
    ASSERT_NE(_vl_ld_33("proj"), 0);
    EXPECT_EQ(copiedOnce(), "saved");
    EXPECT_EQ(readOnce(), "saved");
    EXPECT_NE(DiskBytes("proj.tjq").find("saved"), std::string::npos);

    // The content was loaded and saved a moment ago, so a load that trusted what it remembered,
    // without looking at the disk, would still succeed here.
    ASSERT_NE(_vl_ld_26("proj"), 0);
    EXPECT_EQ(_vl_ld_31("proj"), 0) << "a deleted file does not load";
}

TEST_F(ObjectFileTest, ChangesToAnUpdateLoadSurviveTheLastRelease)
{
    // The update load comes first and the read load only adds a hold to the same copy. Whichever
    // hold goes last, the copy still counts as loaded for update, so the removed slot must reach
    // the disk with the second release and not with the first.
    MakeFile("map", "rec", {{"s", "disk"}});
    ASSERT_NE(_vl_ld_32("map"), 0);
    ASSERT_NE(_vl_ld_31("map"), 0);                 // a second hold on the same copy
    ASSERT_NE(_vl_ld_24("map", "rec", "s"), 0);
    ASSERT_NE(_vl_ld_33("map"), 0);
    EXPECT_NE(_vl_ld_57("map"), 0) << "one hold is left";
    EXPECT_NE(DiskBytes("map.tjq").find("disk"), std::string::npos) << "not written before the last release";
    ASSERT_NE(_vl_ld_33("map"), 0);
    EXPECT_EQ(_vl_ld_57("map"), 0);
    EXPECT_EQ(DiskBytes("map.tjq").find("disk"), std::string::npos);
}

TEST_F(ObjectFileTest, CommitWritesChangedFilesAndReloadReadsWhatAnotherProgramWrote)
{
    MakeFile("proj", "rec", {{"s", "old"}});
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_NE(_vl_ld_13("proj", "rec", "s", "committed"), 0);
    // Commit writes the change but keeps the file loaded, so the reload below works on a copy with
    // nothing pending and can take over the disk's version.
    EXPECT_NE(l_obj_commit(1), 0);
    EXPECT_NE(DiskBytes("proj.tjq").find("committed"), std::string::npos);

    PutOnDisk("proj.tjq", "tjq-object-file 1\nR\trec\nS\tc\ts\tfrom outside\nend\t1\t1\n");
    EXPECT_NE(l_obj_reload(), 0);
    EXPECT_EQ(Read("proj", "rec", "s"), "from outside");
    // Replaced again by as many bytes: still another version, read again.
    PutOnDisk("proj.tjq", "tjq-object-file 1\nR\trec\nS\tc\ts\tfrom beyond!\nend\t1\t1\n");
    EXPECT_NE(l_obj_reload(), 0);
    EXPECT_EQ(Read("proj", "rec", "s"), "from beyond!");
    // What the disk holds already stays as it is read.
    EXPECT_NE(l_obj_reload(), 0);
    EXPECT_EQ(Read("proj", "rec", "s"), "from beyond!");
    EXPECT_NE(_vl_ld_33("proj"), 0);
}

TEST_F(ObjectFileTest, DeletedFileLeavesDiskAndStore)
{
    MakeFile("clip", "rec", {{"s", "v"}});
    // An old part lying beside the object file: deleting has to remove it too, though it was not
    // made through the store.
    PutOnDisk("clip.d02", "old part");
    ASSERT_NE(_vl_ld_32("clip"), 0);
    ASSERT_NE(_vl_ld_13("clip", "rec", "s", "changed"), 0);
    EXPECT_NE(_vl_ld_26("clip"), 0);
    EXPECT_EQ(_vl_ld_57("clip"), 0);
    EXPECT_FALSE(fs::exists(PathOf("clip.tjq")));
    EXPECT_FALSE(fs::exists(PathOf("clip.d02")));
    // The file was changed and not written when it was deleted. A commit still holding that change
    // would bring the file back, so it must succeed with nothing to write.
    EXPECT_EQ(l_obj_commit(), 1);
    EXPECT_FALSE(fs::exists(PathOf("clip.tjq"))) << "a deleted file is not written again";
}

// A copy of a held file is of what it holds: the disk file only while it holds just that.
TEST_F(ObjectFileTest, ACopyOfAHeldFileIsOfItsLoadedContent)
{
    // The copy is released each time before the next one is made, so every call starts with projbk
    // unheld and reads the bytes just written.
    const auto copied = [this] {
        EXPECT_NE(ffile_obj_file_copy("proj", "projbk"), 0);
        EXPECT_NE(_vl_ld_31("projbk"), 0);
        const CString value = Read("projbk", "rec", "s");
        EXPECT_NE(_vl_ld_33("projbk"), 0);
        return value;
    };
    MakeFile("proj", "rec", {{"s", "written"}});
    ASSERT_NE(_vl_ld_31("proj"), 0);
    EXPECT_EQ(copied(), "written");
    EXPECT_EQ(DiskBytes("projbk.tjq"), DiskBytes("proj.tjq"));

    // The disk now differs from the held content. Copying the disk file as it stands would give
    // "other program", so the copy must be made from memory.
    PutOnDisk("proj.tjq", "tjq-object-file 1\nR\trec\nS\tc\ts\tother program\nend\t1\t1\n");
    EXPECT_EQ(copied(), "written");
    // Even a change to a read load, which its release will drop, is part of the held content and
    // goes into the copy.
    ASSERT_NE(_vl_ld_13("proj", "rec", "s", "unwritten"), 0);
    EXPECT_EQ(copied(), "unwritten");
    EXPECT_NE(_vl_ld_33("proj"), 0);
}

TEST_F(ObjectFileTest, ProcessFilesUseThePartExtension)
{
    // The name "proc" gets the extension .d01 where other names get .tjq. The calls are given the
    // bare name, and the store picks the extension.
    MakeFile("proc", "block", {{"ITEM MODEL", "PUMP"}});
    EXPECT_TRUE(fs::exists(PathOf("proc.d01")));
    EXPECT_FALSE(fs::exists(PathOf("proc.tjq")));
    EXPECT_NE(ffile_exists(PathOf("proc.D01").c_str()), 0);
    ASSERT_NE(ffile_obj_file_copy("proc", "procbk"), 0);
    ASSERT_NE(_vl_ld_31("procbk"), 0);
    EXPECT_EQ(Read("procbk", "block", "ITEM MODEL"), "PUMP");
    _vl_ld_33("procbk");
}

// ---- Slot lists ------------------------------------------------------------------------------

TEST_F(ObjectFileTest, SlotListsMoveWholeRecords)
{
    MakeFile("projinfo", "Project Information", {{"old", "gone"}, {"Units", "METRIC"}});
    ASSERT_NE(_vl_ld_32("projinfo"), 0);
    // "Units" stands in the list twice, with "IP" and then "US". The slot keeps the place of its
    // first entry and the value of its last, giving Units = US, Owner = me. The slot "old" is in
    // neither list and disappears, since the lists replace the whole record.
    CStrList names, values;
    for (const char* text : {"Units", "Owner", "Units"})
        names.AddTail(text);
    for (const char* text : {"IP", "me", "US"})
        values.AddTail(text);
    ASSERT_NE(lo_unload_list2_all("projinfo", "Project Information", &names, &values), 0);
    ListPair all = LoadAll("projinfo", "Project Information");
    EXPECT_EQ(Texts(all.names.get()), (std::vector<std::string>{"Units", "Owner"}));
    EXPECT_EQ(Texts(all.values.get()), (std::vector<std::string>{"US", "me"}));

    // Makes four names against three values; such a pair is refused. The same list passed as both
    // names and values has equal lengths and is accepted.
    names.AddTail("extra");
    EXPECT_EQ(lo_unload_list2_all("projinfo", "Project Information", &names, &values), 0) << "lists of unequal length";
    ASSERT_NE(lo_unload_list2_all("projinfo", "New Record", &names, &names), 0) << "creates the record";

    // This call takes names only: "Owner" stays and keeps its value "me", "Units" is dropped
    // because it is not listed, and "Fresh" is added.
    CStrList order;
    for (const char* text : {"Owner", "Fresh"})
        order.AddTail(text);
    ASSERT_NE(lo_unload_list2("projinfo", "Project Information", &order), 0);
    // The caller owns the returned list, hence the unique_ptr. For a missing record the call
    // returns null instead of an empty list.
    std::unique_ptr<CStrList> slots(lo_load_list2("projinfo", "Project Information"));
    EXPECT_EQ(Texts(slots.get()), (std::vector<std::string>{"Owner", "Fresh"}));
    EXPECT_EQ(Read("projinfo", "Project Information", "Owner"), "me");
    EXPECT_EQ(lo_load_list2("projinfo", "absent"), nullptr);

    // Both pointers must come back null on failure. Left as they were, they would point at the two
    // local lists, and a caller that deletes what it receives would delete those.
    CStrList* failedNames = &names;   // stands for a stale value in the caller's variable
    CStrList* failedValues = &values;
    EXPECT_EQ(lo_load_list2_all("projinfo", "absent", &failedNames, &failedValues), 0);
    EXPECT_EQ(failedNames, nullptr);
    EXPECT_EQ(failedValues, nullptr);
    _vl_ld_33("projinfo");
}

TEST_F(ObjectFileTest, RetiringARecordMergesTheObjectFileOfTheSameName)
{
    MakeFile("PUMP1", "PUMP1", {{"Type", "2 design"}});
    ASSERT_NE(_vl_ld_32("PUMP1"), 0);
    // The file gets a second record besides the one named like itself, to show that the merge
    // brings in all of its records and not just the namesake.
    ASSERT_NE(_vl_ld_20("PUMP1", "#2PUMP1"), 0);
    ASSERT_NE(_vl_ld_34("PUMP1"), 0);
    // REP_GEN holds an outdated record PUMP1. Retiring it removes that record and takes in the
    // records of the file PUMP1, so "stale" must give way to "2 design".
    MakeFile("REP_GEN", "PUMP1", {{"Type", "stale"}});

    ASSERT_EQ(_vl_af3_2("REP_GEN"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("REP_GEN", "other"), 0);
    EXPECT_EQ(_vl_af3_16("REP_GEN", "PUMP1"), OBJF_OK);
    EXPECT_EQ(Read("REP_GEN", "PUMP1", "Type"), "2 design");
    EXPECT_NE(_vl_ld_27("REP_GEN", "#2PUMP1"), 0);
    EXPECT_EQ(_vl_af3_16("REP_GEN", "other"), OBJF_OK) << "no file of that name: only removed";
    EXPECT_EQ(_vl_ld_27("REP_GEN", "other"), 0);
    EXPECT_EQ(_vl_af3_4("REP_GEN"), OBJF_OK);
}

// ---- Disk form -------------------------------------------------------------------------------

TEST_F(ObjectFileTest, ValuesRoundTripByteForByte)
{
    // Each entry holds bytes that a line-based, tab-separated form cannot store raw, or that look
    // like an escape without being one. The entry with a zero byte is given its length, 10, as the
    // literal alone would end at "nul".
    const std::string awkward[] = {
        "", "two\nlines", "crlf\r\nend\n", "quotes \"'` and \\back\\slashes\\", "tab\there",
        "\\n is not a newline", "non-ASCII: \xc3\xa9\xe2\x82\xac \xf0\x9f\x94\xa7 and a stray \xff byte",
        std::string("nul\0inside", 10), "\x01\x1f\x7f controls", "   blanks   "};
    // Lists are used instead of single slot calls because they carry strings with their length; a
    // C string argument would cut the entry at its zero byte.
    CStrList names, values;
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        // The awkward text goes into the slot name too, since names are escaped like values. The
        // empty entry gets a real name so that only its value is empty.
        names.AddTail(awkward[i].empty() ? std::string("empty") : "name " + awkward[i]);
        values.AddTail(awkward[i]);
    }
    ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
    ASSERT_NE(lo_unload_list2_all("proj", "rec\twith\ntab", &names, &values), 0);
    ASSERT_NE(_vl_ld_34("proj"), 0);
    // Kept to compare with a second write of the same content: equal bytes show that reading and
    // writing settle on one form.
    std::string firstWrite = DiskBytes("proj.tjq");

    ASSERT_NE(_vl_ld_32("proj"), 0);
    ListPair all = LoadAll("proj", "rec\twith\ntab");
    EXPECT_EQ(Texts(all.names.get()), Texts(&names));
    EXPECT_EQ(Texts(all.values.get()), Texts(&values));
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_EQ(DiskBytes("proj.tjq"), firstWrite);
}

// Fields are read and written eight bytes at a time: a byte that needs an escape is found wherever
// it falls in a field, and a byte that needs none is left as it is.
TEST_F(ObjectFileTest, SpecialBytesAnywhereInAFieldRoundTrip)
{
    // Tab, line feed, carriage return, backslash and control bytes sit beside a blank and high
    // bytes, so both kinds are tried at each position. Zero is not among them because the values
    // are passed as C strings below.
    const char bytes[] = {'\t', '\n', '\r', '\\', '\x01', '\x1f', '\x7f', ' ', '\x80', '\xff'};
    std::vector<std::pair<std::string, std::string>> slots;
    // Lengths up to 20 cover fields shorter than eight bytes, exactly eight, and two full steps
    // with a remainder of four. That makes 1 + 2 + ... + 20 = 210 positions, times 10 bytes, 2100
    // slots.
    for (std::size_t length = 1; length <= 20; ++length)
        for (std::size_t at = 0; at < length; ++at)
            for (char byte : bytes) {
                std::string value(length, 'v');
                value[at] = byte;
                // The running number in front keeps the slot names distinct, as a repeated name
                // would rewrite a slot and break the count. The value is appended so that the name
                // holds the special byte as well.
                slots.emplace_back("n" + std::to_string(slots.size()) + value, value);
            }
    ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("proj", "rec"), 0);
    for (const auto& [name, value] : slots)
        ASSERT_NE(_vl_ld_13("proj", "rec", name.c_str(), value.c_str()), 0);
    ASSERT_NE(_vl_ld_34("proj"), 0);
    const std::string firstWrite = DiskBytes("proj.tjq");

    ASSERT_NE(_vl_ld_32("proj"), 0);
    ListPair all = LoadAll("proj", "rec");
    ASSERT_NE(all.names, nullptr);
    // Stops the test if slots were lost, because the loop below uses the list's count to index the
    // vector.
    ASSERT_EQ(all.names->GetCount(), static_cast<int>(slots.size()));
    for (int i = 0; i < all.names->GetCount(); ++i) {
        EXPECT_EQ(all.names->GetAt(i).str(), slots[i].first);
        EXPECT_EQ(all.values->GetAt(i).str(), slots[i].second);
    }
    ASSERT_NE(_vl_ld_34("proj"), 0);
    EXPECT_EQ(DiskBytes("proj.tjq"), firstWrite);
}

TEST_F(ObjectFileTest, GoldenFileReadsAndWritesBackUnchanged)
{
    std::string golden = platform::ReadWholeFile(kGolden).value_or("");
    ASSERT_FALSE(golden.empty());
    PutOnDisk("gold.tjq", golden);
    ASSERT_NE(_vl_ld_32("gold"), 0);
    EXPECT_EQ(Read("gold", "Project File Information", "Display Name"), "Plant \"A\" \xe2\x80\x93 \xc3\x9c");
    // The length 19 takes in the zero byte at the end of the value, which must survive along with
    // the carriage return before it.
    EXPECT_EQ(Read("gold", "Project File Information", "cards"), std::string("line 1\nline 2\\end\r\0", 19));
    // A record without slots must be read as present; written back, it has to appear again for the
    // bytes to match.
    EXPECT_NE(_vl_ld_27("gold", "empty"), 0);
    // The file was loaded for update but not changed, so this checks that going through the store
    // leaves every byte of a known file as it was.
    ASSERT_NE(_vl_ld_34("gold"), 0);
    EXPECT_EQ(DiskBytes("gold.tjq"), golden);
}

TEST_F(ObjectFileTest, EveryTruncationOfAGoodFileFailsCleanly)
{
    std::string golden = platform::ReadWholeFile(kGolden).value_or("");
    ASSERT_FALSE(golden.empty());
    // Runs from the empty file to the file short of its last byte, so even a missing final line
    // end counts as damage. The end line with its counts is what exposes a cut between two
    // complete lines.
    for (std::size_t length = 0; length < golden.size(); ++length) {
        PutOnDisk("cut.tjq", golden.substr(0, length));
        EXPECT_EQ(_vl_ld_31("cut"), 0) << "length " << length;
        EXPECT_EQ(_vl_af3_3("cut"), OBJF_CORRUPT) << "length " << length;
    }
    // Failed loads must not leave a hold or a half-read copy behind, or this would report the file
    // as loaded.
    EXPECT_EQ(_vl_ld_57("cut"), 0);
}

// Slot lines "slot 0" to "slot count-1".
std::string ManySlots(int count)
{
    std::string lines;
    // Each line is complete, with kind "c" and value "v", so callers must add the same count to
    // their end line.
    for (int i = 0; i < count; ++i)
        lines += "S\tc\tslot " + std::to_string(i) + "\tv\n";
    return lines;
}

TEST_F(ObjectFileTest, CorruptFilesFailCleanly)
{
    const std::string header = "tjq-object-file 1\n";
    // Each text has one fault: the end line's counts fit the lines above it unless the counts are
    // what is wrong. Duplicate slots appear among 2 slots and among 41 (slots 0 to 39 plus "slot
    // 7" again), to cover both a small record and one large enough to use its index. An escaped
    // \x41 is refused since the letter needs no escape, which leaves one spelling per value.
    // Counts too large to be true must be refused, not acted on.
    const std::string cases[] = {
        "something else\nend\t0\t0\n",
        header + "S\tc\tslot\tbefore any record\nend\t0\t1\n",
        header + "R\tr\nR\tr\nend\t2\t0\n",
        header + "R\tr\nS\tc\ts\t1\nS\tc\ts\t2\nend\t1\t2\n",
        header + "R\tr\nS\tc\ts\t1\nS\tc\ts\t2\nR\tnext\nend\t2\t2\n",
        header + "R\tr\nS\tc\ts\tbad escape \\q\nend\t1\t1\n",
        header + "R\tr\nS\tc\ts\tcut escape \\x4\nend\t1\t1\n",
        header + "R\tr\nS\tc\ts\tescaped printable \\x41\nend\t1\t1\n",
        header + "R\tr\nS\tc\ts\tends in \\\nend\t1\t1\n",
        header + "R\tr\nS\t\ts\tno kind\nend\t1\t1\n",
        header + "R\tr\nS\tc\ts\ttoo\tmany\nend\t1\t1\n",
        header + "R\tr\nS\tc\ts\traw \x01 control\nend\t1\t1\n",
        header + "R\tr\nend\t2\t0\n",
        header + "R\tr\nend\t1\t-1\n",
        header + "R\tr\nend\t1\t99999999999999999999999\n",
        header + "R\tr\nend\t1000000000000\t0\n",
        header + "R\tr\n" + ManySlots(40) + "end\t4\t40\n",
        header + "end\t0\t0\nR\tafter the end\n",
        header + "R\tr\r\nend\t1\t0\n",
        header + "R\tr\n" + ManySlots(40) + "S\tc\tslot 7\tagain\nend\t1\t41\n",
    };
    for (const std::string& bytes : cases) {
        PutOnDisk("bad.tjq", bytes);
        EXPECT_EQ(_vl_ld_31("bad"), 0) << bytes;
        // _vl_ld_31 can only say that the load failed; this call shows that it failed because of
        // the content and not, say, because the file was not found.
        EXPECT_EQ(_vl_af3_2("bad"), OBJF_CORRUPT) << bytes;
    }
}

TEST_F(ObjectFileTest, ConvertingAProjectFolderMarksItUnpacked)
{
    MakeFile("proj", "rec", {{"s", "v"}});
    EXPECT_NE(ftConvertProjectDirectory(m_folder.Path().c_str()), 0);
    EXPECT_TRUE(fs::exists(PathOf("_$project.tjq")));
    ASSERT_NE(_vl_ld_31("_$project"), 0) << "the marker is itself an object file";
    _vl_ld_33("_$project");
    EXPECT_NE(ftConvertProjectDirectory(m_folder.Path().c_str()), 0) << "already converted";

    // Without the marker the folder counts as not converted, so the next call has to look at the
    // files again instead of stopping at once.
    fs::remove(PathOf("_$project.tjq"));
    // The length 14 keeps the leading zero byte. A part the reader cannot take makes the whole
    // conversion fail, and then no marker may be written, or later calls would pass the folder as
    // converted.
    PutOnDisk("old.d01", std::string("\x00\x01older layout", 14));
    EXPECT_EQ(ftConvertProjectDirectory(m_folder.Path().c_str()), 0);
    EXPECT_FALSE(fs::exists(PathOf("_$project.tjq")));
    EXPECT_EQ(ftConvertProjectDirectory(PathOf("no such folder").c_str()), 0);
}

// ---- List texts ------------------------------------------------------------------------------

TEST(ObjectFileListText, CountsTakesAndCopiesEntries)
{
    struct Case { const char* text; int count; const char* first; };
    // A line end closes an entry and opens no new one: "one" and "one\n" both hold one entry.
    // Empty entries in front or between count, so "a\n\nc\n" holds three and "\nb" two.
    const Case cases[] = {{"", 0, ""}, {"one", 1, "one"}, {"one\n", 1, "one"}, {"a\nb\nc", 3, "a"}, {"a\n\nc\n", 3, "a"},
                          {"\nb", 2, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(_vl_af3_22(c.text), c.count) << c.text;
        CString list = c.text, entry;
        int taken = 0;
        // Each call takes the first entry off the list and answers 0 once nothing is left, so the
        // number of rounds must agree with the count above.
        while (_vl_af3_24(list, entry))
            ++taken;
        EXPECT_EQ(taken, c.count) << c.text;
        // Works on the untouched text, as the loop has emptied the list. For an empty text the
        // entry must be cleared, not keep what the last round left.
        _vl_af3_25(c.text, entry);
        EXPECT_EQ(entry, c.first) << c.text;
    }
    CString first;
    // The first entry is 44 characters long. It is cut to 39, which with the closing zero fills
    // the 40, and the call still reports success.
    EXPECT_NE(_vl_af3_25("12345678901234567890123456789012345678901234\nrest", first), 0);
    EXPECT_EQ(first, "123456789012345678901234567890123456789") << "a buffer of 40 characters";
}

TEST(ObjectFileListText, RemovesNamesAndMarkedNames)
{
    CString list = "a\nb\n_$$_tmp\nb\n";
    // Removes only the first entry that matches: the "b" in second place goes and the one at the
    // end stays.
    EXPECT_NE(_vl_af3_27(list, "b"), 0);
    EXPECT_EQ(list, "a\n_$$_tmp\nb\n");
    EXPECT_EQ(_vl_af3_27(list, "zz"), 0);
    // Here the text is a prefix to match, not a whole name, so "_$$_tmp" is removed while the
    // unmarked names keep their order.
    EXPECT_EQ(_vl_af3_28(list, "_$$_"), 1);
    EXPECT_EQ(list, "a\nb\n");
}

} // namespace
