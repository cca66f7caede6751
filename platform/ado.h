// Data objects in ADO's shape on an embedded SQLite file: a connection, the recordsets and
// commands run on it, their fields and parameters. Failures raise _com_error with ADO's codes.
// The file is opened inside this process; nothing else runs or starts. Its rules (which files
// open, what a statement may do, how declared column types become ADO type codes) are in
// platform/README-ado.md.
#pragma once

#include "platform/comerror.h"
#include "platform/cstring.h"
#include "platform/oleauto.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum DataTypeEnum : int
{
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adLongVarBinary = 205,
};

enum CursorTypeEnum : int
{
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};
enum CursorLocationEnum : int
{
    adUseServer = 2,
    adUseClient = 3,
};
enum LockTypeEnum : int
{
    adLockReadOnly = 1,
    adLockOptimistic = 3,
};
enum CommandTypeEnum : int
{
    adCmdUnspecified = -1,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8,
};
enum ObjectStateEnum : int
{
    adStateClosed = 0,
    adStateOpen = 1,
};
enum ParameterDirectionEnum : int
{
    adParamInput = 1,
};
constexpr long adExecuteNoRecords = 0x80;

// ADO's failure codes and ours for a file or statement the layer refuses.
constexpr HRESULT adErrNoCurrentRecord = static_cast<HRESULT>(0x800A0BCDu);
constexpr HRESULT adErrItemNotFound = static_cast<HRESULT>(0x800A0CC1u);
constexpr HRESULT adErrObjectClosed = static_cast<HRESULT>(0x800A0E78u);
constexpr HRESULT adErrObjectOpen = static_cast<HRESULT>(0x800A0E79u);
constexpr HRESULT adErrInvalidConnection = static_cast<HRESULT>(0x800A0E7Du);
constexpr HRESULT adErrInvalidArgument = static_cast<HRESULT>(0x800A0BB9u);
// The file is missing, not a regular file, or cannot be opened.
constexpr HRESULT DB_E_FILE_NOT_OPENED = static_cast<HRESULT>(0x80040E4Cu);
// The file opened but is damaged, foreign or holds what the layer never runs.
constexpr HRESULT DB_E_FILE_REFUSED = static_cast<HRESULT>(0x80040E4Du);
// A statement that the layer does not run (more than one, or not a plain read or write of a table).
constexpr HRESULT DB_E_STATEMENT_REFUSED = static_cast<HRESULT>(0x80040E14u);
// The file is busy, full or failed to write; the transaction was rolled back.
constexpr HRESULT DB_E_WRITE_FAILED = static_cast<HRESULT>(0x80040E2Fu);

namespace ado {

class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;

// Tables a file must hold, each with the columns it must have (names compared without case).
using RequiredSchema = std::map<std::string, std::vector<std::string>>;

class Connection : public std::enable_shared_from_this<Connection>
{
public:
    static ConnectionPtr Create();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Checked at every later Open, after the file's own checks.
    void RequireSchema(RequiredSchema schema);
    // "Provider=...;Data Source=<file>[;Persist Security Info=False]"; a value may be quoted
    // ("..." with "" for a quote). The file must exist; it is never made.
    void Open(const CString& connectionString, const CString& user, const CString& password, long options);
    void Close();
    long State() const;
    int CursorLocation() const { return m_cursorLocation; }
    void PutCursorLocation(int location) { m_cursorLocation = location; }
    long ConnectionTimeout() const { return m_timeout; }
    void PutConnectionTimeout(long seconds) { m_timeout = seconds; }
    // Runs one statement; its affected count goes into recordsAffected (VT_I4) when given. A
    // statement that gives rows answers a recordset of them unless adExecuteNoRecords is set.
    RecordsetPtr Execute(const CString& statement, VARIANT* recordsAffected, long options);
    // An immediate transaction: the file is held for writing until commit or rollback.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;
    // The file the connection has open (empty when closed).
    const CString& FilePath() const { return m_file; }

    struct Impl;
    Impl& Internals() const { return *m_impl; }

private:
    Connection();

    std::unique_ptr<Impl> m_impl;
    CString m_file;
    RequiredSchema m_schema;
    int m_cursorLocation = adUseServer;
    long m_timeout = 15;
};

// One column of a recordset at its current row.
class Field
{
public:
    Field(const Recordset* owner, int column) : m_owner(owner), m_column(column) {}

    CString Name() const;
    DataTypeEnum Type() const;
    long DefinedSize() const;
    // Bytes of the current row's value.
    long ActualSize() const;
    long Attributes() const;
    // Whether the current row holds no value here (GetValue would give VT_NULL).
    bool IsNull() const;
    // The current row's value as a VARIANT the caller clears (VariantClear).
    void GetValue(VARIANT& value) const;
    // The current row's value as UTF-8 text, when it is text: no round trip through a VARIANT.
    bool GetText(CString& text) const;

private:
    const Recordset* m_owner;
    int m_column;
};

// A value of one cell as the file stored it; a text or blob lies in its recordset's TextStore.
// Kept small: a recordset reads every row at open, and the memory its cells take, touched
// afresh at each open, was most of the time a read took beyond the library's own.
struct Cell
{
    enum Storage : std::uint8_t { Null, Integer, Real, Text, Blob };
    Storage storage = Null;
    std::uint32_t size = 0;  // of a text or blob, in bytes
    union {
        std::int64_t integer = 0;
        double real;
        const char* bytes;
    };

    std::string_view Bytes() const { return storage >= Text ? std::string_view(bytes, size) : std::string_view(); }
};
static_assert(sizeof(Cell) <= 16, "a recordset holds every cell of its rows");

// The texts of a recordset's cells, in blocks that never move: one allocation serves many
// cells, which reading tens of thousands of rows at open relies on.
class TextStore
{
public:
    std::string_view Keep(const char* data, std::size_t size);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

struct ColumnInfo
{
    std::string name;
    std::string declaredType;
    DataTypeEnum type = adVarWChar;
    long definedSize = 0;
    int scale = 0;
};

class Recordset
{
public:
    static RecordsetPtr Create();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    int CursorType() const { return m_cursorType; }
    // A forward-only or dynamic cursor reports its count as -1, as ADO's do.
    void PutCursorType(int type) { m_cursorType = type; }
    int CursorLocation() const { return m_cursorLocation; }
    void PutCursorLocation(int location) { m_cursorLocation = location; }
    const ConnectionPtr& ActiveConnection() const { return m_connection; }

    // Runs the statement and reads every row it gives (bounded) at once. A statement without
    // rows leaves the recordset closed, as ADO does.
    void Open(const CString& source, const ConnectionPtr& connection, int cursorType, int lockType, long options);
    void Close();
    long State() const { return m_open ? adStateOpen : adStateClosed; }
    bool IsEOF() const;
    bool IsBOF() const;
    void MoveFirst();
    void MoveNext();
    long RecordCount() const;
    long FieldCount() const;
    // Raises adErrItemNotFound for an index out of range or a name that is no column.
    Field Item(long index) const;
    Field Item(const CString& name) const;
    void PutSort(const CString& order);
    void CancelUpdate() {}

    // What a Field reads: the column and the current row's cell (adErrNoCurrentRecord off a row).
    const ColumnInfo& Column(int column) const;
    const Cell& CurrentCell(int column) const;

    // For Command and Connection: takes the rows of a run statement, row after row.
    void Fill(const ConnectionPtr& connection, std::vector<ColumnInfo> columns, std::vector<Cell> cells,
              TextStore texts);

private:
    Recordset() = default;
    void RequireOpen() const;

    ConnectionPtr m_connection;
    std::vector<ColumnInfo> m_columns;
    std::vector<Cell> m_cells;
    TextStore m_texts;
    std::size_t m_rows = 0;
    std::size_t m_position = 0;
    bool m_open = false;
    int m_cursorType = adOpenForwardOnly;
    int m_cursorLocation = adUseServer;
};

// A parameter's value as the file stores it: none (NULL), an integer, a real, or UTF-8 text.
using StoredValue = std::variant<std::monostate, std::int64_t, double, CString>;

class Parameter
{
public:
    Parameter(const CString& name, int type, int direction, long size, StoredValue value);
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;

    const CString& Name() const { return m_name; }
    int Type() const { return m_type; }
    int Direction() const { return m_direction; }
    long Size() const { return m_size; }
    const StoredValue& Value() const { return m_value; }
    void PutPrecision(int precision) { m_precision = precision; }
    void PutNumericScale(int scale) { m_scale = scale; }

private:
    CString m_name;
    int m_type;
    int m_direction;
    long m_size;
    StoredValue m_value;
    int m_precision = 0;
    int m_scale = 0;
};
using ParameterPtr = std::shared_ptr<Parameter>;

// A statement whose "@name" markers take the parameters appended, matched by name.
class Command
{
public:
    static std::shared_ptr<Command> Create();

    void PutActiveConnection(const ConnectionPtr& connection) { m_connection = connection; }
    const ConnectionPtr& ActiveConnection() const { return m_connection; }
    void PutCommandText(CString text) { m_text = std::move(text); }
    const CString& CommandText() const { return m_text; }
    void PutCommandType(int type) { m_type = type; }
    int CommandType() const { return m_type; }
    // A text (VT_BSTR) is kept as UTF-8, the form the file stores; a type the file cannot store
    // raises adErrInvalidArgument.
    ParameterPtr CreateParameter(const CString& name, int type, int direction, long size, const VARIANT& value) const;
    // A text parameter, kept as given (UTF-8).
    ParameterPtr CreateParameter(const CString& name, int type, int direction, long size, const CString& text) const;
    void AppendParameter(ParameterPtr parameter);
    const std::vector<ParameterPtr>& Parameters() const { return m_parameters; }
    // Runs the statement with its parameters; the rows (if any) come back as an open recordset.
    RecordsetPtr Execute(VARIANT* recordsAffected, VARIANT* parameters, long options);

private:
    Command() = default;

    ConnectionPtr m_connection;
    CString m_text;
    int m_type = adCmdText;
    std::vector<ParameterPtr> m_parameters;
};
using CommandPtr = std::shared_ptr<Command>;

// The text form of a date (days since 30 December 1899) by strftime codes; the date of a text
// "YYYY-MM-DD[ HH:MM[:SS]]". Both answer false for what is no date.
bool FormatOleDate(DATE date, const char* format, CString& text);
bool ParseDateText(const char* text, DATE& date);
// The text of a value for a connection string: quoted when it holds what would end or split it.
CString QuoteConnectionValue(const CString& value);
// Copies a database file byte for byte while holding the library's shared lock on it, so a
// file that another connection writes is copied as one consistent state; the copy replaces
// target only once complete (platform/atomicfile.h). False, with the reason, when either side
// fails; target is then as it was.
bool CopyDatabaseFile(const std::string& source, const std::string& target, std::string* error = nullptr);

} // namespace ado
