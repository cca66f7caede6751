// The automation server on a session bus of the test's own: registration, activation of the
// program by a client's first call, a client's whole session, the interfaces as registered,
// coded errors to a command-line client, objects dying with their connection, and refusals.
#include "automation/coserverbus.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/automationbus.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "resources/automation_interfaces.h"
#include "tests/model/template_scenario.h"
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

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kCallMs = 120000;

// The command's standard output and exit status.
std::pair<std::string, int> RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {output, -1};
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string ShellQuoted(const std::string& text)
{
    return "'" + text + "'";
}

// Whether a process that is not our child has ended: gone, or a zombie its parent has not
// reaped yet.
bool Ended(int pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    return !std::filesystem::exists(proc) ||
           platform::ReadWholeFile(proc + "/stat").value_or("").find(") Z") != std::string::npos;
}

// Kills the process and waits until it has ended, if it still runs the named program (its
// number may have gone to another process since).
void EndProcess(int pid, const std::string& program)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    if (Ended(pid) || platform::ReadWholeFile(proc + "/comm").value_or("") != program + "\n")
        return;
    ::kill(pid, SIGKILL);
    while (!Ended(pid))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

class BusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        const std::string config = m_sandbox.Path("bus.conf");
        ASSERT_TRUE(platform::WriteFileAtomically(
            config, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:path=" + m_sandbox.Path("bus") +
                        "</listen><standard_session_servicedirs/>"
                        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n"));
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto [output, status] = RunCommand("dbus-daemon --config-file=" + ShellQuoted(config) + " --fork --print-address=1 --print-pid=1");
        ASSERT_EQ(status, 0) << "dbus-daemon must be installed (scripts/setup.sh): " << output;
        std::istringstream lines(output);
        std::getline(lines, m_address);
        lines >> m_daemonPid;
        ASSERT_GT(m_daemonPid, 0) << output;
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QString::fromStdString(m_address), "test-client"));
        ASSERT_TRUE(m_client->isConnected());
    }
    void TearDown() override
    {
        m_client.reset();
        QDBusConnection::disconnectFromBus("test-client");
        platform::StopAutomationBus();
        // A program that did not end as it should goes with the test, and both it and the bus
        // are gone before the sandbox they write into: a file made or removed while the sandbox
        // is being removed makes that removal stop halfway.
        if (m_programPid > 0)
            EndProcess(static_cast<int>(m_programPid), "velmar");
        if (m_daemonPid > 0)
            EndProcess(m_daemonPid, "dbus-daemon");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    QDBusMessage Call(const QString& path, const QString& interface, const QString& member, const QVariantList& args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kCoServerBusName, path, interface, member);
        message.setArguments(args);
        return m_client->call(message, QDBus::Block, kCallMs);
    }
    QVariant Value(const QDBusMessage& reply)
    {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorName().toStdString() << ": "
                                                            << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    QString Path(const QDBusMessage& reply) { return Value(reply).value<QDBusObjectPath>().path(); }
    std::string Gdbus(const std::string& arguments)
    {
        return RunCommand("gdbus " + arguments + " --address " + ShellQuoted(m_address)).first;
    }
    std::string ProgramFile() const
    {
        return (std::filesystem::path(platform::CurrentProgramFile()).parent_path().parent_path() / "app" / "velmar").string();
    }

    XdgSandbox m_sandbox;
    std::string m_address;
    int m_daemonPid = 0;
    uint m_programPid = 0;
    std::unique_ptr<QDBusConnection> m_client;
};

} // namespace

TEST_F(BusTest, AClientDrivesTheActivatedProgramThroughAWholeSession)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramFile())) << ProgramFile();
    ASSERT_EQ(RunCommand(ShellQuoted(ProgramFile()) + " -REGSERVER -Q").second, 0);
    const std::string service = platform::PathJoin(m_sandbox.Path("data"), "dbus-1/services", std::string(kCoServerBusName) + ".service");
    const std::string text = platform::ReadWholeFile(service).value_or("");
    EXPECT_NE(text.find("Exec=\"" + ProgramFile() + "\" -Automation"), std::string::npos) << text;

    const QString application = Path(Call(kCoServerRootPath, "TarvoVelmar.ClassFactory", "CreateInstance"));
    ASSERT_FALSE(application.isEmpty());
    const uint pid = m_client->interface()->servicePid(kCoServerBusName).value();
    ASSERT_GT(pid, 0u);
    m_programPid = pid;
    EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "Initialize", {QString("zov")})).toBool(), true);

    // The interfaces the program answers are the registered descriptions.
    const std::string introspected = Gdbus("introspect --xml --dest " + std::string(kCoServerBusName) +
                                           " --object-path " + application.toStdString());
    EXPECT_NE(introspected.find(resources::AutomationInterfaceXml({"TarvoVelmar.IApplication"})), std::string::npos)
        << introspected;
    const std::string described = platform::ReadWholeFile(platform::PathJoin(
        m_sandbox.Path("data"), "dbus-1/interfaces/TarvoVelmar.IApplication.xml")).value_or("");
    EXPECT_NE(described.find(resources::AutomationInterfaceXml({"TarvoVelmar.IApplication"})), std::string::npos);

    // A command-line client gets the coded error.
    const std::string refused = Gdbus("call --dest " + std::string(kCoServerBusName) + " --object-path " +
                                      application.toStdString() + " --method TarvoVelmar.IApplication.Initialize XYZ");
    EXPECT_NE(refused.find("TarvoVelmar.Error.Code24579"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Only ZOV is supported."), std::string::npos) << refused;

    // An object made by a connection that leaves dies with it.
    const std::string made = Gdbus("call --dest " + std::string(kCoServerBusName) + " --object-path " +
                                   kCoServerRootPath + " --method TarvoVelmar.ClassFactory.CreateInstance");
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

    // The whole session: create, describe, evaluate, save, close, delete, release.
    char archiveDir[260] = {};
    VlRegInitializeProduct("Zov", 0);
    VlRegGetInstallDir("ProjectArchiveDir", archiveDir, sizeof archiveDir);
    const QString archive = QString::fromUtf8(archiveDir);
    ASSERT_FALSE(archive.isEmpty());
    // The project comes from a template holding an area: the engine evaluates no project without
    // one, and a project made from the units' base case has none.
    const std::string templateFolder = m_sandbox.Path("template/BaseCase");
    ASSERT_TRUE(CopyTemplateWithMainArea("US_Metric", templateFolder));
    const QString project = Path(Call(application, "TarvoVelmar.IApplication", "NewProject",
                                      {archive, QString("E2E"), QString("BaseCase"), QVariant::fromValue(short(1)), true,
                                       QString::fromStdString(templateFolder), QString(), false}));
    ASSERT_FALSE(project.isEmpty());
    const QVariantList info = {QString("TarvoVelmar.IProject"), QString("OptionalInfo")};
    EXPECT_EQ(Value(Call(project, "org.freedesktop.DBus.Properties", "Get", info)).value<QDBusVariant>().variant().toString(), "");
    Value(Call(project, "org.freedesktop.DBus.Properties", "Set",
               info + QVariantList{QVariant::fromValue(QDBusVariant(QString("batch 7")))}));
    EXPECT_EQ(Value(Call(project, "org.freedesktop.DBus.Properties", "Get", info)).value<QDBusVariant>().variant().toString(),
              "batch 7");

    const std::string xslt = m_sandbox.Path("names.xsl");
    ASSERT_TRUE(platform::WriteFileAtomically(
        xslt, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output "
              "method=\"text\"/><xsl:template match=\"/\"><xsl:value-of select=\"/ProjectScenario/@ProjectName\"/>"
              "</xsl:template></xsl:stylesheet>"));
    const std::string result = platform::PathJoin(archiveDir, "e2e-result.txt");
    EXPECT_EQ(Value(Call(project, "TarvoVelmar.IProject", "Evaluate",
                         {QString::fromStdString(xslt), QString::fromStdString(result)}))
                  .toBool(),
              true);
    const std::string document = platform::PathJoin(projmodel::WorkingFolder("E2E", "BaseCase"), "TarvoVelmar.xml");
    const auto reference = RunCommand("xsltproc --nonet " + ShellQuoted(xslt) + " " + ShellQuoted(document));
    EXPECT_EQ(reference.second, 0) << reference.first;
    EXPECT_EQ(platform::ReadWholeFile(result).value_or("<missing>"), reference.first);

    EXPECT_EQ(Value(Call(project, "TarvoVelmar.IProject", "Save")).toBool(), true);
    EXPECT_EQ(Value(Call(project, "TarvoVelmar.IProject", "Close")).toBool(), true);
    EXPECT_EQ(Value(Call(application, "TarvoVelmar.IApplication", "DeleteProject",
                         {archive, QString("E2E"), QString("BaseCase")}))
                  .toBool(),
              true);
    EXPECT_FALSE(std::filesystem::exists(platform::PathJoin(archiveDir, "E2E", "BaseCase")));
    Value(Call(project, "TarvoVelmar.IProject", "Release"));
    Value(Call(application, "TarvoVelmar.IApplication", "Release"));
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        ended = Ended(static_cast<int>(pid));
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(ended) << "the program ends with its last object";

    ASSERT_EQ(RunCommand(ShellQuoted(ProgramFile()) + " -UNREGSERVER -Q").second, 0);
    EXPECT_FALSE(std::filesystem::exists(service));
}

namespace {

class Probe : public CDispatchObject
{
public:
    Probe() : CDispatchObject({IID{"IProbe"}}, IID{"IProbe"})
    {
        SetMembers({{"Ping", DISPATCH_METHOD, [](DispatchCall& call) { call.ReturnBool(VARIANT_TRUE); }}});
    }
};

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
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    std::vector<std::uint32_t> asked;
    ASSERT_TRUE(platform::StartAutomationBus(ProbeOptions([&](std::uint32_t uid) {
        asked.push_back(uid);
        return false;
    })));
    // The server answers on this thread: the call goes out without blocking and the loop runs.
    QDBusMessage message = QDBusMessage::createMethodCall(kCoServerBusName, kCoServerRootPath, "TarvoVelmar.ClassFactory",
                                                          "CreateInstance");
    QDBusPendingCall pending = m_client->asyncCall(message, kCallMs);
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return pending.isFinished(); }, 10000));
    EXPECT_EQ(pending.reply().errorName(), "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(asked, std::vector<std::uint32_t>{::getuid()});
    EXPECT_EQ(platform::AutomationBusObjectCount(), 0);
    platform::StopAutomationBus();

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", m_sandbox.Path("runtime").c_str(), 1);
    std::string reason;
    EXPECT_FALSE(platform::StartAutomationBus(ProbeOptions(nullptr), &reason));
    EXPECT_EQ(reason, "no session bus");
}
