#include "imports/project_model/projectmodel.h"

#include "imports/base_object/templates.h"
#include "imports/project_model/modelfiles.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"

#include <memory>
#include <string>

using namespace projmodel;

namespace {

bool g_initialized = false;

// Calls visit(object) for every area, then (when asked) every component area by area.
template <typename Visit>
bool ForEachItem(const char* project, const char* scenario, bool areas, bool components, Visit&& visit)
{
    CvlProject model(0, project, scenario);
    if (!model.IsValid())
        return false;
    CStrList names;
    model.GetAreas(names);
    if (areas)
        for (int i = 0; i < names.GetCount(); ++i) {
            CvlProjectObject area(names.GetAt(i), 0, &model);
            if (area.IsValid())
                visit(area);
        }
    if (components)
        for (int i = 0; i < names.GetCount(); ++i) {
            CvlProjectObject area(names.GetAt(i), 0, &model);
            std::unique_ptr<CvlObjectInfoList> equipment(area.GetEquipment());
            for (int j = 0; equipment && j < equipment->GetCount(); ++j) {
                CvlProjectObject component(equipment->At(j)->ObjectName(), 0, &area);
                if (component.IsValid())
                    visit(component);
            }
        }
    return true;
}

// Whether the project item of that name (under parent) reads a reference number, as the item's
// object reads it; true for a name that names no item. An item whose record the file holds is
// read straight from it: building its object costs many times the one slot asked for. Any other
// name (one that stands for a reference number) is left to the object to resolve.
bool HasReferenceNumber(const std::string& file, const CvlObject& parent, const CString& name)
{
    if (name.IsEmpty() || baseobj::IsPrivateName(name.str()))
        return true;
    if (!_vl_ld_27(file.c_str(), name.c_str())) {
        const CvlProjectObject item(name.c_str(), 0, &parent);
        double number = 0;
        return !item.IsValid() || item.GetValue(kReferenceNumberSlot, number);
    }
    CString text;
    if (_vl_ld_10(file.c_str(), baseobj::PrivateRecord(name.str()).c_str(), kReferenceNumberSlot, text))
        return vlReferenceNumberReads(text.str(), std::nullopt);
    if (_vl_ld_10(file.c_str(), name.c_str(), kReferenceNumberSlot, text))
        return vlReferenceNumberReads(std::nullopt, text.str());
    return false;
}

} // namespace

int vlInitialize(const char* productName)
{
    g_initialized = productName && *productName;
    return g_initialized ? 1 : 0;
}

void vlTerminate()
{
    g_initialized = false;
    CvlTemplateList::Clear();
}

int vlIsInitialized() { return g_initialized ? 1 : 0; }

void vlCloseProject(const char* project, const char* scenario)
{
    if (CurrentProject() == (project ? project : "") &&
        (!scenario || !*scenario || CurrentScenario() == scenario))
        SetCurrentProjectScenario("", "");
}

void vlClearTemplateVar() { CvlTemplateList::Clear(); }

int vlRenumberProject(const char* project, const char* scenario, int areas, int components)
{
    double areaNumber = 0;
    double componentNumber = 0;
    bool written = true;
    const bool found = ForEachItem(project, scenario, areas != 0, components != 0, [&](CvlProjectObject& item) {
        const double number = IsAreaClass(item.ClassId()) ? ++areaNumber : ++componentNumber;
        written = item.SetValue(kReferenceNumberSlot, number) && written;
    });
    CvlProject model(0, project, scenario);
    return found && written && model.Commit() ? 1 : 0;
}

int vlHasReferenceNumber(const char* projectFile, const CvlObject& parent, const char* name)
{
    return projectFile && HasReferenceNumber(projectFile, parent, CString(name ? name : "")) ? 1 : 0;
}

int vlReferenceNumberReads(std::optional<std::string_view> privateText, std::optional<std::string_view> recordText)
{
    // The number's home is the private record; one written into the record itself still counts.
    const std::optional<std::string_view> text = privateText ? privateText : recordText;
    return text && baseobj::ParseNumber(baseobj::FirstEntry(*text)).has_value() ? 1 : 0;
}

int vlIsProjectNumbered(const char* project, const char* scenario)
{
    const char* scenarioName = scenario && *scenario ? scenario : (CurrentProject() == (project ? project : "")
                                                                       ? CurrentScenario().c_str()
                                                                       : "BaseCase");
    CvlProject model(0, project, scenarioName);
    if (!model.IsValid())
        return 0;
    // Every item's record is read from the project file held loaded once for all of them.
    const int opened = model.OpenFile();
    const std::string file = model.ProjectFile();
    CStrList names;
    model.GetAreas(names);
    bool numbered = true;
    for (int i = 0; numbered && i < names.GetCount(); ++i)
        numbered = HasReferenceNumber(file, model, names.GetAt(i));
    for (int i = 0; numbered && i < names.GetCount(); ++i) {
        const CvlProjectObject area(names.GetAt(i), 0, &model);
        std::unique_ptr<CvlObjectInfoList> equipment(area.GetEquipment());
        for (int j = 0; numbered && equipment && j < equipment->GetCount(); ++j)
            numbered = HasReferenceNumber(file, area, equipment->At(j)->ObjectName());
    }
    if (opened)
        model.CloseFile(0, 0);
    return numbered ? 1 : 0;
}
