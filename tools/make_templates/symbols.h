// Writes the process flow diagram's symbol library into a components folder: for each symbol its
// file (NAME.sym) and "2d" form (NAME2d.sym), drawn with the framework's shapes and with a pin per
// port carrying the port id; beside each the port table (object files NAME and NAME2d); and the
// drawing reference files DWGREF1.TXT and DWGREF2.TXT, item code to symbol name. The output
// depends on nothing but this code.
#pragma once

#include <string>
#include <vector>

namespace templategen {

struct SymbolPort
{
    int id;
    const char* name;
    const char* flow;   // "In", "Out" or "" (no direction)
    int x, y;           // on the symbol
};

struct SymbolDefinition
{
    const char* name;
    const char* title;
    std::vector<const char*> itemCodes;   // empty for the generic block
    int width, height;
    std::vector<SymbolPort> ports;
};

// Every symbol of the library, the generic block last.
const std::vector<SymbolDefinition>& SymbolLibrary();

// The symbol for an item code: its own, else the generic block's.
const SymbolDefinition& SymbolForItemCode(const std::string& itemCode);

bool WriteSymbolLibrary(const std::string& folder, std::string* error);

} // namespace templategen
