// Making a library file from an outside source: each import kind reads its own kind of source,
// no kind copies what does not read as that kind, and no library file is ever replaced.
#include "imports/project_model/transfer.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Checks that an import makes a library file just when the source, the import kind and the library
// code fit together, and that it leaves existing files alone. The fixture writes four sources into
// a temporary folder: a bare object file, two transfer files that carry the same object file under
// different names, and a plain file. Each import is judged by its return value and by the full
// contents of the library folder, so a stray file fails a test as surely as a missing one. The
// last test asks for the units of a source without importing it.
const std::string kBasis = "tjq-object-file 1\nR\tStandard Basis Input File\nS\tc\tTitle\tPlant\nend\t1\t1\n";

std::string TransferCarrying(const std::string& name, const std::string& bytes)
{
    // The byte count goes ahead of the content because the content has line feeds of its own; for
    // kBasis it is 70. The line feed before END is not part of the count.
    return "VELMAR-TRANSFER 1\nPROJECT\tPlant\nUNITS\tI-P\nOBJECTFILE\t" + name + "\t" + std::to_string(bytes.size()) +
           "\n" + bytes + "\nEND\t0\t0\t0\n";
}

class LibraryImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two transfers hold the same bytes; one carries them as STD and the other as DESIGN.
        // The content therefore cannot be the reason when the second is refused.
        const std::map<std::string, std::string> sources = {
            {"basis.tjq", kBasis},
            {"plant.rxt", TransferCarrying("STD", kBasis)},
            {"design.vl2", TransferCarrying("DESIGN", kBasis)},
            {"accounts.DAT", "ACCOUNTS\r\n"},
        };
        for (const auto& [name, bytes] : sources)
            ASSERT_TRUE(platform::WriteFileAtomically(Source(name), bytes));
    }
    std::string Source(const std::string& name) const { return temp.Path(name); }
    // Every file of the library folder with its bytes.
    std::map<std::string, std::string> Library() const
    {
        std::map<std::string, std::string> files;
        // A file that cannot be read is listed with "?", so it still shows up as a difference
        // instead of vanishing from the map.
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path("library")))
            files[entry.path().filename().string()] = platform::ReadWholeFile(entry.path().string()).value_or("?");
        return files;
    }

    UniqueTempFolder temp{"velmar-library-import"};
};

TEST_F(LibraryImport, EachKindMakesOnlyWhatItsSourceHolds)
{
    struct Case
    {
        const char* source;
        int kind;
        int code;
        // The file expected in the library with its bytes. Left empty, it means that the import
        // must answer 0 and leave the folder empty.
        std::map<std::string, std::string> made;
    };
    // The code, not the source, decides the extension: accounts.DAT becomes New.COA under 2220 and
    // New.DAT under 24026. The same source and kind can also fail on the code alone, as plant.rxt
    // does under 2405.
    const std::vector<Case> cases = {
        {"plant.rxt", VL_LIBRARY_IMPORT_RXT, 2205, {{"New.tjq", kBasis}}},
        {"plant.rxt", VL_LIBRARY_IMPORT_OLD_SPECS, 2205, {{"New.tjq", kBasis}}},
        {"plant.rxt", VL_LIBRARY_IMPORT_RXT, 2405, {}},
        {"design.vl2", VL_LIBRARY_IMPORT_OLD_SPECS, 2205, {}},   // a transfer without a standard basis
        {"basis.tjq", VL_LIBRARY_IMPORT_RXT, 2205, {}},          // an object file is no transfer file
        {"basis.tjq", VL_LIBRARY_IMPORT_BRINDLE, 2205, {}},
        {"basis.tjq", VL_LIBRARY_IMPORT_OBJECT_FILE, 2205, {{"New.tjq", kBasis}}},
        {"basis.tjq", VL_LIBRARY_IMPORT_TESSARY_OBJECT_FILE, 9500, {{"New.tjq", kBasis}}},
        {"basis.tjq", VL_LIBRARY_IMPORT_PLAIN_FILE, 2205, {}},   // an object-file library takes no plain file
        {"basis.tjq", VL_LIBRARY_IMPORT_OBJECT_FILE, 2220, {}},  // a plain-file library takes no object file
        {"accounts.DAT", VL_LIBRARY_IMPORT_OBJECT_FILE, 9500, {}},
        {"accounts.DAT", VL_LIBRARY_IMPORT_PLAIN_FILE, 2220, {{"New.COA", "ACCOUNTS\r\n"}}},
        {"accounts.DAT", VL_LIBRARY_IMPORT_PLAIN_FILE, 24026, {{"New.DAT", "ACCOUNTS\r\n"}}},
        {"missing.tjq", VL_LIBRARY_IMPORT_OBJECT_FILE, 2205, {}},
    };
    for (const Case& c : cases) {
        // Each row needs an empty folder. A New.tjq left by the row before would make the next
        // import refuse, since existing files are not replaced.
        std::filesystem::remove_all(temp.Path("library"));
        std::filesystem::create_directories(temp.Path("library"));
        // Passed without an extension; the import adds the one that fits the library.
        const std::string target = platform::PathJoin(temp.Path("library"), "New");
        EXPECT_EQ(vlImportExternalLibrariesFile(Source(c.source).c_str(), target.c_str(), c.kind, c.code),
                  c.made.empty() ? 0 : 1)
            << c.source << " kind " << c.kind << " code " << c.code;
        EXPECT_EQ(Library(), c.made) << c.source << " kind " << c.kind << " code " << c.code;
    }
}

TEST_F(LibraryImport, ALibraryFileIsNeverReplaced)
{
    std::filesystem::create_directories(temp.Path("library"));
    // The target below has no extension, so the import must find the clash with New.tjq after
    // adding its own. Both sources succeed in an empty folder, as the table above shows, so the
    // existing file is what stops them.
    ASSERT_TRUE(platform::WriteFileAtomically(temp.Path("library/New.tjq"), "mine"));
    const std::string target = temp.Path("library/New");
    EXPECT_EQ(vlImportExternalLibrariesFile(Source("plant.rxt").c_str(), target.c_str(), VL_LIBRARY_IMPORT_RXT, 2205), 0);
    EXPECT_EQ(vlImportExternalLibrariesFile(Source("basis.tjq").c_str(), target.c_str(), VL_LIBRARY_IMPORT_OBJECT_FILE, 2205), 0);
    EXPECT_EQ(Library(), (std::map<std::string, std::string>{{"New.tjq", "mine"}}));
}

TEST_F(LibraryImport, OnlyATransferWithAStandardBasisPassesTheUnitsCheck)
{
    CString units;
    EXPECT_EQ(GetUOMfromSrc(VL_LIBRARY_IMPORT_RXT, Source("plant.rxt").c_str(), units), 1);
    EXPECT_EQ(units.str(), "I-P");
    // The variable still holds "I-P" from the accepted call, so the first refusal proves that a
    // failed check empties it rather than leaving the old units there.
    for (const auto& [kind, source] : std::vector<std::pair<int, const char*>>{
             {VL_LIBRARY_IMPORT_OLD_SPECS, "design.vl2"},
             {VL_LIBRARY_IMPORT_RXT, "basis.tjq"},
             {VL_LIBRARY_IMPORT_BRINDLE, "plant.rxt"},
             {VL_LIBRARY_IMPORT_OBJECT_FILE, "plant.rxt"}}) {
        EXPECT_EQ(GetUOMfromSrc(kind, Source(source).c_str(), units), 0) << source << " kind " << kind;
        EXPECT_TRUE(units.IsEmpty()) << source;
    }
}

} // namespace
