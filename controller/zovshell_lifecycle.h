// Small helpers the controller record's project lifecycle files share. Private to the
// controller's implementation.
#pragma once

#include "imports/registry/vlregistry.h"
#include "platform/cstring.h"

#include <cctype>
#include <string>

namespace lifecycle {

inline constexpr int kProjectInfoKind = 3051;
inline constexpr int kMappedModelsKind = 3053;
inline constexpr int kUnitsKind = 3054;
inline constexpr int kPackBothArchives = 3;

// An install folder by name ("ProjectsDir", "ProjectArchiveDir" ...); empty when unknown.
inline CString InstallDir(const char* name)
{
    char buffer[512] = {};
    return VlRegGetInstallDir(name, buffer, sizeof buffer) ? CString(buffer) : CString();
}

inline std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline CString ProductName()
{
    char product[128] = {};
    return VlRegGetProductName(product, sizeof product) ? CString(product) : CString();
}

} // namespace lifecycle
