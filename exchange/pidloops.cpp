// Instrument loops: members, classification, and the loop entries.
#include "exchange/pidloops.h"

#include "exchange/pidlineentries.h"
#include "exchange/piddatabase.h"
#include "exchange/pidplacement.h"
#include "exchange/pidproject.h"
#include "exchange/pidrowtable.h"

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// Turns instrument and valve rows into loop entries on the project's components.
// ImportInstrumentLoops has the instrument records placed on components, then hands each placed
// record's loop number to PidWriteInstrumentLoop, which gets the entry from PidLoopEntries.
// PidLoopMembers supplies the loop's members, ClassifyLoopMembers folds them one after another
// into a PidLoopValues, and PidLoopSlots turns that into slot pairs. Member order matters, because
// each step starts from the class and letters the members before it left.
constexpr int kInstrumentsQuery = 50;
constexpr int kValvesQuery = 51;
constexpr int kLoopInstrumentsQuery = 60;

// Instrument classes of the estimating model.
constexpr int kNoClass = -1;
constexpr int kLocalClass = 0;
constexpr int kIndicatorClass = 1;
constexpr int kPanelClass = 2;
constexpr int kControllerClass = 3;
constexpr int kAlarmClass = 4;
constexpr int kValveClass = 6;

constexpr const char* kSensorLocationSlot = "CpInstrumentSensorLocation";

bool IsLoopText(const CString& text, std::initializer_list<const char*> choices)
{
    for (const char* choice : choices)
        if (text == choice)
            return true;
    return false;
}

bool IsLoopClass(int value, std::initializer_list<int> choices)
{
    for (int choice : choices)
        if (value == choice)
            return true;
    return false;
}

// The list is the alarm list of CandidateOf without "S": such a member can give the loop the alarm
// class, but does not raise the count behind CpBackOfPanelOption.
bool CountsAsAlarm(const CString& modifier)
{
    return IsLoopText(modifier, {"A", "AH", "AL", "SL", "SH", "SM", "SHH", "SHL", "SLL"});
}

CString MeasuredVariableOf(const CString& given)
{
    if (given == "PD")
        return "DP";
    if (given == "TL")
        return "T";
    if (given == "PL")
        return "P";
    return given;
}

struct Candidate
{
    CString letters;
    int instrumentClass;
};

// Gives the letters and class a member would bring by its function modifier. The loop's present
// class matters just for "IC", which is a panel candidate in a panel loop and a controller
// candidate elsewhere. A modifier without a rule counts as an indicator with "I".
Candidate CandidateOf(const CString& measuredVariable, const CString& modifier, int loopClass)
{
    if (IsLoopText(modifier, {"A", "AH", "AL", "S", "SL", "SH", "SM", "SHH", "SHL", "SLL"}))
        return {measuredVariable == "H" ? "S" : "A", kAlarmClass};
    if (modifier == "I")
        return {"I", kIndicatorClass};
    if (modifier == "IC")
        return {"IC", loopClass == kPanelClass ? kPanelClass : kControllerClass};
    if (IsLoopText(modifier, {"JI", "JR", "CI"}))
        return {modifier, kIndicatorClass};
    if (IsLoopText(modifier, {"R", "RC"}))
        return {modifier, kPanelClass};
    if (IsLoopText(modifier, {"E", "T", "IT"}))
        return {"I", kPanelClass};
    if (modifier == "W")
        return {" ", kLocalClass};
    return {"I", kIndicatorClass};
}

// Decides which candidates may not touch the loop. The class numbers are no ranking: a panel loop
// (2) takes panel candidates alone, while an indicator loop (1) takes panel and indicator. A loop
// with no class yet, or a local one, refuses nothing.
bool Refused(int loopClass, int candidate, const CString& measuredVariable)
{
    switch (loopClass) {
    case kPanelClass:
        return candidate != kPanelClass;
    case kIndicatorClass:
        return !IsLoopClass(candidate, {kPanelClass, kIndicatorClass});
    // Only members measuring "H" can be refused here. "H" with "AH" is an alarm candidate and is
    // refused; "T" with "AH" is let through and turns the valve loop into a panel loop.
    case kValveClass:
        return measuredVariable == "H" && !IsLoopClass(candidate, {kPanelClass, kIndicatorClass, kValveClass});
    case kAlarmClass:
        return !IsLoopClass(candidate, {kPanelClass, kIndicatorClass, kValveClass, kAlarmClass});
    case kControllerClass:
        return !IsLoopClass(candidate, {kPanelClass, kIndicatorClass, kValveClass, kAlarmClass, kControllerClass});
    default:
        return false;
    }
}

CString PanelAction(const PidLoopValues& values)
{
    if (values.panelLetters != "R")
        return values.panelLetters;
    if (values.recorders == 1)
        return "R1";
    return values.recorders == 2 ? "R2" : "R3";
}

} // namespace

bool PidLoopMembers::Read()
{
    // Both queries are read before Add runs, so a failure leaves the members as they were, not
    // half filled.
    PidRowTable valves, instruments;
    if (valves.ReadQuery(kValvesQuery) != PidReadResult::Read ||
        instruments.ReadQuery(kLoopInstrumentsQuery) != PidReadResult::Read)
        return false;
    Add(valves, instruments);
    return true;
}

void PidLoopMembers::Add(const PidRowTable& valves, const PidRowTable& instruments)
{
    // Valves go in first, so ClassifyLoopMembers meets a loop's valves before its instruments and
    // starts from the valve class. Each of several valves becomes a member, but the line number of
    // the last row stands as the loop's location.
    for (int row = 0; row < valves.RowCount(); ++row) {
        const CString& modifier = valves.Text(row, "InstrFuncModifier");
        if (modifier != "BV" && modifier != "V")
            continue;
        const int loop = valves.Int(row, "LoopSequenceNo");
        PidLoopMember valve;
        valve.isValve = true;
        valve.valveCode = modifier == "BV" ? "BAP" : "STD";
        m_members[loop].push_back(valve);
        m_valveLocations[loop] = valves.Int(row, "LineNumber");
    }
    for (int row = 0; row < instruments.RowCount(); ++row) {
        PidLoopMember instrument;
        instrument.measuredVariable = MeasuredVariableOf(instruments.Text(row, "MeasuredVariable"));
        instrument.functionModifier = instruments.Text(row, "InstrFuncModifier");
        m_members[instruments.Int(row, "LoopSequenceNo")].push_back(instrument);
    }
}

const std::vector<PidLoopMember>& PidLoopMembers::Of(int loopNumber) const
{
    static const std::vector<PidLoopMember> kNone;
    const auto found = m_members.find(loopNumber);
    return found == m_members.end() ? kNone : found->second;
}

int PidLoopMembers::ValveLocation(int loopNumber) const
{
    const auto found = m_valveLocations.find(loopNumber);
    return found == m_valveLocations.end() ? -1 : found->second;
}

CvlBulkEntry* PidLoopEntries::FindOrAdd(int loopNumber, const CvlProjectObject& component, bool mayAdd)
{
    if (loopNumber <= 0)
        return nullptr;
    CvlInstallationBulkSet set(kPidInstrumentLoopSet, component, 1);
    if (!set.IsValid())
        return nullptr;
    const CString found = m_index.Find(set, component, loopNumber);
    if (!found.IsEmpty())
        return set.InstantiateEntry(found);
    const CString name("SPPIDL" + std::to_string(loopNumber));
    const CString description("Loop - " + std::to_string(loopNumber));
    // An entry that has the name but was not found by its loop number is neither reused nor
    // doubled; the caller then gets null.
    if (!mayAdd || m_index.HasName(set, component, name) || !set.AddEntry(name))
        return nullptr;
    m_index.Added(component, loopNumber, name);
    std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(name));
    if (!entry || !entry->IsValid())
        return nullptr;
    // The P&ID loop number, so that every later write of the loop finds this entry.
    entry->SetValue("CpInstrumentLoopNumber", DecimalText(loopNumber), 0);
    entry->SetValue("CpInstrumentItemDescription", description, 0);
    entry->Commit();
    return entry.release();
}

// Walks the members in order, carrying class and letters along. A valve followed by an instrument
// "F" with "IC" starts at class 6; "IC" is then a controller candidate, which
// ClassifyInstrumentFunction turns into panel, so the result is class 2 with "IC".
PidLoopValues ClassifyLoopMembers(const std::vector<PidLoopMember>& members, int valveLocation)
{
    PidLoopValues values;
    values.valveLocation = valveLocation;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const PidLoopMember& member = members[i];
        // A further member makes a loop without the valve class a panel loop before it is
        // classified itself, so then just panel candidates can change the letters. "I" followed by
        // "IC" goes from class 1 to 2, and "IC" with rank 5 replaces "I" with rank 2.
        if (i > 0 && values.instrumentClass != kValveClass)
            values.instrumentClass = kPanelClass;
        if (member.isValve) {
            values.controlValveType = member.valveCode;
            if (values.instrumentClass < 0)
                values.instrumentClass = kValveClass;
            continue;
        }
        values.processVariable = member.measuredVariable;
        // "SL" as measured variable puts the loop back to the valve class without letters,
        // whatever came before, and skips the alarm and recorder counts.
        if (member.measuredVariable == "SL") {
            values.panelLetters.Empty();
            values.instrumentClass = kValveClass;
            continue;
        }
        ClassifyInstrumentFunction(member.measuredVariable, member.functionModifier, values.instrumentClass,
                                   values.panelLetters);
        if (CountsAsAlarm(member.functionModifier))
            ++values.alarms;
        if (member.functionModifier == "R")
            ++values.recorders;
    }
    return values;
}

void PidLoopSlots(const PidLoopValues& values, CStrList& names, CStrList& slotValues)
{
    const int cls = values.instrumentClass;
    AddSlotPair(names, slotValues, "CpInstrumentSignalType",
        IsLoopClass(cls, {kAlarmClass, kIndicatorClass, kLocalClass}) ? "" : "ELEC");
    AddSlotPair(names, slotValues, "CpInstrumentLocation", cls == kPanelClass ? "CC" : "LC");
    AddSlotPair(names, slotValues, "CpInstrumentProcessVariable", values.processVariable);
    AddSlotPair(names, slotValues, "CpInstrumentPanelAction", PanelAction(values));
    // The class number itself is stored, so renumbering the class constants would change the
    // meaning of entries already written.
    AddSlotPair(names, slotValues, "CpInstrumentSensorType", DecimalText(cls));
    // Without alarms the pair is left out, so the write does not touch this slot. Two or more
    // alarms give "A2".
    if (values.alarms > 0)
        AddSlotPair(names, slotValues, "CpBackOfPanelOption", values.alarms == 1 ? "A1" : "A2");
    AddSlotPair(names, slotValues, "CpSensorElementType", "");
    AddSlotPair(names, slotValues, "CpControlCenterType", "");
    AddSlotPair(names, slotValues, "CpControlValveType", values.controlValveType);
    AddSlotPair(names, slotValues, "CpBlockBypassOption", "");
    AddSlotPair(names, slotValues, "CpControlValveLocation", values.valveLocation >= 1 ? DecimalText(values.valveLocation) : "");
}

// Class and letters are both read and updated. A refused candidate changes neither, one of the
// loop's own class can only raise the letters, and one of another class replaces both, even when
// its letters rank lower.
void ClassifyInstrumentFunction(const CString& measuredVariable, const CString& functionModifier, int& instrumentClass,
                                CString& panelLetters)
{
    Candidate candidate = CandidateOf(measuredVariable, functionModifier, instrumentClass);
    if (Refused(instrumentClass, candidate.instrumentClass, measuredVariable))
        return;
    if (candidate.instrumentClass == instrumentClass) {
        // Strictly greater, so on equal rank the earlier letters stay: "RC" is not replaced by a
        // later "IC".
        if (InstrumentLetterRank(candidate.letters) > InstrumentLetterRank(panelLetters))
            panelLetters = candidate.letters;
        return;
    }
    // The local class 0 is left out: "W" turns a valve loop local, while other accepted candidates
    // turn it into a panel loop.
    if (instrumentClass == kValveClass && candidate.instrumentClass > 0)
        candidate.instrumentClass = kPanelClass;
    instrumentClass = candidate.instrumentClass;
    panelLetters = candidate.letters;
}

int InstrumentLetterRank(const CString& letters)
{
    if (IsLoopText(letters, {"RC", "IC"}))
        return 5;
    if (letters == "R")
        return 4;
    if (IsLoopText(letters, {"CI", "JI", "JR"}))
        return 3;
    if (IsLoopText(letters, {"A", "S", "I"}))
        return 2;
    return letters == " " ? 1 : 0;
}

CvlBulkEntry* PidFindOrAddLoopEntry(int loopNumber, const CvlProjectObject& component, int mayAdd)
{
    return PidLoopEntries().FindOrAdd(loopNumber, component, mayAdd != 0);
}

int PidWriteInstrumentLoop(int loopNumber, const CvlProjectObject& component, const CStrList& names,
                           const CStrList& values, const PidLoopMembers& members, PidLoopEntries& entries)
{
    if (loopNumber < 1)
        return 0;
    std::unique_ptr<CvlBulkEntry> entry(entries.FindOrAdd(loopNumber, component, true));
    if (!entry)
        return 0;
    // The caller's slots go in first, then the classified ones, and the entry is committed before
    // the component's instrument set, whose commit result is the answer.
    entry->UnLoadAllSlots(names, values);
    CStrList slots, slotValues;
    PidLoopSlots(ClassifyLoopMembers(members.Of(loopNumber), members.ValveLocation(loopNumber)), slots, slotValues);
    for (int i = 0; i < slots.GetCount(); ++i)
        entry->SetValue(slots.GetAt(i), slotValues.GetAt(i), 0);
    entry->Commit();
    return CommitComponentBulkSet(kPidInstrumentBulkSet, component, 0);
}

int PidWriteInstrumentLoop(int loopNumber, const CvlProjectObject& component, const CStrList& names,
                           const CStrList& values)
{
    PidLoopMembers members;
    if (!members.Read())
        return 0;
    PidLoopEntries entries;
    return PidWriteInstrumentLoop(loopNumber, component, names, values, members, entries);
}

int ImportInstrumentLoops()
{
    std::unique_ptr<CvlProject> project = OpenCurrentPidProject();
    if (!project->IsValid() || !PidRoadOpen())
        return 0;
    PidRowTable instruments;
    if (instruments.ReadQuery(kInstrumentsQuery) != PidReadResult::Read)
        return 0;
    PidInstrumentRecords records;
    for (int row = 0; row < instruments.RowCount(); ++row) {
        PidInstrumentRecord record;
        record.uid = instruments.Text(row, "UID");
        record.loopNumber = instruments.Text(row, "LoopSequenceNo");
        records.push_back(record);
    }
    // Has to come before the write loop, which reads the component and sensor location filled in
    // here.
    PlacePidInstruments(records);
    PidLoopMembers members;
    const bool membersRead = members.Read();
    PidWriteScope scope(*project);
    PidComponents components(*project);
    PidLoopEntries entries;
    // Each placed record writes its whole loop again, so a loop with instruments on two components
    // is written to both, and on one component a later record's sensor location follows an earlier
    // one's.
    for (const PidInstrumentRecord& record : records) {
        const CvlProjectObject* component = components.Find(record.component);
        if (!component || !membersRead)
            continue;
        CStrList names, values;
        names.AddTail(kSensorLocationSlot);
        values.AddTail(record.sensorLocation);
        // atoi gives 0 for a text without a leading number, and the call then writes nothing.
        PidWriteInstrumentLoop(std::atoi(record.loopNumber), *component, names, values, members, entries);
    }
    return 1;
}
