// The 3D-model loader, its configuration tool and their configuration files: what the loader
// makes of sample sheets, what it refuses (leaving the project's files as they were), the
// tool's modes and settings, and the files' formats byte for byte.
#include "imports/base_object/templates.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/exchange/sp3d_workbooks.h"
#include "tests/platform/xdg_sandbox.h"
#include "tests/unique_temp_folder.h"
#include "tools/sp3d_loader/sp3dtools.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using sp3dtest::WriteWorkbook;

std::string Sp3dFileBytes(const std::string& path)
{
    return platform::ReadWholeFile(path).value_or("<missing>");
}

// Every file of a folder by name, to show that a refused run changed none.
std::map<std::string, std::string> Sp3dFolderSnapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // The log is left out because the loader writes it as part of a run, so it may change even
    // when the project's files must not.
    for (const std::string& name : platform::ListFolder(folder))
        if (name != "SP3DI.log")
            files[name] = Sp3dFileBytes(platform::PathJoin(folder, name));
    return files;
}

// Maps a sheet's type text to a component model. It serves as the project's map, as the
// configuration tool's default and as the exact bytes expected from the workbook conversion, so a
// change of spacing here also affects those tests.
constexpr const char* kSp3dTypeMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SP3DIConfig version=\"1\">\n"
    "  <componentType name=\"Centrifugal Pump\" model=\"DCP CENTRIF\"/>\n"
    "  <componentType name=\"Vessel Vertical\" model=\"DVT CYLINDER\"/>\n"
    "</SP3DIConfig>\n";

// Works on a copy of the installed sample project inside a sandbox, with the sheets in a folder of
// their own beside the projects.
class Sp3dLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cached registry values from an earlier test are dropped before the product is
        // initialized, and the template list is emptied before the project is used.
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        CvlTemplateList::Clear();
        m_folder = m_sandbox.Path("projects/Sample/BaseCase");
        m_sheets = m_sandbox.Path("sheets");
        ASSERT_TRUE(platform::CopyTree(
            platform::PathJoin(platform::InstalledDataDir(), "sample_projects", "Sample", "BaseCase"), m_folder));
        ASSERT_TRUE(platform::MakeFolders(m_sheets));
        // Written after the copy, so this map replaces one that the sample project might bring
        // along.
        ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kTypeMapFile), kSp3dTypeMap));
    }
    void TearDown() override
    {
        // The commit comes first, while the registry and the templates still stand. The other
        // calls then clear the shared state so that the next test starts anew.
        l_obj_commit(1);
        CvlTemplateList::Clear();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    std::string At(const char* file) const { return platform::PathJoin(m_folder, file); }
    std::string Sheets(const char* file) const { return platform::PathJoin(m_sheets, file); }

    // Writes the loader's settings file for the given sheets. Headers are expected in row 2 unless
    // the test says otherwise.
    void Configure(std::vector<sp3d::SheetItem> items, std::vector<std::pair<std::string, std::string>> settings = {})
    {
        sp3d::LocalConfig config;
        config.Set("sFolderContainingSheets", m_sheets);
        config.Set("iColumnHeaderRow", "2");
        // Applied after the defaults, so a test can replace one of them, as the one with headers
        // in row 5 does.
        for (const auto& [name, value] : settings)
            config.Set(name, value);
        config.sheets = std::move(items);
        ASSERT_TRUE(sp3d::WriteLocalConfig(At(sp3d::kLocalConfigFile), config, nullptr));
    }

    // Runs the loader inside the test process with the arguments its command line would have.
    int Load(std::string* message)
    {
        const int code = sp3d::RunLoader({"CFG=" + m_folder, "Plexo"}, message);
        // Commits what the run left open before the test reads the project or compares its files;
        // the exit code was taken earlier.
        l_obj_commit(1);
        return code;
    }

    void WriteSampleSheets()
    {
        // Row 1 is a title and row 2 the headers, which matches the setting in Configure. The
        // blank row between the two components must be skipped, "vessel vertical" must match its
        // type despite the lower case, and the vessel has no description.
        ASSERT_TRUE(WriteWorkbook(Sheets("equipment.xlsx"),
                                  {{"Runs", 1,
                                    {{"Equipment export"},
                                     {"Area", "Name", "Type", "Description"},
                                     {"Unit 100", "P-101", "Centrifugal Pump", "Reflux pump"},
                                     {"", "", ""},
                                     {"Unit 200", "V-201", "vessel vertical", ""}}}}));
        ASSERT_TRUE(WriteWorkbook(Sheets("pipes.xlsx"), {{"Pipes", 1,
                                                          {{"Pipe export"},
                                                           {"Component", "Line", "Diameter", "Length", "Description"},
                                                           {"P-101", "7", "4", "120.5", "Pump suction"}}}}));
        // Two rows for the same line, which become its first and second fitting pairs.
        ASSERT_TRUE(WriteWorkbook(Sheets("fittings.xlsx"), {{"Fittings", 1,
                                                             {{"Fitting export"},
                                                              {"Line", "Type", "Quantity"},
                                                              {"7", "GATE", "2"},
                                                              {"7", "CHECK", "1"}}}}));
    }

    XdgSandbox m_sandbox;
    std::string m_folder;
    std::string m_sheets;
};

TEST_F(Sp3dLoaderTest, SampleSheetsBecomeComponentsInTheirAreasAndAPipingLineWithValvePairs)
{
    WriteSampleSheets();
    // An item names a workbook, its optional fittings workbook and whether several sheets are
    // read. Only the pipes have fittings here.
    Configure({{"equipment.xlsx", std::nullopt, false}, {"pipes.xlsx", std::string("fittings.xlsx"), false}});
    std::string message;
    ASSERT_EQ(Load(&message), sp3d::kExitDone) << message;
    EXPECT_EQ(message, "Loaded 2 components in 2 areas and 1 piping lines.");
    EXPECT_EQ(Sp3dFileBytes(At("SP3DI.log")), message + "\n");

    // Opens the project from its file, so the values checked below are those the loader stored.
    CvlProject project(0, CvlProject::OnFile{At("proj")});
    ASSERT_TRUE(project.IsValid());
    // An object name is the model padded to 14 columns and then the component's name: "DCP
    // CENTRIF" takes 11 and three spaces, "DVT CYLINDER" 12 and two.
    const CvlProjectObject pump("DCP CENTRIF   P-101", 0, &project);
    ASSERT_TRUE(pump.IsValid());
    CString value, area;
    EXPECT_EQ(pump.Model(), CString("DCP CENTRIF"));
    pump.GetValue("CpItemDescription", value);
    EXPECT_EQ(value, CString("Reflux pump"));
    pump.GetParentAreaObjectName(area);
    EXPECT_EQ(area, CString("Unit 100"));
    const CvlProjectObject vessel("DVT CYLINDER  V-201", 0, &project);
    ASSERT_TRUE(vessel.IsValid());
    vessel.GetValue("CpItemDescription", value);
    EXPECT_EQ(value, CString("V-201"));   // no description: the name
    vessel.GetParentAreaObjectName(area);
    EXPECT_EQ(area, CString("Unit 200"));

    const CvlInstallationBulkSet lines(7135, pump);
    // Piping entries are named "VPID" and the line number. The pointer owns the entry and is
    // checked before its values are read.
    std::unique_ptr<CvlBulkEntry> line(lines.InstantiateEntry("VPID7"));
    ASSERT_TRUE(line);
    // The fitting rows fill the lettered pairs in sheet order, GATE as A and CHECK as B. Numeric
    // cells come back as plain text, such as "120.5".
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"CpPipingLineNumber", "7"},       {"CpPipeDiameter", "4"},           {"CpPipeLength", "120.5"},
        {"CpPipingItemDescription", "Pump suction"}, {"CpValveFittingsAType", "GATE"},
        {"CpValveFittingsAQuantity", "2"}, {"CpValveFittingsBType", "CHECK"}, {"CpValveFittingsBQuantity", "1"}};
    for (const auto& [slot, text] : expected) {
        line->GetValue(slot, value);
        EXPECT_EQ(value, CString(text)) << slot;
    }
}

TEST_F(Sp3dLoaderTest, AFaultySheetLoadsNothingAndSaysWhere)
{
    // The rows of the three workbooks and the exact reason expected after "Nothing loaded: ".
    struct Case
    {
        const char* what;
        std::vector<std::vector<std::string>> equipment;
        std::vector<std::vector<std::string>> pipes;
        std::vector<std::vector<std::string>> fittings;
        const char* reason;
    };
    const std::vector<std::string> equipmentHeader = {"Area", "Name", "Type"};
    const std::vector<std::string> pipeHeader = {"Component", "Line", "Diameter", "Length"};
    const std::vector<std::string> fittingHeader = {"Line", "Type", "Quantity"};
    const std::vector<std::string> pump = {"Unit 100", "P-101", "Centrifugal Pump"};
    // The sheets begin at row 2, so the header is row 2 and the first data row is row 3. The
    // Reactor follows a good pump and is therefore row 4; the ninth fitting is row 11. In several
    // cases valid rows come before the faulty one, and those must not be loaded either.
    const std::vector<Case> cases = {
        {"unknown type", {equipmentHeader, pump, {"Unit 100", "X-1", "Reactor"}}, {pipeHeader}, {fittingHeader},
         "row 4 of equipment.xlsx sheet \"Runs\": no component model for the type \"Reactor\" in SP3DIConfig.xml"},
        {"missing column", {{"Area", "Name"}, pump}, {pipeHeader}, {fittingHeader},
         "equipment.xlsx sheet \"Runs\" has no column \"Type\" in row 2"},
        {"row without a name", {equipmentHeader, {"Unit 100", "", "Centrifugal Pump"}}, {pipeHeader}, {fittingHeader},
         "row 3 of equipment.xlsx sheet \"Runs\" needs an area, a name and a type"},
        {"pipe of no component", {equipmentHeader, pump}, {pipeHeader, {"P-999", "7", "4", "10"}}, {fittingHeader},
         "row 3 of pipes.xlsx: no component named \"P-999\""},
        {"line not a number", {equipmentHeader, pump}, {pipeHeader, {"P-101", "7a", "4", "10"}}, {fittingHeader},
         "row 3 of pipes.xlsx: the line \"7a\" is no line number"},
        {"length not a number", {equipmentHeader, pump}, {pipeHeader, {"P-101", "7", "4", "long"}}, {fittingHeader},
         "row 3 of pipes.xlsx: the diameter and the length are numbers"},
        {"fitting of no line", {equipmentHeader, pump}, {pipeHeader, {"P-101", "7", "4", "10"}},
         {fittingHeader, {"8", "GATE", "1"}}, "row 3 of fittings.xlsx: no pipe row of the line \"8\""},
        {"ninth fitting", {equipmentHeader, pump}, {pipeHeader, {"P-101", "7", "4", "10"}},
         {fittingHeader, {"7", "A", "1"}, {"7", "B", "1"}, {"7", "C", "1"}, {"7", "D", "1"}, {"7", "E", "1"},
          {"7", "F", "1"}, {"7", "G", "1"}, {"7", "H", "1"}, {"7", "I", "1"}},
         "row 11 of fittings.xlsx: a line holds at most 8 valves and fittings"},
    };
    Configure({{"equipment.xlsx", std::nullopt, false}, {"pipes.xlsx", std::string("fittings.xlsx"), false}});
    // Taken after Configure, so the settings file is part of the state that must stay the same.
    const auto before = Sp3dFolderSnapshot(m_folder);
    for (const Case& c : cases) {
        // The workbooks lie outside the project folder, so rewriting them for each case does not
        // disturb the snapshot.
        ASSERT_TRUE(WriteWorkbook(Sheets("equipment.xlsx"), {{"Runs", 2, c.equipment}}));
        ASSERT_TRUE(WriteWorkbook(Sheets("pipes.xlsx"), {{"Pipes", 2, c.pipes}}));
        ASSERT_TRUE(WriteWorkbook(Sheets("fittings.xlsx"), {{"Fittings", 2, c.fittings}}));
        std::string message;
        EXPECT_EQ(Load(&message), sp3d::kExitRefused) << c.what;
        // The whole message is compared, so the row number, the workbook and the sheet must all be
        // right.
        EXPECT_EQ(message, std::string("Nothing loaded: ") + c.reason) << c.what;
        // No case may leave a trace, which also lets the next one start from the same project.
        EXPECT_EQ(Sp3dFolderSnapshot(m_folder), before) << c.what;
    }
}

TEST_F(Sp3dLoaderTest, AWorkbookOfSeveralSheetsSkipsItsStatusSheetAndJoinsTypeAndSubtype)
{
    // The status sheet has none of the needed columns, so reading it as equipment would fail the
    // load. The two others have their headers in row 5.
    ASSERT_TRUE(WriteWorkbook(Sheets("ZQT_cw_OUT.xlsx"),
                              {{"$Status", 1, {{"Status"}, {"OK", "YES"}}},
                               {"Pumps", 5, {{"Area", "Name", "Type", "Subtype"}, {"CW", "CWP-1", "Centrifugal", "Pump"}}},
                               {"Drums", 5, {{"Area", "Name", "Type", "Subtype"}, {"CW", "CWD-1", "Vessel", "Vertical"}}}}));
    // With the single-cell setting off, type and subtype are joined with a space: "Centrifugal"
    // and "Pump" look up "Centrifugal Pump". The true flag makes the loader read more than one
    // sheet of the workbook.
    Configure({{"ZQT_cw_OUT.xlsx", std::nullopt, true}}, {{"iColumnHeaderRow", "5"}, {"sComponentTypeInSingleCell", "False"}});
    std::string message;
    ASSERT_EQ(Load(&message), sp3d::kExitDone) << message;
    // Both components are in CW, so there is one area, and no pipe workbook was listed.
    EXPECT_EQ(message, "Loaded 2 components in 1 areas and 0 piping lines.");
}

TEST_F(Sp3dLoaderTest, DamagedConfigurationOrWorkbookIsRefused)
{
    WriteSampleSheets();
    // The sample workbooks exist, but the settings name one that was never written.
    Configure({{"missing.xlsx", std::nullopt, false}});
    std::string message;
    EXPECT_EQ(Load(&message), sp3d::kExitRefused);
    EXPECT_NE(message.find("Nothing loaded:"), std::string::npos);

    // The unexpected element is on the second line, after the XML declaration, and the message
    // must name that line.
    ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kLocalConfigFile),
                                              "<?xml version=\"1.0\"?>\n<sections><section><extra/></section></sections>\n"));
    EXPECT_EQ(Load(&message), sp3d::kExitRefused);
    EXPECT_NE(message.find("line 2: unexpected element <extra>"), std::string::npos) << message;
    // An argument without a "CFG=" folder is refused as well.
    EXPECT_EQ(sp3d::RunLoader({"NOCFG"}, &message), sp3d::kExitRefused);
}

// ---- the configuration tool

class Sp3dConfigToolTest : public ::testing::Test
{
protected:
    // The project folder starts empty, and the defaults folder holds the two files that the tool
    // can install from.
    void SetUp() override
    {
        ASSERT_TRUE(platform::MakeFolders(m_project));
        ASSERT_TRUE(platform::MakeFolders(m_defaults));
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_defaults, sp3d::kTypeMapFile), kSp3dTypeMap));
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_defaults, sp3d::kLocalConfigFile), kDefaultLocal));
    }
    std::string At(const char* file) const { return platform::PathJoin(m_project, file); }
    // Passes the test's own defaults folder, so the installed loader files are not used.
    int Run(std::vector<std::string> arguments, std::string* message = nullptr)
    {
        return sp3d::RunConfigTool(arguments, m_defaults, message);
    }

    // Installed unchanged when a mode makes the settings file, and compared byte for byte
    // afterwards.
    static constexpr const char* kDefaultLocal =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sections>\n  <section name=\"SP3DI\">\n"
        "    <setting name=\"iColumnHeaderRow\" value=\"1\"/>\n    <SpreadSheets>\n    </SpreadSheets>\n"
        "  </section>\n</sections>\n";

    // Must be declared before the two paths: members are initialized in declaration order and both
    // paths ask this folder for theirs.
    UniqueTempFolder m_temp;
    std::string m_project = m_temp.Path("project");
    std::string m_defaults = m_temp.Path("loader");
};

TEST_F(Sp3dConfigToolTest, EachModeInstallsOnlyTheMissingFilesItNames)
{
    // Which of the two files exist before the run, and which must exist after it.
    struct Case
    {
        const char* mode;
        bool typeMapBefore, localBefore;
        bool typeMapAfter, localAfter;
    };
    // CFGNEW supplies both files, CFGGLO only the type map, CFGLOC only the settings, and CFG
    // neither. The second CFGGLO case finds no settings file and is refused before it makes a type
    // map.
    const Case cases[] = {
        {"CFGNEW", false, false, true, true},
        {"CFGGLO", false, true, true, true},
        {"CFGLOC", true, false, true, true},
        {"CFG", true, true, true, true},
        {"CFGGLO", false, false, false, false},   // no settings to write into: nothing is made
    };
    // These differ from the defaults, so the byte comparison would show it if a present file were
    // overwritten.
    const std::string ownLocal = "<?xml version=\"1.0\"?>\n<sections><section name=\"own\"/></sections>\n";
    const std::string ownMap = "<?xml version=\"1.0\"?>\n<SP3DIConfig version=\"1\"/>\n";
    for (const Case& c : cases) {
        ::DeleteFile(At(sp3d::kTypeMapFile).c_str());
        ::DeleteFile(At(sp3d::kLocalConfigFile).c_str());
        // Both files were deleted just above, so the flags alone decide what this case starts
        // with.
        if (c.typeMapBefore) {
            ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kTypeMapFile), ownMap));
        }
        if (c.localBefore) {
            ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kLocalConfigFile), ownLocal));
        }
        std::string message;
        const int code = Run({std::string(c.mode) + "=" + m_project}, &message);
        // Success depends on the settings file being there at the end; without it the run is
        // refused.
        EXPECT_EQ(code, c.localAfter ? sp3d::kExitDone : sp3d::kExitRefused) << c.mode << message;
        EXPECT_EQ(platform::FileExists(At(sp3d::kTypeMapFile)), c.typeMapAfter) << c.mode;
        EXPECT_EQ(platform::FileExists(At(sp3d::kLocalConfigFile)), c.localAfter) << c.mode;
        // A file that was there is kept as it was; one the mode made is the default.
        if (c.typeMapAfter) {
            EXPECT_EQ(Sp3dFileBytes(At(sp3d::kTypeMapFile)), c.typeMapBefore ? ownMap : std::string(kSp3dTypeMap)) << c.mode;
        }
        if (c.localAfter) {
            EXPECT_EQ(Sp3dFileBytes(At(sp3d::kLocalConfigFile)), c.localBefore ? ownLocal : std::string(kDefaultLocal)) << c.mode;
        }
    }
}

TEST_F(Sp3dConfigToolTest, SettingsReplaceTheirOldValuesAndQuietIsNotKept)
{
    // The first run installs the defaults and adds a value with quotation marks, which must be
    // stored as &quot; entities.
    ASSERT_EQ(Run({"CFGNEW=" + m_project, "sFolderContainingSheets=/data/my \"sheets\"", "Quiet=True"}), sp3d::kExitDone);
    // The second run replaces the header row's 1 with 2 where it stands and adds the new setting
    // after the existing ones.
    ASSERT_EQ(Run({"CFG=" + m_project, "iColumnHeaderRow=2", "sComponentTypeInSingleCell=True", "Quiet=True"}),
              sp3d::kExitDone);
    // Comparing the whole file checks the order, the escaping and that neither run stored Quiet.
    EXPECT_EQ(Sp3dFileBytes(At(sp3d::kLocalConfigFile)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sections>\n  <section name=\"SP3DI\">\n"
              "    <setting name=\"iColumnHeaderRow\" value=\"2\"/>\n"
              "    <setting name=\"sFolderContainingSheets\" value=\"/data/my &quot;sheets&quot;\"/>\n"
              "    <setting name=\"sComponentTypeInSingleCell\" value=\"True\"/>\n"
              "    <SpreadSheets>\n    </SpreadSheets>\n  </section>\n</sections>\n");
}

TEST_F(Sp3dConfigToolTest, AnUnknownModeOrSettingWritesNothing)
{
    std::string message;
    // An unknown mode is reported with its complete argument, folder included.
    EXPECT_EQ(Run({"CFGALL=" + m_project}, &message), sp3d::kExitRefused);
    EXPECT_EQ(message, "Unknown configuration mode: CFGALL=" + m_project);
    // The mode is valid here and would install both files. Since the folder stays empty, the
    // settings must be checked before anything is written.
    EXPECT_EQ(Run({"CFGNEW=" + m_project, "sColour=red"}, &message), sp3d::kExitRefused);
    EXPECT_EQ(message, "Unknown setting: sColour=red");
    EXPECT_TRUE(platform::ListFolder(m_project).empty());
    // No arguments at all are refused too.
    EXPECT_EQ(Run({}, &message), sp3d::kExitRefused);
}

// ---- the files' formats

TEST(Sp3dConfigFormat, LocalConfigReadsAndWritesBackByteForByte)
{
    // Holds each form a sheet item can take here: plain, with a fittings attribute, and with
    // several sheets. The setting has escaped characters that must be decoded on reading and
    // encoded again on writing.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sections>\n  <section name=\"SP3DI\">\n"
        "    <setting name=\"sVelmarProject\" value=\"Plant &amp; &lt;A&gt;\"/>\n"
        "    <SpreadSheets>\n"
        "      <item value=\"a.xlsx\"/>\n"
        "      <item value=\"p.xlsx\" fittings=\"\"/>\n"
        "      <item value=\"ZQT_cw_OUT.xlsx\" multipleSheets=\"True\"/>\n"
        "    </SpreadSheets>\n  </section>\n</sections>\n";
    std::string error;
    const auto config = sp3d::ParseLocalConfig(xml, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->Setting("sVelmarProject"), "Plant & <A>");
    ASSERT_EQ(config->sheets.size(), 3u);
    // A fittings attribute that is present but empty is kept apart from an absent one; otherwise
    // it would be lost when the file is written back.
    EXPECT_EQ(config->sheets[1].fittings, std::optional<std::string>(""));
    EXPECT_EQ(sp3d::LocalConfigXml(*config), xml);
}

TEST(Sp3dConfigFormat, TheInstalledDefaultsReadAsTheirFormats)
{
    const std::string loader = platform::PathJoin(platform::InstalledDataDir(), "loader");
    std::string error;
    const auto types = sp3d::ReadTypeMap(platform::PathJoin(loader, sp3d::kTypeMapFile), &error);
    ASSERT_TRUE(types) << error;
    // The installed type map must hold entries, while the installed settings below must list no
    // sheets.
    EXPECT_FALSE(types->empty());
    const auto local = sp3d::ReadLocalConfig(platform::PathJoin(loader, sp3d::kLocalConfigFile), &error);
    ASSERT_TRUE(local) << error;
    EXPECT_TRUE(local->sheets.empty());
}

TEST(Sp3dConfigFormat, ForeignOrHostileConfigurationsAreRefused)
{
    // Each text breaks one rule of the format, and the second part is what the error must contain.
    const std::pair<const char*, const char*> cases[] = {
        {"<sections><section><setting name=\"sColour\" value=\"x\"/></section></sections>", "unknown setting \"sColour\""},
        {"<sections><section><SpreadSheets><item/></SpreadSheets></section></sections>", "a sheet item without a value"},
        {"<sections><section><SpreadSheets/><SpreadSheets/></section></sections>", "a second sheet list"},
        {"<sections><section><SpreadSheets><item value=\"a\" multipleSheets=\"yes\"/></SpreadSheets></section></sections>",
         "multipleSheets is \"True\" or \"False\""},
        {"<sections>text</sections>", "unexpected text"},
        {"<other/>", "unexpected element <other>"},
        {"<!DOCTYPE sections SYSTEM \"http://example.com/x.dtd\"><sections/>", ""},
    };
    for (const auto& [xml, reason] : cases) {
        std::string error;
        EXPECT_FALSE(sp3d::ParseLocalConfig(xml, &error)) << xml;
        EXPECT_NE(error.find(reason), std::string::npos) << xml << ": " << error;
    }
    std::string error;
    // Another version and an entry without a model are both refused. The good map after them shows
    // that the parser does not simply refuse everything.
    EXPECT_FALSE(sp3d::ParseTypeMap("<SP3DIConfig version=\"2\"/>", &error));
    EXPECT_FALSE(sp3d::ParseTypeMap("<SP3DIConfig version=\"1\"><componentType name=\"A\"/></SP3DIConfig>", &error));
    EXPECT_TRUE(sp3d::ParseTypeMap(kSp3dTypeMap, &error)) << error;
}

TEST(Sp3dConfigFormat, TheMappingWorkbookBecomesTheTypeMapAndAFaultyOneWritesNothing)
{
    UniqueTempFolder temp;
    const std::string workbook = temp.Path("SP3DIConfig.xlsx");
    const std::string xml = temp.Path("SP3DIConfig.xml");
    // Row 1 is a header, the empty row 3 is skipped and the second sheet is ignored, which leaves
    // the two entries of kSp3dTypeMap in the same order.
    ASSERT_TRUE(WriteWorkbook(workbook, {{"Mapping", 1,
                                          {{"3D model type", "Component model"},
                                           {"Centrifugal Pump", "DCP CENTRIF"},
                                           {},
                                           {"Vessel Vertical", "DVT CYLINDER"}}},
                                         {"Notes", 1, {{"ignored", "sheet"}}}}));
    std::string error;
    // The function answers 1 when the file is written and 0 when it is refused.
    ASSERT_EQ(CreateSP3DConfigXml(workbook.c_str(), xml.c_str(), &error), 1) << error;
    EXPECT_EQ(Sp3dFileBytes(xml), kSp3dTypeMap);
    // The loader's own reader must accept what the conversion wrote.
    std::string loaderError;
    EXPECT_TRUE(sp3d::ReadTypeMap(xml, &loaderError)) << loaderError;

    const std::string previous = Sp3dFileBytes(xml);
    // The data row has a type but no model, so it is refused as row 2.
    ASSERT_TRUE(WriteWorkbook(workbook, {{"Mapping", 1, {{"type", "model"}, {"Centrifugal Pump"}}}}));
    EXPECT_EQ(CreateSP3DConfigXml(workbook.c_str(), xml.c_str(), &error), 0);
    EXPECT_EQ(error, "row 2 of sheet \"Mapping\" needs both a type and a model");
    ASSERT_TRUE(platform::WriteFileAtomically(workbook, "not a workbook"));
    EXPECT_EQ(CreateSP3DConfigXml(workbook.c_str(), xml.c_str(), &error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(CreateSP3DConfigXml(temp.Path("missing.xlsx").c_str(), xml.c_str(), &error), 0);
    // One check after all three refusals: the missing model, the file that is no workbook and the
    // missing workbook must all have left the earlier map in place.
    EXPECT_EQ(Sp3dFileBytes(xml), previous);
}

} // namespace
