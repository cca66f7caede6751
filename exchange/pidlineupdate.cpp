// The line-connection, stream-to-line and pipe-length passes. Each reads its query whole before
// it changes the project, so a query that cannot be read leaves every line as it was.
#include "exchange/pidlineupdate.h"

#include "exchange/piddatabase.h"
#include "exchange/pidlineentries.h"
#include "exchange/pidlineservices.h"
#include "exchange/pidproject.h"
#include "exchange/pidprojectupdate.h"
#include "exchange/pidrowtable.h"
#include "imports/project_model/costing/sizingresults.h"
#include "imports/project_model/modelfiles.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <filesystem>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

constexpr int kLineConnectionsQuery = 116;
constexpr int kStreamLinesQuery = 216;
constexpr const char* kScanReport = "VL2SCN.REP";
constexpr int kScanSpecsKind = 6;
constexpr int kDefaultStreamFacet = 2002;
constexpr int kStreamFacets[] = {2001, 2002, 2004};
constexpr int kSizingKeyLineFactor = 100;
constexpr int kDisplayKeyCharacters = 4;

// "%d(%s %d )": internal number, the first characters of the display name, reference number.
CString ConnectedEquipmentId(const CvlProjectObject& item)
{
    // With internal number 12, display name "PUMP-101" and reference number 5 the result is
    // "12(PUMP 5 )".
    CString display;
    item.GetDisplayName(display);
    CString text;
    text.Format("%d(%s %d )", ModelNumberOrMinusOne(item, projmodel::kInternalNumberSlot),
                display.Left(kDisplayKeyCharacters).c_str(), ModelNumberOrMinusOne(item, projmodel::kReferenceNumberSlot));
    return text;
}

CvlFacet StreamFacetOf(const PidRowTable& rows, int row)
{
    // A null column means 2002. A number that is given but not in the list, such as 2003, yields a
    // default facet rather than 2002.
    const int column = rows.Column("StreamFacet");
    const int given = rows.IsNull(row, column) ? kDefaultStreamFacet : rows.Int(row, "StreamFacet");
    for (int facet : kStreamFacets)
        if (given == facet)
            return CvlFacet(kPidFacetKind, static_cast<double>(facet));
    return CvlFacet();
}

constexpr const char* kEquipmentColumn = "PlexoEquipmentObjectName";

// Says how many piping lines the pass wrote ("%d"), or why none.
void SayLinesWritten(int mode, int rowCount, int written)
{
    // When nothing was written, the message tells a query without rows from one whose rows led to
    // no line.
    const bool connections = mode == kPidConnectionMode;
    CString message;
    if (written > 0)
        message.Format(connections ? kPidConnectionsWritten : kPidStreamsWritten,
                       PidCounted(written, kPidPipingLine, kPidPipingLines).c_str());
    else if (rowCount == 0)
        message = connections ? kPidNoConnections : kPidNoStreams;
    else
        message = connections ? kPidConnectionsFoundNoLine : kPidStreamsFoundNoLine;
    AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

// A row that names no equipment item ends a pass. The connection pass empties every line's
// slots first, so it looks for such a row before that and then changes nothing at all.
bool EveryRowNamesEquipment(const PidRowTable& rows)
{
    // A table without rows passes, so the pass still empties the old slots and then says that
    // there was nothing to write.
    for (int row = 0; row < rows.RowCount(); ++row)
        if (rows.Text(row, kEquipmentColumn).IsEmpty())
            return false;
    return true;
}

// One component's side of an interconnected line in the pipe-length pass.
struct LineEnd
{
    // Borrowed from the PidComponents of the pass, which must outlive this struct; the area is
    // owned here.
    const CvlProjectObject* item = nullptr;
    std::unique_ptr<CvlProjectObject> area;
    int lineNumber = 0;
};

LineEnd OpenLineEnd(PidComponents& components, const CString& name, int lineNumber)
{
    LineEnd end;
    end.item = components.Find(name);
    // An unknown name leaves both item and area null. EquipmentDistance then returns 0 and the row
    // is skipped, so callers need no check of their own.
    if (end.item)
        end.area.reset(end.item->GetParentAreaObject());
    end.lineNumber = lineNumber;
    return end;
}

int WriteLength(PidLineEntries& entries, const LineEnd& end, float half, const SizingResults& sizing)
{
    if (!end.item || end.lineNumber <= 0)
        return 0;
    // This mode gives a newly added line no CpPipingVolumetricModel. MayReplacePipeLength takes
    // the entry over and deletes it, so WriteSlots below looks the line up again.
    std::unique_ptr<CvlBulkEntry> entry(entries.FindOrAdd(kPidLineMode, end.lineNumber, *end.item));
    if (!entry || !MayReplacePipeLength(std::move(entry)))
        return 0;
    const int key = ModelNumberOrMinusOne(*end.item, projmodel::kInternalNumberSlot) * kSizingKeyLineFactor + end.lineNumber;
    const auto sized = sizing.find(key);
    // A line without a sizing result has no variable part; its pipe length is then just its half
    // of the distance.
    const float variable = sized == sizing.end() ? 0.0f : sized->second;
    CStrList names, values;
    AddSlotPair(names, values, "CpPlotPlanLineLength", RealText(half));
    // With a half of 60 and a variable length of 12.5, the plot plan length is 60 and the pipe
    // length 72.5.
    AddSlotPair(names, values, "CpPipeLength", RealText(half + variable));
    // Without a variable part the slot is not touched, so a value stored earlier stays in it.
    if (variable > 0)
        AddSlotPair(names, values, "CpVolModVariableLength", RealText(variable));
    return entries.WriteSlots(kPidConnectionMode, end.lineNumber, *end.item, names, values);
}

} // namespace

// The order protects the project: the rows are read and checked first, then the old slots are
// emptied, then the rows are written. Any return before the emptying leaves the lines as they
// were. After it the pass gives 1, even when no line was written.
int PidUpdateLineConnections(int mode, const CString&)
{
    std::unique_ptr<CvlProject> project = OpenCurrentPidProject();
    if (!project->IsValid() || !PidRoadOpen())
        return 0;
    PidRowTable rows;
    if (ReadPidQueryOrSay(mode == kPidConnectionMode ? kLineConnectionsQuery : kStreamLinesQuery, rows) != PidReadResult::Read ||
        !EveryRowNamesEquipment(rows))
        return 0;
    PidWriteScope scope(*project);
    // This opens the project for itself. The components and entries of the pass are made
    // afterwards, so they do not hold line data from before the emptying. Its result is not
    // needed: it names the components it could not open.
    PidClearLineConnectionSlots(mode);
    PidComponents components(*project);
    PidLineEntries entries;
    // Lines by component and number: both ends of a connection are two lines, one line counts once.
    std::set<std::pair<std::string, int>> written;
    for (int row = 0; row < rows.RowCount(); ++row) {
        CStrList names, values;
        const int lineNumber = rows.Int(row, "CpPipingLineNumber");
        AddSlotPair(names, values, "CpPipingItemDescription", rows.Text(row, "CpPipingItemDescription"));
        CvlFacet facet;
        if (mode == kPidConnectionMode) {
            AddSlotPair(names, values, "CpPipeLineTag", rows.Text(row, "CpPipeLineTag"));
            AddSlotPair(names, values, "CpPipeLineConnectionFromTo", rows.Text(row, "CpPipeLineConnectionFromTo"));
            // An item that is not found leaves this slot empty, while the rest of the row is still
            // written.
            if (const CvlProjectObject* other = components.Find(rows.Text(row, "ToObjectName")))
                AddSlotPair(names, values, "CpPipeLineConnectionToEqID", ConnectedEquipmentId(*other));
            AddSlotPair(names, values, "CpPipeLineConnEqpLineNumber", DecimalText(rows.Int(row, "LineNumber")));
        } else {
            // A blank name is not written; the slot was emptied above and stays so.
            if (!IsBlankText(rows.Text(row, "CpStreamName")))
                AddSlotPair(names, values, "CpStreamName", rows.Text(row, "CpStreamName"));
            facet = StreamFacetOf(rows, row);
        }
        const CString& name = rows.Text(row, kEquipmentColumn);
        // A row whose equipment is not in the project is passed over and does not count as
        // written.
        if (const CvlProjectObject* component = components.Find(name)) {
            // Two rows for the same component and line number add one element, so the message
            // counts lines, not rows.
            if (entries.WriteSlots(mode, lineNumber, *component, names, values))
                written.emplace(name.str(), lineNumber);
            // Called in both modes: in the connection mode it returns at once and the default
            // facet goes unused.
            PidSetLineStreamFacets(mode, lineNumber, *component, facet, &entries);
        }
    }
    SayLinesWritten(mode, rows.RowCount(), static_cast<int>(written.size()));
    return 1;
}

// Gives each end of a connection half of the distance between the two items, plus that end's own
// variable length from sizing. The query, the scan and the sizing file come first, in this order,
// so a failure in the query or the scan changes no line.
int PidUpdatePipeLengths(int, const CString&)
{
    std::unique_ptr<CvlProject> project = OpenCurrentPidProject();
    if (!project->IsValid() || !PidRoadOpen())
        return 0;
    const std::string folder = PidScenarioFolder(*project);
    PidRowTable rows;
    if (ReadPidQueryOrSay(kLineConnectionsQuery, rows) != PidReadResult::Read || rows.RowCount() < 1)
        return 0;
    // Runs before the sizing results are read; when it fails the user is told and no length is
    // changed.
    if (!project->ScanPIDSize(kScanReport, kScanSpecsKind)) {
        AfxMessageBox(kPidVl2ScanFailed, MB_OK);
        return 0;
    }
    SizingResults sizing;
    // Without the file the map stays empty, and every line gets its plot plan length alone.
    if (std::filesystem::exists(platform::PathJoin(folder, kSizingOutFileName)))
        ReadSizingResults(folder, sizing);
    PidWriteScope scope(*project);
    PidComponents components(*project);
    PidLineEntries entries;
    std::unordered_set<std::string> processedTags;
    int result = 0;
    for (int row = 0; row < rows.RowCount(); ++row) {
        // One row describes both ends, so only the first row with a tag is used; a second one
        // would write the same connection again.
        if (!processedTags.insert(rows.Text(row, "CpPipeLineTag").str()).second)
            continue;
        const LineEnd other = OpenLineEnd(components, rows.Text(row, "ToObjectName"), rows.Int(row, "LineNumber"));
        // Lengths written so far stay: this pass empties nothing before it writes.
        const CString& equipmentName = rows.Text(row, kEquipmentColumn);
        if (equipmentName.IsEmpty())
            return 0;
        const LineEnd equipment = OpenLineEnd(components, equipmentName, rows.Int(row, "CpPipingLineNumber"));
        const double distance = EquipmentDistance(equipment.item, other.item, equipment.area.get(), other.area.get());
        // 0 means that an item, an area or a plan position is missing, or that both places
        // coincide. The stored lengths are then kept.
        if (distance <= 0)
            continue;
        // The ends are two separate line entries, so each carries half and together they cover the
        // distance once: 120 gives 60 and 60.
        const float half = static_cast<float>(distance / 2);
        result = WriteLength(entries, equipment, half, sizing);
        // The far end has its own line number and sizing key, and its own stored length may be
        // protected even when the near one is replaced.
        WriteLength(entries, other, half, sizing);
    }
    return result;
}
