// Value objects over object files: both object-file call families see what the model writes and
// the model sees what they write; numbers with units, facets, inheritance and lists.
#include "imports/base_object/baseobject.h"
#include "imports/base_object/genericobject.h"
#include "imports/base_object/odb.h"
#include "imports/base_object/private_records.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "tests/model/model_fixture.h"
#include "platform/files.h"
#include "tests/platform/scratch_current_folder.h"

#include "test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <string>
#include <memory>

namespace {

// Each test starts with an object file "items" in a scratch current folder, holding a record
// "Pump" that a value object can open. The steps below are fatal assertions, so when one fails
// GoogleTest skips the test body instead of running it on a half-made file.
class ValueObjectTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_EQ(_vl_af3_11("items"), OBJF_OK);
        ASSERT_TRUE(_vl_ld_20("items", "Pump"));
        ASSERT_TRUE(_vl_ld_34("items"));
    }
    // Reads by path from the scratch folder instead of asking either call family, so a check sees
    // what has reached the disk and not what is still pending in memory.
    std::string Disk(const char* name) const { return Bytes((m_folder.Path() / name).string()); }

    ScratchCurrentFolder m_folder;
};

TEST_F(ValueObjectTest, BothCallFamiliesReadAndWriteTheSameRecord)
{
    CvlGenericObject pump(0, "items", "Pump");
    ASSERT_TRUE(pump.IsValid());

    // Set through the model, read through either family at once (nothing committed yet).
    ASSERT_TRUE(pump.SetValue("CpUserTag", "P-101"));
    // The number and its unit share one slot as text, number first, then a newline and the unit:
    // 150.5 with FEET reads back through the call families as "150.5\nFEET".
    ASSERT_TRUE(pump.SetValue("CpFluidHead", 150.5, "FEET"));
    ASSERT_TRUE(pump.SetValue("CpNumberItems", 2.0));
    CString text, kind;
    double real = 0;
    EXPECT_TRUE(_vl_ld_10("items", "Pump", "CpUserTag", text));
    EXPECT_EQ(text, "P-101");
    EXPECT_EQ(_vl_af3_9("items", "Pump", "CpFluidHead", text), OBJF_OK);
    EXPECT_EQ(text, "150.5\nFEET");
    EXPECT_TRUE(_vl_ld_8("items", "Pump", "CpNumberItems", text, kind, real));
    EXPECT_EQ(kind, "f");
    EXPECT_EQ(real, 2.0);

    // Written through the families, read through the model.
    ASSERT_TRUE(_vl_ld_13("items", "Pump", "CpMaterial", "SS316"));
    // This value goes in as text, kind "c", yet the model's number overload splits it at the
    // newline into 30 and HP.
    ASSERT_EQ(_vl_af3_18("items", "Pump", "CpDriverPower", "c", "30\nHP"), OBJF_OK);
    EXPECT_TRUE(pump.GetValue("CpMaterial", text));
    EXPECT_EQ(text, "SS316");
    double power = 0;
    CString unit;
    EXPECT_TRUE(pump.GetValue("CpDriverPower", power, unit));
    EXPECT_EQ(power, 30.0);
    EXPECT_EQ(unit, "HP");

    // A number the model owns lives in the private record: the record's own slots stay the
    // program's.
    ASSERT_TRUE(pump.SetValue("__vl__REFERENCE_NUMBER", 7.0));
    EXPECT_FALSE(_vl_ld_10("items", "Pump", "__vl__REFERENCE_NUMBER", text));
    double reference = 0;
    EXPECT_TRUE(pump.GetValue("__vl__REFERENCE_NUMBER", reference));
    EXPECT_EQ(reference, 7.0);

    ASSERT_TRUE(pump.Commit());
    // The file holds the value's newline as a backslash followed by an n, hence the doubled
    // backslash in the search text. The check has to follow Commit, which puts the change on disk.
    EXPECT_NE(Disk("items.tjq").find("150.5\\nFEET"), std::string::npos);
}

TEST_F(ValueObjectTest, ChangesOfAnObjectSurviveItsFileLeavingTheStore)
{
    {
        CvlGenericObject pump(0, "items", "Pump");
        ASSERT_TRUE(pump.SetValue("CpUserTag", "kept"));
        // No commit: the object held the file for update, so its last release writes it.
    }
    // False is the sign that the store no longer holds the file, so the next object has to get the
    // tag from disk and not from a copy still in memory.
    EXPECT_FALSE(_vl_ld_57("items"));
    CvlGenericObject again(0, "items", "Pump");
    CString tag;
    EXPECT_TRUE(again.GetValue("CpUserTag", tag));
    EXPECT_EQ(tag, "kept");
}

TEST_F(ValueObjectTest, FacetsSurviveAReloadAndNeedNoChangeOfTheRecord)
{
    {
        CvlGenericObject pump(0, "items", "Pump");
        ASSERT_TRUE(pump.SetValue("__UNITOP_GUID", "{1}"));
        ASSERT_TRUE(pump.SetFacet("__UNITOP_GUID", "Hidden", CvlFacet(4, 1.0)));
        // CpStreamName gets a facet but no value. A facet does not need its slot in the record and
        // does not create one, which is why the record lists a single name further down.
        ASSERT_TRUE(pump.SetFacet("CpStreamName", "Loc", CvlFacet(6, 2002.0)));
        ASSERT_TRUE(pump.Commit());
    }
    CvlGenericObject pump(0, "items", "Pump");
    CvlFacet hidden, location, none;
    ASSERT_TRUE(pump.GetFacet("__UNITOP_GUID", "Hidden", hidden));
    EXPECT_EQ(hidden.Kind(), 4);
    EXPECT_EQ(hidden.Integer(), 1);
    ASSERT_TRUE(pump.GetFacet("CpStreamName", "Loc", location));
    EXPECT_EQ(location.Integer(), 2002);
    // A facet is found by slot and facet name together: Loc exists, but on CpStreamName, so asking
    // __UNITOP_GUID for it fails.
    EXPECT_FALSE(pump.GetFacet("__UNITOP_GUID", "Loc", none));
    // The program's record holds the value alone.
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    ASSERT_TRUE(lo_load_list2_all("items", "Pump", &names, &values));
    // The call leaves both lists to the caller. The unique pointers free them even when a later
    // assertion ends the test early.
    std::unique_ptr<CStrList> ownedNames(names), ownedValues(values);
    EXPECT_EQ(names->GetCount(), 1);
    // Removing the slot removes its facets.
    ASSERT_TRUE(pump.DeleteSlots("__UNITOP_GUID"));
    EXPECT_FALSE(pump.GetFacet("__UNITOP_GUID", "Hidden", hidden));
}

// Writing an equal value and committing has to give the file back byte for byte. This catches
// slots put in another order, values spelled differently, and a private record added where there
// are no facets to keep.
TEST_F(ValueObjectTest, AFacetFreeFileWrittenBackThroughTheModelKeepsItsBytes)
{
    const std::string golden = Bytes(std::string(VELMAR_TEST_DATA_DIR) + "/object_file/golden.tjq");
    ASSERT_TRUE(platform::WriteFileAtomically((m_folder.Path() / "gold.tjq").string(), golden));
    {
        CvlGenericObject information(0, "gold", "Project File Information");
        ASSERT_TRUE(information.IsValid());
        CString name;
        ASSERT_TRUE(information.GetValue("Display Name", name));
        ASSERT_TRUE(information.SetValue("Display Name", name));   // same value again
        ASSERT_TRUE(information.Commit());
    }
    EXPECT_EQ(Disk("gold.tjq"), golden);
}

TEST_F(ValueObjectTest, ListsOfAllSlotsRoundTripAndALaterPairWins)
{
    CvlGenericObject pump(0, "items", "Pump");
    CStrList names, values;
    // The name A comes twice. It keeps its first place in the list but takes the later value, so
    // three pairs give two slots: A with 3, then B with 2.
    for (const auto& [name, value] : {std::pair{"A", "1"}, {"B", "2"}, {"A", "3"}}) {
        names.AddTail(name);
        values.AddTail(value);
    }
    ASSERT_TRUE(pump.UnLoadAllSlots(names, values));
    CStrList slots, texts;
    ASSERT_TRUE(pump.LoadAllSlots(slots, texts));
    ASSERT_EQ(slots.GetCount(), 2);
    EXPECT_EQ(slots.GetAt(0), "A");
    EXPECT_EQ(texts.GetAt(0), "3");
    EXPECT_EQ(slots.GetAt(1), "B");
    CStrList unequal;
    unequal.AddTail("only a name");
    // One name against three values: lists of unequal length are refused.
    EXPECT_FALSE(pump.UnLoadAllSlots(unequal, values));
}

TEST_F(ValueObjectTest, UnknownFilesAndRecordsAnswerTheirFailureValuesAndMakeNothing)
{
    // Listed before any object is built, because opening a missing file or record must leave
    // nothing behind in the folder; the last check compares against this list.
    const auto before = platform::ListFolder(m_folder.Path().string(), "*", platform::ListKind::All);
    CvlGenericObject missingFile(0, "nothing", "Pump");
    CvlGenericObject missingRecord(0, "items", "Nobody");
    CvlODB missingDatabase(0, "nothing");
    for (const CvlGenericObject* object : {&missingFile, &missingRecord}) {
        CString value = "kept";
        double number = 5;
        EXPECT_FALSE(object->IsValid());
        EXPECT_FALSE(object->GetValue("CpUserTag", value));
        // A failed text read empties the caller's variable, while the failed number read below
        // leaves it at 5. With these overloads a preset default survives only for numbers.
        EXPECT_EQ(value, "");
        EXPECT_FALSE(object->GetValue("CpUserTag", number));
        EXPECT_EQ(number, 5);
        CStrList names;
        EXPECT_FALSE(object->GetSlots(names));
        // Having no relatives to give is answered by a null pointer, not an empty list, so callers
        // must test the result before using it.
        EXPECT_EQ(object->GetRelatives(VL_RELATION_CHILDREN), nullptr);
    }
    EXPECT_FALSE(missingFile.SetValue("CpUserTag", "x"));
    EXPECT_FALSE(missingDatabase.IsValid());
    EXPECT_EQ(missingDatabase.InstantiateObject("Pump"), nullptr);
    EXPECT_EQ(platform::ListFolder(m_folder.Path().string(), "*", platform::ListKind::All), before);
}

TEST_F(ValueObjectTest, AnObjectDatabaseOpensRecordsAsObjects)
{
    CvlODB database(0, "items");
    ASSERT_TRUE(database.IsValid());
    EXPECT_TRUE(database.ObjectExists("Pump"));
    EXPECT_FALSE(database.ObjectExists("Nobody"));
    ASSERT_TRUE(database.SetValue("Pump", "Display Name", "Feed pump"));
    CString shown;
    EXPECT_TRUE(database.GetValueWithInheritance("Pump", "Display Name", shown));
    EXPECT_EQ(shown, "Feed pump");
    // The caller owns the object handed back. From a database that is not valid the answer is
    // null, as the test above shows.
    std::unique_ptr<CvlObject> pump(database.InstantiateObject("Pump"));
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->ObjectName(), "Pump");
    ASSERT_TRUE(database.CopyDB("copy"));
    EXPECT_TRUE(CvlODB(0, "copy").ObjectExists("Pump"));
}

TEST_F(ModelTest, InheritanceGivesTheOwnValueElseTheTemplatesElseNothing)
{
    MakeScenario("Inherit");
    CvlProject project(0, "Inherit", "BaseCase");
    ASSERT_TRUE(project.IsValid());
    CvlProjectObject area("Main Area", 0, &project);
    CvlProjectObject drum("DVT CYLINDER  D-1", VL_CLASS_COMPONENT, &area, 1);
    ASSERT_TRUE(drum.IsValid());
    ASSERT_TRUE(drum.SetModel("DVT CYLINDER"));
    ASSERT_TRUE(drum.SetValue("CpDiameter", 6.0, "FEET"));
    CString value;
    ASSERT_TRUE(drum.GetValueWithInheritance("CpDiameter", value));
    EXPECT_EQ(value, "6\nFEET") << "own";
    ASSERT_TRUE(drum.GetValueWithInheritance("CpMaterial", value));
    EXPECT_EQ(value, "CS") << "template";
    // An empty own value counts as none, so the lookup goes on to the template and finds CS again.
    ASSERT_TRUE(drum.SetValue("CpMaterial", ""));
    ASSERT_TRUE(drum.GetValueWithInheritance("CpMaterial", value));
    EXPECT_EQ(value, "CS") << "a cleared value inherits";
    // When neither the object nor its template has a value, the call returns false but still hands
    // out the caller's default, here "yes".
    EXPECT_FALSE(drum.GetValueWithInheritance("CpHeight", value, "yes")) << "template slot without default";
    EXPECT_EQ(value, "yes");
    EXPECT_FALSE(drum.GetValueWithInheritance("NotInTheTemplate", value, "yes"));
    EXPECT_EQ(value, "yes");
}

TEST_F(ValueObjectTest, RelativesNameTheirObjectFilesWithFolderWhereverTheyAre)
{
    CvlGenericObject pump(0, "items", "Pump");
    const std::string here = pump.Path().str();
    ASSERT_TRUE(pump.SetRelative(VL_RELATION_CHILDREN, "Seal", 7, pump.FnWithPath()));
    ASSERT_TRUE(pump.SetRelative(VL_RELATION_CHILDREN, "Motor", 8, (here + "/motors").c_str()));
    ASSERT_TRUE(pump.SetRelative(VL_RELATION_CHILDREN, "Base", 9, "/elsewhere/bases"));
    // An empty file name stands for the object's own file, so Skid must come back as lying in
    // items, the same as Seal, which names that file in full.
    ASSERT_TRUE(pump.SetRelative(VL_RELATION_CHILDREN, "Skid", 0, ""));
    std::unique_ptr<CvlObjectInfoList> children(pump.GetRelatives(VL_RELATION_CHILDREN));
    ASSERT_NE(children, nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < children->GetCount(); ++i)
        seen.push_back(children->At(i)->ObjectName().str() + " " + std::to_string(children->At(i)->ClassId()) + " " +
                       children->At(i)->File().str());
    const std::vector<std::string> expected = {"Seal 7 " + here + "/items", "Motor 8 " + here + "/motors",
                                               "Base 9 /elsewhere/bases", "Skid 0 " + here + "/items"};
    EXPECT_EQ(seen, expected);
    // A class id filters the list: 8 leaves Motor alone, and 3, which no child has, gives null.
    children.reset(pump.GetRelatives(VL_RELATION_CHILDREN, 8));
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->GetCount(), 1);
    EXPECT_EQ(children->At(0)->ObjectName(), "Motor");
    EXPECT_EQ(pump.GetRelatives(VL_RELATION_CHILDREN, 3), nullptr);
}

} // namespace

namespace {

// Exposes the record names a model object keeps.
class NamedObject : public CvlBaseObject
{
public:
    using CvlBaseObject::CvlBaseObject;
    using CvlBaseObject::PrivateRecordName;
    using CvlBaseObject::RecordText;
    using CvlBaseObject::Rename;
    using CvlBaseObject::UseRecord;
};

TEST(BaseObjectNamesTest, AnObjectsFileSplitsIntoFolderAndNameHoweverItWasGiven)
{
    const std::string here = platform::CurrentFolder();
    struct Case
    {
        const char* given;
        std::string folder, name, joined;
    };
    // Backslashes become slashes and doubled slashes collapse, but a "." step is kept as given. A
    // relative name is placed under the current folder. A name ending in a slash has no file part,
    // so folder, name and joined path are all empty.
    for (const Case& c : {Case{"/work/x/proj", "/work/x", "proj", "/work/x/proj"}, Case{"/proj", "/", "proj", "/proj"},
                          Case{"\\work\\x\\proj", "/work/x", "proj", "/work/x/proj"},
                          Case{"/work//x/proj", "/work/x", "proj", "/work/x/proj"},
                          Case{"/work/./x/proj", "/work/./x", "proj", "/work/./x/proj"},
                          Case{"proj", here, "proj", here + "/proj"}, Case{"sub/proj", here + "/sub", "proj", here + "/sub/proj"},
                          Case{"/work/x/", "", "", ""}, Case{"", "", "", ""}}) {
        const NamedObject object(0, c.given, "Pump");
        EXPECT_EQ(object.Path(), c.folder.c_str()) << c.given;
        EXPECT_EQ(object.Fn(), c.name.c_str()) << c.given;
        EXPECT_EQ(object.FnWithPath(), c.joined.c_str()) << c.given;
        // The preset texts show that both outputs are overwritten in each case, including those
        // that come back empty.
        std::string folder = "stale", name = "stale";
        EXPECT_EQ(baseobj::ObjectFilePath(c.given, &folder, &name), c.joined) << c.given;
        EXPECT_EQ(folder + "|" + name, c.folder + "|" + c.name) << c.given;
    }
}

TEST(BaseObjectNamesTest, TheRecordAndItsPrivateRecordFollowARenameOrAnotherRecord)
{
    NamedObject object(0, "/work/x/proj", "DCP CENTRIF   P-1");
    EXPECT_STREQ(object.RecordText(), "DCP CENTRIF   P-1");
    EXPECT_EQ(object.PrivateRecordName(), "#vl#DCP CENTRIF   P-1");
    object.UseRecord("3105\tS1");   // a kind that keeps its records apart from its name
    EXPECT_STREQ(object.RecordText(), "3105\tS1");
    EXPECT_EQ(object.PrivateRecordName(), "#vl#3105\tS1");
    EXPECT_EQ(object.ObjectName(), "DCP CENTRIF   P-1");
    // UseRecord moved only the record and its private record to another key and left the object's
    // name alone. Rename sets name and record together, so the separate key is dropped.
    object.Rename("P-2");
    EXPECT_STREQ(object.RecordText(), "P-2");
    EXPECT_EQ(object.PrivateRecordName(), "#vl#P-2");
    EXPECT_EQ(object.ObjectName(), "P-2");
    // A null name counts as an empty one, which leaves the private record's name as its prefix
    // alone.
    object.Rename(nullptr);
    EXPECT_STREQ(object.RecordText(), "");
    EXPECT_EQ(object.PrivateRecordName(), "#vl#");
}

} // namespace
