// The workbook reader against the bare libraries: a sheet of 50,000 rows by 20 columns (numbers,
// and texts from the shared strings) read whole by the reader, against libzip and the libxml2
// text reader streaming the same parts and counting the cells, in the same run.
//
// Goal/XlsxReaderSheet's `ratio` is the reader's time over the streaming count's; the goal is at
// most 1.5.
#include "platform/xlsxreader.h"

#include "scratch_folder.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace xlsx_reader_bench {

constexpr int kRows = 50000;
constexpr int kColumns = 20;
constexpr int kTextColumns = 5;   // the first columns hold shared strings, the rest numbers
constexpr int kDistinctTexts = 100;
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";
constexpr const char* kSharedStringsPart = "xl/sharedStrings.xml";

// Works in base 26 without a zero digit, which is why 1 is subtracted before both the remainder
// and the division. For 28, 27 % 26 = 1 gives "B" and 27 / 26 = 1 leaves 1, which puts "A" in
// front: "AB". 26 gives "Z" alone. Zero or less gives an empty string.
std::string ColumnLetters(int column)
{
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

// Text cells (t="s") hold an index into the shared strings, not the text itself; the remainder
// keeps it below kDistinctTexts, so each index has its entry. Row 1 column 1 gives (20 + 1) % 100
// = 21, and row 5 column 1 gives 101 % 100 = 1. Row 1 column 6, the first number, is 1.5 + 1.5,
// written as 3.000000.
std::string SheetXml()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int row = 1; row <= kRows; ++row) {
        const std::string number = std::to_string(row);
        xml += "<row r=\"" + number + "\">";
        for (int column = 1; column <= kColumns; ++column) {
            xml += "<c r=\"" + ColumnLetters(column) + number + "\"";
            if (column <= kTextColumns)
                xml += " t=\"s\"><v>" + std::to_string((row * kColumns + column) % kDistinctTexts) + "</v></c>";
            else
                xml += "><v>" + std::to_string(row * 1.5 + column * 0.25) + "</v></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// An entry is addressed by its position counted from zero, so the entry holding "Equipment item
// 21" is the one a cell with the value 21 shows.
std::string SharedStringsXml()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (int i = 0; i < kDistinctTexts; ++i)
        xml += "<si><t>Equipment item " + std::to_string(i) + "</t></si>";
    return xml + "</sst>";
}

bool AddPart(zip_t* archive, const char* name, const std::string& bytes)
{
    // libzip reads the buffer only when the archive is closed, after the caller's string may be
    // gone, so it gets a copy of its own. The last argument of zip_source_buffer makes libzip
    // release that copy with free, so it has to come from malloc.
    char* copy = static_cast<char*>(std::malloc(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    return source && zip_file_add(archive, name, source, 0) >= 0;
}

bool WriteWorkbook(const std::string& path)
{
    const std::string relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // The parts form a chain that a reader follows by relationship: the package points to the
    // workbook, whose sheet "Data" names rId1, which leads to the sheet. Targets in the workbook's
    // relationships are relative to xl/, so they must stay in step with kSheetPart and
    // kSharedStringsPart. The first part that fails stops the chain.
    const bool added =
        AddPart(archive, "_rels/.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"" + relNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>") &&
        AddPart(archive, "xl/workbook.xml",
                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + relNs +
                    "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>") &&
        AddPart(archive, "xl/_rels/workbook.xml.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"" + relNs + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                "<Relationship Id=\"rId2\" Type=\"" + relNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                "</Relationships>") &&
        AddPart(archive, kSharedStringsPart, SharedStringsXml()) && AddPart(archive, kSheetPart, SheetXml());
    if (!added) {
        zip_discard(archive);
        return false;
    }
    // The parts are compressed and written here, so an error in writing the file shows only in
    // this result.
    return zip_close(archive) == 0;
}

// ---------------------------------------------------------------------------------------------
// The baseline: stream a part through the text reader and count its elements of one name.

int ReadZipBytes(void* context, char* buffer, int length)
{
    // Both libraries agree on the result: the bytes read, 0 at the end, negative on an error.
    return static_cast<int>(zip_fread(static_cast<zip_file_t*>(context), buffer, static_cast<zip_uint64_t>(length)));
}

// Gives -1 when the part cannot be opened. A parse error ends the loop just as the end of the
// document does, leaving the count reached so far.
long CountElements(zip_t* archive, const char* part, const char* name)
{
    zip_file_t* file = zip_fopen(archive, part, 0);
    if (!file)
        return -1;
    xmlTextReaderPtr reader = xmlReaderForIO(&ReadZipBytes, nullptr, file, nullptr, nullptr, XML_PARSE_NONET);
    long count = 0;
    // The end of an element is a node of another type, so an element counts once; the local name
    // leaves out any namespace prefix.
    while (reader && xmlTextReaderRead(reader) == 1)
        if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT &&
            std::strcmp(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader)), name) == 0)
            ++count;
    // The reader goes before the file it draws from. It was given no close callback, so the file
    // is closed here.
    if (reader)
        xmlFreeTextReader(reader);
    zip_fclose(file);
    return count;
}

long StreamAndCount(const std::string& path)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return -1;
    // The strings are streamed for the time they take; their count only tells whether the part
    // could be opened.
    const long strings = CountElements(archive, kSharedStringsPart, "si");
    const long cells = CountElements(archive, kSheetPart, "c");
    zip_discard(archive);
    return strings < 0 ? -1 : cells;
}

// ---------------------------------------------------------------------------------------------

long ReadWhole(const std::string& path)
{
    std::string error;
    const std::unique_ptr<platform::XlsxWorkbook> workbook = platform::XlsxWorkbook::Open(path, &error);
    const std::optional<platform::XlsxSheet> sheet = workbook ? workbook->ReadSheet("Data", &error) : std::nullopt;
    if (!sheet)
        return -1;
    // The total lets the caller check that both sides saw the same cells; the -1 of a failed read
    // can never match it.
    long cells = 0;
    for (const platform::XlsxRow& row : sheet->Rows())
        cells += static_cast<long>(row.cells.size());
    return cells;
}

using Clock = std::chrono::steady_clock;

template <class READ>
double TimeSide(READ read, long& cells)
{
    // The workbook and sheet that ReadWhole builds are destroyed before it returns, so their
    // release is part of the measured time.
    const auto start = Clock::now();
    cells = read();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Goal_XlsxReaderSheet(benchmark::State& state)
{
    bench_support::ScratchFolder folder;
    const std::string path = folder.Path("sheet.xlsx");
    if (!WriteWorkbook(path)) {
        state.SkipWithError("the workbook cannot be written");
        return;
    }
    double readerSeconds = 0;
    double streamSeconds = 0;
    for (auto _ : state) {
        long readerCells = 0;
        long streamedCells = 0;
        const double reader = TimeSide([&] { return ReadWhole(path); }, readerCells);
        streamSeconds += TimeSide([&] { return StreamAndCount(path); }, streamedCells);
        // Both sides must arrive at 50,000 * 20 = 1,000,000 cells, otherwise the ratio would
        // compare unequal work.
        if (readerCells != static_cast<long>(kRows) * kColumns || streamedCells != readerCells) {
            state.SkipWithError("the sides do not see the sheet's cells");
            return;
        }
        readerSeconds += reader;
        // Only the reader's time is reported for the iteration, which UseManualTime below
        // requires; the baseline enters through the ratio alone.
        state.SetIterationTime(reader);
    }
    // A ratio of summed times over all iterations: 3 seconds of reading against 2 of streaming
    // gives 1.5, just within the goal.
    state.counters["ratio"] = streamSeconds > 0 ? readerSeconds / streamSeconds : 0;
    state.counters["goal"] = 1.5;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(Goal_XlsxReaderSheet)->Name("Goal/XlsxReaderSheet")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace xlsx_reader_bench
