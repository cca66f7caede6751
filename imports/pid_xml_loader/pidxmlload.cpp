// The load file into the P&ID tables. The file is parsed from memory with no network, no DTD
// loading and no entity substitution, and refused outright when it declares a document type;
// the schema then fixes its shape (a flat list of rows, so no deep nesting reaches the
// database). The six P&ID tables are emptied and refilled in one transaction: a failure rolls
// everything back, and the tables the mapping dialog and the export own are never touched.
#include "imports/pid_xml_loader/pidxmlloader.h"

#include "imports/pid_xml_loader/pidxmlfile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <sqlite3.h>

#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The tables a load replaces, in the order their rows come.
constexpr std::array<const char*, 6> kPidXmlTables = {"PIDEquipment",       "PIDLine",           "PIDPipingConnector",
                                                      "PIDValveFitting",    "PIDInstrumentLoop", "PIDInstrument"};

struct PidSchemaParserFree
{
    void operator()(xmlSchemaParserCtxtPtr context) const { xmlSchemaFreeParserCtxt(context); }
};
struct PidSchemaFree
{
    void operator()(xmlSchemaPtr schema) const { xmlSchemaFree(schema); }
};
struct PidSchemaValidFree
{
    void operator()(xmlSchemaValidCtxtPtr context) const { xmlSchemaFreeValidCtxt(context); }
};
struct PidStatementFree
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using pidxml::PidXmlDoc;
using PidStatement = std::unique_ptr<sqlite3_stmt, PidStatementFree>;

void PidXmlSilent(void*, const char*, ...) {}

// The first error the schema check reports, with its line.
void KeepFirstSchemaError(void* context, const xmlError* error)
{
    auto* first = static_cast<std::string*>(context);
    if (!first->empty() || !error)
        return;
    std::string message = error->message ? error->message : "invalid";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    *first = "line " + std::to_string(error->line) + ": " + message;
}

// Wrapper with the signature older libxml2 releases declare (a non-const error).
void KeepFirstSchemaErrorMutable(void* context, xmlError* error) { KeepFirstSchemaError(context, error); }

bool CheckAgainstSchema(const std::string& schemaPath, xmlDocPtr document, std::string& reason)
{
    std::unique_ptr<xmlSchemaParserCtxt, PidSchemaParserFree> parser(xmlSchemaNewParserCtxt(schemaPath.c_str()));
    if (!parser) {
        reason = "cannot read the schema " + schemaPath;
        return false;
    }
    xmlSchemaSetParserErrors(parser.get(), PidXmlSilent, PidXmlSilent, nullptr);
    std::unique_ptr<xmlSchema, PidSchemaFree> schema(xmlSchemaParse(parser.get()));
    if (!schema) {
        reason = "the schema " + schemaPath + " cannot be read as a schema";
        return false;
    }
    std::unique_ptr<xmlSchemaValidCtxt, PidSchemaValidFree> validator(xmlSchemaNewValidCtxt(schema.get()));
    if (!validator) {
        reason = "cannot check against the schema " + schemaPath;
        return false;
    }
    std::string firstError;
    xmlSchemaSetValidStructuredErrors(validator.get(), KeepFirstSchemaErrorMutable, &firstError);
    if (xmlSchemaValidateDoc(validator.get(), document) != 0) {
        reason = "the P&ID data does not match the schema at " + (firstError.empty() ? "line 0" : firstError);
        return false;
    }
    return true;
}

class PidLoadDatabase
{
public:
    bool Open(const std::string& path, std::string& reason) { return pidxml::OpenExistingPidDatabase(path, m_db, reason); }

    bool Run(const std::string& sql, std::string& reason)
    {
        if (sqlite3_exec(m_db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return Failed("the P&ID database refused \"" + sql + "\"", reason);
        return true;
    }

    // The declared type of every column of the table; empty when the table is missing.
    std::map<std::string, std::string> Columns(const std::string& table)
    {
        std::map<std::string, std::string> columns;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &raw, nullptr) !=
            SQLITE_OK)
            return columns;
        PidStatement statement(raw);
        while (sqlite3_step(raw) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            columns[name ? name : ""] = type ? type : "";
        }
        return columns;
    }

    bool InsertRow(xmlNodePtr row, const std::map<std::string, std::string>& columns, std::string& reason);

    void Rollback() { sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    bool Failed(const std::string& what, std::string& reason)
    {
        reason = pidxml::PidSqliteFailure(m_db.get(), what);
        return false;
    }

    pidxml::PidSqlite m_db;
};

std::string AttributeText(xmlAttrPtr attribute)
{
    xmlChar* value = xmlNodeListGetString(attribute->doc, attribute->children, 1);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// Binds the attribute's text as its column's type: the schema has checked the numbers, so a
// text that still does not convert is refused rather than stored as text in a number column.
bool BindTyped(sqlite3_stmt* statement, int index, const std::string& type, const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (type == "DOUBLE") {
        double value = 0.0;
        const auto [at, error] = std::from_chars(begin, end, value);
        return error == std::errc() && at == end && sqlite3_bind_double(statement, index, value) == SQLITE_OK;
    }
    if (type == "INTEGER") {
        long long value = 0;
        const auto [at, error] = std::from_chars(begin, end, value);
        return error == std::errc() && at == end && sqlite3_bind_int64(statement, index, value) == SQLITE_OK;
    }
    return sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool PidLoadDatabase::InsertRow(xmlNodePtr row, const std::map<std::string, std::string>& columns,
                                std::string& reason)
{
    const std::string table = reinterpret_cast<const char*>(row->name);
    std::string names;
    std::string places;
    std::vector<std::pair<std::string, std::string>> values;
    for (xmlAttrPtr attribute = row->properties; attribute; attribute = attribute->next) {
        const std::string name = reinterpret_cast<const char*>(attribute->name);
        const auto column = columns.find(name);
        if (column == columns.end()) {
            reason = "the P&ID database has no column " + table + "." + name + " (line " +
                     std::to_string(xmlGetLineNo(row)) + ")";
            return false;
        }
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
        places += places.empty() ? "?" : ", ?";
        values.emplace_back(column->second, AttributeText(attribute));
    }
    const std::string sql = "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + places + ")";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        return Failed("the P&ID database refused a row of " + table, reason);
    PidStatement statement(raw);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!BindTyped(raw, static_cast<int>(i + 1), values[i].first, values[i].second)) {
            reason = "the value \"" + values[i].second + "\" does not fit its column in " + table + " (line " +
                     std::to_string(xmlGetLineNo(row)) + ")";
            return false;
        }
    }
    if (sqlite3_step(raw) != SQLITE_DONE)
        return Failed("the P&ID database refused the row of " + table + " at line " +
                          std::to_string(xmlGetLineNo(row)),
                      reason);
    return true;
}

bool ReplacePidTables(PidLoadDatabase& database, xmlDocPtr document, std::string& reason)
{
    std::map<std::string, std::map<std::string, std::string>> columns;
    for (const char* table : kPidXmlTables) {
        columns[table] = database.Columns(table);
        if (columns[table].empty()) {
            reason = std::string("the P&ID database has no table ") + table;
            return false;
        }
    }
    if (!database.Run("BEGIN IMMEDIATE", reason))
        return false;
    for (const char* table : kPidXmlTables) {
        if (!database.Run(std::string("DELETE FROM \"") + table + "\"", reason)) {
            database.Rollback();
            return false;
        }
    }
    for (xmlNodePtr row = xmlDocGetRootElement(document)->children; row; row = row->next) {
        if (row->type != XML_ELEMENT_NODE)
            continue;
        const auto table = columns.find(reinterpret_cast<const char*>(row->name));
        if (table == columns.end() || !database.InsertRow(row, table->second, reason)) {
            if (table == columns.end())
                reason = "the load file names no P&ID table at line " + std::to_string(xmlGetLineNo(row));
            database.Rollback();
            return false;
        }
    }
    if (!database.Run("COMMIT", reason)) {
        database.Rollback();
        return false;
    }
    return true;
}

} // namespace

HRESULT LoadPidXml(const CString& xml, const CString& schema, const CString& database, CString* reason)
{
    xmlSetGenericErrorFunc(nullptr, PidXmlSilent);
    std::string why;
    PidXmlDoc document;
    if (!pidxml::ReadPlainXml(xml.str(), "the load file", document, why) ||
        !CheckAgainstSchema(schema.str(), document.get(), why))
        return pidxml::Fail(reason, why);
    PidLoadDatabase target;
    if (!target.Open(database.str(), why) || !ReplacePidTables(target, document.get(), why))
        return pidxml::Fail(reason, why);
    return S_OK;
}
