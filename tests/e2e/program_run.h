// One run of the real program under a scripted user: a private home (settings, projects,
// runtime folder), the script's steps, and the report of what the program showed, read back
// as records of tab-separated fields.
#pragma once

#include "tests/platform/xdg_sandbox.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

using Record = std::vector<std::string>;

// What the program reported, and how it ended.
class ProgramReport
{
public:
    int exitStatus = -1;
    std::vector<Record> records;
    std::string output;   // the program's standard output and error

    // The records written under "report <label>", up to the next report or step.
    std::vector<Record> Section(const std::string& label) const;
    // The values of one kind of record in a section ("menu", "title" ...): each record's fields
    // after its kind, joined by tabs.
    std::vector<std::string> Values(const std::string& label, const std::string& kind) const;
    // The items of a tree in a section: "<depth>\t<text>" lines of the tab of that caption.
    std::vector<std::string> Tree(const std::string& label, const std::string& tab) const;
    // The rows of a document window in a section, each a list of cells.
    std::vector<Record> Rows(const std::string& label, const std::string& window) const;
    // The items of the menus opened by "popup" steps, in order, "<text>\t<enabled>".
    std::vector<std::string> MenuItems() const;
    // Every step that failed, every box or dialog without an answer, and whether the script ran
    // to its end: empty when all went as scripted.
    std::vector<std::string> Problems() const;
};

class ProgramRun
{
public:
    ProgramRun();

    // Folders of the private home.
    std::filesystem::path DataHome() const { return m_sandbox.Root() / "data"; }
    std::filesystem::path ArchiveFolder() const { return DataHome() / "velmar" / "archive"; }
    std::filesystem::path Root() const { return m_sandbox.Root(); }
    // The file a stand-in report viewer copies the report it is asked to show to.
    std::filesystem::path ViewedReport() const { return m_sandbox.Root() / "viewed-report"; }

    // Adds one script line; fields are joined by tabs.
    ProgramRun& Step(const Record& fields);
    // The lines of the script so far: the report numbers each step by its line, from 1.
    std::size_t Lines() const { return m_script.size(); }
    // Runs the program (edition Plexo) with the script written so far, waits for it to end, and
    // answers its report. The script is used up.
    ProgramReport Run(const std::vector<std::string>& arguments = {});
    // Runs the program as Run does, and ends it as a crash would (killed, nothing of its own
    // shut-down runs) as soon as crashNow answers true; crashNow is asked while it runs.
    ProgramReport RunUntilCrash(const std::function<bool()>& crashNow, const std::vector<std::string>& arguments = {});
    // Runs one of the built tools (its path below the build's tools folder) for the private
    // home's user, waits for it to end, and answers its exit status (-1 when it could not start
    // or did not end by itself); output has what it printed.
    int RunTool(const std::string& tool, const std::vector<std::string>& arguments, std::string* output = nullptr);

private:
    ProgramReport Start(const std::vector<std::string>& arguments, const std::function<bool()>& crashNow);

    XdgSandbox m_sandbox;
    std::vector<std::string> m_script;
    int m_runs = 0;
};

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// The bytes of one file of a zip archive (a saved scenario's "<scenario>.vzp" holds its object
// files); empty when the archive or the file is missing.
std::string ArchivedFile(const std::filesystem::path& archive, const std::string& name);
// Snapshot of a folder: every file's path below it and its bytes.
std::vector<std::pair<std::string, std::string>> FolderContents(const std::filesystem::path& folder);

} // namespace e2e
