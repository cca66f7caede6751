// The export of the project's equipment and streams into the P&ID database.
#include "exchange/pidexport.h"

#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/base_object/templates.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/exchange/pid_fixture.h"
#include "tests/model/template_scenario.h"
#include "tests/platform/fault_injection.h"
#include "tests/platform/sqlite_fixture.h"
#include "tests/platform/xdg_sandbox.h"
#include "tools/make_pid_template/samplerows.h"

#include <csignal>
#include <memory>

namespace {

// Exports a project's equipment and streams into a fresh P&ID database and compares the rows,
// joined into one text, with the generator's sample rows. SetUp copies the sample project into a
// working folder and writes an empty template; a test then connects, exports and reads the file by
// its path. ExportBoth drops the connection when it is done, so a further export needs a new
// Connect. A second group, run only over the shared connection, breaks off a write and checks that
// the earlier rows are still there. The last test covers the trimming of an identifier from a
// description.
constexpr const char* kEquipmentRows =
    "SELECT group_concat(r, '|') FROM (SELECT PlexoEquipmentIndex || ',' || ItemReferenceNumber || ',' || "
    "ItemDescription || ',' || UserTagNumber || ',' || AppType_Sym || ',' || ItemType || ',' || ObjectName || ',' || "
    "UnitsOfMeasure || ',' || PipingUOM AS r FROM PlexoEquipment ORDER BY rowid)";
// In SQLite || yields NULL as soon as one part is NULL, and group_concat passes over NULLs, so a
// row with a NULL column adds nothing to the text.
constexpr const char* kStreamRows =
    "SELECT group_concat(r, '|') FROM (SELECT StreamID || ',' || StreamName || ',' || StreamCompositeValue AS r "
    "FROM PlexoStreams ORDER BY rowid)";

// Must keep the field order and separators of kEquipmentRows. The unit is written twice because
// UnitsOfMeasure and PipingUOM are expected to hold the same value.
std::string ExpectedEquipment(const char* units = nullptr)
{
    std::string rows;
    for (const pidgen::SampleEquipmentRow& row : pidgen::SampleEquipmentRows()) {
        const std::string u = units ? units : row.units;
        rows += (rows.empty() ? "" : "|") + std::to_string(row.index) + "," + std::to_string(row.referenceNumber) + "," +
                row.description + "," + row.userTag + "," + row.appTypeSymbol + "," + row.itemType + "," +
                row.objectName + "," + u + "," + u;
    }
    return rows;
}

std::string ExpectedStreams()
{
    std::string rows;
    for (const pidgen::SampleStreamRow& row : pidgen::SampleStreamRows())
        rows += (rows.empty() ? "" : "|") + std::to_string(row.id) + "," + row.name + "," + row.composite;
    return rows;
}

class PidExport : public ::testing::TestWithParam<PidRoad>
{
protected:
    void SetUp() override
    {
        // Clearing comes before the product is initialized, so nothing cached by an earlier test
        // in the same process is carried over.
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        CvlTemplateList::Clear();
        const std::string stored = platform::PathJoin(platform::InstalledDataDir(), "sample_projects", "Sample", "BaseCase");
        // The copy has to be in place before the project object is built on that folder.
        ASSERT_TRUE(platform::CopyTree(stored, projmodel::WorkingFolder("Sample", "BaseCase")));
        m_project = std::make_unique<CvlProject>(0, "Sample", "BaseCase");
        ASSERT_TRUE(m_project->IsValid());
        std::string error;
        ASSERT_TRUE(pidgen::WritePidTemplate(m_path, &error)) << error;
    }
    void TearDown() override
    {
        // The road is closed first, and the project is destroyed while the product's registry is
        // still initialized.
        ResetPidDatabase();
        m_project.reset();
        CvlTemplateList::Clear();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    void Connect() { ASSERT_NE(ConnectOver(GetParam(), m_path), kPidModeNone); }
    // Needs a road opened by Connect beforehand. The reset at the end closes it, so that Query
    // sees the finished file.
    void ExportBoth()
    {
        ExportPlexoEquipment(*m_project, CString(m_path));
        ExportPlexoStreams(*m_project, CString(m_path));
        ResetPidDatabase();
    }
    std::string Query(const char* sql) { return QuerySqliteFile(m_path, sql); }

    XdgSandbox m_sandbox;
    UniqueTempFolder m_folder{"pid-export"};
    std::string m_path = m_folder.Path("pid.accdb");
    std::unique_ptr<CvlProject> m_project;
    FakeProxyInstalled m_proxy;
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_installed{m_responder};
};

TEST_P(PidExport, TheSampleProjectGivesItsRowsAfterTheTablesAreCleared)
{
    ASSERT_TRUE(MakeSqliteFile(m_path, {"INSERT INTO PlexoEquipment (PlexoEquipmentIndex) VALUES (99)",
                                        "INSERT INTO PlexoStreams (StreamID) VALUES (99)"}));
    Connect();
    ExportBoth();
    EXPECT_EQ(Query(kEquipmentRows), ExpectedEquipment());
    EXPECT_EQ(Query(kStreamRows), ExpectedStreams());
    EXPECT_TRUE(m_responder.Boxes().empty());
}

TEST_P(PidExport, StreamValuesMakeTheCompositeTextAndANameIsStoredWhole)
{
    // 600 characters is well past the 255 of an Access short text field, so a name cut to that
    // length would fail the last comparison.
    const std::string longName(600, 'N');
    {
        // The stream lives in a scope of its own, so it is committed and gone before the export
        // starts.
        CvlStream stream("S2", 3305, m_project.get());
        ASSERT_TRUE(stream.IsValid());
        ASSERT_TRUE(stream.SetLineName(longName.c_str()));
        ASSERT_TRUE(stream.SetValue("DESCRIPTION", "0f8fad5b-d9cb-469f-a165-70867728950e Feed to the drum"));
        ASSERT_TRUE(stream.SetValue("PRIMARY FLUID COMPONENT", "WATER"));
        ASSERT_TRUE(stream.SetValue("MOLECULAR WEIGHT", "18.02"));
        // The number and its unit are separated by a newline. The export joins them and prints
        // five decimals, giving 150.00000PSIA, while the molecular weight, which has no unit,
        // stays 18.02.
        ASSERT_TRUE(stream.SetValue("PRESSURE", "150\nPSIA"));
        ASSERT_TRUE(stream.SetValue("TEMPERATURE", "-12.5\nDEG F"));
        ASSERT_TRUE(stream.SetValue("TOTAL MASS FLOW", "1000\nLB/H"));
        ASSERT_TRUE(stream.Commit());
    }
    Connect();
    ExportBoth();
    // Two labels change on the way: PRIMARY FLUID COMPONENT becomes FLUID COMPONENT and TOTAL MASS
    // FLOW becomes TOTAL FLOW RATE. The identifier before the description is gone, and no
    // separator follows the last pair.
    EXPECT_EQ(Query("SELECT StreamCompositeValue FROM PlexoStreams WHERE StreamID = 2"),
              "DESCRIPTION = Feed to the drum;\r\n FLUID COMPONENT = WATER;\r\n MOLECULAR WEIGHT = 18.02;\r\n "
              "PRESSURE = 150.00000PSIA;\r\n TEMPERATURE = -12.50000DEG F;\r\n TOTAL FLOW RATE = 1000.00000LB/H");
    EXPECT_EQ(Query("SELECT StreamName FROM PlexoStreams WHERE StreamID = 2"), longName);
}

TEST_P(PidExport, AMetricProjectDiffersOnlyInItsUnitsColumns)
{
    ASSERT_TRUE(CopyTemplateWithMainArea("US_Metric", projmodel::WorkingFolder("Metric", "BaseCase")));
    CvlProject metric(0, "Metric", "BaseCase");
    ASSERT_TRUE(metric.IsValid());
    {
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &metric);
        CvlProjectObject tank("DVT CYLINDER  FEED DRUM", VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(tank.IsValid());
        ASSERT_TRUE(tank.SetValue("CpItemDescription", "FEED DRUM") && tank.SetValue("CpUserTag", "FEED DRUM"));
        ASSERT_TRUE(tank.Commit());
    }
    Connect();
    // Uses the metric project built here, not the fixture's m_project, and leaves the streams out.
    ExportPlexoEquipment(metric, CString(m_path));
    ResetPidDatabase();
    EXPECT_EQ(Query("SELECT ItemDescription || ',' || UserTagNumber || ',' || ObjectName || ',' || UnitsOfMeasure || "
                    "',' || PipingUOM FROM PlexoEquipment"),
              "FEED DRUM,FEED DRUM,DVT CYLINDER  FEED DRUM,MET,MET");
}

TEST_P(PidExport, WithoutAnOpenRoadNothingIsWritten)
{
    // The exports are given the path, yet they must not open it on their own when no road is open.
    ResetPidDatabase();
    ExportBoth();
    EXPECT_EQ(Query("SELECT count(*) FROM PlexoEquipment"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM PlexoStreams"), "0");
}

INSTANTIATE_TEST_SUITE_P(Roads, PidExport, ::testing::Values(PidRoad::Ado, PidRoad::Proxy),
                         [](const auto& info) { return std::string(RoadName(info.param)); });

using PidExportFailure = PidExport;

TEST_P(PidExportFailure, AWriteBeyondTheFileSizeLimitLeavesTheFileAsItWas)
{
    Connect();
    ExportBoth();
    // Marks the five exported rows, so they can be told from any that the failing export would
    // write.
    ASSERT_TRUE(MakeSqliteFile(m_path, {"UPDATE PlexoEquipment SET ItemDescription = 'before'"}));
    Connect();
    m_responder.AnswerNextBox(IDOK);
    {
        // The limit ends with this scope, before the file is read back.
        FileSizeLimit limit(1);
        ExportPlexoEquipment(*m_project, CString(m_path));
    }
    ResetPidDatabase();
    ASSERT_EQ(m_responder.Boxes().size(), 1u);
    EXPECT_EQ(m_responder.Boxes()[0].text.Find("The P&ID database was not changed: "), 0);
    // All five marks remain, so neither the clearing of the table nor a new row reached the file.
    EXPECT_EQ(Query("SELECT count(*) FROM PlexoEquipment WHERE ItemDescription = 'before'"), "5");
    EXPECT_EQ(Query("PRAGMA integrity_check"), "ok");
}

TEST_P(PidExportFailure, AWriterKilledMidwayIsUndoneAtTheNextOpen)
{
    Connect();
    ExportBoth();
    const std::string before = Query(kEquipmentRows);
    ProcessSignal halfway;
    const pid_t writer = StartChild([&] {
        // The child drops the state it inherited and opens its own connection, since an SQLite
        // connection must not be carried across a fork.
        ResetPidDatabase();
        if (ConnectPidDatabase(CString(m_path)) != kPidModeAdo || !PidDatabase->BeginTransaction() ||
            !ClearPidTable("PlexoEquipment"))
            return false;
        PlexoEquipmentRow row;
        row.description = "half an export";
        InsertPlexoEquipmentRow(row);
        // Sent only after the clear and the insert, so the parent kills the child with its
        // transaction open. The pause that follows keeps the child from ending by itself.
        halfway.Send();
        ::pause();
        return true;
    });
    ASSERT_GT(writer, 0);
    ASSERT_TRUE(halfway.Wait());
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    // SIGKILL gave the writer no chance to roll back, and it has been waited for, so its locks are
    // gone too.
    ResetPidDatabase();
    // SQLite undoes an interrupted transaction when the file is next opened and read, which is why
    // the rows can match again.
    ASSERT_EQ(ConnectPidDatabase(CString(m_path)), kPidModeAdo);
    ResetPidDatabase();
    EXPECT_EQ(Query(kEquipmentRows), before);
    EXPECT_EQ(Query("PRAGMA integrity_check"), "ok");
}

// The killed writer uses PidDatabase and its transaction directly, so these tests have no proxy
// round.
INSTANTIATE_TEST_SUITE_P(Roads, PidExportFailure, ::testing::Values(PidRoad::Ado),
                         [](const auto& info) { return std::string(RoadName(info.param)); });

TEST(PidExportTexts, AnIdentifierAtTheStartOfADescriptionIsDroppedAsFarAsItGoes)
{
    // The hyphens decide. With its third hyphen the shortened identifier is dropped whole, and
    // without it the same text is kept. A hyphen in ninth place alone, as after 12345678, is not
    // enough. After a full identifier the space goes as well.
    const std::pair<const char*, const char*> cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e Feed", "Feed"},
        {"0f8fad5b-d9cb-469f-a165-70867728950e", ""},
        {"0f8fad5b-d9cb-469f-", ""},
        {"0f8fad5b-d9cb-469f", "0f8fad5b-d9cb-469f"},
        {"Feed-Pump kept whole", "Feed-Pump kept whole"},
        {"12345678-only the ninth", "12345678-only the ninth"},
        {"", ""},
    };
    for (const auto& [description, kept] : cases)
        EXPECT_EQ(WithoutLeadingIdentifier(description).str(), kept) << description;
}

} // namespace
