/*
 * Reads one slot of a component, inherited values included, into trimmed text, its number and its
 * unit.
 */
#include "imports/project_model/costing/slotvalue.h"

#include "imports/base_object/templates.h"
#include "imports/object_file/number_text.h"
#include "imports/project_model/costing/tablefile.h"
#include "imports/project_model/costing/valuetexts.h"
#include "imports/project_model/projectobject.h"

#include <cmath>

namespace costing {

SlotValue ReadSlotValue(const CvlProjectObject& component, const std::string& slot)
{
    CString text;
    component.GetValueWithInheritance(slot.c_str(), text);
    SlotValue value;
    value.text = tablefile::Trim(FirstEntry(text.str()));
    // The number is set only when the text parses to a finite value; the text itself is kept
    // either way.
    if (const std::optional<double> number = objfile::ParseNumber(value.text); number && std::isfinite(*number))
        value.number = number;
    value.unit = tablefile::Trim(SecondEntry(text.str()));
    // A unit stored with the value wins; the template's is asked for only when there is none.
    if (value.unit.empty()) {
        CString templateUnit;
        if (const CvlTemplate* classTemplate = component.Template())
            classTemplate->GetSlotUnits(slot.c_str(), templateUnit);
        value.unit = templateUnit.str();
    }
    return value;
}

} // namespace costing
