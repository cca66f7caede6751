// A client's Evaluate over a private session bus, served by this process, on a project whose scan
// warns, so that the scan's dialog would ask whether to go on: with the main window hidden the
// call answers without anyone at the window and the run's messages say what was answered for the
// user (and the component editor answers too); with the window shown the dialog is the user's.
#include "tests/automation/coserver_fixture.h"

#include "automation/coserverbus.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/error_message/errmsg.h"
#include "imports/project_model/costing/run.h"
#include "platform/framewnd.h"
#include "tests/automation/private_bus.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusPendingReply>

namespace {

// What a client waits for an answer at most: far beyond what a run takes even on a busy
// machine, so that only a call waiting for a person misses it.
constexpr int kClientPatienceMs = 60000;
constexpr const char* kClient = "unseen-dialogs-client";
constexpr const char* kNoteOfScanDialog =
    "Warn: the dialog \"Scan Errors\" was answered \"Yes\", its default: the main window is hidden.";

class UnseenDialogsTest : public CoServerTest
{
protected:
    void SetUp() override
    {
        CoServerTest::SetUp();
        std::string why;
        ASSERT_TRUE(m_bus.Start(m_sandbox.Path(""), &why)) << why;
        setenv("DBUS_SESSION_BUS_ADDRESS", m_bus.Address().c_str(), 1);
        ASSERT_TRUE(CoServerStartBus(&why)) << why;
        m_client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString::fromStdString(m_bus.Address()), kClient));
        ASSERT_TRUE(m_client->isConnected());

        StoreWithMainArea("Plant");
        ASSERT_TRUE(Open("Plant"));
        costing::SetRunClockForTesting(1700000000);
        CvlProject project(0, "Plant", "BaseCase");
        ASSERT_TRUE(project.IsValid());
        // Below its correlation's range: the scan warns.
        AddComponentTo(project, "DCP CENTRIF", "P-201",
                       {{"CpFluidFlowRate", "0.1\nL/S"}, {"CpFluidHead", "5\nM"}, {"CpDriverPower", "0.5\nKW"}});
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Velmar"));
    }
    void TearDown() override
    {
        m_client.reset();
        QDBusConnection::disconnectFromBus(kClient);
        CoServerStopBus();
        if (m_frame)
            m_frame->DestroyWindow();
        m_bus.End();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        costing::SetRunClockForTesting(std::nullopt);
        CoServerTest::TearDown();
    }

    // The reply to a call this process serves, its events running until the reply is in.
    QDBusMessage Call(const QString& path, const QString& interface, const QString& member, const QVariantList& args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kCoServerBusName, path, interface, member);
        message.setArguments(args);
        QDBusPendingCall pending = m_client->asyncCall(message, velmar_test::kBusCallMs);
        EXPECT_TRUE(velmar_test::RunEventsUntil([&] { return pending.isFinished(); }, kClientPatienceMs))
            << member.toStdString() << " did not answer in time";
        return pending.reply();
    }
    QString ObjectOf(const QDBusMessage& reply)
    {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }
    // The open project's object, for a client attached to a program whose user mode is the
    // interactive one, as a program a user started stays.
    QString OpenProjectObject()
    {
        const QString application = ObjectOf(Call(kCoServerRootPath, "TarvoVelmar.ClassFactory", "CreateInstance"));
        EXPECT_EQ(Call(application, "TarvoVelmar.IApplication", "Initialize", {QString("ZOV")}).type(),
                  QDBusMessage::ReplyMessage);
        CoServerAttachSession("ZOV", m_frame->GetSafeHwnd(), m_shell.get());
        ErrMsgDll_SetUserMode(0);
        return ObjectOf(Call(application, "TarvoVelmar.IApplication", "GetCurrentProject"));
    }
    // The run's messages as the results document carries them.
    std::string ErrorsOfResults()
    {
        const std::string xml = platform::ReadWholeFile(platform::PathJoin(Working("Plant"), "TarvoVelmar.xml")).value_or("");
        const std::size_t start = xml.find("<Errors>");
        return start == std::string::npos ? std::string() : xml.substr(start);
    }

    velmar_test::PrivateBus m_bus;
    std::unique_ptr<QDBusConnection> m_client;
    CFrameWnd* m_frame = nullptr;
};

} // namespace

TEST_F(UnseenDialogsTest, TheScanDialogIsAnsweredForTheUserOnlyWhileTheWindowIsHidden)
{
    const QString project = OpenProjectObject();
    const std::string xslt = m_sandbox.Path("copy.xsl");
    ASSERT_TRUE(platform::WriteFileAtomically(
        xslt, R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
              R"(<xsl:template match="/"><xsl:copy-of select="."/></xsl:template></xsl:stylesheet>)"));
    const QVariantList files = {QString::fromStdString(xslt),
                                QString::fromStdString(platform::PathJoin(Archive(), "results.xml"))};

    m_frame->ShowWindow(SW_HIDE);
    const QDBusMessage unseen = Call(project, "TarvoVelmar.IProject", "Evaluate", files);
    EXPECT_EQ(unseen.type(), QDBusMessage::ReplyMessage) << unseen.errorMessage().toStdString();
    EXPECT_TRUE(m_dialogs->Dialogs().empty()) << "no dialog reaches a hidden window's user";
    const std::string hiddenErrors = ErrorsOfResults();
    EXPECT_NE(hiddenErrors.find(kNoteOfScanDialog), std::string::npos) << hiddenErrors;
    EXPECT_NE(hiddenErrors.find("P-201: size 0.5 KW is outside the range"), std::string::npos)
        << "the run went on, as the default answer says: " << hiddenErrors;

    // The component editor, too, would wait for a user nobody sees.
    const QDBusMessage edited =
        Call(project, "TarvoVelmar.IProject2", "EditVelmarComponent", {QString("DCP CENTRIF   P-201")});
    EXPECT_EQ(edited.type(), QDBusMessage::ReplyMessage) << edited.errorMessage().toStdString();
    EXPECT_TRUE(m_dialogs->Dialogs().empty()) << "the editor did not reach a hidden window's user";

    m_frame->ShowWindow(SW_SHOW);
    m_dialogs->AnswerNextDialog(IDOK, {}, CScanErrorsDlg::IDD);
    // A run the user watches ends in the capital cost report, whose viewer is not installed here.
    m_dialogs->AnswerNextBox(IDOK);
    const QDBusMessage seen = Call(project, "TarvoVelmar.IProject", "Evaluate", files);
    EXPECT_EQ(seen.type(), QDBusMessage::ReplyMessage) << seen.errorMessage().toStdString();
    ASSERT_EQ(m_dialogs->Dialogs().size(), 1u) << "the shown window's user answers";
    EXPECT_EQ(m_dialogs->Dialogs().front().dialogId, static_cast<UINT>(CScanErrorsDlg::IDD));
    EXPECT_EQ(ErrorsOfResults().find(kNoteOfScanDialog), std::string::npos) << "nothing was answered for the user";
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u) << "the report viewer's box, too, was the user's";
}
