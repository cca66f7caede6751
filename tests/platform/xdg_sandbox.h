// Points the XDG folders and the installed data folder at a fresh temporary folder for one test,
// so settings and user data never touch the real home folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

class XdgSandbox
{
public:
    XdgSandbox()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-test-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_root = pattern;
        for (const char* name : kVariables) {
            const char* old = std::getenv(name);
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        unsetenv("VELMAR_DATA_DIR");   // the source tree's data folder, unless a test says otherwise
        Point("XDG_CONFIG_HOME", "config");
        Point("XDG_DATA_HOME", "data");
        Point("XDG_RUNTIME_DIR", "runtime");
        std::filesystem::create_directories(m_root / "runtime");
    }
    ~XdgSandbox()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    XdgSandbox(const XdgSandbox&) = delete;
    XdgSandbox& operator=(const XdgSandbox&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }
    // Sets an environment variable to a folder below the sandbox; restored afterwards.
    void Point(const char* variable, const std::string& relative)
    {
        setenv(variable, Path(relative).c_str(), 1);
    }

private:
    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "VELMAR_DATA_DIR"};
    std::filesystem::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
