// Start-up speed: the workbench started to its main window and closed again, against a plain Qt
// program that shows the same widgets (menus, tool bar, status bar, start page, docks of tabbed
// trees), loading the libraries the program links, and closes it. Both run headless as separate
// processes with the same settings folders, so each run pays for loading the libraries, the
// settings and the first layout, as a user's start does. A bare Qt program that opens an empty
// main window, the goal's first baseline, is timed beside them (ratio_bare).
#include "bench/program_runs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace startup_bench {

namespace fs = std::filesystem;

constexpr double kGoalRatio = 1.3;

// A settings, data and runtime folder of its own, removed afterwards.
class Sandbox
{
public:
    Sandbox()
    {
        std::string pattern = (fs::temp_directory_path() / "velmar-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_root = pattern;
        fs::create_directories(m_root / "runtime");
        fs::permissions(m_root / "runtime", fs::perms::owner_all);
    }
    ~Sandbox()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    programruns::Environment Headless() const
    {
        return {{"QT_QPA_PLATFORM", "offscreen"},
                {"VELMAR_AUTOCLOSE_MS", "1"},
                {"XDG_CONFIG_HOME", (m_root / "config").string()},
                {"XDG_DATA_HOME", (m_root / "data").string()},
                {"XDG_RUNTIME_DIR", (m_root / "runtime").string()}};
    }

private:
    fs::path m_root;
};

void StartupToMainWindowAndExit(benchmark::State& state)
{
    Sandbox sandbox;
    const programruns::Environment headless = sandbox.Headless();
    const auto workbench = [&] {
        return programruns::TimedRun(programruns::WorkbenchProgram(), {"/IA\"Plexo\""}, headless);
    };
    const auto plain = [&] { return programruns::TimedRun(programruns::PlainWindowProgram(), {}, headless); };
    const auto bare = [&] { return programruns::TimedRun(programruns::BareWindowProgram(), {}, headless); };
    try {
        // The first start makes the settings; a user's later starts find them.
        workbench();
        plain();
        bare();
        double workbenchSeconds = 0;
        double plainSeconds = 0;
        double bareSeconds = 0;
        for (auto _ : state) {
            workbenchSeconds += workbench();
            plainSeconds += plain();
            bareSeconds += bare();
        }
        const double runs = static_cast<double>(state.iterations());
        state.counters["velmar_ms"] = 1000.0 * workbenchSeconds / runs;
        state.counters["plain_qt_ms"] = 1000.0 * plainSeconds / runs;
        state.counters["bare_qt_ms"] = 1000.0 * bareSeconds / runs;
        state.counters["ratio"] = workbenchSeconds / plainSeconds;
        state.counters["ratio_bare"] = workbenchSeconds / bareSeconds;
        state.counters["goal"] = kGoalRatio;
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

// Registered by name: the goals of the suite are reported as "Goal/<what>".
const auto* const kRegistered = benchmark::RegisterBenchmark("Goal/StartupToMainWindowAndExit",
                                                             StartupToMainWindowAndExit)
                                    ->Unit(benchmark::kMillisecond)
                                    ->UseRealTime()
                                    ->Iterations(20);

} // namespace startup_bench
