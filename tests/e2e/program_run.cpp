/*
 * Runs the built program, or one of its tools, as a child process and turns the report it leaves
 * into records that tests can query. Steps gather in the script until a run writes them to a file,
 * one tab-joined line each; the child learns of the script and of the report file to fill from its
 * environment. When it has ended, the report is split back into records, and the query methods
 * pick out sections, rows or problems. All runs of one ProgramRun have the same sandbox as HOME,
 * while a shared run counter keeps their files apart.
 */
#include "tests/e2e/program_run.h"

#include "platform/process.h"
#include "tests/platform/zip_entry.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

namespace fs = std::filesystem;

// A run of the sanitized program on a loaded machine takes a minute at the most; a run past this
// is a program that hangs.
constexpr auto kLongestRun = std::chrono::minutes(4);

// A backslash followed by t or n gives a tab or a line break; before any other character it drops
// out, so two backslashes give one. A lone backslash at the end of the text stays.
std::string Unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Splits at the tabs first and unescapes each piece afterwards, so an escaped tab stays inside its
// field. Even an empty line gives one empty field, which is why the readers of a report can look
// at record[0] without a size check.
Record Fields(const std::string& line)
{
    Record fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(Unescaped(line.substr(start, tab - start)));
        start = tab + 1;
    }
    fields.push_back(Unescaped(line.substr(start)));
    return fields;
}

// Joins without escaping, so a field that holds a tab reads as two in the result. A start past the
// last field gives an empty text.
std::string Joined(const Record& fields, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < fields.size(); ++i)
        text += (i > from ? "\t" : "") + fields[i];
    return text;
}

// The build's folder: the test program lies in its tests folder.
fs::path BuildFolder()
{
    // With build/tests/some_test running, the link's two parents lead to build. The error code
    // keeps a failed read from throwing; the path is then empty.
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

fs::path ProgramFile()
{
    return BuildFolder() / "app" / "velmar";
}

// Lies outside the exit statuses 0 to 255 and differs from the -1 of a killed run, so the three
// outcomes stay distinct.
constexpr int kNotStarted = -2;

// Starts the program of argv[0] with its output in outputFile, and waits for it to end; ends it
// as a crash would when it runs past the longest run or crashNow answers true. Answers its exit
// status, -1 when it did not end by itself, kNotStarted when it could not be started.
int Spawned(std::vector<std::string> argv, std::vector<std::string> envp, const fs::path& outputFile,
            const std::function<bool()>& crashNow)
{
    std::vector<char*> argPointers = platform::ExecPointers(argv);
    std::vector<char*> envPointers = platform::ExecPointers(envp);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the open: the actions run in the order added, and standard error has to copy the
    // descriptor that already points to the file. Sharing one descriptor also gives both streams
    // one write position, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return kNotStarted;
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    int status = 0;
    // WNOHANG makes waitpid answer 0 while the child still runs, so the deadline and crashNow are
    // looked at about every 50 milliseconds.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline || (crashNow && crashNow())) {
            // SIGKILL cannot be caught, so the program gets no chance to save or tidy up. The
            // blocking wait after it reaps the child and sets a status that is no normal exit,
            // which gives -1 below.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A section runs from its "report" record to the next "report" or "step" record, neither included.
// When a label occurs twice only the first section counts; an unknown label gives an empty list.
std::vector<Record> ProgramReport::Section(const std::string& label) const
{
    std::vector<Record> section;
    bool inside = false;
    for (const Record& record : records) {
        if (record[0] == "report" || record[0] == "step") {
            if (inside)
                break;
            inside = record[0] == "report" && record.size() > 1 && record[1] == label;
            continue;
        }
        if (inside)
            section.push_back(record);
    }
    return section;
}

// The kind itself is dropped: a record of window, List and 1 gives "List\t1".
std::vector<std::string> ProgramReport::Values(const std::string& label, const std::string& kind) const
{
    std::vector<std::string> values;
    for (const Record& record : Section(label))
        if (record[0] == kind)
            values.push_back(Joined(record, 1));
    return values;
}

std::vector<std::string> ProgramReport::Tree(const std::string& label, const std::string& tab) const
{
    std::vector<std::string> items;
    for (const Record& record : Section(label))
        if (record[0] == "tree" && record.size() == 5 && record[2] == tab)
            items.push_back(record[3] + "\t" + record[4]);
    return items;
}

std::vector<Record> ProgramReport::Rows(const std::string& label, const std::string& window) const
{
    std::vector<Record> rows;
    // The size check keeps begin() + 2 within the record. Cells count from 0 after the two leading
    // fields, so cell 6 of a row is field 8 of its record.
    for (const Record& record : Section(label))
        if (record[0] == "row" && record.size() > 1 && record[1] == window)
            rows.emplace_back(record.begin() + 2, record.end());
    return rows;
}

// Reads the whole report, not one section, so the entries of several menus come in one list in the
// order they were reported.
std::vector<std::string> ProgramReport::MenuItems() const
{
    std::vector<std::string> items;
    for (const Record& record : records)
        if (record[0] == "item")
            items.push_back(Joined(record, 1));
    return items;
}

std::vector<std::string> ProgramReport::Problems() const
{
    std::vector<std::string> problems;
    for (const Record& record : records)
        if ((record[0] == "step" && record.size() > 2 && record[2] == "failed") || record[0] == "unanswered")
            problems.push_back(Joined(record, 0));
    // A program that crashed, was killed or never started leaves no closing "done" record, so its
    // output is added to show why. The empty check must come first, as back() needs a record.
    if (records.empty() || records.back()[0] != "done")
        problems.push_back("the script did not run to its end; the program said:\n" + output);
    return problems;
}

ProgramRun::ProgramRun()
{
    // The report viewer the program starts after an evaluation is a stand-in that keeps a copy
    // of the report it was asked to show.
    const fs::path companions = m_sandbox.Root() / "companions";
    fs::create_directories(companions);
    const fs::path viewer = companions / "VLEDIT32";
    // The shell loop runs through the arguments and leaves the last one in its variable, which is
    // the file copied. The temporary stream closes at the end of this statement, so the script is
    // complete before it is made executable.
    std::ofstream(viewer) << "#!/bin/sh\nfor last; do :; done\ncp \"$last\" '" << ViewedReport().string() << "'\n";
    fs::permissions(viewer, fs::perms::owner_all);
}

ProgramRun& ProgramRun::Step(const Record& fields)
{
    m_script.push_back(Joined(fields, 0));
    return *this;
}

ProgramReport ProgramRun::Run(const std::vector<std::string>& arguments)
{
    return Start(arguments, {});
}

// The crash condition is asked on the calling thread between waits. A killed run has exit status
// -1; a program that ends first keeps its own.
ProgramReport ProgramRun::RunUntilCrash(const std::function<bool()>& crashNow, const std::vector<std::string>& arguments)
{
    return Start(arguments, crashNow);
}

int ProgramRun::RunTool(const std::string& tool, const std::vector<std::string>& arguments, std::string* output)
{
    const fs::path outputFile = m_sandbox.Root() / ("tool-output-" + std::to_string(++m_runs));
    std::vector<std::string> argv = {(BuildFolder() / "tools" / tool).string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const int status = Spawned(argv, platform::EnvironmentWith({{"HOME", m_sandbox.Root().string()}}), outputFile, {});
    if (output)
        *output = ReadFile(outputFile);
    // Callers see -1 both for a tool that could not start and for one that did not end by itself.
    return status == kNotStarted ? -1 : status;
}

ProgramReport ProgramRun::Start(const std::vector<std::string>& arguments, const std::function<bool()>& crashNow)
{
    ++m_runs;
    const fs::path script = m_sandbox.Root() / ("script-" + std::to_string(m_runs));
    const fs::path reportFile = m_sandbox.Root() / ("report-" + std::to_string(m_runs));
    const fs::path outputFile = m_sandbox.Root() / ("output-" + std::to_string(m_runs));
    {
        // The enclosing block closes the file, so the whole script is on disk before the program
        // starts.
        std::ofstream out(script);
        for (const std::string& line : m_script)
            out << line << '\n';
    }
    // The next run of the same object begins with no steps, while the sandbox keeps what this run
    // saved.
    m_script.clear();

    std::vector<std::string> argv = {ProgramFile().string(), "/IA\"Plexo\""};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = platform::EnvironmentWith({
        {"QT_QPA_PLATFORM", "offscreen"},
        {"HOME", m_sandbox.Root().string()},
        {"VELMAR_TEST_SCRIPT", script.string()},
        {"VELMAR_TEST_REPORT", reportFile.string()},
        {"VELMAR_COMPANION_DIR", (m_sandbox.Root() / "companions").string()},
        // No browser or desktop opener: help pages and documents go nowhere.
        {"VELMAR_OPENER", "/bin/true"},
        // No session bus: the program runs without automation.
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (m_sandbox.Root() / "no-bus").string()},
    });
    ProgramReport report;
    const int status = Spawned(argv, envp, outputFile, crashNow);
    // The report goes back without records, which Problems() counts as a script that did not reach
    // its end.
    if (status == kNotStarted) {
        report.output = "cannot start " + argv[0];
        return report;
    }
    report.exitStatus = status;
    report.output = ReadFile(outputFile);
    std::ifstream lines(reportFile);
    for (std::string line; std::getline(lines, line);)
        report.records.push_back(Fields(line));
    return report;
}

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Names are relative to the folder and sorted, because directory iteration has no fixed order; two
// listings can thus be compared directly. Empty folders leave no trace in the result.
std::vector<std::pair<std::string, std::string>> FolderContents(const fs::path& folder)
{
    std::vector<std::pair<std::string, std::string>> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            contents.emplace_back(fs::relative(entry.path(), folder).string(), ReadFile(entry.path()));
    std::sort(contents.begin(), contents.end());
    return contents;
}

std::string ArchivedFile(const std::filesystem::path& archive, const std::string& name)
{
    return ZipEntryBytes(archive.string(), name).value_or(std::string());
}

} // namespace e2e
