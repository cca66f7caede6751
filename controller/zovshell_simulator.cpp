// The controller record's simulator input file.
#include "controller/zovshell.h"
#include "controller/simulatordata.h"

#include "imports/project_model/projectmodel.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// Project configuration codes of the simulator input file and the simulator type.
constexpr int kConfigInputFile = 2806;
constexpr int kConfigSimulatorType = 2705;

// Sets a slot of the project information, adding it when missing.
void SetSlot(CStrList& names, CStrList& values, const char* name, const CString& value)
{
    for (int i = 0; i < names.GetCount(); ++i) {
        if (names.GetAt(i) == name) {
            CStrList replaced;
            for (int j = 0; j < values.GetCount(); ++j)
                replaced.AddTail(j == i ? value : values.GetAt(j));
            values = replaced;
            return;
        }
    }
    names.AddTail(CString(name));
    values.AddTail(value);
}

// The simulator type a file stands for: by the simulator's name, else by the extension of the
// file; empty when neither tells.
CString SimulatorTypeOf(const CString& simulatorName, const CString& extension)
{
    if (simulatorName.CompareNoCase("Tarvo Plus") == 0 || extension.CompareNoCase(".xml") == 0)
        return "Tarvo Plus";
    if (simulatorName.CompareNoCase("Tarvo Quenta") == 0 || extension.CompareNoCase(".qsc") == 0)
        return "Tarvo Quenta";
    if (extension.CompareNoCase(".ads") == 0)
        return "No Simulator";
    return CString();
}

} // namespace

// Points the open project at a simulator input file and loads it with the given mode.
void ZovShell::SetSimulatorInputFile(const char* filePath, int loadMode, const char* simulatorName)
{
    const CString given(filePath ? filePath : "");
    CString path = given;
    if (!platform::FileExists(path)) {
        const int ads = path.Find(".ads");
        if (ads < 0)
            return;
        const CString twin = path.Left(ads) + ".qsc";
        if (!platform::FileExists(twin))
            return;
        path = twin;
    }

    const CString type =
        SimulatorTypeOf(CString(simulatorName ? simulatorName : ""), CString(platform::ExtensionOf(given)));
    if (type.IsEmpty())
        return;

    const char* project = GetProjectName().c_str();
    vlSetProjectConfig(project, GetScenarioName().c_str(), path.c_str(), kConfigInputFile, 0);
    vlSetProjectConfig(project, GetScenarioName().c_str(), type.c_str(), kConfigSimulatorType, 0);
    if (!ProjectInfo()->slotNames || !ProjectInfo()->slotValues) {
        ProjectInfo()->slotNames = std::make_unique<CStrList>();
        ProjectInfo()->slotValues = std::make_unique<CStrList>();
    }
    SetSlot(*ProjectInfo()->slotNames, *ProjectInfo()->slotValues, "Input File", path);
    SetSlot(*ProjectInfo()->slotNames, *ProjectInfo()->slotValues, "Input File Format", type);
    m_simulator->inputFile = path;
    SetSimulatorType(type.c_str());
    LoadSimulatorData(loadMode);
}
