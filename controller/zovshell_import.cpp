// Bringing another project's specifications into the open one: a transfer file into one of its
// sources, or a stored project through a transfer file exported from it; and the standard-basis
// card file written again from the cards the project file keeps.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/openprojectstate.h"

#include "controller/projectitemnames.h"
#include "imports/block_file/blkf.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_import/projimport.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/status_bar/statusbar.h"
#include "platform/atomicfile.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"
#include "project/projectsecurity.h"
#include "project/projfile_names.h"
#include "project/specchoosers.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kTransferExtension = ".vl2";
constexpr const char* kExportFile = "Export.vl2";
constexpr int kSpecificationsKind = 4;
// Objects of a name the target holds already are left out of a source import.
constexpr int kLeaveOutExisting = 1;
// The origin the object tree records for items an import brought in.
constexpr int kImportedOrigin = 2;
constexpr int kProjectPicked = 1;

constexpr const char* kOpenCardsText = "IMPSPECS.TMP";
constexpr const char* kStoredCardsText = "PRJSPECS.TMP";
// The stored project's card file, taken out of its scenario for the comparison.
constexpr const char* kStoredCardFile = "PRJSTD.TMP";
constexpr const char* kCardsTextWorkFile = "IMP10000.TMP";
constexpr const char* kCardsBlockWorkFile = "IMP20000.TMP";
constexpr const char* kCardsRecord = "Project Info";
constexpr const char* kCardsSlot = "cards";
constexpr int kCardTextSize = 12288;

// The units cards of a decoded card text; empty when it has none.
std::string UnitsCardsOf(const char* textFile)
{
    char* cards = CvlTextSpecsFile(textFile).GetUOMCards();
    std::string text = cards ? cards : "";
    CvlStringLib::Free(cards);
    return text;
}

} // namespace

int ZovShell::SimulatorOps::ImportTransferFile(ZovShell& shell, DWORD_PTR sourceId)
{
    CString source, key;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSource(sourceId, source, &key))
        return 0;
    CString target;
    projfile_numbered_proj_name(key.c_str(), target);
    const std::string folder = platform::CurrentFolder();
    CFileDialog dialog(TRUE, kTransferExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    const INT_PTR answer = dialog.DoModal();
    platform::SetCurrentFolder(folder);
    if (answer != IDOK)
        return 0;
    const CString chosen = dialog.GetPathName();
    const CString own = shell.m_openProject->projectFiles.projectObjectFile;
    _vl_ld_34(own.c_str());
    int imported = 0;
    if (_vl_ld_32(target.c_str())) {
        imported = zov_import_project_project(chosen.c_str(), target.c_str(), kLeaveOutExisting);
        _vl_ld_34(target.c_str());
    }
    SimulatorOps::ImportStdBasisCards(shell, nullptr);
    _vl_ld_32(own.c_str());
    const int result = imported ? SimulatorOps::ReopenAfterImport(shell) : 0;
    ViewOps::ShowProjectViewTab(shell);
    return result;
}

int ZovShell::SimulatorOps::ReopenAfterImport(ZovShell& shell)
{
    // The imported specifications are saved in the working copy and read back from it; the
    // stored copy stays as it is until the user stores the project.
    const CString project = shell.GetProjectName();
    ProjectOps::SaveProjectFiles(shell);
    if (!ProjectOps::DoCloseProject(shell)) {
        AfxMessageBox("Unable to temporarily close the project", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return ProjectOps::OpenProjectFiles(shell, project.c_str(), 1);
}

// A stored project of the same units and units cards, exported and imported into the open
// one; its new areas and components join the trees.
void ZovShell::ImportProject()
{
    CString selected;
    if (SimulatorOps::SelectArchivedProject(GetProjectName().c_str(), "Select a Project to import", selected) != kProjectPicked ||
        selected.IsEmpty())
        return;
    CWaitCursor wait;
    const CString units = GetUnitsBasis();
    if (!projfile_read_archive_info(selected.c_str(), units.c_str())) {
        CString text;
        text.Format("The selected project does not use %s units.", units.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The export leaves the stored project's password and access rule behind: they are asked
    // here, as opening it would.
    const CString stored = CvlZOVLib::GetProjectDir(selected.c_str(), projectfiles::kDefaultScenario, 1);
    if (!admin_check_user_access(stored.c_str(), projectfiles::kProjectInfoFile, selected.c_str(),
                                 projectfiles::kDefaultScenario))
        return;
    if (!SimulatorOps::SameUnitsCards(selected.c_str(), ""))
        return;
    CString text;
    text.Format("Importing project '%s'. Please Wait ...", selected.c_str());
    status_write_simple(text.c_str());
    wait.Restore();
    SimulatorOps::ExportProjectForImport(*this, selected.c_str(), "", 0);
    text.Format("Project '%s' has been imported. Ready ...", selected.c_str());
    status_write_simple(text.c_str());
}

int ZovShell::SimulatorOps::SameUnitsCards(const char* project, const char* /*scenario*/)
{
    if (!project || !*project)
        return 0;
    // The stored scenario keeps its card file loose or in its data archive.
    const CString stored = CvlZOVLib::GetProjectDir(project, projectfiles::kDefaultScenario, 1);
    const std::optional<std::string> storedCards = projfile_read_stored_file(stored.c_str(), projectfiles::kStandardBasisCardFile);
    if (storedCards)
        platform::WriteFileAtomically(kStoredCardFile, *storedCards);
    blkf_decode_file(projectfiles::kStandardBasisCardFile, kOpenCardsText);
    blkf_decode_file(kStoredCardFile, kStoredCardsText);
    const std::string open = UnitsCardsOf(kOpenCardsText);
    const std::string other = UnitsCardsOf(kStoredCardsText);
    for (const char* file : {kOpenCardsText, kStoredCardsText, kStoredCardFile})
        DeleteFile(file);
    return !open.empty() && open == other ? 1 : 0;
}

int ZovShell::SimulatorOps::ExportProjectForImport(ZovShell& shell, const char* project, const char* scenario, int option)
{
    CString folder;
    if (!project || !*project || !vlGetProjectDir(project, scenario, folder))
        return 0;
    // The stored project's export is written beside the working copies, in a folder of its name.
    if (!platform::MakeFolders(platform::PathJoin(folder.str(), project)))
        return 0;
    {
        const CvlProject stored(shell.GetUserInstance(), project, nullptr);
        if (!stored.IsValid() || !stored.ExportToDI2000(kExportFile, 0))
            return 0;
    }
    const std::string transfer = platform::PathJoin(folder.str(), project, kExportFile);
    CvlProject target(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!target.IsValid())
        return 0;
    target.OpenFile();
    const int imported = target.ImportSpecs(transfer.c_str(), kSpecificationsKind, option, 0);
    CIdList added;
    TreeOps::LoadAreasIntoTree(shell, &target, kProjectSource, kImportedOrigin, &added);
    TreeOps::QueueAddedList(shell, &added);
    shell.FlushTreeChanges();
    target.CloseFile(0, 0);
    return imported;
}

int ZovShell::SimulatorOps::ImportStdBasisCards(ZovShell& shell, const char* destination)
{
    const CString own = shell.m_openProject->projectFiles.projectObjectFile;
    CString cards;
    if (_vl_ld_31(own.c_str())) {
        _vl_ld_10(own.c_str(), kCardsRecord, kCardsSlot, cards);
        _vl_ld_33(own.c_str());
    }
    // A project file that keeps no cards leaves the card file as it is, rather than empty it.
    if (cards.IsEmpty())
        return 1;
    DeleteFile(kCardsTextWorkFile);
    platform::WriteFileAtomically(kCardsTextWorkFile, cards.Left(kCardTextSize).str());
    if (platform::FileExists(kCardsTextWorkFile)) {
        blkf_encode_file(kCardsTextWorkFile, kCardsBlockWorkFile);
        DeleteFile(kCardsTextWorkFile);
        CopyFile(kCardsBlockWorkFile, destination && *destination ? destination : projectfiles::kStandardBasisCardFile, FALSE);
        DeleteFile(kCardsBlockWorkFile);
    }
    return 1;
}
