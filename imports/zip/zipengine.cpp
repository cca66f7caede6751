// Building and writing archives, and listing them.
#include "imports/zip/zipengine.h"

#include "imports/zip/deflated_once.h"
#include "imports/zip/kept_archives.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

// The bytes of an archive without entries: only its end record. libzip removes an archive it
// would leave empty, so this one is written directly.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

// The inputs as they are on disk now, in archive order; nothing when one cannot be looked at.
template <class ENTRIES>
std::optional<std::vector<zipdetail::KeptEntry>> InputsNow(const ENTRIES& entries)
{
    std::vector<zipdetail::KeptEntry> inputs;
    for (const auto& entry : entries) {
        const std::optional<zipdetail::FileStamp> stamp = zipdetail::StampOf(entry.path);
        if (!stamp)
            return std::nullopt;
        inputs.push_back({entry.name, entry.path, *stamp, static_cast<std::uint64_t>(inputs.size())});
    }
    return inputs;
}

// The files to write, each taken from a kept archive where one holds it as it is now.
std::vector<platform::ZipFileToAdd> FilesToAdd(const std::vector<zipdetail::KeptEntry>& inputs,
                                               const zipdetail::KeptArchiveReader& kept)
{
    std::vector<platform::ZipFileToAdd> files;
    for (const zipdetail::KeptEntry& input : inputs) {
        platform::ZipFileToAdd file{input.name, input.path};
        if (const auto found = kept.Find(input.name, input.stamp); found.archive) {
            file.packedIn = found.archive;
            file.packedIndex = found.index;
            file.modified = static_cast<std::time_t>(input.stamp.modified / 1000000000LL);
        }
        files.push_back(std::move(file));
    }
    return files;
}

fs::path AbsoluteFolder(const std::string& folder)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), error);
    return (error ? fs::path(folder) : absolute).lexically_normal();
}

// Zip writes an archive first under "." + its name + "." + six random letters or digits, and
// libzip adds another such tag for its own work file.
constexpr std::size_t kTemporaryTagLength = 6;

bool EndsWithTemporaryTag(std::string_view name)
{
    if (name.size() <= kTemporaryTagLength || name[name.size() - kTemporaryTagLength - 1] != '.')
        return false;
    return std::all_of(name.end() - kTemporaryTagLength, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A temporary archive that a write killed midway left in the folder: never an input, or the data
// archive of a scenario would pack the half-written project archive beside it.
bool IsLeftoverTemporaryArchive(std::string_view name)
{
    if (name.size() < 2 || name.front() != '.')
        return false;
    name.remove_prefix(1);
    for (int tags = 0; tags < 2 && EndsWithTemporaryTag(name); ++tags) {
        name.remove_suffix(kTemporaryTagLength + 1);
        std::string extension = platform::ExtensionOf(std::string(name));
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".vzp" || extension == ".vzt" || extension == ".szp" || extension == ".zip")
            return true;
    }
    return false;
}

} // namespace

namespace zipdetail {

// The folders an engine looked into, each read once: a save collects a folder's files for about
// ten patterns.
class FolderListings
{
public:
    // The folder's entries, read at the first call for it (as far as it could be read).
    const std::vector<platform::FolderEntry>& Of(const fs::path& folder)
    {
        auto [found, added] = m_byFolder.try_emplace(folder.string());
        if (added)
            found->second = platform::ListFolderEntries(folder.string());
        return found->second;
    }

private:
    std::map<std::string, std::vector<platform::FolderEntry>> m_byFolder;
};

} // namespace zipdetail

namespace {

// The folder's regular files whose names match the pattern, as paths relative to the folder;
// with subfolders, those of every folder below too. Symbolic links are never followed or taken,
// nor temporary archives left over (IsLeftoverTemporaryArchive).
void CollectFiles(zipdetail::FolderListings& listings, const fs::path& folder, const std::string& namePattern,
                  bool withSubfolders, const fs::path& relative, std::vector<std::string>& found)
{
    for (const platform::FolderEntry& entry : listings.Of(folder)) {
        const bool named = platform::MatchesPattern(entry.name, namePattern) && !IsLeftoverTemporaryArchive(entry.name);
        if (named && entry.type == platform::EntryType::File)
            found.push_back((relative / entry.name).generic_string());
        else if (withSubfolders && entry.type == platform::EntryType::Folder)
            CollectFiles(listings, folder / entry.name, namePattern, true, relative / entry.name, found);
    }
}

// Whether an entry name lies in the folder (relative name, "" for the archive's own folder) or,
// with subfolders, below it, and its file name matches the pattern.
bool EntryMatches(const std::string& entryName, const std::string& folder, const std::string& namePattern,
                  bool withSubfolders)
{
    const std::size_t slash = entryName.rfind('/');
    const std::string entryFolder = slash == std::string::npos ? std::string() : entryName.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? entryName : entryName.substr(slash + 1);
    const bool inFolder = entryFolder == folder ||
                          (withSubfolders && (folder.empty() || entryFolder.rfind(folder + "/", 0) == 0));
    return inFolder && platform::MatchesPattern(fileName, namePattern);
}

} // namespace

CvlZipEngine::CvlZipEngine(const char* archivePath, int mode)
    : m_archivePath(platform::NativePath(archivePath)), m_mode(mode)
{
}

CvlZipEngine::~CvlZipEngine() = default;

bool CvlZipEngine::IsWriting() const
{
    return m_mode == kWriteProjectArchive || m_mode == kWriteDataArchive;
}

bool CvlZipEngine::IsReading() const
{
    return m_mode == kList || m_mode == kReadProjectArchive || m_mode == kReadDataArchive;
}

int CvlZipEngine::Fail(const CString& reason)
{
    m_error = reason;
    return 0;
}

const fs::path& CvlZipEngine::ArchiveFolder()
{
    if (m_archiveFolder.empty())
        m_archiveFolder = AbsoluteFolder(platform::FolderOf(m_archivePath.str()));
    return m_archiveFolder;
}

bool CvlZipEngine::PlaceOfPatternFolder(const std::string& patternFolder, fs::path& absolute, std::string& relative)
{
    // A pattern of the archive's own folder, named as the archive's path names it: what a save's
    // patterns are, each worked out as the archive's folder was.
    if (patternFolder == platform::FolderOf(m_archivePath.str())) {
        absolute = ArchiveFolder();
        relative.clear();
        return true;
    }
    absolute = AbsoluteFolder(patternFolder);
    const fs::path rel = absolute.lexically_relative(ArchiveFolder());
    const std::string text = rel.generic_string();
    if (rel.empty() || text == ".." || text.rfind("../", 0) == 0)
        return false;
    relative = text == "." ? std::string() : text;
    return true;
}

int CvlZipEngine::AddFile(const char* pattern, int flag)
{
    if (!IsWriting())
        return Fail("the archive is not open for writing");
    const std::string native = platform::NativePath(pattern);
    fs::path folder;
    std::string relative;
    if (native.empty() || !PlaceOfPatternFolder(platform::FolderOf(native), folder, relative))
        return Fail(CString("the files of '") + native.c_str() + "' lie outside the archive's folder");
    std::vector<std::string> found;
    if (!m_listings)
        m_listings = std::make_unique<zipdetail::FolderListings>();
    CollectFiles(*m_listings, folder, platform::FileNameOf(native), flag == kWithSubfolders, fs::path(relative), found);
    std::sort(found.begin(), found.end());
    std::unordered_set<std::string> present;
    for (const Entry& entry : m_entries)
        present.insert(entry.name);
    for (const std::string& name : found) {
        if (present.insert(name).second)
            m_entries.push_back({name, (ArchiveFolder() / name).string()});
    }
    m_error.Empty();
    return 1;
}

int CvlZipEngine::DeleteFileA(const char* pattern, int flag)
{
    if (!IsWriting())
        return Fail("the archive is not open for writing");
    const std::string native = platform::NativePath(pattern);
    fs::path folder;
    std::string relative;
    if (native.empty() || !PlaceOfPatternFolder(platform::FolderOf(native), folder, relative))
        return Fail(CString("the files of '") + native.c_str() + "' lie outside the archive's folder");
    const std::string namePattern = platform::FileNameOf(native);
    std::erase_if(m_entries, [&](const Entry& entry) {
        return EntryMatches(entry.name, relative, namePattern, flag == kWithSubfolders);
    });
    m_error.Empty();
    return 1;
}

int CvlZipEngine::Zip()
{
    if (!IsWriting())
        return Fail("the archive is not open for writing");
    const std::string archive = m_archivePath.str();
    std::string error;
    if (m_entries.empty()) {
        if (!platform::WriteFileAtomically(archive, std::string_view(kEmptyArchive, sizeof kEmptyArchive), &error))
            return Fail(error.c_str());
        m_error.Empty();
        return 1;
    }
    const std::optional<std::vector<zipdetail::KeptEntry>> inputs = InputsNow(m_entries);
    // The same files packed for this archive a moment ago (the backup copy of a save, then its
    // store) give the same bytes: they are written again as they are.
    if (const auto packed = inputs ? zipdetail::WrittenBytesFor(archive, *inputs) : nullptr) {
        if (!platform::WriteFileAtomically(archive, *packed, &error))
            return Fail(error.c_str());
        zipdetail::KeepWrittenArchive(archive, packed, *inputs);
        m_error.Empty();
        return 1;
    }
    std::vector<platform::ZipFileToAdd> files;
    std::string bytes;
    {
        const zipdetail::KeptArchiveReader kept;
        zipdetail::DeflatedOnce deflatedOnce;
        if (inputs) {
            files = FilesToAdd(*inputs, kept);
            deflatedOnce.Share(files, *inputs);
        } else {
            for (const Entry& entry : m_entries)
                files.push_back({entry.name, entry.path});
        }
        // Built in memory and written as every file of the program is, through a temporary file
        // that is flushed and renamed over the archive: an old archive is replaced only by a
        // complete one.
        if (const CString built = platform::BuildZipArchive(files, bytes); !built.IsEmpty())
            return Fail(built);
    }
    if (!platform::WriteFileAtomically(archive, bytes, &error))
        return Fail(CString("cannot replace ") + archive.c_str() + ": " + error.c_str());
    // Kept only when no input changed while it was packed.
    if (inputs && InputsNow(m_entries) == inputs)
        zipdetail::KeepWrittenArchive(archive, std::make_shared<const std::string>(std::move(bytes)), *inputs);
    m_error.Empty();
    return 1;
}

int CvlZipEngine::GetZipFileAttributes(std::vector<CvlZipFileAttributes>& entries)
{
    entries.clear();
    if (!IsReading())
        return Fail("the archive is not open for reading");
    const platform::ZipReadArchive archive(m_archivePath.str());
    if (!archive.IsOpen())
        return Fail(archive.Error());
    for (std::int64_t i = 0; i < archive.EntryCount(); ++i) {
        const std::optional<platform::ZipEntryRecord> record = archive.Record(static_cast<std::uint64_t>(i));
        if (!record)
            return Fail(CString("the archive ") + m_archivePath + " is damaged");
        entries.push_back({record->name, record->size.value_or(0)});
    }
    m_error.Empty();
    return 1;
}
