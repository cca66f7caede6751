#include "imports/hosted_tools/sp3dconfig.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/xlsxreader.h"
#include "platform/xmlreader.h"

#include <algorithm>
#include <array>

namespace sp3d {

namespace {

// A configuration file is small; anything larger is not one of ours.
constexpr std::uint64_t kMaxConfigBytes = 1u << 20;
constexpr std::size_t kMaxConfigEntries = 10000;
constexpr int kTypeMapTypeColumn = 1;
constexpr int kTypeMapModelColumn = 2;
constexpr long kTypeMapFirstRow = 2;

constexpr std::array kKnownSettings = {
    "sFolderContainingSheets", "sVelmarProject", "sScenarioName", "sWorksheetName",
    "iColumnHeaderRow",        "sComponentTypeInSingleCell", "Quiet",
};

template <typename T>
std::optional<T> RefuseConfig(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

std::string XmlEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string XmlAttributeText(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + XmlEscaped(value) + "\"";
}

using ConfigAttributeList = std::vector<platform::XmlPullReader::Attribute>;

// The element's attributes by name, each of them one of the allowed names; nullopt (with the
// reason) for another name.
std::optional<std::vector<std::pair<std::string, std::string>>> ConfigAttributes(
    const platform::XmlPullReader& reader, std::initializer_list<const char*> allowed, std::string* error)
{
    for (const auto& attribute : reader.Attributes()) {
        const std::string& name = attribute.first;
        if (std::none_of(allowed.begin(), allowed.end(), [&name](const char* a) { return name == a; }))
            return RefuseConfig<std::vector<std::pair<std::string, std::string>>>(
                error, "line " + std::to_string(reader.Line()) + ": unknown attribute \"" + name + "\" of <" +
                           reader.Name() + ">");
    }
    return reader.Attributes();
}

std::optional<std::string> FindConfigAttribute(const ConfigAttributeList& attributes, std::string_view name)
{
    for (const auto& [n, v] : attributes)
        if (n == name)
            return v;
    return std::nullopt;
}

std::string ConfigLineText(const platform::XmlPullReader& reader)
{
    return "line " + std::to_string(reader.Line()) + ": ";
}

// Reads a document as a fixed nesting of known elements: each call of onStart sees an element
// with the names of its enclosing elements, and answers false (with the reason) to refuse it.
template <typename OnStart>
bool ReadConfigElements(std::string_view xml, const std::vector<std::vector<std::string>>& allowedPaths, OnStart&& onStart,
                  std::string* error)
{
    platform::XmlPullReader reader(xml);
    std::vector<std::string> path;
    for (;;) {
        switch (reader.Next()) {
        case platform::XmlPullReader::Event::StartElement: {
            path.push_back(reader.Name());
            if (std::find(allowedPaths.begin(), allowedPaths.end(), path) == allowedPaths.end()) {
                if (error)
                    *error = ConfigLineText(reader) + "unexpected element <" + reader.Name() + ">";
                return false;
            }
            if (!onStart(reader, path))
                return false;
            break;
        }
        case platform::XmlPullReader::Event::EndElement:
            path.pop_back();
            break;
        case platform::XmlPullReader::Event::Text:
            if (error)
                *error = ConfigLineText(reader) + "unexpected text";
            return false;
        case platform::XmlPullReader::Event::End:
            return true;
        case platform::XmlPullReader::Event::Error:
            if (error)
                *error = ConfigLineText(reader) + reader.ErrorText();
            return false;
        }
    }
}

std::optional<std::string> ReadConfigFile(const std::string& path, std::string* error)
{
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size)
        return RefuseConfig<std::string>(error, path + " does not exist");
    if (*size > kMaxConfigBytes)
        return RefuseConfig<std::string>(error, path + " is too large for a loader configuration");
    std::string reason;
    std::optional<std::string> text = platform::ReadWholeFile(path, &reason);
    if (!text)
        return RefuseConfig<std::string>(error, path + ": " + reason);
    return text;
}

} // namespace

std::string LocalConfig::Setting(std::string_view name) const
{
    for (const auto& [n, v] : settings)
        if (n == name)
            return v;
    return {};
}

void LocalConfig::Set(const std::string& name, const std::string& value)
{
    for (auto& [n, v] : settings)
        if (n == name) {
            v = value;
            return;
        }
    settings.emplace_back(name, value);
}

bool IsKnownSetting(std::string_view name)
{
    return std::find(kKnownSettings.begin(), kKnownSettings.end(), name) != kKnownSettings.end();
}

std::string TypeMapXml(const std::vector<TypeMapping>& types)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SP3DIConfig version=\"1\">\n";
    for (const TypeMapping& t : types)
        xml += "  <componentType" + XmlAttributeText("name", t.type) + XmlAttributeText("model", t.model) + "/>\n";
    return xml + "</SP3DIConfig>\n";
}

std::optional<std::vector<TypeMapping>> ParseTypeMap(std::string_view xml, std::string* error)
{
    std::vector<TypeMapping> types;
    const bool read = ReadConfigElements(
        xml, {{"SP3DIConfig"}, {"SP3DIConfig", "componentType"}},
        [&](const platform::XmlPullReader& reader, const std::vector<std::string>& path) {
            const auto attributes = path.size() == 1 ? ConfigAttributes(reader, {"version"}, error)
                                                     : ConfigAttributes(reader, {"name", "model"}, error);
            if (!attributes)
                return false;
            if (path.size() == 1) {
                if (FindConfigAttribute(*attributes, "version").value_or("") != "1") {
                    if (error)
                        *error = ConfigLineText(reader) + "not version 1 of the type map";
                    return false;
                }
                return true;
            }
            const auto name = FindConfigAttribute(*attributes, "name");
            const auto model = FindConfigAttribute(*attributes, "model");
            if (!name || !model || name->empty() || model->empty() || types.size() >= kMaxConfigEntries) {
                if (error)
                    *error = ConfigLineText(reader) + "a component type needs a name and a model";
                return false;
            }
            types.push_back({*name, *model});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return types;
}

std::string LocalConfigXml(const LocalConfig& config)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sections>\n  <section name=\"SP3DI\">\n";
    for (const auto& [name, value] : config.settings)
        xml += "    <setting" + XmlAttributeText("name", name) + XmlAttributeText("value", value) + "/>\n";
    xml += "    <SpreadSheets>\n";
    for (const SheetItem& item : config.sheets) {
        xml += "      <item" + XmlAttributeText("value", item.value);
        if (item.fittings)
            xml += XmlAttributeText("fittings", *item.fittings);
        if (item.multipleSheets)
            xml += XmlAttributeText("multipleSheets", "True");
        xml += "/>\n";
    }
    return xml + "    </SpreadSheets>\n  </section>\n</sections>\n";
}

std::optional<LocalConfig> ParseLocalConfig(std::string_view xml, std::string* error)
{
    LocalConfig config;
    bool sheetList = false;
    const std::vector<std::vector<std::string>> paths = {{"sections"},
                                                         {"sections", "section"},
                                                         {"sections", "section", "setting"},
                                                         {"sections", "section", "SpreadSheets"},
                                                         {"sections", "section", "SpreadSheets", "item"}};
    auto refuse = [&](const platform::XmlPullReader& reader, const std::string& why) {
        if (error)
            *error = ConfigLineText(reader) + why;
        return false;
    };
    const bool read = ReadConfigElements(
        xml, paths,
        [&](const platform::XmlPullReader& reader, const std::vector<std::string>& path) {
            const std::string& name = path.back();
            if (name == "sections")
                return ConfigAttributes(reader, {}, error).has_value();
            if (name == "section")
                return ConfigAttributes(reader, {"name"}, error).has_value();
            if (name == "SpreadSheets") {
                if (sheetList)
                    return refuse(reader, "a second sheet list");
                sheetList = true;
                return ConfigAttributes(reader, {}, error).has_value();
            }
            if (config.settings.size() + config.sheets.size() >= kMaxConfigEntries)
                return refuse(reader, "too many entries");
            if (name == "setting") {
                const auto attributes = ConfigAttributes(reader, {"name", "value"}, error);
                if (!attributes)
                    return false;
                const auto setting = FindConfigAttribute(*attributes, "name");
                if (!setting || !IsKnownSetting(*setting))
                    return refuse(reader, "unknown setting \"" + setting.value_or("") + "\"");
                config.Set(*setting, FindConfigAttribute(*attributes, "value").value_or(""));
                return true;
            }
            const auto attributes = ConfigAttributes(reader, {"value", "fittings", "multipleSheets"}, error);
            if (!attributes)
                return false;
            const auto value = FindConfigAttribute(*attributes, "value");
            if (!value || value->empty())
                return refuse(reader, "a sheet item without a value");
            const std::string multiple = FindConfigAttribute(*attributes, "multipleSheets").value_or("False");
            if (multiple != "True" && multiple != "False")
                return refuse(reader, "multipleSheets is \"True\" or \"False\"");
            config.sheets.push_back({*value, FindConfigAttribute(*attributes, "fittings"), multiple == "True"});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return config;
}

std::optional<std::vector<TypeMapping>> ReadTypeMap(const std::string& path, std::string* error)
{
    const std::optional<std::string> text = ReadConfigFile(path, error);
    if (!text)
        return std::nullopt;
    std::string reason;
    auto types = ParseTypeMap(*text, &reason);
    if (!types)
        return RefuseConfig<std::vector<TypeMapping>>(error, path + ", " + reason);
    return types;
}

std::optional<LocalConfig> ReadLocalConfig(const std::string& path, std::string* error)
{
    const std::optional<std::string> text = ReadConfigFile(path, error);
    if (!text)
        return std::nullopt;
    std::string reason;
    auto config = ParseLocalConfig(*text, &reason);
    if (!config)
        return RefuseConfig<LocalConfig>(error, path + ", " + reason);
    return config;
}

bool WriteLocalConfig(const std::string& path, const LocalConfig& config, std::string* error)
{
    return platform::WriteFileAtomically(path, LocalConfigXml(config), error);
}

std::optional<std::vector<TypeMapping>> TypeMapFromWorkbook(const std::string& workbook, std::string* error)
{
    using Result = std::vector<TypeMapping>;
    std::string reason;
    const std::unique_ptr<platform::XlsxWorkbook> book = platform::XlsxWorkbook::Open(workbook, &reason);
    if (!book)
        return RefuseConfig<Result>(error, reason);
    if (book->SheetNames().empty())
        return RefuseConfig<Result>(error, workbook + " holds no sheet");
    const std::optional<platform::XlsxSheet> sheet = book->ReadSheet(book->SheetNames().front(), &reason);
    if (!sheet)
        return RefuseConfig<Result>(error, reason);
    Result types;
    for (const platform::XlsxRow& row : sheet->Rows()) {
        if (row.number < kTypeMapFirstRow)
            continue;
        const std::string type = sheet->Text(row.number, kTypeMapTypeColumn);
        const std::string model = sheet->Text(row.number, kTypeMapModelColumn);
        if (type.empty() && model.empty())
            continue;
        if (type.empty() || model.empty())
            return RefuseConfig<Result>(error, "row " + std::to_string(row.number) + " of sheet \"" +
                                           book->SheetNames().front() + "\" needs both a type and a model");
        if (types.size() >= kMaxConfigEntries)
            return RefuseConfig<Result>(error, workbook + " holds too many component types");
        types.push_back({type, model});
    }
    return types;
}

} // namespace sp3d

int CreateSP3DConfigXml(const char* workbookPath, const char* xmlPath, std::string* error)
{
    if (!workbookPath || !xmlPath)
        return 0;
    const auto types = sp3d::TypeMapFromWorkbook(workbookPath, error);
    if (!types)
        return 0;
    return platform::WriteFileAtomically(xmlPath, sp3d::TypeMapXml(*types), error) ? 1 : 0;
}
