/*
 * Exercises disk files in a temporary folder, and memory files over buffers that are either their
 * own or lent by the caller. Failures are checked in two forms: an Open that is handed a
 * CFileException returns FALSE and fills it in, while the constructor and the other operations
 * throw. ReadAll serves both groups because CMemFile can be passed as a CFile, and it moves the
 * file position as a side effect.
 */
#include "platform/cfile.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, and the CFile locals of a test body are
// destroyed before m_dir is.
class FileTest : public ::testing::Test
{
protected:
    std::string PathOf(const char* name) const { return m_dir.Path(name); }

    UniqueTempFolder m_dir{"velmar-cfile"};
};

// Sizes the string from the file length, rewinds, then trims it to the count Read returned, so a
// short read gives a shorter string instead of trailing zeros. The position is left after the last
// byte read.
std::string ReadAll(CFile& file)
{
    std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    return text;
}

TEST_F(FileTest, OpeningAMissingFileFails)
{
    const std::string path = PathOf("missing.dat");
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, path.c_str());
    EXPECT_NE(CString(error.what()).Find(path.c_str()), -1);   // the message names the file
    EXPECT_FALSE(file.IsOpen());

    // Starting from none makes the check below fail as well when the constructor does not throw.
    int cause = CFileException::none;
    try {
        CFile opened(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    } catch (const CFileException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);

    // modeCreate makes the file but not its parent folders, so the cause is the same as for a
    // missing file.
    EXPECT_FALSE(file.Open(PathOf("no/such/folder.dat").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // The path exists but is a folder, hence accessDenied and not fileNotFound.
    EXPECT_FALSE(file.Open(m_dir.Root().c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}

TEST_F(FileTest, WriteSeekReadAndLength)
{
    const std::string path = PathOf("plant.Design.dat");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    // Six bytes were written, so two back from 6 is 4. Writing "XY" there replaces "ef" and leaves
    // "abcdXY", still six bytes long.
    EXPECT_EQ(file.Seek(-2, CFile::current), 4u);
    file.Write("XY", 2);
    EXPECT_EQ(file.Seek(1, CFile::begin), 1u);
    char two[2] = {};
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "bc");
    EXPECT_EQ(file.SeekToEnd(), 6u);
    EXPECT_EQ(file.Read(two, 2), 0u);   // at the end: nothing, no error
    // Cuts "abcdXY" to "abc". The position was at 6, beyond the new end, which does not matter to
    // ReadAll because it rewinds first.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(ReadAll(file), "abc");
    EXPECT_THROW(file.Seek(-10, CFile::begin), CFileException);

    EXPECT_EQ(file.GetFilePath(), path.c_str());
    EXPECT_EQ(file.GetFileName(), "plant.Design.dat");
    // Only the last extension is dropped; the earlier dot belongs to the title.
    EXPECT_EQ(file.GetFileTitle(), "plant.Design");
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // A closed file throws, which keeps it distinct from the end of a file, where Read returns 0.
    EXPECT_THROW(file.Read(two, 1), CFileException);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    const std::string path = PathOf("keep.txt");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("old", 3);
    }
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(ReadAll(file), "old");
    }
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 0u);
        file.Write("new", 3);
    }
    // Truncation does not depend on write access: "new" is gone although this open asks only to
    // read.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeRead);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(FileTest, ExclusiveShareModeKeepsOthersOut)
{
    const std::string path = PathOf("locked.dat");
    CFile owner(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    CFile other;
    CFileException error;
    EXPECT_FALSE(other.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    // The exclusive holder turns away an opener that asks for shareDenyWrite, but not one that
    // asks for shareDenyNone.
    EXPECT_TRUE(other.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
    owner.Close();
    CFile reader;
    EXPECT_TRUE(reader.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
}

// A create that the holder's lock refuses must leave the holder's content alone.
TEST_F(FileTest, RefusedCreateDoesNotTruncateALockedFile)
{
    const std::string path = PathOf("held.dat");
    CFile owner(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    owner.Write("precious", 8);
    CFile other;
    CFileException error;
    // The lock has to be tested before the file is cut to zero length. An open that truncated
    // first could report the same violation, yet the owner would then read back an empty string.
    EXPECT_FALSE(other.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(ReadAll(owner), "precious");
}

TEST_F(FileTest, RemoveAndRename)
{
    const std::string from = PathOf("a.dat");
    const std::string to = PathOf("b.dat");
    { CFile file(from.c_str(), CFile::modeCreate | CFile::modeWrite); }
    CFile::Rename(from.c_str(), to.c_str());
    EXPECT_FALSE(fs::exists(from));
    // Remove throws for a missing file, so getting past this line also shows that Rename produced
    // the new name.
    CFile::Remove(to.c_str());
    EXPECT_FALSE(fs::exists(to));

    int cause = CFileException::none;
    try {
        CFile::Remove(to.c_str());
    } catch (const CFileException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
    EXPECT_THROW(CFile::Rename(to.c_str(), from.c_str()), CFileException);
}

TEST(MemFile, GrowsAndDetachesItsBuffer)
{
    // The text is 41 bytes against a grow size of 4, so a single Write has to enlarge the buffer
    // by many steps.
    CMemFile file(4);
    const std::string text = "a memory file that outgrows several steps";
    file.Write(text.data(), static_cast<UINT>(text.size()));
    EXPECT_EQ(file.GetLength(), text.size());
    EXPECT_EQ(ReadAll(file), text);

    // The end is at 41, so the position becomes 43 and the one byte written there makes the length
    // 44, which is 41 + 3.
    file.Seek(2, CFile::end);   // a write past the end leaves zeros in the gap
    file.Write("!", 1);
    EXPECT_EQ(file.GetLength(), text.size() + 3);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);

    // The length must be taken before Detach, which resets it to 0.
    const auto length = static_cast<std::size_t>(file.GetLength());
    // Detach hands the buffer to the caller, who releases it with std::free.
    BYTE* data = file.Detach();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), text + std::string(2, '\0') + "!");
    std::free(data);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFile, AttachedBuffers)
{
    BYTE fixed[4] = {1, 2, 3, 4};
    // Without a grow size the attached bytes count as file content, so the length is 4 from the
    // start.
    CMemFile reader(fixed, sizeof fixed);
    EXPECT_EQ(reader.GetLength(), 4u);
    BYTE out[8] = {};
    EXPECT_EQ(reader.Read(out, 8), 4u);
    EXPECT_EQ(out[3], 4);
    reader.SeekToBegin();
    reader.Write("\x09", 1);   // inside the buffer: written in place
    EXPECT_EQ(fixed[0], 9);
    reader.SeekToEnd();
    EXPECT_THROW(reader.Write("x", 1), CMemoryException);   // a fixed buffer does not grow
    // Detach returns the caller's own array. It lives on the stack here and must not be freed.
    EXPECT_EQ(reader.Detach(), fixed);

    BYTE small[2] = {};
    CMemFile growing;
    // With a grow size of 16 the attached buffer is empty space to write into, so the length
    // starts at 0, not 2.
    growing.Attach(small, sizeof small, 16);
    EXPECT_EQ(growing.GetLength(), 0u);
    growing.Write("ab", 2);
    EXPECT_EQ(small[1], 'b');
    growing.Write("cd", 2);   // outgrows the caller's buffer, which stays as it was
    EXPECT_EQ(ReadAll(growing), "abcd");
    // The four bytes did not fit in the two of small, so this buffer is a separate allocation and
    // has to be freed.
    BYTE* own = growing.Detach();
    EXPECT_NE(own, small);
    std::free(own);
}

} // namespace
