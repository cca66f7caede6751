// The generic editor of an object's slots: fields by the class template with their units,
// read-only where "Editable" is 0, presets shown, and nothing written unless it ends with OK.
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/project_model_editor/objecteditors.h"
#include "tests/model/model_fixture.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

namespace {

class EditorTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        velmar_test::EnsureGui();
        MakeScenario("Plant");
        m_project = std::make_unique<CvlProject>(0, "Plant", "BaseCase");
        ASSERT_TRUE(m_project->IsValid());
    }
    void TearDown() override
    {
        m_project.reset();
        ModelTest::TearDown();
    }
    CString AreaValue(const char* slot)
    {
        CString value;
        CvlProjectObject("Main Area", 0, m_project.get()).GetValue(slot, value);
        return value;
    }
    std::unique_ptr<CvlProject> m_project;
    velmar_test::ScriptedDialogs m_dialogs;
};

TEST_F(EditorTest, OkWritesTheEditedValuesWithTheirUnitsAndCancelWritesNothing)
{
    CvlProjectObjectUI editor("Main Area", VL_CLASS_AREA, m_project.get());
    ASSERT_TRUE(editor.IsValid());
    auto type = [](const char* key, const char* text) {
        return [=](CObject* dialog) {
            auto* form = static_cast<CStandInDialog*>(dialog);
            EXPECT_EQ(form->Get("ArAreaLength (FEET)"), "50");
            EXPECT_TRUE(form->Set(key, text));
        };
    };
    m_dialogs->AnswerNextDialog(0, type("ArAreaLength (FEET)", "70"));
    EXPECT_EQ(editor.EditWithDlg(), 0);
    EXPECT_EQ(AreaValue("ArAreaLength"), "50\nFEET") << "cancelled";

    m_dialogs->AnswerNextDialog(1, type("ArAreaLength (FEET)", "60"));
    EXPECT_EQ(editor.EditWithDlg(), 1);
    EXPECT_EQ(AreaValue("ArAreaLength"), "60\nFEET");
    EXPECT_EQ(AreaValue("ArAreaWidth"), "50\nFEET") << "untouched fields stay";
    EXPECT_EQ(m_dialogs->Dialogs().back().dialogName, kObjectEditorDialog);
}

TEST_F(EditorTest, PresetsShowAndFieldsThatAreNotEditableCannotChange)
{
    CvlProjectObjectUI editor("Main Area", VL_CLASS_AREA, m_project.get());
    ASSERT_TRUE(editor.SetValue("ArReportGroupTitle", "UNIT 100"));
    ASSERT_TRUE(editor.SetFacet("ArAreaType", "Editable", CvlFacet(0, 0.0)));
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        auto* form = static_cast<CStandInDialog*>(dialog);
        EXPECT_EQ(form->Get("ArReportGroupTitle"), "UNIT 100");
        EXPECT_EQ(form->Get("ArAreaType"), "GRADE");
        EXPECT_FALSE(form->Set("ArAreaType", "ELEVATED")) << "read-only";
    });
    ASSERT_EQ(editor.EditWithDlg(), 1);
    EXPECT_EQ(AreaValue("ArReportGroupTitle"), "UNIT 100");
    EXPECT_EQ(AreaValue("ArAreaType"), "GRADE");
}

TEST_F(EditorTest, AnEditorOfNothingAnswersZeroWithoutADialog)
{
    EXPECT_EQ(CvlProjectObjectUI("Nowhere", VL_CLASS_AREA, m_project.get()).EditWithDlg(), 0);
    EXPECT_EQ(CvlProjectObjectUI("Main Area", VL_CLASS_AREA, nullptr).EditWithDlg(), 0);
    EXPECT_EQ(CvlProjectConfigUI(m_project.get(), 99999).EditWithDlg(), 0);
    EXPECT_EQ(CvlStreamUI(m_project.get(), "NoSuchStream", 3105).Edit(), 0);
    EXPECT_TRUE(m_dialogs->Dialogs().empty());
}

TEST_F(EditorTest, ANewStreamIsNamedInItsEditorAndThenExistsWithALineOfItsName)
{
    CvlStreamUI editor(m_project.get());
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        auto* form = static_cast<CStandInDialog*>(dialog);
        EXPECT_TRUE(form->Set("Name", "S7"));
        EXPECT_TRUE(form->SetNumber("Class", 3305));
    });
    ASSERT_EQ(editor.Edit(), 1);
    EXPECT_TRUE(editor.IsValid());
    EXPECT_EQ(editor.ObjectName(), "S7");
    EXPECT_EQ(editor.ClassId(), 3305);
    const CvlStream made("S7", 3305, m_project.get());
    EXPECT_TRUE(made.IsValid());
    CString line;
    EXPECT_TRUE(made.GetLineName(line)) << "the diagrams draw a stream by its line";
    EXPECT_EQ(line, "S7");
}

} // namespace
