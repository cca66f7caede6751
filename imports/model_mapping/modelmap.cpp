/*
 * Answers which simulator block a component was mapped from by searching the mapped-names record
 * of "projmap", and keeps that map in step when a component is deleted. Each slot there is named
 * after a block and holds its components, one per line. Both queries start from MappedBlocks,
 * which loads and releases the map itself. Deletion goes through the project model first, and the
 * map is touched only once that has succeeded.
 */
#include "imports/model_mapping/modelmap.h"

#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kMapFile = "projmap";
constexpr const char* kMappedNames = "Mapped Names (Source-VELMAR)";
constexpr const char* kMappedAreas = "Mapped Areas";
constexpr const char* kTargetAreaSeparator = "@@!!";
// Enough for the slot names of any mapping the library writes.
constexpr int kNamesSize = 1 << 20;

// The slot names of the mapped names, in record order; empty when the file or record is missing.
CStrList MappedBlocks()
{
    CStrList blocks;
    if (!_vl_ld_31(kMapFile))
        return blocks;
    CString names;
    _vl_ld_6(kMapFile, kMappedNames, names, kNamesSize);
    blocks.AddTextList(names.c_str(), '\n');
    _vl_ld_33(kMapFile);
    return blocks;
}

} // namespace

int IsMapped2(const char* blockName)
{
    if (!blockName || !*blockName)
        return 0;
    const CStrList blocks = MappedBlocks();
    for (int i = 0; i < blocks.GetCount(); ++i)
        if (blocks.GetAt(i) == blockName)
            return 1;
    return 0;
}

int GetSimBlockName(const char* componentName, char* blockName, int size)
{
    // Emptied before the arguments are checked, so a return of 0 leaves an empty name whenever
    // there is a buffer to write to.
    if (blockName && size > 0)
        *blockName = '\0';
    if (!componentName || !*componentName || !blockName || size <= 0)
        return 0;
    const CStrList blocks = MappedBlocks();
    // MappedBlocks has released its own load, so the map is loaded again to read the slot values.
    // With no blocks there is nothing to load or release.
    if (blocks.GetCount() == 0 || !_vl_ld_31(kMapFile))
        return 0;
    int found = 0;
    for (int i = 0; i < blocks.GetCount() && !found; ++i) {
        CString value;
        _vl_ld_10(kMapFile, kMappedNames, blocks.GetAt(i).c_str(), value, "");
        CStrList components;
        components.AddTextList(value.c_str(), '\n');
        for (int k = 0; k < components.GetCount() && !found; ++k)
            if (components.GetAt(k) == componentName) {
                // strncpy writes no terminator when it cuts, hence the next line: with size 4,
                // "BLOCK" becomes "BLO".
                std::strncpy(blockName, blocks.GetAt(i).c_str(), static_cast<std::size_t>(size) - 1);
                blockName[size - 1] = '\0';
                found = 1;
            }
    }
    _vl_ld_33(kMapFile);
    return found;
}

namespace {

// The component's name out of every block's list; a block whose list empties is dropped.
void RemoveMappedName(const char* component)
{
    CStrList* blocks = nullptr;
    CStrList* lists = nullptr;
    if (!lo_load_list2_all(kMapFile, kMappedNames, &blocks, &lists))
        return;
    CStrList keptBlocks, keptLists;
    for (int i = 0; i < blocks->GetCount(); ++i) {
        CStrList names;
        names.AddTextList(lists->GetAt(i).c_str(), '\n');
        CString kept;
        // Names are compared whole. Removing "A" from "A\nB\n" keeps "B\n"; removing it from "A\n"
        // keeps nothing, and the block goes.
        for (int k = 0; k < names.GetCount(); ++k)
            if (names.GetAt(k) != component && !names.GetAt(k).IsEmpty())
                kept += names.GetAt(k) + "\n";
        if (!kept.IsEmpty()) {
            keptBlocks.AddTail(blocks->GetAt(i));
            keptLists.AddTail(kept);
        }
    }
    lo_unload_list2_all(kMapFile, kMappedNames, &keptBlocks, &keptLists);
    delete blocks;
    delete lists;
}

// The "Mapped Areas" keys that end in the component's target entry.
void RemoveMappedAreas(const char* component)
{
    const std::string ending = std::string(kTargetAreaSeparator) + component;
    const std::unique_ptr<CStrList> keys(lo_load_list2(kMapFile, kMappedAreas));
    for (int i = 0; keys && i < keys->GetCount(); ++i) {
        const std::string& key = keys->GetAt(i).str();
        // The separator is part of the ending, so deleting "C1" matches "X@@!!C1" but not
        // "X@@!!AC1". The size test comes first because the unsigned subtraction would wrap for a
        // shorter key.
        if (key.size() >= ending.size() && key.compare(key.size() - ending.size(), ending.size(), ending) == 0)
            _vl_ld_24(kMapFile, kMappedAreas, key.c_str());
    }
}

} // namespace

int cco_delete_component3(const CvlProject& project, const char* /*objectFile*/, const char* objectName,
                          const char* area, const char* /*source*/)
{
    // The project model keeps every source's components in the project's own file.
    if (!objectName || !*objectName || !area || !*area || !project.IsValid())
        return 0;
    const CvlProjectObject areaObject(area, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area), &project);
    CvlProjectObject component(objectName, VL_CLASS_COMPONENT, &areaObject);
    // Both the area and the component must be valid before anything is deleted.
    const int deleted = areaObject.IsValid() && component.IsValid() ? component.Delete() : 0;
    // A map that cannot be loaded does not turn the deletion into a failure: the result still
    // reports what the project model did.
    if (deleted && _vl_ld_32(kMapFile)) {
        RemoveMappedName(objectName);
        RemoveMappedAreas(objectName);
        _vl_ld_34(kMapFile);
    }
    return deleted;
}
