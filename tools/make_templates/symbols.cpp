#include "tools/make_templates/symbols.h"

#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/Linecomp.h"
#include "diagram/Pincomp.h"
#include "diagram/POLYCOMP.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SYMCOMP.h"

#include "imports/base_object/genericobject.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdint>
#include <functional>

namespace templategen {

namespace {

constexpr const char* kPortTableRecord = "__$PORTS_QUICK_BY_ATTRIBUTE_";
constexpr const char* kTwoDimensionalSuffix = "2d";
constexpr int kDrawingTypes[] = {1, 2};
// The identifiers of a symbol's components start here, so that a file never depends on where
// its components lay in memory.
constexpr std::uintptr_t kFirstIdSeed = 1000;

CPen* Pen()
{
    return SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1);
}

void Add(SK_Composite* root, SK_Component* component)
{
    root->AddTail(component);
}

void Line(SK_Composite* root, int x1, int y1, int x2, int y2)
{
    Add(root, new SK_LineComp(POINT{x1, y1}, POINT{x2, y2}, Pen()));
}

// The process form of each symbol, by name.
void DrawProcessForm(const SymbolDefinition& symbol, SK_Composite* root)
{
    const std::string name = symbol.name;
    const int w = symbol.width, h = symbol.height;
    if (name == "VESSEL") {
        Add(root, new SK_EllipseComp(POINT{w / 2, 10}, w / 2, 10, Pen()));
        Add(root, new SK_EllipseComp(POINT{w / 2, h - 10}, w / 2, 10, Pen()));
        Add(root, new SK_RectComp(RECT{0, 10, w, h - 10}, Pen()));
    } else if (name == "DRUM") {
        Add(root, new SK_EllipseComp(POINT{10, h / 2}, 10, h / 2, Pen()));
        Add(root, new SK_EllipseComp(POINT{w - 10, h / 2}, 10, h / 2, Pen()));
        Add(root, new SK_RectComp(RECT{10, 0, w - 10, h}, Pen()));
    } else if (name == "TOWER") {
        Add(root, new SK_RectComp(RECT{0, 0, w, h}, Pen()));
        for (int y = 15; y < h; y += 15)
            Line(root, 0, y, w * 2 / 3, y);
    } else if (name == "HEATXFH" || name == "HEATXFT") {
        Add(root, new SK_RectComp(RECT{8, 0, w - 8, h}, Pen()));
        Line(root, 0, h / 2, w, h / 2);
        Line(root, 8, 0, 8, h);
        if (name == "HEATXFH")
            Add(root, new SK_EllipseComp(POINT{w - 8, h / 2}, 8, h / 2, Pen()));
        else
            Line(root, w - 8, 0, w - 8, h);
    } else if (name == "PUMP") {
        Add(root, new SK_EllipseComp(POINT{w / 2, h / 2}, 15, 15, Pen()));
        Line(root, w / 2, 5, w, 5);
        const POINT base[] = {{8, h}, {w - 8, h}, {w / 2, h - 10}};
        Add(root, new SK_PolygonComp(base, 3, Pen()));
    } else if (name == "COMPR") {
        const POINT body[] = {{0, 0}, {w, 10}, {w, h - 10}, {0, h}};
        Add(root, new SK_PolygonComp(body, 4, Pen()));
    } else {
        Add(root, new SK_RectComp(RECT{0, 0, w, h}, Pen()));
    }
}

// The "2d" form: the outline of the symbol's room crossed by its centre lines.
void DrawTwoDimensionalForm(const SymbolDefinition& symbol, SK_Composite* root)
{
    Add(root, new SK_RectComp(RECT{0, 0, symbol.width, symbol.height}, Pen()));
    Line(root, symbol.width / 2, 0, symbol.width / 2, symbol.height);
    Line(root, 0, symbol.height / 2, symbol.width, symbol.height / 2);
}

// The process forms show on the process flow diagram's navy background, the "2d" forms on its
// grey one: the first are drawn in the yellow of a block without a symbol, the second in black.
void ColourForItsBackground(SK_Composite* root, bool twoDimensional)
{
    if (twoDimensional)
        return;
    COLORREF* yellow = SK_Document::GetSharedCatalog()->GetColor(255, 255, 0);
    for (POSITION position = root->GetHeadPosition(); position;)
        root->GetNext(position)->GetGraphic()->SetFgColor(yellow);
}

bool WriteSymbolFile(const SymbolDefinition& symbol, bool twoDimensional, const std::string& path)
{
    std::uintptr_t seed = kFirstIdSeed;
    SK_Component::SetIdSeedSource([&seed](const SK_Component*) { return seed++; });
    SK_SymbolDocument document;
    bool written = document.OnNewDocument();
    if (written) {
        SK_Composite* root = document.GetRoot();
        if (twoDimensional)
            DrawTwoDimensionalForm(symbol, root);
        else
            DrawProcessForm(symbol, root);
        for (const SymbolPort& port : symbol.ports) {
            auto* pin = new SK_PinComp(static_cast<float>(port.x), static_cast<float>(port.y), Pen());
            (void)pin->SetUserData(new VL_ItemInfo(port.id, port.name, 0));
            root->AddTail(pin);
        }
        ColourForItsBackground(root, twoDimensional);
        written = document.OnSaveDocument(path.c_str());
    }
    SK_Component::SetIdSeedSource(nullptr);
    return written;
}

bool WritePortTable(const SymbolDefinition& symbol, const std::string& file)
{
    std::string ids, flows, names;
    for (const SymbolPort& port : symbol.ports) {
        const char* separator = ids.empty() ? "" : "\n";
        ids += separator + std::to_string(port.id);
        flows += separator + std::string(port.flow);
        names += separator + std::string(port.name);
    }
    ::DeleteFile((file + ".tjq").c_str());
    CvlGenericObject table(0, file.c_str(), kPortTableRecord, 1);
    return table.IsValid() && table.SetValue("Port IDs", ids.c_str()) && table.SetValue("Flow Directions", flows.c_str()) &&
           table.SetValue("Port Names", names.c_str()) && table.Commit();
}

// Item code to symbol name, one "Compdef" record a line; "*" names the symbol of every other code.
std::string DrawingReferenceText()
{
    std::string text;
    for (const SymbolDefinition& symbol : SymbolLibrary()) {
        if (symbol.itemCodes.empty())
            text += std::string("Compdef\t*\t") + symbol.name + "\n";
        for (const char* code : symbol.itemCodes)
            text += std::string("Compdef\t") + code + "\t" + symbol.name + "\n";
    }
    return text;
}

// The folder's README: every symbol with its ports and item codes.
std::string ReadmeText()
{
    std::string text =
        "# Symbols of the process flow diagram\n\n"
        "Written by `velmar_make_templates` (tools/make_templates/symbols.cpp); do not edit by hand.\n\n"
        "The install folder \"ComponentsDir\". For each symbol NAME: `NAME.sym`, the process form, and\n"
        "`NAME2d.sym`, its \"2d\" form (the outline of the same room crossed by its centre lines), with the\n"
        "same pins; each pin carries its port id as the kind of its item record. Beside each symbol file\n"
        "its port table, the object file `NAME` (and `NAME2d`), record `__$PORTS_QUICK_BY_ATTRIBUTE_`, with\n"
        "the parallel lists \"Port IDs\", \"Flow Directions\" and \"Port Names\". `DWGREF1.TXT` (process flow\n"
        "diagram) and `DWGREF2.TXT` (P&ID) map item codes to symbols, one line\n"
        "`Compdef<TAB>item code<TAB>symbol` each; the code `*` names the symbol of every other code.\n\n"
        "The process forms are drawn in yellow, to read on the navy background the diagram has in its\n"
        "VELMAR mode; the \"2d\" forms, used on the grey background of the other mode, in black.\n\n"
        "| symbol | drawn as | size | item codes | ports (id, name, flow, point) |\n"
        "|---|---|---|---|---|\n";
    for (const SymbolDefinition& symbol : SymbolLibrary()) {
        std::string codes, ports;
        for (const char* code : symbol.itemCodes)
            codes += (codes.empty() ? "" : ", ") + std::string(code);
        for (const SymbolPort& port : symbol.ports)
            ports += (ports.empty() ? "" : "; ") + std::to_string(port.id) + " " + port.name + " " +
                     (*port.flow ? port.flow : "none") + " (" + std::to_string(port.x) + "," + std::to_string(port.y) + ")";
        text += std::string("| ") + symbol.name + " | " + symbol.title + " | " + std::to_string(symbol.width) + " x " +
                std::to_string(symbol.height) + " | " + (codes.empty() ? "any other" : codes) + " | " + ports + " |\n";
    }
    return text;
}

bool Fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what;
    return false;
}

} // namespace

bool WriteSymbolLibrary(const std::string& folder, std::string* error)
{
    if (!platform::MakeFolders(folder))
        return Fail(error, "cannot make " + folder);
    VL_ItemInfo::RegisterAsUserObject();
    for (const SymbolDefinition& symbol : SymbolLibrary())
        for (const bool twoD : {false, true}) {
            const std::string name = std::string(symbol.name) + (twoD ? kTwoDimensionalSuffix : "");
            const std::string base = platform::PathJoin(folder, name);
            if (!WriteSymbolFile(symbol, twoD, base + ".sym"))
                return Fail(error, "cannot write the symbol " + name);
            if (!WritePortTable(symbol, base))
                return Fail(error, "cannot write the port table of " + name);
        }
    for (int type : kDrawingTypes)
        if (!platform::WriteFileAtomically(platform::PathJoin(folder, "DWGREF" + std::to_string(type) + ".TXT"),
                                           DrawingReferenceText()))
            return Fail(error, "cannot write the drawing reference files");
    if (!platform::WriteFileAtomically(platform::PathJoin(folder, "README.md"), ReadmeText()))
        return Fail(error, "cannot write the README");
    return true;
}

} // namespace templategen
