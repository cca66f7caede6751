// The project's piping lines into the P&ID database before the mapping dialog opens. The sizing
// output says which lines the project has (an equipment item's internal number and the line's
// number) and their lengths; each line's description and diameter are those of the component's
// own piping-line entry the scan wrote the result line from (the output has no columns for
// them). The rows are matched by equipment item and line number, so a line keeps its row id
// and with it every mapping, connection and stream that names it; lines the project no longer
// has lose their rows. One transaction: a failure leaves the database as it was.
#include "imports/pid_xml_loader/pidxmlloader.h"

#include "imports/pid_xml_loader/pidxmlfile.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/costing/pipinglines.h"
#include "imports/project_model/costing/sizingresults.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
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

struct PrepareStatementFree
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using PrepareStatement = std::unique_ptr<sqlite3_stmt, PrepareStatementFree>;

class PreparedDatabase
{
public:
    bool Open(const std::string& path, std::string& reason) { return pidxml::OpenExistingPidDatabase(path, m_db, reason); }
    bool Run(const char* sql, std::string& reason)
    {
        return sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK ||
               Failed(std::string("the P&ID database refused \"") + sql + "\"", reason);
    }
    // Updates the line's row or adds one; the ids of the rows kept go into kept.
    bool Write(const PreparedPipingLine& line, std::vector<sqlite3_int64>& kept, std::string& reason)
    {
        PrepareStatement find = Prepare(
            "SELECT PlexoLineID FROM PlexoPipingLine WHERE PlexoEquipmentIndex = ?1 AND LineNumber = ?2 "
            "ORDER BY PlexoLineID LIMIT 1");
        if (!find)
            return Failed("the P&ID database has no piping-line table", reason);
        sqlite3_bind_int(find.get(), 1, line.equipmentIndex);
        sqlite3_bind_int(find.get(), 2, line.lineNumber);
        const bool found = sqlite3_step(find.get()) == SQLITE_ROW;
        const sqlite3_int64 id = found ? sqlite3_column_int64(find.get(), 0) : 0;
        PrepareStatement write = Prepare(
            found ? "UPDATE PlexoPipingLine SET LineDescription = ?3, Diameter = ?4, Length = ?5 "
                    "WHERE PlexoLineID = ?6"
                  : "INSERT INTO PlexoPipingLine (PlexoEquipmentIndex, LineNumber, LineDescription, Diameter, "
                    "Length) VALUES (?1, ?2, ?3, ?4, ?5)");
        if (!write)
            return Failed("the P&ID database refused a piping line", reason);
        if (!found) {
            sqlite3_bind_int(write.get(), 1, line.equipmentIndex);
            sqlite3_bind_int(write.get(), 2, line.lineNumber);
        }
        sqlite3_bind_text(write.get(), 3, line.description.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(write.get(), 4, line.diameter);
        sqlite3_bind_double(write.get(), 5, line.length);
        if (found)
            sqlite3_bind_int64(write.get(), 6, id);
        if (sqlite3_step(write.get()) != SQLITE_DONE)
            return Failed("the P&ID database refused a piping line", reason);
        kept.push_back(found ? id : sqlite3_last_insert_rowid(m_db.get()));
        return true;
    }
    // Deletes the rows of lines the project no longer has.
    bool DeleteOthers(const std::vector<sqlite3_int64>& kept, std::string& reason)
    {
        if (!Run("CREATE TEMP TABLE PreparedLineKept (id INTEGER PRIMARY KEY)", reason))
            return false;
        PrepareStatement add = Prepare("INSERT OR IGNORE INTO PreparedLineKept (id) VALUES (?1)");
        for (const sqlite3_int64 id : kept) {
            sqlite3_reset(add.get());
            sqlite3_bind_int64(add.get(), 1, id);
            if (sqlite3_step(add.get()) != SQLITE_DONE)
                return Failed("the P&ID database refused a piping line", reason);
        }
        return Run("DELETE FROM PlexoPipingLine WHERE PlexoLineID NOT IN (SELECT id FROM PreparedLineKept)", reason) &&
               Run("DROP TABLE PreparedLineKept", reason);
    }
    void Rollback() { sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    PrepareStatement Prepare(const char* sql)
    {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr);
        return PrepareStatement(raw);
    }
    bool Failed(const std::string& what, std::string& reason)
    {
        reason = pidxml::PidSqliteFailure(m_db.get(), what);
        return false;
    }

    pidxml::PidSqlite m_db;
};

bool WritePreparedLines(const std::string& path, const std::vector<PreparedPipingLine>& lines, std::string& reason)
{
    PreparedDatabase database;
    if (!database.Open(path, reason) || !database.Run("BEGIN IMMEDIATE", reason))
        return false;
    std::vector<sqlite3_int64> kept;
    for (const PreparedPipingLine& line : lines)
        if (!database.Write(line, kept, reason)) {
            database.Rollback();
            return false;
        }
    if (!database.DeleteOthers(kept, reason) || !database.Run("COMMIT", reason)) {
        database.Rollback();
        return false;
    }
    return true;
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
