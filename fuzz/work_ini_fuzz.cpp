// The work INI reader and writer. The input is an INI text, then after NUL bytes a section, a key
// and a value to set: any text parses without a crash, its text reads back the same, and an
// entry that Set accepts is read back exactly as written, before and after a round trip.
#include "imports/work_ini/inifile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The next part of the input up to a NUL byte (or its end).
std::string NextPart(std::string_view& input)
{
    const std::size_t end = std::min(input.find('\0'), input.size());
    std::string part(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string text = NextPart(input);
    const std::string section = NextPart(input);
    const std::string key = NextPart(input);
    const std::string value = NextPart(input);

    IniFile ini;
    if (!ini.Parse(text))
        return 0;
    IniFile again;
    if (!again.Parse(ini.Text()) || again.Text() != ini.Text())
        std::abort();
    if (!ini.Set(section, key, value))
        return 0;
    if (ini.Get(section, key) != value)
        std::abort();
    IniFile reread;
    if (ini.Text().size() <= IniFile::kMaxFileSize && (!reread.Parse(ini.Text()) || reread.Get(section, key) != value))
        std::abort();
    return 0;
}
