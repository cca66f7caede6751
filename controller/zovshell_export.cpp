// The open project written for other estimating tools (a transfer file, or the RXT input file
// through the export library), and the one-time conversion of the project's standard-basis card
// file "STD.STD".
#include "controller/zovshell.h"
#include "controller/simulatorops.h"
#include "controller/openprojectstate.h"
#include "imports/registry/installpath.h"
#include "project/projectfiles.h"

#include "controller/stdcardpatch.h"
#include "controller/sysutil.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/app_utility/app_utils.h"
#include "imports/block_file/blkf.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/export/tqn_export.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/transfer.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

#include <optional>
#include <string>
#include <vector>


namespace {

constexpr const char* kSpecsTarget = "VELMAR 2000 (specs)";
constexpr const char* kRxtTarget = "RXT";
constexpr const char* kSpecsFilter = "*.vl2";
constexpr const char* kRxtFilter = "*.rxt";
constexpr std::size_t kRxtNameLength = 4;

constexpr const char* kExportText = "TQN00000.TMP";
constexpr const char* kExportBlock = "TQN00001.TMP";
constexpr const char* kRepairCopy = "temp1.tmp";

constexpr const char* kCardText = "TQN10001.TMP";
constexpr const char* kCardBlock = "TQN10000.TMP";
constexpr const char* kConvertedRecord = "Project Info";

constexpr const char* kRenumberReminder =
    "You must Renumber the components within RXT.                            \n"
    " Click on the 'Develop Specs' button in RXT                            \n"
    " Then choose the option 'Renumber' under the menu item 'Components' in RXT.";

// Puts the current folder back however the export ends.
class CurrentFolderKeeper
{
public:
    CurrentFolderKeeper() : m_folder(platform::CurrentFolder()) {}
    ~CurrentFolderKeeper() { platform::SetCurrentFolder(m_folder); }
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

private:
    std::string m_folder;
};

void TellExport(const char* text)
{
    AfxMessageBox(text, MB_OK);
}

bool IsRxt(const char* target)
{
    return CString(target).CompareNoCase(kRxtTarget) == 0;
}

// The chosen file, asked again while an RXT name is not exactly four characters; empty when the
// user cancelled.
std::optional<std::string> ChooseExportFile(bool rxt)
{
    for (;;) {
        CString path;
        if (!dlgbridge_filedlg("", rxt ? kRxtFilter : kSpecsFilter, 0, path))
            return std::nullopt;
        if (!rxt)
            return path.str();
        if (platform::BaseNameOf(path.str()).size() == kRxtNameLength) {
            TellExport(kRenumberReminder);
            return path.str();
        }
        TellExport("The file name must be exactly 4 characters");
    }
}

// The machine setting "DevDeb" shows the written file in the program's text editor. The path
// goes to the editor as one argument, never through a shell.
void ShowInEditorWhenDebugging(ZovShell& shell, const std::string& path)
{
    DWORD debug = 0;
    if (!VlRegGetInfoDW(HKEY_LOCAL_MACHINE, "Settings", "DevDeb", &debug) || debug == 0)
        return;
    std::vector<std::string> command = shell.ReportViewerCommand(nullptr, 0, 0, nullptr);
    const std::string program = command.front();
    command.erase(command.begin());
    command.push_back(path);
    if (!CvlAppUtils::LaunchProcess(program.c_str(), command))
        TellExport(CvlAppUtils::MissingProgramText(program.c_str()).c_str());
}

// 1 when the project model wrote the transfer file.
int ExportTransferFile(ZovShell& shell, const char* path, const char* failure, const char* noProject)
{
    const CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid()) {
        TellExport(noProject);
        return 0;
    }
    if (!project.ExportToDI2000(path, 0)) {
        TellExport(failure);
        return 0;
    }
    return 1;
}

// The RXT file: the transfer file as cards in a block file, converted back by the export library. 1 when the chosen
// file was written.
int ExportRxtFile(ZovShell& shell, const std::string& path)
{
    int written = 0;
    if (ExportTransferFile(shell, kExportText, "Export failed - LIB 124", "Unable to access project - LIB 125")) {
        // The block file keeps only cards of printable characters: the transfer file goes in as
        // the export library's cards, which it turns back into the same bytes.
        if (tqn_write_cards(kExportText, kExportText) == 0 && blkf_encode_file(kExportText, kExportBlock) == 0)
            written = sysutil_export_input_file(kExportBlock, path.c_str(), kRxtTarget, "") == 0 &&
                      platform::FileExists(path);
        if (!written) {
            CString text;
            text.Format("The conversion to %s failed; no file was written.", kRxtTarget);
            TellExport(text.c_str());
        }
    }
    DeleteFile(kExportText);
    DeleteFile(kExportBlock);
    return written;
}

// The project model's repair of a file this export has just written.
void RepairExportedFile(const std::string& path)
{
    const CString cache = CString(vlreg::InstallFolder("LocalCacheDir"));
    if (cache.IsEmpty())
        return;
    const std::string copy = platform::PathJoin(cache.str(), kRepairCopy);
    if (CopyFile(path.c_str(), copy.c_str(), FALSE))
        fixVL2import(copy.c_str(), path.c_str());
    DeleteFile(copy.c_str());
}

} // namespace

// Writes the open project for the target ("VELMAR 2000 (specs)" or "RXT") into a file the
// user chooses; failures are told. The current folder and the loaded project file are as
// they were afterwards.
void ZovShell::ExportProject(const char* target)
{
    if (!IsProjectOpen()) {
        TellExport("There is no project to export.");
        return;
    }
    {
        const CvlProject project(GetUserInstance(), GetProjectName().c_str(), GetScenarioName().c_str());
        if (!project.IsValid())
            return;
    }
    const CurrentFolderKeeper folder;
    const bool rxt = IsRxt(target);
    const std::optional<std::string> path = ChooseExportFile(rxt);
    if (!path)
        return;
    ShowInEditorWhenDebugging(*this, *path);
    CWaitCursor wait;
    // The project file is let go for the export and loaded again afterwards; the project model
    // commits what is loaded before it reads the files, so the export carries unsaved changes.
    const CString own = m_openProject->projectFiles.projectObjectFile;
    const bool loaded = _vl_ld_57(own.c_str()) != 0;
    if (loaded)
        _vl_ld_33(own.c_str());
    const int written = rxt ? ExportRxtFile(*this, *path)
                            : ExportTransferFile(*this, path->c_str(), "Export to VELMAR 2000 failed - LIB 123",
                                                 "Unable to access project - LIB 121");
    if (loaded)
        _vl_ld_32(own.c_str());
    // A file this export did not write is not the repair's to touch.
    if (written)
        RepairExportedFile(*path);
}

void ZovShell::SimulatorOps::UpgradeStdBasisFile(ZovShell& shell)
{
    const CString own = shell.m_openProject->projectFiles.projectObjectFile;
    if (own.IsEmpty() || !_vl_ld_31(own.c_str()))
        return;
    const bool converted = _vl_ld_27(own.c_str(), kConvertedRecord) != 0;
    _vl_ld_33(own.c_str());
    if (converted || !platform::FileExists(projectfiles::kStandardBasisCardFile))
        return;
    // Every step works on work files; "STD.STD" is replaced and the project marked only when all
    // of them succeeded, so a failed conversion is tried again at the next open.
    const bool cardsRead = blkf_decode_file(projectfiles::kStandardBasisCardFile, kCardText) == 0;
    std::optional<std::string> cards = cardsRead ? platform::ReadWholeFile(kCardText) : std::nullopt;
    bool done = false;
    if (cards) {
        PatchStandardBasisCards(*cards);
        done = platform::WriteFileAtomically(kCardText, *cards) && blkf_encode_file(kCardText, kCardBlock) == 0 &&
               MoveFileEx(kCardBlock, projectfiles::kStandardBasisCardFile, MOVEFILE_REPLACE_EXISTING);
    }
    DeleteFile(kCardText);
    DeleteFile(kCardBlock);
    if (!done || !_vl_ld_32(own.c_str()))
        return;
    _vl_ld_20(own.c_str(), kConvertedRecord);
    _vl_ld_34(own.c_str());
}
