// Hive files: loading with change detection, changes held in memory and written in batches,
// keeping damaged files.
//
// A hive keeps its parsed tree in memory and reloads it only when the file on disk changed. A
// change is made to that tree at once and noted in a journal of pending changes. The journal is
// written as one whole-file write 200 ms after its first change: by a timer where the program
// runs an event loop, else by the first call after that time; also on Flush and when the hive
// is dropped or goes. The write locks the hive, and when another process changed the file
// meanwhile, reloads it and replays the journal on it, so neither process loses the other's
// values. A batch that leaves the text as the file holds it (a value set and set back) writes
// nothing.
#include "platform/registry.h"

#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/settingsdamage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Versions are unique across hives, so a copy taken from one hive is never mistaken for the
// content of another made later for the same file.
std::uint64_t NewContentVersion()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// How long changes wait in memory for others to join their batch: short, since a program
// killed meanwhile loses them.
constexpr auto kMaxPendingAge = std::chrono::milliseconds(200);

// What tells one version of a hive file from another: a write renames a new file into place,
// so the inode changes even when size and time stamps happen to match.
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

long long Nanoseconds(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& info)
{
    return {true, info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

FileIdentity IdentityOfPath(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? IdentityOf(info) : FileIdentity{};
}

struct LoadedHive
{
    RegistryTree tree;
    FileIdentity identity;
    std::string problem;    // empty when the file is sound or missing
    bool readable = true;   // false when the file is there but its bytes could not be read
    std::string text;       // the file's bytes, when it is sound
};

LoadedHive Unreadable(const std::string& path, int error)
{
    LoadedHive loaded;
    loaded.identity = IdentityOfPath(path);   // so the same unreadable file is not read again
    loaded.problem = std::string("it cannot be read (") + std::strerror(error) + ")";
    loaded.readable = false;
    return loaded;
}

LoadedHive LoadHive(const std::string& path, const std::string& rootName)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? LoadedHive{} : Unreadable(path, errno);
    struct stat info {};
    std::string bytes;
    const bool read = ::fstat(fd, &info) == 0 && ReadAtMost(fd, bytes, kMaxRegistryFileBytes);
    const int readError = errno;
    ::close(fd);
    if (!read)
        return Unreadable(path, readError);
    LoadedHive loaded;
    loaded.identity = IdentityOf(info);
    if (bytes.size() > kMaxRegistryFileBytes) {
        loaded.problem = "it is larger than " + std::to_string(kMaxRegistryFileBytes) + " bytes";
        return loaded;
    }
    RegistryText text = ParseRegistryText(bytes);
    loaded.problem = std::move(text.problem);
    for (auto& [name, tree] : text.roots) {
        if (name == rootName)
            loaded.tree = std::move(tree);
        else if (loaded.problem.empty())
            loaded.problem = "it holds keys of " + name + ", which belong in another hive";
    }
    if (loaded.problem.empty())
        loaded.text = std::move(bytes);
    return loaded;
}

// One change waiting to be written, kept as data so it can be made again on a reloaded tree.
struct PendingChange
{
    enum class Kind { CreateKey, SetValue, DeleteValue, DeleteKeyTree };
    Kind kind;
    std::string key;
    std::string name;
    RegistryValue value;

    // Answers whether the tree changed.
    bool ApplyTo(RegistryTree& tree) const
    {
        switch (kind) {
        case Kind::CreateKey:
            return tree.CreateKey(key);
        case Kind::SetValue: {
            const RegistryValue* old = tree.FindValue(key, name);
            return !(old && *old == value) && tree.SetValue(key, name, value);
        }
        case Kind::DeleteValue:
            return tree.DeleteValue(key, name);
        case Kind::DeleteKeyTree:
            return tree.DeleteKeyTree(key);
        }
        return false;
    }
};

} // namespace

// The hive's memory copy and journal; every member function expects `mutex` held unless it
// says otherwise.
struct RegistryHive::State
{
    State(const std::string& path, const std::string& rootName) : path(path), rootName(rootName) {}

    void Adopt(LoadedHive loaded);
    void Refresh();
    bool Change(PendingChange change, bool* changed);
    void QueueWrite();
    bool WriteIsDue() const;
    bool MayReplace(std::string* error) const;
    bool Write(const RegistryTree& tree, std::string* error);
    bool WritePending(std::string* error);
    bool Modify(const std::function<bool(RegistryTree&)>& change, std::string* error);

    const std::string& path;
    const std::string& rootName;
    std::mutex mutex;
    bool loaded = false;
    LoadedHive hive;                        // the file as loaded, with the journal applied
    std::string keptCopy;                   // where the damaged file was kept, when it is damaged
    std::string copyProblem;                // why it could not be kept
    std::optional<SettingsDamage> toReport; // damage found and not yet told
    std::vector<PendingChange> journal;     // changes not yet written, in order
    std::chrono::steady_clock::time_point firstPending;
    bool writeQueued = false;               // a timer will write the batch
    std::string lastWriteError;             // told once on stderr
    std::uint64_t version = 0;              // new at every change of the content in memory
    std::unique_ptr<QObject> context = std::make_unique<QObject>();   // ends queued writes with the hive
};

// Takes the hive as loaded and makes the journal's changes on it again. A damaged file is copied
// at once, so its bytes are kept whatever happens later, and the damage waits to be told.
void RegistryHive::State::Adopt(LoadedHive loaded)
{
    hive = std::move(loaded);
    this->loaded = true;
    version = NewContentVersion();
    keptCopy.clear();
    copyProblem.clear();
    for (const PendingChange& change : journal)
        change.ApplyTo(hive.tree);
    if (hive.problem.empty())
        return;
    if (hive.readable && hive.identity.exists) {
        if (std::optional<std::string> copy = KeepDamagedCopy(path, &copyProblem))
            keptCopy = *copy;
    }
    toReport = SettingsDamage{path, hive.problem, keptCopy, copyProblem};
}

// Loads the file when it was never loaded or changed on disk since.
void RegistryHive::State::Refresh()
{
    if (!loaded || IdentityOfPath(path) != hive.identity)
        Adopt(LoadHive(path, rootName));
}

// Makes a change in memory and notes it for the next write. The first change of a batch makes
// the hive's folder, so a folder that cannot be made fails the call that needed it.
bool RegistryHive::State::Change(PendingChange change, bool* changed)
{
    Refresh();
    if (changed)
        *changed = false;
    if (!MayReplace(nullptr))
        return false;   // the file could never take the change
    if (journal.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec) && !EnsureFolder(folder.string()))
            return false;
        firstPending = std::chrono::steady_clock::now();
    }
    if (!change.ApplyTo(hive.tree))
        return true;
    version = NewContentVersion();
    if (changed)
        *changed = true;
    journal.push_back(std::move(change));
    QueueWrite();
    return true;
}

// In a program with an event loop, a timer writes the batch when it is due.
void RegistryHive::State::QueueWrite()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (writeQueued || !application || QThread::currentThread() != application->thread())
        return;
    writeQueued = true;
    QTimer::singleShot(kMaxPendingAge, context.get(), [this] {
        std::unique_lock guard(mutex);
        WritePending(nullptr);
    });
}

bool RegistryHive::State::WriteIsDue() const
{
    return !journal.empty() && std::chrono::steady_clock::now() - firstPending >= kMaxPendingAge;
}

// Whether the file may be replaced: a damaged file only once its copy is kept, an unreadable
// one never.
bool RegistryHive::State::MayReplace(std::string* error) const
{
    if (hive.problem.empty() || !keptCopy.empty())
        return true;
    if (error) {
        *error = "the registry hive " + path + " is left as it is: " + hive.problem;
        if (!copyProblem.empty())
            *error += "; " + copyProblem;
    }
    return false;
}

// Writes the tree as the whole hive (the file lock held); the journal is then written too.
bool RegistryHive::State::Write(const RegistryTree& tree, std::string* error)
{
    if (!MayReplace(error))
        return false;
    std::string text = FormatRegistryText(tree, rootName);
    if (text.size() > kMaxRegistryFileBytes) {   // it would not be read back
        if (error)
            *error = "the registry hive " + path + " would be larger than " + std::to_string(kMaxRegistryFileBytes) + " bytes";
        return false;
    }
    const bool unchanged = hive.problem.empty() && hive.identity.exists && text == hive.text;
    if (!unchanged && !WriteFileAtomically(path, text, error))
        return false;
    if (!unchanged) {
        hive.identity = IdentityOfPath(path);
        hive.text = std::move(text);
    }
    hive.problem.clear();
    keptCopy.clear();
    journal.clear();
    lastWriteError.clear();
    return true;
}

bool RegistryHive::State::WritePending(std::string* error)
{
    writeQueued = false;
    if (journal.empty())
        return true;
    // A settings folder removed while changes waited (as a test's scratch folder is) is not
    // made again: the changes go with it.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        journal.clear();
        return true;
    }
    std::string failure;
    ScopedFileLock lock(path);
    bool ok = lock.Held();
    if (!ok) {
        failure = lock.Error();
    } else {
        Refresh();
        ok = Write(hive.tree, &failure);
    }
    if (!ok && failure != lastWriteError) {
        lastWriteError = failure;
        std::fprintf(stderr, "velmar: settings not saved: %s\n", failure.c_str());
    }
    if (!ok && error)
        *error = failure;
    return ok;
}

// Changes a copy of the tree under the file lock and writes it at once with the journal.
bool RegistryHive::State::Modify(const std::function<bool(RegistryTree&)>& change, std::string* error)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !EnsureFolder(folder.string())) {
        if (error)
            *error = "cannot create the folder " + folder.string();
        return false;
    }
    ScopedFileLock lock(path);
    if (!lock.Held()) {
        if (error)
            *error = lock.Error();
        return false;
    }
    Refresh();
    RegistryTree changed = hive.tree;
    if (!change(changed))
        return true;
    if (!Write(changed, error))
        return false;
    hive.tree = std::move(changed);
    version = NewContentVersion();
    return true;
}

RegistryHive::RegistryHive(std::string path, std::string rootName)
    : m_path(std::move(path)), m_rootName(std::move(rootName)), m_state(std::make_unique<State>(m_path, m_rootName))
{
}

// Pending changes are written when the hive goes; damage met then is no longer told.
RegistryHive::~RegistryHive()
{
    std::lock_guard guard(m_state->mutex);
    m_state->WritePending(nullptr);
}

// Tells the damage that calls under the lock met; called with the lock released, since a box
// runs the event loop.
void RegistryHive::TellDamage()
{
    std::optional<SettingsDamage> damage;
    {
        std::lock_guard guard(m_state->mutex);
        damage.swap(m_state->toReport);
    }
    if (damage)
        ReportSettingsDamage(*damage);
}

// Runs `work` with the state locked, after writing changes that waited too long, then tells the
// damage it met.
template <typename Work>
auto RegistryHive::Locked(Work&& work)
{
    struct TellAfterwards
    {
        RegistryHive& hive;
        ~TellAfterwards() { hive.TellDamage(); }
    } tell{*this};   // made first, so it runs after the lock is released
    std::lock_guard guard(m_state->mutex);
    if (m_state->WriteIsDue())
        m_state->WritePending(nullptr);
    return work(*m_state);
}

void RegistryHive::Read(const std::function<void(const RegistryTree&)>& reader)
{
    Locked([&](State& state) {
        state.Refresh();
        reader(state.hive.tree);
    });
}

bool RegistryHive::Flush(std::string* error)
{
    return Locked([&](State& state) { return state.WritePending(error); });
}

bool RegistryHive::Modify(const std::function<bool(RegistryTree&)>& change, std::string* error)
{
    return Locked([&](State& state) { return state.Modify(change, error); });
}

void RegistryHive::DropCache()
{
    Locked([](State& state) {
        state.WritePending(nullptr);
        state.loaded = false;
        state.hive = LoadedHive{};
        state.journal.clear();
        state.version = NewContentVersion();
    });
}

std::string RegistryHive::LastLoadProblem()
{
    return Locked([](State& state) {
        state.Refresh();
        return state.hive.problem;
    });
}

bool RegistryHive::KeyExists(std::string_view key)
{
    bool exists = false;
    Read([&](const RegistryTree& tree) { exists = tree.KeyExists(key); });
    return exists;
}

std::optional<RegistryValue> RegistryHive::GetValue(std::string_view key, std::string_view name)
{
    std::optional<RegistryValue> value;
    Read([&](const RegistryTree& tree) {
        if (const RegistryValue* found = tree.FindValue(key, name))
            value = *found;
    });
    return value;
}

std::optional<std::string> RegistryHive::GetText(std::string_view key, std::string_view name)
{
    std::optional<RegistryValue> value = GetValue(key, name);
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    return std::move(value->text);
}

std::optional<DWORD> RegistryHive::GetNumber(std::string_view key, std::string_view name)
{
    std::optional<RegistryValue> value = GetValue(key, name);
    if (!value || value->type != REG_DWORD)
        return std::nullopt;
    return value->number;
}

std::uint64_t RegistryHive::ContentVersion()
{
    return Locked([](State& state) {
        state.Refresh();
        return state.version;
    });
}

std::vector<std::string> RegistryHive::SubKeyNames(std::string_view key)
{
    std::vector<std::string> names;
    Read([&](const RegistryTree& tree) { names = tree.SubKeyNames(key); });
    return names;
}

std::vector<RegistryTree::NamedValue> RegistryHive::Values(std::string_view key)
{
    std::vector<RegistryTree::NamedValue> values;
    Read([&](const RegistryTree& tree) { values = tree.Values(key); });
    return values;
}

bool RegistryHive::CreateKey(std::string_view key, bool* created)
{
    if (!FitsRegistryText(m_rootName, key))
        return false;
    return Locked([&](State& state) {
        return state.Change({PendingChange::Kind::CreateKey, std::string(key), {}, {}}, created);
    });
}

bool RegistryHive::SetValue(std::string_view key, std::string_view name, RegistryValue value)
{
    if (!FitsRegistryText(m_rootName, key, name, &value))
        return false;
    return Locked([&](State& state) {
        return state.Change({PendingChange::Kind::SetValue, std::string(key), std::string(name), std::move(value)}, nullptr);
    });
}

bool RegistryHive::SetText(std::string_view key, std::string_view name, std::string text)
{
    return SetValue(key, name, RegistryValue::Text(std::move(text)));
}

bool RegistryHive::SetNumber(std::string_view key, std::string_view name, DWORD number)
{
    return SetValue(key, name, RegistryValue::Number(number));
}

bool RegistryHive::DeleteValue(std::string_view key, std::string_view name)
{
    bool deleted = false;
    const bool ok = Locked([&](State& state) {
        return state.Change({PendingChange::Kind::DeleteValue, std::string(key), std::string(name), {}}, &deleted);
    });
    return ok && deleted;
}

bool RegistryHive::DeleteKeyTree(std::string_view key)
{
    bool deleted = false;
    const bool ok = Locked([&](State& state) {
        return state.Change({PendingChange::Kind::DeleteKeyTree, std::string(key), {}, {}}, &deleted);
    });
    return ok && deleted;
}

bool RegistryHive::CopyKeyTree(const RegistryTree& from, std::string_view fromKey, std::string_view toKey)
{
    return Modify([&](RegistryTree& tree) {
        tree.CopyKeyTree(from, fromKey, toKey);
        return true;
    });
}

namespace {

struct HiveTable
{
    std::mutex mutex;
    std::unique_ptr<RegistryHive> hives[2];
};

HiveTable& Hives()
{
    static HiveTable table;
    return table;
}

} // namespace

RegistryHive& RegistryFor(RegistryRoot root)
{
    HiveTable& table = Hives();
    std::lock_guard guard(table.mutex);
    int index = root == RegistryRoot::CurrentUser ? 0 : 1;
    std::string path = ConfigDir() + (index == 0 ? "/user.reg" : "/machine.reg");
    std::unique_ptr<RegistryHive>& hive = table.hives[index];
    if (!hive || hive->Path() != path)
        hive = std::make_unique<RegistryHive>(path, std::string(index == 0 ? kCurrentUserRootName : kLocalMachineRootName));
    return *hive;
}

namespace {

template <typename Action>
void ForEachHiveInUse(Action&& action)
{
    HiveTable& table = Hives();
    std::lock_guard guard(table.mutex);
    for (auto& hive : table.hives)
        if (hive)
            action(*hive);
}

} // namespace

void FlushRegistry()
{
    ForEachHiveInUse([](RegistryHive& hive) { hive.Flush(); });
}

void DropRegistryCaches()
{
    ForEachHiveInUse([](RegistryHive& hive) { hive.DropCache(); });
}

} // namespace platform
