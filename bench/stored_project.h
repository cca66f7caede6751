// What the benchmarks of edits on an open project share: a scenario made from an installed
// template and stored in the archive location, and the controller behind a main window with
// that stored scenario opened afresh (its working copy made anew), closed without saving.
#pragma once

#include "controller/zovshell.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace benchproject {

inline void EnsureGui()
{
    benchuser::User();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
}

// Makes the scenario's working copy from the template of the units, has fill write into it
// (fill(CvlProject&, folder); objects made meanwhile are written once, at the end), then stores
// it in the archive location and removes the working copy. A name already stored in this run is
// left as it is.
template <class FILL>
void StoreProject(const std::string& name, const char* units, FILL fill)
{
    static std::set<std::string> stored;
    if (!stored.insert(name).second)
        return;
    const std::string working = projmodel::WorkingFolder(name.c_str(), "BaseCase");
    platform::DeleteTree(working);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", units, "BaseCase"),
                       working);
    {
        CvlProject project(0, name.c_str(), "BaseCase");
        project.SetMergeParameter(1);
        fill(project, working);
        project.SetMergeParameter(0);
    }
    const std::string archived = projmodel::ArchiveFolder(name.c_str(), "BaseCase");
    platform::DeleteTree(archived);
    platform::CopyTree(working, archived);
    platform::DeleteTree(working);
}

// The controller behind a main window with the stored scenario opened from a fresh working copy.
class OpenedProject
{
public:
    explicit OpenedProject(const std::string& name)
    {
        m_frame = new CFrameWnd;   // frees itself when destroyed
        m_frame->Create(nullptr, "Main");
        shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
        shell->SetScenarioName("BaseCase");
        platform::DeleteTree(projmodel::WorkingFolder(name.c_str(), "BaseCase"));
        if (!shell->OpenProject(name.c_str()))
            std::abort();
        shell->FlushTreeChanges();
    }
    ~OpenedProject()
    {
        shell->CloseProject(0);
        shell.reset();
        m_frame->DestroyWindow();
    }
    OpenedProject(const OpenedProject&) = delete;
    OpenedProject& operator=(const OpenedProject&) = delete;

    CFrameWnd* Frame() const { return m_frame; }

    std::unique_ptr<ZovShell> shell;

private:
    CFrameWnd* m_frame;
};

// The seconds the work took.
template <class WORK>
double Seconds(WORK work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The counters of a goal timed against a plain baseline in the same run: the ratio of the two
// best times, the goal, and each side's microseconds per unit ("us_per_<unit>",
// "plain_us_per_<unit>").
inline void ReportGoal(benchmark::State& state, double goal, double seconds, double plainSeconds, int units,
                       const std::string& unit)
{
    state.counters["ratio"] = plainSeconds > 0 ? seconds / plainSeconds : 0;
    state.counters["goal"] = goal;
    state.counters["us_per_" + unit] = 1e6 * seconds / units;
    state.counters["plain_us_per_" + unit] = 1e6 * plainSeconds / units;
}

} // namespace benchproject
