/*
 * Holds which components and kinds of equipment are selected, lets the user edit that choice, and
 * runs the programs attached to components. Project selections live in memory in one map, while
 * the kinds are read from and written to an object file. Both Edit overloads turn their selection
 * into lines and ticks, show CSelectionDlg, and apply the ticks it returns by position. The order
 * of names, displays, lines and ticks must therefore stay the same from end to end.
 */
#include "imports/component_selection/projectselection.h"

#include "imports/base_object/genericobject.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/vlregistry.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/processwait.h"

#include <map>
#include <memory>
#include <unordered_set>
#include <utility>

IMPLEMENT_DYNAMIC(CSelectionDlg, CDialog)

namespace {

constexpr std::size_t kFolderSize = 512;

std::map<std::pair<std::string, std::string>, ProjectSelection>& Selections()
{
    // A map keeps its elements in place when others are added, so a reference handed out by Of
    // stays valid while further projects are opened.
    static std::map<std::pair<std::string, std::string>, ProjectSelection> selections;
    return selections;
}

bool RunModel(const std::string& program, const char* component, const char* model)
{
    platform::ProcessOptions options;
    options.program = program;
    options.arguments = {component ? component : "", model ? model : ""};
    std::unique_ptr<platform::ChildProcess> child = platform::ChildProcess::Start(options);
    if (!child)
        return false;
    // The exit status is asked for only once the wait reports that the program ended; any other
    // outcome of the wait counts as a failure.
    return platform::WaitForProcessInWindow(*child, program) == platform::ProcessWaitResult::Ended &&
           child->Wait() == 0;
}

// A component's display name as the trees show it: without the item code that leads it.
CString ShownPart(const CString& display)
{
    constexpr int kItemCodeLength = 14;
    // A text of 20 characters shows its last 6; one of 14 or fewer has nothing after the code and
    // is shown whole.
    return display.GetLength() > kItemCodeLength ? display.Mid(kItemCodeLength) : display;
}

} // namespace

std::string CustomModelsFile()
{
    char folder[kFolderSize] = {};
    if (!VlRegGetInstallDir("UserDataDir", folder, sizeof folder))
        return std::string();
    return platform::PathJoin(folder, kCustomModelsFile);
}

ProjectSelection& ProjectSelection::Of(const char* project, const char* scenario)
{
    // Null counts as an empty name, so both lead to the same selection.
    const std::pair<std::string, std::string> key{project ? project : "", scenario ? scenario : ""};
    ProjectSelection& selection = Selections()[key];
    // The map creates a missing selection with empty names, and getProjectEquipmentList needs them
    // to open the project.
    selection.m_project = key.first;
    selection.m_scenario = key.second;
    return selection;
}

void ProjectSelection::ForgetAll()
{
    // This destroys the selections themselves, so no reference obtained from Of may be used
    // afterwards.
    Selections().clear();
}

void ProjectSelection::populateProjectComponentList(const CStrList& names, const CStrList& displays)
{
    // The old lists are emptied before the new ones are read, so the arguments must not be this
    // selection's own lists.
    m_names.RemoveAll();
    m_displays.RemoveAll();
    for (int i = 0; i < names.GetCount(); ++i) {
        m_names.AddTail(names.GetAt(i));
        // A name without a display text gets an empty one, which keeps both lists equally long;
        // the other methods index them together.
        m_displays.AddTail(i < displays.GetCount() ? displays.GetAt(i) : CString());
    }
}

void ProjectSelection::cleanSelectedProjectComponentList()
{
    m_names.RemoveAll();
    m_displays.RemoveAll();
}

int ProjectSelection::getEquipmentList(CStrList& names, CStrList& displays) const
{
    for (int i = 0; i < m_names.GetCount(); ++i) {
        names.AddTail(m_names.GetAt(i));
        displays.AddTail(m_displays.GetAt(i));
    }
    return m_names.IsEmpty() ? 0 : 1;
}

int ProjectSelection::getProjectEquipmentList(CStrList& names, CStrList& displays) const
{
    const CvlProject project(0, m_project.c_str(), m_scenario.c_str());
    CStrList components;
    if (!project.IsValid() || !project.GetEquipment(components))
        return 0;
    // Both lists get an entry for every component, even when its display name is empty, so
    // positions keep matching.
    for (int i = 0; i < components.GetCount(); ++i) {
        const CvlProjectObject component(components.GetAt(i).c_str(), VL_CLASS_COMPONENT, &project);
        CString display;
        component.GetDisplayName(display);
        names.AddTail(components.GetAt(i));
        displays.AddTail(ShownPart(display));
    }
    return 1;
}

void ProjectSelection::cleanLastMapping(const CStrList& projectComponents)
{
    std::unordered_set<std::string> present;
    for (int i = 0; i < projectComponents.GetCount(); ++i)
        present.insert(projectComponents.GetAt(i).str());
    // Membership becomes one flag per position, so that Keep does the removal here just as it does
    // after the dialog.
    std::vector<bool> kept;
    for (int i = 0; i < m_names.GetCount(); ++i)
        kept.push_back(present.count(m_names.GetAt(i).str()) > 0);
    Keep(kept);
}

void ProjectSelection::Keep(const std::vector<bool>& kept)
{
    // The survivors are gathered in separate lists because populateProjectComponentList clears the
    // members first.
    CStrList names, displays;
    for (int i = 0; i < m_names.GetCount(); ++i) {
        // Only an explicit false removes a component; positions beyond the end of kept stay. With
        // three names and the flags true, false, the first and third remain.
        if (i < static_cast<int>(kept.size()) && !kept[static_cast<std::size_t>(i)])
            continue;
        names.AddTail(m_names.GetAt(i));
        displays.AddTail(m_displays.GetAt(i));
    }
    populateProjectComponentList(names, displays);
}

int ProjectSelection::getCustomModelList(const char* component, CStrList& models)
{
    const std::string file = CustomModelsFile();
    if (file.empty() || !component || !*component)
        return 0;
    CvlGenericObject record(0, file.c_str(), component);
    CStrList names;
    if (!record.IsValid() || !record.GetSlots(names))
        return 0;
    int added = 0;
    for (int i = 0; i < names.GetCount(); ++i) {
        // Slots with an empty name are skipped and not counted, so a record holding nothing else
        // answers 0.
        if (names.GetAt(i).IsEmpty())
            continue;
        models.AddTail(names.GetAt(i));
        ++added;
    }
    return added > 0 ? 1 : 0;
}

int ProjectSelection::RunCustomModel(const CStrList& components, const CStrList& models, int)
{
    const std::string file = CustomModelsFile();
    int allRan = 1;
    // The pairs end with the shorter list, and empty lists answer 1. A failed model clears the
    // result but does not stop the ones after it.
    for (int i = 0; i < models.GetCount() && i < components.GetCount(); ++i) {
        CString program;
        CvlGenericObject record(0, file.c_str(), components.GetAt(i).c_str());
        // The order of the tests matters: the program is run only after the record was found and
        // gave a nonempty value.
        if (!record.IsValid() || !record.GetValue(models.GetAt(i).c_str(), program) || program.IsEmpty() ||
            !RunModel(program.str(), components.GetAt(i).c_str(), models.GetAt(i).c_str()))
            allRan = 0;
    }
    return allRan;
}

int Selection::Edit(CWnd* parent, int kind, ProjectSelection& selection)
{
    if (kind != kProjectSelection)
        return IDCANCEL;
    std::vector<CString> lines;
    for (int i = 0; i < selection.GetNames().GetCount(); ++i) {
        CString line = selection.GetNames().GetAt(i);
        if (!selection.GetDisplays().GetAt(i).IsEmpty())
            line += CString("\t") + selection.GetDisplays().GetAt(i);
        lines.push_back(line);
    }
    // The size has to be taken here, before the next statement moves the lines into the dialog.
    const std::vector<bool> ticked(lines.size(), true);
    CSelectionDlg dialog(std::move(lines), ticked, parent);
    const int answer = static_cast<int>(dialog.DoModal());
    if (answer == IDOK)
        selection.Keep(dialog.Kept());
    return answer;
}

int Selection::Edit(CWnd* parent, int kind, KindSelection& selection)
{
    if ((kind != kGlobalSelection && kind != kDefaultSelection) || selection.File().empty())
        return IDCANCEL;
    // The kinds are kept beside the dialog's lines, since the names are needed again to write the
    // new ticks.
    std::vector<std::pair<CString, bool>> kinds = selection.Read();
    std::vector<CString> lines;
    std::vector<bool> ticked;
    for (const auto& [name, chosen] : kinds) {
        lines.push_back(name);
        ticked.push_back(chosen);
    }
    CSelectionDlg dialog(std::move(lines), std::move(ticked), parent);
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    for (std::size_t i = 0; i < kinds.size() && i < dialog.Kept().size(); ++i)
        kinds[i].second = dialog.Kept()[i];
    // A failed write answers IDCANCEL although the user pressed OK, so IDOK means that the choice
    // was stored.
    return selection.Write(kinds) ? IDOK : IDCANCEL;
}

namespace {

constexpr const char* kChosen = "Yes";
constexpr const char* kNotChosen = "No";
constexpr const char* kDefaultSelectionFile = "SizingSelection";
// What sizing can select when a file names no kinds of its own.
constexpr const char* kStandardKinds[] = {"Pumps",  "Compressors", "Heat Exchangers", "Vessels",
                                          "Towers", "Agitators",   "Fans and Blowers"};

} // namespace

std::vector<std::pair<CString, bool>> KindSelection::Read() const
{
    std::vector<std::pair<CString, bool>> kinds;
    CvlGenericObject record(0, m_file.c_str(), kRecord);
    CStrList names;
    if (record.IsValid() && record.GetSlots(names)) {
        for (int i = 0; i < names.GetCount(); ++i) {
            CString value;
            record.GetValue(names.GetAt(i).c_str(), value);
            // Only "No", in upper or lower case, leaves a kind out; an empty or unfamiliar value
            // counts as chosen.
            kinds.emplace_back(names.GetAt(i), value.CompareNoCase(kNotChosen) != 0);
        }
    }
    // This covers a record without slots as well as a missing one, so the dialog has kinds to
    // offer in either case.
    if (kinds.empty())
        for (const char* kind : kStandardKinds)
            kinds.emplace_back(kind, true);
    return kinds;
}

int KindSelection::Write(const std::vector<std::pair<CString, bool>>& kinds) const
{
    CvlGenericObject record(0, m_file.c_str(), kRecord, 1);
    if (!record.IsValid())
        return 0;
    // The first value that cannot be set ends the method before Commit is called.
    for (const auto& [name, chosen] : kinds)
        if (!record.SetValue(name.c_str(), chosen ? kChosen : kNotChosen))
            return 0;
    return record.Commit() ? 1 : 0;
}

DefaultSelection::DefaultSelection()
    : KindSelection([] {
          // The path is worked out before the base class is built, which takes it only in its
          // constructor. Without the folder it is empty, and Selection::Edit answers IDCANCEL for
          // that.
          char folder[kFolderSize] = {};
          return VlRegGetInstallDir("UserDataDir", folder, sizeof folder)
                     ? platform::PathJoin(folder, kDefaultSelectionFile)
                     : std::string();
      }())
{
}

void CSelectionDlg::RegisterTemplate()
{
    using namespace platform::dlg;
    // The static initializer runs once, so the template is registered a single time however many
    // dialogs are made.
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {IDD, "Sizing Selection", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 260, 160,
             "MS Sans Serif", 8,
             {
                 LText("Components to size:", IDC_STATIC, 7, 7, 200, 8),
                 ListBox(IDC_COMPONENTS, 7, 18, 246, 114, LBS_MULTIPLESEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                 DefPushButton("OK", IDOK, 146, 139, 50, 14),
                 PushButton("Cancel", IDCANCEL, 203, 139, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

CSelectionDlg::CSelectionDlg(std::vector<CString> lines, std::vector<bool> ticked, CWnd* parent)
    : CDialog((RegisterTemplate(), IDD), parent), m_lines(std::move(lines)), m_ticked(std::move(ticked))
{
}

BOOL CSelectionDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_COMPONENTS)))
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            list->SetSel(list->AddString(m_lines[i].c_str()), i < m_ticked.size() && m_ticked[i] ? TRUE : FALSE);
    return result;
}

void CSelectionDlg::OnOK()
{
    // The flags are filled only on OK, so after Cancel Kept() is empty. The rows are read here,
    // while the list box still exists.
    m_kept.clear();
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_COMPONENTS)))
        for (int i = 0; i < list->GetCount(); ++i)
            m_kept.push_back(list->GetSel(i) > 0);
    CDialog::OnOK();
}
