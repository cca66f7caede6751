#include "imports/project_model_editor/slotform.h"

#include "imports/base_object/templates.h"
#include "imports/base_object/valuetext.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/config.h"

#include <algorithm>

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

} // namespace

void CvlSlotForm::AddObject(CvlObject& object, const std::string& prefix, const Presets& presets)
{
    // A configuration locked as a whole (the input units outside a project's making) is shown
    // read-only.
    const auto* config = dynamic_cast<const CvlProjectConfig*>(&object);
    const bool locked = config && !config->ValuesMayChange();
    for (const auto& [slot, templateUnit] : SlotsOf(object)) {
        // A slot the model keeps for itself (a unit operation's id) is not shown.
        CvlFacet hidden;
        if (object.GetFacet(slot.c_str(), "Hidden", hidden) && hidden.Integer() != 0)
            continue;
        Field field;
        field.object = &object;
        field.slot = slot;
        CString value;
        const auto preset = presets.find(slot);
        field.preset = preset != presets.end();
        if (field.preset)
            value = preset->second;
        else
            object.GetValue(slot.c_str(), value);
        field.original = std::string(FirstEntry(value.str()));
        field.edited = field.original;
        const std::string_view ownUnit = SecondEntry(value.str());
        field.unit = ownUnit.empty() ? templateUnit : std::string(ownUnit);
        field.key = prefix + (field.unit.empty() ? slot : slot + " (" + field.unit + ")");
        CvlFacet editable;
        field.editable = !locked && (!object.GetFacet(slot.c_str(), "Editable", editable) || editable.Integer() != 0);
        m_fields.push_back(std::move(field));
    }
}

void CvlSlotForm::SetEdited(std::size_t index, std::string text)
{
    if (index < m_fields.size())
        m_fields[index].edited = std::move(text);
}

void CvlSlotForm::AddTo(CStandInDialog& dialog)
{
    m_buffers.assign(m_fields.size(), std::vector<char>(kFieldSize, '\0'));
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& field = m_fields[i];
        CopyToBuffer(field.original, m_buffers[i].data(), m_buffers[i].size());
        if (field.editable)
            dialog.AddText(field.key.c_str(), m_buffers[i].data(), m_buffers[i].size());
        else
            dialog.AddInfo(field.key.c_str(), field.original.c_str());
    }
}

void CvlSlotForm::TakeBufferTexts()
{
    for (std::size_t i = 0; i < m_buffers.size() && i < m_fields.size(); ++i)
        m_fields[i].edited = TextOfBuffer(m_buffers[i].data(), m_buffers[i].size()).str();
}

std::vector<CvlObject*> CvlSlotForm::Apply(bool& ok)
{
    TakeBufferTexts();
    std::vector<CvlObject*> changed;
    ok = true;
    for (const Field& field : m_fields) {
        if (!field.editable || (field.edited == field.original && !field.preset))
            continue;
        const std::string& edited = field.edited;
        const std::string value = field.unit.empty() || edited.empty() ? edited : edited + '\n' + field.unit;
        if (!field.object->SetValue(field.slot.c_str(), value.c_str())) {
            ok = false;
            return {};
        }
        if (std::find(changed.begin(), changed.end(), field.object) == changed.end())
            changed.push_back(field.object);
    }
    return changed;
}
