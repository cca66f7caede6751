// The template of the P&ID database: its tables, and the stored queries of "QueryTable" with
// what each must give. The template file, the checks at connect and data/pid/README.md all
// follow from these tables.
#pragma once

#include "platform/ado.h"
#include "platform/cstring.h"

#include <vector>

struct PidTemplateTable
{
    const char* name;
    // The CREATE TABLE statement's column part, in the declared types of the data-object layer.
    const char* columns;
    // What the table holds, for the README.
    const char* role;
};

// An index of the template, kept so the stored queries stay fast on large drawings.
struct PidTemplateIndex
{
    const char* name;
    const char* table;
    const char* columns;
    // Which queries it serves, for the README.
    const char* role;
};

enum class PidQueryKind
{
    Rows,    // a SELECT
    Action,  // changes the file, gives no rows
};

struct PidStoredQuery
{
    int number;
    PidQueryKind kind;
    // The inserts it takes, in order: 's' text, 'd' integer.
    const char* inserts;
    // The result columns, in order, separated by commas (rows only).
    const char* columns;
    const char* text;
};

const std::vector<PidTemplateTable>& PidTemplateTables();
const std::vector<PidTemplateIndex>& PidTemplateIndexes();
const std::vector<PidStoredQuery>& PidStoredQueries();
// The tables and columns a file must hold to be opened as a P&ID database.
ado::RequiredSchema PidTemplateSchema();
// Whether the name is a table of the template (compared without case); its spelling there.
bool IsPidTemplateTable(const CString& name, CString* spelling = nullptr);
