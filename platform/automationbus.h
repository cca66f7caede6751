// The bridge between dispatch objects and the D-Bus session bus. The program claims a bus name;
// a class factory at the root path makes a new object per CreateInstance; every other bus call
// on an object's path becomes GetIDsOfNames and Invoke on it. A member that raises a code answers
// the bus error "<error prefix>Code<code>" with the code's text. Objects live until their
// Release or until the connection that made them leaves the bus, and answer only that
// connection (to any other they are unknown objects); calls from another Unix user are refused.
#pragma once

#include "platform/dispatch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct AutomationBusOptions
{
    std::string busName;          // "TarvoVelmar.Application_40_0"
    std::string rootPath;         // "/TarvoVelmar/Application"
    std::string factoryInterface; // "TarvoVelmar.ClassFactory"
    std::string errorPrefix;      // "TarvoVelmar.Error."
    // A new object with one reference for a CreateInstance call.
    std::function<IDispatch*()> createInstance;
    // The bus interfaces of an object as introspection XML (<interface> elements) and the name of
    // the interface its members answer on.
    std::function<std::string(IDispatch*)> interfaceXml;
    // Whether a caller of that Unix user may use the objects; the program's own user by default.
    std::function<bool(std::uint32_t uid)> acceptCaller;
    // Called once when the connection to the bus closes (the bus ended); none by default.
    std::function<void()> busClosed;
};

// Connects to the session bus and claims the name. False, with the reason, when there is no
// session bus or the name is taken; the program then runs without automation.
bool StartAutomationBus(const AutomationBusOptions& options, std::string* reason = nullptr);
// Releases every object the bus holds and gives the name back.
void StopAutomationBus();
// Objects the bus holds for clients.
int AutomationBusObjectCount();
// The introspection XML of a file of interfaces from the resources, with the standard document
// type, as written for registration.
std::string IntrospectionDocument(const std::string& interfaces);

} // namespace platform

namespace platform {

// The bus's files for activation under $XDG_DATA_HOME/dbus-1 (default ~/.local/share/dbus-1):
// "services/<bus name>.service", whose Exec starts the program (absolute, quoted) with the
// arguments, and "interfaces/<interface>.xml" for each (name, <interface> element). Written
// atomically; false when one cannot be written.
bool WriteBusActivation(const std::string& busName, const std::string& program, const std::string& arguments,
                        const std::vector<std::pair<std::string, std::string>>& interfaces);
// Removes those files; false when one that exists cannot be removed.
bool RemoveBusActivation(const std::string& busName, const std::vector<std::string>& interfaceNames);
std::string BusDataDir();

} // namespace platform
