#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scenefile {

class TemplateLibrary;

// Limits against hostile or runaway files.
struct ParseLimits {
    static constexpr int kMaxObjectDepth = 64;
    static constexpr int kMaxTemplateDepth = 16;
    static constexpr std::size_t kMaxObjectsPerFile = 100000;
};

// JSON text of one file; a syntax error becomes a SceneLoadError with its line and column.
core::Value ParseJsonFile(const std::string& file, std::string_view text);

// The template names a file's objects instantiate (this file only, in order, no repeats).
std::vector<std::string> ReferencedTemplates(const core::Value& root);
// The same list from a file's checked content.
std::vector<std::string> ReferencedTemplates(const SceneDoc& doc);
std::vector<std::string> ReferencedTemplates(const TemplateDoc& doc);

// Checks a parsed file against the format and resolves its template instances through the
// library. Throw SceneLoadError naming the file and the path of the fault.
SceneDoc ReadScene(const std::string& name, const std::string& file, const core::Value& root,
                   TemplateLibrary& library);
TemplateDoc ReadTemplate(const std::string& name, const std::string& file, const core::Value& root,
                         TemplateLibrary& library, std::vector<std::string>& stack);

}  // namespace engine::scenefile
