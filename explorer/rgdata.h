// The record of one report group in the report-group view: its id (1 to 90 numbered, 91 the
// pipeline group, negative while it has no number), its title and its battery-limit location.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"

class CRGData : public CObject
{
public:
    CRGData() = default;
    CRGData(int id, const CString& name, const CString& batteryLimit)
        : m_id(id), m_name(name), m_batteryLimit(batteryLimit)
    {
    }

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    const CString& GetBatteryLimit() const { return m_batteryLimit; }
    void SetBatteryLimit(const CString& batteryLimit) { m_batteryLimit = batteryLimit; }

private:
    int m_id = 0;
    CString m_name;
    CString m_batteryLimit;
};
