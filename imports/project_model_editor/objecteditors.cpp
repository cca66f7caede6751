#include "imports/project_model_editor/objecteditors.h"

#include "imports/project_model_editor/specsdlg.h"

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

#include <vector>

using namespace baseobj;

namespace {

constexpr std::size_t kFieldSize = 512;


// The slots the editor shows: the template's, else the object's own value slots.
std::vector<std::pair<std::string, std::string>> SlotsOf(const CvlObject& object)
{
    std::vector<std::pair<std::string, std::string>> slots;
    if (const CvlTemplate* classTemplate = object.Template()) {
        for (const CvlTemplate::Slot& slot : classTemplate->Slots())
            slots.emplace_back(slot.name, slot.unit);
        return slots;
    }
    CStrList names, values;
    object.LoadAllSlots(names, values);
    for (int i = 0; i < names.GetCount(); ++i)
        slots.emplace_back(names.GetAt(i).str(), std::string(SecondEntry(values.GetAt(i).str())));
    return slots;
}

std::string Label(const CvlObjectUI::Field& field)
{
    return field.unit.empty() ? field.slot : field.slot + " (" + field.unit + ")";
}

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
    m_presets[slot] = text ? text : "";
    return 1;
}

int CvlObjectUI::SetValue(const char* slot, double number, const char* unit)
{
    return SetValue(slot, (FormatNumber(number) + (unit && *unit ? std::string("\n") + unit : std::string())).c_str());
}

int CvlObjectUI::GetValue(const char* slot, CString& value) const
{
    if (!IsValid() || !slot)
        return 0;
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

std::vector<CvlObjectUI::Field> CvlObjectUI::CollectFields() const
{
    std::vector<Field> fields;
    for (const auto& [slot, templateUnit] : SlotsOf(*m_object)) {
        Field field;
        field.slot = slot;
        CString value;
        GetValue(slot.c_str(), value);
        field.original = std::string(FirstEntry(value.str()));
        field.edited = field.original;
        const std::string_view ownUnit = SecondEntry(value.str());
        field.unit = ownUnit.empty() ? templateUnit : std::string(ownUnit);
        CvlFacet editable;
        field.editable = !m_object->GetFacet(slot.c_str(), "Editable", editable) || editable.Integer() != 0;
        fields.push_back(std::move(field));
    }
    return fields;
}

int CvlObjectUI::ApplyFields(const std::vector<Field>& fields)
{
    for (const Field& field : fields) {
        const bool preset = m_presets.count(field.slot) > 0;
        if (!field.editable || (field.edited == field.original && !preset))
            continue;
        const std::string value = field.unit.empty() || field.edited.empty() ? field.edited : field.edited + '\n' + field.unit;
        if (!m_object->SetValue(field.slot.c_str(), value.c_str()))
            return 0;
    }
    m_presets.clear();
    return 1;
}

int CvlObjectUI::EditWithDlg(HWND owner)
{
    if (!IsValid())
        return 0;
    std::vector<Field> fields = CollectFields();
    std::vector<std::vector<char>> buffers;
    buffers.reserve(fields.size());
    CStandInDialog dialog(kObjectEditorDialog, m_object->ObjectName());
    for (const Field& field : fields) {
        buffers.emplace_back(kFieldSize, '\0');
        CopyToBuffer(field.original, buffers.back().data(), buffers.back().size());
        if (field.editable)
            dialog.AddText(Label(field).c_str(), buffers.back().data(), buffers.back().size());
        else
            dialog.AddInfo(Label(field).c_str(), field.original.c_str());
    }
    if (dialog.Run(owner) != 1)
        return 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].edited = TextOfBuffer(buffers[i].data(), buffers[i].size()).str();
    return ApplyFields(fields);
}

int CvlObjectUI::Commit() { return IsValid() ? m_object->Commit() : 0; }

CvlProjectObjectUI::CvlProjectObjectUI(const char* name, int classId, const CvlObject* projectOrObject, int)
    : CvlObjectUI(projectOrObject ? projectOrObject->UserInstance() : 0,
                  std::make_unique<CvlProjectObject>(name, classId, projectOrObject))
{
}

int CvlProjectObjectUI::SizeInteractive(HWND owner, int, int allowed, int) { return allowed ? EditWithDlg(owner) : 0; }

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
    std::vector<Field> fields = CollectFields();
    std::vector<CvlSpecsEditorDialog::Entry> entries;
    entries.reserve(fields.size());
    for (const Field& field : fields)
        entries.push_back({field.slot.c_str(), field.unit.c_str(), field.original.c_str(), field.editable});
    CvlSpecsEditorDialog dialog(ObjectName(), std::move(entries), CWnd::FromHandle(owner));
    if (dialog.DoModal() != IDOK)
        return 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].edited = dialog.Entries()[i].value.str();
    return ApplyFields(fields);
}

CvlProjectConfigItemSetUI::CvlProjectConfigItemSetUI(unsigned userInstance, int setClass, const char* file,
                                                     const char* entry, const char*, const char* project,
                                                     const char* scenario, int, const char*)
    : CvlObjectUI(userInstance)
{
    CvlProjectConfigItemSet set(userInstance, setClass, file, nullptr, nullptr, project, scenario);
    CStrList names;
    set.GetEntries(names);
    const CString name = entry && *entry ? CString(entry) : (names.IsEmpty() ? CString() : names.GetAt(0));
    SetObject(std::unique_ptr<CvlObject>(set.InstantiateEntry(name)));
}

CvlProjectConfigItemUI::CvlProjectConfigItemUI(int classId, const char* item, const char*, int)
    : CvlObjectUI(0, std::make_unique<CvlProjectConfigItem>(0, classId, nullptr, nullptr, item,
                                                             projmodel::CurrentProject().c_str(),
                                                             projmodel::CurrentScenario().c_str()))
{
}

CvlStreamUI::CvlStreamUI(const CvlProject* project, const char* name, int classId)
    : CvlObjectUI(project ? project->UserInstance() : 0), m_project(project)
{
    if (project && name && *name)
        SetObject(std::make_unique<CvlStream>(name, classId, project));
}

int CvlStreamUI::IsValid() const { return Object() ? CvlObjectUI::IsValid() : (m_project && m_project->IsValid()); }

int CvlStreamUI::Edit(HWND owner)
{
    if (Object())
        return EditWithDlg(owner);
    if (!IsValid())
        return 0;
    // A new stream: the user names it and gives its class.
    char name[kFieldSize] = {};
    int classId = 3105;
    CStandInDialog dialog(kObjectEditorDialog, "New Stream");
    dialog.AddText("Name", name, sizeof name);
    dialog.AddNumber("Class", &classId);
    if (dialog.Run(owner) != 1 || !*name || !IsStreamClass(classId))
        return 0;
    auto stream = std::make_unique<CvlStream>(name, classId, m_project, 1);
    if (!stream->IsValid())
        return 0;
    SetObject(std::move(stream));
    return 1;
}

CvlSimCaseObjectUI::CvlSimCaseObjectUI(const char* name, int classId, const char* caseFile)
    : CvlObjectUI(0, std::make_unique<CvlSimCaseObject>(name, classId, caseFile))
{
}

CvlGenericObjectUI::CvlGenericObjectUI(unsigned userInstance, const char* path, int create)
    : CvlObjectUI(userInstance, std::make_unique<CvlGenericObject>(userInstance, path,
                                                                   platform::FileNameOf(platform::NativePath(path ? path : "")).c_str(),
                                                                   create))
{
}
