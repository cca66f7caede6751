// The connection class of the database classes.
#include "exchange/adodatabase.h"

// Wraps one ADO connection and reports its COM errors as FALSE. Opening, executing and the
// transaction calls pass their work as a lambda to Recorded, which catches the error and stores
// its code and texts; CADOCommand shares the message format. Stored errors outlast later
// successes, so they mean something only right after a FALSE.
CString FormatComErrorMessage(const char* className, const _com_error& error)
{
    CString message;
    message.Format("%s Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n", className,
                   static_cast<unsigned long>(static_cast<DWORD>(error.Error())), error.ErrorMessage().c_str(),
                   error.Source() ? error.Source() : "(null)", error.Description() ? error.Description() : "(null)");
    return message;
}

CADODatabase::CADODatabase() : m_connection(ado::Connection::Create()) {}

CADODatabase::~CADODatabase()
{
    Close();
}

void CADODatabase::RequireSchema(ado::RequiredSchema schema)
{
    m_connection->RequireSchema(std::move(schema));
}

BOOL CADODatabase::Open(const CString& connection, const CString& user, const CString& password)
{
    // An open connection is kept even if another string is passed; call Close first to change
    // databases.
    if (IsOpen())
        return TRUE;
    if (!connection.IsEmpty())
        m_connectionString = connection;
    return Recorded([&] {
        // Zero leaves the connection's own timeout in place.
        if (m_connectionTimeout != 0)
            m_connection->PutConnectionTimeout(m_connectionTimeout);
        m_connection->Open(m_connectionString, user, password, 0);
    });
}

BOOL CADODatabase::IsOpen() const
{
    return m_connection && m_connection->State() != adStateClosed;
}

void CADODatabase::Close()
{
    // The test makes a repeated Close harmless, including the one from the destructor.
    if (IsOpen())
        m_connection->Close();
}

BOOL CADODatabase::Execute(const CString& statement)
{
    // Reset first, so a failed statement reports 0 records and not the count of the one before.
    m_recordsAffected = 0;
    return Recorded([&] {
        VARIANT affected;
        m_connection->PutCursorLocation(adUseClient);
        m_connection->Execute(statement, &affected, adExecuteNoRecords);
        m_recordsAffected = affected.lVal;
    });
}

// Catches only _com_error; other exceptions pass through to the caller.
template <typename Call>
BOOL CADODatabase::Recorded(Call call)
{
    try {
        call();
        return TRUE;
    } catch (const _com_error& error) {
        RecordComError(error);
        return FALSE;
    }
}

BOOL CADODatabase::BeginTransaction()
{
    return Recorded([this] { m_connection->BeginTrans(); });
}

BOOL CADODatabase::CommitTransaction()
{
    return Recorded([this] { m_connection->CommitTrans(); });
}

BOOL CADODatabase::RollbackTransaction()
{
    return Recorded([this] { m_connection->RollbackTrans(); });
}

void CADODatabase::RecordComError(const _com_error& error)
{
    m_lastErrorCode = static_cast<DWORD>(error.Error());
    // The description may be null and is then stored as empty text. It is kept apart from
    // m_lastError, which begins with the stored connection string.
    m_errorDescription = error.Description() ? error.Description() : "";
    m_lastError = "Connection String = " + m_connectionString + "\n" + FormatComErrorMessage("CADODataBase", error);
}
