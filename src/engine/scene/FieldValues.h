#pragma once

#include <string>

#include "core/Reflect.h"
#include "core/Value.h"
#include "engine/scene/ScenePath.h"

namespace engine::scenefile {

// What a value read from a scene file is, for error texts: "a number", "text", "an object"...
std::string DescribeJson(const core::Value& value);

// Checks that a value read from a file fits a field of the given reflected type, so that the
// error says what the file should hold ("expected a number, got text"). Throws SceneLoadError.
void CheckFieldShape(const std::string& typeName, const core::Value& value, const std::string& file,
                     const Where& path);

// The file's form of a value turned into the field's: a Quaternion field also takes Euler
// degrees [x, y, z].
core::Value PrepareFieldValue(const std::string& typeName, const core::Value& value);

// Sets the field, a member found on cls, through reflection to the value in the file's form
// (PrepareFieldValue); a refusal becomes a SceneLoadError at file / path.
void SetField(core::Reflectable& object, const core::ReflectClass& cls,
              const core::ReflectMember& member, const core::Value& value, const std::string& file,
              const Where& path);

}  // namespace engine::scenefile
