/*
 * Wraps one database connection so that callers get a bool and a reason text instead of a
 * _com_error; other exceptions pass through. Open comes first, then Run executes statements,
 * either on their own or between Begin and Commit, with Rollback after a failure. SQL text and
 * values meet through PidMarker: callers write its markers into the statement, and Run names its
 * parameters with the same function.
 */
#include "imports/pid_xml_loader/piddatabasefile.h"

#include <memory>
#include <variant>

namespace pidxml {

namespace {

// The provider the program's connection strings name.
constexpr const char* kPidProvider = "Velmar.SQLite";

std::string Described(const std::string& what, const _com_error& error)
{
    const std::string why = error.Description() ? std::string(error.Description()) : error.ErrorMessage().str();
    return what + ": " + why;
}

DataTypeEnum TypeOf(const ado::StoredValue& value)
{
    // Tests the alternatives one by one; a value holding none of these three is passed as adEmpty.
    if (std::holds_alternative<std::int64_t>(value))
        return adBigInt;
    if (std::holds_alternative<double>(value))
        return adDouble;
    if (std::holds_alternative<CString>(value))
        return adVarWChar;
    return adEmpty;
}

} // namespace

std::string PidMarker(std::size_t index)
{
    // Index 0 gives "@v1", index 1 gives "@v2".
    return "@v" + std::to_string(index + 1);
}

bool PidDatabaseFile::Open(const std::string& path, ado::RequiredSchema required, std::string& reason)
{
    // The path is quoted because a bare semicolon in it would end the value and start another
    // keyword.
    const CString connection = CString("Provider=") + kPidProvider +
                               ";Data Source=" + ado::QuoteConnectionValue(CString(path)) +
                               ";Persist Security Info=False";
    try {
        // Set before Open, so that the requirement is already in place when the file is opened.
        m_connection->RequireSchema(std::move(required));
        m_connection->Open(connection, "", "", 0);
        return true;
    } catch (const _com_error& error) {
        reason = Described("the P&ID database " + path + " cannot be used", error);
        return false;
    }
}

bool PidDatabaseFile::Run(const std::string& sql, const std::vector<ado::StoredValue>& values,
                          const std::string& what, std::string& reason, ado::RecordsetPtr* rows)
{
    try {
        const ado::CommandPtr command = ado::Command::Create();
        command->PutActiveConnection(m_connection);
        command->PutCommandText(CString(sql));
        // Parameter names go without the marker's "@": the first value is named "v1" for "@v1".
        // The order of the values decides which marker each one gets.
        for (std::size_t i = 0; i < values.size(); ++i)
            command->AppendParameter(std::make_shared<ado::Parameter>(CString(PidMarker(i).substr(1)),
                                                                      TypeOf(values[i]), adParamInput, 0,
                                                                      values[i]));
        // Without a place for rows, adExecuteNoRecords says that no result set is wanted. When the
        // call throws, the caller's `rows` keeps its old content.
        ado::RecordsetPtr given = command->Execute(nullptr, nullptr, rows ? 0 : adExecuteNoRecords);
        if (rows)
            *rows = std::move(given);
        return true;
    } catch (const _com_error& error) {
        reason = Described(what, error);
        return false;
    }
}

bool PidDatabaseFile::Begin(std::string& reason)
{
    try {
        m_connection->BeginTrans();
        return true;
    } catch (const _com_error& error) {
        reason = Described("the P&ID database cannot be written", error);
        return false;
    }
}

bool PidDatabaseFile::Commit(std::string& reason)
{
    try {
        m_connection->CommitTrans();
        return true;
    } catch (const _com_error& error) {
        reason = Described("the P&ID database could not keep the changes", error);
        return false;
    }
}

void PidDatabaseFile::Rollback()
{
    try {
        // Makes the call harmless after a failed Begin, when there is nothing to undo.
        if (m_connection->InTransaction())
            m_connection->RollbackTrans();
    } catch (const _com_error&) {
        // The layer already undid what it could; the caller reports the first failure.
    }
}

} // namespace pidxml
