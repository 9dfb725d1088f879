/*
 * Adds plug-in codecs to the shared tables and takes them out again. Object codecs are filed by
 * type for encoding and by tag byte for decoding, component codecs by class name for both. Removal
 * asks the plug-in for these keys again, so it must report the same ones as when it was added.
 */
#include <mutex>
#include <string>

#include "serializer/Serializer.h"
#include "serializer/SerializerState.h"

namespace Ostrel {

namespace {

// Throws on a taken key and leaves the existing entry as it is. The text is passed separately
// because a key such as a type_index cannot be joined to a string.
template <class Map, class Key, class Fn>
void AddUnique(Map& map, const Key& key, Fn fn, const std::string& keyText) {
    if (map.contains(key)) {
        throw DuplicateKeyError("An item with the same key has already been added. Key: " +
                                keyText);
    }
    map.emplace(key, std::move(fn));
}

// An absent key is no error, so removing a plug-in twice has no further effect. Each table comes
// with its own lock.
template <class Map, class Key>
void RemoveLocked(Map& map, const Key& key, std::mutex& lock) {
    if (map.contains(key)) {
        std::lock_guard guard(lock);
        map.erase(key);
    }
}

}  // namespace

bool Serializer::PluginHandler(const PluginPtr& plugin) {
    if (!plugin) {
        return true;
    }
    // Checked before any table is touched, so a plug-in of the wrong kind leaves no entry behind.
    if (!dynamic_cast<ISerializePlugin*>(plugin.get())) {
        throw InvalidCastError("Unable to cast the plug-in " + plugin->ToString() +
                               " to ISerializePlugin.");
    }
    detail::SerializerShared& shared = detail::Shared();
    // The bound codecs hold the plug-in so that it lives as long as its registration.
    if (auto* codec = dynamic_cast<IObjectSerializer*>(plugin.get())) {
        const std::type_index type = codec->ObjectType();
        AddUnique(shared.codecs.TypeEncoders, type,
                  ObjectEncoder([plugin, codec](const core::Value& v, Serializer& s) {
                      return codec->ObjectEncode(v, s);
                  }),
                  std::string(type.name()));
        // The tag is the decoding key because a decoder is chosen from the message, where no type
        // is known yet.
        const uint8_t tag = codec->ObjectCode();
        AddUnique(shared.codecs.TypeDecoders, tag,
                  ObjectDecoder([plugin, codec](ByteView b, size_t& p, Serializer& s) {
                      return codec->ObjectDecode(b, p, s);
                  }),
                  std::to_string(tag));
    }
    // Not an else: one plug-in may implement both interfaces and is then entered in all four
    // tables. One that implements neither adds nothing, and the result is still true.
    if (auto* codec = dynamic_cast<IComponentSerializer*>(plugin.get())) {
        const std::string name = codec->ClassName();
        AddUnique(shared.codecs.ComponentEncoders, name,
                  ComponentEncoder([plugin, codec](const core::Value& v, Serializer& s) {
                      return codec->ComponentEncode(v, s);
                  }),
                  name);
        AddUnique(shared.codecs.ComponentDecoders, name,
                  ComponentDecoder(
                      [plugin, codec](ByteView b, size_t& p, core::Value& go, Serializer& s) {
                          return codec->ComponentDecode(b, p, go, s);
                      }),
                  name);
    }
    return true;
}

// Returns true whether or not anything was removed, also for a null plug-in. Erasing an entry
// drops the reference its bound codec held on the plug-in.
bool Serializer::PluginRemove(const PluginPtr& plugin) {
    if (!plugin) {
        return true;
    }
    detail::SerializerShared& shared = detail::Shared();
    if (auto* codec = dynamic_cast<IObjectSerializer*>(plugin.get())) {
        RemoveLocked(shared.codecs.TypeEncoders, codec->ObjectType(), shared.typeEncodersLock);
        RemoveLocked(shared.codecs.TypeDecoders, codec->ObjectCode(), shared.typeDecodersLock);
    }
    if (auto* codec = dynamic_cast<IComponentSerializer*>(plugin.get())) {
        const std::string name = codec->ClassName();
        RemoveLocked(shared.codecs.ComponentEncoders, name, shared.componentEncodersLock);
        RemoveLocked(shared.codecs.ComponentDecoders, name, shared.componentDecodersLock);
    }
    return true;
}

}  // namespace Ostrel
