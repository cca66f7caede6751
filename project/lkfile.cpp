/*
 * Places, tests and releases lock files that mark a file as in use, and reads files that a sibling
 * lock may guard. Taking a lock builds a line from this machine's node id, user and computer,
 * creates the file with it and keeps the holding object in a process-wide map, where unlocking
 * finds it again under the same key. Checking reads the line back and compares its node id and
 * computer with this machine's. The node id is the adapter's address or the configured setting, so
 * both sides of that comparison depend on the same settings section.
 */
#include "project/lkfile.h"

#include "imports/work_ini/work_ini.h"
#include "platform/files.h"
#include "platform/heldlock.h"
#include "platform/paths.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kNoAddress = "NOCARDADDR";
constexpr const char* kUnreadableName = "[ERROR]";
// The lock's path stands last in the line, so a long one is cut at this size before the names
// ahead of it are.
constexpr int kLockReadSize = 200;
// With a pause of 1 ms after each blocked try, 102 tries wait at least 102 ms before giving up.
constexpr int kGuardedReadTries = 102;
constexpr int kSettingSize = 1024;

// The locks this process made, by the absolute form of their path.
std::map<std::string, std::unique_ptr<platform::HeldLockFile>>& HeldLocks()
{
    // The map owns the lock objects: erasing an entry destroys its object.
    static std::map<std::string, std::unique_ptr<platform::HeldLockFile>> locks;
    return locks;
}

std::string LockKey(const char* lockPath)
{
    // Normalising lets "a/../x.LCK" and "x.LCK" reach the same entry. A relative path is resolved
    // against the current folder at each call, so locking and unlocking must happen with the same
    // one.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(lockPath, error);
    return error ? std::string(lockPath) : absolute.lexically_normal().string();
}

std::string NameOrError(std::string name)
{
    return name.empty() ? kUnreadableName : name;
}

std::string SettingOrDefault(const char* section, const char* key, const char* defaultValue)
{
    std::vector<char> buffer(kSettingSize);
    // A length of zero or less counts as no setting and yields the default.
    const int length = zov_ini_work_get_entry(section, key, buffer.data(), static_cast<int>(buffer.size()));
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string(defaultValue);
}

struct LockFields
{
    CString nodeId;
    CString user;
    CString computer;
};

LockFields SplitLockLine(std::string_view line)
{
    const CString text(line);
    int start = 0;
    std::vector<CString> parts;
    for (int bar = text.Find('|'); bar >= 0; bar = text.Find('|', start)) {
        parts.push_back(text.Mid(start, bar - start));
        start = bar + 1;
    }
    // The text after the last bar is added even when empty, so parts[0] exists for an empty line
    // too. "A1|Ann|PC7|/x.LCK" gives "A1", "Ann" and "PC7"; the path is dropped.
    parts.push_back(text.Mid(start));
    return {parts[0], parts.size() > 1 ? parts[1] : CString(), parts.size() > 2 ? parts[2] : CString()};
}

// This machine as a lock line names it.
struct ThisMachine
{
    CString nodeId;
    CString computer;
};

bool IsThisMachines(const LockFields& fields, const ThisMachine& machine)
{
    // The user does not count: a lock left by another user of this computer still matches.
    return fields.nodeId.CompareNoCase(machine.nodeId) == 0 && fields.computer.CompareNoCase(machine.computer) == 0;
}

// The context must point to a ThisMachine, as RemoveStaleLock passes it; the cast cannot check
// this.
bool IsStaleContent(std::string_view content, const void* context)
{
    return IsThisMachines(SplitLockLine(content), *static_cast<const ThisMachine*>(context));
}

ThisMachine CurrentMachine(const char* section)
{
    return {lkfile_get_node_id(section), NameOrError(platform::ComputerName()).c_str()};
}

// Whether a file can be made in the lock's folder: a probe file of another name is made and
// deleted, so no other instance ever sees a lock that nobody holds.
bool CanCreateBeside(const char* lockPath)
{
    const std::string folder = platform::FolderOf(lockPath);
    const std::string probe =
        platform::CreateTempFile(folder.empty() ? std::string(".") : folder, platform::FileNameOf(lockPath) + ".probe");
    if (probe.empty())
        return false;
    std::remove(probe.c_str());
    return true;
}

// Removes a lock file of this machine and computer whose process is gone.
bool RemoveStaleLock(const char* lockPath, const ThisMachine& machine)
{
    return platform::DeleteUnheldLockFile(lockPath, kLockReadSize, IsStaleContent, &machine);
}

} // namespace

int lkfile_lock(const char* lockPath, const char* section)
{
    if (!lockPath || !*lockPath)
        return 0;
    const ThisMachine machine = CurrentMachine(section);
    // SplitLockLine relies on this order of the fields.
    const std::string line = std::string(machine.nodeId.str()) + "|" + NameOrError(platform::UserName()) + "|" +
                             machine.computer.str() + "|" + lockPath;
    std::unique_ptr<platform::HeldLockFile> held = platform::HeldLockFile::Create(lockPath, line);
    // One retry follows the removal of a stale file; if that fails too, the lock counts as not
    // obtained.
    if (!held && RemoveStaleLock(lockPath, machine))
        held = platform::HeldLockFile::Create(lockPath, line);
    if (!held)
        return 0;
    // The map takes ownership here, since the local pointer would destroy the lock object on
    // return.
    HeldLocks()[LockKey(lockPath)] = std::move(held);
    return 1;
}

int lkfile_check(const char* lockPath, const char* section, CString& user, CString& computer)
{
    user.Empty();
    computer.Empty();
    if (!lockPath || !*lockPath)
        return 0;
    platform::LockState state = platform::ProbeLockFile(lockPath);
    if (state == platform::LockState::Missing)
        return CanCreateBeside(lockPath) ? 1 : 0;
    CString text;
    // The result code is not needed: a line shorter than 200 bytes gives kGuardedReadShort with
    // the text filled all the same.
    lkfile_read_guarded(lockPath, text, kLockReadSize);
    // A holder makes the file, then holds it and writes its line: give one caught in between a
    // moment before judging the lock by an empty line.
    for (int attempt = 0; text.IsEmpty() && attempt < 50; ++attempt) {
        // Up to 50 pauses of 2 ms add about 100 ms. The state is probed anew each round because
        // the lock may vanish or gain its holder meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state = platform::ProbeLockFile(lockPath);
        if (state == platform::LockState::Missing)
            return CanCreateBeside(lockPath) ? 1 : 0;
        lkfile_read_guarded(lockPath, text, kLockReadSize);
    }
    const LockFields fields = SplitLockLine(text.str());
    user = fields.user;
    computer = fields.computer;
    // An empty or unreadable line gives 0 even when nobody holds the file: its computer field is
    // empty, while this machine's is at least "[ERROR]".
    return state == platform::LockState::Unheld && IsThisMachines(fields, CurrentMachine(section)) ? 1 : 0;
}

int lkfile_unlock(const char* lockPath)
{
    if (!lockPath)
        return 0;
    auto& locks = HeldLocks();
    const auto found = locks.find(LockKey(lockPath));
    if (found == locks.end())
        return 0;
    const bool deleted = found->second->DeleteAndRelease();
    // The entry goes even when the deletion failed, so the process then no longer counts the lock
    // as its own.
    locks.erase(found);
    return deleted ? 1 : 0;
}

// Answers from the map, without looking whether the file still exists on disk.
int lkfile_held_here(const char* lockPath)
{
    return lockPath && HeldLocks().count(LockKey(lockPath)) ? 1 : 0;
}

CString lkfile_sibling_lock_name(const char* path)
{
    CString name(path);
    // A path ending in "LCK" gets no sibling, which lets lkfile_check read such a lock file
    // without waiting for it to disappear.
    if (name.GetLength() < 3 || name.Right(3) == "LCK")
        return CString();
    return name.Left(name.GetLength() - 3) + "LCK";
}

int lkfile_read_guarded(const char* path, CString& text, int size)
{
    text.Empty();
    const CString sibling = lkfile_sibling_lock_name(path);
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < kGuardedReadTries && !file; ++attempt) {
        if (!sibling.IsEmpty() && platform::FileExists(sibling.str())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        file = std::fopen(path, "rb");
        // Only a present sibling is waited for; a failed open ends the tries at once.
        if (!file)
            return errno;
    }
    if (!file)
        return kGuardedReadSiblingPresent;
    // A size of zero or less reads nothing and ends as a full read: result 0, empty text.
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed)
        return error;
    // Compared before the resize, after which the two would always agree. An 80-byte file read
    // with size 200 leaves 80 bytes in text and gives kGuardedReadShort.
    const bool whole = read == bytes.size();
    bytes.resize(read);
    text = std::move(bytes);
    return whole ? 0 : kGuardedReadShort;
}

void lkfile_read_node_id_setting(const char* section, CString& nodeId, CString& netBiosInstalled)
{
    nodeId = SettingOrDefault(section, "NodeId", "UNKNOWN");
    netBiosInstalled = SettingOrDefault(section, "NetBiosInstalled", "TRUE");
}

int lkfile_get_adapter_address(CString& address)
{
    // The marker word means "not found yet" inside the cache and is not handed out; the caller
    // gets an empty address instead.
    static std::string cached = kNoAddress;
    if (cached == kNoAddress) {
        const std::string read = platform::FirstAdapterAddress();
        if (!read.empty())
            cached = read;
    }
    address = cached == kNoAddress ? std::string() : cached;
    return address.IsEmpty() ? 0 : 1;
}

CString lkfile_get_node_id(const char* section)
{
    CString nodeId;
    CString netBiosInstalled;
    lkfile_read_node_id_setting(section, nodeId, netBiosInstalled);
    CString address;
    // When no adapter answers, the configured node id stands, at worst "UNKNOWN".
    if (netBiosInstalled.CompareNoCase("FALSE") != 0 && lkfile_get_adapter_address(address))
        return address;
    return nodeId;
}
