// Hive files: loading with change detection, locked read-modify-write, keeping damaged files.
#include "platform/registry.h"

#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/filelock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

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
    std::string problem;   // empty when the file is sound or missing
};

// Reads at most limit + 1 bytes, so an oversized file is told without reading all of it.
bool ReadBounded(int fd, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    char chunk[65536];
    while (bytes.size() <= limit) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

LoadedHive LoadHive(const std::string& path, const std::string& rootName)
{
    LoadedHive loaded;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            loaded.problem = std::string("cannot be read: ") + std::strerror(errno);
        return loaded;
    }
    struct stat info {};
    std::string bytes;
    bool read = ::fstat(fd, &info) == 0 && ReadBounded(fd, bytes, kMaxRegistryFileBytes);
    ::close(fd);
    if (!read) {
        loaded.problem = "cannot be read";
        return loaded;
    }
    loaded.identity = IdentityOf(info);
    if (bytes.size() > kMaxRegistryFileBytes) {
        loaded.problem = "larger than " + std::to_string(kMaxRegistryFileBytes) + " bytes";
        return loaded;
    }
    RegistryText text = ParseRegistryText(bytes);
    loaded.problem = std::move(text.problem);
    for (auto& [name, tree] : text.roots) {
        if (name == rootName)
            loaded.tree = std::move(tree);
        else if (loaded.problem.empty())
            loaded.problem = "holds keys of " + name + ", which belong in another hive";
    }
    return loaded;
}

void ReportProblem(const std::string& path, const std::string& problem)
{
    std::fprintf(stderr, "velmar: the registry hive %s is damaged (%s); its readable part is used\n",
                 path.c_str(), problem.c_str());
}


bool KeepDamagedCopy(const std::string& path, std::string* error)
{
    std::error_code ec;
    std::string copy = path + ".damaged";
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        if (error)
            *error = "the damaged hive " + path + " could not be kept as " + copy + ": " + ec.message();
        return false;
    }
    std::fprintf(stderr, "velmar: the damaged registry hive was kept as %s before writing a new one\n", copy.c_str());
    return true;
}

} // namespace

struct RegistryHive::State
{
    std::mutex mutex;
    bool loaded = false;
    LoadedHive hive;
};

RegistryHive::RegistryHive(std::string path, std::string rootName)
    : m_path(std::move(path)), m_rootName(std::move(rootName)), m_state(std::make_unique<State>())
{
}

RegistryHive::~RegistryHive() = default;

void RegistryHive::Read(const std::function<void(const RegistryTree&)>& reader)
{
    std::lock_guard guard(m_state->mutex);
    if (!m_state->loaded || IdentityOfPath(m_path) != m_state->hive.identity) {
        m_state->hive = LoadHive(m_path, m_rootName);
        m_state->loaded = true;
        if (!m_state->hive.problem.empty())
            ReportProblem(m_path, m_state->hive.problem);
    }
    reader(m_state->hive.tree);
}

bool RegistryHive::Modify(const std::function<bool(RegistryTree&)>& change, std::string* error)
{
    std::lock_guard guard(m_state->mutex);
    std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    if (!folder.empty() && !EnsureFolder(folder.string())) {
        if (error)
            *error = "cannot create the folder " + folder.string();
        return false;
    }
    ScopedFileLock lock(m_path);
    if (!lock.Held()) {
        if (error)
            *error = lock.Error();
        return false;
    }
    LoadedHive fresh = LoadHive(m_path, m_rootName);
    const bool reported = m_state->loaded && m_state->hive.problem == fresh.problem;
    m_state->hive = fresh;
    m_state->loaded = true;
    if (!change(fresh.tree))
        return true;
    if (!fresh.problem.empty()) {
        if (!reported)
            ReportProblem(m_path, fresh.problem);
        if (!fresh.identity.exists) {
            if (error)
                *error = "the registry hive " + m_path + " " + fresh.problem + "; it is left as it is";
            return false;
        }
        if (!KeepDamagedCopy(m_path, error))
            return false;
    }
    if (!WriteFileAtomically(m_path, FormatRegistryText(fresh.tree, m_rootName), error))
        return false;
    fresh.identity = IdentityOfPath(m_path);
    fresh.problem.clear();
    m_state->hive = std::move(fresh);
    return true;
}

void RegistryHive::DropCache()
{
    std::lock_guard guard(m_state->mutex);
    m_state->loaded = false;
    m_state->hive = LoadedHive{};
}

std::string RegistryHive::LastLoadProblem()
{
    Read([](const RegistryTree&) {});
    std::lock_guard guard(m_state->mutex);
    return m_state->hive.problem;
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

bool RegistryHive::CreateKey(std::string_view key)
{
    return Modify([&](RegistryTree& tree) { return tree.CreateKey(key); });
}

bool RegistryHive::SetValue(std::string_view key, std::string_view name, RegistryValue value)
{
    return Modify([&](RegistryTree& tree) {
        const RegistryValue* old = tree.FindValue(key, name);
        if (old && *old == value)
            return false;   // nothing to write
        tree.SetValue(key, name, std::move(value));
        return true;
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
    bool written = Modify([&](RegistryTree& tree) { return deleted = tree.DeleteValue(key, name); });
    return written && deleted;
}

bool RegistryHive::DeleteKeyTree(std::string_view key)
{
    bool deleted = false;
    bool written = Modify([&](RegistryTree& tree) { return deleted = tree.DeleteKeyTree(key); });
    return written && deleted;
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

void DropRegistryCaches()
{
    HiveTable& table = Hives();
    std::lock_guard guard(table.mutex);
    for (auto& hive : table.hives)
        if (hive)
            hive->DropCache();
}

} // namespace platform

