// The project object: its checks against the open project, the optional information, the
// Blocks argument's accepted shapes, and Evaluate writing the results document and the client's
// transformation only where a project's results may go.
#include "tests/automation/coserver_fixture.h"

#include "imports/object_file/object_file.h"
#include "tests/platform/fault_injection.h"

#include <cerrno>
#include <cstring>

namespace {

// Reduces the results document to the project name and the number of areas. The XML declaration is
// left out so the output can be compared as one exact text, for example <Names Project="Plant"
// Areas="1"/>.
constexpr const char* kNames =
    R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"><xsl:output omit-xml-declaration="yes"/>)x"
    R"x(<xsl:template match="/"><Names Project="{/ProjectScenario/@ProjectName}" Areas="{count(//Area)}"/></xsl:template></xsl:stylesheet>)x";

// Holds the application object for the whole test, because a test works with the project while the
// application stays alive. The project itself belongs to the test, which releases it.
class CoProjectTest : public CoServerTest
{
protected:
    // The open project "Plant" and its object.
    CCoProject* OpenPlant()
    {
        // Stores Plant with one area, which its evaluation needs in order to succeed.
        StoreWithMainArea("Plant");
        m_application = InitializedApplication();
        IDispatch* project = nullptr;
        // An ASSERT cannot be used in a function that returns a value, so a failed open is
        // recorded and a null project is returned.
        EXPECT_EQ(m_application->OpenProject(B(Archive().c_str()), B("Plant"), B("BaseCase"), &project), S_OK);
        return static_cast<CCoProject*>(project);
    }
    void TearDown() override
    {
        // Null when a test failed before creating it. It is released before the base teardown,
        // which resets the server state the release still counts against.
        if (m_application)
            m_application->Release();
        CoServerTest::TearDown();
    }
    // The project file in the working copy, not the one stored in the archive.
    std::string ProjFile() { return platform::PathJoin(Working("Plant"), "proj.tjq"); }

    CCoApplication* m_application = nullptr;
};

// The caller owns the array and clears the value.
VARIANT StringArray(const std::vector<const char*>& texts)
{
    VARIANT value;
    std::vector<CString> list(texts.begin(), texts.end());
    VariantFromStrings(list, &value);
    return value;
}

} // namespace

TEST_F(CoProjectTest, AfterCloseTheObjectAnswersClosedAndCloseStaysTrue)
{
    CCoProject* project = OpenPlant();
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The null out pointer is refused before anything is closed, so the next call still finds the
    // project open.
    EXPECT_EQ(CodeOf(project->Close(nullptr)), 20485);
    ASSERT_EQ(project->Close(&ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_FALSE(m_shell->IsProjectOpen());
    const HRESULT saved = project->Save(&ok);
    // 20489 is 0x5009, which added to 0x80040200 gives 0x80045209.
    EXPECT_EQ(static_cast<std::uint32_t>(saved), 0x80045209u);
    EXPECT_EQ(CodeOf(saved), 20489);
    // The result path lies outside the archive, which an open project refuses with 20485. Here the
    // closed state is answered first, so neither path comes into play.
    BSTR xslt = B("/x.xsl"), result = B("/x.txt");
    EXPECT_EQ(CodeOf(project->Evaluate(xslt, result, &ok)), 20489);
    // Reset so that the second Close has to write the true value itself.
    ok = VARIANT_FALSE;
    EXPECT_EQ(project->Close(&ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    BSTR name = nullptr;
    // The names still answer after closing, since the object keeps them apart from the open
    // project.
    EXPECT_EQ(project->get_Project(&name), S_OK);
    EXPECT_EQ(BstrToUtf8(name), "Plant");
    SysFreeString(name);
    BSTR info = nullptr;
    EXPECT_EQ(project->get_OptionalInfo(&info), S_OK);
    // On a closed project the property gives this marker and succeeds, while an open project with
    // no stored text reads as empty.
    EXPECT_EQ(BstrToUtf8(info), "__empty");
    SysFreeString(info);
    EXPECT_EQ(project->InterfaceSupportsErrorInfo(IID{"IProject"}), S_FALSE);
    EXPECT_EQ(project->InterfaceSupportsErrorInfo(IID{"IProject2"}), S_OK);
    project->Release();
}

// A save that finds the disk full answers that there is not enough disk space, naming the file
// and why, instead of that the project is locked; with room again the next save succeeds.
TEST_F(CoProjectTest, ASaveOnAFullDiskAnswersNotEnoughDiskSpace)
{
    constexpr rlim_t kRoomLeft = 16;   // bytes any file may still grow to
    CCoProject* project = OpenPlant();
    // Gives the save something new to write, so that it runs into the limit.
    m_shell->SetProjectInfoValue("Brief Project Description", "stored once there was room");
    VARIANT_BOOL ok = VARIANT_FALSE;
    HRESULT saved = S_OK;
    {
        // The limit holds only inside this block. It has to be gone before the second save, which
        // is expected to succeed.
        const FileSizeLimit full(kRoomLeft);
        saved = project->Save(&ok);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(saved), 0x80045211u);
    CErrorInfo info;
    // Read directly instead of through CodeOf, which wants the description to equal the table's
    // text. Here the table's text comes first and the details follow it.
    ASSERT_TRUE(GetErrorInfo(info));
    EXPECT_EQ(info.description.Find(CoServerErrorText(kCoNoDiskSpace)), 0) << info.description.c_str();
    // The full disk is played by a limit on file size, so the system's reason is EFBIG.
    EXPECT_NE(info.description.Find(std::strerror(EFBIG)), -1) << info.description.c_str();
    EXPECT_EQ(project->Save(&ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    project->Release();
}

TEST_F(CoProjectTest, ReadingTheOptionalInfoWritesNothing)
{
    CCoProject* project = OpenPlant();
    // The fallback differs from the one used in the later read, so a file missing both times fails
    // the comparison instead of passing as unchanged.
    const std::string before = platform::ReadWholeFile(ProjFile()).value_or("<missing>");
    // Catches a rewrite with identical bytes, which comparing the content alone would miss.
    const auto stamp = std::filesystem::last_write_time(ProjFile());
    EXPECT_EQ(project->GetOptionalInfo(), "") << "a missing slot reads empty";
    EXPECT_EQ(platform::ReadWholeFile(ProjFile()).value_or(""), before);
    EXPECT_EQ(std::filesystem::last_write_time(ProjFile()), stamp);

    project->SetOptionalInfo("batch 12");
    // Created directly with the same names, so it cannot answer from anything the first object
    // remembers.
    CCoProject* fresh = CCoProject::Create(Archive().c_str(), "Plant", "BaseCase", m_shell.get());
    EXPECT_EQ(fresh->GetOptionalInfo(), "batch 12") << "a fresh object reads the stored value";
    fresh->Release();
    project->Release();
}

TEST_F(CoProjectTest, BlocksMustBeAnArrayOfStringsOrAReferenceToOne)
{
    CCoProject* project = OpenPlant();
    VARIANT_BOOL ok = VARIANT_FALSE;
    VARIANT strings = StringArray({"FEED", "B2"});
    // The by-reference form needs the address of an array pointer, so the pointer gets its own
    // variable. The array still belongs to strings, which is why byReference is never cleared.
    SAFEARRAY* referenced = strings.parray;
    VARIANT byReference;
    byReference.vt = VT_BYREF | VT_ARRAY | VT_BSTR;
    byReference.pparray = &referenced;
    VARIANT variants;
    variants.vt = VT_ARRAY | VT_VARIANT;
    // Refused for its element type, so the content of the single element does not matter.
    variants.parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    VARIANT one;
    one.vt = VT_BSTR;
    one.bstrVal = SysAllocStringUtf8("FEED");
    // The simulator file does not exist, so no case succeeds. 24578 means the blocks were refused
    // for their shape, while 8192 means they were accepted and the call failed later.
    const struct
    {
        const char* label;
        VARIANT* blocks;
        int code;
    } cases[] = {{"array of strings", &strings, 8192},
                 {"reference to an array of strings", &byReference, 8192},
                 {"array of variants", &variants, 24578},
                 {"one string", &one, 24578}};
    for (const auto& c : cases) {
        EXPECT_EQ(CodeOf(project->LoadSimulatorData(B("/nowhere/case.xml"), *c.blocks, nullptr, &ok)), c.code) << c.label;
        if (c.code != 24578) {
            // The accepted names stay with the object even though loading failed.
            EXPECT_EQ(project->Blocks(), (std::vector<CString>{"FEED", "B2"})) << c.label;
        }
    }
    VariantClear(&strings);
    VariantClear(&variants);
    VariantClear(&one);
    project->Release();
}

TEST_F(CoProjectTest, EvaluateWritesTheDocumentAndTheClientsTransformation)
{
    CCoProject* project = OpenPlant();
    const std::string results = platform::PathJoin(Archive(), "plant-names.txt");
    const std::string xslt = m_sandbox.Path("names.xsl");
    ASSERT_TRUE(platform::WriteFileAtomically(xslt, kNames));
    VARIANT_BOOL ok = VARIANT_FALSE;

    // The link leads from the archive back to the sandbox, so link/outside.txt looks like an
    // archive path but names this very file.
    const std::string outside = m_sandbox.Path("outside.txt");
    std::filesystem::create_symlink(m_sandbox.Path(""), platform::PathJoin(Archive(), "link"));
    // The files the program keeps in the archive and projects folders, and anything in a
    // project's own folders, are the program's.
    const std::string index = platform::PathJoin(Archive(), "Projects.obi");
    // Read before the refused calls, since several of them name the index, once in another letter
    // case.
    const std::string indexBefore = platform::ReadWholeFile(index).value_or("<missing>");
    const std::string projects = projmodel::ProjectsDir();
    // The refusals cover relative and empty paths, ways out of the archive by a parent step or a
    // link, the program's own index, lock, cache and temporary names, files inside the project's
    // stored or working folder, and a folder without a file name.
    const std::vector<std::string> refused = {"relative.txt", platform::PathJoin(Archive(), "../outside.txt"),
                                              outside, platform::PathJoin(Archive(), "link/outside.txt"),
                                              platform::PathJoin(StoredFolder("Plant"), "proj.tjq"), "",
                                              index, platform::PathJoin(Archive(), "projects.OBI"),
                                              platform::PathJoin(Archive(), "Project.lck"),
                                              platform::PathJoin(Archive(), "Projects.obi.tmpAb12Cd"),
                                              platform::PathJoin(Archive(), ".vllock.x"),
                                              platform::PathJoin(projects, "SESSION.LCK"),
                                              platform::PathJoin(Working("Plant"), "_$vlcache.inf"),
                                              platform::PathJoin(Working("Plant"), "notes.xml"),
                                              platform::PathJoin(StoredFolder("Plant"), "notes.xml"),
                                              platform::PathJoin(Archive(), "Plant", "notes.xml"),
                                              Archive() + "/"};
    for (const std::string& path : refused) {
        EXPECT_EQ(CodeOf(project->Evaluate(B(xslt.c_str()), B(path.c_str()), &ok)), 20485) << path;
        // Checked after each path, so a write that escaped the archive is noticed at the call that
        // made it.
        EXPECT_FALSE(platform::FileExists(outside));
    }
    EXPECT_EQ(platform::ReadWholeFile(index).value_or("<missing>"), indexBefore) << "the archive's index is untouched";
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(Working("Plant"), "notes.xml")));
    const std::string document = platform::PathJoin(Working("Plant"), "TarvoVelmar.xml");
    EXPECT_FALSE(platform::FileExists(document)) << "a refused call evaluates nothing";

    // The same stylesheet with an allowed path, so the refusals above were due to the paths alone.
    ASSERT_EQ(project->Evaluate(B(xslt.c_str()), B(results.c_str()), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    ASSERT_TRUE(platform::FileExists(document));
    EXPECT_EQ(platform::ReadWholeFile(results).value_or(""), "<Names Project=\"Plant\" Areas=\"1\"/>\n");
    // A file directly in the projects folder is allowed, although SESSION.LCK there and files in
    // Plant's working folder were refused.
    const std::string inProjects = platform::PathJoin(projects, "plant-names.xml");
    ASSERT_EQ(project->Evaluate(B(xslt.c_str()), B(inProjects.c_str()), &ok), S_OK) << "the projects folder takes results too";
    EXPECT_TRUE(platform::FileExists(inProjects));

    // The result path is a good one here, so 20488 stands for the missing stylesheet.
    EXPECT_EQ(CodeOf(project->Evaluate(B(m_sandbox.Path("missing.xsl").c_str()), B(results.c_str()), &ok)), 20488);
    // Removed because the successful calls above wrote it; only then does its absence below show
    // that the last call made none.
    std::filesystem::remove(document);
    EXPECT_EQ(project->Evaluate(nullptr, B(results.c_str()), &ok), S_OK);
    EXPECT_FALSE(platform::FileExists(document)) << "without both names only the evaluation runs";
    project->Release();
}

TEST_F(CoProjectTest, AFailedEvaluationRaises16384AfterTheDocumentStepsRan)
{
    // The template scenario has no areas, so its evaluation fails.
    Store("Plant");
    m_application = InitializedApplication();
    IDispatch* opened = nullptr;
    // Opened by hand because OpenPlant would store the scenario with an area and the evaluation
    // would succeed.
    ASSERT_EQ(m_application->OpenProject(B(Archive().c_str()), B("Plant"), B("BaseCase"), &opened), S_OK);
    auto* project = static_cast<CCoProject*>(opened);
    const std::string results = platform::PathJoin(Archive(), "plant-names.txt");
    const std::string xslt = m_sandbox.Path("names.xsl");
    ASSERT_TRUE(platform::WriteFileAtomically(xslt, kNames));

    VARIANT_BOOL ok = VARIANT_TRUE;
    const HRESULT answer = project->Evaluate(B(xslt.c_str()), B(results.c_str()), &ok);
    // 16384 is 0x4000, so the expected HRESULT is 0x80044200.
    EXPECT_EQ(static_cast<std::uint32_t>(answer), 0x80040200u + kCoEvaluationFailed);
    CErrorInfo info;
    // CodeOf would not fit, as the description is the run's own reason and not the table's text
    // for the code.
    ASSERT_TRUE(GetErrorInfo(info));
    EXPECT_EQ(info.description, "Evaluation: failed. Fatal: the project Plant has no areas") << "the run's reason";
    // The count of 0 comes from the document of this failed run, so the document was written and
    // transformed before the error was raised.
    EXPECT_EQ(platform::ReadWholeFile(results).value_or(""), "<Names Project=\"Plant\" Areas=\"0\"/>\n")
        << "the transformation still ran";
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working("Plant"), "TarvoVelmar.xml")));
    project->Release();
}
