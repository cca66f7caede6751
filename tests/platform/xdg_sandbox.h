// Points the XDG folders and the installed data folder at a fresh temporary folder for one test,
// so settings and user data never touch the real home folder.
#pragma once

#include "tests/unique_temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class XdgSandbox
{
public:
    XdgSandbox()
    {
        for (const char* name : kVariables) {
            const char* old = std::getenv(name);
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        unsetenv("VELMAR_DATA_DIR");   // the source tree's data folder, unless a test says otherwise
        Point("XDG_CONFIG_HOME", "config");
        Point("XDG_DATA_HOME", "data");
        Point("XDG_RUNTIME_DIR", "runtime");
        // Private, as the base directory rules ask; Qt falls back to a runtime folder of its own
        // in the system temporary folder otherwise.
        std::filesystem::create_directories(Root() / "runtime");
        std::filesystem::permissions(Root() / "runtime", std::filesystem::perms::owner_all);
    }
    ~XdgSandbox()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    XdgSandbox(const XdgSandbox&) = delete;
    XdgSandbox& operator=(const XdgSandbox&) = delete;

    const std::filesystem::path& Root() const { return m_folder.Root(); }
    std::string Path(const std::string& relative) const { return m_folder.Path(relative); }
    // Sets an environment variable to a folder below the sandbox; restored afterwards.
    void Point(const char* variable, const std::string& relative)
    {
        setenv(variable, Path(relative).c_str(), 1);
    }

private:
    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "VELMAR_DATA_DIR"};
    UniqueTempFolder m_folder{"velmar-test"};
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
