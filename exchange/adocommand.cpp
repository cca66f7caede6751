// The command class of the database classes.
#include "exchange/adocommand.h"

CADOCommand::CADOCommand(CADODatabase* database, const CString& text, int type)
    : m_command(ado::Command::Create()), m_type(type), m_text(text)
{
    m_command->PutCommandText(text);
    m_command->PutCommandType(type);
    if (database)
        m_command->PutActiveConnection(database->GetActiveConnection());
}

CADOCommand::~CADOCommand() = default;

BOOL CADOCommand::AddParameter(const CString& name, int type, int direction, long size, int value)
{
    VARIANT number;
    number.vt = VT_I4;
    number.lVal = value;
    return Append(name, type, direction, size, number);
}

BOOL CADOCommand::AddParameter(const CString& name, int type, int direction, long size, const CString& value)
{
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringUtf8(value.c_str());
    const BOOL added = Append(name, type, direction, size, text);
    VariantClear(&text);
    return added;
}

BOOL CADOCommand::Append(const CString& name, int type, int direction, long size, const VARIANT& value)
{
    try {
        ado::ParameterPtr parameter = m_command->CreateParameter(name, type, direction, size, value);
        parameter->PutPrecision(0);
        parameter->PutNumericScale(0);
        m_command->AppendParameter(parameter);
        return TRUE;
    } catch (const _com_error& error) {
        m_lastErrorCode = static_cast<DWORD>(error.Error());
        m_lastError = FormatComErrorMessage("CADOCommand", error);
        return FALSE;
    }
}

BOOL CADOCommand::Execute()
{
    try {
        VARIANT affected;
        m_command->Execute(&affected, nullptr, adExecuteNoRecords);
        m_recordsAffected = affected.lVal;
        return TRUE;
    } catch (const _com_error& error) {
        m_lastErrorCode = static_cast<DWORD>(error.Error());
        m_lastError = FormatComErrorMessage("CADOCommand", error);
        return FALSE;
    }
}
