// A component's spec sheet: which component's sheet is open, and taking back what the user
// changed in it when the sheet is saved (the engine's work files go, the project's files are
// read again, and a changed description renames the component).
#include "controller/zovshell.h"

#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/waitcursor.h"
#include "project/projfile_names.h"

namespace {

constexpr const char* kSpecSheetWorkFile = "TQN10000";
constexpr const char* kSpecSheetWorkFile2 = "TQN10111";
constexpr const char* kSpecSheetDoneMarker = "TQN102OK";
constexpr const char* kSpecSheetDescriptionSlot = "CpItemDescription";
constexpr const char* kSpecSheetDisplayNameSlot = "Display Name";
// A component's display name is its class code, blank-padded to this width, then its name.
constexpr int kSpecSheetClassCodeWidth = 14;

// The work files of an engine run over the sheet's values, gone whether they were there or not.
void DeleteSpecSheetWorkFiles()
{
    for (const char* file : {kSpecSheetWorkFile, kSpecSheetWorkFile2})
        _vl_ld_26(file);
    DeleteFile(kSpecSheetDoneMarker);
}

} // namespace

void ZovShell::ClearPendingSpecEdit()
{
    m_pendingSpecComponent.Empty();
    m_pendingSpecSource.Empty();
}

int ZovShell::EditComponentParameters(DWORD_PTR componentId)
{
    CString source, area, name, shown;
    if (!m_objTree || !m_objTree->GetNode(componentId) ||
        !m_objTree->GetInfoVlComp(componentId, source, area, name, &shown) || source.IsEmpty() || area.IsEmpty())
        return 0;
    const auto notePending = [&] {
        ClearPendingSpecEdit();
        m_pendingSpecComponent = name;
        m_pendingSpecSource = source;
        m_pendingSpecArea = area;
    };
    notePending();
    status_write_simple("Preparing to display project component parameters screen. Please wait ...");
    int saved = 0;
    {
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
        if (project.IsValid() && CvlProjectObject(name.c_str(), VL_CLASS_COMPONENT, &project).IsValid()) {
            CvlProjectObjectUI editor(name.c_str(), VL_CLASS_COMPONENT, &project);
            // Saving the sheet commits what it changed, as the sheet's own Save does.
            saved = editor.IsValid() && editor.Edit(nullptr) ? editor.Commit() : 0;
        }
    }
    status_write_simple("Ready");
    // The editor's sheet ends with the editor: a saved sheet is taken back as its Save would
    // ask, naming its own component (a sheet opened meanwhile has replaced the pending edit);
    // a cancelled one leaves nothing pending.
    if (saved) {
        notePending();
        TakeBackEditedSpecs();
    } else {
        ClearPendingSpecEdit();
    }
    return 1;
}

int ZovShell::TakeBackEditedSpecs()
{
    const CWaitCursor wait;
    status_write_simple("Done editing the component specifications ...");
    m_spreadsheetKind = 0;
    if (m_pendingSpecComponent.IsEmpty())
        return 0;
    DeleteSpecSheetWorkFiles();
    ReloadProjectFiles();
    const DWORD_PTR id =
        m_objTree ? m_objTree->GetVlCompId(m_pendingSpecSource.c_str(), m_pendingSpecArea.c_str(),
                                           m_pendingSpecComponent.c_str())
                  : 0;
    if (id) {
        CIdList streams;
        CollectStreamConnections(id, &streams, 0, 0);
        QueueUpdatedStreamList(&streams);
        // Read after the reload: the sheet has written the component's file.
        CString description, displayName;
        {
            CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr,
                               nullptr, 0);
            CString file;
            projfile_numbered_proj_name(m_pendingSpecSource.c_str(), file);
            const CvlProjectObject area(m_pendingSpecArea.c_str(),
                                        CvlZOVLib::GetClassId(file.c_str(), m_pendingSpecArea.c_str()), &project);
            const CvlProjectObject component(m_pendingSpecComponent.c_str(), VL_CLASS_COMPONENT, &area);
            if (!component.IsValid() || !component.GetValue(kSpecSheetDescriptionSlot, description))
                description.Empty();
            if (!component.IsValid() || !component.GetValue(kSpecSheetDisplayNameSlot, displayName))
                displayName.Empty();
        }
        if (!description.IsEmpty() && description.CompareNoCase(displayName.Mid(kSpecSheetClassCodeWidth)) != 0)
            ApplyComponentName(id, description.c_str());
        QueueUpdated(id);
        FlushTreeChanges();
    }
    status_write_simple("Completed saving the component specifications ...");
    ClearPendingSpecEdit();
    status_write_simple("Ready");
    return 1;
}
