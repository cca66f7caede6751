// The registry settings service of the product libraries: per-user settings under the product's
// key, install settings and folders under the install key, and product sessions.
//
// Conventions every entry point keeps: a "Get" answers nonzero when the value was read and
// leaves the caller's buffer or number untouched otherwise; a missing value is never an error.
// Text buffers take `size` bytes including the closing NUL; a text that does not fit is not
// read. A null or empty subkey names the product key itself.
#pragma once

#include "platform/cstring.h"
#include "platform/registry.h"
#include "platform/wintypes.h"

// The per-user product key, opened by the start-up and copied from the defaults when missing.
inline constexpr const char* kVelmarProductKey = "SOFTWARE\\TarvoTech\\Tarvo Velmar Products\\40.0";

// Creates the per-user settings from the installed defaults when the product key is missing.
// Nonzero when the key is there afterwards.
int VlInitializeHKCU();

// Starts the service for a product code ("Plexo", "Zov", "TQN", "RXT", "Tessary", any case);
// 0 for an unknown or empty code. `flags` is not used.
int VlRegInitializeProduct(LPCTSTR productCode, int flags);
void VlRegTerminateProduct();
// The product code the service was started with; 0 when none.
int VlRegGetProductName(LPTSTR buffer, int size);
// The product version text ("40.0").
int VlRegGetCurrentVersionNumber(LPTSTR buffer, int size);

// The install folder of the given name ("ProjectsDir", "SourceDir" ...), without a trailing
// separator. A folder of the user's own data is created on first use.
int VlRegGetInstallDir(LPCTSTR folderName, LPTSTR buffer, int size);
// Makes a folder the user's default project archive folder ("ProjectArchiveDir"); `flags` is
// not used.
int VlRegSetDefaultArchiveDir(LPCTSTR folder, int flags);
// The folder of the cost-mapping interface ("CostMapperDir"); 0 when that product is not installed.
int VlRegCostMapperPath(LPTSTR buffer, int size);

// Install-level texts such as "On" and "Off".
int VlRegGetInstallSetting(LPCTSTR name, LPTSTR buffer, int size);
int VlRegSetInstallSetting(LPCTSTR name, LPCTSTR text);
// Nonzero when the install setting "Quantity Based Risk Analysis" reads "On".
int VLRegIsQtyBased();

// Per-user texts and numbers under the product's per-user key.
int VlRegGetUserInfo(LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size);
int VlRegSetUserInfo(LPCTSTR subkey, LPCTSTR value, LPCTSTR text);
int VlRegGetUserInfoDW(LPCTSTR subkey, LPCTSTR value, DWORD* number);
int VlRegSetUserInfoDW(LPCTSTR subkey, LPCTSTR value, DWORD number);

// The same under a root: HKEY_CURRENT_USER (the per-user product key) or HKEY_LOCAL_MACHINE
// (the install key, falling back to the installed defaults).
int VlRegGetInfo(HKEY root, LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size);
int VlRegGetInfoDW(HKEY root, LPCTSTR subkey, LPCTSTR value, DWORD* number);
int VlRegGetProductInfo(HKEY root, LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size);
int VlRegSetProductInfo(HKEY root, LPCTSTR subkey, LPCTSTR value, LPCTSTR text);
int VlRegGetProductInfoNumeric(HKEY root, LPCTSTR subkey, LPCTSTR value, DWORD* number);
int VlRegSetProductInfoNumeric(HKEY root, LPCTSTR subkey, LPCTSTR value, DWORD number);
// A text of a subkey of the product: the user's value, else the install value. `flags` is not used.
int VlRegGetVelmarSubValue(LPCTSTR subkey, LPCTSTR value, LPTSTR buffer, int size, int flags);

// Copies the installed defaults of `key` into the user's hive when the user has no such key.
// The three flags are not used. Nonzero when the key is there afterwards.
int VlRegCopyRegistry(LPCTSTR key, int flag1, int flag2, int flag3);
// Forgets every value held in memory, so the next read sees what another program wrote.
void VlRegClearAllCaches();

// Reads values of one key under a root, in the manner of the product libraries.
class CvlRegistry
{
public:
    CvlRegistry() = default;
    ~CvlRegistry();
    CvlRegistry(const CvlRegistry&) = delete;
    CvlRegistry& operator=(const CvlRegistry&) = delete;

    // Chooses the root (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE).
    BOOL Connect(HKEY root = HKEY_CLASSES_ROOT);
    // Opens a key below the root for reading.
    BOOL Open(LPCTSTR key);
    // Reads a text value of the open key; an empty or null name is the key's default value.
    BOOL GetValue(LPCTSTR name, CString& text);
    void Close();

private:
    HKEY m_root = nullptr;
    HKEY m_key = nullptr;
};
