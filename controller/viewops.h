// The controller record's operations for the workspace views, documents, diagrams and
// spreadsheets, which its own commands run. The views and the frame call the operations of
// controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

struct ZovShell::ViewOps
{
    // Before the main window closes: the clipboard's object file and the work files left in
    // the clipboard folder are removed.
    static void ClearClipboard(ZovShell& shell);
    static void ResetClipboardFolder(ZovShell& shell);
    // The process visualiser's request file "PROCV001.TMP" of "WorkingDir": a kind number on
    // the first line, a component's name on the second (each at most 254 bytes, no control
    // characters). Kind 4 answers 4; otherwise the component's screen opens
    // (OpenComponentParametersByName). 0 when the file is missing, malformed or names no
    // component of the tree.
    static int ReadVisualiserRequest(ZovShell& shell);
    // The component's node selected in the project tree and its spec sheet opened; 0 when the
    // tree has no such component.
    static int OpenComponentParametersByName(ZovShell& shell, const char* source,
                                             const char* area, const char* component);
    // A new component's placement record in "PFDDIG" and "PIDDIG" (zovshell_diagrams.cpp): its
    // creating simulator block's point with x times 3 (process flow) or 4 (P&ID), else
    // 250,250,0 or 10,10,0, and its type's symbol definition. 1 written.
    static int PlaceComponentInPfd(ZovShell& shell, DWORD_PTR id);
    static int PlaceComponentInPidDiagram(ZovShell& shell, DWORD_PTR id);
    static int CloseSpreadsheetDoc(const char* name, int flag);
    static int CloseComponentSpreadsheet(ZovShell& shell, DWORD_PTR id, int flag);
    static int CloseComponentSpreadsheets(ZovShell& shell, const CIdList* ids, int flag);
    static int IsComponentSpreadsheetOpen(const ZovShell& shell, DWORD_PTR id);
    static int CloseClassSpreadsheet(ZovShell& shell, DWORD_PTR id, int flag);
    static int CloseClassSpreadsheets(ZovShell& shell, const CIdList* ids, int flag);
    // The multiple-component spreadsheet class of a component node's model, 0 for none.
    static int ClassSpreadsheetOf(const ZovShell& shell, DWORD_PTR id);
    static int OpenSpreadsheetView(ZovShell& shell, int classId);
    static int CloseSpreadsheetView(int classId);
    // Applies the user's templates of the listed area classes named in the changed list.
    static int ApplyAreaSpreadsheetTemplates(ZovShell& shell, const CStrList& changed, const CvlProject& project);
    // The family a spreadsheet class belongs to (25013, 25016, 25019, 25023, 25037, 25001,
    // 25042), 0 for none.
    static int SpreadsheetFamilyOfClass(int classId);
    // Releases the held link to the spreadsheet program; 1 when one was held.
    static int ExcelUnloadWorkbook(ZovShell& shell);
    static int ExcelSyncUninitialize(int session);
    // Gives a document's first view the focus and activates its frame; answers 0.
    static int ActivateDocument(CDocument* document);
    // Opens the project's document (".YQW" of template 129) in the working folder; 1 when open.
    static int OpenZOVDocument(ZovShell& shell, const char* projectName);
    static int CloseZOVDocument(ZovShell& shell);
    static CDocument* FindOpenDocument(const ZovShell& shell, const char* path);
    // Enables or disables the process and project tabs of the explorer bar (a template has none).
    static void EnableTreeTabs(ZovShell& shell, BOOL enable);
    // New trees on the parent (the explorer bar's tab window); the record owns them.
    static CZOVTreeCtrl* CreateProcessView(ZovShell& shell, CWnd* parent);
    static CProjBasisView* CreateBasisView(ZovShell& shell, CWnd* parent);
    // 1 when the product is "Plexo" and "Settings\ShowReportGroup" is missing or nonzero.
    static int UseReportGroupView();
    // Set the project document's view mode (3, 2, 1) and activate the tab; 1 when found.
    static int ShowProjectViewTab(ZovShell& shell);
    static int ShowProcessViewTab(ZovShell& shell);
    static int ShowBasisViewTab(ZovShell& shell);
    // On the process view when processView is nonzero, else on the project view.
    static int ExpandTreeItem(ZovShell& shell, DWORD_PTR id, int processView);
    static int CollapseTreeItem(ZovShell& shell, DWORD_PTR id, int processView);
    static CZOVProcView* GetProcessView(const ZovShell& shell);
    static ReportGroupTree* GetReportGroupView(const ZovShell& shell);
    static int HasReportGroupView(const ZovShell& shell);
    static int RetitleProject(ZovShell& shell, const char* newProject, const char* oldProject,
                              const char* oldScenario, const char* newScenario, const char* newDocumentPath);
    static int RemoveProjectView(ZovShell& shell);
    static int RemoveProcessView(ZovShell& shell);
    static int RemoveBasisView(ZovShell& shell);
    static int RemoveWorkspaceViews(ZovShell& shell);
    static int RemoveBasisWindowView(ZovShell& shell);
    // 1 when a document was open and is now closed (its slot emptied); 0 for an empty slot.
    static int CloseBlockDiagram(ZovShell& shell);
    static int ClosePfd(ZovShell& shell);
    static int ClosePidDiagram(ZovShell& shell);
    static int ClosePlotPlan(ZovShell& shell);
    // The opened copy of the template at the path, filled and titled; null when it cannot open.
    static CDocument* CreateBlockDiagramFromTemplate(ZovShell& shell, const char* path, const char* title);
    // Draws every simulator block and stream of the project and saves the document; 0 without a
    // simulator or its source.
    static int LoadBlockDiagramObjects(ZovShell& shell, CDocument* document);
    // The block's stored point in "BLKDIG"; 1 when one was read.
    static int GetSimBlockInsertionPoint(const ZovShell& shell, DWORD_PTR modelId, int* x, int* y, int* z);
    // The process flow diagram and the P&ID: each opening copies the empty template over the
    // document file in the scenario's folder, places the components, fills and saves it. 1 opened.
    static int OpenPfd(ZovShell& shell);
    static int OpenPidDiagram(ZovShell& shell, const char* projectName);
    static CDocument* CreatePfdFromTemplate(ZovShell& shell, const char* path, const char* title);
    // Fills a process flow document (mode 1) or a P&ID (mode 2) with the project's components and
    // streams, with the status texts, and saves it; 0 without a "PROJ" source.
    static int LoadDiagramDocument(ZovShell& shell, CDocument* document, const char* objectFile, int mode);
    // The symbol definition of a component type (trailing blanks of the code ignored) from the
    // drawing reference file; 0, with a message, when that file cannot be read.
    static int OpenReferenceFile(const char* typeCode, CString& symbolDefinition);
    static bool ProjectHasComponents(const ZovShell& shell);
    // Closes the diagram of the slot (zovshell_diagrams.cpp).
    static int CloseDiagramSlot(ZovShell& shell, CDocument*& slot);
    // The process flow and P&ID share their opening, placing and reopening.
    static int OpenProcessFlowDocument(ZovShell& shell, const char* fileName,
                                       const char* titleFormat, const char* objectFile, int mode, CDocument*& slot);
    static int PlaceComponentInDiagram(ZovShell& shell, DWORD_PTR id, int factor,
                                       const char* defaultPoint, const char* objectFile);
    static void ReopenPfd(ZovShell& shell);
    static int AddProjectViewTab(ZovShell& shell, ZovMainWindow& frame);
};
