#pragma once

#include <string>
#include <string_view>

namespace server {

// Device tokens, session ids and passwords. A token or a password is never stored nor logged
// as it is: the store keeps a digest, and logs use core::Redact.
namespace secrets {

// A fresh random text of 2 * bytes lower-case hexadecimal characters (from the system's
// cryptographic generator).
std::string RandomHex(size_t bytes);

// The SHA-256 of a device token, as hexadecimal: the key under which its account is stored.
// Tokens are long random texts, so a plain digest is enough to keep them out of the database.
std::string TokenDigest(std::string_view token);

// A salted, slow digest of a password ("pbkdf2-sha256$<iterations>$<salt>$<digest>").
std::string HashPassword(std::string_view password);
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace secrets
}  // namespace server
