// A project of the model: one scenario of a named project, opened in its working folder. Its
// own values live in the record "Project File Information" of the object file "proj"; its areas
// are its relatives (1000001), each area's components are the area's relatives, and its streams
// are kept in its private record. A CvlProject keeps "proj" loaded while it lives.
#pragma once

#include "imports/base_object/object.h"
#include "imports/list/strlist.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class CvlProjectObject;

// Reasons given to a project's callback for an object the model created.
constexpr int VL_CALLBACK_COMPONENT = 1;
constexpr int VL_CALLBACK_AREA = 2;
constexpr int VL_CALLBACK_STREAM = 3;
// A function, or a function bound to the record it serves (the controller that merges).
using CvlProjectCallback = std::function<void(const char* objectName, int reason)>;
// Asked for the name a new component of an import shows (its display name after the model's
// 14 characters): the name proposed in, the name chosen out; false keeps the proposed one.
using CvlImportNamer = std::function<bool(const CString& proposed, CString& chosen)>;

// The relation under which a project keeps its streams (the model's own number).
constexpr int VL_RELATION_STREAMS = 1000003;

// Bits of ImportComponent's flags.
// A component whose display name one in the target area shows replaces that one's values, and
// an area whose display name an area of the project shows takes the components into that area.
constexpr int VL_IMPORT_OVERWRITE = 0x02;
// The streams connected to the imported components come along (a scenario's: all its streams).
constexpr int VL_IMPORT_BRING_STREAMS = 0x08;
// The copies of components and streams are connected as their originals were.
constexpr int VL_IMPORT_KEEP_CONNECTIVITY = 0x10;
// The components' installation bulk sets come along.
constexpr int VL_IMPORT_BRING_BULKS = 0x20;
// Each new component's name is asked through the project's import namer.
constexpr int VL_IMPORT_PROMPT_NAME = 0x40;
// A component keeps its display name even when another of its area shows it; otherwise the copy
// shows "name (n)" with the first n free.
constexpr int VL_IMPORT_KEEP_DISPLAY_NAME = 0x80;
// What a merge of projects or areas brings: streams, bulk sets and the components' names.
constexpr int VL_IMPORT_MERGE_FLAGS = VL_IMPORT_BRING_STREAMS | VL_IMPORT_BRING_BULKS | VL_IMPORT_KEEP_DISPLAY_NAME;

struct CvlImportCopies;

class CvlProject : public CvlObject
{
public:
    // The scenario's working folder must hold "proj" with its record "Project File Information".
    // Without a scenario the stored "BaseCase" of the project in the current archive location is
    // opened (for export). The further arguments are accepted for the callers' form.
    CvlProject(unsigned userInstance, const char* project, const char* scenario = nullptr, int flag = 0,
               void* reserved1 = nullptr, void* reserved2 = nullptr, int flag2 = 0);
    // A project on another project file of a scenario folder (an imported source's numbered
    // file), given with its folder; valid when the file holds the project's record.
    struct OnFile
    {
        std::string path;
    };
    CvlProject(unsigned userInstance, const OnFile& file);
    ~CvlProject() override;

    const CString& ProjectName() const { return m_project; }
    const CString& ScenarioName() const { return m_scenario; }

    // Area object names in model order, appended; nonzero when there are any.
    int GetAreas(CStrList& areas, int flag = 0) const;
    // Component object names, area by area; with an area (object name or display name, either
    // case) only that area's. Nonzero when there are any.
    int GetEquipment(CStrList& components, const char* area = nullptr, int flag = 0) const;
    // The project's streams (of one class, or all with 0); null when there are none.
    CvlObjectInfoList* GetStreams(int classId = 0) const;

    // Called for every area, component and stream the model creates through this project.
    void SetCallback(CvlProjectCallback callback) { m_callback = std::move(callback); }
    const CvlProjectCallback& GetCallback() const { return m_callback; }
    void NotifyCreated(const char* objectName, int reason) const;
    // Asked for each new component's name while an import's flags hold VL_IMPORT_PROMPT_NAME.
    void SetImportNamer(CvlImportNamer namer) { m_namer = std::move(namer); }

    // Merge mode: while it is on, objects made through this project are written once, when it
    // goes off or the project closes. The names made meanwhile are kept in GetMemObjList.
    int SetMergeParameter(int on);
    int MergeProject(const CvlProject& source);
    int MergeAreas(const CStrList& areas, const CvlProject& source);
    CStrList& GetMemObjList();
    // Imports a scenario (empty source name), an area (object or display name) or a component of
    // project/scenario into this project, as the flags (VL_IMPORT_*) say: an area as a new area
    // (with the report group given), a component into the target area. The source is the scenario
    // stored loose in the archive folder, else its working copy. Nonzero when done.
    int ImportComponent(const char* archiveFolder, const char* sourceName, const char* targetArea,
                        const char* reportGroupName, const char* reportGroupNumber, const char* targetModel,
                        const char* project, const char* scenario, int flags, int reserved1 = -1, int reserved2 = -1);
    int Close();

    // The name of the project's reference object database (its object file with folder).
    int GetRF(CString& name) const;
    int LoadUnits(int flag = 1);
    int UnloadUnits();
    int CreateUserData();
    int AppendProjCurrencyToCurrencyDat();

    // The transfer file of the project's specifications, areas and components (README.md).
    int ExportToDI2000(const char* path, int flag = 0) const;
    // Reads a transfer file into the project; nonzero when done.
    int ImportSpecs(const char* path, int kind = 4, int option = 0, int flag = 0);

    // Evaluation (costing/, data/costing/README.md). Each answers 1 when it ran, also with
    // findings, and fills the counts of errors, warnings and informational messages.
    // Checks every area and component into the scan listing and the messages.
    int Scan(const char* scanFile, int specsType, int* errors, int* warnings, int* infos) const;
    // Checks and prices the project into the report, its page, the messages and the result files.
    int Evaluate(const char* reportFile, int specsType, int* errors, int* warnings, int* infos) const;
    // Prices the objects a card text names ("Q" cards, in order) into the report.
    int EvaluateItems(const char* cards, const char* reportFile, int specsType, int* errors, int* warnings,
                      int* infos) const;
    // Writes the report, "SIZING.OUT" and "SIZING.ERR" of the piping lines in the scenario folder.
    int ScanPIDSize(const char* reportFile, int kind) const;
    // Writes the scheduling network at the path and "SPANERS" beside it for items not evaluated.
    int Schedule(const char* networkFile) const;
    // Writes the ".TXT" exports of the result sheets present; nonzero when it wrote one.
    int ExportSpreadsheets(int flag = 0) const;

    // Names of screen models the open replaces; the caller empties it.
    CStrList m_nUpdateVSModelsList;

    // Releases the process-wide list of project objects (none is kept).
    static void DeleteObjectList();

    CvlObject* InstantiateRelative(const CvlObjectInfoNode& node) const override;
    CvlObject* InstantiateStreamRelative(const CvlObjectInfoNode& node) const override;

    // The object file "proj" of the project, with its folder.
    std::string ProjectFile() const { return Hold().File(); }
    // Whether the project uses metric units (read once, when first asked: a project opened only
    // to reach its objects never reads the units file).
    bool IsMetric() const;
    // Whether the project was opened without a scenario (its stored copy).
    bool IsStoredCopy() const { return m_stored; }

private:
    int CopyArea(const CvlProject& source, const char* area, const char* reportGroupName,
                 const char* reportGroupNumber, CvlImportCopies& copies);
    int CopyComponent(const CvlProject& source, const char* component, CvlProjectObject& targetArea,
                      CvlImportCopies& copies, CString* created = nullptr);
    int CopyProject(const CvlProject& source, CvlImportCopies& copies);
    // The display name a new component of an import shows, as the flags and the namer say.
    std::string NewComponentDisplayName(const CvlProjectObject& area, const CString& key,
                                        const CvlImportCopies& copies) const;

    CString m_project;
    CString m_scenario;
    CvlProjectCallback m_callback = nullptr;
    CvlImportNamer m_namer = nullptr;
    mutable std::optional<bool> m_metric;
    bool m_stored = false;   // opened without a scenario: the stored copy
    std::unique_ptr<baseobj::CommitBatch> m_merge;
    CStrList m_memObjects;   // names made in merge mode, as handed out
    // Names made since they were last handed out, noted by const objects' creation: kept in
    // blocks, as a merge of many components would grow one array again and again.
    mutable std::deque<CString> m_madeInMerge;
};

using CvlCase = CvlProject;
