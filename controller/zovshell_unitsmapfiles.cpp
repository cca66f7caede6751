// The units-of-measure and component-map files: with a project open its own copies are edited;
// without one the estimator picks (or develops from a basis) a file of the reference folders and
// edits it under the file-in-use lock. The units editor works on a "_$$_" copy, so a cancelled
// editor leaves the file as it was; the copy and the lock go on every way out.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/installsettings.h"
#include "imports/registry/installpath.h"
#include "project/projectfiles.h"

#include "controller/projectfileinfo.h"
#include "controller/zovshell_lifecycle.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_file/object_file.h"
#include "imports/spec_mapping/mapeditspecs.h"
#include "imports/units_file/developunits.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projfile_lock.h"
#include "project/specchoosers.h"
#include "project/unitsupdate.h"

#include <memory>
#include <string>

using namespace lifecycle;

namespace {

constexpr const char* kWorkCopyMarker = "_$$_";
constexpr const char* kUnitsLibrary = "tqn_ulib";
constexpr int kUnitsFileMode = 2;
constexpr int kMapFileMode = 1;
constexpr int kMaxNameLength = 127;

// A held lock of a reference file, released when the holder goes.
class ReferenceFileLock
{
public:
    explicit ReferenceFileLock(std::string file) : m_file(std::move(file))
    {
        CString lockPath;
        m_held = projfile_lock_file(m_file.c_str(), lockPath) != 0;
    }
    ~ReferenceFileLock()
    {
        if (m_held)
            projfile_unlock_file(m_file.c_str());
    }
    ReferenceFileLock(const ReferenceFileLock&) = delete;
    ReferenceFileLock& operator=(const ReferenceFileLock&) = delete;
    bool Held() const { return m_held; }

private:
    std::string m_file;
    bool m_held = false;
};

// The editor's work copy beside the file, deleted when the holder goes.
class WorkCopy
{
public:
    WorkCopy(const std::string& folder, const std::string& file)
    {
        for (int number = 0; m_path.empty(); ++number) {
            const std::string candidate = platform::PathJoin(folder, kWorkCopyMarker + std::to_string(number));
            if (!platform::FileExists(candidate + projectfiles::kObjectFileExtension))
                m_path = candidate;
        }
        m_made = ffile_obj_file_copy(file.c_str(), m_path.c_str()) != 0;
    }
    ~WorkCopy() { _vl_ld_26(m_path.c_str()); }
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;
    bool Made() const { return m_made; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    bool m_made = false;
};

// The object files of a folder by base name, work copies left out, as a list text.
CString ReferenceFileNames(const std::string& folder)
{
    CString names;
    for (const std::string& file : platform::ListFolder(folder, std::string("*") + projectfiles::kObjectFileExtension))
        names += CString(platform::WithExtension(platform::FileNameOf(file), "")) + "\n";
    _vl_af3_28(names, kWorkCopyMarker);
    return names;
}

// A name the user typed for a new reference file: one plain file name.
bool IsPlainFileName(const CString& name)
{
    const std::string& text = name.str();
    if (text.empty() || text.size() > kMaxNameLength || text == "." || text == "..")
        return false;
    for (const unsigned char c : text)
        if (c < 0x20 || c == '/' || c == '\\')
            return false;
    return true;
}

// The texts of a reference file's choice: its title, the new name's prompt, the basis's prompt.
struct ReferenceTexts
{
    const char* develop;
    const char* newName;
    const char* basis;
    int mode;
};

constexpr ReferenceTexts kUnitsTexts = {"Develop Units of Measure File", "New Units of Measure File",
                                        "Select the Units of Measure Basis for %s", kUnitsFileMode};
constexpr ReferenceTexts kMapTexts = {"Develop Project Component Map File", "New Project Component Map File",
                                      "Select the Project Component Map Basis for %s", kMapFileMode};

// The reference file of the folder the user picks or develops, with its lock held; empty when
// cancelled or when another user holds it.
std::string LockedReferenceFile(ZovShell& shell, const std::string& folder, const ReferenceTexts& texts,
                                std::unique_ptr<ReferenceFileLock>& lock)
{
    const CString name = shell.PickOrDevelopReferenceFile(folder, texts.develop, texts.newName, texts.basis, texts.mode);
    if (name.IsEmpty())
        return std::string();
    const std::string file = platform::PathJoin(folder, name.str());
    lock = std::make_unique<ReferenceFileLock>(file);
    return lock->Held() ? file : std::string();
}

} // namespace

// The main frame's commands: the units file, and the map file edited.
int ZovShell::SelectUnitsFile()
{
    SimulatorOps::SelectUnitsOfMeasureFile(*this);
    return 1;
}

int ZovShell::SelectComponentMap()
{
    SimulatorOps::SelectComponentMapFile(*this, 1);
    return 1;
}

CString ZovShell::SimulatorOps::SimulatorReferenceFolder(const ZovShell& shell, const CString& simulator)
{
    CString value;
    if (shell.m_install->inputFormatNames && shell.m_install->inputFormatValues)
        if (const int index = shell.m_install->inputFormatNames->Find(simulator.c_str()); index >= 0)
            value = shell.m_install->inputFormatValues->GetAt(index);
    // The list gives the simulator's report extension; its folder is named without the dot.
    value.TrimLeft('.');
    return value.IsEmpty() ? simulator : value;
}

CString ZovShell::SimulatorOps::ChooseSimulatorForReference(const ZovShell& shell)
{
    CString simulator;
    if (shell.m_install->inputFormatNames)
        projfile_select_simulator_type(*shell.m_install->inputFormatNames, simulator, 0);
    return simulator == projectfiles::kNoSimulatorType ? CString() : simulator;
}

int ZovShell::SimulatorOps::AskNewFileName(const char* folder, CString& name, const char* prompt, int mode)
{
    const CString existing = ReferenceFileNames(folder ? folder : "");
    CString answer = name;
    if (dlgbridge_saveas_descr(existing.c_str(), answer, prompt, mode) != 1 || answer.IsEmpty())
        return 0;
    name = answer.Left(kMaxNameLength);
    return 1;
}

// A reference file of the folder picked, or developed from a basis under the basis's lock;
// its name, empty when cancelled.
CString ZovShell::PickOrDevelopReferenceFile(const std::string& folder, const char* developTitle,
                                             const char* newPrompt, const char* basisPrompt, int mode)
{
    int develop = 0;
    if (dlgbridge_develop_new_exist(developTitle, develop) != 1)
        return CString();
    const CString names = ReferenceFileNames(folder);
    if (!develop) {
        CString picked;
        return dlgbridge_misc_edit(names.c_str(), picked, "", mode, 0) == 1 ? picked : CString();
    }
    CString name;
    if (!SimulatorOps::AskNewFileName(folder.c_str(), name, newPrompt, mode))
        return CString();
    name.MakeUpper();
    if (!IsPlainFileName(name)) {
        CString text;
        text.Format("'%s' is not a valid file name.", name.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return CString();
    }
    CString prompt, basis;
    prompt.Format(basisPrompt, name.c_str());
    if (dlgbridge_misc_edit(names.c_str(), basis, prompt.c_str(), mode, 0) != 1 || basis.IsEmpty())
        return CString();
    const std::string basisPath = platform::PathJoin(folder, basis.str());
    const ReferenceFileLock basisLock(basisPath);
    if (!basisLock.Held() || !ffile_obj_file_copy(basisPath.c_str(), platform::PathJoin(folder, name.str()).c_str()))
        return CString();
    return name;
}

void ZovShell::SimulatorOps::SelectUnitsOfMeasureFile(ZovShell& shell)
{
    std::string folder = platform::CurrentFolder();
    std::string file;
    CString title;
    std::unique_ptr<ReferenceFileLock> lock;
    if (shell.IsProjectOpen()) {
        file = platform::PathJoin(folder, shell.GetUnitsOfMeasureFile().str());
        title.Format("%s(%s)", shell.GetProjectName().c_str(), shell.GetProjectInfoValue("Units of Measure File").c_str());
    } else {
        const CString simulator = SimulatorOps::ChooseSimulatorForReference(shell);
        if (simulator.IsEmpty())
            return;
        const CString subfolder = SimulatorOps::SimulatorReferenceFolder(shell, simulator);
        int first = 1;
        if (dlgbridge_choose_one("Select Units of Measure", "I-P", "METRIC", first) != 1)
            return;
        const char* unitsCode = first ? "ip" : "met";
        folder = platform::PathJoin(vlreg::InstallFolder("UnitsRefDir"), subfolder.str(), unitsCode);
        file = LockedReferenceFile(shell, folder, kUnitsTexts, lock);
        if (file.empty())
            return;
        projfile_update_units_definitions(file.c_str(), subfolder.c_str(), first ? "ip" : "metric");
        title = platform::FileNameOf(file).c_str();
    }
    if (shell.ProjectInfo() && shell.ProjectInfo()->processDataPresent)
        ProjectOps::CommitProjectFiles(shell);
    {
        const WorkCopy copy(folder, file);
        if (copy.Made() && DevelopUnits(shell.m_mainWindow, shell.m_userInstance, kUnitsLibrary, copy.Path().c_str(),
                                        "proc", title.c_str()))
            ffile_obj_file_copy(copy.Path().c_str(), file.c_str());
    }
    lock.reset();
    if (shell.IsProjectOpen() && shell.ProjectInfo() && shell.ProjectInfo()->processDataPresent)
        ProjectOps::LoadObjectFile(shell, shell.GetUnitsOfMeasureFile().c_str(), kUnitsKind);
}

void ZovShell::SimulatorOps::SelectComponentMapFile(ZovShell& shell, int edit)
{
    std::string file;
    std::unique_ptr<ReferenceFileLock> lock;
    const bool projectOpen = shell.IsProjectOpen();
    if (projectOpen) {
        file = shell.GetComponentMapFile().str();
    } else {
        const CString simulator = SimulatorOps::ChooseSimulatorForReference(shell);
        if (simulator.IsEmpty())
            return;
        const std::string folder = platform::PathJoin(vlreg::InstallFolder("MapRefDir"), SimulatorOps::SimulatorReferenceFolder(shell, simulator).str());
        file = LockedReferenceFile(shell, folder, kMapTexts, lock);
        if (file.empty())
            return;
    }
    const bool processData = shell.ProjectInfo() && shell.ProjectInfo()->processDataPresent;
    if (processData)
        ProjectOps::CommitProjectFiles(shell);
    if (edit)
        MapEditSpecs(shell.m_mainWindow, shell.m_userInstance, file.c_str(), 0);
    lock.reset();
    if (!projectOpen || !processData)
        return;
    shell.ProjectInfo()->mappedModels.reset();
    ProjectOps::SaveObjectFile(shell, file.c_str(), kMappedModelsKind);
    if (!ProjectOps::LoadObjectFile(shell, file.c_str(), kMappedModelsKind))
        return;
    ProjectOps::ReloadProjectFiles(shell);
}
