// The 3D-model loader's two configuration files of a project folder: "SP3DIConfig.xml", which
// maps the 3D model's component types to our component models, and "SP3DILocCnf.xml", the
// loader's settings and the sheets it reads. Both formats are described in
// tools/sp3d_loader/README.md; their reader and writer are here, so the program, its
// configuration tool and the loader agree on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sp3d {

inline constexpr const char* kTypeMapFile = "SP3DIConfig.xml";
inline constexpr const char* kLocalConfigFile = "SP3DILocCnf.xml";
inline constexpr const char* kMappingWorkbook = "SP3DIConfig.xlsx";

// One component type of the 3D model and the model text of the component it becomes.
struct TypeMapping
{
    std::string type;
    std::string model;
};

// A sheet the loader reads: a workbook file of the sheet folder; a pipe sheet has its fittings
// workbook (possibly empty), and a workbook of several sheets is read sheet by sheet.
struct SheetItem
{
    std::string value;
    std::optional<std::string> fittings;
    bool multipleSheets = false;

    bool operator==(const SheetItem&) const = default;
};

struct LocalConfig
{
    std::vector<std::pair<std::string, std::string>> settings;   // in the order first set
    std::vector<SheetItem> sheets;

    // The setting's value, empty when it is not set.
    std::string Setting(std::string_view name) const;
    // Sets a setting, replacing its value where it is set already.
    void Set(const std::string& name, const std::string& value);
};

// The setting names the configuration tool accepts.
bool IsKnownSetting(std::string_view name);

std::string TypeMapXml(const std::vector<TypeMapping>& types);
std::optional<std::vector<TypeMapping>> ParseTypeMap(std::string_view xml, std::string* error);
std::string LocalConfigXml(const LocalConfig& config);
std::optional<LocalConfig> ParseLocalConfig(std::string_view xml, std::string* error);

// Reading and writing the files themselves: bounded in size, written beside the old file and
// renamed over it. False with the reason in *error.
std::optional<std::vector<TypeMapping>> ReadTypeMap(const std::string& path, std::string* error);
std::optional<LocalConfig> ReadLocalConfig(const std::string& path, std::string* error);
bool WriteLocalConfig(const std::string& path, const LocalConfig& config, std::string* error);

// The type map from the first sheet of the mapping workbook: from row 2 on, column A the 3D
// model's type and column B the component model (row 1 holds the headings). Empty when the
// workbook cannot be read or holds a faulty row, with the reason in *error.
std::optional<std::vector<TypeMapping>> TypeMapFromWorkbook(const std::string& workbook, std::string* error);

} // namespace sp3d

// Writes the loader's type map (xmlPath) from the mapping workbook. 1 when written; 0 when the
// workbook is missing or faulty, and then nothing is written (the reason in *error when given).
int CreateSP3DConfigXml(const char* workbookPath, const char* xmlPath, std::string* error = nullptr);
