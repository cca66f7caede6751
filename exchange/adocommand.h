// CADOCommand: one statement with named input parameters, run through CADORecordset::Execute.
#pragma once

#include "exchange/adodatabase.h"

class CADOCommand
{
public:
    CADOCommand(CADODatabase* database, CString text, int type = adCmdText);
    virtual ~CADOCommand();
    CADOCommand(const CADOCommand&) = delete;
    CADOCommand& operator=(const CADOCommand&) = delete;

    BOOL AddParameter(const CString& name, int type, int direction, long size, int value);
    BOOL AddParameter(const CString& name, int type, int direction, long size, const CString& value);
    // Runs the statement and keeps the count of records it changed.
    BOOL Execute();
    int GetType() const { return m_type; }
    long GetRecordsAffected() const { return m_recordsAffected; }
    const ado::CommandPtr& GetCommand() const { return m_command; }

    const CString& GetLastErrorString() const { return m_lastError; }
    DWORD GetLastError() const { return m_lastErrorCode; }

private:
    // Appends the parameter that create() makes; false, with the reason kept, when it fails.
    template <typename Create>
    BOOL Append(Create create);

    ado::CommandPtr m_command;
    int m_type;
    long m_recordsAffected = 0;
    CString m_lastError;
    DWORD m_lastErrorCode = 0;
};
