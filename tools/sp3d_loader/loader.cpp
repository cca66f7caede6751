// The loader: reads every listed sheet into a plan, checks it whole, then writes the plan into
// the project, so a faulty sheet leaves the project as it was.
#include "tools/sp3d_loader/sp3dtools.h"

#include "imports/hosted_tools/sp3dconfig.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/xlsxreader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace sp3d {

namespace {

constexpr const char* kLogFile = "SP3DI.log";
constexpr int kModelKeyWidth = 14;   // a component's display key: the model in 14 columns, then its name
constexpr int kPipingLineSet = 7135;
constexpr int kPipingLineCommitSet = 7315;
constexpr int kValveFittingPairs = 8;
constexpr long kMaxLineNumber = 999999999;

struct ComponentRow
{
    std::string area;
    std::string name;
    std::string model;
    std::string description;
};

struct FittingPair
{
    std::string type;
    std::string quantity;
};

struct PipeRow
{
    std::string component;
    long line = 0;
    std::string diameter;
    std::string length;
    std::string description;
    std::vector<FittingPair> fittings;
};

struct LoadPlan
{
    std::vector<ComponentRow> components;
    std::vector<PipeRow> lines;
};

// A reason for refusing the load; the plan is not written.
struct Refusal
{
    std::string reason;
};

std::string Trimmed(std::string text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsPlainNumber(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string::npos)
        return false;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(number);
}

std::optional<long> LineNumberOf(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return std::nullopt;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number <= 0 || number > kMaxLineNumber)
        return std::nullopt;
    return number;
}

// One sheet read by its header row: cells by column heading.
class HeadedSheet
{
public:
    HeadedSheet(const platform::XlsxSheet& sheet, long headerRow, std::string where)
        : m_sheet(sheet), m_headerRow(headerRow), m_where(std::move(where))
    {
        const auto row = std::find_if(sheet.Rows().begin(), sheet.Rows().end(),
                                      [&](const platform::XlsxRow& r) { return r.number == headerRow; });
        if (row == sheet.Rows().end())
            return;
        for (const platform::XlsxCell& cell : row->cells)
            m_columns.emplace(Lower(Trimmed(sheet.TextOf(cell))), cell.column);
    }

    void Require(std::initializer_list<const char*> headings) const
    {
        for (const char* heading : headings)
            if (!Has(heading))
                throw Refusal{m_where + " has no column \"" + heading + "\" in row " + std::to_string(m_headerRow)};
    }
    bool Has(const char* heading) const { return m_columns.count(Lower(heading)) != 0; }
    std::string Text(long row, const char* heading) const
    {
        const auto column = m_columns.find(Lower(heading));
        return column == m_columns.end() ? std::string() : Trimmed(m_sheet.Text(row, column->second));
    }
    // The rows below the header row.
    template <typename Each>
    void ForEachRow(Each&& each) const
    {
        for (const platform::XlsxRow& row : m_sheet.Rows())
            if (row.number > m_headerRow)
                each(row.number);
    }
    std::string Where(long row) const { return "row " + std::to_string(row) + " of " + m_where; }

private:
    const platform::XlsxSheet& m_sheet;
    long m_headerRow;
    std::string m_where;
    std::map<std::string, int> m_columns;
};

struct LoaderSettings
{
    std::string sheetFolder;
    long headerRow = 1;
    bool typeInSingleCell = true;
};

LoaderSettings SettingsOf(const LocalConfig& config, const std::string& projectFolder)
{
    LoaderSettings settings;
    settings.sheetFolder = config.Setting("sFolderContainingSheets");
    if (settings.sheetFolder.empty())
        settings.sheetFolder = projectFolder;
    const std::string header = config.Setting("iColumnHeaderRow");
    if (!header.empty()) {
        const std::optional<long> row = LineNumberOf(header);
        if (!row || *row >= platform::kXlsxLastRow)
            throw Refusal{"iColumnHeaderRow \"" + header + "\" is no row number"};
        settings.headerRow = *row;
    }
    const std::string single = config.Setting("sComponentTypeInSingleCell");
    settings.typeInSingleCell = single.empty() || Lower(single) == "true";
    return settings;
}

class PlanReader
{
public:
    PlanReader(const std::vector<TypeMapping>& types, const LoaderSettings& settings,
               std::set<std::string> existingComponents)
        : m_settings(settings), m_knownComponents(std::move(existingComponents))
    {
        for (const TypeMapping& t : types)
            m_models.emplace(Lower(t.type), t.model);
    }

    void ReadItem(const SheetItem& item)
    {
        const std::unique_ptr<platform::XlsxWorkbook> book = OpenBook(item.value);
        if (item.fittings) {
            ReadPipes(*book, item);
            return;
        }
        for (const std::string& name : book->SheetNames()) {
            // A workbook of several sheets keeps its status sheets under names starting '$'.
            if (item.multipleSheets && !name.empty() && name.front() == '$')
                continue;
            ReadComponents(ReadSheet(*book, name), item.value + " sheet \"" + name + "\"");
            if (!item.multipleSheets)
                break;
        }
    }

    LoadPlan Take() { return std::move(m_plan); }

private:
    std::unique_ptr<platform::XlsxWorkbook> OpenBook(const std::string& file) const
    {
        std::string error;
        std::unique_ptr<platform::XlsxWorkbook> book =
            platform::XlsxWorkbook::Open(platform::PathJoin(m_settings.sheetFolder, file), &error);
        if (!book)
            throw Refusal{error};
        if (book->SheetNames().empty())
            throw Refusal{file + " holds no sheet"};
        return book;
    }

    static platform::XlsxSheet ReadSheet(const platform::XlsxWorkbook& book, const std::string& name)
    {
        std::string error;
        std::optional<platform::XlsxSheet> sheet = book.ReadSheet(name, &error);
        if (!sheet)
            throw Refusal{error};
        return std::move(*sheet);
    }

    std::string TypeOf(const HeadedSheet& sheet, long row) const
    {
        std::string type = sheet.Text(row, "Type");
        const std::string subtype = m_settings.typeInSingleCell ? std::string() : sheet.Text(row, "Subtype");
        if (!subtype.empty())
            type += " " + subtype;
        return type;
    }

    void ReadComponents(const platform::XlsxSheet& sheet, const std::string& where)
    {
        const HeadedSheet headed(sheet, m_settings.headerRow, where);
        headed.Require({"Area", "Name", "Type"});
        if (!m_settings.typeInSingleCell)
            headed.Require({"Subtype"});
        headed.ForEachRow([&](long row) {
            ComponentRow component{headed.Text(row, "Area"), headed.Text(row, "Name"), "", headed.Text(row, "Description")};
            const std::string type = TypeOf(headed, row);
            if (component.area.empty() && component.name.empty() && type.empty())
                return;
            if (component.area.empty() || component.name.empty() || type.empty())
                throw Refusal{headed.Where(row) + " needs an area, a name and a type"};
            const auto model = m_models.find(Lower(type));
            if (model == m_models.end())
                throw Refusal{headed.Where(row) + ": no component model for the type \"" + type + "\" in " + kTypeMapFile};
            component.model = model->second;
            m_knownComponents.insert(component.name);
            m_plan.components.push_back(std::move(component));
        });
    }

    void ReadPipes(const platform::XlsxWorkbook& book, const SheetItem& item)
    {
        const platform::XlsxSheet sheet = ReadSheet(book, book.SheetNames().front());
        const HeadedSheet headed(sheet, m_settings.headerRow, item.value);
        headed.Require({"Component", "Line", "Diameter", "Length"});
        std::map<long, std::size_t> lineRows;
        headed.ForEachRow([&](long row) {
            PipeRow pipe{headed.Text(row, "Component"), 0, headed.Text(row, "Diameter"), headed.Text(row, "Length"),
                         headed.Text(row, "Description"), {}};
            const std::string line = headed.Text(row, "Line");
            if (pipe.component.empty() && line.empty())
                return;
            const std::optional<long> number = LineNumberOf(line);
            if (!number)
                throw Refusal{headed.Where(row) + ": the line \"" + line + "\" is no line number"};
            if (!m_knownComponents.count(pipe.component))
                throw Refusal{headed.Where(row) + ": no component named \"" + pipe.component + "\""};
            if (!IsPlainNumber(pipe.diameter) || !IsPlainNumber(pipe.length))
                throw Refusal{headed.Where(row) + ": the diameter and the length are numbers"};
            pipe.line = *number;
            lineRows[pipe.line] = m_plan.lines.size();
            m_plan.lines.push_back(std::move(pipe));
        });
        if (item.fittings && !item.fittings->empty())
            ReadFittings(*item.fittings, lineRows);
    }

    void ReadFittings(const std::string& file, const std::map<long, std::size_t>& lineRows)
    {
        const std::unique_ptr<platform::XlsxWorkbook> book = OpenBook(file);
        const platform::XlsxSheet sheet = ReadSheet(*book, book->SheetNames().front());
        const HeadedSheet headed(sheet, m_settings.headerRow, file);
        headed.Require({"Line", "Type", "Quantity"});
        headed.ForEachRow([&](long row) {
            const std::string line = headed.Text(row, "Line");
            FittingPair pair{headed.Text(row, "Type"), headed.Text(row, "Quantity")};
            if (line.empty() && pair.type.empty() && pair.quantity.empty())
                return;
            const std::optional<long> number = LineNumberOf(line);
            const auto pipe = number ? lineRows.find(*number) : lineRows.end();
            if (pipe == lineRows.end())
                throw Refusal{headed.Where(row) + ": no pipe row of the line \"" + line + "\""};
            if (pair.type.empty() || !LineNumberOf(pair.quantity))
                throw Refusal{headed.Where(row) + " needs a fitting type and a whole quantity"};
            std::vector<FittingPair>& fittings = m_plan.lines[pipe->second].fittings;
            if (static_cast<int>(fittings.size()) >= kValveFittingPairs)
                throw Refusal{headed.Where(row) + ": a line holds at most 8 valves and fittings"};
            fittings.push_back(std::move(pair));
        });
    }

    const LoaderSettings& m_settings;
    std::map<std::string, std::string> m_models;   // by the type in lower case
    std::set<std::string> m_knownComponents;       // names in the project and in the sheets read
    LoadPlan m_plan;
};

std::string KeyOf(const std::string& model, const std::string& name)
{
    std::string key = model;
    key.resize(std::max<std::size_t>(key.size(), kModelKeyWidth), ' ');
    return key + name;
}

// The name part of the display keys of the project's components, by name.
std::map<std::string, std::string> ExistingComponents(const CvlProject& project)
{
    std::map<std::string, std::string> byName;
    CStrList names;
    project.GetEquipment(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        const CvlProjectObject component(names.GetAt(i), 0, &project);
        CString key;
        if (component.IsValid() && component.GetDisplayName(key) && key.GetLength() > kModelKeyWidth)
            byName.emplace(Trimmed(key.str().substr(kModelKeyWidth)), names.GetAt(i));
    }
    return byName;
}

bool WriteComponent(CvlProject& project, const ComponentRow& row, std::map<std::string, std::string>& byName)
{
    CvlProjectObject area(row.area.c_str(), VL_CLASS_AREA, &project, 1);
    if (!area.IsValid())
        return false;
    // An area of the class templates gets their defaults; without templates it keeps its own.
    area.SetDefaultAreaSlots();
    if (!area.Commit())
        return false;
    const std::string key = KeyOf(row.model, row.name);
    CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &area, 1);
    const std::string description = row.description.empty() ? row.name : row.description;
    if (!component.IsValid() || !component.SetModel(row.model.c_str()) ||
        !component.SetValue(projmodel::kDisplayNameSlot, key.c_str()) ||
        !component.SetValue("CpItemDescription", description.c_str()) ||
        !component.SetValue("CpUserTag", row.name.c_str()) || !component.Commit())
        return false;
    byName[row.name] = component.ObjectName().str();
    return true;
}

bool WriteLine(CvlProject& project, const PipeRow& row, const std::map<std::string, std::string>& byName)
{
    const auto found = byName.find(row.component);
    if (found == byName.end())
        return false;
    const CvlProjectObject component(found->second.c_str(), 0, &project);
    CvlInstallationBulkSet set(kPipingLineSet, component, 1);
    const std::string entryName = "VPID" + std::to_string(row.line);
    std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(entryName.c_str()));
    if (!entry && set.AddEntry(entryName.c_str()))
        entry.reset(set.InstantiateEntry(entryName.c_str()));
    if (!entry || !entry->IsValid())
        return false;
    bool written = entry->SetValue("CpPipingLineNumber", std::to_string(row.line).c_str()) &&
                   entry->SetValue("CpPipeDiameter", row.diameter.c_str()) &&
                   entry->SetValue("CpPipeLength", row.length.c_str()) &&
                   entry->SetValue("CpPipingItemDescription", row.description.c_str());
    for (std::size_t i = 0; i < row.fittings.size(); ++i) {
        const std::string slot = std::string("CpValveFittings") + static_cast<char>('A' + i);
        written = written && entry->SetValue((slot + "Type").c_str(), row.fittings[i].type.c_str()) &&
                  entry->SetValue((slot + "Quantity").c_str(), row.fittings[i].quantity.c_str());
    }
    return written && entry->Commit() && set.Commit() && CvlInstallationBulkSet(kPipingLineCommitSet, component, 1).Commit();
}

std::string Summary(const LoadPlan& plan)
{
    std::set<std::string> areas;
    for (const ComponentRow& row : plan.components)
        areas.insert(row.area);
    return "Loaded " + std::to_string(plan.components.size()) + " components in " + std::to_string(areas.size()) +
           " areas and " + std::to_string(plan.lines.size()) + " piping lines.";
}

int Finish(const std::string& folder, int code, const std::string& text, std::string* message)
{
    if (message)
        *message = text;
    platform::WriteFileAtomically(platform::PathJoin(folder, kLogFile), text + "\n");
    return code;
}

} // namespace

int RunLoader(const std::vector<std::string>& arguments, std::string* message)
{
    constexpr std::string_view kFolderArgument = "CFG=";
    if (arguments.empty() || arguments.front().rfind(kFolderArgument, 0) != 0) {
        if (message)
            *message = "The first argument is CFG=<project folder>.";
        return kExitRefused;
    }
    const std::string folder = arguments.front().substr(kFolderArgument.size());
    if (!platform::FolderExists(folder)) {
        if (message)
            *message = "The project folder " + folder + " does not exist.";
        return kExitRefused;
    }
    try {
        std::string error;
        const auto types = ReadTypeMap(platform::PathJoin(folder, kTypeMapFile), &error);
        const auto local = types ? ReadLocalConfig(platform::PathJoin(folder, kLocalConfigFile), &error) : std::nullopt;
        if (!local)
            throw Refusal{error};
        const LoaderSettings settings = SettingsOf(*local, folder);
        LoadPlan plan;
        {
            CvlProject project(0, CvlProject::OnFile{platform::PathJoin(folder, projmodel::kProjectFile)});
            if (!project.IsValid())
                throw Refusal{"No project in " + folder};
            std::map<std::string, std::string> byName = ExistingComponents(project);
            std::set<std::string> names;
            for (const auto& [name, object] : byName)
                names.insert(name);
            PlanReader reader(*types, settings, std::move(names));
            for (const SheetItem& item : local->sheets)
                reader.ReadItem(item);
            plan = reader.Take();
            for (const ComponentRow& row : plan.components)
                if (!WriteComponent(project, row, byName))
                    throw Refusal{"The component " + row.name + " cannot be written"};
            for (const PipeRow& row : plan.lines)
                if (!WriteLine(project, row, byName))
                    throw Refusal{"The line " + std::to_string(row.line) + " of " + row.component + " cannot be written"};
        }
        l_obj_commit(1);
        return Finish(folder, kExitDone, Summary(plan), message);
    } catch (const Refusal& refusal) {
        return Finish(folder, kExitRefused, "Nothing loaded: " + refusal.reason, message);
    }
}

} // namespace sp3d
