// Bringing an older project's investment analysis up to date when it is opened: the result-sheet
// templates the scenario lacks, the economic specifications committed once more in their current
// form, the analysis workbooks, and the product version that did it.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"

#include "imports/base_object/genericobject.h"
#include "imports/engine_startup/obvls_update.h"
#include "imports/project_model/apptasks.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

#include <array>
#include <cstdlib>

namespace {

constexpr const char* kUpdateFile = "projinfo";
constexpr const char* kUpdateRecord = "Project Update Status";
constexpr const char* kUpdateVersionSlot = "VLS Update Version";
constexpr const char* kAutoUpdateSetting = "AutoOBVLSAtStart";
constexpr const char* kReferenceFolder = "VLSRefDir";
constexpr const char* kImportedSpecsSlot = "Imported Project Specs";
constexpr const char* kStandardBasisFile = "STD";
constexpr const char* kStandardBasisRecord = "Standard Basis Input File";
constexpr std::array<const char*, 3> kSheetTemplates = {"PROJSUM.VLS", "CASHFLOW.VLS", "EXECSUM.VLS"};
constexpr std::array<const char*, 2> kWorkbooks = {"ZOVWB.XLS", "ZOVWB_TRA.XLS"};
constexpr int kOperatingCostsSpecs = 2405;
constexpr int kInvestmentSpecs = 2305;
constexpr int kStandardBasisSpecs = 2205;
constexpr std::array<int, 3> kStreamsSpecs = {1805, 1905, 2005};
constexpr int kDesignCriteriaSpecs = 2105;
constexpr int kAllSpecifications = 6;
constexpr int kTextSize = 256;

CString CurrentVersion()
{
    char version[kTextSize] = {};
    VlRegGetCurrentVersionNumber(version, sizeof version);
    return version;
}

std::string ReferenceFolder()
{
    char folder[kTextSize] = {};
    ZOVRegGetInstallDir(kReferenceFolder, folder, sizeof folder);
    return folder;
}

// Copies a file of the reference folder into the scenario folder; a missing file is skipped.
void CopyFromReference(const std::string& folder, const char* file, bool keepExisting)
{
    if (folder.empty() || (keepExisting && platform::FileExists(file)))
        return;
    const std::string source = platform::PathJoin(folder, file);
    if (platform::FileExists(source))
        ::CopyFile(source.c_str(), file, FALSE);
}

bool AutoUpdateIsOff()
{
    char setting[kTextSize] = {};
    VlRegGetInstallSetting(kAutoUpdateSetting, setting, sizeof setting);
    return CString(setting).CompareNoCase("off") == 0;
}

// The standard basis of a project that took its specifications from another project updates the
// spreadsheet addresses instead of being committed. It counts as done only when that update ran:
// otherwise the stored version stays behind and the next opening tries again.
bool CommitStandardBasis(CvlProjectConfig& specs)
{
    CString imported;
    if (!specs.GetValue(kImportedSpecsSlot, imported) || imported.IsEmpty())
        return specs.Commit() != 0;
    CString addressFile, referenceFile;
    if (!CvlAppFiles::GetObvlsAddressFile(addressFile) || !CvlAppFiles::GetVLSRefFile(referenceFile))
        return false;
    return vlsupd_obvls_update(kStandardBasisFile, kStandardBasisRecord, addressFile.c_str(), referenceFile.c_str()) != 0;
}

} // namespace

int ZovShell::EvaluationOps::IsInvestmentUpdateNeeded(ZovShell& shell)
{
    CvlGenericObject status(shell.m_userInstance, kUpdateFile, kUpdateRecord, 0, nullptr, 0);
    if (!status.IsValid())
        return 1;
    CString stored;
    if (!status.GetValue(kUpdateVersionSlot, stored) || stored.IsEmpty())
        return 1;
    return std::atof(CurrentVersion().c_str()) > std::atof(stored.c_str()) ? 1 : 0;
}

int ZovShell::EvaluationOps::StoreInvestmentUpdateVersion(ZovShell& shell, const char* version)
{
    if (!version || !*version)
        return 0;
    // The record is made when missing: without it the update would repeat at every opening.
    CvlGenericObject status(shell.m_userInstance, kUpdateFile, kUpdateRecord, 1, nullptr, 0);
    if (!status.IsValid() || !status.SetValue(kUpdateVersionSlot, version))
        return 0;
    return status.Commit();
}

// With run set and the project last updated by an older version: the missing result-sheet
// templates, the economic specifications committed again, the workbooks, and the version.
void ZovShell::UpdateInvestmentAnalysis(int, int run)
{
    if (!run || !EvaluationOps::IsInvestmentUpdateNeeded(*this))
        return;
    // A template is copied only where the scenario has no such sheet: the project's own sheets
    // show the results of its last evaluation.
    const std::string reference = ReferenceFolder();
    for (const char* sheet : kSheetTemplates)
        CopyFromReference(reference, sheet, true);
    const CString version = CurrentVersion();
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid() || AutoUpdateIsOff())
        return;

    status_write_simple("Updating the investment analysis information. Please wait...");
    CWaitCursor wait;
    int committed = 0;
    for (const int code : {kOperatingCostsSpecs, kInvestmentSpecs}) {
        CvlProjectConfig specs(&project, code, nullptr, 0);
        if (specs.IsValid() && specs.Commit())
            ++committed;
    }
    if (CvlProjectConfig standardBasis(&project, kStandardBasisSpecs, nullptr, 0);
        standardBasis.IsValid() && CommitStandardBasis(standardBasis))
        ++committed;
    for (const int code : kStreamsSpecs) {
        CvlProjectStreamsConfig specs(&project, code, 0);
        if (specs.IsValid() && specs.Commit())
            ++committed;
    }
    if (committed == kAllSpecifications)
        EvaluationOps::StoreInvestmentUpdateVersion(*this, version.c_str());
    if (CvlProjectStreamsConfig designCriteria(&project, kDesignCriteriaSpecs, 0); designCriteria.IsValid())
        pxl_update_ProjDesCriteria(m_userInstance, designCriteria.Fn().c_str());
    status_write_simple("Investment Analysis update completed. Ready...");
    for (const char* workbook : kWorkbooks)
        CopyFromReference(reference, workbook, false);
}
