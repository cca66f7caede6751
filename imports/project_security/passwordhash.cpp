#include "imports/project_security/passwordhash.h"

#include <sodium.h>

#include <cstring>

namespace {

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::string pwd_hash_password(const char* text)
{
    if (!SodiumReady() || !text)
        return {};
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, text, std::strlen(text), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return hash;
}

int pwd_verify_password(const char* hash, const char* text)
{
    if (!SodiumReady() || !hash || !text || std::strlen(hash) >= crypto_pwhash_STRBYTES)
        return 0;
    return crypto_pwhash_str_verify(hash, text, std::strlen(text)) == 0 ? 1 : 0;
}

int pwd_needs_rehash(const char* hash)
{
    if (!SodiumReady() || !hash)
        return 0;
    return crypto_pwhash_str_needs_rehash(hash, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0 ? 1 : 0;
}

void pwd_wipe(CString& text)
{
    std::string& bytes = text.str();
    if (!bytes.empty())
        sodium_memzero(bytes.data(), bytes.size());
    bytes.clear();
}
