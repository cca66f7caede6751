// Fake companion programs for the controller's tests: shell scripts in a folder of their own
// (made the "SourceDir" install folder) that write each argument they get on a line of
// "<program>.args" beside them.
#pragma once

#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class CompanionFakes
{
public:
    explicit CompanionFakes(std::string folder) : m_folder(std::move(folder))
    {
        EXPECT_TRUE(platform::MakeFolders(m_folder));
    }
    const std::string& Folder() const { return m_folder; }
    void MakeSourceDir() const
    {
        VlRegSetUserInfo("InstallDir", "SourceDir", m_folder.c_str());
        VlRegClearAllCaches();
    }
    // A program that records its arguments, then runs the shell text tail (exit 0 by default).
    std::string Add(const std::string& name, const std::string& tail = "exit 0") const
    {
        const std::string path = platform::PathJoin(m_folder, name);
        const std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + ArgsFile(name) +
                                   "'\n" + tail + "\n";
        EXPECT_TRUE(platform::WriteFileAtomically(path, script));
        chmod(path.c_str(), 0700);
        return path;
    }
    std::string ArgsFile(const std::string& name) const { return platform::PathJoin(m_folder, name + ".args"); }
    // The recorded arguments, one a line, of every run so far.
    std::vector<std::string> Arguments(const std::string& name) const
    {
        std::ifstream in(ArgsFile(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::string m_folder;
};
