/*
 * Edits model objects through a form of their slots: presets and object values fill the form, a
 * dialog changes it, and WriteForm puts the result into the object after OK. Saving is a separate
 * step, Commit, which some editors take themselves and others leave to the caller. Instead of a
 * modal dialog, an editor may hand its object to a window that outlives it; the editor is then
 * empty and answers as invalid. The derived classes mostly differ in how they build or find the
 * object and in which of these two ways Edit takes.
 */
#include "imports/project_model_editor/objecteditors.h"

#include "imports/project_model_editor/objectformwnd.h"
#include "imports/project_model_editor/slotdialog.h"
#include "imports/project_model_editor/slotform.h"
#include "imports/project_model_editor/specsdlg.h"
#include "imports/project_model_editor/specsheet.h"
#include "imports/project_model_editor/specwnd.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/valuetext.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/stream.h"
#include "platform/paths.h"

#include <utility>
#include <vector>

using namespace baseobj;

namespace {
constexpr std::size_t kNameSize = 512;
} // namespace

CvlObjectUI::CvlObjectUI(unsigned userInstance, std::unique_ptr<CvlObject> object)
    : CvlBase(userInstance), m_object(std::move(object))
{
}

CvlObjectUI::~CvlObjectUI() = default;

int CvlObjectUI::SetValue(const char* slot, const char* text)
{
    if (!IsValid() || !slot || !*slot)
        return 0;
    // The object itself is untouched until WriteForm. A second preset of the same slot replaces
    // the first, and null text becomes an empty value.
    m_presets[slot] = text ? text : "";
    return 1;
}

int CvlObjectUI::SetValue(const char* slot, double number, const char* unit)
{
    // Number and unit travel as one text, parted by a line feed; without a unit the line feed is
    // left out too.
    return SetValue(slot, (FormatNumber(number) + (unit && *unit ? std::string("\n") + unit : std::string())).c_str());
}

int CvlObjectUI::GetValue(const char* slot, CString& value) const
{
    if (!IsValid() || !slot)
        return 0;
    // A preset hides the object's own value, so a caller reads back what the dialog would show.
    // Once WriteForm has cleared the presets, reads reach the object again.
    if (auto preset = m_presets.find(slot); preset != m_presets.end()) {
        value = preset->second;
        return 1;
    }
    return m_object->GetValue(slot, value);
}

int CvlObjectUI::SetFacet(const char* slot, const char* facet, const CvlFacet& value, int flag)
{
    return IsValid() ? m_object->SetFacet(slot, facet, value, flag) : 0;
}

CvlSlotForm CvlObjectUI::MakeForm() const
{
    CvlSlotForm form;
    form.AddObject(*m_object, std::string(), m_presets);
    return form;
}

int CvlObjectUI::WriteForm(CvlSlotForm& form)
{
    bool written = false;
    form.Apply(written);
    // After a refused write the presets stay, so the next form shows them again.
    if (!written)
        return 0;
    m_presets.clear();
    return 1;
}

int CvlObjectUI::EditWithDlg(HWND owner)
{
    if (!IsValid())
        return 0;
    CvlSlotForm form = MakeForm();
    CvlSlotDialog dialog(kObjectEditorDialog, m_object->ObjectName(), form);
    // Cancelling drops the form with its edits but keeps the presets for the next run.
    if (dialog.Run(owner) != 1)
        return 0;
    // The values are now in the object but not saved; the caller still has to call Commit.
    return WriteForm(form);
}

int CvlObjectUI::Commit() { return IsValid() ? m_object->Commit() : 0; }

int CvlObjectUI::OpenSpecWindow(HWND owner)
{
    if (!IsValid())
        return 0;
    // The object leaves the editor here, so a second call finds it invalid and answers 0. Presets
    // are not handed over: the window gets the object, the owner and the library file. The editor
    // does not own the window it remembers.
    m_specWindow = CvlSpecWindow::Open(std::move(m_object), owner, m_libraryFile);
    return m_specWindow ? 1 : 0;
}

CvlSpecWindow* CvlObjectUI::OpenSpecPane(HWND owner, CWnd* host)
{
    if (!IsValid() || !host)
        return nullptr;
    // Unlike OpenSpecWindow, this does not record the window, so SpecWindow does not report the
    // pane.
    return CvlSpecWindow::Open(std::move(m_object), owner, m_libraryFile, host);
}

CvlProjectObjectUI::CvlProjectObjectUI(const char* name, int classId, const CvlObject* projectOrObject, int)
    : CvlObjectUI(projectOrObject ? projectOrObject->UserInstance() : 0,
                  std::make_unique<CvlProjectObject>(name, classId, projectOrObject))
{
}

void CvlProjectObjectUI::SetSheetItem(const char* source, const char* area)
{
    m_sheetSource = source ? source : "";
    m_sheetArea = area ? area : "";
}

int CvlProjectObjectUI::Edit(HWND owner)
{
    auto* component = dynamic_cast<CvlProjectObject*>(Object());
    // After a sheet has taken the object the cast gives null, and EditWithDlg then answers 0.
    if (!IsValid() || !component || !IsComponentClass(component->ClassId()))
        return EditWithDlg(owner);
    // The item must be filled before TakeObject below, because component points into the object
    // being given away.
    CvlSpecSheetWindow::Item item{m_sheetSource.empty() ? component->Fn().str() : m_sheetSource, m_sheetArea};
    if (item.area.empty()) {
        CString area;
        component->GetParentAreaObjectName(area);
        item.area = area.str();
    }
    // The parent and the closing callback are moved out as well, so they serve one opening.
    return CvlSpecSheetWindow::Open(TakeObject(), std::move(m_sheetParent), owner, std::move(item),
                                    std::move(m_sheetClosed))
               ? 1
               : 0;
}

namespace {
// Shared by all editors in the process; the latest SizeInteractive call wins.
int g_lastSizingOption = -1;
}

int CvlProjectObjectUI::SizeInteractive(HWND owner, int option, int allowed, int)
{
    // Recorded before allowed is tested, so a sizing that is not allowed still counts as the last
    // one.
    g_lastSizingOption = option;
    return allowed ? EditWithDlg(owner) : 0;
}

int CvlProjectObjectUI::LastSizingOption() { return g_lastSizingOption; }

CvlProjectConfigUI::CvlProjectConfigUI(const CvlProject* project, int code)
    : CvlObjectUI(project ? project->UserInstance() : 0, std::make_unique<CvlProjectConfig>(project, code))
{
}

CvlProjectConfigUI::CvlProjectConfigUI(unsigned userInstance, int code, const char* path)
    : CvlObjectUI(userInstance, std::make_unique<CvlProjectConfig>(userInstance, code, path))
{
}

CvlProjectConfigUI::CvlProjectConfigUI(unsigned userInstance, int code, const char* file, const char* name,
                                       const char* project, const char* scenario)
    : CvlObjectUI(userInstance, std::make_unique<CvlProjectConfig>(userInstance, code, file, name, project, scenario))
{
}

int CvlProjectConfigUI::EditWithDlg(HWND owner)
{
    if (!IsValid())
        return 0;
    CvlSlotForm form = MakeForm();
    CvlSpecsEditorDialog dialog(ObjectName(), CvlObjectFormWindow::EntriesOf(form), CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK)
        return 0;
    // The dialog works on copies. EntriesOf makes one entry per field in the same order, so entry
    // i goes back into field i.
    for (std::size_t i = 0; i < dialog.Entries().size(); ++i)
        form.SetEdited(i, dialog.Entries()[i].value.str());
    return WriteForm(form);
}

int CvlProjectStreamsConfigUI::Edit(HWND owner)
{
    if (!EditWithDlg(owner))
        return 0;
    // The save belongs to Edit here, so a failed Commit answers 0 even though the user chose OK.
    return Commit();
}

CvlProjectConfigItemSetUI::CvlProjectConfigItemSetUI(unsigned userInstance, int setClass, const char* file,
                                                     const char* entry, const char*, const char* project,
                                                     const char* scenario, int, const char*)
    : CvlObjectUI(userInstance)
{
    CvlProjectConfigItemSet set(userInstance, setClass, file, nullptr, nullptr, project, scenario);
    CStrList names;
    set.GetEntries(names);
    // A name that was given is used without looking for it in the set's list; the first listed
    // entry serves when none was given.
    const CString name = entry && *entry ? CString(entry) : (names.IsEmpty() ? CString() : names.GetAt(0));
    SetObject(std::unique_ptr<CvlObject>(set.InstantiateEntry(name)));
}

namespace {

// Editor ids that name the entries of an item set rather than a class of their own: 2258 edits
// a contractor (an entry of set 2302), 2286 a lighting panel board (an entry of set 2387).
constexpr std::pair<int, int> kEditorEntryClasses[] = {{2258, 23021}, {2286, 23871}};

// Turns 2258 into 23021 and 2286 into 23871; any other number, such as 2302, is already a class
// and comes back unchanged.
int EditedClass(int classOrEditor)
{
    for (const auto& [editor, entryClass] : kEditorEntryClasses)
        if (editor == classOrEditor)
            return entryClass;
    return classOrEditor;
}

} // namespace

// Project and scenario are read once, at construction; switching them later does not move this
// editor to another item.
CvlProjectConfigItemUI::CvlProjectConfigItemUI(int classId, const char* item, const char*, int)
    : CvlObjectUI(0, std::make_unique<CvlProjectConfigItem>(0, EditedClass(classId), nullptr, nullptr, item,
                                                             projmodel::CurrentProject().c_str(),
                                                             projmodel::CurrentScenario().c_str()))
{
}

CvlStreamUI::CvlStreamUI(const CvlProject* project, const char* name, int classId)
    : CvlObjectUI(project ? project->UserInstance() : 0), m_project(project)
{
    // Without a name no object is made, and that absence is what tells Edit to create a stream.
    if (project && name && *name)
        SetObject(std::make_unique<CvlStream>(name, classId, project));
}

// Before a stream exists the project's validity stands in for the object's, otherwise Edit would
// refuse to create one.
int CvlStreamUI::IsValid() const { return Object() ? CvlObjectUI::IsValid() : (m_project && m_project->IsValid()); }

int CvlStreamUI::Edit(HWND owner)
{
    if (Object())
        return EditWithDlg(owner);
    if (!IsValid())
        return 0;
    // A new stream: the user names it and gives its class.
    char name[kNameSize] = {};
    int classId = 3105;
    CStandInDialog dialog(kObjectEditorDialog, "New Stream");
    dialog.AddText("Name", name, sizeof name);
    dialog.AddNumber("Class", &classId);
    // An empty name or a number that is no stream class ends the edit before anything is made.
    if (dialog.Run(owner) != 1 || !*name || !IsStreamClass(classId))
        return 0;
    auto stream = std::make_unique<CvlStream>(name, classId, m_project, 1);
    if (!stream->IsValid())
        return 0;
    // The diagrams draw and store a stream under its line; a new stream's line is named after it
    // until the user names another.
    if (!stream->SetLineName(name) || !stream->Commit())
        return 0;
    // Adopted only after the commit succeeded: a failure leaves the editor without an object, so
    // the next Edit asks again, while after success it edits this stream.
    SetObject(std::move(stream));
    return 1;
}

CvlSimCaseObjectUI::CvlSimCaseObjectUI(const char* name, int classId, const char* caseFile)
    : CvlObjectUI(0, std::make_unique<CvlSimCaseObject>(name, classId, caseFile))
{
}

// The record's name is the last part of the path in native form, so "folder/file" opens "file" in
// that file.
CvlGenericObjectUI::CvlGenericObjectUI(unsigned userInstance, const char* path, int create)
    : CvlObjectUI(userInstance, std::make_unique<CvlGenericObject>(userInstance, path,
                                                                   platform::FileNameOf(platform::NativePath(path ? path : "")).c_str(),
                                                                   create))
{
}
