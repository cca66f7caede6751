// Stored password strings, as a received project's security record or the administration files
// bring them: the string names its own time and memory costs, so any bytes must be checked
// within the program's own costs (libFuzzer's time and memory limits catch the others), and a
// string that verifies is one the program takes as sound.
#include "imports/project_security/passwordhash.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string hash(reinterpret_cast<const char*>(data), size);
    const int sound = pwd_is_sound_hash(hash.c_str());
    if (pwd_verify_password(hash.c_str(), "password") && !sound)
        std::abort();
    return 0;
}
