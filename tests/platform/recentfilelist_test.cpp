#include "platform/recentfilelist.h"

#include <gtest/gtest.h>

namespace {

// Display names of entries longer than the limit, with and without keeping the whole name.
TEST(RecentFileList, LongEntriesAreShortenedByTheirFolders)
{
    struct Case { const char* entry; BOOL atLeastName; const char* shown; };
    const Case cases[] = {
        {"/plants/refinery/units/crude.yqw", TRUE, "/.../crude.yqw"},
        {"/plants/refinery/units/crude.yqw", FALSE, "/.../crude.yqw"},
        {"a-project-name-without-any-folder.yqw", TRUE, "a-project-name-without-any-folder.yqw"},
        {"a-project-name-without-any-folder.yqw", FALSE, "a-project-name-without-any-folder.yqw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.atLeastName ? " at least name" : ""));
        CRecentFileList list(0, "Recent File List", "File%d", 4, 20);
        list.Add(c.entry);
        CString shown;
        ASSERT_TRUE(list.GetDisplayName(shown, 0, nullptr, 0, c.atLeastName));
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
