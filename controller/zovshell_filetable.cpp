// The open project's file table: the names of its input, output, units, map and specification
// files and its simulator type, copied from the project information into the controller; the
// simulator's cross reference; the mapping options and sizer options a project keeps; the
// configuration models of the system cache; and the version stamp of the map file.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/basisstate.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/zovshell_lifecycle.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/paths.h"
#include "project/projectfiles.h"
#include "project/projfile_options.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace lifecycle;

namespace {

// One slot of the sizer's option records.
struct SizerOptionSlot
{
    const char* record;
    const char* slot;
    CString value;
};

// Whether each record named by the slots holds exactly its slots, in their order, as text: what
// deleting the records and writing the slots again would make of them.
bool SizerRecordsHoldExactly(const char* file, const std::vector<SizerOptionSlot>& slots)
{
    std::vector<const char*> records;
    for (const SizerOptionSlot& slot : slots)
        if (std::none_of(records.begin(), records.end(),
                         [&](const char* record) { return std::string_view(record) == slot.record; }))
            records.push_back(slot.record);
    for (const char* record : records) {
        std::vector<const SizerOptionSlot*> wanted;
        for (const SizerOptionSlot& slot : slots)
            if (std::string_view(slot.record) == record)
                wanted.push_back(&slot);
        std::size_t matched = 0;
        bool same = true;
        const int found = lo_visit_slots(file, record, [&](std::string_view name, std::string_view value) {
            same = same && matched < wanted.size() && name == wanted[matched]->slot &&
                   value == wanted[matched]->value.str();
            ++matched;
        });
        if (!found || !same || matched != wanted.size())
            return false;
        for (const SizerOptionSlot* slot : wanted) {
            CString text, kind;
            double real = 0;
            if (!_vl_ld_8(file, record, slot->slot, text, kind, real) || kind != "c")
                return false;
        }
    }
    return true;
}

constexpr const char* kObsSuffix = " obs";
constexpr const char* kUnitsFile = "TQNUNTUN";
constexpr const char* kPipelineReportExtension = ".ppp";
constexpr const char* kCapitalReportExtension = ".ccp";

// The mapping options kept as "Yes" or "No" in the project information.
constexpr const char* kYesNoOptions[] = {
    "Map to multiple components", "Map and size", "Map and select", "Automatic Item Evaluation",
    "Report Worksheet Output Format", "Report Additional Process Data", "Include spare pumps",
};
constexpr const char* kMapBasisSlot = "Map basis";

// The sizer's options, record by record.
constexpr const char* kSizerRecord = "VELMAR sizer options";
constexpr const char* kEquipmentRecord = "equipment information";

constexpr const char* kConfigurationsFile = "MAP_CFG";
constexpr const char* kConfigurationsRecord = "Configurations";

constexpr const char* kMapInformationRecord = "ZOV Information";
constexpr const char* kMapVersionSlot = "version";
constexpr const char* kFirstCurrentMapVersion = "2.1";
constexpr int kVersionSize = 64;

// A version text as a decimal number with further dotted parts: the whole part and the parts
// after the second dot compare as numbers, the part after the first dot as a decimal fraction
// ("2.1" and "2.10" are equal, "2.05" is below both, "10.0" above).
struct VersionNumber
{
    long whole = 0;
    std::string fraction;   // the digits after the first dot, trailing zeros dropped
    std::vector<long> further;
};

VersionNumber ParseVersion(const std::string& text)
{
    VersionNumber version;
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    version.whole = std::strtol(parts[0].c_str(), nullptr, 10);
    if (parts.size() > 1) {
        for (char c : parts[1])
            if (c >= '0' && c <= '9')
                version.fraction.push_back(c);
        while (!version.fraction.empty() && version.fraction.back() == '0')
            version.fraction.pop_back();
    }
    for (std::size_t i = 2; i < parts.size(); ++i)
        version.further.push_back(std::strtol(parts[i].c_str(), nullptr, 10));
    return version;
}

bool IsOlderVersion(const std::string& text, const std::string& than)
{
    if (text.empty())
        return true;
    const VersionNumber a = ParseVersion(text);
    const VersionNumber b = ParseVersion(than);
    if (a.whole != b.whole)
        return a.whole < b.whole;
    if (a.fraction != b.fraction)
        return a.fraction < b.fraction;   // equal lengths padded with zeros compare as text
    return a.further < b.further;
}

} // namespace

// A slot of the project information; SetProjectInfoValue adds it when missing.
CString ZovShell::GetProjectInfoValue(const char* slot) const
{
    CString value;
    if (ProjectInfo())
        list2_get_slot_value(ProjectInfo()->slotNames.get(), ProjectInfo()->slotValues.get(), slot, value);
    return value;
}

void ZovShell::SetProjectInfoValue(const char* slot, const char* value)
{
    if (!ProjectInfo())
        return;
    if (!ProjectInfo()->slotNames || !ProjectInfo()->slotValues) {
        ProjectInfo()->slotNames = std::make_unique<CStrList>();
        ProjectInfo()->slotValues = std::make_unique<CStrList>();
    }
    list2_add_slot_value(ProjectInfo()->slotNames.get(), ProjectInfo()->slotValues.get(), slot, value ? value : "");
}

// With a project open: the file table from the project information (the units file is
// always "TQNUNTUN", the map file "map"), an empty "Capital Report File" named after the
// project, then the simulator type.
int ZovShell::ReadProjectFileTable()
{
    if (!IsProjectOpen())
        return 0;
    const CStrList* names = ProjectInfo() ? ProjectInfo()->slotNames.get() : nullptr;
    const auto has = [names](const char* slot) { return names && names->Find(slot) >= 0; };
    const auto copy = [&](const char* slot, CString& field) {
        field.Empty();
        if (has(slot))
            field = GetProjectInfoValue(slot);
    };
    ProjectFiles& files = m_openProject->projectFiles;
    copy(projectfiles::kInputFileSlot, m_simulator->inputFile);
    copy(projectfiles::kOutputFileSlot, m_simulator->outputFile);
    // Every scenario keeps its units and its component map under these names, whatever the
    // slots say (the installed templates carry neither slot).
    files.unitsOfMeasureFile = kUnitsFile;
    files.componentMapFile = projectfiles::kComponentMapFile;
    copy(projectfiles::kStandardBasisSpecsFileSlot, files.standardBasisFile);
    copy(projectfiles::kAdditionalComponentsFileSlot, files.additionalComponentsFile);
    copy(projectfiles::kUserComponentsLibraryFileSlot, m_basis->userComponentsLibraryFile);
    CString simulatorType;
    copy(projectfiles::kInputFileFormatSlot, simulatorType);
    copy(projectfiles::kOutputFileFormatSlot, m_simulator->outputFileFormat);
    if (has(projectfiles::kCapitalReportFileSlot) && GetProjectInfoValue(projectfiles::kCapitalReportFileSlot).IsEmpty())
        SetProjectInfoValue(projectfiles::kCapitalReportFileSlot,
                            (GetProjectName() + (IsPipelineProject() ? kPipelineReportExtension
                                                                     : kCapitalReportExtension)).c_str());
    copy("Custom Pipe Specs File", files.customPipeSpecsFile);
    copy("COA File", files.codeOfAccountsFile);
    copy("Indexing File", files.indexingFile);
    for (auto& list : m_simulator->fileTableLists)
        list = std::make_unique<CStrList>();
    // A project that names no simulator is one without.
    SetSimulatorType(simulatorType.IsEmpty() ? projectfiles::kNoSimulatorType : simulatorType.c_str());
    return 1;
}

// Stores the type, loads its cross reference and sets the engine input template's path.
void ZovShell::SetSimulatorType(const char* type)
{
    m_openProject->projectFiles.simulatorType = type ? type : "";
    ProjectOps::LoadSimulatorCrossReference(*this);
    m_simulator->simulatorTemplatePath.Empty();
    if (GetSimulatorType().IsEmpty() || GetSimulatorType().CompareNoCase(projectfiles::kNoSimulatorType) == 0)
        return;
    const CStrList* obs = m_simulator->fileTableLists[1].get();
    if (obs && !obs->IsEmpty() && !obs->GetAt(0).IsEmpty())
        m_simulator->simulatorTemplatePath = platform::PathJoin(m_install->sourceDir.str(), obs->GetAt(0).str());
}

int ZovShell::ProjectOps::LoadSimulatorCrossReference(ZovShell& shell)
{
    CString files;
    if (!list2_get_slot_value(shell.m_install->crossReferenceNames.get(), shell.m_install->crossReferenceValues.get(),
                              shell.GetSimulatorType().c_str(), files))
        return 0;
    CString obs;
    list2_get_slot_value(shell.m_install->crossReferenceNames.get(), shell.m_install->crossReferenceValues.get(),
                         (shell.GetSimulatorType() + kObsSuffix).c_str(), obs);
    // The lists are read whole, however long their texts.
    for (auto& list : shell.m_simulator->fileTableLists)
        list = std::make_unique<CStrList>();
    shell.m_simulator->fileTableLists[0]->AddTextList(files.c_str(), '\n');
    shell.m_simulator->fileTableLists[1]->AddTextList(obs.c_str(), '\n');
    return 1;
}

void ZovShell::ProjectOps::SetDefaultMappingOptions(ZovShell& shell)
{
    CStrList* names = shell.ProjectInfo() ? shell.ProjectInfo()->slotNames.get() : nullptr;
    CStrList* values = shell.ProjectInfo() ? shell.ProjectInfo()->slotValues.get() : nullptr;
    if (names && values) {
        for (const char* option : kYesNoOptions)
            projfile_get_yes_no_slot(names, values, option);
        projfile_get_mapping_mode(names, values, kMapBasisSlot);
    }
    shell.m_simulator->inputRead = 1;
}

int ZovShell::ProjectOps::WriteSizerOptions(ZovShell& shell, const char* file)
{
    if (!file || !*file || !_vl_ld_32(file))
        return 0;
    const std::vector<SizerOptionSlot> slots = {
        {kSizerRecord, "report name", shell.GetProjectName() + ".srp"},
        {kSizerRecord, "units of measure file name", shell.GetUnitsOfMeasureFile()},
        {kSizerRecord, "append report", "yes"},
        {kSizerRecord, "source type", shell.GetSimulatorType()},
        {kEquipmentRecord, "component name", "ZOV Component"},
        {kEquipmentRecord, "user interaction", "no"},
        {kSizerRecord, "source sub type", shell.m_install->customFlag},
        {kSizerRecord, "design criteria file", "DESIGN"},
        {kSizerRecord, "utility specifications file", "UTILITY"},
        {kSizerRecord, "ZOV project information file", projectfiles::kOwnProjectFile},
        {kSizerRecord, "ZOV map process object file", projectfiles::kOwnProcessFile},
    };
    // Every open writes the options; where the records hold them already, as a project opened
    // before has them, the file is left as it is instead of being rewritten with the same bytes.
    if (!SizerRecordsHoldExactly(file, slots)) {
        if (_vl_ld_27(file, kSizerRecord)) {
            _vl_ld_25(file, kSizerRecord);
            _vl_ld_25(file, kEquipmentRecord);
        }
        for (const SizerOptionSlot& slot : slots) {
            _vl_ld_20(file, slot.record);
            _vl_ld_13(file, slot.record, slot.slot, slot.value.c_str());
        }
    }
    _vl_ld_34(file);
    return 1;
}

int ZovShell::ProjectOps::LoadConfigurationNames(ZovShell& shell)
{
    shell.m_simulator->configurationNames.RemoveAll();
    const CString cache = CString(vlreg::InstallFolder("SystemCacheDir"));
    if (cache.IsEmpty())
        return 0;
    const std::string file = platform::PathJoin(cache.str(), kConfigurationsFile);
    if (!_vl_ld_31(file.c_str()))
        return 0;
    const std::unique_ptr<CStrList> names(lo_load_list2(file.c_str(), kConfigurationsRecord));
    _vl_ld_33(file.c_str());
    if (names)
        shell.m_simulator->configurationNames = *names;
    return names ? 1 : 0;
}

int ZovShell::ProjectOps::UpgradeMapFile(const char* file)
{
    if (!file || !*file || _vl_af3_2(file) != OBJF_OK)
        return 0;
    CString version;
    _vl_af3_9(file, kMapInformationRecord, kMapVersionSlot, version);
    const bool old = IsOlderVersion(version.str(), kFirstCurrentMapVersion);
    if (old) {
        char current[kVersionSize] = {};
        VlRegGetCurrentVersionNumber(current, kVersionSize);
        _vl_af3_12(file, kMapInformationRecord);
        _vl_af3_18(file, kMapInformationRecord, kMapVersionSlot, "c", current);
    }
    _vl_af3_4(file);
    return old ? 1 : 0;
}

void ZovShell::ProjectOps::FreeFileTableLists(ZovShell& shell)
{
    shell.FreeEngineProjectIds();
    for (auto& list : shell.m_simulator->fileTableLists)
        list.reset();
}

void ZovShell::ProjectOps::ResetProjectLists(ZovShell& shell)
{
    ProjectOps::FreeFileTableLists(shell);
    shell.m_basis->unitsDefinitions.Clear();
    shell.m_basis->unitsSelections.Clear();
    ProjectOps::FinishProjectClose(shell);
}

int ZovShell::ProjectOps::LoadProcessUtilities(ZovShell& shell)
{
    static constexpr const char* kUtilitiesFile = "UTILITY";
    static constexpr const char* kUtilitiesRecord = "Process Utilities Description";
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    const int loaded = _vl_ld_31(kUtilitiesFile) && lo_load_list2_all(kUtilitiesFile, kUtilitiesRecord, &names, &values);
    _vl_ld_33(kUtilitiesFile);
    shell.m_install->utilityLists[0].reset(names ? names : new CStrList);
    shell.m_install->utilityLists[1].reset(values ? values : new CStrList);
    for (const char* extra : {"Fuel", "Instrument Air", "Potable Water"})
        shell.m_install->utilityLists[0]->AddTail(extra);
    return loaded;
}
