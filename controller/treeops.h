// The controller record's operations for the project object tree, its areas and components, list
// rows and queues, which its own commands run. The views and the frame call the operations of
// controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

class ListRowFacts;

struct ZovShell::TreeOps
{
    // The slot's value taken as a list: its first entry, or its first two (value and unit)
    // joined by two blanks; empty for a missing slot.
    static int GetComponentSlotText(const ZovShell& shell, DWORD_PTR id, const char* slot, CString& text);
    // The slot read as a number (0 when it does not read as one); nonzero when it did.
    static int GetComponentSlotNumber(const ZovShell& shell, DWORD_PTR id, const char* slot, double& number);
    // 1 when the record's card text holds no "?"; 0 when it does or cannot be read. With
    // skipRLines, a leading line that begins with "R", and a second one after it, are not tested.
    static int IsComponentCardComplete(const char* file, const char* record, int skipRLines);
    static int ClearObjectTree(ZovShell& shell);
    static int LoadSourceIntoTree(ZovShell& shell, const CvlProject* project,
                                  const char* source, int origin, CIdList* ids);
    static int LoadAreasIntoTree(ZovShell& shell, const CvlProject* project,
                                 const char* source, int areaOrigin, CIdList* ids);
    // With cleanLoad (the user's "CleanLoad" setting, read by the caller), the components the
    // area's record lists without relating them are linked and added, and names without a
    // record are removed from the list.
    static int LoadAreaComponentsIntoTree(ZovShell& shell, const CvlProject* project,
                                          const char* source, const CvlProjectObject& area, CIdList* ids,
                                          bool cleanLoad);
    // The list-row facts of the project's load into the tree while they watch whether every
    // item is numbered; null otherwise.
    static ListRowFacts* NumberingWatch(const ZovShell& shell);
    // Whether the last load of the project into the tree found every area and component that
    // vlIsProjectNumbered tests numbered. False also when it could not vouch for one of them.
    static bool LoadFoundProjectNumbered(const ZovShell& shell);
    // The names the area's record lists that are no component of the area in the tree.
    static int FindUnlinkedAreaComponents(ZovShell& shell, const char* projectFile,
                                          const char* source, const char* area, CStrList& names);
    static int LoadSimulatorItemsIntoTree(ZovShell& shell);
    // The areas of the project components among the ids.
    static std::vector<CString> GetComponentAreas(const ZovShell& shell, const CIdList& ids);
    // After a refresh took the mapped items off the tree: the components missing from the given
    // areas, the areas missing with their components, then the simulator items; flushes.
    static int ReloadMappedItemsIntoTree(ZovShell& shell, const std::vector<CString>& componentAreas);
    static int LinkMappedComponents(ZovShell& shell, DWORD_PTR modelId, const char* names, int sizing);
    // Adds every stream of the class; each is queued as an added stream. The list is not filled.
    static int LoadStreamsIntoTree(ZovShell& shell, int classId, CIdList* ids);
    static int GetSimulatorImpactIds(const ZovShell& shell, CIdList* ids);
    static int GetSimulatorModelIds(const ZovShell& shell, CIdList* ids);
    static int GetStreamIds(const ZovShell& shell, CIdList* ids, int classId);
    static int GetAreaIds(const ZovShell& shell, CIdList& ids);
    static int GetAreaNames(const ZovShell& shell, CStrList& names);
    // The text a component node shows: for an equipment component (1705) its "Display Name" from
    // the fifteenth character on, for another class its whole "CpItemDescription"; the object
    // name stands in for a missing slot.
    static CString ComponentDisplayText(const CvlObject& component);
    // The plot-plan size of a component, and the plot-plan place of a new area or component
    // (zovshell_plotplan.cpp); 0 for ids the tree does not know as their kind. Loading a
    // project ignores the answer.
    static int InitPlotPlanEquipmentInfo(ZovShell& shell, DWORD_PTR componentId);
    static int PlacePlotPlanItem(ZovShell& shell, DWORD_PTR itemId);
    // A new component's InitPlotPlanEquipmentInfo and then PlacePlotPlanItem, the component read
    // once for both; PlacePlotPlanItem's answer.
    static int SizeAndPlacePlotPlanComponent(ZovShell& shell, DWORD_PTR componentId);
    // While it lives, the items added (a merge's) are placed through one plot-plan placement,
    // which reads the project and each area's members once; an inner batch shares the outer.
    // Nothing but the placement may change the shapes of the areas' members meanwhile.
    class PlotPlanBatch
    {
    public:
        explicit PlotPlanBatch(ZovShell& shell);
        ~PlotPlanBatch();
        PlotPlanBatch(const PlotPlanBatch&) = delete;
        PlotPlanBatch& operator=(const PlotPlanBatch&) = delete;

    private:
        ZovShell& m_shell;
        bool m_owns;
    };
    // box: left, top, right, bottom.
    static int GetFlowDiagramBounds(ZovShell& shell, int box[4], const CIdList& ids);
    static int MoveComponentsInFlowDiagram(ZovShell& shell, const int point[2], const CIdList& ids);
    static int RefreshItemAttributes(ZovShell& shell, const CIdList* ids);
    static int RefreshItemAttribute(ZovShell& shell, DWORD_PTR id);
    static int RefreshAllItemAttributes(ZovShell& shell);
    static int RefreshComponentAttributes(ZovShell& shell);
    static int RefreshAreaAttributes(ZovShell& shell);
    static void FillComponentListInfo(ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info);
    static void FillAreaListInfo(ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info);
    static void FillSourceListInfo(ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info);
    static CString GetInstallationBulksText(const ZovShell& shell, DWORD_PTR id);
    static CString GetComponentReportGroupTitle(const ZovShell& shell, DWORD_PTR id);
    static void LoadItemErrors(const ZovShell& shell, DWORD_PTR id, CZOVItemListInfo* info);
    // Places what has no plot-plan place yet, then opens a fresh copy of the template as
    // "<project>.PPD" in the scenario's folder and fills it; 1 opened. A project name that could
    // leave the folder ('/', '\\' or "..") is refused before anything is deleted.
    static int OpenPlotPlan(ZovShell& shell, const char* projectName);
    static CDocument* CreatePlotPlanFromTemplate(ZovShell& shell, const char* path, const char* title);
    // Attaches the document to the project and adds every area, then every component, of the
    // "PROJ" source; 0 without that source.
    static int LoadPlotPlanObjects(ZovShell& shell, CDocument* document);
    // The leading text filled with blanks to 14 characters, then the trailing text.
    static const CString& MakePaddedKey(const char* trailing, const char* leading, CString& key);
    static int OpenObjectFile(const char* file);
    static int SaveProjectInfo(const char* file);
    static int SaveProjectFileInfo(ZovShell& shell, const char* file);
    static DWORD_PTR CreatePipelineArea(ZovShell& shell, const char* file,
                                        const char* areaName, const char* source, int fromProjectView, CString& objectName, const CvlObject* templateObject);
    // The project view's commands: the area dialog, then the area; 0 when cancelled or refused.
    static DWORD_PTR AddNewArea(ZovShell& shell, DWORD_PTR sourceId);
    static DWORD_PTR AddPipelineArea(ZovShell& shell, DWORD_PTR sourceId);
    static int ConvertProcessEquipmentClass(ZovShell& shell, const char* classCode);
    static DWORD_PTR CreateComponentUnderNode(ZovShell& shell, DWORD_PTR areaId,
                                              CString& classLabel, CString& subClassLabel, CString& thirdLabel, CString& classCode, int dialogFlag);
    static int SelectComponentClass(ZovShell& shell, const char* cards,
                                    CString& name, CString& classCode, CString& classLabel, CString& subClassLabel, CString& thirdLabel, int dialogFlag);
    // 1 when the item of the description may stand in the area: items whose code begins with
    // "D" or "E" stay out of pipeline areas, "P" items go only into them.
    static int CheckPipelineAreaRule(ZovShell& shell, const char* description, const char* area);
    static int CreateModelComponent(ZovShell& shell, const char* area, const char* objectName,
                                    const char* description, const char* type);
    // 1 when the area left the project with its components; 0 for an id that is no area, or when
    // the area object could not be deleted (deleted then lists only the components removed).
    static int DeleteArea(ZovShell& shell, DWORD_PTR areaId, CIdList* deleted);
    static int RenameComponent(ZovShell& shell, DWORD_PTR componentId, const char* proposal);
    static int ApplyComponentName(ZovShell& shell, DWORD_PTR componentId, const char* newName);
    // The project model's answer to deleting the object (class 1705, or the class the project
    // file gives with lookUpClass); 0 for an empty name or an object that cannot be opened.
    static int DeleteObjectByName(ZovShell& shell, const char* name, int lookUpClass);
    // Has the project document list the node's components (resetting its remembered row when
    // asked); 0 without a project document.
    static int ShowInList(ZovShell& shell, DWORD_PTR id, int viewCode, bool resetRow);
    // Tells the user "<what> is not available yet." and answers 0.
    static int NotAvailableYet(const char* what);
    // Queue an item or stream id as added, updated or deleted: id 0 and an id already waiting in
    // that queue are ignored. The list forms pass every id of the list in order; null does nothing.
    static void QueueAdded(ZovShell& shell, DWORD_PTR id);
    static void QueueAddedList(ZovShell& shell, const CIdList* ids);
    static void QueueUpdated(ZovShell& shell, DWORD_PTR id);
    static void QueueUpdatedList(ZovShell& shell, const CIdList* ids);
    static void QueueDeleted(ZovShell& shell, DWORD_PTR id);
    static void QueueDeletedList(ZovShell& shell, const CIdList* ids);
    static void QueueAddedStream(ZovShell& shell, DWORD_PTR id);
    static void QueueAddedStreamList(ZovShell& shell, const CIdList* ids);
    static void QueueUpdatedStream(ZovShell& shell, DWORD_PTR id);
    static void QueueUpdatedStreamList(ZovShell& shell, const CIdList* ids);
    static void QueueDeletedStream(ZovShell& shell, DWORD_PTR id);
    static void QueueDeletedStreamList(ZovShell& shell, const CIdList* ids);
    // One step of the flush; selector 0 the item queue, 1 the stream queue.
    static int FlushDeleted(ZovShell& shell, int selector);
    static int FlushUpdated(ZovShell& shell, int selector);
    static int FlushAdded(ZovShell& shell, int selector);
    // Reloads the simulator models and the project information into the object tree, then flushes.
    static int RefreshSimulatorItems(ZovShell& shell);
    // Queues the simulator items, the components mapped from them and the simulator streams as
    // deleted and flushes once; with reload, then reads the flowsheet areas again and brings those
    // items back from the saved files, so that the trees show the mapping as it was saved.
    static int RefreshMappedItems(ZovShell& shell, int reload = 1);
    static int ClearDocuments(ZovShell& shell);
    static int NotifyAdded(ZovShell& shell, CIdList* ids);
    static int NotifyUpdated(ZovShell& shell, CIdList* ids);
    static int NotifyDeleted(ZovShell& shell, CIdList* ids);
    static int NotifyRenamed(ZovShell& shell, const char* replacement, const char* searched);
    // Turns the buffer's name into the project document file name ("<name>.YQW", cut so that the
    // current folder, the name and the extension stay within 260 characters); 0 for a null or
    // empty name or a capacity of 0 or less.
    static int MakeYqwFileName(char* buffer, int capacity);
    // Writes the one-line project document file; 0 when it cannot be written.
    static int WriteProjectHeaderFile(const char* path);
    // Classifies a component by the classifiers of its category; 1 with the new component code
    // (MakeBlockKey of the codes they chose) in resultCode, 0 for a code shorter than 14
    // characters, a category without a classifier, or a classification that failed, was given
    // up or gave no category.
    static int ClassifyEquipment(ZovShell& shell, const char* className,
                                 const char* secondClassLevel, const char* category, const char* fourthClassLevel, const char* componentCode, CString& resultCode);
    // The category code padded to 4 characters followed by the item type code, trailing blanks
    // removed.
    static CString MakeBlockKey(const char* categoryCode, const char* itemTypeCode);
    // The component's sizing editor; its "CpAllowResize" (inherited, "yes" by default) "no"
    // passes sizing option 0. Answers the editor's answer; 0 when interactive sizing is off.
    static int ResizeComponent(ZovShell& shell, const char* componentName,
                               int interactive, int sizingMode, int sizingOption);
    static void StatusWrite(WORD ignored, const char* text);
    static void StatusWrite2(WORD ignored, const char* text);
    static bool RefuseAreaName(ZovShell& shell, const char* file, const char* areaName,
                               int fromProjectView, CString& objectName);
    static std::unique_ptr<CvlProjectObject> MakeAreaObject(const CvlProject& project,
                                                            const char* areaName, int classId);
    static DWORD_PTR FinishArea(ZovShell& shell, CvlProjectObject& area,
                                const char* areaName, const char* source, int fromProjectView, const char* treeName, CString& objectName);
    static void AppendProjectCards(ZovShell& shell, const char* extraCards);
    static int CreateComponentRecord(ZovShell& shell, const char* file,
                                     const char* source, const char* area, const CString& objectName, const CString& displayKey, const char* classCode, const char* modelName);
    static void WriteComponentSlots(ZovShell& shell, const char* area, const CString& objectName,
                                    const CStrList& names, const CStrList& values);
    static void DeleteComponentStreams(ZovShell& shell, DWORD_PTR componentId);
    static void WriteComponentName(ZovShell& shell, DWORD_PTR componentId,
                                   const CString& file, const CString& area, const CString& objectName, const CString& displayKey, const char* description);
    static CString ComponentUserTag(const ZovShell& shell, const CString& area, const CString& objectName);
};
