// What the fuzz targets that run the program share: the program as the controller tests run it,
// offscreen, in a sandbox of the run's own (settings, user data and runtime folders), made once
// and removed when the fuzzer ends.
#pragma once

#include "controller/zovshell.h"
#include "imports/error_message/errmsg.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/winapp.h"
#include "resources/strings.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace fuzz {

class ProgramInSandbox
{
public:
    // The one program of the run; it stays reachable until the process ends.
    static ProgramInSandbox& Get()
    {
        static ProgramInSandbox* program = new ProgramInSandbox;
        return *program;
    }

    ZovShell& Shell() { return *m_shell; }
    static std::string Root() { return Folder(); }

    // No project, location or template mode is left from the last input.
    static void ForgetTheLastProject()
    {
        projmodel::SetCurrentLocation("");
        projmodel::SetCurrentProjectScenario("", "");
        CvlOpenMode::SetTemplateMode(0);
        ErrMsgDll_ClearLastError();
    }

private:
    ProgramInSandbox()
    {
        MakeSandbox();
        m_gui = std::make_unique<platform::GuiApplication>(m_argc, m_argv);
        if (!VlRegInitializeProduct("Plexo", 0))
            std::abort();
        resources::RegisterProgramStrings();
        m_shell = std::make_unique<ZovShell>(nullptr, nullptr);
    }

    // The sandbox's name lives in a plain array, which outlasts the functions registered with atexit.
    static char* Folder()
    {
        static char folder[4096];
        return folder;
    }

    static void MakeSandbox()
    {
        const std::string pattern = (std::filesystem::temp_directory_path() / "velmar-fuzz-program-XXXXXX").string();
        if (pattern.size() >= 4096)
            std::abort();
        std::memcpy(Folder(), pattern.c_str(), pattern.size() + 1);
        if (!::mkdtemp(Folder()))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const std::string folder = std::string(Folder()) + "/" + variable;
            std::filesystem::create_directories(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            ::setenv(variable, folder.c_str(), 1);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::filesystem::current_path(Folder());
    }

    int m_argc = 1;
    char m_name[16] = "velmar_fuzz";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<platform::GuiApplication> m_gui;
    std::unique_ptr<ZovShell> m_shell;
};

} // namespace fuzz
