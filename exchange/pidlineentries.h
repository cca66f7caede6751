// The piping-line entries "VPID%d" of components (set 7135): found by their line number or
// added, and written with slot pairs. A pass keeps one PidLineEntries so each component's
// entries are read once, whatever the number of rows that write into them.
#pragma once

#include "exchange/pidbulkindex.h"
#include "imports/list/strlist.h"

class CvlProjectObject;

constexpr int kPidLineMode = 1;         // the project update and the pipe lengths
constexpr int kPidConnectionMode = 2;   // line interconnection
constexpr int kPidStreamMode = 3;       // streams to lines

class PidLineEntries
{
public:
    // The entry with the line number, or "VPID%d" added for it (with CpPipingVolumetricModel
    // "C" in modes 2 and 3); null when the set does not open, the line number is 0 or less, or
    // "VPID%d" holds another number. The caller deletes the entry.
    CvlBulkEntry* FindOrAdd(int mode, int lineNumber, const CvlProjectObject& component);
    // The pairs written into the line's entry, then the component's set 7315 committed; 1 when
    // that commit was made.
    int WriteSlots(int mode, int lineNumber, const CvlProjectObject& component, const CStrList& names,
                   const CStrList& values);
    // The component's set was emptied or renumbered: its entries are read again when needed.
    void Forget(const CvlProjectObject& component) { m_index.Forget(component); }

private:
    PidBulkIndex m_index{kPidPipingLineSet, "CpPipingLineNumber"};
};

CvlBulkEntry* FindOrAddPidLineEntry(int mode, int lineNumber, const CvlProjectObject& component);
int WritePidLineSlots(int mode, int lineNumber, const CvlProjectObject& component, const CStrList& names,
                      const CStrList& values);
// Commits the component's bulk set of a class (made when missing with create); 1 when committed.
int CommitComponentBulkSet(int classId, const CvlProjectObject& component, int create);
