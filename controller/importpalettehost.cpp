/*
 * Answers the import palettes from a ZovShell, mostly by forwarding a call and turning its result
 * into a bool or std::string. The longer path is the password question: a scenario without a
 * packed archive is asked about in its stored folder, while a packed one is copied to a scratch
 * folder and unpacked there first. The drop functions are not overridden, so the refusals of the
 * base class apply.
 */
#include "controller/importpalettehost.h"

#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/zovlib.h"
#include "imports/utility/utility.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "project/projectsecurity.h"

#include <cstdlib>

namespace {

class ShellImportPaletteHost : public ImportPaletteHost
{
public:
    // The shell is borrowed, not owned, and must outlive this host.
    explicit ShellImportPaletteHost(ZovShell& shell) : m_shell(shell) {}

    bool IsProjectOpen() const override { return m_shell.IsProjectOpen() != 0; }
    std::string OpenProjectName() const override { return m_shell.GetProjectName().str(); }
    std::string OpenScenarioName() const override { return m_shell.GetScenarioName().str(); }
    int UserInstance() const override { return static_cast<int>(m_shell.GetUserInstance()); }
    bool HasProjectArchive(const char* archive, const char* project, const char* scenario) override
    {
        return m_shell.HasProjectArchive(archive, project, scenario) != 0;
    }
    bool UnpackProjectArchives(const char* folder, const char* archive, const char* scenario) override
    {
        return m_shell.UnpackProjectArchives(folder, archive, scenario) != 0;
    }

    bool AskStoredPassword(const char* archive, const char* project, const char* scenario) override
    {
        // The two null pointers are the only difference from the named variant, which passes the
        // project and scenario there; the check itself is shared.
        return AskStoredPasswordWith(archive, project, scenario, nullptr, nullptr);
    }
    bool AskStoredPasswordNamed(const char* archive, const char* project, const char* scenario) override
    {
        return AskStoredPasswordWith(archive, project, scenario, project, scenario);
    }
    void OpenScenario(const char* archive, const char* project, const char* scenario, bool templateMode) override
    {
        // OpenProject receives only the project name, so location, scenario and template mode have
        // to be set before it. A false templateMode leaves the mode as it was.
        CvlZOVLib::SetCurrentProjectLocation(archive);
        m_shell.SetScenarioName(scenario);
        if (templateMode)
            CvlOpenMode::SetTemplateMode(1);
        m_shell.OpenProject(project);
    }
    bool CloseOpenProject() override
    {
        // Without a main window frame nothing is closed and the answer is false.
        ZovMainWindow* frame = ZovMainWindow::FromHandle(m_shell.GetMainWindow());
        return frame && frame->CloseProject() != 0;
    }
    bool HasUnsavedChanges() const override { return m_shell.HasUnsavedChanges(); }
    bool CloseProjectForOpen(bool save) override
    {
        m_shell.CloseProject(save ? 1 : 0);
        // Success is read from the shell's state afterwards, so a project that stayed open answers
        // false.
        return m_shell.IsProjectOpen() == 0;
    }
    void EditArchiveProperties(const char* folder) override
    {
        m_shell.EditBasisItem(folder, nullptr, kImportPalettePropertiesKey);
    }

private:
    bool AskStoredPasswordWith(const char* archive, const char* project, const char* scenario, const char* first,
                               const char* second);

    static constexpr const char* kImportPalettePropertiesKey = "vl_PROJECT_PROPERTIES";
    ZovShell& m_shell;
};

// Passed to the prompt on both paths, so packed and unpacked scenarios get the same number.
constexpr int kImportPasswordTries = 5;

// A private folder of the system's temporary folder, deleted with everything in it at the end.
class ImportPaletteScratch
{
public:
    ImportPaletteScratch()
    {
        // mkdtemp needs the name to end in six X and overwrites them in place, hence the
        // changeable string and data().
        std::string pattern = platform::PathJoin(platform::TempFolder(), "velmar-import-XXXXXX");
        // On failure the path stays empty, which is how the user of the class learns that there is
        // no folder.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ImportPaletteScratch()
    {
        // An empty path means no folder was made, and the tree deletion must not run on it.
        if (!m_path.empty())
            dir_delete_tree(m_path.c_str());
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    ImportPaletteScratch(const ImportPaletteScratch&) = delete;
    ImportPaletteScratch& operator=(const ImportPaletteScratch&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

bool ShellImportPaletteHost::AskStoredPasswordWith(const char* archive, const char* project, const char* scenario,
                                                   const char* first, const char* second)
{
    // Null parts count as empty here, because a std::string cannot be made from a null pointer.
    const std::string stored = platform::PathJoin(archive ? archive : "", project ? project : "", scenario ? scenario : "");
    if (!m_shell.HasProjectArchive(archive, project, scenario))
        return admin_prompt_project_password(stored.c_str(), "projinfo", first, second, kImportPasswordTries) != 0;
    // A packed scenario is read in a scratch folder: the projects folder is touched only once the
    // password was given.
    const ImportPaletteScratch scratch;
    // Without a scratch folder the password cannot be asked, so the answer is the same as for a
    // password not given.
    if (scratch.Path().empty())
        return false;
    // Both kinds of packed file are copied whatever the mode, and before the unpacking, which
    // works inside the scratch folder. The stored files are only read.
    for (const std::string& name : platform::ListFolder(stored, "*.vzp"))
        CopyFile(platform::PathJoin(stored, name).c_str(), platform::PathJoin(scratch.Path(), name).c_str(), FALSE);
    for (const std::string& name : platform::ListFolder(stored, "*.vzt"))
        CopyFile(platform::PathJoin(stored, name).c_str(), platform::PathJoin(scratch.Path(), name).c_str(), FALSE);
    m_shell.UnpackProjectArchives(scratch.Path().c_str(), archive, scenario);
    // The prompt reads "projinfo" from the scratch folder, so it has to finish while scratch still
    // exists; the folder is deleted after the result is computed, on return.
    return admin_prompt_project_password(scratch.Path().c_str(), "projinfo", first, second, kImportPasswordTries) != 0;
}

} // namespace

// The caller owns the host and sees it only through the interface, as the class is local to the
// unnamed namespace.
std::unique_ptr<ImportPaletteHost> MakeImportPaletteHost(ZovShell& shell)
{
    return std::make_unique<ShellImportPaletteHost>(shell);
}
