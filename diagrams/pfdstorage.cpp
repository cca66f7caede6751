// What the process flow diagram keeps in the project and finds in the install folder: stream
// lines as point text, block positions, symbol paths and the port tables beside the symbols.
#include "diagrams/pfddiagramdoc.h"

#include "controller/pointtext.h"

#include "diagram/SYMCOMP.h"

#include "imports/base_object/odb.h"
#include "imports/base_object/slot.h"
#include "imports/list/strlist.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/registry/installpath.h"
#include "platform/paths.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kPortTableObject = "__$PORTS_QUICK_BY_ATTRIBUTE_";
constexpr const char* kComponentsFolder = "ComponentsDir";
constexpr const char* kTwoDimensionalSuffix = "2d";
constexpr const char* kSymbolExtension = ".sym";
constexpr int kFolderCapacity = 512;

} // namespace

// The text takes whatever was written even when the result is FALSE, so callers must go by the
// result and not by the text. Bad arguments leave it empty.
BOOL FormatStreamPointList(int count, const int* xs, const int* ys, int capacity, CString& text)
{
    text.Empty();
    if (count < 1 || !xs || !ys || capacity < 1)
        return FALSE;
    std::vector<DiagramPoint> points;
    // Stream lines are flat, so the third coordinate of each point is written as 0.
    for (int i = 0; i < count; ++i)
        points.push_back({xs[i], ys[i], 0});
    std::string written;
    const bool whole = FormatPointList(points, PointListLayout::Terminated, written, static_cast<std::size_t>(capacity));
    text = written.c_str();
    return whole ? TRUE : FALSE;
}

// The arrays are filled only after the whole text has been read and accepted, so a failed parse
// gives a count of 0 and leaves the caller's coordinates as they were. The caller's arrays must
// hold at least maximum entries.
BOOL ParseStreamPointList(const char* text, int maximum, int& count, int* xs, int* ys)
{
    count = 0;
    std::vector<DiagramPoint> points;
    if (!text || maximum < 1 || !xs || !ys ||
        !ReadPointList(text, 2, PointListRule::Strict, points, static_cast<std::size_t>(maximum)))
        return FALSE;
    count = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        xs[i] = points[i].x;
        ys[i] = points[i].y;
    }
    return TRUE;
}

// Nothing reaches the model until the stream is open and valid and its points have been formatted
// whole. The line is kept under the document's drawing type, the same key ReadStreamLine reads it
// back with.
BOOL CPFDDoc::StoreStreamLine(const char* streamName, int type, int count, const int* xs, const int* ys)
{
    std::unique_ptr<CvlStream> stream = OpenStream(streamName, type);
    CString text;
    if (!stream || !stream->IsValid() || !FormatStreamPointList(count, xs, ys, kPfdPointListCapacity, text))
        return FALSE;
    // The model takes the text as a list split at line feeds; the text has none.
    CStrList lines;
    lines.AddTextList(text, '\n');
    // The count is tested first because GetAt(0) needs an entry; a text that was split into
    // several would otherwise be stored only in part.
    return lines.GetCount() == 1 && stream->SetDwgLine(m_drawingType, lines.GetAt(0)) ? TRUE : FALSE;
}

// The tag's place is worked out again from the points that were read and the length of the display
// name. The ends are passed as not attached, where RouteStream passes what it found out about
// them. When the result is FALSE the tag position is not set.
BOOL CPFDDoc::ReadStreamLine(const char* streamName, int type, int maximum, int& count, int* xs, int* ys, int& tagX,
                             int& tagY)
{
    std::unique_ptr<CvlStream> stream = OpenStream(streamName, type);
    CString text;
    if (!stream || !stream->IsValid() || !stream->GetDwgLine(m_drawingType, text) ||
        !ParseStreamPointList(text, maximum, count, xs, ys))
        return FALSE;
    const CString display = stream->BaseDisplayName();
    m_routing->PlaceTag(count, xs, ys, display.GetLength(), m_streamTagSize, &tagX, &tagY, false, false);
    return TRUE;
}

// The document's own drawing type is written, so that a block moved in the P&ID leaves its place
// in the process flow diagram as it was.
void CPFDDoc::StoreBlockPosition(const char* blockName, int cx, int cy, int width, int height)
{
    std::unique_ptr<CvlProjectObject> object = OpenBlockObject(blockName);
    if (!object)
        return;
    // The caller gives the centre, while the model keeps the corner of low coordinates: a block
    // centred at 100 with a width of 30 is stored from 85. Half of an odd size is rounded down.
    object->SetDwgInsertionPoint(m_drawingType, cx - width / 2, cy - height / 2, 0);
    object->SetDwgExtent(m_drawingType, width, height, 0);
}

BOOL CPFDDoc::GetSymbolPath(const char* reference, CString& path) const
{
    path.Empty();
    std::string name = platform::BaseNameOf(reference);
    if (name.empty())
        return FALSE;
    // The suffix joins the bare name before the folder and file name are put together, so that a
    // reference whose base name is pump looks for pump2d.
    if (m_2dSymbols)
        name += kTwoDimensionalSuffix;
    char folder[kFolderCapacity] = {};
    // An install folder that is found but empty counts as not found.
    if (!ZOVRegGetInstallDir(kComponentsFolder, folder, kFolderCapacity) || !*folder)
        return FALSE;
    const std::string file = sk_symbol_path(folder, name);
    if (file.empty())
        return FALSE;
    path = file.c_str();
    return TRUE;
}

// Both lists are emptied first, so ports of an earlier symbol never remain when this one has no
// table. Each list is read by itself, and one may be filled while the other stays empty.
void CPFDDoc::ReadPortTable(const char* symbolPath, CStrList& portIds, CStrList& directions) const
{
    portIds.RemoveAll();
    directions.RemoveAll();
    std::string database = symbolPath ? symbolPath : "";
    // The length is tested before 4 is subtracted, as the unsigned result would wrap for a shorter
    // path. For "pump.sym" the extension starts at 4; the comparison is case-sensitive.
    const std::size_t extension = database.size() >= 4 ? database.size() - 4 : std::string::npos;
    if (extension == std::string::npos || database.compare(extension, 4, kSymbolExtension) != 0)
        return;
    // The port database lies beside the symbol under the same path without the extension.
    database.erase(extension);
    CvlODB table(0, database.c_str(), 0);
    if (!table.IsValid() || !table.Open(0))
        return;
    if (table.ObjectExists(kPortTableObject)) {
        CvlSlot ids, flows;
        if (table.GetValue(kPortTableObject, "Port IDs", ids))
            ids.List(portIds);
        if (table.GetValue(kPortTableObject, "Flow Directions", flows))
            flows.List(directions);
    }
    table.Close(0);
}
