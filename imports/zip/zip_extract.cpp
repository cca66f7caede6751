// Extracting archives that may come from anywhere: every entry is checked before anything is
// written, and each file appears under its name only once it is complete.
#include "imports/zip/entrypath.h"
#include "imports/zip/kept_archives.h"
#include "imports/zip/zipengine.h"

#include "platform/atomicfile.h"
#include "platform/durablenames.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textrules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;
// Extracted files are flushed in groups of this many open at once, well below any limit of open
// files per process.
constexpr std::size_t kFlushGroup = 64;

struct EntryToExtract
{
    std::uint64_t index;
    std::string name;
    std::string target;
    std::uint64_t size;
    bool isFolder;
};

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Why the entry's recorded file type cannot be extracted, or empty for a file or folder.
CString SpecialTypeReason(const platform::ZipReadArchive& archive, std::uint64_t index, const std::string& name)
{
    const mode_t type = static_cast<mode_t>(archive.RecordedFileType(index));
    if (type == 0 || type == S_IFREG || type == S_IFDIR)
        return CString();
    return CString("the entry '") + name.c_str() + (type == S_IFLNK ? "' is a symbolic link" : "' is a special file");
}

// The folder's file system's free bytes, or none when unknown.
bool EnoughSpace(const std::string& folder, std::uint64_t needed, CString& reason)
{
    const auto free = platform::FreeSpace(folder);
    if (!free || *free >= needed)
        return true;
    reason.Format("the archive needs %llu bytes and only %llu are free", static_cast<unsigned long long>(needed),
                  static_cast<unsigned long long>(*free));
    return false;
}

// Copies the entry's bytes into the writer; empty on success, else the reason.
CString CopyEntry(const platform::ZipReadArchive& archive, const EntryToExtract& entry,
                  platform::AtomicFileWriter& writer)
{
    platform::ZipEntryReader file(archive, entry.index);
    if (!file.IsOpen())
        return CString("the entry '") + entry.name.c_str() + "' cannot be read: " + archive.LastErrorText();
    std::vector<char> block(kCopyBlock);
    std::uint64_t total = 0;
    CString reason;
    for (;;) {
        const std::int64_t read = file.Read(block.data(), block.size());
        if (read < 0) {
            reason = CString("the entry '") + entry.name.c_str() + "' is damaged: " + file.ErrorText();
            break;
        }
        if (read == 0)
            break;
        total += static_cast<std::uint64_t>(read);
        if (total > entry.size) {
            reason = CString("the entry '") + entry.name.c_str() + "' is longer than the archive says";
            break;
        }
        if (!writer.Write(std::string_view(block.data(), static_cast<std::size_t>(read)))) {
            reason = CString("cannot write ") + entry.target.c_str() + ": " + std::strerror(errno);
            break;
        }
    }
    if (!file.Close() && reason.IsEmpty())
        reason = CString("the entry '") + entry.name.c_str() + "' is damaged";
    if (reason.IsEmpty() && total != entry.size)
        reason = CString("the entry '") + entry.name.c_str() + "' is shorter than the archive says";
    return reason;
}

// Writes the entry under a temporary name beside its target, renamed when complete. Its bytes and
// its folder's entries are the caller's to flush, once for all files extracted (FlushExtracted).
CString ExtractFile(const platform::ZipReadArchive& archive, const EntryToExtract& entry)
{
    std::error_code made;
    fs::create_directories(platform::FolderOf(entry.target), made);
    platform::AtomicFileWriter writer;
    std::string error;
    if (!writer.Open(entry.target, &error))
        return error.c_str();
    writer.SkipDiskFlush();
    const CString reason = CopyEntry(archive, entry, writer);
    if (!reason.IsEmpty())
        return reason;   // the writer removes its temporary file
    return writer.Commit(&error, nullptr, platform::AtomicFileWriter::FolderFlush::ByCaller) ? CString()
                                                                                           : CString(error.c_str());
}

CString CannotFlush(const std::string& path)
{
    return CString("cannot flush ") + path.c_str() + ": " + std::strerror(errno);
}

// Flushes a group of extracted files: the writing back of all of them is started first, then each
// is waited for, so that the disk takes them together and one journal commit covers them all,
// where a flush after each file waited for each in turn.
CString FlushFileGroup(const std::vector<std::string>& files, std::size_t first, std::size_t end)
{
    std::vector<int> opened;
    CString reason;
    for (std::size_t i = first; i < end; ++i) {
        const int fd = ::open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            reason = CannotFlush(files[i]);
            break;
        }
        opened.push_back(fd);
        // Only a start: where it is not supported, the wait below writes the file back itself.
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (std::size_t i = 0; i < opened.size(); ++i) {
        if (reason.IsEmpty() && ::fdatasync(opened[i]) != 0 && errno != EINVAL)
            reason = CannotFlush(files[first + i]);
        ::close(opened[i]);
    }
    return reason;
}

// Makes the extracted files durable, then their names, each folder once. The archive they came
// from is removed only after the extraction answered: a crash before leaves it to extract again,
// and by then every file is on disk.
CString FlushExtracted(const std::vector<std::string>& files, const std::set<std::string>& folders)
{
    for (std::size_t first = 0; first < files.size(); first += kFlushGroup) {
        if (CString reason = FlushFileGroup(files, first, std::min(files.size(), first + kFlushGroup));
            !reason.IsEmpty())
            return reason;
    }
    for (const std::string& folder : folders)
        if (!platform::FlushFolder(folder))
            return CString("cannot flush the folder ") + folder.c_str() + ": " + std::strerror(errno);
    return CString();
}

} // namespace

std::string ZipEntryPathInside(const std::string& folder, std::string_view entryName, std::string* reason)
{
    const auto refuse = [&](const char* why) {
        if (reason)
            *reason = "the entry '" + std::string(entryName) + "' " + why;
        return std::string();
    };
    if (entryName.empty())
        return refuse("has no name");
    if (IsSeparator(entryName[0]) ||
        (entryName.size() >= 2 && std::isalpha(static_cast<unsigned char>(entryName[0])) && entryName[1] == ':'))
        return refuse("has an absolute name");
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= entryName.size()) {
        std::size_t end = start;
        while (end < entryName.size() && !IsSeparator(entryName[end]))
            ++end;
        const std::string part(entryName.substr(start, end - start));
        if (part == "..")
            return refuse("leaves the folder");
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    if (parts.empty())
        return refuse("names no file");
    std::string path = folder;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        path += "/" + parts[i];
        if (i + 1 == parts.size())
            break;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            continue;   // made as a folder when extracted
        if (S_ISLNK(status.st_mode))
            return refuse("passes through a symbolic link");
        if (!S_ISDIR(status.st_mode))
            return refuse("passes through a file");
    }
    return path;
}

void CvlZipEngine::LeaveOut(const char* entryName)
{
    if (entryName && *entryName)
        m_leftOut.emplace_back(entryName);
}

bool CvlZipEngine::IsLeftOut(const std::string& entryName) const
{
    return std::any_of(m_leftOut.begin(), m_leftOut.end(),
                       [&entryName](const std::string& leftOut) { return platform::EqualNoCase(entryName, leftOut); });
}

int CvlZipEngine::Unzip(const char* folder)
{
    if (!IsReading() || m_mode == kList)
        return Fail("the archive is not open for extracting");
    const std::string target = platform::NativePath(folder);
    if (target.empty() || !platform::FolderExists(target))
        return Fail(CString("the folder ") + target.c_str() + " does not exist");
    // Read whole first: the bytes checked here are kept, so that packing the extracted files
    // again copies what they were extracted from.
    std::string readError;
    std::optional<std::string> read = platform::ReadWholeFile(m_archivePath.str(), &readError);
    if (!read)
        return Fail(CString("the archive ") + m_archivePath + " cannot be read: " + readError.c_str());
    // libzip takes no bytes at all for a new archive without entries; a file left empty by a
    // failed copy or write is no archive.
    if (read->empty())
        return Fail(CString("the archive ") + m_archivePath + " is empty");
    const auto bytes = std::make_shared<const std::string>(std::move(*read));
    const platform::ZipReadArchive archive(bytes, m_archivePath.str());
    if (!archive.IsOpen())
        return Fail(archive.Error());

    const std::string archiveFile = fs::absolute(m_archivePath.str()).lexically_normal().string();
    std::vector<EntryToExtract> entries;
    std::uint64_t needed = 0;
    for (std::int64_t i = 0; i < archive.EntryCount(); ++i) {
        const auto index = static_cast<std::uint64_t>(i);
        const std::optional<platform::ZipEntryRecord> record = archive.Record(index);
        if (!record || !record->size)
            return Fail(CString("the archive ") + m_archivePath + " is damaged");
        const std::string& name = record->name;
        if (IsLeftOut(name))
            continue;
        std::string why;
        const std::string path = ZipEntryPathInside(target, name, &why);
        if (path.empty())
            return Fail(why.c_str());
        const CString special = SpecialTypeReason(archive, index, name);
        if (!special.IsEmpty())
            return Fail(special);
        if (fs::absolute(path).lexically_normal().string() == archiveFile)
            return Fail(CString("the entry '") + name.c_str() + "' would replace the archive itself");
        if (*record->size > std::numeric_limits<std::uint64_t>::max() - needed)
            return Fail(CString("the archive ") + m_archivePath + " is damaged");
        needed += *record->size;
        entries.push_back({index, name, path, *record->size, IsSeparator(name.back())});
    }
    CString reason;
    if (!EnoughSpace(target, needed, reason))
        return Fail(reason);

    std::vector<zipdetail::KeptEntry> extracted;
    std::vector<std::string> written;
    std::set<std::string> extractedInto;
    for (const EntryToExtract& entry : entries) {
        if (entry.isFolder) {
            std::error_code error;
            fs::create_directories(entry.target, error);
            if (error) {
                reason = CString("cannot make the folder ") + entry.target.c_str() + ": " + error.message().c_str();
                break;
            }
            continue;
        }
        reason = ExtractFile(archive, entry);
        if (!reason.IsEmpty())
            break;
        written.push_back(entry.target);
        extractedInto.insert(platform::FolderOf(entry.target));
        if (const auto stamp = zipdetail::StampOf(entry.target))
            extracted.push_back({entry.name, entry.target, *stamp, entry.index});
    }
    // The files completed before a failure stay, on disk as those of a whole extraction are.
    const CString flushed = FlushExtracted(written, extractedInto);
    if (!reason.IsEmpty())
        return Fail(reason);
    if (!flushed.IsEmpty())
        return Fail(flushed);
    zipdetail::KeepArchive(m_archivePath.str(), bytes, std::move(extracted));
    m_error.Empty();
    return 1;
}
