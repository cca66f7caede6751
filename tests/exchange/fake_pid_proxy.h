// A proxy server of the tests' own: it serves the same database file through the data-object
// layer, so each runner can be tried on the proxy road too. It counts the statements it ran.
#pragma once

#include "exchange/adoconvert.h"
#include "exchange/pidtemplate.h"
#include "imports/pid_db_proxy/piddbproxy.h"
#include "imports/pid_xml_loader/pidxmlloader.h"
#include "platform/ado.h"

#include <functional>

// Carries out the proxy interface in the test's own process, on a data-object connection of its
// own. The connection string has to be set before OpenDatabase; after that, rows come either from
// OpenRecordset or from a command built by StartCommand, given its parameters and run by
// ExecuteCommand. Both roads put their result in the same recordset, which the field readers and
// the moves then work on. Data-object errors leave as HRESULTs, because callers of the interface
// expect codes and not exceptions. The two public counters let a test see that work really went
// through the proxy.
class FakePidProxy : public IPidDbProxy
{
public:
    // Raised before the statement runs, so a failing one counts too. It covers plain statements,
    // opened recordsets and commands alike.
    int statementsRun = 0;
    int xmlCallsMade = 0;

    HRESULT SetConnectionString(const CString& connection) override
    {
        m_connectionString = connection;
        return S_OK;
    }
    HRESULT OpenDatabase() override
    {
        return Guard([&] {
            // The schema requirement is set before Open so that it is in place when the file is
            // opened.
            m_connection->RequireSchema(PidTemplateSchema());
            m_connection->Open(m_connectionString, "", "", 0);
        });
    }
    HRESULT ExecuteSql(const CString& sql) override
    {
        return Guard([&] {
            ++statementsRun;
            VARIANT affected;
            m_connection->Execute(sql, &affected, adExecuteNoRecords);
            // Not reached when Execute throws, so a failed statement leaves the count of the one
            // before it.
            m_affected = affected.lVal;
        });
    }
    HRESULT GetRecordsAffected(LONG* count) override { return *count = m_affected, S_OK; }
    HRESULT OpenRecordset(const CString& sql) override
    {
        return Guard([&] {
            ++statementsRun;
            // A new recordset replaces the old one before the query is tried, so after a failure
            // the earlier rows are gone as well.
            m_rows = ado::Recordset::Create();
            m_rows->Open(sql, m_connection, adOpenStatic, adLockOptimistic, adCmdUnknown);
        });
    }
    // Needs StartCommand first, since m_command is empty until then. Its count is kept apart from
    // that of ExecuteSql, and its result replaces the current rows.
    HRESULT ExecuteCommand() override
    {
        return Guard([&] {
            ++statementsRun;
            VARIANT affected;
            m_rows = m_command->Execute(&affected, nullptr, 0);
            m_commandAffected = affected.lVal;
        });
    }
    HRESULT GetRecordCount(LONG* count) override { return Guard([&] { *count = m_rows->RecordCount(); }); }
    // True is -1 here, the convention of COM's VARIANT_BOOL.
    HRESULT IsEOF(short* atEnd) override { return Guard([&] { *atEnd = m_rows->IsEOF() ? -1 : 0; }); }
    HRESULT GetFieldText(LONG index, CString& text) override
    {
        return Read(index, [&](const VARIANT& value) { return VariantToText(value, "", text); });
    }
    // The value goes through a local int, the type VariantToInt is given to fill. If the field
    // cannot be found, the local is still 0 and the caller's value becomes 0 beside the error
    // code; GetFieldDouble leaves it as it was in that case.
    HRESULT GetFieldLong(const CString& name, LONG* value) override
    {
        int read = 0;
        const HRESULT result = Read(name, [&](const VARIANT& field) { return VariantToInt(field, read); });
        *value = read;
        return result;
    }
    HRESULT GetFieldTextByName(const CString& name, CString& text) override
    {
        return Read(name, [&](const VARIANT& value) { return VariantToText(value, "", text); });
    }
    HRESULT GetFieldDouble(const CString& name, double* value) override
    {
        return Read(name, [&](const VARIANT& field) { return VariantToDouble(field, *value); });
    }
    HRESULT GetFieldCount(LONG* count) override { return Guard([&] { *count = m_rows->FieldCount(); }); }
    HRESULT IsFieldNull(LONG index, short* isNull) override
    {
        // The lambda's result is the constant true after the comma, so a field that is found never
        // ends in a type mismatch.
        return Read(index, [&](const VARIANT& value) { return *isNull = value.vt == VT_NULL ? -1 : 0, true; });
    }
    // The field is looked up before the index is stored, so a bad index fails and keeps the
    // earlier selection. Only the number is kept: type and name are looked up again in whatever
    // rows are current.
    HRESULT SelectField(LONG index) override { return Guard([&] { m_rows->Item(index), m_field = index; }); }
    HRESULT GetFieldType(LONG* type) override { return Guard([&] { *type = m_rows->Item(m_field).Type(); }); }
    HRESULT GetFieldName(CString& name) override { return Guard([&] { name = m_rows->Item(m_field).Name(); }); }
    HRESULT MoveNext() override { return Guard([&] { m_rows->MoveNext(); }); }
    HRESULT MoveFirst() override { return Guard([&] { m_rows->MoveFirst(); }); }
    HRESULT StartCommand(const CString& sql, LONG type) override
    {
        // A new command each time, so no parameters carry over from the last one.
        m_command = ado::Command::Create();
        m_command->PutActiveConnection(m_connection);
        m_command->PutCommandText(sql);
        m_command->PutCommandType(type);
        return S_OK;
    }
    HRESULT AddLongParameter(const CString& name, LONG type, LONG direction, LONG size, LONG value) override
    {
        VARIANT number;
        // The value is passed as a 32-bit integer whatever type the caller declares for the
        // parameter.
        number.vt = VT_I4;
        number.lVal = value;
        return Guard([&] { m_command->AppendParameter(m_command->CreateParameter(name, type, direction, size, number)); });
    }
    HRESULT AddTextParameter(const CString& name, LONG type, LONG direction, LONG size, const CString& value) override
    {
        VARIANT text;
        text.vt = VT_BSTR;
        text.bstrVal = SysAllocStringUtf8(value.c_str());
        const HRESULT result =
            Guard([&] { m_command->AppendParameter(m_command->CreateParameter(name, type, direction, size, text)); });
        // This function owns the string allocated above. Guard has turned a data-object error into
        // a code by now, so the string is freed on that path too.
        VariantClear(&text);
        return result;
    }
    HRESULT GetCommandRecordsAffected(LONG* count) override { return *count = m_commandAffected, S_OK; }
    // The XML component's three operations, done here as the server would do them in its process.
    HRESULT PreparePidMapping(const CString& project, const CString& scenario, const CString& sizing,
                              const CString& database) override
    {
        ++xmlCallsMade;
        // The leading :: picks the free function; without it the method would call itself without
        // end.
        return ::PreparePidMapping(project, scenario, sizing, database);
    }
    HRESULT TransformPidXml(const CString& source, const CString& stylesheet, const CString& output) override
    {
        ++xmlCallsMade;
        return ::TransformPidXml(source, stylesheet, output);
    }
    HRESULT LoadPidXml(const CString& xml, const CString& schema, const CString& database) override
    {
        ++xmlCallsMade;
        return ::LoadPidXml(xml, schema, database);
    }

private:
    // Only _com_error becomes a result code; another kind of exception passes through to the
    // caller.
    HRESULT Guard(const std::function<void()>& call)
    {
        try {
            call();
            return S_OK;
        } catch (const _com_error& error) {
            return error.Error();
        }
    }
    // The key is a column index or a column name. A failed lookup returns its own error code; a
    // field that was found but that the converter refuses gives DISP_E_TYPEMISMATCH.
    template <typename Key>
    HRESULT Read(const Key& key, const std::function<bool(const VARIANT&)>& convert)
    {
        bool converted = false;
        const HRESULT result = Guard([&] {
            VARIANT value;
            m_rows->Item(key).GetValue(value);
            converted = convert(value);
            VariantClear(&value);
        });
        return FAILED(result) ? result : converted ? S_OK : DISP_E_TYPEMISMATCH;
    }

    CString m_connectionString;
    ado::ConnectionPtr m_connection = ado::Connection::Create();
    // Created along with the proxy, so a reader called before any query meets an unopened
    // recordset and not an empty pointer.
    ado::RecordsetPtr m_rows = ado::Recordset::Create();
    ado::CommandPtr m_command;
    LONG m_affected = 0;
    LONG m_commandAffected = 0;
    long m_field = 0;
};
