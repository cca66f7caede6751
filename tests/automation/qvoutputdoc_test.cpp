// The results document of an evaluated scenario with a simulation case whose block was mapped
// onto a component: the whole file against a golden copy, the cost data's edge cases, and a
// scenario of two areas with the shipped report stylesheet's sums.
#include "tests/automation/coserver_fixture.h"

#include "automation/qvoutputdoc.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/costing/run.h"
#include "imports/project_model/simcase.h"
#include "platform/xmltransform.h"
#include "test_paths.h"

#include <sstream>

namespace {

// Gives each test the open project Plant with two components in its main area and a fixed run
// clock. The tests add what they need, some evaluate through m_shell, and then they build a
// CQvOutputDoc from m_project and look at its XML.
class ResultsDocumentTest : public CoServerTest
{
protected:
    void SetUp() override
    {
        CoServerTest::SetUp();
        StoreWithMainArea("Plant");
        ASSERT_TRUE(Open("Plant"));
        // The golden comparison is byte for byte, so the run must not take its time from the real
        // clock.
        costing::SetRunClockForTesting(1700000000);
        m_project = std::make_unique<CvlProject>(0, "Plant", "BaseCase");
        ASSERT_TRUE(m_project->IsValid());
        // A slot value is the number, a newline and the unit: "100\nM2" is 100 M2.
        AddComponent("EHE FIXED T S", "E-101", {{"CpHeatTransferArea", "100\nM2"}});
        AddComponent("DCP CENTRIF", "P-101", {{"CpFluidFlowRate", "5\nL/S"}, {"CpFluidHead", "30\nM"}, {"CpDriverPower", "10\nKW"}});
    }
    void TearDown() override
    {
        // The clock setting outlives the test object, so it is taken back here for the tests that
        // follow.
        costing::SetRunClockForTesting(std::nullopt);
        // The project is let go before the base class tears down what it was opened from.
        m_project.reset();
        CoServerTest::TearDown();
    }
    void AddComponent(const char* model, const char* name, const SlotValues& values, const char* areaName = "Main Area")
    {
        AddComponentTo(*m_project, model, name, values, areaName);
    }
    std::string Folder() const { return m_project->Path().str(); }
    // A case with flowsheet FS1 holding the blocks FEED and MIX.
    void AddSimulationCase()
    {
        const std::string proc = platform::PathJoin(Folder(), "proc");
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(_vl_af3_11(proc.c_str()), OBJF_OK);
        for (const char* record : {"Simulation Case", "FS1", "FEED", "MIX"})
            _vl_ld_20(proc.c_str(), record);
        // The records have to be in place before CvlSimCase opens the case from the same project
        // below.
        ASSERT_TRUE(_vl_ld_34(proc.c_str()));
        CvlSimCase simCase(0, "Plant", "BaseCase");
        ASSERT_TRUE(simCase.IsValid());
        CvlSimCaseObject flowsheet("FS1", VL_CLASS_FLOWSHEET, simCase);
        // The same relation number links the case to FS1 and FS1 to its blocks, which gives a tree
        // of case, flowsheet, then FEED and MIX.
        ASSERT_TRUE(simCase.SetRelative(1000001, flowsheet));
        for (const char* block : {"FEED", "MIX"}) {
            CvlSimCaseObject object(block, VL_CLASS_BLOCK, simCase);
            ASSERT_TRUE(flowsheet.SetRelative(1000001, object));
        }
    }
    // Blocks mapped onto components (block name, component names).
    void MapBlocks(const std::vector<std::pair<const char*, std::string>>& mapped)
    {
        // The map lies in the project folder beside proc. Each entry has the block as its key and
        // the component text as its value.
        const std::string map = platform::PathJoin(Folder(), "projmap");
        ASSERT_EQ(_vl_af3_11(map.c_str()), OBJF_OK);
        _vl_ld_20(map.c_str(), "Mapped Names (Source-VELMAR)");
        for (const auto& [block, components] : mapped)
            ASSERT_TRUE(_vl_ld_13(map.c_str(), "Mapped Names (Source-VELMAR)", block, components.c_str()));
        ASSERT_TRUE(_vl_ld_34(map.c_str()));
    }
    std::string FirstComponent()
    {
        CStrList names;
        m_project->GetEquipment(names);
        // An empty string stands for a project without components, so callers check for it before
        // they use the name.
        return names.GetCount() ? names.GetAt(0).str() : std::string();
    }

    std::unique_ptr<CvlProject> m_project;
};

} // namespace

TEST_F(ResultsDocumentTest, AnEvaluatedScenarioMatchesTheGoldenDocument)
{
    AddSimulationCase();
    const std::string component = FirstComponent();
    ASSERT_FALSE(component.empty()) << "the template project has components";
    // FEED is mapped under another letter case, MIX onto a component the project no longer has.
    MapBlocks({{"feed", component}, {"MIX", "GONE"}});
    // The server runs the evaluation hidden, in the automated mode that shows no results.
    ErrMsgDll_SetUserMode(1);
    ASSERT_TRUE(m_shell->EvaluateProjectDefault());
    const std::string path = platform::PathJoin(Folder(), "TarvoVelmar.xml");
    CQvOutputDoc document(*m_project, path.c_str());
    // Build also writes the file at the path given to the constructor, which is read back next.
    ASSERT_TRUE(document.Build());
    const std::string written = platform::ReadWholeFile(path).value_or("");
    const std::string golden = platform::PathJoin(VELMAR_TEST_DATA_DIR, "automation/evaluated_results.xml");
    // With the variable set, the golden copy is replaced by this run's output first, so the
    // comparison below then reads what was just written.
    if (std::getenv("VELMAR_UPDATE_GOLDEN"))
        platform::WriteFileAtomically(golden, written);
    // The substitute text keeps an absent golden copy from matching an empty result.
    EXPECT_EQ(written, platform::ReadWholeFile(golden).value_or("<missing golden>"));
    // The answer is an index as text, so "0" is a real find and only the empty string means that
    // no block maps to the component.
    EXPECT_EQ(document.FindUnitOperation(component.c_str()), "0") << "FEED matched in another letter case";
    EXPECT_EQ(document.FindUnitOperation("NoSuchComponent"), "");
}

TEST_F(ResultsDocumentTest, SectionsWithoutSourcesStayEmptyAndCostGroupsFollowTheList)
{
    // A missing file is no error for remove, so this holds whether or not the project came with
    // the sheet.
    std::filesystem::remove(platform::PathJoin(Folder(), "PROJSUM.VLS"));
    const std::string component = FirstComponent();
    CvlProjectObject object(component.c_str(), 1705, m_project.get(), 0);
    ASSERT_TRUE(object.IsValid());
    std::string summary;
    // Each line holds its own number, so a value in the XML tells which line it came from. A group
    // takes three lines: group 7 starts at 7 * 3 = 21 and group 8 at 24, and 27 lines make nine
    // groups.
    for (int i = 0; i < 27; ++i)
        summary += std::to_string(i) + "\n";
    ASSERT_TRUE(object.SetValue("SUMMARY COSTS", summary.c_str()));
    // The first line becomes Total and the second Units; the same unit is expected on the items'
    // material costs.
    ASSERT_TRUE(object.SetValue("DIRECT COSTS", "1234\nEUR\n"));
    ASSERT_TRUE(object.Commit());

    CQvOutputDoc document(*m_project, platform::PathJoin(Folder(), "TarvoVelmar.xml").c_str());
    ASSERT_TRUE(document.Build());
    const std::string xml = document.ToXml();
    EXPECT_NE(xml.find("<ProjectCosts/>"), std::string::npos) << "no summary sheet, no items";
    EXPECT_NE(xml.find("<UnitOperations/>"), std::string::npos) << "no simulation case";
    EXPECT_NE(xml.find("<Errors/>"), std::string::npos) << "no message file";
    EXPECT_NE(xml.find(R"(<CostData Total="1234" Units="EUR">)"), std::string::npos);
    EXPECT_NE(xml.find(R"(<CostDataItem Index="7" _vl_Name="Paint" Name="Paint" Material="21")"), std::string::npos);
    // Material follows Index directly, which shows that both name attributes are left out and not
    // written empty.
    EXPECT_NE(xml.find(R"(<CostDataItem Index="8" Material="24" UnitsOfMaterial="EUR" Manpower="25")"), std::string::npos)
        << "a ninth group has no names";
    // The attribute is left out altogether when no block maps to the component.
    EXPECT_EQ(xml.find("UnitOperationIndex"), std::string::npos) << "nothing was mapped";
}

namespace {

// The value of the first attribute of that name after the text "after" in the document.
std::string AttributeAfter(const std::string& xml, const std::string& after, const std::string& name)
{
    const std::size_t at = xml.find(after);
    // The marker is returned in place of a value, so a failed comparison shows which part was not
    // found.
    if (at == std::string::npos)
        return "<no " + after + ">";
    // The leading space keeps Name from matching inside _vl_Name. The search does not stop at the
    // end of the element, so the attribute has to come after the given text.
    const std::size_t value = xml.find(" " + name + "=\"", at);
    if (value == std::string::npos)
        return "<no " + name + ">";
    // Skips the space, the equals sign and the opening quote: for Total that is 5 + 3 = 8
    // characters.
    const std::size_t start = value + name.size() + 3;
    return xml.substr(start, xml.find('"', start) - start);
}

// The direct cost of each "AREA TOTAL" line of a capital cost report, in area order.
std::vector<std::string> ReportedAreaTotals(const std::string& report)
{
    std::vector<std::string> totals;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("AREA TOTAL") == std::string::npos)
            continue;
        // "AREA TOTAL" is 10 characters long; the columns after it are split at white space and
        // the third is the direct cost.
        std::istringstream fields(line.substr(line.find("AREA TOTAL") + 10));
        std::string purchased, equipment, direct;
        fields >> purchased >> equipment >> direct;
        // Kept as text, so the tests compare the digits as the report prints them.
        totals.push_back(direct);
    }
    return totals;
}

} // namespace

TEST_F(ResultsDocumentTest, EachComponentIsUnderItsOwnAreaAndTheReportSumsEachArea)
{
    {
        // The block ends the area object's life after its commit, before components are added to
        // the area by name.
        CvlProjectObject area("Utilities Area", VL_CLASS_AREA, m_project.get(), 1);
        for (const auto& [slot, value] : {std::pair{"ArAreaLength", "20\nM"}, std::pair{"ArAreaWidth", "20\nM"},
                                          std::pair{"ArAreaSubAreaTitle", "Utilities Area"}})
            ASSERT_TRUE(area.SetValue(slot, value));
        ASSERT_TRUE(area.Commit());
    }
    // Below its correlation's range, so the run warns.
    AddComponent("DCP CENTRIF", "P-201", {{"CpFluidFlowRate", "0.1\nL/S"}, {"CpFluidHead", "5\nM"}, {"CpDriverPower", "0.5\nKW"}},
                 "Utilities Area");
    // Without its height: left uncosted, with an empty total.
    AddComponent("DVT CYLINDER", "V-201", {{"CpDiameter", "1.5\nM"}}, "Utilities Area");
    ErrMsgDll_SetUserMode(1);
    ASSERT_TRUE(m_shell->EvaluateProjectDefault());
    const std::string path = platform::PathJoin(Folder(), "TarvoVelmar.xml");
    CQvOutputDoc document(*m_project, path.c_str());
    ASSERT_TRUE(document.Build());
    const std::string xml = document.ToXml();

    std::size_t equipment = 0;
    // The space after the tag name keeps longer element names that begin the same way out of the
    // count.
    for (std::size_t at = xml.find("<Equipment "); at != std::string::npos; at = xml.find("<Equipment ", at + 1))
        ++equipment;
    // E-101 and P-101 from SetUp, P-201 and V-201 from this test.
    EXPECT_EQ(equipment, 4u) << "each component once";
    EXPECT_NE(xml.find("<Area Index=\"1\" _vl_Name=\"Utilities Area\""), std::string::npos) << xml;
    EXPECT_EQ(AttributeAfter(xml, "Name=\"E-101\"", "AreaIndex"), "0");
    EXPECT_EQ(AttributeAfter(xml, "Name=\"P-101\"", "AreaIndex"), "0");
    EXPECT_EQ(AttributeAfter(xml, "Name=\"P-201\"", "AreaIndex"), "1");
    EXPECT_EQ(AttributeAfter(xml, "Name=\"V-201\"", "AreaIndex"), "1");
    EXPECT_EQ(AttributeAfter(xml, "Name=\"V-201\"", "Total"), "");
    // Without an Errors text find gives npos, which substr would throw on; the smaller of npos and
    // the size gives an empty string, and the check below fails with a message.
    const std::string errors = xml.substr(std::min(xml.find("<Errors><![CDATA["), xml.size()));
    EXPECT_NE(errors.find("Warn: DCP CENTRIF   P-201: size 0.5 KW is outside the range"), std::string::npos)
        << "the run's warnings: " << errors;
    EXPECT_EQ(AttributeAfter(xml, "<ProjectCostsItem Index=\"4\"", "Name"), "TotalDirectCost");

    // Not for V-201: its total is empty and stol throws on text without a number.
    const auto total = [&](const char* name) { return std::stol(AttributeAfter(xml, std::string("Name=\"") + name + "\"", "Total")); };
    const std::string report = platform::PathJoin(Folder(), "report.xml");
    // The stylesheet runs on the file that Build wrote, not on the string in memory.
    ASSERT_TRUE(CXMLTransform(path.c_str(), VELMAR_BENCH_DIR "/automation_report.xsl", report.c_str()).Transform());
    const std::string areas = platform::ReadWholeFile(report).value_or("");
    EXPECT_EQ(AttributeAfter(areas, "<Area name=\"Main Area\"", "total"), std::to_string(total("E-101") + total("P-101")));
    // V-201 is in this area too, but its empty total must add nothing to the sum.
    EXPECT_EQ(AttributeAfter(areas, "<Area name=\"Utilities Area\"", "total"), std::to_string(total("P-201")));
    const std::vector<std::string> reported =
        ReportedAreaTotals(platform::ReadWholeFile(platform::PathJoin(Folder(), "Plant.ccp")).value_or(""));
    // Fatal, because the two entries are indexed below. Main Area comes first, as its index 0 in
    // the document does.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(AttributeAfter(areas, "<Area name=\"Main Area\"", "total"), reported[0]) << "as the report has it";
    EXPECT_EQ(AttributeAfter(areas, "<Area name=\"Utilities Area\"", "total"), reported[1]);
}
