// A database file written through the SQLite library: statements and rows of plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace pidgen {

struct Value
{
    enum Kind { Null, Integer, Real, String } kind = Null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;

    static Value Number(std::int64_t value) { return {Integer, value, 0.0, {}}; }
    static Value Decimal(double value) { return {Real, 0, value, {}}; }
    static Value Text(std::string value) { return {String, 0, 0.0, std::move(value)}; }
    static Value None() { return {}; }
};

class SqliteFile
{
public:
    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool Create(const std::string& path, std::string* error);
    bool Run(const std::string& sql, std::string* error);
    // One row into the table, the values in the table's column order.
    bool Insert(const std::string& table, const std::vector<Value>& values, std::string* error);
    bool Close(std::string* error);

private:
    sqlite3* m_db = nullptr;
};

} // namespace pidgen
