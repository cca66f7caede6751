// The controller record's operations for the project basis: basis files and tables, specifications
// and parameter screens, which its own commands run. The views and the frame call the operations
// of controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

struct ZovShell::BasisOps
{
    static int EditProjectSpec(ZovShell& shell, int code, int streams);
    static int EditLibrarySpec(ZovShell& shell, int code, int streams);
    // The display name, unit-system flag and library category of a code; 0 for a code outside
    // the table.
    static int GetSpecTableName(int code, int& unitSystems, int& category, CString& name);
    static int CommitSpecByCode(ZovShell& shell, int code);
    static void OpenBasisDataFile(ZovShell& shell, int code);
    // Reads the open specification windows' values again; closes them all.
    static void RefreshSpecWindows();
    static void CloseSpecWindows();
    // The WinGEMS parameters of every block written into the slots the translation table
    // "TQN_GEM2" names (zovshell_wingems.cpp); the messages of missing values do not stop it.
    static int TranslateWinGemsParameters(ZovShell& shell, const char* processFile);
    // Lets the user choose a basis key's file by chooser kind: name holds the current name on
    // entry and the chosen one on return; a cancelled chooser leaves it, a kind without a
    // chooser empties it.
    static void ChooseBasisFile(ZovShell& shell, int kind, CString& name);
    // A units-of-measure or component-map reference file of the project's simulator: 1 with the
    // chosen base name, else the dialog's answer and the name unchanged; 0, after telling the
    // user, when the project has no simulator type.
    static int ChooseUnitsOfMeasureFile(ZovShell& shell, const char* prompt, CString& name);
    static int ChooseComponentMapFile(ZovShell& shell, const char* prompt, CString& name);
    // The reference subfolder of the project's simulator type: "no_sim" for none chosen; false
    // (folder empty) when the project names no type.
    static int GetSimulatorFolder(const ZovShell& shell, CString& folder);
    // 1 below 1000 custom pipe specifications, -1 at 1000 or more, 0 when the specification
    // cannot be read: the library file of that name, or (none) the project's own.
    static int CheckCustomPipeSpecLimit(ZovShell& shell, const char* file);
    // The simulator report file from an open-file dialog: the whole path on OK, unchanged
    // otherwise; 1.
    static int ChooseSimulatorFile(ZovShell& shell, CString& path);
    static void SelectSteelTables(ZovShell& shell, const char* selection, int code);
    // Copies of the file maps (library table -> local file) of the open project.
    static void GetHotInsulationTables(const ZovShell& shell, std::map<std::string, std::string>& files);
    static void GetColdInsulationTables(const ZovShell& shell, std::map<std::string, std::string>& files);
    static void GetSteelTables(const ZovShell& shell, std::map<std::string, std::string>& files);
    // The maps of the kind, and storing them back whole (with the chooser's current choice).
    static BasisTableMaps GetBasisTableMaps(const ZovShell& shell, int code);
    static void SetBasisTableMaps(ZovShell& shell, int code, const BasisTableMaps& maps);
    // Rebuilds the maps of an opened project from the project information's lists and the
    // table name of each local file, so removal, export and a new selection see its tables.
    static void RebuildBasisTableMaps(ZovShell& shell);
    // Empties the maps: the tables of a closed project are no one's.
    static void ClearBasisTableMaps(ZovShell& shell);
    static bool AnyStdBasisDocumentOpen();
    // The table selection of a kind, and its lists stored in "projinfo" and the project
    // information (zovshell_basistables.cpp).
    static void SelectBasisTables(ZovShell& shell, const BasisTableKind& kind, const char* selection);
    static void StoreBasisTableLists(ZovShell& shell, const BasisTableKind& kind, const BasisTableMaps& maps);
    // "Edit Project": passes of the editor until the standard basis and the units-of-measure
    // file agree on the unit system (either unknown ends it too); on a mismatch the user retries
    // or cancels, a cancel noted in the run log. Answers 0.
    static int EditProjectSpecFiles(ZovShell& shell);
    // One pass: the dialog over the lines until the user closes it, then every changed line
    // applied, the file table refreshed and "projinfo" written. 1 when it ran to the end.
    static int RunProjectSpecFileEditor(ZovShell& shell);
    // Lets the user change one property's value (in-out); 0 when refused or cancelled.
    static int ChooseProjectSpecFile(ZovShell& shell, int number, CString& value);
    // Copies the property's reference file into the project under the reference's file lock;
    // investment and operating parameters go back to the project's previous copy when their
    // commit fails (answer -1). 0 when the lock, the simulator folder or the copy failed.
    static int ApplyProjectSpecFile(ZovShell& shell, int number, const char* value);
    // Edits the project's copy of the property's file in place; 1.
    static int EditProjectSpecFileContents(ZovShell& shell, int number, const char* value);
    // Sets the project's unit system; the outs get the default reference files of the system
    // that exist (the others stay empty). The no-simulator units file of the system becomes
    // "TQNUNTUN" and is loaded: the load's answer.
    static int SelectDefaultSpecFiles(ZovShell& shell, const char* units,
                                      CString& design, CString& operating, CString& investment, CString& rawMaterials, CString& products, CString& utilities);
    static int HasUnitsOfMeasure(const ZovShell& shell);
    static int SelectMaterials(ZovShell& shell, DWORD_PTR id);
    // Takes back the specifications of the component edit pending in a spec sheet; 0 when none is.
    static int TakeBackEditedSpecs(ZovShell& shell);
    // The area's dialog of the project-model editor; 1 when it ran.
    static int ModifyArea(ZovShell& shell, DWORD_PTR areaId);
    // The screen of a unit operation of a simulator source: 1 when prepared (shown or not), 0
    // when the id is not a unit operation of a known source.
    static int ShowUnitOperationParameters(ZovShell& shell, DWORD_PTR id);
    // Opens the component's spec sheet (modeless) and notes it as the pending edit; 0 when the
    // id is not a component with source and area, or when the user kept another sheet open.
    // The sheet of the same component already open comes to the front as it stands.
    static int EditComponentParameters(ZovShell& shell, DWORD_PTR componentId);
    static void ClearPendingSpecEdit(ZovShell& shell);
    // Closes the open spec sheets, each asking first about what was typed and not saved; with
    // kMayKeepOpen the user may keep one (then 0).
    static int CloseComponentSpecSheets(int mayKeepOpen);
    // Notes the main window's rectangle where the editor library's windows look for it.
    static void WriteEditorPlacement(const ZovShell& shell);
    static void ShowEditedDescription(ZovShell& shell, const char* source, const char* area, const char* component);
    static bool ItemsOfSpreadsheet(const ZovShell& shell, const char* sources,
                                   const char* areas, const char* components, int count, CIdList& ids);
    // Editing a basis item (zovshell_basis.cpp, zovshell_basissimulator.cpp): one action of the
    // key table, a basis tree by its document file, and the simulator settings.
    static int RunBasisAction(ZovShell& shell, int action, int code, const char* treeFile);
    static int OpenBasisTree(const char* treeFile);
    static int ReloadUnitsAfterSelection(ZovShell& shell);
    static int ChangeSimulatorType(ZovShell& shell);
    static int ChangeSimulatorFile(ZovShell& shell);
    // The component-map selection without its editor, run as though process data were present.
    static void SelectComponentMapAsIfProcessData(ZovShell& shell);
    static int SimulatorMessage(const ZovShell& shell, const char* text);
    // Choosing a basis key's specification file (zovshell_basisselect.cpp): the follow-ups of
    // the keys that need more than installing and labelling.
    static int ChooseSimulatorReferenceFile(const std::string& folder, int dialogKind,
                                            const char* prompt, CString& name);
    static void InstallBasisFile(ZovShell& shell, const char* key, const char* name, int code);
    static void SelectCustomPipeSpecs(ZovShell& shell, const char* key);
    static void SelectIndexing(ZovShell& shell, const char* key);
    static void SelectStandardBasis(ZovShell& shell, const char* key);
    static void ReloadProjectInfoRecord(ZovShell& shell);
    static void DropCustomPipeSpecs(ZovShell& shell, const char* key);
    // Removing and exporting basis files (zovshell_basisops.cpp).
    static void ForgetControllerCopy(ZovShell& shell, int code);
    static int RemoveBasisTables(ZovShell& shell, const BasisTableKind& kind);
    static int ExportProjectCopy(ZovShell& shell, int code, const char* projectCopy, CString* exportedName);
    static int ExportIndexing(ZovShell& shell, CString* exportedName);
    static int ExportBasisTables(ZovShell& shell, const BasisTableKind& kind);
    // The hot, cold or steel tables of the key chosen and taken into the project.
    static void SelectTablesOfKey(ZovShell& shell, const char* key);
    // The chosen sizing selection of the library copied into the project folder as its default.
    static void CopyDefaultSizingSelection(ZovShell& shell, const char* name);
    // The 3D-model loader's type map written from the project's mapping workbook; a workbook
    // that cannot be read is named to the user and the old type map stays.
    static void WriteLoaderTypeMap(ZovShell& shell);
};
