// The automation server on the session bus: its name, paths and interfaces, the start that
// claims the name, and the activation files that registration writes.
#pragma once

#include <functional>
#include <string>

constexpr const char* kCoServerBusName = "TarvoVelmar.Application_40_0";
constexpr const char* kCoServerRootPath = "/TarvoVelmar/Application";

// Claims the bus name and serves the class factory; false, with the reason, when there is no
// session bus or the name is taken. busClosed, when given, is called once the bus has gone.
bool CoServerStartBus(std::string* reason = nullptr, std::function<void()> busClosed = {});
void CoServerStopBus();
// Writes (removes) the service file that starts program with "-Automation" and the interface
// descriptions.
bool CoServerRegisterBus(const std::string& program);
bool CoServerUnregisterBus();
