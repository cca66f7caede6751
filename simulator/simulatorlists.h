// The simulator data a project load reads into the object tree: the flowsheet sections in order,
// the project area each is mapped to, the blocks of each section, and per block the mapped
// component names, their target areas and the premap configuration. The simulator data loading
// fills them; until it exists they stay empty (and tests fill them).
#pragma once

#include "platform/cstring.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct SimulatorSection
{
    CString name;
    // The project area the section is mapped to; a section without one is not loaded.
    CString mappedArea;
    // The section's "source_components": its block names, when it has the list.
    bool hasBlockList = false;
    std::vector<CString> blocks;
};

class CSimulatorLists
{
public:
    std::vector<SimulatorSection> sections;
    // Block name -> "\n"-separated names of the components mapped from it.
    std::map<std::string, CString> mappedNames;
    // Block name -> its premap configuration.
    std::map<std::string, CString> premapConfigurations;
    // (block, component) -> the area the component was mapped into, when not the block's own.
    std::map<std::pair<std::string, std::string>, CString> targetAreas;

    void Clear() { *this = CSimulatorLists(); }
};

// Display texts ordered as a user counts: a text that begins with digits by that leading number
// ("9 ..." before "10 ..."), texts with the same number (or none) by the rest of the text; a text
// with a leading number before one without.
struct NaturalOrderLess
{
    bool operator()(const CString& left, const CString& right) const;
};
