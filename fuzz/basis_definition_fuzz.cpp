// Basis definition reader: a definition file of any bytes is read line by line, each entry line
// parsed and the entries nested by depth, as the project-basis view loads its tree, without a
// crash and with every entry under an earlier one.
#include "basis/basisdefinition.h"
#include "basis/basisentry.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::InputFile input(data, size);
    std::FILE* file = std::fopen(input.Path().c_str(), "rb");
    if (!file)
        return 0;
    std::vector<int> depths;
    std::string line;
    while (ReadDefinitionLine(file, line)) {
        if (!IsEntryLine(line))
            continue;
        CBasisEntry entry;
        entry.Parse(line.c_str());
        if (entry.GetTitle().GetLength() > 127 || entry.GetKey().GetLength() > 127)
            std::abort();
        depths.push_back(entry.GetDepth());
    }
    std::fclose(file);
    const std::vector<int> parents = NestBasisEntries(depths);
    for (size_t index = 0; index < parents.size(); ++index)
        if (parents[index] >= static_cast<int>(index))
            std::abort();
    return 0;
}
