#include "imports/project_model/transfer.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <array>
#include <map>
#include <filesystem>
#include <memory>
#include <optional>

using namespace baseobj;
using namespace projmodel;

namespace {

constexpr const char* kHeader = "VELMAR-TRANSFER 1";
constexpr std::size_t kMaxTransferBytes = 256u * 1024u * 1024u;
// The specification object files a transfer file carries whole.
constexpr std::array<const char*, 8> kSpecFiles = {"STD", "DESIGN", "INV", "OP", "RAW", "PROD", "UTILITY", "TQNUNTUN"};

std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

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

struct TransferObject
{
    std::string name;
    int classId = 0;
    std::string area;     // components: their area's object name
    std::string model;
    std::string shown;    // areas: the display name
    std::vector<std::pair<std::string, std::string>> values;
};

struct Transfer
{
    std::string project;
    std::string units;
    std::vector<std::pair<std::string, std::string>> objectFiles;   // name, bytes
    std::vector<std::pair<std::string, std::string>> plainFiles;
    std::vector<TransferObject> areas;
    std::vector<TransferObject> components;
};

// Reads a transfer file whole; nothing for a file that is not one, truncated or damaged.
std::optional<Transfer> ReadTransfer(const std::string& path)
{
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size || *size > kMaxTransferBytes)
        return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    std::string_view text(*bytes);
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
        if (kind == "END")
            return text.empty() && f.size() == 3 && std::to_string(transfer.areas.size()) == f[1] &&
                           std::to_string(transfer.components.size()) == f[2]
                       ? std::optional<Transfer>(std::move(transfer))
                       : std::nullopt;
        if ((kind == "PROJECT" || kind == "UNITS") && f.size() == 2) {
            (kind == "PROJECT" ? transfer.project : transfer.units) = f[1];
        } else if ((kind == "OBJECTFILE" || kind == "FILE") && f.size() == 3) {
            const std::optional<double> count = ParseNumber(f[2]);
            if (!count || *count < 0 || *count + 1 > static_cast<double>(text.size()) || !IsSafeName(f[1].c_str()))
                return std::nullopt;
            const std::size_t length = static_cast<std::size_t>(*count);
            if (text[length] != '\n')
                return std::nullopt;
            (kind == "FILE" ? transfer.plainFiles : transfer.objectFiles).emplace_back(f[1], std::string(text.substr(0, length)));
            text.remove_prefix(length + 1);
            current = nullptr;
        } else if (kind == "AREA" && f.size() == 4) {
            transfer.areas.push_back({f[1], static_cast<int>(ParseNumber(f[2]).value_or(0)), "", "", f[3], {}});
            current = &transfer.areas.back();
        } else if (kind == "COMPONENT" && f.size() == 5) {
            transfer.components.push_back({f[1], static_cast<int>(ParseNumber(f[2]).value_or(0)), f[3], f[4], "", {}});
            current = &transfer.components.back();
        } else if (kind == "V" && f.size() == 3 && current) {
            std::optional<std::string> name = Unescape(f[1]), value = Unescape(f[2]);
            if (!name || !value)
                return std::nullopt;
            current->values.emplace_back(std::move(*name), std::move(*value));
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void WriteValues(std::string& out, const CvlValueObject& object)
{
    CStrList names, values;
    object.LoadAllSlots(names, values);
    for (int i = 0; i < names.GetCount(); ++i)
        out += "V\t" + Escape(names.GetAt(i).str()) + '\t' + Escape(values.GetAt(i).str()) + '\n';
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
    out += "PROJECT\t" + Escape(ProjectName().str()) + '\n';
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
        out += "AREA\t" + Escape(area.ObjectName().str()) + '\t' + std::to_string(area.ClassId()) + '\t' +
               Escape(shown.str()) + '\n';
        WriteValues(out, area);
    }
    for (int i = 0; i < areas.GetCount(); ++i) {
        CvlProjectObject area(areas.GetAt(i), 0, this);
        std::unique_ptr<CvlObjectInfoList> components(area.GetEquipment());
        for (int j = 0; components && j < components->GetCount(); ++j) {
            CvlProjectObject component(components->At(j)->ObjectName(), 0, &area);
            out += "COMPONENT\t" + Escape(component.ObjectName().str()) + '\t' + std::to_string(component.ClassId()) +
                   '\t' + Escape(area.ObjectName().str()) + '\t' + Escape(component.Model().str()) + '\n';
            WriteValues(out, component);
            ++componentCount;
        }
    }
    out += "END\t" + std::to_string(areas.GetCount()) + '\t' + std::to_string(componentCount) + '\n';
    return platform::WriteFileAtomically(target, out) ? 1 : 0;
}

int CvlProject::ImportSpecs(const char* path, int, int option, int)
{
    if (!IsValid() || IsStoredCopy())
        return 0;
    const std::optional<Transfer> transfer = ReadTransfer(ResolveTransferPath(*this, path));
    if (!transfer)
        return 0;
    const std::string folder = Path().str();
    bool done = true;
    for (const auto& [name, bytes] : transfer->objectFiles)
        done = InstallObjectFile(folder, name, bytes) && done;
    for (const auto& [name, bytes] : transfer->plainFiles)
        done = platform::WriteFileAtomically(platform::PathJoin(folder, name), bytes) && done;
    CommitBatch batch;
    std::map<std::string, std::string> areaNames;   // transfer name -> name here
    for (const TransferObject& area : transfer->areas) {
        const bool exists = CvlProjectObject(area.name.c_str(), 0, this).IsValid();
        if (exists && option == 1) {
            areaNames[area.name] = area.name;
            continue;
        }
        const CString name = exists ? CvlZOVLib::NamesGenerateNewAreaName(*this, area.name.c_str()) : CString(area.name);
        CvlProjectObject made(name, area.classId, this, 1);
        if (!made.IsValid()) {
            done = false;
            continue;
        }
        for (const auto& [slot, value] : area.values)
            made.SetValue(slot.c_str(), value.c_str());
        _vl_ld_13(FileText(), kAreaDisplayNamesRecord, name, area.shown.c_str());
        done = made.Commit() && done;
        areaNames[area.name] = name.str();
    }
    for (const TransferObject& component : transfer->components) {
        CvlProjectObject area(areaNames[component.area].c_str(), 0, this);
        if (option == 1 && CvlProjectObject(component.name.c_str(), 0, this).IsValid())
            continue;
        CString name;
        if (!area.IsValid() || !CvlZOVLib::NamesGenerateNewCompName(*this, "PROJ", component.name.c_str(), name)) {
            done = false;
            continue;
        }
        CvlProjectObject made(name, component.classId, &area, 1);
        for (const auto& [slot, value] : component.values)
            made.SetValue(slot.c_str(), value.c_str());
        if (!component.model.empty())
            made.SetModel(component.model.c_str());
        done = made.IsValid() && made.Commit() && done;
    }
    return done && Commit() ? 1 : 0;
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

int vlImportExternalLibrariesFile(const char* source, const char* target, int, int)
{
    return source && target && *target && ffile_obj_file_copy(source, target) ? 1 : 0;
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
