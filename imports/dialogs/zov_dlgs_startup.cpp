/*
 * Keeps the product name given at start-up in one process-wide string, which the version record
 * later reads.
 */
#include "imports/dialogs/zov_dlgs_startup.h"

namespace {
CString g_productName;
}

int InitTracerDLL(const char* productName)
{
    g_productName = productName ? productName : "";
    return g_productName.IsEmpty() ? 0 : 1;
}

const CString& zov_dlgs_product_name()
{
    return g_productName;
}

int zov_dlgs_help_context_get_data(DWORD&, UINT&)
{
    return 1;
}
