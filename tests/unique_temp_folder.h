// A fresh folder of one test's own under the system temporary folder ($TMPDIR), removed with
// everything in it when the object goes, also when the test fails.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

class UniqueTempFolder
{
public:
    // The prefix names the folder for whoever finds it while the test runs; a unique ending
    // keeps test runs of several checkouts at once apart.
    explicit UniqueTempFolder(std::string_view prefix = "velmar-test")
    {
        std::error_code ignored;
        m_previousCurrent = std::filesystem::current_path(ignored);
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
        m_root = pattern;
    }
    // Code under test may have moved into the folder (a project opened from it): the folder that
    // was current before comes back, so no later test starts in a removed one.
    ~UniqueTempFolder()
    {
        std::error_code ignored;
        if (!m_previousCurrent.empty())
            std::filesystem::current_path(m_previousCurrent, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }
    UniqueTempFolder(const UniqueTempFolder&) = delete;
    UniqueTempFolder& operator=(const UniqueTempFolder&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }

private:
    std::filesystem::path m_previousCurrent;
    std::filesystem::path m_root;
};
