// The controller record's operations for simulator data, flowsheet areas, streams, imports and
// merges, which its own commands run. The views and the frame call the operations of
// controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

struct ZovShell::SimulatorOps
{
    static int BlockFieldsToComponentValues(ZovShell& shell, const char* blockCode,
                                            CStrList* blockNames, CStrList* blockValues, CStrList** componentNames, CStrList** componentValues);
    static int ModifyStreamConnections(ZovShell& shell, DWORD_PTR componentId, int flush);
    static int CollectStreamConnections(ZovShell& shell, DWORD_PTR componentId,
                                        CIdList* ids, int addMissing, int deleteMissing);
    // The same for a component already opened in the project.
    static int CollectConnectedStreams(ZovShell& shell, const CvlProjectObject& component,
                                       CvlProject& project, CIdList* ids, int addMissing, int deleteMissing);
    // names: stream names with their class as each entry's data; actions: "ADD", "DELETE", ...
    static int ApplyStreamChanges(ZovShell& shell, const CStrList& names,
                                  const std::vector<int>& classes, const CStrList& actions);
    static int EditStream(ZovShell& shell, DWORD_PTR id);
    static int RefreshStreams(ZovShell& shell);
    static int DisconnectStream(ZovShell& shell, DWORD_PTR id, int source, int sink);
    static void PromptLoadSimulatorData(ZovShell& shell, int fromOtherProject, int extra);
    // The load, with "Load Failed" and the reader's reason when it fails.
    static int LoadSimulatorDataInteractive(ZovShell& shell, CStrList* first, CStrList* second);
    // The load proper: the backups, the read, and the restore or the steps after a good read.
    static int LoadSimulatorDataFile(ZovShell& shell, CStrList* first, CStrList* second,
                                     int fromOtherProject, int extra);
    static int ReadSimulatorReport(ZovShell& shell, const char* folder);
    // The report test-loaded and its simulator compared with the expected type code.
    static int CheckSimulatorReport(ZovShell& shell, int expectedCode, const char* reportPath);
    static int CheckSimulatorUnits(ZovShell& shell);
    static int ResetSimulatorData(ZovShell& shell);
    static int RefreshAfterSimulatorLoad(ZovShell& shell, const CStrList& areaNames);
    // Areas of "PROJ" among the names that hold nothing now and did not come from the simulator.
    static int DeleteVacatedAreas(ZovShell& shell, const CStrList& areaNames);
    static int DiscardProcessBackup();
    static int DeleteProjectStreams(ZovShell& shell);
    // Closes every stream grid document.
    static int CloseStreamGridDocuments();
    // Loads the areas of every import, then removes the imports that hold none.
    static void LoadImportAreas(ZovShell& shell);
    static int LoadImportAreaLists(ZovShell& shell, const char* file, const char* importName);
    static int EditProjectProperties(ZovShell& shell);
    static int SelectArchivedProject(const char* leaveOut, const char* prompt, CString& project);
    // 1 when the merge ran; 0 for a refusal, which leaves the open project unchanged.
    static int DoMergeProject(ZovShell& shell, int mode);
    // 1 when the open project's "STD.STD" and the stored project's carry the same units cards;
    // the scenario is not used.
    static int SameUnitsCards(const char* project, const char* scenario);
    // Exports the stored project and imports that transfer file into the open project: the
    // import's result; 0 when either project cannot be opened.
    static int ExportProjectForImport(ZovShell& shell, const char* project, const char* scenario, int option);
    // Writes the card file (none: "STD.STD") from the cards of the project file's record
    // "Project Info"; without cards the file stays as it is. 1.
    static int ImportStdBasisCards(ZovShell& shell, const char* destination);
    // Converts "STD.STD" once per project (the record "Project Info" marks it done); a failed
    // step leaves the card file and the mark as they were.
    static void UpgradeStdBasisFile(ZovShell& shell);
    static int SelectOtherScenario(ZovShell& shell, const char* prompt, CString& scenario, int flag);
    static void DeleteEmptyImports(ZovShell& shell);
    // 1; the import's files are gone and the last import takes its number. A last import whose
    // files cannot all be copied keeps its number and files (the user is told which failed).
    static int DeleteImport(ZovShell& shell, const char* name);
    static void SelectUnitsOfMeasureFile(ZovShell& shell);
    // With edit 0 the map file is only settled and the project's map data reloaded.
    static void SelectComponentMapFile(ZovShell& shell, int edit);
    // A new file's name (at most 127 characters) asked with the folder's names shown; 1 when
    // given.
    static int AskNewFileName(const char* folder, CString& name, const char* prompt, int mode);
    // Last Session mapping of one block, with the card text of the component of the same name
    // before the load.
    static int MapBlockFromLastSession(ZovShell& shell, DWORD_PTR blockId,
                                       const char* configuration, const char* targets, CIdList* createdIds, int runMode, int mapAndSelect);
    static DWORD_PTR CreateComponentFromBlock(ZovShell& shell, DWORD_PTR blockId,
                                              const char* entry, const char* targetArea, int runMode, int mapAndSelect);
    static int RestoreLastSessionCards(ZovShell& shell, const char* modelKey,
                                       const char* componentName, CStrList*& valueNames, CStrList*& values, CString& cards, int mapAndSelect);
    static int LoadBlockFields(ZovShell& shell, const char* block, CStrList& names, CStrList& values);
    static int HasCardValue(const char* text);
    static int IsUnknownCardValue(const char* text);
    static int ImportTransferFile(ZovShell& shell, DWORD_PTR sourceId);
    // The reference folder of a simulator under "UnitsRefDir" and "MapRefDir", the simulator the
    // user picks for the library files (empty for none), and a reference file picked or
    // developed from a basis under its lock (empty when cancelled).
    static CString SimulatorReferenceFolder(const ZovShell& shell, const CString& simulator);
    static CString ChooseSimulatorForReference(const ZovShell& shell);
    static int CopySimulatorTemplate(ZovShell& shell);
    static void BackUpBeforeLoad(ZovShell& shell);
    static int RestoreAfterFailedLoad(ZovShell& shell);
    // The steps after a good read (zovshell_simulatorload_steps.cpp): 1 when every step ran, else
    // 0 with the failed step named in the simulator data's load fault.
    static int FinishSimulatorLoad(ZovShell& shell, int reload, int cleanUp);
    static int PostLoadStep(ZovShell& shell, const char* step, int done);
    static int RestoreAfterFailedStep(ZovShell& shell, const LoadRollback& rollback);
    static void WriteBackProcessFile();
    // Hides every unit operation's id and reads the exchanger designs the blocks name.
    static int MarkUnitOperations(ZovShell& shell);
    static int JudgeCheckedReport(ZovShell& shell, int expectedCode);
    // On a reload: the components mapped from blocks the new data no longer holds are deleted.
    // After a reload: the pre-mapping again and, unless the user kept the old mappings, the
    // vanished mappings removed and the mapped components given the new values.
    static void RepeatMappingAfterReload(ZovShell& shell, int cleanUp);
    static int RemoveVanishedMappings(ZovShell& shell);
    // Whether the area shows a flowsheet section of the loaded data.
    static int ShowsSection(const ZovShell& shell, const CString& area);
    // The sections of the process file with the block lists of their records (none where a
    // section has no record), read in one load of the file.
    static int ReadSections(const char* projectFile, std::vector<CString>& sections,
                            std::vector<std::optional<std::vector<CString>>>& blocks);
    static CString SectionArea(ZovShell& shell, const char* projectFile, const CString& section, bool metric);
    static int AddSectionBlocks(ZovShell& shell, const CString& section, std::optional<std::vector<CString>> blocks);
    static int ReadImportAreas(ZovShell& shell, const char* file, const char* importName);
    static void WriteProjectProperties(ZovShell& shell, const char* description, const char* remarks);
    static void GiveLastImportNumber(int last, int freed);
    // Saves, closes and opens the project again after a transfer file came into it: the open's
    // result; 0 when it could not be closed.
    static int ReopenAfterImport(ZovShell& shell);
    // 0, after telling the user, when the merge's work copy of the scenario would be the open
    // scenario's working copy or a live session's.
    static int IsMergeWorkFolderFree(ZovShell& shell, const char* project, const char* scenario);
    // Brings the source scenario into the merge's work folder (its archives unpacked, or its
    // loose files) once the user may open it: 1, or 0 when refused or it could not be had.
    static int CopyMergeSource(ZovShell& shell, const char* location, const char* project,
                               const char* scenario, const std::string& source, const std::string& work);
};
