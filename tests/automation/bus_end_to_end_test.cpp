// The automation server on a session bus of the test's own: registration, activation of the
// program by a client's first call, a client's whole session, the interfaces as registered,
// coded errors, objects answering and dying with their own connection only, and refusals.
#include "automation/coserverbus.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/automationbus.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "resources/automation_interfaces.h"
#include "tests/automation/private_bus.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <QtCore/QStringList>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusVariant>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <unistd.h>

namespace {

using velmar_test::EndProcess;
using velmar_test::RunCommand;
using velmar_test::ShellQuoted;

// Runs the automation server on a private session bus in two arrangements. In some tests the built
// program is registered and the bus starts it on the client's first call, so blocking calls
// through Call are fine. In the others the server runs inside the test process with a small probe
// object, so calls must be asynchronous while the event loop runs. SetUp starts the bus and
// connects a named client to its address; tests that activate the program store its process id so
// that TearDown can end it before the sandbox goes.
class BusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // With the address unset, nothing in this process finds a session bus by default. The
        // client connects by explicit address, and tests that run the server here set the variable
        // themselves.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Set before the bus is started, so that child processes inheriting this environment need
        // no real display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string why;
        ASSERT_TRUE(m_bus.Start(m_sandbox.Path(""), &why)) << why;
        m_address = m_bus.Address();
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QString::fromStdString(m_address), "test-client"));
        ASSERT_TRUE(m_client->isConnected());
    }
    void TearDown() override
    {
        // Qt closes a named connection only when the last QDBusConnection object for it is gone,
        // so the member is dropped before the disconnect. A test may have done both already;
        // resetting an empty pointer does nothing.
        m_client.reset();
        QDBusConnection::disconnectFromBus("test-client");
        platform::StopAutomationBus();
        // A program that did not end as it should goes with the test, and both it and the bus
        // are gone before the sandbox they write into: a file made or removed while the sandbox
        // is being removed makes that removal stop halfway.
        if (m_programPid > 0)
            EndProcess(static_cast<int>(m_programPid), "velmar");
        // Some tests have already ended the bus themselves, so this can be the second call.
        m_bus.End();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // Blocks this thread until the reply or the timeout. That works only when another process
    // serves the name: a server on this thread could not answer while the call waits.
    QDBusMessage Call(const QString& path, const QString& interface, const QString& member, const QVariantList& args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kCoServerBusName, path, interface, member);
        message.setArguments(args);
        return m_client->call(message, QDBus::Block, velmar_test::kBusCallMs);
    }
    // Records a failure when the reply is an error, with the error's name and text. An empty
    // argument list gives an invalid QVariant, not an access out of range, so the tests also use
    // this just to check that a call succeeded.
    QVariant Value(const QDBusMessage& reply)
    {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorName().toStdString() << ": "
                                                            << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    // A failed call gives an empty path, which the callers check before they use the object.
    QString Path(const QDBusMessage& reply) { return Value(reply).value<QDBusObjectPath>().path(); }
    // Each use starts a separate gdbus process with its own connection, which ends with the
    // command. To the server it is another client that comes and leaves.
    std::string Gdbus(const std::string& arguments)
    {
        return RunCommand("gdbus " + arguments + " --address " + ShellQuoted(m_address)).first;
    }
    // Goes two levels up from the test program and down into app: a test at /b/tests/bus_test
    // looks for /b/app/velmar.
    std::string ProgramFile() const
    {
        return (std::filesystem::path(platform::CurrentProgramFile()).parent_path().parent_path() / "app" / "velmar").string();
    }

    XdgSandbox m_sandbox;
    velmar_test::PrivateBus m_bus;
    std::string m_address;
    // Zero means that no program was activated. Tests set it as soon as the bus tells the process
    // id, so a later failed ASSERT still leaves TearDown able to end the program.
    uint m_programPid = 0;
    std::unique_ptr<QDBusConnection> m_client;
};

} // namespace

TEST_F(BusTest, AClientDrivesTheActivatedProgramThroughAWholeSession)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramFile())) << ProgramFile();
    // Registration writes the service file into the sandbox's data folder. The bus needs that file
    // to know which program to start for the name.
    ASSERT_EQ(RunCommand(ShellQuoted(ProgramFile()) + " -REGSERVER -Q").second, 0);
    const std::string service = platform::PathJoin(m_sandbox.Path("data"), "dbus-1/services", std::string(kCoServerBusName) + ".service");
    const std::string text = platform::ReadWholeFile(service).value_or("");
    EXPECT_NE(text.find("Exec=\"" + ProgramFile() + "\" -Automation"), std::string::npos) << text;

    // Nobody owns the bus name yet, so this call is what makes the bus start the program. The
    // reply carries the path of the new application object.
    const QString application = Path(Call(kCoServerRootPath, "TarvoVelmar.ClassFactory", "CreateInstance"));
    ASSERT_FALSE(application.isEmpty());
    const uint pid = m_client->interface()->servicePid(kCoServerBusName).value();
    ASSERT_GT(pid, 0u);
    m_programPid = pid;
    EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "Initialize", {QString("zov")})).toBool(), true);
    // The hidden start keeps the product code as given, not the product's name, as the current product.
    VlRegClearAllCaches();
    char currentProduct[256] = {};
    ASSERT_TRUE(VlRegGetProductInfo(HKEY_CURRENT_USER, "", "Current Product", currentProduct, sizeof currentProduct));
    EXPECT_STREQ(currentProduct, "zov");

    // The interfaces the program answers are the registered descriptions.
    const std::string introspected = Gdbus("introspect --xml --dest " + std::string(kCoServerBusName) +
                                           " --object-path " + application.toStdString());
    EXPECT_NE(introspected.find(resources::AutomationInterfaceXml({"TarvoVelmar.IApplication"})), std::string::npos)
        << introspected;
    // Registration also stores the interface description as a file, which must contain the same
    // XML that the running object reports.
    const std::string described = platform::ReadWholeFile(platform::PathJoin(
        m_sandbox.Path("data"), "dbus-1/interfaces/TarvoVelmar.IApplication.xml")).value_or("");
    EXPECT_NE(described.find(resources::AutomationInterfaceXml({"TarvoVelmar.IApplication"})), std::string::npos);

    // The client gets the coded error; a command-line client, on a connection of its own, does
    // not reach the client's object at all.
    const QDBusMessage coded = Call(application, "TarvoVelmar.IApplication", "Initialize", {QString("XYZ")});
    // The numeric code travels in the error's name and the readable text in its message, so a
    // client can tell errors apart without parsing the text.
    EXPECT_EQ(coded.errorName(), "TarvoVelmar.Error.Code24579");
    EXPECT_EQ(coded.errorMessage(), "Only ZOV is supported.");
    const std::string refused = Gdbus("call --dest " + std::string(kCoServerBusName) + " --object-path " +
                                      application.toStdString() + " --method TarvoVelmar.IApplication.Initialize XYZ");
    EXPECT_NE(refused.find("org.freedesktop.DBus.Error.UnknownObject"), std::string::npos) << refused;

    // An object made by a connection that leaves dies with it.
    const std::string made = Gdbus("call --dest " + std::string(kCoServerBusName) + " --object-path " +
                                   kCoServerRootPath + " --method TarvoVelmar.ClassFactory.CreateInstance");
    // The command prints the reply as a tuple, and the path stands between the first two single
    // quotes. For (objectpath '/a/7',) the quotes are at 12 and 17, so 17 - 12 - 1 = 4 characters
    // are taken from position 13.
    const auto start = made.find('\'');
    ASSERT_NE(start, std::string::npos) << made;
    const QString orphan = QString::fromStdString(made.substr(start + 1, made.find('\'', start + 1) - start - 1));
    QDBusMessage gone;
    for (int i = 0; i < 50; ++i) {
        gone = Call(orphan, "TarvoVelmar.IApplication", "GetMaterials");
        if (gone.type() == QDBusMessage::ErrorMessage)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(gone.errorName(), "org.freedesktop.DBus.Error.UnknownObject");

    // The whole session: list, create, describe, evaluate, save, close, delete, release. On a
    // fresh home the archive folder answered is made by the answer.
    char archiveDir[260] = {};
    // This process resolves the archive folder itself, so it initializes the product first. It
    // shares the sandbox with the program and expects the same folder.
    VlRegInitializeProduct("Zov", 0);
    VlRegGetInstallDir("ProjectArchiveDir", archiveDir, sizeof archiveDir);
    const QString archive = QString::fromUtf8(archiveDir);
    ASSERT_FALSE(archive.isEmpty());
    // As on a fresh home, where nothing has made the folder yet.
    std::filesystem::remove(archiveDir);
    ASSERT_FALSE(std::filesystem::exists(archiveDir));
    EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "GetArchives")).toStringList(), QStringList{archive});
    EXPECT_TRUE(std::filesystem::is_directory(archiveDir));
    // The shipped templates, and a project made from the one of US units gets a main area as
    // File > New gives it.
    const QStringList templates = Value(Call(application, "TarvoVelmar.IApplication", "GetTemplates")).toStringList();
    ASSERT_EQ(templates.size(), 2) << templates.join(", ").toStdString();
    EXPECT_TRUE(templates[0].endsWith("/US_IP/BaseCase")) << templates[0].toStdString();
    EXPECT_TRUE(templates[1].endsWith("/US_Metric/BaseCase")) << templates[1].toStdString();
    // The scenario's short has to be wrapped as such, because a plain int would go out as an int32
    // and the server refuses that where an int16 is declared. The first template is the US_IP one,
    // as checked above.
    const QString project = Path(Call(application, "TarvoVelmar.IApplication", "NewProject",
                                      {archive, QString("E2E"), QString("BaseCase"), QVariant::fromValue(short(0)), true,
                                       templates[0], QString(), false}));
    ASSERT_FALSE(project.isEmpty());
    // No simulator data can be loaded yet, so no listed name is a block of the project.
    const QDBusMessage mapped = Call(project, "TarvoVelmar.IProject", "LoadSimulatorData",
                                     {QString(), QVariant::fromValue(QDBusVariant(QStringList{"FEED"})), QString("Carbon Steel")});
    EXPECT_EQ(mapped.errorName(), "TarvoVelmar.Error.Code8192");
    EXPECT_EQ(mapped.errorMessage(), "Mapping: no simulation block is selected to be mapped.");
    const QVariantList info = {QString("TarvoVelmar.IProject"), QString("OptionalInfo")};
    // Properties.Get answers a variant inside the reply's own argument, so the value is unwrapped
    // twice before it is compared.
    EXPECT_EQ(Value(Call(project, "org.freedesktop.DBus.Properties", "Get", info)).value<QDBusVariant>().variant().toString(), "");
    Value(Call(project, "org.freedesktop.DBus.Properties", "Set",
               info + QVariantList{QVariant::fromValue(QDBusVariant(QString("batch 7")))}));
    EXPECT_EQ(Value(Call(project, "org.freedesktop.DBus.Properties", "Get", info)).value<QDBusVariant>().variant().toString(),
              "batch 7");

    const std::string xslt = m_sandbox.Path("names.xsl");
    // The stylesheet picks just the project's and the area's names, so the result is one short,
    // predictable line however much else the evaluated document holds.
    ASSERT_TRUE(platform::WriteFileAtomically(
        xslt, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output "
              "omit-xml-declaration=\"yes\"/><xsl:template match=\"/\"><Names Project=\"{/ProjectScenario/@ProjectName}\" "
              "Area=\"{/ProjectScenario/Areas/Area/@_vl_Name}\"/></xsl:template></xsl:stylesheet>"));
    const std::string result = platform::PathJoin(archiveDir, "e2e-result.xml");
    EXPECT_EQ(Value(Call(project, "TarvoVelmar.IProject", "Evaluate",
                         {QString::fromStdString(xslt), QString::fromStdString(result)}))
                  .toBool(),
              true);
    const std::string document = platform::PathJoin(projmodel::WorkingFolder("E2E", "BaseCase"), "TarvoVelmar.xml");
    // An independent processor applies the same stylesheet to the document the program left in its
    // working folder. The program's result must equal that output byte for byte.
    const auto reference = RunCommand("xsltproc --nonet " + ShellQuoted(xslt) + " " + ShellQuoted(document));
    EXPECT_EQ(reference.second, 0) << reference.first;
    EXPECT_EQ(platform::ReadWholeFile(result).value_or("<missing>"), reference.first);
    // Equality alone would also hold if both outputs lacked the names, so the reference is checked
    // against the literal line too.
    EXPECT_EQ(reference.first, "<Names Project=\"E2E\" Area=\"Main Area\"/>\n");

    // The project is saved and closed before the index is read and before it is deleted, so the
    // checks see a stored project first and then its removal from the index and the disk.
    EXPECT_EQ(Value(Call(project, "TarvoVelmar.IProject", "Save")).toBool(), true);
    EXPECT_EQ(Value(Call(project, "TarvoVelmar.IProject", "Close")).toBool(), true);
    const std::string index = platform::PathJoin(archiveDir, "Projects.obi");
    EXPECT_NE(platform::ReadWholeFile(index).value_or("").find("E2E"), std::string::npos) << "listed once stored";
    EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "DeleteProject",
                         {archive, QString("E2E"), QString("BaseCase")}))
                  .toBool(),
              true);
    EXPECT_FALSE(std::filesystem::exists(platform::PathJoin(archiveDir, "E2E"))) << "nor its emptied folder";
    EXPECT_EQ(platform::ReadWholeFile(index).value_or("").find("E2E"), std::string::npos) << "no longer listed";
    Value(Call(project, "TarvoVelmar.IProject", "Release"));
    Value(Call(application, "TarvoVelmar.IApplication", "Release"));
    // The client's two objects are now released, so the program should end without being told to.
    // The object made through gdbus was not released by a call, so this also needs it not to keep
    // the program alive.
    EXPECT_TRUE(velmar_test::WaitUntilEnded(static_cast<int>(pid), std::chrono::seconds(60)))
        << "the program ends with its last object";

    ASSERT_EQ(RunCommand(ShellQuoted(ProgramFile()) + " -UNREGSERVER -Q").second, 0);
    EXPECT_FALSE(std::filesystem::exists(service));
}

TEST_F(BusTest, RegistrationWithoutADisplayAnswersOnStandardError)
{
    // Bounded, so that a box nobody can close fails the test instead of stopping it.
    const auto [output, status] = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 300 " +
                                             ShellQuoted(ProgramFile()) + " -REGSERVER");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Registration succeeded."), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(platform::PathJoin(m_sandbox.Path("data"), "dbus-1/services",
                                                           std::string(kCoServerBusName) + ".service")));
}

TEST_F(BusTest, WrongTypedCallsAreRefusedAndAnActivatedProgramEndsWithItsBus)
{
    // The sandbox is new for each test, so the program has to be registered again before the bus
    // can start it.
    ASSERT_EQ(RunCommand(ShellQuoted(ProgramFile()) + " -REGSERVER -Q").second, 0);
    const QString application = Path(Call(kCoServerRootPath, "TarvoVelmar.ClassFactory", "CreateInstance"));
    ASSERT_FALSE(application.isEmpty());
    const uint pid = m_client->interface()->servicePid(kCoServerBusName).value();
    ASSERT_GT(pid, 0u);
    m_programPid = pid;
    EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "Initialize", {QString("ZOV")})).toBool(), true);

    struct Case
    {
        const char* what;
        QString interface;
        QString member;
        QVariantList arguments;
    };
    const QVariantList show = {QString("TarvoVelmar.IApplication"), QString("Show")};
    // The cases break the declared signature in different ways: a wrong integer width, a wrong
    // type inside a property's variant, one argument too many, and a wrong basic type.
    const Case cases[] = {
        {"an int32 where an int16 is declared", "TarvoVelmar.IApplication", "NewProject",
         {QString("/tmp"), QString("P"), QString("S"), QVariant(1), false, QString(), QString(), false}},
        {"a string for a boolean property", "org.freedesktop.DBus.Properties", "Set",
         show + QVariantList{QVariant::fromValue(QDBusVariant(QString("true")))}},
        {"an extra argument", "TarvoVelmar.IApplication", "GetMaterials", {QString("extra")}},
        {"a boolean for a string", "TarvoVelmar.IApplication", "Initialize", {true}},
    };
    for (const Case& c : cases) {
        const QDBusMessage refused = Call(application, c.interface, c.member, c.arguments);
        EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.InvalidArgs") << c.what;
        // A valid call follows each refusal, so a case that broke the server is named in the
        // failure instead of showing up later.
        EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "GetMaterials")).toStringList(),
                  (QStringList{"Carbon Steel", "Stainless Steel"}))
            << "the server answers after " << c.what;
    }
    EXPECT_EQ(Value(Call(application, "org.freedesktop.DBus.Properties", "Get", show)).value<QDBusVariant>().variant(),
              QVariant(false))
        << "the refused property stayed as it was";

    // The application object has not been released, so losing the bus is the one reason left for
    // the program to end.
    m_bus.End();
    EXPECT_TRUE(velmar_test::WaitUntilEnded(static_cast<int>(pid), std::chrono::seconds(60)))
        << "a program the bus started ends with the bus";
}

namespace {

// A minimal server object for tests that run the bus in this process. Its one member, Ping,
// answers true, and clients address it as TarvoVelmar.IProbe.
class Probe : public CDispatchObject
{
public:
    Probe() : CDispatchObject({IID{"IProbe"}}, IID{"IProbe"})
    {
        SetMembers({{"Ping", DISPATCH_METHOD, [](DispatchCall& call) { call.ReturnBool(VARIANT_TRUE); }}});
    }
};

// Offers the program's own bus name, root path and factory interface, so clients call the
// in-process server just as they would the real one. The accept function gets the caller's user id
// and decides about the call; with nullptr, the tests' calls from the same user go through.
platform::AutomationBusOptions ProbeOptions(std::function<bool(std::uint32_t)> accept)
{
    platform::AutomationBusOptions options;
    options.busName = kCoServerBusName;
    options.rootPath = kCoServerRootPath;
    options.factoryInterface = "TarvoVelmar.ClassFactory";
    options.errorPrefix = "TarvoVelmar.Error.";
    options.createInstance = [] { return static_cast<IDispatch*>(new Probe()); };
    options.interfaceXml = [](IDispatch*) { return std::string(); };
    options.acceptCaller = std::move(accept);
    return options;
}

} // namespace

TEST_F(BusTest, CallsOfAnotherUserAreRefusedAndNoBusIsStartedWithoutOne)
{
    // The server looks for its bus through this variable, so it must be set before the start.
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    std::vector<std::uint32_t> asked;
    // Turning down each user id stands in for a caller from another account, so the test needs no
    // second user. The ids are recorded to show what the server asked about.
    ASSERT_TRUE(platform::StartAutomationBus(ProbeOptions([&](std::uint32_t uid) {
        asked.push_back(uid);
        return false;
    })));
    // The server answers on this thread: the call goes out without blocking and the loop runs.
    QDBusMessage message = QDBusMessage::createMethodCall(kCoServerBusName, kCoServerRootPath, "TarvoVelmar.ClassFactory",
                                                          "CreateInstance");
    QDBusPendingCall pending = m_client->asyncCall(message, velmar_test::kBusCallMs);
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return pending.isFinished(); }, 10000));
    EXPECT_EQ(pending.reply().errorName(), "org.freedesktop.DBus.Error.AccessDenied");
    // Exactly one question, with this process's own user id: the server passes on the real caller
    // and does not ask twice for one call.
    EXPECT_EQ(asked, std::vector<std::uint32_t>{::getuid()});
    // The refusal comes before the factory runs, so no probe was created.
    EXPECT_EQ(platform::AutomationBusObjectCount(), 0);
    platform::StopAutomationBus();

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The user's bus commonly sits in the XDG runtime folder and can be found there without an
    // address. Pointing the variable into the sandbox keeps this start from reaching a real bus.
    setenv("XDG_RUNTIME_DIR", m_sandbox.Path("runtime").c_str(), 1);
    std::string reason;
    EXPECT_FALSE(platform::StartAutomationBus(ProbeOptions(nullptr), &reason));
    EXPECT_EQ(reason, "no session bus");
}

TEST_F(BusTest, AnObjectAnswersOnlyTheConnectionThatMadeIt)
{
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    ASSERT_TRUE(platform::StartAutomationBus(ProbeOptions(nullptr)));
    // A second connection from the same process and the same user. It differs from the client only
    // in being another connection, so a refusal has to rest on that.
    QDBusConnection other = QDBusConnection::connectToBus(QString::fromStdString(m_address), "test-other-client");
    ASSERT_TRUE(other.isConnected());
    // This process serves the calls: each goes out without blocking and the loop runs until the
    // reply is in.
    const auto call = [](QDBusConnection& connection, const QString& path, const QString& interface,
                         const QString& member) {
        QDBusPendingCall pending = connection.asyncCall(
            QDBusMessage::createMethodCall(kCoServerBusName, path, interface, member), velmar_test::kBusCallMs);
        EXPECT_TRUE(velmar_test::RunEventsUntil([&] { return pending.isFinished(); }, 10000)) << member.toStdString();
        return pending.reply();
    };
    const QDBusMessage made = call(*m_client, kCoServerRootPath, "TarvoVelmar.ClassFactory", "CreateInstance");
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    const QString probe = made.arguments().value(0).value<QDBusObjectPath>().path();

    // Release is tried as well as Ping, because a foreign release that got through would destroy
    // the owner's object. The refusal says the object is unknown, not that access is denied.
    for (const char* member : {"Ping", "Release"}) {
        const QDBusMessage refused = call(other, probe, "TarvoVelmar.IProbe", member);
        EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.UnknownObject") << member;
    }
    EXPECT_EQ(platform::AutomationBusObjectCount(), 1) << "the other connection released nothing";
    // The owner's call still succeeds after the refused ones, and its Release brings the count
    // from 1 to 0.
    const QDBusMessage answered = call(*m_client, probe, "TarvoVelmar.IProbe", "Ping");
    EXPECT_EQ(answered.type(), QDBusMessage::ReplyMessage) << answered.errorMessage().toStdString();
    EXPECT_EQ(call(*m_client, probe, "TarvoVelmar.IProbe", "Release").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(platform::AutomationBusObjectCount(), 0);
    QDBusConnection::disconnectFromBus("test-other-client");
    platform::StopAutomationBus();
}

TEST_F(BusTest, AHiddenProgramWhoseClientLeftEndsWhenItsProjectCannotBeStored)
{
    ASSERT_EQ(RunCommand(ShellQuoted(ProgramFile()) + " -REGSERVER -Q").second, 0);
    const QString application = Path(Call(kCoServerRootPath, "TarvoVelmar.ClassFactory", "CreateInstance"));
    ASSERT_FALSE(application.isEmpty());
    const uint pid = m_client->interface()->servicePid(kCoServerBusName).value();
    ASSERT_GT(pid, 0u);
    m_programPid = pid;
    EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "Initialize", {QString("ZOV")})).toBool(), true);
    const QStringList archives = Value(Call(application, "TarvoVelmar.IApplication", "GetArchives")).toStringList();
    ASSERT_FALSE(archives.isEmpty());
    const QStringList templates = Value(Call(application, "TarvoVelmar.IApplication", "GetTemplates")).toStringList();
    ASSERT_FALSE(templates.isEmpty());
    const QString project = Path(Call(application, "TarvoVelmar.IApplication", "NewProject",
                                      {archives[0], QString("Kept"), QString("BaseCase"), QVariant::fromValue(short(0)),
                                       true, templates[0], QString(), false}));
    ASSERT_FALSE(project.isEmpty());
    // Changes the project after it was made, so there is something to store when the project is
    // closed.
    Value(Call(project, "org.freedesktop.DBus.Properties", "Set",
               {QString("TarvoVelmar.IProject"), QString("OptionalInfo"), QVariant::fromValue(QDBusVariant(QString("changed")))}));

    // The archive turns read-only: the store that closing the project makes fails.
    namespace fs = std::filesystem;
    const fs::path archive = archives[0].toStdString();
    // The archive and the two folders below it all lose write permission, so no file can be
    // created or replaced at any of these levels. This needs an ordinary user, since root is not
    // held back by permission bits.
    const std::vector<fs::path> locked = {archive, archive / "Kept", archive / "Kept" / "BaseCase"};
    for (const fs::path& folder : locked)
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    // The client leaves without closing anything; its objects go, and with them the program.
    m_client.reset();
    QDBusConnection::disconnectFromBus("test-client");
    // The outcome is kept and checked only after the permissions are back, so the sandbox can be
    // removed even when the program did not end.
    const bool ended = velmar_test::WaitUntilEnded(static_cast<int>(pid), std::chrono::seconds(60));
    // The owner's write bit is enough for the cleanup, so the group's and others' bits are not
    // restored.
    for (const fs::path& folder : locked)
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(ended) << "no box waited for a user at the hidden window";
    m_bus.End();
}
