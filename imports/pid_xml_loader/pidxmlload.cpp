// The load file into the P&ID tables. The file is parsed from memory with no network, no DTD
// loading and no entity substitution, and refused outright when it declares a document type;
// the schema then fixes its shape (a flat list of rows, so no deep nesting reaches the
// database). The database is reached through the program's data-object layer, which refuses a
// damaged file and one holding triggers or views before anything is written. The six P&ID tables
// are emptied and refilled in one transaction: a failure rolls everything back, and the tables
// the mapping dialog and the export own are never touched.
#include "imports/pid_xml_loader/pidxmlloader.h"

#include "imports/pid_xml_loader/piddatabasefile.h"
#include "imports/pid_xml_loader/pidxmlfile.h"

#include <array>
#include <charconv>
#include <map>
#include <string_view>
#include <vector>

namespace {

// The tables a load replaces, in the order their rows come.
constexpr std::array<const char*, 6> kPidXmlTables = {"PIDEquipment",       "PIDLine",           "PIDPipingConnector",
                                                      "PIDValveFitting",    "PIDInstrumentLoop", "PIDInstrument"};

using pidxml::PidXmlDoc;
using platform::XmlTreeElement;

bool CheckAgainstSchema(const std::string& schemaPath, const PidXmlDoc& document, std::string& reason)
{
    std::string firstError;
    switch (document.CheckAgainstSchema(schemaPath, firstError)) {
    case PidXmlDoc::SchemaCheck::Valid:
        return true;
    case PidXmlDoc::SchemaCheck::SchemaUnreadable:
        reason = "cannot read the schema " + schemaPath;
        return false;
    case PidXmlDoc::SchemaCheck::SchemaMalformed:
        reason = "the schema " + schemaPath + " cannot be read as a schema";
        return false;
    case PidXmlDoc::SchemaCheck::CheckerUnavailable:
        reason = "cannot check against the schema " + schemaPath;
        return false;
    case PidXmlDoc::SchemaCheck::Invalid:
        break;
    }
    reason = "the P&ID data does not match the schema at " + (firstError.empty() ? "line 0" : firstError);
    return false;
}

ado::RequiredSchema PidLoadedTables()
{
    ado::RequiredSchema required;
    for (const char* table : kPidXmlTables)
        required[table] = {};
    return required;
}

class PidLoadDatabase
{
public:
    bool Open(const std::string& path, std::string& reason) { return m_file.Open(path, PidLoadedTables(), reason); }

    bool Run(const std::string& sql, std::string& reason)
    {
        return m_file.Run(sql, {}, "the P&ID database refused \"" + sql + "\"", reason);
    }

    // The declared type of every column of the table; empty when the table is missing.
    std::map<std::string, std::string> Columns(const std::string& table)
    {
        std::map<std::string, std::string> columns;
        ado::RecordsetPtr rows;
        std::string ignored;
        if (!m_file.Run("SELECT * FROM \"" + table + "\" LIMIT 0", {}, table, ignored, &rows) || !rows)
            return columns;
        for (long column = 0; column < rows->FieldCount(); ++column)
            columns[rows->Column(static_cast<int>(column)).name] = rows->Column(static_cast<int>(column)).declaredType;
        return columns;
    }

    bool InsertRow(const XmlTreeElement& row, const std::map<std::string, std::string>& columns, std::string& reason);

    bool Begin(std::string& reason) { return m_file.Begin(reason); }
    bool Commit(std::string& reason) { return m_file.Commit(reason); }
    void Rollback() { m_file.Rollback(); }

private:
    pidxml::PidDatabaseFile m_file;
};

// The attribute's text as its column's type: the schema has checked the numbers, so a text that
// still does not convert is refused rather than stored as text in a number column.
bool TypedValue(const std::string& type, const std::string& text, ado::StoredValue& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (type == "DOUBLE") {
        double number = 0.0;
        const auto [at, error] = std::from_chars(begin, end, number);
        value = number;
        return error == std::errc() && at == end;
    }
    if (type == "INTEGER") {
        long long number = 0;
        const auto [at, error] = std::from_chars(begin, end, number);
        value = static_cast<std::int64_t>(number);
        return error == std::errc() && at == end;
    }
    value = CString(text);
    return true;
}

bool PidLoadDatabase::InsertRow(const XmlTreeElement& row, const std::map<std::string, std::string>& columns,
                                std::string& reason)
{
    const std::string table = row.Name();
    const std::string line = std::to_string(row.Line());
    std::string names;
    std::string places;
    std::vector<ado::StoredValue> values;
    for (const auto& [name, text] : row.Attributes()) {
        const auto column = columns.find(name);
        if (column == columns.end()) {
            reason = "the P&ID database has no column " + table + "." + name + " (line " + line + ")";
            return false;
        }
        ado::StoredValue value;
        if (!TypedValue(column->second, text, value)) {
            reason = "the value \"" + text + "\" does not fit its column in " + table + " (line " + line + ")";
            return false;
        }
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
        places += (places.empty() ? "" : ", ") + pidxml::PidMarker(values.size());
        values.push_back(std::move(value));
    }
    const std::string sql = "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + places + ")";
    return m_file.Run(sql, values, "the P&ID database refused the row of " + table + " at line " + line, reason);
}

bool ReplacePidTables(PidLoadDatabase& database, const PidXmlDoc& document, std::string& reason)
{
    std::map<std::string, std::map<std::string, std::string>> columns;
    for (const char* table : kPidXmlTables) {
        columns[table] = database.Columns(table);
        if (columns[table].empty()) {
            reason = std::string("the P&ID database has no table ") + table;
            return false;
        }
    }
    if (!database.Begin(reason))
        return false;
    for (const char* table : kPidXmlTables) {
        if (!database.Run(std::string("DELETE FROM \"") + table + "\"", reason)) {
            database.Rollback();
            return false;
        }
    }
    for (XmlTreeElement row = document.Root().FirstChildElement(); row; row = row.NextSiblingElement()) {
        const auto table = columns.find(row.Name());
        if (table == columns.end() || !database.InsertRow(row, table->second, reason)) {
            if (table == columns.end())
                reason = "the load file names no P&ID table at line " + std::to_string(row.Line());
            database.Rollback();
            return false;
        }
    }
    return database.Commit(reason);
}

} // namespace

HRESULT LoadPidXml(const CString& xml, const CString& schema, const CString& database, CString* reason)
{
    std::string why;
    PidXmlDoc document;
    if (!pidxml::ReadPlainXml(xml.str(), "the load file", document, why) ||
        !CheckAgainstSchema(schema.str(), document, why))
        return pidxml::Fail(reason, why);
    PidLoadDatabase target;
    if (!target.Open(database.str(), why) || !ReplacePidTables(target, document, why))
        return pidxml::Fail(reason, why);
    return S_OK;
}
