// The application object: codes and their HRESULTs, argument checks before state checks,
// Initialize per object, opening the open project again, the lists, and deleting scenarios by
// names a client gives without touching anything but a stored scenario.
#include "tests/automation/coserver_fixture.h"

#include "platform/registry.h"

#include <unistd.h>

namespace {

// Unpacks a returned string array into UTF-8 texts. A value of another type is reported as a
// failure and gives an empty list, so the caller's comparison fails too instead of reading a wrong
// union member. The value is not freed here, so callers clear it afterwards.
std::vector<std::string> Strings(const VARIANT& value)
{
    std::vector<std::string> texts;
    EXPECT_EQ(value.vt, VT_ARRAY | VT_BSTR);
    if (value.vt == (VT_ARRAY | VT_BSTR))
        for (BSTR text : value.parray->strings)
            texts.push_back(BstrToUtf8(text).str());
    return texts;
}

} // namespace

TEST(CoServerErrors, EveryCodeHasItsTextAndHResult)
{
    // The exact size makes adding or dropping a code a deliberate change here as well.
    ASSERT_EQ(CoServerErrorTable().size(), 23u);
    const struct
    {
        int code;
        std::uint32_t hresult;
    } samples[] = {{4096, 0x80041200u}, {8193, 0x80042201u}, {20489, 0x80045209u}, {20500, 0x80045214u},
                   {24576, 0x80046200u}, {24582, 0x80046206u}};
    // The HRESULT is the code added to 0x80040200: 8193 is 0x2001 and gives 0x80042201, 20500 is
    // 0x5014 and gives 0x80045214.
    for (const auto& s : samples)
        EXPECT_EQ(static_cast<std::uint32_t>(CodeHResult(static_cast<WORD>(s.code))), s.hresult) << s.code;
    // Raising must throw for each entry. A raise that returned would reach ADD_FAILURE, which
    // records the code and lets the loop go on to the remaining entries.
    for (const CoServerError& error : CoServerErrorTable()) {
        try {
            CoServerRaise(error.code);
            ADD_FAILURE() << "no exception for " << error.code;
        } catch (const COleDispatchException& e) {
            EXPECT_EQ(e.m_wCode, error.code);
            EXPECT_EQ(e.m_strDescription, error.text);
        }
    }
}

TEST_F(CoServerTest, LateBoundNamesAndArrays)
{
    CCoApplication* application = InitializedApplication();
    // All lower case on purpose: the name lookup has to find GetMaterials without regard to case,
    // as late-bound clients may spell it either way.
    const char* name = "getmaterials";
    DISPID id = 0;
    ASSERT_EQ(application->GetIDsOfNames(&name, 1, &id), S_OK);
    // Clients may keep the number they looked up, so 9 has to stay with this member.
    EXPECT_EQ(id, 9);
    DISPPARAMS none{};
    VARIANT result;
    ASSERT_EQ(application->Invoke(id, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(Strings(result), (std::vector<std::string>{"Carbon Steel", "Stainless Steel"}));
    VariantClear(&result);
    // Starts at 1 so that the 0 checked below must have been written by the call.
    UINT count = 1;
    EXPECT_EQ(application->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(application->InterfaceSupportsErrorInfo(IID{"IApplication"}), S_OK);
    EXPECT_EQ(application->InterfaceSupportsErrorInfo(IID{"IProject2"}), S_FALSE);
    application->Release();
}

TEST_F(CoServerTest, InitializeIsPerObjectAndChecksTheProduct)
{
    CCoApplication* first = CCoApplication::Create();
    VARIANT_BOOL ok = VARIANT_FALSE;
    VARIANT list;
    // CodeOf reads the error object the failed call left in the thread, so it wraps each call
    // directly. A second failing call in between would replace the code's text.
    EXPECT_EQ(CodeOf(first->GetMaterials(&list)), 24576);
    EXPECT_EQ(CodeOf(first->GetMaterials(nullptr)), 20485) << "a null out pointer is refused first";
    EXPECT_EQ(CodeOf(first->Initialize(B("zov"), nullptr)), 20485);
    // The cast gives the list one element type, since a bare nullptr beside string literals would
    // not deduce. Null, empty and unknown products get the same code, and the count below shows
    // that none of them starts the program.
    for (const char* product : {static_cast<const char*>(nullptr), "", "XYZ"})
        EXPECT_EQ(CodeOf(first->Initialize(B(product), &ok)), 24579) << (product ? product : "null");
    EXPECT_EQ(m_hiddenStarts, 0);
    // Mixed case is accepted here, as "zov" and "ZOV" are elsewhere in these tests.
    EXPECT_EQ(first->Initialize(B("Zov"), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_EQ(m_hiddenStarts, 1);
    EXPECT_EQ(ErrMsgDll_GetUserMode(), 1) << "the hidden start runs automated";

    // Created while the first object is still alive, so the program is already running and only
    // this object's own initialised state is missing.
    CCoApplication* second = CCoApplication::Create();
    EXPECT_EQ(CodeOf(second->GetMaterials(&list)), 24576) << "another object must initialise too";
    EXPECT_EQ(second->Initialize(B("ZOV"), &ok), S_OK);
    EXPECT_EQ(m_hiddenStarts, 1) << "the program started once";

    // The order of the counts matters: with two objects alive the first release must leave the
    // program running, and only the release that drops the last one may call the fixture's
    // lastLockReleased hook.
    first->Release();
    EXPECT_EQ(m_lastLockReleases, 0);
    second->Release();
    EXPECT_EQ(m_lastLockReleases, 1) << "the last object of an automation start ends it";
}

TEST_F(CoServerTest, InitializeOnARunningProgramWithoutTheZovEdition)
{
    // A program a user started, whose controller has no ZOV edition.
    CoServerAttachSession("RXT", nullptr, nullptr);
    CCoApplication* application = CCoApplication::Create();
    VARIANT_BOOL ok = VARIANT_FALSE;
    // 24580 differs from 24579 above: the product name is a known one, but the session already
    // attached does not offer it. No hidden start is tried in its place, so the count stays 0.
    EXPECT_EQ(CodeOf(application->Initialize(B("zov"), &ok)), 24580);
    EXPECT_EQ(m_hiddenStarts, 0);
    application->Release();
}

TEST_F(CoServerTest, OpenProjectOfTheOpenNamesMakesANewObjectWithoutReopening)
{
    Store("Plant");
    CCoApplication* application = InitializedApplication();
    IDispatch* project = nullptr;
    // A missing scenario gives 20482 and leaves the application usable, as the next call opens
    // Plant through the same object.
    EXPECT_EQ(CodeOf(application->OpenProject(B(Archive().c_str()), B("Missing"), B("BaseCase"), &project)), 20482);
    ASSERT_EQ(application->OpenProject(B(Archive().c_str()), B("Plant"), B("BaseCase"), &project), S_OK);
    ASSERT_TRUE(m_shell->IsProjectOpen());
    // A file put only into the working copy. Opening afresh from the archive would replace that
    // folder and lose the marker, so its survival shows the copy was left alone.
    const std::string marker = platform::PathJoin(Working("Plant"), "reopen.marker");
    ASSERT_TRUE(platform::WriteFileAtomically(marker, "x"));

    IDispatch* again = nullptr;
    // The names differ from the open ones only in case and still count as the same project.
    ASSERT_EQ(application->OpenProject(B(Archive().c_str()), B("plant"), B("basecase"), &again), S_OK);
    EXPECT_NE(again, project);
    EXPECT_TRUE(platform::FileExists(marker)) << "the working copy was not reopened";
    IDispatch* other = nullptr;
    Store("Other");
    // Other is stored first, so 20480 comes from Plant being open and not from a missing scenario,
    // which would give 20482.
    EXPECT_EQ(CodeOf(application->OpenProject(B(Archive().c_str()), B("Other"), B("BaseCase"), &other)), 20480);

    // The current project is named where it lives.
    IDispatch* current = nullptr;
    ASSERT_EQ(application->GetCurrentProject(&current), S_OK);
    BSTR archive = nullptr;
    static_cast<CCoProject*>(current)->get_Archive(&archive);
    // Compared as paths, so a doubled separator does not make two spellings of one folder differ.
    EXPECT_EQ(std::filesystem::path(BstrToUtf8(archive).str()), std::filesystem::path(Archive()));
    SysFreeString(archive);
    VARIANT_BOOL saved = VARIANT_FALSE;
    EXPECT_EQ(static_cast<CCoProject*>(current)->Save(&saved), S_OK);

    // The three pointers are separate references to release, although they all stand for one open
    // project.
    for (IDispatch* object : {project, again, current})
        object->Release();
    application->Release();
}

TEST_F(CoServerTest, ListsAreStableAndArchivesPutTheMainFolderFirst)
{
    CCoApplication* application = InitializedApplication();
    const std::string templates = m_sandbox.Path("simtemplates");
    // Made out of order, so a sorted result cannot come from creation order. With depth 2 the list
    // is a/one, a/zero, b/two; c has nothing below it and is left out, which makes three entries
    // from four folders.
    for (const char* folder : {"b/two", "a/one", "a/zero", "c"})
        std::filesystem::create_directories(platform::PathJoin(templates, folder));
    std::vector<CString> listed;
    CoServerListDirectories(templates.c_str(), 2, listed);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], platform::PathJoin(templates, "a/one").c_str());
    EXPECT_EQ(listed[1], platform::PathJoin(templates, "a/zero").c_str());
    EXPECT_EQ(listed[2], platform::PathJoin(templates, "b/two").c_str());
    listed.clear();
    CoServerListDirectories(platform::PathJoin(templates, "c").c_str(), 2, listed);
    EXPECT_TRUE(listed.empty()) << "folders one level deep give nothing";

    const std::vector<CString> archives = CoServerArchiveFolders();
    VARIANT value;
    ASSERT_EQ(application->GetArchives(&value), S_OK);
    const std::vector<std::string> texts = Strings(value);
    VariantClear(&value);
    // The client's list has to match the server's own folder list in length before its first entry
    // is looked at.
    ASSERT_EQ(texts.size(), archives.size());
    // The main folder is read from the same registry setting the program uses. With no archive
    // folders there is no first entry, and front() on an empty vector would be undefined.
    if (!texts.empty()) {
        char main[260] = {};
        VlRegGetInstallDir("ProjectArchiveDir", main, sizeof main);
        EXPECT_EQ(texts.front(), main);
    }
    application->Release();
}

TEST_F(CoServerTest, DeleteProjectRemovesOnlyAStoredScenario)
{
    Store("Plant");
    Store("Keep");
    const std::string outside = m_sandbox.Path("outside");
    // Outside the archive but shaped like a stored scenario, project file included, so only the
    // link itself can be the reason for refusing it below.
    std::filesystem::create_directories(platform::PathJoin(outside, "BaseCase"));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(outside, "BaseCase/proj.tjq"), "x"));
    std::filesystem::create_symlink(outside, platform::PathJoin(Archive(), "Linked"));
    // A real folder inside the archive without a project file: existing is not enough to be
    // deleted.
    std::filesystem::create_directories(platform::PathJoin(Archive(), "Plain/Folder"));

    CCoApplication* application = InitializedApplication();
    VARIANT_BOOL ok = VARIANT_FALSE;
    const std::string archive = Archive();
    // Two kinds of refusal. 20485 is for texts that cannot be a single folder name: parent steps,
    // separators, empty, null or a control character. 20482 is for proper names that lead to no
    // stored scenario: a link, a plain folder or nothing at all.
    const struct
    {
        const char* project;
        const char* scenario;
        int code;
    } refused[] = {{"..", "Plant", 20485}, {"Plant/..", "BaseCase", 20485}, {"Plant", "", 20485},
                   {"Plant", nullptr, 20485}, {"a/b", "BaseCase", 20485}, {"Plant", "Base\x01", 20485},
                   {"Linked", "BaseCase", 20482}, {"Plain", "Folder", 20482}, {"Plant", "Missing", 20482}};
    for (const auto& r : refused)
        EXPECT_EQ(CodeOf(application->DeleteProject(B(archive.c_str()), B(r.project), B(r.scenario), &ok)), r.code)
            << (r.project ? r.project : "null") << "/" << (r.scenario ? r.scenario : "null");
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(outside, "BaseCase/proj.tjq"))) << "nothing through a link";
    EXPECT_TRUE(platform::FolderExists(platform::PathJoin(Archive(), "Plain/Folder")));

    // Another user's session holds this one: its archive folder's lock names them.
    Store("Held");
    // The lock's fields are separated by bars, with the user second and the computer third. Only
    // those two differ between the refused and the accepted deletion below.
    const std::string heldLock = platform::PathJoin(StoredFolder("Held"), "Project.lck");
    ASSERT_TRUE(platform::WriteFileAtomically(heldLock, "x|someone-else|other-host|\n"));
    EXPECT_EQ(CodeOf(application->DeleteProject(B(archive.c_str()), B("Held"), B("BaseCase"), &ok)), 20481);
    EXPECT_TRUE(platform::FolderExists(StoredFolder("Held")));
    // This user's own lock on this computer is no other holder.
    ASSERT_TRUE(platform::WriteFileAtomically(heldLock, "x|" + platform::UserName() + '|' + platform::ComputerName() + "|\n"));
    ASSERT_EQ(application->DeleteProject(B(archive.c_str()), B("Held"), B("BaseCase"), &ok), S_OK);
    EXPECT_FALSE(platform::FolderExists(StoredFolder("Held")));

    // Keep stays open from here to the end, so the deletion of Plant below also shows that an open
    // project protects only its own scenario.
    ASSERT_TRUE(Open("Keep"));
    EXPECT_EQ(CodeOf(application->DeleteProject(B(archive.c_str()), B("Keep"), B("BaseCase"), &ok)), 20486);
    CString text;
    // The same refusal also has to be readable through the message library, not only through the
    // error object that CodeOf checks.
    ErrMsgDll_GetLastError(text);
    EXPECT_EQ(text, "The project is currently open.");

    // Succeeds only if the refused calls naming Plant above left it stored.
    ASSERT_EQ(application->DeleteProject(B(archive.c_str()), B("Plant"), B("BaseCase"), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_FALSE(platform::FolderExists(StoredFolder("Plant")));
    EXPECT_TRUE(platform::FolderExists(StoredFolder("Keep")));
    application->Release();
}

TEST_F(CoServerTest, NewProjectCreatesOpensAndStoresTheOptionalInfo)
{
    CCoApplication* application = InitializedApplication();
    IDispatch* project = nullptr;
    const std::string archive = Archive();
    // The 2 is what gets refused here: the accepted call further down passes 1 in its place with
    // the same names.
    EXPECT_EQ(CodeOf(application->NewProject(B(archive.c_str()), B("New"), B("BaseCase"), 2, VARIANT_FALSE, nullptr,
                                             nullptr, VARIANT_FALSE, &project)),
              24577);
    EXPECT_EQ(CodeOf(application->NewProject(B(archive.c_str()), B(".."), B("BaseCase"), 1, VARIANT_FALSE, nullptr,
                                             nullptr, VARIANT_TRUE, &project)),
              20485);
    // A template is asked for, but nothing was created at the path given, so the call ends with
    // 20500 before a project is opened.
    EXPECT_EQ(CodeOf(application->NewProject(B(archive.c_str()), B("New"), B("BaseCase"), 1, VARIANT_TRUE,
                                             B(m_sandbox.Path("notatemplate").c_str()), nullptr, VARIANT_FALSE,
                                             &project)),
              20500);
    // Reuses the names from the refused calls, so those must not have left a project open or a
    // scenario in the way.
    ASSERT_EQ(application->NewProject(B(archive.c_str()), B("New"), B("BaseCase"), 1, VARIANT_FALSE, nullptr,
                                      B("study 7"), VARIANT_FALSE, &project),
              S_OK);
    EXPECT_TRUE(m_shell->IsProjectOpen());
    auto* object = static_cast<CCoProject*>(project);
    EXPECT_EQ(object->GetOptionalInfo(), "study 7");

    IDispatch* second = nullptr;
    // New is still open, so a second project is refused with 20480 whatever its names. No object
    // comes back, so only the first one is released.
    EXPECT_EQ(CodeOf(application->NewProject(B(archive.c_str()), B("Other"), B("BaseCase"), 1, VARIANT_FALSE, nullptr,
                                             nullptr, VARIANT_FALSE, &second)),
              20480);
    project->Release();
    application->Release();
}
