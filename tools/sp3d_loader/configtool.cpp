// The configuration tool: copies the mode's default files and writes the settings.
#include "tools/sp3d_loader/sp3dtools.h"

#include "imports/hosted_tools/sp3dconfig.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace sp3d {

namespace {

constexpr const char* kQuietSetting = "Quiet";

struct ConfigMode
{
    const char* name;
    bool makesTypeMap;
    bool makesLocalConfig;
};

// What each mode makes: the caller chose it from the files the project folder lacks.
constexpr std::array kConfigModes = {
    ConfigMode{"CFGNEW", true, true},
    ConfigMode{"CFGGLO", true, false},
    ConfigMode{"CFGLOC", false, true},
    ConfigMode{"CFG", false, false},
};

int Refuse(std::string* message, const std::string& why)
{
    if (message)
        *message = why;
    return kExitRefused;
}

std::optional<std::pair<std::string, std::string>> SplitSetting(const std::string& argument)
{
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    return std::make_pair(argument.substr(0, equals), argument.substr(equals + 1));
}

const ConfigMode* FindMode(std::string_view name)
{
    for (const ConfigMode& mode : kConfigModes)
        if (name == mode.name)
            return &mode;
    return nullptr;
}

// The default of a file the mode makes, when the project folder lacks it; it must read as
// its format. Nothing (and no error) when the project folder has the file already.
bool DefaultToInstall(const std::string& defaultsFolder, const std::string& folder, const char* file, bool isTypeMap,
                      std::vector<std::pair<std::string, std::string>>& installs, std::string* error)
{
    const std::string target = platform::PathJoin(folder, file);
    if (platform::FileExists(target))
        return true;
    const std::string source = platform::PathJoin(defaultsFolder, file);
    const bool readable = isTypeMap ? ReadTypeMap(source, error).has_value() : ReadLocalConfig(source, error).has_value();
    std::optional<std::string> bytes = readable ? platform::ReadWholeFile(source, error) : std::nullopt;
    if (!bytes)
        return false;
    installs.emplace_back(target, std::move(*bytes));
    return true;
}

} // namespace

int RunConfigTool(const std::vector<std::string>& arguments, const std::string& defaultsFolder, std::string* message)
{
    if (arguments.empty())
        return Refuse(message, "No configuration mode given.");
    const auto modeArgument = SplitSetting(arguments.front());
    const ConfigMode* mode = modeArgument ? FindMode(modeArgument->first) : nullptr;
    if (!mode)
        return Refuse(message, "Unknown configuration mode: " + arguments.front());
    const std::string& folder = modeArgument->second;
    if (!platform::FolderExists(folder))
        return Refuse(message, "The project folder " + folder + " does not exist.");

    LocalConfig settings;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const auto setting = SplitSetting(arguments[i]);
        if (!setting || !IsKnownSetting(setting->first))
            return Refuse(message, "Unknown setting: " + arguments[i]);
        // The tool never asks anything, so "Quiet" needs no keeping.
        if (setting->first != kQuietSetting)
            settings.Set(setting->first, setting->second);
    }

    // Everything is checked before the first file is written, so a refusal writes nothing.
    const std::string localPath = platform::PathJoin(folder, kLocalConfigFile);
    std::string error;
    std::optional<LocalConfig> local;
    if (platform::FileExists(localPath)) {
        local = ReadLocalConfig(localPath, &error);
        if (!local)
            return Refuse(message, "The loader configuration cannot be read: " + error);
    } else if (!mode->makesLocalConfig) {
        return Refuse(message, "The project folder " + folder + " has no loader configuration.");
    }
    std::vector<std::pair<std::string, std::string>> installs;
    if ((mode->makesTypeMap && !DefaultToInstall(defaultsFolder, folder, kTypeMapFile, true, installs, &error)) ||
        (mode->makesLocalConfig && !DefaultToInstall(defaultsFolder, folder, kLocalConfigFile, false, installs, &error)))
        return Refuse(message, "The default configuration cannot be installed: " + error);
    for (const auto& [path, bytes] : installs)
        if (!platform::WriteFileAtomically(path, bytes, &error))
            return Refuse(message, "The default configuration cannot be installed: " + error);
    if (!local)
        local = ReadLocalConfig(localPath, &error);
    if (!local)
        return Refuse(message, "The loader configuration cannot be read: " + error);
    if (settings.settings.empty())
        return kExitDone;
    for (const auto& [name, value] : settings.settings)
        local->Set(name, value);
    if (!WriteLocalConfig(localPath, *local, &error))
        return Refuse(message, "The loader configuration cannot be written: " + error);
    return kExitDone;
}

} // namespace sp3d
