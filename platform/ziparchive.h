// Zip archives on libzip, kept in one place: an archive opened for reading (from a file or from
// bytes already in memory), its entries' records and bytes, and the building of a new archive
// in memory from files on disk or from entries of archives already open.
#pragma once

#include "platform/cstring.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

namespace platform {

struct ZipFileToAdd;

// What an archive's directory records of one entry.
struct ZipEntryRecord
{
    std::string name;
    std::optional<std::uint64_t> size;             // unpacked bytes, when recorded
    std::optional<std::uint64_t> compressedSize;   // packed bytes, when recorded
    std::optional<std::time_t> modified;           // last write time, when recorded
};

// An archive opened for reading with its structure checked; closed with the object.
class ZipReadArchive
{
public:
    // How much of the archive is checked when it is opened.
    enum class Check
    {
        // The central directory against every entry's own header: an archive from disk.
        Consistency,
        // The central directory only: bytes this process built, or checked entry by entry when
        // it extracted them, and has held unchanged in memory since.
        DirectoryOnly,
    };

    explicit ZipReadArchive(const std::string& path);
    // The archive's bytes read beforehand, kept alive while it is open; path names it in errors.
    ZipReadArchive(std::shared_ptr<const std::string> bytes, const std::string& path, Check check = Check::Consistency);
    ~ZipReadArchive();
    ZipReadArchive(const ZipReadArchive&) = delete;
    ZipReadArchive& operator=(const ZipReadArchive&) = delete;

    bool IsOpen() const { return m_archive != nullptr; }
    std::int64_t EntryCount() const;
    // Why it could not be opened.
    const CString& Error() const { return m_error; }

    // The entry's record; nothing when it cannot be read or names no entry.
    std::optional<ZipEntryRecord> Record(std::uint64_t index) const;
    // The index of the entry of that exact name.
    std::optional<std::uint64_t> Locate(const std::string& name) const;
    // The file type bits (S_IFMT) a Unix maker recorded for the entry; 0 when none were recorded.
    unsigned RecordedFileType(std::uint64_t index) const;
    // The text of the archive's last fault.
    CString LastErrorText() const;

private:
    friend class ZipEntryReader;
    friend CString BuildZipArchive(const std::vector<ZipFileToAdd>& files, std::string& bytes);

    std::shared_ptr<const std::string> m_bytes;
    zip* m_archive = nullptr;
    CString m_error;
};

// One entry's bytes, unpacked and checked as they are read; closed with the object.
class ZipEntryReader
{
public:
    ZipEntryReader(const ZipReadArchive& archive, std::uint64_t index);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // False when the entry cannot be opened; the archive's LastErrorText() says why.
    bool IsOpen() const { return m_file != nullptr; }
    // Up to length bytes into buffer: how many (0 at the end), or -1 when the bytes are damaged
    // (ErrorText() says how).
    std::int64_t Read(void* buffer, std::uint64_t length);
    CString ErrorText() const;
    // Ends the reading; false when the entry proved damaged at its end (its checksum).
    bool Close();

private:
    zip_file* m_file = nullptr;
};

struct ZipFileToAdd
{
    std::string entryName;
    std::string diskPath;
    // An entry of an open archive that holds the file's bytes as they are now: its compressed
    // bytes are copied, stamped with the file's write time as a file read from disk would be.
    const ZipReadArchive* packedIn = nullptr;
    std::uint64_t packedIndex = 0;
    // The file's bytes already in memory, valid until the archive is built: deflated from there
    // instead of read from diskPath again.
    std::optional<std::string_view> inMemory = std::nullopt;
    // The file's write time, for an entry copied or deflated from memory; one read from disk
    // takes the file's own.
    std::time_t modified = 0;
};

// Builds in memory a new archive holding the files, in order, compressed, into bytes. Empty on
// success, else the reason.
CString BuildZipArchive(const std::vector<ZipFileToAdd>& files, std::string& bytes);

} // namespace platform
