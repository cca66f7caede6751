/*
 * Turns the value slots of objects into editable fields and writes the edited ones back. AddObject
 * builds the fields and ties together those whose materials are judged as one combination; these
 * groups and the text buffers refer to fields by index, so fields are only ever appended. Edited
 * text arrives through SetEdited or, once AddTo has made the buffers, from those buffers when
 * Apply starts. Apply checks every text before it sets the first value. Fields hold plain
 * pointers, so the objects must live until Apply is done.
 */
#include "imports/project_model_editor/slotform.h"

#include "imports/base_object/templates.h"
#include "imports/base_object/valuetext.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/config.h"
#include "imports/project_model_editor/materialchoices.h"
#include "platform/textrules.h"

#include <algorithm>

using namespace baseobj;

namespace {

constexpr std::size_t kFieldSize = 512;
constexpr const char* kChoiceSeparator = "\n";
constexpr const char* kListSeparator = ", ";
constexpr char kMaterialSeparator = '/';

// The separator goes in only once something has been joined: "a" and "b" with ", " give "a, b",
// and an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& texts, const std::string& separator)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

std::string Labelled(const std::string& name, const std::string& unit)
{
    return unit.empty() ? name : name + " (" + unit + ")";
}

// The slots the editor shows: the template's, else the object's own value slots.
std::vector<std::pair<std::string, std::string>> SlotsOf(const CvlObject& object)
{
    std::vector<std::pair<std::string, std::string>> slots;
    if (const CvlTemplate* classTemplate = object.Template()) {
        for (const CvlTemplate::Slot& slot : classTemplate->Slots())
            slots.emplace_back(slot.name, slot.unit);
        return slots;
    }
    // Without a template the unit can only come from the value itself, as the second entry of its
    // text.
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
    // Marks where this object's fields begin, so that the material group does not pick up a slot
    // of the same name from an object added earlier.
    const std::size_t firstField = m_fields.size();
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
        // Remembered apart from the text, because a preset left as shown equals its original and
        // Apply would otherwise skip it.
        field.preset = preset != presets.end();
        if (field.preset)
            value = preset->second;
        else
            object.GetValue(slot.c_str(), value);
        // The field holds the number alone; Apply joins it with the unit again.
        field.original = std::string(FirstEntry(value.str()));
        field.edited = field.original;
        const std::string_view ownUnit = SecondEntry(value.str());
        // The unit stored with the value wins over the template's, so a number is never labelled
        // with a unit it was not stored in.
        field.unit = ownUnit.empty() ? templateUnit : std::string(ownUnit);
        // The key is built from the slot's name, not its description: prefix "A " with slot
        // "Width" in "mm" gives "A Width (mm)". The generic dialog finds the field's text under
        // it.
        field.key = prefix + Labelled(slot, field.unit);
        const std::string description = SlotDescription(slot);
        field.title = prefix + (description.empty() ? slot : description);
        field.label = Labelled(field.title, field.unit);
        CvlFacet editable;
        // A slot without the facet may be edited; only a facet of 0 or a locked configuration
        // makes it read-only.
        field.editable = !locked && (!object.GetFacet(slot.c_str(), "Editable", editable) || editable.Integer() != 0);
        m_fields.push_back(std::move(field));
    }
    // Runs after the loop, since the group records the final indexes of the fields just added.
    AddMaterialGroup(object, firstField);
}

// Gives the fields named by the template's material rule their choices and records them as one
// group. An object without a template or a rule gets neither, so its fields take any text. The
// outer loop follows the rule's slots, which fixes the order in which CheckTexts later joins the
// parts.
void CvlSlotForm::AddMaterialGroup(CvlObject& object, std::size_t firstField)
{
    const CvlTemplate* classTemplate = object.Template();
    const std::optional<MaterialRule> rule = classTemplate ? MaterialRuleOf(classTemplate->Name().str()) : std::nullopt;
    if (!rule)
        return;
    MaterialGroup group{&object, {}, rule->materials};
    for (const std::string& slot : rule->slots) {
        for (std::size_t i = firstField; i < m_fields.size(); ++i) {
            if (m_fields[i].slot != slot)
                continue;
            m_fields[i].choices = MaterialChoices(*rule, slot);
            group.fields.push_back(i);
        }
    }
    // A material slot the form does not show leaves the combination to the evaluation.
    if (group.fields.size() == rule->slots.size())
        m_materialGroups.push_back(std::move(group));
}

void CvlSlotForm::SetEdited(std::size_t index, std::string text)
{
    if (index < m_fields.size())
        m_fields[index].edited = std::move(text);
}

void CvlSlotForm::AddTo(CStandInDialog& dialog)
{
    // All buffers are made before the dialog is handed pointers into them. Adding fields or
    // calling AddTo again while the dialog is in use would break the index alignment or leave it
    // with stale pointers.
    m_buffers.assign(m_fields.size(), std::vector<char>(kFieldSize, '\0'));
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& field = m_fields[i];
        // Read-only fields are filled too, so that TakeBufferTexts gives them back their original
        // instead of an empty text.
        CopyToBuffer(field.original, m_buffers[i].data(), m_buffers[i].size());
        if (!field.editable)
            dialog.AddInfo(field.key.c_str(), field.original.c_str());
        else if (field.choices.empty())
            dialog.AddText(field.key.c_str(), m_buffers[i].data(), m_buffers[i].size());
        else
            dialog.AddChoice(field.key.c_str(), m_buffers[i].data(), m_buffers[i].size(),
                             Joined(field.choices, kChoiceSeparator).c_str());
        dialog.SetLabel(field.key.c_str(), field.label.c_str());
    }
}

std::vector<std::string> CvlSlotForm::EditedTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(m_fields.size());
    for (const Field& field : m_fields)
        texts.push_back(field.edited);
    return texts;
}

bool CvlSlotForm::Check(std::string& failure) const
{
    return CheckTexts(EditedTexts(), failure);
}

bool CvlSlotForm::CheckShown(const std::vector<std::string>& texts, std::string& failure) const
{
    return CheckTexts(texts, failure);
}

// Judges single fields first and combinations second, stopping at the first failure, so the
// message names one problem at a time. Texts are matched to fields by index.
bool CvlSlotForm::CheckTexts(const std::vector<std::string>& texts, std::string& failure) const
{
    for (std::size_t i = 0; i < m_fields.size() && i < texts.size(); ++i) {
        const Field& field = m_fields[i];
        const std::string text = platform::Trimmed(texts[i], platform::kLineBlanks);
        // Read-only values are not the user's to mend, and an empty text means no value, so
        // neither is refused.
        if (!field.editable || field.choices.empty() || text.empty() || IsMaterialChoice(field.choices, text))
            continue;
        failure = "\"" + text + "\" is not a valid " + field.label + ". Valid: " + Joined(field.choices, kListSeparator) + ".";
        return false;
    }
    for (const MaterialGroup& group : m_materialGroups) {
        if (group.fields.size() < 2)
            continue;
        std::vector<std::string> parts, labels;
        for (std::size_t index : group.fields) {
            // A text missing from the list counts as empty, and a group with an empty part is
            // passed over below: half a combination cannot be judged.
            parts.push_back(index < texts.size() ? platform::Trimmed(texts[index], platform::kLineBlanks) : std::string());
            labels.push_back(m_fields[index].label);
        }
        if (std::any_of(parts.begin(), parts.end(), [](const std::string& part) { return part.empty(); }))
            continue;
        // Each part may be valid alone and the pair still unknown: "X" and "Y" become "X/Y", which
        // must itself be among the group's materials.
        const std::string material = Joined(parts, std::string(1, kMaterialSeparator));
        if (IsMaterialChoice(group.materials, material))
            continue;
        failure = "\"" + material + "\" (" + Joined(labels, std::string(1, kMaterialSeparator)) +
                  ") is not a valid combination. Valid: " + Joined(group.materials, kListSeparator) + ".";
        return false;
    }
    return true;
}

void CvlSlotForm::TakeBufferTexts()
{
    // Without AddTo there are no buffers, so the loop does nothing and the texts given through
    // SetEdited stand.
    for (std::size_t i = 0; i < m_buffers.size() && i < m_fields.size(); ++i)
        m_fields[i].edited = TextOfBuffer(m_buffers[i].data(), m_buffers[i].size()).str();
}

std::vector<CvlObject*> CvlSlotForm::Apply(bool& ok)
{
    TakeBufferTexts();
    std::vector<CvlObject*> changed;
    // Cleared first, so that after a failed write, which sets no message, the text of an earlier
    // refusal is not reported.
    m_failure.clear();
    ok = Check(m_failure);
    if (!ok)
        return {};
    for (const Field& field : m_fields) {
        if (!field.editable || (field.edited == field.original && !field.preset))
            continue;
        const std::string& edited = field.edited;
        // "12" in a field with unit "mm" is written as "12", a line break and "mm"; an emptied
        // field is written without its unit.
        const std::string value = field.unit.empty() || edited.empty() ? edited : edited + '\n' + field.unit;
        // The first failed write ends the loop. Fields before it are already set in their objects,
        // although the list returned is empty.
        if (!field.object->SetValue(field.slot.c_str(), value.c_str())) {
            ok = false;
            return {};
        }
        // Several fields share an object, which is listed once, at its first change.
        if (std::find(changed.begin(), changed.end(), field.object) == changed.end())
            changed.push_back(field.object);
    }
    return changed;
}
