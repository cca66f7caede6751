/*
 * Runs the registry service against hives in a sandbox folder of each test, so the real user
 * settings are not touched. The fixture clears the caches and starts a product session before each
 * test and ends it afterwards; the tests then write through one function and read through another,
 * through the hive itself or through the Windows-style calls. They cover the first copy of the
 * defaults, values kept over a restart, failed reads that leave the caller's data alone, install
 * folders and a damaged hive file. Getters and setters answer 1 for success and 0 for failure.
 */
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/registry.h"
#include "tests/platform/xdg_sandbox.h"

#include <cstring>
#include <filesystem>
#include <string>
#include "test_paths.h"

namespace {

// The key of one product version, under which the per-user sections such as Settings and
// InstallDir lie. Values that name the current product or version sit one level higher, at
// kVelmarProductKey.
const std::string kUserKey = std::string(kVelmarProductKey) + "\\40.0";

// Each test gets empty hives, the installed defaults of the source tree and no product session.
class RegistryServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cached hives from an earlier test would hide the empty sandbox, so they are dropped
        // before the session starts. The sandbox is a member and therefore already exists here,
        // and it outlives TearDown.
        VlRegClearAllCaches();
        ASSERT_EQ(VlRegInitializeProduct("Zov", 0), 1);
    }
    void TearDown() override
    {
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }
    // The folder in the sandbox that %USERDATA% stands for in install folder settings.
    std::string UserData(const std::string& relative) const { return sandbox.Path("data/velmar/" + relative); }
    platform::RegistryHive& UserHive() { return platform::RegistryFor(platform::RegistryRoot::CurrentUser); }

    XdgSandbox sandbox;
    // Holds a known text so that a failed read can be shown to have written nothing.
    char buffer[260] = "untouched";
};

} // namespace

TEST_F(RegistryServiceTest, OnlyKnownProductCodesStartTheService)
{
    struct Case { const char* code; int started; const char* name; };
    // Codes match without regard to case, but the name comes back in the product's own spelling:
    // zov gives Zov and rxt gives RXT. A trailing space is not trimmed, so "Zov " is refused.
    const Case cases[] = {
        {"Plexo", 1, "Plexo"}, {"zov", 1, "Zov"}, {"TQN", 1, "TQN"}, {"rxt", 1, "RXT"}, {"Tessary", 1, "Tessary"},
        {"", 0, nullptr}, {nullptr, 0, nullptr}, {"Brindle", 0, nullptr}, {"Zov ", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "(null)");
        // SetUp has already started Zov; without ending that session a refused code could still
        // seem to have a product name.
        VlRegTerminateProduct();
        EXPECT_EQ(VlRegInitializeProduct(c.code, 0), c.started);
        char name[32] = "";
        EXPECT_EQ(VlRegGetProductName(name, sizeof name), c.started);
        if (c.name) {
            EXPECT_STREQ(name, c.name);
        }
    }
}

TEST_F(RegistryServiceTest, InitializeCopiesTheDefaultsOnlyWhenTheUserKeyIsMissing)
{
    ASSERT_EQ(VlInitializeHKCU(), 1);
    // Copied with the placeholders expanded, so direct readers of the hive see plain folders.
    EXPECT_EQ(UserHive().GetText(kUserKey + "\\InstallDir", "ClipboardDir"), UserData("clipboard"));
    EXPECT_EQ(UserHive().GetText(kVelmarProductKey, "Current Version - Zov"), "40.0");

    // Removes one copied value but leaves the user key in place, so a second copy would be seen by
    // the value coming back.
    ASSERT_TRUE(UserHive().DeleteValue(kUserKey + "\\InstallDir", "ClipboardDir"));
    ASSERT_EQ(VlRegSetUserInfo("Settings", "Class", "VelmarMainWindow"), 1);
    // With the user key present both calls still answer 1, though they copy nothing: the deleted
    // ClipboardDir stays missing and the user's own Class value is kept.
    EXPECT_EQ(VlInitializeHKCU(), 1);
    EXPECT_EQ(VlRegCopyRegistry(kVelmarProductKey, 1, 0, 0), 1);
    EXPECT_EQ(VlRegGetUserInfo("InstallDir", "ClipboardDir", buffer, sizeof buffer), 0);   // not copied again
    EXPECT_EQ(VlRegGetUserInfo("Settings", "Class", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "VelmarMainWindow");

    // A source key without defaults is a failure, unlike the case above where there was simply
    // nothing left to do.
    EXPECT_EQ(VlRegCopyRegistry("SOFTWARE\\No Such Product", 1, 0, 0), 0);
}

TEST_F(RegistryServiceTest, ValuesSurviveARestartAndLandUnderTheProductKey)
{
    ASSERT_EQ(VlRegSetUserInfoDW("Settings\\Backup", "TimedBackup", 15), 1);
    // A null subkey means the product key itself; the read further down passes an empty string and
    // finds the same value.
    ASSERT_EQ(VlRegSetProductInfo(HKEY_CURRENT_USER, nullptr, "Current Product", "Zov"), 1);
    ASSERT_EQ(VlRegSetInstallSetting("PFD Auto Route", "Off"), 1);

    // Stands in for a restart: with the session ended and the caches dropped, the reads below can
    // get the values only from what was stored.
    VlRegTerminateProduct();
    VlRegClearAllCaches();
    ASSERT_EQ(VlRegInitializeProduct("Zov", 0), 1);

    DWORD minutes = 0;
    EXPECT_EQ(VlRegGetUserInfoDW("Settings\\Backup", "TimedBackup", &minutes), 1);
    EXPECT_EQ(minutes, 15u);
    EXPECT_EQ(VlRegGetProductInfo(HKEY_CURRENT_USER, "", "Current Product", buffer, 256), 1);
    EXPECT_STREQ(buffer, "Zov");
    // The name was written as "PFD Auto Route", so value names are found without regard to case.
    EXPECT_EQ(VlRegGetInstallSetting("pfd auto route", buffer, 256), 1);
    EXPECT_STREQ(buffer, "Off");

    // The layout other code reads directly.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (kUserKey + "\\Settings\\Backup").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryServiceTest, MissingValuesLeaveTheCallersDefaultsUntouched)
{
    // One variable serves all the failed numeric reads, so a single check for 77 at the end covers
    // them together.
    DWORD number = 77;
    EXPECT_EQ(VlRegGetUserInfoDW("Settings\\Confirmation", "Delete Library", &number), 0);
    EXPECT_EQ(VlRegGetInfoDW(HKEY_LOCAL_MACHINE, "Settings", "DevDeb", &number), 0);
    EXPECT_EQ(VlRegGetProductInfoNumeric(HKEY_CURRENT_USER, "Settings\\Process", "ActivateCustomModel", &number), 0);
    ASSERT_EQ(VlRegSetUserInfo("Settings", "AsText", "12"), 1);
    EXPECT_EQ(VlRegGetUserInfoDW("Settings", "AsText", &number), 0);   // a text is not a number
    EXPECT_EQ(number, 77u);

    EXPECT_EQ(VlRegGetUserInfo(nullptr, "Import DI2000", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
    ASSERT_EQ(VlRegSetUserInfo("Settings", "Long", "0123456789"), 1);
    // Ten characters and the terminator need 11 bytes. A buffer of 10 gets nothing at all instead
    // of a shortened text.
    EXPECT_EQ(VlRegGetUserInfo("Settings", "Long", buffer, 10), 0);   // needs 11 bytes
    EXPECT_STREQ(buffer, "untouched");
}

TEST_F(RegistryServiceTest, InstallFoldersResolveAndTheUsersOwnSettingWins)
{
    char folder[512];
    ASSERT_EQ(ZOVRegGetInstallDir("HelpDir", folder, sizeof folder), 1);
    EXPECT_EQ(std::string(folder), std::string(VELMAR_DATA_DIR) + "/help");
    ASSERT_EQ(VlRegGetInstallDir("ProjectsDir", folder, sizeof folder), 1);
    EXPECT_EQ(std::string(folder), UserData("projects"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));   // made on first use
    EXPECT_EQ(VlRegGetInstallDir("NoSuchDir", folder, sizeof folder), 0);

    // The placeholder is expanded and the final slash dropped when the folder is read, so the
    // result is the plain path of elsewhere in the user data folder.
    ASSERT_EQ(VlRegSetUserInfo("InstallDir", "ProjectsDir", "%USERDATA%/elsewhere/"), 1);
    ASSERT_EQ(ZOVRegGetInstallDir("ProjectsDir", folder, sizeof folder), 1);
    EXPECT_EQ(std::string(folder), UserData("elsewhere"));

    // The archive folder has its own setter but is read back like the other install folders, under
    // the name ProjectArchiveDir.
    ASSERT_EQ(VlRegSetDefaultArchiveDir("/srv/archive", 1), 1);
    ASSERT_EQ(VlRegGetInstallDir("ProjectArchiveDir", folder, sizeof folder), 1);
    EXPECT_STREQ(folder, "/srv/archive");
}

// The text form gives what the buffer form gives, and a folder too long for a caller's buffer
// whole, where the buffer form reads nothing rather than a cut path.
TEST_F(RegistryServiceTest, InstallFolderAsTextMatchesTheBufferFormAndHasNoLengthLimit)
{
    EXPECT_EQ(vlreg::InstallFolder("HelpDir"), std::string(VELMAR_DATA_DIR) + "/help");
    EXPECT_EQ(vlreg::InstallFolder("ProjectsDir"), UserData("projects"));
    // The cast gives the null entry the same type as the texts, without which the list's element
    // type could not be deduced. An unknown, empty or null name gives an empty text, not an error.
    for (const char* unknown : {"NoSuchDir", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(vlreg::InstallFolder(unknown), "") << (unknown ? unknown : "(null)");

    // The path has 5 + 600 = 605 characters, more than the 260 bytes of buffer, so the text form
    // returns it whole while the buffer form answers 0.
    const std::string deep = "/srv/" + std::string(600, 'd');
    ASSERT_EQ(VlRegSetUserInfo("InstallDir", "ClipboardDir", (deep + "/").c_str()), 1);
    EXPECT_EQ(vlreg::InstallFolder("ClipboardDir"), deep);
    EXPECT_EQ(VlRegGetInstallDir("ClipboardDir", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
}

TEST_F(RegistryServiceTest, InstallSettingsFallBackToTheInstalledDefaults)
{
    // Nothing has been set by the user yet, so this answer comes from the installed defaults; the
    // setting written next takes precedence over them.
    EXPECT_EQ(VLRegIsQtyBased(), 0);
    ASSERT_EQ(VlRegSetInstallSetting("Quantity Based Risk Analysis", "on"), 1);
    EXPECT_EQ(VLRegIsQtyBased(), 1);
    EXPECT_EQ(VlRegGetCurrentVersionNumber(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "40.0");
    EXPECT_EQ(VlRegCostMapperPath(buffer, sizeof buffer), 0);
}

TEST_F(RegistryServiceTest, DamagedUserHiveIsReportedAndTheServiceGoesOn)
{
    std::string hive = sandbox.Path("config/velmar/user.reg");
    std::filesystem::create_directories(std::filesystem::path(hive).parent_path());
    // One complete section with a value comes first, then unreadable bytes and a section header
    // that breaks off. This tells whether the part before the damage is still used.
    std::string junk = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\" + kUserKey +
                       "\\Settings]\n\"DisplayResults\"=dword:00000000\n\x7f\x45LF\x02\x01\n[HKEY_CURRENT_USER\\";
    ASSERT_TRUE(platform::WriteFileAtomically(hive, junk));

    DWORD display = 1;
    EXPECT_EQ(VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", "DisplayResults", &display), 1);
    // display started at 1, so the 0 was really read from the intact part of the file.
    EXPECT_EQ(display, 0u);
    EXPECT_NE(UserHive().LastLoadProblem(), "");
    // A write has to succeed on the damaged hive too; after it the original bytes must be found
    // unchanged beside the hive, under the added ending .damaged.
    EXPECT_EQ(VlRegSetUserInfoDW("Settings", "ScanFirst", 1), 1);
    EXPECT_EQ(platform::ReadWholeFile(hive + ".damaged"), junk);
    EXPECT_EQ(VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", "ScanFirst", &display), 1);
}

TEST_F(RegistryServiceTest, ClassRegistryReadsAKeysDefaultValue)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{1234}\\InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    const char path[] = "/opt/lib/server.so";
    // An empty name addresses the key's default value, and sizeof counts the terminator, which
    // REG_SZ data is meant to include.
    ASSERT_EQ(RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path), ERROR_SUCCESS);
    RegCloseKey(key);

    CvlRegistry registry;
    // The calls build on each other: Connect picks the root, Open a key below it, and GetValue
    // reads from the key that is open.
    ASSERT_TRUE(registry.Connect(HKEY_CLASSES_ROOT));
    ASSERT_TRUE(registry.Open("CLSID\\{1234}\\InprocServer32"));
    CString value;
    ASSERT_TRUE(registry.GetValue("", value));
    EXPECT_EQ(value, path);
    EXPECT_FALSE(registry.Open("CLSID\\{9999}\\InprocServer32"));
    // The failed Open does not leave the earlier key open, so this read fails instead of returning
    // the old key's value.
    EXPECT_FALSE(registry.GetValue("", value));
}
