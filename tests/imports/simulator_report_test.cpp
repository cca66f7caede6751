// The simulator report reader: the sample becomes the process file we expect, and every kind of
// bad report is refused with its file, line and reason while the process file on disk stays as
// it was, byte for byte.
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_records.h"
#include "imports/object_file/object_text_format.h"
#include "imports/simulator_load/simload.h"
#include "imports/simulator_load/simreport.h"
#include "platform/atomicfile.h"
#include "tests/unique_temp_folder.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace simulator_report_test {

// Reports are built as text by small helpers, or taken from the sample, and go one of two ways:
// through ParseReport into memory, or through LoadReportIntoFile onto disk, where the _vl_ld_
// calls or a plain read check the result. The loader is given a path without a suffix, and the
// bytes are found under that path plus ".d01". The expected faults name exact lines, so they
// depend on how the helpers lay out their text; a line added to Report or BlockOfValues shifts
// them.
const std::string kSample = std::string(VELMAR_DATA_DIR) + "/samples/simulator/plant.xml";
// Compared byte for byte both with the formatted parse result and with a file on disk, so the same
// report has to give the same bytes on each run, the ids of its unit operations included.
const std::string kGolden = std::string(VELMAR_TEST_DATA_DIR) + "/simulator/plant_proc.golden";

std::string Read(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

void Write(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the loader opens the file. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Report(const std::string& body, const std::string& simulator = "Tarvo Plus")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<simulationCase simulator=\"" + simulator + "\">\n" + body +
           "</simulationCase>\n";
}

std::string Sections(int count)
{
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "<section name=\"S" + std::to_string(i) + "\"/>\n";
    return body;
}

// A block "B" with values V0 ... V<count - 1>, one a line from line 4, then the value named last
// (none when empty).
std::string BlockOfValues(int count, const std::string& last = {})
{
    std::string body = "<block name=\"B\" model=\"PUMP\">\n";
    for (int i = 0; i < count; ++i)
        body += "<value name=\"V" + std::to_string(i) + "\">1</value>\n";
    if (!last.empty())
        body += "<value name=\"" + last + "\">2</value>\n";
    return body + "</block>\n";
}

TEST(SimulatorReport, TheSampleMakesTheGoldenProcessFile)
{
    const std::string text = Read(kSample);
    simload::Report report;
    simload::ReportFault fault;
    // The checks below read the report, so a failed parse ends the test here and shows its reason.
    ASSERT_TRUE(simload::ParseReport(text, &report, &fault)) << fault.reason;
    EXPECT_EQ(report.simulator, "Tarvo Plus");
    EXPECT_EQ(report.streams.size(), 9u);
    EXPECT_EQ(objfile::FormatObjectFile(report.process), Read(kGolden));
}

TEST(SimulatorReport, TheSampleWrittenAsProcessFileReadsBackThroughTheObjectFileCalls)
{
    UniqueTempFolder folder;
    const std::string proc = folder.Path("proc");
    ASSERT_EQ(simload::LoadReportIntoFile(kSample.c_str(), proc.c_str()), 1) << simload_last_fault();
    EXPECT_EQ(simload_last_fault(), "");
    // The process file is taken hold of here and let go by _vl_ld_33; the reads by object and slot
    // name stand between the two.
    ASSERT_NE(_vl_ld_31(proc.c_str()), 0);
    CString value, model, hidden;
    _vl_ld_10(proc.c_str(), "E-101", "DUTY", value);
    _vl_ld_10(proc.c_str(), "T-201", "ITEM MODEL", model);
    _vl_ld_10(proc.c_str(), "X-201", "HIDE DURING MAP", hidden);
    _vl_ld_33(proc.c_str());
    // A value with a unit comes back as one text, the number and the unit split by a line break.
    EXPECT_EQ(value.str(), "1250\nKW");
    EXPECT_EQ(model.str(), "COLUMN");
    EXPECT_EQ(hidden.str(), "Yes");
}

// Value names are each block's own: a block's values, few or many, do not reach the next one.
TEST(SimulatorReport, EachBlockKeepsItsOwnValuesInTheirOrder)
{
    std::string body = BlockOfValues(40);
    // The second block reuses two names of the first, in reverse order. That must not count as a
    // duplicate, and the slots must follow the report's order, not a sorted one.
    body += "<block name=\"C\" model=\"PUMP\"><value name=\"V39\">3</value><value name=\"V0\">4</value></block>\n";
    simload::Report report;
    simload::ReportFault fault;
    ASSERT_TRUE(simload::ParseReport(Report(body), &report, &fault)) << fault.reason;
    const objfile::Record* list = report.process.Find("_other_object_");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SlotCount(), 3u);   // the class, then each block
    EXPECT_EQ(list->SlotAt(1).name, "B");
    EXPECT_EQ(list->SlotAt(2).name, "C");
    const objfile::Record* first = report.process.Find("B");
    ASSERT_NE(first, nullptr);
    // 1 + 1 + 40 slots, so V<i> sits at index 2 + i and V39 at 41.
    ASSERT_EQ(first->SlotCount(), 42u);   // the model, the unit operation's id, then the values
    EXPECT_EQ(first->SlotAt(1).name, "__UNITOP_GUID");
    EXPECT_EQ(first->SlotAt(2).name, "V0");
    EXPECT_EQ(first->SlotAt(41).name, "V39");
    EXPECT_EQ(first->SlotAt(41).value, "1");
    const objfile::Record* second = report.process.Find("C");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->SlotCount(), 4u);
    EXPECT_EQ(second->SlotAt(2).name, "V39");
    EXPECT_EQ(second->SlotAt(2).value, "3");
    EXPECT_EQ(second->SlotAt(3).name, "V0");
    EXPECT_NE(first->SlotAt(1).value, second->SlotAt(1).value) << "each block has an id of its own";
    // V1 was given to the first block alone, so finding it here would mean that values leak from
    // block to block.
    EXPECT_EQ(second->FindSlot("V1"), std::nullopt);
}

TEST(SimulatorReport, AProcessFileHeldWhileAReportIsReadHoldsTheNewContent)
{
    UniqueTempFolder folder;
    const std::string proc = folder.Path("proc");
    const std::string first = folder.Path("first.xml");
    Write(first, Report("<block name=\"E-101\" model=\"HEATX\"><value name=\"DUTY\">1</value></block>\n"));
    ASSERT_EQ(simload::LoadReportIntoFile(first.c_str(), proc.c_str()), 1) << simload_last_fault();
    // The file is held with the first report's content before the second load. The read below
    // comes without taking hold again, so the load must also renew what is held, not just the file
    // on disk.
    ASSERT_NE(_vl_ld_31(proc.c_str()), 0);
    ASSERT_EQ(simload::LoadReportIntoFile(kSample.c_str(), proc.c_str()), 1) << simload_last_fault();
    CString duty;
    _vl_ld_10(proc.c_str(), "E-101", "DUTY", duty);
    _vl_ld_33(proc.c_str());
    EXPECT_EQ(duty.str(), "1250\nKW");
    // Equality with the golden file also shows that nothing of the first report was merged into
    // the new content.
    EXPECT_EQ(Read(proc + ".d01"), Read(kGolden));
}

struct BadReport
{
    const char* what;
    std::string text;
    std::string fault;   // DescribeFault of the report named "bad.xml"
};

std::vector<BadReport> BadReports()
{
    const std::string block = "<section name=\"S\"><block name=\"B\" model=\"PUMP\"/></section>\n";
    return {
        {"truncated", Report(block).substr(0, 90), "bad.xml, line 3: "},
        {"unknown element", Report("<pump name=\"P\"/>\n"), "bad.xml, line 3: unknown element <pump> in <simulationCase>"},
        {"1,001 sections", Report(Sections(1001)), "bad.xml, line 1003: more than 1000 sections"},
        {"duplicate block", Report("<section name=\"S\"><block name=\"B\" model=\"PUMP\"/>\n<block name=\"B\" model=\"HEATX\"/></section>\n"),
         "bad.xml, line 4: the name \"B\" is given twice"},
        {"value given twice among a few", Report(BlockOfValues(5, "V3")), "bad.xml, line 9: the value \"V3\" is given twice"},
        {"value given twice among many", Report(BlockOfValues(120, "V7")),
         "bad.xml, line 124: the value \"V7\" is given twice"},
        {"value given twice past the first many", Report(BlockOfValues(120, "V100")),
         "bad.xml, line 124: the value \"V100\" is given twice"},
        {"201 values", Report(BlockOfValues(200, "W")), "bad.xml, line 204: the block \"B\" has more than 200 values"},
        {"reserved name", Report("<section name=\"_parent_object_\"/>\n"),
         "bad.xml, line 3: a section name \"_parent_object_\" is reserved"},
        {"premap name", Report("<block name=\"PREMAP#B\" model=\"PUMP\"/>\n"),
         "bad.xml, line 3: a block name \"PREMAP#B\" is reserved"},
        {"entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE simulationCase [<!ENTITY big \"xxxxxxxx\">]>\n"
                   "<simulationCase simulator=\"&big;\"/>\n",
         "bad.xml, line 2: a document type declaration is not accepted"},
        {"undeclared entity", Report("<section name=\"&big;\"/>\n"), "bad.xml, line 3: "},
        {"control character", Report("<section name=\"S&#1;\"/>\n"), "bad.xml, line 3: "},
        {"control character allowed by XML", Report("<section name=\"S&#9;x\"/>\n"),
         "bad.xml, line 3: a section name \"S\tx\" holds a control character"},
        {"stream to no block", Report(block + "<stream name=\"1\" from=\"B\" to=\"Q\"/>\n"),
         "bad.xml, line 4: the stream \"1\" ends at no block \"Q\""},
        {"value too long", Report("<block name=\"B\" model=\"PUMP\"><value name=\"V\">" + std::string(4096, '7') + "</value></block>\n"),
         "bad.xml, line 3: the value \"V\" is longer than 4095 bytes"},
        {"name too long", Report("<section name=\"" + std::string(512, 'N') + "\"/>\n"),
         "bad.xml, line 3: a section name \"" + std::string(40, 'N') + "\" is longer than 511 bytes"},
        {"unknown attribute", Report("<section name=\"S\" colour=\"red\"/>\n"),
         "bad.xml, line 3: unknown attribute \"colour\" of <section>"},
        {"65 MiB", Report("<!--" + std::string(65u << 20, ' ') + "-->\n"), "bad.xml: the report is larger than 64 MiB"},
    };
}

TEST(SimulatorReport, BadReportsAreRefusedWithTheirReasonAndLeaveTheProcessFileAsItWas)
{
    UniqueTempFolder folder;
    const std::string proc = folder.Path("proc");
    // A good load comes first, so there is a process file that a refused report could damage.
    ASSERT_EQ(simload::LoadReportIntoFile(kSample.c_str(), proc.c_str()), 1);
    const std::string before = Read(proc + ".d01");
    // The faults start with this bare file name although the loader gets the full path, so the
    // name must match the table.
    const std::string bad = folder.Path("bad.xml");
    for (const BadReport& report : BadReports()) {
        SCOPED_TRACE(report.what);
        Write(bad, report.text);
        EXPECT_EQ(simload::LoadReportIntoFile(bad.c_str(), proc.c_str()), 0);
        // Only the start is compared. Entries that end after the line number leave the wording of
        // the reason open.
        EXPECT_EQ(simload_last_fault().substr(0, report.fault.size()), report.fault);
        // Each round compares with the bytes from before the first bad report, so the trace names
        // the case at which a change first shows.
        EXPECT_EQ(Read(proc + ".d01"), before);
    }
}

} // namespace simulator_report_test
