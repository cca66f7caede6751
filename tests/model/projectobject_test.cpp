// Areas, components and streams of a project: creation with both sides of every relation, names
// and numbers, card texts and status, deletion, moving a component, and the project's callback.
#include "imports/base_object/genericobject.h"
#include "imports/base_object/private_records.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/areaindex.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/transfer.h"
#include "imports/project_model/zovlib.h"
#include "imports/base_object/valuetext.h"
#include "project/projfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Copies the list into a vector so that EXPECT_EQ compares names and their order in one go and
// prints both sides on a mismatch. An empty list gives an empty vector.
std::vector<std::string> Names(const CStrList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i).str());
    return names;
}

// Takes null as well as a list, because GetEquipment and GetStreams answer null when there is
// nothing to list. Null reads as an empty vector, so a test that must tell null from an empty list
// has to look at the pointer itself.
std::vector<std::string> Names(const CvlObjectInfoList* list)
{
    std::vector<std::string> names;
    for (int i = 0; list && i < list->GetCount(); ++i)
        names.push_back(list->At(i)->ObjectName().str());
    return names;
}

// Builds a component's record name: the item code padded with blanks to 14 columns, then the name.
// "DCP CENTRIF" has 11 characters, so P-1 gives "DCP CENTRIF   P-1" with three blanks; "DHT HORIZ
// DRUM" fills all 14, so D-1 follows it with no blank. A longer code would be cut by the resize.
std::string Key(const char* code, const char* name)
{
    std::string key = code;
    key.resize(14, ' ');
    return key + name;
}

// Gives each test a scenario "Plant"/"BaseCase" of its own with the project already open on it.
// Objects made in a test refer to m_project, so they are to be gone before TearDown closes it;
// locals of the test body are.
class ProjectObjectTest : public ModelTest
{
protected:
    // The base set-up comes first, then the scenario, then the project opened on it. A failed
    // ASSERT here keeps the test body from running, so tests may use m_project without checking
    // it.
    void SetUp() override
    {
        ModelTest::SetUp();
        m_folder = MakeScenario("Plant");
        m_project = std::make_unique<CvlProject>(0, "Plant", "BaseCase");
        ASSERT_TRUE(m_project->IsValid());
    }
    // Closes the project before the base fixture takes its own set-up apart. A test may have reset
    // m_project already, as the renumbering test does; a second reset does nothing.
    void TearDown() override
    {
        m_project.reset();
        ModelTest::TearDown();
    }
    // Needs an open project, so it can't be called once a test has reset m_project. The text is
    // returned by value: ProjFile().c_str() holds only to the end of its statement, which is why
    // tests that keep a pointer first store the string in a local.
    std::string ProjFile() const { return m_project->ProjectFile(); }

    // A component of a model under an area, with the values given.
    std::unique_ptr<CvlProjectObject> AddComponent(CvlProjectObject& area, const char* model, const char* name,
                                                   std::initializer_list<std::pair<const char*, const char*>> values = {})
    {
        // The last argument, 1, asks for the component to be made if it isn't there. The check is
        // an EXPECT because an ASSERT can stand only in a function that returns nothing.
        auto component = std::make_unique<CvlProjectObject>(Key(model, name).c_str(), VL_CLASS_COMPONENT, &area, 1);
        EXPECT_TRUE(component->IsValid());
        component->SetModel(model);
        // The display name is the whole record name, code included, so tests can compare the two
        // directly. Nothing is committed here; tests that read card texts back from the file call
        // Commit themselves.
        component->SetValue("Display Name", Key(model, name).c_str());
        for (const auto& [slot, value] : values)
            component->SetValue(slot, value);
        // The caller owns the object, not the component: dropping the pointer leaves the record in
        // the project, and only Delete removes it. The merge tests rely on this when they ignore
        // the result.
        return component;
    }

    // The folder MakeScenario made for Plant/BaseCase. Transfer files exported by a bare name are
    // looked for here, and hand-made ones are written here.
    std::string m_folder;
    std::unique_ptr<CvlProject> m_project;
};

TEST_F(ProjectObjectTest, AreasAndComponentsAreRelatedBothWaysAndListedWhereTheProgramLooks)
{
    // Class 0 opens the object without saying what it is; the check of ClassId below shows that
    // the class is then taken from what is stored.
    CvlProjectObject main("Main Area", 0, m_project.get());
    ASSERT_TRUE(main.IsValid()) << "the template's main area";
    EXPECT_EQ(main.ClassId(), VL_CLASS_AREA);
    CvlProjectObject second("Second", VL_CLASS_AREA, m_project.get(), 1);
    ASSERT_TRUE(second.IsValid());
    CString shown;
    // A new area has to appear in two records of the project file: the list of area items and the
    // display names, where it starts out with its object name.
    EXPECT_TRUE(_vl_ld_10(ProjFile().c_str(), "List of area items", "Second", shown));
    EXPECT_TRUE(_vl_ld_10(ProjFile().c_str(), "Area display names", "Second", shown));
    EXPECT_EQ(shown, "Second");
    // Changes the display name only. From here on the object name "Second" and the display name
    // "Utilities" differ, so the filter checks below can tell which of the two was matched.
    _vl_ld_13(ProjFile().c_str(), "Area display names", "Second", "Utilities");

    auto pump = AddComponent(second, "DCP CENTRIF", "P-1");
    auto drum = AddComponent(main, "DVT CYLINDER", "D-1");
    CString area;
    ASSERT_TRUE(pump->GetParentAreaObjectName(area));
    EXPECT_EQ(area, "Second");
    // The component's own side of the relation was checked just above; this is the area's side,
    // where the area's record must exist and hold a slot named after the component.
    EXPECT_TRUE(_vl_ld_27(ProjFile().c_str(), "Second") && _vl_ld_10(ProjFile().c_str(), "Second", Key("DCP CENTRIF", "P-1").c_str(), shown))
        << "the area's record lists the component";
    std::unique_ptr<CvlObjectInfoList> equipment(second.GetEquipment());
    EXPECT_EQ(Names(equipment.get()), std::vector<std::string>{Key("DCP CENTRIF", "P-1")});

    CStrList areas;
    ASSERT_TRUE(m_project->GetAreas(areas));
    EXPECT_EQ(Names(areas), (std::vector<std::string>{"Main Area", "Second"}));
    // The area filter takes an object name or a display name, in either case.
    for (const char* filter : {"Second", "utilities", "UTILITIES"}) {
        CStrList components;
        ASSERT_TRUE(m_project->GetEquipment(components, filter)) << filter;
        EXPECT_EQ(Names(components), std::vector<std::string>{Key("DCP CENTRIF", "P-1")}) << filter;
    }
    // With no filter the components of both areas are listed: P-1 from Second and D-1 from Main
    // Area.
    CStrList all;
    ASSERT_TRUE(m_project->GetEquipment(all));
    EXPECT_EQ(all.GetCount(), 2);
    CString display;
    ASSERT_TRUE(second.GetDisplayName(display));
    EXPECT_EQ(display, "Utilities");
    ASSERT_TRUE(pump->GetDisplayName(display));
    EXPECT_EQ(display, Key("DCP CENTRIF", "P-1"));
    EXPECT_EQ(pump->Model(), "DCP CENTRIF");
    // Finds the class from the file and the name alone, with no object opened. A name without a
    // record answers 0 rather than failing.
    EXPECT_EQ(CvlZOVLib::GetClassId(ProjFile().c_str(), "Second"), VL_CLASS_AREA);
    EXPECT_EQ(CvlZOVLib::GetClassId(ProjFile().c_str(), "Nobody"), 0);
}

// A reader of many components reads their values and model without an object each: it must
// answer what opening the component and reading it answers, slots found in the other record
// and the model's fallbacks included, and refuse what does not open as a component.
TEST_F(ProjectObjectTest, ComponentValuesReadWithoutTheObjectAreWhatTheObjectReads)
{
    CvlProjectObject area("Target", VL_CLASS_AREA, m_project.get(), 1);
    ASSERT_TRUE(area.IsValid());
    const std::string fileName = ProjFile();
    const char* file = fileName.c_str();
    // Four components, each reaching a different path of the reader: one with both slots filled,
    // one with an emptied model but its display name kept, one that will lose both, and one whose
    // slots will be written into the wrong records.
    auto marked = AddComponent(area, "DHE U TUBE", "E-1", {{"ZOV User Verified", "Yes"}, {"CpScheduleDetails", "1"}});
    auto modelless = AddComponent(area, "DCP CENTRIF", "P-1");
    modelless->SetModel("");
    auto bare = AddComponent(area, "DVT CYLINDER", "D-1");
    bare->SetModel("");
    auto misplaced = AddComponent(area, "DCP CENTRIF", "P-2");
    const std::string bareName = bare->ObjectName().str();
    const std::string misplacedName = misplaced->ObjectName().str();
    ASSERT_TRUE(_vl_ld_32(file));
    // Now both the model and the display name of D-1 are gone, which leaves the code at the start
    // of the record name to tell the model. The last check of the test expects "DVT CYLINDER" from
    // there.
    ASSERT_TRUE(_vl_ld_24(file, bareName.c_str(), "Display Name"));
    // Written where they do not belong by another program: a value in the private record, a
    // private slot in the record itself.
    ASSERT_TRUE(_vl_ld_13(file, baseobj::PrivateRecord(misplacedName).c_str(), "ZOV User Verified", "yes"));
    ASSERT_TRUE(_vl_ld_13(file, misplacedName.c_str(), "__vl__REFERENCE_NUMBER", "77"));
    ASSERT_TRUE(_vl_ld_33(file));

    const std::string_view slots[] = {"ZOV User Verified", "CpScheduleDetails", "__vl__REFERENCE_NUMBER", "Display Name"};
    // The names run from sound components to an area, a name nobody has and a prefixed name. The
    // loop doesn't state which must be refused: opening the component decides, and the reader has
    // to agree with it.
    for (const std::string& name : {marked->ObjectName().str(), modelless->ObjectName().str(), bareName, misplacedName,
                                    std::string("Target"), std::string("Nobody"), std::string("#vl#Target")}) {
        // Made anew for each name, so a value left from the component before can't pass for one
        // that was read.
        CString values[std::size(slots)];
        CString model;
        const bool read = area.ReadComponentValues(name.c_str(), slots, values, model);
        CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &area);
        // An ASSERT, because comparing values makes no sense once the two disagree on whether the
        // component opens at all.
        ASSERT_EQ(read, component.IsValid()) << name;
        if (!read)
            continue;
        for (std::size_t i = 0; i < std::size(slots); ++i) {
            CString expected;
            // The slot name is a string_view, which need not end in a null, so a temporary string
            // is made for the call. GetValue's answer is not checked: for a slot that doesn't
            // exist, both ways of reading must leave the same text.
            component.GetValue(std::string(slots[i]).c_str(), expected);
            EXPECT_EQ(values[i], expected) << name << " " << slots[i];
        }
        EXPECT_EQ(model, component.Model()) << name;
    }
    // The loop above only shows that both ways agree, which they would also do if both were wrong.
    // These checks pin the values themselves down.
    CString values[2], model;
    const std::string_view marks[] = {"ZOV User Verified", "CpScheduleDetails"};
    ASSERT_TRUE(area.ReadComponentValues(marked->ObjectName().c_str(), marks, values, model));
    EXPECT_EQ(values[0], "Yes");
    EXPECT_EQ(values[1], "1");
    EXPECT_EQ(model, "DHE U TUBE");
    ASSERT_TRUE(area.ReadComponentValues(misplacedName.c_str(), marks, values, model));
    // The lower-case "yes" is the value written into the private record, so this shows that the
    // slot was found there and handed over as written.
    EXPECT_EQ(values[0], "yes");
    ASSERT_TRUE(area.ReadComponentValues(bareName.c_str(), marks, values, model));
    EXPECT_EQ(model, "DVT CYLINDER") << "the item code of the name";
}

// A copy takes the values of a record of another file (as a paste reads the clipboard's), but
// keeps its own display name and leaves the source's card texts behind, whether they come
// first or last in the record.
TEST_F(ProjectObjectTest, ACopyTakesTheValuesButNeitherTheNameNorTheCardsOfItsSource)
{
    CvlProjectObject area("Target", VL_CLASS_AREA, m_project.get(), 1);
    ASSERT_TRUE(area.IsValid());
    const std::string source = (std::filesystem::path(m_folder) / "SOURCE").string();
    const std::string record = Key("DCP CENTRIF", "P-1");
    // The source is an object file of its own with one record, not part of the project, so the
    // copy has to read across files.
    ASSERT_EQ(_vl_af3_11(source.c_str()), OBJF_OK);
    ASSERT_EQ(_vl_af3_12(source.c_str(), record.c_str()), OBJF_OK);
    // Each slot stands for one rule: card texts at both ends of the record, a display name that
    // must not come over, an ordinary value with its unit, and a slot that exists but holds
    // nothing.
    for (const auto& [slot, value] : {std::pair{"cards", "R PROJECT Other"}, {"Display Name", "Original"},
                                      {"CpFluidHead", "150\nFEET"}, {"DIRECT COSTS", ""}, {"cards-2", "V more"}})
        ASSERT_EQ(_vl_af3_18(source.c_str(), record.c_str(), slot, "c", value), OBJF_OK) << slot;
    const CvlGenericObject original(0, source.c_str(), record.c_str());
    ASSERT_TRUE(original.IsValid());

    // CpDriverPower is not in the source record. It shows that a copy adds to the component's
    // values and overwrites them where names meet, but does not clear the rest.
    auto copy = AddComponent(area, "DCP CENTRIF", "P-9", {{"CpDriverPower", "10\nKW"}});
    ASSERT_TRUE(copy->CopyComponentInfo(original, m_project.get()));

    std::map<std::string, std::string> copied;
    // Collects the slots from the project file rather than from the object, so what is checked is
    // what was stored.
    lo_visit_slots(ProjFile().c_str(), copy->ObjectName().c_str(),
                   [&](std::string_view name, std::string_view value) { copied[std::string(name)] = value; });
    EXPECT_EQ(copied["Display Name"], Key("DCP CENTRIF", "P-9"));
    EXPECT_EQ(copied["CpFluidHead"], "150\nFEET");
    EXPECT_EQ(copied["CpDriverPower"], "10\nKW") << "its own values stay";
    // Asks contains() because copied["DIRECT COSTS"] would give an empty text for a missing slot
    // too, and would even add the entry to the map.
    EXPECT_TRUE(copied.contains("DIRECT COSTS")) << "an empty value is a value";
    EXPECT_FALSE(copied.contains("cards"));
    EXPECT_FALSE(copied.contains("cards-2"));
    _vl_af3_5(source.c_str());
}

// An area filter matches every area whose object name or display name it names, in either case,
// in model order; the index an operation reads once answers exactly as the project does.
TEST_F(ProjectObjectTest, AreaFilterMatchesEveryAreaNamedEitherWayAndTheIndexAgrees)
{
    CvlProjectObject north("North", VL_CLASS_AREA, m_project.get(), 1);
    CvlProjectObject south("South", VL_CLASS_AREA, m_project.get(), 1);
    CvlProjectObject east("East", VL_CLASS_AREA, m_project.get(), 1);
    ASSERT_TRUE(north.IsValid() && south.IsValid() && east.IsValid());
    // After these three edits the areas read, as object name and display name, North/Tanks,
    // South/NORTH and East/east. One filter can thus hit two areas, and one area can be hit by
    // both its names.
    _vl_ld_13(ProjFile().c_str(), "Area display names", "North", "Tanks");
    _vl_ld_13(ProjFile().c_str(), "Area display names", "South", "NORTH");
    _vl_ld_13(ProjFile().c_str(), "Area display names", "East", "east");
    auto pump = AddComponent(north, "DCP CENTRIF", "P-1");
    auto drum = AddComponent(south, "DVT CYLINDER", "D-1");
    auto tank = AddComponent(east, "DVT CYLINDER", "T-1");
    const std::string p1 = Key("DCP CENTRIF", "P-1"), d1 = Key("DVT CYLINDER", "D-1"), t1 = Key("DVT CYLINDER", "T-1");

    // Built only after the display names and components are in place, since the index reads the
    // project once and then answers from what it read.
    const projmodel::AreaIndex index(*m_project);
    // The expected components stand in model order, which is the order the areas were made in.
    // "Nort" is there to show that the beginning of a name is not a match.
    const struct
    {
        const char* filter;
        std::vector<std::string> components;
    } cases[] = {
        {"north", {p1, d1}}, // North by object name, South by display name
        {"Tanks", {p1}},
        {"south", {d1}},
        {"EAST", {t1}}, // object and display name alike: listed once
        {"Nowhere", {}},
        {"Nort", {}},
    };
    for (const auto& c : cases) {
        CStrList fromProject;
        CStrList fromIndex;
        // A filter that finds no component answers 0, not 1 with an empty list, and the index must
        // give the same answer as the project.
        EXPECT_EQ(m_project->GetEquipment(fromProject, c.filter), c.components.empty() ? 0 : 1) << c.filter;
        EXPECT_EQ(index.GetEquipment(fromIndex, c.filter), c.components.empty() ? 0 : 1) << c.filter;
        EXPECT_EQ(Names(fromProject), c.components) << c.filter;
        EXPECT_EQ(Names(fromIndex), c.components) << c.filter;
    }
    CStrList every;
    EXPECT_EQ(index.GetEquipment(every, ""), 1);
    EXPECT_EQ(Names(every), (std::vector<std::string>{p1, d1, t1})) << "every area, in model order";
}

TEST_F(ProjectObjectTest, InternalNumbersAreNeverGivenTwiceAndRenumberingIsStable)
{
    CvlProjectObject main("Main Area", 0, m_project.get());
    auto first = AddComponent(main, "DCP CENTRIF", "P-1");
    CString number;
    first->GetValue("__vl__INTERNAL_NUMBER", number);
    // stoi takes the number at the start of the text and throws if there is none, so a component
    // without an internal number fails the test here.
    const int firstNumber = std::stoi(number.str());
    ASSERT_TRUE(first->Delete());
    // The same record name is used again on purpose: the new component must still get a new
    // number. If the first had 5, this one has 6, though no component with 5 is left.
    auto second = AddComponent(main, "DCP CENTRIF", "P-1");
    second->GetValue("__vl__INTERNAL_NUMBER", number);
    EXPECT_EQ(std::stoi(number.str()), firstNumber + 1) << "a deleted component's number is not given again";

    // D-1 is made before D-2 but lies in the second area. Creation order and model order therefore
    // differ, and the numbers expected below can only come from model order.
    CvlProjectObject other("Other", VL_CLASS_AREA, m_project.get(), 1);
    auto third = AddComponent(other, "DVT CYLINDER", "D-1");
    auto fourth = AddComponent(main, "DVT CYLINDER", "D-2");
    // The numbering functions take the project by name, so the fixture's own object is closed
    // before they run. ProjFile() can't be used in the rest of this test; a local project takes
    // its place.
    m_project.reset();
    EXPECT_FALSE(vlIsProjectNumbered("Plant", "BaseCase"));
    // Opens a project of its own on each call, so it reports the numbers as stored and not what an
    // older object remembers. The result lists each area followed by its components, as
    // "name=number".
    auto numbers = [&] {
        std::vector<std::string> found;
        CvlProject project(0, "Plant", "BaseCase");
        CStrList areas;
        project.GetAreas(areas);
        for (int i = 0; i < areas.GetCount(); ++i) {
            CvlProjectObject area(areas.GetAt(i), 0, &project);
            CString value;
            area.GetValue("__vl__REFERENCE_NUMBER", value);
            found.push_back(areas.GetAt(i).str() + "=" + value.str());
            std::unique_ptr<CvlObjectInfoList> components(area.GetEquipment());
            for (int j = 0; components && j < components->GetCount(); ++j) {
                CvlProjectObject component(components->At(j)->ObjectName(), 0, &area);
                component.GetValue("__vl__REFERENCE_NUMBER", value);
                found.push_back(components->At(j)->ObjectName().str() + "=" + value.str());
            }
        }
        return found;
    };
    ASSERT_TRUE(vlRenumberProject("Plant", "BaseCase", 1, 1));
    // Areas and components are counted separately, and the component count runs on from one area
    // to the next: Main Area is 1 with P-1=1 and D-2=2, then Other is 2 and its D-1 is 3.
    const std::vector<std::string> expected = {"Main Area=1", Key("DCP CENTRIF", "P-1") + "=1",
                                               Key("DVT CYLINDER", "D-2") + "=2", "Other=2",
                                               Key("DVT CYLINDER", "D-1") + "=3"};
    EXPECT_EQ(numbers(), expected);
    ASSERT_TRUE(vlRenumberProject("Plant", "BaseCase", 1, 1));
    EXPECT_EQ(numbers(), expected) << "a rerun gives the same numbers";
    EXPECT_TRUE(vlIsProjectNumbered("Plant", "BaseCase"));

    // A number-only name opens the object of that reference number when no record has the name.
    CvlProject project(0, "Plant", "BaseCase");
    // No record is named "3", so the text is taken as a reference number. D-1 received number 3 in
    // the renumbering above, while 99 was given to nobody and opens nothing.
    CvlProjectObject byNumber("3", VL_CLASS_COMPONENT, &project);
    ASSERT_TRUE(byNumber.IsValid());
    EXPECT_EQ(byNumber.ObjectName(), Key("DVT CYLINDER", "D-1"));
    EXPECT_FALSE(CvlProjectObject("99", VL_CLASS_COMPONENT, &project).IsValid());

    // Whether one component's number still counts, wherever the number is written.
    const std::string file = project.ProjectFile();
    const std::string record = Key("DVT CYLINDER", "D-1");
    const std::string privateRecord = baseobj::PrivateRecord(record);
    const char* slot = "__vl__REFERENCE_NUMBER";
    // One way of storing D-1's reference number. A null means that the slot is absent, which
    // differs from a slot holding some text that is no number.
    struct Case
    {
        const char* what;
        const char* privateValue;   // null: no such slot
        const char* ownValue;
        bool numbered;
    };
    // The other components keep their numbers all through, so each answer hangs on D-1 alone: one
    // component without a usable number makes the whole project count as not numbered.
    const Case cases[] = {
        {"a text in place of the number", "x", nullptr, false},
        {"a number with its unit", "3\nEACH", nullptr, true},
        {"the number written into the record itself", nullptr, "3", true},
        {"no number anywhere", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(_vl_ld_32(file.c_str()), 0);
        // Both places are emptied before a row writes its own, so no row sees the number of the
        // one before. The results are not checked because the slot may already be absent.
        _vl_ld_24(file.c_str(), privateRecord.c_str(), slot);
        _vl_ld_24(file.c_str(), record.c_str(), slot);
        if (c.privateValue) {
            ASSERT_NE(_vl_ld_13(file.c_str(), privateRecord.c_str(), slot, c.privateValue), 0);
        }
        if (c.ownValue) {
            ASSERT_NE(_vl_ld_13(file.c_str(), record.c_str(), slot, c.ownValue), 0);
        }
        ASSERT_NE(_vl_ld_34(file.c_str()), 0);
        EXPECT_EQ(vlIsProjectNumbered("Plant", "BaseCase") != 0, c.numbered) << c.what;
    }
}

TEST_F(ProjectObjectTest, CardsMarkRequiredValuesNotGivenAndStatusAgreesWithTheProgramsTest)
{
    CvlProjectObject main("Main Area", 0, m_project.get());
    // Description and flow rate are given and the fluid head is not, so the head alone decides
    // whether the required values are complete.
    auto pump = AddComponent(main, "DCP CENTRIF", "P-1", {{"CpItemDescription", "P-1"}, {"CpFluidFlowRate", "200\nGPM"}});
    struct Case
    {
        const char* what;
        const char* head;
        const char* description;
        int complete;
    };
    // The rows run in turn on the same component. The last one takes the head away again, to show
    // that the status can go back to incomplete and does not stick once reached.
    const Case cases[] = {
        {"a required value missing", "", "P-1", 0},
        {"all required values", "150\nFEET", "P-1", 1},
        {"a question mark inside a value", "150\nFEET", "which one?", 1},
        {"a required value cleared", "", "P-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(pump->SetValue("CpFluidHead", c.head));
        ASSERT_TRUE(pump->SetValue("CpItemDescription", c.description));
        // The card text is read back from the project file below, so the new values must be
        // committed first.
        ASSERT_TRUE(pump->Commit());
        CString cards;
        ASSERT_TRUE(projfile_read_long_text(ProjFile().c_str(), pump->ObjectName(), cards));
        for (int skip : {0, 1}) {
            EXPECT_EQ(pump->IsStatusOK(skip), c.complete) << skip;
            // A question mark in the cards marks a required value not given, and Find answers
            // below zero when there is none. In the third row the description itself is "which
            // one?", yet the cards must hold no question mark, or the component would look
            // incomplete.
            EXPECT_EQ(cards.Find('?') < 0, c.complete == 1) << skip;
        }
        EXPECT_EQ(cards.str().substr(0, 2), "R ");
        EXPECT_NE(cards.Find(("Q " + pump->ObjectName().str()).c_str()), -1);
        // Cards are lines of fixed width: each must be exactly 80 characters long, with neither a
        // short last line nor an overlong one.
        for (const std::string& line : baseobj::SplitList(cards.str()))
            EXPECT_EQ(line.size(), 80u) << line;
    }
}

TEST_F(ProjectObjectTest, ALongCardTextIsChunkedAndReadsBackWhole)
{
    CvlProjectObject main("Main Area", 0, m_project.get());
    auto drum = AddComponent(main, "DVT CYLINDER", "D-1", {{"CpDiameter", "6"}, {"CpHeight", "20"}});
    // A description of 7000 characters makes the card text too long for one slot, so it has to be
    // split over "cards-1", "cards-2" and so on.
    ASSERT_TRUE(drum->SetValue("CpItemDescription", std::string(7000, 'x').c_str()));
    ASSERT_TRUE(drum->Commit());
    CString ignored;
    // The two forms exclude each other: a chunked text must leave no plain "cards" slot behind,
    // and a short one no chunks. Otherwise a reader could pick up an outdated text.
    EXPECT_FALSE(_vl_ld_10(ProjFile().c_str(), drum->ObjectName(), "cards", ignored)) << "no short slot";
    EXPECT_TRUE(_vl_ld_10(ProjFile().c_str(), drum->ObjectName(), "cards-2", ignored));
    CString cards;
    ASSERT_TRUE(projfile_read_long_text(ProjFile().c_str(), drum->ObjectName(), cards));
    // The chunks joined again must equal the text the object builds itself. The length check after
    // it makes sure that this text really was long and had not been cut on both sides alike.
    EXPECT_EQ(cards.str(), drum->CardText());
    EXPECT_GT(cards.GetLength(), 6000);
    EXPECT_TRUE(drum->IsStatusOK(1));

    // Short again: the chunks go.
    ASSERT_TRUE(drum->SetValue("CpItemDescription", "D-1"));
    ASSERT_TRUE(drum->Commit());
    EXPECT_TRUE(_vl_ld_10(ProjFile().c_str(), drum->ObjectName(), "cards", ignored));
    EXPECT_FALSE(_vl_ld_10(ProjFile().c_str(), drum->ObjectName(), "cards-1", ignored));
}

TEST_F(ProjectObjectTest, DeletingAnAreaTakesItsComponentsAndEntries)
{
    CvlProjectObject area("Doomed", VL_CLASS_AREA, m_project.get(), 1);
    auto pump = AddComponent(area, "DCP CENTRIF", "P-1");
    // The name is copied first, because the object is let go before its area is deleted and the
    // name is still needed to look for leftover records.
    const std::string pumpName = pump->ObjectName().str();
    pump.reset();
    ASSERT_TRUE(area.Delete());
    EXPECT_FALSE(area.IsValid());
    CString ignored;
    for (const char* record : {"List of area items", "Area display names"})
        EXPECT_FALSE(_vl_ld_10(ProjFile().c_str(), record, "Doomed", ignored)) << record;
    // Both the area and its component own two records, a plain one and a private one, and all four
    // must be gone, not just the area's entries in the lists above.
    for (const std::string& record : {std::string("Doomed"), baseobj::PrivateRecord("Doomed"), pumpName,
                                      baseobj::PrivateRecord(pumpName)})
        EXPECT_FALSE(_vl_ld_27(ProjFile().c_str(), record.c_str())) << record;
    CStrList areas;
    m_project->GetAreas(areas);
    EXPECT_EQ(Names(areas), std::vector<std::string>{"Main Area"});
}

TEST_F(ProjectObjectTest, AMovedComponentLeavesItsOldAreaOnBothSides)
{
    CvlProjectObject main("Main Area", 0, m_project.get());
    CvlProjectObject target("Target", VL_CLASS_AREA, m_project.get(), 1);
    auto pump = AddComponent(main, "DCP CENTRIF", "P-1");
    const std::string fileName = ProjFile();
    const char* file = fileName.c_str();
    const std::string name = pump->ObjectName().str();
    // The controller's steps: relations first, then the areas' records.
    ASSERT_TRUE(pump->DeleteRelation(VL_RELATION_PARENT_AREA, main));
    ASSERT_TRUE(main.DeleteRelation(VL_RELATION_CHILDREN, *pump));
    ASSERT_TRUE(pump->SetRelative(VL_RELATION_PARENT_AREA, target));
    // Besides the relations, an area's record has a slot for each of its components. The slot is
    // taken out of Main Area here and added to Target below; leaving out either step would make
    // record and relations disagree.
    ASSERT_TRUE(_vl_ld_32(file) && _vl_ld_24(file, "Main Area", name.c_str()) && _vl_ld_33(file));
    ASSERT_TRUE(target.SetRelative(VL_RELATION_CHILDREN, *pump));
    ASSERT_TRUE(_vl_ld_32(file) && _vl_ld_21(file, "Target", name.c_str()) && _vl_ld_33(file));

    CString area;
    ASSERT_TRUE(pump->GetParentAreaObjectName(area));
    EXPECT_EQ(area, "Target");
    std::unique_ptr<CvlObjectInfoList> mainEquipment(main.GetEquipment());
    std::unique_ptr<CvlObjectInfoList> targetEquipment(target.GetEquipment());
    // An area whose last component has left answers null, not an empty list, so callers have to
    // check before they count.
    EXPECT_EQ(mainEquipment, nullptr);
    EXPECT_EQ(Names(targetEquipment.get()), std::vector<std::string>{name});
    // A second parent area replaces the first: a component lies in one area.
    ASSERT_TRUE(pump->SetRelative(VL_RELATION_PARENT_AREA, main));
    std::unique_ptr<CvlObjectInfoList> parents(pump->GetRelatives(VL_RELATION_PARENT_AREA));
    EXPECT_EQ(Names(parents.get()), std::vector<std::string>{"Main Area"});
}

TEST_F(ProjectObjectTest, StreamsConnectToComponentsAndLetGoWhenDeleted)
{
    CvlProjectObject main("Main Area", 0, m_project.get());
    auto pump = AddComponent(main, "DCP CENTRIF", "P-1");
    auto drum = AddComponent(main, "DVT CYLINDER", "D-1");
    CvlStream stream("S1", 3105, m_project.get(), 1);
    ASSERT_TRUE(stream.IsValid());
    EXPECT_EQ(stream.ObjectName(), "S1");
    // A stream is identified by name and class together: S1 was made as 3105, so asking for S1 as
    // 3305 finds nothing.
    EXPECT_FALSE(CvlStream("S1", 3305, m_project.get()).IsValid()) << "another class is another stream";
    std::unique_ptr<CvlConnector> inlet(stream.GetConnector("Inlet"));
    std::unique_ptr<CvlConnector> outlet(stream.GetConnector("Outlet"));
    // The stream's Inlet is its source end, so it joins the pump's Outlet; its Outlet then joins
    // the drum's Inlet. The material runs from P-1 through S1 to D-1.
    ASSERT_TRUE(inlet->Connect(m_project.get(), CvlConnector(m_project.get(), pump->ObjectName(), VL_CLASS_COMPONENT, "Outlet"), 100000000));
    ASSERT_TRUE(outlet->Connect(m_project.get(), CvlConnector(m_project.get(), drum->ObjectName(), VL_CLASS_COMPONENT, "Inlet"), 100000000));

    // Side 0 asks for the connectors of both ends, giving 2; sides 1 and 2 ask for one end each,
    // giving 1. Side 1 is the source end.
    for (const auto& [side, expected] : {std::pair{0, 2}, {1, 1}, {2, 1}}) {
        std::unique_ptr<CvlConnectorList> connectors(stream.GetConnectors(side));
        ASSERT_NE(connectors, nullptr) << side;
        EXPECT_EQ(connectors->GetCount(), expected) << side;
    }
    CvlObjectInfoList connected;
    ASSERT_TRUE(pump->GetConnectedObjects(connected));
    ASSERT_EQ(connected.GetCount(), 1);
    EXPECT_EQ(connected.At(0)->ObjectName(), "S1");
    EXPECT_EQ(connected.At(0)->ClassId(), 3105);
    std::unique_ptr<CvlConnectorInfoNode> peer(inlet->GetConnectedInfo());
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->OwnerName(), pump->ObjectName());

    std::unique_ptr<CvlObjectInfoList> streams(m_project->GetStreams(3105));
    EXPECT_EQ(Names(streams.get()), std::vector<std::string>{"S1"});
    ASSERT_TRUE(stream.Delete());
    CvlObjectInfoList after;
    // GetConnectedObjects answers false when nothing is connected. Only the stream was deleted, so
    // its Delete must also have cleared the pump's side of the connection.
    EXPECT_FALSE(pump->GetConnectedObjects(after)) << "the component forgets the deleted stream";
    EXPECT_EQ(m_project->GetStreams(), nullptr);
}

// Where RecordCreated puts what it hears. It points at a local vector of the running test, so it
// has to be set before the first item is made with the callback in place, and it is cleared once
// that test is done recording.
std::vector<std::pair<std::string, int>>* g_created = nullptr;

// Notes each call as a pair of name and reason. It opens a second project on Plant/BaseCase, so
// the new item must be found by a reader other than the one that made it; it therefore serves only
// the fixture's project.
void RecordCreated(const char* name, int reason)
{
    // The object must open when the callback runs.
    CvlProject project(0, "Plant", "BaseCase");
    // A stream opens only under its own class, here 3105, while areas and components can be opened
    // with class 0. A stream of another class would be noted as not openable.
    const bool opens = reason == VL_CALLBACK_STREAM ? CvlStream(name, 3105, &project).IsValid()
                                                    : CvlProjectObject(name, 0, &project).IsValid();
    // A failure is written into the name instead of being checked on the spot, so it shows up in
    // the comparison of the whole list, next to the item it belongs to.
    g_created->emplace_back(std::string(name) + (opens ? "" : " (not openable)"), reason);
}

TEST_F(ProjectObjectTest, TheCallbackHearsOfEveryObjectMadeThroughTheProjectOnceItOpens)
{
    std::vector<std::pair<std::string, int>> created;
    g_created = &created;
    m_project->SetCallback(RecordCreated);
    CvlProjectObject area("New Area", VL_CLASS_AREA, m_project.get(), 1);
    auto pump = AddComponent(area, "DCP CENTRIF", "P-1");
    CvlStream stream("S9", 3105, m_project.get(), 1);
    g_created = nullptr;
    // Each item is reported exactly once, in the order made. Connecting or setting values adds no
    // entry: AddComponent sets the model and display name, yet P-1 appears once.
    const std::vector<std::pair<std::string, int>> expected = {
        {"New Area", VL_CALLBACK_AREA}, {Key("DCP CENTRIF", "P-1"), VL_CALLBACK_COMPONENT}, {"S9", VL_CALLBACK_STREAM}};
    EXPECT_EQ(created, expected);
}

TEST_F(ProjectObjectTest, AMergeCopiesAnotherProjectsItemsUnderNewNames)
{
    // The source scenario is filled inside its own block, so that project is closed again before
    // the merge opens it for reading.
    MakeScenario("Source");
    {
        CvlProject source(0, "Source", "BaseCase");
        CvlProjectObject main("Main Area", 0, &source);
        AddComponent(main, "DCP CENTRIF", "P-1", {{"CpFluidHead", "150\nFEET"}});
    }
    CvlProjectObject main("Main Area", 0, m_project.get());
    // Both projects now have a Main Area and a P-1, so each item that comes in meets a name
    // already taken and has to be renamed.
    AddComponent(main, "DCP CENTRIF", "P-1");
    std::vector<std::pair<std::string, int>> created;
    g_created = &created;
    m_project->SetCallback(RecordCreated);
    // The merge runs between SetMergeParameter(1) and SetMergeParameter(0). The same switch also
    // decides whether new names are gathered in GetMemObjList, as the last part of the test shows.
    ASSERT_TRUE(m_project->SetMergeParameter(1));
    {
        const CvlProject source(0, "Source", "BaseCase");
        ASSERT_TRUE(m_project->MergeProject(source));
    }
    ASSERT_TRUE(m_project->SetMergeParameter(0));
    g_created = nullptr;
    // The mark goes in front of an area's name, but behind the 14 columns of a component's code:
    // "DCP CENTRIF   #1#P-1". In front of the code it would spoil the code's place in the name.
    const std::vector<std::pair<std::string, int>> expected = {
        {"#1#Main Area", VL_CALLBACK_AREA}, {"DCP CENTRIF   #1#P-1", VL_CALLBACK_COMPONENT}};
    EXPECT_EQ(created, expected);
    CvlProjectObject copy("DCP CENTRIF   #1#P-1", 0, m_project.get());
    CString head;
    ASSERT_TRUE(copy.GetValue("CpFluidHead", head));
    EXPECT_EQ(head, "150\nFEET");
    // Only the two merged items are listed. The target's own P-1 was made while the merge
    // parameter was off and is not among them.
    ASSERT_EQ(m_project->GetMemObjList().GetCount(), 2);
    EXPECT_EQ(m_project->GetMemObjList().GetAt(1), "DCP CENTRIF   #1#P-1");
    // Names made later join those handed out before, in the order they were made.
    m_project->SetCallback(nullptr);
    // The callback was taken off just before, since g_created is null by now. P-2 clashes with
    // nothing, so it keeps its plain name and is simply added as the third entry.
    ASSERT_TRUE(m_project->SetMergeParameter(1));
    AddComponent(main, "DCP CENTRIF", "P-2");
    ASSERT_TRUE(m_project->SetMergeParameter(0));
    ASSERT_EQ(m_project->GetMemObjList().GetCount(), 3);
    EXPECT_EQ(m_project->GetMemObjList().GetAt(0), "#1#Main Area");
    EXPECT_EQ(m_project->GetMemObjList().GetAt(2), "DCP CENTRIF   P-2");
}

TEST_F(ProjectObjectTest, ATransferFileCarriesSpecificationsAreasAndComponents)
{
    CvlProjectObject main("Main Area", 0, m_project.get());
    AddComponent(main, "DCP CENTRIF", "P-1", {{"CpFluidHead", "150\nFEET"}});
    ASSERT_TRUE(m_project->ExportToDI2000("Export.vl2"));
    const std::string transfer = platform::PathJoin(m_folder, "Export.vl2");
    CString units;
    ASSERT_TRUE(find_units_type_di2000(transfer.c_str(), units));
    EXPECT_EQ(units, "I-P");

    MakeScenario("Target");
    CvlProject target(0, "Target", "BaseCase");
    ASSERT_TRUE(target.ImportSpecs(transfer.c_str(), 4, 0, 0));
    CStrList areas, components;
    target.GetAreas(areas);
    target.GetEquipment(components);
    // The target has a Main Area from its template, so the imported one becomes "#1#Main Area".
    // Its component meets no P-1 and keeps its name: items are renamed one by one, only where they
    // clash.
    EXPECT_EQ(Names(areas), (std::vector<std::string>{"Main Area", "#1#Main Area"}));
    EXPECT_EQ(Names(components), std::vector<std::string>{Key("DCP CENTRIF", "P-1")});

    // A damaged or cut file changes nothing.
    const std::string whole = Bytes(transfer);
    // Three kinds of damage: a file cut in half, a block announcing 99999 bytes with far fewer
    // behind it, and a text without the heading line. Each must be refused with the two areas left
    // as they were.
    for (const std::string& bad : {whole.substr(0, whole.size() / 2), std::string("VELMAR-TRANSFER 1\nOBJECTFILE\tSTD\t99999\nx\n"),
                                   std::string("not a transfer file\n")}) {
        ASSERT_TRUE(platform::WriteFileAtomically(transfer, bad));
        EXPECT_FALSE(target.ImportSpecs(transfer.c_str(), 4, 0, 0));
        CStrList again;
        target.GetAreas(again);
        EXPECT_EQ(again.GetCount(), 2);
    }
}

// A transfer file's items keep their links, values and connections: imported twice, the second
// copies are renamed and joined to each other, never to the first copies.
TEST_F(ProjectObjectTest, ATransferFileCarriesLinksStreamsAndConnections)
{
    CvlProjectObject main("Main Area", 0, m_project.get());
    std::unique_ptr<CvlProjectObject> pump = AddComponent(main, "DCP CENTRIF", "P-1");
    std::unique_ptr<CvlProjectObject> drum = AddComponent(main, "DHT HORIZ DRUM", "D-1");
    ASSERT_TRUE(drum->SetLink(2000200, *pump));
    CvlStream stream("S1", 3105, m_project.get(), 1);
    // A transfer file separates its fields with tabs, so a line name with a tab in it shows that
    // values are escaped on the way out and restored on the way in.
    ASSERT_TRUE(stream.SetLineName("L\t100"));
    std::unique_ptr<CvlConnector> inlet(stream.GetConnector("Inlet"));
    ASSERT_TRUE(inlet->Connect(m_project.get(), CvlConnector(m_project.get(), pump->ObjectName(), VL_CLASS_COMPONENT, "Outlet")));
    std::unique_ptr<CvlConnector> outlet(stream.GetConnector("Outlet"));
    ASSERT_TRUE(outlet->Connect(m_project.get(), CvlConnector(m_project.get(), drum->ObjectName(), VL_CLASS_COMPONENT, "Inlet")));
    // Components, an area and a stream are of different types, so the list names their common base
    // for the loop to commit them all.
    for (CvlValueObject* object : std::initializer_list<CvlValueObject*>{pump.get(), drum.get(), &main, &stream})
        ASSERT_TRUE(object->Commit());
    ASSERT_TRUE(m_project->ExportToDI2000("Export.vl2"));
    const std::string transfer = platform::PathJoin(m_folder, "Export.vl2");

    MakeScenario("Target");
    CvlProject target(0, "Target", "BaseCase");
    ASSERT_TRUE(target.ImportSpecs(transfer.c_str(), 4, 0, 0));
    ASSERT_TRUE(target.ImportSpecs(transfer.c_str(), 4, 0, 0));
    std::unique_ptr<CvlObjectInfoList> streams(target.GetStreams(0));
    ASSERT_EQ(Names(streams.get()), (std::vector<std::string>{"S1", "#1#S1"}));
    std::vector<std::string> pumps;
    for (const char* name : {"S1", "#1#S1"}) {
        SCOPED_TRACE(name);
        CvlStream copy(name, 3105, &target);
        CString line;
        ASSERT_TRUE(copy.GetLineName(line));
        EXPECT_EQ(line, "L\t100");
        // The temporary connector lives until the end of the statement, long enough to ask it for
        // the other side. The answer is a separate node that the caller owns.
        std::unique_ptr<CvlConnectorInfoNode> from(std::unique_ptr<CvlConnector>(copy.GetConnector("Inlet"))->GetConnectedInfo());
        std::unique_ptr<CvlConnectorInfoNode> to(std::unique_ptr<CvlConnector>(copy.GetConnector("Outlet"))->GetConnectedInfo());
        ASSERT_TRUE(from && to);
        EXPECT_EQ(from->Name(), "Outlet");
        EXPECT_EQ(to->Name(), "Inlet");
        // The drum of the same import is linked to the pump of the same import.
        CvlProjectObject drumCopy(to->OwnerName(), 0, &target);
        std::unique_ptr<CvlObjectInfoList> links(drumCopy.GetLinks(2000200));
        EXPECT_EQ(Names(links.get()), std::vector<std::string>{from->OwnerName().str()});
        pumps.push_back(from->OwnerName().str());
    }
    // The checks in the loop would also pass if both streams were joined to the first pump and
    // drum. Two different pumps prove that the second import stands on its own.
    EXPECT_NE(pumps[0], pumps[1]);

    // Exported again, the first import writes the items as the source did.
    ASSERT_TRUE(target.ExportToDI2000("Again.vl2"));
    // Keeps only the lines for links, connections and streams. rfind with position 0 tests the
    // start of the line alone, so the same word later in a line doesn't count.
    auto itemLines = [](const std::string& text) {
        std::vector<std::string> lines;
        for (const std::string& line : baseobj::SplitList(text))
            if (line.rfind("LINK\t", 0) == 0 || line.rfind("CONNECT\t", 0) == 0 || line.rfind("STREAM\t", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> before = itemLines(Bytes(transfer));
    const std::vector<std::string> after = itemLines(Bytes(platform::PathJoin(target.Path().str(), "Again.vl2")));
    ASSERT_FALSE(before.empty());
    // Looks only for the source's lines in the new export, not the other way round, because the
    // target holds a second set of items under "#1#" names whose lines the source never had.
    for (const std::string& line : before) {
        if (line.find("#1#") == std::string::npos) {
            EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << line;
        }
    }

    // A damaged link or connection line makes the file unreadable: nothing is imported.
    const std::string whole = Bytes(transfer);
    const std::size_t at = whole.find("CONNECT\t");
    ASSERT_NE(at, std::string::npos);
    // Replaces the first connection line with one that has too few fields and keeps everything
    // before and after it, so this line alone can be the reason for the refusal.
    ASSERT_TRUE(platform::WriteFileAtomically(transfer, whole.substr(0, at) + "CONNECT\tInlet\n" + whole.substr(whole.find('\n', at) + 1)));
    EXPECT_FALSE(target.ImportSpecs(transfer.c_str(), 4, 0, 0));
    std::unique_ptr<CvlObjectInfoList> unchanged(target.GetStreams(0));
    EXPECT_EQ(unchanged->GetCount(), 2);
}

// Numbers of a transfer file that no whole count or code can be (beyond the integers, or no
// number at all) make the file unreadable rather than some other number.
TEST(TransferTextTest, NumbersNoCountOrCodeCanBeAreRefused)
{
    // Builds a transfer file with two gaps, the byte count of a data file and the kind of a link.
    // The right count is 4, for "EUR" and its line feed; the last line counts one area and two
    // components.
    const auto text = [](const std::string& fileCount, const std::string& linkKind) {
        return "VELMAR-TRANSFER 1\nFILE\tCURRENCY.DAT\t" + fileCount + "\nEUR\n\n"
               "AREA\tNew Area\t155\tNew Area\n"
               "COMPONENT\tDCP CENTRIF   P-9\t1705\tNew Area\tDCP CENTRIF\n"
               "COMPONENT\tDCP CENTRIF   P-8\t1705\tNew Area\tDCP CENTRIF\n"
               "LINK\t" + linkKind + "\tDCP CENTRIF   P-9\t1705\t\t1\nEND\t1\t2\n";
    };
    // The sound text has to pass first. Only then does each refusal below come down to the one
    // number that was changed.
    ASSERT_TRUE(vlIsTransferText(text("4", "2000200")));
    // 2147483648 is one more than the largest 32-bit integer, and -3000000000 lies below the
    // smallest. 2000200.5 is no whole number, while "nan" and "inf" are words that common number
    // readers accept as floating-point values.
    const std::pair<const char*, const char*> refused[] = {
        {"4", "200020088888"}, {"4", "-3000000000"}, {"4", "2147483648"}, {"4", "2000200.5"},
        {"4", "nan"},          {"nan", "2000200"},    {"inf", "2000200"},
    };
    for (const auto& [fileCount, linkKind] : refused)
        EXPECT_FALSE(vlIsTransferText(text(fileCount, linkKind))) << fileCount << " " << linkKind;
}

// An import is whole or nothing: a transfer file that reads but cannot come in (a link to an item
// neither the file nor the project has) leaves the project's files and its loaded items as they
// were, and a retry of a sound file brings each item in once.
TEST_F(ProjectObjectTest, ARefusedTransferLeavesNothingBehindAndARetryImportsOnce)
{
    const std::string items = "AREA\tNew Area\t155\tNew Area\n"
                              "COMPONENT\tDCP CENTRIF   P-9\t1705\tNew Area\tDCP CENTRIF\n"
                              "COMPONENT\tDCP CENTRIF   P-8\t1705\tNew Area\tDCP CENTRIF\n";
    const std::string stream = "STREAM\tS9\t3105\n";
    // Both blocks give their length in bytes without the blank line after them. The object file's
    // four lines take 18, 23, 28 and 8 bytes, 77 together; the line feed inside its value is
    // written as a backslash and an n, which keeps the value on one line.
    const std::string files = "OBJECTFILE\tOP\t77\ntjq-object-file 1\nR\tOperating Unit Costs\n"
                              "S\tc\tOperator Wage\t40\\nUSD/H\nend\t1\t1\n\nFILE\tCURRENCY.DAT\t4\nEUR\n\n";
    // The two texts differ only in the link's target: P-7 is nowhere, P-9 is in the file. The bad
    // link stands after the files, the area and the components, so an import that wrote as it read
    // would already have left something behind.
    const std::string refused = "VELMAR-TRANSFER 1\n" + files + items + "LINK\t2000200\tDCP CENTRIF   P-7\t1705\t\t1\n" + stream + "END\t1\t2\t1\n";
    const std::string sound = "VELMAR-TRANSFER 1\n" + files + items + "LINK\t2000200\tDCP CENTRIF   P-9\t1705\t\t1\n" + stream + "END\t1\t2\t1\n";
    const std::string transfer = platform::PathJoin(m_folder, "In.vl2");
    ASSERT_TRUE(platform::WriteFileAtomically(transfer, refused));
    // The refused text reads as a proper transfer file. Its failure must therefore come from the
    // import itself and not from the parsing, which is tested elsewhere.
    ASSERT_TRUE(vlIsTransferText(refused));
    // Takes the content of each file in the scenario folder by name. The transfer file is left out
    // because the test rewrites it, as are files whose names start with ".objectfiles".
    auto scenarioFiles = [this] {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : platform::ListFolder(m_folder, "*", platform::ListKind::Files))
            if (name != "In.vl2" && name.rfind(".objectfiles", 0) != 0)
                bytes[name] = Bytes(platform::PathJoin(m_folder, name));
        return bytes;
    };
    auto itemNames = [this] {
        CStrList areas, components;
        m_project->GetAreas(areas);
        m_project->GetEquipment(components);
        std::unique_ptr<CvlObjectInfoList> streams(m_project->GetStreams(0));
        return std::vector<std::vector<std::string>>{Names(areas), Names(components), Names(streams.get())};
    };
    // Commits before the first snapshot, and again before each comparison, so that changes still
    // waiting to be written show up in the files being compared.
    ASSERT_TRUE(l_obj_commit(1));
    const auto filesBefore = scenarioFiles();
    const auto itemsBefore = itemNames();

    // The second round shows that a refused attempt leaves nothing that would make the next one
    // behave differently.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(m_project->ImportSpecs(transfer.c_str(), 4, 0, 0));
        EXPECT_EQ(itemNames(), itemsBefore) << "nothing came in";
        ASSERT_TRUE(l_obj_commit(1));
        EXPECT_EQ(scenarioFiles(), filesBefore) << "no file changed";
    }

    ASSERT_TRUE(platform::WriteFileAtomically(transfer, sound));
    ASSERT_TRUE(m_project->ImportSpecs(transfer.c_str(), 4, 0, 0));
    const auto after = itemNames();
    // A leftover from the refused attempts would show here as a second area under a "#1#" name.
    // The components are compared as sets, so their order doesn't matter.
    EXPECT_EQ(after[0], (std::vector<std::string>{"Main Area", "New Area"}));
    EXPECT_EQ(std::set<std::string>(after[1].begin(), after[1].end()),
              (std::set<std::string>{"DCP CENTRIF   P-8", "DCP CENTRIF   P-9"}));
    EXPECT_EQ(after[2], std::vector<std::string>{"S9"});
    EXPECT_EQ(Bytes(platform::PathJoin(m_folder, "CURRENCY.DAT")), "EUR\n");
}

// A transfer file brings the specification and data files an export writes, never others: the
// project's own object files are the import's to write.
TEST_F(ProjectObjectTest, ATransferFileCarryingAnotherObjectFileIsNoTransferFile)
{
    // A well-formed object file without records. Its content can't be the reason for a refusal, so
    // the names in the headers below decide.
    const std::string object = "tjq-object-file 1\nend\t0\t0\n";
    // Each text is the start of a header line up to the byte count, which is added from the size
    // of the object. The project's file is tried both as an object file and as a plain data file.
    for (const std::string file : {"OBJECTFILE\tproj\t", "OBJECTFILE\tprojinfo\t", "FILE\tproj.tjq\t"}) {
        const std::string text = "VELMAR-TRANSFER 1\n" + file + std::to_string(object.size()) + "\n" + object + "\nEND\t0\t0\t0\n";
        EXPECT_FALSE(vlIsTransferText(text)) << file;
    }
    // The same content under permitted names is accepted, here with the names in lower case. The
    // data file's one byte is the "x"; the line feed after it only separates it from the next
    // line.
    const std::string spec = "VELMAR-TRANSFER 1\nOBJECTFILE\tstd\t" + std::to_string(object.size()) + "\n" + object +
                             "\nFILE\tcoa.dat\t1\nx\nEND\t0\t0\t0\n";
    EXPECT_TRUE(vlIsTransferText(spec));
}

// A component imported from a scenario stored loose in an archive folder (no working copy of it
// exists) brings its streams and its connections only as the flags ask.
TEST_F(ProjectObjectTest, AnImportedComponentBringsItsStreamsAndConnectionsAsTheFlagsSay)
{
    const std::string stored = platform::PathJoin(Archive(), "Sample", "BaseCase");
    ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "sample_projects", "Sample", "BaseCase"),
                                   stored));
    const char* pump = "DCP CENTRIF   FEED PUMP";
    // Counted from the sample project rather than written down, so the test follows the sample if
    // its streams change. The block closes the source before the imports start.
    std::size_t connected = 0;
    {
        CvlProject source(0, CvlProject::OnFile {platform::PathJoin(stored, "proj")});
        ASSERT_TRUE(source.IsValid());
        CvlObjectInfoList objects;
        CvlProjectObject(pump, 0, &source).GetConnectedObjects(objects);
        connected = static_cast<std::size_t>(objects.GetCount());
    }
    // With no connected objects the three rows below would expect the same result, and the flags
    // would not be tested at all.
    ASSERT_GT(connected, 0u);
    struct Case
    {
        int flags;
        std::size_t streams;
        bool joined;
    };
    // Each row adds one flag to the row before: first the component alone, then its streams
    // without their ends joined, then the streams joined to it.
    const Case cases[] = {
        {VL_IMPORT_BRING_BULKS, 0, false},
        {VL_IMPORT_BRING_BULKS | VL_IMPORT_BRING_STREAMS, connected, false},
        {VL_IMPORT_BRING_BULKS | VL_IMPORT_BRING_STREAMS | VL_IMPORT_KEEP_CONNECTIVITY, connected, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Each row imports into a scenario of its own, Row0 to Row2, so nothing from an earlier
        // row is there to cause renaming or to be counted.
        const std::string scenario = "Row" + std::to_string(row++);
        MakeScenario("Plant", scenario.c_str());
        CvlProject target(0, "Plant", scenario.c_str());
        std::vector<std::string> made;
        target.SetCallback([&made](const char* name, int) { made.emplace_back(name); });
        ASSERT_TRUE(target.ImportComponent(Archive().c_str(), pump, "Main Area", nullptr, nullptr, nullptr, "Sample",
                                           "BaseCase", c.flags));
        // The import must read the source in the archive folder directly; a working folder
        // appearing for it would mean that it had been copied out first.
        EXPECT_FALSE(platform::FolderExists(projmodel::WorkingFolder("Sample", "BaseCase"))) << "read where it is stored";
        std::unique_ptr<CvlObjectInfoList> streams(target.GetStreams(0));
        // GetStreams answers null when the project has none, which the first row expects, so null
        // is counted as 0.
        EXPECT_EQ(streams ? static_cast<std::size_t>(streams->GetCount()) : 0u, c.streams);
        ASSERT_FALSE(made.empty());
        CvlObjectInfoList joined;
        // The component is reported before its streams, so the first name heard is the one it was
        // given in the target.
        CvlProjectObject(made.front().c_str(), 0, &target).GetConnectedObjects(joined);
        EXPECT_EQ(joined.GetCount() > 0, c.joined);
        EXPECT_EQ(made.size(), 1 + c.streams) << "the component, then each stream";
    }
}

} // namespace
