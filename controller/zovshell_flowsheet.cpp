// The flowsheet sections of a simulator-bound project as project areas: the source-area table
// read from the process file, each section's area reused or made, its blocks split by whether
// the mapping made components from them; and the areas of the project's imports.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/areacache.h"
#include "controller/simulatordata.h"

#include "controller/projectrecords.h"

#include "controller/loadedfilehold.h"
#include "controller/projectfileaside.h"
#include "controller/projectitemnames.h"
#include "controller/recordentries.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"
#include "project/projfile_names.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace projectrecords;

namespace {

constexpr const char* kSectionsRecord = "_parent_object_";
constexpr const char* kOutsideSectionsRecord = "_other_object_";
constexpr const char* kMiscellaneousArea = "Miscellaneous Flowsheet Area";
constexpr const char* kAreaKeyPrefix = "__AREA__";
constexpr const char* kNewAreaType = "GRADE";
constexpr const char* kMetricAreaSide = "15";
constexpr const char* kInchPoundAreaSide = "50";

std::vector<CString> Sorted(std::vector<CString> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// The area name the blocks outside any section go to: the input file's name when the project
// keeps an area record of it and no section exists, else the miscellaneous area.
CString OutsideSectionsArea(const char* projectFile, const CString& inputFile, bool noSections)
{
    const std::string inputName = platform::FileNameOf(platform::NativePath(inputFile.str()));
    const std::string record = kAreaKeyPrefix + inputName + " ";
    if (noSections && !inputName.empty() && _vl_ld_27(projectFile, record.c_str()))
        return CString(inputName);
    return kMiscellaneousArea;
}

// The shown name of a section: its entry in "Area display names", else its own name. The caller
// holds the project file loaded.
CString SectionDisplayName(const char* projectFile, const CString& section)
{
    CString shown;
    _vl_ld_10(projectFile, kAreaDisplayNames, (kAreaKeyPrefix + section + " ").c_str(), shown);
    return shown.IsEmpty() ? section : shown;
}

} // namespace

// Builds the source-area table from the process file: a section's area is reused or made
// (15 x 15 "GRADE" in a metric project, 50 x 50 otherwise), its blocks split into mapped and
// unmapped. 0 when the process file has no sections or a section has no record.
int ZovShell::ReadFlowsheetAreas(const char* projectFile)
{
    status_write_simple("Determining any VELMAR project area and component information.");
    const bool metric = GetUnitsBasis().CompareNoCase("metric") == 0;
    MappingOps::LoadMappedNamesAndAreas(*this, projectfiles::kMappingFile);
    const bool simulator = HasSimulator();
    if (simulator)
        MappingOps::LoadLastSessionLists(*this);
    // The process file is read before the project file is taken, which then stays loaded (and is
    // parsed once) while its areas are listed and every section finds or makes its area: reading
    // another attribute file would let it go.
    std::vector<CString> sections;
    std::vector<std::optional<std::vector<CString>>> blocks;
    const bool sectionsRead = simulator && SimulatorOps::ReadSections(projectFile, sections, blocks);
    const LoadedFileHold project(projectFile, true);
    LoadAreaLists(projectFile, kProjectSource);
    status_write_simple("Determined any VELMAR project area and component information.");
    status_write_simple("Reading all Flowsheet sections.");
    if (!simulator)
        return 1;
    if (!sectionsRead)
        return 0;
    status_write_simple("Completed reading all Flowsheet sections.");
    // The process file is done with here and the project file taken up again, which the status
    // says once more.
    status_write_simple("Completed reading all Flowsheet sections.");
    ProjectInfo()->sections.clear();
    ProjectInfo()->sectionAreas.clear();
    if (sections.back() == kOutsideSectionsRecord)
        sections.back() = OutsideSectionsArea(projectFile, m_simulator->inputFile, sections.size() == 1);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const CString& section = sections[i];
        CString status;
        status.Format("Obtaining information relating to %s Flowsheet section.", section.c_str());
        status_write_simple(status.c_str());
        ProjectInfo()->sectionAreas.push_back(SimulatorOps::SectionArea(*this, projectFile, section, metric));
        if (!SimulatorOps::AddSectionBlocks(*this, section, std::move(blocks[i])))
            return 0;
    }
    return 1;
}

int ZovShell::SimulatorOps::ReadSections(const char* projectFile, std::vector<CString>& sections,
                           std::vector<std::optional<std::vector<CString>>>& blocks)
{
    const ProjectFileAside aside(projectFile);
    const char* process = projectfiles::kProcessFile;
    if (!_vl_ld_31(process))
        return 0;
    if (const auto names = RecordEntries(process, kSectionsRecord))
        sections = Sorted(*names);
    std::vector<CString> records = sections;
    CString firstBlock;
    // The blocks outside any section stand under the record's name until the project file,
    // which names their area, is back.
    if (_vl_ld_27(process, kOutsideSectionsRecord) && _vl_af3_7(process, kOutsideSectionsRecord, firstBlock) == OBJF_OK) {
        sections.push_back(kOutsideSectionsRecord);
        records.push_back(kOutsideSectionsRecord);
    }
    // Every section's blocks are read while the process file is loaded, so it is parsed once. A
    // record without any entry has no blocks to read; one that lists only its class has none.
    for (const CString& record : records) {
        CString first;
        blocks.push_back(_vl_af3_7(process, record.c_str(), first) == OBJF_OK ? RecordEntries(process, record.c_str())
                                                                               : std::nullopt);
    }
    _vl_ld_33(process);
    return sections.empty() ? 0 : 1;
}

CString ZovShell::SimulatorOps::SectionArea(ZovShell& shell, const char* projectFile, const CString& section, bool metric)
{
    const CString existing = section + " ";
    if (shell.FindArea(existing.c_str(), kProjectSource) >= 0)
        return existing;
    // The project's area shown under the section's name is the section's, as adding it would
    // answer, without scanning the project's display names once more for every section.
    const CString shown = SectionDisplayName(projectFile, section);
    if (const CString area = shell.m_areaCache->AreaShownAs(shown, kProjectSource); !area.IsEmpty())
        return area;
    const char* side = metric ? kMetricAreaSide : kInchPoundAreaSide;
    CString objectName;
    if (const DWORD_PTR id = shell.AddArea(projectFile, shown.c_str(), kProjectSource, kNewAreaType, side, side, "", 0,
                                     objectName, 1))
        TreeOps::QueueAdded(shell, id);
    return objectName;
}

int ZovShell::SimulatorOps::AddSectionBlocks(ZovShell& shell, const CString& section, std::optional<std::vector<CString>> blocks)
{
    if (!blocks)
        return 0;
    FlowsheetSection entry;
    entry.name = section;
    entry.sourceComponents = Sorted(std::move(*blocks));
    const NamedTexts* mapped = shell.ProjectInfo()->mappedNames.get();
    for (const CString& block : entry.sourceComponents)
        (mapped && mapped->Find(block.str()) ? entry.mappedSourceComponents : entry.unmappedSourceComponents)
            .push_back(block);
    shell.ProjectInfo()->sections.push_back(std::move(entry));
    return 1;
}

void ZovShell::SimulatorOps::LoadImportAreas(ZovShell& shell)
{
    CStrList* names = nullptr;
    CStrList* numbers = nullptr;
    zovlib_v_get_import_files_list2(&names, &numbers);
    const CStrList imports = *names;
    const CStrList fileNumbers = *numbers;
    for (int i = 0; i < imports.GetCount(); ++i) {
        CString file;
        projfile_proj_file_name(std::atoi(fileNumbers.GetAt(i).c_str()), file);
        SimulatorOps::LoadImportAreaLists(shell, file.c_str(), imports.GetAt(i).c_str());
    }
    SimulatorOps::DeleteEmptyImports(shell);
}

int ZovShell::SimulatorOps::LoadImportAreaLists(ZovShell& shell, const char* file, const char* importName)
{
    const ProjectFileAside aside;
    // An import that does not open as an attribute file may still load; only when it does not
    // is it refused.
    const int status = _vl_af3_2(file);
    const bool loadedInstead = status != OBJF_OK && _vl_ld_32(file);
    if (status != OBJF_OK && !loadedInstead) {
        CString text;
        text.Format("An error occurred in processing an import file C201-%d", status);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const int loaded = SimulatorOps::ReadImportAreas(shell, file, importName);
    if (loadedInstead) {
        _vl_ld_33(file);
        return loaded;
    }
    // The file was taken for update: display names written for an import of the older form stay,
    // so it is converted once.
    _vl_af3_5(file);
    return loaded;
}

int ZovShell::SimulatorOps::ReadImportAreas(ZovShell& shell, const char* file, const char* importName)
{
    if (_vl_ld_27(file, kOldAreaList)) {
        _vl_ld_38(file, kOldAreaList, file, kAreaList);
        _vl_af3_16(file, kOldAreaList);
    }
    const auto areas = RecordEntries(file, kAreaList);
    if (!areas || areas->empty())
        return 0;
    const bool writeDisplayNames = !_vl_ld_27(file, kAreaDisplayNames);
    if (writeDisplayNames) {
        _vl_ld_20(file, kAreaDisplayNames);
        for (const CString& area : *areas)
            _vl_ld_13(file, kAreaDisplayNames, area.c_str(), area.c_str());
    }
    std::vector<CachedArea> read;
    for (const CString& area : *areas) {
        const auto items = RecordEntries(file, area.c_str());
        if (!items)
            return 0;
        if (writeDisplayNames)
            for (const CString& item : *items)
                _vl_ld_13(file, area.c_str(), item.c_str(), item.c_str());
        CString shown;
        _vl_ld_10(file, kAreaDisplayNames, area.c_str(), shown);
        read.push_back({area, importName, shown, *items});
    }
    shell.m_areaCache->Append(std::move(read));
    return 1;
}
