// Placing P&ID instruments: on which project component an instrument's loop is written and on
// which of its lines the instrument senses. The lookups follow the stored queries' relations
// (connector, what it ends on, the mapped equipment) and fill the instrument records in place.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <unordered_map>
#include <vector>

class PidRowTable;

struct PidInstrumentRecord
{
    CString uid;
    CString loopNumber;
    CString connector;
    CString endConnection;
    CString equipment;
    CString component;
    CString sensorLocation;
};
using PidInstrumentRecords = std::vector<PidInstrumentRecord>;

// Follows connectors through the rows of query 55, each connector's rows found at once.
class PidConnectorTrace
{
public:
    explicit PidConnectorTrace(const PidRowTable& connectors);
    // The equipment UID the connector leads to; empty when no row settles it or the chain
    // comes back to a connector already followed.
    CString Trace(const CString& connector) const;

private:
    const PidRowTable& m_rows;
    std::unordered_map<std::string, std::vector<int>> m_rowsOfConnector;
};

// Each answers 1 when its query ran, 0 when it is missing or does not open (records unchanged).
int PidGetInstrumentConnections(PidInstrumentRecords& records);
void PidTraceConnectorToEquipment(const CString& connector, CString& answer);
int PidGetEquipmentNames(PidInstrumentRecords& records);
int PidGetSensorLineNumbers(PidInstrumentRecords& records);
void PidGetLineInstruments(PidInstrumentRecords& records);

// The same lookups on rows already read (queries 63, 62, 61 and 68).
void PlaceInstrumentConnections(const PidRowTable& rows, PidInstrumentRecords& records);
void PlaceEquipmentNames(const PidRowTable& rows, PidInstrumentRecords& records);
void PlaceSensorLineNumbers(const PidRowTable& rows, PidInstrumentRecords& records);
void PlaceLineInstruments(const PidRowTable& rows, PidInstrumentRecords& records);
// All five in the order the loop import runs them.
void PlacePidInstruments(PidInstrumentRecords& records);
