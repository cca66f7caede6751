// The field model every object editor shares: a field per value slot of one or more objects (the
// class template's slots, else the object's own), the number alone with its unit apart, read-only
// where the slot's "Editable" facet is 0. A dialog shows the fields and gives back what was typed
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
        std::string slot;
        std::string unit;
        std::string original;   // the value shown (number alone when it has a unit)
        std::string edited;     // what the user left in the field
        bool editable = true;
        bool preset = false;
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

    // Writes the changed fields into their objects; the objects that changed, in order, or
    // none when a write failed (ok false).
    std::vector<CvlObject*> Apply(bool& ok);

private:
    void TakeBufferTexts();

    std::vector<Field> m_fields;
    std::vector<std::vector<char>> m_buffers;   // index-aligned with m_fields once AddTo ran
};
