// The generic editor of an object's slots: fields by the class template with their units,
// read-only where "Editable" is 0, presets shown, and nothing written unless it ends with OK.
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/base_object/templates.h"
#include "imports/project_model_editor/objecteditors.h"
#include "imports/project_model_editor/objectformwnd.h"
#include "imports/project_model_editor/slotform.h"
#include "tests/model/model_fixture.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the object, stream and config editors on a scratch project named Plant, with scripted
// answers standing in for a person at the dialogs. A test queues an answer or a list of actions
// and then calls the editor, which opens its dialog and uses the queued step inside that call, so
// the queueing has to come first. The number of an answer ends the dialog, 1 for OK and 0 for
// cancel, after its callback has read or filled the fields. Results are read back through separate
// project objects, in some tests from a project opened a second time.
class EditorTest : public ModelTest
{
protected:
    void SetUp() override
    {
        // The base sets up the scratch user first. MakeScenario then copies the template into the
        // working folder, which must be there before CvlProject opens it.
        ModelTest::SetUp();
        velmar_test::EnsureGui();
        MakeScenario("Plant");
        m_project = std::make_unique<CvlProject>(0, "Plant", "BaseCase");
        ASSERT_TRUE(m_project->IsValid());
    }
    void TearDown() override
    {
        // Released while the product settings still stand, because the base's TearDown ends the
        // product and clears its caches.
        m_project.reset();
        ModelTest::TearDown();
    }
    CString AreaValue(const char* slot)
    {
        CString value;
        // Reads through a temporary object rather than the editor, so a value held only by the
        // editor does not show here. A value with a unit comes back as number, line feed, unit, as
        // in "50\nFEET".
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
    // Both dialogs of the test must open on 50. The second one therefore also proves that the 70
    // typed before the cancel did not linger in the editor, which is used again.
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
    // Set on the editor without a commit: the form must show it as its starting value, and OK must
    // write it although nobody types into that field.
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
    // Four ways to have nothing to edit: an unknown object, a null project, an unknown config
    // number and an unknown stream. No answer is queued, and the empty dialog list at the end
    // shows that each gave up before opening one.
    EXPECT_EQ(CvlProjectObjectUI("Nowhere", VL_CLASS_AREA, m_project.get()).EditWithDlg(), 0);
    EXPECT_EQ(CvlProjectObjectUI("Main Area", VL_CLASS_AREA, nullptr).EditWithDlg(), 0);
    EXPECT_EQ(CvlProjectConfigUI(m_project.get(), 99999).EditWithDlg(), 0);
    EXPECT_EQ(CvlStreamUI(m_project.get(), "NoSuchStream", 3105).Edit(), 0);
    EXPECT_TRUE(m_dialogs->Dialogs().empty());
}

TEST_F(EditorTest, ANewStreamIsNamedInItsEditorAndThenExistsWithALineOfItsName)
{
    // Made from the project alone, the editor has neither name nor class yet; both come from the
    // form, and after OK the same editor must answer with them.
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
    // A second stream object looks the new stream up by name and class, so the test does not rest
    // on what the editor remembers.
    const CvlStream made("S7", 3305, m_project.get());
    EXPECT_TRUE(made.IsValid());
    CString line;
    EXPECT_TRUE(made.GetLineName(line)) << "the diagrams draw a stream by its line";
    EXPECT_EQ(line, "S7");
}

// A component of the model in the main area, committed.
void MakeComponent(CvlProject& project, const char* name, const char* model)
{
    // The ASSERT macros need a function that returns void, and a failure here leaves just this
    // helper, not the test that called it.
    CvlProjectObject area("Main Area", 0, &project);
    CvlProjectObject component(name, VL_CLASS_COMPONENT, &area, 1);
    ASSERT_TRUE(component.SetModel(model));
    ASSERT_TRUE(component.Commit());
}

const CStandInDialog::Field* FieldOf(CObject* dialog, const char* key)
{
    // The key is the slot with its unit, such as "CpFluidFlowRate (GPM)", not the label on show.
    // The answer points into the dialog's own list, so use it inside the callback; it is null when
    // no field has the key.
    for (const CStandInDialog::Field& field : static_cast<CStandInDialog*>(dialog)->Fields())
        if (field.key == key)
            return &field;
    return nullptr;
}

TEST_F(EditorTest, SlotsAreDescribedByWhatTheyMeanWhereTheDefinitionsSayIt)
{
    // An index in front of the slot moves behind the description, so "[2] CsContractorNumber"
    // gives "Contractor number [2]". An index that is not a number, such as "[x]", gives an empty
    // description.
    const struct
    {
        const char* slot;
        const char* description;
    } cases[] = {
        {"CpFluidFlowRate", "Liquid flow rate"},
        {"CsContractorNumber", "Contractor number"},
        {"[2] CsContractorNumber", "Contractor number [2]"},
        {"PdId", "Substation number"},
        {"Currency Symbol", ""},   // already named for people
        {"[x] CsContractorNumber", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(baseobj::SlotDescription(c.slot), c.description) << c.slot;
}

TEST_F(EditorTest, AComponentsFieldsShowDescriptionsAndItsMaterialOffersTheTablesCodes)
{
    MakeComponent(*m_project, "DCP CENTRIF   P-1", "DCP CENTRIF");
    CvlProjectObjectUI editor("DCP CENTRIF   P-1", VL_CLASS_COMPONENT, m_project.get());
    ASSERT_TRUE(editor.IsValid());
    m_dialogs->AnswerNextDialog(0, [](CObject* dialog) {
        const CStandInDialog::Field* flow = FieldOf(dialog, "CpFluidFlowRate (GPM)");
        // An ASSERT inside the callback leaves the callback alone; it keeps the null pointer from
        // being used on the next line.
        ASSERT_NE(flow, nullptr) << "scripts still name a field by its slot";
        EXPECT_EQ(flow->label, "Liquid flow rate (GPM)");
        const CStandInDialog::Field* material = FieldOf(dialog, "CpCasingMaterial");
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->label, "Casing material");
        EXPECT_EQ(material->kind, CStandInDialog::Kind::Choice);
        EXPECT_EQ(material->choices, "CI\nCS\nSS\nNI");
    });
    EXPECT_EQ(editor.EditWithDlg(), 0);

    // The spec sheet lists the same values by what they mean, with the same choices.
    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectObject pump("DCP CENTRIF   P-1", VL_CLASS_COMPONENT, &project);
    CvlSlotForm form;
    form.AddObject(pump);
    // Without this flag the loop would pass even if the form had no material entry at all.
    bool sawMaterial = false;
    for (const CvlSpecsEditorDialog::Entry& entry : CvlObjectFormWindow::EntriesOf(form)) {
        // An entry that still begins with "Cp" would be showing its raw slot name instead of a
        // description.
        EXPECT_NE(entry.Shown().Left(2), "Cp") << entry.name.str();
        if (entry.name == "CpCasingMaterial") {
            sawMaterial = true;
            EXPECT_EQ(entry.choices, (std::vector<CString>{"CI", "CS", "SS", "NI"}));
        }
    }
    EXPECT_TRUE(sawMaterial);
}

TEST_F(EditorTest, AnUnknownMaterialIsRefusedAtOkNamingTheValidOnes)
{
    MakeComponent(*m_project, "DCP CENTRIF   P-1", "DCP CENTRIF");
    CvlProjectObjectUI editor("DCP CENTRIF   P-1", VL_CLASS_COMPONENT, m_project.get());
    // The message box opens while the dialog is still up, during the first Enter, so its answer
    // must be queued before the editor runs.
    m_dialogs->AnswerNextBox(IDOK);
    bool stayed = false;
    // Types into the control by its id through the driver, as a user would, and leaves the check
    // of the value to OK.
    const auto typeMaterial = [](const char* text) {
        return [text](CObject* dialog, platform::DialogDriver& driver) {
            ASSERT_TRUE(driver.SetText(static_cast<CStandInDialog*>(dialog)->FieldId("CpCasingMaterial"), text));
        };
    };
    // The first Enter is refused and the dialog has to stay open, which the middle step records in
    // stayed. The second Enter, with SS typed, closes it with 1.
    m_dialogs->DriveNextDialog(platform::DialogActions()
                                   .Then(typeMaterial("BRASS"))
                                   .Enter()
                                   .Then([&](CObject*, platform::DialogDriver& driver) { stayed = driver.IsOpen(); })
                                   .Then(typeMaterial("SS"))
                                   .Enter());
    EXPECT_EQ(editor.EditWithDlg(), 1);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    const std::string message = m_dialogs->Boxes()[0].text.str();
    EXPECT_NE(message.find("\"BRASS\""), std::string::npos) << message;
    EXPECT_NE(message.find("CI, CS, SS, NI"), std::string::npos) << message;
    CvlProject reopened(0, "Plant", "BaseCase");
    CString material;
    CvlProjectObject("DCP CENTRIF   P-1", VL_CLASS_COMPONENT, &reopened).GetValue("CpCasingMaterial", material);
    EXPECT_EQ(material, "SS");
}

TEST_F(EditorTest, MaterialsThatTogetherNameNoMaterialOfTheTableAreNotWritten)
{
    MakeComponent(*m_project, "EHE FIXED T S E-1", "EHE FIXED T S");
    CvlProjectObjectUI editor("EHE FIXED T S E-1", VL_CLASS_COMPONENT, m_project.get());
    // Queues an OK with both materials filled in and runs the editor at once, so its result is the
    // editor's answer, not the dialog's.
    const auto answer = [&](const char* shell, const char* tube) {
        m_dialogs->AnswerNextDialog(1, [=](CObject* dialog) {
            auto* form = static_cast<CStandInDialog*>(dialog);
            EXPECT_TRUE(form->Set("CpShellMaterial", shell));
            EXPECT_TRUE(form->Set("CpTubeMaterial", tube));
        });
        return editor.EditWithDlg();
    };
    // Opens the project afresh for each question, so that the answer is the stored value and not
    // one held by the editor.
    const auto stored = [&](const char* slot) {
        CvlProject reopened(0, "Plant", "BaseCase");
        CString value;
        CvlProjectObject("EHE FIXED T S E-1", VL_CLASS_COMPONENT, &reopened).GetValue(slot, value);
        return value.str();
    };
    // The dialog ends with OK, yet the editor answers 0: each material may be valid alone, but the
    // pair is checked before anything is written.
    EXPECT_EQ(answer("SS", "CS"), 0) << "SS/CS is no exchanger material";
    EXPECT_NE(stored("CpShellMaterial"), "SS");
    EXPECT_EQ(answer("CS", "TI"), 1);
    EXPECT_EQ(stored("CpShellMaterial") + "/" + stored("CpTubeMaterial"), "CS/TI");

    // The form says why, naming the combinations the table has.
    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectObject exchanger("EHE FIXED T S E-1", VL_CLASS_COMPONENT, &project);
    CvlSlotForm form;
    form.AddObject(exchanger);
    // Fields are edited by index, so the slot is searched for first. Just the shell changes; the
    // tube keeps the TI stored above, which is why the refused pair below is NI/TI.
    for (std::size_t i = 0; i < form.Fields().size(); ++i)
        if (form.Fields()[i].slot == "CpShellMaterial")
            form.SetEdited(i, "NI");
    // Starts as true so that Apply itself must turn it to false; the empty result alone would not
    // tell a refusal from a form without changes.
    bool ok = true;
    EXPECT_TRUE(form.Apply(ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_NE(form.Failure().find("\"NI/TI\""), std::string::npos) << form.Failure();
    EXPECT_NE(form.Failure().find("CS/CS, CS/CU"), std::string::npos) << form.Failure();
}

} // namespace
