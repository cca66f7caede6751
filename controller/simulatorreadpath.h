// Which read a simulator report takes, by its simulator type code and the extension of its path.
// Private to the controller's implementation.
#pragma once

#include <string_view>

namespace simreadpath {

enum class ReadPath
{
    None,             // no report to read
    CopyData,         // the simulator's own process file copied (wasc_copy_data)
    SimulationCase,   // the case reader (CvlSimulationCase::Read)
    TarvoProject,     // the project loader (wasc_load_tarvo_sim_proj)
    ReportLoader,     // the report check, then the report loader (wasc_load_data)
};

inline constexpr int kTarvoPlusCode = 1;
inline constexpr int kQuentaCode = 4;
inline constexpr int kProSimCode = 5;
inline constexpr int kChemcalcCode = 6;

// The first read that applies; extensions are compared without regard to case, and a path that
// is empty or begins with a line break has no read at all.
ReadPath ChooseReadPath(int code, std::string_view path);

} // namespace simreadpath
