// Class templates: for each class of object and units basis, the value slots an object of the
// class has, with their units, defaults and whether a value is required. They are installed
// data (see README.md for the files); an object's inherited values come from its template.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <string>
#include <unordered_map>
#include <vector>

class CvlTemplate
{
public:
    struct Slot
    {
        std::string name;
        std::string defaultValue;
        std::string unit;
        bool required = false;
    };

    CvlTemplate(std::string name, int classId, bool metric, std::vector<Slot> slots);

    const CString& Name() const { return m_name; }
    int ClassId() const { return m_classId; }
    int IsMetric() const { return m_metric ? 1 : 0; }

    // The unit of a slot; 0 when the template has no such slot or it has no unit.
    int GetSlotUnits(const char* slot, CString& units) const;
    // The default of a slot (may be empty); 0 when the template has no such slot.
    int GetDefault(const char* slot, CString& value) const;
    int IsRequired(const char* slot) const;
    int HasSlot(const char* slot) const { return Find(slot) ? 1 : 0; }
    // The template's slots in their order.
    const std::vector<Slot>& Slots() const { return m_slots; }
    int GetSlots(CStrList& names) const;
    // Applies the user's own template; there is none beside the installed one, so this keeps the
    // installed template and answers 1.
    int SetUserTplObject() { return 1; }

private:
    const Slot* Find(const char* slot) const;

    CString m_name;
    int m_classId = 0;
    bool m_metric = false;
    std::vector<Slot> m_slots;
    std::unordered_map<std::string, std::size_t> m_index;
};

class CvlTemplateList
{
public:
    // The template of a class, or one by name ("Area Specs", "Pipeline Area", a component's model
    // key), for metric (1) or inch-pound (0) units; null when there is none. The list owns it.
    static const CvlTemplate* GetATemplate(int classId, int metric);
    static const CvlTemplate* GetATemplate(const char* name, int metric);
    // Forgets the loaded templates, so the next use reads the installed files again.
    static void Clear();
    // The folder of the template files: <SourceDir>/class_templates, or the one set here (the
    // template generator reads what it has just written; empty goes back to the installed one).
    static std::string Folder();
    static void SetFolder(const std::string& folder);
};

class CvlTemplateObject
{
public:
    // The unit name of a unit code; 0 when the code is unknown. The flag is accepted for the
    // callers' form.
    static int LookUpUnitInfo(int code, CString& unitName, int flag = 1);
};

namespace baseobj {
// One component class of the installed templates: the model's item code and its labels from the
// top ("Process equipment", "Pumps", "Centrifugal pump").
struct ComponentClass
{
    std::string code;
    std::vector<std::string> labels;
};

// The component classes the templates label, in the templates' order; none when the templates
// cannot be read.
std::vector<ComponentClass> InstalledComponentClasses();

// What a value slot means, from the templates' slot descriptions (definitions/slot_descriptions.txt
// of the installed data); empty for a slot without one. A numbered slot ("[2] CsContractorNumber")
// is described as its name is, with its number after it ("Contractor number [2]").
std::string SlotDescription(const std::string& slot);
// Forgets the loaded descriptions, so the next use reads the file again.
void ClearSlotDescriptions();

// Names of the template files (object files without extension) by units basis.
inline constexpr const char* kMetricTemplateFile = "METRIC";
inline constexpr const char* kInchPoundTemplateFile = "US_IP";
} // namespace baseobj
