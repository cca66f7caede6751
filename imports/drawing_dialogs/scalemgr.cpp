/*
 * Fills and reads one scale record by row number. The setters and getters go through Row, which
 * turns an index out of range into null, so the bounds are checked in one place and a bad row
 * becomes a no-op or a 0 answer.
 */
#include "imports/drawing_dialogs/scalemgr.h"

#include <cstring>

void CScaleMgr::SetDlgTitle(const char* title)
{
    m_record.title = title && *title ? std::string(title).substr(0, kScaleTitleLength) : kDefaultScaleTitle;
}

SScaleRow* CScaleMgr::Row(int row)
{
    return row >= 0 && row < kScaleRowCount ? &m_record.rows[row] : nullptr;
}

const SScaleRow* CScaleMgr::Row(int row) const
{
    return row >= 0 && row < kScaleRowCount ? &m_record.rows[row] : nullptr;
}

void CScaleMgr::SetValue(int row, double value)
{
    if (SScaleRow* r = Row(row))
        r->value = value;
}

void CScaleMgr::SetUnits(int row, const char* units)
{
    if (SScaleRow* r = Row(row))
        r->units = units ? units : "";
}

void CScaleMgr::AddTailListItem(int row, const char* units)
{
    if (SScaleRow* r = Row(row); r && units)
        r->offered.emplace_back(units);
}

int CScaleMgr::GetValue(int row, double& value) const
{
    const SScaleRow* r = Row(row);
    if (!r)
        return 0;
    value = r->value;
    return 1;
}

int CScaleMgr::GetUnits(int row, char* buffer, int capacity) const
{
    const SScaleRow* r = Row(row);
    // The size must stay below capacity to leave room for the null: "feet" fits a capacity of 5,
    // while 4 answers 0 and leaves the buffer untouched.
    if (!r || !buffer || capacity <= 0 || r->units.size() >= static_cast<std::size_t>(capacity))
        return 0;
    std::memcpy(buffer, r->units.c_str(), r->units.size() + 1);
    return 1;
}
