// Mode 3 of the mapping dialog: the project's streams mapped onto its piping lines, and the
// stream facets of the mappings kept in step with the lines.
#include "exchange/sppidmappingdlg.h"

#include "exchange/piddatabase.h"
#include "exchange/pidrows.h"
#include "imports/base_object/slot.h"
#include "imports/list/strlist.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kSelectStreamAndLine = "Please select one stream AND one Plexo line";

enum StreamQuery
{
    kStreams = 201,
    kStreamMappings = 203,
    kUnmappedLines = 204,
    kUnmappedEquipment = 205,
    kMapStream = 209,
    kUnmapStream = 210,
    kUnmapAllStreams = 211,
    kTidyMissingLines = 215,
    kStreamLinesOfEquipment = 220,
    kTidyMissingStreams = 221,
    kAutoMapLine = 231,
    kDefaultFacets = 232,
    kFacetRows = 233,
    kUnmappedStreams = 241,
};

constexpr int kPipingLineSet = 7135;
constexpr const char* kLineNumberSlot = "CpPipingLineNumber";
constexpr const char* kStreamNameSlot = "CpStreamName";
constexpr const char* kFacetName = "Loc";
constexpr const char* kInternalNumberSlot = "__vl__INTERNAL_NUMBER";
// The longest stream name a piping line holds.
constexpr int kMaxStreamName = 255;
// The notation is that of FormatMessage: %1!d! takes the first insert as a decimal number, %2!d!
// the second. Facet 3 for mapping 12 gives StreamFacet=3 and PlexoStreamMappingID=12, so
// UpdateStreamFacet must pass the facet first.
constexpr const char* kFacetUpdate =
    "UPDATE Mapping_Stream_Plexo_Lines SET StreamFacet=%1!d! WHERE Mapping_Stream_Plexo_Lines.PlexoStreamMappingID=%2!d!;";

bool IsBlankName(const CString& name)
{
    CString trimmed = name;
    return trimmed.Trim().IsEmpty();
}

// atoi gives 0 when the text is empty or does not start with a number, and both callers work only
// with numbers above 0: "12A" counts as 12, "A12" as 0.
int LineNumberOf(const CvlValueObject& entry)
{
    CString number;
    entry.GetValue(kLineNumberSlot, number);
    return std::atoi(number.c_str());
}

struct FacetRow
{
    CString component;
    int lineNumber = 0;
    int mappingId = 0;
};

} // namespace

void CSPPIDMappingDLG::LoadStreamMappings()
{
    // Order matters: the tidy queries run first, then the default facets, and SyncStreamFacets
    // after them, so a facet read from the project replaces the default and not the other way
    // round. The lists are read last.
    for (int number : {kTidyMissingStreams, kTidyMissingLines, kDefaultFacets})
        LookupAndRun(number);
    SyncStreamFacets();
    Refill(IDC_LEFT_LINES, kStreams);
    Refill(IDC_MAPPINGS, kStreamMappings);
    Refill(IDC_RIGHT_LINES, kUnmappedLines);
    Refill(IDC_RIGHT_EQUIPMENT, kUnmappedEquipment);
}

void CSPPIDMappingDLG::SyncStreamFacets()
{
    CString projectName, scenario;
    CvlZOVLib::GetCurrentProjectScenario(projectName, scenario);
    CvlProject project(0, projectName.c_str(), scenario.c_str());
    CString text;
    if (!StoredText(kFacetRows, text))
        return;
    std::vector<FacetRow> facets;
    {
        // The rows are copied into facets and this block ends the record set, so no update runs
        // while the query is still open.
        PidRows rows;
        if (!rows.Open(text) || rows.RecordCount() < 1)
            return;
        for (; !rows.IsEOF(); rows.MoveNext()) {
            FacetRow row;
            CString number, id;
            rows.GetText(0, row.component);
            rows.GetText(1, number);
            rows.GetText(2, id);
            row.lineNumber = std::atoi(number.c_str());
            row.mappingId = std::atoi(id.c_str());
            facets.push_back(row);
        }
    }
    // Without a valid project no piping line can be looked up, and the facets stay as they are.
    if (!project.IsValid())
        return;
    for (const FacetRow& row : facets) {
        CvlProjectObject component(row.component.c_str(), VL_CLASS_COMPONENT, &project);
        if (component.IsValid())
            UpdateStreamFacet(row.mappingId, row.lineNumber, component);
    }
}

// Walks the component's piping lines until one has the wanted line number and copies the Loc facet
// of its stream name into the mapping. The search ends at that line even when it has no such
// facet, and the mapping then keeps its value.
void CSPPIDMappingDLG::UpdateStreamFacet(int mappingId, int lineNumber, const CvlProjectObject& component)
{
    // Both numbers come from atoi, so 0 stands for one that could not be read.
    if (lineNumber <= 0 || mappingId <= 0)
        return;
    CvlInstallationBulkSet lines(kPipingLineSet, component, 1);
    if (!lines.IsValid())
        return;
    CStrList names;
    lines.GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        if (IsBlankName(names.GetAt(i)))
            continue;
        // The entry belongs to this loop pass, and unique_ptr frees it on continue and return
        // alike.
        std::unique_ptr<CvlBulkEntry> entry(lines.InstantiateEntry(names.GetAt(i).c_str()));
        if (!entry || !entry->IsValid() || LineNumberOf(*entry) != lineNumber)
            continue;
        CvlSlot slot;
        CvlFacet facet;
        // The slot is read only to see that there is a stream name; the number stored is the
        // facet's. Query number 0 goes with a statement that is not one of the stored queries.
        if (entry->GetValue(kStreamNameSlot, slot) && entry->GetFacet(kStreamNameSlot, kFacetName, facet))
            RunAction(0, kFacetUpdate, {PidInsertValue::Number(facet.Integer()), PidInsertValue::Number(mappingId)});
        return;
    }
}

void CSPPIDMappingDLG::SelectStream(int index, CString& pane)
{
    RepaintInactiveSelection();
    pane += m_streams.texts[index];
    ResetFilter();
    m_rememberedLeftLine = index;
}

void CSPPIDMappingDLG::SelectStreamLine(int index, CString& pane)
{
    pane += m_rightLines.names[index] + ": " + m_rightLines.texts[index];
    m_rememberedRightLine = index;
    RepaintInactiveSelection();
}

void CSPPIDMappingDLG::SelectStreamEquipment(int index, CString& pane)
{
    pane += m_projectEquipment.names[index] + ": " + m_projectEquipment.texts[index];
    Refill(IDC_RIGHT_LINES, kStreamLinesOfEquipment, IdOf(IDC_RIGHT_EQUIPMENT, index));
}

void CSPPIDMappingDLG::MapStream()
{
    const int stream = Selection(IDC_LEFT_LINES);
    const int line = Selection(IDC_RIGHT_LINES);
    if (stream < 0 || line < 0) {
        AfxMessageBox(kSelectStreamAndLine, MB_OK);
        return;
    }
    // In this mode the rows of IDC_LEFT_LINES are m_streams and not m_leftLines, so the stream
    // index goes with m_streams.ids.
    ExecutePairQuery(kMapStream, stream, line, m_streams.ids, m_rightLines.ids);
    RefillAfterStreamMap();
}

// The unmapped lines are filled first and, when equipment is selected, replaced by that
// equipment's lines, so mapping several streams in a row does not undo the narrowing.
void CSPPIDMappingDLG::RefillAfterStreamMap()
{
    Refill(IDC_MAPPINGS, kStreamMappings);
    Refill(IDC_LEFT_LINES, kStreams);
    Refill(IDC_RIGHT_LINES, kUnmappedLines);
    const int equipment = Selection(IDC_RIGHT_EQUIPMENT);
    if (equipment >= 0)
        Refill(IDC_RIGHT_LINES, kStreamLinesOfEquipment, IdOf(IDC_RIGHT_EQUIPMENT, equipment));
}

void CSPPIDMappingDLG::UnmapStreams()
{
    const PidColumns rows = m_mappings;
    for (int item : SelectedItems(IDC_MAPPINGS)) {
        CString text;
        if (!StoredText(kUnmapStream, text))
            return;
        RunAction(kUnmapStream, text, {PidInsertValue::Text(rows.ids[item])});
    }
    RefillAfterStreamMap();
}

void CSPPIDMappingDLG::RefillAllStreamLists()
{
    Refill(IDC_LEFT_LINES, kStreams);
    Refill(IDC_MAPPINGS, kStreamMappings);
    Refill(IDC_RIGHT_LINES, kUnmappedLines);
    Refill(IDC_RIGHT_EQUIPMENT, kUnmappedEquipment);
}

void CSPPIDMappingDLG::UnmapAllStreams()
{
    if (!RunInOrder({kUnmapAllStreams}))
        return;
    RefillAllStreamLists();
    // Counterpart of AutoMapStreams, which turns the button off after a full run.
    GetDlgItem(IDC_AUTO_MAP)->EnableWindow(TRUE);
}

// Returns false only when the set of piping lines cannot be opened, which makes AutoMapStreams
// stop. A single entry that cannot be used is passed over.
bool CSPPIDMappingDLG::AutoMapLinesOf(const CvlProjectObject& component, int internalNumber)
{
    CvlInstallationBulkSet lines(kPipingLineSet, component, 1);
    if (!lines.IsValid())
        return false;
    CStrList entries;
    lines.GetEntries(entries);
    for (int i = 0; i < entries.GetCount(); ++i) {
        if (IsBlankName(entries.GetAt(i)))
            continue;
        std::unique_ptr<CvlBulkEntry> entry(lines.InstantiateEntry(entries.GetAt(i).c_str()));
        if (!entry || !entry->IsValid())
            continue;
        CString stream;
        entry->GetValue(kStreamNameSlot, stream);
        const int lineNumber = LineNumberOf(*entry);
        // A line with number 5 and stream Feed is sent together with the component's internal
        // number; a line without a number or a stream name has nothing to map and is left out.
        if (lineNumber > 0 && !stream.IsEmpty())
            LookupAndRun(kAutoMapLine, {PidInsertValue::Text(stream.Left(kMaxStreamName)),
                                        PidInsertValue::Number(lineNumber), PidInsertValue::Number(internalNumber)});
    }
    return true;
}

// A component without an internal number sends nothing (the number would name another
// component's lines); the components skipped are named in the note. Piping lines that cannot be
// opened end the pass, with the lists showing what was mapped so far.
bool CSPPIDMappingDLG::AutoMapStreams(CString& note)
{
    CString projectName, scenario;
    CvlZOVLib::GetCurrentProjectScenario(projectName, scenario);
    CvlProject project(0, projectName.c_str(), scenario.c_str());
    CStrList names;
    CString unnumbered;
    if (project.IsValid())
        project.GetEquipment(names, nullptr, 1);
    for (int i = 0; i < names.GetCount(); ++i) {
        const CString& name = names.GetAt(i);
        CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &project);
        if (!component.IsValid())
            continue;
        CString internal;
        component.GetValue(kInternalNumberSlot, internal);
        if (component.DoConnectedPIDProcessing(1)) {
            // Tested as text, since atoi would turn an empty value into 0 and the query would get
            // that as a number.
            if (internal.IsEmpty()) {
                unnumbered += (unnumbered.IsEmpty() ? "" : ", ") + name;
            } else if (!AutoMapLinesOf(component, std::atoi(internal.c_str()))) {
                // Mappings sent for earlier components stay. The button is left as it was, so the
                // run does not count as done.
                RefillAllStreamLists();
                CString message;
                message.Format("Auto Map stopped: the piping lines of \"%s\" cannot be opened.", name.c_str());
                AfxMessageBox(message, MB_OK | MB_ICONERROR);
                return false;
            }
        }
        component.DoDisconnectedPIDProcessingAll();
    }
    RefillAllStreamLists();
    GetDlgItem(IDC_AUTO_MAP)->EnableWindow(FALSE);
    // note is written only when a component was skipped; otherwise the caller's text is untouched.
    if (!unnumbered.IsEmpty())
        note.Format("Nothing was sent for these components, which have no internal number: %s.", unnumbered.c_str());
    return true;
}
