// A simulator project stored for the scripted user: the metric template stored as "Sim", bound
// to a simulator report, with a map file of no mappings made by hand. It has no process file
// yet, so its first opening reads the report.
#pragma once

#include "tests/e2e/program_run.h"

#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace e2e {

inline void StoreSimulatorProject(const ProgramRun& run, const std::filesystem::path& report)
{
    namespace fs = std::filesystem;
    const fs::path folder = run.ArchiveFolder() / "Sim" / "BaseCase";
    fs::create_directories(folder);
    fs::copy(fs::path(VELMAR_DATA_DIR) / "template_projects" / "US_Metric" / "BaseCase", folder,
             fs::copy_options::recursive);
    std::string info = ReadFile(folder / "projinfo.tjq");
    const std::string plain = "S\tc\tInput File Format\tNo Simulator\n";
    ASSERT_NE(info.find(plain), std::string::npos);
    info.replace(info.find(plain), plain.size(),
                 "S\tc\tInput File Format\tTarvo Plus\nS\tc\tInput File\t" + report.string() + "\n");
    const std::string end = "end\t1\t8\n";
    ASSERT_EQ(info.substr(info.size() - end.size()), end);
    info.replace(info.size() - end.size(), end.size(), "end\t1\t9\n");
    std::ofstream(folder / "projinfo.tjq", std::ios::binary) << info;
    std::ofstream(folder / "map.tjq", std::ios::binary) << "tjq-object-file 1\nR\tMapped Models (Source-VELMAR)\nend\t1\t0\n";
}

} // namespace e2e
