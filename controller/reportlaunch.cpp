/*
 * Finds capital cost report files in the current folder and starts external programs. The
 * functions keep no state between calls and need no order among themselves.
 * LaunchReporterWithSharedPath has ExtendedSearchPath build the child's PATH first and starts
 * nothing when that is refused.
 */
#include "controller/reportlaunch.h"

#include "imports/app_utility/app_utils.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <cstdlib>

namespace {

constexpr const char* kNoReportText = "Capital cost report not found, may need to evaluate item.";

bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    // The length test has to come first: with a text shorter than the tail the unsigned
    // subtraction would wrap and substr would throw.
    return text.size() >= tail.size() && CString(text.substr(text.size() - tail.size()).c_str()).CompareNoCase(tail.c_str()) == 0;
}

} // namespace

int projfile_select_capital_cost_report(const char* extension, CString& name)
{
    const std::string ext = extension ? extension : "";
    std::string list;
    int count = 0;
    std::string only;
    for (const std::string& file : platform::ListFolder(platform::CurrentFolder(), "*" + ext)) {
        const std::string base = platform::BaseNameOf(file);
        list += (count ? "\n" : "") + base;
        // Overwritten by each file, so it is used below only when the count is 1.
        only = base;
        ++count;
    }
    if (count == 0) {
        AfxMessageBox(kNoReportText);
        return 0;
    }
    if (count == 1) {
        name = only.c_str();
        return 1;
    }
    CString chosen;
    dlgbridge_list_select("Select Capital Cost Report File", list.c_str(), chosen);
    name = chosen;
    return 1;
}

CString CapitalCostReportPath(const CString& baseName, const char* extension)
{
    const std::string joined = baseName.str() + (extension ? extension : "");
    const std::string found = platform::FindFileNoCase(platform::CurrentFolder(), joined);
    return CString((found.empty() ? joined : platform::FileNameOf(found)).c_str());
}

bool ExtendedSearchPath(const std::string& current, const std::string& folder, std::string& extended)
{
    // Set before the checks, so the current path is what the caller finds in extended on the early
    // returns and also when the answer is false.
    extended = current;
    if (current.size() + 1 > kSearchPathLimit)
        return true;   // a path that cannot be read is passed on as it is
    if (folder.empty() || folder.front() != '/' || !platform::FolderExists(folder))
        return true;
    // An empty current path gets no leading ":", because an empty entry in PATH stands for the
    // current folder.
    const std::string candidate = current.empty() ? folder : current + ":" + folder;
    // The added 1 is the terminating zero: 9999 characters still fit, 10000 do not.
    if (candidate.size() + 1 > kSearchPathLimit)
        return false;
    extended = candidate;
    return true;
}

int LaunchReporterWithSharedPath(const char* program, const std::vector<std::string>& arguments,
                                 const char* componentFolder)
{
    if (!program || !*program || arguments.empty())
        return 0;
    const char* path = std::getenv("PATH");
    std::string extended;
    if (!ExtendedSearchPath(path ? path : "", componentFolder ? componentFolder : "", extended))
        return 0;
    return CvlAppUtils::LaunchProcess(program, arguments, {{"PATH", extended}});
}

int exttool_run_tqn_vls()
{
    char folder[512] = {};
    ZOVRegGetInstallDir("SourceDir", folder, sizeof folder);
    const std::string program = platform::PathJoin(folder, "tqn_vls.exe");
    std::string error;
    const int started = CvlAppUtils::LaunchProcess(program.c_str(), {}, {}, &error);
    if (!started)
        AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return started;
}

std::string ExistingProgram(const std::string& path)
{
    if (platform::FileExists(path))
        return path;
    // The ending is matched in any case, and four characters are cut: "bin/Report.EXE" is tried as
    // "bin/Report". A path without that ending has no second try.
    if (EndsWithNoCase(path, ".exe")) {
        const std::string bare = path.substr(0, path.size() - 4);
        if (platform::FileExists(bare))
            return bare;
    }
    return {};
}
