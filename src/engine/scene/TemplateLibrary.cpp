/*
 * Keeps template files in two stages: raw_ holds parsed JSON still to be checked, checked_ the
 * finished documents, and a name is in at most one of them. Preload and Put bring in names not yet
 * known, while Get and Adopt move a name from raw to checked. Get recurses through ReadTemplate
 * for nested templates, with the caller's stack revealing cycles.
 */
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>

#include "core/Statics.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ReadAhead.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneParser.h"

namespace engine::scenefile {

TemplateLibrary& TemplateLibrary::Instance() {
    static std::unique_ptr<TemplateLibrary> instance;
    static const bool registered = [] {
        core::Statics::Register("engine::TemplateLibrary", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    // Tested on every call, while the registration above runs once: after the callback has reset
    // the instance, the next call makes a new one. References from before that must not be kept.
    if (!instance)
        instance = std::make_unique<TemplateLibrary>();
    // Done on each access, so a changed root takes effect at once. A library created apart from
    // Instance does not get this check.
    instance->CheckRoot();
    return *instance;
}

// Templates read under another asset root are of no use under this one.
void TemplateLibrary::CheckRoot() {
    const auto root = Assets::Root();
    if (root != root_) {
        Clear();
        root_ = root;
    }
}

void TemplateLibrary::Preload(const std::string& name) {
    if (IsKnown(name))
        return;
    FileRead read = ReadSceneFile(Assets::TemplatePath(name));
    if (read.templ)
        checked_.emplace(name, std::move(read.templ));
    else
        raw_.emplace(name, std::move(read.raw));
}

bool TemplateLibrary::IsKnown(const std::string& name) {
    return checked_.count(name) != 0 || raw_.count(name) != 0;
}

std::vector<std::string> TemplateLibrary::Named(const std::string& name) {
    if (const auto it = raw_.find(name); it != raw_.end())
        return ReferencedTemplates(it->second);
    if (const auto it = checked_.find(name); it != checked_.end())
        return ReferencedTemplates(*it->second);
    return {};
}

std::shared_ptr<const TemplateDoc> TemplateLibrary::Get(const std::string& name,
                                                        std::vector<std::string>& stack,
                                                        const std::string& fromFile,
                                                        const std::string& fromPath) {
    // Looked for before the maps. With the stack X, A, B and the name A, the message reads "A -> B
    // -> A", leaving out X, which is not part of the loop.
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        std::string cycle;
        for (auto it = std::find(stack.begin(), stack.end(), name); it != stack.end(); ++it)
            cycle += *it + " -> ";
        throw SceneLoadError(fromFile, fromPath, "template cycle " + cycle + name);
    }
    if (const auto it = checked_.find(name); it != checked_.end())
        return it->second;

    std::string file;
    try {
        file = Assets::TemplatePath(name);
    } catch (const SceneLoadError& e) {
        // Rethrown under the file and path that name the template, since that is where the bad
        // name stands.
        throw SceneLoadError(fromFile, fromPath, e.problem());
    }
    if (!raw_.count(name)) {
        // A missing template is the fault of the file that names it.
        if (!Assets::Exists(file))
            throw SceneLoadError(fromFile, fromPath,
                                 "template '" + name + "' not found (" + file + ")");
        Preload(name);
        // Preload may have received the template already checked, in which case there is no raw
        // entry to read.
        if (const auto it = checked_.find(name); it != checked_.end())
            return it->second;
    }
    const core::Value raw = raw_.at(name);
    stack.push_back(name);
    TemplateDoc doc;
    try {
        doc = ReadTemplate(name, file, raw, *this, stack);
    } catch (...) {
        // The stack belongs to the caller and must come back as it was. The raw entry stays, so a
        // later Get checks the template again and fails anew.
        stack.pop_back();
        throw;
    }
    stack.pop_back();
    auto shared = std::make_shared<const TemplateDoc>(std::move(doc));
    // Moved only after the whole template, nested ones included, has been read, so checked_ never
    // holds a half-read document.
    raw_.erase(name);
    checked_[name] = shared;
    return shared;
}

void TemplateLibrary::Put(const std::string& name, const core::Value& raw) {
    if (!IsKnown(name))
        raw_.emplace(name, raw);
}

bool TemplateLibrary::Adopt(const std::string& name, const core::Value& raw,
                            std::shared_ptr<const TemplateDoc> doc) {
    const auto it = raw_.find(name);
    // Compares the tables by identity, not by content: equal text parsed separately is refused,
    // because the document must stem from the very JSON held here.
    if (!doc || checked_.count(name) != 0 || it == raw_.end() || !raw.IsTable() ||
        !it->second.IsTable() || it->second.AsTable() != raw.AsTable())
        return false;
    raw_.erase(it);
    checked_[name] = std::move(doc);
    return true;
}

// Documents already handed out live on through their shared pointers; only the library's own hold
// on them ends.
void TemplateLibrary::Clear() {
    raw_.clear();
    checked_.clear();
}

}  // namespace engine::scenefile
