// A result sheet (".VLS"): cells addressed by column and row from 1, each with a text and a
// label. README.md gives the file format.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace sheetfile {

inline constexpr int kMaxIndex = 32767;   // columns and rows fit 16 bits

struct Cell
{
    std::string text;
    std::string label;
};

class Sheet
{
public:
    // Nothing when a column or row is outside 1..32767.
    bool Set(int column, int row, const std::string& text);
    bool SetLabel(int column, int row, const std::string& label);
    const Cell* Find(int column, int row) const;
    const std::map<std::pair<int, int>, Cell>& Cells() const { return m_cells; }   // keyed (row, column)
    bool Empty() const { return m_cells.empty(); }
    int LastColumn() const;
    int LastRow() const;
    int FirstColumn() const;
    int FirstRow() const;

    std::string Text() const;
    // None when the text is not a whole, undamaged sheet.
    static std::optional<Sheet> Parse(const std::string& text);
    static std::optional<Sheet> Read(const std::string& path);
    bool Write(const std::string& path) const;

private:
    std::map<std::pair<int, int>, Cell> m_cells;
};

} // namespace sheetfile
