#pragma once

#include <cstdint>
#include <string>

#include "data/GDDefines.h"

// The server's game-design defines as the hero's companions read them: the define when the
// table has it, else the given fallback (a match started without a full table still plays).
namespace HeroDefines {

// Whether the table holds the define (GetDefine's answer, without copying the define out).
inline bool Has(const std::string& key) {
    return GDDefines::instance().GetRecord<GDDefine>(key) != nullptr;
}
inline float Float(const std::string& key, float fallback) {
    return Has(key) ? GDDefines::GetFloat(key) : fallback;
}
inline int32_t Int(const std::string& key, int32_t fallback) {
    return Has(key) ? GDDefines::GetInt(key) : fallback;
}

}  // namespace HeroDefines
