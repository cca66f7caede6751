// CADODatabase: one connection to a database file, turning the layer's errors into FALSE with
// the error text and code kept in the object.
#pragma once

#include "platform/ado.h"
#include "platform/cstring.h"

class CADODatabase
{
public:
    CADODatabase();
    virtual ~CADODatabase();
    CADODatabase(const CADODatabase&) = delete;
    CADODatabase& operator=(const CADODatabase&) = delete;

    void SetConnectionString(const CString& connection) { m_connectionString = connection; }
    CString GetConnectionString() const { return m_connectionString; }
    // Tables and columns a file must hold to open.
    void RequireSchema(ado::RequiredSchema schema);
    // An open connection answers TRUE at once; an empty string uses the stored one.
    BOOL Open(const CString& connection = "", const CString& user = "", const CString& password = "");
    BOOL IsOpen() const;
    void Close();
    BOOL Execute(const CString& statement);
    long GetRecordsAffected() const { return m_recordsAffected; }
    const ado::ConnectionPtr& GetActiveConnection() const { return m_connection; }

    // One immediate transaction around an action's writes.
    BOOL BeginTransaction();
    BOOL CommitTransaction();
    BOOL RollbackTransaction();

    const CString& GetLastErrorString() const { return m_lastError; }
    const CString& GetErrorDescription() const { return m_errorDescription; }
    DWORD GetLastError() const { return m_lastErrorCode; }

private:
    // Runs the call; a raised error is recorded and answers FALSE.
    template <typename Call>
    BOOL Recorded(Call call);
    void RecordComError(const _com_error& error);

    ado::ConnectionPtr m_connection;
    CString m_connectionString;
    CString m_lastError;
    CString m_errorDescription;
    DWORD m_lastErrorCode = 0;
    long m_recordsAffected = 0;
    long m_connectionTimeout = 0;
};

// The message of a recorded error in the classes' format.
CString FormatComErrorMessage(const char* className, const _com_error& error);
