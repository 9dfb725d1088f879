#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/Reflectable.h"
#include "core/Value.h"

namespace Ostrel {

// Skinning weights of one vertex: four weights and the indexes of their bones. Written in place
// like the other fixed-size values, never shared.
class BoneWeight : public core::Reflectable {
public:
    std::array<float, 4> weight{};
    std::array<int32_t, 4> boneIndex{};

    static core::Value Make(std::array<float, 4> w, std::array<int32_t, 4> b) {
        auto bw = std::make_shared<BoneWeight>();
        bw->weight = w;
        bw->boneIndex = b;
        return core::Value(bw);
    }
};

}  // namespace Ostrel
