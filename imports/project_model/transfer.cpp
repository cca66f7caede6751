#include "imports/project_model/transfer.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/genericobject.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_file_name.h"
#include "imports/object_file/object_store.h"
#include "imports/object_file/object_text_format.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "platform/atomicfile.h"
#include "platform/fieldescape.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <map>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

using namespace baseobj;
using namespace projmodel;

namespace {

constexpr const char* kHeader = "VELMAR-TRANSFER 1";
constexpr std::size_t kMaxTransferBytes = 256u * 1024u * 1024u;
// The specification object files a transfer file carries whole.
constexpr std::array<const char*, 8> kSpecFiles = {"STD", "DESIGN", "INV", "OP", "RAW", "PROD", "UTILITY", "TQNUNTUN"};

std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

struct TransferLink
{
    int kind = 0;
    std::string target;
    int targetClass = 0;
    std::string file;   // as the private record keeps it: empty, a name in the folder, or a path
    long number = 0;
};

// One end of a connection: the item that owns the connector and the connector's name.
struct TransferEnd
{
    std::string owner;
    int ownerClass = 0;
    std::string connector;
};

struct TransferObject
{
    std::string name;
    int classId = 0;
    std::string area;     // components: their area's object name
    std::string model;
    std::string shown;    // areas: the display name
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<TransferLink> links;
    std::vector<std::pair<std::string, TransferEnd>> connections;   // own connector, other end
};

struct Transfer
{
    std::string project;
    std::string units;
    std::vector<std::pair<std::string, std::string>> objectFiles;   // name, bytes
    std::vector<std::pair<std::string, std::string>> plainFiles;
    std::vector<TransferObject> areas;
    std::vector<TransferObject> components;
    std::vector<TransferObject> streams;
};

std::optional<int> WholeNumber(const std::string& text)
{
    const std::optional<double> number = ParseNumber(text);
    // A number beyond int's range is no whole number of the file's: casting it has no meaning.
    if (!number || !(*number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()))
        return std::nullopt;
    const int whole = static_cast<int>(*number);
    if (*number != whole)
        return std::nullopt;
    return whole;
}

// "LINK kind target class file number" and "CONNECT connector owner class connector" lines.
bool ReadItemLine(const std::vector<std::string>& f, TransferObject& item)
{
    if (f[0] == "LINK" && f.size() == 6) {
        const std::optional<int> kind = WholeNumber(f[1]), targetClass = WholeNumber(f[3]), number = WholeNumber(f[5]);
        std::optional<std::string> target = platform::UnescapeField(f[2]), file = platform::UnescapeField(f[4]);
        if (!kind || !targetClass || !number || !target || !file || target->empty())
            return false;
        item.links.push_back({*kind, std::move(*target), *targetClass, std::move(*file), *number});
        return true;
    }
    if (f[0] == "CONNECT" && f.size() == 5) {
        std::optional<std::string> own = platform::UnescapeField(f[1]), owner = platform::UnescapeField(f[2]), other = platform::UnescapeField(f[4]);
        const std::optional<int> ownerClass = WholeNumber(f[3]);
        if (!own || !owner || !other || !ownerClass || own->empty() || owner->empty() || other->empty())
            return false;
        item.connections.push_back({std::move(*own), {std::move(*owner), *ownerClass, std::move(*other)}});
        return true;
    }
    return false;
}

// "AREA name class shown" and "COMPONENT name class area model": names escaped as written, of
// an area and a component class.
bool ReadItem(const std::vector<std::string>& f, Transfer& transfer, TransferObject*& current)
{
    const bool area = f[0] == "AREA";
    std::optional<std::string> name = platform::UnescapeField(f[1]), third = platform::UnescapeField(f[3]);
    const std::optional<int> classId = WholeNumber(f[2]);
    if (!name || name->empty() || !third || !classId || !(area ? IsAreaClass(*classId) : IsComponentClass(*classId)))
        return false;
    if (area) {
        transfer.areas.push_back({std::move(*name), *classId, "", "", std::move(*third), {}, {}, {}});
        current = &transfer.areas.back();
        return true;
    }
    std::optional<std::string> model = platform::UnescapeField(f[4]);
    if (!model || third->empty())
        return false;
    transfer.components.push_back({std::move(*name), *classId, std::move(*third), std::move(*model), "", {}, {}, {}});
    current = &transfer.components.back();
    return true;
}

// A transfer carries only the files an export writes: the specification object files and the
// data files ("*.DAT"); never the project's own object files, which the import writes itself.
bool IsSpecFileName(const std::string& name)
{
    return std::any_of(kSpecFiles.begin(), kSpecFiles.end(), [&](const char* spec) { return EqualNoCase(name, spec); });
}

bool IsDataFileName(const std::string& name)
{
    constexpr std::string_view kDataExtension = ".DAT";
    return name.size() > kDataExtension.size() && EqualNoCase(name.substr(name.size() - kDataExtension.size()), kDataExtension);
}

// Every component's area comes with the transfer, so that no component is left without one.
bool EveryAreaCarried(const Transfer& transfer)
{
    std::set<std::string> areas;
    for (const TransferObject& area : transfer.areas)
        areas.insert(area.name);
    return std::all_of(transfer.components.begin(), transfer.components.end(),
                       [&](const TransferObject& component) { return areas.count(component.area) != 0; });
}

// Reads a transfer text whole; nothing for a text that is not one, is truncated or damaged, or
// carries an object file that is not one. An import reads it all before it changes anything.
std::optional<Transfer> ReadTransferText(std::string_view text)
{
    if (text.size() > kMaxTransferBytes)
        return std::nullopt;
    auto nextLine = [&]() -> std::optional<std::string_view> {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        return line;
    };
    std::optional<std::string_view> line = nextLine();
    if (!line || *line != kHeader)
        return std::nullopt;
    Transfer transfer;
    TransferObject* current = nullptr;
    while ((line = nextLine())) {
        const std::vector<std::string> f = Fields(*line);
        const std::string& kind = f[0];
        if (kind == "END") {
            // A file of the first layout ends without the stream count.
            const bool counted = (f.size() == 3 && transfer.streams.empty()) ||
                                 (f.size() == 4 && std::to_string(transfer.streams.size()) == f[3]);
            return text.empty() && counted && std::to_string(transfer.areas.size()) == f[1] &&
                           std::to_string(transfer.components.size()) == f[2] && EveryAreaCarried(transfer)
                       ? std::optional<Transfer>(std::move(transfer))
                       : std::nullopt;
        }
        if ((kind == "PROJECT" || kind == "UNITS") && f.size() == 2) {
            (kind == "PROJECT" ? transfer.project : transfer.units) = f[1];
        } else if ((kind == "OBJECTFILE" || kind == "FILE") && f.size() == 3) {
            const std::optional<double> count = ParseNumber(f[2]);
            // Written so that a count that is no number at all ("nan") fails too.
            if (!count || !(*count >= 0 && *count + 1 <= static_cast<double>(text.size())) || !IsSafeName(f[1].c_str()) ||
                !(kind == "OBJECTFILE" ? IsSpecFileName(f[1]) : IsDataFileName(f[1])))
                return std::nullopt;
            const std::size_t length = static_cast<std::size_t>(*count);
            if (text[length] != '\n')
                return std::nullopt;
            const std::string_view bytes = text.substr(0, length);
            objfile::RecordSet records;
            if (kind == "OBJECTFILE" && !objfile::ParseObjectFile(bytes, &records))
                return std::nullopt;
            (kind == "FILE" ? transfer.plainFiles : transfer.objectFiles).emplace_back(f[1], std::string(bytes));
            text.remove_prefix(length + 1);
            current = nullptr;
        } else if ((kind == "AREA" && f.size() == 4) || (kind == "COMPONENT" && f.size() == 5)) {
            if (!ReadItem(f, transfer, current))
                return std::nullopt;
        } else if (kind == "STREAM" && f.size() == 3) {
            const std::optional<std::string> name = platform::UnescapeField(f[1]);
            const std::optional<int> classId = WholeNumber(f[2]);
            if (!name || name->empty() || !classId || !IsStreamClass(*classId))
                return std::nullopt;
            transfer.streams.push_back({*name, *classId, "", "", "", {}, {}, {}});
            current = &transfer.streams.back();
        } else if ((kind == "LINK" || kind == "CONNECT") && current) {
            if (!ReadItemLine(f, *current))
                return std::nullopt;
        } else if (kind == "V" && f.size() == 3 && current) {
            std::optional<std::string> name = platform::UnescapeField(f[1]), value = platform::UnescapeField(f[2]);
            if (!name || !value)
                return std::nullopt;
            current->values.emplace_back(std::move(*name), std::move(*value));
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Transfer> ReadTransfer(const std::string& path)
{
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size || *size > kMaxTransferBytes)
        return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    return bytes ? ReadTransferText(*bytes) : std::nullopt;
}

void WriteValues(std::string& out, const CvlValueObject& object)
{
    CStrList names, values;
    object.LoadAllSlots(names, values);
    for (int i = 0; i < names.GetCount(); ++i)
        out += "V\t" + platform::EscapeField(names.GetAt(i).str()) + '\t' + platform::EscapeField(values.GetAt(i).str()) + '\n';
}

// The links and connections an item keeps in its private record, as LINK and CONNECT lines.
void WriteLinksAndConnections(std::string& out, const CvlBaseObject& item, const std::string& record)
{
    const RecordLists meta = LoadRecordLists(item.FnWithPath(), PrivateRecord(record).c_str());
    for (int i = 0; meta.names && i < meta.names->GetCount(); ++i) {
        const std::vector<std::string> name = Fields(meta.names->GetAt(i).str());
        std::vector<std::string> value = SplitList(meta.values->GetAt(i).str());
        if (name[0] == "#vl#link" && name.size() == 3) {
            value.resize(3);
            out += "LINK\t" + name[1] + '\t' + platform::EscapeField(name[2]) + '\t' + std::to_string(WholeNumber(value[0]).value_or(0)) +
                   '\t' + platform::EscapeField(value[1]) + '\t' + std::to_string(WholeNumber(value[2]).value_or(0)) + '\n';
        } else if (name[0] == "#vl#conn" && name.size() == 2 && value.size() >= 3) {
            out += "CONNECT\t" + platform::EscapeField(name[1]) + '\t' + platform::EscapeField(value[0]) + '\t' +
                   std::to_string(WholeNumber(value[1]).value_or(0)) + '\t' + platform::EscapeField(value[2]) + '\n';
        }
    }
}

std::string ResolveTransferPath(const CvlProject& project, const char* path)
{
    const std::string native = platform::NativePath(path ? path : "");
    if (native.empty() || native.find('/') != std::string::npos)
        return native;
    if (project.IsStoredCopy())
        return platform::PathJoin(ProjectsDir(), project.ProjectName().str(), native);
    return platform::PathJoin(project.Path().str(), native);
}

// Puts an object file's bytes in place of the scenario's file of that name (its loaded copy too).
bool InstallObjectFile(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::string temp = platform::PathJoin(folder, ".vlimport");
    if (!platform::WriteFileAtomically(temp + ".tjq", bytes))
        return false;
    const bool copied = ffile_obj_file_copy(temp.c_str(), platform::PathJoin(folder, name).c_str()) != 0;
    std::error_code ignored;
    std::filesystem::remove(temp + ".tjq", ignored);
    return copied;
}

} // namespace

int CvlProject::ExportToDI2000(const char* path, int) const
{
    if (!IsValid())
        return 0;
    const std::string target = ResolveTransferPath(*this, path);
    if (target.empty())
        return 0;
    l_obj_commit(1);
    std::string out = std::string(kHeader) + '\n';
    out += "PROJECT\t" + platform::EscapeField(ProjectName().str()) + '\n';
    out += std::string("UNITS\t") + (IsMetric() ? "METRIC" : "I-P") + '\n';
    for (const char* name : kSpecFiles) {
        for (const char* extension : {".tjq", ".d01"}) {
            const std::string disk = platform::PathJoin(Path().str(), std::string(name) + extension);
            if (const std::optional<std::string> bytes = platform::ReadWholeFile(disk)) {
                out += std::string("OBJECTFILE\t") + name + '\t' + std::to_string(bytes->size()) + '\n' + *bytes + '\n';
                break;
            }
        }
    }
    for (const std::string& name : platform::ListFolder(Path().str(), "*.DAT"))
        if (const std::optional<std::string> bytes = platform::ReadWholeFile(platform::PathJoin(Path().str(), name)))
            out += "FILE\t" + name + '\t' + std::to_string(bytes->size()) + '\n' + *bytes + '\n';
    CStrList areas;
    GetAreas(areas);
    int componentCount = 0;
    for (int i = 0; i < areas.GetCount(); ++i) {
        CvlProjectObject area(areas.GetAt(i), 0, this);
        CString shown;
        area.GetDisplayName(shown);
        out += "AREA\t" + platform::EscapeField(area.ObjectName().str()) + '\t' + std::to_string(area.ClassId()) + '\t' +
               platform::EscapeField(shown.str()) + '\n';
        WriteValues(out, area);
        WriteLinksAndConnections(out, area, area.ObjectName().str());
    }
    for (int i = 0; i < areas.GetCount(); ++i) {
        CvlProjectObject area(areas.GetAt(i), 0, this);
        std::unique_ptr<CvlObjectInfoList> components(area.GetEquipment());
        for (int j = 0; components && j < components->GetCount(); ++j) {
            CvlProjectObject component(components->At(j)->ObjectName(), 0, &area);
            out += "COMPONENT\t" + platform::EscapeField(component.ObjectName().str()) + '\t' + std::to_string(component.ClassId()) +
                   '\t' + platform::EscapeField(area.ObjectName().str()) + '\t' + platform::EscapeField(component.Model().str()) + '\n';
            WriteValues(out, component);
            WriteLinksAndConnections(out, component, component.ObjectName().str());
            ++componentCount;
        }
    }
    std::unique_ptr<CvlObjectInfoList> streams(GetStreams(0));
    const int streamCount = streams ? streams->GetCount() : 0;
    for (int i = 0; i < streamCount; ++i) {
        const CvlObjectInfoNode& node = *streams->At(i);
        CvlStream stream(node.ObjectName(), node.ClassId(), this);
        out += "STREAM\t" + platform::EscapeField(node.ObjectName().str()) + '\t' + std::to_string(node.ClassId()) + '\n';
        WriteValues(out, stream);
        WriteLinksAndConnections(out, stream, StreamRecordName(node.ClassId(), node.ObjectName()));
    }
    out += "END\t" + std::to_string(areas.GetCount()) + '\t' + std::to_string(componentCount) + '\t' +
           std::to_string(streamCount) + '\n';
    return platform::WriteFileAtomically(target, out) ? 1 : 0;
}

namespace {

// The names the transfer's items got in the project, by class family: an item left out (option 1)
// has none, and connections to it are not made.
class ImportedNames
{
public:
    void Note(int classId, const std::string& from, const std::string& to) { m_names[Key(classId, from)] = to; }
    const std::string* Find(int classId, const std::string& from) const
    {
        const auto found = m_names.find(Key(classId, from));
        return found == m_names.end() ? nullptr : &found->second;
    }

private:
    static std::string Key(int classId, const std::string& name)
    {
        const int family = IsStreamClass(classId) ? classId : (IsAreaClass(classId) ? 1 : 2);
        return std::to_string(family) + '\t' + name;
    }
    std::map<std::string, std::string> m_names;
};

struct PendingConnection
{
    TransferEnd own;
    TransferEnd other;
};

// Gives an imported item the transfer's links: targets in the project file by their imported
// names, numbers given anew in the order of the old ones.
bool ImportLinks(CvlObject& item, std::vector<TransferLink> links, const ImportedNames& names)
{
    std::stable_sort(links.begin(), links.end(),
                     [](const TransferLink& a, const TransferLink& b) { return a.number < b.number; });
    bool done = true;
    for (const TransferLink& link : links) {
        std::string target = link.target;
        std::string file = item.FnWithPath().str();
        const bool sameFile = link.file.empty() || EqualNoCase(link.file, item.Fn().str());
        if (!sameFile)
            file = link.file.front() == '/' ? link.file : platform::PathJoin(item.Path().str(), link.file);
        else if (const std::string* renamed = names.Find(link.targetClass, link.target))
            target = *renamed;
        CvlGenericObject targetObject(item.UserInstance(), file.c_str(), target.c_str());
        done = targetObject.IsValid() && item.SetLink(link.kind, targetObject) && done;
    }
    return done;
}

void NoteConnections(const TransferObject& item, const std::string& name, std::vector<PendingConnection>& pending)
{
    for (const auto& [connector, other] : item.connections)
        pending.push_back({{name, item.classId, connector}, other});
}

// Joins the connectors of the imported items; a connection to an item the transfer did not bring
// in is left out, so that no existing item changes.
bool ImportConnections(const CvlProject& project, const std::vector<PendingConnection>& pending, const ImportedNames& names)
{
    bool done = true;
    for (const PendingConnection& connection : pending) {
        const std::string* other = names.Find(connection.other.ownerClass, connection.other.owner);
        if (!other)
            continue;
        CvlConnector own(&project, connection.own.owner.c_str(), connection.own.ownerClass, connection.own.connector.c_str());
        const CvlConnector peer(&project, other->c_str(), connection.other.ownerClass, connection.other.connector.c_str());
        done = own.Connect(&project, peer) && done;
    }
    return done;
}

CString FreeStreamName(const CvlProject& project, const std::string& name, int classId)
{
    for (int number = 1;; ++number) {
        const CString candidate(("#" + std::to_string(number) + "#" + name).c_str());
        if (!CvlStream(candidate, classId, &project).IsValid())
            return candidate;
    }
}

} // namespace

namespace {

// What an import changes, kept as it was, so that an import refused part way leaves the project
// as it found it: loaded object files with their changes not yet written, and the bytes of the
// files on disk that the transfer replaces (or that they are missing).
class ImportUndo
{
public:
    // Keeps a loaded object file's state; false when it is not loaded.
    bool KeepLoaded(const std::string& file)
    {
        std::optional<objfile::LoadedFileCheckpoint> checkpoint = objfile::ObjectStore::Instance().Checkpoint(file.c_str());
        if (!checkpoint)
            return false;
        m_loaded.push_back(std::move(*checkpoint));
        return true;
    }
    // Keeps an object file as loaded, else its files on disk; false when one cannot be read.
    bool KeepObjectFile(const std::string& file)
    {
        if (KeepLoaded(file))
            return true;
        const std::optional<objfile::ObjectFileName> name = objfile::ResolveObjectFileName(file.c_str());
        if (!name)
            return false;
        std::vector<std::string> parts = objfile::ObjectFileDiskParts(*name);
        parts.push_back(objfile::NewObjectFilePath(*name));
        return std::all_of(parts.begin(), parts.end(), [this](const std::string& part) { return KeepFile(part); });
    }
    // Keeps a file's bytes, or that it is missing; false when it is there and cannot be read.
    bool KeepFile(const std::string& path)
    {
        for (const auto& kept : m_files)
            if (kept.first == path)
                return true;
        std::optional<std::string> bytes = platform::ReadWholeFile(path);
        if (!bytes && platform::FileExists(path))
            return false;
        m_files.emplace_back(path, std::move(bytes));
        return true;
    }
    void PutBack()
    {
        for (const auto& [path, bytes] : m_files) {
            std::error_code ignored;
            if (bytes)
                platform::WriteFileAtomically(path, *bytes);
            else
                std::filesystem::remove(path, ignored);
        }
        for (const objfile::LoadedFileCheckpoint& checkpoint : m_loaded)
            objfile::ObjectStore::Instance().Restore(checkpoint);
    }

private:
    std::vector<objfile::LoadedFileCheckpoint> m_loaded;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_files;
};

// Makes the transfer's areas, components and streams in the project's loaded file, then their
// links and connections; false as soon as one cannot be made as the transfer has it.
bool ImportItems(CvlProject& project, const Transfer& transfer, int option)
{
    ImportedNames names;
    std::map<std::string, std::string> areaNames;   // transfer name -> name here, made or kept
    std::vector<std::pair<const TransferObject*, std::string>> made;   // item, name here
    for (const TransferObject& area : transfer.areas) {
        const bool exists = CvlProjectObject(area.name.c_str(), 0, &project).IsValid();
        if (exists && option == 1) {
            areaNames[area.name] = area.name;
            continue;
        }
        const CString name = exists ? CvlZOVLib::NamesGenerateNewAreaName(project, area.name.c_str()) : CString(area.name);
        CvlProjectObject object(name, area.classId, &project, 1);
        if (!object.IsValid())
            return false;
        for (const auto& [slot, value] : area.values)
            object.SetValue(slot.c_str(), value.c_str());
        _vl_ld_13(project.FnWithPath().c_str(), kAreaDisplayNamesRecord, name, area.shown.c_str());
        if (!object.Commit())
            return false;
        areaNames[area.name] = name.str();
        names.Note(area.classId, area.name, name.str());
        made.emplace_back(&area, name.str());
    }
    for (const TransferObject& component : transfer.components) {
        CvlProjectObject area(areaNames[component.area].c_str(), 0, &project);
        if (option == 1 && CvlProjectObject(component.name.c_str(), 0, &project).IsValid())
            continue;
        CString name;
        if (!area.IsValid() || !CvlZOVLib::NamesGenerateNewCompName(project, "PROJ", component.name.c_str(), name))
            return false;
        CvlProjectObject object(name, component.classId, &area, 1);
        for (const auto& [slot, value] : component.values)
            object.SetValue(slot.c_str(), value.c_str());
        if (!component.model.empty())
            object.SetModel(component.model.c_str());
        if (!object.IsValid() || !object.Commit())
            return false;
        names.Note(component.classId, component.name, name.str());
        made.emplace_back(&component, name.str());
    }
    for (const TransferObject& stream : transfer.streams) {
        const bool exists = CvlStream(stream.name.c_str(), stream.classId, &project).IsValid();
        if (exists && option == 1)
            continue;
        const CString name = exists ? FreeStreamName(project, stream.name, stream.classId) : CString(stream.name);
        CvlStream object(name, stream.classId, &project, 1);
        if (!object.IsValid())
            return false;
        for (const auto& [slot, value] : stream.values)
            object.SetValue(slot.c_str(), value.c_str());
        if (!object.Commit())
            return false;
        names.Note(stream.classId, stream.name, name.str());
        made.emplace_back(&stream, name.str());
    }
    // Links and connections name other items: they follow once every item is in.
    std::vector<PendingConnection> pending;
    for (const auto& [item, name] : made) {
        std::unique_ptr<CvlObject> object;
        if (IsStreamClass(item->classId))
            object = std::make_unique<CvlStream>(name.c_str(), item->classId, &project);
        else
            object = std::make_unique<CvlProjectObject>(name.c_str(), item->classId, &project);
        if (!object->IsValid() || !ImportLinks(*object, item->links, names))
            return false;
        NoteConnections(*item, name, pending);
    }
    return ImportConnections(project, pending, names);
}

// Puts the transfer's specification and data files in place of the project's.
bool InstallFiles(const std::string& folder, const Transfer& transfer)
{
    for (const auto& [name, bytes] : transfer.objectFiles)
        if (!InstallObjectFile(folder, name, bytes))
            return false;
    for (const auto& [name, bytes] : transfer.plainFiles)
        if (!platform::WriteFileAtomically(platform::PathJoin(folder, name), bytes))
            return false;
    return true;
}

} // namespace

// An import is whole or nothing: the items are made in the loaded project file first, the files
// replaced and the project written only when every item came in, and whatever failed puts back
// all that was changed, so that a retry finds the project as it was.
int CvlProject::ImportSpecs(const char* path, int, int option, int)
{
    if (!IsValid() || IsStoredCopy())
        return 0;
    const std::optional<Transfer> transfer = ReadTransfer(ResolveTransferPath(*this, path));
    if (!transfer || !Hold().Load())
        return 0;
    const std::string folder = Path().str();
    ImportUndo undo;
    bool kept = undo.KeepLoaded(FileText());
    for (const auto& file : transfer->objectFiles)
        kept = kept && undo.KeepObjectFile(platform::PathJoin(folder, file.first));
    for (const auto& file : transfer->plainFiles)
        kept = kept && undo.KeepFile(platform::PathJoin(folder, file.first));
    if (!kept)
        return 0;
    CommitBatch batch;
    const bool done = ImportItems(*this, *transfer, option) && Commit() && InstallFiles(folder, *transfer) &&
                      CommitBatch::Flush();
    if (!done)
        undo.PutBack();
    return done ? 1 : 0;
}

int vlImportExternalFile(const char* project, const char* scenario, int kind, const char* file)
{
    CvlProject model(0, project, scenario);
    if (!model.IsValid())
        return 0;
    if (kind == 4 || kind == 5)
        return 1;
    return model.ImportSpecs(file, 4, 0, 0);
}

int vlImportTransferIntoFile(const char* path, const char* projectFile, int option)
{
    const std::string file = platform::NativePath(projectFile ? projectFile : "");
    if (file.empty())
        return 0;
    const std::string absolute = file.front() == '/' ? file : platform::PathJoin(platform::CurrentFolder(), file);
    CvlProject project(0, CvlProject::OnFile{absolute});
    return project.ImportSpecs(path, 4, option, 0);
}

int vlIsTransferText(std::string_view text) { return ReadTransferText(text) ? 1 : 0; }

namespace {

constexpr int kStandardBasisCode = 2205;
constexpr const char* kStandardBasisTransferFile = "STD";
constexpr const char* kStandardBasisRecord = "Standard Basis Input File";
constexpr const char* kLibraryObjectExtension = ".tjq";
constexpr const char* kLibraryImportTemp = ".vlimport";

// The plain-file libraries an import may fill, with the extension their files keep.
struct PlainLibraryImport
{
    int code;
    const char* extension;
};
constexpr PlainLibraryImport kPlainLibraryImports[] = {{2220, ".COA"}, {24026, ".DAT"}, {22011, ".DAT"}};

const char* PlainLibraryExtension(int code)
{
    for (const PlainLibraryImport& library : kPlainLibraryImports)
        if (library.code == code)
            return library.extension;
    return nullptr;
}

// The standard basis a transfer file carries, when it is one and holds the basis record.
std::optional<std::string> StandardBasisOfTransfer(const Transfer& transfer)
{
    for (const auto& [name, bytes] : transfer.objectFiles) {
        if (!EqualNoCase(name, kStandardBasisTransferFile))
            continue;
        objfile::RecordSet records;
        if (objfile::ParseObjectFile(bytes, &records) && records.Find(kStandardBasisRecord))
            return bytes;
    }
    return std::nullopt;
}

// Puts a new library file at path and never replaces one: written beside it first, then copied
// into place only while the name is free.
bool PutNewLibraryFile(const std::string& path, std::string_view bytes)
{
    if (platform::FileExists(path))
        return false;
    const std::string temp = path + kLibraryImportTemp;
    const bool placed = platform::WriteFileAtomically(temp, bytes) && CopyFile(temp.c_str(), path.c_str(), TRUE);
    DeleteFile(temp.c_str());
    return placed;
}

std::optional<std::string> ObjectFileBytes(const std::string& path)
{
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size || *size > objfile::kMaxObjectFileBytes)
        return std::nullopt;
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    objfile::RecordSet records;
    if (!bytes || !objfile::ParseObjectFile(*bytes, &records))
        return std::nullopt;
    return bytes;
}

} // namespace

int vlImportExternalLibrariesFile(const char* source, const char* target, int kind, int code)
{
    const std::string from = platform::NativePath(source ? source : "");
    const std::string to = platform::NativePath(target ? target : "");
    if (from.empty() || to.empty())
        return 0;
    std::optional<std::string> bytes;
    std::string extension = kLibraryObjectExtension;
    switch (kind) {
    case VL_LIBRARY_IMPORT_OLD_SPECS:
    case VL_LIBRARY_IMPORT_RXT:
        if (code == kStandardBasisCode)
            if (const std::optional<Transfer> transfer = ReadTransfer(from))
                bytes = StandardBasisOfTransfer(*transfer);
        break;
    case VL_LIBRARY_IMPORT_OBJECT_FILE:
    case VL_LIBRARY_IMPORT_TESSARY_OBJECT_FILE:
        // A library of plain files would not list an object file.
        if (!PlainLibraryExtension(code))
            bytes = ObjectFileBytes(from);
        break;
    case VL_LIBRARY_IMPORT_PLAIN_FILE:
        if (const char* plain = PlainLibraryExtension(code)) {
            extension = plain;
            const std::optional<std::uint64_t> size = platform::FileSize(from);
            if (size && *size <= kMaxTransferBytes)
                bytes = platform::ReadWholeFile(from);
        }
        break;
    default:   // a Brindle file, or a kind nobody defined: no reader here
        break;
    }
    return bytes && PutNewLibraryFile(to + extension, *bytes) ? 1 : 0;
}

int GetUOMfromSrc(int kind, const char* source, CString& units)
{
    units.Empty();
    if (kind != VL_LIBRARY_IMPORT_OLD_SPECS && kind != VL_LIBRARY_IMPORT_RXT)
        return 0;
    const std::optional<Transfer> transfer = ReadTransfer(platform::NativePath(source ? source : ""));
    if (!transfer || !StandardBasisOfTransfer(*transfer))
        return 0;
    units = transfer->units;
    return 1;
}

int find_units_type_di2000(const char* file, CString& units, int size)
{
    const std::optional<Transfer> transfer = ReadTransfer(platform::NativePath(file ? file : ""));
    if (!transfer || transfer->units.empty() || static_cast<int>(transfer->units.size()) >= size)
        return 0;
    units = transfer->units;
    return 1;
}

int fixVL2import(const char* copy, const char* chosen)
{
    const std::string from = platform::NativePath(copy ? copy : "");
    const std::string to = platform::NativePath(chosen ? chosen : "");
    if (to.empty() || !ReadTransfer(from))
        return 0;
    const std::optional<std::string> bytes = platform::ReadWholeFile(from);
    return bytes && (from == to || platform::WriteFileAtomically(to, *bytes)) ? 1 : 0;
}
