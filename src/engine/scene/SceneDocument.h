#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Value.h"

namespace engine::scenefile {

// The checked content of scene and template files, before anything is built. The parts that a
// build can still refuse (components, their fields, overrides) keep the path to them in their file
// ("objects[1].components[0]") for its error texts; a field's is spelled from its component's.

// A field's path is its component's and its name (FieldPath, ScenePath.h): not kept, as a scene
// holds thousands of fields and the path is only spelled in an error text.
struct FieldDesc {
    std::string name;
    core::Value value;  // as read; {"ref": ...} tables are resolved when the tree is built
    bool hasRefs = false;
};

struct ComponentDesc {
    std::string type;
    std::string id;
    std::optional<bool> enabled;
    std::vector<FieldDesc> fields;
    std::string path;
};

struct TransformDesc {
    bool rect = false;
    std::optional<core::Vector3> position;
    std::optional<core::Vector3> rotation;  // Euler degrees
    std::optional<core::Vector3> scale;
    std::optional<core::Vector2> anchorMin;
    std::optional<core::Vector2> anchorMax;
    std::optional<core::Vector2> pivot;
    std::optional<core::Vector2> anchoredPosition;
    std::optional<core::Vector2> sizeDelta;
};

// Properties shared by objects, template instances and overrides.
struct ObjectProps {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int32_t> layer;
    std::optional<bool> active;
    std::optional<TransformDesc> transform;
};

struct TemplateDoc;

// A change made by a template instance to an object inside the template.
struct OverrideDesc {
    std::string
        target;  // "" the instance root, "Panel/Title" a path below it, "#id" an id of the template
    ObjectProps props;
    std::vector<ComponentDesc> components;  // edit the first component of that type, or add one
    std::string path;
};

struct ObjectDesc {
    std::string id;
    ObjectProps props;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    // Set for a template instance.
    std::string templateName;
    std::shared_ptr<const TemplateDoc> templ;
    std::vector<OverrideDesc> overrides;
};

struct TemplateDoc {
    std::string name;
    std::string file;
    ObjectDesc root;
};

struct SceneDoc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> objects;
};

}  // namespace engine::scenefile
