#include "imports/work_ini/work_ini.h"

#include "imports/work_ini/inifile.h"
#include "platform/appdirs.h"
#include "platform/filelock.h"
#include "platform/settingsdamage.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The text of a path handed out to callers is replaced only when the path changes, so a pointer
// taken earlier stays valid across later calls.
const std::string& Kept(std::string& kept, std::string current)
{
    if (kept != current)
        kept = std::move(current);
    return kept;
}

const std::string& ProductPath()
{
    static std::string path;
    return Kept(path, platform::InstalledDataDir() + "/zov.ini");
}

const std::string& WorkPath()
{
    static std::string path;
    return Kept(path, platform::ConfigDir() + "/zovwork.ini");
}

// How a load went: a damaged file was copied aside (and may be replaced) or left as it is.
enum class Loaded { Sound, DamagedAndKept, Unusable };

// Loads the file; a damaged one is copied aside at once and the user is told once per run.
Loaded LoadReported(IniFile& ini, const std::string& path)
{
    std::string problem;
    if (ini.Load(path, &problem))
        return Loaded::Sound;
    platform::SettingsDamage damage{path, problem, {}, {}};
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        if (std::optional<std::string> copy = platform::KeepDamagedCopy(path, &damage.copyProblem))
            damage.keptCopy = *copy;
    }
    platform::ReportSettingsDamage(damage);
    return damage.keptCopy.empty() ? Loaded::Unusable : Loaded::DamagedAndKept;
}

int CopyOut(const std::string& value, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const std::size_t length = std::min<std::size_t>(value.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

std::string WithoutDrive(const std::string& value)
{
    if (value.size() >= 2 && std::isalpha(static_cast<unsigned char>(value[0])) && value[1] == ':')
        return value.substr(2);
    return value;
}

// The installed product INI is never written, so its damage is only noted on stderr.
bool LoadProductIni(IniFile& ini, const std::string& path)
{
    std::string problem;
    if (ini.Load(path, &problem))
        return true;
    std::fprintf(stderr, "velmar: the product settings file %s is damaged or unreadable: %s\n", path.c_str(),
                 problem.c_str());
    return false;
}

int ReadEntry(const std::string& path, const char* section, const char* key, std::string& value)
{
    IniFile ini;
    if (!section || !key)
        return 0;
    const bool loaded = path == ProductPath() ? LoadProductIni(ini, path) : LoadReported(ini, path) == Loaded::Sound;
    if (!loaded)
        return 0;
    const auto found = ini.Get(section, key);
    value = found.value_or(std::string());
    return found ? 1 : 0;
}

} // namespace

int zov_ini_get_string_no_drive(const char* section, const char* key, char* buffer, int size)
{
    std::string value;
    ReadEntry(ProductPath(), section, key, value);
    return CopyOut(WithoutDrive(value), buffer, size);
}

int zov_ini_work_get_entry(const char* section, const char* key, char* buffer, int size)
{
    std::string value;
    ReadEntry(WorkPath(), section, key, value);
    return CopyOut(value, buffer, size);
}

int zov_ini_work_write_string(const char* section, const char* key, const char* value)
{
    const std::string path = WorkPath();
    if (!section || !key || !platform::EnsureFolder(platform::ConfigDir()))
        return 0;
    // Read, change and write under the lock so that running instances keep each other's entries.
    // A damaged file whose copy is kept is started anew.
    const platform::ScopedFileLock lock(path);
    IniFile ini;
    if (!lock.Held() || LoadReported(ini, path) == Loaded::Unusable)
        return 0;
    return ini.Set(section, key, value ? value : "") && ini.Save(path) ? 1 : 0;
}

const char* zov_ini_product_path()
{
    return ProductPath().c_str();
}

const char* zov_ini_work_path()
{
    return WorkPath().c_str();
}
