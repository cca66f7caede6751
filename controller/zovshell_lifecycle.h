// Small helpers the controller record's project lifecycle files share. Private to the
// controller's implementation.
#pragma once

#include "imports/dialogs/zov_dlgs_version.h"
#include "imports/registry/vlregistry.h"
#include "platform/cstring.h"

#include <cctype>
#include <cstring>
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

// The product's version text ("40.0"), as the project records it; empty when unknown.
inline CString VersionText()
{
    ZovVersionInfo info{};
    if (!zov_dlgs_GetVersionInfo(&info))
        return CString();
    return CString(std::string(info.versionText, strnlen(info.versionText, sizeof info.versionText)));
}

} // namespace lifecycle
