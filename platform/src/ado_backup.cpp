// A whole copy of a database file, read under the library's shared lock.
#include "platform/ado.h"

#include "platform/atomicfile.h"
#include "platform/src/ado_internal.h"

namespace ado {

namespace {

// Closes the handle, and with it the read transaction, on every way out.
struct ReadingDatabase
{
    sqlite3* db = nullptr;
    ~ReadingDatabase() { sqlite3_close_v2(db); }
};

bool Fail(std::string* error, const std::string& what, sqlite3* db)
{
    if (error)
        *error = what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    return false;
}

} // namespace

// The library's own backup would give a copy whose schema counter differs from the file's; the
// bytes read under a shared lock are the file exactly, and no writer can change them meanwhile.
bool CopyDatabaseFile(const std::string& source, const std::string& target, std::string* error)
{
    ReadingDatabase from;
    const int readOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(source.c_str(), &from.db, readOnly, nullptr) != SQLITE_OK)
        return Fail(error, "Could not open '" + source + "'", from.db);
    // A read of the schema takes the shared lock that the transaction keeps until the handle
    // closes; it also refuses a file that is no database.
    if (sqlite3_exec(from.db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(error, "Could not read '" + source + "'", from.db);
    const std::optional<std::string> bytes = platform::ReadWholeFile(source, error);
    return bytes && platform::WriteFileAtomically(target, *bytes, error);
}

} // namespace ado
