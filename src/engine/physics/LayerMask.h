#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/ReflectTraits.h"
#include "core/Value.h"

namespace engine {

// A set of the 32 object layers as bits (bit n = layer n), and the table of layer names.
// Named by default: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// the others are free for the game to name (core::Statics puts the defaults back).
struct LayerMask {
    static constexpr int32_t kLayerCount = 32;

    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t bits) : value(bits) {}    // NOLINT: used like an int
    constexpr operator int32_t() const { return value; }  // NOLINT

    constexpr bool Contains(int32_t layer) const {
        return layer >= 0 && layer < kLayerCount &&
               (static_cast<uint32_t>(value) & (1u << static_cast<uint32_t>(layer))) != 0;
    }

    // -1 when no layer has that name.
    static int32_t NameToLayer(std::string_view name);
    // "" for an unnamed layer or one out of 0..31.
    static std::string LayerToName(int32_t layer);
    // Names a layer (an empty name frees it). Refused (logged) out of 0..31.
    static void SetLayerName(int32_t layer, std::string name);
    // The mask of the named layers; unknown names are skipped.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine

// Scene files give a mask as its number, a layer name, or an array of layer names; an unknown
// name is an error there.
template <>
struct core::ReflectTraits<engine::LayerMask> {
    static core::Value ToValue(const engine::LayerMask& m);
    static engine::LayerMask FromValue(const core::Value& v);
    static std::string TypeName() { return "LayerMask"; }
};
