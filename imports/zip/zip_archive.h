// The libzip calls of the engine, kept in one place: an archive opened for reading, and the
// building of a new archive from files on disk.
#pragma once

#include "platform/cstring.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>
#include <zip.h>

namespace zipdetail {

// An archive opened for reading with its structure checked; closed with the object.
class ReadArchive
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

    explicit ReadArchive(const std::string& path);
    // The archive's bytes read beforehand, kept alive while it is open; path names it in errors.
    ReadArchive(std::shared_ptr<const std::string> bytes, const std::string& path, Check check = Check::Consistency);
    ~ReadArchive();
    ReadArchive(const ReadArchive&) = delete;
    ReadArchive& operator=(const ReadArchive&) = delete;

    bool IsOpen() const { return m_archive != nullptr; }
    zip_t* Get() const { return m_archive; }
    zip_int64_t EntryCount() const;
    // Why it could not be opened.
    const CString& Error() const { return m_error; }

private:
    std::shared_ptr<const std::string> m_bytes;
    zip_t* m_archive = nullptr;
    CString m_error;
};

struct FileToAdd
{
    std::string entryName;
    std::string diskPath;
    // An entry of an open archive that holds the file's bytes as they are now: its compressed
    // bytes are copied, stamped with the file's write time as a file read from disk would be.
    zip_t* packedIn = nullptr;
    zip_uint64_t packedIndex = 0;
    std::time_t modified = 0;
};

// Builds in memory a new archive holding the files, in order, compressed, into bytes. Empty on
// success, else the reason.
CString BuildArchive(const std::vector<FileToAdd>& files, std::string& bytes);

} // namespace zipdetail
