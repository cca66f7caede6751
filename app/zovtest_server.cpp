// Registration of the automation server from the command line, and the start by another
// program. The server's registration is a record under the class-registration root naming its
// class id; the automation interface itself comes with the automation server.
#include "app/zovtest.h"

#include "imports/registry/vlregistry.h"
#include "platform/registry.h"

namespace {

constexpr const char* kProgId = "TarvoVelmar.Application.40.0";
constexpr const char* kClassId = "{09B65999-B059-47DB-AB1D-F8EAC88BEDC6}";

void ShowResult(BOOL quiet, const char* text)
{
    if (!quiet)
        AfxMessageBox(text, MB_OK);
}

bool WriteRegistration()
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, (CString(kProgId) + "\\CLSID").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                       &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kClassId),
                                      static_cast<DWORD>(CString(kClassId).GetLength() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool RemoveRegistration()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, kProgId, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return RegDeleteTree(HKEY_CLASSES_ROOT, kProgId) == ERROR_SUCCESS;
}

} // namespace

void CZovtestApp::ShowUsage()
{
    AfxMessageBox("Flags:\n-REGSERVER\tregister COM Server\n-UNREGSERVER\tunregister COM Server\n-Q\t\tquiet", MB_OK);
}

void CZovtestApp::RegisterServer(BOOL quiet)
{
    ShowResult(quiet, WriteRegistration() ? "Registration succeeded." : "Failed to register type library.");
}

void CZovtestApp::UnregisterServer(BOOL quiet)
{
    ShowResult(quiet, RemoveRegistration() ? "Unregistration succeeded." : "Failed to unregister type library.");
}

int CZovtestApp::StartAutomation()
{
    if (!VlRegCopyRegistry(kVelmarProductKey, 1, 0, 0)) {
        AfxMessageBox("Error in setting up user registry.", MB_OK);
        return 0;
    }
    // Automation clients reach the program once the automation server exists; until then a
    // program started for one has nothing to serve and ends.
    return 1;
}
