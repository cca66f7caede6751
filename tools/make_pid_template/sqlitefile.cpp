// Writing a database file through the SQLite library.
#include "tools/make_pid_template/sqlitefile.h"

#include <sqlite3.h>

namespace pidgen {

namespace {

// Must run before another call on the connection, since sqlite3_errmsg tells of the latest one. A
// null db means SQLite could not allocate the connection.
bool Fail(sqlite3* db, const std::string& what, std::string* error)
{
    if (error)
        *error = what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    return false;
}

} // namespace

SqliteFile::~SqliteFile()
{
    sqlite3_close(m_db);
}

bool SqliteFile::Create(const std::string& path, std::string* error)
{
    // SQLite hands out a connection even when opening fails, so Fail can read its message and the
    // destructor closes it.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Fail(m_db, "cannot make " + path, error);
    return true;
}

bool SqliteFile::Run(const std::string& sql, std::string* error)
{
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(m_db, "cannot run " + sql, error);
    return true;
}

bool SqliteFile::Insert(const std::string& table, const std::vector<Value>& values, std::string* error)
{
    // A table name cannot be a bound parameter, so it goes into the text. Three values give VALUES
    // (?, ?, ?); a count other than the table's columns fails at the prepare.
    std::string sql = "INSERT INTO " + table + " VALUES (";
    for (std::size_t i = 0; i < values.size(); ++i)
        sql += i ? ", ?" : "?";
    sql += ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return Fail(m_db, "cannot prepare " + sql, error);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const Value& value = values[i];
        switch (value.kind) {
        case Value::Null: sqlite3_bind_null(statement, index); break;
        case Value::Integer: sqlite3_bind_int64(statement, index, value.integer); break;
        case Value::Real: sqlite3_bind_double(statement, index, value.real); break;
        // The length -1 reads up to the first NUL, and SQLITE_TRANSIENT makes SQLite keep its own
        // copy.
        case Value::String: sqlite3_bind_text(statement, index, value.text.c_str(), -1, SQLITE_TRANSIENT); break;
        }
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done || Fail(m_db, "cannot insert into " + table, error);
}

bool SqliteFile::Close(std::string* error)
{
    const int closed = sqlite3_close(m_db);
    sqlite3* db = m_db;
    // Cleared so that the destructor does not close the connection a second time; closing null
    // does nothing.
    m_db = nullptr;
    return closed == SQLITE_OK || Fail(db, "cannot close the file", error);
}

} // namespace pidgen
