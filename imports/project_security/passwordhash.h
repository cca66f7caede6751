// Password hashes of the security library: a stored password is an Argon2id string, never the
// password itself, so reading the administration or project files gives nobody the password.
#pragma once

#include "platform/cstring.h"

#include <string>

// The Argon2id string of the text at the interactive limits; empty when hashing failed.
std::string pwd_hash_password(const char* text);
// Nonzero when hash is a password string made from text; 0 for any other text, including a
// stored value that is no password string at all.
int pwd_verify_password(const char* hash, const char* text);
// Nonzero when hash was made with other limits than pwd_hash_password uses now.
int pwd_needs_rehash(const char* hash);
// Overwrites the entered text's characters and empties it.
void pwd_wipe(CString& text);
