// The plot plan's units scale record: a title and two rows (0 the real-world reference, 1 the
// display reference), each a value, a unit name and the unit names offered, and the manager
// through which callers fill the record and take it back. The dialog over it is
// InvokeScaleModalDlg (scaledlg.h).
#pragma once

#include <string>
#include <vector>

constexpr int kScaleRealWorldRow = 0;
constexpr int kScaleDisplayRow = 1;
constexpr int kScaleRowCount = 2;
// The longest title kept.
constexpr int kScaleTitleLength = 255;
constexpr const char* kDefaultScaleTitle = "Units Scale";

struct SScaleRow
{
    double value = 0.0;
    std::string units;
    std::vector<std::string> offered;
};

struct SScaleStruct
{
    std::string title = kDefaultScaleTitle;
    SScaleRow rows[kScaleRowCount];
};

class CScaleMgr
{
public:
    // Null or empty keeps "Units Scale"; a longer title is cut to kScaleTitleLength characters.
    void SetDlgTitle(const char* title);
    // A row outside 0 and 1 is ignored, and reads leave their outputs alone.
    void SetValue(int row, double value);
    void SetUnits(int row, const char* units);
    void AddTailListItem(int row, const char* units);
    int GetValue(int row, double& value) const;
    // Copies the unit name when it fits with its null in capacity; 0 otherwise.
    int GetUnits(int row, char* buffer, int capacity) const;

    void GetScaleStruct(SScaleStruct& record) const { record = m_record; }
    void SetScaleStruct(const SScaleStruct& record) { m_record = record; }

private:
    SScaleRow* Row(int row);
    const SScaleRow* Row(int row) const;

    SScaleStruct m_record;
};
