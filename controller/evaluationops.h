// The controller record's operations for evaluation, reports and result sheets, which its own
// commands run. The views and the frame call the operations of controller/zovshell.h; only the
// controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

namespace costing {
class ScannedEvaluation;
}

struct ZovShell::EvaluationOps
{
    // Writes the text exports and the workbook "ZOVWB" of the scenario's result sheets and opens
    // it; 1 when the spreadsheet program could be reached.
    static int OpenResultsWorkbookInExcel(ZovShell& shell);
    // Gives each listed sheet its grid archive: a sheet met for the first time gets a copy of
    // the installed "RepAsst.vlt", one the user formatted keeps its own.
    static int OpenReportingAssistantSheets(ZovShell& shell, const CStrList* sheets);
    // Runs the reporter on the component of that reference number and opens its page; the
    // reporter's answer, 0 when a precondition failed.
    static int RunReporterSingleItem(ZovShell& shell, double referenceNumber);
    // Every file of the folder that matches the pattern copied to its name with ".htm", or
    // deleted; 0 when none matched.
    static int CopyReportFilesAsHtm(const char* folder, const char* pattern);
    static int ProcessReportFiles(const char* folder, const char* pattern, int kind);
    // The scheduling module on the evaluated project: 1 when it ran.
    static int ScheduleOnly(ZovShell& shell);
    static int ScheduleAndCostReporting(ZovShell& shell);
    static int EvaluateReportGroup(ZovShell& shell, DWORD_PTR reportGroupId);
    static int EvaluateProjectInPlace(ZovShell& shell, DWORD_PTR sourceId);
    static int EvaluateArea(ZovShell& shell, const char* source, const char* area);
    // A component together with the structure opening its "CpStructureTag" names, else alone.
    static int EvaluateItem(ZovShell& shell, const char* source, const char* area, const char* component);
    static int EvaluateComponentObject(ZovShell& shell, const char* source,
                                       const char* area, const char* component, const char* reportFile);
    static int EvaluateAreaObject(ZovShell& shell, const char* source, const char* area, const char* reportFile);
    static int EvaluateItemCards(ZovShell& shell, const char* source, const char* cards,
                                 const char* reportFile, const CIdList* evaluated);
    // The card text of several components as EvaluateItems evaluates it, with the source of the
    // last area and the ids evaluated; 0 (with the message of an incomplete specification, when
    // that is the reason) when nothing is to be evaluated.
    static int CollectItemCards(ZovShell& shell, const CIdList* ids, CString& source,
                                CString& cards, CIdList& evaluated);
    // The tree id of the area's structure opening whose "CpUserTag" is the tag (any case); 0 when
    // there is none.
    static DWORD_PTR FindStructureOpening(ZovShell& shell, const char* area, const char* tag);
    // The report of every component of the project source, area by area, into the file; 0 for
    // no path, a file that cannot be created (said in a box) or no project source.
    static int WriteItemReportForAllItems(ZovShell& shell, const char* reportFile);
    // Appends the area's heading and its components' reports; 0 when the tree does not know it.
    static int WriteAreaItemReports(ZovShell& shell, DWORD_PTR areaId, RepgenReportRun& run, int start, int share);
    static int IsInvestmentUpdateNeeded(ZovShell& shell);
    static int StoreInvestmentUpdateVersion(ZovShell& shell, const char* version);
    // The message file of the last evaluation: the name part of the capital report file (the
    // slot "Capital Report File", made from the project name when missing) with ".mg1", in the
    // working folder.
    static CString GetMessageFileName(ZovShell& shell);
    // Runs a custom task once per item of the list (once for the project without a list),
    // waiting for each with the main window hidden; answers the last run's answer, 0 when the
    // task or its program is not named.
    static int RunCustomTask(ZovShell& shell, const char* taskObject, const char* taskSlot, const CIdList* ids);
    static int RunCustomTaskOnItem(ZovShell& shell, const char* taskObject, const char* taskSlot, DWORD_PTR id);
    // The arguments of each run: project and scenario, and for an item of the object tree with
    // a name and a class its name and class id.
    static std::vector<std::vector<std::string>> CustomTaskRuns(const ZovShell& shell, const CIdList* ids);
    static int EvaluateProjectCommand(ZovShell& shell);
    static int PrepareEvaluation(ZovShell& shell, const char* reportFile, int wholeProject);
    // The scan and the capital cost evaluation of the project, run by one engine run: the
    // evaluation costs what the scan read.
    static int ScanBeforeEvaluation(const CvlProject* project, costing::ScannedEvaluation& run, const char* scanFile,
                                    const char* messagesFile);
    static int EvaluateCapitalCosts(ZovShell& shell, const CvlProject* project, costing::ScannedEvaluation& run,
                                    const char* reportFile, const char* messagesFile);
    static int AppendScanErrors(const char* messagesFile);
    static void RemoveEngineWorkFiles(const char* reportFile);
    static int ReadEngineProjectIds(ZovShell& shell);
    static void WriteCompletionMarker(ZovShell& shell);
    static void DisplayResults(ZovShell& shell, int showOperatingCosts, int showInvestmentAnalysis);
    static void ShowResultsIfEvaluated(ZovShell& shell, int showOperatingCosts, int showInvestmentAnalysis);
    // The capital report file: the slot "Capital Report File", else the project name with
    // ".ccp" (".ppp" for a pipeline project), stored in the slot.
    static CString EvaluationReportFile(ZovShell& shell);
    // The result sheets and their result frame (zovshell_results.cpp). The standard
    // sheets are refreshed from a result file: "INVEST.FIL" of "WorkingDir" refreshes all of
    // them, "OPERATE.FIL" the project summary and the cash flow; open sheets are read again,
    // missing ones opened as further tabs when asked.
    static int UpdateVlsSheetsFromFile(ZovShell& shell, const char* resultFile,
                                       int openMissing, int unused, int update);
    static int UpdateInvestmentSheets(ZovShell& shell, int open, int update);
    static int UpdateOperatingSheets(ZovShell& shell, int open, int update);
    static int ShowOperatingSheets(ZovShell& shell, int open);
    static int ShowInvestmentSheets(ZovShell& shell, int open);
    static int OpenCommonInfoResults(ZovShell& shell);
    // The open result sheet of that file name and extension (folders ignored); null when none.
    static CDocument* FindOpenResultSheet(const char* path);
    static CFrameWnd* GetVlsFrame();
    static int InitialUpdateVlsFrame(CDocument* document, int visible);
    static int SetVlsTitles(const char* title);
    static int ShowVlsTab(const char* tabName);
    static int CloseVlsDocuments();
    // After the project is saved under a new name: the sheets stand for the files of the new folder.
    static int RelocateVlsDocuments(const char* pathInNewFolder);
    // Report viewer and reporter program (zovshell_reporter.cpp).
    static int LaunchReportViewer(ZovShell& shell, const char* file, int readOnly,
                                  int secondSwitch, const char* title);
    static void SelectCapitalCostReport(ZovShell& shell, int noChooser, int kind);
    static int ChooseCapitalCostReport(ZovShell& shell, CString& path);
    static int ChooseReportToView(ZovShell& shell, int initialChoice, int& choice, CString& path);
    static int OpenReporterManual(ZovShell& shell, int initialChoice);
    static int LaunchReporter(ZovShell& shell, const char* mode);
    // The mode LaunchReporter passes for a requested mode; empty when it is refused.
    static CString ChooseReporterMode(const char* mode, int startCheckPassed);
    static int CanStartReporter(const ZovShell& shell, const char* mode);
    static int FindReporterProgram(CString& path);
    // Where the reporter is looked for first: what a missing reporter's message names.
    static std::string ExpectedReporterProgram();
    static void SetReporterUserDataFolder();
    static int GetReportPageName(const char* reportPath, CString& page);
    static int ShowItemReportOfItem(ZovShell& shell, DWORD_PTR id);
    static int ShowItemReports(ZovShell& shell, const CIdList* ids);
    static int WriteItemReportPages(ZovShell& shell, const CIdList* ids,
                                    const char* outputName, int additionalProcessData);
    // The output name of the next item report: "TEMP_IRP.HTM", or "IRP%05d.HTM" while a window
    // shows the earlier names.
    static CString NextItemReportName();
    static int GroupComponentsBySource(const ZovShell& shell, const CIdList* ids,
                                       std::vector<ComponentGroup>& groups);
    static int OpenReportPage(const char* file);
    static int ShowCapitalCostReportPage(ZovShell& shell, const char* reportFile);
    static void DeleteReportFile(const char* reportFile);
    // Steps of the evaluation of single items (zovshell_evaluate_items.cpp).
    static int EvaluateProjectObject(ZovShell& shell, const char* source,
                                     const char* area, const char* component, const char* reportFile);
    static void MergeEvaluatedRecords(const char* source, const char* objectName);
    static int EvaluateAreaList(ZovShell& shell, const CIdList& areas, const char* areasIncomplete,
                                const char* componentsIncomplete);
    static int IsOfOneSource(const ZovShell& shell, const CIdList& areas);
    static int AppendSelectedComponents(ZovShell& shell, const CvlProjectObject& area,
                                        const CString& areaName, const CIdList& ids, CIdList& evaluated, CString& cards);
    static int SetUserVerified(ZovShell& shell, DWORD_PTR id);
    static int SetUserVerifiedOnItems(ZovShell& shell, const CIdList* ids);
    static int SetScheduleDetailsOnItems(ZovShell& shell, const CIdList* ids, const char* slot);
};
