// The simulator settings of the project basis (its simulator type, set once, and its report
// file) and the chooser of a basis key's file by kind.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/simulatorops.h"
#include "controller/installsettings.h"
#include "controller/simulatordata.h"

#include "controller/zovshell_lifecycle.h"
#include "imports/registry/installpath.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "platform/commdlg.h"
#include "platform/wnd.h"
#include "platform/msgbox.h"
#include "project/specchoosers.h"

#include <iterator>
#include <strings.h>

namespace {

// Both setting changes follow one path: ChooseBasisFile asks the user by kind number, 4 for the
// type and 5 for the report file, and an empty answer ends the change with 0. A choice then goes
// to the project configuration, to the project information and to the shell's own state, so the
// three must be kept in step. The type change has more guards, because a type may only replace the
// "No Simulator" placeholder. The type in force also decides which report folder the file dialog
// opens in.
constexpr const char* kNoSimulatorChosen = "No Simulator";
constexpr const char* kSimulatorMessageCaption = "Message";
constexpr const char* kSimulatorTypeSlot = "Input File Format";
constexpr const char* kSimulatorFileSlot = "Input File";
constexpr const char* kDefaultSimulatorFile = "DEFAULT";
constexpr const char* kBasisSimulatorTypeKey = "vl_SIMULATOR_TYPE_NAME";
constexpr int kSimulatorTypeSpecCode = 2705;
constexpr int kSimulatorFileSpecCode = 2806;
constexpr const char* kBasisFilePrompt = "Select a specifications file";

// The one other name a simulator type is also known by.
struct SimulatorAlias
{
    const char* type;
    const char* alias;
};
constexpr SimulatorAlias kSimulatorAliases[] = {
    {"Tarvo Quenta", "Lumiora's Quenta"},
    {"Tarvo Plus", "TarvoTech"},
};

// Searches the type column only, so "Tarvo Plus" gives "TarvoTech", while "TarvoTech" itself gives
// an empty string, as does any type without a row.
CString SimulatorAliasOf(const CString& type)
{
    for (const SimulatorAlias& alias : kSimulatorAliases)
        if (type == alias.type)
            return alias.alias;
    return CString();
}

// Tests both names of the first alias row, since the stored type may be either; a further name for
// this simulator has to be added here as well.
bool IsQuentaSimulator(const CString& type)
{
    return type == "Tarvo Quenta" || type == "Lumiora's Quenta";
}

// Each entry is a label and a pattern split by "|", and the closing "||" ends the list.
constexpr const char* kSimulatorFileFilter =
    "Tarvo Plus bkp (*.bkp)|*.bkp|Tarvo Plus tpw (*.tpw)|*.tpw|Tarvo Plus xml (*.xml)|*.xml|"
    "Tarvo Plus tpwz (*.tpwz)|*.tpwz|Quenta (*.qsc)|*.qsc|Pro II (*.out)|*.out|All Files (*.*)|*.*||";

// The custom external files' codes, by chooser kind from 42.
constexpr int kFirstExternalChooserKind = 42;
// The index is the kind less 42: kind 48 gives index 6 and code 22009. The zeros keep the places
// of kinds 49, 51 and 54, which ChooseBasisFile handles in its switch, so removing one would shift
// every later code.
constexpr int kExternalChooserCodes[] = {22004, 22005, 22006, 22007, 22008, 22024, 22009, 0,
                                  22010, 0,     22026, 22018, 0,     22021, 22023};

} // namespace

int ZovShell::BasisOps::SimulatorMessage(const ZovShell& shell, const char* text)
{
    return ::MessageBox(shell.m_mainWindow, text, kSimulatorMessageCaption, MB_OK);
}

// Returns 1 only after the new type is stored; a cancelled choice, the same type, a type already
// fixed or a missing configuration entry gives 0 with nothing written.
int ZovShell::BasisOps::ChangeSimulatorType(ZovShell& shell)
{
    CString chosen;
    BasisOps::ChooseBasisFile(shell, 4, chosen);
    if (chosen.IsEmpty())
        return 0;
    CString current;
    shell.GetBasisFileName(shell.GetProjectName().c_str(), kBasisSimulatorTypeKey, current);
    // With "TarvoTech" stored, choosing "Tarvo Plus" counts as the same type. The alias must be
    // tested for empty first, or an empty stored type would match any choice that has no alias.
    if (current == chosen || (!SimulatorAliasOf(chosen).IsEmpty() && current == SimulatorAliasOf(chosen))) {
        BasisOps::SimulatorMessage(shell, "You have selected the same simulator type as your current simulator type.");
        return 0;
    }
    // A project gets its simulator once; an empty type counts as one already chosen.
    if (current != kNoSimulatorChosen) {
        BasisOps::SimulatorMessage(shell, "You cannot change the current simulator type to another.");
        return 0;
    }
    CString file;
    CString slot;
    // Only the success of this lookup matters here; it stands before the first write, so a failure
    // leaves the project as it was.
    if (!CvlZOVLib::GetConfigAttribs(kSimulatorTypeSpecCode, file, slot))
        return 0;
    vlSetProjectConfig(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), chosen.c_str(), kSimulatorTypeSpecCode);
    shell.SetProjectInfoValue(kSimulatorTypeSlot, chosen.c_str());
    shell.SetSimulatorType(chosen.c_str());
    // These defaults are set before the map selection below, so they cannot overwrite what it
    // stores.
    shell.SetProjectInfoValue("Units of Measure File", kDefaultSimulatorFile);
    shell.SetProjectInfoValue("Component Map File", kDefaultSimulatorFile);
    BasisOps::SelectComponentMapAsIfProcessData(shell);
    CString text;
    text.Format("The new simulator type is %s.", chosen.c_str());
    BasisOps::SimulatorMessage(shell, text.c_str());
    return 1;
}

// Raises the flag for one call and then puts the earlier value back; a new return between the two
// steps would leave it at 1.
void ZovShell::BasisOps::SelectComponentMapAsIfProcessData(ZovShell& shell)
{
    // The map selection commits and reloads the project files only while process data counts as
    // present.
    const int processData = shell.ProjectInfo() ? shell.ProjectInfo()->processDataPresent : 0;
    if (shell.ProjectInfo())
        shell.ProjectInfo()->processDataPresent = 1;
    SimulatorOps::SelectComponentMapFile(shell, 0);
    // The project information is asked for again, so no pointer is held across a reload of the
    // project files.
    if (shell.ProjectInfo())
        shell.ProjectInfo()->processDataPresent = processData;
}

int ZovShell::BasisOps::ChangeSimulatorFile(ZovShell& shell)
{
    CString path;
    BasisOps::ChooseBasisFile(shell, 5, path);
    if (path.IsEmpty())
        return 0;
    vlSetProjectConfig(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), path.c_str(), kSimulatorFileSpecCode);
    shell.SetProjectInfoValue(kSimulatorFileSlot, path.c_str());
    shell.m_simulator->inputFile = path;
    return 1;
}

// Returns 1 even when the dialog is cancelled and then leaves the path alone, so the caller must
// pass an empty path and test that.
int ZovShell::BasisOps::ChooseSimulatorFile(ZovShell& shell, CString& path)
{
    // Quenta reports are kept apart from the other simulators' reports.
    const CString folder =
        CString(vlreg::InstallFolder(IsQuentaSimulator(shell.GetSimulatorType()) ? "QuentaReportsDir" : "SimulatorReportsDir"));
    CWnd* owner = shell.m_mainWindow ? CWnd::FromHandle(shell.m_mainWindow) : nullptr;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kSimulatorFileFilter, owner);
    // The dialog keeps a bare pointer into the folder string, which therefore has to live until
    // DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.c_str();
    if (dialog.DoModal() == IDOK)
        path = dialog.GetPathName();
    return 1;
}

void ZovShell::BasisOps::ChooseBasisFile(ZovShell& shell, int kind, CString& name)
{
    const char* units = shell.GetUnitsBasis().c_str();
    switch (kind) {
    case 2: projfile_select_units(name); return;
    case 3: projfile_select_standard_basis(kBasisFilePrompt, units, name); return;
    case 4:
        // Without the list of format names no question is asked and the name stays as passed,
        // which ChangeSimulatorType takes for a cancelled choice.
        if (shell.m_install->inputFormatNames)
            projfile_select_simulator_type(*shell.m_install->inputFormatNames, name, 0);
        return;
    case 5: BasisOps::ChooseSimulatorFile(shell, name); return;
    case 6: BasisOps::ChooseUnitsOfMeasureFile(shell, kBasisFilePrompt, name); return;
    case 7: BasisOps::ChooseComponentMapFile(shell, kBasisFilePrompt, name); return;
    case 8: projfile_select_design(kBasisFilePrompt, units, name); return;
    case 9: projfile_select_reference_file(kBasisFilePrompt, name); return;
    case 10: projfile_select_raw_materials(kBasisFilePrompt, units, name); return;
    case 11: projfile_select_products(kBasisFilePrompt, units, name); return;
    case 12: projfile_select_utilities(kBasisFilePrompt, units, name); return;
    case 13: projfile_select_operating_costs(kBasisFilePrompt, units, name); return;
    case 25: projfile_select_pipe_specs(kBasisFilePrompt, units, name); return;
    case 32: projfile_select_coa(kBasisFilePrompt, name); return;
    case 35: projfile_select_index(kBasisFilePrompt, name); return;
    case 49: projfile_select_schedule(kBasisFilePrompt, name); return;
    case 51: projfile_select_fittings(kBasisFilePrompt, units, name); return;
    case 54: projfile_select_sizing_selection(kBasisFilePrompt, name); return;
    default: break;
    }
    const int external = kind - kFirstExternalChooserKind;
    // Kind 14 gives -28 and kind 57 gives 15, both outside the table; these and the zero codes
    // fall through to the emptied name. The cast keeps the comparison signed.
    if (external >= 0 && external < static_cast<int>(std::size(kExternalChooserCodes)) && kExternalChooserCodes[external]) {
        projfile_select_custom_external(kExternalChooserCodes[external], name);
        return;
    }
    name.Empty();
}
