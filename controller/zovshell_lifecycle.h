// Small helpers the controller record's project lifecycle files share. Private to the
// controller's implementation.
#pragma once

#include "imports/dialogs/zov_dlgs_version.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/write_failure.h"
#include "imports/registry/vlregistry.h"
#include "platform/cstring.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

namespace lifecycle {

inline constexpr int kProjectInfoKind = 3051;
inline constexpr int kMappedModelsKind = 3053;
inline constexpr int kUnitsKind = 3054;
inline constexpr int kPackBothArchives = 3;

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

// The box text of an object file that could not be opened or written; a write that failed adds
// why (a full disk, another program's change of the same record ...).
inline CString ObjectFileErrorText(const char* site, int status, const char* file)
{
    CString text;
    text.Format("An error occurred in processing an object file %s-%d (%s)", site, status, file ? file : "");
    if (status == OBJF_WRITE_FAILED || status == OBJF_CONFLICT)
        if (const std::string why = l_obj_write_failure(); !why.empty())
            text += ("\n" + why).c_str();
    return text;
}

// The automation code and text of a save that failed for want of room on the disk.
inline constexpr int kNoDiskSpaceError = 20497;
inline constexpr const char* kNoDiskSpaceText = "Not enough disk space.";

// Whether the object files' last failed write failed for want of room on the disk.
inline bool LastWriteFoundTheDiskFull()
{
    const int code = l_obj_write_failure_code();
    return code == ENOSPC || code == EDQUOT || code == EFBIG;
}

} // namespace lifecycle
