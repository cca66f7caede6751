// The tables of the P&ID database template.
#include "exchange/pidtemplate.h"

#include <cstring>

namespace {

// Describes the P&ID database as data: each table with its column part, and the indexes beside
// them. The schema a file must meet is worked out from the same column texts, so a column added
// here is at once required of every file opened. Numbers declared INTEGER PRIMARY KEY are given by
// SQLite when an insert leaves them out, as queries 10, 94 and 109 do.
const std::vector<PidTemplateTable> kTables = {
    {"PIDEquipment",
     "SPPIDEquipmentUID VARCHAR(64) PRIMARY KEY, ItemTag VARCHAR(100), Description VARCHAR(255), "
     "EquipmentClass VARCHAR(50)",
     "P&ID equipment items, by their UID in the P&ID"},
    {"PIDLine",
     "LineUID VARCHAR(64) PRIMARY KEY, LineTag VARCHAR(100), Description VARCHAR(255), "
     "SPPIDEquipmentUID VARCHAR(64), NominalDiameter DOUBLE, PipeLength DOUBLE, PipingSpec VARCHAR(50), "
     "InsulationThickness DOUBLE",
     "P&ID piping lines, each on the equipment item it leaves or enters"},
    {"PIDPipingConnector",
     "PIDPipingConnectorUID VARCHAR(64) PRIMARY KEY, LineUID VARCHAR(64), EndConnectionUID VARCHAR(64), "
     "EndConnectionType VARCHAR(20), EqUID VARCHAR(64)",
     "Piping connectors of a line and what each ends on: a nozzle (\"NOZ\", with the equipment UID), another "
     "connector (\"@EE68*\", \"@EE68%\") or a fitting"},
    {"PIDValveFitting", "ValveFittingUID VARCHAR(64) PRIMARY KEY, LineUID VARCHAR(64), ValveFittingType VARCHAR(50)",
     "Valves and fittings on the lines"},
    {"PIDInstrumentLoop", "LoopUID VARCHAR(64) PRIMARY KEY, LoopIdentifier VARCHAR(100), LoopSequenceNo INTEGER",
     "Instrument loops with their loop numbers"},
    {"PIDInstrument",
     "IUID VARCHAR(64) PRIMARY KEY, LoopUID VARCHAR(64), MeasuredVariable VARCHAR(20), "
     "InstrFuncModifier VARCHAR(20), PIDPipingConnectorUID VARCHAR(64), LineUID VARCHAR(64)",
     "Instruments and inline valves (\"BV\", \"V\") of the loops, on a connector or directly on a line"},
    {"PlexoEquipment",
     "PlexoEquipmentIndex INTEGER, ItemReferenceNumber INTEGER, ItemDescription VARCHAR(50), "
     "UserTagNumber VARCHAR(50), AppType_Sym VARCHAR(50), ItemType VARCHAR(50), ObjectName VARCHAR(255), "
     "UnitsOfMeasure VARCHAR(50), PipingUOM VARCHAR(50)",
     "Mirror of the project's equipment, written by the export before each mapping"},
    {"PlexoStreams", "StreamID INTEGER, StreamName VARCHAR(255), StreamCompositeValue VARCHAR(2048)",
     "Mirror of the project's streams, written by the export of Map Stream to Lines"},
    {"PlexoPipingLine",
     "PlexoLineID INTEGER PRIMARY KEY, PlexoEquipmentIndex INTEGER, LineNumber INTEGER, "
     "LineDescription VARCHAR(255), Diameter DOUBLE, Length DOUBLE",
     "The project's piping lines, prepared before each mapping: one per result line of \"SIZING.OUT\" (the line "
     "number within an equipment item, its internal number, and the length), with the description and diameter of "
     "the component's own piping-line entry; a line keeps its row from one preparation to the next"},
    {"PIDMapping",
     "MappingID INTEGER PRIMARY KEY, MappingType INTEGER, SPPIDEquipmentUID VARCHAR(64), LineUID VARCHAR(64), "
     "PlexoEquipmentIndex INTEGER, PlexoLineID INTEGER, LineNumber INTEGER",
     "Mappings of mode 1: type 1 P&ID equipment to project equipment, 2 P&ID line to project line, 3 P&ID line to "
     "project equipment (LineNumber: the line's number there, given by the renumbering)"},
    {"InterConnect_Plexo_Line",
     "InterConnectID INTEGER PRIMARY KEY, LineTag VARCHAR(36), FromPlexoLineID INTEGER, ToPlexoLineID INTEGER",
     "Line interconnections of mode 2, each with its line tag"},
    {"Mapping_Stream_Plexo_Lines",
     "PlexoStreamMappingID INTEGER PRIMARY KEY, StreamID INTEGER, PlexoLineID INTEGER, StreamFacet INTEGER",
     "Stream-to-line mappings of mode 3 with the stream facet (2001, 2002 or 2004)"},
    {"PIDUpdateLine",
     "PlexoLineNumberID INTEGER PRIMARY KEY, CpParentEquipmentObjName VARCHAR(255), CpPipingLineNumber INTEGER, "
     "LineUID VARCHAR(64)",
     "Work table of the project update: one row per mapped P&ID line with the component and line number it "
     "updates (queries 90, 94, 91)"},
    {"PIDWork", "NewCount INTEGER", "Work row of the line renumbering (queries 93, 66, 65)"},
    {"QueryTable", "QueryNumber INTEGER, QueryString TEXT", "The stored queries, by number"},
};

// The columns compared for equality come first and LineNumber last. Within one equipment item the
// entries are then sorted by line number, so the MAX in query 66 is simply the last of them. With
// another order SQLite would have to read more entries for each mapped line.
const std::vector<PidTemplateIndex> kIndexes = {
    {"PIDMappingOfEquipment", "PIDMapping", "MappingType, PlexoEquipmentIndex, LineNumber",
     "the highest line number of an equipment item's mapped lines (query 66, once for every mapped line)"},
    {"PlexoPipingLineOfEquipment", "PlexoPipingLine", "PlexoEquipmentIndex, LineNumber",
     "the highest line number of an equipment item's sizing lines (query 66)"},
};

// The column names of a table's column part: the first word of each comma-separated entry.
std::vector<std::string> ColumnNames(const char* columns)
{
    std::vector<std::string> names;
    std::string entry;
    // Only a comma outside parentheses ends an entry, so a type written like DECIMAL(10,2) stays
    // in one piece.
    int depth = 0;
    for (const char* at = columns;; ++at) {
        if (*at == '(')
            ++depth;
        if (*at == ')')
            --depth;
        // The closing zero ends the last entry, which has no comma after it. "StreamID INTEGER,
        // StreamName VARCHAR(255)" gives StreamID at the comma and StreamName at the end.
        if (*at == '\0' || (*at == ',' && depth == 0)) {
            const std::size_t start = entry.find_first_not_of(' ');
            // For an entry of a single word, find gives npos and the length becomes huge, which
            // substr cuts to the end of the text. The first word is taken whatever it is, so a
            // table constraint such as UNIQUE (A, B) would be read as a column named UNIQUE;
            // column parts may hold columns only.
            if (start != std::string::npos)
                names.push_back(entry.substr(start, entry.find(' ', start) - start));
            entry.clear();
            if (*at == '\0')
                break;
            continue;
        }
        entry += *at;
    }
    return names;
}

} // namespace

const std::vector<PidTemplateTable>& PidTemplateTables()
{
    return kTables;
}

const std::vector<PidTemplateIndex>& PidTemplateIndexes()
{
    return kIndexes;
}

ado::RequiredSchema PidTemplateSchema()
{
    ado::RequiredSchema schema;
    // Only names are required, so a file whose columns have other types still meets this schema.
    // Indexes are not part of it either.
    for (const PidTemplateTable& table : kTables)
        schema[table.name] = ColumnNames(table.columns);
    return schema;
}

// On a match the caller can get the template's own spelling, so "pidline" comes back as "PIDLine".
// Without a match the spelling is left as it was, so the result has to be checked before using it.
bool IsPidTemplateTable(const CString& name, CString* spelling)
{
    for (const PidTemplateTable& table : kTables) {
        if (name.CompareNoCase(table.name) == 0) {
            if (spelling)
                *spelling = table.name;
            return true;
        }
    }
    return false;
}
