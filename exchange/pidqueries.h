// The stored-query runners of the P&ID database: looking a query up by number, running action
// queries and recordsets, over the shared connection or the proxy server.
#pragma once

#include "exchange/adorecordset.h"
#include "exchange/pidinserts.h"

#include <memory>

constexpr const char* kPidQueryNotFound = "Query not found. Check query table.";

// "SELECT QueryString FROM QueryTable WHERE QueryNumber=%d" with the number.
CString PidQueryLookupStatement(int number);
// 1 when the lookup ran (the last row's text, or the text as it was when no row has the
// number), 0 when it could not run.
int LookupPidQuery(const CString& lookupStatement, CString& queryText);
// The records affected, or -1. With inserts, the text's inserts are bound as parameters.
long ExecutePidActionQuery(const CString& sql);
long ExecutePidActionQuery(const CString& storedText, const PidInserts& inserts);
// Looks the number up and opens its rows (shared connection only); an unopened recordset when
// either fails. The caller owns it.
std::unique_ptr<CADORecordset> OpenPidQueryRecordset(int number, const PidInserts& inserts = {});
// Queries 92, 93 and 90, 94, 91, each looked up and run; a lookup that fails is said once.
void RunPidActionQueriesFirst();
void RunPidActionQueriesSecond();
// Empties a table of the template ("DELETE FROM"); 1 when it ran. Any other name answers 0.
int ClearPidTable(const CString& table);
