// Writing the display order of the components back into the project: "__vl__ORDER_NUMBER"
// 1, 2, 3 over the whole tree, the project's component order.
#include "explorer/zovtreectrl.h"

#include "controller/itemlistinfo.h"
#include "controller/loadedfilehold.h"
#include "controller/zovshell.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/projectpaths.h"
#include "platform/paths.h"

#include <string>

namespace {

constexpr const char* kOrderSlot = "__vl__ORDER_NUMBER";

} // namespace

std::string CZOVTreeCtrl::ProjectFilePath() const
{
    CString folder;
    if (!m_shell || !vlGetProjectDir(m_shell->GetProjectName().c_str(), m_shell->GetScenarioName().c_str(), folder))
        return {};
    return platform::PathJoin(folder.str(), "proj");
}

int CZOVTreeCtrl::WriteOrderNumbers()
{
    if (m_orderNumbersSuspended || !m_shell || !m_shell->GetObjTree())
        return 0;
    const std::string projectFile = ProjectFilePath();
    if (projectFile.empty())
        return 0;
    // A file the caller had loaded stays loaded; one loaded here is written back at the end.
    const LoadedFileHold hold(projectFile, true);
    int counter = 1;
    for (HTREEITEM top = CTreeCtrl::GetRootItem(); top; top = GetNextSiblingItem(top))
        NumberItems(top, projectFile.c_str(), counter);
    return 1;
}

void CZOVTreeCtrl::NumberItems(HTREEITEM item, const char* projectFile, int& counter)
{
    const DWORD_PTR id = GetNodeId(item);
    const CZOVObjTreeNode* node = id ? GetNode(id) : nullptr;
    // Only the project's components carry an order number; a simulator model has no record of
    // its own in the project file.
    if (node && node->IsVelmarComp()) {
        _vl_ld_12(projectFile, node->Name(), kOrderSlot, static_cast<double>(counter));
        if (auto* info = reinterpret_cast<CZOVItemListInfo*>(node->GetData()))
            info->SetOrderNumber(std::to_string(counter).c_str());
        ++counter;
    }
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        NumberItems(child, projectFile, counter);
}
