// The P&ID database through the database classes against the SQLite library itself, on a
// generated database of 10,000 project equipment rows and 40,000 P&ID lines.
//
// Goal/PidDatabase/StoredQueryRead: the rows of the stored queries 2 (every un-mapped P&ID line)
// and 26 (every project equipment item) read field by field as text through CADORecordset,
// against the same SQL through sqlite3_prepare_v2, sqlite3_step and sqlite3_column_text, each
// text kept in a string. Its `ratio` is the first time over the second (goal: at most 1.5).
//
// Goal/PidDatabase/EquipmentInsert: 10,000 InsertPlexoEquipmentRow in the export's transaction,
// against one INSERT prepared once through the library, bound and stepped 10,000 times in one
// transaction. Its `ratio` is the first time over the second (goal: at most 1.5).
#include "exchange/adorecordset.h"
#include "exchange/pidexport.h"
#include "exchange/piddatabase.h"
#include "exchange/pidqueries.h"
#include "tools/make_pid_template/pidgenerator.h"

#include "bench/scratch_pid_database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pid_database_bench {

// Rows that each side inserts per iteration of EquipmentInsert. The SQL generating the database
// spells out its own counts and does not follow this constant.
constexpr int kEquipment = 10000;
constexpr int kLines = 40000;
// Reported beside each ratio as a counter; nothing in these benchmarks stops when the ratio
// exceeds it.
constexpr double kGoal = 1.5;

// Owns a temporary folder with the generated database in it, and removes both when destroyed.
class ScratchDatabase
{
public:
    ScratchDatabase()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-pid-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        bench_support::WriteScratchPidDatabase(
            Path(), std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                                "INSERT INTO PIDLine SELECT 'L-' || i, 'LINE-' || i, 'Line number ' || i, 'EQ-' || "
                                "(i % 10000), 4.0, 10.0 + i % 7, 'CS150', 0.0 FROM n; ") +
                        bench_support::kTenThousandPlexoEquipment);
    }
    ~ScratchDatabase()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    std::string Path() const { return (m_root / "pid.accdb").string(); }

private:
    std::filesystem::path m_root;
};

// One database serves both benchmarks and is generated on first use, which Connect brings about
// outside the timed spans. What EquipmentInsert writes stays in it for whatever runs later.
ScratchDatabase& Scratch()
{
    static ScratchDatabase scratch;
    return scratch;
}

// Goes from number to SQL in two steps: the number gives a lookup statement, and running that
// gives the query's text. StoredQueryRead calls it after Connect and before any timing.
CString StoredText(int number)
{
    CString text;
    LookupPidQuery(PidQueryLookupStatement(number), text);
    return text;
}

// Returns the summed length of all the texts, which gives the caller a result that depends on
// every field read. A failed open aborts, since otherwise it would pass for a very fast read.
long ReadThroughClasses(const CString& sql)
{
    long kept = 0;
    CADORecordset rows(PidDatabase.get());
    if (!rows.Open(sql))
        std::abort();
    const long fields = rows.GetFieldCount();
    // One string is reused for every field, as on the library side, so neither side makes a new
    // string object per value.
    CString text;
    while (!rows.IsEOF()) {
        for (int index = 0; index < fields; ++index) {
            rows.GetFieldValue(index, text);
            kept += text.GetLength();
        }
        rows.MoveNext();
    }
    return kept;
}

long ReadThroughLibrary(sqlite3* db, const CString& sql)
{
    long kept = 0;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    const int fields = sqlite3_column_count(statement);
    std::string text;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int index = 0; index < fields; ++index) {
            // The text is fetched before its byte count, because the conversion to text can change
            // the count. The pointer lasts only until the next step, hence the copy; a NULL column
            // gives a null pointer and becomes an empty string.
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            text.assign(value ? value : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
            kept += static_cast<long>(text.size());
        }
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(statement);
    return kept;
}

template <typename Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Drops any earlier connection first, so each caller starts with a fresh one, and aborts unless
// the database opens in the mode these benchmarks measure.
void Connect()
{
    DeletePidDatabase();
    if (ConnectPidDatabase(CString(Scratch().Path())) != kPidModeAdo)
        std::abort();
}

void StoredQueryRead(benchmark::State& state)
{
    Connect();
    const CString queries[] = {StoredText(2), StoredText(26)};
    sqlite3* db = nullptr;
    // A second, read-only connection to the same file, open beside the one the classes use.
    sqlite3_open_v2(Scratch().Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Both sums run over the same iterations and queries, so their quotient needs no averaging.
    // The sides alternate query by query, which lets a slow spell of the machine fall on both.
    double classes = 0, library = 0;
    for (auto _ : state) {
        for (const CString& sql : queries) {
            classes += Seconds([&] { benchmark::DoNotOptimize(ReadThroughClasses(sql)); });
            library += Seconds([&] { benchmark::DoNotOptimize(ReadThroughLibrary(db, sql)); });
        }
    }
    sqlite3_close(db);
    DeletePidDatabase();
    state.counters["ratio"] = classes / library;
    state.counters["goal"] = kGoal;
}
// The time the library reports for an iteration covers both sides together; the ratio counter is
// the figure that compares them.
BENCHMARK(StoredQueryRead)->Name("Goal/PidDatabase/StoredQueryRead")->Unit(benchmark::kMillisecond)->Iterations(3);

// Both sides build their rows here inside the timed span, so they carry the same cost. The
// trailing blanks are part of the values: Row(7) has the object name "DVT CYLINDER  ITEM 7", its
// symbol and item type followed by the item number.
PlexoEquipmentRow Row(int i)
{
    PlexoEquipmentRow row;
    row.index = i;
    row.referenceNumber = i;
    row.description = "Item " + std::to_string(i);
    row.userTag = "TAG-" + std::to_string(i);
    row.appTypeSymbol = "DVT ";
    row.itemType = "CYLINDER  ";
    row.objectName = "DVT CYLINDER  ITEM " + std::to_string(i);
    row.units = "I-P";
    return row;
}

void InsertThroughLibrary(sqlite3* db)
{
    // IMMEDIATE takes the write lock at once rather than at the first change. The delete sits in
    // the same transaction as the inserts, as the clearing does on the class side.
    sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM PlexoEquipment", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO PlexoEquipment VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &statement, nullptr);
    for (int i = 0; i < kEquipment; ++i) {
        const PlexoEquipmentRow row = Row(i);
        sqlite3_bind_int(statement, 1, row.index);
        sqlite3_bind_int(statement, 2, row.referenceNumber);
        // Seven texts fill parameters 3 to 9, after the two integers. The units value appears
        // twice because the last two columns both take it.
        const CString* texts[] = {&row.description, &row.userTag,  &row.appTypeSymbol, &row.itemType,
                                  &row.objectName,  &row.units,    &row.units};
        // SQLITE_TRANSIENT makes SQLite take its own copy of each text, so the binding does not
        // depend on how long row lives.
        for (int t = 0; t < 7; ++t)
            sqlite3_bind_text(statement, 3 + t, texts[t]->c_str(), texts[t]->GetLength(), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        // A stepped statement must be reset before new values can be bound to it for the next row.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Each iteration empties and refills the same table twice, once per side. The class connection is
// closed before the library opens its own, so neither waits on the other's lock.
void EquipmentInsert(benchmark::State& state)
{
    double classes = 0, library = 0;
    for (auto _ : state) {
        Connect();
        classes += Seconds([] {
            if (!PidDatabase->BeginTransaction() || !ClearPidTable("PlexoEquipment"))
                std::abort();
            for (int i = 0; i < kEquipment; ++i)
                if (!InsertPlexoEquipmentRow(Row(i)))
                    std::abort();
            // Checks that the transaction has really ended, so that the time measured includes a
            // finished commit.
            if (!PidDatabase->CommitTransaction() || PidDatabase->GetActiveConnection()->InTransaction())
                std::abort();
        });
        DeletePidDatabase();
        sqlite3* db = nullptr;
        sqlite3_open(Scratch().Path().c_str(), &db);
        // Has the library's commit wait until the data is synced to disk. It is set before the
        // timing starts and applies to this connection only.
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        library += Seconds([&] { InsertThroughLibrary(db); });
        sqlite3_close(db);
    }
    state.counters["ratio"] = classes / library;
    state.counters["goal"] = kGoal;
}
BENCHMARK(EquipmentInsert)->Name("Goal/PidDatabase/EquipmentInsert")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace pid_database_bench
