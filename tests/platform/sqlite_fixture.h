// Database files for the data-object tests, made with the SQLite library itself.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <string>

// Runs the statements on a new file at the path; false (with nothing left open) on any failure.
inline bool MakeSqliteFile(const std::string& path, std::initializer_list<const char*> statements)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool made = true;
    for (const char* statement : statements)
        made = made && sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_close(db) == SQLITE_OK && made;
}

// The first column of the statement's rows, joined by '\n'; "!" when it fails.
inline std::string QuerySqliteFile(const std::string& path, const char* statement)
{
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "!";
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, statement, -1, &query, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "!";
    }
    while (sqlite3_step(query) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(query, 0);
        rows += (rows.empty() ? "" : "\n") + std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}
