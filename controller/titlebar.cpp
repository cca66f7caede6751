/*
 * Reads two user settings, the second under a name built from the product's, and joins them as a
 * string that can also be copied into a caller's buffer.
 */
#include "controller/titlebar.h"

#include "imports/registry/vlregistry.h"

#include <cstring>

namespace {
constexpr int kTitleSize = 256;
constexpr int kProductTitleSize = 128;
}

CString TitleBarText()
{
    char title[kTitleSize] = {};
    if (!VlRegGetUserInfo(nullptr, "Title", title, kTitleSize) || !title[0])
        std::strcpy(title, "Tarvo");
    char product[kTitleSize] = {};
    VlRegGetProductName(product, kTitleSize);
    CString valueName;
    valueName.Format("TitleBar - %s", product);
    char productTitle[kProductTitleSize] = {};
    VlRegGetUserInfo(nullptr, valueName.c_str(), productTitle, kProductTitleSize);
    // An empty product title still leaves the joining blank at the end.
    CString text;
    text.Format("%s %s", title, productTitle);
    return text;
}

int get_title_bar_text(char* buffer)
{
    if (!buffer)
        return 0;
    const CString text = TitleBarText();
    // strncpy fills the unused rest with zeros, so even a short title writes all 256 characters.
    std::strncpy(buffer, text.c_str(), kTitleSize - 1);
    buffer[kTitleSize - 1] = '\0';
    return 1;
}
