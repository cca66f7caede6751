// The P&ID mapping dialog (offscreen) filling its lists, against the same rows read through the
// SQLite library and added to a plain list box, on a generated database of one P&ID equipment
// item with 10,000 lines and 10,000 project equipment items.
//
// Goal/PidMappingDialog/LineListFill: list 1190 filled from stored query 2 through the filter's
// "List All Un-Mapped PID Lines" (lookup, rows, display names, tooltip texts, items), against
// the query's SQL stepped through the library with each line's name added to a CListBox and its
// tooltip text kept. Its `ratio` is the first time over the second (goal: at most 1.5).
//
// Goal/PidMappingDialog/EquipmentClick: a click on the P&ID equipment item, which refills list
// 1190 (its 10,000 lines, query 8) and list 1193 (query 6 gives none, so every project item of
// query 4), against both queries through the library into two plain list boxes. Its `ratio` is
// the first time over the second (goal: at most 1.5).
#include "exchange/piddatabase.h"
#include "exchange/pidqueries.h"
#include "exchange/sppidmappingdlg.h"
#include "platform/controls.h"
#include "platform/dialogservice.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"
#include "tools/make_pid_template/pidgenerator.h"

#include "bench/scratch_folder.h"
#include "bench/scratch_pid_database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace pid_mapping_dialog_bench {

constexpr double kGoal = 1.5;
constexpr int kPlainListId = 5000;

class ScratchDatabase
{
public:
    ScratchDatabase()
    {
        bench_support::WriteScratchPidDatabase(
            Path(), std::string("INSERT INTO PIDEquipment VALUES ('EQ-1', 'DRUM', 'Feed drum', 'Vessel'); "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                                "INSERT INTO PIDLine SELECT 'L-' || i, 'LINE-' || i, 'Line number ' || i, 'EQ-1', "
                                "4.0, 10.0 + i % 7, 'CS150', 0.0 FROM n; ") +
                        bench_support::kTenThousandPlexoEquipment);
    }
    std::string Path() const { return m_folder.Path("pid.accdb"); }

private:
    bench_support::ScratchFolder m_folder;
};

ScratchDatabase& Scratch()
{
    static ScratchDatabase scratch;
    return scratch;
}

template <typename Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CString StoredText(int number)
{
    CString text;
    LookupPidQuery(PidQueryLookupStatement(number), text);
    return text;
}

// Answers every box with its default button: the dialog opens with no project, so its first
// loading finds no database and says so.
class DefaultAnswers : public platform::DialogResponder
{
public:
    int AnswerMessageBox(const platform::MessageBoxRequest& request) override { return request.DefaultResult(); }
    INT_PTR AnswerModal(const platform::ModalRequest&, const std::function<INT_PTR()>&) override { return IDCANCEL; }
};

// The dialog in mode 1, made on its template with no current project, then connected to the
// scratch database; a plain list box beside it serves the baseline.
struct OpenDialog
{
    OpenDialog()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        platform::EnsureGuiApplication();
        resources::RegisterProgramDialogs();
        dialog.SetMode(CSPPIDMappingDLG::kMapPidItems);
        if (!dialog.Create(resources::IDD_PID_MAPPING))
            std::abort();
        DeletePidDatabase();
        if (ConnectPidDatabase(CString(Scratch().Path())) != kPidModeAdo)
            std::abort();
        for (int i = 0; i < 2; ++i)
            if (!plain[i].Create(LBS_NOTIFY | WS_VSCROLL | WS_VISIBLE, CRect(0, 0, 100, 200), &dialog, kPlainListId + i))
                std::abort();
    }
    ~OpenDialog()
    {
        DeletePidDatabase();
        dialog.DestroyWindow();
    }
    void Command(int id, UINT code)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    void ChooseFilter(int entry)
    {
        static_cast<CComboBox*>(dialog.GetDlgItem(CSPPIDMappingDLG::IDC_FILTER))->SetCurSel(entry);
        Command(CSPPIDMappingDLG::IDC_FILTER, CBN_SELCHANGE);
    }

    DefaultAnswers answers;
    platform::ScopedDialogResponder answering{answers};
    CSPPIDMappingDLG dialog;
    CListBox plain[2];
};

// The rows of the SQL (its %1 bound to the text given) into the plain list, tooltips kept.
long FillPlain(sqlite3* db, const CString& sql, const char* insert, CListBox& list)
{
    list.ResetContent();
    std::vector<std::string> tips;
    sqlite3_stmt* statement = nullptr;
    std::string text = sql.str();
    const std::size_t marker = text.find("%1");
    if (marker != std::string::npos)
        text.replace(marker, 2, "?");
    sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr);
    if (insert)
        sqlite3_bind_text(statement, 1, insert, -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const auto* description = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        list.AddString(name ? name : "");
        tips.push_back(std::string("Name:") + (name ? name : "") + "\n" + (description ? description : ""));
    }
    sqlite3_finalize(statement);
    return static_cast<long>(tips.size());
}

void LineListFill(benchmark::State& state)
{
    OpenDialog open;
    const CString query = StoredText(2);
    sqlite3* db = nullptr;
    sqlite3_open_v2(Scratch().Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    double dialog = 0, library = 0;
    for (auto _ : state) {
        dialog += Seconds([&] { open.ChooseFilter(1); });
        library += Seconds([&] { benchmark::DoNotOptimize(FillPlain(db, query, nullptr, open.plain[0])); });
    }
    if (open.dialog.ListOf(CSPPIDMappingDLG::IDC_LEFT_LINES).GetCount() != 10000 || open.plain[0].GetCount() != 10000)
        std::abort();
    sqlite3_close(db);
    state.counters["ratio"] = dialog / library;
    state.counters["goal"] = kGoal;
}
BENCHMARK(LineListFill)->Name("Goal/PidMappingDialog/LineListFill")->Unit(benchmark::kMillisecond)->Iterations(3);

void EquipmentClick(benchmark::State& state)
{
    OpenDialog open;
    const CString lines = StoredText(8);
    const CString equipment = StoredText(4);
    sqlite3* db = nullptr;
    sqlite3_open_v2(Scratch().Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    CListBox& pidEquipment = open.dialog.ListOf(CSPPIDMappingDLG::IDC_LEFT_EQUIPMENT);
    double dialog = 0, library = 0;
    for (auto _ : state) {
        open.ChooseFilter(3);   // a fresh list, so the click selects rather than clears
        pidEquipment.SetCurSel(0);
        dialog += Seconds([&] { open.Command(CSPPIDMappingDLG::IDC_LEFT_EQUIPMENT, LBN_SELCHANGE); });
        library += Seconds([&] {
            benchmark::DoNotOptimize(FillPlain(db, lines, "EQ-1", open.plain[0]));
            benchmark::DoNotOptimize(FillPlain(db, equipment, nullptr, open.plain[1]));
        });
    }
    if (open.dialog.ListOf(CSPPIDMappingDLG::IDC_LEFT_LINES).GetCount() != 10000 ||
        open.dialog.ListOf(CSPPIDMappingDLG::IDC_RIGHT_EQUIPMENT).GetCount() != 10000 ||
        open.plain[0].GetCount() != 10000 || open.plain[1].GetCount() != 10000)
        std::abort();
    sqlite3_close(db);
    state.counters["ratio"] = dialog / library;
    state.counters["goal"] = kGoal;
}
BENCHMARK(EquipmentClick)->Name("Goal/PidMappingDialog/EquipmentClick")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace pid_mapping_dialog_bench
