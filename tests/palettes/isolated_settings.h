// Points the user's settings, the user's data and the installed data at a private temporary
// folder for one test, with the registry's caches emptied on the way in and out.
#pragma once

#include "imports/registry/vlregistry.h"
#include "tests/platform/xdg_sandbox.h"

#include <filesystem>
#include <string>

class IsolatedSettings
{
public:
    IsolatedSettings()
    {
        m_sandbox.Point("VELMAR_DATA_DIR", "installed");
        for (const std::string& folder : {DataDir(), m_sandbox.Path("config"), m_sandbox.Path("data")})
            std::filesystem::create_directories(folder);
        VlRegClearAllCaches();
    }

    ~IsolatedSettings() { VlRegClearAllCaches(); }

    // A folder of the test that an install folder name resolves to.
    std::string InstallFolder(const char* name)
    {
        const std::string folder = m_sandbox.Path(std::string("install-") + name);
        std::filesystem::create_directories(folder);
        VlRegSetUserInfo("InstallDir", name, folder.c_str());
        return folder;
    }

    std::string DataDir() const { return m_sandbox.Path("installed"); }
    std::string ConfigDir() const { return m_sandbox.Path("config") + "/velmar"; }
    std::string Path(const std::string& name) const { return m_sandbox.Path(name); }

private:
    XdgSandbox m_sandbox;
};
