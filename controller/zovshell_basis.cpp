// Editing a basis item by its key: each key of the project basis opens the editor that serves
// it (a specification table by its code, the sizing selection, a basis tree, a simulator
// setting, the streams or the project properties), within the editions that serve it.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/simulatorops.h"
#include "controller/signin.h"

#include "controller/basiskeyactions.h"
#include "controller/basissection.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/project_model/project.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"

#include <strings.h>

namespace {

constexpr const char* kCloseOpenFormsMessage =
    "Please close any open forms (Component or Spreadsheet View) before invoking this form.";

} // namespace

// Opens the editor of a basis key (compared without case) for the open project, within the
// editions that serve it: a specification table by its code, the sizing selection, one of
// the five basis trees (one tree at a time), a simulator setting, the streams or the project
// properties. In the Plexo edition a key the common groups leave becomes the current basis
// section key. The editor's result; 1 for an opened tree, a changed simulator type or file,
// reloaded units, a component-map edit and the streams edit; 0 for a key not served here, a
// cancel or a refusal (named in a message).
int ZovShell::EditBasisItem(const char*, const char*, const char* key)
{
    if (!key)
        return 0;
    BasisKeyEditions editions;
    editions.zov = m_signIn->zov != 0;
    editions.rxt = m_signIn->rxt != 0;
    editions.brindle = m_signIn->brindle != 0;
    editions.plexo = m_signIn->plexo != 0;
    editions.tqn = m_signIn->tqn != 0;
    const BasisKeyAction found = FindBasisKeyAction(key, editions);
    // The basis-tree documents read the key to build their section; in the Plexo edition every
    // key the earlier groups leave becomes that key, served or not.
    if (m_signIn->plexo && (found.group < 0 || found.group >= kPlexoKeyGroup))
        CurrentBasisSectionKey = key;
    return BasisOps::RunBasisAction(*this, static_cast<int>(found.action), found.code, found.treeFile);
}

int ZovShell::BasisOps::RunBasisAction(ZovShell& shell, int action, int code, const char* treeFile)
{
    switch (static_cast<BasisAction>(action)) {
    case BasisAction::None:
        return 0;
    case BasisAction::ProjectProperties:
        return SimulatorOps::EditProjectProperties(shell);
    case BasisAction::Remarks:
        return shell.EditLibraryRemarks();
    case BasisAction::Spec:
        return shell.EditSpecByCode(code);
    case BasisAction::SizingSelection:
        return shell.EditSizingSelection(code);
    case BasisAction::Tree:
        return BasisOps::OpenBasisTree(treeFile);
    case BasisAction::Currency:
        if (GetOpenDocumentsCount() > 0) {
            AfxMessageBox(kCloseOpenFormsMessage, MB_OK);
            return 0;
        }
        return shell.EditSpecByCode(code);
    case BasisAction::SimulatorType:
        return BasisOps::ChangeSimulatorType(shell);
    case BasisAction::SimulatorFile:
        return BasisOps::ChangeSimulatorFile(shell);
    case BasisAction::UnitsOfMeasure:
        return BasisOps::ReloadUnitsAfterSelection(shell);
    case BasisAction::ComponentMap:
        SimulatorOps::SelectComponentMapFile(shell, 1);
        return 1;
    case BasisAction::Streams:
        shell.EditStreams();
        return 1;
    }
    return 0;
}

int ZovShell::BasisOps::OpenBasisTree(const char* treeFile)
{
    if (OpenBasisTreeCount > 0) {
        AfxMessageBox(kBasisTreeInUse, MB_OK);
        return 0;
    }
    CWinApp* app = AfxGetApp();
    if (!app || !app->OpenDocumentFile(treeFile)) {
        CString text;
        text.Format("The basis tree %s could not be opened.", treeFile);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Counted only once it is open, so a failed open blocks no later one.
    ++OpenBasisTreeCount;
    return 1;
}

int ZovShell::BasisOps::ReloadUnitsAfterSelection(ZovShell& shell)
{
    SimulatorOps::SelectUnitsOfMeasureFile(shell);
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    project.UnloadUnits();
    project.LoadUnits(1);
    return 1;
}

// The specification code of a key as the standard-basis document edits it, in every edition;
// 0 for an absent key or a key without a table of its own.
int ZovShell::GetBasisSpecCode(const char* key)
{
    return BasisSpecCodeOf(key);
}
