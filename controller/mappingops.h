// The controller record's operations for mapping simulator blocks onto cost components, and the
// mapping records, which its own commands run. The views and the frame call the operations of
// controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

struct ZovShell::MappingOps
{
    // The list tested: with a map list key the keys of that area of "PROJ" (the map keeps no
    // groups of its own, so the group flag chooses the same list), else every component name.
    static int MakeUniqueMapKey(ZovShell& shell, const char* name, const char* mapListKey, CString& key, int group);
    static int IsNotInComponentMap(ZovShell& shell, const char* name, const char* mapListKey,
                                   const char* key, const char* newName);
    static int UpgradeAreaList(const char* file);
    static int SaveMappedAreas(ZovShell& shell, const char* file);
    static int CreateMappingFile(const char* file);
    static int LoadMappedNamesAndAreas(ZovShell& shell, const char* file);
    static int BackupAndSnapshotMappings(ZovShell& shell);
    static int SnapshotLastSession(ZovShell& shell);
    static int LoadLastSessionLists(ZovShell& shell);
    static void FreeMappingLists(ZovShell& shell);
    static int EnsureLastMappingRecords();
    // "%s@@!!%s" of block and target entry; empty when either is empty.
    static CString TargetAreaKey(const char* block, const char* entry);
    static int StoreMappedTargetArea(ZovShell& shell, DWORD_PTR blockId, DWORD_PTR componentId, int kind);
    static int FindMappedTargetArea(ZovShell& shell, const char* block,
                                    const char* entry, CString& area, int runMode);
    static int FindLastSessionTargetArea(ZovShell& shell, const char* block, const char* entry, CString& area);
    static int FindLastMappingTargetArea(ZovShell& shell, const char* block, const char* entry, CString& area);
    static int RecordLastMapping(ZovShell& shell, DWORD_PTR blockId);
    static int AddMappedNames(ZovShell& shell, const char* block, const char* names);
    static int IsBlockMapped(const ZovShell& shell, DWORD_PTR blockId);
    static int GetMappedComponentNames(const ZovShell& shell, DWORD_PTR blockId, CString& names);
    static int ListMappedComponentNames(const ZovShell& shell, CStrList& names);
    static int DeleteMappedComponents(ZovShell& shell, const CIdList* blockIds, CIdList* deletedIds);
    static int DeleteMappedComponentsOfBlock(ZovShell& shell, DWORD_PTR blockId, CIdList* deletedIds);
    // 1 when the component was unlinked from the block and deleted.
    static int DeleteMappedComponent(ZovShell& shell, DWORD_PTR blockId, DWORD_PTR componentId);
    // Reads the flowsheet areas of "proj" again and then the import areas.
    static void ReloadFlowsheetData(ZovShell& shell);
    // The mapping or the imports changed: the next project-state save writes the file
    // information and refreshes the mapped items in the trees.
    static void MarkFileInformationChanged(ZovShell& shell);
    static int IsConfigurationModel(const ZovShell& shell, const char* model);
    static int IsConfigurationBlock(ZovShell& shell, const char* block);
    static int ReadPremapConfiguration(ZovShell& shell, const char* block, CString& configuration);
    static int NeedsPremap(ZovShell& shell, const char* block, const char* configuration);
    static int FindDefaultConfiguration(const char* block, const char* configuration, CString& fallback);
    static int StoreBlockConfiguration(ZovShell& shell, const char* file, const char* record, DWORD_PTR blockId);
    static int OrderPremappedTargets(const char* block, const char* targets, CString& ordered);
    static int GetConfigurationDefaultTargets(const char* block, CString& list);
    static int RemoveDefaultRoleTargets(CString& list, const char* defaults);
    static int RemoveMappedTargets(CString& list, const char* names);
    static int RemoveTargetsByName(CString& list, const char* entries);
    static int FilterTargetList(CString& list, const char* other, int byNamePart);
    static int MapWithSelection(ZovShell& shell, const CIdList* blockIds);
    static int RunProjectSelection(ZovShell& shell, int askOptions);
    static int MapBlocks(ZovShell& shell, const CIdList* blockIds);
    // The mapping options dialog with the scope text; scopeMode in (0 the given blocks, else the
    // whole project) and out. 1 when confirmed.
    static int AskMappingOptions(ZovShell& shell, const char* scopeText, int& scopeMode, const CIdList* blockIds);
    static int SelectSizingOptions(ZovShell& shell, CString& scopeText, int& mode, const CIdList* blockIds);
    // The run mode (1 to 5) of "Map basis" and the options the run reads.
    static int ReadMappingOptions(ZovShell& shell, int& runMode, int& multiple,
                                  int& mapAndSelect, int& userInteraction);
    static int MapBlockList(ZovShell& shell, const CIdList* blockIds, CIdList* createdIds,
                            int runMode, int multiple, int mapAndSelect);
    static int GatherMappingTargets(ZovShell& shell, const CIdList* blockIds, MapNodeList& list, int runMode);
    static int PreviewMappingTargets(ZovShell& shell, const MapNodeList& gathered, MapNodeList& edited);
    static int WritePreviewFile(ZovShell& shell, const MapNodeList& list);
    static int WritePreviewBlock(ZovShell& shell, DWORD_PTR blockId, const char* configuration,
                                 const char* targets, const char* displayNames);
    static int EditPreviewFile(ZovShell& shell);
    static int ReadPreviewFile(ZovShell& shell, const MapNodeList& gathered, MapNodeList& edited);
    static int ReadPreviewBlock(ZovShell& shell, DWORD_PTR blockId, CString& configuration,
                                CString& targets, CString& displayNames);
    static void ReconcileMappingTargets(ZovShell& shell, const MapNodeList& lastMapping, const MapNodeList& edited);
    static void ApplyMappingTargets(ZovShell& shell, const MapNodeList& list,
                                    CIdList* createdIds, int runMode, int mapAndSelect);
    static int MapBlockTargets(ZovShell& shell, DWORD_PTR blockId, const char* configuration,
                               const char* targets, const char* displayNames, CIdList* createdIds, int runMode, int mapAndSelect);
    // The category code and item type code in a field of 21 blanks, trailing blanks removed.
    static void MakeModelKey(const char* category, const char* itemType, CString& key);
    // Pre-maps the block with the target configuration; the first text and the flag are unused.
    static void PremapSimulatorBlock(ZovShell& shell, const char* text,
                                     const char* block, const char* target, int flag);
    // The pipe lengths of the open scenario's interconnected lines from its "pid.accdb",
    // connecting for the update when no connection is open (and releasing it after). 1 when the
    // folder holds the database; 0 otherwise. The mode is handed on.
    static int UpdatePidPipeLengths(ZovShell& shell, int mode);
    // The mapping run's steps for one block (zovshell_mappingrun.cpp): a configuration block's
    // targets after its pre-mapping, one target made into a component, and a made component
    // entered into the area lists and the tree.
    static std::vector<std::pair<CString, CString>> PrepareConfigurationTargets(ZovShell& shell,
                                                                                DWORD_PTR blockId, const CString& block, const CString& model, const char* configuration, const std::vector<std::pair<CString, CString>>& entries);
    // 0 when the block or the project cannot be read any more (the block's mapping ends); else
    // 1, with the id of the component made (0 when none was).
    static int MapOneTarget(ZovShell& shell, DWORD_PTR blockId, const CString& entry,
                            const CString& display, int runMode, int mapAndSelect, DWORD_PTR& created);
    static DWORD_PTR RegisterMappedComponent(ZovShell& shell, DWORD_PTR blockId,
                                             const CString& source, const CString& area, const CString& component, const CString& display);
    // "user interaction" of "equipment information" in "proj" is "yes" (any case).
    static int ReadUserInteraction(ZovShell& shell);
    // The reconciliation of one block's last mapping with its edited targets, and the renaming
    // of a component whose display name the preview changed (zovshell_mappingpreview.cpp).
    static void ReconcileBlock(ZovShell& shell, const CMapNode& last, const CMapNode& edited);
    static void RenameMappedComponent(ZovShell& shell, DWORD_PTR componentId,
                                      const CString& entry, const CString& newTail);
    // Takes a deleted component's name out of the mapping lists the controller holds.
    static void ForgetMappedComponent(ZovShell& shell, const CString& component);
};
