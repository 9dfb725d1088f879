/*
 * Formats a number of seconds as clock parts and hashes strings to hexadecimal text. Each time
 * method takes the whole duration and returns one part, and three of the four share one formatter
 * for padding and sign. Both digests go through one helper that differs only in the algorithm
 * passed in.
 */
#include "framework/managers/UTools.h"

#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Ostrel {

namespace {

// At least two digits, the minus sign ahead of them.
std::string TwoDigits(double whole) {
    // Negative zero compares equal too, so -60 seconds, whose remainder is -0.0, gives "00"
    // without a sign.
    if (whole == 0.0) {
        return "00";
    }
    char buffer[64];
    // The sign is printed apart from the number, so the width of two counts digits alone: -5
    // becomes "-05".
    std::snprintf(buffer, sizeof buffer, "%s%02.0f", whole < 0 ? "-" : "", std::fabs(whole));
    return buffer;
}

std::string Digest(const EVP_MD* kind, const std::string& val) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest hashes in one call and sets length to the bytes written: 16 for MD5 and 20 for
    // SHA-1, hence 32 and 40 characters.
    if (EVP_Digest(val.data(), val.size(), out, &length, kind, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0x0a becomes "0a" and every byte keeps two characters.
        text += kHex[out[i] >> 4];
        text += kHex[out[i] & 0x0f];
    }
    return text;
}

}  // namespace

// Flooring goes toward minus infinity, so -1 second gives "-01".
std::string UTools::SecoundToHour(float secound) {
    return TwoDigits(std::floor(static_cast<double>(secound) / 3600.0));
}

std::string UTools::SecoundToMinute(float secound) {
    return TwoDigits(std::floor(static_cast<double>(secound) / 60.0));
}

std::string UTools::SecoundToSecound(float secound) {
    // nearbyint rounds halves to even in the default rounding mode.
    return TwoDigits(std::nearbyint(std::fmod(static_cast<double>(secound), 60.0)));
}

std::string UTools::SecoundToSecoundMs(float secound) {
    const double rest = std::fmod(static_cast<double>(secound), 60.0);
    // Rounding comes before the zero test and the sign, so -0.004 ends as "00.00" and not with a
    // minus sign.
    const double hundredths = std::nearbyint(rest * 100.0);
    if (hundredths == 0.0) {
        return "00.00";
    }
    char buffer[64];
    // The width of five covers two digits, the point and two decimals: 750 hundredths print as
    // "07.50".
    std::snprintf(buffer, sizeof buffer, "%s%05.2f", hundredths < 0 ? "-" : "",
                  std::fabs(hundredths) / 100.0);
    return buffer;
}

std::string UTools::GetMD5(const std::string& val) {
    return Digest(EVP_md5(), val);
}

std::string UTools::GetSHA1(const std::string& val) {
    return Digest(EVP_sha1(), val);
}

}  // namespace Ostrel
