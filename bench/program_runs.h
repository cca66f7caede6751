// The real program started as a user starts it, under its scripted user, for the benchmarks that
// time what a user waits for: each run is a process of its own over the benchmarks' scratch user
// (settings and projects), timed from the moment it is started to the moments its script's
// "clock" steps report. A plain Qt program that shows the widgets of the idle main window is the
// baseline of start-up; a bare Qt program that opens an empty main window is timed beside it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace programruns {

// Seconds from the program's start to each clock step of its script, by the step's label, and
// to its end, under kEndOfRun.
using Moments = std::map<std::string, double>;
constexpr const char* kEndOfRun = "end of run";

// Variables set over this process's environment for a run.
using Environment = std::vector<std::pair<std::string, std::string>>;

// The workbench and the bare Qt program that opens an empty main window, as built beside the
// benchmarks.
const char* WorkbenchProgram();
const char* BareWindowProgram();
const char* PlainWindowProgram();

// Seconds from starting the program to its end. Started without copying this process (a fork of
// a benchmark process that holds a large heap would be timed as part of every start) and its end
// seen as it happens. Throws when it cannot start, fails or runs past the longest run.
double TimedRun(const std::string& program, const std::vector<std::string>& arguments, const Environment& set);

// A stored project that a plain open reads: its scenario's folder and its count of components.
struct PlainOpen
{
    std::string storedFolder;
    int components = 0;
};
// Seconds the plain open of a stored project (its archives unpacked under the folder, the object
// files an open reads parsed with the plain calls) takes in a process of its own that opened the
// first project so before, untimed (bench/plain_open). Its allocator is set as the program's
// start sets the program's. Throws when it cannot start or fails.
double PlainOpenSeconds(const std::string& folder, const PlainOpen& first, const PlainOpen& timed);

// The script's lines: tab-separated fields, as the scripted user reads them.
using Script = std::vector<std::string>;

// A script line made of its fields.
std::string Line(const std::vector<std::string>& fields);

// The steps that time the moment the script reaches them.
std::string ClockStep(const std::string& label);
// The steps of Run > Evaluate Project, its options taken as offered and its scan's errors
// dialog answered OK.
Script EvaluateSteps();
// File > Open as a user works it: the project dialog's project and scenario typed, then OK.
Script OpenProjectSteps(const std::string& project, const std::string& scenario);
// File > Save.
std::string SaveStep();
// The close of the main window; a question of the close (store the changes?) is answered No.
Script CloseSteps();

class ProgramRunner
{
public:
    // The runs' own folders (script, report, runtime, a stand-in report viewer) beside the
    // settings and projects of the user in the folder: the benchmarks' scratch user unless told.
    ProgramRunner();
    explicit ProgramRunner(const std::string& userFolder);

    // Runs the program (edition Plexo) with the arguments and the script and waits for its end.
    // Throws when it cannot start, fails, runs past the longest run, leaves a step failed or a
    // box or dialog unanswered, does not reach the script's end or reports no clock.
    Moments Run(const std::vector<std::string>& arguments, const Script& script) const;

    // Seconds from starting the bare Qt program to its end: it opens an empty main window and
    // closes it once its event loop runs.
    double RunBareWindow() const;
    // The plain Qt program that shows the widgets of the workbench's idle main window, made with
    // the toolkit alone: seconds from its start to its event loop's first turn after the window is
    // shown, under the label "idle" as the workbench's clock step reports it, and to its end.
    Moments RunPlainWindow() const;

private:
    std::string m_user;
    std::string m_root;
};

// The argument that names a stored project (its scenario BaseCase) to open at start.
std::string ProjectArgument(const std::string& project);

} // namespace programruns
