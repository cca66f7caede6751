// The sample P&ID database: a small plant drawn for the sample project. Its equipment carries
// the project's user tags, so Auto Map finds them; one instrument sits at the end of a chain of
// connectors ("@EE68*", "@EE68%") that ends on a nozzle; the loops cover the instrument classes
// of the loop import (indicator, controller with a control valve, alarm with a recorder on a
// line, a block valve alone).
#include "tools/make_pid_template/pidgenerator.h"

#include "tools/make_pid_template/samplerows.h"
#include "tools/make_pid_template/sqlitefile.h"

namespace pidgen {

namespace {

using Row = std::vector<Value>;
Value T(const char* text) { return Value::Text(text); }
Value N(std::int64_t number) { return Value::Number(number); }
Value D(double number) { return Value::Decimal(number); }

const std::vector<std::pair<const char*, std::vector<Row>>> kPidRows = {
    {"PIDEquipment",
     {{T("EQ-V101"), T("FEED DRUM"), T("Feed drum V-101"), T("Vessel")},
      {T("EQ-P101"), T("FEED PUMP"), T("Feed pump P-101"), T("Pump")},
      {T("EQ-E101"), T("FEED HEATER"), T("Feed heater E-101"), T("Exchanger")},
      {T("EQ-T101"), T("STRIPPER"), T("Stripper T-101"), T("Column")},
      {T("EQ-C101"), T("AIR COMPRESSOR"), T("Air compressor C-101"), T("Compressor")}}},
    {"PIDLine",
     {{T("L-1001"), T("4\"-P-1001-CS150"), T("Drum to pump"), T("EQ-V101"), D(4.0), D(35.0), T("CS150"), D(0.0)},
      {T("L-1002"), T("3\"-P-1002-CS300"), T("Pump to heater"), T("EQ-P101"), D(3.0), D(48.5), T("CS300"), D(1.5)},
      {T("L-1003"), T("3\"-P-1003-CS300"), T("Heater to drum"), T("EQ-E101"), D(3.0), D(60.0), T("CS300"), D(2.0)},
      {T("L-1004"), T("2\"-P-1004-CS150"), T("Stripper bottoms"), T("EQ-T101"), D(2.0), D(22.0), T("CS150"), D(0.0)},
      {T("L-1005"), T("6\"-A-1005-CS150"), T("Air suction"), T("EQ-C101"), D(6.0), D(12.0), T("CS150"), D(0.0)}}},
    {"PIDPipingConnector",
     {{T("PC-01"), T("L-1001"), T(""), T("NOZ"), T("EQ-V101")},
      {T("PC-02"), T("L-1002"), T("PC-03"), T("@EE68*"), T("")},
      {T("PC-03"), T("L-1002"), T("PC-04"), T("@EE68%"), T("")},
      {T("PC-04"), T("L-1002"), T(""), T("NOZ"), T("EQ-E101")},
      {T("PC-05"), T("L-1003"), T(""), T("@EE425"), T("")},
      {T("PC-06"), T("L-1004"), T("FT-1004"), T("@EE690"), T("")}}},
    {"PIDValveFitting",
     {{T("VF-01"), T("L-1001"), T("GATE")},
      {T("VF-02"), T("L-1001"), T("GATE")},
      {T("VF-03"), T("L-1001"), T("CHECK")},
      {T("VF-04"), T("L-1002"), T("GLOBE")}}},
    {"PIDInstrumentLoop",
     {{T("LP-100"), T("LI-100"), N(100)},
      {T("LP-101"), T("FIC-101"), N(101)},
      {T("LP-102"), T("PDAH-102"), N(102)},
      {T("LP-103"), T("HV-103"), N(103)}}},
    {"PIDInstrument",
     {{T("I-100"), T("LP-100"), T("L"), T("I"), T("PC-01"), T("")},
      {T("I-101"), T("LP-101"), T("F"), T("IC"), T("PC-02"), T("")},
      {T("I-101V"), T("LP-101"), T("F"), T("V"), T(""), T("L-1002")},
      {T("I-102"), T("LP-102"), T("PD"), T("AH"), T("PC-05"), T("")},
      {T("I-102R"), T("LP-102"), T("P"), T("R"), T(""), T("L-1003")},
      {T("I-103"), T("LP-103"), T("H"), T("BV"), T(""), T("L-1004")}}},
    // The project's piping lines as the preparation writes them once the sample's components
    // have these lines: equipment internal number, line number, description, diameter and length.
    {"PlexoPipingLine",
     {{N(1), N(3), N(1), T("Drum outlet"), D(4.0), D(20.0)},
      {N(2), N(3), N(2), T("Drum inlet"), D(3.0), D(10.0)},
      {N(3), N(4), N(1), T("Pump suction"), D(4.0), D(15.0)},
      {N(4), N(4), N(2), T("Pump discharge"), D(3.0), D(30.0)},
      {N(5), N(5), N(1), T("Heater inlet"), D(3.0), D(25.0)},
      {N(6), N(5), N(2), T("Heater outlet"), D(3.0), D(25.0)},
      {N(7), N(6), N(1), T("Stripper feed"), D(3.0), D(40.0)},
      {N(8), N(7), N(1), T("Air suction"), D(6.0), D(12.0)}}},
};

} // namespace

bool WritePidSample(const std::string& path, std::string* error)
{
    if (!WritePidTemplate(path, error))
        return false;
    SqliteFile file;
    bool written = file.Create(path, error) && file.Run("BEGIN", error);
    for (const auto& [table, rows] : kPidRows)
        for (const Row& row : rows)
            written = written && file.Insert(table, row, error);
    for (const SampleEquipmentRow& row : SampleEquipmentRows())
        written = written && file.Insert("PlexoEquipment",
                                         {N(row.index), N(row.referenceNumber), T(row.description), T(row.userTag),
                                          T(row.appTypeSymbol), T(row.itemType), T(row.objectName), T(row.units),
                                          T(row.units)},
                                         error);
    for (const SampleStreamRow& row : SampleStreamRows())
        written = written && file.Insert("PlexoStreams", {N(row.id), T(row.name), T(row.composite)}, error);
    return written && file.Run("COMMIT", error) && file.Close(error);
}

} // namespace pidgen
