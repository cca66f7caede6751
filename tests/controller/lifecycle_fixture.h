// The lifecycle tests' record: a controller record in a sandbox whose archive location holds
// scenarios copied from the shipped templates, with helpers for their stored and working folders.
#pragma once

#include "imports/error_message/errmsg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "resources/strings.h"
#include "tests/controller/shell_fixture.h"
#include "tests/model/template_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>


inline std::map<std::string, std::string> StoredFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).generic_string()] =
                *platform::ReadWholeFile(entry.path().string());
    return files;
}

// The files that differ between two listings of StoredFiles: changed, added or gone.
inline std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                             const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before)
        if (const auto found = after.find(name); found == after.end() || found->second != bytes)
            changed.push_back(name);
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            changed.push_back(name);
    return changed;
}

inline int FailingStore(const char*, const char*, const char*, const char*, const char*, int, HWND)
{
    return 0;
}

class LifecycleTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        resources::RegisterProgramStrings();
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        CvlOpenMode::SetTemplateMode(0);
        ErrMsgDll_ClearLastError();
        m_dialogs->SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }
    void TearDown() override
    {
        if (m_shell && m_shell->IsProjectOpen())
            m_shell->CloseProject(0);
        CvlOpenMode::SetTemplateMode(0);
        platform::SetCurrentFolder(m_sandbox.Root().string());
        ShellTest::TearDown();
    }

    static std::string Archive() { return projmodel::ArchiveDir(); }
    static std::string Template(const char* units)
    {
        return platform::PathJoin(platform::InstalledDataDir(), "template_projects", units, "BaseCase");
    }
    // A scenario stored loose (as the templates are) in the archive location.
    std::string Store(const char* project, const char* units = "US_Metric")
    {
        const std::string folder = platform::PathJoin(Archive(), project, "BaseCase");
        EXPECT_TRUE(platform::CopyTree(Template(units), folder));
        return folder;
    }
    // The same with the main area a project made from the template gets.
    std::string StoreWithMainArea(const char* project, const char* units = "US_Metric")
    {
        const std::string folder = StoredFolder(project);
        EXPECT_TRUE(CopyTemplateWithMainArea(units, folder));
        return folder;
    }
    // The installed sample (inch-pound: two areas, five components) stored loose under the name.
    std::string StoreSample(const char* project)
    {
        const std::string folder = StoredFolder(project);
        EXPECT_TRUE(platform::CopyTree(
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", "Sample", "BaseCase"), folder));
        return folder;
    }
    int Open(const char* project)
    {
        m_shell->SetScenarioName("BaseCase");
        return m_shell->OpenProject(project);
    }
    std::string Working(const char* project) const { return projmodel::WorkingFolder(project, "BaseCase"); }
    std::string StoredFolder(const char* project) const { return platform::PathJoin(Archive(), project, "BaseCase"); }
    std::string LastBoxText()
    {
        return m_dialogs->Boxes().empty() ? std::string() : m_dialogs->Boxes().back().text.str();
    }
};
