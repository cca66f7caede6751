// Points the user's settings, the user's data and the installed data at a private temporary
// folder for one test, and puts the environment back afterwards.
#pragma once

#include "imports/registry/vlregistry.h"
#include "tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class IsolatedSettings
{
public:
    IsolatedSettings()
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "VELMAR_DATA_DIR"}) {
            const char* old = std::getenv(name);
            m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            const std::string folder = m_temp.Path(name);
            std::filesystem::create_directories(folder);
            ::setenv(name, folder.c_str(), 1);
        }
        VlRegClearAllCaches();
    }

    ~IsolatedSettings()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        VlRegClearAllCaches();
    }

    // A folder of the test that an install folder name resolves to.
    std::string InstallFolder(const char* name)
    {
        const std::string folder = m_temp.Path(std::string("install-") + name);
        std::filesystem::create_directories(folder);
        VlRegSetUserInfo("InstallDir", name, folder.c_str());
        return folder;
    }

    std::string DataDir() const { return m_temp.Path("VELMAR_DATA_DIR"); }
    std::string ConfigDir() const { return m_temp.Path("XDG_CONFIG_HOME") + "/velmar"; }
    std::string Path(const std::string& name) const { return m_temp.Path(name); }

private:
    TempFolder m_temp;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
