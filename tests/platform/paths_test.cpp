/*
 * Checks the path helpers on plain text; no file or folder is touched. Most tests run a table of
 * inputs with their expected results and print the input on failure, so a new case is one more
 * row. Joining, turning Windows paths into native ones and splitting share the rule that
 * backslashes become forward ones, but they treat a drive differently. The last test covers the
 * C-style calls, which write into fixed buffers and so must also cut what does not fit.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::PathJoin;

TEST(PathJoin, JoinsWithSingleForwardSeparators)
{
    struct Case { std::string a, b, c, joined; };
    // Separators are reduced to one wherever they meet. In the row with "a//b", "\\\\c" and "d",
    // the run inside the first part and the two backslashes opening the second each become a
    // single '/', which gives "a/b/c/d".
    const Case cases[] = {
        {"a", "b", "c", "a/b/c"},
        {"a/", "/b", "c", "a/b/c"},             // separators at the joins are not doubled
        {"/root", "x", "", "/root/x"},          // a leading separator of the first part stays
        {"/", "x", "", "/x"},
        {"a\\b", "c\\", "", "a/b/c/"},          // backslashes become '/', a trailing one stays
        {"", "b", "", "b"},                     // empty parts are skipped
        {"a", "", "b", "a/b"},
        {"a//b", "\\\\c", "d", "a/b/c/d"},      // runs inside parts collapse too
        {"C:\\data", "p", "", "C:/data/p"},     // the drive is left to NativePath
        {"", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathJoin(c.a, c.b, c.c), c.joined) << c.a << " | " << c.b << " | " << c.c;
}

TEST(PathJoin, AcceptsEveryTextType)
{
    const CString folder("proj");
    const std::string scenario = "base";
    // Four parts of four text types in one call: neither the number of parts nor their type is
    // fixed.
    EXPECT_EQ(PathJoin(folder, scenario, std::string_view("x.tjq"), "y"), "proj/base/x.tjq/y");
    // A null pointer counts as an empty part and is skipped, so no separator is put before "z".
    EXPECT_EQ(PathJoin(static_cast<const char*>(nullptr), "z"), "z");
}

TEST(NativePath, DropsTheDriveAndTurnsBackslashes)
{
    // Dropping the drive from "c:y.txt" leaves a relative path, while "C:\\x\\y" stays absolute.
    // The two backslashes that open a share name become a single '/'.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\x\\y", "/x/y"},
        {"x\\y.txt", "x/y.txt"},
        {"c:y.txt", "y.txt"},
        {"\\\\server\\share\\f", "/server/share/f"},
        {"/already/native", "/already/native"},
        {"", ""},
    };
    for (const auto& [text, native] : cases)
        EXPECT_EQ(platform::NativePath(text), native) << text;
}

TEST(SplitPath, GivesDriveFolderBaseNameAndExtension)
{
    struct Case { const char* path; platform::PathParts parts; };
    // The folder keeps its closing separator and the extension its dot, so the four pieces put
    // together give the path again with forward separators: "C:" + "/dir/sub/" + "name" + ".ext".
    // The extension starts at the last dot of the name, which leaves ".profile" without a base
    // name.
    const Case cases[] = {
        {"C:\\dir\\sub\\name.ext", {"C:", "/dir/sub/", "name", ".ext"}},
        {"name", {"", "", "name", ""}},
        {"a/b.c/d", {"", "a/b.c/", "d", ""}},        // a dot in the folder is no extension
        {"a/archive.tar.gz", {"", "a/", "archive.tar", ".gz"}},
        {".profile", {"", "", "", ".profile"}},
        {"dir/", {"", "dir/", "", ""}},
        {"/x/trailing.", {"", "/x/", "trailing", "."}},
    };
    for (const Case& c : cases) {
        const platform::PathParts got = platform::SplitPath(c.path);
        EXPECT_EQ(got.drive, c.parts.drive) << c.path;
        EXPECT_EQ(got.folder, c.parts.folder) << c.path;
        EXPECT_EQ(got.baseName, c.parts.baseName) << c.path;
        EXPECT_EQ(got.extension, c.parts.extension) << c.path;
    }
}

TEST(SplitPath, BaseAndFileNameOfAnyPathText)
{
    struct Case { const char* path; const char* fileName; const char* baseName; };
    const Case cases[] = {
        {"folder/name.ext", "name.ext", "name"},
        {"folder\\name.ext", "name.ext", "name"},       // the older separator
        {"a/b\\c.d.sym", "c.d.sym", "c.d"},              // mixed separators, last dot only
        {"name.ext", "name.ext", "name"},                // no folder
        {"name", "name", "name"},
        {"/", "", ""},
        {"folder/", "", ""},                             // trailing separator: no name
        {"folder\\", "", ""},
        {"", "", ""},
        {nullptr, "", ""},
        {"C:name.ext", "name.ext", "name"},              // a drive is no part of the name
        {"a.d/c", "c", "c"},                             // a dot in the folder is no extension
        {".profile", ".profile", ""},                    // all extension, as the split gives it
        {"dir/trailing.", "trailing.", "trailing"},
    };
    for (const Case& c : cases) {
        // The null row needs a printable text of its own, because a null pointer must not be
        // written to the stream.
        const char* shown = c.path ? c.path : "(null)";
        EXPECT_EQ(platform::FileNameOf(c.path), c.fileName) << shown;
        EXPECT_EQ(platform::BaseNameOf(c.path), c.baseName) << shown;
    }
}

TEST(SplitPath, NameHelpers)
{
    EXPECT_EQ(platform::FileNameOf("a/b\\c.sym"), "c.sym");
    EXPECT_EQ(platform::BaseNameOf("a/b/c.sym"), "c");
    EXPECT_EQ(platform::ExtensionOf("a/b/c.sym"), ".sym");
    EXPECT_EQ(platform::ExtensionOf("a.d/c"), "");
    // FolderOf drops the closing separator that SplitPath keeps. The root is the exception,
    // because "/" without it would be empty and mean no folder.
    EXPECT_EQ(platform::FolderOf("a/b/c.sym"), "a/b");
    EXPECT_EQ(platform::FolderOf("a\\b\\\\c"), "a/b");
    EXPECT_EQ(platform::FolderOf("/c"), "/");
    EXPECT_EQ(platform::FolderOf("c"), "");
    // The old extension is replaced from the last dot of the name, so the dot in the folder "a.b"
    // is left alone. A missing dot is added to "tjq", and an empty extension removes only the last
    // one, turning "c.tar.gz" into "c.tar".
    EXPECT_EQ(platform::WithExtension("a.b/c.SYM", ".sym"), "a.b/c.sym");
    EXPECT_EQ(platform::WithExtension("a.b/c", "tjq"), "a.b/c.tjq");
    EXPECT_EQ(platform::WithExtension("a/c.tar.gz", ""), "a/c.tar");
}

TEST(SplitPath, CShapedCallsFillAndCutTheirBuffers)
{
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath("D:\\lib\\pump.sym", drive, dir, fname, ext);
    EXPECT_STREQ(drive, "D:");
    EXPECT_STREQ(dir, "/lib/");
    EXPECT_STREQ(fname, "pump");
    EXPECT_STREQ(ext, ".sym");

    _splitpath("only.txt", nullptr, nullptr, fname, nullptr); // null buffers are skipped
    EXPECT_STREQ(fname, "only");

    // Longer than the name buffer, so the call has to cut it. The length checked below is one less
    // than the buffer, which leaves room for the closing zero.
    const std::string longName(400, 'n');
    _splitpath(("f/" + longName + ".e").c_str(), nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(std::strlen(fname), static_cast<std::size_t>(_MAX_FNAME - 1));

    char path[_MAX_PATH];
    // The separator after the folder and the dot before the extension are added when missing; the
    // next call shows that a separator already there is not doubled.
    _makepath(path, "", "/lib", "pump", "sym");
    EXPECT_STREQ(path, "/lib/pump.sym");
    _makepath(path, nullptr, "/lib/", "pump", nullptr);
    EXPECT_STREQ(path, "/lib/pump");
    // Here the folder alone is longer than the whole buffer, so the result is cut to its size and
    // still ends with a zero.
    _makepath(path, nullptr, longName.c_str(), "x", nullptr);
    EXPECT_EQ(std::strlen(path), static_cast<std::size_t>(_MAX_PATH - 1));
}
