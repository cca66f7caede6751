// Recordsets with a static client cursor: every row is read when the recordset opens, so the
// count, the end test and the moves work on rows held in memory.
#include "platform/src/ado_internal.h"

namespace ado {

namespace {

// Doubles each quote inside the name, so that it stays one identifier: a"b becomes "a""b".
std::string QuotedTableName(const std::string& table)
{
    std::string quoted = "\"";
    for (char ch : table) {
        quoted += ch;
        if (ch == '"')
            quoted += '"';
    }
    return quoted + '"';
}

} // namespace

RecordsetPtr Recordset::Create()
{
    // One allocation for the recordset and its count: a command makes one at every run.
    struct Made : Recordset
    {
    };
    return std::make_shared<Made>();
}

void Recordset::Open(const CString& source, const ConnectionPtr& connection, int cursorType, int, long options)
{
    if (m_open)
        throw _com_error(adErrObjectOpen, "ADO", "The recordset is already open.");
    // Close keeps m_connection, so a recordset can be opened again without naming the connection.
    const ConnectionPtr& through = connection ? connection : m_connection;
    if (!through || through->State() != adStateOpen)
        throw _com_error(adErrInvalidConnection, "ADO", "The recordset has no open connection.");
    m_cursorType = cursorType;
    const std::string sql = options == adCmdTable ? "SELECT * FROM " + QuotedTableName(source.str()) : source.str();
    StatementResult result = RunStatement(*through, sql, nullptr);
    m_connection = through;
    // A statement without result columns leaves the recordset closed, and calls such as IsEOF then
    // raise adErrObjectClosed.
    if (result.givesRows)
        Fill(through, std::move(result.columns), std::move(result.cells), std::move(result.texts));
}

void Recordset::Fill(const ConnectionPtr& connection, std::vector<ColumnInfo> columns, std::vector<Cell> cells,
                     TextStore texts)
{
    m_connection = connection;
    m_columns = std::move(columns);
    m_cells = std::move(cells);
    // The cells point into the blocks of this store, so both must be kept and dropped together.
    m_texts = std::move(texts);
    // Cells lie row after row: 12 cells in 3 columns make 4 rows. The test avoids a division by
    // zero when there are no columns.
    m_rows = m_columns.empty() ? 0 : m_cells.size() / m_columns.size();
    m_position = 0;
    m_open = true;
}

void Recordset::Close()
{
    if (!m_open)
        throw _com_error(adErrObjectClosed, "ADO", "The recordset is closed.");
    m_open = false;
    m_columns.clear();
    m_cells.clear();
    m_texts = TextStore();
    m_rows = 0;
    m_position = 0;
}

void Recordset::RequireOpen() const
{
    if (!m_open)
        throw _com_error(adErrObjectClosed, "ADO", "The recordset is closed.");
}

bool Recordset::IsEOF() const
{
    RequireOpen();
    // The position runs from 0 to m_rows, and m_rows itself means past the end. An empty recordset
    // is there from the start.
    return m_position >= m_rows;
}

bool Recordset::IsBOF() const
{
    RequireOpen();
    // No move goes before the first row, so only an empty recordset is at its beginning mark.
    return m_rows == 0;
}

void Recordset::MoveFirst()
{
    RequireOpen();
    m_position = 0;
}

void Recordset::MoveNext()
{
    RequireOpen();
    // With 3 rows the third call reaches position 3, where IsEOF is true, and a fourth call
    // raises.
    if (m_position >= m_rows)
        throw _com_error(adErrNoCurrentRecord, "ADO", "The recordset is past its last record.");
    ++m_position;
}

long Recordset::RecordCount() const
{
    RequireOpen();
    // Other cursor types answer -1, ADO's sign for an unknown count, although the rows are in
    // memory.
    if (m_cursorType != adOpenStatic && m_cursorType != adOpenKeyset)
        return -1;
    return static_cast<long>(m_rows);
}

long Recordset::FieldCount() const
{
    RequireOpen();
    return static_cast<long>(m_columns.size());
}

// The field remembers a column, not a value. It reads the current row at each call, so one field
// can serve a whole loop of MoveNext.
Field Recordset::Item(long index) const
{
    RequireOpen();
    if (index < 0 || index >= static_cast<long>(m_columns.size()))
        throw _com_error(adErrItemNotFound, "ADO", "No field has that index.");
    return Field(this, static_cast<int>(index));
}

Field Recordset::Item(const CString& name) const
{
    RequireOpen();
    // Names are compared without case and the first match wins. When a join gives two columns the
    // same name, the later one is reachable only by index.
    for (std::size_t column = 0; column < m_columns.size(); ++column)
        if (CString(m_columns[column].name).CompareNoCase(name) == 0)
            return Field(this, static_cast<int>(column));
    throw _com_error(adErrItemNotFound, "ADO", ("No field is named " + name.str() + ".").c_str());
}

void Recordset::PutSort(const CString& order)
{
    // An empty order asks for nothing and is accepted.
    if (!order.IsEmpty())
        throw _com_error(E_NOTIMPL, "ADO", "Recordsets are not sorted after they open.");
}

const ColumnInfo& Recordset::Column(int column) const
{
    // Does no range check of its own: the number must come from Item, which tested it against the
    // open recordset.
    return m_columns[static_cast<std::size_t>(column)];
}

const Cell& Recordset::CurrentCell(int column) const
{
    RequireOpen();
    if (m_position >= m_rows)
        throw _com_error(adErrNoCurrentRecord, "ADO", "The recordset has no current record.");
    // Row 2 of a recordset with 5 columns starts at cell 10, so its column 3 is cell 13.
    return m_cells[m_position * m_columns.size() + static_cast<std::size_t>(column)];
}

CString Field::Name() const
{
    return CString(m_owner->Column(m_column).name);
}

DataTypeEnum Field::Type() const
{
    return m_owner->Column(m_column).type;
}

long Field::DefinedSize() const
{
    return m_owner->Column(m_column).definedSize;
}

long Field::ActualSize() const
{
    const Cell& cell = m_owner->CurrentCell(m_column);
    switch (cell.storage) {
    case Cell::Null:
        return 0;
    case Cell::Integer:
    case Cell::Real:
        return 8;
    default:
        // Counts bytes, not characters: a text of one "é" gives 2 in UTF-8.
        return static_cast<long>(cell.Bytes().size());
    }
}

long Field::Attributes() const
{
    return 0;
}

bool Field::IsNull() const
{
    return m_owner->CurrentCell(m_column).storage == Cell::Null;
}

void Field::GetValue(VARIANT& value) const
{
    // The declared type of the column takes part in the conversion, so the same stored value can
    // give different variants in different columns.
    CellToVariant(m_owner->Column(m_column), m_owner->CurrentCell(m_column), value);
}

bool Field::GetText(CString& text) const
{
    const Cell& cell = m_owner->CurrentCell(m_column);
    if (cell.storage != Cell::Text)
        return false;
    const DataTypeEnum type = m_owner->Column(m_column).type;
    // Texts in such columns need the conversion of GetValue. On false the caller's text is
    // unchanged and the caller must fall back to that method.
    if (type == adDate || type == adNumeric || type == adCurrency)
        return false;
    text.str().assign(cell.Bytes());  // into the caller's buffer: no new text for each field read
    return true;
}

} // namespace ado
