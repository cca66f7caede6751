// The stored queries of the P&ID database template, in SQLite's SQL. Inserts ("%1", "%2!d!")
// are bound as parameters when the query runs, never pasted into the text.
#include "exchange/pidtemplate.h"

namespace {

// Holds the SQL behind the P&ID mapping as one table, each entry giving a number, a kind, its
// inserts and its result columns. The dialog's queries fill the three mapping tables; 94 and 91
// then turn the line mappings of PIDMapping into rows of PIDUpdateLine, which the project update
// and the placement of instruments read. Order matters there: 90 empties the work table first, and
// 91 takes only type 3 mappings with a line number above 0, so the renumbering (92, 93, then 66,
// 65 and 67 for each mapping listed by 64) has to come before it.
constexpr PidQueryKind R = PidQueryKind::Rows;
// An action gives no rows, so its result columns are empty. The inserts that add a mapping select
// their values from the tables they refer to, with the rules in the WHERE clause. If a UID or
// number is unknown, or the mapping is not allowed, the select is empty and the statement succeeds
// without adding anything; success alone does not show that a mapping was made. In query 10, LIMIT
// 1 keeps the insert to one row even if PlexoEquipment holds the same index twice, as that table
// declares no key.
constexpr PidQueryKind A = PidQueryKind::Action;

// Shared parts of the texts: a project line's name and whether a line or item is mapped.
#define PLEXO_LINE_NAME "p.ObjectName || ' line ' || pl.LineNumber"
#define PLEXO_LINE_FROM "PlexoPipingLine pl JOIN PlexoEquipment p ON p.PlexoEquipmentIndex = pl.PlexoEquipmentIndex"
// Goes from a mapping to its project line and that line's equipment. The query must already have a
// table under the alias m with a PlexoLineID column: PIDMapping in 94, Mapping_Stream_Plexo_Lines
// in 203, 216 and 233. It sets the same pl and p, so PLEXO_LINE_NAME works after it. A mapping
// whose line or equipment is gone drops out of the result. There is no space at either end, so the
// texts around it must bring their own, or two words would run together.
#define JOIN_MAPPED_LINE \
    "JOIN PlexoPipingLine pl ON pl.PlexoLineID = m.PlexoLineID JOIN PlexoEquipment p ON p.PlexoEquipmentIndex = " \
    "pl.PlexoEquipmentIndex"
// The argument is a quoted column such as "pl.PlexoLineID", joined to the text as a neighbouring
// string literal. It must not use the alias c, which would then mean the table inside the
// subquery. Both ends are checked, so a line takes part in one interconnection at most, whichever
// way it runs. With 5 --> 8 stored, query 105 lists neither line, and query 109 adds nothing for 8
// --> 9. Query 109 needs the test for both of its lines and refuses a line joined to itself
// separately.
#define LINE_CONNECTED(line) \
    "EXISTS (SELECT 1 FROM InterConnect_Plexo_Line c WHERE c.FromPlexoLineID = " line " OR c.ToPlexoLineID = " line ")"
#define LINE_STREAM_MAPPED(line) "EXISTS (SELECT 1 FROM Mapping_Stream_Plexo_Lines ms WHERE ms.PlexoLineID = " line ")"
#define PID_LINE_MAPPED(line) \
    "EXISTS (SELECT 1 FROM PIDMapping x WHERE x.MappingType IN (2, 3) AND x.LineUID = " line ")"
// The inner join leaves out an instrument whose loop is not in the loop table; queries 63 and 68
// need no loop columns and read PIDInstrument directly, so they still give it. The queries built
// on this return LoopSequenceNo as text but sort by lp.LoopSequenceNo. The prefix matters: it
// names the integer column, so loop 2 comes before loop 10, while the bare name would mean the
// text result and put "10" before "2".
#define INSTRUMENT_FROM "PIDInstrument i JOIN PIDInstrumentLoop lp ON lp.LoopUID = i.LoopUID"
// Needs PIDInstrument under the alias i. Query 51 reads the inline valves with the opposite test
// written out in its own text, so a new valve code has to go into both places, or the same item
// would be handled as an instrument and missed as a valve. The comparison is exact, with case and
// spaces counting. An instrument with a null modifier passes neither test, since SQL's IN and NOT
// IN both give null for it.
#define NOT_VALVE "i.InstrFuncModifier NOT IN ('BV', 'V')"

// The inserts count distinct numbers, not uses: query 66 names %1 twice but takes one integer.
// That query finds the next free line number of an item. With sizing lines up to 4 and no numbered
// mapping it gives 1 + MAX(4, 0) = 5; once 67 has stored the 5, the next run gives 6. Query 92
// must first set old numbers to 0, or they would be counted. COALESCE is needed because MAX of two
// values is null when either is null. Being an update, 66 needs the row that 93 puts into PIDWork.
const std::vector<PidStoredQuery> kQueries = {
    // Mapping dialog, mode 1: lists.
    {1, R, "", "id,name,text",
     "SELECT e.SPPIDEquipmentUID, e.ItemTag, e.Description FROM PIDEquipment e WHERE NOT EXISTS (SELECT 1 FROM "
     "PIDMapping m WHERE m.MappingType = 1 AND m.SPPIDEquipmentUID = e.SPPIDEquipmentUID) ORDER BY e.ItemTag"},
    {2, R, "", "id,name,text",
     "SELECT l.LineUID, l.LineTag, l.Description FROM PIDLine l WHERE NOT " PID_LINE_MAPPED("l.LineUID")
     " ORDER BY l.LineTag"},
    {3, R, "", "id,type,text",
     "SELECT m.MappingID, m.MappingType, CASE m.MappingType WHEN 1 THEN e.ItemTag || ' --> ' || p.ObjectName "
     "WHEN 2 THEN l.LineTag || ' --> ' || lp.ObjectName || ' line ' || pl.LineNumber "
     "ELSE l.LineTag || ' --> ' || p.ObjectName END FROM PIDMapping m "
     "LEFT JOIN PIDEquipment e ON e.SPPIDEquipmentUID = m.SPPIDEquipmentUID "
     "LEFT JOIN PIDLine l ON l.LineUID = m.LineUID "
     "LEFT JOIN PlexoEquipment p ON p.PlexoEquipmentIndex = m.PlexoEquipmentIndex "
     "LEFT JOIN PlexoPipingLine pl ON pl.PlexoLineID = m.PlexoLineID "
     "LEFT JOIN PlexoEquipment lp ON lp.PlexoEquipmentIndex = pl.PlexoEquipmentIndex ORDER BY m.MappingID"},
    {4, R, "", "id,name,text",
     "SELECT p.PlexoEquipmentIndex, p.ObjectName, p.ItemDescription FROM PlexoEquipment p WHERE NOT EXISTS (SELECT "
     "1 FROM PIDMapping m WHERE m.MappingType = 1 AND m.PlexoEquipmentIndex = p.PlexoEquipmentIndex) "
     "ORDER BY p.PlexoEquipmentIndex"},
    {5, R, "", "id,name,text",
     "SELECT pl.PlexoLineID, " PLEXO_LINE_NAME ", pl.LineDescription FROM " PLEXO_LINE_FROM " WHERE NOT EXISTS "
     "(SELECT 1 FROM PIDMapping m WHERE m.MappingType = 2 AND m.PlexoLineID = pl.PlexoLineID) ORDER BY pl.PlexoLineID"},
    {6, R, "s", "id,name,text",
     "SELECT p.PlexoEquipmentIndex, p.ObjectName, p.ItemDescription FROM PlexoEquipment p JOIN PIDMapping m ON "
     "m.MappingType = 1 AND m.PlexoEquipmentIndex = p.PlexoEquipmentIndex WHERE m.SPPIDEquipmentUID = %1"},
    {7, R, "s", "id,name,text",
     "SELECT pl.PlexoLineID, " PLEXO_LINE_NAME ", pl.LineDescription FROM " PLEXO_LINE_FROM " JOIN PIDMapping m ON "
     "m.MappingType = 2 AND m.PlexoLineID = pl.PlexoLineID WHERE m.LineUID = %1 ORDER BY pl.PlexoLineID"},
    {8, R, "s", "id,name,text",
     "SELECT l.LineUID, l.LineTag, l.Description FROM PIDLine l WHERE l.SPPIDEquipmentUID = %1 AND NOT "
     PID_LINE_MAPPED("l.LineUID") " ORDER BY l.LineTag"},
    {9, R, "s", "id,name,text",
     "SELECT pl.PlexoLineID, " PLEXO_LINE_NAME ", pl.LineDescription FROM " PLEXO_LINE_FROM
     " WHERE pl.PlexoEquipmentIndex = %1 ORDER BY pl.LineNumber"},
    // Mode 1: changes.
    {10, A, "ss", "",
     "INSERT INTO PIDMapping (MappingType, SPPIDEquipmentUID, PlexoEquipmentIndex) SELECT 1, e.SPPIDEquipmentUID, "
     "p.PlexoEquipmentIndex FROM PIDEquipment e, PlexoEquipment p WHERE e.SPPIDEquipmentUID = %1 AND "
     "p.PlexoEquipmentIndex = %2 AND NOT EXISTS (SELECT 1 FROM PIDMapping m WHERE m.MappingType = 1 AND "
     "(m.SPPIDEquipmentUID = e.SPPIDEquipmentUID OR m.PlexoEquipmentIndex = p.PlexoEquipmentIndex)) LIMIT 1"},
    {11, A, "ss", "",
     "INSERT INTO PIDMapping (MappingType, LineUID, PlexoLineID) SELECT 2, l.LineUID, pl.PlexoLineID FROM PIDLine l, "
     "PlexoPipingLine pl WHERE l.LineUID = %1 AND pl.PlexoLineID = %2 AND NOT EXISTS (SELECT 1 FROM PIDMapping m "
     "WHERE m.MappingType = 2 AND m.LineUID = l.LineUID AND m.PlexoLineID = pl.PlexoLineID) AND NOT EXISTS (SELECT "
     "1 FROM PIDMapping m WHERE m.MappingType = 3 AND m.LineUID = l.LineUID) LIMIT 1"},
    {12, A, "s", "", "DELETE FROM PIDMapping WHERE MappingType = 1 AND MappingID = %1"},
    {13, A, "", "", "DELETE FROM PIDMapping WHERE MappingType = 1"},
    {14, A, "s", "", "DELETE FROM PIDMapping WHERE MappingType = 2 AND MappingID = %1"},
    {15, A, "", "", "DELETE FROM PIDMapping WHERE MappingType = 2"},
    {20, A, "", "",
     "INSERT INTO PIDMapping (MappingType, SPPIDEquipmentUID, PlexoEquipmentIndex) SELECT 1, e.SPPIDEquipmentUID, "
     "MIN(p.PlexoEquipmentIndex) FROM PIDEquipment e JOIN PlexoEquipment p ON UPPER(TRIM(p.UserTagNumber)) = "
     "UPPER(TRIM(e.ItemTag)) WHERE NOT EXISTS (SELECT 1 FROM PIDMapping m WHERE m.MappingType = 1 AND "
     "(m.SPPIDEquipmentUID = e.SPPIDEquipmentUID OR m.PlexoEquipmentIndex = p.PlexoEquipmentIndex)) "
     "GROUP BY e.SPPIDEquipmentUID"},
    {21, A, "", "",
     "DELETE FROM PIDMapping WHERE (MappingType = 1 AND SPPIDEquipmentUID NOT IN (SELECT SPPIDEquipmentUID FROM "
     "PIDEquipment)) OR (MappingType IN (2, 3) AND LineUID NOT IN (SELECT LineUID FROM PIDLine))"},
    {22, A, "", "",
     "DELETE FROM PIDMapping WHERE (MappingType IN (1, 3) AND PlexoEquipmentIndex NOT IN (SELECT "
     "PlexoEquipmentIndex FROM PlexoEquipment)) OR (MappingType = 2 AND PlexoLineID NOT IN (SELECT PlexoLineID FROM "
     "PlexoPipingLine))"},
    {23, A, "ss", "",
     "INSERT INTO PIDMapping (MappingType, LineUID, PlexoEquipmentIndex, LineNumber) SELECT 3, l.LineUID, "
     "p.PlexoEquipmentIndex, 0 FROM PIDLine l, PlexoEquipment p WHERE l.LineUID = %1 AND p.PlexoEquipmentIndex = %2 "
     "AND NOT " PID_LINE_MAPPED("l.LineUID") " LIMIT 1"},
    {24, A, "s", "", "DELETE FROM PIDMapping WHERE MappingType = 3 AND MappingID = %1"},
    {25, A, "", "", "DELETE FROM PIDMapping WHERE MappingType = 3"},
    {26, R, "", "id,name,text",
     "SELECT p.PlexoEquipmentIndex, p.ObjectName, p.ItemDescription FROM PlexoEquipment p "
     "ORDER BY p.PlexoEquipmentIndex"},
    {30, A, "", "",
     "INSERT INTO PIDMapping (MappingType, LineUID, PlexoEquipmentIndex, LineNumber) SELECT 3, l.LineUID, "
     "m.PlexoEquipmentIndex, 0 FROM PIDLine l JOIN PIDMapping m ON m.MappingType = 1 AND m.SPPIDEquipmentUID = "
     "l.SPPIDEquipmentUID WHERE NOT " PID_LINE_MAPPED("l.LineUID") " ORDER BY l.LineTag"},
    // Project update from the mapping.
    {31, R, "", "CpPipingLineNumber,CpParentEquipmentObjName,CpCustomPipeSpec,CpInsulationThickness,LineUID",
     "SELECT u.CpPipingLineNumber, u.CpParentEquipmentObjName, l.PipingSpec AS CpCustomPipeSpec, "
     "l.InsulationThickness AS CpInsulationThickness, u.LineUID FROM PIDUpdateLine u JOIN PIDLine l ON l.LineUID = "
     "u.LineUID ORDER BY u.PlexoLineNumberID"},
    {32, R, "",
     "PlexoLineNumberID,CpValveFittingsType,CpValveFittingsNumber,CpPipingLineNumber,CpParentEquipmentObjName",
     "SELECT u.PlexoLineNumberID, v.ValveFittingType AS CpValveFittingsType, COUNT(*) AS CpValveFittingsNumber, "
     "u.CpPipingLineNumber, u.CpParentEquipmentObjName FROM PIDUpdateLine u JOIN PIDValveFitting v ON v.LineUID = "
     "u.LineUID GROUP BY u.PlexoLineNumberID, v.ValveFittingType ORDER BY u.PlexoLineNumberID, v.ValveFittingType"},
    {33, R, "", "CpParentEquipmentObjName",
     "SELECT DISTINCT CpParentEquipmentObjName FROM PIDUpdateLine ORDER BY CpParentEquipmentObjName"},
    {34, R, "", "CpPipingLineNumber,CpPipeLength,CpPipeDiameter,CpPipingItemDescription,CpParentEquipmentObjName",
     "SELECT u.CpPipingLineNumber, COALESCE(l.PipeLength, 0.0) AS CpPipeLength, COALESCE(l.NominalDiameter, 0.0) AS "
     "CpPipeDiameter, COALESCE(l.Description, '') AS CpPipingItemDescription, u.CpParentEquipmentObjName FROM "
     "PIDUpdateLine u JOIN PIDLine l ON l.LineUID = u.LineUID ORDER BY u.PlexoLineNumberID"},
    // Instrument loops and their placement.
    {50, R, "", "UID,LoopSequenceNo,LoopIdentifier",
     "SELECT i.IUID AS UID, CAST(lp.LoopSequenceNo AS TEXT) AS LoopSequenceNo, lp.LoopIdentifier FROM "
     INSTRUMENT_FROM " WHERE " NOT_VALVE " ORDER BY lp.LoopSequenceNo, i.IUID"},
    {51, R, "", "LoopSequenceNo,InstrFuncModifier,IIUID,LineNumber",
     "SELECT CAST(lp.LoopSequenceNo AS TEXT) AS LoopSequenceNo, i.InstrFuncModifier, i.IUID AS IIUID, "
     "COALESCE(u.CpPipingLineNumber, 0) AS LineNumber FROM " INSTRUMENT_FROM " LEFT JOIN PIDUpdateLine u ON "
     "u.LineUID = i.LineUID WHERE i.InstrFuncModifier IN ('BV', 'V') ORDER BY lp.LoopSequenceNo, i.IUID"},
    {55, R, "", "EndConnectionUID,EndConnectionType,PIDPipingConnectorUID,EqUID",
     "SELECT EndConnectionUID, EndConnectionType, PIDPipingConnectorUID, EqUID FROM PIDPipingConnector "
     "ORDER BY PIDPipingConnectorUID"},
    {60, R, "", "LoopSequenceNo,IUID,MeasuredVariable,InstrFuncModifier",
     "SELECT CAST(lp.LoopSequenceNo AS TEXT) AS LoopSequenceNo, i.IUID, i.MeasuredVariable, i.InstrFuncModifier FROM "
     INSTRUMENT_FROM " WHERE " NOT_VALVE " ORDER BY lp.LoopSequenceNo, i.IUID"},
    {61, R, "", "PIDPipingConnectorUID,ObjectName,LineNumber",
     "SELECT c.PIDPipingConnectorUID, u.CpParentEquipmentObjName AS ObjectName, u.CpPipingLineNumber AS LineNumber "
     "FROM PIDPipingConnector c JOIN PIDUpdateLine u ON u.LineUID = c.LineUID ORDER BY c.PIDPipingConnectorUID"},
    {62, R, "", "SPPIDEquipmentUID,ObjectName",
     "SELECT m.SPPIDEquipmentUID, p.ObjectName FROM PIDMapping m JOIN PlexoEquipment p ON p.PlexoEquipmentIndex = "
     "m.PlexoEquipmentIndex WHERE m.MappingType = 1 ORDER BY m.MappingID"},
    {63, R, "", "LUID,PIDPipingConnectorUID,EndConnectionUID,EndConnectionType,EquipmentUID",
     "SELECT i.IUID AS LUID, c.PIDPipingConnectorUID, c.EndConnectionUID, c.EndConnectionType, c.EqUID AS "
     "EquipmentUID FROM PIDInstrument i JOIN PIDPipingConnector c ON c.PIDPipingConnectorUID = "
     "i.PIDPipingConnectorUID WHERE " NOT_VALVE " ORDER BY i.IUID"},
    // Line renumbering of type-3 mappings.
    {64, R, "", "PlexoEquipmentInternalReferenceNumber,SPPIDLinePlexoEquipmentMappingID",
     "SELECT PlexoEquipmentIndex AS PlexoEquipmentInternalReferenceNumber, MappingID AS "
     "SPPIDLinePlexoEquipmentMappingID FROM PIDMapping WHERE MappingType = 3 ORDER BY PlexoEquipmentIndex, MappingID"},
    {65, R, "", "NewCount", "SELECT NewCount FROM PIDWork"},
    // Each table's highest number apart, so each is one seek in its index: a MAX over their union
    // reads every line of the item, and the renumbering runs this once for every mapped line.
    {66, A, "d", "",
     "UPDATE PIDWork SET NewCount = 1 + MAX(COALESCE((SELECT MAX(LineNumber) FROM PlexoPipingLine WHERE "
     "PlexoEquipmentIndex = %1!d!), 0), COALESCE((SELECT MAX(LineNumber) FROM PIDMapping WHERE MappingType = 3 AND "
     "PlexoEquipmentIndex = %1!d!), 0))"},
    {67, A, "dd", "", "UPDATE PIDMapping SET LineNumber = %1!d! WHERE MappingType = 3 AND MappingID = %2!d!"},
    {68, R, "", "LUID,ObjectName,LineNumber",
     "SELECT i.IUID AS LUID, u.CpParentEquipmentObjName AS ObjectName, u.CpPipingLineNumber AS LineNumber FROM "
     "PIDInstrument i JOIN PIDUpdateLine u ON u.LineUID = i.LineUID WHERE " NOT_VALVE " ORDER BY i.IUID"},
    // Preparation of the project update.
    {90, A, "", "", "DELETE FROM PIDUpdateLine"},
    {91, A, "", "",
     "INSERT INTO PIDUpdateLine (CpParentEquipmentObjName, CpPipingLineNumber, LineUID) SELECT p.ObjectName, "
     "m.LineNumber, m.LineUID FROM PIDMapping m JOIN PlexoEquipment p ON p.PlexoEquipmentIndex = "
     "m.PlexoEquipmentIndex WHERE m.MappingType = 3 AND m.LineNumber > 0 ORDER BY m.MappingID"},
    {92, A, "", "", "UPDATE PIDMapping SET LineNumber = 0 WHERE MappingType = 3"},
    {93, A, "", "", "INSERT INTO PIDWork (NewCount) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM PIDWork)"},
    {94, A, "", "",
     "INSERT INTO PIDUpdateLine (CpParentEquipmentObjName, CpPipingLineNumber, LineUID) SELECT p.ObjectName, "
     "pl.LineNumber, m.LineUID FROM PIDMapping m " JOIN_MAPPED_LINE " "
     "WHERE m.MappingType = 2 ORDER BY m.MappingID"},
    // Mapping dialog, mode 2: line interconnections.
    {103, R, "", "id,text,linetag",
     "SELECT c.InterConnectID, fp.ObjectName || ' line ' || f.LineNumber || ' --> ' || tp.ObjectName || ' line ' || "
     "t.LineNumber, c.LineTag FROM InterConnect_Plexo_Line c JOIN PlexoPipingLine f ON f.PlexoLineID = "
     "c.FromPlexoLineID JOIN PlexoEquipment fp ON fp.PlexoEquipmentIndex = f.PlexoEquipmentIndex JOIN "
     "PlexoPipingLine t ON t.PlexoLineID = c.ToPlexoLineID JOIN PlexoEquipment tp ON tp.PlexoEquipmentIndex = "
     "t.PlexoEquipmentIndex ORDER BY c.InterConnectID"},
    {104, R, "", "id,name,text",
     "SELECT p.PlexoEquipmentIndex, p.ObjectName, p.ItemDescription FROM PlexoEquipment p WHERE EXISTS (SELECT 1 "
     "FROM PlexoPipingLine pl WHERE pl.PlexoEquipmentIndex = p.PlexoEquipmentIndex AND NOT "
     LINE_CONNECTED("pl.PlexoLineID") ") ORDER BY p.PlexoEquipmentIndex"},
    {105, R, "", "id,name,text",
     "SELECT pl.PlexoLineID, " PLEXO_LINE_NAME ", pl.LineDescription FROM " PLEXO_LINE_FROM " WHERE NOT "
     LINE_CONNECTED("pl.PlexoLineID") " ORDER BY pl.PlexoLineID"},
    {109, A, "sss", "",
     "INSERT INTO InterConnect_Plexo_Line (LineTag, FromPlexoLineID, ToPlexoLineID) SELECT %1, f.PlexoLineID, "
     "t.PlexoLineID FROM PlexoPipingLine f, PlexoPipingLine t WHERE f.PlexoLineID = %2 AND t.PlexoLineID = %3 AND "
     "f.PlexoLineID <> t.PlexoLineID AND NOT EXISTS (SELECT 1 FROM InterConnect_Plexo_Line c WHERE c.LineTag = %1) "
     "AND NOT " LINE_CONNECTED("f.PlexoLineID") " AND NOT " LINE_CONNECTED("t.PlexoLineID") " LIMIT 1"},
    {110, A, "s", "", "DELETE FROM InterConnect_Plexo_Line WHERE InterConnectID = %1"},
    {111, A, "", "", "DELETE FROM InterConnect_Plexo_Line"},
    {112, R, "s", "id,linetag", "SELECT InterConnectID, LineTag FROM InterConnect_Plexo_Line WHERE InterConnectID = %1"},
    {113, A, "ss", "", "UPDATE InterConnect_Plexo_Line SET LineTag = %1 WHERE InterConnectID = %2"},
    {116, R, "",
     "CpPipingLineNumber,CpPipingItemDescription,CpPipeLineTag,CpPipeLineConnectionFromTo,ToObjectName,LineNumber,"
     "PlexoEquipmentObjectName",
     "SELECT a.LineNumber AS CpPipingLineNumber, a.LineDescription AS CpPipingItemDescription, c.LineTag AS "
     "CpPipeLineTag, ap.ObjectName || ' -> ' || bp.ObjectName AS CpPipeLineConnectionFromTo, bp.ObjectName AS "
     "ToObjectName, b.LineNumber AS LineNumber, ap.ObjectName AS PlexoEquipmentObjectName FROM "
     "(SELECT InterConnectID, LineTag, FromPlexoLineID AS AID, ToPlexoLineID AS BID, 0 AS Side FROM "
     "InterConnect_Plexo_Line UNION ALL SELECT InterConnectID, LineTag, ToPlexoLineID, FromPlexoLineID, 1 FROM "
     "InterConnect_Plexo_Line) c JOIN PlexoPipingLine a ON a.PlexoLineID = c.AID JOIN PlexoEquipment ap ON "
     "ap.PlexoEquipmentIndex = a.PlexoEquipmentIndex JOIN PlexoPipingLine b ON b.PlexoLineID = c.BID JOIN "
     "PlexoEquipment bp ON bp.PlexoEquipmentIndex = b.PlexoEquipmentIndex ORDER BY c.InterConnectID, c.Side"},
    {120, R, "s", "id,name,text",
     "SELECT pl.PlexoLineID, " PLEXO_LINE_NAME ", pl.LineDescription FROM " PLEXO_LINE_FROM
     " WHERE pl.PlexoEquipmentIndex = %1 AND NOT " LINE_CONNECTED("pl.PlexoLineID") " ORDER BY pl.LineNumber"},
    {121, A, "", "",
     "DELETE FROM InterConnect_Plexo_Line WHERE FromPlexoLineID NOT IN (SELECT PlexoLineID FROM PlexoPipingLine) "
     "OR ToPlexoLineID NOT IN (SELECT PlexoLineID FROM PlexoPipingLine)"},
    {130, R, "s", "id", "SELECT InterConnectID FROM InterConnect_Plexo_Line WHERE LineTag = %1"},
    // Mapping dialog, mode 3: streams to lines.
    {201, R, "", "id,name,text",
     "SELECT StreamID, StreamName, StreamCompositeValue FROM PlexoStreams ORDER BY StreamID"},
    {203, R, "", "id,text",
     "SELECT m.PlexoStreamMappingID, s.StreamName || '-->' || " PLEXO_LINE_NAME " FROM Mapping_Stream_Plexo_Lines m "
     "JOIN PlexoStreams s ON s.StreamID = m.StreamID " JOIN_MAPPED_LINE " "
     "ORDER BY m.PlexoStreamMappingID"},
    {204, R, "", "id,name,text",
     "SELECT pl.PlexoLineID, " PLEXO_LINE_NAME ", pl.LineDescription FROM " PLEXO_LINE_FROM " WHERE NOT "
     LINE_STREAM_MAPPED("pl.PlexoLineID") " ORDER BY pl.PlexoLineID"},
    {205, R, "", "id,name,text",
     "SELECT p.PlexoEquipmentIndex, p.ObjectName, p.ItemDescription FROM PlexoEquipment p WHERE EXISTS (SELECT 1 "
     "FROM PlexoPipingLine pl WHERE pl.PlexoEquipmentIndex = p.PlexoEquipmentIndex AND NOT "
     LINE_STREAM_MAPPED("pl.PlexoLineID") ") ORDER BY p.PlexoEquipmentIndex"},
    {209, A, "ss", "",
     "INSERT INTO Mapping_Stream_Plexo_Lines (StreamID, PlexoLineID, StreamFacet) SELECT s.StreamID, pl.PlexoLineID, "
     "2002 FROM PlexoStreams s, PlexoPipingLine pl WHERE s.StreamID = %1 AND pl.PlexoLineID = %2 AND NOT "
     LINE_STREAM_MAPPED("pl.PlexoLineID") " LIMIT 1"},
    {210, A, "s", "", "DELETE FROM Mapping_Stream_Plexo_Lines WHERE PlexoStreamMappingID = %1"},
    {211, A, "", "", "DELETE FROM Mapping_Stream_Plexo_Lines"},
    {215, A, "", "",
     "DELETE FROM Mapping_Stream_Plexo_Lines WHERE PlexoLineID NOT IN (SELECT PlexoLineID FROM PlexoPipingLine)"},
    {216, R, "", "CpPipingLineNumber,CpPipingItemDescription,CpStreamName,StreamFacet,PlexoEquipmentObjectName",
     "SELECT pl.LineNumber AS CpPipingLineNumber, pl.LineDescription AS CpPipingItemDescription, s.StreamName AS "
     "CpStreamName, m.StreamFacet, p.ObjectName AS PlexoEquipmentObjectName FROM Mapping_Stream_Plexo_Lines m JOIN "
     "PlexoStreams s ON s.StreamID = m.StreamID " JOIN_MAPPED_LINE " "
     "ORDER BY m.PlexoStreamMappingID"},
    {220, R, "s", "id,name,text",
     "SELECT pl.PlexoLineID, " PLEXO_LINE_NAME ", pl.LineDescription FROM " PLEXO_LINE_FROM
     " WHERE pl.PlexoEquipmentIndex = %1 AND NOT " LINE_STREAM_MAPPED("pl.PlexoLineID") " ORDER BY pl.LineNumber"},
    {221, A, "", "",
     "DELETE FROM Mapping_Stream_Plexo_Lines WHERE StreamID NOT IN (SELECT StreamID FROM PlexoStreams)"},
    {231, A, "sdd", "",
     "INSERT INTO Mapping_Stream_Plexo_Lines (StreamID, PlexoLineID, StreamFacet) SELECT s.StreamID, pl.PlexoLineID, "
     "2002 FROM PlexoStreams s, PlexoPipingLine pl WHERE s.StreamName = %1 AND pl.LineNumber = %2!d! AND "
     "pl.PlexoEquipmentIndex = %3!d! AND NOT " LINE_STREAM_MAPPED("pl.PlexoLineID") " LIMIT 1"},
    {232, A, "", "",
     "UPDATE Mapping_Stream_Plexo_Lines SET StreamFacet = 2002 WHERE StreamFacet IS NULL OR StreamFacet NOT IN "
     "(2001, 2002, 2004)"},
    {233, R, "", "ObjectName,LineNumber,PlexoStreamMappingID",
     "SELECT p.ObjectName, pl.LineNumber, m.PlexoStreamMappingID FROM Mapping_Stream_Plexo_Lines m "
     JOIN_MAPPED_LINE " ORDER BY m.PlexoStreamMappingID"},
    {241, R, "", "id,name,text",
     "SELECT s.StreamID, s.StreamName, s.StreamCompositeValue FROM PlexoStreams s WHERE NOT EXISTS (SELECT 1 FROM "
     "Mapping_Stream_Plexo_Lines m WHERE m.StreamID = s.StreamID) ORDER BY s.StreamID"},
};

} // namespace

// Entries are found by their number, not their position: the numbers have gaps, so query 20 stands
// at index 15. The reference and the texts it leads to stay valid while the program runs. The
// table is built during static initialization, so a static object in another source file must not
// rely on it in its constructor.
const std::vector<PidStoredQuery>& PidStoredQueries()
{
    return kQueries;
}
