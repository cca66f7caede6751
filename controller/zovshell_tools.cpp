// The Tools commands that start companion programs of the "SourceDir" install folder on the
// open project, the hosted tools, the dashboard and the "Report Additional Process Data" flag.
// Every program gets an argument vector, so names with blanks, quotes or a leading '-' reach
// it whole.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/toolops.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"

#include "controller/zovshell_lifecycle.h"
#include "imports/app_utility/app_utils.h"
#include "imports/base_object/valueobject.h"
#include "imports/hosted_tools/hostedtools.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "project/projectfiles.h"

#include <algorithm>
#include <string_view>

namespace {

// These bare names are turned into a full program path by ProjectOps::SourceProgram just before
// each start.
constexpr const char* kCoaManagerProgram = "VLCoaMgr";
constexpr const char* kSpreadsheetProgram = "SpreadsheetApp";
constexpr const char* kDetailedEstimatingProgram = "DetailedEstimatingApp";
constexpr const char* kUserAttributesProgram = "UserAttributes";

// The output units, input units and electrical objects are all read under the general code and
// told apart by their object names alone; the report options code is read without an object name.
constexpr int kGeneralProjectSpecsCode = 2326;
constexpr int kReportOptionsCode = 2210;
constexpr const char* kOutputUnitsObject = "Standard Basis Output Units Specifications";
constexpr const char* kInputUnitsObject = "Standard Basis Input Units Specifications";
constexpr const char* kElectricalObject = "Electrical Specs";
constexpr const char* kSpecialUnitsSlot = "Special Units";
constexpr std::string_view kSpecialUnitsItemSeparator = "#@!@#";
constexpr std::string_view kSpecialUnitsValueSeparator = "#$!$#";

constexpr const char* kDashboardKey = "Settings\\Miscellaneous";
constexpr const char* kDashboardValue = "DUQDashboardURL";
// This counts the terminator, so an address has at most 260 characters.
constexpr int kDashboardAddressSize = 261;

std::string ProjectsScenarioFolder(const CString& project, const CString& scenario)
{
    return platform::PathJoin(vlreg::InstallFolder("ProjectsDir"), project.str(), scenario.str());
}

// The result is empty both when the specification is not valid and when the slot holds nothing.
// Callers can't tell the two apart, and treat either as "not specified" by falling back to another
// source or a default.
CString ConfigValue(const CvlProject& project, int code, const char* object, const char* slot)
{
    CvlProjectConfig config(&project, code, object);
    CString value;
    if (config.IsValid())
        config.GetValue(slot, value);
    return value;
}

// One unit of a "Special Units" list: items separated by "#@!@#", each a name and a value
// separated by "#$!$#".
CString SpecialUnit(const CString& list, std::string_view name)
{
    // With "A#$!$#IN#@!@#B#$!$#KW" and the name "B", the first item ends at 8 and is named "A", so
    // the search goes on at 8 + 5 = 13. No separator follows, so the second item runs to the end
    // of the text and gives "KW".
    const std::string& text = list.str();
    std::size_t start = 0;
    // After the last item start lies beyond the text's size, which ends the loop; an empty list
    // makes one pass over an empty item and finds nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(kSpecialUnitsItemSeparator, start);
        if (end == std::string::npos)
            end = text.size();
        // The view points into the caller's list and costs no copy; the value is copied into a new
        // string before it is returned.
        const std::string_view item(text.data() + start, end - start);
        const std::size_t split = item.find(kSpecialUnitsValueSeparator);
        // The whole name must match, not just its beginning. Items without a value separator are
        // passed over, and the first match wins when a name occurs twice.
        if (split != std::string_view::npos && item.substr(0, split) == name)
            return CString(std::string(item.substr(split + kSpecialUnitsValueSeparator.size())));
        start = end + kSpecialUnitsItemSeparator.size();
    }
    return CString();
}

// The wire-size unit when no specification names one: American wire gauge where the country
// base uses it, metric sizes elsewhere.
const char* DefaultWireUnit(const CString& countryBase)
{
    // An empty country base also gets "M".
    return countryBase == "US" || countryBase == "ME" ? "A" : "M";
}

} // namespace

int ZovShell::RunCoaManager()
{
    const CString program = ProjectOps::SourceProgram(kCoaManagerProgram);
    // The quote marks are part of the argument's own text: a product named X gives the single
    // element -IA"X".
    return RunHelperProgram(program.c_str(), {"-IA\"" + lifecycle::ProductName().str() + "\""}, 1);
}

// The arguments go by position, so an empty currency or folder still takes its place in the list,
// and entries can't be dropped or reordered without changing what the program reads.
std::vector<std::string> ZovShell::ToolOps::SpreadsheetAppArguments(const ZovShell& shell)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    // Text holding a capital Y or N is passed on as it stands, so "YES" stays "YES"; an empty
    // value or a lower-case "y" becomes "N".
    CString printFlag = ConfigValue(project, kReportOptionsCode, nullptr, "GpPrintEquipCoordinates");
    if (printFlag.Find('Y') < 0 && printFlag.Find('N') < 0)
        printFlag = "N";
    return {shell.GetProjectName().str(),
            shell.GetScenarioName().str(),
            ProjectsScenarioFolder(shell.GetProjectName(), shell.GetScenarioName()),
            vlreg::InstallFolder("UserDataDir"),
            vlreg::InstallFolder("HelpDir"),
            lifecycle::VersionText().str(),
            ConfigValue(project, kGeneralProjectSpecsCode, nullptr, "Base Currency").str(),
            lifecycle::ProductName().str(),
            printFlag.str()};
}

// Runs the program once for each argument list, with the units unloaded and the main window
// hidden, then undoes those steps. The answer is that of the last run: an earlier zero neither
// stops the later runs nor shows in the result, and an empty list of runs gives 0.
int ZovShell::ToolOps::RunOnReleasedProject(ZovShell& shell, const char* program, const std::vector<std::vector<std::string>>& runs,
                                   bool reloadWhenEnded, bool noTimeLimit)
{
    // The program reads the project's files: what the user changed is written first, so it
    // neither reads stale data nor has it thrown away by the reload afterwards.
    ProjectOps::CommitProjectFiles(shell);
    _vl_ld_33(projectfiles::kProjectFile);
    shell.UnloadUnits();
    ProjectOps::ShowMainWindow(shell, false);
    int answer = 0;
    for (const std::vector<std::string>& arguments : runs)
        answer = ProjectOps::WaitForCompanion(program, arguments, nullptr, noTimeLimit);
    ProjectOps::ShowMainWindow(shell, true);
    // Cleared whatever the program answered, and before the reload, so ReloadProject already finds
    // it zero.
    shell.m_openProject->committed = 0;
    // A zero answer keeps the project in memory as it is. The units are loaded again in both
    // cases, and after the reload, because they were unloaded above without condition.
    if (answer && reloadWhenEnded)
        shell.ReloadProject();
    shell.LoadUnits();
    // Asked first because ReloadProject may or may not have run by now; the second call is made
    // only when the first answers zero.
    if (!_vl_ld_57(projectfiles::kProjectFile))
        _vl_ld_32(projectfiles::kProjectFile);
    return answer;
}

int ZovShell::RunSpreadsheetApp()
{
    const CString program = ProjectOps::SourceProgram(kSpreadsheetProgram);
    // The inner braces make a single run out of one argument list. That list is built before the
    // call begins, so its specifications are read before the project files are committed.
    return ToolOps::RunOnReleasedProject(*this, program.c_str(), {ToolOps::SpreadsheetAppArguments(*this)}, true);
}

// An empty vector means that the general specifications could not be opened; RunDetailedEstimating
// then gives up without starting anything.
std::vector<std::string> ZovShell::ToolOps::DetailedEstimatingArguments(const ZovShell& shell, int displayReport)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CvlProjectConfig general(&project, kGeneralProjectSpecsCode);
    if (!general.IsValid())
        return {};
    CString units, countryBase, currencySymbol;
    general.GetValue("Units of Measure", units);
    general.GetValue("Country Base", countryBase);
    general.GetValue("Currency Symbol", currencySymbol);
    const CString output = ConfigValue(project, kGeneralProjectSpecsCode, kOutputUnitsObject, kSpecialUnitsSlot);
    const CString input = ConfigValue(project, kGeneralProjectSpecsCode, kInputUnitsObject, kSpecialUnitsSlot);
    // Each unit is looked up from the most specific source to the least. Pipe and driver units
    // come from the output list, then the input list, and may stay empty. The wire unit comes from
    // the electrical specification, then the input list, then the country base, so it always has a
    // value: with nothing specified, "US" gives "A".
    CString pipeUnit = SpecialUnit(output, "UmPipeDiameterInputUnits");
    CString driverUnit = SpecialUnit(output, "UmDriverPowerInputUnits");
    CString wireUnit = ConfigValue(project, kGeneralProjectSpecsCode, kElectricalObject, "GpElectricalWireUnitsReported");
    if (pipeUnit.IsEmpty())
        pipeUnit = SpecialUnit(input, "UmPipeDiameterInputUnits");
    if (driverUnit.IsEmpty())
        driverUnit = SpecialUnit(input, "UmDriverPowerInputUnits");
    if (wireUnit.IsEmpty())
        wireUnit = SpecialUnit(input, "UmWireSizeInputUnits");
    if (wireUnit.IsEmpty())
        wireUnit = DefaultWireUnit(countryBase);
    // These thirteen entries go by position too, so a pipe or driver unit that was not found is
    // passed as an empty argument rather than left out.
    return {lifecycle::VersionText().str(),
            shell.GetProjectName().str(),
            shell.GetScenarioName().str(),
            units.str(),
            countryBase.str(),
            currencySymbol.str(),
            pipeUnit.str(),
            driverUnit.str(),
            wireUnit.str(),
            ProjectsScenarioFolder(shell.GetProjectName(), shell.GetScenarioName()),
            vlreg::InstallFolder("SystemCacheDir"),
            vlreg::InstallFolder("HelpDir"),
            displayReport ? "DisplayReport=True" : "DisplayReport=False"};
}

int ZovShell::RunDetailedEstimating(int displayReport)
{
    const std::vector<std::string> arguments = ToolOps::DetailedEstimatingArguments(*this, displayReport);
    if (arguments.empty())
        return 0;
    const CString program = ProjectOps::SourceProgram(kDetailedEstimatingProgram);
    // Without the report the main window is hidden for the run and the program's answer is
    // returned. With it the window stays as it is, and 1 says only that the launch succeeded.
    if (!displayReport)
        return ProjectOps::RunWithMainWindowHidden(*this, program.c_str(), arguments);
    std::string error;
    if (CvlAppUtils::LaunchProcess(program.c_str(), arguments, {}, &error))
        return 1;
    AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

std::vector<std::string> ZovShell::ToolOps::UserAttributesArguments()
{
    return {vlreg::InstallFolder("UserDataDir"), vlreg::InstallFolder("HelpDir"),
            vlreg::InstallFolder("SourceDir")};
}

int ZovShell::UpdateCustomUserAttributes()
{
    const CString program = ProjectOps::SourceProgram(kUserAttributesProgram);
    // Unlike the spreadsheet program, this one is given install folders and no project, so no
    // commit, unloading or reload is asked for here.
    return ProjectOps::RunWithMainWindowHidden(*this, program.c_str(), ToolOps::UserAttributesArguments());
}

// Opens "DUQDashboardURL" of "Settings\Miscellaneous" when it is an http or https address;
// any other text is refused with a message. 1 when the address was handed to the desktop.
int ZovShell::ShowInsightsDashboard()
{
    // Filled with zeros so that a setting that writes nothing reads as empty, which ends the
    // command without a message.
    char address[kDashboardAddressSize] = {};
    VlRegGetUserInfo(kDashboardKey, kDashboardValue, address, sizeof address);
    CString text(address);
    // A leading blank would otherwise make the test for the address's beginning fail.
    text.Trim();
    if (text.IsEmpty())
        return 0;
    // The setting is opened by the desktop, which would as readily run a program or open a
    // local file: only web addresses are handed over.
    const std::string lower = lifecycle::LowerCase(text.str());
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) {
        CString message;
        message.Format("The dashboard address \"%s\" is not a web address (http:// or https://) and is not opened.",
                       text.c_str());
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONWARNING);
        return 0;
    }
    return platform::OpenWithDesktop(text.str()) ? 1 : 0;
}

int ZovShell::LaunchWebExchange()
{
    // The leading "::" is needed: without it the name would mean this method and not the free
    // function.
    return ::LaunchWebExchange(this);
}

int ZovShell::ManageMilestones()
{
    // Here too "::" selects the free function, which gets the window and names instead of the
    // controller.
    return ::ManageMilestones(m_mainWindow, GetProjectName().c_str(), GetScenarioName().c_str());
}

// Keeps the flag and writes the install setting "Report Additional Process Data" ("On" or
// "Off").
void ZovShell::SetReportAdditionalData(int value)
{
    // Any nonzero value is kept as 1 and written as "On", so the flag in memory and the install
    // setting change together.
    m_install->reportAdditionalProcessData = value ? 1 : 0;
    VlRegSetInstallSetting("Report Additional Process Data", value ? "On" : "Off");
}
