// The controller record's operations for the items of the trees: menus, sizing, copy and paste,
// drops and report groups, which its own commands run. The views and the frame call the operations
// of controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

struct ZovShell::ItemOps
{
    // Components of a unit-cost library (or the cost database) and of an equipment-model library,
    // filled from the item the user picks (zovshell_additems.cpp); 0 with nothing left
    // behind when a choice is cancelled or fails.
    static int CreateCostDatabaseComponent(ZovShell& shell, const char* area,
                                           const char* objectName, const char* description, const char* type);
    static int CreateLibraryComponent(ZovShell& shell, const char* area,
                                      const char* objectName, const char* description, const char* type);
    static int DoSourceCommand(ZovShell& shell, DWORD_PTR id, const CString& choice, int viewCode);
    static int DoAreaCommand(ZovShell& shell, DWORD_PTR id, const CString& choice);
    static int DoUnitOperationCommand(ZovShell& shell, DWORD_PTR id, const CString& choice);
    static int DoComponentCommand(ZovShell& shell, DWORD_PTR id, const CString& choice);
    static int DoMultiComponentCommand(ZovShell& shell, const CIdList* ids, const CString& choice);
    static int DoStreamCommand(ZovShell& shell, DWORD_PTR id, const CString& choice);
    // "View Evaluation Item Report" under "Settings": 1 (when missing) the report chooser,
    // 2 the single-item reporter, 3 the HTML item report.
    static int ItemReportSetting();
    // Reads the flags the item's menu resolves from, starting from cleared ones; an item whose
    // project, area or component cannot be opened is left unread.
    static void ReadItemMenuState(ZovShell& shell, DWORD_PTR id);
    static void ResolveMenuFlags(const ZovShell& shell, CString& text);
    // "ActivateCustomModel" under "Settings\Process" (1 when missing); when not 0, "\nCustom
    // Model" is written into text.
    static int GetCustomModelMenuText(CString& text);
    // The custom-task lines of the kind ("\n#Custom Tasks", then "\n " and each task name); 0
    // with an empty text when there are none (always for the product "RXT").
    static int GetCustomTasksMenuText(const ZovShell& shell, const char* kind, CString& text);
    // A separator, "Custom Model" (not for the project) and the custom tasks; 0, text untouched,
    // when there is nothing to add.
    static int GetMenuExtensions(const ZovShell& shell, const char* kind, CString& text);
    // The menu texts of the kinds, markers unresolved.
    static CString SourceMenuText(const ZovShell& shell, int viewCode);
    static CString AreaMenuText(const ZovShell& shell, DWORD_PTR id, int viewCode);
    static CString UnitOperationMenuText(const ZovShell& shell);
    static CString ComponentMenuText(const ZovShell& shell, DWORD_PTR id);
    static CString ComponentsMenuText(const ZovShell& shell);
    // Pops the menu text up at the point; the chosen entry, empty when dismissed.
    static CString ChooseFromMenu(const CString& text, int x, int y);
    static int DeleteSourceMappings(ZovShell& shell, DWORD_PTR id);
    static int DeleteAreaMappings(ZovShell& shell, DWORD_PTR id);
    static int DeleteUnitOperationMappings(ZovShell& shell, DWORD_PTR id);
    // Sizes one component with its connected streams refreshed; 0 when the id is no component.
    static int SizeComponent(ZovShell& shell, DWORD_PTR id, int interactive, int single, int resize);
    // Sizes each listed component; the single-item sizing flag is 1 again afterwards.
    static int SizeComponents(ZovShell& shell, const CIdList* ids, int interactive, int resize);
    // The sizing selection filled with the component(s) and, when "SizingSelection" asks for it
    // and a user is there, shown for editing; 0 when an id is no component.
    static int PrepareSizingSelection(ZovShell& shell, const char* componentName);
    static int PrepareSizingSelectionOfItems(ZovShell& shell, const CIdList* ids);
    // Runs the custom models attached to the component(s) after sizing.
    static int RunComponentCustomModels(const char* componentName);
    static int RunComponentsCustomModels(ZovShell& shell, const CIdList* ids);
    // Lists the selection's cost components (none or an empty list: the whole project, nothing
    // listed) for the tracking program and runs it; a nonzero answer reloads the project or
    // refreshes the selected items. The program's answer, 0 when it could not run.
    static int ExportCustomModel(ZovShell& shell, const CIdList* ids);
    static int ExportCustomModelOfItem(ZovShell& shell, DWORD_PTR id);
    static int DoReportGroupCommand(ZovShell& shell, DWORD_PTR id, const CString& choice);
    static int RenameReportGroup(ZovShell& shell, DWORD_PTR id);
    static int EditReportGroupLocation(ZovShell& shell, DWORD_PTR id);
    // A new area under the group, given the group's title and location; 0 when refused or
    // cancelled.
    static int AddAreaToReportGroup(ZovShell& shell, DWORD_PTR sourceId, DWORD_PTR reportGroupId);
    static int AddPipelineAreaToReportGroup(ZovShell& shell, DWORD_PTR sourceId, DWORD_PTR reportGroupId);
    // The list-row record of an area's node, or null.
    static CZOVItemListInfo* AreaRow(const ZovShell& shell, DWORD_PTR id);
    // Gives the area's list row the group's title, number and the location, so that the
    // report-group view shows the area under the group.
    static void JoinReportGroupRow(ZovShell& shell, DWORD_PTR areaId, DWORD_PTR reportGroupId,
                                   const CString& location);
    // Opens the area's object as the class, lets write set its slots and commits it; 1 when done.
    static int WriteAreaObject(ZovShell& shell, DWORD_PTR id, int areaClass,
                               const std::function<void(CvlProjectObject&)>& write);
    // The menu state of a report group: evaluate, and paste from the clipboard.
    static void ReadReportGroupMenuState(ZovShell& shell);
    static int DeleteComponent(ZovShell& shell, DWORD_PTR id);
    // Deletes the listed components (one open in its spreadsheet is kept, the user told), queues
    // them and the models they were mapped from, and flushes once; 1.
    static int DeleteComponents(ZovShell& shell, const CIdList* ids);
    // Deletes an area with everything in it and flushes; 0 while the area spreadsheet is open, for
    // an id that is no area, or when the area could not be deleted (what went before is flushed).
    static int DeleteAreaItem(ZovShell& shell, DWORD_PTR id);
    // 1 when an area was added under the source and shown.
    static int AddAreaToSource(ZovShell& shell, DWORD_PTR sourceId);
    // 1 when the user's component was added; refused (0) while a spreadsheet is open.
    static int AddProjectComponent(ZovShell& shell, DWORD_PTR areaId);
    // The component the user describes made under the area, shown, and its parameter screen
    // opened when asked; the texts and number pass to the class choice. 1 when added.
    static int AddComponentUnderNode(ZovShell& shell, DWORD_PTR areaId,
                                     int openParameters, const char* classLabel, const char* subClassLabel, const char* thirdLabel, const char* classCode, int dialogFlag);
    // 1 when the component(s) are on the clipboard as its selection; 0 for an id that is no
    // component or a clipboard that could not be written (the user told).
    static int CopyComponent(ZovShell& shell, DWORD_PTR id);
    static int CopyComponents(ZovShell& shell, const CIdList* ids);
    static int CopyComponentCommand(ZovShell& shell, DWORD_PTR id);
    static int CopyComponentsCommand(ZovShell& shell, const CIdList* ids);
    // Asked first; on Yes copied, then deleted. 0 for No or when nothing could be copied.
    static int CutComponent(ZovShell& shell, DWORD_PTR id);
    static int CutComponents(ZovShell& shell, const CIdList* ids);
    static int CutComponentCommand(ZovShell& shell, DWORD_PTR id);
    static int CutComponentsCommand(ZovShell& shell, const CIdList* ids);
    static int CopyAreaSpecs(ZovShell& shell, DWORD_PTR areaId);
    static int CopyAreaSpecsCommand(ZovShell& shell, DWORD_PTR areaId);
    // Pastes the clipboard into the area and shows what was pasted; 1 when all of it was.
    static int PasteIntoArea(ZovShell& shell, DWORD_PTR areaId);
    // The new components' ids are appended; 1 when every selected entry of the project's units
    // was pasted (0 when there was none). An area's specifications go onto the area instead.
    // An operation that pastes many times gives the project it holds open, which each paste
    // would otherwise open again.
    static int PasteComponents(ZovShell& shell, DWORD_PTR areaId, CIdList* newIds, CvlProject* openProject = nullptr);
    // Onto an area (asked first), or as a new area under a source; 0 for an id that is neither.
    static int PasteAreaSpecs(ZovShell& shell, DWORD_PTR targetId);
    // As a new area in the report group; 0 without the report-group view or such a group. A
    // group's number is no object-tree id, so it never names an area or a source.
    static int PasteAreaSpecsIntoReportGroup(ZovShell& shell, DWORD_PTR reportGroupId);
    // The component's new id in the area, 0 when nothing moved.
    static DWORD_PTR MoveComponentToArea(ZovShell& shell, DWORD_PTR componentId, DWORD_PTR areaId, int flush);
    // The component moved under the area with its relations, entries and tree node; its new id,
    // or 0 with nothing changed.
    static DWORD_PTR RelinkComponentToArea(ZovShell& shell, DWORD_PTR componentId, DWORD_PTR areaId);
    // The menu state of an item of the open project; the component form reads its flags.
    static void ReadItemMenuStateIn(ZovShell& shell, const CvlProject& project, DWORD_PTR id);
    static void ReadComponentMenuState(ZovShell& shell, const CvlProject& project,
                                       const CString& area, const CString& component);
    // 1 when the clipboard object file holds an area's specifications (no copied components).
    static int ClipboardHoldsAreaSpecs(const ZovShell& shell);
    // The flags of several components, each holding only where it holds for all; leaves the
    // last component's state in the item actions' menu state.
    static itemmenus::MenuState CombinedMenuState(ZovShell& shell, const CvlProject& project, const CIdList& ids);
    // One component sized from its menu: the re-size question, the sizing selection, the sizing
    // and the custom models; 0 for a No.
    static int SizeFromMenu(ZovShell& shell, DWORD_PTR id, int interactive, int resize);
    // Deletes the components mapped from the models of the item (a source or an area), closing
    // their spec sheets when asked, and queues the deleted, the models and the item; flushes.
    static void DeleteMappingsOfModels(ZovShell& shell, DWORD_PTR itemId,
                                       const CIdList& models, bool closeSpreadsheets);
    static int SetRelation(ZovShell& shell, CvlObject& object, int relation, const CvlBaseObject& target);
    // RelinkComponentToArea in a project the caller has opened, with its area objects (a drop of
    // many opens the project once and keeps the areas while their names stay).
    static DWORD_PTR RelinkComponentInProject(ZovShell& shell, DWORD_PTR componentId,
                                              DWORD_PTR areaId, CvlProject& project, RelinkAreas& areas);
    static void StoreUserTag(ZovShell& shell, const CString& area, const CString& objectName,
                             const char* itemCode, const char* userTag);
    // The unit-cost component filled from the chosen library, or from the cost database when the
    // choice names it; 1 when filled.
    static int FillFromCostSource(ZovShell& shell, CvlUCLObject& component, const CString& file, int inchPound);
    // One component's record, entries and companion files onto the open clipboard, listed among
    // the selected ones unless select is false; its record's name in copied when it was copied.
    static int CopyComponentRecord(ZovShell& shell, ClipboardSession& clipboard, DWORD_PTR id, bool select = true,
                                   CString* copied = nullptr);
    // PasteComponents into a target an operation may keep for many pastes.
    static int PasteComponentsInto(ZovShell& shell, PasteTarget& target, DWORD_PTR areaId, CIdList& newIds);
    // The clipboard's record of one component just copied, pasted as a selection of it alone is.
    static int PasteCopiedComponent(ZovShell& shell, PasteTarget& target, const CString& record, CIdList& newIds);
    static int PasteSelectedComponents(ZovShell& shell, PasteTarget& target,
                                       const CStrList& selected, CIdList& newIds);
    static int PasteSpecs(ZovShell& shell, SpecsTarget kind, DWORD_PTR targetId);
    static DWORD_PTR AddAreaForPastedSpecs(ZovShell& shell, SpecsTarget kind,
                                           DWORD_PTR targetId, const CString& title, const CString& copiedName);
    // The group's battery-limit location in the report-group view, "I" when it has none.
    static CString GroupLocation(const ZovShell& shell, DWORD_PTR reportGroupId);
    static int WritePastedSpecs(ZovShell& shell, const CvlProject& project,
                                const CvlObject& copied, const CString& area, const CString& title, int newAreaGroup);
    static void LinkPastedArea(ZovShell& shell, const CvlProject& project,
                               const CvlProjectObject& newArea, const CString& copiedName);
    // The component's item report by the item-report setting; 0 when it cannot be opened.
    static int ShowComponentItemReport(ZovShell& shell, DWORD_PTR id);
    // The re-size question; true for Yes.
    static bool ConfirmResize();
};
