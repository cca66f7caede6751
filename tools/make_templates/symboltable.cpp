// The symbols of the process flow diagram and the item codes they stand for. The class templates
// name them as drawing reference objects; symbols.cpp draws them.
#include "tools/make_templates/symbols.h"

namespace templategen {

namespace {

// Names both the table's last entry and nothing else here; SymbolForItemCode finds that entry by
// position, not by this name.
constexpr const char* kGenericBlock = "BLOCK";

// Built on the first call and kept until the program ends, so references into it stay valid for
// callers.
const std::vector<SymbolDefinition>& Library()
{
    // Ports lie on the edge of the width by height box, with y growing downwards: TOWER is 30 x
    // 120, so Overhead is at (15,0) and Bottoms at (15,120). Changing a size means moving its
    // ports too.
    static const std::vector<SymbolDefinition> library = {
        {"VESSEL", "Vertical vessel", {"DVT CYLINDER"}, 30, 80,
         {{1, "Feed", "In", 0, 40}, {2, "Vapour", "Out", 15, 0}, {3, "Liquid", "Out", 15, 80}}},
        {"DRUM", "Horizontal drum", {"DHT HORIZ DRUM"}, 80, 30,
         {{1, "Feed", "In", 0, 15}, {2, "Vapour", "Out", 40, 0}, {3, "Liquid", "Out", 40, 30}}},
        {"TOWER", "Trayed tower", {"DTW TRAYED"}, 30, 120,
         {{1, "Feed", "In", 0, 60}, {2, "Overhead", "Out", 15, 0}, {3, "Bottoms", "Out", 15, 120}, {4, "Reflux", "In", 30, 20}}},
        {"HEATXFH", "Floating-head exchanger", {"EHE FLOAT HEAD"}, 70, 24,
         {{1, "Tube In", "In", 0, 12}, {2, "Tube Out", "Out", 70, 12}, {3, "Shell In", "In", 20, 0}, {4, "Shell Out", "Out", 50, 24}}},
        {"HEATXFT", "Fixed-tube-sheet exchanger", {"EHE FIXED T S"}, 70, 24,
         {{1, "Tube In", "In", 0, 12}, {2, "Tube Out", "Out", 70, 12}, {3, "Shell In", "In", 20, 0}, {4, "Shell Out", "Out", 50, 24}}},
        {"PUMP", "Centrifugal pump", {"DCP CENTRIF"}, 40, 40, {{1, "Suction", "In", 0, 20}, {2, "Discharge", "Out", 40, 5}}},
        {"COMPR", "Centrifugal compressor", {"DGC CENTRIF"}, 40, 40, {{1, "Suction", "In", 0, 20}, {2, "Discharge", "Out", 40, 20}}},
        {kGenericBlock, "Any other equipment", {}, 30, 50, {{1, "Inlet", "In", 0, 25}, {2, "Outlet", "Out", 30, 25}}},
    };
    return library;
}

} // namespace

const std::vector<SymbolDefinition>& SymbolLibrary()
{
    return Library();
}

// The comparison is exact, including case and spaces: "DCP CENTRIF" gives PUMP, while "DCP" alone
// gives BLOCK.
const SymbolDefinition& SymbolForItemCode(const std::string& itemCode)
{
    for (const SymbolDefinition& symbol : Library())
        for (const char* code : symbol.itemCodes)
            if (itemCode == code)
                return symbol;
    // Relies on the generic block staying last; an entry added after it would become the fallback.
    return Library().back();
}

} // namespace templategen
