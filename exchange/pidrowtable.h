// The rows of one stored query read once into memory, column by column as text, so a pass can
// look rows up by key instead of running the query again for every record it places.
#pragma once

#include "platform/cstring.h"

#include <string>
#include <unordered_map>
#include <vector>

enum class PidReadResult
{
    Read,           // the rows are in memory (possibly none)
    LookupFailed,   // the query table could not be asked
    NotOpened,      // the text is missing or does not run
};

class PidRowTable
{
public:
    // Looks the query up and reads all its rows; the text found is kept for the caller.
    PidReadResult ReadQuery(int number);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return static_cast<int>(m_names.size()); }
    const CString& ColumnName(int column) const { return m_names[static_cast<std::size_t>(column)]; }
    int ColumnType(int column) const { return m_types[static_cast<std::size_t>(column)]; }
    // The column of a name, -1 when the query gives none.
    int Column(const char* name) const;

    // A value as text; empty for a null value or an unknown column.
    const CString& Text(int row, int column) const;
    const CString& Text(int row, const char* name) const { return Text(row, Column(name)); }
    bool IsNull(int row, int column) const;
    // The leading decimal number of the text (0 when it is none), as the database classes read it.
    int Int(int row, const char* name) const;
    double Double(int row, int column) const;
    double Double(int row, const char* name) const { return Double(row, Column(name)); }

    // The first row in row order for each distinct text of a column.
    std::unordered_map<std::string, int> FirstRowByText(const char* name) const;
    // Every row for each distinct text of a column, in row order.
    std::unordered_map<std::string, std::vector<int>> RowsByText(const char* name) const;

private:
    struct Cell
    {
        CString text;
        bool null = true;
    };
    std::vector<CString> m_names;
    std::vector<int> m_types;
    std::vector<std::vector<Cell>> m_rows;
};

// Reads a query and says a failed lookup with the exchange's message; the result as read.
PidReadResult ReadPidQueryOrSay(int number, PidRowTable& rows);
