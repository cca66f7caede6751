// Generated P&ID databases for the benchmarks: the template with rows made by SQL.
#pragma once

#include "tools/make_pid_template/pidgenerator.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace bench_support {

// 10,000 project equipment items as the export writes them.
constexpr const char* kTenThousandPlexoEquipment =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
    "INSERT INTO PlexoEquipment SELECT i, i, 'Item ' || i, 'TAG-' || i, 'DVT ', 'CYLINDER  ', "
    "'DVT CYLINDER  ITEM ' || i, 'I-P', 'I-P' FROM n;";

// The template at the path with the rows the statements add in one transaction; a benchmark
// that cannot have its database stops.
inline void WriteScratchPidDatabase(const std::string& path, const std::string& rows)
{
    std::string error;
    if (!pidgen::WritePidTemplate(path, &error))
        std::abort();
    sqlite3* db = nullptr;
    const std::string script = "BEGIN; " + rows + " COMMIT;";
    const bool written = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                         sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!written)
        std::abort();
}

} // namespace bench_support
