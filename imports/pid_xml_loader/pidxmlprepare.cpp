// The project's piping lines into the P&ID database before the mapping dialog opens. The sizing
// output says which lines the project has (an equipment item's internal number and the line's
// number) and their lengths; each line's description and diameter are those of the component's
// own piping-line entry the scan wrote the result line from (the output has no columns for
// them). The rows are matched by equipment item and line number, so a line keeps its row id
// and with it every mapping, connection and stream that names it; lines the project no longer
// has lose their rows. One transaction: a failure leaves the database as it was. The database is
// reached through the program's data-object layer, which refuses a damaged file and one holding
// triggers or views before anything is written.
#include "imports/pid_xml_loader/pidxmlloader.h"

#include "imports/pid_xml_loader/piddatabasefile.h"
#include "imports/pid_xml_loader/pidxmlfile.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/costing/pipinglines.h"
#include "imports/project_model/costing/sizingresults.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPrepareKeyFactor = 100;   // a sizing key is internal number times this plus the line
constexpr double kPreparedHundredths = 100.0;

struct PreparedPipingLine
{
    int equipmentIndex = 0;
    int lineNumber = 0;
    std::string description;
    double diameter = 0;
    double length = 0;
};

// Description and diameter of each line of each component, keyed as the sizing results are.
struct PreparedLineFacts
{
    std::string description;
    double diameter = 0;
};

std::map<int, PreparedLineFacts> ReadProjectLineFacts(const CvlProject& project)
{
    std::map<int, PreparedLineFacts> facts;
    CStrList components;
    project.GetEquipment(components);
    for (int i = 0; i < components.GetCount(); ++i) {
        CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, &project);
        double internal = 0;
        if (!component.IsValid() || !component.GetValue(projmodel::kInternalNumberSlot, internal))
            continue;
        CvlInstallationBulkSet lines(costing::kPipingLineSet, component);
        CStrList entries;
        if (lines.IsValid())
            lines.GetEntries(entries);
        for (int e = 0; e < entries.GetCount(); ++e) {
            std::unique_ptr<CvlBulkEntry> entry(lines.InstantiateEntry(entries.GetAt(e)));
            if (!entry)
                continue;
            CString description;
            entry->GetValue("CpPipingItemDescription", description);
            const int key = static_cast<int>(std::lround(internal)) * kPrepareKeyFactor +
                            costing::PipingLineNumberOf(*entry, entries.GetAt(e).str());
            facts[key] = {description.str(), costing::FirstNumber(*entry, "CpPipeDiameter")};
        }
    }
    return facts;
}

constexpr const char* kPreparedLineTable = "PlexoPipingLine";
constexpr const char* kPreparedLineRefused = "the P&ID database refused a piping line";

class PreparedDatabase
{
public:
    bool Open(const std::string& path, std::string& reason)
    {
        const ado::RequiredSchema required = {
            {kPreparedLineTable,
             {"PlexoLineID", "PlexoEquipmentIndex", "LineNumber", "LineDescription", "Diameter", "Length"}}};
        return m_file.Open(path, required, reason);
    }
    bool Begin(std::string& reason) { return m_file.Begin(reason); }
    bool Commit(std::string& reason) { return m_file.Commit(reason); }
    void Rollback() { m_file.Rollback(); }

    // Updates the line's row or adds one; the id of the row kept goes into kept.
    bool Write(const PreparedPipingLine& line, std::set<std::int64_t>& kept, std::string& reason)
    {
        std::int64_t id = 0;
        if (!Find(line, id, reason))
            return false;
        const bool found = id != 0;
        if (found) {
            if (!m_file.Run("UPDATE PlexoPipingLine SET LineDescription = @v1, Diameter = @v2, Length = @v3 "
                            "WHERE PlexoLineID = @v4",
                            {CString(line.description), line.diameter, line.length, id}, kPreparedLineRefused,
                            reason))
                return false;
        } else if (!m_file.Run("INSERT INTO PlexoPipingLine (PlexoEquipmentIndex, LineNumber, LineDescription, "
                               "Diameter, Length) VALUES (@v1, @v2, @v3, @v4, @v5)",
                               {std::int64_t{line.equipmentIndex}, std::int64_t{line.lineNumber},
                                CString(line.description), line.diameter, line.length},
                               kPreparedLineRefused, reason) ||
                   !Find(line, id, reason)) {
            return false;
        }
        kept.insert(id);
        return true;
    }
    // Deletes the rows of lines the project no longer has.
    bool DeleteOthers(const std::set<std::int64_t>& kept, std::string& reason)
    {
        ado::RecordsetPtr rows;
        if (!m_file.Run("SELECT PlexoLineID FROM PlexoPipingLine", {}, kPreparedLineRefused, reason, &rows))
            return false;
        std::vector<std::int64_t> gone;
        for (; rows && !rows->IsEOF(); rows->MoveNext())
            if (const std::int64_t id = IdOf(*rows); !kept.count(id))
                gone.push_back(id);
        for (const std::int64_t id : gone)
            if (!m_file.Run("DELETE FROM PlexoPipingLine WHERE PlexoLineID = @v1", {id}, kPreparedLineRefused, reason))
                return false;
        return true;
    }

private:
    // The first row of the line (0 when it has none): that row keeps the line's mappings.
    bool Find(const PreparedPipingLine& line, std::int64_t& id, std::string& reason)
    {
        ado::RecordsetPtr rows;
        if (!m_file.Run("SELECT PlexoLineID FROM PlexoPipingLine WHERE PlexoEquipmentIndex = @v1 AND "
                        "LineNumber = @v2 ORDER BY PlexoLineID LIMIT 1",
                        {std::int64_t{line.equipmentIndex}, std::int64_t{line.lineNumber}},
                        "the P&ID database has no piping-line table", reason, &rows))
            return false;
        id = rows && !rows->IsEOF() ? IdOf(*rows) : 0;
        return true;
    }
    static std::int64_t IdOf(const ado::Recordset& rows)
    {
        const ado::Cell& cell = rows.CurrentCell(0);
        return cell.storage == ado::Cell::Integer ? cell.integer : 0;
    }

    pidxml::PidDatabaseFile m_file;
};

bool WritePreparedLines(const std::string& path, const std::vector<PreparedPipingLine>& lines, std::string& reason)
{
    PreparedDatabase database;
    if (!database.Open(path, reason) || !database.Begin(reason))
        return false;
    std::set<std::int64_t> kept;
    for (const PreparedPipingLine& line : lines)
        if (!database.Write(line, kept, reason)) {
            database.Rollback();
            return false;
        }
    if (!database.DeleteOthers(kept, reason)) {
        database.Rollback();
        return false;
    }
    return database.Commit(reason);
}

} // namespace

HRESULT PreparePidMapping(const CString& project, const CString& scenario, const CString& sizingFile,
                          const CString& database, CString* reason)
{
    CvlProject opened(0, project, scenario);
    if (!opened.IsValid())
        return pidxml::Fail(reason, "the project " + project.str() + " (" + scenario.str() + ") cannot be opened");
    // The sizing output is read with the error file beside it: a run that failed gives no lines.
    SizingResults sizing;
    const std::string folder = std::filesystem::path(sizingFile.str()).parent_path().string();
    if (!ReadSizingResults(folder, sizing))
        return pidxml::Fail(reason, "the line sizing of the project failed (see SIZING.ERR)");
    const std::map<int, PreparedLineFacts> facts = ReadProjectLineFacts(opened);
    std::vector<PreparedPipingLine> lines;
    for (const auto& [key, length] : sizing) {
        // The output holds hundredths; the single-precision reading is taken back to them.
        const double hundredths = std::round(static_cast<double>(length) * kPreparedHundredths) / kPreparedHundredths;
        PreparedPipingLine line{key / kPrepareKeyFactor, key % kPrepareKeyFactor, "", 0, hundredths};
        if (const auto fact = facts.find(key); fact != facts.end()) {
            line.description = fact->second.description;
            line.diameter = fact->second.diameter;
        }
        lines.push_back(line);
    }
    std::string why;
    if (!WritePreparedLines(database.str(), lines, why))
        return pidxml::Fail(reason, why);
    return S_OK;
}
