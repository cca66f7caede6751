/*
 * Runs the cost estimate of a project: it reads areas and components, has each component checked
 * or priced, and writes the listings, reports and cost slots that follow from it. A Run does the
 * work in a fixed order: Start loads the tables and creates the coster, a Collect method fills
 * m_data and m_messages, and the Write and Add methods turn these into files. The free functions
 * at the end drive that sequence for a scan, a whole project or a list of named objects.
 * ScannedEvaluation keeps the Run of a scan so that the evaluation after it need not collect
 * again. Texts gather in a FileSet that is committed last, after the object files have been
 * written.
 */
#include "imports/project_model/costing/run.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/templates.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/areaindex.h"
#include "imports/project_model/cards.h"
#include "imports/project_model/costing/fileset.h"
#include "imports/project_model/costing/results.h"
#include "imports/project_model/costing/utilityresults.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>
#include <memory>
#include <sstream>

namespace costing {
namespace {

constexpr const char* kDirectCostsSlot = "DIRECT COSTS";
constexpr const char* kSummaryCostsSlot = "SUMMARY COSTS";
constexpr const char* kBareModuleSlot = "BARE MODULE COST";
constexpr const char* kDesignFile = "REP_GEN";
constexpr const char* kDesignSlot = "Type";
constexpr std::size_t kDesignPiece = 4000;
constexpr int kDesignPieces = 9;   // the count is one digit

// One override for the whole process, created at first use. While it is empty, RunClock reads the
// system clock.
std::optional<std::time_t>& ClockOverride()
{
    static std::optional<std::time_t> time;
    return time;
}

std::string FolderOf(const CvlProject& project)
{
    return std::filesystem::path(project.ProjectFile()).parent_path().string();
}

// A name with a '/' in it is taken as a path of its own and does not go into the folder;
// "CAP_REP.ccp" does.
std::string InFolder(const std::string& folder, const std::string& name)
{
    return name.find('/') == std::string::npos ? platform::PathJoin(folder, name) : name;
}

// "CAP_REP.ccp" -> "CAP_REP": the name without folder, up to its first '.' (not the last, as a
// base name would be: the engine names its files after the report's stem).
std::string NameBeforeFirstDot(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    return name.substr(0, name.find('.'));
}

// "CAP_REP.ccp" -> "ccp": the rest of the name after its first '.', without the dot.
std::string TextAfterFirstDot(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Empty when no folder is registered or it cannot be made; the caller then warns and leaves out
// the two files that belong there.
std::string WorkingFolder()
{
    char folder[MAX_PATH] = {};
    if (!ZOVRegGetInstallDir("WorkingDir", folder, MAX_PATH) || !*folder)
        return {};
    return platform::MakeFolders(folder) ? std::string(folder) : std::string();
}

// Copies the counters as they stand now, so it has to run after the last message the caller is
// meant to see counted.
void Fill(Counts& counts, const Messages& messages)
{
    counts.errors = messages.Errors();
    counts.warnings = messages.Warnings();
    counts.infos = messages.Infos();
}

} // namespace

// One run over a project: what it checks and prices, and the files it writes.
class Run
{
public:
    // Keeps only a reference to the project, which must outlive the run.
    explicit Run(const CvlProject& project) : m_project(project), m_folder(FolderOf(project))
    {
        m_data.project = project.ProjectName().str();
        m_data.scenario = project.ScenarioName().str();
        m_data.time = RunClock();
    }

    // Has to succeed before anything is collected, because m_coster is null until then. On failure
    // the reason is in the messages for WriteFailure to write.
    bool Start()
    {
        std::string fatal;
        m_tablesFolder = TablesFolder();
        m_tables = CostTables::Load(m_tablesFolder, fatal);
        if (!m_tables) {
            // Drops the first word of the text. Without a space, find gives npos, npos + 1 wraps
            // to 0 and the whole text is kept.
            m_messages.Add(Severity::Fatal, "", fatal.substr(fatal.find(' ') + 1));
            return false;
        }
        // Points into this object's own m_tables, so a Run has to stay at its address;
        // ScannedEvaluation therefore keeps it behind a pointer.
        m_data.tables = &*m_tables;
        m_data.basis = ReadBasis(m_folder);
        m_coster = std::make_unique<ItemCoster>(*m_tables, m_data.basis, m_tablesFolder, m_messages);
        return true;
    }

    // A run kept from a scan for the evaluation after it is dated when it evaluates.
    void Restamp() { m_data.time = RunClock(); }

    // Every area and component of the project; false when it has no areas.
    bool CollectProject(bool cost)
    {
        CStrList areas;
        if (!m_project.GetAreas(areas)) {
            m_messages.Add(Severity::Fatal, "", "the project " + m_data.project + " has no areas");
            return false;
        }
        for (int i = 0; i < areas.GetCount(); ++i) {
            // An area that cannot be opened is passed over without a message, and the rest are
            // still collected.
            CvlProjectObject area(areas.GetAt(i), 0, &m_project);
            if (area.IsValid())
                CollectArea(area, cost, true);
        }
        return true;
    }

    // Prices the listed objects. An area brings in all its components, a component goes under its
    // parent area, and a name the project does not know gives an error without stopping the run.
    void CollectNamed(const std::vector<NamedObject>& objects)
    {
        for (const NamedObject& named : objects) {
            CvlProjectObject object(named.key.c_str(), 0, &m_project);
            if (!object.IsValid()) {
                m_messages.Add(Severity::Error, "", "no object \"" + named.key + "\" in the project; not costed");
                continue;
            }
            if (IsAreaClass(object.ClassId())) {
                // A removed area collects nothing and leaves no message, unlike a removed
                // component, which is entered as a Removed item.
                if (!named.removed)
                    CollectArea(object, true, true);
                continue;
            }
            // GetParentAreaObject hands over an object that is owned here. It may be null, and the
            // component then goes under the area with the empty key.
            std::unique_ptr<CvlProjectObject> area(object.GetParentAreaObject());
            AreaResult& target = AreaFor(area.get());
            if (named.removed) {
                ItemResult item;
                item.key = named.key;
                CString display;
                item.display = object.GetDisplayName(display) && !display.IsEmpty() ? display.str() : named.key;
                item.status = ItemStatus::Removed;
                m_messages.Add(Severity::Info, item.key, item.display + ": removed from this evaluation; not costed");
                target.items.push_back(std::move(item));
            } else {
                target.items.push_back(m_coster->Evaluate(object, target.key, true));
                // Kept now because the design sheet is written later, when the component object is
                // gone.
                m_values[named.key] = ComponentValues(object);
            }
            m_evaluatedObjects.push_back(named.key);
        }
        // Areas and unknown names left the loop above through continue, so they are added here,
        // after the components. The search keeps a name that is already listed from being added
        // again.
        for (const NamedObject& named : objects)
            if (std::find(m_evaluatedObjects.begin(), m_evaluatedObjects.end(), named.key) == m_evaluatedObjects.end())
                m_evaluatedObjects.push_back(named.key);
    }

    // Asks the coster what it lacked, so it belongs after collecting. It adds messages on each
    // call, so it should run once per run and before the counts and the messages file are taken.
    void AddBasisWarnings()
    {
        if (m_coster->LabourWithoutWage())
            m_messages.Add(Severity::Warn, "", "no wage rate (configuration 2207, \"Base Wage Rate\"): manpower is not costed");
        if (m_coster->CurrencyWithoutRate())
            m_messages.Add(Severity::Warn, "", "no currency rate for " + m_data.basis.currency +
                                                   " (configuration 2230, \"Currency Rate\"): 1 is used");
    }

    // The cost slots of every component, the design sheets and the errors file.
    bool WriteObjectFiles(bool wholeProject)
    {
        baseobj::FileHold project(m_project.ProjectFile());
        // Without the hold nothing at all is written: no slots, no sheets and no errors file.
        if (!project.HoldForUpdate())
            return false;
        bool written = true;
        for (const AreaResult& area : m_data.areas)
            for (const ItemResult& item : area.items)
                written = WriteCostSlots(item) && written;
        written = project.Commit() && written;
        written = WriteDesignSheets(wholeProject) && written;
        // The errors file is written even when slots or sheets failed, and the result still
        // reports that failure.
        return WriteErrorsFile(m_folder, m_messages) && written;
    }

    // Attribute files named after the evaluated objects, holding their components' sheets.
    bool WriteAttributeFiles()
    {
        bool written = true;
        for (const std::string& object : m_evaluatedObjects) {
            const std::string file = platform::PathJoin(m_folder, object);
            _vl_ld_26(file.c_str());
            baseobj::FileHold hold(file);
            if (!hold.LoadOrCreate()) {
                written = false;
                continue;
            }
            for (const AreaResult& area : m_data.areas)
                for (const ItemResult& item : area.items)
                    if (item.Costed() && (item.key == object || area.key == object))
                        written = WriteSheet(file, item) && written;
            _vl_ld_20(file.c_str(), object.c_str());
            written = hold.Commit() && written;
        }
        return written;
    }

    // Puts the messages beside the report: "CAP_REP.ccp" gives "CAP_REP.mg1". The path is
    // remembered even without messages, since RemoveStaleMessages needs it to delete the file of
    // an earlier run. The text is taken here, so messages added later do not reach the file.
    void AddMessagesFile(FileSet& files, const std::string& reportPath)
    {
        m_messagesFile = platform::PathJoin(std::filesystem::path(reportPath).parent_path().string(),
                                            NameBeforeFirstDot(reportPath) + ".mg1");
        if (!m_messages.Empty())
            files.Add(m_messagesFile, m_messages.Text());
    }

    // After the files are in place: a run without messages leaves no messages file behind.
    void RemoveStaleMessages()
    {
        if (m_messages.Empty() && !m_messagesFile.empty())
            ::DeleteFile(m_messagesFile.c_str());
    }

    // A run that stops early: its messages (and the errors file) say why.
    void WriteFailure(const std::string& reportPath)
    {
        WriteErrorsFile(m_folder, m_messages);
        FileSet files;
        AddMessagesFile(files, reportPath);
        files.Commit();
    }

    const std::string& Folder() const { return m_folder; }
    RunData& Data() { return m_data; }
    Messages& Findings() { return m_messages; }

private:
    // Finds the area's entry by key or appends a new one. The returned reference holds only until
    // another area is appended, because the vector may then move its elements. A null area gives
    // the entry with the empty key.
    AreaResult& AreaFor(const CvlProjectObject* area)
    {
        const std::string key = area ? area->ObjectName().str() : std::string();
        for (AreaResult& result : m_data.areas)
            if (result.key == key)
                return result;
        AreaResult result;
        result.key = key;
        CString display;
        result.display = area && area->GetDisplayName(display) && !display.IsEmpty() ? display.str() : key;
        m_data.areas.push_back(std::move(result));
        return m_data.areas.back();
    }

    void CollectArea(const CvlProjectObject& area, bool cost, bool withComponents)
    {
        // The entry exists from here on, so the AreaFor call in the loop finds it and appends
        // none, and this reference stays valid.
        AreaResult& result = AreaFor(&area);
        // Assigned and not appended, so an area collected twice does not list its missing fields
        // twice.
        result.missing = MissingCardFields(projmodel::ReadCardText(area.FnWithPath(), area.ObjectName()));
        if (!result.missing.empty()) {
            std::string fields;
            for (const std::string& field : result.missing)
                fields += (fields.empty() ? "" : ", ") + field;
            m_messages.Add(Severity::Error, result.key, "area " + result.display + ": missing " + fields);
        }
        if (!withComponents)
            return;
        if (!m_areaIndex)
            m_areaIndex.emplace(m_project);
        CStrList components;
        m_areaIndex->GetEquipment(components, area.ObjectName());
        for (int i = 0; i < components.GetCount(); ++i) {
            CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, &m_project);
            if (!component.IsValid())
                continue;
            AreaFor(&area).items.push_back(m_coster->Evaluate(component, result.key, cost));
            // A run that only checks writes no design sheets, so it can do without the values.
            if (cost)
                m_values[components.GetAt(i).str()] = ComponentValues(component);
        }
    }

    // The component's template values as the design sheet lists them: its own value, else the
    // template's default; the record is read once.
    static std::vector<std::pair<std::string, std::string>> ComponentValues(const CvlProjectObject& component)
    {
        std::vector<std::pair<std::string, std::string>> values;
        const CvlTemplate* classTemplate = component.Template();
        if (!classTemplate)
            return values;
        const std::string file = component.FnWithPath().str();
        const baseobj::RecordLists own = baseobj::LoadRecordLists(file.c_str(), component.ObjectName());
        std::map<std::string, std::string> given;
        // The names list may be null, and then every slot takes its default. emplace keeps the
        // first value when a name occurs twice.
        for (int i = 0; own.names && i < own.names->GetCount(); ++i)
            given.emplace(own.names->GetAt(i).str(), own.values->GetAt(i).str());
        // Goes by the template's slots, so the sheet has their order, and a value under a name the
        // template lacks is not listed.
        for (const CvlTemplate::Slot& slot : classTemplate->Slots()) {
            const auto found = given.find(slot.name);
            // An empty own value counts as not given and also falls back to the default.
            std::string text = found != given.end() && !found->second.empty() ? found->second : slot.defaultValue;
            // Keeps each value on one line.
            for (char& c : text)
                if (c == '\n')
                    c = ' ';
            values.emplace_back(slot.name, text);
        }
        return values;
    }

    // A removed item keeps the slots it had. For an item that is not costed the three calls are
    // made and their results are not looked at, so it counts as written.
    bool WriteCostSlots(const ItemResult& item)
    {
        const std::string file = m_project.ProjectFile();
        if (item.status == ItemStatus::Removed)
            return true;
        if (!item.Costed()) {
            _vl_ld_24(file.c_str(), item.key.c_str(), kDirectCostsSlot);
            _vl_ld_24(file.c_str(), item.key.c_str(), kSummaryCostsSlot);
            _vl_ld_24(file.c_str(), item.key.c_str(), kBareModuleSlot);
            return true;
        }
        // The chain stops at the first failed write, so the slots after it are then not written.
        return _vl_ld_13(file.c_str(), item.key.c_str(), kDirectCostsSlot,
                         DirectCostsText(item, m_data.basis.currency).c_str()) &&
               _vl_ld_13(file.c_str(), item.key.c_str(), kBareModuleSlot,
                         BareModuleText(item, m_data.basis.currency).c_str()) &&
               _vl_ld_13(file.c_str(), item.key.c_str(), kSummaryCostsSlot, SummaryCostsText(item).c_str());
    }

    // A whole-project run makes the design sheets file anew (no sheet of a deleted component
    // stays); an item run replaces the sheets of its items.
    bool WriteDesignSheets(bool anew)
    {
        const std::string file = platform::PathJoin(m_folder, kDesignFile);
        if (anew) {
            // Made anew in the store only: the disk sees the sheets file once, whole.
            if (!MakeAnewUnwritten(file))
                return false;
            const bool written = WriteSheets(file);
            // Called even when a sheet failed; only the result tells of the failure.
            return _vl_ld_34(file.c_str()) && written;
        }
        baseobj::FileHold hold(file);
        if (!hold.LoadOrCreate() || !hold.HoldForUpdate())
            return false;
        const bool written = WriteSheets(file);
        return hold.Commit() && written;
    }

    bool WriteSheets(const std::string& file)
    {
        bool written = true;
        for (const AreaResult& area : m_data.areas)
            for (const ItemResult& item : area.items)
                if (item.Costed())
                    written = WriteSheet(file, item) && written;
        return written;
    }

    // The sheet in the record of the component's key: a count digit, then the text; pieces past
    // the first in the records "#<n><key>".
    bool WriteSheet(const std::string& file, const ItemResult& item)
    {
        const std::string text = DesignSheetText(item, m_data, m_values[item.key]);
        // Rounds up: 8000 characters make 2 pieces and 8001 make 3. Nine pieces hold 36000
        // characters, and text beyond that is not written.
        const int pieces = std::min<int>(kDesignPieces, static_cast<int>((text.size() + kDesignPiece - 1) / kDesignPiece));
        // Continuation records a longer sheet left behind go; the old count digit says how many.
        CString old;
        _vl_ld_10(file.c_str(), item.key.c_str(), kDesignSlot, old);
        // Only '2' to '9' tell of continuation records. An empty slot or any other first character
        // counts as one piece.
        const int oldPieces = !old.IsEmpty() && old.str()[0] > '1' && old.str()[0] <= '9' ? old.str()[0] - '0' : 1;
        bool written = true;
        // Runs over the longer of the old and new sheets. With 3 old pieces and 2 new ones, key
        // "P-1" is written to "P-1" and "#2P-1", and "#3P-1" goes to the branch for leftover
        // records.
        for (int piece = 1; piece <= std::max(oldPieces, pieces); ++piece) {
            const std::string record = piece == 1 ? item.key : "#" + std::to_string(piece) + item.key;
            // An empty text has 0 pieces but still gets its first record, holding just the digit
            // "1".
            if (piece > std::max(pieces, 1)) {
                _vl_ld_25(file.c_str(), record.c_str());
                continue;
            }
            std::string value = text.substr((piece - 1) * kDesignPiece, kDesignPiece);
            // The digit comes on top of the piece, so a full first record holds 4001 characters. A
            // reader has to take it off before joining the pieces.
            if (piece == 1)
                value = std::to_string(std::max(pieces, 1)) + value;
            written = _vl_ld_20(file.c_str(), record.c_str()) && _vl_ld_13(file.c_str(), record.c_str(), kDesignSlot, value.c_str()) &&
                      written;
        }
        return written;
    }

    const CvlProject& m_project;
    // Read at the first area collected: a run adds, removes and renames no areas.
    std::optional<projmodel::AreaIndex> m_areaIndex;
    std::string m_folder;
    std::string m_tablesFolder;
    std::optional<CostTables> m_tables;
    std::unique_ptr<ItemCoster> m_coster;
    Messages m_messages;
    RunData m_data;
    // Template values by component key, filled while collecting with prices and read by
    // WriteSheet.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_values;
    // The objects the item run was asked for, components first; WriteAttributeFiles makes one file
    // for each entry. It stays empty in a whole-project run.
    std::vector<std::string> m_evaluatedObjects;
    // Empty until AddMessagesFile has run, which keeps RemoveStaleMessages from deleting anything
    // before that.
    std::string m_messagesFile;
};

namespace {

// The scan of a run started anew: its listing, messages and errors file. collected tells
// whether the run read the whole project (and so may be evaluated as it is).
int Scan(Run& run, const char* scanFile, bool priced, Counts& counts, bool& collected)
{
    collected = false;
    const std::string scanPath = InFolder(run.Folder(), scanFile);
    if (!run.Start()) {
        run.WriteFailure(scanPath);
        Fill(counts, run.Findings());
        return 1;
    }
    if (!run.CollectProject(priced)) {
        run.WriteFailure(scanPath);
        Fill(counts, run.Findings());
        return 0;
    }
    // Set before the files are written: what was collected can be evaluated even if the listing
    // cannot be saved.
    collected = true;
    Fill(counts, run.Findings());
    FileSet files;
    files.Add(scanPath, ScanText(run.Data()));
    run.AddMessagesFile(files, scanPath);
    if (!WriteErrorsFile(run.Folder(), run.Findings()) || !files.Commit())
        return 0;
    run.RemoveStaleMessages();
    return 1;
}

// The evaluation of a run that has read and priced the whole project.
int EvaluateCollected(Run& run, const char* reportFile, Counts& counts)
{
    const std::string reportPath = InFolder(run.Folder(), reportFile);
    // Pricing can leave a fatal message too, even though collecting went through. Then only the
    // messages and errors files are written, and no report.
    if (run.Findings().HasFatal()) {
        run.WriteFailure(reportPath);
        Fill(counts, run.Findings());
        return 0;
    }
    run.AddBasisWarnings();
    const std::string working = WorkingFolder();
    if (working.empty())
        run.Findings().Add(Severity::Warn, "", "no working folder: INVEST.FIL and OPERATE.FIL are not written");
    // Comes after the last warning is added, so the counts agree with the messages file.
    Fill(counts, run.Findings());
    const std::string report = ReportText(run.Data(), "CAPITAL COST REPORT");
    FileSet files;
    files.Add(reportPath, report);
    // The page lies beside the report, with the first dot turned into an underscore: "CAP_REP.ccp"
    // gives "CAP_REP_ccp.HTM".
    files.Add(platform::PathJoin(std::filesystem::path(reportPath).parent_path().string(),
                                 NameBeforeFirstDot(reportPath) + "_" + TextAfterFirstDot(reportPath) + ".HTM"),
              ReportPage(report, "Capital cost report " + run.Data().project));
    files.Add(platform::PathJoin(run.Folder(), "BPROJID"), RunIdText(run.Data()));
    files.Add(platform::PathJoin(run.Folder(), "ZPROJID"), ProjectIdsText(run.Data()));
    if (!working.empty()) {
        files.Add(platform::PathJoin(working, "INVEST.FIL"), InvestmentText(run.Data()));
        files.Add(platform::PathJoin(working, "OPERATE.FIL"), OperatingText(run.Data()));
    }
    // The utility models read what the whole-project run found; an item run leaves them alone.
    for (auto& [name, text] : UtilityResultFiles(run.Data()))
        files.Add(platform::PathJoin(run.Folder(), name), std::move(text));
    run.AddMessagesFile(files, reportPath);
    // The project's own records go first. If they fail, the collected texts are not committed, so
    // no new report appears for costs that were not stored.
    if (!run.WriteObjectFiles(true) || !files.Commit())
        return 0;
    run.RemoveStaleMessages();
    return 1;
}

} // namespace

std::time_t RunClock() { return ClockOverride().value_or(std::time(nullptr)); }
// An empty value brings the system clock back.
void SetRunClockForTesting(std::optional<std::time_t> time) { ClockOverride() = time; }

int ScanProject(const CvlProject& project, const char* scanFile, Counts& counts)
{
    counts = {};
    if (!project.IsValid() || !scanFile || !*scanFile)
        return 0;
    Run run(project);
    bool collected = false;
    return Scan(run, scanFile, false, counts, collected);
}

int EvaluateProject(const CvlProject& project, const char* reportFile, Counts& counts)
{
    // Cleared before the checks, so an early return leaves zeros and not the counts of an earlier
    // call.
    counts = {};
    if (!project.IsValid() || !reportFile || !*reportFile)
        return 0;
    Run run(project);
    // CollectProject uses the coster that Start creates, so it must not be reached when Start
    // fails; the || sees to that.
    if (!run.Start() || !run.CollectProject(true)) {
        run.WriteFailure(InFolder(run.Folder(), reportFile));
        Fill(counts, run.Findings());
        return 0;
    }
    return EvaluateCollected(run, reportFile, counts);
}

ScannedEvaluation::ScannedEvaluation(const CvlProject& project) : m_project(project) {}
// Defined here because Run is a complete type only in this file, and deleting the kept run needs
// that.
ScannedEvaluation::~ScannedEvaluation() = default;

int ScannedEvaluation::Scan(const char* scanFile, Counts& counts)
{
    counts = {};
    // Drops the run of an earlier scan first, so that a scan that fails cannot leave old results
    // for Evaluate to use.
    m_scanned.reset();
    if (!m_project.IsValid() || !scanFile || !*scanFile)
        return 0;
    // The scan prices every component as the evaluation does (it only writes less), so it
    // collects what the evaluation needs and keeps it.
    auto run = std::make_unique<Run>(m_project);
    bool collected = false;
    const int result = costing::Scan(*run, scanFile, true, counts, collected);
    if (collected)
        m_scanned = std::move(run);
    return result;
}

int ScannedEvaluation::Evaluate(const char* reportFile, Counts& counts)
{
    // Takes the kept run away, so one scan serves one evaluation and a second call collects the
    // project anew. Using the same run twice would add the basis warnings to its messages a second
    // time.
    const std::unique_ptr<Run> run = std::move(m_scanned);
    if (!run)
        return EvaluateProject(m_project, reportFile, counts);
    counts = {};
    if (!reportFile || !*reportFile)
        return 0;
    run->Restamp();
    return EvaluateCollected(*run, reportFile, counts);
}

// The item run: prices just the named objects, replaces their sheets and writes their attribute
// files. It does not write the identifiers, INVEST.FIL or OPERATE.FIL, so those of the last
// whole-project run stay as they are.
int EvaluateObjects(const CvlProject& project, const std::vector<NamedObject>& objects, const char* reportFile,
                    Counts& counts)
{
    counts = {};
    if (!project.IsValid() || !reportFile || !*reportFile)
        return 0;
    Run run(project);
    const std::string reportPath = InFolder(run.Folder(), reportFile);
    if (!run.Start()) {
        run.WriteFailure(reportPath);
        Fill(counts, run.Findings());
        return 0;
    }
    run.CollectNamed(objects);
    if (run.Findings().HasFatal()) {
        run.WriteFailure(reportPath);
        Fill(counts, run.Findings());
        return 0;
    }
    run.AddBasisWarnings();
    Fill(counts, run.Findings());
    const std::string report = ReportText(run.Data(), "ITEM CAPITAL COST REPORT");
    FileSet files;
    files.Add(reportPath, report);
    files.Add(platform::PathJoin(std::filesystem::path(reportPath).parent_path().string(),
                                 NameBeforeFirstDot(reportPath) + "_" + TextAfterFirstDot(reportPath) + ".HTM"),
              ReportPage(report, "Item cost report " + run.Data().project));
    run.AddMessagesFile(files, reportPath);
    // The attribute files are tried only once the object files are written, and the report is
    // committed only after both.
    if (!run.WriteObjectFiles(false) || !run.WriteAttributeFiles() || !files.Commit())
        return 0;
    run.RemoveStaleMessages();
    return 1;
}

std::vector<NamedObject> CardObjects(const std::string& cards)
{
    // "Q <object key>": a card marked "REMOVE" in columns 64-69 holds the key in columns 3-63.
    std::vector<NamedObject> objects;
    std::istringstream lines(cards);
    std::string line;
    while (std::getline(lines, line)) {
        // Other cards are skipped, as is a "Q " with nothing after it.
        if (line.size() < 3 || line[0] != 'Q' || line[1] != ' ')
            continue;
        NamedObject object;
        // Column 64 is index 63, and six letters from there need at least 69 characters. The
        // length test comes first, so compare never starts past the end of a short line.
        object.removed = line.size() >= 69 && line.compare(63, 6, "REMOVE") == 0;
        // Columns 3 to 63 are 61 characters from index 2. Without the mark the key runs to the end
        // of the line: "Q P-101" gives "P-101".
        object.key = object.removed ? line.substr(2, 61) : line.substr(2);
        // Takes off the padding before the mark and the '\r' that getline leaves on lines ending
        // in "\r\n". A key of blanks alone becomes empty and is dropped.
        while (!object.key.empty() && (object.key.back() == ' ' || object.key.back() == '\r'))
            object.key.pop_back();
        if (!object.key.empty())
            objects.push_back(std::move(object));
    }
    return objects;
}

} // namespace costing
