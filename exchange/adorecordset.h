// CADORecordset: one recordset opened on a CADODatabase, read from its first row with IsEOF and
// MoveNext; field values come out as integers, doubles and text. CADOFieldDescriptor is what
// GetFieldInfo fills.
#pragma once

#include "exchange/adodatabase.h"

class CADOCommand;

struct CADOFieldDescriptor
{
    CString m_strName;
    short m_nType = 0;
    long m_lSize = 0;
    long m_lDefinedSize = 0;
    long m_lAttributes = 0;
};

class CADORecordset
{
public:
    enum OpenOption
    {
        openUnknown = 0,
        openQuery = 1,
        openTable = 2,
        openStoredProc = 3,
    };

    explicit CADORecordset(CADODatabase* database);
    virtual ~CADORecordset();
    CADORecordset(const CADORecordset&) = delete;
    CADORecordset& operator=(const CADORecordset&) = delete;

    BOOL Open(const CString& query = "", int option = openUnknown);
    BOOL Open(const ado::ConnectionPtr& connection, const CString& query = "", int option = openUnknown);
    void Close();
    BOOL IsOpen() const;
    BOOL IsEOF() const;
    void MoveFirst();
    void MoveNext();
    // A cursor that reports -1 is walked once and left on its first record.
    long GetRecordCount();
    long GetFieldCount() const;

    BOOL GetFieldValue(const char* name, int& value);
    BOOL GetFieldValue(int index, int& value);
    BOOL GetFieldValue(const char* name, double& value);
    BOOL GetFieldValue(const char* name, CString& value, const CString& dateFormat = "");
    BOOL GetFieldValue(int index, CString& value, const CString& dateFormat = "");
    BOOL IsFieldNull(int index);
    BOOL IsFieldEmpty(int index);
    BOOL GetFieldInfo(int index, CADOFieldDescriptor* info) const;
    BOOL Execute(CADOCommand* command);
    CString GetQuery() const { return m_query; }

    const CString& GetLastErrorString() const { return m_lastError; }
    const CString& GetErrorDescription() const { return m_errorDescription; }
    DWORD GetLastError() const { return m_lastErrorCode; }
    // The layer's recordset, for callers that set its cursor.
    const ado::RecordsetPtr& GetRecordset() const { return m_recordset; }

private:
    template <typename Key, typename Convert>
    BOOL ReadField(const Key& key, Convert convert);
    void RecordComError(const _com_error& error);

    ado::RecordsetPtr m_recordset;
    ado::ConnectionPtr m_connection;
    CString m_query;
    CString m_lastError;
    CString m_errorDescription;
    DWORD m_lastErrorCode = 0;
};
