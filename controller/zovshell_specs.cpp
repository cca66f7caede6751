// Specification tables by code: the editor of a table (the open project's copy, or the library
// palette's file when no project is open), the table of specification kinds, the commit of one
// table, the follow-up when a specification window reports, the remarks of a library file, the
// sizing selections, and the basis data files that are edited as text.
#include "controller/paletteviews.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/evaluationops.h"
#include "controller/projectops.h"
#include "controller/basisstate.h"

#include "controller/projectfileinfo.h"

#include "imports/component_selection/projectselection.h"
#include "imports/dialogs/remarksdlg.h"
#include "imports/error_message/errmsg.h"
#include "imports/app_utility/app_utils.h"
#include "imports/base_object/genericobject.h"
#include "imports/file_lock/filesafe.h"
#include "imports/object_file/object_file.h"
#include "imports/premap/premap.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/specwnd.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"
#include "project/projfile_options.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Picks an editor or a follow-up for a specification table from its numeric code. EditSpecByCode
// branches on whether a project is open: EditProjectSpec builds an editor on the project and
// scenario, while EditLibrarySpec takes one from CreateSpecEditor on a library file. Both paths
// test for stream tables before item sets and end with the plain table editor. After a change,
// OnPostprocessStmDocument carries it on to the premap objects, the investment sheets and the
// currency file. The code tables at the top steer these branches, and the shell's
// basisSpecEditable flag decides how the input units are edited.
struct SpecKind
{
    int code;
    const char* name;
    int unitSystems;
    // Not a key: 2605, 9000 and 9500 share category 1, and the three sizing codes share 31.
    int category;
};

// GetSpecTableName takes the first row whose code matches, so a code must appear once; a second
// row with the same code would never be reached.
constexpr std::array kSpecKinds = {
    SpecKind{1805, "Raw Material Specifications", 1, 8},
    SpecKind{1905, "Product Specifications", 1, 9},
    SpecKind{2005, "Utility Specifications", 1, 10},
    SpecKind{2105, "Design Criteria", 1, 5},
    SpecKind{2205, "Basis for Capital Costs", 1, 3},
    SpecKind{2220, "Code of Accounts", 0, 12},
    SpecKind{2305, "Operating Unit Costs", 1, 6},
    SpecKind{2405, "Investment Parameters", 0, 7},
    SpecKind{2505, "Simulator Units of Measure Mapping Specs", 1, 2},
    SpecKind{2605, "Project Component Map Specifications", 0, 1},
    SpecKind{2901, "Sizing Selection", 0, 31},
    SpecKind{2902, "Sizing Selection", 0, 31},
    SpecKind{2903, "Sizing Selection", 0, 31},
    SpecKind{9000, "Unit Cost Library", 1, 1},
    SpecKind{9500, "Equipment Model Library", 1, 1},
    SpecKind{10000, "Project Scheduler", 0, 30},
    SpecKind{22004, "Indirects", 0, 17},
    SpecKind{22005, "Civil Material", 0, 18},
    SpecKind{22006, "Building Unit Costs", 0, 19},
    SpecKind{22007, "Instrumentation Components", 0, 20},
    SpecKind{22008, "Instrumentation Assemblies", 0, 21},
    SpecKind{22009, "Insulation Thicknesses and Rules", 0, 23},
    SpecKind{22010, "Procurement Currencies", 0, 24},
    SpecKind{22011, "Custom Piping Specs", 1, 14},
    SpecKind{22014, "Fittings", 1, 25},
    SpecKind{22018, "Steel Material", 0, 27},
    SpecKind{22021, "Hot Insulation Schedules", 0, 32},
    SpecKind{22023, "Cold Insulation Schedules", 0, 33},
    SpecKind{22024, "Instrumentation Control Systems", 0, 22},
    SpecKind{22026, "SP3DImport", 0, 26},
    SpecKind{24026, "Indexing Library", 0, 13},
};

// Basis data files edited as text, in the scenario folder.
constexpr std::pair<int, const char*> kBasisDataFiles[] = {
    {22006, "BLTABL.DAT"},  {22007, "INPARTS.DAT"}, {22008, "INASMBLY.DAT"},
    {22009, "INSEQLEN.DAT"}, {22014, "FITSPC.DAT"}, {22024, "CTLSYSTEM.DAT"},
};

// Also listed in both arrays below, so a commit of this table uses the streams class and a report
// of it updates the investment sheets.
constexpr int kUtilitySpecsCode = 2005;
// Compared with the class id of the finished editor, not with the code the caller asked for.
constexpr int kInputUnitsCode = 2229;
constexpr int kGeneralSpecsFileCode = 2230;
// These codes get the streams editor and the streams config class; for a code missing here, the
// plain or item set classes are used instead.
constexpr int kStreamSpecCodes[] = {1805, 1905, 2005};
// The tables whose change reaches the investment result sheets.
constexpr int kInvestmentInputCodes[] = {1805, 1905, 2005, 2205, 2305, 2405};

// Written with its dot because it is joined to and cut from whole paths; the lock extension below
// is handed over without one.
constexpr const char* kLibraryExtension = ".tjq";
constexpr const char* kLockExtension = "lck";
constexpr int kLibraryFileType = 2;
constexpr const char* kRemarksClass = "Project Remarks";
constexpr const char* kRemarksSlot = "Remarks";
// Counts text characters without the terminator, so the edit buffer is one longer, 6145.
constexpr int kRemarksSize = 6144;
constexpr const char* kLockedLibraryText =
    "You can't modify this item because either it is edited by another user \n"
    "or you are editing another spec in this file.";

constexpr const char* kPlacementKey = "Settings\\WindowStates\\Spreadsheet";
constexpr int kAutomatedUser = 1;

// The pre-mapped configurations sized on design criteria are told of a change of them.
constexpr const char* kPremapDesignKind = "DESIGN";

// N is deduced from the array, so a code added to a list is searched without any length to keep in
// step.
template <std::size_t N>
bool Listed(const int (&codes)[N], int code)
{
    for (int listed : codes)
        if (listed == code)
            return true;
    return false;
}

// Null doubles as the answer "not edited as text", which EditProjectSpec uses to choose its path:
// 22014 gives "FITSPC.DAT", 22011 gives null.
const char* BasisDataFileOf(int code)
{
    for (const auto& [listed, file] : kBasisDataFiles)
        if (listed == code)
            return file;
    return nullptr;
}

// The library manager's current file; empty without palettes.
CString LibraryPaletteFile(WorkspaceViews* views)
{
    // The path comes without the library extension; EditLibraryRemarks adds it where the real file
    // name is needed.
    return views ? views->Palettes()->LibraryFilePath() : CString();
}

// The length test must come first, as the unsigned subtraction would wrap for a text shorter than
// the ending.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// The answer is in streams, not in the return value, which is 1 for any code: 2005 sets streams to
// 1, 2205 sets it to 0.
int ZovShell::IsStreamSpecCode(int code, int& streams)
{
    streams = Listed(kStreamSpecCodes, code) ? 1 : 0;
    return 1;
}

// On 0 the three outputs keep what the caller had in them. Code 2220 gives unit systems 0,
// category 12 and "Code of Accounts".
int ZovShell::BasisOps::GetSpecTableName(int code, int& unitSystems, int& category, CString& name)
{
    for (const SpecKind& kind : kSpecKinds)
        if (kind.code == code) {
            unitSystems = kind.unitSystems;
            category = kind.category;
            name = kind.name;
            return 1;
        }
    return 0;
}

void ZovShell::BasisOps::WriteEditorPlacement(const ZovShell& shell)
{
    // Where the specification windows open: beside the main window.
    if (CWnd* window = CWnd::FromHandle(shell.m_mainWindow)) {
        RECT placement{};
        window->GetWindowRect(&placement);
        // A window on a monitor left of or above the main one has negative coordinates, and the
        // cast keeps their bits: -8 is stored as 0xFFFFFFF8, so a reader has to turn the value
        // back into a signed number.
        VlRegSetUserInfoDW(kPlacementKey, "ParentPosX", static_cast<DWORD>(placement.left));
        VlRegSetUserInfoDW(kPlacementKey, "ParentPosY", static_cast<DWORD>(placement.top));
        // Width and height are stored, not the right and bottom edges: left 100 and right 900 give
        // 800.
        VlRegSetUserInfoDW(kPlacementKey, "ParentSizeX", static_cast<DWORD>(placement.right - placement.left));
        VlRegSetUserInfoDW(kPlacementKey, "ParentSizeY", static_cast<DWORD>(placement.bottom - placement.top));
    }
}

// The editor of a table: of the open project, else of the library palette's file. A stream
// table's editor is modal; any other opens a specification window that reports back through
// the frame's "Postprocess STM Document" and "Close STM Document". 1 when an editor ran.
int ZovShell::EditSpecByCode(int code)
{
    int streams = 0;
    IsStreamSpecCode(code, streams);
    // The open project wins over the palette: while one is open, a library file is not edited
    // through this call.
    return IsProjectOpen() ? BasisOps::EditProjectSpec(*this, code, streams) : BasisOps::EditLibrarySpec(*this, code, streams);
}

int ZovShell::BasisOps::EditProjectSpec(ZovShell& shell, int code, int streams)
{
    // Has to come before any editor is opened, since the new window can only use a placement that
    // is already stored.
    BasisOps::WriteEditorPlacement(shell);
    const CString projectName = shell.GetProjectName();
    CvlProject project(shell.GetUserInstance(), projectName.c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    // Tested ahead of the editor classes, so a table kept as a data file goes to the text editor
    // and no specification editor is built for it. The 0 returned then also covers a file that was
    // not there.
    if (BasisDataFileOf(code)) {
        BasisOps::OpenBasisDataFile(shell, code);
        return 0;
    }
    // Declared after project and so destroyed before it; the streams and plain editors are built
    // on the project's address and must not outlive it.
    std::unique_ptr<CvlObjectUI> editor;
    // An entry class is edited through the set it belongs to: the lookup puts the set's class
    // here. When that lookup fails, the later tests go on with the original code.
    int setClass = code;
    if (streams)
        editor = std::make_unique<CvlProjectStreamsConfigUI>(&project, code);
    else if (CvlZOVLib::IsProjectConfigSetEntryClass(code) && CvlZOVLib::GetProjConfSetClassFromEntryClass(code, setClass))
        editor = std::make_unique<CvlProjectConfigItemSetUI>(shell.GetUserInstance(), setClass, nullptr, nullptr, nullptr,
                                                             projectName.c_str(), shell.GetScenarioName().c_str());
    else if (CvlZOVLib::IsProjectConfigItemSetClass(code))
        editor = std::make_unique<CvlProjectConfigItemSetUI>(shell.GetUserInstance(), code, nullptr, nullptr, nullptr,
                                                             projectName.c_str(), shell.GetScenarioName().c_str());
    else
        editor = std::make_unique<CvlProjectConfigUI>(&project, code);
    if (!editor->IsValid())
        return 0;
    int result = 0;
    if (editor->ClassId() == kInputUnitsCode) {
        // The input units may be changed only while the project is being made; the making waits
        // for them before it goes on, so there the editor is modal.
        if (auto* units = dynamic_cast<CvlProjectConfig*>(editor->Object()))
            units->SetIsEditable(shell.m_basis->basisSpecEditable);
        // The same flag set on the units object above also picks the call, so editable units are
        // shown in the dialog that is waited for and committed right after it.
        result = shell.m_basis->basisSpecEditable ? editor->EditWithDlg(shell.m_mainWindow) : editor->Edit(shell.m_mainWindow);
        if (shell.m_basis->basisSpecEditable)
            editor->Commit();
    } else {
        result = editor->Edit(shell.m_mainWindow);
    }
    // A stream editor has closed by now and no window is left to report, so the follow-up that a
    // specification window would trigger is run here. For the other tables it must not run yet, as
    // their windows may still be open.
    if (result && streams) {
        CWaitCursor wait;
        shell.OnPostprocessStmDocument(code);
    }
    return result;
}

// The library counterpart of EditProjectSpec. It runs no follow-up itself, and any nonzero result
// of the editor becomes 1.
int ZovShell::BasisOps::EditLibrarySpec(ZovShell& shell, int code, int streams)
{
    std::unique_ptr<CvlObjectUI> editor;
    if (!shell.CreateSpecEditor(code, streams, editor))
        return 0;
    return editor->Edit(shell.m_mainWindow) ? 1 : 0;
}

// An editor on a library file (the palette's when path is null); 1 with the editor.
int ZovShell::CreateSpecEditor(int code, int streams, std::unique_ptr<CvlObjectUI>& editor, const char* path)
{
    // Null asks for the palette's file, while an empty path is taken as given and ends in the 0
    // below.
    const CString library = path ? CString(path) : LibraryPaletteFile(Views());
    if (library.IsEmpty())
        return 0;
    const std::string file = library.str();
    std::unique_ptr<CvlObjectUI> made;
    int setClass = code;
    // The second call runs only for an entry class; for other codes setClass stays equal to code,
    // which lets one branch below serve both entries and whole sets.
    const bool entry =
        CvlZOVLib::IsProjectConfigSetEntryClass(code) && CvlZOVLib::GetProjConfSetClassFromEntryClass(code, setClass);
    if (streams)
        made = std::make_unique<CvlProjectStreamsConfigUI>(GetUserInstance(), code, file.c_str());
    else if (entry || CvlZOVLib::IsProjectConfigItemSetClass(code))
        made = std::make_unique<CvlProjectConfigItemSetUI>(GetUserInstance(), setClass, file.c_str(), nullptr, nullptr,
                                                           GetProjectName().c_str(), GetScenarioName().c_str());
    else
        made = std::make_unique<CvlProjectConfigUI>(GetUserInstance(), code, file.c_str());
    // The caller's editor pointer is not touched until this test has passed, so after a 0 it still
    // holds what it held before.
    if (!made->IsValid())
        return 0;
    made->SetLibraryFile(file.c_str());
    // Ownership passes to the caller here; EditLibrarySpec, for one, destroys the editor when it
    // returns.
    editor = std::move(made);
    return 1;
}

// Gives 0 without an open, valid project or a valid config, otherwise the result of the commit
// itself.
int ZovShell::BasisOps::CommitSpecByCode(ZovShell& shell, int code)
{
    if (!shell.IsProjectOpen())
        return 0;
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    int streams = 0;
    IsStreamSpecCode(code, streams);
    std::unique_ptr<CvlProjectConfig> config;
    // The config works on the local project object, which is declared earlier and therefore
    // outlives it.
    if (streams)
        config = std::make_unique<CvlProjectStreamsConfig>(&project, code);
    else
        config = std::make_unique<CvlProjectConfig>(&project, code);
    const int result = config->IsValid() ? config->Commit() : 0;
    // The utilities in use follow the table even when its commit failed.
    if (code == kUtilitySpecsCode)
        ProjectOps::LoadProcessUtilities(shell);
    return result;
}

// The three tests are independent, so one code may start several updates or none. With 2230 the
// currency step runs, but the investment sheets are left alone because that code is not in their
// list.
void ZovShell::OnPostprocessStmDocument(int code)
{
    CWaitCursor wait;
    if (CvlZOVLib::IsDesignCriteriaClass(code)) {
        CString name;
        CvlZOVLib::GetDefaultObjectNameByClass(code, name);
        update_premap_objects(kPremapDesignKind, name.c_str(), projectfiles::kOwnProcessFile);
    }
    if (Listed(kInvestmentInputCodes, code))
        EvaluationOps::UpdateInvestmentSheets(*this, 0, 1);
    if (code == kGeneralSpecsFileCode)
        ProjectOps::AppendCurrencyToCurrencyFile(*this);
}

// With a project open the windows edit the project's copy, so there is no palette library to let
// go.
void ZovShell::OnCloseStmDocument(const char* libraryFile)
{
    if (!libraryFile || !*libraryFile || IsProjectOpen())
        return;
    if (WorkspaceViews* views = Views())
        views->Palettes()->ReleaseLibraryByName(libraryFile);
}

// The 1 means that the remarks were shown, not that they were changed; cancelling the dialog gives
// 1 as well.
int ZovShell::EditLibraryRemarks()
{
    WorkspaceViews* views = Views();
    if (!views || !views->Palettes()->HasLibraryManager())
        return 0;
    const CString library = LibraryPaletteFile(views);
    // The lock is taken on the full file name, while the remarks object below is given the name
    // without extension.
    const std::string lockedFile = library.str() + kLibraryExtension;
    CvlFileSafe lock(lockedFile.c_str(), kLibraryFileType, kLockExtension);
    // Asked before locking so that the user hears why nothing opens; a Lock that fails afterwards
    // returns 0 without a message.
    if (lock.IsLocked()) {
        MessageBox(nullptr, kLockedLibraryText, "Message", MB_OK);
        return 0;
    }
    if (!lock.Lock())
        return 0;
    CvlGenericObject remarks(0, library.c_str(), kRemarksClass, 1);
    if (!remarks.IsValid())
        return 0;
    // The extra zero byte stays untouched by the copy below and ends the text even when the slot
    // fills the buffer.
    std::vector<char> text(kRemarksSize + 1, '\0');
    CString stored;
    remarks.GetValue(kRemarksSlot, stored);
    // Copies at most 6144 characters and adds no terminator. A stored text of 7000 characters is
    // cut to 6144, and the zero at index 6144 closes it.
    stored.str().copy(text.data(), kRemarksSize);
    if (zov_dlgs_Remarks_Edit(m_mainWindow, text.data(), static_cast<int>(text.size()))) {
        // Reached only when the dialog reports acceptance, so a cancelled edit leaves the stored
        // remarks as they were.
        remarks.SetValue(kRemarksSlot, text.data());
        remarks.Commit();
    }
    return 1;
}

// Returns 1 for any code, even one that matches no branch or a project selection that is not
// shown. The path matters for the global selection alone.
int ZovShell::EditSizingSelection(int code, const char* path)
{
    // A missing flag is stored as "Yes" and read so; the review flag is read only after mapping and selecting.
    CStrList* names = ProjectInfo() ? ProjectInfo()->slotNames.get() : nullptr;
    CStrList* values = ProjectInfo() ? ProjectInfo()->slotValues.get() : nullptr;
    const int mapAndSelect = projfile_get_yes_no_slot(names, values, "Map and select");
    const int review = mapAndSelect ? projfile_get_yes_no_slot(names, values, "Review sizing selection") : 0;
    if (code == Selection::kGlobalSelection) {
        std::string library = path ? path : "";
        // The name must be longer than the extension, so a bare ".tjq" is not cut to nothing.
        // "plant.tjq" has 9 characters, passes, and is resized to 5, "plant".
        if (library.size() > std::string(kLibraryExtension).size() && EndsWith(library, kLibraryExtension))
            library.resize(library.size() - std::string(kLibraryExtension).size());
        GlobalSelection selection(library.c_str());
        Selection::Edit(nullptr, code, selection);
    } else if (code == Selection::kDefaultSelection) {
        DefaultSelection selection;
        Selection::Edit(nullptr, code, selection);
    } else if (code == Selection::kProjectSelection) {
        // Taken by reference, so the edit works on the object that Of hands out and not on a copy.
        ProjectSelection& selection = ProjectSelection::Of(GetProjectName().c_str(), GetScenarioName().c_str());
        CStrList equipment, displays;
        // The equipment list is asked for last, after the cheap tests, and serves here only as a
        // condition: its contents are not used further.
        if (ErrMsgDll_GetUserMode() != kAutomatedUser && mapAndSelect && review &&
            selection.getEquipmentList(equipment, displays))
            Selection::Edit(nullptr, code, selection);
    }
    return 1;
}

void ZovShell::BasisOps::OpenBasisDataFile(ZovShell& shell, int code)
{
    const char* name = BasisDataFileOf(code);
    CString project, scenario;
    // The folder comes from the library's current project and scenario, not from the shell passed
    // in, so these must be set before the call.
    if (!name || !CvlZOVLib::GetCurrentProjectScenario(project, scenario))
        return;
    const std::string path =
        platform::PathJoin(CvlZOVLib::GetProjectDir(project.c_str(), scenario.c_str()).str(), name);
    // A missing file ends the call quietly; no empty one is created for the editor.
    if (!platform::FileExists(path))
        return;
    shell.EditTextFileWaiting(path.c_str());
}

// Opens the text file in our own text editor and waits for it; 0 (the user told) when the
// editor could not start.
int ZovShell::EditTextFileWaiting(const char* path)
{
    // Our own text editor: the report viewer without its read-only switch.
    std::vector<std::string> command = ReportViewerCommand(nullptr, 0, 0, nullptr);
    // The command's first element is the program and the rest are its arguments, so it must not be
    // empty. The name is copied before the erase removes it.
    const std::string program = command.front();
    command.erase(command.begin());
    command.push_back(path ? path : "");
    bool started = false;
    // The wait is bounded by the timeout setting. The started flag, not the call's result,
    // separates an editor that never ran from one that did.
    CvlAppUtils::LaunchProcessWait(program.c_str(), command, CvlAppUtils::WaitTimeoutSetting(), nullptr, nullptr,
                                   &started);
    if (!started)
        AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONERROR);
    // Says that the editor started, not that the text was changed or saved.
    return started ? 1 : 0;
}

void ZovShell::BasisOps::RefreshSpecWindows()
{
    for (CvlSpecWindow* window : CvlSpecWindow::OpenWindows())
        window->Refresh();
}

void ZovShell::BasisOps::CloseSpecWindows()
{
    // DestroyWindow sends no WM_CLOSE, so whatever a window does on that message, such as asking
    // the user, is not run here.
    for (CvlSpecWindow* window : CvlSpecWindow::OpenWindows())
        window->DestroyWindow();
}
