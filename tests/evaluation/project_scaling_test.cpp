// Scaling a project's component sizes by capacity and by area, with the report of what changed.
#include "imports/project_model/costing/slotvalue.h"
#include "imports/project_scaling/scaling.h"
#include "tests/evaluation/eval_fixture.h"

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Runs CvlScale on the fixture's project and checks the sizes, the error count and the text of
// "scale.rep". The scaler and SizeOf share the CvlProject the test holds, so sizes are read back
// through the same project that was scaled. SizeOf returns -1 for a slot without a number, which
// no test expects as a size. Scaler names a work folder that it does not make; the first test
// expects it to exist once the scaler is constructed.
class ProjectScalingTest : public EvaluationTest
{
protected:
    double SizeOf(CvlProject& project, const std::string& component, const char* slot, std::string* unit = nullptr)
    {
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        const costing::SlotValue value = costing::ReadSlotValue(object, slot);
        if (unit)
            *unit = value.unit;
        return value.number.value_or(-1);
    }
    std::unique_ptr<CvlScale> Scaler(CvlProject& project)
    {
        const std::string work = platform::PathJoin(m_install, "sc");
        return std::make_unique<CvlScale>(kProject, "BaseCase", work.c_str(), "", "scale.rep", 0, &project);
    }
    CStrList m_noSpecifications;
};

TEST_F(ProjectScalingTest, CapacityScalesEverySizeValueAndReportsEachChange)
{
    CvlProject project(0, kProject, "BaseCase");
    auto scale = Scaler(project);
    ASSERT_TRUE(scale->IsValid());
    EXPECT_TRUE(std::filesystem::is_directory(platform::PathJoin(m_install, "sc")));

    // Capacity factor 2.0 takes the exchanger's area from 100 M2 to 200 M2. The call still returns
    // 1 although the drum's height cannot be scaled: a value without a number is counted and
    // reported, and does not stop the run.
    ASSERT_EQ(scale->Scale(2.0, 1.0, 1.0, "50", "50", 1, m_noSpecifications, 0), 1);

    std::string unit;
    EXPECT_DOUBLE_EQ(SizeOf(project, m_exchanger, "CpHeatTransferArea", &unit), 200.0);
    EXPECT_EQ(unit, "M2") << "the value keeps its unit";
    EXPECT_EQ(scale->ErrorCount(), 1) << "the drum has no height to scale";
    const std::string report = File("scale.rep");
    // A change is one line of tab-separated fields: component, slot, old value, new value.
    EXPECT_NE(report.find(Key("EHE FIXED T S", "E-101") + "\tCpHeatTransferArea\t100 M2\t200 M2\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("ERROR\t" + Key("DVT CYLINDER", "V-201") + "\tCpHeight has no number\n"), std::string::npos)
        << report;
}

TEST_F(ProjectScalingTest, ScalingByAreaChangesOnlyTheListedAreas)
{
    CvlProject project(0, kProject, "BaseCase");
    {
        CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, &project);
        // A slot holds number and unit with a line break between them; the report shows the same
        // value as "4 M".
        ASSERT_TRUE(drum.SetValue("CpHeight", "4\nM"));
        // Committed, and the object gone at the end of this block, before the scaler reads the
        // drum.
        ASSERT_TRUE(drum.Commit());
    }
    auto record = std::make_unique<DECISION_TESSARY>();
    std::memset(record.get(), 0, sizeof *record);
    record->scaleByArea = 1;
    record->numAreas = 1;
    std::strcpy(record->areas[0].name, "Utilities Area");
    // A percentage: 50 halves the sizes in this area.
    record->areas[0].value = 50;
    auto scale = Scaler(project);

    ASSERT_EQ(scale->Scale(*record, 1.0, 1.0, "50", "50", 1, m_noSpecifications, 0), 1);

    // With the diameter kept at 1.5, a cylinder's volume is proportional to its height, so half
    // the volume means 4 M becomes 2 M.
    EXPECT_DOUBLE_EQ(SizeOf(project, m_drum, "CpHeight"), 2.0) << "the cylinder's volume follows the factor";
    EXPECT_DOUBLE_EQ(SizeOf(project, m_drum, "CpDiameter"), 1.5);
    EXPECT_DOUBLE_EQ(SizeOf(project, m_exchanger, "CpHeatTransferArea"), 100.0) << "an area the record does not list";
    EXPECT_EQ(scale->ErrorCount(), 0);
    // The whole report is compared, so a second change or an error line would fail here.
    EXPECT_EQ(File("scale.rep"), Key("DVT CYLINDER", "V-201") + "\tCpHeight\t4 M\t2 M\n");
}

} // namespace
