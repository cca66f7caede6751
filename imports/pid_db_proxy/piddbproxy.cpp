// Creation of the P&ID database proxy server, which this system does not install.
#include "imports/pid_db_proxy/piddbproxy.h"

#include <cstdio>

namespace {

// The code a creation by class id answers for a class nobody registered.
constexpr HRESULT kClassNotRegistered = static_cast<HRESULT>(0x80040154u);

PidDbProxyFactory& Factory()
{
    static PidDbProxyFactory factory;
    return factory;
}

CString& LastFailure()
{
    static CString failure;
    return failure;
}

} // namespace

HRESULT CreatePidDbProxy(std::unique_ptr<IPidDbProxy>& proxy)
{
    if (Factory())
        proxy = Factory()();
    if (proxy) {
        LastFailure().Empty();
        return S_OK;
    }
    LastFailure() = "no P&ID database proxy server is installed";
    std::fprintf(stderr, "P&ID database: %s; the database stays closed.\n", LastFailure().c_str());
    return kClassNotRegistered;
}

void SetPidDbProxyFactory(PidDbProxyFactory factory)
{
    Factory() = std::move(factory);
}

const CString& PidDbProxyLastFailure()
{
    return LastFailure();
}
