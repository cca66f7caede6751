// CvlZOVLib: the model's plain functions as the program calls them, grouped as statics of one
// class. Unknown projects, scenarios, files, names and codes answer 0, an empty text or null.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

class CvlFlatFile;
class CvlProject;
class CvlProjectObject;
class CvlValueObject;

class CvlZOVLib
{
public:
    // ---- Folders, location and the current project ----
    // The working folder (0) or the archive folder (1) of a scenario; empty when unknown.
    static CString GetProjectDir(const char* project, const char* scenario, int which = 0);
    static int GetCurrentProjectLocation(CString& location);
    static int SetCurrentProjectLocation(const char* location);
    static int GetCurrentProjectScenario(CString& project, CString& scenario);
    static int SetCurrentProjectScenario(const char* project, const char* scenario);
    // Makes the scenario's working folder the current folder.
    static int ToProjectDir(const char* project, const char* scenario, int flag1 = 0, int flag2 = 0);

    // ---- Project information ----
    // Records who archived the scenario ("_LAST_ARCHIVED_"), and with the flags its owner
    // ("_OWNER_") and creation ("_CREATED_"), in "projinfo". Nonzero when written.
    static int ArchiveProjectInfo(unsigned userInstance, const char* project, const char* scenario, int archived,
                                  int owner, int created);
    // An archive entry of the open scenario: user and computer; 0 when there is none.
    static int GetArchiveInfo(const char* entry, CString& user, CString& computer);
    static int UpdateProjectToCurVer(const CvlProject& project);
    static int UpdateProjectToCurVer(const char* project);
    static int ProjectAccessAllowed(unsigned userInstance, const char* project, const char* scenario);
    // Nonzero when the scenario's simulator units are undefined: its units mapping ("TQNUNTUN",
    // record "units of measure") is missing, names no units set ("I-P", "IP" or "METRIC" in
    // "unit type"), or has a definition that is not "quantity=unit".
    static int CheckSimUnitsSpecs(const char* project, const char* scenario);
    // Nonzero when the general project specifications (2230) say "Pipeline Area Flag" P....
    static int IsPipelineProject(const char* project, const char* scenario);
    // Nonzero when the capital costs basis (2205) says "Bulks Suppressed" Y....
    static int IsBulksSuppressed(const char* project, const char* scenario);
    // A slot of "Project Information" of the scenario's "projinfo"; project may be a folder.
    static int GetProjInfoValue(const char* projectOrFolder, const char* scenario, const char* slot, CString& value,
                                int size = 512, int flag = 1);
    static int GetProjRemarks(const char* projectOrFolder, const char* scenario, CString& remarks, int size = 6144);
    static int SetProjRemarks(const char* project, const char* scenario, const char* remarks);
    // Nonzero (1) when the project uses metric units.
    static int GetProjectUnits(const char* project, const char* scenario);
    // 1 when the object file's scenario uses metric units.
    static int GetProjFileUnits(const char* file);

    // ---- Specification codes ----
    static int GetConfigLibDir(int code, int metric, const char* subFolder, CString& folder);
    static int GetConfigAttribs(int code, CString& file, CString& slot);
    static int GetSimSubDir(const char* simulator, CString& folder);
    // The library subfolder of a simulator type number (GetSimulatorType); 0 when it has none.
    static int GetSimSubDirOfType(int type, CString& folder);
    static int GetSimulatorType(const char* name);
    static CString GetSimSourceType(int code);
    static int IsValidLinkType(int kind);
    static int GetProjConfSetClassFromEntryClass(int entryClass, int& setClass);
    static int IsProjectConfigSetEntryClass(int code);
    static int IsProjectConfigItemSetClass(int code);
    static int IsDesignCriteriaClass(int code);
    static int IsUnitsType(int code);
    static int IsTextFileClass(int code);
    static int GetDefaultObjectNameByClass(int code, CString& name);
    static int UpdatedDesCritToCurVer(unsigned userInstance, const char* file, const char* project, const char* scenario);
    static int UpdateSTDToCurVer(unsigned userInstance, const char* file, const char* project, const char* scenario);
    static int UpdateSCHDToCurVer(unsigned userInstance, const char* file, const char* project, const char* scenario);
    // Brings a flat specification file read at the version given to the current format
    // (flatfileupdate.cpp); nonzero when the file is in the current format afterwards.
    static int DoFlatFileUpdate(CvlFlatFile* file, int version);
    static int DoUpdateInsulationFiles(const char* specification, int code);

    // ---- Objects ----
    // The class of an object of an object file (path with folder); 0 when unknown.
    static int GetClassId(const char* file, const char* name);
    static int OpenBulkFiles(const char* folder);
    static int CloseBulkFiles(const char* folder);
    static int GetBulkEditStatus(int bulkClass, const char* component, const char* folder);
    static int GetDefaultMultiCompNameByClass(int classId, CString& name);
    static int IsMultipleComponentUIVesselClass(int classId);
    static int IsMultipleComponentUITowerClass(int classId);
    static int IsMultipleComponentUIHeatExchClass(int classId);
    static int IsMultipleComponentUIPumpClass(int classId);
    static int IsMultipleComponentUICompressClass(int classId);
    static int IsMultipleComponentUIAreaClass(int classId);
    static int IsMultipleComponentUICompClass(int classId);
    // Entries "name|class id" of the multiple-component spreadsheets of areas.
    static int GetAllMultipleComponentAreaClassIds(CStrList& namesWithClassIds);
    static int IsVesselModel(const char* model);
    static int IsTowerModel(const char* model);
    static int IsHeatExchModel(const char* model);
    static int IsPumpModel(const char* model);
    static int IsCompModel(const char* model);
    // Splits "%-14s%s" into item code and name; 0 when the text is too short to hold a name.
    static int ExtractCodesAndName(const char* description, CString& code, CString& name);
    // A component object name from a description, unique in the project's object file.
    static int NamesGenerateNewCompName(const CvlProject& project, const char* source, const char* description,
                                        CString& name);
    // An area object name from a title, unique in the project's object file; empty on failure.
    static CString NamesGenerateNewAreaName(const CvlProject& project, const char* title);
    static int GetAreaValuesInBaseUOM(const CvlProjectObject& area, CvlValueObject& values);
    static int SetAreaValuesInUOM(const CvlValueObject& values, CvlProjectObject& area);
    static int SetProcCurrFacetInfo(CvlProjectObject& component, const char* costSlot, const char* currencySlot);
    static int ConvertCodeToClass(const char* code, CString& classLabel, CString& subClassLabel, CString& thirdLabel);
    static int ConvertClassToCode(const char* cards, const char* classLabel, const char* subClassLabel,
                                  const char* thirdLabel, CString& code);

    // ---- Basis links ----
    static CString FindPDItem(int unit, int subordinate);
    static CString FindPCItem(int center);
    static int SetLinkFromRawInfo(const CvlProjectObject& area);
    static int DeleteAllProjectLinks(unsigned userInstance, const char* file, const char* project, const char* scenario);
    static int CleanAreaLinkInfo(const CvlProjectObject& area);
    static int CreateProjectLinksFromRaw(const CvlProject& project);

    // ---- Cards ----
    // An object's card text (file with folder); empty when none.
    static CString GetObjectCards(const char* file, const char* name);
    static CString GetObjectNBCards(const CvlProjectObject& object);
    // Splits a card text before its first "Q" card: the leading cards, and the rest.
    static int SplitNBCards(const char* cards, CString& part1, CString& part2);
    static int IsPIDAttached(const CvlProjectObject& object);
    static int IsVolModAttached(const CvlProjectObject& object);
};
