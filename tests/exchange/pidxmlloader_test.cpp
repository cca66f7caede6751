// The P&ID export through the stylesheet, the schema check and the load into "pid.accdb".
#include "imports/pid_xml_loader/pidxmlloader.h"
#include "test_paths.h"
#include "tests/unique_temp_folder.h"
#include "tools/make_pid_template/pidgenerator.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

// The tables an import fills, which the sample test compares one by one. PIDMapping and
// PlexoPipingLine are not among them, because a load has to keep their rows.
const char* const kLoadedTables[] = {"PIDEquipment",      "PIDLine",           "PIDPipingConnector",
                                     "PIDValveFitting",   "PIDInstrumentLoop", "PIDInstrument"};

std::string DataPath(const std::string& relative)
{
    // One slash is put between the two parts, so the relative path is given without a leading one.
    return std::string(VELMAR_DATA_DIR) + "/" + relative;
}

// Binary mode keeps each byte as stored, which the unchanged-file checks depend on. A file that
// cannot be opened gives an empty string, not a failure.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the caller goes on. An existing file is replaced whole.
    std::ofstream(path, std::ios::binary) << text;
}

// Every row of the table, each value with its storage class, so a number stored as text differs.
std::string QuotedRows(const std::string& database, const std::string& table)
{
    sqlite3* db = nullptr;
    // Read-only mode makes no file when the path is missing; the result is then an empty string.
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string rows;
    // A table name cannot be a bound parameter, so it is joined into the text. The rowid order
    // fixes the sequence of rows, without which two equal tables could give different strings.
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), -1, &statement, nullptr);
    // A failed prepare leaves the statement null, so an unknown table gives no rows here.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            // A value becomes its type code, a colon, its text and a bar. NULL gives "5:|" and an
            // empty text "3:|", so the two do not compare equal.
            rows += std::to_string(sqlite3_column_type(statement, column)) + ":" +
                    (text ? reinterpret_cast<const char*>(text) : "") + "|";
        }
        rows += "\n";
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Runs one or more statements separated by semicolons. A failed open returns from this helper
// only, so the calling test is marked failed but carries on.
void RunSql(const std::string& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Without the create flag a wrong path fails here and does not leave a new empty database
    // behind.
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Each test gets its own folder with its own "pid.accdb", so a test may damage or delete the
// database without touching another test's.
class PidXmlLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Tests that need project rows or mappings write the sample database over this template
        // first.
        ASSERT_TRUE(pidgen::WritePidTemplate(m_folder.Path("pid.accdb"), &error)) << error;
    }

    // The export through the install folder's stylesheet and schema into the project database.
    HRESULT Import(const std::string& exportPath, CString* reason = nullptr)
    {
        // The stylesheet's output goes to "ExportSPPID.xml" in the test's folder, and the load
        // step below reads it from there.
        const HRESULT transformed = TransformPidXml(CString(exportPath), CString(DataPath("XSLTFile.xslt")),
                                                    CString(Path("ExportSPPID.xml")), reason);
        // Stopping here keeps the loader from reading an "ExportSPPID.xml" that an earlier import
        // in the same folder may have left. The database path is handed only to the second step.
        if (FAILED(transformed))
            return transformed;
        return LoadPidXml(CString(Path("ExportSPPID.xml")), CString(DataPath("pid.xsd")), CString(Path("pid.accdb")),
                          reason);
    }

    std::string Path(const std::string& name) const { return m_folder.Path(name); }

    UniqueTempFolder m_folder{"velmar-pidxml"};
};

// The import starts from the template, so the rows compared must come from the export. Values,
// storage classes and row order all have to match the installed sample.
TEST_F(PidXmlLoaderTest, SampleExportGivesExactlyTheSampleDatabasesPidRows)
{
    CString reason;
    ASSERT_EQ(Import(DataPath("pid/sample/SPPID.xml"), &reason), S_OK) << reason.str();
    for (const char* table : kLoadedTables)
        EXPECT_EQ(QuotedRows(Path("pid.accdb"), table), QuotedRows(DataPath("pid/sample/pid.accdb"), table)) << table;
}

TEST_F(PidXmlLoaderTest, LoadIntoAnExistingDatabaseReplacesPidRowsAndKeepsMappings)
{
    std::string error;
    ASSERT_TRUE(pidgen::WritePidSample(Path("pid.accdb"), &error)) << error;
    // EQ-OLD is a leftover that the import must remove, and the mapping of EQ-V101 is project data
    // that it must keep.
    RunSql(Path("pid.accdb"), "INSERT INTO PIDEquipment VALUES ('EQ-OLD', 'OLD', 'Gone', 'Vessel');"
                              "INSERT INTO PIDMapping (MappingType, SPPIDEquipmentUID, PlexoEquipmentIndex) "
                              "VALUES (1, 'EQ-V101', 3)");
    // Taken after the inserts and before the import, so the new mapping is part of what has to
    // survive.
    const std::string mappings = QuotedRows(Path("pid.accdb"), "PIDMapping");
    const std::string projectLines = QuotedRows(Path("pid.accdb"), "PlexoPipingLine");

    ASSERT_EQ(Import(DataPath("pid/sample/SPPID.xml")), S_OK);

    // Equality with the sample's table also proves that the EQ-OLD row is gone.
    EXPECT_EQ(QuotedRows(Path("pid.accdb"), "PIDEquipment"),
              QuotedRows(DataPath("pid/sample/pid.accdb"), "PIDEquipment"));
    EXPECT_EQ(QuotedRows(Path("pid.accdb"), "PIDMapping"), mappings);
    EXPECT_EQ(QuotedRows(Path("pid.accdb"), "PlexoPipingLine"), projectLines);
    // QuotedRows gives an empty string for an empty or unreadable table, so without this check the
    // comparison of mappings could pass with nothing to compare.
    EXPECT_NE(mappings, "");
}

// One export file: the name labels a failure, the text is written to disk as it stands.
struct HostileExport
{
    const char* name;
    std::string text;
};

// Five thousand nested elements, each closed again, so the document is well-formed and only its
// depth is unusual.
std::string DeeplyNested()
{
    std::string text = "<PIDExport>";
    for (int i = 0; i < 5000; ++i)
        text += "<Loop>";
    for (int i = 0; i < 5000; ++i)
        text += "</Loop>";
    return text + "</PIDExport>";
}

// Each export would change the database if the loader let it: each names a row of its own.
std::vector<HostileExport> HostileExports(const std::string& secretPath)
{
    // The Tag refers to the entity x. If the parser resolved it, the named file's text would
    // arrive in this attribute and from there in the transformed file.
    const std::string row = "<Equipment UID=\"EQ-X\" Tag=\"&x;\" Description=\"d\" Class=\"c\"/>";
    // The oversize text holds kPidXmlMaxBytes spaces besides its elements, so it exceeds that
    // count whatever the constant is. The network case names the loopback address and so needs no
    // outside host. The class of 51 characters and the length "long" sit in otherwise complete
    // rows.
    return {
        {"ExternalEntityNamingALocalFile",
         "<?xml version=\"1.0\"?><!DOCTYPE PIDExport [<!ENTITY x SYSTEM \"file://" + secretPath +
             "\">]><PIDExport>" + row + "</PIDExport>"},
        {"NetworkDtd", "<?xml version=\"1.0\"?><!DOCTYPE PIDExport SYSTEM \"http://127.0.0.1:9/pid.dtd\">"
                       "<PIDExport><Equipment UID=\"EQ-X\" Tag=\"t\" Description=\"d\" Class=\"c\"/></PIDExport>"},
        {"DeepNesting", DeeplyNested()},
        {"Oversize", "<PIDExport><Equipment UID=\"EQ-X\" Tag=\"t\" Description=\"d\" Class=\"c\"/>" +
                         std::string(kPidXmlMaxBytes, ' ') + "</PIDExport>"},
        {"NotXml", "\x01\x02 not xml"},
        {"TextTooLongForItsColumn",
         "<PIDExport><Equipment UID=\"EQ-X\" Tag=\"t\" Description=\"d\" Class=\"" + std::string(51, 'c') +
             "\"/></PIDExport>"},
        {"LengthThatIsNoNumber",
         "<PIDExport><PipingLine UID=\"L-X\" Tag=\"t\" Description=\"d\" Equipment=\"\" NominalDiameter=\"1\" "
         "Length=\"long\" Spec=\"s\" Insulation=\"0\"/></PIDExport>"},
    };
}

TEST_F(PidXmlLoaderTest, HostileAndMalformedExportsChangeNothing)
{
    // The file really exists, so a resolved entity would have text to bring in, and the search for
    // that text below means something.
    WriteText(Path("secret.txt"), "SECRET");
    std::string error;
    ASSERT_TRUE(pidgen::WritePidSample(Path("pid.accdb"), &error)) << error;
    // Comparing the file's bytes covers every table and the header, not just the rows of the
    // loaded tables. The cases share this one database, so each also starts from the state checked
    // here.
    const std::string before = FileBytes(Path("pid.accdb"));
    for (const HostileExport& hostile : HostileExports(Path("secret.txt"))) {
        SCOPED_TRACE(hostile.name);
        WriteText(Path("hostile.xml"), hostile.text);
        CString reason;
        EXPECT_EQ(Import(Path("hostile.xml"), &reason), E_FAIL);
        EXPECT_FALSE(reason.str().empty());
        EXPECT_EQ(FileBytes(Path("pid.accdb")), before);
        // The transformed file is searched as well as the database, because text could leak into
        // it even when the load is refused later.
        EXPECT_EQ(FileBytes(Path("ExportSPPID.xml")).find("SECRET"), std::string::npos);
    }
}

// The reasonPart is a piece the message must contain, not the whole message.
struct BadLoadFile
{
    const char* name;
    std::string text;
    const char* reasonPart;
};

// These texts are already in the loader's own input form, so LoadPidXml is called directly and the
// stylesheet plays no part.
TEST_F(PidXmlLoaderTest, LoadFilesThatFailSayWhyAndLeaveTheDatabaseAlone)
{
    const std::string head = "<?xml version=\"1.0\"?>\n<PidTables>\n";
    const std::vector<BadLoadFile> cases = {
        {"SchemaViolationGivesItsLine",
         head + "<PIDEquipment SPPIDEquipmentUID=\"A\" ItemTag=\"t\" Description=\"d\" EquipmentClass=\"c\"/>\n"
                "<PIDLine LineUID=\"L\"/>\n</PidTables>",
         "at line 4"},
        {"RowsOutOfTableOrder",
         head + "<PIDInstrumentLoop LoopUID=\"P\" LoopIdentifier=\"x\" LoopSequenceNo=\"1\"/>\n"
                "<PIDEquipment SPPIDEquipmentUID=\"A\" ItemTag=\"t\" Description=\"d\" EquipmentClass=\"c\"/>\n"
                "</PidTables>",
         "schema"},
        {"MalformedGivesItsLine", head + "<PIDEquipment ItemTag=\"t\"\n\n</PidTables>", "not well-formed XML at line 5"},
        {"DocumentTypeRefused", "<?xml version=\"1.0\"?>\n<!DOCTYPE PidTables [<!ENTITY e \"x\">]>\n<PidTables/>",
         "document type"},
        {"DuplicateUidRollsBack",
         head + "<PIDEquipment SPPIDEquipmentUID=\"A\" ItemTag=\"t\" Description=\"d\" EquipmentClass=\"c\"/>\n"
                "<PIDEquipment SPPIDEquipmentUID=\"A\" ItemTag=\"t\" Description=\"d\" EquipmentClass=\"c\"/>\n"
                "</PidTables>",
         "line 4"},
    };
    std::string error;
    ASSERT_TRUE(pidgen::WritePidSample(Path("pid.accdb"), &error)) << error;
    const std::string before = FileBytes(Path("pid.accdb"));
    for (const BadLoadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        WriteText(Path("load.xml"), bad.text);
        CString reason;
        EXPECT_EQ(LoadPidXml(CString(Path("load.xml")), CString(DataPath("pid.xsd")), CString(Path("pid.accdb")),
                             &reason),
                  E_FAIL);
        EXPECT_NE(reason.str().find(bad.reasonPart), std::string::npos) << reason.str();
        EXPECT_EQ(FileBytes(Path("pid.accdb")), before);
    }
}

// The page size from the database header and the first page of the table's tree.
void OverwritePageOfTable(const std::string& database, const std::string& table)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The rootpage column holds the number of the first page of the table's tree, and SQLite
    // counts pages from 1.
    sqlite3_prepare_v2(db, ("SELECT rootpage FROM sqlite_schema WHERE name = '" + table + "'").c_str(), -1,
                       &statement, nullptr);
    const int page = statement && sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Zero means the table was not found. Page 1 is excluded too, since it holds the database
    // header, and damaging that would test something else.
    ASSERT_GT(page, 1);
    std::string bytes = FileBytes(database);
    // The header stores the page size at offset 16, high byte first: 0x10 and 0x00 give 16 * 256 =
    // 4096. The casts stop a byte of 0x80 or more from turning negative.
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    ASSERT_LE(page * pageSize, bytes.size());
    // Page numbers start at 1 but offsets at 0: page 3 of 4096 bytes covers offsets 8192 to 12287.
    // The file keeps its length.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * pageSize), pageSize, '\x5a');
    WriteText(database, bytes);
}

// Databases the program's own connection refuses: the load must refuse them too, and change
// nothing, whatever the load file holds.
TEST_F(PidXmlLoaderTest, DatabasesTheProgramRefusesAreNotLoaded)
{
    std::string error;
    // A way to spoil a freshly written sample database, given its path, and a piece of the reason
    // the load must then give.
    struct Spoiled
    {
        const char* name;
        std::function<void(const std::string&)> spoil;
        const char* reasonPart;
    };
    const std::vector<Spoiled> cases = {
        {"TriggerThatWipesTheMappings",
         [](const std::string& path) {
             // This trigger would fire on the load's own inserts into PIDEquipment and delete the
             // mappings that a load has to keep.
             RunSql(path, "CREATE TRIGGER wipe AFTER INSERT ON PIDEquipment BEGIN DELETE FROM PIDMapping; END");
         },
         "trigger"},
        {"View", [](const std::string& path) { RunSql(path, "CREATE VIEW everything AS SELECT * FROM PIDMapping"); },
         "view"},
        {"DamagedPageOfATableTheLoadNeverTouches",
         [](const std::string& path) { OverwritePageOfTable(path, "PIDMapping"); }, "damaged"},
        {"Truncated",
         [](const std::string& path) {
             // SQLite pages are at least 512 bytes, so the cut takes away all or part of the last
             // page.
             const std::string bytes = FileBytes(path);
             WriteText(path, bytes.substr(0, bytes.size() - 512));
         },
         "truncated"},
        {"NotADatabase", [](const std::string& path) { WriteText(path, std::string(8192, 'x')); }, "not a database"},
    };
    for (const Spoiled& spoiled : cases) {
        SCOPED_TRACE(spoiled.name);
        // A new sample each round undoes the damage of the case before.
        ASSERT_TRUE(pidgen::WritePidSample(Path("pid.accdb"), &error)) << error;
        spoiled.spoil(Path("pid.accdb"));
        // Taken after the spoiling, so the check is that the refused load leaves even a damaged
        // file as it found it.
        const std::string before = FileBytes(Path("pid.accdb"));
        CString reason;
        // The export is the sample that loads elsewhere, so the refusal can only come from the
        // database.
        EXPECT_EQ(Import(DataPath("pid/sample/SPPID.xml"), &reason), E_FAIL);
        EXPECT_NE(reason.str().find(spoiled.reasonPart), std::string::npos) << reason.str();
        EXPECT_TRUE(FileBytes(Path("pid.accdb")) == before) << "the database changed";
    }
}

TEST_F(PidXmlLoaderTest, MissingDatabaseIsNotCreated)
{
    // SetUp has made the database, so it has to be removed first.
    std::filesystem::remove(Path("pid.accdb"));
    EXPECT_EQ(Import(DataPath("pid/sample/SPPID.xml")), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(Path("pid.accdb")));
}

} // namespace
