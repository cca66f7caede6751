// Running one statement: only one, only a plain read or write, with its parameters bound by
// name, its rows read at once within bounds.
#include "platform/src/ado_internal.h"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace ado {

namespace {

constexpr std::size_t kMaxRows = 1000000;
// Prepared statements a connection keeps; beyond this the oldest set is let go.
constexpr std::size_t kMaxPrepared = 64;
// Counts the bytes of texts and blobs plus the size of one Cell for every value, so rows of plain
// numbers use it up as well.
constexpr std::size_t kMaxResultBytes = 256u * 1024 * 1024;

[[noreturn]] void RefuseStatement(const char* reason)
{
    throw _com_error(DB_E_STATEMENT_REFUSED, "ADO", reason);
}

// Skips blanks, line ends and comments.
const char* SkipSpace(const char* at)
{
    for (;;) {
        while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')
            ++at;
        if (at[0] == '-' && at[1] == '-') {
            while (*at && *at != '\n')
                ++at;
        } else if (at[0] == '/' && at[1] == '*') {
            const char* end = std::strstr(at + 2, "*/");
            at = end ? end + 2 : at + std::strlen(at);
        } else {
            return at;
        }
    }
}

bool StartsWithWord(const char* at, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (sqlite3_strnicmp(at, word, static_cast<int>(length)) != 0)
        return false;
    // The word must end here: "SELECT*" passes and "SELECTED" does not. This byte is read only
    // after all letters matched, so it is at most the closing zero.
    const char next = at[length];
    return !((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || (next >= '0' && next <= '9') || next == '_');
}

bool IsPlainStatement(const char* sql)
{
    const char* at = SkipSpace(sql);
    for (const char* word : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "REPLACE"})
        if (StartsWithWord(at, word))
            return true;
    return false;
}

// Accepts "; -- done" after the statement but not "; DELETE FROM t", because the library compiles
// just the first statement and reports where the rest begins.
bool OnlySeparatorsLeft(const char* tail)
{
    for (;;) {
        tail = SkipSpace(tail);
        if (*tail != ';')
            return *tail == '\0';
        ++tail;
    }
}

struct StatementHolder
{
    sqlite3_stmt* statement = nullptr;
    // Finalizes on every way out, exceptions included. A null statement is allowed and does
    // nothing.
    ~StatementHolder() { sqlite3_finalize(statement); }
};

// A statement taken from the connection's prepared ones (or prepared now), given back reset
// and without its values when the run ends.
struct PreparedStatement
{
    sqlite3_stmt* statement = nullptr;
    ~PreparedStatement()
    {
        if (statement) {
            // Reset ends the read or write the statement still holds on the file when a run stops
            // halfway, for instance at the row limit.
            sqlite3_reset(statement);
            // Texts are bound by address, so a cached statement must not keep pointers to
            // parameters that may be gone before its next run.
            sqlite3_clear_bindings(statement);
        }
    }
};

// The checked, prepared statement of the text: one statement, a plain read or write. A text
// found among the prepared ones passed these checks when it was prepared.
sqlite3_stmt* Prepare(Connection::Impl& impl, const std::string& sql)
{
    // The key is the exact text: a different blank or letter case makes another entry. Values
    // belong in parameters, or each new value costs a prepare and a place among the kept ones.
    const auto found = impl.prepared.find(sql);
    if (found != impl.prepared.end())
        return found->second;
    if (!IsPlainStatement(sql.c_str()))
        RefuseStatement("Only one SELECT, INSERT, UPDATE or DELETE statement runs.");
    StatementHolder holder;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v3(impl.db, sql.c_str(), static_cast<int>(sql.size()),
                                            SQLITE_PREPARE_PERSISTENT, &holder.statement, &tail);
    if (prepared != SQLITE_OK)
        RaiseSqliteError(impl.db, prepared, "prepare the statement");
    // SQLite reports success with a null statement when the text holds nothing to run.
    if (!holder.statement)
        RefuseStatement("The statement is empty.");
    if (tail && !OnlySeparatorsLeft(tail))
        RefuseStatement("The text holds more than one statement.");
    if (sqlite3_stmt_isexplain(holder.statement))
        RefuseStatement("Only one SELECT, INSERT, UPDATE or DELETE statement runs.");
    // Lets go of all 64 at once when a 65th text arrives. This can't hit a statement in use, since
    // each run reads its rows to the end before another starts, and the new one is not in the map
    // yet.
    if (impl.prepared.size() >= kMaxPrepared)
        ForgetPrepared(impl);
    sqlite3_stmt* statement = holder.statement;
    // Ownership passes to the map. If the holder kept the pointer, it would finalize the statement
    // on return and leave a dead one among the prepared.
    holder.statement = nullptr;
    impl.prepared.emplace(sql, statement);
    return statement;
}

// A text is bound without a copy: the command's parameters outlive the run, whose end clears
// the bindings.
void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const StoredValue& value)
{
    int code = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        code = sqlite3_bind_int64(statement, index, *integer);
    else if (const auto* real = std::get_if<double>(&value))
        code = sqlite3_bind_double(statement, index, *real);
    else if (const auto* text = std::get_if<CString>(&value))
        code = sqlite3_bind_text(statement, index, text->c_str(), text->GetLength(), SQLITE_STATIC);
    else
        code = sqlite3_bind_null(statement, index);
    if (code != SQLITE_OK)
        RaiseSqliteError(db, code, "bind a parameter");
}

bool IsMarkerOf(const char* marker, const CString& name)
{
    // The parameter's name is stored without the "@" and compared with case. Markers written as
    // "?" have no name, and ":name" has another first character, so neither matches.
    return marker && marker[0] == '@' && std::strcmp(marker + 1, name.c_str()) == 0;
}

// The position of the parameter's "@name" marker among the statement's count of them; 0 when
// the statement has none. The markers usually come in the order of the parameters, so the
// parameter's own position is tried first.
int MarkerIndex(sqlite3_stmt* statement, int count, const CString& name, int expected)
{
    // SQLite numbers markers from 1, which leaves 0 free for "not found". A name used twice in the
    // text is one marker with one number.
    if (expected <= count && IsMarkerOf(sqlite3_bind_parameter_name(statement, expected), name))
        return expected;
    for (int index = 1; index <= count; ++index)
        if (IsMarkerOf(sqlite3_bind_parameter_name(statement, index), name))
            return index;
    return 0;
}

void BindParameters(sqlite3* db, sqlite3_stmt* statement, const std::vector<ParameterPtr>& parameters)
{
    const int markers = sqlite3_bind_parameter_count(statement);
    // One bit more than the limit, because the numbers start at 1 and bit 0 stays unused. The
    // limit set in Harden keeps every index inside.
    std::bitset<kMaxStatementVariables + 1> bound;
    int position = 0;
    for (const ParameterPtr& parameter : parameters) {
        // The position grows with each parameter and is only a first guess. Two parameters of the
        // same name reach the same marker, and the later value stays.
        const int index = MarkerIndex(statement, markers, parameter->Name(), ++position);
        if (index == 0)
            throw _com_error(adErrItemNotFound, "ADO",
                             ("The statement has no parameter @" + parameter->Name().str() + ".").c_str());
        BindValue(db, statement, index, parameter->Value());
        bound.set(static_cast<std::size_t>(index));
    }
    // SQLite would run an unbound marker as NULL without a word, which could write empty values or
    // match no rows, so it is an error here.
    for (int index = 1; index <= markers; ++index)
        if (!bound.test(static_cast<std::size_t>(index)))
            throw _com_error(adErrInvalidArgument, "ADO", "A parameter of the statement has no value.");
}

// The library's pointer is good only until the next step or reset, so the bytes are copied into
// the store. An empty value keeps its storage kind and therefore differs from NULL.
void KeepBytes(Cell& cell, Cell::Storage storage, const void* data, int size, TextStore& texts)
{
    const std::string_view kept = texts.Keep(static_cast<const char*>(data), static_cast<std::size_t>(size));
    cell.storage = storage;
    cell.bytes = kept.data();
    cell.size = static_cast<std::uint32_t>(kept.size());
}

Cell ReadCell(sqlite3_stmt* statement, int column, TextStore& texts)
{
    Cell cell;
    // The type is asked before any value is read, because reading a value in another form can
    // convert it and change the answer.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        cell.storage = Cell::Integer;
        cell.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        cell.storage = Cell::Real;
        cell.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(statement, column);  // before the count: UTF-8 bytes
        KeepBytes(cell, Cell::Text, text, sqlite3_column_bytes(statement, column), texts);
        break;
    }
    case SQLITE_BLOB: {
        // A blob of no bytes comes as a null pointer with size 0. Keep returns before it touches
        // the data in that case.
        const void* blob = sqlite3_column_blob(statement, column);
        KeepBytes(cell, Cell::Blob, blob, sqlite3_column_bytes(statement, column), texts);
        break;
    }
    default:
        break;
    }
    return cell;
}

// A column without a declared type takes the type of its first value.
void TypeUndeclaredColumns(StatementResult& result)
{
    for (std::size_t column = 0; column < result.columns.size(); ++column) {
        ColumnInfo& info = result.columns[column];
        if (info.type != adEmpty)
            continue;
        // Stays the answer when there are no rows or all values are NULL.
        info.type = adVarWChar;
        for (std::size_t row = 0; row < result.rows; ++row) {
            const Cell& cell = result.cells[row * result.columns.size() + column];
            if (cell.storage == Cell::Null)
                continue;
            info.type = cell.storage == Cell::Integer ? adInteger
                        : cell.storage == Cell::Real  ? adDouble
                        : cell.storage == Cell::Blob  ? adLongVarBinary
                                                      : adVarWChar;
            // A first value of 3000000000 does not fit 32 bits and makes the column adBigInt.
            // Later rows are not looked at, so a small first value gives adInteger whatever
            // follows.
            if (cell.storage == Cell::Integer && (cell.integer < INT32_MIN || cell.integer > INT32_MAX))
                info.type = adBigInt;
            // The first value that is not NULL decides, and the remaining rows are skipped.
            break;
        }
    }
}

void ReadRows(sqlite3* db, sqlite3_stmt* statement, StatementResult& result)
{
    const int columns = sqlite3_column_count(statement);
    result.givesRows = columns > 0;
    for (int column = 0; column < columns; ++column) {
        // Expressions such as count(*) have no declared type. They come back as adEmpty and get
        // their type from the values once all rows are read.
        ColumnInfo info = MapDeclaredType(sqlite3_column_decltype(statement, column));
        const char* name = sqlite3_column_name(statement, column);
        info.name = name ? name : "";
        result.columns.push_back(std::move(info));
    }
    std::size_t bytes = 0;
    for (;;) {
        // A write without result columns does all its work in this step and gives SQLITE_DONE at
        // once.
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE)
            break;
        if (code != SQLITE_ROW)
            RaiseSqliteError(db, code, "run the statement");
        // Tested before the row is stored: exactly 1000000 rows pass, and the next one raises.
        if (result.rows >= kMaxRows)
            throw _com_error(E_OUTOFMEMORY, "ADO", "The statement gives more rows than a recordset holds.");
        for (int column = 0; column < columns; ++column) {
            result.cells.push_back(ReadCell(statement, column, result.texts));
            bytes += result.cells.back().Bytes().size() + sizeof(Cell);
        }
        if (bytes > kMaxResultBytes)
            throw _com_error(E_OUTOFMEMORY, "ADO", "The statement gives more data than a recordset holds.");
        ++result.rows;
    }
    TypeUndeclaredColumns(result);
}

} // namespace

std::string_view TextStore::Keep(const char* data, std::size_t size)
{
    constexpr std::size_t kBlockBytes = 64 * 1024;
    if (size == 0)
        return {};
    // With 60000 bytes used in a block of 65536, a text of 10000 starts a new block and the rest
    // of the old one stays unused. A text of 100000 gets a block of exactly its size. Blocks are
    // not resized, so views given out earlier keep pointing at valid bytes.
    if (m_used + size > m_capacity) {
        m_capacity = std::max(kBlockBytes, size);
        m_blocks.push_back(std::make_unique<char[]>(m_capacity));
        m_used = 0;
    }
    char* kept = m_blocks.back().get() + m_used;
    std::memcpy(kept, data, size);
    m_used += size;
    return {kept, size};
}

Connection::Impl::~Impl()
{
    ForgetPrepared(*this);
}

// Must run while the database handle is still open. The map is emptied afterwards, so a second
// call, as from the destructor after Close, finds nothing.
void ForgetPrepared(Connection::Impl& impl)
{
    for (auto& [sql, statement] : impl.prepared)
        sqlite3_finalize(statement);
    impl.prepared.clear();
}

void RaiseSqliteError(sqlite3* db, int code, const char* what)
{
    // The library's message describes its latest failed call, so it is copied before anything else
    // uses the handle.
    const std::string message = std::string("Cannot ") + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    // The low byte of an extended code is its primary code: 517, a kind of busy, gives 517 & 255 =
    // 5, which is SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        throw _com_error(DB_E_WRITE_FAILED, "ADO", message.c_str());
    case SQLITE_AUTH:
        throw _com_error(DB_E_STATEMENT_REFUSED, "ADO", message.c_str());
    case SQLITE_NOMEM:
        throw _com_error(E_OUTOFMEMORY, "ADO", message.c_str());
    default:
        throw _com_error(E_FAIL, "ADO", message.c_str());
    }
}

StatementResult RunStatement(Connection& connection, const std::string& sql, const std::vector<ParameterPtr>* parameters)
{
    sqlite3* db = connection.Internals().db;
    if (!db)
        throw _com_error(adErrObjectClosed, "ADO", "The connection is closed.");
    // Declared before the binding and reading, so that the statement is reset even when one of
    // them raises.
    PreparedStatement run;
    run.statement = Prepare(connection.Internals(), sql);
    if (parameters)
        BindParameters(db, run.statement, *parameters);
    else
        BindParameters(db, run.statement, {});
    StatementResult result;
    const bool reads = sqlite3_stmt_readonly(run.statement) != 0;
    ReadRows(db, run.statement, result);
    // A read does not reset the library's change count, which would still show the previous write,
    // so reads report -1. The count is taken after all rows are read, when the write is complete.
    result.affected = reads ? -1 : static_cast<long>(sqlite3_changes64(db));
    return result;
}

// Skips the word check, the cache and the row bounds of RunStatement, so it is only for texts the
// layer itself writes. Just the first statement of the text runs.
std::vector<std::string> RunInternal(Connection& connection, const std::string& sql)
{
    Connection::Impl& impl = connection.Internals();
    if (!impl.db)
        throw _com_error(adErrObjectClosed, "ADO", "The connection is closed.");
    // The former value is restored, not simply cleared: CheckContent calls this with the flag
    // already set and afterwards reads sqlite_schema, which Authorize would deny if the flag were
    // off.
    const bool wasInternal = impl.internal;
    impl.internal = true;
    StatementHolder holder;
    int code = sqlite3_prepare_v2(impl.db, sql.c_str(), -1, &holder.statement, nullptr);
    std::vector<std::string> firstColumn;
    // The successful prepare enters the loop and each row continues it. SQLITE_DONE or an error
    // ends it, and a failed prepare skips it.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(holder.statement);
        if (code == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(holder.statement, 0);
            firstColumn.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    // Comes before the error is raised, so a failed statement does not leave the authorizer open
    // for the caller's next one.
    impl.internal = wasInternal;
    if (code != SQLITE_DONE)
        RaiseSqliteError(impl.db, code, "run the file's own statement");
    return firstColumn;
}

} // namespace ado
