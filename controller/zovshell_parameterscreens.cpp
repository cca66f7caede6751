// Parameter screens of items: an area's dialog, a unit operation's and a component's screen, and
// a component's screen found by its reference number for another window.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/treeops.h"

#include "controller/loadedfilehold.h"
#include "controller/projectitemnames.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "project/projfile.h"
#include "project/projfile_names.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kReferenceNumberSlot = "__vl__REFERENCE_NUMBER";
constexpr const char* kAreaTitleSlot = "ArAreaSubAreaTitle";
constexpr const char* kAreaPipelineTitleSlot = "ArPipelineTitle";
constexpr const char* kAreaSpreadsheetOpenText = "Area can not be edited directly while Area Spreadsheet View is open!";

CString AreaTitle(const CvlObjectUI& editor)
{
    CString title;
    if (CvlObject* area = editor.Object(); area && !area->GetValue(kAreaTitleSlot, title))
        title.Empty();
    if (title.IsEmpty())
        if (CvlObject* area = editor.Object())
            area->GetValue(kAreaPipelineTitleSlot, title);
    return title;
}

void ShowDuplicateTitle(const CString& title)
{
    CString text;
    text.Format("Duplicate Area \"%s\" already exists, please use different name.", title.c_str());
    AfxMessageBox(text.c_str());
}

// A reference number is stored as a number or as a text: its leading integer counts.
bool CarriesReference(const CvlProjectObject& component, long number)
{
    CString stored;
    if (!component.GetValue(kReferenceNumberSlot, stored) || stored.IsEmpty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long leading = std::strtol(stored.c_str(), &end, 10);
    return errno == 0 && end != stored.c_str() && leading == number;
}

// The component's spec sheet, outside the trees. The sheet keeps the project open while it
// lives: its component refers to it.
int OpenComponentSheet(unsigned userInstance, const CString& projectName, const CString& scenario, const CString& name)
{
    auto project = std::make_shared<const CvlProject>(userInstance, projectName.c_str(), scenario.c_str(), 0, nullptr,
                                                      nullptr, 0);
    CvlProjectObjectUI editor(name.c_str(), VL_CLASS_COMPONENT, project.get());
    if (!editor.IsValid())
        return 0;
    editor.SetSheetParent(project);
    return editor.Edit(nullptr);
}

} // namespace

// The screen of the first component whose "__vl__REFERENCE_NUMBER" (a number, or a text by
// its leading integer) is the number: its answer; 0 when no component carries it.
int ZovShell::EditComponentByReference(long number)
{
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    CStrList components;
    project.GetEquipment(components);
    for (int i = 0; i < components.GetCount(); ++i) {
        const CString& name = components.GetAt(i);
        const CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &project);
        if (!CarriesReference(component, number))
            continue;
        // A component of the trees opens its spec sheet as a double click would: the pending
        // edit then names it, so that its save is taken back for this component and no other.
        CString area;
        component.GetParentAreaObjectName(area);
        if (const DWORD_PTR id = m_objTree ? m_objTree->GetVlCompId(kProjectSource, area.c_str(), name.c_str()) : 0)
            return BasisOps::EditComponentParameters(*this, id);
        return OpenComponentSheet(m_userInstance, GetProjectName(), GetScenarioName(), name);
    }
    return 0;
}

int ZovShell::BasisOps::ModifyArea(ZovShell& shell, DWORD_PTR areaId)
{
    CString source, area, shown;
    CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(areaId) : nullptr;
    if (!node || !shell.m_objTree->GetInfoArea(areaId, source, area, &shown))
        return 0;
    CString file;
    projfile_numbered_proj_name(source.c_str(), file);
    const int classId = CvlZOVLib::GetClassId(file.c_str(), area.c_str());
    if (!node->IsOriginSimulator() && shell.IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kAreaSpreadsheetOpenText);
        return 0;
    }
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr, nullptr, 0);
    if (!project.IsValid())
        return 0;
    CvlProjectObjectUI editor(area.c_str(), classId, &project);
    if (!editor.IsValid())
        return 0;
    // The dialog comes back while the stored title is another area's, also after Cancel: the
    // user leaves with a free title.
    for (;;) {
        const int confirmed = editor.EditWithDlg(nullptr);
        const CString title = AreaTitle(editor);
        if (title.IsEmpty()) {
            if (!confirmed)
                break;
            continue;
        }
        bool free = false;
        {
            const LoadedFileHold hold(file.str(), false);
            free = projfile_area_name_free(file.c_str(), area.c_str(), title.c_str()) != 0;
        }
        if (free) {
            shell.m_objTree->SetDisplayName(areaId, title.c_str());
            break;
        }
        ShowDuplicateTitle(title);
    }
    TreeOps::QueueUpdated(shell, areaId);
    shell.FlushTreeChanges();
    return 1;
}

int ZovShell::BasisOps::ShowUnitOperationParameters(ZovShell& shell, DWORD_PTR id)
{
    CString source, simulationCase, block;
    if (!shell.m_objTree || !shell.m_objTree->GetNode(id) || !shell.m_objTree->GetInfoSimModel(id, source, simulationCase, block) ||
        source.IsEmpty() || simulationCase.IsEmpty())
        return 0;
    status_write_simple("Preparing to display simulator unit operation parameters screen. Please wait ...");
    {
        const CvlSimCase simCase(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        if (simCase.IsValid() && CvlSimCaseObject(block.c_str(), VL_CLASS_BLOCK, simCase).IsValid()) {
            CvlSimCaseObjectUI editor(block.c_str(), VL_CLASS_BLOCK, simCase.FnWithPath().c_str());
            if (editor.IsValid())
                editor.Edit(nullptr);
        }
    }
    status_write_simple("Ready");
    return 1;
}

// A component's screen: the window placement noted, then its spec sheet; 1 when prepared.
int ZovShell::ShowComponentParameters(DWORD_PTR id)
{
    CString source, area, name;
    if (!m_objTree || !m_objTree->GetNode(id) || !m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    status_write_simple("Preparing to display the parameters for the selected component.");
    BasisOps::WriteEditorPlacement(*this);
    BasisOps::EditComponentParameters(*this, id);
    return 1;
}
