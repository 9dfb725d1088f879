#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scenefile {

// Template files, read once and kept checked. Background loads read the raw files one per
// frame (Preload) and check them all at the end; Get reads whatever is still missing at once.
class TemplateLibrary {
public:
    static TemplateLibrary& Instance();

    // Reads and parses the JSON of a template file unless it is known already (or takes it
    // checked, where the reading ahead had it so from the checked scenes' cache).
    void Preload(const std::string& name);
    bool IsKnown(const std::string& name);
    // The templates a known template names (ReferencedTemplates), for walking its own template
    // references; empty for an unknown one.
    std::vector<std::string> Named(const std::string& name);

    // The checked template. stack holds the templates being read around this one: meeting one
    // of them again is a cycle, reported at fromFile / fromPath.
    std::shared_ptr<const TemplateDoc> Get(const std::string& name, std::vector<std::string>& stack,
                                           const std::string& fromFile,
                                           const std::string& fromPath);

    void Clear();

    // A library of a reader on another thread: the raw JSON of a template read elsewhere (kept
    // unless the template is known), and what it checked so far.
    void Put(const std::string& name, const core::Value& raw);
    const std::map<std::string, std::shared_ptr<const TemplateDoc>>& checked() const {
        return checked_;
    }
    // Takes over a template that another library checked from the very raw JSON that this one
    // holds for it (the same parsed file): false, and nothing changes, otherwise.
    bool Adopt(const std::string& name, const core::Value& raw,
               std::shared_ptr<const TemplateDoc> doc);

private:
    void CheckRoot();

    std::filesystem::path root_;
    std::map<std::string, core::Value> raw_;
    std::map<std::string, std::shared_ptr<const TemplateDoc>> checked_;
};

}  // namespace engine::scenefile
