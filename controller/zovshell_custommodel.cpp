// "Custom Model" of the item menus: the selected cost components listed in "CustomModel.xml" of
// the clipboard folder, handed to the custom-model tracking program, and the project or the
// items refreshed after it changed them.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/openprojectstate.h"

#include "controller/zovshell_lifecycle.h"
#include "controller/custommodel.h"
#include "imports/app_utility/app_utils.h"
#include "imports/list/idlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/registry/installpath.h"
#include "platform/atomicfile.h"
#include "platform/comerror.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/xmldom.h"
#include "project/projectfiles.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kDocumentName = "CustomModel.xml";
// The tracking program, a companion of ours; README.md names it.
constexpr const char* kTrackingProgram = "velmar-custom-model";
constexpr const char* kDocumentFailure = "Can not create custom model XML file.";

platform::XmlElement AddNamedElement(platform::XmlDocument& document, platform::XmlElement& parent,
                                     const char* element, const char* name)
{
    platform::XmlAttribute attribute = document.CreateAttribute("Name");
    attribute.SetTypedValue(name);
    platform::XmlElement child = parent.AppendChild(document.CreateElement(element));
    child.Attributes().SetNamedItem(attribute);
    return child;
}

// The components a selection stands for, in selection order: an area's cost components as the
// tree orders them, a cost component itself, nothing for any other id.
std::vector<const CZOVObjTreeNode*> SelectedComponents(const CZOVObjTree* tree, const CIdList* ids)
{
    std::vector<const CZOVObjTreeNode*> components;
    for (int i = 0; tree && ids && i < ids->GetCount(); ++i) {
        const CZOVObjTreeNode* node = tree->GetNode(ids->GetAt(i));
        if (!node)
            continue;
        if (node->IsVelmarComp()) {
            components.push_back(node);
            continue;
        }
        if (!node->IsArea())
            continue;
        CIdList areaComponents;
        tree->GetAreaVlCompIds(ids->GetAt(i), areaComponents);
        for (int j = 0; j < areaComponents.GetCount(); ++j)
            if (const CZOVObjTreeNode* component = tree->GetNode(areaComponents.GetAt(j)); component && component->IsVelmarComp())
                components.push_back(component);
    }
    return components;
}

// The document's text; nothing when the document refused a name (the product's, say).
std::optional<std::string> CustomModelText(const char* product, const char* project, const char* scenario,
                                           const std::vector<const CZOVObjTreeNode*>& components)
{
    try {
        platform::XmlDocument document;
        platform::XmlElement root = document.CreateElement(product);
        document.SetDocumentElement(root);
        platform::XmlElement projectElement = AddNamedElement(document, root, "Project", project);
        platform::XmlElement scenarioElement = AddNamedElement(document, projectElement, "Scenario", scenario);
        AddNamedElement(document, scenarioElement, "Mode", "Native");
        for (const CZOVObjTreeNode* component : components)
            custom_model_add_component(&document, &scenarioElement, component);
        return document.Xml();
    } catch (const _com_error&) {
        return std::nullopt;
    }
}

// The tracking program: in the source folder, else beside this program; empty when neither.
std::string TrackingProgram()
{
    const std::string inSource = platform::PathJoin(vlreg::InstallFolder("SourceDir"), kTrackingProgram);
    if (platform::FileExists(inSource))
        return inSource;
    const std::string companion = platform::CompanionProgram(kTrackingProgram);
    return platform::FileExists(companion) ? companion : std::string();
}

} // namespace

int ZovShell::ItemOps::ExportCustomModel(ZovShell& shell, const CIdList* ids)
{
    const bool wholeProject = !ids || ids->GetCount() == 0;
    const CString product = lifecycle::ProductName();
    const std::optional<std::string> text = CustomModelText(product.c_str(), shell.GetProjectName().c_str(),
                                                            shell.GetScenarioName().c_str(), SelectedComponents(shell.m_objTree, ids));
    const std::string document = platform::PathJoin(vlreg::InstallFolder("ClipboardDir"), kDocumentName);
    if (!text || !platform::MakeFolders(platform::FolderOf(document)) || !platform::WriteFileAtomically(document, *text)) {
        AfxMessageBox(kDocumentFailure, MB_OK);
        return 0;
    }
    const std::string program = TrackingProgram();
    if (program.empty()) {
        const std::string expected = platform::PathJoin(vlreg::InstallFolder("SourceDir"), kTrackingProgram);
        AfxMessageBox(CvlAppUtils::MissingProgramText(expected.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The program reads and changes the project's files: what the user changed is written
    // first, and the project file is loaded again whatever the program answered.
    ProjectOps::CommitProjectFiles(shell);
    _vl_ld_33(projectfiles::kProjectFile);
    shell.UnloadUnits();
    ProjectOps::ShowMainWindow(shell, false);
    int exitCode = 0;
    bool started = false;
    CvlAppUtils::LaunchProcessWait(program.c_str(), {document, product.str()}, CvlAppUtils::WaitTimeoutSetting(),
                                   &exitCode, nullptr, &started);
    ProjectOps::ShowMainWindow(shell, true);
    shell.m_openProject->committed = 0;
    if (!started)
        AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
    const int answer = started ? exitCode : 0;
    if (answer && wholeProject)
        shell.ReloadProject();
    if (!_vl_ld_57(projectfiles::kProjectFile))
        _vl_ld_32(projectfiles::kProjectFile);
    if (answer && !wholeProject) {
        TreeOps::RefreshItemAttributes(shell, ids);
        shell.FlushTreeChanges();
    }
    shell.LoadUnits();
    return answer;
}

int ZovShell::ItemOps::ExportCustomModelOfItem(ZovShell& shell, DWORD_PTR id)
{
    CIdList ids;
    if (id)
        ids.AddTail(id);
    return ItemOps::ExportCustomModel(shell, &ids);
}
