// Where two callers expect different things of the model, each one's expectation holds.
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/zovlib.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DivergenceTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        MakeScenario("Plant");
        m_project = std::make_unique<CvlProject>(0, "Plant", "BaseCase");
    }
    void TearDown() override
    {
        m_project.reset();
        ModelTest::TearDown();
    }
    std::unique_ptr<CvlProject> m_project;
};

TEST_F(DivergenceTest, ProjectFolderCallsAnswerOneWayForEveryCaller)
{
    // D4: a valid name's working folder, also before it exists; 0 for an unknown (invalid) one.
    CString folder;
    EXPECT_TRUE(vlGetProjectDir("Plant", "BaseCase", folder));
    EXPECT_EQ(folder.str(), m_project->Path().str());
    EXPECT_FALSE(vlGetProjectDir("", "BaseCase", folder));
    // D5: one signature, the last argument choosing working (0) or archive (1) folder.
    EXPECT_EQ(CvlZOVLib::GetProjectDir("Plant", "BaseCase", 0), m_project->Path());
    EXPECT_EQ(CvlZOVLib::GetProjectDir("Plant", "BaseCase", 1).str(), platform::PathJoin(Archive(), "Plant", "BaseCase"));
    // D19: "PROJ" and "proj" are one file for the model and the object-file calls alike.
    const std::string upper = platform::PathJoin(m_project->Path().str(), "PROJ");
    ASSERT_TRUE(_vl_ld_32(upper.c_str()));
    ASSERT_TRUE(_vl_ld_13(upper.c_str(), "Project File Information", "Marker", "set through PROJ"));
    CString marker;
    EXPECT_TRUE(m_project->GetValue("Marker", marker));
    EXPECT_EQ(marker, "set through PROJ");
    _vl_ld_33(upper.c_str());
}

TEST_F(DivergenceTest, PipingLineProcessingActsWithZeroAndAsksWithOne)
{
    // D10: (0) runs the processing and answers 1; (1) answers whether there are piping lines.
    CvlProjectObject main("Main Area", 0, m_project.get());
    CvlProjectObject pump("DCP CENTRIF   P-1", VL_CLASS_COMPONENT, &main, 1);
    EXPECT_EQ(pump.DoConnectedPIDProcessing(0), 1);
    EXPECT_EQ(pump.DoConnectedPIDProcessing(1), 0);
    CvlInstallationBulkSet lines(7135, pump, 1);
    ASSERT_TRUE(lines.AddEntry("VPID1"));
    EXPECT_EQ(pump.DoConnectedPIDProcessing(1), 1);
    EXPECT_TRUE(CvlZOVLib::GetBulkEditStatus(7135, pump.ObjectName(), m_project->Path()));
    EXPECT_FALSE(CvlZOVLib::GetBulkEditStatus(7175, pump.ObjectName(), m_project->Path()));
    // Deleting the component takes its bulk sets.
    ASSERT_TRUE(pump.Delete());
    EXPECT_FALSE(CvlZOVLib::GetBulkEditStatus(7135, "DCP CENTRIF   P-1", m_project->Path()));
}

TEST_F(DivergenceTest, ASimulationCaseWithoutANameIsProc)
{
    // D17: no case name means "proc"; valid only when "proc" exists; "dummy" is made.
    EXPECT_FALSE(CvlSimCase(0, "Plant", "BaseCase").IsValid());
    ASSERT_EQ(_vl_af3_11(platform::PathJoin(m_project->Path().str(), "proc").c_str()), OBJF_OK);
    ASSERT_TRUE(_vl_ld_34(platform::PathJoin(m_project->Path().str(), "proc").c_str()));
    EXPECT_TRUE(CvlSimCase(0, "Plant", "BaseCase").IsValid());
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(m_project->Path().str(), "proc.d01")));
    EXPECT_TRUE(CvlSimCase(0, "dummy", "Plant", "BaseCase", 0, 4).IsValid());
    EXPECT_FALSE(CvlSimCase(0, "proc", "Nobody", "BaseCase", 0, 4).IsValid());
}

} // namespace
