#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scenefile {

// Scene and template files read, parsed and checked on a thread of their own ahead of the loads
// that will ask for them, so that the main thread takes the parsed JSON and the checked scene
// instead of doing it itself (the start-up reads the boot scene and the lobby while it
// registers its classes). Nothing is built there: the loads build as before, in their order.
class ReadAhead {
public:
    // A scene checked on the reading's thread, with the templates it checked on the way.
    struct CheckedScene {
        core::Value raw;  // the scene's JSON it was checked from
        SceneDoc doc;
        struct Template {
            core::Value raw;
            std::shared_ptr<const TemplateDoc> doc;
        };
        std::map<std::string, Template> templates;
    };

    // Starts reading the files of these scenes (build list names), each scene on a thread of
    // its own with the templates it names and the templates those name, under the current
    // asset root. A reading already under way is waited for first; its files stay on offer.
    static void Start(std::vector<std::string> sceneNames);

    // The parsed content of a file (relative to the asset root) that was read ahead, taken out
    // of the offer: waits while the file is being read. Nothing when it was not asked for, was
    // taken already, failed (the caller then reads it and meets the error itself) or was read
    // under another root.
    static std::optional<core::Value> Take(const std::string& file);

    // The checked scene of a scene file whose JSON was read ahead and taken as raw: waits
    // while it is being checked. Nothing when raw is not that very JSON, or the check failed
    // (the load then checks it and reports the fault itself).
    static std::optional<CheckedScene> TakeChecked(const std::string& file, const core::Value& raw);

    // True while the file is being read (Take would wait), and while the scene file is being
    // checked (TakeChecked would wait).
    static bool Reading(const std::string& file);
    static bool Checking(const std::string& file);

    // True when the file is read and on offer: Take returns it without waiting.
    static bool Offers(const std::string& file);

    // Waits for the reading to end and drops whatever was not taken.
    static void Stop();
};

// The parsed JSON of a scene or template file: the reading ahead's when it has it, otherwise
// read and parsed here. Throws SceneLoadError like ParseJsonFile and Assets::ReadText.
core::Value ReadJsonFile(const std::string& file);

}  // namespace engine::scenefile
