#pragma once

#include <string>

#include "core/Value.h"
#include "data/GDDefines.h"

namespace matchtest {

// Sets one game-design define as the start-up download would.
inline void SetDefine(const std::string& key, const char* type, const std::string& value) {
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
}

}  // namespace matchtest
