// CADOCommand: one statement with named input parameters, run through CADORecordset::Execute.
#pragma once

#include "exchange/adodatabase.h"

class CADOCommand
{
public:
    CADOCommand(CADODatabase* database, const CString& text, int type = adCmdText);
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
    BOOL Append(const CString& name, int type, int direction, long size, const VARIANT& value);

    ado::CommandPtr m_command;
    int m_type;
    long m_recordsAffected = 0;
    CString m_text;
    CString m_lastError;
    DWORD m_lastErrorCode = 0;
};
