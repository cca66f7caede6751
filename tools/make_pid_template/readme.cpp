// data/pid/README.md, written from the same tables as the template, so the description and the
// file never disagree.
#include "tools/make_pid_template/pidgenerator.h"

#include "exchange/pidtemplate.h"
#include "platform/atomicfile.h"

#include <map>
#include <sstream>

namespace pidgen {

namespace {

constexpr const char* kIntroduction = R"(# The P&ID database

Every project scenario that exchanges data with a P&ID design tool keeps its P&ID database
`pid.accdb` in its folder: an SQLite file (whatever its name says), opened through the program's
data-object layer (`platform/README-ado.md`). `data/pid.accdb` is the empty template that the
program copies into a project that has none; `data/pid/sample/pid.accdb` is the template filled
with a small plant drawn for the sample project (`data/sample_projects/Sample`) and that project's
equipment and streams as the export writes them. Both files, and this description, are written
by `tools/make_pid_template` from `exchange/pidtemplate_tables.cpp` and
`exchange/pidtemplate_queries.cpp`; do not edit them by hand.

A file opens as a P&ID database only when it holds every table and column below and no trigger,
view or virtual table. The program never creates a table; it reads and writes the tables through
the stored queries of `QueryTable`, its own two INSERT statements (the export), `DELETE FROM` on a
template table (`ClearPidTable`) and the mapping dialog's StreamFacet UPDATE.

## Tables

The declared types are those of `platform/README-ado.md`.
)";

constexpr const char* kQueriesIntroduction = R"(
## Stored queries

Each row of `QueryTable` is one statement, fetched by its number. A text runs only as one SELECT,
INSERT, UPDATE or DELETE on the file's own tables. Its inserts (`%1`, `%1!s!`, `%2!d!`) are bound
as parameters `@p1`, `@p2` when it runs: `s` a text, `d` an integer. An insert inside a quoted
literal refuses the text.

Rules the queries keep: 10 affects no record when either item is already mapped; 109 affects
exactly one record for a new line tag between two lines that are not connected yet, and none
otherwise; 130 gives a row when the line tag is used; 65 gives "NewCount", which 66 leaves as one
more than the highest line number of the equipment item (its sizing lines and its renumbered
mapped lines).
)";

constexpr const char* kExportDescription = R"(
## The export file and its load

Import PID Drawing reads a P&ID drawing exported as XML (`data/pid/sample/SPPID.xml` is the
sample plant's). The file has no document type declaration; its root `PIDExport` (attribute
`version`, "1") holds, in any order:

- `Equipment`: `UID`, `Tag`, `Description`, `Class`.
- `PipingLine`: `UID`, `Tag`, `Description`, `Equipment` (the UID of the item it leaves or enters),
  `NominalDiameter`, `Length`, `Spec`, `Insulation` (decimal numbers for the three sizes), with
  children `Connector` (`UID`, `EndUID`, `EndType`, `Equipment`) and `ValveFitting` (`UID`, `Type`).
- `Loop`: `UID`, `Identifier`, `Sequence` (a whole number), with children `Instrument` (`UID`,
  `Variable`, `Modifier`, `Connector`, `Line`).

`data/XSLTFile.xslt` turns the export into the load file: root `PidTables`, one element per row
named after its table (PIDEquipment, PIDLine, PIDPipingConnector, PIDValveFitting,
PIDInstrumentLoop, PIDInstrument, in that order), one attribute per column; a connector's and a
fitting's `LineUID` is its line's, an instrument's `LoopUID` its loop's. `data/pid.xsd` checks the
load file: every column present, texts within their declared sizes, numbers as numbers. The load
empties those six tables and fills them from the file in one transaction; every other table (the
mappings, the project's mirror) keeps its rows, and a failed load leaves the file unchanged.
Either file is refused unread above 32 MiB and when it declares a document type.
)";

std::string ColumnList(const char* columns)
{
    std::string list;
    std::stringstream stream(columns);
    for (std::string column; std::getline(stream, column, ',');) {
        const std::size_t start = column.find_first_not_of(' ');
        list += (list.empty() ? "" : ", ") + std::string("`") + column.substr(start) + "`";
    }
    return list;
}

} // namespace

bool WritePidReadme(const std::string& path, std::string* error)
{
    std::ostringstream text;
    text << kIntroduction;
    for (const PidTemplateTable& table : PidTemplateTables()) {
        text << "\n### " << table.name << "\n\n" << table.role << ".\n\n";
        std::stringstream columns(table.columns);
        for (std::string column; std::getline(columns, column, ',');) {
            const std::size_t start = column.find_first_not_of(' ');
            if (column.find('(') != std::string::npos && column.find(')') == std::string::npos) {
                std::string rest;
                std::getline(columns, rest, ',');
                column += "," + rest;
            }
            text << "- `" << column.substr(start) << "`\n";
        }
    }
    text << "\n## Indexes\n\n";
    for (const PidTemplateIndex& index : PidTemplateIndexes())
        text << "- `" << index.name << "` on " << index.table << " (" << index.columns << "): " << index.role << ".\n";
    text << kQueriesIntroduction << "\n| number | kind | inserts | result columns, in order |\n|---|---|---|---|\n";
    for (const PidStoredQuery& query : PidStoredQueries())
        text << "| " << query.number << " | " << (query.kind == PidQueryKind::Rows ? "rows" : "action") << " | "
             << (*query.inserts ? query.inserts : "none") << " | " << (*query.columns ? ColumnList(query.columns) : "")
             << " |\n";
    text << "\nThe texts:\n\n";
    for (const PidStoredQuery& query : PidStoredQueries())
        text << "- " << query.number << ": `" << query.text << "`\n";
    text << kExportDescription;
    if (!platform::WriteFileAtomically(path, text.str())) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace pidgen
