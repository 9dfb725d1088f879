#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scenefile {

// A file's text told by its length and 64-bit hash (core::JsonCache::Hash).
struct TextStamp {
    uint64_t size = 0;
    uint64_t hash = 0;
    static TextStamp Of(std::string_view text);
    bool operator==(const TextStamp&) const = default;
};

// Checked scenes kept in a binary form in the JSON cache's folder (core::JsonCache), so that a
// scene whose file and templates read as they did when it was checked is decoded straight into
// its SceneDoc, without its JSON lexed or checked again. The JSON files stay the source. An entry
// holds the build that wrote it (the check is code: a new build checks again), the stamp of the
// scene's text and of every template file the scene reaches, by name, and a hash of its own
// bytes; it is used only when all of them match what reads now and it decodes whole (every count
// checked against the bytes left, every template named before it is used). Anything else is a
// miss: the reader parses and checks the files as before, reporting their faults as before, and
// writes the entry again. Off while the JSON cache has no folder or the build has no build id.
class CheckedSceneCache {
public:
    struct Entry {
        SceneDoc doc;
        // Every template the scene reaches, by name.
        std::map<std::string, std::shared_ptr<const TemplateDoc>> templates;
    };
    // The stamp of a template file as it reads now, or nothing when it cannot be read.
    using StampOf = std::function<std::optional<TextStamp>(const std::string& templateName)>;

    // The scene checked from the scene text of that stamp, when the folder's entry for the file
    // matches it, this build and every template as stampOf reads it now.
    static std::optional<Entry> Read(const std::string& sceneFile, TextStamp scene,
                                     const StampOf& stampOf);
    // Stores a scene checked from the scene text of that stamp and the template files of those
    // stamps (every template the scene reaches must be among them, else nothing is stored). A
    // folder that cannot be written only costs the next start the check.
    static void Write(const SceneDoc& doc, TextStamp scene,
                      const std::map<std::string, TextStamp>& templates);

    // An entry's bytes for a build, and back: what Read and Write keep in the folder.
    static std::optional<core::Bytes> Encode(const SceneDoc& doc, TextStamp scene,
                                             const std::map<std::string, TextStamp>& templates,
                                             std::string_view build);
    static std::optional<Entry> Decode(std::span<const uint8_t> bytes, TextStamp scene,
                                       const StampOf& stampOf, std::string_view build);
};

}  // namespace engine::scenefile
