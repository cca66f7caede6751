// Help > VELMAR Online opens the installation's web address with the desktop's opener, and says
// so when no address is set or no program could open it.
#include "app/commandtable.h"
#include "app/velmaronline.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/app/frame_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class VelmarOnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareMainFrameResources();
        m_frame = LoadMainFrame(m_app);
        m_opened = platform::PathJoin(m_scratch.Root().string(), "opened.txt");
        m_opener = platform::PathJoin(m_scratch.Root().string(), "opener.sh");
        // The script appends and does not overwrite, so an address opened twice would give two
        // lines and fail the exact comparison.
        ASSERT_TRUE(platform::WriteFileAtomically(m_opener, "#!/bin/sh\necho \"$1\" >> '" + m_opened + "'\n"));
        std::filesystem::permissions(m_opener, std::filesystem::perms::owner_all);
        setenv("VELMAR_OPENER", m_opener.c_str(), 1);
    }
    void TearDown() override
    {
        UnloadMainFrame(m_app, m_frame);
        unsetenv("VELMAR_OPENER");
    }
    std::string Opened()
    {
        // The opener appends a line; the file exists before its line is written.
        velmar_test::RunEventsUntil([this] { return velmar_test::HoldsWholeLines(m_opened); }, 30000);
        return platform::ReadWholeFile(m_opened).value_or("");
    }

    XdgSandbox m_sandbox;
    UniqueTempFolder m_scratch{"velmar-online"};
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
    std::string m_opened;
    std::string m_opener;
};

} // namespace

TEST_F(VelmarOnlineTest, TheInstalledAddressOpensWithTheDesktopsOpener)
{
    ASSERT_TRUE(frame_commands::Run(*m_frame, resources::ID_HELP_ONLINE));
    EXPECT_EQ(Opened(), "https://velmar.tarvotech.example/\n");
    EXPECT_TRUE(m_dialogs->Boxes().empty());

    // Without this removal Opened would find the first address's complete line and return at once,
    // before the second opening had written anything.
    std::filesystem::remove(m_opened);
    ASSERT_TRUE(VlRegSetInstallSetting(kVelmarOnlineSetting, "  https://elsewhere.example/velmar \n"));
    ASSERT_TRUE(frame_commands::Run(*m_frame, resources::ID_HELP_ONLINE));
    EXPECT_EQ(Opened(), "https://elsewhere.example/velmar\n") << "the setting, without its blanks";
}

TEST_F(VelmarOnlineTest, NoAddressOrNoOpenerIsTold)
{
    ASSERT_TRUE(VlRegSetInstallSetting(kVelmarOnlineSetting, " "));
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_TRUE(frame_commands::Run(*m_frame, resources::ID_HELP_ONLINE));
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().text,
              "VELMAR Online cannot be opened: no web address is set (installation setting \"VELMAR Online Address\").");
    EXPECT_FALSE(platform::FileExists(m_opened)) << "nothing was opened";

    ASSERT_TRUE(VlRegSetInstallSetting(kVelmarOnlineSetting, "https://velmar.tarvotech.example/"));
    // The address is valid again, so the missing program is the one thing left that can fail.
    setenv("VELMAR_OPENER", platform::PathJoin(m_scratch.Root().string(), "no-such-opener").c_str(), 1);
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_TRUE(frame_commands::Run(*m_frame, resources::ID_HELP_ONLINE));
    // The failed start may be reported through the event loop after Run has returned, so the test
    // waits for the second box. The first box, about the missing address, is still in the list.
    velmar_test::RunEventsUntil([this] { return m_dialogs->Boxes().size() == 2; }, 5000);
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes().back().text, "VELMAR Online (https://velmar.tarvotech.example/) could not be shown: "
                                              "no program on this computer opened it.");
}
