// Reading a stored query's rows into memory.
#include "exchange/pidrowtable.h"

#include "exchange/pidqueries.h"
#include "exchange/pidrows.h"
#include "platform/msgbox.h"

#include <cstdlib>

namespace {

// Copies the rows of a stored query into a grid of cells and answers later questions from that
// grid alone. ReadQuery fetches the text by its number, opens it and fills names, types and rows;
// the other methods then find a column by name and read cells by position. Each read clears the
// table first, so a failed one leaves it empty, and row numbers or text references taken from an
// earlier read no longer hold.
const CString kNoText;

} // namespace

PidReadResult PidRowTable::ReadQuery(int number)
{
    m_names.clear();
    m_types.clear();
    m_rows.clear();
    CString text;
    if (!LookupPidQuery(PidQueryLookupStatement(number), text))
        return PidReadResult::LookupFailed;
    PidRows rows;
    if (text.IsEmpty() || !rows.Open(text))
        return PidReadResult::NotOpened;
    const int columns = static_cast<int>(rows.FieldCount());
    for (int column = 0; column < columns; ++column) {
        m_names.push_back(rows.FieldName(column));
        m_types.push_back(rows.FieldType(column));
    }
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<Cell> row(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            Cell& cell = row[static_cast<std::size_t>(column)];
            // A value that does not come out as text is held as null too, with empty text, so Int
            // and Double read it as 0.
            cell.null = rows.IsNull(column) || !rows.GetText(column, cell.text);
            if (cell.null)
                cell.text.Empty();
        }
        m_rows.push_back(std::move(row));
    }
    return PidReadResult::Read;
}

int PidRowTable::Column(const char* name) const
{
    for (std::size_t column = 0; name && column < m_names.size(); ++column)
        if (m_names[column].CompareNoCase(name) == 0)
            return static_cast<int>(column);
    return -1;
}

const CString& PidRowTable::Text(int row, int column) const
{
    // Column's -1 for an unknown name ends here as well. The shared empty text lives as long as
    // the program, so returning a reference to it is valid.
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return kNoText;
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].text;
}

bool PidRowTable::IsNull(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return true;
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].null;
}

int PidRowTable::Int(int row, const char* name) const
{
    return std::atoi(Text(row, name));
}

double PidRowTable::Double(int row, int column) const
{
    return std::atof(Text(row, column));
}

std::unordered_map<std::string, int> PidRowTable::FirstRowByText(const char* name) const
{
    std::unordered_map<std::string, int> first;
    const int column = Column(name);
    // emplace leaves an existing key alone: the texts A, B, A give A row 0 and B row 1. Null cells
    // go under the empty text, and an unknown column gives an empty map.
    for (int row = 0; column >= 0 && row < RowCount(); ++row)
        first.emplace(Text(row, column).str(), row);
    return first;
}

std::unordered_map<std::string, std::vector<int>> PidRowTable::RowsByText(const char* name) const
{
    std::unordered_map<std::string, std::vector<int>> rows;
    const int column = Column(name);
    for (int row = 0; column >= 0 && row < RowCount(); ++row)
        rows[Text(row, column).str()].push_back(row);
    return rows;
}

PidReadResult ReadPidQueryOrSay(int number, PidRowTable& rows)
{
    const PidReadResult result = rows.ReadQuery(number);
    if (result == PidReadResult::LookupFailed)
        AfxMessageBox(kPidQueryNotFound, MB_OK);
    return result;
}
