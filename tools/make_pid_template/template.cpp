// The template database: made with the SQLite library itself, as only a maker of the file may
// create tables (the program's own connection never does).
#include "tools/make_pid_template/pidgenerator.h"

#include "exchange/pidtemplate.h"
#include "tools/make_pid_template/sqlitefile.h"

#include <filesystem>

namespace pidgen {

bool WritePidTemplate(const std::string& path, std::string* error)
{
    std::error_code ignored;
    // Create would open an existing file, and its tables would make CREATE TABLE fail. A file that
    // is not there is no error.
    std::filesystem::remove(path, ignored);
    SqliteFile file;
    if (!file.Create(path, error))
        return false;
    // The journal mode comes before BEGIN because SQLite cannot change it to or from WAL inside a
    // transaction.
    bool written = file.Run("PRAGMA journal_mode=DELETE", error) && file.Run("BEGIN", error);
    // After the first failure written stays false, so nothing more runs and error keeps the first
    // message.
    for (const PidTemplateTable& table : PidTemplateTables())
        written = written && file.Run(std::string("CREATE TABLE ") + table.name + " (" + table.columns + ")", error);
    for (const PidTemplateIndex& index : PidTemplateIndexes())
        written = written && file.Run(std::string("CREATE INDEX ") + index.name + " ON " + index.table + " (" +
                                          index.columns + ")",
                                      error);
    for (const PidStoredQuery& query : PidStoredQueries())
        written = written && file.Insert("QueryTable", {Value::Number(query.number), Value::Text(query.text)}, error);
    // Without the COMMIT, closing the connection rolls back the tables and rows.
    return written && file.Run("COMMIT", error) && file.Close(error);
}

bool GeneratePidData(const std::string& dataFolder, std::string* error)
{
    const std::filesystem::path data(dataFolder);
    std::error_code made;
    // A failure here is not reported by itself; it shows when a file below cannot be written. The
    // sample builds its own template, so it does not read the first file.
    std::filesystem::create_directories(data / "pid" / "sample", made);
    return WritePidTemplate((data / "pid.accdb").string(), error) &&
           WritePidSample((data / "pid" / "sample" / "pid.accdb").string(), error) &&
           WritePidReadme((data / "pid" / "README.md").string(), error);
}

} // namespace pidgen
