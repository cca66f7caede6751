// What closing a project writes: nothing when nothing changed since it was opened (its stored
// archive and the backup already hold all of it); its state and a backup once something did.
#include "controller/projectops.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectmodel.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "project/projectfiles.h"
#include "tests/controller/lifecycle_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every file under the folder with its bytes and the time it was last written: a close that
// rewrote a file with the bytes it held is a write too (ChangedFiles compares bytes alone).
using FileStamps = std::map<std::string, std::pair<std::string, fs::file_time_type>>;

FileStamps StampsUnder(const std::string& folder)
{
    FileStamps stamps;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            stamps[fs::relative(entry.path(), folder).string()] = {
                platform::ReadWholeFile(entry.path().string()).value_or(""), entry.last_write_time()};
    return stamps;
}

// The files added, removed or written between the two looks.
std::vector<std::string> Written(const FileStamps& before, const FileStamps& after)
{
    std::vector<std::string> names;
    for (const auto& [name, stamp] : after)
        if (const auto found = before.find(name); found == before.end() || found->second != stamp)
            names.push_back(name);
    for (const auto& [name, stamp] : before)
        if (!after.count(name))
            names.push_back(name);
    return names;
}

std::string BackupFolder(const char* project)
{
    char folder[4096] = {};
    EXPECT_TRUE(VlRegGetInstallDir("ProjectBackupDir", folder, sizeof folder));
    return platform::PathJoin(folder, project, "BaseCase");
}

bool HasBackup(const char* project)
{
    const std::string folder = BackupFolder(project);
    return fs::exists(folder) && fs::recursive_directory_iterator(folder) != fs::recursive_directory_iterator();
}

class CloseWritesTest : public LifecycleTest
{
protected:
    // Lets go of what the close's caller releases after the documents and files are closed.
    void LetGo(const char* project)
    {
        vlCloseProject(project, "BaseCase");
        ftRelease(Working(project).c_str());
        vlCacheDeleteProject(project, "BaseCase");
    }
};

TEST_F(CloseWritesTest, OnlyAChangedProjectIsWrittenAndBackedUpAtTheClose)
{
    struct Case
    {
        const char* project;
        std::function<void(ZovShell&)> change;   // none: the project is closed as opened
    };
    const Case cases[] = {
        {"Unchanged", {}},
        {"Described", [](ZovShell& shell) { shell.SetProjectInfoValue("Brief Project Description", "new"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.project);
        Store(test.project);
        ASSERT_EQ(Open(test.project), 1);
        if (test.change)
            test.change(*m_shell);
        FileStamps opened = StampsUnder(Working(test.project));
        // A close takes the marker of an unfinished session away, the project written or not.
        opened.erase(projectfiles::kUncleanCloseMarker);

        ASSERT_EQ(ZovShell::ProjectOps::DoCloseProject(*m_shell), 1);
        EXPECT_FALSE(m_shell->IsProjectOpen());
        const FileStamps closed = StampsUnder(Working(test.project));
        LetGo(test.project);

        if (test.change) {
            EXPECT_NE(Written(opened, closed), std::vector<std::string>{}) << "the change is written";
            EXPECT_TRUE(HasBackup(test.project));
        } else {
            EXPECT_EQ(Written(opened, closed), std::vector<std::string>{});
            EXPECT_FALSE(HasBackup(test.project));
        }
    }
}

} // namespace
