/*
 * Guards edits of a file, or of a set of five part files, with a lock file and a second copy of
 * the content. With CvlFileSafe the copy is what gets edited: Commit writes it over the file and
 * Rollback throws it away. CvlFileSafeLk turns this round: the file itself is edited while the
 * copy keeps the former content, so Commit drops the copy and Rollback restores from it. Both rely
 * on m_copyPath, empty while no copy is open, and m_hold, set while this object holds the lock.
 */
#include "imports/file_lock/filesafe.h"

#include "imports/file_lock/lockline.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/heldlock.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kDefaultLockExtension = "lck";
constexpr int kFivePartCount = 5;

std::string LockPathOf(const std::string& file, const std::string& extension)
{
    return platform::WithExtension(file, extension);
}

std::string FoldedCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Takes "d01" to "d05"; the text must already be in lower case, which FSGetFileType sees to.
bool IsFivePartExtension(const std::string& folded)
{
    return folded.size() == 3 && folded[0] == 'd' && folded[1] == '0' && folded[2] >= '1' &&
           folded[2] <= '0' + kFivePartCount;
}

std::string PartPath(const std::string& path, int part)
{
    return platform::WithExtension(path, ".d0" + std::to_string(part));
}

// Writes source's bytes over target through a temporary name; equal bytes write nothing.
bool ReplaceFileFrom(const std::string& source, const std::string& target)
{
    const std::optional<std::string> bytes = platform::ReadWholeFile(source);
    if (!bytes)
        return false;
    // A target that cannot be read compares unequal to the bytes, so a missing one goes on to be
    // written.
    if (platform::ReadWholeFile(target) == bytes)
        return true;
    // An empty folder part means a name in the current folder, so there is nothing to make.
    const std::string folder = platform::FolderOf(target);
    if (!folder.empty() && !platform::FolderExists(folder) && !platform::MakeFolders(folder))
        return false;
    return platform::WriteFileAtomically(target, *bytes);
}

// The time is left out of the comparison, so a line the same owner wrote earlier counts as mine
// too.
bool IsMine(const filelock::LockLine& line)
{
    return line.owner == filelock::LockLineOfThisProcess().owner;
}

// Content that does not parse as a lock line belongs to nobody known, so it does not count as
// mine.
bool IsStaleLockOfMine(std::string_view content, const void*)
{
    const std::optional<filelock::LockLine> line = filelock::ParseLockLine(content);
    return line && IsMine(*line);
}

bool AnyContentIsStale(std::string_view, const void*) { return true; }

} // namespace

// The extension is given without its dot: "TJQ" is an object file, while ".tjq" is refused like
// any text with a dot or slash in it.
int FSGetFileType(const char* extension)
{
    if (!extension || !*extension || std::strpbrk(extension, "./\\"))
        return FS_FILE_TYPE_NONE;
    const std::string folded = FoldedCase(extension);
    if (folded == "tjq")
        return FS_FILE_TYPE_OBJECT_FILE;
    if (IsFivePartExtension(folded))
        return FS_FILE_TYPE_FIVE_PARTS;
    return FS_FILE_TYPE_PLAIN;
}

// Only works out the paths; no lock is taken until Lock(). A null or empty lock extension gives
// the default one, and a null file gives an empty path, which CreateCopy refuses.
CvlFileSafe::CvlFileSafe(const char* file, int type, const char* lockExtension)
    : m_filePath(file ? file : ""),
      m_lockPath(LockPathOf(file ? file : "", lockExtension && *lockExtension ? lockExtension : kDefaultLockExtension)),
      m_type(type)
{
}

// A lock still held ends with the object. An open copy stays on disk, since only Commit and
// Rollback delete it.
CvlFileSafe::~CvlFileSafe() { Unlock(); }

// The lists for the file and for its copy both come from here in the same part order, so index i
// of one belongs to index i of the other.
std::vector<std::string> CvlFileSafe::FilesOf(const std::string& path) const
{
    if (m_type != FS_FILE_TYPE_FIVE_PARTS)
        return {path};
    std::vector<std::string> parts;
    for (int part = 1; part <= kFivePartCount; ++part)
        parts.push_back(PartPath(path, part));
    return parts;
}

std::optional<filelock::LockLine> CvlFileSafe::ReadLockLine() const
{
    // Read no more than one byte past a lock line, so a huge file at the lock's path costs nothing.
    std::ifstream in(m_lockPath.str(), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content(filelock::kLongestLockLine + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file shorter than the buffer puts the stream in a failed state, yet gcount still tells how
    // many bytes arrived, and those are the lock line.
    content.resize(static_cast<std::size_t>(in.gcount()));
    return filelock::ParseLockLine(content);
}

int CvlFileSafe::CreateCopy(const char* copyPath)
{
    if (!copyPath || !*copyPath || m_filePath.IsEmpty())
        return 0;
    const std::vector<std::string> sources = FilesOf(m_filePath.str());
    const std::vector<std::string> copies = FilesOf(copyPath);
    bool copiedAny = false;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!platform::FileExists(sources[i]))
            continue;   // a five-part set may lack parts
        if (!ReplaceFileFrom(sources[i], copies[i]))
            return 0;
        copiedAny = true;
    }
    // Set only after every part found was copied, so that Commit never takes a half-made set for
    // an open copy.
    if (copiedAny)
        m_copyPath = copyPath;
    return copiedAny ? 1 : 0;
}

// Stricter than CreateCopy, which is content with the parts it finds: a five-part set needs all
// five files here.
int CvlFileSafe::IsFilePathValid() const
{
    const std::vector<std::string> files = FilesOf(m_filePath.str());
    const bool present = !files.empty() &&
        std::all_of(files.begin(), files.end(), [](const std::string& f) { return platform::FileExists(f); });
    return present ? 1 : 0;
}

bool CvlFileSafe::IsLocked() const
{
    if (m_hold)
        return true;
    const platform::LockState state = platform::ProbeLockFile(m_lockPath.str());
    // An unreadable lock file counts as locked, since nothing shows that its holder has ended; one
    // that nobody holds does not.
    return state == platform::LockState::Held || state == platform::LockState::Unreadable;
}

int CvlFileSafe::IsLockedByMyUsrName() const
{
    // A lock file left behind may name this owner too, so the lock must be a live one before its
    // line is read.
    if (!IsLocked())
        return 0;
    const std::optional<filelock::LockLine> line = ReadLockLine();
    return line && IsMine(*line) ? 1 : 0;
}

bool CvlFileSafe::IsStale() const
{
    return !m_hold && platform::ProbeLockFile(m_lockPath.str()) == platform::LockState::Unheld;
}

// Unlike Lock(), which clears any lock file nobody holds, this accepts only one whose line names
// this owner. A lock this object holds is in use and is left alone.
int CvlFileSafe::RemoveStaleLockOfMine()
{
    if (m_hold)
        return 0;
    return platform::DeleteUnheldLockFile(m_lockPath.str(), filelock::kLongestLockLine, &IsStaleLockOfMine, nullptr)
               ? 1
               : 0;
}

// Reads the line whether or not the lock is held. The buffer is emptied first, so a 0 for a
// missing line or unknown entry leaves an empty string. Longer text is cut: a size of 4 takes
// three characters and the closing zero.
int CvlFileSafe::GetLockFileInfo(char* buffer, int size, int entry) const
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    const std::optional<filelock::LockLine> line = ReadLockLine();
    if (!line || (entry != LF_ENTRY_OWNER && entry != LF_ENTRY_TIME))
        return 0;
    const std::string& text = entry == LF_ENTRY_OWNER ? line->owner : line->time;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    text.copy(buffer, length);
    buffer[length] = '\0';
    return 1;
}

int CvlFileSafe::Lock()
{
    // Locking again is answered with 1 but not counted, so a single Unlock releases the lock.
    if (m_hold)
        return 1;
    if (IsLocked())
        return 0;
    // A lock file nobody holds was left by a holder that ended.
    platform::DeleteUnheldLockFile(m_lockPath.str(), filelock::kLongestLockLine, &AnyContentIsStale, nullptr);
    m_hold = platform::HeldLockFile::Create(m_lockPath.str(),
                                            filelock::FormatLockLine(filelock::LockLineOfThisProcess()));
    // The answer rests on the hold that Create gave, not on the earlier probe, as another process
    // may have taken the lock in between.
    return m_hold ? 1 : 0;
}

int CvlFileSafe::Unlock()
{
    if (!m_hold)
        return 0;
    m_hold->DeleteAndRelease();
    m_hold.reset();
    return 1;
}

int CvlFileSafe::Commit()
{
    // The lock need not be held by this object, but nobody else may hold it.
    if (m_copyPath.IsEmpty() || (!m_hold && IsLocked()))
        return 0;
    const std::vector<std::string> copies = FilesOf(m_copyPath.str());
    const std::vector<std::string> targets = FilesOf(m_filePath.str());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // Parts the copy lacks leave their targets as they are. A failure returns before the copy
        // is deleted and with m_copyPath still set, so Commit can be called again; parts already
        // written then compare equal.
        if (platform::FileExists(copies[i]) && !ReplaceFileFrom(copies[i], targets[i]))
            return 0;
    }
    // The content is in place now, so Rollback only clears the copy away.
    return Rollback();
}

int CvlFileSafe::Rollback()
{
    if (m_copyPath.IsEmpty())
        return 0;
    for (const std::string& copy : FilesOf(m_copyPath.str()))
        ::DeleteFile(copy.c_str());
    m_copyPath.Empty();
    return 1;
}

namespace {

// Where a second-level lock keeps the working copy's content: "$" before its file name.
std::string KeptContentPath(const std::string& workingCopy)
{
    return platform::PathJoin(platform::FolderOf(workingCopy), "$" + platform::FileNameOf(workingCopy));
}

} // namespace

// The "$" before the extension gives the second-level lock a file of its own, "$lck" instead of
// "lck", apart from a first-level lock on the same path.
CvlFileSafeLk::CvlFileSafeLk(const char* workingCopy, int type, const char* lockExtension)
    : CvlFileSafe(workingCopy, type,
                  ("$" + std::string(lockExtension && *lockExtension ? lockExtension : kDefaultLockExtension)).c_str())
{
}

int CvlFileSafeLk::CreateCopy()
{
    // The lock comes first, so that no content is kept while another holder may be editing; a
    // failed copy gives the lock back.
    if (!Lock())
        return 0;
    if (!CvlFileSafe::CreateCopy(KeptContentPath(m_filePath.str()).c_str())) {
        Unlock();
        return 0;
    }
    return 1;
}

int CvlFileSafeLk::Commit()
{
    if (m_copyPath.IsEmpty())
        return 0;
    CvlFileSafe::Rollback();   // the edit stands; the kept content goes
    Unlock();
    return 1;
}

int CvlFileSafeLk::Rollback()
{
    if (m_copyPath.IsEmpty())
        return 0;
    const std::vector<std::string> kept = FilesOf(m_copyPath.str());
    const std::vector<std::string> working = FilesOf(m_filePath.str());
    bool restored = true;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The replacement stands left of the && so that it runs even after an earlier part failed,
        // and as many parts as possible are put back.
        if (platform::FileExists(kept[i]))
            restored = ReplaceFileFrom(kept[i], working[i]) && restored;
    }
    // Kept content that could not be put back stays beside the working copy.
    if (restored)
        CvlFileSafe::Rollback();
    // The lock is released whether or not everything was restored; the answer tells the two apart.
    Unlock();
    return restored ? 1 : 0;
}
