// The instrument placement lookups. Each query is read once and indexed by the key its lookup
// searches, taking the first row in row order as a scan from the top would.
#include "exchange/pidplacement.h"

#include "exchange/pidrowtable.h"

#include <cstdio>
#include <unordered_set>

namespace {

// Fills instrument records step by step from stored query rows. PlacePidInstruments runs the
// steps: connections give a connector, an end or an equipment UID, the connector trace supplies
// missing equipment, and the remaining lookups turn this into a component and a line. Later steps
// read or overwrite what earlier ones left in the records, so their order matters. The PidGet
// functions read a query and pass its rows to the matching Place function.
constexpr int kInstrumentConnectionsQuery = 63;
constexpr int kConnectorsQuery = 55;
constexpr int kEquipmentNamesQuery = 62;
constexpr int kSensorLinesQuery = 61;
constexpr int kLineInstrumentsQuery = 68;

constexpr const char* kNozzle = "NOZ";
const char* const kNotFollowed[] = {"@EE425", "@EE40D", "@EE40F"};
const char* const kFollowed[] = {"@EE68*", "@EE68%"};
const char* const kMayCarryEquipment[] = {"@EE69*", "@EE69%"};
constexpr const char* kNoSensorLine = "0";

// Whole texts are compared, so the * and % in the lists are ordinary characters and not wildcards.
template <std::size_t N>
bool IsEndType(const CString& text, const char* const (&choices)[N])
{
    for (const char* choice : choices)
        if (text == choice)
            return true;
    return false;
}

// The first record of each UID.
std::unordered_map<std::string, std::size_t> FirstRecordByUid(const PidInstrumentRecords& records)
{
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < records.size(); ++i)
        first.emplace(records[i].uid.str(), i);
    return first;
}

bool ReadForLookup(int number, PidRowTable& rows)
{
    return rows.ReadQuery(number) == PidReadResult::Read;
}

// The zero character keeps the parts apart: "AB" with "C" and "A" with "BC" would otherwise give
// the same key.
std::string SensorLineKey(const CString& connector, const CString& component)
{
    return connector.str() + '\0' + component.str();
}

} // namespace

// Keeps a reference to the rows, so the table has to outlive the trace.
PidConnectorTrace::PidConnectorTrace(const PidRowTable& connectors)
    : m_rows(connectors), m_rowsOfConnector(connectors.RowsByText("PIDPipingConnectorUID"))
{
}

CString PidConnectorTrace::Trace(const CString& connector) const
{
    std::unordered_set<std::string> followed;
    CString current = connector;
    // insert reports false for a connector seen before, which ends a circle: C1 to C2 and back to
    // C1 leaves the loop and reaches the message below.
    while (followed.insert(current.str()).second) {
        const auto rows = m_rowsOfConnector.find(current.str());
        if (rows == m_rowsOfConnector.end())
            return CString();
        bool next = false;
        // The first row that settles anything wins, and the rows after it are not tried, even if
        // the connector it leads to ends nowhere.
        for (int row : rows->second) {
            const CString& type = m_rows.Text(row, "EndConnectionType");
            const CString& equipment = m_rows.Text(row, "EqUID");
            const CString& end = m_rows.Text(row, "EndConnectionUID");
            if (type == kNozzle)
                return equipment;
            if (IsEndType(type, kMayCarryEquipment) && !equipment.IsEmpty())
                return equipment;
            if (end.IsEmpty())
                continue;
            // An end of another type is not a connector to follow, so its UID is the answer
            // itself. This also holds for the kMayCarryEquipment types when they name no
            // equipment.
            if (!IsEndType(type, kFollowed))
                return end;
            current = end;
            next = true;
            break;
        }
        if (!next)
            return CString();
    }
    std::fprintf(stderr, "P&ID placement: the connectors from %s lead back to %s; no equipment found.\n",
                 connector.c_str(), current.c_str());
    return CString();
}

void PlaceInstrumentConnections(const PidRowTable& rows, PidInstrumentRecords& records)
{
    const auto first = FirstRecordByUid(records);
    for (int row = 0; row < rows.RowCount(); ++row) {
        const auto found = first.find(rows.Text(row, "LUID").str());
        if (found == first.end())
            continue;
        PidInstrumentRecord& record = records[found->second];
        record.connector = rows.Text(row, "PIDPipingConnectorUID");
        const CString& type = rows.Text(row, "EndConnectionType");
        if (IsEndType(type, kNotFollowed)) {
            // With no end connection, PlaceSensorLineNumbers later gives an instrument that has no
            // location yet the line "0".
            record.endConnection.Empty();
        } else if (type == kNozzle) {
            record.endConnection.Empty();
            // A nozzle names its equipment directly, and a record with equipment is not traced by
            // PlacePidInstruments.
            record.equipment = rows.Text(row, "EquipmentUID");
        } else {
            record.endConnection = rows.Text(row, "EndConnectionUID");
        }
    }
}

void PlaceEquipmentNames(const PidRowTable& rows, PidInstrumentRecords& records)
{
    const auto first = rows.FirstRowByText("SPPIDEquipmentUID");
    for (PidInstrumentRecord& record : records) {
        if (!record.component.IsEmpty() || record.equipment.IsEmpty())
            continue;
        if (const auto found = first.find(record.equipment.str()); found != first.end())
            record.component = rows.Text(found->second, "ObjectName");
    }
}

// Needs the component names already filled in, as the component is half of the key. A record with
// an end connection but no matching row keeps its location empty.
void PlaceSensorLineNumbers(const PidRowTable& rows, PidInstrumentRecords& records)
{
    std::unordered_map<std::string, int> first;
    for (int row = 0; row < rows.RowCount(); ++row)
        first.emplace(SensorLineKey(rows.Text(row, "PIDPipingConnectorUID"), rows.Text(row, "ObjectName")), row);
    for (PidInstrumentRecord& record : records) {
        if (!record.sensorLocation.IsEmpty())
            continue;
        if (record.endConnection.IsEmpty()) {
            record.sensorLocation = kNoSensorLine;
            continue;
        }
        if (const auto found = first.find(SensorLineKey(record.endConnection, record.component)); found != first.end())
            record.sensorLocation = rows.Text(found->second, "LineNumber");
    }
}

// Overwrites component and line whatever the earlier steps found, so a row naming the instrument
// itself has the last word and this step has to run last.
void PlaceLineInstruments(const PidRowTable& rows, PidInstrumentRecords& records)
{
    const auto first = rows.FirstRowByText("LUID");
    for (PidInstrumentRecord& record : records) {
        if (const auto found = first.find(record.uid.str()); found != first.end()) {
            record.sensorLocation = rows.Text(found->second, "LineNumber");
            record.component = rows.Text(found->second, "ObjectName");
        }
    }
}

int PidGetInstrumentConnections(PidInstrumentRecords& records)
{
    PidRowTable rows;
    if (!ReadForLookup(kInstrumentConnectionsQuery, rows))
        return 0;
    PlaceInstrumentConnections(rows, records);
    return 1;
}

void PidTraceConnectorToEquipment(const CString& connector, CString& answer)
{
    PidRowTable rows;
    // Emptied first so that an unread query gives an empty answer; connector and answer therefore
    // have to be separate objects.
    answer.Empty();
    if (ReadForLookup(kConnectorsQuery, rows))
        answer = PidConnectorTrace(rows).Trace(connector);
}

int PidGetEquipmentNames(PidInstrumentRecords& records)
{
    PidRowTable rows;
    if (!ReadForLookup(kEquipmentNamesQuery, rows))
        return 0;
    PlaceEquipmentNames(rows, records);
    return 1;
}

int PidGetSensorLineNumbers(PidInstrumentRecords& records)
{
    PidRowTable rows;
    if (!ReadForLookup(kSensorLinesQuery, rows))
        return 0;
    PlaceSensorLineNumbers(rows, records);
    return 1;
}

void PidGetLineInstruments(PidInstrumentRecords& records)
{
    PidRowTable rows;
    if (ReadForLookup(kLineInstrumentsQuery, rows))
        PlaceLineInstruments(rows, records);
}

// The steps' answers are not checked: a query that cannot be read leaves its fields as they are,
// and the next step goes on.
void PlacePidInstruments(PidInstrumentRecords& records)
{
    PidGetInstrumentConnections(records);
    PidRowTable connectors;
    if (ReadForLookup(kConnectorsQuery, connectors)) {
        const PidConnectorTrace trace(connectors);
        for (PidInstrumentRecord& record : records)
            if (record.equipment.IsEmpty() && !record.connector.IsEmpty())
                record.equipment = trace.Trace(record.connector);
    }
    PidGetEquipmentNames(records);
    PidGetSensorLineNumbers(records);
    PidGetLineInstruments(records);
}
