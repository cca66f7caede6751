// Names the controller's object-tree operations share: the open project's source in the object
// tree and the scenario's object file of item errors.
#pragma once

inline constexpr const char* kProjectSource = "PROJ";
inline constexpr const char* kErrorsFile = "Errors";
