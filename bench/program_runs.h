// The real program started as a user starts it, under its scripted user, for the benchmarks that
// time what a user waits for: each run is a process of its own over the benchmarks' scratch user
// (settings and projects), timed from the moment it is started to the moments its script's
// "clock" steps report. A bare Qt program that opens a main window is the baseline of start-up.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace programruns {

// Seconds from the program's start to each clock step of its script, by the step's label, and
// to its end, under kEndOfRun.
using Moments = std::map<std::string, double>;
constexpr const char* kEndOfRun = "end of run";

// The script's lines: tab-separated fields, as the scripted user reads them.
using Script = std::vector<std::string>;

// A script line made of its fields.
std::string Line(const std::vector<std::string>& fields);

// The steps that time the moment the script reaches them.
std::string ClockStep(const std::string& label);
// The steps of Run > Evaluate Project, its options taken as offered and its scan's errors
// dialog answered OK.
Script EvaluateSteps();
// File > Save.
std::string SaveStep();
// The close of the main window; a question of the close (store the changes?) is answered No.
Script CloseSteps();

class ProgramRunner
{
public:
    // The runs' own folders (script, report, runtime, a stand-in report viewer) beside the
    // scratch user's.
    ProgramRunner();

    // Runs the program (edition Plexo) with the arguments and the script and waits for its end.
    // Throws when it cannot start, fails, runs past the longest run, leaves a step failed or a
    // box or dialog unanswered, does not reach the script's end or reports no clock.
    Moments Run(const std::vector<std::string>& arguments, const Script& script) const;

    // Seconds from starting the bare Qt program to its end: it opens its main window and closes
    // it once its event loop runs.
    double RunBareWindow() const;

private:
    std::string m_root;
};

// The argument that names a stored project (its scenario BaseCase) to open at start.
std::string ProjectArgument(const std::string& project);

} // namespace programruns
