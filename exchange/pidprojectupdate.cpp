// The project update from the P&ID mapping. The four line queries are read whole before any
// set is emptied, so a query that cannot be read, or a line row that names no component, leaves
// the project as it was.
#include "exchange/pidprojectupdate.h"

#include "exchange/piddatabase.h"
#include "exchange/pidlineentries.h"
#include "exchange/pidlineservices.h"
#include "exchange/pidloops.h"
#include "exchange/pidproject.h"
#include "exchange/pidqueries.h"
#include "exchange/pidrows.h"
#include "exchange/pidrowtable.h"
#include "platform/ado.h"
#include "platform/msgbox.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Rebuilds the piping lines of the mapped components from the P&ID database.
// PidUpdateProjectFromMapping runs stored action queries before and after a renumbering of the
// mapped lines, then reads four queries into a LineQueries and checks them. After that, inside one
// PidWriteScope, the components' sets are emptied and the lengths, valves and attributes written,
// all through the same PidComponents and PidLineEntries. An Outcome gathers what was written on
// the way and is shown after the import of the instrument loops.
constexpr int kAttributesQuery = 31;
constexpr int kValvesFittingsQuery = 32;
constexpr int kComponentsQuery = 33;
constexpr int kLengthsQuery = 34;
constexpr int kMappingsQuery = 64;
constexpr int kCountQuery = 65;
constexpr int kCountUpdateQuery = 66;
constexpr int kRenumberQuery = 67;

// All four line queries are read for this column; all but the components query are read for
// kLineColumn as well.
constexpr const char* kComponentColumn = "CpParentEquipmentObjName";
constexpr const char* kLineColumn = "CpPipingLineNumber";
constexpr const char* kCustomPipeSpecColumn = "CpCustomPipeSpec";
constexpr const char* kModelSlotPrefix = "__vl__";
// The pairs take the letters A to H. The text of kPidTooManyValveKinds says eight too, so the two
// have to change together.
constexpr int kValveFittingPairs = 8;

// The four line queries of one update, read before anything is changed.
struct LineQueries
{
    // Names the components whose sets are emptied. A row without a name is skipped there, while in
    // the other three tables it stops the update.
    PidRowTable components;
    PidRowTable lengths;
    PidRowTable valves;
    // Without rows here the update stops before it changes the project, even when lengths or
    // valves were found.
    PidRowTable attributes;
};

// What the update wrote and what it could not, said once at its end.
struct Outcome
{
    // Lines by component and number: a line written by several queries counts once.
    std::set<std::pair<std::string, int>> lines;
    std::set<std::string> components;
    std::vector<CString> linesWithTooManyValves;

    void Wrote(const CString& component, int lineNumber, int written)
    {
        if (!written)
            return;
        lines.emplace(component.str(), lineNumber);
        components.insert(component.str());
    }

    void Say() const
    {
        CString message;
        if (lines.empty())
            message = kPidNothingWritten;
        else
            message.Format(kPidLinesWritten,
                           PidCounted(static_cast<int>(lines.size()), kPidPipingLine, kPidPipingLines).c_str(),
                           PidCounted(static_cast<int>(components.size()), "equipment item", "equipment items").c_str());
        if (!linesWithTooManyValves.empty()) {
            CString names;
            for (const CString& line : linesWithTooManyValves)
                names += (names.IsEmpty() ? "" : ", ") + line;
            CString part;
            part.Format(kPidTooManyValveKinds, names.c_str());
            message += CString("\n\n") + kPidUpdateSkippedHeading + "\n" + part;
        }
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
    }
};

// Together with IsTextType this decides what AttributePairs keeps: a column whose type is in
// neither list, such as adDate or adBoolean, gives no slot pair.
bool IsNumericType(int type)
{
    for (int numeric : {adSmallInt, adInteger, adSingle, adDouble, adDecimal, adTinyInt, adUnsignedTinyInt,
                        adUnsignedSmallInt, adUnsignedInt, adBigInt, adUnsignedBigInt, adNumeric})
        if (type == numeric)
            return true;
    return false;
}

bool IsTextType(int type)
{
    for (int text : {adBSTR, adChar, adWChar, adVarChar, adLongVarChar, adVarWChar, adLongVarWChar})
        if (type == text)
            return true;
    return false;
}

// The model keeps an entry's own numbers in its "__vl__" slots: a column of such a name would
// overwrite them.
bool IsModelSlotName(const CString& name)
{
    const std::string& text = name.str();
    // Cuts the name to the length of the prefix and compares without regard to case, so
    // "__VL__Number" is caught too. A name shorter than the prefix stays shorter and cannot match.
    return CString(text.substr(0, std::char_traits<char>::length(kModelSlotPrefix))).CompareNoCase(kModelSlotPrefix) == 0;
}

// Every row of the line queries names its component; one that does not stops the update.
bool EveryRowNamesAComponent(const LineQueries& queries)
{
    for (const PidRowTable* rows : {&queries.lengths, &queries.valves, &queries.attributes})
        for (int row = 0; row < rows->RowCount(); ++row)
            if (rows->Text(row, kComponentColumn).IsEmpty())
                return false;
    return true;
}

bool ReadLineQueries(LineQueries& queries)
{
    const std::pair<int, PidRowTable*> reads[] = {{kComponentsQuery, &queries.components},
                                                  {kLengthsQuery, &queries.lengths},
                                                  {kValvesFittingsQuery, &queries.valves},
                                                  {kAttributesQuery, &queries.attributes}};
    // Stops at the first query that is not read. Tables filled before that are not used, because
    // the caller returns at once.
    for (const auto& [number, rows] : reads)
        if (ReadPidQueryOrSay(number, *rows) != PidReadResult::Read)
            return false;
    return true;
}

// Emptying is a pass of its own, before any writing. If sets were emptied while lines are written,
// a component named again by a later row would lose the lines it had just been given; here a
// component listed twice is merely emptied twice.
void ClearComponents(const PidRowTable& rows, PidComponents& components, PidLineEntries& entries)
{
    for (int row = 0; row < rows.RowCount(); ++row) {
        const CvlProjectObject* component = components.Find(rows.Text(row, kComponentColumn));
        if (!component)
            continue;
        ClearPipingLineSet(component);
        ClearInstrumentLoopSet(component);
        entries.Forget(*component);
    }
}

// Each row writes to one line. Unlike in the attributes, a length or diameter of 0 is written too,
// as "0.000000". A row whose component does not open is skipped and not counted.
void WriteLengths(const PidRowTable& rows, PidComponents& components, PidLineEntries& entries, Outcome& outcome)
{
    for (int row = 0; row < rows.RowCount(); ++row) {
        const CString& name = rows.Text(row, kComponentColumn);
        const CvlProjectObject* component = components.Find(name);
        if (!component)
            continue;
        CStrList names, values;
        AddSlotPair(names, values, "CpPipeLength", RealText(rows.Double(row, "CpPipeLength")));
        AddSlotPair(names, values, "CpPipeDiameter", RealText(rows.Double(row, "CpPipeDiameter")));
        AddSlotPair(names, values, "CpPipingItemDescription", rows.Text(row, "CpPipingItemDescription"));
        const int line = rows.Int(row, kLineColumn);
        outcome.Wrote(name, line, entries.WriteSlots(kPidLineMode, line, *component, names, values));
    }
}

// The valve and fitting rows of one line, gathered into the pairs A to H.
class ValveGroup
{
public:
    // The group is optional so that "none yet" differs from a group with an empty id: the first
    // row starts a group whatever its id is.
    bool Continues(const CString& group) const { return m_group && *m_group == group; }
    void Start(const CString& group, const CString& component, int lineNumber)
    {
        m_group = group;
        m_component = component;
        m_lineNumber = lineNumber;
        m_position = 0;
        m_tooMany = false;
        m_names.RemoveAll();
        m_values.RemoveAll();
    }
    void Add(const CString& type, int count)
    {
        // The first row fills CpValveFittingsAType and CpValveFittingsAQuantity, the eighth the H
        // pair. A ninth only sets the flag, so the first eight stay as they are and Write notes
        // the line for the final message.
        if (m_position >= kValveFittingPairs) {
            m_tooMany = true;
            return;
        }
        const char letter = static_cast<char>('A' + m_position++);
        AddSlotPair(m_names, m_values, (CString("CpValveFittings") + letter + "Type").c_str(), type);
        AddSlotPair(m_names, m_values, (CString("CpValveFittings") + letter + "Quantity").c_str(), DecimalText(count));
    }
    void Write(PidComponents& components, PidLineEntries& entries, Outcome& outcome) const
    {
        // Before the first Start there is nothing to write, which lets WriteValvesAndFittings call
        // this at every change of group, the first included.
        if (!m_group)
            return;
        if (const CvlProjectObject* component = components.Find(m_component))
            outcome.Wrote(m_component, m_lineNumber,
                          entries.WriteSlots(kPidLineMode, m_lineNumber, *component, m_names, m_values));
        if (m_tooMany) {
            CString line;
            line.Format("%s line %d", m_component.c_str(), m_lineNumber);
            outcome.linesWithTooManyValves.push_back(line);
        }
    }

private:
    std::optional<CString> m_group;
    CString m_component;
    int m_lineNumber = 0;
    int m_position = 0;
    bool m_tooMany = false;
    CStrList m_names;
    CStrList m_values;
};

// Gathers neighbouring rows with the same PlexoLineNumberID, so the rows of a line have to come
// together. With the ids 7, 7, 9 the third row writes group 7 with the pairs A and B, then starts
// group 9.
void WriteValvesAndFittings(const PidRowTable& rows, PidComponents& components, PidLineEntries& entries,
                            Outcome& outcome)
{
    ValveGroup group;
    for (int row = 0; row < rows.RowCount(); ++row) {
        const CString& name = rows.Text(row, kComponentColumn);
        const CString& id = rows.Text(row, "PlexoLineNumberID");
        if (!group.Continues(id)) {
            group.Write(components, entries, outcome);
            // The component and the line number come from the group's first row; the rows after it
            // add only a type and a count.
            group.Start(id, name, rows.Int(row, kLineColumn));
        }
        group.Add(rows.Text(row, "CpValveFittingsType"), rows.Int(row, "CpValveFittingsNumber"));
    }
    // No change of id follows the last group, so without this call it would not be written.
    group.Write(components, entries, outcome);
}

// The custom pipe specifications the update has made sure of, each once.
using EnsuredSpecifications = std::unordered_set<std::string>;

// The slot pairs of one row of the attribute query: every column but the last.
void AttributePairs(const PidRowTable& rows, int row, const CvlProject& project, EnsuredSpecifications& ensured,
                    CStrList& names, CStrList& values)
{
    for (int column = 0; column + 1 < rows.ColumnCount(); ++column) {
        const CString& value = rows.Text(row, column);
        if (rows.IsNull(row, column) || value.IsEmpty())
            continue;
        const CString& name = rows.ColumnName(column);
        if (IsModelSlotName(name))
            continue;
        const int type = rows.ColumnType(column);
        if (IsNumericType(type)) {
            const double number = rows.Double(row, column);
            // Zero and negative numbers are left out: 0 gives no pair, 2.5 gives "2.500000".
            if (number > 0)
                AddSlotPair(names, values, name, RealText(number));
        } else if (IsTextType(type)) {
            // The insertion succeeds only for a value not met before in this update, so ten rows
            // with one specification make one call. The specification is ensured before the pair
            // that names it is added.
            if (name == kCustomPipeSpecColumn && ensured.insert(value.str()).second)
                EnsureCustomPipeSpec(&project, value);
            AddSlotPair(names, values, name, value);
        }
    }
}

void WriteAttributes(const PidRowTable& rows, const CvlProject& project, PidComponents& components,
                     PidLineEntries& entries, Outcome& outcome)
{
    // Kept outside the loop so that it remembers specifications across rows.
    EnsuredSpecifications ensured;
    for (int row = 0; row < rows.RowCount(); ++row) {
        CStrList names, values;
        AttributePairs(rows, row, project, ensured, names, values);
        const CString& name = rows.Text(row, kComponentColumn);
        const int line = rows.Int(row, kLineColumn);
        // A row may have given no pairs at all. WriteSlots is still called, with empty lists, and
        // its result decides whether the line counts.
        if (const CvlProjectObject* component = components.Find(name))
            outcome.Wrote(name, line, entries.WriteSlots(kPidLineMode, line, *component, names, values));
    }
}

int ClearBulkSet(int classId, const CvlProjectObject* component)
{
    // A null or invalid component, or a set that does not open, answers 0 and nothing is deleted.
    // During the update the commit below falls inside the PidWriteScope, so the bulk file is not
    // written once per component.
    if (!component || !component->IsValid())
        return 0;
    CvlInstallationBulkSet set(classId, *component, 1);
    if (!set.IsValid())
        return 0;
    set.DeleteAllEntries();
    set.Commit();
    return 1;
}

// The query's text; empty when it cannot be had, which then runs nothing.
CString LookedUp(int number)
{
    CString text;
    LookupPidQuery(PidQueryLookupStatement(number), text);
    return text;
}

// The renumbering's statements as one transaction on the shared connection, so the file is
// written once and not once per statement.
class RenumberTransaction
{
public:
    // Held only when the shared connection is open and the transaction begins. Over the proxy
    // nothing is held, and the statements run without a transaction from here.
    RenumberTransaction() : m_held(PidAdoOpen() && PidDatabase->BeginTransaction()) {}
    ~RenumberTransaction()
    {
        // Commits whatever the single statements answered. The connection is tested again because
        // it may have been closed since the start.
        if (m_held && PidAdoOpen())
            PidDatabase->CommitTransaction();
    }
    RenumberTransaction(const RenumberTransaction&) = delete;
    RenumberTransaction& operator=(const RenumberTransaction&) = delete;

private:
    bool m_held;
};

} // namespace

CString PidCounted(int count, const char* one, const char* many)
{
    CString text;
    text.Format("%d %s", count, count == 1 ? one : many);
    return text;
}

int ClearPipingLineSet(const CvlProjectObject* component)
{
    return ClearBulkSet(kPidPipingLineSet, component);
}

int ClearInstrumentLoopSet(const CvlProjectObject* component)
{
    return ClearBulkSet(kPidInstrumentLoopSet, component);
}

// The three statement texts are looked up once, ahead of the loop, so ten mappings still cost
// three lookups. When the mappings cannot be read it simply returns, and the update goes on with
// its next action queries.
void PidRenumberMappedLines()
{
    PidRowTable mappings;
    if (ReadPidQueryOrSay(kMappingsQuery, mappings) != PidReadResult::Read)
        return;
    const CString countUpdateText = LookedUp(kCountUpdateQuery);
    const CString countText = LookedUp(kCountQuery);
    const CString renumberText = LookedUp(kRenumberQuery);
    RenumberTransaction transaction;
    for (int row = 0; row < mappings.RowCount(); ++row) {
        const int reference = mappings.Int(row, "PlexoEquipmentInternalReferenceNumber");
        const int mapping = mappings.Int(row, "SPPIDLinePlexoEquipmentMappingID");
        // The count query below takes no insert. The reference reaches only this statement, which
        // therefore has to run before the count is read.
        ExecutePidActionQuery(countUpdateText, {PidInsertValue::Number(reference)});
        // Starts at 0 for each mapping, so a count that does not open or has no row gives 0 and
        // not the number of the mapping before. Of several rows the last value read is used.
        int newCount = 0;
        PidRows count;
        if (count.Open(countText))
            for (; !count.IsEOF(); count.MoveNext())
                count.GetInt("NewCount", newCount);
        // The order of the inserts matters: first the new number, then the mapping that gets it.
        ExecutePidActionQuery(renumberText, {PidInsertValue::Number(newCount), PidInsertValue::Number(mapping)});
    }
}

// The action queries and the renumbering work on the P&ID database before the four line queries
// are read. A later return of 0 leaves the project as it was, but that database may already have
// changed.
int PidUpdateProjectFromMapping()
{
    std::unique_ptr<CvlProject> project = OpenCurrentPidProject();
    if (!project->IsValid() || !PidRoadOpen())
        return 0;
    RunPidActionQueriesFirst();
    PidRenumberMappedLines();
    RunPidActionQueriesSecond();
    LineQueries queries;
    if (!ReadLineQueries(queries))
        return 0;
    if (!EveryRowNamesAComponent(queries))
        return 0;
    // No component to rebuild, or no line to write: the estimator is told why nothing changed.
    if (queries.components.RowCount() == 0 || queries.attributes.RowCount() == 0) {
        AfxMessageBox(kPidNothingMapped, MB_OK);
        return 0;
    }
    // Stands outside the block because it is shown after the write scope has ended and the loops
    // are imported.
    Outcome outcome;
    {
        // Declared first and so destroyed last: the entries and components are gone before its
        // destructor flushes the commits to the bulk file.
        PidWriteScope scope(*project);
        PidComponents components(*project);
        PidLineEntries entries;
        ClearComponents(queries.components, components, entries);
        WriteLengths(queries.lengths, components, entries, outcome);
        WriteValvesAndFittings(queries.valves, components, entries, outcome);
        WriteAttributes(queries.attributes, *project, components, entries, outcome);
    }
    ImportInstrumentLoops();
    outcome.Say();
    return 1;
}
