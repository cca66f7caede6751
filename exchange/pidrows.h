// The rows of a stored query read one way on either road to the P&ID database: the shared
// connection or the proxy server. Values come out as text, integers and doubles by the rules of
// the database classes.
#pragma once

#include "exchange/adorecordset.h"
#include "exchange/pidinserts.h"

#include <memory>

class PidRows
{
public:
    PidRows() = default;
    ~PidRows();
    PidRows(const PidRows&) = delete;
    PidRows& operator=(const PidRows&) = delete;

    // Looks the query up and opens its rows with the inserts bound. False when no road is open,
    // the lookup fails, the text is refused or gives no rows.
    bool OpenQuery(int number, const PidInserts& inserts = {});
    // Opens a text (its inserts bound) on the open road.
    bool Open(const CString& text, const PidInserts& inserts = {});
    bool IsEOF();
    void MoveNext();
    long RecordCount();
    long FieldCount();
    // False, output unchanged, when the field is missing or its value does not convert.
    bool GetText(const char* name, CString& text);
    bool GetText(int index, CString& text);
    bool GetInt(const char* name, int& value);
    bool GetDouble(const char* name, double& value);
    bool IsNull(int index);
    int FieldType(int index);
    CString FieldName(int index);

private:
    std::unique_ptr<CADORecordset> m_ado;
    bool m_proxy = false;
};
