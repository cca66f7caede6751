// The Win32-shaped registry calls over the hive files.
#include "platform/registry.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

using platform::RegistryHive;
using platform::RegistryRoot;
using platform::RegistryTree;
using platform::RegistryValue;

// What a handle stands for: a root and a key path in it.
struct OpenKey
{
    RegistryRoot root = RegistryRoot::CurrentUser;
    // Empty for the root itself; Resolve hands out such a key for HKEY_CURRENT_USER.
    std::string path;
};

// Handles of opened keys; values start above the predefined roots' low range and never repeat,
// so a stale handle is never mistaken for a newer key.
class HandleTable
{
public:
    // The handle is only a number cast to HKEY and points to nothing: the first call gives
    // 0x10000, the next 0x10001. The table owns the key until Remove erases it.
    HKEY Add(OpenKey key)
    {
        std::lock_guard guard(m_mutex);
        std::uintptr_t id = m_next++;
        m_keys.emplace(id, std::move(key));
        return reinterpret_cast<HKEY>(id);
    }
    bool Remove(HKEY key)
    {
        std::lock_guard guard(m_mutex);
        return m_keys.erase(reinterpret_cast<std::uintptr_t>(key)) > 0;
    }
    // Answers with a copy, so the caller can go on using the key after the lock is released, even
    // when another thread closes the handle meanwhile.
    std::optional<OpenKey> Find(HKEY key)
    {
        std::lock_guard guard(m_mutex);
        auto it = m_keys.find(reinterpret_cast<std::uintptr_t>(key));
        return it == m_keys.end() ? std::nullopt : std::optional<OpenKey>(it->second);
    }

private:
    std::mutex m_mutex;
    std::uintptr_t m_next = 0x10000;
    std::map<std::uintptr_t, OpenKey> m_keys;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

// The values of a key as an enumeration through a handle saw them. A caller walks the index
// up one by one, so copying the key's values for each call made a walk quadratic; the copy is
// kept per handle and taken again only when the hive's content changed.
class ValueEnumerations
{
public:
    using Values = std::vector<RegistryTree::NamedValue>;

    // The values of the key behind the handle, copied again only when the hive changed since.
    std::shared_ptr<const Values> Of(HKEY handle, RegistryHive& hive, const std::string& path)
    {
        // Read before the values are copied. If the hive changes in between, newer values are
        // stored under the older version and the next call copies again; the other order could
        // keep old values under the new version.
        const std::uint64_t version = hive.ContentVersion();
        {
            std::lock_guard guard(m_mutex);
            auto kept = m_kept.find(handle);
            if (kept != m_kept.end() && kept->second.version == version && kept->second.path == path)
                return kept->second.values;
        }
        // Copied without m_mutex held, since reading a hive may report damage and run the event
        // loop, which could come back here. Two threads may both copy; the later store stays.
        auto values = std::make_shared<const Values>(hive.Values(path));
        std::lock_guard guard(m_mutex);
        m_kept[handle] = Kept{version, path, values};
        return values;
    }
    void Forget(HKEY handle)
    {
        std::lock_guard guard(m_mutex);
        m_kept.erase(handle);
    }

private:
    struct Kept
    {
        std::uint64_t version = 0;
        std::string path;
        // Shared, so a caller still reading this copy keeps it alive when Forget or a newer copy
        // drops the entry.
        std::shared_ptr<const Values> values;
    };
    std::mutex m_mutex;
    std::map<HKEY, Kept> m_kept;
};

ValueEnumerations& Enumerations()
{
    static ValueEnumerations enumerations;
    return enumerations;
}

// The predefined roots are matched by value and have no entry in the handle table.
// HKEY_CLASSES_ROOT is a path inside the local machine hive, so writes through it land there. An
// unknown or closed handle gives nullopt.
std::optional<OpenKey> Resolve(HKEY key)
{
    if (key == HKEY_CURRENT_USER)
        return OpenKey{RegistryRoot::CurrentUser, {}};
    if (key == HKEY_LOCAL_MACHINE)
        return OpenKey{RegistryRoot::LocalMachine, {}};
    if (key == HKEY_CLASSES_ROOT)
        return OpenKey{RegistryRoot::LocalMachine, std::string(platform::kClassesRootPath)};
    return Handles().Find(key);
}

std::optional<OpenKey> ResolveBelow(HKEY key, LPCTSTR subKey)
{
    std::optional<OpenKey> base = Resolve(key);
    // A null subkey means the key itself. Under a root the base path is empty, so "Software" is
    // joined as "\Software" before it is normalized. Whether the key exists is left to the caller.
    if (base && subKey)
        base->path = platform::NormalizeRegistryPath(base->path + "\\" + subKey);
    return base;
}

// Looked up anew for each call: RegistryFor replaces the hive when the configuration folder
// changes, so the reference must not be kept between calls.
RegistryHive& HiveOf(const OpenKey& key)
{
    return platform::RegistryFor(key.root);
}

// Copies a name into a caller buffer whose size counts characters including the NUL.
LONG CopyName(const std::string& name, LPTSTR buffer, LPDWORD size)
{
    if (!buffer || !size)
        return ERROR_INVALID_PARAMETER;
    // "Run" needs a size of at least 4 and comes back with 3, the NUL left out. A caller must
    // therefore set the size again before reusing the buffer. When the name does not fit, the size
    // stays untouched.
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Hands a value out in the RegQueryValueEx manner.
LONG CopyValueOut(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    // Set before the size checks, so the caller learns the type even when the answer is
    // ERROR_MORE_DATA.
    if (type)
        *type = value.type;
    const bool isNumber = value.type == REG_DWORD;
    // Text counts its NUL: "abc" needs 4 bytes, as does a number.
    const DWORD needed = isNumber ? 4 : static_cast<DWORD>(value.text.size() + 1);
    // Without a buffer this is a size query; with dataSize null too, it still tells the type and
    // that the value exists.
    if (!data) {
        if (dataSize)
            *dataSize = needed;
        return ERROR_SUCCESS;
    }
    if (!dataSize)
        return ERROR_INVALID_PARAMETER;
    if (*dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    if (isNumber)
        std::memcpy(data, &value.number, 4);
    else
        std::memcpy(data, value.text.c_str(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

// Success means the hive took the change in memory; the file may be written later with the batch.
LONG ResultOfWrite(bool written)
{
    return written ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

} // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::optional<OpenKey> target = ResolveBelow(key, subKey);
    if (!target)
        return ERROR_INVALID_HANDLE;
    if (!HiveOf(*target).KeyExists(target->path))
        return ERROR_FILE_NOT_FOUND;
    *result = Handles().Add(std::move(*target));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY result, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::optional<OpenKey> target = ResolveBelow(key, subKey);
    if (!target)
        return ERROR_INVALID_HANDLE;
    // CreateKey also succeeds for a key that is already there and then leaves this false, which
    // separates the two dispositions.
    bool created = false;
    if (!HiveOf(*target).CreateKey(target->path, &created))
        return ERROR_CANTWRITE;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = Handles().Add(std::move(*target));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    // Done before the predefined roots return, as they can have a kept enumeration too.
    Enumerations().Forget(key);
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    return Handles().Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, LPCTSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    std::optional<OpenKey> target = Resolve(key);
    if (!target)
        return ERROR_INVALID_HANDLE;
    // A null name and an empty one address the same value.
    std::optional<RegistryValue> value = HiveOf(*target).GetValue(target->path, name ? name : "");
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    return CopyValueOut(*value, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    std::optional<OpenKey> target = Resolve(key);
    if (!target)
        return ERROR_INVALID_HANDLE;
    RegistryValue value;
    if (type == REG_SZ) {
        const char* text = reinterpret_cast<const char*>(data);
        // Stops at the first NUL or at dataSize, whichever comes first, so unterminated data is
        // not read past its end: "abcdef" with size 3 stores "abc".
        value = RegistryValue::Text(text ? std::string(text, strnlen(text, dataSize)) : std::string());
    } else if (type == REG_DWORD && data && dataSize >= 4) {
        DWORD number = 0;
        // Copied bytewise because the caller's buffer need not be aligned for a DWORD; bytes after
        // the fourth are ignored.
        std::memcpy(&number, data, 4);
        value = RegistryValue::Number(number);
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    return ResultOfWrite(HiveOf(*target).SetValue(target->path, name ? name : "", std::move(value)));
}

LONG RegDeleteValue(HKEY key, LPCTSTR name)
{
    std::optional<OpenKey> target = Resolve(key);
    if (!target)
        return ERROR_INVALID_HANDLE;
    RegistryHive& hive = HiveOf(*target);
    // Asked first because DeleteValue answers false both for a missing value and for a refused
    // change.
    if (!hive.GetValue(target->path, name ? name : ""))
        return ERROR_FILE_NOT_FOUND;
    return ResultOfWrite(hive.DeleteValue(target->path, name ? name : ""));
}

LONG RegDeleteKey(HKEY key, LPCTSTR subKey)
{
    // A subkey that normalizes to nothing would name the key behind the handle itself.
    if (!subKey || platform::NormalizeRegistryPath(subKey).empty())
        return ERROR_INVALID_PARAMETER;
    std::optional<OpenKey> target = ResolveBelow(key, subKey);
    if (!target)
        return ERROR_INVALID_HANDLE;
    RegistryHive& hive = HiveOf(*target);
    if (!hive.KeyExists(target->path))
        return ERROR_FILE_NOT_FOUND;
    if (!hive.SubKeyNames(target->path).empty())
        return ERROR_ACCESS_DENIED;   // as on the original: subkeys must go first
    return ResultOfWrite(hive.DeleteKeyTree(target->path));
}

LONG RegDeleteTree(HKEY key, LPCTSTR subKey)
{
    std::optional<OpenKey> target = ResolveBelow(key, subKey);
    if (!target)
        return ERROR_INVALID_HANDLE;
    RegistryHive& hive = HiveOf(*target);
    if (!hive.KeyExists(target->path))
        return ERROR_FILE_NOT_FOUND;
    if (subKey)
        return ResultOfWrite(hive.DeleteKeyTree(target->path));
    // Without a subkey the key stays and loses everything below it.
    bool ok = true;
    // The names are a copy, so deleting does not disturb the loop. The call stands before "&& ok",
    // so after one failure the remaining children are still deleted.
    for (const std::string& child : hive.SubKeyNames(target->path))
        ok = hive.DeleteKeyTree(target->path + "\\" + child) && ok;
    for (const auto& value : hive.Values(target->path))
        ok = hive.DeleteValue(target->path, value.first) && ok;
    return ResultOfWrite(ok);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD, LPTSTR keyClass,
                  LPDWORD classSize, void*)
{
    std::optional<OpenKey> target = Resolve(key);
    if (!target)
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> names = HiveOf(*target).SubKeyNames(target->path);
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    // The hive keeps no class for a key, so the caller gets an empty one.
    if (keyClass && classSize && *classSize > 0) {
        keyClass[0] = '\0';
        *classSize = 0;
    }
    return CopyName(names[index], name, nameSize);
}

LONG RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize)
{
    std::optional<OpenKey> target = Resolve(key);
    if (!target)
        return ERROR_INVALID_HANDLE;
    const auto values = Enumerations().Of(key, HiveOf(*target), target->path);
    if (index >= values->size())
        return ERROR_NO_MORE_ITEMS;
    // The reference stays valid because the local shared pointer holds the copy.
    const RegistryTree::NamedValue& value = (*values)[index];
    // The name goes out first, so it and its size are already written when the data then turns out
    // not to fit.
    if (LONG result = CopyName(value.first, name, nameSize); result != ERROR_SUCCESS)
        return result;
    return CopyValueOut(value.second, type, data, dataSize);
}
