// The connection: opens an existing database file only after it passed every check, keeps it
// in rollback-journal mode with full sync, and lets no statement but plain reads and writes of
// the file's own tables run.
#include "platform/src/ado_internal.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace ado {

namespace {

// Bounds of what one statement may be or give.
constexpr int kMaxValueBytes = 4 * 1024 * 1024;
constexpr int kMaxSqlBytes = 64 * 1024;
// How long a statement waits for another writer of the file before it fails as busy.
constexpr int kBusyWaitMilliseconds = 1000;

constexpr int kHeaderBytes = 100;
// The array is 16 bytes long with its closing zero, which belongs to the mark every SQLite 3 file
// starts with, so comparing by sizeof checks that zero too.
constexpr char kHeaderMagic[] = "SQLite format 3";
constexpr int kMinPageSize = 512;
constexpr int kMaxPageSize = 65536;
constexpr int kLegacyFileFormat = 1;

[[noreturn]] void Refuse(const std::string& reason)
{
    throw _com_error(DB_E_FILE_REFUSED, "ADO", reason.c_str());
}

// Puts the most significant byte first, as the database header stores its numbers: the bytes 0x10
// 0x00 give 0x10 * 256 + 0 = 4096. A count above 4 would push the leading bytes out of the result.
unsigned BigEndian(const unsigned char* bytes, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The file itself, before the library sees it: an existing regular file (not a link) whose
// header is a database's and whose length agrees with it.
void CheckFileAndHeader(const std::string& path)
{
    struct stat status{};
    // lstat describes the path itself. With stat a link would be followed, and the link test below
    // could not succeed.
    if (::lstat(path.c_str(), &status) != 0)
        throw _com_error(DB_E_FILE_NOT_OPENED, "ADO", ("Could not find file '" + path + "'.").c_str());
    if (S_ISLNK(status.st_mode))
        Refuse("it is a symbolic link");
    if (!S_ISREG(status.st_mode))
        Refuse("it is not a regular file");
    if (status.st_size < kHeaderBytes)
        Refuse("it is not a database (too short)");
    unsigned char header[kHeaderBytes];
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header), kHeaderBytes))
        throw _com_error(DB_E_FILE_NOT_OPENED, "ADO", ("Could not read file '" + path + "'.").c_str());
    if (std::memcmp(header, kHeaderMagic, sizeof kHeaderMagic) != 0)
        Refuse("it is not a database");
    unsigned pageSize = BigEndian(header + 16, 2);
    // Two bytes cannot hold 65536, so the format writes that page size as 1.
    if (pageSize == 1)
        pageSize = kMaxPageSize;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is not.
    if (pageSize < kMinPageSize || pageSize > kMaxPageSize || (pageSize & (pageSize - 1)) != 0)
        Refuse("its header is damaged");
    // Bytes 18 and 19 are the format versions for writing and reading. Write-ahead logging sets
    // them to 2, and any value but 1 in either is refused.
    if (header[18] != kLegacyFileFormat || header[19] != kLegacyFileFormat)
        Refuse("it is kept in write-ahead-log mode");
    const auto size = static_cast<unsigned long long>(status.st_size);
    const unsigned pagesInHeader = BigEndian(header + 28, 4);
    // The page count at byte 28 can be trusted only if the change counter at byte 24 equals its
    // copy at byte 92, because old library versions changed the file without updating the count.
    // Otherwise only the division by the page size is checked.
    const bool headerCountValid = pagesInHeader != 0 && BigEndian(header + 24, 4) == BigEndian(header + 92, 4);
    // With pages of 4096 bytes and a count of 10 the file must be 40960 bytes long. The product is
    // taken in 64 bits, since a large count times the page size overflows 32.
    if (size % pageSize != 0 || (headerCountValid && static_cast<unsigned long long>(pagesInHeader) * pageSize != size))
        Refuse("it is truncated");
}

// The library names no database for some reads (a count of all rows); with nothing attached and
// no table made, such a table can only be the file's own.
bool IsOwnTable(const char* table, const char* database)
{
    // The prefix test ignores case and keeps callers' statements away from the library's own
    // tables, such as sqlite_schema.
    return table && (!database || std::strcmp(database, "main") == 0) && sqlite3_strnicmp(table, "sqlite_", 7) != 0;
}

// SQLite calls this while it compiles a statement, once for each thing the statement would do. A
// denial makes the prepare fail with SQLITE_AUTH, which RaiseSqliteError turns into
// DB_E_STATEMENT_REFUSED.
int Authorize(void* data, int action, const char* first, const char*, const char* database, const char*)
{
    const auto* impl = static_cast<const Connection::Impl*>(data);
    // Stands before the internal test, so not even the layer's own statements can attach a file.
    // IsOwnTable relies on this when it accepts a missing database name.
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH)
        return SQLITE_DENY;
    if (impl->internal)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return IsOwnTable(first, database) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

void Harden(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // CheckContent refuses triggers and views only at the moment of opening. Switching them off
    // here also covers any that another program adds to the file afterwards.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kMaxSqlBytes);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    // BindParameters sizes its bitset by the same constant, so the two must change together.
    sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, kMaxStatementVariables);
    sqlite3_busy_timeout(db, kBusyWaitMilliseconds);
}

// Changes ASCII letters only, as SQLite does when it compares table and column names. The bytes of
// other UTF-8 characters stay as they are.
std::string Lower(std::string text)
{
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// The file's own content: undamaged, no trigger, view or virtual table, and every table and
// column the caller requires.
void CheckContent(Connection& connection, const RequiredSchema& required)
{
    std::vector<std::string> check;
    try {
        check = RunInternal(connection, "PRAGMA quick_check(1)");
    } catch (const _com_error& error) {
        Refuse(std::string("it is damaged (") + (error.Description() ? error.Description() : "") + ")");
    }
    // A sound file answers with the single row "ok". The argument 1 stops the check at the first
    // problem, whose text then goes into the refusal.
    if (check.size() != 1 || check[0] != "ok")
        Refuse("it is damaged (" + (check.empty() ? std::string("no answer") : check[0]) + ")");
    sqlite3* db = connection.Internals().db;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &statement, nullptr) != SQLITE_OK)
        Refuse("its schema cannot be read");
    std::map<std::string, std::string> tables;
    // The reason is collected instead of thrown inside the loop, so that the statement is
    // finalized first. An unfinalized statement would make the sqlite3_close in Open fail.
    std::string refusal;
    while (refusal.empty() && sqlite3_step(statement) == SQLITE_ROW) {
        const auto text = [&](int column) {
            const auto* value = sqlite3_column_text(statement, column);
            return std::string(value ? reinterpret_cast<const char*>(value) : "");
        };
        const std::string type = text(0), name = text(1), sql = Lower(text(2));
        if (type == "trigger")
            refusal = "it holds a trigger (" + name + ")";
        else if (type == "view")
            refusal = "it holds a view (" + name + ")";
        else if (type == "table" && sql.rfind("create virtual table", 0) == 0)
            refusal = "it holds a virtual table (" + name + ")";
        else if (type == "table")
            tables[Lower(name)] = name;
    }
    sqlite3_finalize(statement);
    if (!refusal.empty())
        Refuse(refusal);
    for (const auto& [table, columns] : required) {
        const auto found = tables.find(Lower(table));
        if (found == tables.end())
            Refuse("it lacks the table " + table);
        std::map<std::string, bool> present;
        sqlite3_stmt* info = nullptr;
        const std::string pragma = "SELECT name FROM pragma_table_info(?1)";
        if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &info, nullptr) != SQLITE_OK)
            Refuse("its schema cannot be read");
        sqlite3_bind_text(info, 1, found->second.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW)
            present[Lower(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)))] = true;
        sqlite3_finalize(info);
        for (const std::string& column : columns)
            if (!present.count(Lower(column)))
                Refuse("it lacks the column " + table + "." + column);
    }
}

} // namespace

ConnectionPtr Connection::Create()
{
    // Execute calls shared_from_this, which works only while a shared pointer owns the connection.
    return ConnectionPtr(new Connection());
}

Connection::Connection() : m_impl(std::make_unique<Impl>()) {}

Connection::~Connection()
{
    Close();
}

void Connection::RequireSchema(RequiredSchema schema)
{
    // Takes effect at the next Open, which reads the schema during its checks. Without a call
    // before it, no table is required.
    m_schema = std::move(schema);
}

void Connection::Open(const CString& connectionString, const CString&, const CString&, long)
{
    if (m_impl->db)
        throw _com_error(adErrObjectOpen, "ADO", "The connection is already open.");
    const std::string path = DataSourceOf(connectionString);
    CheckFileAndHeader(path);
    sqlite3* db = nullptr;
    // A connection serves the one thread that opened it, so the library need not lock it at
    // every call (a bind, a step, a reset).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw _com_error(DB_E_FILE_NOT_OPENED, "ADO", ("Could not open file '" + path + "': " + reason).c_str());
    }
    Harden(db);
    sqlite3_set_authorizer(db, Authorize, m_impl.get());
    // Must be set before the checks, because CheckContent and RunInternal reach the file through
    // the Impl.
    m_impl->db = db;
    try {
        m_impl->internal = true;
        CheckContent(*this, m_schema);
        m_impl->internal = false;
        // Comes after the checks, so a refused file does not get its journal mode changed.
        RunInternal(*this, "PRAGMA journal_mode=DELETE");
        RunInternal(*this, "PRAGMA synchronous=FULL");
    } catch (...) {
        m_impl->internal = false;
        sqlite3_close(db);
        m_impl->db = nullptr;
        throw;
    }
    m_file = CString(path);
}

void Connection::Close()
{
    if (!m_impl->db)
        return;
    // The statements go before the handle. Recordsets already given out stay readable, since their
    // rows are in memory. SQLite rolls back a transaction still open at this point.
    ForgetPrepared(*m_impl);
    sqlite3_close_v2(m_impl->db);
    m_impl->db = nullptr;
    m_file.Empty();
}

long Connection::State() const
{
    return m_impl->db ? adStateOpen : adStateClosed;
}

RecordsetPtr Connection::Execute(const CString& statement, VARIANT* recordsAffected, long options)
{
    // No parameters are passed, so a text with markers is refused. The rows are read in full even
    // if adExecuteNoRecords then drops them.
    StatementResult result = RunStatement(*this, statement.str(), nullptr);
    if (recordsAffected) {
        VariantClear(recordsAffected);
        recordsAffected->vt = VT_I4;
        recordsAffected->lVal = static_cast<std::int32_t>(result.affected);
    }
    if ((options & adExecuteNoRecords) || !result.givesRows)
        return nullptr;
    RecordsetPtr rows = Recordset::Create();
    rows->Fill(shared_from_this(), std::move(result.columns), std::move(result.cells), std::move(result.texts));
    return rows;
}

void Connection::BeginTrans()
{
    // IMMEDIATE takes the write lock now, so another writer makes this call fail after the busy
    // wait instead of the first change later on. A second call inside a transaction fails, as
    // SQLite does not nest BEGIN.
    RunInternal(*this, "BEGIN IMMEDIATE");
}

void Connection::CommitTrans()
{
    try {
        RunInternal(*this, "COMMIT");
    } catch (...) {
        // A COMMIT that fails, for instance as busy, can leave the transaction open. It is rolled
        // back so that the next BeginTrans can start, and the caller still gets the first error.
        if (InTransaction())
            RunInternal(*this, "ROLLBACK");
        throw;
    }
}

void Connection::RollbackTrans()
{
    // SQLite ends the transaction by itself after some failures, such as a full disk, and a
    // ROLLBACK would then raise an error.
    if (InTransaction())
        RunInternal(*this, "ROLLBACK");
}

bool Connection::InTransaction() const
{
    // Autocommit is off exactly between BEGIN and the end of the transaction.
    return m_impl->db && !sqlite3_get_autocommit(m_impl->db);
}

} // namespace ado
