/*
 * Keeps one product name for the dialogs; null or empty clears it.
 */
#include "imports/project_dialog/yqwdlg.h"

namespace {
CString g_productName;
}

int InitYqwDlg32DLL(const char* productName)
{
    g_productName = productName ? productName : "";
    return g_productName.IsEmpty() ? 0 : 1;
}

const CString& YqwDlg_ProductName()
{
    return g_productName;
}
