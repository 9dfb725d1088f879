/*
 * Reads a clip's JSON text by name, checking the name before it becomes part of a path. Read
 * failures come out as ReflectError with the clip's name in front.
 */
#include "ui/curves/CurveClipAssets.h"

#include "engine/scene/Assets.h"

namespace curveclips {

std::string ReadClipFile(std::string_view name) {
    if (!engine::Assets::IsValidName(name))
        throw core::ReflectError("invalid curve clip name '" + std::string(name) + "'");
    try {
        return engine::Assets::ReadText("curveclips/" + std::string(name) + ".json");
    } catch (const std::exception& e) {
        throw core::ReflectError("curve clip '" + std::string(name) + "': " + e.what());
    }
}

}  // namespace curveclips
