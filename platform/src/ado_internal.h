// What the parts of the data-object layer share: the open file, the statement runner and the
// mapping of declared column types onto ADO's codes. The one place the SQLite header is included.
#pragma once

#include "platform/ado.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace ado {

// The most parameter markers a statement may hold.
constexpr int kMaxStatementVariables = 256;

struct Connection::Impl
{
    ~Impl();

    sqlite3* db = nullptr;
    // Statements already checked and prepared, by their text: an export runs one INSERT text
    // thousands of times. Emptied when the connection closes.
    std::unordered_map<std::string, sqlite3_stmt*> prepared;
    // Set while the layer runs its own statements (checks, transactions), which the authorizer
    // lets through; every other statement may only read or write the file's own tables.
    bool internal = false;
};

// The rows a statement gave, or the count it changed.
struct StatementResult
{
    std::vector<ColumnInfo> columns;
    std::vector<Cell> cells;  // row after row
    std::size_t rows = 0;
    TextStore texts;
    bool givesRows = false;
    long affected = 0;
};

// Runs one statement on the open connection; raises _com_error for a refused statement, a
// failure, or a result beyond the bounds.
StatementResult RunStatement(Connection& connection, const std::string& sql,
                             const std::vector<ParameterPtr>* parameters);
// Finalizes the prepared statements of the connection.
void ForgetPrepared(Connection::Impl& impl);
// Runs the layer's own statement (PRAGMA, BEGIN ...); the rows' first column as text.
std::vector<std::string> RunInternal(Connection& connection, const std::string& sql);
// The failure of the last call on the file as _com_error (busy, full and I/O as DB_E_WRITE_FAILED).
[[noreturn]] void RaiseSqliteError(sqlite3* db, int code, const char* what);

// The ADO type, size and scale of a declared column type (README table); null or unknown give
// adEmpty, which means "by what the value is stored as".
ColumnInfo MapDeclaredType(const char* declaredType);
// The value of a cell as the column's type asks, or by its storage.
void CellToVariant(const ColumnInfo& column, const Cell& cell, VARIANT& value);

// The data source of a connection string; raises adErrInvalidConnection for a malformed one.
std::string DataSourceOf(const CString& connectionString);

} // namespace ado
