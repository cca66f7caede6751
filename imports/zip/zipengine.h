// Zip archives of project folders: one engine serves one archive for one operation. An archive
// to write is built as a set of files chosen by patterns and then written whole; an archive to
// read is extracted into a folder or listed. Entry names are paths relative to the archive's
// folder, with "/" between folders. See README.md beside this header.
#pragma once

#include "platform/cstring.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zipdetail {
class FolderListings;
}

// One entry of an archive as listed.
struct CvlZipFileAttributes
{
    CString fileName;             // relative to the archive's folder
    std::uint64_t size = 0;       // bytes when extracted
};

class CvlZipEngine
{
public:
    // What the engine is for.
    enum Mode
    {
        kList = 0,
        kReadProjectArchive = 2,
        kReadDataArchive = 6,
        kWriteProjectArchive = 10,
        kWriteDataArchive = 14,
    };
    // Flag of AddFile and DeleteFileA: the pattern also applies in every folder below its own.
    static constexpr int kWithSubfolders = 1;

    CvlZipEngine(const char* archivePath, int mode);
    ~CvlZipEngine();
    CvlZipEngine(const CvlZipEngine&) = delete;
    CvlZipEngine& operator=(const CvlZipEngine&) = delete;

    // Writing: the regular files that a path or wildcard pattern ("folder/*.dat", '*' and '?',
    // letters without case) names join the set, sorted by entry name, after those already there;
    // a file already in the set keeps its place. Symbolic links are never taken. Files must lie in
    // the archive's folder or below it. An engine reads each folder once, at the first pattern
    // that looks into it. 1 when the pattern could be applied (also when it matched nothing).
    int AddFile(const char* pattern, int flag = 0);
    // Writing: the files of the set that the pattern names leave it; the disk is not touched.
    int DeleteFileA(const char* pattern, int flag = 0);
    // Writing: writes the archive from the set to a temporary file beside it, flushes it and
    // renames it over the archive, so an earlier archive is replaced whole or not at all.
    // Nonzero on success.
    int Zip();
    // Reading: extracts every entry into the folder, or nothing at all when any entry would
    // leave it (an absolute name, a ".." part with "/" or "\" as separator, a folder on the way
    // that is a symbolic link), is a symbolic link or another special file, or when the entries
    // need more space than the folder's file system has free. Each file is written under a
    // temporary name and renamed when it is complete and its checksum matched; the files and
    // their folders are flushed to disk together before it answers. 1 when every entry was
    // extracted; 0 otherwise, with the reason in GetLastErrorText().
    int Unzip(const char* folder);
    // Reading: the entry of this name (its whole name, letters without case) is not extracted:
    // a file of the folder's own that an archive may hold a stale copy of.
    void LeaveOut(const char* entryName);
    // Listing (any mode that reads): one record per entry, in archive order. 1 when read.
    int GetZipFileAttributes(std::vector<CvlZipFileAttributes>& entries);

    // Why the last call failed, for a message; empty after a success.
    const CString& GetLastErrorText() const { return m_error; }
    const CString& GetArchivePath() const { return m_archivePath; }

private:
    struct Entry
    {
        std::string name;   // relative to the archive's folder
        std::string path;   // on disk
    };

    bool IsWriting() const;
    bool IsReading() const;
    bool IsLeftOut(const std::string& entryName) const;
    int Fail(const CString& reason);
    // The archive's folder, absolute and normal, worked out at the first pattern.
    const std::filesystem::path& ArchiveFolder();
    // The pattern folder's absolute path and its path relative to the archive's folder ("" for
    // that folder); false when it lies outside.
    bool PlaceOfPatternFolder(const std::string& patternFolder, std::filesystem::path& absolute,
                              std::string& relative);

    CString m_archivePath;
    int m_mode;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_leftOut;
    std::unique_ptr<zipdetail::FolderListings> m_listings;
    std::filesystem::path m_archiveFolder;
    CString m_error;
};
