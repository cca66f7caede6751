// A fresh temporary folder that is the process's current folder while this object lives, for
// tests of code that works with bare file names; the previous current folder comes back and the
// folder is removed afterwards.
#pragma once

#include "tests/unique_temp_folder.h"

#include <filesystem>

class ScratchCurrentFolder
{
public:
    ScratchCurrentFolder() { std::filesystem::current_path(m_folder.Root()); }
    ScratchCurrentFolder(const ScratchCurrentFolder&) = delete;
    ScratchCurrentFolder& operator=(const ScratchCurrentFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Root(); }

private:
    UniqueTempFolder m_folder{"velmar-cwd"};
};
