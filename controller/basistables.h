// The three kinds of basis specification chosen as library tables (hot and cold insulation
// schedules, steel material): each chosen table lives in the project folder under a numbered
// local file, and the controller maps every table to its local file and its name.
#pragma once

#include <map>
#include <string>
#include <vector>

// A table kind: its code, how its local files are named, the project-information slots that
// list its tables, and the library it is chosen from and exported to.
struct BasisTableKind
{
    int code;
    const char* prefix;           // of the local files ("INSHOT01.DAT" ...)
    bool bareLocalNames;          // steel: the maps hold local names without ".DAT"
    const char* filesSlot;        // the library tables chosen ("Hot Insulation File")
    const char* tablesSlot;       // their schedule names or local names ("Hot Schedule Tables")
    const char* libraryFolder;    // install folder of the library
    int removalDialog;            // list-merge dialog kinds
    int exportDialog;
    const char* tableNameSlot;    // the library copy's own table name
};

inline constexpr int kSteelTableCode = 22018;

// The kind of a code, or null: 22021 hot, 22023 cold, 22018 steel.
const BasisTableKind* FindBasisTableKind(int code);

// Library table -> local file (the file map) and library table -> schedule or local name.
struct BasisTableMaps
{
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> names;
};

// The local name of the n-th table (from 1): two digits below 10, the plain number from 10 on.
std::string BasisTableLocalName(const char* prefix, int number, bool withExtension);
// The lines of a newline-separated list, empty lines left out.
std::vector<std::string> BasisTableLines(const std::string& text);
// The list joined with newlines, each entry ended by one when ended is set.
std::string JoinBasisTableLines(const std::vector<std::string>& lines, bool ended);
// The keys of a map, in its order.
std::vector<std::string> BasisTableKeys(const std::map<std::string, std::string>& map);
// A chosen table name that could leave its folder: a separator or "..".
bool IsUnsafeTableName(const std::string& name);
