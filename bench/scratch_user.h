// A scratch user folder (settings and projects) that the model benchmarks share for the whole
// run, made at first use and removed at exit.
#pragma once

#include "imports/registry/vlregistry.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchuser {

struct ScratchUser
{
    ScratchUser()
    {
        folder = (std::filesystem::temp_directory_path() / "velmar-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            std::abort();
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        VlRegClearAllCaches();
        VlRegInitializeProduct("Plexo", 0);
    }
    ~ScratchUser()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

inline ScratchUser& User()
{
    static ScratchUser user;
    return user;
}

} // namespace benchuser
