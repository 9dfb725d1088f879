#pragma once

#include <initializer_list>

#include "core/Color.h"
#include "core/Value.h"
#include "core/Vector.h"
#include "engine/Object.h"
#include "serializer/ByteIO.h"

// Small writers and readers shared by the scene codecs' bodies.
namespace Ostrel::codec {

// The format's boolean byte: 2 true, 1 false; readers take any other byte as false.
constexpr uint8_t kTrue = 2;
constexpr uint8_t kFalse = 1;

inline void PutFloats(core::Bytes& out, std::initializer_list<float> values) {
    for (float f : values) {
        wire::PutFloat(out, f);
    }
}

inline void PutFlag(core::Bytes& out, bool b) {
    wire::PutByte(out, b ? kTrue : kFalse);
}

inline bool GetFlag(ByteView bytes, size_t& pos) {
    return wire::GetByte(bytes, pos, "a flag") == kTrue;
}

inline core::Vector2 GetVector2(ByteView bytes, size_t& pos) {
    const float x = wire::GetFloat(bytes, pos);
    const float y = wire::GetFloat(bytes, pos);
    return {x, y};
}

inline core::Vector3 GetVector3(ByteView bytes, size_t& pos) {
    const float x = wire::GetFloat(bytes, pos);
    const float y = wire::GetFloat(bytes, pos);
    const float z = wire::GetFloat(bytes, pos);
    return {x, y, z};
}

// Four floats in order (a colour, or a quaternion's x, y, z, w).
inline core::Color GetColor(ByteView bytes, size_t& pos) {
    const float r = wire::GetFloat(bytes, pos);
    const float g = wire::GetFloat(bytes, pos);
    const float b = wire::GetFloat(bytes, pos);
    const float a = wire::GetFloat(bytes, pos);
    return {r, g, b, a};
}

// The engine object as a value (null for none).
inline core::Value ObjectValue(const engine::Object* object) {
    return object ? core::Value(std::const_pointer_cast<engine::Object>(object->shared_from_this()))
                  : core::Value();
}

}  // namespace Ostrel::codec
