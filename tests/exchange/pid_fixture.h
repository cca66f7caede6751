// A project folder with a P&ID database for the exchange tests: the template or the sample,
// connected over the shared connection or through the tests' own proxy server.
#pragma once

#include "exchange/piddatabase.h"
#include "tests/exchange/fake_pid_proxy.h"
#include "tests/unique_temp_folder.h"
#include "tools/make_pid_template/pidgenerator.h"

#include <gtest/gtest.h>

enum class PidRoad { Ado, Proxy };

inline const char* RoadName(PidRoad road)
{
    return road == PidRoad::Ado ? "Ado" : "Proxy";
}

// Installs a proxy factory while it lives; the proxy it makes is kept for the test to look at.
class FakeProxyInstalled
{
public:
    FakeProxyInstalled()
    {
        SetPidDbProxyFactory([this] {
            auto proxy = std::make_unique<FakePidProxy>();
            made = proxy.get();
            return proxy;
        });
    }
    ~FakeProxyInstalled() { SetPidDbProxyFactory({}); }
    FakeProxyInstalled(const FakeProxyInstalled&) = delete;
    FakeProxyInstalled& operator=(const FakeProxyInstalled&) = delete;

    FakePidProxy* made = nullptr;
};

// Leaves no connection, proxy or mode behind for the next test.
inline void ResetPidDatabase()
{
    DeletePidDatabase();
    DbProxyRelease();
    PidDatabaseMode = kPidModeNone;
}

// Connects over the road asked for: the proxy road by making the shared connection unable to
// open (a connection string to no file) before the proxy gets the real one.
inline int ConnectOver(PidRoad road, const std::string& path)
{
    ResetPidDatabase();
    if (road == PidRoad::Ado)
        return ConnectPidDatabase(CString(path));
    PidDatabase = std::make_unique<CADODatabase>();
    PidDatabase->SetConnectionString(PidConnectionString(CString(path + ".missing")));
    PidDatabaseMode = kPidModeNone;
    if (!PidDatabase->Open())
        DbProxyOpen(PidConnectionString(CString(path)));
    return PidDatabaseMode;
}
