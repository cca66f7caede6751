// The P&ID's instrument loops written as instrument-loop entries "SPPIDL%d" (set 7175) of the
// components their instruments are placed on, classified from the members' function letters.
#pragma once

#include "exchange/pidbulkindex.h"
#include "imports/list/strlist.h"

#include <unordered_map>
#include <vector>

class CvlProjectObject;
class PidRowTable;

// A valve ("BAP" or "STD" code) or an instrument (measured variable and function modifier).
struct PidLoopMember
{
    bool isValve = false;
    CString valveCode;
    CString measuredVariable;
    CString functionModifier;
};

// The members of every loop (valves of query 51, then instruments of query 60) and the valve
// location each loop's valves give, by loop number.
class PidLoopMembers
{
public:
    // False when either query is missing or does not open.
    bool Read();
    void Add(const PidRowTable& valves, const PidRowTable& instruments);
    const std::vector<PidLoopMember>& Of(int loopNumber) const;
    int ValveLocation(int loopNumber) const;

private:
    std::unordered_map<int, std::vector<PidLoopMember>> m_members;
    std::unordered_map<int, int> m_valveLocations;
};

// The loop entries of the components one import writes, found by their loop number.
class PidLoopEntries
{
public:
    // The entry of the loop, added when allowed and missing; null otherwise. The caller deletes it.
    CvlBulkEntry* FindOrAdd(int loopNumber, const CvlProjectObject& component, bool mayAdd);
    void Forget(const CvlProjectObject& component) { m_index.Forget(component); }

private:
    PidBulkIndex m_index{kPidInstrumentLoopSet, "CpInstrumentLoopNumber"};
};

// The loop's working values after its members were walked.
struct PidLoopValues
{
    int instrumentClass = -1;
    CString panelLetters;
    CString processVariable;
    CString controlValveType;
    int valveLocation = -1;
    int alarms = 0;
    int recorders = 0;
};
PidLoopValues ClassifyLoopMembers(const std::vector<PidLoopMember>& members, int valveLocation);
// The slot pairs of a loop entry, in the order they are written.
void PidLoopSlots(const PidLoopValues& values, CStrList& names, CStrList& slotValues);

int ImportInstrumentLoops();
// Writes one loop into the component's set; 1 when written and the set 7335 committed.
int PidWriteInstrumentLoop(int loopNumber, const CvlProjectObject& component, const CStrList& names,
                           const CStrList& values);
int PidWriteInstrumentLoop(int loopNumber, const CvlProjectObject& component, const CStrList& names,
                           const CStrList& values, const PidLoopMembers& members, PidLoopEntries& entries);
CvlBulkEntry* PidFindOrAddLoopEntry(int loopNumber, const CvlProjectObject& component, int mayAdd);
void ClassifyInstrumentFunction(const CString& measuredVariable, const CString& functionModifier, int& instrumentClass,
                                CString& panelLetters);
int InstrumentLetterRank(const CString& letters);
