/*
 * Works out the folders the program uses and creates those that need creating. Each lookup tries
 * an environment variable first and then a default built from the home folder, the program's own
 * place or /tmp. InstalledDataDir, ConfigDir and UserDataDir only compute a path, so a caller that
 * wants to write there has to create it, for which EnsureFolder serves. RuntimeDir creates its
 * folder itself and returns an empty string unless it is private to the user.
 */
#include "platform/appdirs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kAppFolder = "velmar";

std::string EnvOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDir()
{
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty())
        return home;
    // Without HOME the user database is asked; /tmp is the last resort, so the result is never an
    // empty string from a missing entry.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rule: relative
// values are ignored), else the default below the home folder.
std::string XdgBase(const char* variable, const char* homeRelativeDefault)
{
    std::string value = EnvOrEmpty(variable);
    if (!value.empty() && value.front() == '/')
        return value;
    return HomeDir() + "/" + homeRelativeDefault;
}

std::string ProgramDir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool IsPrivateFolder(const std::string& path)
{
    struct stat info {};
    // lstat does not follow a symbolic link, so a link fails the folder test even if it leads to a
    // private folder.
    if (lstat(path.c_str(), &info) != 0)
        return false;
    // Any permission bit for group or others disqualifies the folder: 0700 passes, 0750 does not.
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

} // namespace

std::string InstalledDataDir()
{
    std::string fromEnv = EnvOrEmpty("VELMAR_DATA_DIR");
    if (!fromEnv.empty())
        return fromEnv;
    std::string programDir = ProgramDir();
    if (!programDir.empty()) {
        std::error_code ec;
        fs::path installed = fs::path(programDir) / ".." / "share" / kAppFolder;
        if (fs::is_directory(installed, ec))
            return fs::weakly_canonical(installed, ec).string();
    }
#ifdef VELMAR_SOURCE_DATA_DIR
    return VELMAR_SOURCE_DATA_DIR;
#else
    return {};
#endif
}

std::string ConfigDir()
{
    return XdgBase("XDG_CONFIG_HOME", ".config") + "/" + kAppFolder;
}

std::string UserDataDir()
{
    return XdgBase("XDG_DATA_HOME", ".local/share") + "/" + kAppFolder;
}

std::string RuntimeDir()
{
    std::string base = EnvOrEmpty("XDG_RUNTIME_DIR");
    // /tmp is shared, so the user's number in the name keeps the folders of different users apart.
    std::string folder = (!base.empty() && base.front() == '/')
        ? base + "/" + kAppFolder
        : "/tmp/" + std::string(kAppFolder) + "-" + std::to_string(getuid());
    // mkdir with 0700 fails harmlessly when the folder exists; the check below decides.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "velmar: cannot create the runtime folder %s\n", folder.c_str());
        return {};
    }
    if (!IsPrivateFolder(folder)) {
        std::fprintf(stderr, "velmar: the runtime folder %s is not private to this user\n", folder.c_str());
        return {};
    }
    return folder;
}

bool EnsureFolder(const std::string& path)
{
    if (path.empty())
        return false;
    // A folder that is there already, as it nearly always is, costs one look.
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    fs::create_directories(path, ec);
    // The result rests on this second look, not on the creation's error, so a folder made
    // meanwhile by another process also counts.
    return fs::is_directory(path, ec);
}

} // namespace platform
