// The material selection table (data/materials/selection.tbl): rows of a material table, each a
// material with the temperatures and the gauge pressure it serves and its sources.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace matsel {

struct SelectionRow
{
    std::string table;
    std::string material;
    double lowestC = 0;
    std::optional<double> highestC;          // none: no upper end
    std::optional<double> highestKpaGauge;   // none: no pressure limit
    std::string source;
};

// The rows of the installed table, in file order; none (reason in error, naming file and line)
// when the file is missing or a row is malformed.
std::optional<std::vector<SelectionRow>> ReadSelectionTable(const std::string& path, std::string& error);
// The installed table's path.
std::string SelectionTablePath();

// The first row of the material table that serves the conditions; null when none does.
const SelectionRow* ChooseMaterial(const std::vector<SelectionRow>& rows, const std::string& table,
                                   double temperatureC, double pressureKpaGauge);

} // namespace matsel
