#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scenefile {

// A scene checked on the reading's thread, with the templates it checked on the way.
struct CheckedScene {
    core::Value raw;  // the scene's JSON it was checked from; null when it came from the cache
    SceneDoc doc;
    struct Template {
        core::Value raw;  // null when it came from the cache
        std::shared_ptr<const TemplateDoc> doc;
    };
    std::map<std::string, Template> templates;
};

// A scene or template file as a load takes it: its parsed JSON, or its checked content where the
// reading ahead took that from the checked scenes' cache (CheckedSceneCache).
struct FileRead {
    core::Value raw;                           // null when it came checked
    std::shared_ptr<CheckedScene> scene;       // a scene file that came checked
    std::shared_ptr<const TemplateDoc> templ;  // a template file that came checked
    std::vector<std::string> templates;        // the templates it names (ReferencedTemplates)
};

// Scene and template files read, parsed and checked on a thread of their own ahead of the loads
// that will ask for them, so that the main thread takes the parsed JSON and the checked scene
// instead of doing it itself (the start-up reads the boot scene and the lobby while it
// registers its classes). Nothing is built there: the loads build as before, in their order.
class ReadAhead {
public:
    using CheckedScene = scenefile::CheckedScene;

    // Starts reading the files of these scenes (build list names), each scene on a thread of
    // its own with the templates it names and the templates those name, under the current
    // asset root. A reading already under way is waited for first; its files stay on offer.
    static void Start(std::vector<std::string> sceneNames);

    // A file (relative to the asset root) that was read ahead, taken out of the offer: waits
    // while the file is being read. Nothing when it was not asked for, was taken already, failed
    // (the caller then reads it and meets the error itself) or was read under another root.
    static std::optional<FileRead> Take(const std::string& file);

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

// A scene or template file: the reading ahead's when it has it, otherwise read and parsed here.
// Throws SceneLoadError like ParseJsonFile and Assets::ReadText.
FileRead ReadSceneFile(const std::string& file);

}  // namespace engine::scenefile
