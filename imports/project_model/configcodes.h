// The specification codes the model knows: for each, the object file that holds it in a
// scenario folder, the object (record) or item-set it is, the project-information label of its
// file, its display name and library folder. Data, not behaviour: README.md lists the rows.
#pragma once

#include <string>

namespace projmodel {

enum class ConfigKind
{
    Plain,       // one object (record) of a configuration file
    Streams,     // a stream-based table (raw materials, products, utilities)
    ItemSet,     // a set of entries "Item N"
    Item,        // a configuration item named by the caller
    FlatFile,    // a text specification file of the project folder
    Value,       // a value the project records (simulator type, input file)
};

struct ConfigCode
{
    int code;
    ConfigKind kind;
    const char* file;          // object file or project copy name ("" for values)
    const char* object;        // record of a plain configuration
    const char* label;         // project-information slot of the file ("" when none)
    const char* displayName;   // "" when the code has none
    int unitsFlag;             // 1: separate inch-pound and metric libraries
    int category;
    const char* libraryDir;    // install folder of the library ("" when none)
};

// The row of a code, or null for an unknown one.
const ConfigCode* FindConfigCode(int code);
// The entry class of an item set, the set of an entry class; 0 when there is none.
int EntryClassOfSet(int setClass);
int SetClassOfEntry(int entryClass);

// Record names of configuration items and sets in their file.
std::string ConfigItemRecord(int classId, const char* name);
std::string ConfigSetRecord(int setClass);

} // namespace projmodel
