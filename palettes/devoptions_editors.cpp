// The library manager's editors that work beside the program: the drawing libraries in their
// document, the line-sizing equations and the 3D-model import mapping workbook in their
// programs, the text specification files brought to the current format first, and the
// specification windows, which keep their file's lock until they close.
#include "palettes/devoptions.h"

#include "imports/file_lock/filesafe.h"
#include "imports/grid_spec/gridspec.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/grid_spec/gridspec_frame.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "imports/pid_document/piddocdata.h"
#include "imports/project_model/config.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/specwnd.h"
#include "imports/registry/installpath.h"
#include "palettes/devoptionskinds.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <string>

namespace {

constexpr int kDevPidClosed = 0;
constexpr int kDevPidShowFile = 1;
constexpr const char* kDevPidIgnoreRecordId = "Ignore record ID";
constexpr const char* kDevTableExtension = ".tbl";
constexpr const char* kDevLineSizingProgram = "VLEqEdit";
constexpr const char* kDevLineSizingMissing = "Line sizing equation file (LINSZEQN.DAT) is not found.";

// What a drawing-library kind fills its document record with: install folder names, table
// names without extension, the halves' titles and the document file in "ClipboardDir".
struct DevDrawingLibraries
{
    int code;
    const char* userFolder;
    const char* systemFolder;
    const char* masterTable;
    const char* crossReference;
    const char* systemTitle;
    const char* userTitle;
    const char* document;
    std::int32_t libraryKind;
};

constexpr DevDrawingLibraries kDevDrawingLibraries[] = {
    {kLibraryKindPid, "PIDDrawingsDir", "PIDDrawingsSysDir", "MASTER", "PNIDCROS", "System P&ID Libraries",
     "User P&ID Libraries", "PID.pid", kPidLibraryKind},
    {kLibraryKindVolumetricModels, "VolModsDir", "VolModsSysDir", "VMASTER", "VMCROS",
     "System Volumetric Model Libraries", "User Volumetric Model Libraries", "VM.pid", kVolumetricModelKind},
};

const DevDrawingLibraries* DevDrawingLibrariesOf(int code)
{
    for (const DevDrawingLibraries& libraries : kDevDrawingLibraries)
        if (libraries.code == code)
            return &libraries;
    return nullptr;
}

std::string DevTablePath(const std::string& folder, const char* table)
{
    return platform::PathJoin(folder, std::string(table) + kDevTableExtension);
}

// A record text: false for a text its field cannot hold whole.
bool DevSetPidText(char (&field)[kPidTextSize], const std::string& text)
{
    if (text.size() >= kPidTextSize)
        return false;
    text.copy(field, text.size());
    field[text.size()] = '\0';
    return true;
}

// The document record of the drawing libraries: the system half as installed, the user half on
// the working copies.
bool DevFillPidRecord(PIDTREEDOCDATA& record, const DevDrawingLibraries& libraries, const std::string& userTable,
                      const std::string& userCrossReference)
{
    record = PIDTREEDOCDATA {};
    const std::string systemFolder = vlreg::InstallFolder(libraries.systemFolder);
    record.systemHalf = kPidSystemHalf;
    record.userHalf = kPidUserHalf;
    record.callback = &PidDocumentCallback;
    record.libraryKind = libraries.libraryKind;
    return DevSetPidText(record.systemTable, DevTablePath(systemFolder, libraries.masterTable)) &&
           DevSetPidText(record.systemFolder, systemFolder) &&
           DevSetPidText(record.systemCrossReference, DevTablePath(systemFolder, libraries.crossReference)) &&
           DevSetPidText(record.systemTitle, libraries.systemTitle) && DevSetPidText(record.userTable, userTable) &&
           DevSetPidText(record.userFolder, vlreg::InstallFolder(libraries.userFolder)) &&
           DevSetPidText(record.userCrossReference, userCrossReference) &&
           DevSetPidText(record.userTitle, libraries.userTitle);
}

bool DevMakeEmptyFileWhenMissing(const std::string& path)
{
    return platform::FileExists(path) || platform::WriteFileAtomically(path, std::string());
}

} // namespace

void PidDocumentCallback(const char* documentPath, int code)
{
    CDevOptions* tree = CDevOptions::GetCurrent();
    if (code == kDevPidClosed) {
        PIDTREEDOCDATA record;
        if (!tree || !PIDTreeReadPIDDocument(documentPath, &record))
            return;
        tree->ReleaseLibraryLock(record.userTable);
        tree->ReleaseLibraryLock(record.userCrossReference);
    } else if (code == kDevPidShowFile) {
        if (auto* window = dynamic_cast<CvlGXGridSpecPropWnd*>(GetPropWnd()))
            window->ShowPage(documentPath, kDevPidIgnoreRecordId);
    }
}

void CDevOptions::EditingNotAvailable(const CDevOptionsNode& node, const CString& copy)
{
    UnlockLibrary(copy.c_str());
    CString what;
    what.Format("Editing %s", node.name.c_str());
    CommandNotAvailable(what.c_str());
}

BOOL CDevOptions::EditDrawingLibraries(const CDevOptionsNode& node, const CString& copy)
{
    const DevDrawingLibraries* libraries = DevDrawingLibrariesOf(node.typeCode);
    const std::string clipboard = vlreg::InstallFolder("ClipboardDir");
    const std::string userCrossReference =
        DevTablePath(vlreg::InstallFolder(libraries->userFolder), libraries->crossReference);
    const std::string crossReferenceCopy = DevTablePath(clipboard, libraries->crossReference);
    PIDTREEDOCDATA record;
    if (!DevFillPidRecord(record, *libraries, copy.str(), crossReferenceCopy) ||
        !DevMakeEmptyFileWhenMissing(userCrossReference)) {
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    // The cross-reference table goes with the master table, whose lock guards both.
    auto crossReference = std::make_unique<CvlFileSafe>(userCrossReference.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    if (!crossReference->CreateCopy(crossReferenceCopy.c_str())) {
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    m_heldLocks.push_back(std::move(crossReference));
    const std::string document = platform::PathJoin(clipboard, libraries->document);
    if (PIDTreeWritePIDDocument(document.c_str(), &record) && m_host && m_host->OpenDocumentFile(document.c_str()))
        return TRUE;
    // Without the document nothing would ever give the locks back.
    UnlockLibrary(crossReferenceCopy.c_str());
    UnlockLibrary(copy.c_str());
    return FALSE;
}

BOOL CDevOptions::EditLineSizingFile(const CDevOptionsNode& node, const CString& copy)
{
    if (!platform::FileExists(copy.str())) {
        AfxMessageBox(kDevLineSizingMissing, MB_OK);
        UnlockLibrary(copy.c_str());
        return FALSE;
    }
    // The equation editor is a companion program installed beside ours, or not at all.
    const std::string program = platform::CompanionProgram(kDevLineSizingProgram);
    if (!platform::FileExists(program)) {
        EditingNotAvailable(node, copy);
        return FALSE;
    }
    const bool ended = m_host && m_host->RunProgramWaiting(program.c_str(), copy.c_str());
    GiveBackLock(copy.c_str(), ended);
    return ended ? TRUE : FALSE;
}

BOOL CDevOptions::EditMappingWorkbook(const CDevOptionsNode& node, const CString& copy)
{
    const std::string program = platform::DesktopProgramFor(copy.str());
    CString text;
    if (program.empty()) {
        UnlockLibrary(copy.c_str());
        text.Format("%s cannot be edited: no program on this computer opens workbooks.", node.name.c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // The loader reads the library's workbook into every project that takes it: a workbook it
    // cannot read never reaches the library.
    for (;;) {
        if (!m_host || !m_host->RunProgramWaiting(program.c_str(), copy.c_str())) {
            UnlockLibrary(copy.c_str());
            return FALSE;
        }
        std::string reason;
        if (sp3d::TypeMapFromWorkbook(copy.str(), &reason)) {
            ReleaseLibraryLock(copy.c_str());
            return TRUE;
        }
        text.Format("The 3D-model import mapping workbook cannot be read: %s\nEdit it again? No leaves the library "
                    "as it was.",
                    reason.c_str());
        if (AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            UnlockLibrary(copy.c_str());
            return FALSE;
        }
    }
}

BOOL CDevOptions::EditFlatSpecificationFile(const CDevOptionsNode& node, const CString& copy)
{
    // The editor saves what it shows: an older file is brought to the current format first, on
    // the working copy, so the library changes only with the edit.
    CvlFlatFile flatFile(copy.str());
    CvlZOVLib::DoFlatFileUpdate(&flatFile, flatFile.GetVersion());
    return EditTextLibraryFile(node, copy);
}

void CDevOptions::KeepLockWhileWindowOpen(const CDevOptionsNode& node, const CString& file, CvlObjectUI& editor)
{
    CvlSpecWindow* window = editor.SpecWindow();
    if (!window)
        return;
    // The window is the library's document under its title, so a second Modify finds it.
    const std::string title = GetGridSpecTitle(node).str();
    const bool registered =
        !title.empty() && OpenGXGridSpecDocWindow(title.c_str(), [window] { window->DestroyWindow(); });
    if (registered)
        SetGXGridSpecDocActivation(title.c_str(), [window] { window->Activate(); });
    const std::string released = file.str();
    window->SetClosed([registered, title, released] {
        if (registered)
            ForgetGXGridSpecDoc(title.c_str());
        if (CDevOptions* tree = CDevOptions::GetCurrent())
            tree->ReleaseLibraryByName(released.c_str());
    });
}
