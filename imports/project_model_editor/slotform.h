// The field model every object editor shares: a field per value slot of one or more objects (the
// class template's slots, else the object's own), the number alone with its unit apart, read-only
// where the slot's "Editable" facet is 0. A field is labelled by what its slot means (the slot's
// description, else its name) and its unit; a material value offers the materials the cost
// tables price for the component's model, and a material they do not know is refused. A dialog shows the fields and gives back what was typed
// (the generic slot editor through bound text buffers, a dialog of its own through SetEdited);
// after OK, Apply writes the fields that changed (and the presets) back with their units.
#pragma once

#include "imports/base_object/object.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class CStandInDialog;

class CvlSlotForm
{
public:
    using Presets = std::map<std::string, std::string>;

    struct Field
    {
        CvlObject* object = nullptr;
        std::string key;        // prefix and label: "slot (unit)", or the slot alone
        std::string title;      // what the slot means: prefix and description, or the slot
        std::string label;      // what the user reads: the title and the unit
        std::string slot;
        std::string unit;
        std::string original;   // the value shown (number alone when it has a unit)
        std::string edited;     // what the user left in the field
        bool editable = true;
        bool preset = false;
        std::vector<std::string> choices;   // the values it may take; empty: any text
    };

    // Adds the fields of an object; a field's key is prefix followed by its label. Presets are
    // values shown in place of the object's and written on Apply even when left as shown.
    void AddObject(CvlObject& object, const std::string& prefix = std::string(), const Presets& presets = {});

    const std::vector<Field>& Fields() const { return m_fields; }
    // What a dialog of its own left in the field at index.
    void SetEdited(std::size_t index, std::string text);

    // Puts the fields into the generic slot editor in the order added, each editable one typed
    // into a buffer of the form's, which Apply reads.
    void AddTo(CStandInDialog& dialog);

    // Whether every field with choices holds one of them (or nothing) and each object's
    // materials together name a material of its table; else false with the message naming the
    // value and the valid ones.
    bool Check(std::string& failure) const;
    // The same for the texts a dialog shows now, by field key (the generic slot editor's OK).
    bool CheckShown(const std::vector<std::string>& texts, std::string& failure) const;

    // Writes the changed fields into their objects; the objects that changed, in order, or
    // none when a value is refused (Failure says why) or a write failed (ok false).
    std::vector<CvlObject*> Apply(bool& ok);
    const std::string& Failure() const { return m_failure; }

private:
    struct MaterialGroup
    {
        CvlObject* object = nullptr;
        std::vector<std::size_t> fields;      // the group's fields, in the rule's slot order
        std::vector<std::string> materials;
    };

    void TakeBufferTexts();
    void AddMaterialGroup(CvlObject& object, std::size_t firstField);
    bool CheckTexts(const std::vector<std::string>& texts, std::string& failure) const;
    std::vector<std::string> EditedTexts() const;

    std::vector<MaterialGroup> m_materialGroups;
    std::string m_failure;

    std::vector<Field> m_fields;
    std::vector<std::vector<char>> m_buffers;   // index-aligned with m_fields once AddTo ran
};
