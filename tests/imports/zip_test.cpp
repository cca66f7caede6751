// Zip archives of project folders: entry sets chosen by patterns, whole replacement of an
// archive, and extraction that refuses archives which could write outside their folder.
#include "imports/zip/entrypath.h"
#include "imports/zip/held_entries.h"
#include "imports/zip/zipengine.h"
#include "platform/atomicfile.h"
#include "platform/ziparchive.h"
#include "tests/imports/handmade_zip.h"
#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ZipTest : public ScratchFolderTest
{
protected:
    void Write(const std::string& name, const std::string& bytes)
    {
        fs::create_directories(fs::path(at(name)).parent_path());
        ASSERT_TRUE(platform::WriteFileAtomically(at(name), bytes));
    }

    std::vector<std::string> EntryNames(const std::string& archive)
    {
        CvlZipEngine engine(archive.c_str(), CvlZipEngine::kList);
        std::vector<CvlZipFileAttributes> entries;
        EXPECT_EQ(engine.GetZipFileAttributes(entries), 1) << engine.GetLastErrorText().str();
        std::vector<std::string> names;
        for (const CvlZipFileAttributes& entry : entries)
            names.push_back(entry.fileName.str());
        return names;
    }

    // Every file below the folder, relative, sorted.
    std::vector<std::string> FilesBelow(const std::string& folder)
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (!entry.is_directory())
                files.push_back(fs::relative(entry.path(), folder).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Packs the "*.tjq" and "*.dat" files of the folder "scenario" into the archive.
    void PackScenario(const std::string& archive)
    {
        CvlZipEngine engine(archive.c_str(), CvlZipEngine::kWriteProjectArchive);
        EXPECT_EQ(engine.AddFile(at("scenario/*.tjq").c_str()), 1);
        EXPECT_EQ(engine.AddFile(at("scenario/*.dat").c_str()), 1);
        EXPECT_EQ(engine.Zip(), 1) << engine.GetLastErrorText().str();
    }

    std::string HandMade(const std::string& name, const std::vector<HandMadeEntry>& entries, bool store = false)
    {
        MakeHandMadeArchive(at(name), entries, store);
        return at(name);
    }
};

TEST_F(ZipTest, PatternsChooseEntriesInOrderAndTheyComeBackIdentical)
{
    Write("scenario/proj.tjq", "project records");
    Write("scenario/COA.DAT", std::string("binary\0data\xff", 12));
    Write("scenario/b.dat", "b");
    Write("scenario/a.xls", "sheet");
    Write("scenario/notes.txt", "free text");
    Write("scenario/output/report.ccp", "costs");
    Write("scenario/output/deep/x.dat", "deep");
    Write("scenario/x.lck", "lock");
    fs::create_symlink("/etc/hostname", at("scenario/link.dat"));

    const std::string archive = at("scenario/S.szp");
    CvlZipEngine engine(archive.c_str(), CvlZipEngine::kWriteDataArchive);
    const std::string folder = at("scenario");
    EXPECT_EQ(engine.AddFile((folder + "/*.dat").c_str()), 1);
    EXPECT_EQ(engine.AddFile((folder + "/*").c_str(), CvlZipEngine::kWithSubfolders), 1);
    EXPECT_EQ(engine.DeleteFileA((folder + "/*.LCK").c_str()), 1);
    EXPECT_EQ(engine.DeleteFileA((folder + "/*.xls").c_str()), 1);
    EXPECT_EQ(engine.AddFile((folder + "\\output\\*.*").c_str(), CvlZipEngine::kWithSubfolders), 1);
    ASSERT_EQ(engine.Zip(), 1) << engine.GetLastErrorText().str();

    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"COA.DAT", "b.dat", "notes.txt", "output/deep/x.dat",
                                                              "output/report.ccp", "proj.tjq"}))
        << "pattern order, sorted by name within a pattern, no link, each file once";

    fs::create_directories(at("copy"));
    CvlZipEngine reader(archive.c_str(), CvlZipEngine::kReadDataArchive);
    ASSERT_EQ(reader.Unzip(at("copy").c_str()), 1) << reader.GetLastErrorText().str();
    EXPECT_EQ(FilesBelow(at("copy")), (std::vector<std::string>{"COA.DAT", "b.dat", "notes.txt", "output/deep/x.dat",
                                                                 "output/report.ccp", "proj.tjq"}));
    for (const std::string& name : FilesBelow(at("copy")))
        EXPECT_EQ(read("copy/" + name), read("scenario/" + name)) << name;
}

// Packing the same files twice in a row (a save's backup copy, then its store) writes the
// second archive from the first; a file changed in between must be packed anew.
TEST_F(ZipTest, ASecondPackOfTheSameFilesHoldsThemAndAChangedFileIsPackedAnew)
{
    Write("scenario/proj.tjq", "project records");
    Write("scenario/b.dat", "first");
    const std::string archive = at("scenario/S.vzp");
    const auto pack = [&] {
        PackScenario(archive);
        const std::string bytes = read("scenario/S.vzp");
        fs::remove(archive);   // moved away, as the backup copy moves it
        return bytes;
    };
    const auto unpacked = [&](const std::string& bytes, const std::string& name) {
        Write("packed.vzp", bytes);
        fs::remove_all(at("copy"));
        fs::create_directories(at("copy"));
        CvlZipEngine reader(at("packed.vzp").c_str(), CvlZipEngine::kReadProjectArchive);
        EXPECT_EQ(reader.Unzip(at("copy").c_str()), 1) << reader.GetLastErrorText().str();
        return read("copy/" + name);
    };
    const std::string first = pack();
    EXPECT_EQ(pack(), first);
    EXPECT_EQ(unpacked(first, "b.dat"), "first");

    Write("scenario/b.dat", "second");
    const std::string changed = pack();
    EXPECT_EQ(unpacked(changed, "b.dat"), "second");
    EXPECT_EQ(unpacked(changed, "proj.tjq"), "project records");
    {
        std::ofstream inPlace(at("scenario/b.dat"), std::ios::binary | std::ios::trunc);
        inPlace << "third, rewritten in place";
    }
    EXPECT_EQ(unpacked(pack(), "b.dat"), "third, rewritten in place");
}

// An archive this process wrote holds its files as they are only while neither it nor they
// changed: a store leaves out the loose copies of exactly those, and needs no flush of the
// archive it links while that is still the file written (and flushed) here.
TEST_F(ZipTest, AnArchiveHoldsItsFilesUnchangedOnlyWhileNeitherChanged)
{
    Write("scenario/proj.tjq", "project records");
    Write("scenario/b.dat", "first");
    const std::string archive = at("scenario/S.vzp");
    const auto pack = [&] { PackScenario(archive); };
    const std::vector<std::string> both = {"proj.tjq", "b.dat"};
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(archive), std::vector<std::string>{}) << "not written yet";
    EXPECT_FALSE(zipfiles::IsArchiveAsWritten(archive));
    pack();
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(archive), both);
    EXPECT_TRUE(zipfiles::IsArchiveAsWritten(archive));
    fs::rename(archive, at("moved.vzp"));   // the backup copy moves it away
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(archive), std::vector<std::string>{});
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(at("moved.vzp")), std::vector<std::string>{});
    EXPECT_FALSE(zipfiles::IsArchiveAsWritten(archive));
    EXPECT_FALSE(zipfiles::IsArchiveAsWritten(at("moved.vzp")));
    pack();   // the same files again: written from the bytes packed before
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(archive), both);
    EXPECT_TRUE(zipfiles::IsArchiveAsWritten(archive));

    Write("scenario/b.dat", "second");
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(archive), std::vector<std::string>{"proj.tjq"});
    EXPECT_TRUE(zipfiles::IsArchiveAsWritten(archive)) << "a packed file changed, the archive did not";
    pack();
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(archive), both);
    Write("scenario/S.vzp", read("scenario/S.vzp"));   // the same bytes, by another writer
    EXPECT_EQ(zipfiles::EntriesHeldUnchanged(archive), std::vector<std::string>{});
    EXPECT_FALSE(zipfiles::IsArchiveAsWritten(archive));
}

// A write killed midway leaves its temporary archive (and libzip's work file) in the folder; the
// next pack of the folder's files must not take them in, while a file that only looks alike does
// go in.
TEST_F(ZipTest, TemporaryArchivesLeftByAKilledWriteAreNeverPacked)
{
    Write("scenario/notes.txt", "kept");
    Write("scenario/.S.vzp.Ab12Cd", "half a project archive");
    Write("scenario/.S.szp.x9Y8z7.Qq1Ww2", "libzip's work file");
    Write("scenario/.S.vzp.notes", "a user's file");
    Write("scenario/.hidden.Ab12Cd", "a user's file");
    CvlZipEngine engine(at("scenario/S.szp").c_str(), CvlZipEngine::kWriteDataArchive);
    ASSERT_EQ(engine.AddFile(at("scenario/*").c_str()), 1);
    ASSERT_EQ(engine.Zip(), 1) << engine.GetLastErrorText().str();
    EXPECT_EQ(EntryNames(at("scenario/S.szp")), (std::vector<std::string>{".S.vzp.notes", ".hidden.Ab12Cd", "notes.txt"}));
}

// Packing files extracted a moment before copies the entries of files left as they were from the
// archive they came from: the new archive must still hold every file as it is now (one rewritten
// in place at the same length included) and stamp each with the file's write time, whether the
// first archive deflated or stored its entries.
// A file copied from another (the project file's backup) is deflated once for both; the archive
// is still the one each file deflated on its own makes, byte for byte, each entry with its own
// write time. A file of the same size but other bytes keeps its own.
TEST_F(ZipTest, FilesOfTheSameBytesMakeTheArchiveEachMakesAlone)
{
    std::string records;
    for (int line = 0; records.size() < 200 * 1024; ++line)
        records += "record " + std::to_string(line * 7919 % 100003) + " cost " + std::to_string(line) + "\n";
    std::string other = records;
    other.back() = '!';
    Write("scenario/proj.tjq", records);
    Write("scenario/projbk.tjq", records);
    Write("scenario/other.tjq", other);
    Write("scenario/small.dat", "small");
    fs::last_write_time(at("scenario/proj.tjq"), fs::last_write_time(at("scenario/proj.tjq")) - std::chrono::hours(30));
    fs::last_write_time(at("scenario/projbk.tjq"), fs::last_write_time(at("scenario/projbk.tjq")) - std::chrono::hours(5));

    std::vector<platform::ZipFileToAdd> alone;
    for (const char* name : {"other.tjq", "proj.tjq", "projbk.tjq", "small.dat"})
        alone.push_back({name, at(std::string("scenario/") + name)});
    std::string expected;
    ASSERT_TRUE(platform::BuildZipArchive(alone, expected).IsEmpty());

    PackScenario(at("scenario/S.vzp"));
    EXPECT_TRUE(read("scenario/S.vzp") == expected) << "the archive differs from the one of each file deflated alone";
}

TEST_F(ZipTest, RepackedExtractedFilesHoldTheirBytesAndTimesOfNow)
{
    const std::string unchanged(5000, 'u');
    const auto entryTime = [](const std::string& archive, const char* name) {
        const platform::ZipReadArchive opened(archive);
        const std::optional<std::uint64_t> index = opened.Locate(name);
        const std::optional<platform::ZipEntryRecord> record = index ? opened.Record(*index) : std::nullopt;
        return record && record->modified ? *record->modified : std::time_t{0};
    };
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored entries" : "deflated entries");
        fs::remove_all(at("copy"));
        fs::remove_all(at("again"));
        fs::create_directories(at("copy"));
        fs::create_directories(at("again"));
        std::string source;
        if (stored) {
            source = HandMade("stored.vzp", {{"unchanged.tjq", unchanged}, {"changed.tjq", "first"}}, true);
        } else {
            Write("scenario/unchanged.tjq", unchanged);
            Write("scenario/changed.tjq", "first");
            for (const char* name : {"scenario/unchanged.tjq", "scenario/changed.tjq"})
                fs::last_write_time(at(name), fs::last_write_time(at(name)) - std::chrono::hours(24 * 400));
            source = at("scenario/S.vzp");
            CvlZipEngine packer(source.c_str(), CvlZipEngine::kWriteProjectArchive);
            EXPECT_EQ(packer.AddFile(at("scenario/*.tjq").c_str()), 1);
            ASSERT_EQ(packer.Zip(), 1) << packer.GetLastErrorText().str();
        }
        CvlZipEngine extractor(source.c_str(), CvlZipEngine::kReadProjectArchive);
        ASSERT_EQ(extractor.Unzip(at("copy").c_str()), 1) << extractor.GetLastErrorText().str();
        {
            std::ofstream inPlace(at("copy/changed.tjq"), std::ios::binary | std::ios::in | std::ios::out);
            inPlace << "again";
        }

        const std::string repacked = at("copy/S.vzp");
        CvlZipEngine packer(repacked.c_str(), CvlZipEngine::kWriteProjectArchive);
        EXPECT_EQ(packer.AddFile(at("copy/*.tjq").c_str()), 1);
        ASSERT_EQ(packer.Zip(), 1) << packer.GetLastErrorText().str();
        CvlZipEngine reader(repacked.c_str(), CvlZipEngine::kReadProjectArchive);
        ASSERT_EQ(reader.Unzip(at("again").c_str()), 1) << reader.GetLastErrorText().str();
        EXPECT_EQ(read("again/unchanged.tjq"), unchanged);
        EXPECT_EQ(read("again/changed.tjq"), "again");
        const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(at("copy/unchanged.tjq")));
        EXPECT_NEAR(static_cast<double>(entryTime(repacked, "unchanged.tjq")),
                    static_cast<double>(std::chrono::system_clock::to_time_t(written)), 2.0);
    }
}

TEST_F(ZipTest, AnEmptySetWritesAnEmptyArchive)
{
    const std::string archive = at("S.vzp");
    CvlZipEngine engine(archive.c_str(), CvlZipEngine::kWriteProjectArchive);
    EXPECT_EQ(engine.AddFile(at("*.tjq").c_str()), 1);
    ASSERT_EQ(engine.Zip(), 1);
    EXPECT_TRUE(EntryNames(archive).empty());
    CvlZipEngine reader(archive.c_str(), CvlZipEngine::kReadProjectArchive);
    fs::create_directories(at("copy"));
    EXPECT_EQ(reader.Unzip(at("copy").c_str()), 1);
}

TEST_F(ZipTest, AFailedWriteKeepsTheOldArchiveWhole)
{
    Write("a.tjq", "first");
    const std::string archive = at("S.vzp");
    {
        CvlZipEngine engine(archive.c_str(), CvlZipEngine::kWriteProjectArchive);
        engine.AddFile(at("*.tjq").c_str());
        ASSERT_EQ(engine.Zip(), 1);
    }
    const std::string before = read("S.vzp");

    Write("b.tjq", "second");
    CvlZipEngine engine(archive.c_str(), CvlZipEngine::kWriteProjectArchive);
    engine.AddFile(at("*.tjq").c_str());
    fs::remove(at("b.tjq"));   // gone before the archive is written
    EXPECT_EQ(engine.Zip(), 0);
    EXPECT_FALSE(engine.GetLastErrorText().IsEmpty());
    EXPECT_EQ(read("S.vzp"), before);
    EXPECT_EQ(FilesBelow(dir), (std::vector<std::string>{"S.vzp", "a.tjq"})) << "no temporary file left";
}

TEST_F(ZipTest, FilesOutsideTheArchiveFolderAreRefused)
{
    fs::create_directories(at("scenario"));
    CvlZipEngine engine(at("scenario/S.vzp").c_str(), CvlZipEngine::kWriteProjectArchive);
    EXPECT_EQ(engine.AddFile(at("*.tjq").c_str()), 0);
    EXPECT_EQ(engine.AddFile(at("scenario/../*.tjq").c_str()), 0);
    EXPECT_EQ(engine.AddFile(at("scenario/sub/*.tjq").c_str()), 1) << "below is fine, even when missing";
    CvlZipEngine reader(at("scenario/S.vzp").c_str(), CvlZipEngine::kList);
    EXPECT_EQ(reader.AddFile(at("scenario/*").c_str()), 0) << "not open for writing";
}

TEST_F(ZipTest, BadArchivesExtractNothing)
{
    HandMade("good.zip", {{"a.tjq", "aaaa"}, {"payload.dat", "hello world, hello world"}}, true);
    const std::string goodBytes = read("good.zip");
    Write("truncated.zip", goodBytes.substr(0, goodBytes.size() - 30));
    std::string damaged = goodBytes;
    damaged[damaged.find("hello world")] = 'J';
    Write("crc.zip", damaged);
    Write("empty.zip", "");
    fs::create_directories(at("folder.zip"));

    // An absolute name inside the test's own folder, where a faulty extraction would do no harm.
    const std::string absolute = at("absolute-x");
    const struct
    {
        std::string archive;
        const char* reasonHolds;
    } cases[] = {
        {HandMade("dotdot.zip", {{"a.tjq", "a"}, {"../x", "evil"}}), "leaves the folder"},
        {HandMade("backslash.zip", {{"a.tjq", "a"}, {"sub\\..\\..\\x", "evil"}}), "leaves the folder"},
        {HandMade("absolute.zip", {{"a.tjq", "a"}, {absolute, "evil"}}), "absolute"},
        {HandMade("drive.zip", {{"C:x", "evil"}}), "absolute"},
        {HandMade("link.zip", {{"a.tjq", "a"}, {"x", "/etc/passwd", S_IFLNK}}), "symbolic link"},
        {at("truncated.zip"), "cannot be read"},
        {at("crc.zip"), "damaged"},
        {at("empty.zip"), "is empty"},
        {at("folder.zip"), "cannot be read"},
    };
    for (const auto& c : cases) {
        const std::string target = at("target");
        fs::remove_all(target);
        fs::create_directories(target);
        CvlZipEngine engine(c.archive.c_str(), CvlZipEngine::kReadProjectArchive);
        EXPECT_EQ(engine.Unzip(target.c_str()), 0) << c.archive;
        EXPECT_NE(engine.GetLastErrorText().Find(c.reasonHolds), -1)
            << c.archive << ": " << engine.GetLastErrorText().str();
        EXPECT_FALSE(fs::exists(at("x"))) << c.archive;
        EXPECT_FALSE(fs::exists(absolute)) << c.archive;
        EXPECT_FALSE(fs::exists(target + "/payload.dat")) << c.archive;
        for (const std::string& left : FilesBelow(target))
            EXPECT_EQ(left, "a.tjq") << c.archive << ": only whole files, no temporary ones";
        EXPECT_TRUE(fs::exists(c.archive)) << c.archive;
    }
}

TEST_F(ZipTest, EntriesNeverPassThroughALink)
{
    fs::create_directories(at("elsewhere"));
    fs::create_directories(at("target"));
    fs::create_directory_symlink(at("elsewhere"), at("target/output"));
    const std::string archive = HandMade("through.zip", {{"output/x.dat", "evil"}});
    CvlZipEngine engine(archive.c_str(), CvlZipEngine::kReadDataArchive);
    EXPECT_EQ(engine.Unzip(at("target").c_str()), 0);
    EXPECT_TRUE(fs::is_empty(at("elsewhere")));

    std::string reason;
    EXPECT_EQ(ZipEntryPathInside(at("target"), "output/x.dat", &reason), "");
    EXPECT_NE(reason.find("symbolic link"), std::string::npos) << reason;
    EXPECT_EQ(ZipEntryPathInside(at("target"), "sub//./y.dat", &reason), at("target") + "/sub/y.dat");
}

} // namespace
