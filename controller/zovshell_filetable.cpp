// The open project's file table, its project information and mapping lists as the controller
// keeps them, read from and written back to the scenario's object files, and the loading of the
// project's data that the open calls.
#include "controller/zovshell.h"

#include "controller/zovshell_lifecycle.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

using namespace lifecycle;

namespace {

constexpr const char* kMappedModelsRecord = "Mapped Models";
constexpr const char* kMappedAreasRecord = "Mapped Areas";
constexpr const char* kFileInformationRecord = "__________";
constexpr const char* kUtilitiesFile = "UTILITY";
constexpr const char* kUtilitiesRecord = "Process Utilities Description";

void ObjectFileError(const char* site, int status, const char* file)
{
    CString text;
    text.Format("An error occurred in processing an object file %s-%d (%s)", site, status, file ? file : "");
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CString ZovShell::GetProjectInfoValue(const char* slot) const
{
    CString value;
    if (m_projectInfo)
        list2_get_slot_value(m_projectInfo->slotNames.get(), m_projectInfo->slotValues.get(), slot, value);
    return value;
}

void ZovShell::SetProjectInfoValue(const char* slot, const char* value)
{
    if (!m_projectInfo)
        return;
    if (!m_projectInfo->slotNames || !m_projectInfo->slotValues) {
        m_projectInfo->slotNames = std::make_unique<CStrList>();
        m_projectInfo->slotValues = std::make_unique<CStrList>();
    }
    list2_add_slot_value(m_projectInfo->slotNames.get(), m_projectInfo->slotValues.get(), slot, value ? value : "");
}

int ZovShell::ReadProjectFileTable()
{
    if (!m_projectOpen)
        return 0;
    ProjectFiles& files = m_projectFiles;
    files.projectName = GetProjectInfoValue(projectfiles::kProjectFileNameSlot);
    m_inputFile = GetProjectInfoValue(projectfiles::kInputFileSlot);
    m_outputFile = GetProjectInfoValue(projectfiles::kOutputFileSlot);
    files.unitsOfMeasureFile = "TQNUNTUN";
    files.componentMapFile = projectfiles::kComponentMapFile;
    files.standardBasisFile = GetProjectInfoValue(projectfiles::kStandardBasisSpecsFileSlot);
    files.additionalComponentsFile = GetProjectInfoValue(projectfiles::kAdditionalComponentsFileSlot);
    m_userComponentsLibraryFile = GetProjectInfoValue(projectfiles::kUserComponentsLibraryFileSlot);
    files.customPipeSpecsFile = GetProjectInfoValue("Custom Pipe Specs File");
    files.codeOfAccountsFile = GetProjectInfoValue("COA File");
    files.indexingFile = GetProjectInfoValue("Indexing File");
    m_outputFileFormat = GetProjectInfoValue(projectfiles::kOutputFileFormatSlot);
    files.simulatorType = GetProjectInfoValue(projectfiles::kInputFileFormatSlot);
    if (files.simulatorType.IsEmpty())
        files.simulatorType = "No Simulator";
    if (GetProjectInfoValue(projectfiles::kCapitalReportFileSlot).IsEmpty())
        SetProjectInfoValue(projectfiles::kCapitalReportFileSlot,
                            (files.projectName + (IsPipelineProject() ? ".ppp" : ".ccp")).c_str());
    return 1;
}

int ZovShell::LoadObjectFile(const char* file, int kind)
{
    if (kind != kProjectInfoKind || !m_projectInfo)
        return 0;
    if (const int status = _vl_af3_2(file); status != OBJF_OK) {
        ObjectFileError("IS8", status, file);
        return 0;
    }
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    const int loaded = lo_load_list2_all(file, projectfiles::kProjectInfoRecord, &names, &values);
    m_projectInfo->slotNames.reset(names);
    m_projectInfo->slotValues.reset(values);
    if (const int status = _vl_af3_4(file); status != OBJF_OK) {
        ObjectFileError("IS9", status, file);
        return 0;
    }
    return loaded;
}

int ZovShell::SaveObjectFile(const char* file, int kind)
{
    if (!m_projectInfo)
        return 0;
    // A file that cannot be opened is reported and the save fails: the caller must not go on to
    // store a copy that lacks these lists.
    if (const int status = _vl_af3_2(file); status != OBJF_OK) {
        ObjectFileError("IS10", status, file);
        return 0;
    }
    int written = 1;
    if (kind == kProjectInfoKind && m_projectInfo->slotNames && m_projectInfo->slotValues)
        written = lo_unload_list2_all(file, projectfiles::kProjectInfoRecord, m_projectInfo->slotNames.get(),
                                      m_projectInfo->slotValues.get());
    else if (kind == kMappedModelsKind && !m_projectInfo->mappedModels.IsEmpty())
        written = lo_unload_list2_all(file, kMappedModelsRecord, &m_projectInfo->mappedModels,
                                      &m_projectInfo->mappedModelValues);
    if (const int status = _vl_af3_4(file); status != OBJF_OK) {
        ObjectFileError("IS11", status, file);
        return 0;
    }
    return written ? 1 : 0;
}

int ZovShell::LoadMappingLists()
{
    // Mappings exist only once simulator data has been mapped; a project without them has
    // nothing to carry into the map file.
    if (!ffile_exists((std::string(projectfiles::kMappingFile) + ".d01").c_str()) &&
        !ffile_exists((std::string(projectfiles::kMappingFile) + ".tjq").c_str()))
        return 1;
    if (!_vl_ld_32(projectfiles::kComponentMapFile) && _vl_af3_11(projectfiles::kComponentMapFile) != OBJF_OK)
        return 0;
    static constexpr std::pair<const char*, const char*> kCopies[] = {
        {"Mapped Names (Source-VELMAR)", "Last Mapping Mapped Names (Source-VELMAR)"},
        {"Mapped Configurations", "Last Mapping Mapped Configurations"},
        {kMappedAreasRecord, "Last Mapping Mapped Target Areas"},
    };
    const bool missing = !_vl_ld_27(projectfiles::kComponentMapFile, kCopies[0].second) ||
                         !_vl_ld_27(projectfiles::kComponentMapFile, kCopies[1].second);
    if (missing && _vl_ld_31(projectfiles::kMappingFile)) {
        for (const auto& [from, to] : kCopies) {
            _vl_ld_20(projectfiles::kComponentMapFile, to);
            if (_vl_ld_27(projectfiles::kMappingFile, from))
                _vl_ld_38(projectfiles::kMappingFile, from, projectfiles::kComponentMapFile, to);
        }
        _vl_ld_33(projectfiles::kMappingFile);
    }
    return _vl_ld_34(projectfiles::kComponentMapFile);
}

int ZovShell::SaveMappedAreas(const char* file)
{
    const CStrList& names = m_mappingLists[4];
    const CStrList& values = m_mappingLists[5];
    if (names.IsEmpty() || !file || !*file)
        return 1;
    if (!_vl_ld_32(file) && _vl_af3_11(file) != OBJF_OK)
        return 0;
    if (!lo_unload_list2_all(file, kMappedAreasRecord, &names, &values)) {
        AfxMessageBox("Unable to save mappings for backup", MB_OK | MB_ICONEXCLAMATION);
        _vl_ld_33(file);
        return 0;
    }
    return _vl_ld_34(file);
}

int ZovShell::SaveFileInformation()
{
    status_write_simple("Saving VELMAR file information. Please wait ...");
    const std::string proj = platform::PathJoin(ProjectFolder(0).str(), projectfiles::kProjectFile);
    if (!_vl_ld_27(proj.c_str(), kFileInformationRecord))
        return 0;
    SaveMappedAreas(platform::PathJoin(ProjectFolder(0).str(), projectfiles::kMappingFile).c_str());
    if (m_projectInfo)
        m_projectInfo->state = 0;
    status_write_simple("Saved VELMAR file information.");
    return 1;
}

void ZovShell::FreeFileTableLists()
{
    FreeEngineProjectIds();
    m_projectLists.erase("file table names");
    m_projectLists.erase("file table values");
}

void ZovShell::FreeMappingLists()
{
    for (CStrList& list : m_mappingLists)
        list.RemoveAll();
}

void ZovShell::ResetProjectLists()
{
    FreeFileTableLists();
    m_projectLists.erase("units definitions");
    m_projectLists.erase("units selections");
    FinishProjectClose();
}

int ZovShell::LoadProjectFiles(int /*skip*/)
{
    // A tree that cannot be filled leaves the project open with what was read: the estimator can
    // still correct the project's files and load it again.
    CreateObjectTree();
    LoadProjectIntoTree();
    return 1;
}

int ZovShell::LoadProcessUtilities()
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    const int loaded = _vl_ld_31(kUtilitiesFile) && lo_load_list2_all(kUtilitiesFile, kUtilitiesRecord, &names, &values);
    _vl_ld_33(kUtilitiesFile);
    m_utilityLists[0].reset(names ? names : new CStrList);
    m_utilityLists[1].reset(values ? values : new CStrList);
    for (const char* extra : {"Fuel", "Instrument Air", "Potable Water"})
        m_utilityLists[0]->AddTail(extra);
    return loaded;
}
