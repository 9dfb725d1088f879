#pragma once

#include <cstdint>

namespace Ostrel {

// The one-byte tags of the wire format: what the encoder writes before a value, what the
// decoder and arena-inspect switch on, and the table in docs/serializer.md. The values are the
// format itself: never renumber one.
enum class WireTag : uint8_t {
    Null = 0,
    False = 1,
    True = 2,
    Int32 = 3,
    Float = 4,
    Text = 5,
    // 6, 7, 8 and 15 belong to kinds the format has no use for here: readers take them as null.
    Reserved6 = 6,
    Reserved7 = 7,
    Reserved8 = 8,
    Date = 9,
    Array = 10,       // a typed array (entry)
    List = 11,        // an untyped list (entry)
    Table = 12,       // a hash table (entry)
    TypedList = 13,   // a list of one named type (entry)
    Dictionary = 14,  // a typed dictionary (entry)
    Reserved15 = 15,
    Vector2 = 16,
    Vector3 = 17,
    Vector4 = 18,
    Quaternion = 19,
    Color = 20,
    Rect = 21,
    // 22 to 27: the scene-object kinds (entries), filled in by the scene layer (SceneKind).
    Mesh = 22,
    Texture2D = 23,
    PhysicsMaterial = 24,
    GameObject = 25,
    Material = 26,
    TerrainData = 27,
    Matrix4x4 = 28,
    Bounds = 29,
    BoneWeight = 30,   // written in place
    Component = 199,   // a scene component (entry)
    Object = 200,      // an object of a registered class (entry)
    EntryTable = 250,  // the table of entries after the header (at most one per message)
    Reference = 251,   // int32 index of an entry
    ReservedReference = 252,
    Encrypted = 253,   // envelope: Triple-DES
    Compressed = 254,  // envelope: bzip2
};

constexpr uint8_t TagByte(WireTag tag) {
    return static_cast<uint8_t>(tag);
}

}  // namespace Ostrel
