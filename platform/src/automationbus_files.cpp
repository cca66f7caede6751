// The activation files of the bus: the service file and the interface descriptions.
#include "platform/automationbus.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

// An empty XDG_DATA_HOME counts as unset, and the folder under HOME is used instead.
std::string BusDataDir()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data)
        return PathJoin(data, "dbus-1");
    const char* home = std::getenv("HOME");
    return PathJoin(home ? home : "", ".local/share/dbus-1");
}

bool WriteBusActivation(const std::string& busName, const std::string& program, const std::string& arguments,
                        const std::vector<std::pair<std::string, std::string>>& interfaces)
{
    const std::string services = PathJoin(BusDataDir(), "services");
    const std::string descriptions = PathJoin(BusDataDir(), "interfaces");
    if (!MakeFolders(services) || !MakeFolders(descriptions))
        return false;
    // The bus reads Exec as a command line: the program is quoted so a folder with blanks works.
    std::string quoted;
    // Quotes and backslashes get a backslash so they do not end or alter the quoted text: a"b
    // becomes a\"b.
    for (char c : program) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // The arguments are appended as given, so a caller that needs quoting there must add it.
    const std::string service = "[D-BUS Service]\nName=" + busName + "\nExec=\"" + quoted + "\"" +
                                (arguments.empty() ? "" : " " + arguments) + "\n";
    bool written = WriteFileAtomically(PathJoin(services, busName + ".service"), service);
    // The write stands left of the && so that the remaining files are still written after one has
    // failed; the result is true only if all were.
    for (const auto& [name, xml] : interfaces)
        written = WriteFileAtomically(PathJoin(descriptions, name + ".xml"), IntrospectionDocument(xml)) && written;
    return written;
}

// Removes the files WriteBusActivation makes for the same names and leaves the folders in place.
bool RemoveBusActivation(const std::string& busName, const std::vector<std::string>& interfaceNames)
{
    std::vector<std::string> files = {PathJoin(BusDataDir(), "services", busName + ".service")};
    for (const std::string& name : interfaceNames)
        files.push_back(PathJoin(BusDataDir(), "interfaces", name + ".xml"));
    bool removed = true;
    for (const std::string& file : files) {
        std::error_code error;
        // A file that does not exist sets no error, so removing twice still succeeds. After a real
        // error the other files are still tried.
        std::filesystem::remove(file, error);
        removed = removed && !error;
    }
    return removed;
}

} // namespace platform
