// The security library's cryptography, the one place it calls libsodium. Password hashes: a
// stored password is an Argon2id string, never the password itself, so reading the
// administration or project files gives nobody the password. Random numbers for new ids.
#pragma once

#include "platform/cstring.h"

#include <cstdint>
#include <optional>
#include <string>

// The Argon2id string of the text at the interactive limits; empty when hashing failed.
std::string pwd_hash_password(const char* text);
// Nonzero when hash is a password string this program can check: an Argon2id string whose time
// and memory costs lie between libsodium's least and the costs pwd_hash_password uses. A stored
// value that is anything else is a damaged record: the caller says so rather than asking for a
// password that cannot be checked.
int pwd_is_sound_hash(const char* hash);
// Nonzero when hash is a sound password string made from text; 0 for any other text, and for a
// hash that is not sound (which is never worked on).
int pwd_verify_password(const char* hash, const char* text);
// Nonzero when hash was made with other limits than pwd_hash_password uses now.
int pwd_needs_rehash(const char* hash);
// A random 32-bit number from the system's secure source, or nothing when that cannot be used.
std::optional<std::uint32_t> pwd_random_number();
// Overwrites the entered text's characters and empties it.
void pwd_wipe(CString& text);
