#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/registry.h"
#include "tests/platform/xdg_sandbox.h"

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
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Tool\\Empty Key]\n"
    "\n";

} // namespace

TEST(RegistryText, CanonicalTextRoundTripsByteForByte)
{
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Key]\n" + c.badLine +
                           "\n[HKEY_CURRENT_USER\\Key]\n\"Good\"=dword:00000001\n";
        platform::RegistryText parsed = platform::ParseRegistryText(text);
        EXPECT_EQ(parsed.problem.rfind(c.problem, 0), 0u) << parsed.problem;
        ASSERT_TRUE(parsed.roots.count("HKEY_CURRENT_USER"));
        EXPECT_NE(parsed.roots.at("HKEY_CURRENT_USER").FindValue("Key", "Good"), nullptr);
    }
    EXPECT_NE(platform::ParseRegistryText("[HKEY_CURRENT_USER\\K]\n").problem.find("header"), std::string::npos);
    EXPECT_NE(platform::ParseRegistryText("\xFF\xFE[\0H\0").problem.find("UTF-16"), std::string::npos);
}

// A lone '[' as the very last byte is read within the text's bounds.
TEST(RegistryText, LoneBracketAtTheEndIsAnUnclosedSection)
{
    const std::string text = "Windows Registry Editor Version 5.00\n[";
    const auto exact = std::make_unique<char[]>(text.size());   // no byte beyond the text
    std::memcpy(exact.get(), text.data(), text.size());
    platform::RegistryText parsed = platform::ParseRegistryText(std::string_view(exact.get(), text.size()));
    EXPECT_EQ(parsed.problem.rfind("line 2: section without a closing", 0), 0u) << parsed.problem;
}

TEST(RegistryTree, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    RegistryTree tree;
    tree.SetValue("Software\\Tool", "Width", RegistryValue::Number(5));
    tree.SetValue("SOFTWARE\\tool\\", "WIDTH", RegistryValue::Number(7));
    tree.SetValue("\\software\\\\Tool\\Sub", "x", RegistryValue::Text("y"));
    EXPECT_EQ(tree.FindValue("software\\TOOL", "width")->number, 7u);
    ASSERT_EQ(tree.Values("Software\\Tool").size(), 1u);
    EXPECT_EQ(tree.Values("Software\\Tool")[0].first, "Width");
    EXPECT_EQ(tree.SubKeyNames("software"), std::vector<std::string>{"Tool"});
    EXPECT_EQ(tree.SubKeyNames(""), std::vector<std::string>{"Software"});
}

TEST(RegistryTree, DeleteAndCopyReachTheWholeTreeAndNothingBeside)
{
    RegistryTree tree;
    tree.SetValue("A\\B\\C", "v", RegistryValue::Number(1));
    tree.SetValue("A\\BB", "v", RegistryValue::Number(2));
    tree.SetValue("A\\B", "w", RegistryValue::Text("t"));

    RegistryTree copy;
    copy.SetValue("Target\\Old", "kept", RegistryValue::Number(9));
    copy.CopyKeyTree(tree, "a\\b", "Target");
    EXPECT_EQ(copy.FindValue("Target", "w")->text, "t");
    EXPECT_EQ(copy.FindValue("Target\\C", "v")->number, 1u);
    EXPECT_NE(copy.FindValue("Target\\Old", "kept"), nullptr);
    EXPECT_FALSE(copy.KeyExists("Target\\BB"));

    EXPECT_TRUE(tree.DeleteKeyTree("a\\b"));
    EXPECT_FALSE(tree.KeyExists("A\\B\\C"));
    EXPECT_TRUE(tree.KeyExists("A\\BB"));
}

class RegistryHiveTest : public ::testing::Test
{
protected:
    XdgSandbox sandbox;
    std::string hivePath = sandbox.Path("config/velmar/user.reg");
};

TEST_F(RegistryHiveTest, ValuesSurviveARestartAndChangesOfAnotherInstanceAreSeen)
{
    RegistryHive first(hivePath, "HKEY_CURRENT_USER");
    ASSERT_TRUE(first.SetText("Software\\Tool", "Name", "alpha"));
    ASSERT_TRUE(first.SetNumber("Software\\Tool", "Count", 3));

    RegistryHive second(hivePath, "HKEY_CURRENT_USER");   // a new program reading the same file
    EXPECT_EQ(second.GetText("software\\tool", "name"), "alpha");
    EXPECT_EQ(second.GetNumber("Software\\Tool", "Count"), 3u);
    EXPECT_EQ(second.GetNumber("Software\\Tool", "Name"), std::nullopt);   // wrong kind is not read

    ASSERT_TRUE(second.SetText("Software\\Tool", "Name", "beta"));
    EXPECT_EQ(first.GetText("Software\\Tool", "Name"), "beta");   // first had it cached
    EXPECT_TRUE(first.DeleteKeyTree("Software\\Tool"));
    EXPECT_FALSE(second.KeyExists("Software\\Tool"));
    EXPECT_EQ(first.LastLoadProblem(), "");
}

TEST_F(RegistryHiveTest, DamagedHiveIsReportedUsedInPartAndKeptBeforeTheNextWrite)
{
    std::string damaged = std::string("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"Good\"=\"yes\"\n") +
                          std::string("\x01\x02\0\xFF junk", 9) + "\n";
    std::filesystem::create_directories(std::filesystem::path(hivePath).parent_path());
    ASSERT_TRUE(platform::WriteFileAtomically(hivePath, damaged));

    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(hive.GetText("K", "Good"), "yes");
    EXPECT_NE(hive.LastLoadProblem().find("line 4"), std::string::npos);

    ASSERT_TRUE(hive.SetText("K", "New", "value"));
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged"), damaged);
    EXPECT_EQ(hive.LastLoadProblem(), "");
    RegistryHive reread(hivePath, "HKEY_CURRENT_USER");
    EXPECT_EQ(reread.GetText("K", "Good"), "yes");
    EXPECT_EQ(reread.GetText("K", "New"), "value");
}

TEST_F(RegistryHiveTest, HiveOfAnotherRootIsReportedAndNotOverwrittenSilently)
{
    std::filesystem::create_directories(std::filesystem::path(hivePath).parent_path());
    std::string foreign = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n\"A\"=\"b\"\n";
    ASSERT_TRUE(platform::WriteFileAtomically(hivePath, foreign));
    RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
    EXPECT_FALSE(hive.KeyExists("K"));
    EXPECT_NE(hive.LastLoadProblem().find("another hive"), std::string::npos);
    ASSERT_TRUE(hive.SetNumber("K", "n", 1));
    EXPECT_EQ(platform::ReadWholeFile(hivePath + ".damaged"), foreign);
}

// Two processes write different values into the same hive at the same time; the lock and the
// reload under it mean neither loses the other's writes.
TEST_F(RegistryHiveTest, TwoProcessesWritingAtOnceKeepEveryWrite)
{
    constexpr int kWrites = 150;
    auto writeMany = [&](const char* prefix) {
        RegistryHive hive(hivePath, "HKEY_CURRENT_USER");
        for (int i = 0; i < kWrites; ++i)
            if (!hive.SetNumber("Shared", prefix + std::to_string(i), static_cast<DWORD>(i)))
                return false;
        return true;
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(writeMany("child") ? 0 : 1);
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
    ASSERT_EQ(RegSetValueEx(key, "Types", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    DWORD number = 42;
    ASSERT_EQ(RegSetValueEx(key, "Width", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>(text), 3), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\tool\\settings", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Types", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, sizeof text);
    char small[4];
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
    EXPECT_EQ(RegDeleteKey(key, "A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(key, "B"), ERROR_SUCCESS);
    nameSize = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(RegistryApiTest, ClassesRootIsTheMachineClassesKeyAndRootsHaveTheirOwnFiles)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    const char version[] = "Excel.Application.16";
    ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_EQ(platform::RegistryFor(RegistryRoot::LocalMachine).GetDefault("SOFTWARE\\Classes\\Excel.Application\\CurVer"), version);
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
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    chmod(runtime.c_str(), 0755);
    EXPECT_EQ(platform::RuntimeDir(), "");
}
