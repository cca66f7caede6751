// The command class of the database classes.
#include "exchange/adocommand.h"

// Builds one ADO command and runs it on the connection of the given database. The constructor sets
// text, type and connection, the AddParameter overloads append parameters in call order through
// Append, and Execute runs the result. COM errors become FALSE with code and message stored; a
// later success does not clear them, so read them only after a FALSE.
CADOCommand::CADOCommand(CADODatabase* database, CString text, int type)
    : m_command(ado::Command::Create()), m_type(type)
{
    m_command->PutCommandText(std::move(text));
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
    return Append([&] { return m_command->CreateParameter(name, type, direction, size, number); });
}

BOOL CADOCommand::AddParameter(const CString& name, int type, int direction, long size, const CString& value)
{
    return Append([&] { return m_command->CreateParameter(name, type, direction, size, value); });
}

template <typename Create>
BOOL CADOCommand::Append(Create create)
{
    try {
        // Creation runs inside the try block, which is why callers pass a lambda: its errors are
        // caught together with those of appending.
        ado::ParameterPtr parameter = create();
        parameter->PutPrecision(0);
        parameter->PutNumericScale(0);
        m_command->AppendParameter(std::move(parameter));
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
        // No record set is built; only the count comes back. If this throws, m_recordsAffected
        // keeps its earlier value.
        m_command->Execute(&affected, nullptr, adExecuteNoRecords);
        m_recordsAffected = affected.lVal;
        return TRUE;
    } catch (const _com_error& error) {
        m_lastErrorCode = static_cast<DWORD>(error.Error());
        m_lastError = FormatComErrorMessage("CADOCommand", error);
        return FALSE;
    }
}
