// The fixed groups of lists the controller reads from and writes to the project's object files:
// the project information and the imports (3051), the mapped models of the map file (3053) and
// the units of measure (3054); and the save of the file information.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/basisstate.h"

#include "controller/importlists.h"
#include "controller/loadedfilehold.h"
#include "controller/projectfileinfo.h"
#include "controller/projectrecords.h"

#include "controller/zovshell_lifecycle.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "project/projectfiles.h"

using namespace lifecycle;

using namespace projectrecords;

namespace {

// Moves groups of named records between an object file and the lists held in the shell's project
// information and basis. A kind number picks the group. Loading and saving share one frame: open
// with _vl_af3_2, transfer the records, finish with _vl_af3_4. A status other than OBJF_OK is
// shown in a message box and gives 0; a record that fails to transfer only turns the result to 0.
// SaveFileInformation stands outside this frame and hands the writing to TreeOps and MappingOps.
constexpr const char* kImportsDescriptionRecord = "Imports Description";
constexpr const char* kImportsFileNumberRecord = "Imports File Number";
constexpr const char* kMappedModelsRecord = "Mapped Models (Source-VELMAR)";
constexpr const char* kUnitsRecord = "units of measure";

void ObjectFileError(const char* site, int status, const char* file)
{
    AfxMessageBox(ObjectFileErrorText(site, status, file).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Replaces the pair with the record's slots; 0 (pair emptied) without the record.
int LoadPair(const char* file, const char* record, CStrList& names, CStrList& values)
{
    CStrList* loadedNames = nullptr;
    CStrList* loadedValues = nullptr;
    const int loaded = lo_load_list2_all(file, record, &loadedNames, &loadedValues);
    // Each list is checked by itself, so a record that yields only one of the two leaves the other
    // side empty. The loaded lists belong to this function: their contents are copied out, then
    // both are deleted, which does nothing for a null pointer.
    names = loaded && loadedNames ? *loadedNames : CStrList();
    values = loaded && loadedValues ? *loadedValues : CStrList();
    delete loadedNames;
    delete loadedValues;
    return loaded;
}

} // namespace

int ZovShell::ProjectOps::LoadObjectFile(ZovShell& shell, const char* file, int kind)
{
    // A kind outside these three has nothing to load here and counts as success before the file is
    // touched.
    if (kind != kProjectInfoKind && kind != kMappedModelsKind && kind != kUnitsKind)
        return 1;
    if (!shell.ProjectInfo())
        return 0;
    if (const int status = _vl_af3_2(file); status != OBJF_OK) {
        ObjectFileError("IS8", status, file);
        return 0;
    }
    int loaded = 1;
    if (kind == kProjectInfoKind) {
        // The pair is filled in fresh lists and then moved in, so a missing record replaces
        // earlier slots with empty lists, not null ones. SaveObjectFile skips this record when
        // either is null.
        auto names = std::make_unique<CStrList>();
        auto values = std::make_unique<CStrList>();
        loaded = LoadPair(file, projectfiles::kProjectInfoRecord, *names, *values);
        shell.ProjectInfo()->slotNames = std::move(names);
        shell.ProjectInfo()->slotValues = std::move(values);
        // The load stands left of && so that it runs even after an earlier failure. With loaded
        // first, one missing record would leave the lists after it with their old contents.
        loaded = shell.ProjectInfo()->importsDescription.Load(file, kImportsDescriptionRecord) && loaded;
        loaded = LoadPair(file, kImportsFileNumberRecord, ImportNames(), ImportNumbers()) && loaded;
    } else if (kind == kMappedModelsKind) {
        shell.ProjectInfo()->mappedModels = std::make_unique<NamedTexts>();
        loaded = shell.ProjectInfo()->mappedModels->Load(file, kMappedModelsRecord);
    } else {
        loaded = ProjectOps::LoadUnitsOfMeasure(shell, file);
    }
    if (const int status = _vl_af3_4(file); status != OBJF_OK) {
        ObjectFileError("IS9", status, file);
        return 0;
    }
    return loaded ? 1 : 0;
}

int ZovShell::ProjectOps::LoadUnitsOfMeasure(ZovShell& shell, const char* file)
{
    // Cleared before the record is looked for, so a file without it leaves both lists empty;
    // unitsMetric is not touched in that case.
    shell.m_basis->unitsDefinitions.Clear();
    shell.m_basis->unitsSelections.Clear();
    if (!_vl_ld_27(file, kUnitsRecord))
        return 0;
    // The units record points onward: its definitions and selections slots give the names of the
    // records loaded below.
    CString unitType, definitions, selections;
    _vl_ld_10(file, kUnitsRecord, "unit type", unitType);
    _vl_ld_10(file, kUnitsRecord, "definitions", definitions);
    _vl_ld_10(file, kUnitsRecord, "selections", selections);
    shell.m_basis->unitsMetric = unitType.CompareNoCase("metric") == 0 ? 1 : 0;
    zovlib_v_set_fss_uom(unitType.c_str());
    if (!definitions.IsEmpty())
        shell.m_basis->unitsDefinitions.Load(file, definitions.c_str());
    if (!selections.IsEmpty())
        shell.m_basis->unitsSelections.Load(file, selections.c_str());
    return 1;
}

int ZovShell::ProjectOps::SaveObjectFile(ZovShell& shell, const char* file, int kind)
{
    if (!shell.ProjectInfo())
        return 0;
    // A file that cannot be opened is reported and the save fails: the caller must not go on to
    // store a copy that lacks these lists.
    if (const int status = _vl_af3_2(file); status != OBJF_OK) {
        ObjectFileError("IS10", status, file);
        return 0;
    }
    int written = 1;
    if (kind == kProjectInfoKind) {
        if (shell.ProjectInfo()->slotNames && shell.ProjectInfo()->slotValues)
            written = lo_unload_list2_all(file, projectfiles::kProjectInfoRecord, shell.ProjectInfo()->slotNames.get(),
                                          shell.ProjectInfo()->slotValues.get());
        written = shell.ProjectInfo()->importsDescription.Unload(file, kImportsDescriptionRecord) && written;
        written = lo_unload_list2_all(file, kImportsFileNumberRecord, &ImportNames(), &ImportNumbers()) && written;
    }
    if (const int status = _vl_af3_4(file); status != OBJF_OK) {
        ObjectFileError("IS11", status, file);
        return 0;
    }
    return written ? 1 : 0;
}

int ZovShell::ProjectOps::SaveFileInformation(ZovShell& shell, const char* projectFile)
{
    status_write_simple("Saving VELMAR file information. Please wait ...");
    // LoadSimulatorItemsIntoTree matches sections and sectionAreas by index, so they are emptied
    // together. The file is checked only afterwards, so they stay empty when 0 is returned below.
    if (shell.ProjectInfo()) {
        shell.ProjectInfo()->sections.clear();
        shell.ProjectInfo()->sectionAreas.clear();
    }
    // The hold is a temporary that lasts until the whole condition is evaluated, so the record
    // check still runs under it; a null name ends the test before either. The saves below run
    // without this hold.
    if (!projectFile || !LoadedFileHold(projectFile, false).Readable() || !_vl_ld_27(projectFile, kFileInformationRecord))
        return 0;
    TreeOps::SaveProjectFileInfo(shell, projectFile);
    MappingOps::SaveMappedAreas(shell, projectfiles::kMappingFile);
    if (shell.ProjectInfo())
        shell.ProjectInfo()->state = 0;
    status_write_simple("Saved VELMAR file information.");
    return 1;
}
