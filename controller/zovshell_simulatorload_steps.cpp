// The steps of a simulator load after a good read, in their fixed order: the work files, the
// parameter translation, the sizer options and units, the unit operations' marks, the
// utilities, fluid classes, raw-material and product streams, the blocks, the block diagram,
// the remapping and the specifications developed from the new data. A step that fails names
// itself, and the load puts the project back as it was.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/viewops.h"
#include "controller/simulatordata.h"

#include "imports/display_name/displaymapper.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/apptasks.h"
#include "imports/project_model/simcase.h"
#include "imports/project_security/pwdsec.h"
#include "imports/status_bar/statusbar.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

namespace simulatorloadsteps {

constexpr const char* kToolFiles[] = {"SIZE", "SELECT", "REP_GEN"};
constexpr const char* kTranslatedSimulator = "Pacific Simulation";
constexpr int kCaseKind = 4;
constexpr int kTarvoPlusType = 1;
constexpr const char* kItemModelSlot = "ITEM MODEL";
constexpr const char* kUnitOperationIdSlot = "__UNITOP_GUID";
constexpr const char* kHiddenFacet = "Hidden";
constexpr int kHiddenFacetKind = 4;
constexpr const char* kDesignFileSlot = "XDQFileName";
constexpr const char* kExchangerModels[] = {"HEATX", "AIRCOOLER"};
// The specifications developed from the new data, in this order.
constexpr int kDevelopedSpecifications[] = {1805, 1905, 2005};

bool IsExchangerModel(const CString& model)
{
    for (const char* exchanger : kExchangerModels)
        if (model == exchanger)
            return true;
    return false;
}

} // namespace simulatorloadsteps

using namespace simulatorloadsteps;

int ZovShell::SimulatorOps::PostLoadStep(ZovShell& shell, const char* step, int done)
{
    if (done)
        return 1;
    shell.m_simulator->simulatorLoadFault.Format("The load stopped while %s.", step);
    const std::string& reason = CvlAppTasks::SimulatorTaskFault();
    if (!reason.empty())
        shell.m_simulator->simulatorLoadFault += CString(" ") + reason.c_str();
    return 0;
}

int ZovShell::SimulatorOps::FinishSimulatorLoad(ZovShell& shell, int reload, int cleanUp)
{
    const char* process = projectfiles::kProcessFile;
    const char* project = shell.GetProjectName().c_str();
    const char* scenario = shell.GetScenarioName().c_str();
    DisplayMapper::RemoveStreamList();
    SimulatorOps::DiscardProcessBackup();
    for (const char* file : kToolFiles)
        _vl_ld_26(file);
    // The old streams went before the read (the report brings its own), so here only the
    // mapping process file goes when the old mappings are given up.
    if (cleanUp)
        _vl_ld_26(projectfiles::kOwnProcessFile);
    if (shell.GetSimulatorType().CompareNoCase(kTranslatedSimulator) == 0)
        BasisOps::TranslateWinGemsParameters(shell, process);
    if (!SimulatorOps::PostLoadStep(shell, "writing the sizer options",
                      ProjectOps::WriteSizerOptions(shell, process) && ProjectOps::WriteSizerOptions(shell, projectfiles::kOwnProjectFile)))
        return 0;
    SimulatorOps::CheckSimulatorUnits(shell);
    SimulatorOps::WriteBackProcessFile();
    pwd_set_proj_file_security(platform::CurrentFolder().c_str(), process);
    if (!SimulatorOps::PostLoadStep(shell, "marking the unit operations", SimulatorOps::MarkUnitOperations(shell)))
        return 0;
    if (!SimulatorOps::PostLoadStep(shell, "loading the simulator's utilities",
                      CvlAppTasks::tqn_util_tarvo_sim_utilities_Api(shell.m_userInstance, project, scenario)))
        return 0;
    status_write_simple("Initializing Fluid Classifier...");
    if (!SimulatorOps::PostLoadStep(shell, "classifying the fluids",
                      CvlAppTasks::tqn_util_fluid_classifier_Api(shell.m_userInstance, project, scenario)))
        return 0;
    status_write_simple("Completed Fluids Classification and waiting for user input.");
    if (!SimulatorOps::PostLoadStep(shell, "creating the raw-material and product streams",
                      CvlAppTasks::CreateRawAndProductStreams(shell.m_userInstance, project)))
        return 0;
    SimulatorOps::WriteBackProcessFile();
    if (!SimulatorOps::PostLoadStep(shell, "initialising the simulator blocks",
                      CvlAppTasks::tqn_rw_blocks_init_Api(shell.m_userInstance, project, scenario, nullptr)))
        return 0;
    if (!SimulatorOps::PostLoadStep(shell, "keeping a copy of the process file", _vl_ld_36(process, projectfiles::kProcessBackupFile)))
        return 0;
    shell.RegenerateBlockDiagram();
    if (reload)
        SimulatorOps::RepeatMappingAfterReload(shell, cleanUp);
    for (const int code : kDevelopedSpecifications) {
        CString step;
        step.Format("developing the specifications %d from the simulator data", code);
        if (!SimulatorOps::PostLoadStep(shell, step.c_str(), CvlAppTasks::DevelopUpdate_Api(code, shell.m_userInstance, project, scenario)))
            return 0;
    }
    ProjectOps::LoadProcessUtilities(shell);
    ViewOps::ShowProcessViewTab(shell);
    status_write_simple("Completed loading the simulator data file and waiting for user input.");
    return 1;
}

void ZovShell::SimulatorOps::WriteBackProcessFile()
{
    // Written back only when this program holds it loaded; a hold of its own is taken for the
    // write, so the holds of others stay.
    const char* process = projectfiles::kProcessFile;
    if (_vl_ld_57(process) && _vl_ld_32(process))
        _vl_ld_34(process);
}

int ZovShell::SimulatorOps::MarkUnitOperations(ZovShell& shell)
{
    CvlSimCase simCase(shell.m_userInstance, projectfiles::kProcessFile, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0,
                       kCaseKind);
    if (!simCase.IsValid())
        return 0;
    if (simCase.SimType() != kTarvoPlusType)
        return 1;
    CStrList unitOperations;
    simCase.GetUnitOps(unitOperations);
    for (int i = 0; i < unitOperations.GetCount(); ++i) {
        CvlSimCaseObject unitOperation(unitOperations.GetAt(i).c_str(), VL_CLASS_BLOCK, simCase);
        CString model;
        unitOperation.GetValue(kItemModelSlot, model);
        model = model.Left(255);
        if (!unitOperation.SetFacet(kUnitOperationIdSlot, kHiddenFacet, CvlFacet(kHiddenFacetKind, 1.0)))
            return 0;
        CString design;
        if (IsExchangerModel(model) && unitOperation.GetValue(kDesignFileSlot, design) && !design.IsEmpty() &&
            !CvlAppTasks::hx_get_kvmr_info(unitOperation, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()))
            return 0;
    }
    return simCase.Commit() ? 1 : 0;
}
