// The controller record's operations for opening, loading, saving and closing a project, and its
// files, which its own commands run. The views and the frame call the operations of
// controller/zovshell.h; only the controller's files and the tests include this header.
#pragma once

#include "controller/zovshell.h"

struct ZovShell::ProjectOps
{
    static int Terminate(ZovShell& shell);
    static void SetProjectCards(ZovShell& shell, const char* text);
    static void SetInstanceHandle(ZovShell& shell, HANDLE instance);
    static int HasDbInfoFile(const ZovShell& shell);
    // The period of the timed recovery in milliseconds for the settings "TimedRecovery" and
    // "TimedRecoveryInterval" (minutes, 0 for the default of 10, at most 1440); 0 when off.
    static UINT TimedRecoveryPeriod(int recoveryOn, DWORD intervalMinutes);
    // Arms timer 20005 on the main window from the settings (and sets the flag); 1 when armed.
    static int ArmTimedRecovery(ZovShell& shell);
    static void KillTimedRecovery(ZovShell& shell);
    static int CreateProjectAtStartup(ZovShell& shell, const char* projectName,
                                      const char* scenarioName, const char* location, int units, int dialogType, const char* text256, const char* description, const char* remarks, const char* existingFile, int kind);
    static void HideWorkspaceBar(ZovShell& shell);
    static int ChooseAndOpenProject(ZovShell& shell);
    // Asks whether to save the open project and closes it before another is opened or made;
    // 0 when the user cancelled. templateNext keeps template mode on for what comes next.
    static int CloseForSwitch(ZovShell& shell, int templateNext);
    static int OpenProjectFiles(ZovShell& shell, const char* projectName, int security);
    // The project-security steps of an open in the working folder: an older project is made
    // public, then the password and the access rule are asked. 0 refused (the project closed
    // unsaved and dropped from the cache).
    static int PassProjectSecurity(ZovShell& shell, const char* projectName, const CString& working);
    // 1 loaded, 0 failed (the user was told), -1 abandoned by the simulator data.
    static int LoadProject(ZovShell& shell);
    static int UpdateScreenModels(ZovShell& shell, CvlProject& project);
    // With process data: "zovproc" made when missing, and the user told of simulator units the
    // units file does not define.
    static void PrepareProcessFiles(ZovShell& shell);
    // Deletes this user's lock files of this machine that no live session holds, in the working
    // folder of the record's project and (same names) in its archive folder.
    static void DeleteStaleLockFiles(ZovShell& shell);
    static int CreateNewProject(ZovShell& shell, const char* projectName, const char* scenarioName);
    static int AppendCurrencyToCurrencyFile(ZovShell& shell);
    static int ArchiveScenario(ZovShell& shell, const char* projectName,
                               const char* archiveProject, const char* scenarioName);
    static int SaveProjectFiles(ZovShell& shell);
    // The project state of the close, the shutdown and the simulator subsystem. unloading: the
    // project is released right after, and the trees with it.
    static int SaveProjectState(ZovShell& shell, int unloading = 0);
    static void CommitProjectFiles(ZovShell& shell);
    static void ReloadProjectFiles(ZovShell& shell);
    static void SaveProjectInformation(ZovShell& shell);
    static int SaveEstimatePlan(ZovShell& shell);
    static void SetCacheArchiveFunction(ZovShell& shell, CacheArchiveFunction function);
    // Types 3 and 9 interactive, 4 the recovery save; the buffers (kYqwPathSize) are proposals
    // in and the choice out.
    static int DoSaveProjectAs(ZovShell& shell, int dialogType, char* location,
                               char* projectName, char* scenarioName);
    static int SaveAsForAutomation(ZovShell& shell, const char* location,
                                   const char* projectName, const char* scenarioName);
    static void RecordCreatorOfProject(ZovShell& shell, const char* project, const char* scenario);
    static int DoCloseProject(ZovShell& shell);
    static int CloseProjectDocuments(ZovShell& shell);
    static int UnloadProjectFiles(ZovShell& shell);
    static int ReleaseProject(ZovShell& shell);
    static void FinishProjectClose(ZovShell& shell);
    static int SaveAndUnloadProject(ZovShell& shell);
    static int ConfirmDeleteArea();
    static int ConfirmDeleteComponent();
    static int ConfirmDeleteReportGroup();
    static void SetQuestion(ZovShell& shell, const char* caption, const char* text);
    static int AskYesNo(ZovShell& shell);
    static int DoEditProject(ZovShell& shell);
    static int DoDeleteProject(ZovShell& shell);
    // Deletes a stored project (picked when project is empty) from the archive location and the
    // cache after the user confirmed; a project with a locked or live scenario is refused.
    static int DeleteProject(ZovShell& shell, CString& project);
    // 1 when no scenario of the stored project is locked or held by a live session; otherwise
    // tells the user why and answers 0.
    static int IsStoredProjectFree(const CString& project);
    // Replaces the two file-table lists with the type's entries of the cross reference; a type
    // the cross reference lacks leaves them as they are.
    static int LoadSimulatorCrossReference(ZovShell& shell);
    // 1; with skip 0 the project's data is loaded first and a failure told to the user.
    static int LoadProjectFiles(ZovShell& shell, int skip);
    // Loads the data and tells the user of a failure; 1 when loaded.
    static int ReportProjectFileLoad(ZovShell& shell);
    // 1 loaded, 0 the project files are incomplete, -3 the simulator data cannot be read.
    static int ReadProjectFiles(ZovShell& shell);
    static int OpenSimulatorProjectData(ZovShell& shell);
    static int OpenPlainProjectData(ZovShell& shell);
    // The object files of a plain project made from the installed "EMPTY" template.
    static int CreateProjectFiles(ZovShell& shell);
    static int WriteSizerOptions(ZovShell& shell, const char* file);
    static void SetDefaultMappingOptions(ZovShell& shell);
    static int LoadConfigurationNames(ZovShell& shell);
    // Stamps a map file older than version 2.1 with the product's version; 1 when stamped.
    static int UpgradeMapFile(const char* file);
    // Loads / writes the lists of a kind: 3051 project information and imports, 3053 mapped
    // models, 3054 units of measure; other kinds read nothing and answer 1.
    static int LoadObjectFile(ZovShell& shell, const char* file, int kind);
    static int SaveObjectFile(ZovShell& shell, const char* file, int kind);
    // Frees the source-area table and saves the project file and the mapped areas; 0 when the
    // project file holds no file information record.
    static int SaveFileInformation(ZovShell& shell, const char* projectFile);
    static void FreeFileTableLists(ZovShell& shell);
    static void ResetProjectLists(ZovShell& shell);
    static int LoadProcessUtilities(ZovShell& shell);
    // Deletes from the folder the files that the scenario's archives hold, never the archives
    // themselves and never anything outside the folder.
    static void DeleteArchivedFiles(const char* folder, const char* scenario);
    // Nonzero when the folder holds the unpacked marker "_$project.tjq".
    static int IsProjectUnpacked(const char* folder);
    // 1 unless the per-user setting "ArchiveInCompressionMode" is 0.
    static int IsArchiveCompressionOn();
    // Writes back and releases "proc", "proj" and "BLKDIG" and unloads the units, before an
    // archiving save; ReloadUnitsAfterArchive loads the units again after it.
    static int CloseObjectFilesForArchive(ZovShell& shell);
    static int ReloadUnitsAfterArchive(ZovShell& shell);
    // Records the cost-engine data files found in the folder in the project information (the
    // controller's lists, else "Project Information" of "projinfo" in the current folder) and
    // moves its insulation schedules into the configuration library. 1 when a slot was set.
    static int RecordProjectDataFiles(ZovShell& shell, const char* folder, const char* project, const char* scenario);
    // Moves the numbered insulation schedules of the kind (22021 hot, 22023 cold) to the
    // configuration library and records them; a schedule that cannot be moved stays.
    static void RecordInsulationFiles(ZovShell& shell, const char* folder,
                                      const char* project, const char* scenario, int kind);
    // Reads the product name and answers 0 whatever it is.
    static int ReadProductName();
    // Whether the P&ID tree document template (the fourteenth) has an open document, and
    // activating that document's frame (0 without document, view or frame).
    static int IsPidDocumentOpen();
    static int ActivatePidDocument();
    // A companion program of the "SourceDir" install folder.
    static CString SourceProgram(const char* name);
    // Hides the main window, waits for the program as RunHelperProgram does (nothing committed
    // or reloaded) and shows the window again; 1 when the program ended.
    static int RunWithMainWindowHidden(ZovShell& shell, const char* program,
                                       const std::vector<std::string>& arguments);
    // Opens the HTML page beside the help file (the application's help page when none is named)
    // at the topic, without waiting; answers 0 as a launch without a wait does.
    static int ShowReference(const char* topic, const char* helpFile);
    // The folder (with its trailing '/') of the in-process server registered for a ProgID in
    // the classes root; 0 when the ProgID has no class id there, 1 otherwise (an empty folder
    // when the class names no server).
    static int GetDllFolderOfProgId(const char* progId, CString& folder);
    static void ShowMainWindow(ZovShell& shell, bool show);
    // LaunchProcessWait with the user's time-out; a program that cannot start is named to the
    // user. *started tells whether it ran at all.
    // noTimeLimit waits however long the program runs.
    static int WaitForCompanion(const char* program, const std::vector<std::string>& arguments,
                                bool* started, bool noTimeLimit = false);
    static int LoadUnitsOfMeasure(ZovShell& shell, const char* file);
    static void FindMovedInputFile(ZovShell& shell);
    static void MarkEvaluatedBeforeUpgrade(ZovShell& shell);
    static void ResetFields(ZovShell& shell);
    static void ResetSessionState(ZovShell& shell);
    static void SetEditionFlags(ZovShell& shell, const CString& productCode);
    static int ReadInstallFolders(ZovShell& shell, CString& systemCacheDir, CString& refDir);
    static int RunLogin(ZovShell& shell);
    static int LoadReferenceLists(ZovShell& shell);
    static void ReadInstallSettingFlags(ZovShell& shell);
    static void ReleaseReferenceLists(ZovShell& shell);
    static int StoreInCache(ZovShell& shell, const char* oldProject, const char* newProject,
                            const char* oldScenario, const char* newScenario, const char* location, int notPacked);
    // Puts the new project's first files into its archive folder target: the model scenario of
    // baseFolder (when given), the existing archive (kind 8) or the template of the units.
    static int CopyProjectSource(const std::string& target, const char* scenario,
                                 int units, int kind, const char* existingFile, const char* baseFolder, const char* modelProject, const char* modelScenario);
    static void SetUpNewProject(ZovShell& shell, int dialogType, int kind);
    // A "Main Area" with the values File > New gives it, when the project has no area; 1 when
    // one was added.
    static int AddMainAreaIfNone(ZovShell& shell, CvlProject& project);
    static int OpenCreatedProject(ZovShell& shell, const char* project, const char* scenario, const char* archive);
    static int EditGeneralSpecs(ZovShell& shell, int kind);
    static void FixEngineeringStart(ZovShell& shell, int kind);
    static int RecoverySaveAs(ZovShell& shell, char* location, char* projectName, char* scenarioName);
    static int CopyWorkingFolderTree(const std::string& from, const std::string& to);
    // Save as to other names than the open project's, with the object files already released
    // for archiving (the interactive command releases them around its dialog, the automation
    // entry around this alone).
    static int SaveAsUnderNewNames(ZovShell& shell, const char* location,
                                   const char* projectName, const char* scenarioName);
    // Where projects are opened from and made in (zovshell_project_access.cpp).
    // Brings a stored scenario of the current location into its working copy and opens it. A
    // scenario of the installed data opens from the user's own copy; one another session holds,
    // or whose archive folder cannot be written, is refused with the reason; a failed open
    // leaves nothing behind that the next open would meet.
    static int OpenStoredScenario(ZovShell& shell, const char* projectName, const char* scenarioName);
    // The folder a new project is made in: the chosen one, or the user's own folder for stored
    // projects when the chosen one lies in the installed data (the user is told).
    static CString CreationLocation(const CString& chosen, int templateMode);
    static int UseCopyOfInstalledProject(const char* projectName, const char* scenarioName);
    // Starts the cache session of a stored scenario of the current location; 0 when it cannot
    // be had, the user told why (another session holds it, its archive folder is read-only ...).
    static int StartSession(ZovShell& shell, const char* projectName, const char* scenarioName);
    static void AbandonOpen(const char* projectName, const char* scenarioName);
    // Tells the user of a refusal, or the automation client (as a locked project) when no
    // person is there to read it.
    static void ReportRefusal(const CString& text);
    static void AfterProjectOpened(ZovShell& shell, int result, int fromOpen, int rebuildTemplates);
    static void RestoreExplorerTab(ZovShell& shell, int fromOpen, int rebuildTemplates);
    static void RebuildProjectPalettes(ZovShell& shell, int templatesToo);
};
