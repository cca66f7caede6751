#include "imports/project_model/projectmodel.h"

#include "imports/base_object/templates.h"
#include "imports/project_model/modelfiles.h"

#include <memory>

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

int vlIsProjectNumbered(const char* project, const char* scenario)
{
    bool numbered = true;
    const char* scenarioName = scenario && *scenario ? scenario : (CurrentProject() == (project ? project : "")
                                                                       ? CurrentScenario().c_str()
                                                                       : "BaseCase");
    const bool found = ForEachItem(project, scenarioName, true, true, [&](CvlProjectObject& item) {
        double number = 0;
        numbered = numbered && item.GetValue(kReferenceNumberSlot, number);
    });
    return found && numbered ? 1 : 0;
}
