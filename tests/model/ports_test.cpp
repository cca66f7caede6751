// Reference components: ports from the installed port tables, the generic ports of a reference
// without one, and a stream end connected to a port found again by the port's id.
#include "imports/base_object/genericobject.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/registry/vlregistry.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PortsTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_symbols = platform::PathJoin(Projects(), "..", "symbols");
        ASSERT_TRUE(platform::MakeFolders(m_symbols));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "ComponentsDir", m_symbols.c_str()));
        WriteTable("PUMP", "1\n2\n3", "In\nOut\nUtility", "Suction\nDischarge\nSeal");
        WriteTable("HEATX", "5\n6\n5", "Out\nIn\nIn", "");   // no names; id 5 listed twice
    }

    void WriteTable(const char* name, const char* ids, const char* flows, const char* names)
    {
        CvlGenericObject table(0, platform::PathJoin(m_symbols, name).c_str(), "__$PORTS_QUICK_BY_ATTRIBUTE_", 1);
        ASSERT_TRUE(table.IsValid());
        table.SetValue("Port IDs", ids);
        table.SetValue("Flow Directions", flows);
        if (*names)
            table.SetValue("Port Names", names);
        ASSERT_TRUE(table.Commit());
    }

    std::string m_symbols;
};

} // namespace

TEST_F(PortsTest, PortsComeFromTheReferencesTableElseTheGenericPair)
{
    struct Case
    {
        const char* reference;
        int port;
        int answer, direction;
        const char* name;
    };
    const Case cases[] = {
        {"D:\\lib\\PUMP.dwg", 1, 1, 1, "Suction"},
        {"D:\\lib\\PUMP.dwg", 2, 1, 2, "Discharge"},
        {"/lib/PUMP.DWG", 3, 1, 0, "Seal"},    // a flow that is neither In nor Out
        {"PUMP", 4, 0, -1, ""},                // not in the table
        {"HEATX.dwg", 5, 1, 1, "Port 5"},      // the last entry of an id counts; a missing name
        {"HEATX.dwg", 6, 1, 1, "Port 6"},
        {"HEATX.dwg", 1, 0, -1, ""},
        {"VALVE.dwg", 1, 1, 1, "Inlet"},       // no table: the generic ports
        {"VALVE.dwg", 2, 1, 2, "Outlet"},
        {"VALVE.dwg", 3, 0, -1, ""},
        {"", 1, 0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reference) + " port " + std::to_string(c.port));
        const CvlRefComponent reference(0, c.reference, 0);
        int direction = -1;
        CString name;
        EXPECT_EQ(reference.GetPortInfo(c.port, direction, name), c.answer);
        EXPECT_EQ(direction, c.direction);
        EXPECT_EQ(name.str(), c.name);
        if (c.answer) {
            EXPECT_EQ(reference.GetPortId(c.name), c.port) << "the id found again by the connector's name";
        }
    }
    EXPECT_EQ(CvlRefComponent(0, "PUMP", 0).GetPortId("Inlet"), 0);
    EXPECT_EQ(CvlRefComponent(0, "PUMP", 0).GetPortId(nullptr), 0);
    EXPECT_EQ(CvlRefComponent(0, "", 0).GetPortId("Inlet"), 0);
}

TEST_F(PortsTest, AComponentWithoutAReferenceOfItsOwnDrawsAsItsClass)
{
    MakeScenario("Plant");
    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectObject area("Main Area", 0, &project);
    CvlProjectObject pump("DCP CENTRIF   P-1", VL_CLASS_COMPONENT, &area, 1);
    CvlProjectObject pipe("PPL PIPE LINE P-2", VL_CLASS_COMPONENT, &area, 1);
    CvlProjectObject other("XYZ UNKNOWN   X-1", VL_CLASS_COMPONENT, &area, 1);
    struct Case
    {
        CvlProjectObject* component;
        int type;
        const char* reference;
    };
    const Case cases[] = {
        {&pump, 1, "PUMP"}, {&pump, 2, "PUMP"}, {&pump, 3, ""},   // the plot plan has no symbols
        {&pipe, 1, "BLOCK"},                                      // a class without a symbol of its own
        {&other, 1, ""},                                          // no class template
    };
    for (const Case& c : cases) {
        CString reference("x");
        EXPECT_EQ(c.component->GetDwgReferenceObject(c.type, reference) != 0, *c.reference != 0);
        EXPECT_EQ(reference.str(), c.reference) << c.component->ObjectName().str() << " " << c.type;
    }
    ASSERT_TRUE(pump.SetDwgReferenceObject(1, "D:\\lib\\PUMP.dwg", 0));
    CString reference;
    ASSERT_TRUE(pump.GetDwgReferenceObject(1, reference));
    EXPECT_EQ(reference.str(), "D:\\lib\\PUMP.dwg") << "its own reference wins";
}

TEST_F(PortsTest, AStreamEndOnABlockPortIsFoundAgainByThePortsId)
{
    MakeScenario("Plant");
    CvlProject project(0, "Plant", "BaseCase");
    CvlProjectObject area("Main Area", 0, &project);
    CvlProjectObject pump("P-1", VL_CLASS_COMPONENT, &area, 1);
    ASSERT_TRUE(pump.IsValid());
    ASSERT_TRUE(pump.SetDwgReferenceObject(1, "D:\\lib\\PUMP.dwg", 0));
    CvlStream stream("S1", 3105, &project, 1);

    // Connecting the stream's source end to the pump's port 2, as the diagram does.
    CString reference, portName;
    ASSERT_TRUE(pump.GetDwgReferenceObject(1, reference));
    int direction = 0;
    ASSERT_TRUE(CvlRefComponent(0, reference, 0).GetPortInfo(2, direction, portName));
    std::unique_ptr<CvlConnector> port(pump.GetConnector(portName, 1));
    std::unique_ptr<CvlConnector> inlet(stream.GetConnector("Inlet", 1));
    ASSERT_TRUE(port->Connect(&project, *inlet, 100000000));

    // Reading the end back: the stream's one source connector, the item on its other side, the
    // port id of that item's connector.
    std::unique_ptr<CvlConnectorList> sources(stream.GetConnectors(1));
    ASSERT_TRUE(sources && sources->GetCount() == 1);
    std::unique_ptr<CvlConnector> source(sources->At(0)->InstantiateConnector(&project));
    std::unique_ptr<CvlConnectorInfoNode> other(source->GetConnectedInfo());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->OwnerName(), "P-1");
    EXPECT_EQ(other->Name(), "Discharge");
    EXPECT_EQ(CvlRefComponent(0, reference, 0).GetPortId(other->Name()), 2);
}
