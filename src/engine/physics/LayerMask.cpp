/*
 * Holds the table of layer names shared by the whole process and converts between names, layer
 * numbers and masks, both for callers and for reflected values. Lookups by name all go through
 * NameToLayer, but they treat an unknown name differently: GetMask skips it, while reading a
 * reflected value throws.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "core/Log.h"
#include "core/Statics.h"

namespace engine {
namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names DefaultNames() {
    Names n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

Names& LayerNames() {
    // The lambda runs once, on first use, and registers the reset together with the table. That
    // reset calls LayerNames() itself, so it may run only after this initialisation has finished.
    static Names names = [] {
        core::Statics::Register("engine.LayerMask", [] { LayerNames() = DefaultNames(); });
        return DefaultNames();
    }();
    return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them, layer 3 by default.
    if (name.empty()) {
        return -1;
    }
    const Names& names = LayerNames();
    // When two layers share a name, the lowest number wins.
    for (int32_t i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return LayerNames()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        core::Log::Error("physics", "layer " + std::to_string(layer) + " is out of 0..31");
        return;
    }
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (std::string_view n : names) {
        const int32_t layer = NameToLayer(n);
        if (layer >= 0) {
            bits |= 1u << static_cast<uint32_t>(layer);
        }
    }
    return static_cast<int32_t>(bits);
}

}  // namespace engine

namespace {

uint32_t LayerBit(const std::string& name) {
    const int32_t layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
        throw core::ReflectError("no layer is named '" + name + "'");
    }
    return 1u << static_cast<uint32_t>(layer);
}

}  // namespace

core::Value core::ReflectTraits<engine::LayerMask>::ToValue(const engine::LayerMask& m) {
    return core::Value(m.value);
}

// Accepts a layer name, a list of names or a number. An empty list gives the empty mask, and a
// name repeated in a list changes nothing, since the bits are ORed.
engine::LayerMask core::ReflectTraits<engine::LayerMask>::FromValue(const core::Value& v) {
    if (v.IsText()) {
        return engine::LayerMask(static_cast<int32_t>(LayerBit(v.AsText())));
    }
    if (v.IsList()) {
        uint32_t bits = 0;
        for (const core::Value& item : *v.AsList()) {
            if (!item.IsText()) {
                core::detail::ThrowReflectValue("layer name", item);
            }
            bits |= LayerBit(item.AsText());
        }
        return engine::LayerMask(static_cast<int32_t>(bits));
    }
    if (v.IsNumber()) {
        const double d = v.ToDouble();
        // Masks are bit sets: accept both the signed and the unsigned reading of 32 bits.
        if (d != static_cast<double>(static_cast<int64_t>(d)) || d < -2147483648.0 ||
            d > 4294967295.0) {
            throw core::ReflectError("a layer mask must be a whole 32-bit number");
        }
        // Going through the unsigned type gives both readings the same bits: 4294967295 and -1
        // each end up as the mask with all 32 layers set.
        return engine::LayerMask(
            static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(d))));
    }
    core::detail::ThrowReflectValue("LayerMask", v);
}
