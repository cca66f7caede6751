// The 3D-model import mapping workbook a new mapping library starts from: its first sheet maps
// the 3D model's component types onto the component models of the class templates, as the
// loader's type map reads it.
#include "tools/make_templates/generator.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <xlsxwriter.h>

#include <ctime>

namespace templategen {
namespace {

struct TypeMappingRow
{
    const char* type;
    const char* model;
};

constexpr TypeMappingRow kDefaultTypeMappings[] = {
    {"3D type", "Model"},
    {"Centrifugal Pump", "DCP CENTRIF"},
    {"Centrifugal Compressor", "DGC CENTRIF"},
    {"Vertical Vessel", "DVT CYLINDER"},
    {"Horizontal Drum", "DHT HORIZ DRUM"},
    {"Trayed Column", "DTW TRAYED"},
    {"Floating Head Exchanger", "EHE FLOAT HEAD"},
    {"Fixed Tube Sheet Exchanger", "EHE FIXED T S"},
};

// The workbook's creation time is fixed, so the same rows give the same bytes.
constexpr std::time_t kWorkbookCreated = 1577836800;   // 2020-01-01 00:00 UTC

} // namespace

bool WriteDefaultMappingWorkbook(const std::string& folder)
{
    if (!platform::MakeFolders(folder))
        return false;
    lxw_workbook* book = workbook_new(platform::PathJoin(folder, "Default.xlsx").c_str());
    if (!book)
        return false;
    lxw_doc_properties properties = {};
    properties.created = kWorkbookCreated;
    workbook_set_properties(book, &properties);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Types");
    lxw_row_t row = 0;
    for (const TypeMappingRow& mapping : kDefaultTypeMappings) {
        worksheet_write_string(sheet, row, 0, mapping.type, nullptr);
        worksheet_write_string(sheet, row, 1, mapping.model, nullptr);
        ++row;
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

} // namespace templategen
