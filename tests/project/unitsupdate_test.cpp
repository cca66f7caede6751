// The update of a units file's definitions by the update file of "SourceDir", over small
// hand-made object files.
#include "project/unitsupdate.h"

#include "imports/object_file/object_file.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a units file and an update file as text, runs the update and reads single slots back to
// see which definitions moved. The records given here are turned into the object file's disk form,
// with its closing counts, and written under the sandbox; the install setting tells the code where
// the update lies. A definition is replaced when its present value matches the update's previous
// one, and the stored version decides whether the update is considered at all.
struct SlotLine
{
    std::string kind;
    std::string name;
    std::string value;
};
using Records = std::vector<std::pair<std::string, std::vector<SlotLine>>>;

// The disk form of an object file with these records (values escaped as the format asks).
std::string ObjectFileText(const Records& records)
{
    // A slot must stay on one line, so a line break inside a value is written as a backslash and
    // an n; the list of record names depends on this.
    const auto escaped = [](const std::string& text) {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return out;
    };
    std::string text = "tjq-object-file 1\n";
    // Summed over all records for the closing line: two records with one and two slots end in the
    // counts 2 and 3.
    std::size_t slots = 0;
    for (const auto& [record, lines] : records) {
        text += "R\t" + record + "\n";
        for (const SlotLine& line : lines)
            text += "S\t" + line.kind + "\t" + line.name + "\t" + escaped(line.value) + "\n";
        slots += lines.size();
    }
    return text + "end\t" + std::to_string(records.size()) + "\t" + std::to_string(slots) + "\n";
}

class UnitsUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        m_source = (m_sandbox.Root() / "source").string();
        ASSERT_TRUE(platform::MakeFolders(m_source));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "SourceDir", m_source.c_str()));
        VlRegClearAllCaches();
        // Kept without its extension, as the update and the read-back take it; only writing and
        // comparing the file on disk add ".tjq".
        m_units = (m_sandbox.Root() / "TQNUNTUN").string();
    }
    void TearDown() override
    {
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }
    // The update: version, and for simulator "TARVO" the units system "IP" with the slot value
    // naming the three records (or only two).
    void WriteUpdate(const std::string& version, const std::string& recordNames)
    {
        // The simulator's slot for a units system lists record names in a fixed order: previous
        // values, new values, categories. The area has no previous value, and the cases below
        // expect it to be replaced all the same.
        const Records update = {
            {"ZOV Information", {{"c", "version", version}}},
            {"simulators", {{"c", "Tarvo", ""}}},
            {"Tarvo", {{"c", "IP", recordNames}}},
            {"previous", {{"c", "LENGTH", "ft"}, {"c", "AREA", ""}}},
            {"new", {{"c", "LENGTH", "m"}, {"c", "AREA", "m2"}}},
            {"categories", {{"c", "LENGTH", "dimension"}, {"c", "AREA", ""}}},
        };
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_source, "unt_upd.tjq"), ObjectFileText(update)));
    }
    void WriteUnits(const Records& information, const std::string& length)
    {
        // The version record is optional; an empty list makes a units file that carries no
        // version.
        Records units = information;
        // The definitions are reached by name: this slot says that they lie in the record "defs".
        units.push_back({"units of measure", {{"c", "definitions", "defs"}}});
        units.push_back({"defs", {{"c", "LENGTH", length}, {"c", "AREA", "ft2"}}});
        ASSERT_TRUE(platform::WriteFileAtomically(m_units + ".tjq", ObjectFileText(units)));
    }
    std::string UnitsSlot(const char* record, const char* slot)
    {
        CString value;
        EXPECT_TRUE(_vl_ld_31(m_units.c_str()));
        _vl_ld_10(m_units.c_str(), record, slot, value, "<none>");
        _vl_ld_33(m_units.c_str());
        return value.str();
    }

    XdgSandbox m_sandbox;
    std::string m_source;
    std::string m_units;
};

TEST_F(UnitsUpdate, DefinitionsFollowTheUpdateUnlessNotNewerOrChangedByTheUser)
{
    const Records version25 = {{"ZOV Information", {{"f", "version", "2.5"}}}};
    const struct
    {
        const char* what;
        Records information;
        std::string updateVersion;
        std::string recordNames;
        std::string length;
        // Expected return value: 1 when definitions were changed, otherwise 0.
        int answer;
        std::string lengthAfter;
        std::string areaAfter;
        std::string category;
        std::string versionAfter;
    } cases[] = {
        {"2.50 is not newer than 2.5", version25, "2.50", "previous\nnew\ncategories", "ft", 0, "ft", "ft2", "<none>", "2.5"},
        {"no version information takes any update", {}, "3", "previous\nnew\ncategories", "ft", 1, "m", "m2",
         "dimension", "3"},
        {"the shipped value in another case counts as unchanged", version25, "3", "previous\nnew\ncategories", "FT", 1,
         "m", "m2", "dimension", "3"},
        {"a user's own value and its category stay", version25, "3", "previous\nnew\ncategories", "yd", 1, "yd", "m2",
         "<none>", "3"},
        {"two lines name no categories", version25, "3", "previous\nnew", "ft", 1, "m", "m2", "<none>", "3"},
    };
    // For the user's own value, "yd" differs from the previous "ft", so the length stays and gets
    // no category. The area still goes from "ft2" to "m2", the version rises to 3 and the answer
    // is 1.
    for (const auto& c : cases) {
        WriteUpdate(c.updateVersion, c.recordNames);
        WriteUnits(c.information, c.length);
        EXPECT_EQ(projfile_update_units_definitions(m_units.c_str(), "TARVO", "IP"), c.answer) << c.what;
        EXPECT_EQ(UnitsSlot("defs", "LENGTH"), c.lengthAfter) << c.what;
        EXPECT_EQ(UnitsSlot("defs", "AREA"), c.areaAfter) << c.what;
        EXPECT_EQ(UnitsSlot("__category___map__", "LENGTH"), c.category) << c.what;
        EXPECT_EQ(UnitsSlot("ZOV Information", "version"), c.versionAfter) << c.what;
    }
}

TEST_F(UnitsUpdate, ASecondRunChangesNothing)
{
    WriteUpdate("3", "previous\nnew\ncategories");
    WriteUnits({}, "ft");
    EXPECT_EQ(projfile_update_units_definitions(m_units.c_str(), "TARVO", "IP"), 1);
    const auto after = platform::ReadWholeFile(m_units + ".tjq");
    // The first run stored version 3, so the same update is no longer newer. Comparing the whole
    // file also catches changes outside the definitions.
    EXPECT_EQ(projfile_update_units_definitions(m_units.c_str(), "TARVO", "IP"), 0);
    EXPECT_EQ(platform::ReadWholeFile(m_units + ".tjq"), after);
}

TEST_F(UnitsUpdate, AnUnlistedSimulatorOnlyRaisesTheVersion)
{
    WriteUpdate("3", "previous\nnew\ncategories");
    WriteUnits({}, "ft");
    // The answer speaks of definitions, not of writing: it is 0 here although the version in the
    // file rises to 3.
    EXPECT_EQ(projfile_update_units_definitions(m_units.c_str(), "QUENTA", "IP"), 0);
    EXPECT_EQ(UnitsSlot("defs", "LENGTH"), "ft");
    EXPECT_EQ(UnitsSlot("ZOV Information", "version"), "3");
    // A units file that does not exist also gives 0.
    EXPECT_EQ(projfile_update_units_definitions((m_units + "-missing").c_str(), "TARVO", "IP"), 0);
}

} // namespace
