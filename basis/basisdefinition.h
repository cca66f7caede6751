// The basis definition file: which file an edition reads, how its lines are read, how the
// entries nest by depth and which pictures they show.
#pragma once

#include "basis/basisentry.h"
#include "platform/cstring.h"

#include <cstdio>
#include <string>
#include <vector>

// The editions of the product that choose the definition file.
struct BasisEditions
{
    bool zov = false;
    bool rxt = false;
    bool plexo = false;
    bool tessary = false;
    bool tqn = false;
};

// The definition file's name for the editions; "Alt" before it for the alternate basis of the
// Plexo edition. Empty when no edition has a file.
CString BasisDefinitionFileName(const BasisEditions& editions, bool alternate);

// Reads one physical line of a definition file, without its line break, into line; a line
// longer than the longest a field list can use is kept only up to that length. False at the
// end of the file.
bool ReadDefinitionLine(std::FILE* file, std::string& line);

// True for a line that holds an entry: its first character is ':'.
bool IsEntryLine(const std::string& line);

// Where each entry of a file goes, from the depths in file order: the index of its parent
// entry, -1 for the top level.
std::vector<int> NestBasisEntries(const std::vector<int>& depths);

// The pictures of an entry in the explorer strip; topLevelLine tells that the line's second
// character is not ':'.
struct BasisEntryImages
{
    int normal = 0;
    int selected = 0;
};
BasisEntryImages ImagesOfBasisEntry(const CBasisEntry& entry, bool topLevelLine);
