// Stored queries over either road to the P&ID database. The file decides which SQL runs, so
// every text goes through the data-object layer's checks, and values only ever as parameters.
#include "exchange/pidqueries.h"

#include "exchange/pidbinding.h"
#include "exchange/piddatabase.h"
#include "exchange/pidtemplate.h"
#include "platform/msgbox.h"

#include <cstdio>

namespace {

// Finds SQL texts by number in QueryTable and runs them over the shared ADO connection or, when
// that is not open, over the proxy. LookupPidQuery fetches a text, and BindPidInserts turns it
// into a bound statement or gives a reason for refusing it, which is printed here. A statement
// without parameters is run directly, one with parameters as a command. Failures come back as
// return values: 0 from a lookup, -1 from an action query, an unopened recordset from
// OpenPidQueryRecordset.
void ReportRefusedText(const CString& reason)
{
    std::fprintf(stderr, "P&ID database: a stored query was not run: %s.\n", reason.c_str());
}

// Runs a bound statement on the shared connection; the records affected or -1. Rows, when the
// statement gives them, go to rows.
long RunBoundOverAdo(const PidBoundStatement& bound, CADORecordset* rows)
{
    CADOCommand command(PidDatabase.get(), bound.sql, adCmdText);
    if (!AddBoundParameters(command, bound))
        return -1;
    // With rows wanted, success is 0 and not a count; whether there is anything to read shows in
    // the recordset itself.
    if (rows)
        return rows->Execute(&command) ? 0 : -1;
    return command.Execute() ? command.GetRecordsAffected() : -1;
}

// Each step runs only when the one before it succeeded. A statement that ran but whose count
// cannot be read answers -1 as well, so -1 does not prove that nothing changed.
long RunBoundOverProxy(const PidBoundStatement& bound)
{
    IPidDbProxy& proxy = *PidDbProxy;
    HRESULT result = StartProxyCommand(proxy, bound);
    if (SUCCEEDED(result))
        result = proxy.ExecuteCommand();
    LONG affected = -1;
    if (SUCCEEDED(result) && SUCCEEDED(proxy.GetCommandRecordsAffected(&affected)))
        return affected;
    return -1;
}

int LookupOverAdo(const CString& lookupStatement, CString& queryText)
{
    CADORecordset rows(PidDatabase.get());
    if (!rows.Open(lookupStatement))
        return 0;
    while (!rows.IsEOF()) {
        rows.GetFieldValue(0, queryText);
        rows.MoveNext();
    }
    return 1;
}

int LookupOverProxy(const CString& lookupStatement, CString& queryText)
{
    IPidDbProxy& proxy = *PidDbProxy;
    // Only S_OK counts as opened; another success code such as S_FALSE is taken as a failure.
    if (proxy.OpenRecordset(lookupStatement) != S_OK)
        return 0;
    short atEnd = 0;
    while (SUCCEEDED(proxy.IsEOF(&atEnd)) && !atEnd) {
        // Read into a text of its own, so a field that cannot be read leaves the text of an
        // earlier row in place.
        CString text;
        if (SUCCEEDED(proxy.GetFieldText(0, text)))
            queryText = text;
        // Giving up here keeps the loop from reading the same row forever when the proxy cannot
        // move on.
        if (FAILED(proxy.MoveNext()))
            return 0;
    }
    return 1;
}

// Only a failed lookup is shown to the user. The result of the run is dropped, so a failing query
// does not hold up the ones after it.
void LookupAndRun(int number)
{
    CString text;
    if (!LookupPidQuery(PidQueryLookupStatement(number), text)) {
        AfxMessageBox(kPidQueryNotFound, MB_OK);
        return;
    }
    ExecutePidActionQuery(text);
}

} // namespace

CString PidQueryLookupStatement(int number)
{
    CString statement;
    // The number is formatted with %d, so nothing but an integer can enter this SQL and it needs
    // no parameter.
    statement.Format("SELECT QueryString FROM QueryTable WHERE QueryNumber=%d", number);
    return statement;
}

int LookupPidQuery(const CString& lookupStatement, CString& queryText)
{
    // A COM error thrown on the way is printed and becomes 0, so callers need no handler of their
    // own.
    try {
        if (PidAdoOpen())
            return LookupOverAdo(lookupStatement, queryText);
        if (PidProxyOpen())
            return LookupOverProxy(lookupStatement, queryText);
    } catch (const _com_error& error) {
        std::fprintf(stderr, "P&ID database: the query lookup failed: %s\n", error.ErrorMessage().c_str());
    }
    return 0;
}

long ExecutePidActionQuery(const CString& sql)
{
    // Even without inserts the text passes through BindPidInserts and can be refused there.
    return ExecutePidActionQuery(sql, PidInserts());
}

long ExecutePidActionQuery(const CString& storedText, const PidInserts& inserts)
{
    PidBoundStatement bound;
    CString reason;
    // A refused text answers -1 before either connection is used.
    if (!BindPidInserts(storedText, inserts, bound, reason)) {
        ReportRefusedText(reason);
        return -1;
    }
    if (PidAdoOpen()) {
        if (bound.parameters.empty())
            return PidDatabase->Execute(bound.sql) ? PidDatabase->GetRecordsAffected() : -1;
        return RunBoundOverAdo(bound, nullptr);
    }
    if (PidProxyOpen()) {
        if (!bound.parameters.empty())
            return RunBoundOverProxy(bound);
        LONG affected = -1;
        if (PidDbProxy->ExecuteSql(bound.sql) == S_OK && SUCCEEDED(PidDbProxy->GetRecordsAffected(&affected)))
            return affected;
    }
    return -1;
}

std::unique_ptr<CADORecordset> OpenPidQueryRecordset(int number, const PidInserts& inserts)
{
    auto rows = std::make_unique<CADORecordset>(PidDatabase.get());
    CString text;
    // The shared connection is tested first: with only the proxy open no lookup is made, although
    // LookupPidQuery could do one. The pointer returned is never null, so callers have to test
    // whether the recordset is open.
    if (!PidAdoOpen() || !LookupPidQuery(PidQueryLookupStatement(number), text))
        return rows;
    PidBoundStatement bound;
    CString reason;
    if (!BindPidInserts(text, inserts, bound, reason)) {
        ReportRefusedText(reason);
        return rows;
    }
    if (bound.parameters.empty())
        rows->Open(bound.sql);
    else
        RunBoundOverAdo(bound, rows.get());
    return rows;
}

void RunPidActionQueriesFirst()
{
    for (int number : {92, 93})
        LookupAndRun(number);
}

void RunPidActionQueriesSecond()
{
    // The list is the running order, not the numeric one. The project update renumbers the mapped
    // lines between the first group and this one.
    for (int number : {90, 94, 91})
        LookupAndRun(number);
}

int ClearPidTable(const CString& table)
{
    CString spelling;
    // A table name cannot be bound as a parameter. It has to be a table of the template, and the
    // statement uses the spelling handed back here instead of the caller's text.
    if (!IsPidTemplateTable(table, &spelling))
        return 0;
    const CString statement = "DELETE FROM " + spelling;
    if (PidAdoOpen()) {
        CADORecordset rows(PidDatabase.get());
        return rows.Open(statement) ? 1 : 0;
    }
    if (PidProxyOpen())
        return PidDbProxy->OpenRecordset(statement) == S_OK ? 1 : 0;
    return 0;
}
