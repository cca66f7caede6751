// The desktop's recently-used list and the splash window.
#include "platform/atomicfile.h"
#include "platform/recentdocs.h"
#include "platform/splash.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Another program's entry, kept exactly as written (odd spacing included).
const std::string kForeignEntry =
    "  <bookmark href=\"file:///home/u/notes.txt\" added=\"2020-01-01T00:00:00Z\">\n"
    "    <title>notes</title>\n"
    "      <info><metadata owner=\"http://freedesktop.org\"><bookmark:applications>"
    "<bookmark:application name=\"Editor\" exec=\"&apos;editor %u&apos;\" count=\"3\"/>"
    "</bookmark:applications></metadata></info>\n"
    "  </bookmark>\n";

const std::string kListHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
    "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";

platform::RecentlyUsedEntry Project(const std::string& path)
{
    return {path, "Plant A (Base)", "application/x-velmar-project", "Velmar", "'/opt/velmar/bin/velmar' -IF\"%f\""};
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(RecentlyUsedTest, AddingKeepsForeignEntriesAndReplacesOurOwn)
{
    XdgSandbox sandbox;
    const std::string list = platform::RecentlyUsedListPath();
    EXPECT_EQ(list, sandbox.Path("data/recently-used.xbel"));
    ASSERT_TRUE(platform::AddRecentlyUsed(Project("/home/u/projects/plant a.yqw"))) << "a new list is made";
    ASSERT_TRUE(platform::WriteFileAtomically(list, kListHead + kForeignEntry + "</xbel>\n"));

    std::string error;
    ASSERT_TRUE(platform::AddRecentlyUsed(Project("/home/u/projects/plant a.yqw"), &error)) << error;
    ASSERT_TRUE(platform::AddRecentlyUsed(Project("/home/u/projects/plant a.yqw"), &error)) << error;
    const std::string text = *platform::ReadWholeFile(list);
    EXPECT_EQ(text.rfind(kListHead + kForeignEntry, 0), 0u) << "the other program's entry is untouched";
    EXPECT_EQ(Count(text, "file:///home/u/projects/plant%20a.yqw"), 1u) << "one entry per file";
    EXPECT_NE(text.find("count=\"2\""), std::string::npos) << "the use count goes up";
    EXPECT_NE(text.find("exec=\"&apos;/opt/velmar/bin/velmar&apos; -IF&quot;%f&quot;\""), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "</xbel>\n");

    ASSERT_TRUE(platform::AddRecentlyUsed(Project("/home/u/projects/other.yqw")));
    const std::string two = *platform::ReadWholeFile(list);
    EXPECT_EQ(Count(two, "<bookmark "), 3u);
}

TEST(RecentlyUsedTest, DamagedListOrRelativePathIsRefusedAndLeftAlone)
{
    XdgSandbox sandbox;
    const std::string list = platform::RecentlyUsedListPath();
    const std::string damaged = kListHead + "  <bookmark href=\"file:///x\">\n";
    std::filesystem::create_directories(sandbox.Path("data"));
    ASSERT_TRUE(platform::WriteFileAtomically(list, damaged));
    std::string error;
    EXPECT_FALSE(platform::AddRecentlyUsed(Project("/home/u/p.yqw"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*platform::ReadWholeFile(list), damaged);
    EXPECT_FALSE(platform::AddRecentlyUsed(Project("relative/p.yqw")));
}

TEST(SplashWindowTest, ShowsStatusAndClosesItselfInTime)
{
    velmar_test::EnsureGui();
    EXPECT_EQ(platform::SplashWindow::YearsText(1995, 2020), "1995-2020");
    platform::SplashWindow splash;
    ASSERT_TRUE(splash.Show({"Tarvo VELMAR(TM)", "40.0", 1995, 2020}, 50));
    EXPECT_TRUE(splash.IsShown());
    splash.SetStatus("Initializing Tarvo VELMAR...");
    EXPECT_EQ(splash.StatusText(), "Initializing Tarvo VELMAR...");
    EXPECT_TRUE(velmar_test::RunEventsUntil([&] { return !splash.IsShown(); }));
    splash.Close();  // closing again after the timer did is harmless
}

} // namespace
