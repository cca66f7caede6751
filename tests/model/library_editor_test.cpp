// The editors of cost libraries and of multiple components on the generic slot editor: files and
// items picked from the library, item values and file information written only on OK, and the
// objects of a spreadsheet family edited together.
#include "imports/base_object/genericobject.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/libraryobjects.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model_editor/libraryeditors.h"
#include "imports/registry/vlregistry.h"
#include "tests/model/model_fixture.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

namespace {

using projeditor::kLibraryInfoRecord;
using projeditor::kLibraryItemsRecord;

// Tests the editors for cost library files and for families of components, on a small library file
// named PUMPS that the fixture writes into a scratch folder. The file has one record that lists
// its items and a record for each item's values, of which just P-200 gets one here. Dialog answers
// are queued before the editor call that uses them, in the order the dialogs open, and stored
// values are read back from the file after its copy in memory is dropped. The family test works on
// a project scenario instead and reads its result from a project opened again.
CStandInDialog* Form(CObject* dialog) { return static_cast<CStandInDialog*>(dialog); }

class LibraryEditorTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        velmar_test::EnsureGui();
        // Both library folders are named in the user's settings, and the editors find their files
        // through these. The first gets an "Ip" folder and no metric one; the second is named but
        // not created, so a search there finds nothing.
        m_libraries = platform::PathJoin(Projects(), "..", "eml");
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(m_libraries, "Ip")));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "EMLDir", m_libraries.c_str()));
        const std::string noUnitCosts = platform::PathJoin(Projects(), "..", "ucl");
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "UCLDir", noUnitCosts.c_str()));
        m_file = platform::PathJoin(m_libraries, "Ip", "PUMPS");
        // The items record pairs each item's name with its description; the values of an item
        // stand in a record named after the item, here P-200.
        CvlGenericObject items(0, m_file.c_str(), kLibraryItemsRecord, 1);
        items.SetValue("P-100", "Feed pump");
        items.SetValue("P-200", "Reflux pump");
        CvlGenericObject item(0, m_file.c_str(), "P-200", 1);
        item.SetValue("CpFluidFlowRate", "300\nGPM");
        item.SetValue("CpMaterial", "SS316");
        ASSERT_TRUE(items.Commit() && item.Commit());
        // Drops what the commits may have left in memory, so the tests start from the file itself.
        ftClearFile(m_file.c_str());
    }
    // The value as the file on disk holds it.
    std::string Stored(const char* record, const char* slot)
    {
        // Needed before each read: without it the value could come from a copy in memory, and a
        // write that did not reach the disk would go unseen.
        ftClearFile(m_file.c_str());
        CString value;
        CvlGenericObject(0, m_file.c_str(), record).GetValue(slot, value);
        return value.str();
    }
    auto PickItem(const char* item)
    {
        // The expectation covers setting the field and nothing more. P-999 can be typed as well,
        // and it is SelectItem that has to refuse it.
        return [item](CObject* dialog) { EXPECT_TRUE(Form(dialog)->Set("Item", item)); };
    }

    std::string m_libraries;
    std::string m_file;
    velmar_test::ScriptedDialogs m_dialogs;
};

} // namespace

TEST_F(LibraryEditorTest, AFileAndAnItemArePickedAndTheItemFillsALibraryComponent)
{
    CString file;
    // The callback sets nothing, so PUMPS is already chosen when the dialog opens.
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) { EXPECT_EQ(Form(dialog)->Get("Library"), "PUMPS"); });
    // The first argument picks the unit system: 1 looks in the "Ip" folder, 0 among the metric
    // libraries. The path comes back whole, without an extension, as the fixture built it.
    ASSERT_EQ(CvlEMLLibraryUI::SelectFile(1, nullptr, file), 1);
    EXPECT_EQ(file.str(), m_file);
    EXPECT_EQ(CvlEMLLibraryUI::SelectFile(0, nullptr, file), 0) << "no metric library: no dialog";
    EXPECT_EQ(CvlUCLLibraryUI::SelectFile(1, nullptr, file), 0) << "no unit-cost folder: no dialog";

    CvlEMLLibraryUI library(0, file, 1);
    ASSERT_TRUE(library.IsValid());
    CString item;
    // A valid item is picked here and the dialog is then cancelled, so the 0 is due to the cancel
    // and not to the choice.
    m_dialogs->AnswerNextDialog(0, PickItem("P-200"));
    EXPECT_EQ(library.SelectItem(nullptr, item), 0) << "cancelled";
    m_dialogs->AnswerNextDialog(1, PickItem("P-999"));
    EXPECT_EQ(library.SelectItem(nullptr, item), 0) << "not an item of the library";
    m_dialogs->AnswerNextDialog(1, PickItem("P-200"));
    ASSERT_EQ(library.SelectItem(nullptr, item), 1);
    EXPECT_EQ(item, "P-200");

    MakeScenario("Plant");
    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectObject area("Main Area", 0, &project);
    CvlEMLObject component("Y             P-1", &area, 1);
    // Brings the item's values into the component, unit included; the flow rate arrives as
    // "300\nGPM", just as the library holds it.
    ASSERT_TRUE(component.GetDataFromLib(file, item));
    CString value;
    component.GetValue("CpFluidFlowRate", value);
    EXPECT_EQ(value, "300\nGPM");
    // One dialog for the file and three for the item. The two SelectFile calls that answered 0
    // added none.
    EXPECT_EQ(m_dialogs->Dialogs().size(), 4u);
}

TEST_F(LibraryEditorTest, ItemValuesAndFileInformationAreWrittenOnlyOnOk)
{
    CvlEMLLibraryUI library(100, m_file.c_str(), 1);
    // Edit opens two dialogs, first the choice of the item and then its values, so two answers are
    // queued in that order. The cancel falls on the second one.
    m_dialogs->AnswerNextDialog(1, PickItem("P-200"));
    m_dialogs->AnswerNextDialog(0, [](CObject* dialog) { EXPECT_TRUE(Form(dialog)->Set("CpMaterial", "CS")); });
    EXPECT_EQ(library.Edit(), 0);
    EXPECT_EQ(Stored("P-200", "CpMaterial"), "SS316");

    m_dialogs->AnswerNextDialog(1, PickItem("P-200"));
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        // The form splits "300\nGPM" into a value and a unit in the field's key, and on OK the two
        // are joined again as "350\nGPM".
        EXPECT_EQ(Form(dialog)->Get("CpFluidFlowRate (GPM)"), "300");
        EXPECT_TRUE(Form(dialog)->Set("CpFluidFlowRate (GPM)", "350"));
    });
    ASSERT_EQ(library.Edit(), 1);
    EXPECT_EQ(Stored("P-200", "CpFluidFlowRate"), "350\nGPM");
    EXPECT_EQ(Stored("P-200", "CpMaterial"), "SS316");

    // A new file's information starts with its units; a cancel leaves no record behind.
    CvlEMLLibraryUI fresh(10001, m_file.c_str(), 1);
    // The default units are on show before the record exists. The cancel must not store them,
    // which the IsValid check after the cleared copy confirms.
    m_dialogs->AnswerNextDialog(0, [](CObject* dialog) { EXPECT_EQ(Form(dialog)->Get("Units of Measure"), "I-P"); });
    EXPECT_EQ(fresh.EditFileInfo(), 0);
    ftClearFile(m_file.c_str());
    EXPECT_FALSE(CvlGenericObject(0, m_file.c_str(), kLibraryInfoRecord).IsValid());
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) { EXPECT_TRUE(Form(dialog)->Set("Description", "Plant pumps")); });
    ASSERT_EQ(fresh.EditFileInfo(), 1);
    EXPECT_EQ(Stored(kLibraryInfoRecord, "Description"), "Plant pumps");
    // Just the description was typed, yet the units are stored as well: OK writes the starting
    // values the form was given.
    EXPECT_EQ(Stored(kLibraryInfoRecord, "Units of Measure"), "I-P");
}

TEST_F(LibraryEditorTest, EditorsOfNothingAnswerZeroWithoutADialog)
{
    // The folder exists but has no such file, so the library is not valid and each of its entry
    // points must answer 0 by itself.
    CvlUCLLibraryUI missing(100, platform::PathJoin(m_libraries, "Ip", "NONE").c_str(), 1);
    CString item;
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.Edit(), 0);
    EXPECT_EQ(missing.EditFileInfo(), 0);
    EXPECT_EQ(missing.SelectItem(nullptr, item), 0);
    CvlNembryDBUI database(0, "Nembry");
    EXPECT_FALSE(database.IsValid());
    EXPECT_EQ(database.SelectItem(nullptr), 0);
    MakeScenario("Plant");
    CvlProject project(0, "Plant", "BaseCase");
    // A class that is no spreadsheet family is refused with a good project, and the family 25023
    // with a null project, so each condition is tested alone.
    EXPECT_EQ(CvlMultipleComponentUI(0, 1705, &project).EditWithDlg(), 0) << "no spreadsheet class";
    EXPECT_EQ(CvlMultipleComponentUI(0, 25023, nullptr).EditWithDlg(), 0);
    EXPECT_TRUE(m_dialogs->Dialogs().empty());
}

TEST_F(LibraryEditorTest, TheComponentsOfAFamilyAreEditedTogetherAndOnlyChangedOnesWritten)
{
    MakeScenario("Plant");
    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectObject area("Main Area", 0, &project);
    for (const char* name : {"DCP CENTRIF   P-1", "DCP CENTRIF   P-2", "DVT CYLINDER  D-1"}) {
        CvlProjectObject component(name, VL_CLASS_COMPONENT, &area, 1);
        // The first 14 characters of the name are the model, padded with blanks: "DCP CENTRIF" has
        // 11 and is followed by three.
        component.SetModel(std::string(name).substr(0, 14).c_str());
        // All three start with the same head, so a value that changes, or lands on the wrong
        // component, stands out.
        component.SetValue("CpFluidHead", "100\nFEET");
        ASSERT_TRUE(component.Commit());
    }
    CvlMultipleComponentUI pumps(0, 25023, &project);
    ASSERT_TRUE(pumps.IsValid());
    // Two of the three components belong to the family; the vessel D-1 is left out.
    ASSERT_EQ(pumps.GetCount(), 2);

    m_dialogs->AnswerNextDialog(0, [](CObject* dialog) {
        // In a form of several objects the key starts with the object's name and a colon, because
        // the slot alone would fit each of them.
        EXPECT_TRUE(Form(dialog)->Set("DCP CENTRIF   P-1: CpFluidHead (FEET)", "999"));
    });
    // The same editor is opened again after this cancel. If it kept the 999, the OK that follows
    // would write it, and the check for 100 on P-1 would fail.
    EXPECT_EQ(pumps.EditWithDlg(), 0);
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        EXPECT_EQ(Form(dialog)->Title(), "Pumps");
        EXPECT_FALSE(Form(dialog)->Has("DVT CYLINDER  D-1: CpFluidHead (FEET)")) << "not of the family";
        EXPECT_TRUE(Form(dialog)->Set("DCP CENTRIF   P-2: CpFluidHead (FEET)", "120"));
    });
    ASSERT_EQ(pumps.EditWithDlg(), 1);

    CvlProject reopened(0, "Plant", "BaseCase");
    auto head = [&](const char* name) {
        CString value;
        // Reads through the project opened again after the edit, so the values do not come from
        // the objects the editor worked on.
        CvlProjectObject(name, 0, &reopened).GetValue("CpFluidHead", value);
        return value;
    };
    EXPECT_EQ(head("DCP CENTRIF   P-1"), "100\nFEET");
    EXPECT_EQ(head("DCP CENTRIF   P-2"), "120\nFEET");
    const std::string cards = CvlProjectObject("DCP CENTRIF   P-2", 0, &reopened).CardText();
    EXPECT_NE(cards.find("120"), std::string::npos) << "the changed component was committed with its cards";
}
