// The names a scenario's folders hold: object files, markers and work files, archive
// extensions, and the slots of the project information record. Object files are named without
// extension; the object-file service adds ".tjq" or ".d01" on disk.
#pragma once

namespace projectfiles {

// ---- Object files of a working folder ----
inline constexpr const char* kProjectFile = "proj";
inline constexpr const char* kProcessFile = "proc";
inline constexpr const char* kProjectInfoFile = "projinfo";
inline constexpr const char* kMappingFile = "projmap";
inline constexpr const char* kComponentMapFile = "map";
inline constexpr const char* kOwnProjectFile = "zovproj";
inline constexpr const char* kOwnProcessFile = "zovproc";
inline constexpr const char* kItemReportFile = "REP_GEN";
inline constexpr const char* kProcessFlowDiagramFile = "PFDDIG";
inline constexpr const char* kBlockDiagramFile = "BLKDIG";
inline constexpr const char* kEngineCostFile = "PROJNCN";
inline constexpr const char* kEngineAreaFile = "PROJNAZ";
inline constexpr const char* kOwnEngineCostFile = "zovprojCN";
inline constexpr const char* kSimulatorInputFile = "TQN0000I";
inline constexpr const char* kSimulatorOutputFile = "TQN0000O";
inline constexpr const char* kProjectBackupFile = "projbk";
inline constexpr const char* kProcessBackupFile = "procbk";
inline constexpr const char* kProjectOldFile = "projold";
// The extension the object-file service gives an object file on disk, with its dot.
inline constexpr const char* kObjectFileExtension = ".tjq";

// ---- Markers and work files of a working folder ----
inline constexpr const char* kUncleanCloseMarker = "projlast.err";
inline constexpr const char* kEngineWorkFile = "TQN10000";
inline constexpr const char* kEngineWorkTempFile = "TQN10000.TMP";
inline constexpr const char* kEngineWorkFile2 = "TQN10111";
inline constexpr const char* kResourcesLog = "zov_res.log";
inline constexpr const char* kInsulationSpecsWorkFile = "INSSPC.DAT";
inline constexpr const char* kUnpackedMarker = "_$project.tjq";
inline constexpr const char* kRecoverySpecsFile = "specs.vl2";
inline constexpr const char* kRecoverySpecsFallback = "specs";
inline constexpr const char* kProjectDocumentExtension = "YQW";
inline constexpr const char* kCostDoneMarker = "COSTDONE.MRK";
// The scenario's standard-basis cards, kept as a block file.
inline constexpr const char* kStandardBasisCardFile = "STD.STD";

// ---- Archives of a scenario folder ----
inline constexpr const char* kProjectArchiveExtension = "vzp";
inline constexpr const char* kTemplateArchiveExtension = "vzt";
inline constexpr const char* kDataArchiveExtension = "szp";
inline constexpr const char* kTransferExtension = "vl2";
inline constexpr const char* kDefaultScenario = "BaseCase";

// ---- The project information record ----
inline constexpr const char* kProjectInfoRecord = "Project Information";
inline constexpr const char* kProjectFileNameSlot = "Project File Name";
inline constexpr const char* kDescriptionSlot = "Brief Project Description";
inline constexpr const char* kUserNameSlot = "User Name";
inline constexpr const char* kComputerNameSlot = "Computer Name";
inline constexpr const char* kCreatedInVersionSlot = "Created in Version";
inline constexpr const char* kLastSavedInVersionSlot = "Last Saved in Version";
inline constexpr const char* kUnitsOfMeasureSlot = "Units of Measure";
inline constexpr const char* kStandardBasisFileSlot = "Standard Basis File";
inline constexpr const char* kStandardBasisSpecsFileSlot = "Standard Basis Specs File";
inline constexpr const char* kInputFileSlot = "Input File";
inline constexpr const char* kOutputFileSlot = "Output File";
inline constexpr const char* kInputFileFormatSlot = "Input File Format";
inline constexpr const char* kOutputFileFormatSlot = "Output File Format";
// The input file format of a project without simulator data.
inline constexpr const char* kNoSimulatorType = "No Simulator";
inline constexpr const char* kUnitsOfMeasureFileSlot = "Units of Measure File";
inline constexpr const char* kComponentMapFileSlot = "Component Map File";
inline constexpr const char* kAdditionalComponentsFileSlot = "Additional Components File";
inline constexpr const char* kUserComponentsLibraryFileSlot = "User Components Library File";
inline constexpr const char* kCapitalReportFileSlot = "Capital Report File";
inline constexpr const char* kItemReportFileSlot = "Item Report File";
inline constexpr const char* kInvestmentAnalysisFileSlot = "Investment Analysis File";
inline constexpr const char* kProductSpecsFileSlot = "Product Specs File";
inline constexpr const char* kRawMaterialFileSlot = "Raw Material File";
inline constexpr const char* kUtilitySpecsFileSlot = "Utility Specs File";
inline constexpr const char* kHotScheduleTablesSlot = "Hot Schedule Tables";
inline constexpr const char* kColdScheduleTablesSlot = "Cold Schedule Tables";
inline constexpr const char* kVlsUpdateVersionSlot = "VLS Update Version";

// ---- Data files a working folder may carry, and the slots that record them ----
struct DataFileSlot
{
    const char* file;
    const char* slot;
};

// The data files recorded by their own name when present, in the order they are looked for.
// The steel tables and the insulation schedules follow their own rules (below).
inline constexpr DataFileSlot kPlainDataFiles[] = {
    {"COA.DAT", "COA File"},
    {"INDEXING.DAT", "Indexing File"},
    {"PIPESPEC.DAT", "Custom Pipe Specs File"},
    {"CIVMATMH.DAT", "Civil Material File"},
    {"INDIRECT.DAT", "Indirects File"},
    {"BLTABL.DAT", "Building Unit Costs File"},
    {"INPARTS.DAT", "Instrumentation Components File"},
    {"INASMBLY.DAT", "Instrumentation Assmblies File"},
    {"CTLSYSTEM.DAT", "Instrumentation Control Systems File"},
    {"INSEQLEN.DAT", "Insulation File"},
    {"FITSPC.DAT", "Fittings File"},
};
inline constexpr const char* kCurrencyFile = "CURRENCY.DAT";
inline constexpr const char* kCurrencyFileSlot = "Currency File";

// Steel tables: "STLMAT.DAT", or numbered ones "STLMAT01.DAT" to "STLMAT10.DAT" when it is absent.
inline constexpr const char* kSteelFile = "STLMAT.DAT";
inline constexpr const char* kSteelPrefix = "STLMAT";
inline constexpr int kSteelLastNumber = 10;
inline constexpr const char* kSteelMaterialFileSlot = "Steel Material File";
inline constexpr const char* kSteelTablesSlot = "Steel Tables";

// Insulation schedules, by configuration kind.
inline constexpr int kHotInsulationKind = 22021;
inline constexpr int kColdInsulationKind = 22023;
inline constexpr const char* kHotInsulationPrefix = "INSHOT";
inline constexpr const char* kColdInsulationPrefix = "INSCLD";
inline constexpr int kHotInsulationLastNumber = 20;
inline constexpr int kColdInsulationLastNumber = 9;
inline constexpr const char* kHotInsulationFileSlot = "Hot Insulation File";
inline constexpr const char* kColdInsulationFileSlot = "Cold Insulation File";

} // namespace projectfiles
