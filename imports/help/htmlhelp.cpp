#include "imports/help/htmlhelp.h"

#include "platform/msgbox.h"
#include "platform/process.h"

#include <cctype>
#include <string>

namespace {

constexpr const char* kFileAddressStart = "file://";
constexpr char kTopicMark = '#';
constexpr int kHexBase = 16;

CString g_helpFile;

// The file a help address names ("file:///<file>#<topic>", the file percent-encoded); another
// kind of address as it is.
std::string PageFileOf(const std::string& address)
{
    if (address.rfind(kFileAddressStart, 0) != 0)
        return address;
    const std::size_t start = std::string(kFileAddressStart).size();
    const std::string encoded = address.substr(start, address.find(kTopicMark) - start);
    std::string file;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const std::string hex = encoded.substr(i + 1, 2);
        if (encoded[i] == '%' && hex.size() == 2 && std::isxdigit(static_cast<unsigned char>(hex[0])) &&
            std::isxdigit(static_cast<unsigned char>(hex[1]))) {
            file += static_cast<char>(std::stoi(hex, nullptr, kHexBase));
            i += 2;
        } else {
            file += encoded[i];
        }
    }
    return file;
}

// Bytes a file URL's path carries as they are (ASCII letters and digits, '/', '-', '.', '_', '~').
bool IsPlainUrlByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
}

void ReportPageNotShown(const std::string& page)
{
    CString text;
    text.Format("The help page \"%s\" could not be shown: no program on this computer opened it.", page.c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

} // namespace

int InitHTMLHelp(const char* helpFile)
{
    g_helpFile = helpFile ? helpFile : "";
    return g_helpFile.IsEmpty() ? 0 : 1;
}

const CString& HTMLHelpFile()
{
    return g_helpFile;
}

int DisplayHTMLHelp(const char* address)
{
    if (!address || !*address)
        return 0;
    const std::string page = PageFileOf(address);
    return platform::OpenWithDesktopReportingFailure(address, [page] { ReportPageNotShown(page); }) ? 1 : 0;
}

CString HTMLHelpAddress(const char* file, const char* topic)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    constexpr int kNibbleBits = 4;
    constexpr unsigned char kLowNibble = 0x0F;
    const std::string path = file ? file : "";
    std::string address = kFileAddressStart;
    if (path.empty() || path.front() != '/')
        address += '/';
    for (const unsigned char c : path) {
        if (IsPlainUrlByte(c)) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> kNibbleBits];
            address += kHex[c & kLowNibble];
        }
    }
    return CString(address + kTopicMark + (topic ? topic : ""));
}

void CloseHTMLHelp()
{
    g_helpFile.Empty();
}
