/*
 * Turns a simulation case into a block-flow drawing and stores it as an object file. Blocks come
 * from the process file and streams from the project beside it; both go as plain name lists to
 * blocklayout::LayOut, and the placed boxes and routed lines come back to be written slot by slot.
 * The static setters fill one shared Settings object, and a Diagram copies it when constructed, so
 * they must run first. GetDrawingData drives the whole path and swaps the block database for one
 * that matches the outcome, written or failed.
 */
#include "imports/block_layout/diagram.h"

#include "imports/block_layout/layout.h"

#include "imports/base_object/baseobject.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/unwritten_create.h"
#include "imports/project_model/project.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/stream.h"
#include "platform/paths.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSimulatorStreamClass = 3005;
constexpr const char* kCaseRecord = "Simulation Case";
constexpr const char* kProjectFile = "proj";
constexpr const char* kMaximums = "**MAXIMUMS**";
constexpr const char* kFromBlockSlot = "From Block";
constexpr const char* kToBlockSlot = "To Block";
constexpr const char* kDisplayNameSlot = "Display Name";
constexpr const char* kHiddenSlot = "HIDE DURING MAP";

// The values a Diagram starts from when no setter has been called.
struct Settings
{
    unsigned userInstance = 0;
    std::string processName = "proc";
    std::string blocksName = "BLKDIG";
};

Settings& CurrentSettings()
{
    // Built on the first call and shared by the whole process, so a setter affects every Diagram
    // constructed after it and none constructed before.
    static Settings settings;
    return settings;
}

// Walks from the case record to its flowsheets and from each flowsheet to its blocks. The names
// come from that tree, but the slot values are read through the process database passed in.
std::vector<blocklayout::Block> ReadBlocks(const CvlODB& process)
{
    std::vector<blocklayout::Block> blocks;
    const std::string file = process.DB().str();
    CvlSimCaseObject simulationCase(kCaseRecord, 0, file.c_str());
    // The unique_ptr frees the returned list, and the loop condition tests it first, so a null
    // list simply gives no blocks.
    std::unique_ptr<CvlObjectInfoList> flowsheets(simulationCase.GetRelatives(VL_RELATION_CHILDREN, VL_CLASS_FLOWSHEET));
    for (int i = 0; flowsheets && i < flowsheets->GetCount(); ++i) {
        CvlSimCaseObject flowsheet(flowsheets->At(i)->ObjectName(), VL_CLASS_FLOWSHEET, file.c_str());
        std::unique_ptr<CvlObjectInfoList> members(flowsheet.GetRelatives(VL_RELATION_CHILDREN, VL_CLASS_BLOCK));
        for (int j = 0; members && j < members->GetCount(); ++j) {
            blocklayout::Block block;
            block.name = members->At(j)->ObjectName().str();
            // The project shows no block hidden during mapping: its streams end at the edge.
            CString hidden;
            // A slot that cannot be read counts as not hidden, and the comparison ignores case, so
            // "YES" hides a block too.
            if (process.GetValue(block.name.c_str(), kHiddenSlot, hidden) && hidden.CompareNoCase("yes") == 0)
                continue;
            CString display;
            // Without a display name the label stays empty, and LayOut then puts the block's name
            // in the box.
            if (process.GetValue(block.name.c_str(), kDisplayNameSlot, display) && !display.IsEmpty())
                block.label = display.str();
            blocks.push_back(block);
        }
    }
    return blocks;
}

std::vector<blocklayout::Stream> ReadStreams(unsigned userInstance, const std::string& processFile)
{
    std::vector<blocklayout::Stream> streams;
    // The project is looked for in the process file's own folder: for /a/b/proc it is /a/b/proj.
    // When it cannot be opened the drawing still goes ahead with blocks and no streams.
    CvlProject project(userInstance, CvlProject::OnFile{platform::PathJoin(platform::FolderOf(processFile), kProjectFile)});
    if (!project.IsValid())
        return streams;
    std::unique_ptr<CvlObjectInfoList> found(project.GetStreams(kSimulatorStreamClass));
    for (int i = 0; found && i < found->GetCount(); ++i) {
        CvlStream line(found->At(i)->ObjectName(), kSimulatorStreamClass, &project);
        if (!line.IsValid())
            continue;
        blocklayout::Stream stream;
        stream.name = found->At(i)->ObjectName().str();
        // Reused for both ends, so it is copied out only after a successful read; otherwise the
        // second end could inherit the first one's block. An end that was not read stays empty,
        // and LayOut treats an end that matches no block as open.
        CString end;
        if (line.GetValue(kFromBlockSlot, end))
            stream.from = end.str();
        if (line.GetValue(kToBlockSlot, end))
            stream.to = end.str();
        streams.push_back(stream);
    }
    return streams;
}

std::string Number(int value)
{
    return std::to_string(value);
}

std::string VerticesText(const std::vector<std::pair<int, int>>& vertices)
{
    // The count comes first, then each point with a zero third coordinate: (10,20) and (30,20)
    // give "2;10,20,0;30,20,0".
    std::string text = Number(static_cast<int>(vertices.size()));
    for (const auto& [x, y] : vertices)
        text += ";" + Number(x) + "," + Number(y) + ",0";
    return text;
}

bool WriteSlot(const char* file, const std::string& record, const char* slot, const std::string& value)
{
    return _vl_ld_13(file, record.c_str(), slot, value.c_str()) != 0;
}

// Each step runs only while written is still true, so the first failure skips all later writes and
// the function returns false. The file is then half filled, and the caller must drop it instead of
// saving it.
bool WriteLayout(const char* file, const blocklayout::Layout& layout)
{
    bool written = true;
    for (const blocklayout::PlacedBlock& block : layout.blocks) {
        written = written && _vl_ld_20(file, block.name.c_str());
        written = written && WriteSlot(file, block.name, "Insertion Point", Number(block.x) + "," + Number(block.y) + ",0");
        written = written && WriteSlot(file, block.name, "Width", Number(block.width));
        written = written && WriteSlot(file, block.name, "Height", Number(block.height));
        // Left out when the label is just the name, which is what ReadBlocks and LayOut fall back
        // to when the slot is absent.
        if (block.label != block.name)
            written = written && WriteSlot(file, block.name, kDisplayNameSlot, block.label);
    }
    for (const blocklayout::PlacedStream& stream : layout.streams) {
        if (stream.vertices.empty())
            continue;   // no way round the boxes: the stream is left out of the drawing
        written = written && _vl_ld_20(file, stream.name.c_str());
        written = written && WriteSlot(file, stream.name, "Vertices", VerticesText(stream.vertices));
        if (!stream.status.empty())
            written = written && WriteSlot(file, stream.name, "Status", stream.status);
        if (!stream.source.empty())
            written = written && WriteSlot(file, stream.name, "Source Block", stream.source);
        if (!stream.sink.empty())
            written = written && WriteSlot(file, stream.name, "Sink Block", stream.sink);
        written = written && WriteSlot(file, stream.name, "Tag Position", Number(stream.tagX) + "," + Number(stream.tagY));
    }
    // One extra record carries the size of the whole drawing, margins included, as its Xloc and
    // Yloc.
    written = written && _vl_ld_20(file, kMaximums);
    written = written && WriteSlot(file, kMaximums, "Xloc", Number(layout.width));
    written = written && WriteSlot(file, kMaximums, "Yloc", Number(layout.height));
    return written;
}

} // namespace

void Diagram::SetUserInstance(unsigned userInstance)
{
    CurrentSettings().userInstance = userInstance;
}

void Diagram::SetProcFileName(const char* name)
{
    // A null name is stored as empty, since building a std::string from a null pointer is
    // undefined.
    CurrentSettings().processName = name ? name : "";
}

void Diagram::SetBlkDigFileName(const char* name)
{
    CurrentSettings().blocksName = name ? name : "";
}

// Members are initialised in the order the class declares them, so the instance and both names
// must stay declared ahead of the two databases that are opened with them.
Diagram::Diagram()
    : m_userInstance(CurrentSettings().userInstance), m_processName(CurrentSettings().processName),
      m_blocksName(CurrentSettings().blocksName),
      m_process(std::make_unique<CvlODB>(m_userInstance, m_processName.c_str())),
      m_blocks(std::make_unique<CvlODB>(m_userInstance, m_blocksName.c_str()))
{
}

Diagram::~Diagram() = default;

int Diagram::GetDrawingData()
{
    // Leaves before anything is touched: the previous drawing and its database stay as they were.
    if (!m_process->IsValid())
        return 0;
    // Reading and layout finish before the old drawing is given up below.
    const blocklayout::Layout layout =
        blocklayout::LayOut(ReadBlocks(*m_process), ReadStreams(m_userInstance, m_process->DB().str()));

    // The new drawing replaces the old file whole, in one write once it is complete.
    m_blocks.reset();
    const std::string file = baseobj::ObjectFilePath(m_blocksName.c_str());
    _vl_ld_26(file.c_str());
    const bool created = ftCreateUnwritten(file.c_str()) == OBJF_OK;
    if (created && WriteLayout(file.c_str(), layout)) {
        // Taken while the drawing is loaded, the block database holds it as written instead of
        // reading it back after the save.
        m_blocks = std::make_unique<CvlODB>(m_userInstance, m_blocksName.c_str());
        if (_vl_af3_4(file.c_str()) == OBJF_OK)
            return 1;
        // The database over the failed drawing goes before the file is cleared from the store.
        m_blocks.reset();
    }
    // A save that fails leaves no file. The store keeps a file it could not write loaded for a
    // retry: this drawing is dropped instead, so that no later write puts it on disk
    // (l_obj_write_failure says why), and the block database reports itself invalid.
    if (created)
        ftClearFile(file.c_str());
    // Opened again even after a failure, so GetBlockDatabase returns an object to ask IsValid of,
    // not null.
    m_blocks = std::make_unique<CvlODB>(m_userInstance, m_blocksName.c_str());
    return 0;
}
