#pragma once

#include <string>

namespace Ostrel {

// Time texts and text digests.
class UTools {
public:
    // Whole hours, rounded down, at least two digits ("01" for 5400).
    static std::string SecoundToHour(float secound);
    // Whole minutes, rounded down, not reduced to the hour ("62" for 3725).
    static std::string SecoundToMinute(float secound);
    // The seconds within the minute (sign of the argument), rounded halves to even.
    static std::string SecoundToSecound(float secound);
    // The same with two decimals ("07.50" for 7.5).
    static std::string SecoundToSecoundMs(float secound);

    // Lower-case hexadecimal digests of the UTF-8 bytes.
    static std::string GetMD5(const std::string& val);
    static std::string GetSHA1(const std::string& val);
};

}  // namespace Ostrel
