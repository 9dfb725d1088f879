/*
 * Guards reads of the define table, so that a missing key or a value that raises
 * GDDefinesException gives the caller's fallback and not an exception.
 */
#include "match/session/MatchDefines.h"

#include "data/GDDefines.h"

namespace MatchDefines {

bool Has(const char* key) {
    GDDefine define;
    return GDDefines::instance().GetDefine(key, define);
}

float Float(const char* key, float fallback) {
    if (!Has(key)) {
        return fallback;
    }
    // The key exists here, but its value may still not read as a float, which is what the catch
    // covers.
    try {
        return GDDefines::GetFloat(key);
    } catch (const GDDefinesException&) {
        return fallback;
    }
}

int32_t Int(const char* key, int32_t fallback) {
    if (!Has(key)) {
        return fallback;
    }
    try {
        return GDDefines::GetInt(key);
    } catch (const GDDefinesException&) {
        return fallback;
    }
}

}  // namespace MatchDefines
