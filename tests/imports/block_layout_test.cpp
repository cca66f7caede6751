// The block flow layout on small flowsheets: boxes apart and wide enough, every stream an
// orthogonal path from its source box (or the left edge) to its sink box (or the right edge)
// through no box, no crossing where none is needed, the same layout whatever the input order;
// and the generator's block-diagram file, golden and byte for byte the same on a second run.
#include "imports/block_layout/diagram.h"
#include "imports/block_layout/layout.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "imports/simulator_load/simload.h"
#include "platform/atomicfile.h"
#include "tests/platform/fault_injection.h"
#include "tests/unique_temp_folder.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace block_layout_test {

using namespace blocklayout;

// One input for the layout, with the name shown when a check fails. A stream without a source
// block comes in from the left edge, and one without a sink block goes out to the right edge.
struct Flowsheet
{
    const char* what;
    std::vector<Block> blocks;
    std::vector<Stream> streams;
    bool crossingFree;   // a layout without any crossing exists
};

// The order matters, since the recycle test takes the second sheet by its index. In the last
// sheet, A above B and C above D would make A to D cross B to C; swapping either pair removes the
// crossing. The recycle loop is marked false, which leaves its crossings unchecked rather than
// requiring one.
std::vector<Flowsheet> Flowsheets()
{
    return {
        {"chain", {{"A", ""}, {"B", "Reactor B"}, {"C", ""}}, {{"1", "", "A"}, {"2", "A", "B"}, {"3", "B", "C"}, {"4", "C", ""}}, true},
        {"recycle loop",
         {{"MIX", ""}, {"RX", ""}, {"SEP", ""}},
         {{"F", "", "MIX"}, {"S1", "MIX", "RX"}, {"S2", "RX", "SEP"}, {"REC", "SEP", "MIX"}, {"P", "SEP", ""}},
         false},
        {"two feeds and two products",
         {{"A", ""}, {"B", ""}, {"M", "Mixer"}, {"S", "Splitter"}},
         {{"F1", "", "A"}, {"F2", "", "B"}, {"a", "A", "M"}, {"b", "B", "M"}, {"m", "M", "S"}, {"P1", "S", ""}, {"P2", "S", ""}},
         true},
        {"crossing only in name order",
         {{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}, {"E", ""}, {"F", ""}},
         {{"ad", "A", "D"}, {"bc", "B", "C"}, {"cf", "C", "F"}, {"de", "D", "E"}},
         true},
    };
}

// Answers null when no placed block has the name, which is how the tests recognise a stream end at
// the edge of the drawing. The pointer leads into the layout and is good only as long as that
// lives.
const PlacedBlock* Find(const Layout& layout, const std::string& name)
{
    for (const PlacedBlock& block : layout.blocks)
        if (block.name == name)
            return &block;
    return nullptr;
}

// The shared area must have both width and height. Boxes that only touch do not overlap: a right
// side at 10 and a left side at 10 give 10 > 10, which is false.
bool Overlap(const PlacedBlock& a, const PlacedBlock& b)
{
    return std::min(a.Right(), b.Right()) > std::max(a.Left(), b.Left()) &&
           std::min(a.Bottom(), b.Bottom()) > std::max(a.Top(), b.Top());
}

// Through the inside or along an edge.
bool Crosses(std::pair<int, int> a, std::pair<int, int> b, const PlacedBlock& box)
{
    // The y range includes the box's edges, so running along the top or bottom counts. The x
    // comparison is strict, so a stream that starts on the right side and leads away does not
    // count: both sides of the comparison are then box.Right().
    if (a.second == b.second)
        return a.second >= box.Top() && a.second <= box.Bottom() &&
               std::min(std::max(a.first, b.first), box.Right()) > std::max(std::min(a.first, b.first), box.Left());
    // The same test with the axes exchanged: running down a side counts, while ending on the top
    // or bottom from outside does not. A segment that reaches this point is taken to be vertical;
    // the caller checks separately that no segment is slanted.
    return a.first >= box.Left() && a.first <= box.Right() &&
           std::min(std::max(a.second, b.second), box.Bottom()) > std::max(std::min(a.second, b.second), box.Top());
}

// Where a horizontal and a vertical segment of two streams cross inside both.
int PathCrossings(const PlacedStream& a, const PlacedStream& b)
{
    int crossings = 0;
    for (std::size_t i = 0; i + 1 < a.vertices.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.vertices.size(); ++j) {
            // Counts 1 only when the point lies strictly inside both segments, so streams that
            // share a corner, meet end to side or run along each other add nothing. The horizontal
            // (0,5)-(10,5) and the vertical (4,0)-(4,9) cross, since 4 lies between 0 and 10 and 5
            // between 0 and 9.
            auto test = [&](std::pair<int, int> h0, std::pair<int, int> h1, std::pair<int, int> v0, std::pair<int, int> v1) {
                if (h0.second != h1.second || v0.first != v1.first)
                    return 0;
                const bool inH = v0.first > std::min(h0.first, h1.first) && v0.first < std::max(h0.first, h1.first);
                const bool inV = h0.second > std::min(v0.second, v1.second) && h0.second < std::max(v0.second, v1.second);
                return inH && inV ? 1 : 0;
            };
            // Either segment may be the horizontal one, so both roles are tried. At most one of
            // the two calls can count, so no crossing is added twice.
            crossings += test(a.vertices[i], a.vertices[i + 1], b.vertices[j], b.vertices[j + 1]);
            crossings += test(b.vertices[j], b.vertices[j + 1], a.vertices[i], a.vertices[i + 1]);
        }
    return crossings;
}

TEST(BlockLayout, EveryFlowsheetIsLaidOutWithBoxesApartAndStreamsRoutedAroundThem)
{
    for (const Flowsheet& sheet : Flowsheets()) {
        SCOPED_TRACE(sheet.what);
        const Layout layout = LayOut(sheet.blocks, sheet.streams);
        ASSERT_EQ(layout.blocks.size(), sheet.blocks.size());
        for (std::size_t i = 0; i < layout.blocks.size(); ++i) {
            const PlacedBlock& box = layout.blocks[i];
            EXPECT_GE(box.width, BoxWidthFor(box.label)) << box.name;
            EXPECT_GE(box.Left(), 0);
            EXPECT_LE(box.Right(), layout.width);
            EXPECT_LE(box.Bottom(), layout.height);
            // Starting at i + 1 looks at each pair once and never compares a box with itself.
            for (std::size_t j = i + 1; j < layout.blocks.size(); ++j)
                EXPECT_FALSE(Overlap(box, layout.blocks[j])) << box.name << " " << layout.blocks[j].name;
        }
        ASSERT_EQ(layout.streams.size(), sheet.streams.size());
        int crossings = 0;
        for (const PlacedStream& stream : layout.streams) {
            SCOPED_TRACE(stream.name);
            // Fatal, because the checks below read the first and last vertices.
            ASSERT_GE(stream.vertices.size(), 2u);
            for (std::size_t v = 0; v + 1 < stream.vertices.size(); ++v) {
                const auto a = stream.vertices[v];
                const auto b = stream.vertices[v + 1];
                EXPECT_TRUE(a.first == b.first || a.second == b.second);
                // The stream's own source and sink boxes are checked as well. Its ends may touch
                // their sides because Crosses does not count a segment that only meets a side from
                // outside.
                for (const PlacedBlock& box : layout.blocks)
                    EXPECT_FALSE(Crosses(a, b, box)) << box.name;
            }
            const auto first = stream.vertices.front();
            const auto last = stream.vertices.back();
            // A stream leaves from the right side of its source, strictly between the corners.
            // Without a source box it must be marked as coming from the left and start at x = 0.
            if (const PlacedBlock* source = Find(layout, stream.source)) {
                EXPECT_EQ(first.first, source->Right());
                EXPECT_TRUE(first.second > source->Top() && first.second < source->Bottom());
            } else {
                EXPECT_EQ(stream.status, kFromLeft);
                EXPECT_EQ(first.first, 0);
            }
            if (const PlacedBlock* sink = Find(layout, stream.sink)) {
                EXPECT_EQ(last.first, sink->Left());
                EXPECT_TRUE(last.second > sink->Top() && last.second < sink->Bottom());
            } else {
                EXPECT_EQ(stream.status, kToRight);
                // A stream out of the drawing stops 12 units before the right edge, not on it.
                EXPECT_EQ(last.first, layout.width - 12);
            }
            for (const PlacedStream& other : layout.streams)
                if (&other < &stream)
                    crossings += PathCrossings(stream, other);
        }
        // For the other sheets a crossing is allowed, so the count is not judged.
        if (sheet.crossingFree) {
            EXPECT_EQ(crossings, 0);
        }
    }
}

TEST(BlockLayout, TheLayoutDoesNotDependOnTheInputOrder)
{
    // Taken by copy, because the sheet's lists are reordered between the two layouts.
    for (Flowsheet sheet : Flowsheets()) {
        SCOPED_TRACE(sheet.what);
        const Layout first = LayOut(sheet.blocks, sheet.streams);
        std::reverse(sheet.blocks.begin(), sheet.blocks.end());
        // Moves the first stream to the end: 1, 2, 3, 4 becomes 2, 3, 4, 1.
        std::rotate(sheet.streams.begin(), sheet.streams.begin() + 1, sheet.streams.end());
        const Layout second = LayOut(sheet.blocks, sheet.streams);
        ASSERT_EQ(first.blocks.size(), second.blocks.size());
        // Results are matched by index, not by name, so both layouts have to list their blocks and
        // streams in the same order as well as place them alike.
        for (std::size_t i = 0; i < first.blocks.size(); ++i) {
            EXPECT_EQ(first.blocks[i].x, second.blocks[i].x);
            EXPECT_EQ(first.blocks[i].y, second.blocks[i].y);
        }
        for (std::size_t i = 0; i < first.streams.size(); ++i)
            EXPECT_EQ(first.streams[i].vertices, second.streams[i].vertices);
    }
}

TEST(BlockLayout, ARecycleRunsBackFromItsSourceToItsSink)
{
    const Layout layout = LayOut(Flowsheets()[1].blocks, Flowsheets()[1].streams);
    const PlacedBlock* mixer = Find(layout, "MIX");
    const PlacedBlock* separator = Find(layout, "SEP");
    ASSERT_TRUE(mixer && separator);
    EXPECT_LT(mixer->x, separator->x);   // the recycle does not turn the flow round
    for (const PlacedStream& stream : layout.streams)
        if (stream.name == "REC") {
            // The stream keeps its own direction. It starts on the right side of SEP and ends on
            // the left side of MIX, although MIX lies further left, so the path has to turn back.
            EXPECT_EQ(stream.source, "SEP");
            EXPECT_EQ(stream.vertices.front().first, separator->Right());
            EXPECT_EQ(stream.vertices.back().first, mixer->Left());
        }
}

// A flowsheet large enough that the streams must find their way round many boxes and along
// each other: a chain through every block, forward branches, recycles, feeds into the middle and
// products out of it. Made by arithmetic alone, so that it is the same with every library.
Flowsheet Crowded()
{
    // With 24 blocks the names run from B100 to B123. Starting at 100 keeps them all at three
    // digits, so name order and number order agree.
    constexpr int kBlocks = 24;
    Flowsheet sheet{"crowded", {}, {}, false};
    const auto name = [](int block) { return "B" + std::to_string(100 + block); };
    for (int i = 0; i < kBlocks; ++i)
        sheet.blocks.push_back({name(i), i % 5 == 0 ? "Unit " + std::to_string(i) : ""});
    const auto add = [&](const std::string& from, const std::string& to) {
        // The number comes from the streams already added, so names are unique and follow the
        // order of the calls. The sheet ends with 2 feeds, 23 chain links, 2 products and 22
        // further streams: 49 in all, S100 to S148.
        sheet.streams.push_back({"S" + std::to_string(100 + sheet.streams.size()), from, to});
    };
    add("", name(0));
    add("", name(kBlocks / 2));
    for (int i = 0; i + 1 < kBlocks; ++i)
        add(name(i), name(i + 1));
    add(name(kBlocks - 1), "");
    add(name(kBlocks / 3), "");
    // Every third stream runs backwards as a recycle, the others forwards, over 2 to 12 blocks.
    // For k = 2, from is 17 and span is 12, giving B117 to B105. For k = 6, from is 21 and span is
    // 10, and the target 31 is held at the last block, B123.
    for (int k = 0; k < 22; ++k) {
        const int from = (k * 7 + 3) % kBlocks;
        const int span = 2 + (k * 5) % 11;
        const int to = k % 3 == 2 ? std::max(0, from - span) : std::min(kBlocks - 1, from + span);
        if (to != from)
            add(name(from), name(to));
    }
    return sheet;
}

// Writes one line for each stream: its name, its vertices as x,y pairs in path order, then the
// word tag and the tag's position. Changing this form makes the stored routes stale.
std::string RoutesText(const Layout& layout)
{
    std::string text;
    for (const PlacedStream& stream : layout.streams) {
        text += stream.name;
        for (const auto& [x, y] : stream.vertices)
            text += " " + std::to_string(x) + "," + std::to_string(y);
        text += " tag " + std::to_string(stream.tagX) + "," + std::to_string(stream.tagY) + "\n";
    }
    return text;
}

// Keeps only lines ended by a newline, so text after the last one is dropped: "a\nb\nc" gives a
// and b. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Every point of every route and tag of a crowded flowsheet, as stored: the router's choice
// among paths of equal cost is part of the drawing, and a faster search must not change it.
TEST(BlockLayout, TheRoutesOfACrowdedFlowsheetAreTheStoredOnes)
{
    const Flowsheet sheet = Crowded();
    const std::string routes = RoutesText(LayOut(sheet.blocks, sheet.streams));
    const std::string stored = std::string(VELMAR_TEST_DATA_DIR) + "/block_layout/crowded.routes.golden";
    // With the variable set, whatever its value, the stored file is rewritten before it is read
    // below, so such a run compares the routes with themselves. The temporary stream closes at the
    // end of its statement, which puts the bytes in the file in time.
    if (std::getenv("VELMAR_UPDATE_GOLDEN"))
        std::ofstream(stored, std::ios::binary) << routes;
    // A stored file that cannot be read counts as empty, so the size check below fails instead of
    // the test passing by default.
    const std::vector<std::string> expected = Lines(platform::ReadWholeFile(stored).value_or(""));
    const std::vector<std::string> actual = Lines(routes);
    // Fatal, since the loop uses the same index in both lists. Comparing line by line then names
    // the streams whose routes changed.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}

// ---------------------------------------------------------------- the generator

std::string Read(const std::string& path)
{
    // The placeholder makes an unreadable file show as such in a failed comparison, distinct from
    // an empty one.
    return platform::ReadWholeFile(path).value_or("<missing>");
}

// Shared by two tests: the normal run, and the run that succeeds after a failed save. Both must
// give these bytes.
const std::string kGolden = std::string(VELMAR_TEST_DATA_DIR) + "/block_layout/two_feeds.blkdig.golden";

// A scenario folder holding a process file and a project file with the streams of a report.
class GeneratorTest : public ::testing::Test
{
protected:
    // Builds the inputs in the order they depend on each other: the folder, the report, the
    // process file made from it, the project file, and last the names the generator works with.
    // Those names are static in Diagram and outlive a test, so they are set again for each one,
    // before any generator is made.
    void SetUp() override
    {
        scenario = folder.Path("Alpha/BaseCase");
        std::filesystem::create_directories(scenario);
        const std::string report = folder.Path("plant.xml");
        // The temporary stream closes at the end of this statement, so the report is complete on
        // disk before it is loaded.
        std::ofstream(report) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<simulationCase simulator=\"Tarvo Plus\">\n"
                                 "<section name=\"FEED\"><block name=\"A\" model=\"PUMP\"/><block name=\"B\" model=\"PUMP\"/></section>\n"
                                 "<block name=\"M\" model=\"MIXER\" display=\"Mixer\"/><block name=\"S\" model=\"SPLIT\"/>\n"
                                 "<stream name=\"F1\" to=\"A\"/><stream name=\"F2\" to=\"B\"/>\n"
                                 "<stream name=\"a\" from=\"A\" to=\"M\"/><stream name=\"b\" from=\"B\" to=\"M\"/>\n"
                                 "<stream name=\"m\" from=\"M\" to=\"S\"/>\n"
                                 "<stream name=\"P1\" from=\"S\"/><stream name=\"P2\" from=\"S\"/>\n"
                                 "</simulationCase>\n";
        ASSERT_EQ(simload::LoadReportIntoFile(report.c_str(), Path("proc").c_str()), 1) << simload_last_fault();
        // Repeats the seven streams of the report; a change to one list needs the same change in
        // the other.
        MakeProjectFile({{"F1", "", "A"}, {"F2", "", "B"}, {"a", "A", "M"}, {"b", "B", "M"}, {"m", "M", "S"}, {"P1", "S", ""}, {"P2", "S", ""}});
        Diagram::SetUserInstance(0);
        Diagram::SetProcFileName(Path("proc").c_str());
        Diagram::SetBlkDigFileName(Path("BLKDIG").c_str());
    }

    // A failed assertion here returns from this method only, so the caller carries on and the test
    // is still marked as failed.
    void MakeProjectFile(const std::vector<Stream>& streams)
    {
        const std::string proj = Path("proj");
        ASSERT_EQ(_vl_af3_11(proj.c_str()), OBJF_OK);
        ASSERT_TRUE(_vl_ld_20(proj.c_str(), "Project File Information"));
        ASSERT_EQ(_vl_af3_4(proj.c_str()), OBJF_OK);
        CvlProject project(0, CvlProject::OnFile{proj});
        ASSERT_TRUE(project.IsValid());
        for (const Stream& stream : streams) {
            CvlStream line(stream.name.c_str(), 3005, &project, 1);
            ASSERT_TRUE(line.IsValid());
            // An empty block name is stored for a feed's source or a product's sink.
            line.SetValue("From Block", stream.from.c_str());
            line.SetValue("To Block", stream.to.c_str());
        }
        // Comes after the loop, so that one commit covers all the streams.
        ASSERT_TRUE(l_obj_commit());
    }

    // Follows the current value of scenario, so a test that changes it sends all later paths to
    // the new folder.
    std::string Path(const char* name) const { return scenario + "/" + name; }

    UniqueTempFolder folder;
    std::string scenario;
};

TEST_F(GeneratorTest, TheDrawingDataIsTheGoldenFileAndASecondRunWritesTheSameBytes)
{
    {
        // The generator is gone at the end of this block, before the file's bytes are read.
        Diagram generator;
        ASSERT_EQ(generator.GetDrawingData(), 1);
        ASSERT_TRUE(generator.GetBlockDatabase()->IsValid());
        CString status, maximum;
        EXPECT_TRUE(generator.GetBlockDatabase()->GetValue("F1", "Status", status));
        EXPECT_EQ(status.str(), "From Left");
        EXPECT_TRUE(generator.GetBlockDatabase()->GetValue("**MAXIMUMS**", "Xloc", maximum));
    }
    const std::string first = Read(Path("BLKDIG.tjq"));
    // As with the routes, setting the variable rewrites the stored file first, so the comparison
    // after it cannot fail on old contents.
    if (std::getenv("VELMAR_UPDATE_GOLDEN"))
        std::ofstream(kGolden, std::ios::binary) << first;
    EXPECT_EQ(first, Read(kGolden));
    {
        // Runs with the first drawing already on disk, so the bytes must not depend on an earlier
        // file or on anything that changes between runs.
        Diagram generator;
        ASSERT_EQ(generator.GetDrawingData(), 1);
    }
    EXPECT_EQ(Read(Path("BLKDIG.tjq")), first);
}

// The drawing reaches the disk in one write when it is complete: a save that fails leaves no
// file (not even an empty one), keeps nothing loaded that a later write would put on disk, and
// tells why.
TEST_F(GeneratorTest, ADrawingThatCannotBeSavedLeavesNoFileAndSaysWhy)
{
    {
        Diagram generator;
        // Declared after the generator, so it is destroyed first: the limit covers the run and the
        // check below, and is gone when the generator's destructor runs.
        FileSizeLimit diskFull(512);
        EXPECT_EQ(generator.GetDrawingData(), 0);
        EXPECT_FALSE(generator.GetBlockDatabase()->IsValid());
    }
    EXPECT_NE(l_obj_write_failure().find("BLKDIG"), std::string::npos) << l_obj_write_failure();
    EXPECT_EQ(_vl_ld_57(Path("BLKDIG").c_str()), 0);
    // Has to succeed, and runs before the folder is searched, so anything left over from the
    // failed drawing would be written now and found below.
    EXPECT_NE(l_obj_commit(), 0);
    std::vector<std::string> traces;
    for (const auto& entry : std::filesystem::directory_iterator(scenario))
        if (entry.path().filename().string().starts_with("BLKDIG"))
            traces.push_back(entry.path().filename().string());
    EXPECT_EQ(traces, std::vector<std::string>{});

    // A fresh generator with the same inputs must now give the full drawing, so the earlier
    // failure leaves no lasting effect.
    Diagram generator;
    ASSERT_EQ(generator.GetDrawingData(), 1) << "room again";
    EXPECT_EQ(Read(Path("BLKDIG.tjq")), Read(kGolden));
}

// A block hidden during mapping is not in the project's views, so it is not drawn either: the
// stream to it ends at the right edge, where its arrow goes.
TEST_F(GeneratorTest, ABlockHiddenDuringMappingIsLeftOutAndItsStreamEndsAtTheEdge)
{
    // Uses a folder of its own, so the files made by SetUp play no part. The static names must
    // then be set again, or the generator would still work on the first scenario.
    scenario = folder.Path("Beta/BaseCase");
    std::filesystem::create_directories(scenario);
    const std::string report = folder.Path("hidden.xml");
    std::ofstream(report) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<simulationCase simulator=\"Tarvo Plus\">\n"
                             "<block name=\"A\" model=\"PUMP\"/><block name=\"X\" model=\"FSPLIT\" hidden=\"yes\"/>\n"
                             "<stream name=\"F\" to=\"A\"/><stream name=\"x\" from=\"A\" to=\"X\"/>\n"
                             "</simulationCase>\n";
    ASSERT_EQ(simload::LoadReportIntoFile(report.c_str(), Path("proc").c_str()), 1) << simload_last_fault();
    // The project still names X as the sink of stream x; only the process file marks the block as
    // hidden.
    MakeProjectFile({{"F", "", "A"}, {"x", "A", "X"}});
    Diagram::SetProcFileName(Path("proc").c_str());
    Diagram::SetBlkDigFileName(Path("BLKDIG").c_str());
    Diagram generator;
    ASSERT_EQ(generator.GetDrawingData(), 1);
    CvlODB* blocks = generator.GetBlockDatabase();
    CString value;
    EXPECT_TRUE(blocks->GetValue("A", "Insertion Point", value));
    EXPECT_FALSE(blocks->GetValue("X", "Insertion Point", value)) << "the hidden block is not drawn";
    // Fatal, because the next line reads the value fetched here.
    ASSERT_TRUE(blocks->GetValue("x", "Status", value));
    EXPECT_EQ(value.str(), "To Right");
    // The entry is missing altogether, not present with an empty value, while the stream keeps its
    // path.
    EXPECT_FALSE(blocks->GetValue("x", "Sink Block", value));
    EXPECT_TRUE(blocks->GetValue("x", "Vertices", value));
}

TEST_F(GeneratorTest, WithoutAProcessFileNothingIsWritten)
{
    // Only the process file's name is changed; the project file from SetUp is in place, so the
    // refusal comes from the missing process file alone.
    Diagram::SetProcFileName(Path("missing").c_str());
    Diagram generator;
    EXPECT_EQ(generator.GetDrawingData(), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("BLKDIG.tjq")));
}

} // namespace block_layout_test
