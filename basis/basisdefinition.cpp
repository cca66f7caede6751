/*
 * Chooses a definition file by edition, reads such a file line by line, and works out from the
 * entries' depths and flags where each belongs in the tree and which pictures it gets. The
 * functions keep no state between calls. Nesting needs the depths of the whole file at once and in
 * file order, because a parent is found among the entries before its child.
 */
#include "basis/basisdefinition.h"

namespace {

constexpr char kEntryMark = ':';
constexpr const char* kAlternatePrefix = "Alt";
// Eight fields at their widths and their separators fit in this; the rest of a longer line is
// read past so that it never comes back as a line of its own.
constexpr size_t kLongestUsefulLine = 32 + 127 + 31 + 63 + 127 + 127 + 259 + 127 + 127 + 8;

// Pictures of the explorer strip.
constexpr BasisEntryImages kEditableImages{19, 20};
constexpr BasisEntryImages kEditableWithOperationsImages{21, 22};
constexpr BasisEntryImages kNestedImages{15, 16};
constexpr BasisEntryImages kNestedWithOperationsImages{17, 18};
// The top level shows the same picture whether selected or not.
constexpr BasisEntryImages kTopLevelImages{2, 2};

} // namespace

CString BasisDefinitionFileName(const BasisEditions& editions, bool alternate)
{
    CString name;
    // The order of the tests settles combinations: plexo with zov but without tqn gives
    // "BasisZY.txt", while zov alone falls through to "BasisTessary.txt".
    if (editions.plexo && editions.tqn)
        name = editions.zov ? "BasisWZY.txt" : "BasisWY.txt";
    else if (editions.plexo)
        name = editions.zov ? "BasisZY.txt" : "BasisPlexo.txt";
    else if (editions.tessary || editions.zov)
        name = "BasisTessary.txt";
    else if (editions.rxt)
        name = "BasisRXT.txt";
    if (editions.plexo && alternate)
        name = CString(kAlternatePrefix) + name;
    return name;
}

bool ReadDefinitionLine(std::FILE* file, std::string& line)
{
    line.clear();
    if (!file)
        return false;
    int ch = 0;
    // Tells an empty line from the end of the file: a lone '\n' gives an empty line and true, and
    // a last line without a break still counts.
    bool any = false;
    while ((ch = std::fgetc(file)) != EOF) {
        any = true;
        if (ch == '\n')
            break;
        if (line.size() < kLongestUsefulLine)
            line.push_back(static_cast<char>(ch));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

bool IsEntryLine(const std::string& line)
{
    return !line.empty() && line.front() == kEntryMark;
}

// Depths 1, 2, 3, 3, 2, 1 give the parents -1, 0, 1, 1, 0, -1. An entry as deep as the one before
// keeps the same parent.
std::vector<int> NestBasisEntries(const std::vector<int>& depths)
{
    std::vector<int> parents(depths.size(), -1);
    int previousDepth = 1;
    int lastEntry = -1;
    int currentParent = -1;
    for (size_t index = 0; index < depths.size(); ++index) {
        const int depth = depths[index];
        if (depth <= 1) {
            currentParent = -1;
        } else if (depth > previousDepth) {
            // A first entry deeper than 1 finds lastEntry still at -1 and so goes to the top
            // level.
            currentParent = lastEntry;
        } else if (depth < previousDepth) {
            // Climb until an ancestor is shallower than the new entry or none is left.
            while (previousDepth >= depth && currentParent >= 0) {
                currentParent = parents[static_cast<size_t>(currentParent)];
                previousDepth = currentParent >= 0 ? depths[static_cast<size_t>(currentParent)] : 0;
            }
        }
        parents[index] = currentParent;
        lastEntry = static_cast<int>(index);
        previousDepth = depth;
    }
    return parents;
}

BasisEntryImages ImagesOfBasisEntry(const CBasisEntry& entry, bool topLevelLine)
{
    const bool operations = entry.HasOperations();
    // Being editable outranks the level: topLevelLine matters only for the other entries.
    if (entry.IsEditable())
        return operations ? kEditableWithOperationsImages : kEditableImages;
    if (!topLevelLine)
        return operations ? kNestedWithOperationsImages : kNestedImages;
    return kTopLevelImages;
}
