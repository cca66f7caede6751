// What the controller keeps of the open project's files between the open and the close: the
// project information slots, the flowsheet sections of the simulator data with their blocks, the
// mapping lists read from "projmap" and "map", the areas of the project and its imports as
// cached lists, and the imports' descriptions. Private to the controller's implementation.
#pragma once

#include "controller/namedtexts.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <memory>
#include <vector>

// One entry of the source-area table: a flowsheet section of the process file and its blocks,
// sorted by name, split by whether the mapping made components from them.
struct FlowsheetSection
{
    CString name;
    std::vector<CString> sourceComponents;
    std::vector<CString> mappedSourceComponents;
    std::vector<CString> unmappedSourceComponents;
};

// One area of the cached area lists: its object name, the source it belongs to ("PROJ", an
// import's name, or the object file it was read from), its display name and its components'
// object names.
struct CachedArea
{
    CString objectName;
    CString source;
    CString displayName;
    std::vector<CString> components;
};

struct ProjectFileInfo
{
    // 1 once the process object file is there after a load.
    int processDataPresent = 0;
    // 1 once the flowsheet areas of the process file were read.
    int areasRead = 0;
    // Nonzero when the file information changed since it was saved.
    int state = 0;
    // The project information: slot names and values of "Project Information" in "projinfo".
    std::unique_ptr<CStrList> slotNames;
    std::unique_ptr<CStrList> slotValues;
    // The source-area table, in the sorted order of the process file's section names, and the
    // object name of the area each section is shown in, at the same places.
    std::vector<FlowsheetSection> sections;
    std::vector<CString> sectionAreas;
    // Block name -> the names of the components made from it, one per line; null until read.
    std::unique_ptr<NamedTexts> mappedNames;
    // "Mapped Models (Source-VELMAR)" of the map file; null until read.
    std::unique_ptr<NamedTexts> mappedModels;
    // Import name -> description (the file numbers are the shared import files list).
    NamedTexts importsDescription;
};

// The mapping lists of the open project, each null while it is not loaded.
struct MappingLists
{
    // Target-area key -> the area of the component ("Mapped Areas" of "projmap").
    std::unique_ptr<NamedTexts> mappedAreas;
    // The three "Last Session" records of "map".
    std::unique_ptr<NamedTexts> lastSessionNames;
    std::unique_ptr<NamedTexts> lastSessionConfigurations;
    std::unique_ptr<NamedTexts> lastSessionTargetAreas;
};
