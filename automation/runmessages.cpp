/*
 * Finds a scenario's message file through the report name kept in the project, appends lines to it
 * or reads it back whole, and picks the fatal and error lines out of such text. Reading and
 * appending take their path from the same lookup, so both reach the same file. The picking step
 * works on text alone and opens nothing.
 */
#include "automation/runmessages.h"

#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "platform/paths.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr const char* kReportSlot = "Capital Report File";
constexpr const char* kMessagesExtension = ".mg1";
constexpr int kReportNameSize = 255;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The message file is named after the capital report file, in the scenario's folder; empty when
// the scenario names no report.
std::string RunMessagesFile(const CvlProject& project)
{
    CString report;
    if (!CvlZOVLib::GetProjInfoValue(project.ProjectName().c_str(), project.ScenarioName().c_str(), kReportSlot, report,
                                     kReportNameSize, 1) ||
        report.IsEmpty())
        return std::string();
    // The cut is at the first dot, not the last: "run.v2.rep" becomes "run" and then "run.mg1".
    const int dot = report.Find('.');
    const CString base = dot >= 0 ? report.Left(dot) : report;
    return platform::PathJoin(project.Path().str(), base.str() + kMessagesExtension);
}

} // namespace

bool AppendRunMessages(const CvlProject& project, const std::vector<std::string>& lines)
{
    const std::string path = RunMessagesFile(project);
    if (path.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::app);
    for (const std::string& line : lines)
        file << line << '\n';
    // A failed open leaves the stream in its fail state and turns the writes into no-ops, so this
    // one test covers both.
    return static_cast<bool>(file);
}

std::string RunMessages(const CvlProject& project)
{
    const std::string path = RunMessagesFile(project);
    if (path.empty())
        return std::string();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::string();
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string RunFailures(const std::string& messages)
{
    std::string failures;
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);) {
        // The file is read in binary, so a line ended by "\r\n" still carries its '\r', which
        // would otherwise land inside the joined text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (StartsWith(line, "Fatal:") || StartsWith(line, "Error:"))
            failures += (failures.empty() ? "" : " ") + line;
    }
    return failures;
}
