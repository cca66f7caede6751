#include "automation/coserver.h"

#include "imports/registry/vlregistry.h"

namespace {

int g_attached = 0;
// The automation product code: empty until an instance announces itself.
CString g_productCode;

} // namespace

void CoServerAttachApp(int interactive)
{
    g_attached = interactive;
    char productCode[256] = {};
    VlRegGetProductName(productCode, sizeof productCode);
    g_productCode = productCode;
}

int CoServerIsAttached()
{
    return g_attached;
}

const CString& CoServerProductCode()
{
    return g_productCode;
}
