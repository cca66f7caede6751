/*
 * Makes and checks Argon2id password strings with libsodium, and also wipes texts and draws random
 * numbers. A stored string must pass pwd_is_sound_hash before its costs are used for any
 * computing; pwd_verify_password and pwd_needs_rehash both go through that check. The functions
 * that need libsodium start it through SodiumReady and answer empty or 0 when it cannot start.
 */
#include "imports/project_security/passwordhash.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// The costs a stored string may ask for: from libsodium's least up to what this program hashes
// with. The costs are read from the string itself, so a record from elsewhere could otherwise
// make a check run for hours or take gigabytes; one asking for more is no record of ours.
constexpr std::uint64_t kLeastTimeCost = crypto_pwhash_OPSLIMIT_MIN;
constexpr std::uint64_t kMostTimeCost = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// libsodium takes its memory limits in bytes while the stored string gives KiB, hence the division
// here and the multiplication in the calls.
constexpr std::uint64_t kLeastMemoryKiB = crypto_pwhash_MEMLIMIT_MIN / 1024;
constexpr std::uint64_t kMostMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr std::uint64_t kLanes = 1;
constexpr std::string_view kPrefix = "$argon2id$v=19$";

bool SodiumReady()
{
    // The static runs sodium_init once. It answers 1 when the library was already started, so only
    // a negative value is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads "<key>=<decimal>" at the front of text, the number at most `most`.
bool ReadCost(std::string_view& text, std::string_view key, std::uint64_t most, std::uint64_t& value)
{
    if (text.substr(0, key.size()) != key)
        return false;
    text.remove_prefix(key.size());
    std::size_t digits = 0;
    value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text[digits] - '0');
        // Checking after each digit stops a long number before value can overflow: with most at
        // 65536, "655360" is refused at its sixth digit.
        if (value > most)
            return false;
        ++digits;
    }
    text.remove_prefix(digits);
    return digits > 0;
}

// Padding with "=" is refused, as libsodium writes these parts without it; an empty part is
// refused too.
bool IsBase64(std::string_view text)
{
    for (char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter && c != '+' && c != '/')
            return false;
    }
    return !text.empty();
}

} // namespace

// The salt is drawn anew at each call, so one password gives different strings; compare with
// pwd_verify_password, not by text.
std::string pwd_hash_password(const char* text)
{
    if (!SodiumReady() || !text)
        return {};
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, text, std::strlen(text), kMostTimeCost, kMostMemoryKiB * 1024) != 0)
        return {};
    return hash;
}

int pwd_is_sound_hash(const char* hash)
{
    if (!hash || std::strlen(hash) >= crypto_pwhash_STRBYTES)
        return 0;
    std::string_view text(hash);
    if (text.substr(0, kPrefix.size()) != kPrefix)
        return 0;
    text.remove_prefix(kPrefix.size());
    std::uint64_t memory = 0, time = 0, lanes = 0;
    // A string such as "m=65536,t=2,p=1$" passes here: the costs must come in this order, and each
    // read moves text on to the next.
    if (!ReadCost(text, "m=", kMostMemoryKiB, memory) || !ReadCost(text, ",t=", kMostTimeCost, time) ||
        !ReadCost(text, ",p=", kLanes, lanes) || memory < kLeastMemoryKiB || time < kLeastTimeCost ||
        lanes != kLanes || text.substr(0, 1) != "$")
        return 0;
    text.remove_prefix(1);
    const std::size_t separator = text.find('$');
    // A third "$" would fall into the last part and fail IsBase64, so exactly salt and hash may
    // follow.
    return separator != std::string_view::npos && IsBase64(text.substr(0, separator)) &&
                   IsBase64(text.substr(separator + 1))
               ? 1
               : 0;
}

int pwd_verify_password(const char* hash, const char* text)
{
    if (!SodiumReady() || !text || !pwd_is_sound_hash(hash))
        return 0;
    return crypto_pwhash_str_verify(hash, text, std::strlen(text)) == 0 ? 1 : 0;
}

// An unsound string answers 0, not 1, so 0 alone does not mean that the record is usable.
int pwd_needs_rehash(const char* hash)
{
    if (!SodiumReady() || !pwd_is_sound_hash(hash))
        return 0;
    return crypto_pwhash_str_needs_rehash(hash, kMostTimeCost, kMostMemoryKiB * 1024) != 0 ? 1 : 0;
}

void pwd_wipe(CString& text)
{
    std::string& bytes = text.str();
    // sodium_memzero is used because a compiler may drop an ordinary overwrite of memory that is
    // not read again; it must come before clear, which sets the size to 0.
    if (!bytes.empty())
        sodium_memzero(bytes.data(), bytes.size());
    bytes.clear();
}

// No value is kept apart from 0, since 0 is itself a possible draw.
std::optional<std::uint32_t> pwd_random_number()
{
    if (!SodiumReady())
        return std::nullopt;
    return randombytes_random();
}
