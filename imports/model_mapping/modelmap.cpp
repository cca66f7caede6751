#include "imports/model_mapping/modelmap.h"

#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"

#include <cstring>

namespace {

constexpr const char* kMapFile = "projmap";
constexpr const char* kMappedNames = "Mapped Names (Source-VELMAR)";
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
    if (blockName && size > 0)
        *blockName = '\0';
    if (!componentName || !*componentName || !blockName || size <= 0)
        return 0;
    const CStrList blocks = MappedBlocks();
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
                std::strncpy(blockName, blocks.GetAt(i).c_str(), static_cast<std::size_t>(size) - 1);
                blockName[size - 1] = '\0';
                found = 1;
            }
    }
    _vl_ld_33(kMapFile);
    return found;
}
