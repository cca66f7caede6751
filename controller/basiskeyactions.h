// The basis keys and what opens for each: the key table of the project basis's editors, by the
// editions that serve each group of keys, and the specification codes the standard-basis
// document edits them by.
#pragma once

#include "platform/cstring.h"

enum class BasisAction
{
    None,               // no editor for the key in these editions
    ProjectProperties,  // the project properties dialog
    Remarks,            // the remarks editor
    Spec,               // the specification table of the code
    SizingSelection,    // the sizing-selection editor of the code
    Tree,               // a basis tree document by its file name
    Currency,           // the currency table, only while no specification grid is open
    SimulatorType,
    SimulatorFile,
    UnitsOfMeasure,
    ComponentMap,
    Streams,
};

struct BasisKeyEditions
{
    bool zov = false;
    bool rxt = false;
    bool brindle = false;
    bool plexo = false;
    bool tqn = false;
};

struct BasisKeyAction
{
    const char* key = nullptr;
    BasisAction action = BasisAction::None;
    int code = 0;
    const char* treeFile = nullptr;
    // The group of keys that served it, in the order they are tried; -1 for none.
    int group = -1;
};

// The group of the Plexo edition's own keys: in that edition every key the groups before it
// leave becomes the current basis-tree key.
constexpr int kPlexoKeyGroup = 4;

// What opens for the key (compared without case) in the editions; the key's own text is not
// kept. None for a null key or a key no edition given serves.
BasisKeyAction FindBasisKeyAction(const char* key, const BasisKeyEditions& editions);
// The code of a key as the standard-basis document edits it, whatever the editions; 0 for a null
// key or a key without a table of its own.
int BasisSpecCodeOf(const char* key);
// The project-information slot that holds the key's specification file ("COA File" ...);
// null for a key without one.
const char* BasisFileLabelOf(const char* key);
// The question asked before a new standard basis replaces the current one, from the
// comparison's seven flags (1 to 4 mark conflicting contractor scope, process control, power
// distribution and panel boards); conflicts tells whether it names any.
CString StandardBasisQuestion(const int flags[7], bool& conflicts);
