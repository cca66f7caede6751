// The libzip calls of the engine, kept in one place: an archive opened for reading, and the
// writing of a new archive from files on disk.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <vector>
#include <zip.h>

namespace zipdetail {

// An archive opened for reading with its structure checked; closed with the object.
class ReadArchive
{
public:
    explicit ReadArchive(const std::string& path);
    ~ReadArchive();
    ReadArchive(const ReadArchive&) = delete;
    ReadArchive& operator=(const ReadArchive&) = delete;

    bool IsOpen() const { return m_archive != nullptr; }
    zip_t* Get() const { return m_archive; }
    zip_int64_t EntryCount() const;
    // Why it could not be opened.
    const CString& Error() const { return m_error; }

private:
    zip_t* m_archive = nullptr;
    CString m_error;
};

struct FileToAdd
{
    std::string entryName;
    std::string diskPath;
};

// Writes a new archive at path holding the files, in order, compressed. Empty on success, else
// the reason; nothing is left at path after a failure.
CString WriteArchive(const std::string& path, const std::vector<FileToAdd>& files);

} // namespace zipdetail
