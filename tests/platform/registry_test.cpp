/*
 * Exercises registry hives kept as .reg text files, from the text format up to the Windows-style
 * Reg calls. The text tests parse and format strings, the tree tests work on keys and values in
 * memory, and the hive tests tie such a tree to a file, where changes wait in memory until a flush
 * or a timer writes them. Several tests open a second hive on the same path to play another
 * program, so what they see has to come through the file. The file-based tests run in a sandbox of
 * their own, which must exist before a path is asked for. The last tests check the application
 * folders.
 */
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/settingsdamage.h"
#include "platform/systime.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "test_paths.h"

using platform::RegistryHive;
using platform::RegistryRoot;
using platform::RegistryTree;
using platform::RegistryValue;

namespace {

// A canonical hive text: parsing and formatting it again must give the same bytes.
constexpr const char* kCanonicalHive =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Tool]\n"
    "@=\"default text\"\n"
    "\"Path\"=\"C:\\\\data\\\\x \\\"quoted\\\"\"\n"
    "\"Lines\"=\"one\\ntwo\"\n"
    "\"Count\"=dword:0000000a\n"
    "\"Max\"=dword:ffffffff\n"
    "\"Digits\"=dword:0123abcd\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Tool\\Empty Key]\n"
    "\n";

// "\\k" repeated: a key path that many levels further down.
std::string Levels(std::size_t count)
{
    // The result starts with a backslash, so it is appended to a first key name, which counts as
    // one level itself. "Top" + Levels(2) is "Top\k\k", three keys deep. A path at exactly the
    // limit therefore uses the limit minus one here.
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += "\\k";
    return path;
}

} // namespace

TEST(RegistryText, CanonicalTextRoundTripsByteForByte)
{
    // The problem is asserted empty before the tree is used, because at() throws for a root that
    // was not parsed and the lookups below are dereferenced without a null check. "Empty Key" has
    // no values, so only its section line can carry it through the round trip.
    platform::RegistryText parsed = platform::ParseRegistryText(kCanonicalHive);
    ASSERT_EQ(parsed.problem, "");
    const RegistryTree& tree = parsed.roots.at("HKEY_CURRENT_USER");
    EXPECT_EQ(tree.FindValue("Software\\Tool", "")->text, "default text");
    EXPECT_EQ(tree.FindValue("Software\\Tool", "Path")->text, "C:\\data\\x \"quoted\"");
    EXPECT_EQ(tree.FindValue("Software\\Tool", "Lines")->text, "one\ntwo");
    EXPECT_EQ(tree.FindValue("Software\\Tool", "Max")->number, 0xFFFFFFFFu);
    EXPECT_TRUE(tree.KeyExists("software\\TOOL\\empty key"));
    EXPECT_EQ(platform::FormatRegistryText(tree, "HKEY_CURRENT_USER"), kCanonicalHive);
}

TEST(RegistryText, ClassesRootSectionsLandUnderMachineClasses)
{
    // HKEY_CLASSES_ROOT gets no root of its own: its path is put below SOFTWARE\Classes of the
    // machine root, so "Excel.Application\CurVer" is found as
    // "SOFTWARE\Classes\Excel.Application\CurVer". The "@" value is looked up with an empty name.
    platform::RegistryText parsed = platform::ParseRegistryText(
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\Excel.Application\\CurVer]\n@=\"Excel.Application.16\"\n");
    ASSERT_EQ(parsed.problem, "");
    const RegistryValue* value = parsed.roots.at("HKEY_LOCAL_MACHINE").FindValue("SOFTWARE\\Classes\\Excel.Application\\CurVer", "");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, "Excel.Application.16");
}

// Each damaged text names its first problem with the line and keeps the sound values around it.
TEST(RegistryText, DamagedTextIsReportedAndItsSoundPartKept)
{
    // badLine is a std::string because one case holds a NUL byte, which needs an explicit length:
    // "A"="x, the NUL, then y" make 9 bytes. problem is only the beginning of the expected
    // message, so a case can leave its ending open.
    struct Case { const char* name; std::string badLine; const char* problem; };
    const Case cases[] = {
        {"bad escape", "\"A\"=\"x\\q\"", "line 3: bad text value"},
        {"binary value", "\"A\"=hex:01,02", "line 3: only text and dword values"},
        {"dword too long", "\"A\"=dword:123456789", "line 3: only text and dword values"},
        {"unterminated name", "\"A=\"x\"", "line 3: "},
        {"junk", "garbage here", "line 3: not a section or a value"},
        {"nul byte", std::string("\"A\"=\"x\0y\"", 9), "line 3: binary data"},
        {"unclosed section", "[HKEY_CURRENT_USER\\Other", "line 3: section without a closing"},
        {"unknown root", "[HKEY_USERS\\Other]", "line 3: unknown root"},
        {"overlong line", "\"A\"=\"" + std::string(platform::kMaxRegistryLineBytes, 'x') + "\"", "line 3: line longer than"},
        {"key too deep", "[HKEY_CURRENT_USER\\Deep" + Levels(platform::kMaxRegistryKeyDepth) + "]", "line 3: key deeper than 512 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Key]\n" + c.badLine +
                           "\n[HKEY_CURRENT_USER\\Key]\n\"Good\"=dword:00000001\n";
        platform::RegistryText parsed = platform::ParseRegistryText(text);
        // rfind with position 0 can match only at the very start, so this is a starts-with test;
        // any other outcome gives npos.
        EXPECT_EQ(parsed.problem.rfind(c.problem, 0), 0u) << parsed.problem;
        ASSERT_TRUE(parsed.roots.count("HKEY_CURRENT_USER"));
        EXPECT_NE(parsed.roots.at("HKEY_CURRENT_USER").FindValue("Key", "Good"), nullptr);
    }
    EXPECT_NE(platform::ParseRegistryText("[HKEY_CURRENT_USER\\K]\n").problem.find("header"), std::string::npos);
    // The literal turns into a view that ends at its first NUL, so the parser gets just FF, FE and
    // '['. The UTF-16 byte-order mark alone has to be enough to name the encoding.
    EXPECT_NE(platform::ParseRegistryText("\xFF\xFE[\0H\0").problem.find("UTF-16"), std::string::npos);
}

// A lone '[' as the very last byte is read within the text's bounds.
TEST(RegistryText, LoneBracketAtTheEndIsAnUnclosedSection)
{
    const std::string text = "Windows Registry Editor Version 5.00\n[";
    // A std::string keeps a NUL behind its last character, which would hide a read one past the
    // end. The heap block of exactly the text's size has nothing there, so a memory checker can
    // notice such a read.
    const auto exact = std::make_unique<char[]>(text.size());   // no byte beyond the text
    std::memcpy(exact.get(), text.data(), text.size());
    platform::RegistryText parsed = platform::ParseRegistryText(std::string_view(exact.get(), text.size()));
    EXPECT_EQ(parsed.problem.rfind("line 2: section without a closing", 0), 0u) << parsed.problem;
}

// The deepest key a hive may hold reads and writes back; the key limit counts every key a
// section makes, parents included, not the sections.
TEST(RegistryText, KeyDepthAndKeyCountAreBounded)
{
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    // "Top" plus 511 further levels is 512 keys, the deepest path allowed. The one section line
    // makes all 512, which is what the key count below expects.
    const std::string deepest = header + "[HKEY_CURRENT_USER\\Top" + Levels(platform::kMaxRegistryKeyDepth - 1) + "]\n\"v\"=dword:00000001\n\n";
    platform::RegistryText parsed = platform::ParseRegistryText(deepest);
    ASSERT_EQ(parsed.problem, "");
    const RegistryTree& tree = parsed.roots.at("HKEY_CURRENT_USER");
    EXPECT_EQ(tree.KeyCount(), platform::kMaxRegistryKeyDepth);
    // Formatting also writes a section for each of the 511 parents, and those come before the
    // deepest key. So only the end of the output can equal the input, compared without the header,
    // which stands once at the top.
    EXPECT_TRUE(platform::FormatRegistryText(tree, "HKEY_CURRENT_USER").ends_with(deepest.substr(header.size())));

    // 196 sections of 512 keys each: few sections, more keys than the limit.
    std::string many = header;
    // 195 sections would make 195 * 512 = 99840 keys, still under the limit of 100000; the 196th
    // brings it to 100352. Each section has its own first key, "S0" to "S195", so no keys are
    // shared between them.
    for (int i = 0; i < 196; ++i)
        many += "[HKEY_CURRENT_USER\\S" + std::to_string(i) + Levels(platform::kMaxRegistryKeyDepth - 1) + "]\n";
    parsed = platform::ParseRegistryText(many);
    EXPECT_NE(parsed.problem.find("more than 100000 keys"), std::string::npos) << parsed.problem;
    // The count may pass the limit by up to the keys of one section, so the test does not demand
    // an exact stop at 100000. What it rules out is a tree that goes on growing after the limit is
    // reached.
    EXPECT_LE(parsed.roots.at("HKEY_CURRENT_USER").KeyCount(), platform::kMaxRegistryKeys + platform::kMaxRegistryKeyDepth);

    RegistryTree made;
    // "Top" and 512 levels make 513 keys, one too many. The refusal must come before anything is
    // created: a tree left with the first 512 parents would not be empty.
    EXPECT_FALSE(made.SetValue("Top" + Levels(platform::kMaxRegistryKeyDepth), "v", RegistryValue::Number(1)));
    EXPECT_TRUE(made.Empty());
}

// Sections come in the order of their full paths compared without regard to case, whatever the
// order the keys were made in: "Tool X" and "Tool.Sub" sort before the keys below "Tool".
TEST(RegistryTree, KeysAreWrittenInTheOrderOfTheirFullPaths)
{
    // The backslash (0x5C) sorts after the space (0x20), the dot (0x2E) and the digit 2 (0x32). So
    // "Tool X", "Tool.Sub" and "tool2" all come before "Tool\Child", and a walk that writes each
    // key followed at once by its children would give a different order.
    RegistryTree tree;
    for (const char* key : {"Tool\\Child\\Deep", "tool2", "Tool.Sub", "Tool\\Child X", "Tool X", "Tool"})
        tree.CreateKey(key);
    // The root gets a section of its own here because it holds a value. In the canonical hive
    // above, where the root has none, the text starts with the Software key instead.
    tree.SetValue("", "top", RegistryValue::Number(1));
    EXPECT_EQ(platform::FormatRegistryText(tree, "HKEY_CURRENT_USER"),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER]\n\"top\"=dword:00000001\n\n"
              "[HKEY_CURRENT_USER\\Tool]\n\n"
              "[HKEY_CURRENT_USER\\Tool X]\n\n"
              "[HKEY_CURRENT_USER\\Tool.Sub]\n\n"
              "[HKEY_CURRENT_USER\\tool2]\n\n"
              "[HKEY_CURRENT_USER\\Tool\\Child]\n\n"
              "[HKEY_CURRENT_USER\\Tool\\Child X]\n\n"
              "[HKEY_CURRENT_USER\\Tool\\Child\\Deep]\n\n");
}

TEST(RegistryTree, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    // Leading, trailing and doubled backslashes do not make new keys, so the three paths below all
    // lead to one "Software\Tool". The second call replaces the number 5 by 7 but leaves the name
    // as "Width", the spelling of the first.
    RegistryTree tree;
    tree.SetValue("Software\\Tool", "Width", RegistryValue::Number(5));
    tree.SetValue("SOFTWARE\\tool\\", "WIDTH", RegistryValue::Number(7));
    tree.SetValue("\\software\\\\Tool\\Sub", "x", RegistryValue::Text("y"));
    EXPECT_EQ(tree.FindValue("software\\TOOL", "width")->number, 7u);
    ASSERT_EQ(tree.Values("Software\\Tool").size(), 1u);
    EXPECT_EQ(tree.Values("Software\\Tool")[0].first, "Width");
    EXPECT_EQ(tree.SubKeyNames("software"), std::vector<std::string>{"Tool"});
    EXPECT_EQ(tree.SubKeyNames(""), std::vector<std::string>{"Software"});

    // Values keep the order they were first set in; one deleted and set again goes last.
    for (const char* name : {"b", "a", "c"})
        tree.SetValue("Software\\Tool", name, RegistryValue::Number(0));
    // At this point the order is Width, b, a, c. Deleting "B" leaves Width, a, c, a second delete
    // finds nothing and says so, and the new "b" is then appended at the end.
    EXPECT_TRUE(tree.DeleteValue("software\\tool", "B"));
    EXPECT_FALSE(tree.DeleteValue("software\\tool", "B"));
    tree.SetValue("Software\\Tool", "b", RegistryValue::Number(2));
    std::vector<std::string> names;
    for (const auto& value : tree.Values("Software\\Tool"))
        names.push_back(value.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Width", "a", "c", "b"}));
}

TEST(RegistryTree, DeleteAndCopyReachTheWholeTreeAndNothingBeside)
{
    RegistryTree tree;
    tree.SetValue("A\\B\\C", "v", RegistryValue::Number(1));
    // "A\BB" begins with the same characters as "A\B" but is its sibling. Copying or deleting
    // "A\B" by comparing plain string prefixes would wrongly take it along.
    tree.SetValue("A\\BB", "v", RegistryValue::Number(2));
    tree.SetValue("A\\B", "w", RegistryValue::Text("t"));

    RegistryTree copy;
    copy.SetValue("Target\\Old", "kept", RegistryValue::Number(9));
    // The source key itself is mapped onto the target: the value "w" of "A\B" lands directly in
    // "Target", and the subkey "C" becomes "Target\C". The copy merges into what is there, so
    // "Target\Old" stays.
    copy.CopyKeyTree(tree, "a\\b", "Target");
    EXPECT_EQ(copy.FindValue("Target", "w")->text, "t");
    EXPECT_EQ(copy.FindValue("Target\\C", "v")->number, 1u);
    EXPECT_NE(copy.FindValue("Target\\Old", "kept"), nullptr);
    EXPECT_FALSE(copy.KeyExists("Target\\BB"));

    EXPECT_TRUE(tree.DeleteKeyTree("a\\b"));
    EXPECT_FALSE(tree.KeyExists("A\\B\\C"));
    EXPECT_TRUE(tree.KeyExists("A\\BB"));
}

// Gives each hive test a fresh sandbox and the path of a user hive in it. The hive file does not
// exist at first; a test that needs given bytes on the disk writes them before it opens a hive.
class RegistryHiveTest : public ::testing::Test
{
protected:
    // The folder has to be made first, since nothing else has created it when a test begins with a
    // prepared file. A failed ASSERT here returns from this helper only; the calling test is
    // marked failed but runs on.
    void WriteHiveFile(const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(hivePath).parent_path());
        ASSERT_TRUE(platform::WriteFileAtomically(hivePath, bytes));
    }
    // Serves as a sign of whether the file was written: an atomic write puts a new file in the old
    // one's place, which shows as another inode number. Returns 0 when the file cannot be
    // examined, for instance because it does not exist.
    ino_t HiveInode() const
    {
        struct stat info {};
        return ::stat(hivePath.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Must stay declared before hivePath, whose initializer calls it; members are initialized in
    // the order of their declaration.
    XdgSandbox sandbox;
    std::string hivePath = sandbox.Path("config/velmar/user.reg");
};

TEST_F(RegistryHiveTest, ValuesSurviveARestartAndChangesOfAnotherInstanceAreSeen)
{
    RegistryHive first(hivePath, "HKEY_CURRENT_USER");
    ASSERT_TRUE(first.SetText("Software\\Tool", "Name", "alpha"));
    ASSERT_TRUE(first.SetNumber("Software\\Tool", "Count", 3));
    ASSERT_TRUE(first.Flush());

    RegistryHive second(hivePath, "HKEY_CURRENT_USER");   // a new program reading the same file
    EXPECT_EQ(second.GetText("software\\tool", "name"), "alpha");
    EXPECT_EQ(second.GetNumber("Software\\Tool", "Count"), 3u);
    EXPECT_EQ(second.GetNumber("Software\\Tool", "Name"), std::nullopt);   // wrong kind is not read

    ASSERT_TRUE(second.SetText("Software\\Tool", "Name", "beta"));
    ASSERT_TRUE(second.Flush());
    // No call told the first hive about the write, so a plain read has to notice by itself that
    // the file has changed. The deletion below then goes the other way, from the first hive to the
    // second.
    EXPECT_EQ(first.GetText("Software\\Tool", "Name"), "beta");   // first had it cached
    EXPECT_TRUE(first.DeleteKeyTree("Software\\Tool"));
    ASSERT_TRUE(first.Flush());
    EXPECT_FALSE(second.KeyExists("Software\\Tool"));
    EXPECT_EQ(first.LastLoadProblem(), "");
}

// Many changes make one write, of exactly the hive's text; a value set to what it already holds
// writes nothing.
TEST_F(RegistryHiveTest, ChangesAreWrittenInOneBatchAndUnchangedValuesNotAtAll)
{
    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    RegistryTree expected;
    for (DWORD i = 0; i < 100; ++i) {
        ASSERT_TRUE(hive.SetNumber("Software\\Tool", "v" + std::to_string(i), i));
        expected.SetValue("Software\\Tool", "v" + std::to_string(i), RegistryValue::Number(i));
    }
    // Nothing is on the disk yet although the next line already reads a value back: reads see the
    // waiting changes. No event loop runs in this test, so only Flush writes the batch.
    EXPECT_FALSE(std::filesystem::exists(hivePath));
    EXPECT_EQ(hive.GetNumber("Software\\Tool", "v99"), 99u);
    ASSERT_TRUE(hive.Flush());
    EXPECT_EQ(platform::ReadWholeFile(hivePath), platform::FormatRegistryText(expected, "HKEY_CURRENT_USER"));

    const ino_t written = HiveInode();
    // "v7" was set to 7 by the loop, so this repeats the held value under another spelling of key
    // and name. It must neither write nor change the stored spelling.
    ASSERT_TRUE(hive.SetNumber("SOFTWARE\\tool", "V7", 7));
    ASSERT_TRUE(hive.Flush());
    EXPECT_EQ(HiveInode(), written);
    ASSERT_TRUE(hive.SetNumber("Software\\Tool", "v7", 8));   // set and set back in one batch
    ASSERT_TRUE(hive.SetNumber("Software\\Tool", "v7", 7));
    ASSERT_TRUE(hive.Flush());
    EXPECT_EQ(HiveInode(), written);
}

// Changes waiting in one instance are made again on the file another instance wrote meanwhile.
TEST_F(RegistryHiveTest, PendingChangesSurviveAnotherInstancesWrite)
{
    RegistryHive first(hivePath, "HKEY_CURRENT_USER");
    RegistryHive second(hivePath, "HKEY_CURRENT_USER");
    ASSERT_TRUE(first.SetNumber("Shared", "first", 1));
    ASSERT_TRUE(second.SetNumber("Shared", "second", 2));
    ASSERT_TRUE(second.Flush());
    // The first hive has an unwritten change when the file changes under it. Its next read has to
    // take in the new file and put its own change on top, so both values are visible here;
    // dropping either one would lose a write. The flush further down then brings all three values
    // to the file.
    EXPECT_EQ(first.GetNumber("Shared", "second"), 2u);
    EXPECT_EQ(first.GetNumber("Shared", "first"), 1u);
    ASSERT_TRUE(first.SetNumber("Shared", "later", 3));
    ASSERT_TRUE(first.Flush());

    RegistryHive reader(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(reader.Values("Shared").size(), 3u);
}

// What would not read back from the file is refused, and the hive stays sound.
TEST_F(RegistryHiveTest, KeysAndValuesThatWouldNotReadBackAreRefused)
{
    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    ASSERT_TRUE(hive.SetText("K", "kept", "x"));
    const std::string longText(platform::kMaxRegistryLineBytes, 'x');
    EXPECT_FALSE(hive.CreateKey("K\\line\nbreak"));
    // "K" plus 512 levels is 513 keys, one beyond the limit.
    EXPECT_FALSE(hive.CreateKey("K" + Levels(platform::kMaxRegistryKeyDepth)));
    EXPECT_FALSE(hive.SetText("K", "long", longText));
    // Each quote is written as a backslash and a quote, so half the limit in quotes already fills
    // a whole line, and the name and the enclosing quotes take it over. The length must be judged
    // after escaping, not on the raw text.
    EXPECT_FALSE(hive.SetText("K", "quotes", std::string(platform::kMaxRegistryLineBytes / 2, '"')));
    EXPECT_FALSE(hive.SetText("K", std::string("nul\0name", 8), "x"));
    EXPECT_FALSE(hive.SetText("K", "nul", std::string("a\0b", 3)));
    // Around the text the line holds "fits" in quotes (6 bytes), the equals sign and two more
    // quotes, 9 bytes in all. With 9 bytes cut from the text the line is exactly as long as
    // allowed, which must still be accepted.
    EXPECT_TRUE(hive.SetText("K", "fits", longText.substr(0, platform::kMaxRegistryLineBytes - 9)));
    ASSERT_TRUE(hive.Flush());
    RegistryHive reread(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(reread.Values("K").size(), 2u);
    EXPECT_EQ(reread.LastLoadProblem(), "");
}

// In a program with an event loop, a batch is written shortly after its first change.
TEST_F(RegistryHiveTest, ChangesAreWrittenByATimerWhenTheEventLoopRuns)
{
    // Has to come before the event loop is used below, as the timed write depends on it. The file
    // must still be missing after both calls, because no events have been handled yet; once it
    // appears, it holds both values from one batch.
    velmar_test::EnsureGui();
    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    ASSERT_TRUE(hive.SetText("K", "v", "x"));
    ASSERT_TRUE(hive.SetText("K", "w", "y"));
    EXPECT_FALSE(std::filesystem::exists(hivePath));
    EXPECT_TRUE(velmar_test::RunEventsUntil([&] { return std::filesystem::exists(hivePath); }, 5000));
    RegistryHive reader(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(reader.Values("K").size(), 2u);
}

// A damaged hive is copied aside at once and told in one box, however often it is read; its
// readable part is used and the next write replaces it.
TEST_F(RegistryHiveTest, DamagedHiveIsToldOnceKeptAtOnceAndUsedInPart)
{
    const std::string damaged = std::string("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"Good\"=\"yes\"\n") +
                                std::string("\x01\x02\0\xFF junk", 9) + "\n";
    WriteHiveFile(damaged);
    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextBox(IDOK);

    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(hive.GetText("K", "Good"), "yes");
    // The copy must exist after the first read already. If it were made only at the next write, a
    // program that ends without writing would leave no copy behind.
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged"), damaged);
    EXPECT_NE(hive.LastLoadProblem().find("line 4"), std::string::npos);
    for (int i = 0; i < 10; ++i)
        hive.KeyExists("K");
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    const std::string text = dialogs->Boxes()[0].text.c_str();
    EXPECT_NE(text.find(hivePath), std::string::npos) << text;
    EXPECT_NE(text.find("line 4: binary data"), std::string::npos) << text;
    EXPECT_NE(text.find(hivePath + ".damaged"), std::string::npos) << text;
    EXPECT_EQ(dialogs->Boxes()[0].icon, platform::MessageBoxIcon::Warning);

    ASSERT_TRUE(hive.SetText("K", "New", "value"));
    ASSERT_TRUE(hive.Flush());
    // The write has replaced the damaged file by a sound one, so the problem is cleared. The copy
    // still holds the old bytes, and reading the new file raises no further box.
    EXPECT_EQ(hive.LastLoadProblem(), "");
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged"), damaged);
    RegistryHive reread(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(reread.GetText("K", "Good"), "yes");
    EXPECT_EQ(reread.GetText("K", "New"), "value");
    EXPECT_EQ(dialogs->Boxes().size(), 1u);
}

// A hive that is a folder cannot be read or kept: one box says so, and it is never replaced.
TEST_F(RegistryHiveTest, HiveThatIsAFolderIsToldOnceAndLeftAsItIs)
{
    std::filesystem::create_directories(hivePath);
    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextBox(IDOK);

    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(hive.KeyExists("K"));
    // Changes are refused at once rather than accepted and lost at a later flush, and this holds
    // for a single value as well as for a change made through Modify.
    EXPECT_FALSE(hive.SetText("K", "v", "x"));
    EXPECT_FALSE(hive.Modify([](RegistryTree& tree) { return tree.CreateKey("K"); }));
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    const std::string text = dialogs->Boxes()[0].text.c_str();
    EXPECT_NE(text.find(hivePath), std::string::npos) << text;
    EXPECT_NE(text.find("Is a directory"), std::string::npos) << text;
    EXPECT_NE(text.find("left as it is"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::is_directory(hivePath));
}

TEST_F(RegistryHiveTest, HiveOfAnotherRootIsReportedAndNotOverwrittenSilently)
{
    // This text is well formed, but its root belongs to another hive. It is handled like damage:
    // its keys are not shown under the wrong root, one box is raised, and the file is copied aside
    // before a write may replace it.
    std::string foreign = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n\"A\"=\"b\"\n";
    WriteHiveFile(foreign);
    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextBox(IDOK);
    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    EXPECT_FALSE(hive.KeyExists("K"));
    EXPECT_NE(hive.LastLoadProblem().find("another hive"), std::string::npos);
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged"), foreign);
    ASSERT_TRUE(hive.SetNumber("K", "n", 1));
    ASSERT_TRUE(hive.Flush());
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged"), foreign);
    EXPECT_EQ(dialogs->Boxes().size(), 1u);
}

// A copy of earlier damage with other bytes is kept too; the same damage is copied only once.
TEST_F(RegistryHiveTest, DamagedCopiesNeverReplaceAnEarlierOne)
{
    WriteHiveFile("first damage");
    ASSERT_EQ(platform::KeepDamagedCopy(hivePath), hivePath + ".damaged");
    // The file still has the same bytes as the copy, so the existing name is returned and no
    // second copy is made. Only the different bytes below lead to the numbered name ".damaged.2".
    ASSERT_EQ(platform::KeepDamagedCopy(hivePath), hivePath + ".damaged");
    WriteHiveFile("second damage");
    ASSERT_EQ(platform::KeepDamagedCopy(hivePath), hivePath + ".damaged.2");
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged"), "first damage");
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged.2"), "second damage");
}

// Two processes write different values into the same hive at the same time, each write locked
// and made again on the other's latest file; neither loses the other's values.
TEST_F(RegistryHiveTest, TwoProcessesWritingAtOnceKeepEveryWrite)
{
    constexpr int kWrites = 150;
    // Reports failure by its result instead of by assertions, because an assertion failing in the
    // forked child would be recorded only in the child's memory. The hive is created inside, so
    // each process opens its own after the fork.
    auto writeMany = [&](const char* prefix) {
        RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
        for (int i = 0; i < kWrites; ++i) {
            if (!hive.SetNumber("Shared", prefix + std::to_string(i), static_cast<DWORD>(i)))
                return false;
            // Flushes at 0, 3, 6 and so on up to 147, so most values travel in batches of three.
            // The values 148 and 149 are left for the final flush.
            if (i % 3 == 0 && !hive.Flush())   // others wait in memory and go with the next write
                return false;
        }
        return hive.Flush();
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running destructors or exit handlers. Otherwise it would go on
    // through the remaining tests as a second copy and clear up the sandbox the parent is still
    // using.
    if (child == 0)
        _exit(writeMany("child") ? 0 : 1);
    // The result is kept and asserted only after waitpid, so a failure in the parent does not
    // leave the child running in the sandbox.
    bool parentOk = writeMany("parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(parentOk);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    RegistryHive reader(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(reader.Values("Shared").size(), 2u * kWrites);
    EXPECT_EQ(reader.GetNumber("Shared", "child" + std::to_string(kWrites - 1)), static_cast<DWORD>(kWrites - 1));
    EXPECT_EQ(reader.LastLoadProblem(), "");
}

// Run only by the test below: a program with an event loop that sets a value, says so, and
// waits to be killed.
TEST(DISABLED_RegistryWriterHelper, SetsAValueAndWaits)
{
    const char* hive = std::getenv("VELMAR_REGISTRY_HELPER_HIVE");
    const char* told = std::getenv("VELMAR_REGISTRY_HELPER_TOLD");
    // The two paths come from the environment set by the parent test. When someone runs the
    // disabled tests by hand they are missing, and the helper skips itself.
    if (!hive || !told)
        GTEST_SKIP() << "only run by AValueSetSurvivesAKillSoonAfter";
    velmar_test::EnsureGui();
    RegistryHive writer(hive, "HKEY_CURRENT_USER");
    ASSERT_TRUE(writer.SetNumber("Shared", "set", 7));
    // Written only after the value was set, so the existence of this file tells the parent that
    // the change is waiting or written. The writer stays alive during the event loop below, since
    // its timer has to do the write.
    ASSERT_TRUE(platform::WriteFileAtomically(told, "set"));
    velmar_test::RunEventsFor(60000);
}

// A program that set a value and then only waits, without a flush of its own, gets it to the disk
// by itself, and a kill right after loses nothing. How soon the batch is written depends on the
// timer, which a loaded machine delays, so the test waits for the value instead of a fixed time.
TEST_F(RegistryHiveTest, AValueSetSurvivesAKillSoonAfter)
{
    constexpr int kPollMs = 20;
    constexpr int kPatienceMs = 30000;   // the helper's event loop runs 60 s
    const std::string told = sandbox.Path("told");
    // Starts this same test program again, filtered down to the helper. The flag for disabled
    // tests is needed because the helper's name keeps it out of normal runs.
    auto child = platform::ChildProcess::Start(
        {platform::CurrentProgramFile(),
         {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_RegistryWriterHelper.SetsAValueAndWaits"},
         {},
         {{"VELMAR_REGISTRY_HELPER_HIVE", hivePath}, {"VELMAR_REGISTRY_HELPER_TOLD", told}}});
    ASSERT_TRUE(child);
    // WaitFor serves as the pause between two looks and also ends the loop when the helper exits
    // early, so a crash there does not hang the test.
    while (!std::filesystem::exists(told) && !child->WaitFor(10))
        ;
    ASSERT_TRUE(std::filesystem::exists(told)) << "the helper ended before it set the value";
    // Opens a new hive for each look, so the answer comes from the file. As long as the value is
    // missing, the empty optional compares unequal to 7.
    const auto onDisk = [&] { return RegistryHive(hivePath, "HKEY_CURRENT_USER").GetNumber("Shared", "set") == 7u; };
    for (int waited = 0; !onDisk() && waited < kPatienceMs; waited += kPollMs)
        Sleep(kPollMs);
    ::kill(child->Pid(), SIGKILL);
    // 128 + SIGKILL is 137, the shell's way of reporting death by a signal. It proves that the
    // helper was killed while waiting; an orderly exit could have written the value on its way
    // out.
    EXPECT_EQ(child->Wait(), 128 + SIGKILL);
    RegistryHive reader(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(reader.GetNumber("Shared", "set"), 7u);
}

// The Reg calls take no file path, so the sandbox's environment is what directs their hives into a
// folder belonging to the test.
class RegistryApiTest : public ::testing::Test
{
protected:
    XdgSandbox sandbox;
};

TEST_F(RegistryApiTest, CreateSetQueryWithBufferSizes)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tool\\Settings", 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const char text[] = "pattern;*.d0?";
    // sizeof counts the closing NUL, so 14 bytes are stored for the 13 characters, and the same 14
    // must come back as the size below.
    ASSERT_EQ(RegSetValueEx(key, "Types", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    DWORD number = 42;
    ASSERT_EQ(RegSetValueEx(key, "Width", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    // Binary data is refused because the hive's text format knows only text and dword values.
    EXPECT_EQ(RegSetValueEx(key, "Bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>(text), 3), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\tool\\settings", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Types", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, sizeof text);
    char small[4];
    // The size is read as the buffer's capacity and overwritten with the value's size, so it is
    // set anew before each call that passes a buffer. With 4 bytes offered the call fails but
    // still reports the 14 that are needed.
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Types", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text);
    char buffer[64];
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValueEx(key, "Types", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, text);
    DWORD read = 0;
    size = sizeof read;
    ASSERT_EQ(RegQueryValueEx(key, "Width", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(read, 42u);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryApiTest, EnumerationAndDeletion)
{
    HKEY key = nullptr;
    // "B" is made before "A" on purpose: the enumeration below must give them sorted, not in the
    // order of their making. The missing parent "Root" is created along the way.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Root\\B\\Inner", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Root\\A", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    const char value[] = "v";
    RegSetValueEx(key, "First", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
    RegSetValueEx(key, "Second", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
    char name[16];
    DWORD nameSize = sizeof name;
    ASSERT_EQ(RegEnumValue(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Second");
    // On input the size covers the NUL, on output it does not: "Second" gives 6. It must be set
    // back to the full buffer before the next call, or a longer name would no longer fit.
    EXPECT_EQ(nameSize, 6u);
    nameSize = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegDeleteValue(key, "First"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "First"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Root", 0, KEY_READ, &key), ERROR_SUCCESS);
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        nameSize = sizeof name;
        if (RegEnumKeyEx(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(RegDeleteKey(key, "B"), ERROR_ACCESS_DENIED);   // has a subkey
    // "A" still holds the value "Second"; values do not keep a key from being deleted, only
    // subkeys do.
    EXPECT_EQ(RegDeleteKey(key, "A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(key, "B"), ERROR_SUCCESS);
    nameSize = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

// Walking a key's values costs one copy of them, not one per call: a walk over many values ends
// well inside the test's time limit (a copy per call took minutes), and sees each value once.
// A change between two calls is seen by the next one.
TEST_F(RegistryApiTest, EnumeratingManyValuesIsOneWalkAndSeesChanges)
{
    constexpr DWORD kValues = 20000;
    // The same hive that the Reg calls work on, so the values can be put in directly and then read
    // through the API. A copy of all values per call would mean 20000 * 20000, or 400 million,
    // copied values for one walk.
    platform::RegistryHive& hive = platform::RegistryFor(platform::RegistryRoot::CurrentUser);
    for (DWORD i = 0; i < kValues; ++i)
        ASSERT_TRUE(hive.SetNumber("Many", "v" + std::to_string(i), i));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Many", 0, KEY_READ, &key), ERROR_SUCCESS);
    char name[32];
    DWORD index = 0;
    for (;; ++index) {
        DWORD nameSize = sizeof name;
        DWORD number = 0;
        DWORD size = sizeof number;
        const LONG result = RegEnumValue(key, index, name, &nameSize, nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(result, ERROR_SUCCESS);
        ASSERT_EQ(name, "v" + std::to_string(index));
        ASSERT_EQ(number, index);
    }
    EXPECT_EQ(index, kValues);

    DWORD nameSize = sizeof name;
    // Starts a new walk so that the values have just been read when "v1" is deleted behind its
    // back. Index 1 must then give "v2"; a stale copy would still answer "v1".
    ASSERT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    ASSERT_TRUE(hive.DeleteValue("Many", "v1"));
    nameSize = sizeof name;
    ASSERT_EQ(RegEnumValue(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "v2");
    // Writes the waiting changes before the other instance steps in. Left waiting, they would be
    // made again on top of its file and bring the deleted values back.
    ASSERT_TRUE(hive.Flush());

    // Another instance's write is seen too.
    platform::RegistryHive other(hive.Path(), "HKEY_CURRENT_USER");
    ASSERT_TRUE(other.DeleteKeyTree("Many"));
    ASSERT_TRUE(other.SetText("Many", "only", "x"));
    ASSERT_TRUE(other.Flush());
    nameSize = sizeof name;
    ASSERT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "only");
    nameSize = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(RegistryApiTest, ClassesRootIsTheMachineClassesKeyAndRootsHaveTheirOwnFiles)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    const char version[] = "Excel.Application.16";
    // A null name addresses the key's default value, the one read with GetDefault below.
    ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_EQ(platform::RegistryFor(RegistryRoot::LocalMachine).GetDefault("SOFTWARE\\Classes\\Excel.Application\\CurVer"), version);
    platform::FlushRegistry();
    // Looks into the user hive as well, which shows that the class key did not end up there. The
    // last check adds that neither this read nor the flush creates a file for a hive without
    // changes.
    EXPECT_FALSE(platform::RegistryFor(RegistryRoot::CurrentUser).KeyExists("SOFTWARE"));
    EXPECT_TRUE(std::filesystem::exists(sandbox.Path("config/velmar/machine.reg")));
    EXPECT_FALSE(std::filesystem::exists(sandbox.Path("config/velmar/user.reg")));
}

TEST(AppDirs, FoldersFollowTheEnvironment)
{
    XdgSandbox sandbox;
    EXPECT_EQ(platform::ConfigDir(), sandbox.Path("config/velmar"));
    EXPECT_EQ(platform::UserDataDir(), sandbox.Path("data/velmar"));
    sandbox.Point("VELMAR_DATA_DIR", "installed");
    EXPECT_EQ(platform::InstalledDataDir(), sandbox.Path("installed"));
    unsetenv("VELMAR_DATA_DIR");
    // Run from the build tree, the source tree's data folder is the installed data.
    EXPECT_EQ(platform::InstalledDataDir(), VELMAR_DATA_DIR);
}

TEST(AppDirs, RuntimeFolderIsPrivateOrRefused)
{
    XdgSandbox sandbox;
    std::string runtime = platform::RuntimeDir();
    ASSERT_EQ(runtime, sandbox.Path("runtime/velmar"));
    struct stat info {};
    ASSERT_EQ(stat(runtime.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must grant access to the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Opens the existing folder to others. RuntimeDir must then answer with an empty path instead
    // of handing out the folder, so callers have to expect an empty result.
    chmod(runtime.c_str(), 0755);
    EXPECT_EQ(platform::RuntimeDir(), "");
}
