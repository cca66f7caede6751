// The library kinds of the library manager as data: the 32 kinds in the order the tree lists
// them, which products show each, the simulators of the per-simulator kinds and the file
// extension of each editor category.
#pragma once

#include <array>
#include <cstddef>
#include <span>

// The top-level item a kind's item goes under.
enum class LibraryGroup
{
    Root,
    CostLibraries,
    CustomerExternalFiles,
};

// How a kind's items are laid out below the kind (or simulator) item.
enum class LibraryLayout
{
    Folder,          // the files of its library folder
    PerSimulator,    // one child per simulator, each holding the files
    SingleItem,      // the kind's item is itself the one library file
};

struct LibraryKind
{
    int code;
    const char* treeText;
    const char* installFolder;   // "" for the single items
    const char* indexFile;
    const char* indexRecord;
    bool units;                  // the files lie in an "Inch-Pound" and a "Metric" folder
    int category;
    LibraryGroup group;
    LibraryLayout layout;
};

inline constexpr std::size_t kLibraryKindCount = 32;

// The kind table, in the tree's order.
std::span<const LibraryKind, kLibraryKindCount> LibraryKinds();
// The row of a kind code; null for a code the table does not hold.
const LibraryKind* FindLibraryKind(int code);

// The edition flags of the product that widen the Plexo code's kinds.
struct LibraryKindFlags
{
    bool zov = false;
    bool tqn = false;
};
// Whether the product code (as the registry service gives it) shows the kind; an unknown or
// empty code shows nothing.
bool IsLibraryKindShownFor(int code, const char* productCode, LibraryKindFlags flags);

// The extension (no dot) of a library file of the editor category.
const char* LibraryExtensionOfCategory(int category);

// A simulator of the per-simulator kinds, in the tree's order.
struct LibrarySimulator
{
    int type;
    const char* text;
};
std::span<const LibrarySimulator, 4> LibrarySimulators();

// The group item texts.
inline constexpr const char* kCostLibrariesText = "Cost Libraries";
inline constexpr const char* kCustomerExternalFilesText = "Customer External Files";

// Kind codes the commands treat apart.
inline constexpr int kLibraryKindCodeOfAccounts = 2220;
inline constexpr int kLibraryKindPid = 9600;
inline constexpr int kLibraryKindVolumetricModels = 9700;
inline constexpr int kLibraryKindLineSizing = 10001;
inline constexpr int kLibraryKindIndexing = 24026;
inline constexpr int kLibraryKindEquipmentModels = 9500;
inline constexpr int kLibraryKindUnitCosts = 9000;
inline constexpr int kLibraryKindComponentMaps = 2605;
inline constexpr int kLibraryKindUnitsOfMeasure = 2505;
inline constexpr int kLibraryKindMappingWorkbook = 22026;

// Whether the kind's files may be imported from outside (the context menu's Import).
bool IsLibraryImportOffered(int code);
// Whether a project may stay open while the kind's files are edited.
bool IsLibraryEditableInProject(int code);

// Where a single-item kind keeps its one library file: the install folder and the file's base
// name. The master tables of the drawing libraries are made empty when missing.
struct LibrarySingleItem
{
    int code;
    const char* installFolder;
    const char* baseName;
    bool createTable;
};
std::span<const LibrarySingleItem, 3> LibrarySingleItems();
