// The settings registry: a Win32-shaped key/value store kept in hive files of the ".reg" text form,
// and a small C++ interface over the same hives for our own code.
//
// Roots and files (both in the config folder, see appdirs.h):
//   HKEY_CURRENT_USER  -> user.reg     (the per-user settings)
//   HKEY_LOCAL_MACHINE -> machine.reg  (the install settings)
//   HKEY_CLASSES_ROOT  -> machine.reg under "SOFTWARE\Classes", the same view the original
//                         platform gives of class registrations.
// Key paths use '\' between names and compare without regard to ASCII case; empty names are
// skipped, so "a\\b\" and "a\b" name the same key. Changes are written in batches, each a
// read-modify-write of the whole hive under an exclusive lock beside it, written atomically, so
// running instances never lose each other's writes; readers notice a hive that another process
// changed.
#pragma once

#include "platform/winerror.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Win32 shape
// ---------------------------------------------------------------------------------------------

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Value kinds the hives hold.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Access rights are accepted and not enforced: every hive belongs to the user.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// The Reg* calls answer the codes of platform/winerror.h.

// Opens an existing key; *result must be closed with RegCloseKey.
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens a key, creating it and its missing parents; *disposition (when given) tells which.
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options,
                    REGSAM access, void* security, PHKEY result, LPDWORD disposition);
LONG RegCloseKey(HKEY key);
// Reads a value; a null or empty name is the key's default value. With data null only the size
// is given. Text sizes count the closing NUL. A buffer too small answers ERROR_MORE_DATA with
// *dataSize set to the size needed.
LONG RegQueryValueEx(HKEY key, LPCTSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
// Writes a REG_SZ (text up to its first NUL or dataSize) or REG_DWORD (4 bytes) value; other
// kinds answer ERROR_INVALID_PARAMETER.
LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, LPCTSTR name);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some, as on the original).
LONG RegDeleteKey(HKEY key, LPCTSTR subKey);
// Deletes a key with everything below it; with a null subKey, everything below the key.
LONG RegDeleteTree(HKEY key, LPCTSTR subKey);
// The index-th subkey name (sizes in characters without the NUL); ERROR_NO_MORE_ITEMS past the end.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD reserved,
                  LPTSTR keyClass, LPDWORD classSize, void* lastWriteTime);
// The index-th value: its name (characters without NUL), kind and data (as RegQueryValueEx).
LONG RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD reserved,
                  LPDWORD type, LPBYTE data, LPDWORD dataSize);

namespace platform {

// ---------------------------------------------------------------------------------------------
// Key trees and the ".reg" text form
// ---------------------------------------------------------------------------------------------

struct RegistryValue
{
    DWORD type = REG_SZ;   // REG_SZ or REG_DWORD: the kinds a hive file holds
    std::string text;      // for the text kinds
    DWORD number = 0;      // for REG_DWORD

    static RegistryValue Text(std::string text) { return {REG_SZ, std::move(text), 0}; }
    static RegistryValue Number(DWORD number) { return {REG_DWORD, {}, number}; }
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// Limits of what a tree holds and a reader accepts from a file. A key lies at most
// kMaxRegistryKeyDepth levels below its root; deeper keys are refused.
constexpr std::size_t kMaxRegistryFileBytes = 16u * 1024u * 1024u;
constexpr std::size_t kMaxRegistryLineBytes = 64u * 1024u;
constexpr std::size_t kMaxRegistryKeys = 100000;
constexpr std::size_t kMaxRegistryKeyDepth = 512;

// Splits a key path at '\', skipping empty names; answers the canonical form "a\b\c".
std::string NormalizeRegistryPath(std::string_view path);
// The number of names in a key path (0 for the root).
std::size_t RegistryPathDepth(std::string_view path);

// The keys and values of one root, in memory: a tree of keys, each holding its subkeys and its
// values by name, so a lookup costs one step per level and a value is found without a search.
// Key paths are relative to the root.
class RegistryTree
{
public:
    using NamedValue = std::pair<std::string, RegistryValue>;
    using ValueList = std::list<NamedValue>;
    struct Key;   // one key of the tree

    RegistryTree();
    ~RegistryTree();
    RegistryTree(const RegistryTree& other);
    RegistryTree& operator=(const RegistryTree& other);
    RegistryTree(RegistryTree&& other) noexcept;
    RegistryTree& operator=(RegistryTree&& other) noexcept;

    bool KeyExists(std::string_view key) const;
    // Creates the key and its missing parents; answers whether it was new. A key deeper than
    // kMaxRegistryKeyDepth is not made.
    bool CreateKey(std::string_view key);
    // The key, made with its missing parents when needed (null when it would be too deep). The
    // pointer stays valid until the key is deleted, so values can be set on it without walking
    // its path again.
    Key* MakeKey(std::string_view key);
    const RegistryValue* FindValue(std::string_view key, std::string_view name) const;
    // Creates the key when needed; a name already there (in any case) keeps its spelling.
    // Answers false, changing nothing, when the key would be too deep.
    bool SetValue(std::string_view key, std::string_view name, RegistryValue value);
    void SetValue(Key& key, std::string_view name, RegistryValue value);
    bool DeleteValue(std::string_view key, std::string_view name);
    // Removes the key and everything below it; the root itself is emptied, never removed.
    bool DeleteKeyTree(std::string_view key);
    // Direct subkey names in the spelling they were created with, in sorted order.
    std::vector<std::string> SubKeyNames(std::string_view key) const;
    // Values of a key in the order they were first set; empty for a missing key.
    std::vector<NamedValue> Values(std::string_view key) const;
    // Copies the key `fromKey` of `from` with everything below it to `toKey` of this tree,
    // replacing values of the same names and keeping other values already there.
    void CopyKeyTree(const RegistryTree& from, std::string_view fromKey, std::string_view toKey);
    bool Empty() const;
    // The number of keys below the root.
    std::size_t KeyCount() const { return m_keyCount; }

    // Visits every key in the order of their canonical paths compared without regard to case
    // (so parents come before children); the root only when it holds values.
    void ForEachKey(const std::function<void(const std::string& path, const ValueList& values)>& visit) const;
    // Every key's canonical path in that order.
    std::vector<std::string> KeyPaths() const;

    friend bool operator==(const RegistryTree&, const RegistryTree&);

private:
    Key* FindKey(std::string_view key);
    const Key* FindKey(std::string_view key) const;

    std::unique_ptr<Key> m_root;
    std::size_t m_keyCount = 0;
};

constexpr std::string_view kCurrentUserRootName = "HKEY_CURRENT_USER";
constexpr std::string_view kLocalMachineRootName = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kClassesRootName = "HKEY_CLASSES_ROOT";
// Where HKEY_CLASSES_ROOT lives inside the local-machine root.
constexpr std::string_view kClassesRootPath = "SOFTWARE\\Classes";

// The content of a ".reg" text: one tree per root name (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE;
// sections of HKEY_CLASSES_ROOT land under kClassesRootPath of HKEY_LOCAL_MACHINE).
struct RegistryText
{
    std::map<std::string, RegistryTree, std::less<>> roots;
    std::string problem;   // the first problem met ("line 7: ..."), empty when the text is sound
};

// Reads what it can: a bad line is skipped and named in `problem`, never fatal.
RegistryText ParseRegistryText(std::string_view text);
// The ".reg" text of a tree as sections under the given root name; parsing it gives the tree back
// when every key and value fits the text (see FitsRegistryText).
std::string FormatRegistryText(const RegistryTree& tree, std::string_view rootName);
// Whether a key (and a value of it, when given) is written in lines that a reader takes back
// as they were: no line break or NUL in a key, no NUL in a name or text, no line past the limit,
// no key deeper than kMaxRegistryKeyDepth.
bool FitsRegistryText(std::string_view rootName, std::string_view key, std::string_view name = {},
                      const RegistryValue* value = nullptr);

// ---------------------------------------------------------------------------------------------
// Hive files
// ---------------------------------------------------------------------------------------------

// One hive file of one root. Reads come from a copy in memory that is reloaded when the file
// changed on disk. Changes are made to that copy at once and written in batches, 200 ms after
// the first change of a batch (by a timer where the program runs an event loop, else by the first
// call after that time), on Flush, and when the hive goes. The platform flushes every hive when a
// dialog ends with OK and before it sends a message or an automation reply to another process,
// so what another process is told is set, or the user saw accepted, is on disk. A write locks the hive and, when
// another process changed the file since, makes the batch's changes again on the reloaded file,
// so running instances keep each other's values. A change that changes nothing (a value set to
// what it holds), or a batch that ends as the file began, costs no write.
//
// A damaged hive (bad lines, another root's keys, past the limits) is used in part; its bytes
// are copied at once to "<file>.damaged" (see settingsdamage.h), the user is told once, and the
// next write replaces it. A hive that cannot be read, or whose copy cannot be made, is never
// replaced: writes to it fail.
class RegistryHive
{
public:
    RegistryHive(std::string path, std::string rootName);
    ~RegistryHive();
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    const std::string& Path() const { return m_path; }
    const std::string& RootName() const { return m_rootName; }

    // Runs `reader` on the current content (a missing hive is empty).
    void Read(const std::function<void(const RegistryTree&)>& reader);
    // Locks the hive, reloads it when it changed, runs `change` on the content and, when
    // `change` answers true, writes the result at once with any pending changes. Answers false
    // (reason in *error) when the hive could not be locked or written.
    bool Modify(const std::function<bool(RegistryTree&)>& change, std::string* error = nullptr);
    // Writes the pending changes now; false (reason in *error) when they could not be written,
    // in which case they stay pending.
    bool Flush(std::string* error = nullptr);
    // Writes the pending changes and forgets the copy in memory; the next read loads the file.
    void DropCache();
    // The problem the last load met (bad syntax, unreadable file ...), empty when it was sound.
    std::string LastLoadProblem();
    // A number that changes whenever the content changes, here or (once seen) on disk: what a
    // copy taken at one version can be trusted by.
    std::uint64_t ContentVersion();

    // Conveniences over Read and the batched changes. The setters answer false, changing nothing,
    // when the hive's folder cannot be made, the hive cannot be replaced, or the key or value
    // would not read back from the file (see FitsRegistryText).
    bool KeyExists(std::string_view key);
    std::optional<RegistryValue> GetValue(std::string_view key, std::string_view name);
    std::optional<std::string> GetText(std::string_view key, std::string_view name);
    std::optional<DWORD> GetNumber(std::string_view key, std::string_view name);
    std::optional<std::string> GetDefault(std::string_view key) { return GetText(key, {}); }
    std::vector<std::string> SubKeyNames(std::string_view key);
    std::vector<RegistryTree::NamedValue> Values(std::string_view key);
    // *created (when given) tells whether the key was new.
    bool CreateKey(std::string_view key, bool* created = nullptr);
    bool SetValue(std::string_view key, std::string_view name, RegistryValue value);
    bool SetText(std::string_view key, std::string_view name, std::string text);
    bool SetNumber(std::string_view key, std::string_view name, DWORD number);
    // These two answer whether there was something to delete.
    bool DeleteValue(std::string_view key, std::string_view name);
    bool DeleteKeyTree(std::string_view key);
    // Copies a key tree of `from` into this hive (see RegistryTree::CopyKeyTree), written at once.
    bool CopyKeyTree(const RegistryTree& from, std::string_view fromKey, std::string_view toKey);

private:
    struct State;
    template <typename Work>
    auto Locked(Work&& work);
    void TellDamage();

    std::string m_path;
    std::string m_rootName;
    std::unique_ptr<State> m_state;
};

enum class RegistryRoot { CurrentUser, LocalMachine };

// The hive of a root in the config folder. The hive is made again when the config folder
// changed (tests point XDG_CONFIG_HOME elsewhere), so do not keep the reference past that.
RegistryHive& RegistryFor(RegistryRoot root);
// Writes the pending changes of every hive in use.
void FlushRegistry();
// Writes the pending changes and drops the memory copies of every hive in use.
void DropRegistryCaches();

} // namespace platform
