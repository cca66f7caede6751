// Utility models: the workbooks of a plant utility sized from the evaluation's results, whose
// output workbook the 3D-model loader reads into the project. The workbooks are ours, ".xlsx"
// under the models' base names; the "$Status" sheet of the output says whether the model is
// free of errors (B2) and which area its output loads (B4).
#include "controller/zovshell.h"
#include "controller/toolops.h"
#include "controller/zovshell_sp3d.h"
#include "controller/zovshell_utility.h"

#include "imports/error_message/errmsg.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "imports/project_model/zovlib.h"
#include "imports/spreadsheet_bridge/xlbridge.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kUtilityNoResultsError = 20501;
constexpr int kUtilityWorkbookError = 20502;
constexpr const char* kUtilityStatusSheet = "$Status";
constexpr const char* kUtilityStatusCell = "B2";
constexpr const char* kUtilityAreaCell = "B4";
// The bridge's reads of the status cells: up to 99 characters of B2, 511 of B4.
constexpr int kUtilityStatusTextSize = 100;
constexpr int kUtilityAreaTextSize = 512;
constexpr const char* kUtilityHeaderRow = "iColumnHeaderRow=5";
constexpr const char* kUtilityTypeInOwnCell = "sComponentTypeInSingleCell=False";

// The workbooks are picked by index, as with kUtilityOutput, so their order within a row matters.
// A further utility needs only a new row, with a name spelled exactly as callers pass it.
const UtilityModelFiles kUtilityModelTable[] = {
    {"Cooling Water", {"ZQT_cw_IN.xlsx", "ZQT_cw_DSG.xlsx", "ZQT_cw_SPECS.xlsx", "ZQT_cw_OUT.xlsx"},
     {"ANA_UTIL.tmp", "UTILRES_DA.txt", "UTILRES2_DA.txt"}},
    {"Air - Instrument, Plant", {"ZQT_air_IN.xlsx", "ZQT_air_DSG.xlsx", "ZQT_air_SPECS.xlsx", "ZQT_air_OUT.xlsx"},
     {"ANA_UTIL.tmp", "UTILRES.txt", "UTILRES2.txt"}},
};

std::string UtilityProjectFolder(ZovShell& shell)
{
    return CvlZOVLib::GetProjectDir(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()).str();
}

} // namespace

// The result points into the constant table: it stays valid for the whole run and must not be
// freed. Null stands for a null or unknown name, and each caller decides what that means.
const UtilityModelFiles* FindUtilityModel(const char* utility)
{
    if (!utility)
        return nullptr;
    // The comparison respects case, so "cooling water" finds nothing.
    const auto* found = std::find_if(std::begin(kUtilityModelTable), std::end(kUtilityModelTable),
                                     [&](const UtilityModelFiles& m) { return std::strcmp(m.name, utility) == 0; });
    return found == std::end(kUtilityModelTable) ? nullptr : found;
}

// An unknown utility gives 0 without setting an error; only missing result files set one.
int ZovShell::ToolOps::CheckUtilityResults(ZovShell& shell, const char* utility)
{
    const UtilityModelFiles* model = FindUtilityModel(utility);
    if (!model)
        return 0;
    const std::string folder = UtilityProjectFolder(shell);
    // One missing file is enough to fail, since the evaluation's results count only as a complete
    // set.
    const bool all = std::all_of(std::begin(model->results), std::end(model->results), [&](const char* file) {
        return platform::FileExists(platform::PathJoin(folder, file));
    });
    if (all)
        return 1;
    ErrMsgDll_SetLastError(kUtilityNoResultsError, "Failed to run utility model. You must run evaluation first.");
    return 0;
}

// An unknown utility gives 1 here, the opposite of CheckUtilityResults: with no model there is no
// workbook that could hold errors.
int ZovShell::ToolOps::CheckUtilityWorkbookStatus(ZovShell& shell, const char* utility)
{
    const UtilityModelFiles* model = FindUtilityModel(utility);
    if (!model)
        return 1;
    const std::string output = platform::PathJoin(UtilityProjectFolder(shell), model->workbooks[kUtilityOutput]);
    // Starts out empty, so a read that writes nothing counts as a workbook with errors.
    char status[kUtilityStatusTextSize] = {};
    xlSynGetCellText(output.c_str(), kUtilityStatusSheet, kUtilityStatusCell, status, sizeof status);
    // "Yes" and "yes" pass as well, but the whole cell must match: "Y" or "YES" with a blank after
    // it is reported as an error.
    if (strcasecmp(status, "YES") == 0)
        return 1;
    ErrMsgDll_SetLastError(kUtilityWorkbookError, "There are error(s) in the utility model workbook. Please look at "
                                                  "spreadsheet \"Status\" for details.");
    return 0;
}

int ZovShell::ToolOps::GetUtilityArea(ZovShell& shell, const char* utility, char* area, int size)
{
    // Cleared before the checks that can return early, so a caller with a usable buffer gets an
    // empty text, not old contents, when the utility is unknown.
    if (area && size > 0)
        area[0] = '\0';
    const UtilityModelFiles* model = FindUtilityModel(utility);
    if (!model || !area || size <= 0)
        return 0;
    const std::string output = platform::PathJoin(UtilityProjectFolder(shell), model->workbooks[kUtilityOutput]);
    char text[kUtilityAreaTextSize] = {};
    const int read = xlSynGetCellText(output.c_str(), kUtilityStatusSheet, kUtilityAreaCell, text, sizeof text);
    // One place is kept for the terminator: with a size of 4, "A100B" is cut to "A10". The check
    // above guarantees a size of at least 1, so the subtraction can't go below zero before the
    // cast.
    const size_t kept = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(area, text, kept);
    area[kept] = '\0';
    // This is the bridge's own answer, not the number of characters kept.
    return read;
}

// Each step relies on the one before it, so the first failure ends the load with 0. Settings
// already written to the configuration by then are not taken back.
int ZovShell::ToolOps::LoadUtilityModel(ZovShell& shell, const char* utility)
{
    const UtilityModelFiles* model = FindUtilityModel(utility);
    const std::string folder = UtilityProjectFolder(shell);
    if (!model || folder.empty())
        return 0;
    // The first run makes the configuration files the mode asks for; the sheet list is set in
    // them before the settings that go with it.
    if (!ToolOps::RunSp3dLoaderConfig(shell, folder.c_str(), {Sp3dSetting(ToolOps::Sp3dConfigMode(folder.c_str()), folder), kSp3dQuiet}))
        return 0;
    const char* output = model->workbooks[kUtilityOutput];
    if (!LoadandcleanupXMLforUM(&shell, folder.c_str(), output))
        return 0;
    const std::string configured = Sp3dSetting("CFG", folder);
    // Each inner list is a separate run of the configuration program, made in this order; every
    // one names the configuration first and ends with the quiet switch.
    const std::vector<std::vector<std::string>> runs = {
        {configured, Sp3dSetting("sFolderContainingSheets", folder), kSp3dQuiet},
        {configured, Sp3dSetting("sVelmarProject", shell.GetProjectName().str()), kSp3dQuiet},
        {configured, Sp3dSetting("sScenarioName", shell.GetScenarioName().str()), kSp3dQuiet},
        {configured, Sp3dSetting("sWorksheetName", output), kSp3dQuiet},
        {configured, kUtilityHeaderRow, kUtilityTypeInOwnCell, kSp3dQuiet},
    };
    for (const std::vector<std::string>& arguments : runs)
        if (!ToolOps::RunSp3dLoaderConfig(shell, folder.c_str(), arguments))
            return 0;
    // Reached only when all five runs succeeded, so the loader never starts on a partly set
    // configuration.
    return ToolOps::RunSp3dLoader(shell);
}

// Works on the configuration file that the first run in LoadUtilityModel provides, so it can't be
// called before that run.
int LoadandcleanupXMLforUM(ZovShell* shell, const char* folder, const char* outputWorkbook)
{
    const std::string path = platform::PathJoin(folder ? folder : "", sp3d::kLocalConfigFile);
    std::string reason;
    std::optional<sp3d::LocalConfig> config = sp3d::ReadLocalConfig(path, &reason);
    // The assignment replaces the whole list: sheets left from an earlier load are dropped and the
    // output workbook is the only entry.
    if (config)
        config->sheets = {{outputWorkbook ? outputWorkbook : "", std::nullopt, true}};
    // Written only whole: a list that cannot be read or written stays as it was.
    if (config && sp3d::WriteLocalConfig(path, *config, &reason))
        return 1;
    ::MessageBox(shell ? shell->GetMainWindow() : nullptr, "Exception in LoadandcleanupXMLforUM", "XMLImporter", MB_OK);
    // A failed read and a failed write end alike, with the message shown and 0 returned, which
    // stops LoadUtilityModel before its settings runs.
    return 0;
}
