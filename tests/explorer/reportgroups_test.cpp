// The areas' report-group numbers renumbered by the project view over an open scenario.
#include "tests/controller/objtree_fixture.h"

#include "controller/itemlistinfo.h"
#include "imports/object_tree/objtree.h"

namespace {

class ReportGroupNumbers : public ObjTreeTest
{
protected:
    // The areas' "ArReportGroupNumber" as written in the project, in the tree's area order.
    std::vector<double> StoredNumbers(const std::vector<std::string>& areas)
    {
        std::vector<double> numbers;
        CvlProject project(0, kProject, kScenario);
        for (const std::string& area : areas) {
            CvlProjectObject object(area.c_str(), VL_CLASS_AREA, &project);
            double number = -1;
            EXPECT_TRUE(object.IsValid() && object.GetValue("ArReportGroupNumber", number)) << area;
            numbers.push_back(number);
        }
        return numbers;
    }
};

TEST_F(ReportGroupNumbers, RunsOfEqualNumbersBecomeOneTwoThreeInTreeOrderAndARerunKeepsThem)
{
    // Four areas beside the template's main area.
    for (const char* area : {"A1", "A2", "A3", "A4"})
        MakeArea(area, {});
    ASSERT_EQ(m_shell->CreateObjectTree(), 1);
    ASSERT_EQ(m_shell->LoadProjectIntoTree(), 1);
    // The plain project view: the report-group view numbers its groups its own way.
    VlRegSetUserInfoDW("Settings", "ShowReportGroup", 0);
    auto* view = dynamic_cast<CZOVProjView*>(m_shell->CreateProjectView(m_frame));
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->IsKindOf(RUNTIME_CLASS(CZOVRGProjView)));
    ASSERT_EQ(m_shell->FlushTreeChanges(), 1);

    // The areas in the order the tree shows them, each given its old group number.
    const HTREEITEM source = view->GetChildItem(view->GetRootItemHandle());
    std::vector<std::string> shown;
    std::vector<CZOVItemListInfo*> infos;
    for (HTREEITEM item = view->GetChildItem(source); item; item = view->GetNextSiblingItem(item)) {
        const CZOVObjTreeNode* node = view->GetNode(view->GetItemId(item));
        ASSERT_NE(node, nullptr);
        shown.push_back(node->Name());
        infos.push_back(reinterpret_cast<CZOVItemListInfo*>(node->GetData()));
        ASSERT_NE(infos.back(), nullptr);
    }
    ASSERT_EQ(shown.size(), 5u);
    const char* old[] = {"5", "5", "2", "7", "7"};
    for (std::size_t i = 0; i < infos.size(); ++i)
        infos[i]->SetReportGroupNumber(old[i]);

    const std::vector<double> expected{1, 1, 2, 3, 3};
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(view->RenumberAreaReportGroups(), 1);
        EXPECT_EQ(StoredNumbers(shown), expected) << "run " << run;
        std::vector<std::string> texts;
        for (const CZOVItemListInfo* info : infos)
            texts.push_back(info->GetReportGroupNumber().str());
        EXPECT_EQ(texts, (std::vector<std::string>{"1", "1", "2", "3", "3"})) << "run " << run;
    }
}

} // namespace
