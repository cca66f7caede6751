// Where the entries of the components' installation bulk sets of one class are, by the number
// each entry holds in a slot (a line number, a loop number): read once per component, so a pass
// finds an entry without opening every entry again for each row.
#pragma once

#include "imports/project_model/bulk.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

class CvlProjectObject;

// The bulk sets the P&ID passes write: piping lines "VPID%d", instrument loops "SPPIDL%d", and
// the sets committed after them.
constexpr int kPidPipingLineSet = 7135;
constexpr int kPidInstrumentLoopSet = 7175;
constexpr int kPidPipingBulkSet = 7315;
constexpr int kPidInstrumentBulkSet = 7335;

class PidBulkIndex
{
public:
    PidBulkIndex(int setClass, const char* numberSlot) : m_setClass(setClass), m_numberSlot(numberSlot) {}

    int SetClass() const { return m_setClass; }
    // The first entry in set order whose slot holds the number; empty when none does.
    CString Find(const CvlInstallationBulkSet& set, const CvlProjectObject& component, int number);
    // Whether the set has an entry of that name.
    bool HasName(const CvlInstallationBulkSet& set, const CvlProjectObject& component, const CString& name);
    // An entry added by the pass with its number.
    void Added(const CvlProjectObject& component, int number, const CString& name);
    // The component's set changed otherwise: it is read again when next needed.
    void Forget(const CvlProjectObject& component);

private:
    struct Entries
    {
        std::unordered_map<int, CString> byNumber;
        std::unordered_set<std::string> names;
    };
    Entries& Read(const CvlInstallationBulkSet& set, const CvlProjectObject& component);

    int m_setClass;
    const char* m_numberSlot;
    std::unordered_map<std::string, Entries> m_components;
};
