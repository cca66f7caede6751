// Listing a stored scenario's areas and components in the import palette: its password asked
// from the stored copy, its working copy placed in the projects folder (never over an open one),
// the units checked, and the areas and components inserted in their numbers' order.
#include "palettes/ImportPalette.h"

#include "imports/app_utility/app_utils.h"
#include "imports/base_object/object.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/session.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "imports/utility/utility.h"
#include "platform/atomicfile.h"
#include "platform/cursor.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kItemTextLength = 127;
constexpr int kLockMessageLength = 256;
constexpr std::size_t kDescriptionDetailStart = 14;
constexpr const char* kAreaKeySlot = "__vl__REFERENCE_NUMBER";
constexpr const char* kComponentKeySlot = "__vl__ORDER_NUMBER";
constexpr const char* kSessionLockName = "PROJECT.LCK";
// The files of a loose scenario that make its working copy, in the order they are copied.
constexpr const char* kScenarioFilePatterns[] = {
    "projinfo.d0*", "proj.d0*", "projp.d0*", "projL.d0*", "projNCN.d0*", "projNB*.d0*", "PFDDIG.d0*", "proc.d0*",
    "zovproc.d0*", "zovproj.d0*", "procAZ.d0*", "projNAZ.d0*", "procCCN.d0*", "BLKDIG.d0*", "STD.d0*"};

std::string WithoutTrailingSeparator(const CString& folder)
{
    std::string text = folder.str();
    if (!text.empty() && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return text;
}

double NumberOf(const CvlObject& object, const char* slot, bool* found = nullptr)
{
    CString text;
    const bool read = object.GetValue(slot, text) && !text.IsEmpty();
    if (found)
        *found = read;
    return read ? std::atof(text.c_str()) : 0.0;
}

CString TextOf(const CvlObject& object, const char* slot)
{
    CString text;
    object.GetValue(slot, text);
    return text.Left(kItemTextLength);
}

// The valid relatives of an object, instantiated in the project, in the palette's listing order.
std::vector<std::unique_ptr<CvlObject>> ListedRelatives(const CvlObject& parent, const CvlProject& project,
                                                        bool components)
{
    std::vector<std::unique_ptr<CvlObject>> objects;
    const std::unique_ptr<CvlObjectInfoList> relatives(parent.GetRelatives(VL_RELATION_CHILDREN));
    for (int i = 0; relatives && i < relatives->GetCount(); ++i) {
        CvlObjectInfoNode node;
        if (!dllist_copy_item_at(relatives.get(), i, node))
            continue;
        std::unique_ptr<CvlObject> object(node.Instantiate(&project));
        if (object && object->IsValid())
            objects.push_back(std::move(object));
    }
    std::vector<double> keys;
    for (const auto& object : objects) {
        bool ordered = false;
        const double order = components ? NumberOf(*object, kComponentKeySlot, &ordered) : 0.0;
        keys.push_back(ordered ? order : NumberOf(*object, kAreaKeySlot));
    }
    std::vector<std::unique_ptr<CvlObject>> sorted;
    for (const std::size_t i : ImportListingOrder(keys))
        sorted.push_back(std::move(objects[i]));
    return sorted;
}

// The names of the files of a loose scenario's folder that make its working copy, in copy order
// (the patterns name the object files' stems).
std::vector<std::string> ImportScenarioFileNames(const std::string& source)
{
    std::vector<std::string> names;
    for (const char* pattern : kScenarioFilePatterns) {
        std::string stem = pattern;
        stem = stem.substr(0, stem.find(".d0*"));
        for (std::string& name : platform::ListFolder(source, stem + projectfiles::kObjectFileExtension))
            names.push_back(std::move(name));
    }
    return names;
}

// Empties the working folder but for the files named.
void ClearWorkingFolderExcept(const std::string& target, const std::set<std::string>& kept)
{
    if (kept.empty()) {
        dir_delete_tree(target.c_str());
        return;
    }
    for (const std::string& name : platform::ListFolder(target, "*", platform::ListKind::All))
        if (!kept.count(name))
            platform::DeleteTree(platform::PathJoin(target, name));
}

} // namespace

bool CImportPalette::IsWorkingCopyInUse(const CString& project, const CString& scenario) const
{
    if (m_host && m_host->IsProjectOpen() && project.CompareNoCase(m_host->OpenProjectName().c_str()) == 0 &&
        scenario.CompareNoCase(m_host->OpenScenarioName().c_str()) == 0)
        return true;
    const std::string working = platform::PathJoin(projmodel::ProjectsDir(), project.str(), scenario.str());
    return projmodel::IsLockLive(platform::PathJoin(working, kSessionLockName));
}

BOOL CImportPalette::ExtractScenario(const CString& archive, const CString& project, const CString& scenario, BOOL update)
{
    l_obj_commit();
    const std::string source = platform::PathJoin(WithoutTrailingSeparator(archive), project.str(), scenario.str());
    const std::string target = platform::PathJoin(projmodel::ProjectsDir(), project.str(), scenario.str());
    m_lastExtracted = {archive, project, scenario};
    // A working copy in use holds the user's unsaved work: it is never deleted or replaced.
    if (IsWorkingCopyInUse(project, scenario)) {
        CString message;
        message.Format("The project \"%s\" (scenario \"%s\") is open, so its working copy cannot be replaced by "
                       "the one of \"%s\".",
                       project.c_str(), scenario.c_str(), source.c_str());
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    _vl_ld_34(platform::PathJoin(target, "proj").c_str());
    const bool packed = m_host && m_host->HasProjectArchive(archive.c_str(), project.c_str(), scenario.c_str());
    const std::vector<std::string> names = packed ? std::vector<std::string>() : ImportScenarioFileNames(source);
    const std::set<std::string> unchanged = UnchangedCopiedFiles(source, target, names);
    ClearWorkingFolderExcept(target, unchanged);
    if (!platform::MakeFolders(target))
        return FALSE;
    if (packed) {
        CvlFileLib::CopyTreeEx(source.c_str(), target.c_str(), "*.vzp; *.szp", nullptr, 0, 0, 0);
        m_host->UnpackProjectArchives(target.c_str(), archive.c_str(), scenario.c_str());
        CvlProject copy(0, project.c_str(), scenario.c_str());
        if (copy.IsValid() && update)
            CvlZOVLib::UpdateProjectToCurVer(copy);
        return TRUE;
    }
    CopyScenarioFiles(source, target, names, unchanged);
    return TRUE;
}

// A file copied here before, whose stored and working files both still are the versions it was
// copied from and to, holds exactly what was copied: left in place, it keeps the version the
// object files loaded from it last were read at, so listing the scenario again need not read and
// parse it anew. A change by another program, on either side, makes it a new version. Only the
// files of the last working copy placed are remembered.
std::set<std::string> CImportPalette::UnchangedCopiedFiles(const std::string& source, const std::string& target,
                                                           const std::vector<std::string>& names)
{
    std::set<std::string> unchanged;
    std::vector<CopiedScenarioFile> stillCopied;
    for (CopiedScenarioFile& copied : m_copiedFiles) {
        const std::string name = platform::FileNameOf(copied.target);
        const bool listed = std::find(names.begin(), names.end(), name) != names.end();
        if (listed && copied.source == platform::PathJoin(source, name) &&
            copied.target == platform::PathJoin(target, name) && copied.sourceVersion.IsCurrentAt(copied.source) &&
            copied.targetVersion.IsCurrentAt(copied.target)) {
            unchanged.insert(name);
            stillCopied.push_back(std::move(copied));
        }
    }
    m_copiedFiles = std::move(stillCopied);
    return unchanged;
}

void CImportPalette::CopyScenarioFiles(const std::string& source, const std::string& target,
                                       const std::vector<std::string>& names, const std::set<std::string>& unchanged)
{
    for (const std::string& name : names) {
        if (unchanged.count(name))
            continue;
        CopiedScenarioFile copied {platform::PathJoin(source, name), platform::PathJoin(target, name), {}, {}};
        // The source's version is noted first: changed during the copy, it no longer matches.
        copied.sourceVersion.NoteCurrentAt(copied.source);
        if (CopyFile(copied.source.c_str(), copied.target.c_str(), FALSE) &&
            copied.targetVersion.NoteCurrentAt(copied.target) && copied.sourceVersion.IsKnown())
            m_copiedFiles.push_back(std::move(copied));
    }
}

void CImportPalette::OnDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    POINT cursor {};
    GetCursorPos(&cursor);
    ::ScreenToClient(GetSafeHwnd(), &cursor);
    UINT flags = 0;
    const HTREEITEM item = HitTest(CPoint(cursor.x, cursor.y), &flags);
    if (item)
        ListScenarioOf(item);
}

BOOL CImportPalette::ListScenarioOf(HTREEITEM item)
{
    const ImportItemData* data = GetImportData(item);
    if (!data || data->kind != kImportScenario)
        return FALSE;
    if (GetItemText(item).Find(kCurrentScenarioText) >= 0) {
        status_write_simple("Cannot select the current project.");
        return FALSE;
    }
    if (!m_host || !m_host->IsProjectOpen()) {
        OpenScenarioOf(item);
        return FALSE;
    }
    char message[kLockMessageLength] = {};
    if (YqwDlg_IsScenarioLocked(data->archive.c_str(), data->project.c_str(), data->scenario.c_str(), message,
                                sizeof message)) {
        AfxMessageBox(message, MB_OK);
        return FALSE;
    }
    if (m_templateMode)
        return FALSE;
    const ImportItemData chosen = *data;
    if (m_listedScenario && m_listedScenario != item) {
        DeleteChildren(m_listedScenario);
        Expand(m_listedScenario, TVE_COLLAPSE);
    }
    m_listedScenario = item;
    DeleteChildren(item);
    // The stored scenario's password first: a refusal leaves the projects folder as it was.
    if (!m_host->AskStoredPassword(chosen.archive.c_str(), chosen.project.c_str(), chosen.scenario.c_str()))
        return FALSE;
    CString current;
    vlGetProjectDir(m_host->OpenProjectName().c_str(), m_host->OpenScenarioName().c_str(), current);
    if (!ExtractScenario(chosen.archive, chosen.project, chosen.scenario, TRUE))
        return FALSE;
    const std::string working = platform::PathJoin(projmodel::ProjectsDir(), chosen.project.str(), chosen.scenario.str());
    if (!CheckUnitsConsistency(current.c_str(), working.c_str())) {
        status_write_simple("Custom Units of measure in selected import scenario are inconsistent with current project.");
        return FALSE;
    }
    return ListScenarioContents(m_host->UserInstance(), item, chosen);
}

void CImportPalette::DeleteChildren(HTREEITEM item)
{
    while (HTREEITEM child = GetChildItem(item))
        DeleteItem(child);
}

BOOL CImportPalette::ListScenarioContents(int userInstance, HTREEITEM scenarioItem, const ImportItemData& scenario)
{
    CWaitCursor wait;
    CString status;
    status.Format("Extracting scenario %s", scenario.scenario.c_str());
    status_write_simple(status.c_str());
    dir_save_path();
    const CvlProject project(static_cast<unsigned>(userInstance), scenario.project.c_str(), scenario.scenario.c_str());
    if (!project.IsValid()) {
        dir_restore_path();
        return FALSE;
    }
    for (const auto& area : ListedRelatives(project, project, false)) {
        ImportItemData areaData;
        areaData.kind = kImportArea;
        areaData.draggable = true;
        areaData.objectName = area->ObjectName();
        areaData.archive = scenario.archive;
        areaData.project = scenario.project;
        areaData.scenario = scenario.scenario;
        // An area without a display name of its own shows its name, as the project's trees do.
        CString areaText = TextOf(*area, "Display Name");
        if (areaText.IsEmpty())
            areaText = area->ObjectName().Left(kItemTextLength);
        status.Format("Extracting component information from area \"%s\"...", areaText.c_str());
        status_write_simple(status.c_str());
        const HTREEITEM areaItem = InsertImportItem(areaText, scenarioItem, areaData, kImageArea, kImageAreaSelected);
        for (const auto& component : ListedRelatives(*area, project, true)) {
            ImportItemData componentData = areaData;
            componentData.kind = kImportComponent;
            componentData.objectName = component->ObjectName();
            const CString description = TextOf(*component, "CpItemDescription");
            InsertImportItem(description, areaItem, std::move(componentData), kImageComponent, kImageComponentSelected);
            const std::string detail = description.str().size() > kDescriptionDetailStart
                                           ? description.str().substr(kDescriptionDetailStart)
                                           : std::string();
            // Put together, not formatted: the line is written for each of many components.
            status_write_simple(("Extracting component detail: \"" + detail + "\"...").c_str());
        }
    }
    dir_restore_path();
    status_write_simple("Ready");
    Expand(scenarioItem, TVE_EXPAND);
    return TRUE;
}
