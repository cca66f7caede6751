/*
 * Fills the fixed-size version record, taking the edition from the product name set at start-up,
 * so InitTracerDLL has to run first for that text to appear.
 */
#include "imports/dialogs/zov_dlgs_version.h"

#include "imports/dialogs/zov_dlgs_startup.h"

#include <cstring>

namespace {

void CopyText(char* target, std::size_t size, const char* text)
{
    // strncpy writes no terminator when the text fills the space, hence the explicit one.
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

} // namespace

int zov_dlgs_GetVersionInfo(ZovVersionInfo* info)
{
    if (!info)
        return 0;
    std::memset(info, 0, sizeof *info);
    // The edition is the product the dialogs were started for; empty before that.
    const CString& product = zov_dlgs_product_name();
    // " Edition" takes 8 of the 19 usable characters, so a product name over 11 is cut into.
    CopyText(info->editionText, sizeof info->editionText,
             product.IsEmpty() ? "" : (product + " Edition").c_str());
    CopyText(info->releaseText, sizeof info->releaseText, "Release 40.0 2024");
    CopyText(info->versionText, sizeof info->versionText, "40.0");
    return 1;
}
