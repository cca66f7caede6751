// The "Utility Model" command: the user picks a utility, works in its workbooks while the main
// window is hidden, and loads the output workbook into the project through the 3D-model loader.
// Each utility's state is a pair list in its own slot of record "_Utility_Models" of "proj":
// "_STATUS" (Y once loaded), "_AREA" (the area name the output gave) and "_AREA_OBJECT" (the
// object name of the area that load made), so a later load deletes only that area and never a
// user's area of the same name.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/toolops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/resultlinks.h"
#include "controller/zovshell_utility.h"

#include "controller/zovshell_lifecycle.h"
#include "exchange/utilitydlgs.h"
#include "imports/base_object/filehold.h"
#include "imports/error_message/errmsg.h"
#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/spreadsheet_bridge/xlbridge.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kUtilityModelsRecord = "_Utility_Models";
constexpr const char* kUtilityStatusKey = "_STATUS";
constexpr const char* kUtilityAreaKey = "_AREA";
constexpr const char* kUtilityAreaObjectKey = "_AREA_OBJECT";
constexpr const char* kUtilityLoadedStatus = "Y";
constexpr const char* kUtilityModelOrder[] = {"Cooling Water", "Air - Instrument, Plant"};
constexpr int kUtilityErrorTextSize = 512;
constexpr int kUtilityAreaSize = 613;
constexpr const char* kUtilityMessageTitle = "Tarvo Velmar - Utility Model";
constexpr const char* kUtilityStatusTitle = "Tarvo Velmar";
constexpr int kUtilityStatusMode = 0;
constexpr const char* kUtilityLoadText =
    "After finishing utility model spreadsheet, press Load button to load data into project. This will delete "
    "previously loaded utility data from project. Minimize this dialog box now and load later.";

// A utility's stored state: name|value entries, one a line. A value is kept to its first line.
using UtilityPairs = std::map<std::string, std::string>;

UtilityPairs ParseUtilityPairs(const std::string& text)
{
    UtilityPairs pairs;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        const std::size_t bar = line.find('|');
        if (bar != std::string::npos)
            pairs[line.substr(0, bar)] = line.substr(bar + 1);
        start = end + 1;
    }
    return pairs;
}

std::string UtilityPairsText(const UtilityPairs& pairs)
{
    std::string text;
    for (const auto& [name, value] : pairs)
        text += name + "|" + value.substr(0, value.find('\n')) + "\n";
    return text;
}

std::string LastUtilityErrorText()
{
    CString text;
    ErrMsgDll_GetLastError(text);
    return text.str().substr(0, kUtilityErrorTextSize - 1);
}

// The project's areas as (object name, display name) pairs of record "Area display names" of
// "proj", loaded for the read when no one holds it (between the steps of a load no one does).
std::vector<std::pair<std::string, std::string>> UtilityAreaNames()
{
    baseobj::FileHold project(projectfiles::kProjectFile);
    project.Load();
    const baseobj::RecordLists lists = baseobj::LoadRecordLists(projectfiles::kProjectFile, projmodel::kAreaDisplayNamesRecord);
    std::vector<std::pair<std::string, std::string>> areas;
    if (!lists.names || !lists.values)
        return areas;
    for (int i = 0; i < lists.names->GetCount() && i < lists.values->GetCount(); ++i)
        areas.emplace_back(lists.names->GetAt(i).str(), lists.values->GetAt(i).str());
    return areas;
}

} // namespace

UtilityModelState ReadUtilityModelState(const char* utility)
{
    UtilityModelState state;
    CString text;
    _vl_ld_10(projectfiles::kProjectFile, kUtilityModelsRecord, utility, text, "");
    const UtilityPairs pairs = ParseUtilityPairs(text.str());
    const auto find = [&](const char* key) { const auto f = pairs.find(key); return f == pairs.end() ? nullptr : &f->second; };
    if (const std::string* status = find(kUtilityStatusKey))
        state.status = status->empty() ? '\0' : (*status)[0];
    if (const std::string* area = find(kUtilityAreaKey))
        state.area = *area;
    if (const std::string* object = find(kUtilityAreaObjectKey))
        state.areaObject = *object;
    return state;
}

int WriteUtilityModelState(const char* utility, const UtilityModelState& state)
{
    UtilityPairs pairs;
    pairs[kUtilityStatusKey] = std::string(1, state.status);
    pairs[kUtilityAreaKey] = state.area;
    if (state.areaObject)
        pairs[kUtilityAreaObjectKey] = *state.areaObject;
    if (!_vl_ld_27(projectfiles::kProjectFile, kUtilityModelsRecord))
        _vl_ld_20(projectfiles::kProjectFile, kUtilityModelsRecord);
    return _vl_ld_13(projectfiles::kProjectFile, kUtilityModelsRecord, utility, UtilityPairsText(pairs).c_str());
}

int ZovShell::ToolOps::OpenUtilityWorkbook(ZovShell& shell, const char* utility)
{
    const UtilityModelFiles* model = FindUtilityModel(utility);
    if (!model)
        return 0;
    const std::string folder =
        CvlZOVLib::GetProjectDir(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()).str();
    {
        const CWaitCursor wait;
        const std::string reference = vlreg::InstallFolder("VLSRefDir");
        // The user's copies are the model: an existing one is never replaced.
        for (const char* workbook : model->workbooks) {
            const std::string copy = platform::PathJoin(folder, workbook);
            if (!platform::FileExists(copy))
                ::CopyFile(platform::PathJoin(reference, workbook).c_str(), copy.c_str(), TRUE);
        }
    }
    const char* specification = model->workbooks[kUtilitySpecification];
    const std::string path = platform::PathJoin(folder, specification);
    while (xlFindBookWindow(specification) && !xlSynIsBookOpen(specification, shell.m_results->spreadsheetSession)) {
        CString question;
        question.Format("%s is already open. Close it and retry.", specification);
        if (::MessageBox(shell.m_mainWindow, question.c_str(), "Question", MB_RETRYCANCEL | MB_ICONQUESTION) == IDCANCEL)
            return 0;
    }
    if (!shell.m_results->spreadsheetSession)
        shell.m_results->spreadsheetSession = xlSynInitialize();
    const int opened = xlSynReload(shell.m_results->spreadsheetSession, path.c_str(), 1);
    if (!opened)
        ::MessageBox(shell.m_mainWindow, "Failed to open Excel.", "Error", MB_OK | MB_ICONERROR);
    return opened;
}

int ZovShell::ToolOps::DeleteUtilityArea(ZovShell& shell, const char* area)
{
    const CWaitCursor wait;
    std::vector<std::string> matches;
    for (const auto& [name, display] : UtilityAreaNames())
        if (area && display == area)
            matches.push_back(name);
    // A display name alone may be the user's area too: only one that is the sole match goes.
    return matches.size() == 1 ? ToolOps::DeleteUtilityAreaObject(shell, matches.front().c_str()) : 0;
}

int ZovShell::ToolOps::DeleteUtilityAreaObject(ZovShell& shell, const char* object)
{
    const CWaitCursor wait;
    if (!object || !*object || !shell.m_objTree)
        return 0;
    const DWORD_PTR id = shell.m_objTree->GetAreaId("PROJ", object);
    if (!id)
        return 0;
    CIdList deleted;
    const int removed = TreeOps::DeleteArea(shell, id, &deleted);
    // The trees and the object tree let go of what went, even when a later step of the load
    // fails before the project is reloaded.
    TreeOps::QueueDeletedList(shell, &deleted);
    shell.FlushTreeChanges();
    return removed;
}

void ZovShell::ToolOps::CloseUtilitySpreadsheets(ZovShell& shell)
{
    ViewOps::ExcelSyncUninitialize(shell.m_results->spreadsheetSession);
    shell.m_results->spreadsheetSession = 0;
}

// Deletes what the utility's previous load made, saves the output, records the new load and runs
// the loader. The object name of the area the load made is recorded after it.
void ZovShell::ToolOps::LoadUtilityOutput(ZovShell& shell, const char* utility, const UtilityModelState& previous)
{
    const UtilityModelFiles* model = FindUtilityModel(utility);
    if (previous.status == 'Y') {
        status_init(kUtilityStatusTitle);
        status_write("Deleting previously loaded utility data...", 0, kUtilityStatusMode);
        if (previous.areaObject)
            ToolOps::DeleteUtilityAreaObject(shell, previous.areaObject->c_str());
        else
            ToolOps::DeleteUtilityArea(shell, previous.area.c_str());
        status_close();
    }
    xlSynSave(shell.m_results->spreadsheetSession, model->workbooks[kUtilityOutput]);
    char area[kUtilityAreaSize] = {};
    ToolOps::GetUtilityArea(shell, utility, area, sizeof area);
    std::set<std::string> before;
    for (const auto& named : UtilityAreaNames())
        before.insert(named.first);
    UtilityModelState loaded{'Y', area, std::string()};
    if (_vl_ld_32(projectfiles::kProjectFile)) {
        WriteUtilityModelState(utility, loaded);
        _vl_ld_34(projectfiles::kProjectFile);
    }
    ToolOps::CloseUtilitySpreadsheets(shell);
    ToolOps::LoadUtilityModel(shell, utility);
    for (const auto& [name, display] : UtilityAreaNames())
        if (!before.count(name) && display == area) {
            loaded.areaObject = name;
            break;
        }
    if (_vl_ld_32(projectfiles::kProjectFile)) {
        WriteUtilityModelState(utility, loaded);
        _vl_ld_34(projectfiles::kProjectFile);
    }
    CString done;
    done.Format("It is finished loading %s data.", utility);
    ::MessageBox(shell.m_mainWindow, done.c_str(), kUtilityMessageTitle, MB_OK | MB_TOPMOST);
}

// The command: the utility chosen, its workbooks opened while the main window is hidden, and
// on Load its checked output loaded in place of what its previous load made.
int ZovShell::RunUtilityModel()
{
    AutoBackup(1);
    if (!_vl_ld_32(projectfiles::kProjectFile))
        return 0;
    UTILITY_MODEL_ENTRY entries[std::size(kUtilityModelOrder)] = {};
    UtilityModelState states[std::size(kUtilityModelOrder)];
    for (std::size_t i = 0; i < std::size(kUtilityModelOrder); ++i) {
        states[i] = ReadUtilityModelState(kUtilityModelOrder[i]);
        std::strncpy(entries[i].name, kUtilityModelOrder[i], sizeof entries[i].name - 1);
        entries[i].status = states[i].status;
        std::strncpy(entries[i].area, states[i].area.c_str(), sizeof entries[i].area - 1);
    }
    _vl_ld_34(projectfiles::kProjectFile);
    int chosen = -1;
    if (!YqwDlg_SelectUtility(m_mainWindow, entries, static_cast<int>(std::size(entries)), &chosen) || chosen < 0 ||
        chosen >= static_cast<int>(std::size(entries)))
        return 0;
    const char* utility = kUtilityModelOrder[chosen];
    if (!ToolOps::CheckUtilityResults(*this, utility)) {
        ::MessageBox(m_mainWindow, LastUtilityErrorText().c_str(), "Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!ToolOps::OpenUtilityWorkbook(*this, utility))
        return 0;
    ProjectOps::ShowMainWindow(*this, false);
    for (;;) {
        if (YqwDlg_Msg(m_mainWindow, kUtilityMessageTitle, kUtilityLoadText, "Load", "Cancel") != kUtilityMsgFirstButton) {
            if (::MessageBox(m_mainWindow,
                             "Are you sure you wish to CANCEL the loading process? Then select Yes. If you wish to Load, "
                             "then select No.",
                             "Warning", MB_YESNO | MB_ICONWARNING) == IDYES) {
                ToolOps::CloseUtilitySpreadsheets(*this);
                break;
            }
            continue;
        }
        if (!ToolOps::CheckUtilityWorkbookStatus(*this, utility)) {
            CString text;
            text.Format("%s\nPlease fix the error(s) and try again.", LastUtilityErrorText().c_str());
            ::MessageBox(m_mainWindow, text.c_str(), "Error", MB_OK | MB_ICONERROR);
            continue;
        }
        ToolOps::LoadUtilityOutput(*this, utility, states[chosen]);
        break;
    }
    ProjectOps::ShowMainWindow(*this, true);
    return 1;
}
