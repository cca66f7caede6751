// What the model benchmarks share about a generated project: its components' keys and its
// opening into the object tree and the explorer trees (offscreen).
#pragma once

#include "controller/zovshell.h"
#include "controller/viewops.h"
#include "imports/project_model/projectpaths.h"
#include "platform/framewnd.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace benchtrees {

// The key of generated component number n: a pump's model and tag.
inline std::string ComponentKey(int number)
{
    std::string key = "DCP CENTRIF";
    key.resize(14, ' ');
    return key + "P-" + std::to_string(number);
}

// Opens the project's working copy into the object tree and the project and process trees,
// with a frame and controller record of its own; the seconds the opening took.
inline double OpenIntoTrees(const std::string& name)
{
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, "Main");
    auto shell = std::make_unique<ZovShell>(frame->GetSafeHwnd(), nullptr);
    shell->SetProjectName(name.c_str());
    shell->SetScenarioName("BaseCase");
    shell->SetSimulatorType("No Simulator");
    shell->CreateProjectView(frame);
    ZovShell::ViewOps::CreateProcessView(*shell, frame);
    std::filesystem::current_path(projmodel::WorkingFolder(name.c_str(), "BaseCase"));

    const auto start = std::chrono::steady_clock::now();
    shell->CreateObjectTree();
    shell->LoadProjectIntoTree();
    shell->FlushTreeChanges();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    shell.reset();
    frame->DestroyWindow();
    return seconds;
}

} // namespace benchtrees
