// The registry settings service over the platform's hives.
//
// Layout (K is kVelmarProductKey):
//   per-user hive   K                      "Current Version - <product>" names the version V
//                   K\V                    the product's per-user values (user and product info)
//                   K\V\InstallDir         the user's own install folders, overriding the others
//   install hive    K                      install-level values (VlRegGetInfo on the machine root)
//                   K\InstallSettings      install settings ("On", "Off" ...)
//                   K\InstallDir           install folders
// Install-hive reads fall back to the same key of the installed defaults.
#include "imports/registry/installpath.h"
#include "imports/registry/registry_defaults.h"
#include "imports/registry/vlregistry.h"

#include "platform/appdirs.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace {

using platform::RegistryRoot;
using platform::RegistryValue;

// Used when the user's hive names no version for the product, or the install values hold none.
constexpr const char* kProductVersion = "40.0";
constexpr const char* kInstallDirKey = "InstallDir";
constexpr const char* kInstallSettingsKey = "InstallSettings";
constexpr std::array<const char*, 5> kKnownProducts = {"Plexo", "Zov", "TQN", "RXT", "Tessary"};

// The product code of the running session; empty when none was started.
std::string& CurrentProduct()
{
    static std::string product;
    return product;
}

std::string Text(LPCTSTR text)
{
    return text ? std::string(text) : std::string();
}

// Callers pass an empty subkey to mean the key itself; the joined text then ends in a separator
// until it is normalized.
std::string Join(const std::string& key, const std::string& subkey)
{
    return platform::NormalizeRegistryPath(key + "\\" + subkey);
}

bool SameNoCase(const std::string& a, const char* b)
{
    return CString(a.c_str()).CompareNoCase(b) == 0;
}

// Copies a text into a caller buffer; a text that does not fit leaves the buffer untouched.
int CopyOut(const std::optional<std::string>& text, LPTSTR buffer, int size)
{
    // The terminating null needs room as well: "Zov" takes a buffer of 4, and a size of 3 answers
    // 0.
    if (!text || !buffer || size <= 0 || text->size() + 1 > static_cast<std::size_t>(size))
        return 0;
    std::memcpy(buffer, text->c_str(), text->size() + 1);
    return 1;
}

int NumberOut(const std::optional<DWORD>& value, DWORD* number)
{
    if (!value || !number)
        return 0;
    *number = *value;
    return 1;
}

// The per-user key of the running product's version, as the user's hive names it.
std::string UserProductKeyIn(const platform::RegistryTree& userTree)
{
    // With "Zov" running and "Current Version - Zov" set to "39.0" the key is K\39.0; with no
    // product or no such value it is K\40.0. A name that normalizes to nothing is ignored, as it
    // would put the values directly under K.
    std::string version = kProductVersion;
    if (!CurrentProduct().empty()) {
        const RegistryValue* named = userTree.FindValue(kVelmarProductKey, "Current Version - " + CurrentProduct());
        if (named && named->type == REG_SZ && !platform::NormalizeRegistryPath(named->text).empty())
            version = named->text;
    }
    return Join(kVelmarProductKey, version);
}

std::string UserProductKey()
{
    std::string key;
    platform::RegistryFor(RegistryRoot::CurrentUser).Read([&](const platform::RegistryTree& tree) {
        key = UserProductKeyIn(tree);
    });
    return key;
}

// The version's key and the value are read in one look at the hive, which checks the file once.
std::optional<RegistryValue> ReadUser(const std::string& subkey, const std::string& name)
{
    std::optional<RegistryValue> value;
    platform::RegistryFor(RegistryRoot::CurrentUser).Read([&](const platform::RegistryTree& tree) {
        if (const RegistryValue* found = tree.FindValue(Join(UserProductKeyIn(tree), subkey), name))
            value = *found;
    });
    return value;
}

// An install value: the install hive's, else the installed defaults'.
std::optional<RegistryValue> ReadInstall(const std::string& subkey, const std::string& name)
{
    std::string key = Join(kVelmarProductKey, subkey);
    // The type is not looked at here, so a hive value of the wrong type still hides the default of
    // the same name. User values have no such fallback when read; CopyUserDefaults brings their
    // defaults into the hive instead.
    if (auto value = platform::RegistryFor(RegistryRoot::LocalMachine).GetValue(key, name))
        return value;
    if (const RegistryValue* value = vlreg::DefaultsOf(platform::kLocalMachineRootName).FindValue(key, name))
        return *value;
    return std::nullopt;
}

std::optional<RegistryValue> ReadUnder(HKEY root, const std::string& subkey, const std::string& name)
{
    if (root == HKEY_CURRENT_USER)
        return ReadUser(subkey, name);
    if (root == HKEY_LOCAL_MACHINE)
        return ReadInstall(subkey, name);
    return std::nullopt;
}

// A value of another type counts as absent. Placeholders are expanded at this point, on reading,
// so the stored text keeps them.
std::optional<std::string> TextOf(const std::optional<RegistryValue>& value)
{
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    return vlreg::ExpandPlaceholders(value->text);
}

std::optional<DWORD> NumberOf(const std::optional<RegistryValue>& value)
{
    if (!value || value->type != REG_DWORD)
        return std::nullopt;
    return value->number;
}

// The subkey is placed under the running version's key for the user root and directly under K for
// the machine root. Any other root answers 0, matching ReadUnder.
int WriteUnder(HKEY root, const std::string& subkey, const std::string& name, RegistryValue value)
{
    if (root == HKEY_CURRENT_USER)
        return platform::RegistryFor(RegistryRoot::CurrentUser).SetValue(Join(UserProductKey(), subkey), name, std::move(value)) ? 1 : 0;
    if (root == HKEY_LOCAL_MACHINE)
        return platform::RegistryFor(RegistryRoot::LocalMachine).SetValue(Join(kVelmarProductKey, subkey), name, std::move(value)) ? 1 : 0;
    return 0;
}

// The install folder of a name: the user's own setting, else the install one. Folders of the
// user's own data are made when first asked for.
std::optional<std::string> FindInstallFolder(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    std::optional<RegistryValue> value = ReadUser(kInstallDirKey, name);
    // A user entry that is missing, not a text or empty gives way to the install one, so an empty
    // user value cannot blank out an install folder.
    if (!value || value->type != REG_SZ || value->text.empty())
        value = ReadInstall(kInstallDirKey, name);
    if (!value || value->type != REG_SZ || value->text.empty())
        return std::nullopt;
    std::string folder = vlreg::ExpandPlaceholders(value->text);
    // Separators at the end are removed, so "/data/archive/" becomes "/data/archive". The size
    // test keeps a lone "/" from shrinking to nothing.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    // The stored text is tested, not the expanded one, since the placeholder is gone from folder
    // by now. Folders set without the placeholder are not created.
    if (value->text.starts_with(vlreg::kUserDataPlaceholder))
        platform::EnsureFolder(folder);
    return folder;
}

// Copies the defaults of a per-user key into the user's hive when the user has no such key.
bool CopyUserDefaults(const std::string& key)
{
    platform::RegistryHive& hive = platform::RegistryFor(RegistryRoot::CurrentUser);
    const platform::RegistryTree& defaults = vlreg::DefaultsOf(platform::kCurrentUserRootName);
    bool present = false;
    // The test for the key and the copy happen in one Modify call, on the same tree. A key the
    // user already has is left wholly alone, so values it lacks are not filled in from the
    // defaults.
    bool written = hive.Modify([&](platform::RegistryTree& tree) {
        // The callback answers false both for a key that exists and for one the defaults do not
        // have; present keeps the two apart.
        present = tree.KeyExists(key);
        if (present || !defaults.KeyExists(key) || platform::NormalizeRegistryPath(key).empty())
            return false;
        // Placeholders are expanded before the copy, so the user's hive receives real folder
        // names, unlike install values, which are expanded at each read.
        tree.CopyKeyTree(vlreg::ExpandedTree(defaults), key, key);
        present = true;
        return true;
    });
    return written && present;
}

} // namespace

int VlInitializeHKCU()
{
    return CopyUserDefaults(kVelmarProductKey) ? 1 : 0;
}

int VlRegCopyRegistry(LPCTSTR key, int, int, int)
{
    return CopyUserDefaults(Text(key)) ? 1 : 0;
}

int VlRegInitializeProduct(LPCTSTR productCode, int)
{
    std::string code = Text(productCode);
    for (const char* known : kKnownProducts) {
        if (SameNoCase(code, known)) {
            // Stores the table's spelling and not the caller's: "zov" becomes "Zov", and that text
            // forms part of the "Current Version - " value name. An unknown code answers 0 and
            // leaves the running product as it was.
            CurrentProduct() = known;
            return 1;
        }
    }
    return 0;
}

// From here on, per-user reads and writes use the built-in version's key until a product is
// started again.
void VlRegTerminateProduct()
{
    CurrentProduct().clear();
}

int VlRegGetProductName(LPTSTR buffer, int size)
{
    // Tested separately because CopyOut would succeed with an empty text.
    if (CurrentProduct().empty())
        return 0;
    return CopyOut(CurrentProduct(), buffer, size);
}

int VlRegGetCurrentVersionNumber(LPTSTR buffer, int size)
{
    // This is the installation's version, not the one the user's hive names for the running
    // product. A missing or non-text value gives the built-in version.
    std::optional<std::string> version = TextOf(ReadInstall("", "CurrentVersion"));
    return CopyOut(version ? version : std::optional<std::string>(kProductVersion), buffer, size);
}

int VlRegGetInstallDir(LPCTSTR folderName, LPTSTR buffer, int size)
{
    return CopyOut(FindInstallFolder(Text(folderName)), buffer, size);
}

std::string vlreg::InstallFolder(LPCTSTR folderName)
{
    return FindInstallFolder(Text(folderName)).value_or(std::string());
}

int ZOVRegGetInstallDir(LPCTSTR folderName, LPTSTR buffer, int size)
{
    return VlRegGetInstallDir(folderName, buffer, size);
}

int VlRegSetDefaultArchiveDir(LPCTSTR folder, int)
{
    // An empty folder is refused here, since FindInstallFolder would treat it as no setting at
    // all.
    if (Text(folder).empty())
        return 0;
    // Written among the user's own install folders, so it takes precedence over the install hive's
    // "ProjectArchiveDir".
    return WriteUnder(HKEY_CURRENT_USER, kInstallDirKey, "ProjectArchiveDir", RegistryValue::Text(Text(folder)));
}

int VlRegCostMapperPath(LPTSTR buffer, int size)
{
    return VlRegGetInstallDir("CostMapperDir", buffer, size);
}

int VlRegGetInstallSetting(LPCTSTR name, LPTSTR buffer, int size)
{
    return CopyOut(TextOf(ReadInstall(kInstallSettingsKey, Text(name))), buffer, size);
}

int VlRegSetInstallSetting(LPCTSTR name, LPCTSTR text)
{
    return WriteUnder(HKEY_LOCAL_MACHINE, kInstallSettingsKey, Text(name), RegistryValue::Text(Text(text)));
}

int VLRegIsQtyBased()
{
    std::optional<std::string> setting = TextOf(ReadInstall(kInstallSettingsKey, "Quantity Based Risk Analysis"));
    // A missing setting or any text other than "On" means no; case does not matter.
    return setting && SameNoCase(*setting, "On") ? 1 : 0;
}

int VlRegGetUserInfo(LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size)
{
    return VlRegGetInfo(HKEY_CURRENT_USER, subkey, value, buffer, size);
}

int VlRegSetUserInfo(LPCTSTR subkey, LPCTSTR value, LPCTSTR text)
{
    return VlRegSetProductInfo(HKEY_CURRENT_USER, subkey, value, text);
}

int VlRegGetUserInfoDW(LPCTSTR subkey, LPCTSTR value, DWORD* number)
{
    return VlRegGetInfoDW(HKEY_CURRENT_USER, subkey, value, number);
}

int VlRegSetUserInfoDW(LPCTSTR subkey, LPCTSTR value, DWORD number)
{
    return VlRegSetProductInfoNumeric(HKEY_CURRENT_USER, subkey, value, number);
}

int VlRegGetInfo(HKEY root, LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size)
{
    // An unknown root, a missing value, a wrong type and a buffer that is too small all end in 0,
    // so the caller cannot tell them apart. The buffer is untouched in each case.
    return CopyOut(TextOf(ReadUnder(root, Text(subkey), Text(value))), buffer, size);
}

int VlRegGetInfoDW(HKEY root, LPCTSTR subkey, LPCTSTR value, DWORD* number)
{
    // Only a REG_DWORD is accepted; a number stored as text answers 0 and leaves the caller's
    // variable as it was.
    return NumberOut(NumberOf(ReadUnder(root, Text(subkey), Text(value))), number);
}

int VlRegGetProductInfo(HKEY root, LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size)
{
    return VlRegGetInfo(root, subkey, value, buffer, size);
}

int VlRegSetProductInfo(HKEY root, LPCTSTR subkey, LPCTSTR value, LPCTSTR text)
{
    // A null text is stored as an empty one, which later reads back as a value that is present.
    return WriteUnder(root, Text(subkey), Text(value), RegistryValue::Text(Text(text)));
}

int VlRegGetProductInfoNumeric(HKEY root, LPCTSTR subkey, LPCTSTR value, DWORD* number)
{
    return VlRegGetInfoDW(root, subkey, value, number);
}

int VlRegSetProductInfoNumeric(HKEY root, LPCTSTR subkey, LPCTSTR value, DWORD number)
{
    return WriteUnder(root, Text(subkey), Text(value), RegistryValue::Number(number));
}

int VlRegGetVelmarSubValue(LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size, int)
{
    // The user's value wins even when its text is empty; the install value is asked for only when
    // the user has none or it is not a text.
    std::optional<std::string> text = TextOf(ReadUser(Text(subkey), Text(value)));
    if (!text)
        text = TextOf(ReadInstall(Text(subkey), Text(value)));
    return CopyOut(text, buffer, size);
}

void VlRegClearAllCaches()
{
    // Both are dropped together, so later reads do not combine a fresh hive with old defaults.
    // References obtained from InstalledDefaults or DefaultsOf are invalid afterwards.
    platform::DropRegistryCaches();
    vlreg::DropInstalledDefaults();
}

// ---------------------------------------------------------------------------------------------

CvlRegistry::~CvlRegistry()
{
    Close();
}

BOOL CvlRegistry::Connect(HKEY root)
{
    // Closing comes before the check, so a refused root leaves the object unconnected and not on
    // its former root.
    Close();
    if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE)
        return FALSE;
    m_root = root;
    return TRUE;
}

BOOL CvlRegistry::Open(LPCTSTR key)
{
    if (!m_root)
        return FALSE;
    // The previous key is closed first, as its handle would otherwise be overwritten and lost.
    // Open can thus be called repeatedly after one Connect.
    if (m_key) {
        RegCloseKey(m_key);
        m_key = nullptr;
    }
    return RegOpenKeyEx(m_root, key, 0, KEY_READ, &m_key) == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CvlRegistry::GetValue(LPCTSTR name, CString& text)
{
    if (!m_key)
        return FALSE;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // This first query passes no buffer and fetches just the type and the size, so a value that is
    // not a text is turned away before anything is allocated.
    if (RegQueryValueEx(m_key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return FALSE;
    std::string bytes(size, '\0');
    // If the value has grown since the size was asked, this query fails and the caller's text
    // stays unchanged.
    if (RegQueryValueEx(m_key, name, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()), &size) != ERROR_SUCCESS)
        return FALSE;
    // The size counts the terminating null: "On" arrives as 3 bytes and is cut to 2. Cutting at
    // the first null also covers data stored without one.
    bytes.resize(strnlen(bytes.c_str(), bytes.size()));
    text = bytes;
    return TRUE;
}

// Can be called repeatedly, because the key is set to null once closed. The root is forgotten too,
// so Open answers FALSE until Connect is called again; being a predefined handle, it needs no
// closing.
void CvlRegistry::Close()
{
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
    m_root = nullptr;
}
