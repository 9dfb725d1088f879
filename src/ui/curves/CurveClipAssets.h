#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "core/Reflect.h"
#include "core/ReflectTraits.h"
#include "core/Statics.h"
#include "core/TypeName.h"
#include "core/Value.h"

// Shared curve clips are data files, assets/curveclips/<name>.json: a table of the clip
// class's registered members ({"_mode": 1, "_unifiedCurve": [[0, 1], [1, 2]]}). Each name is
// read once and the same clip object is handed to every component that names it.
namespace curveclips {

// Members of a clip class set from a table; unknown keys and bad values throw ReflectError.
template <class Clip>
std::shared_ptr<Clip> FromTable(const core::Value& value) {
    if (!value.IsTable())
        throw core::ReflectError("a curve clip is a table of its fields");
    const core::ReflectClass* cls = core::Reflect::FindByType<Clip>();
    if (cls == nullptr)
        throw core::ReflectError(core::TypeName<Clip>() + " is not registered");
    auto clip = std::make_shared<Clip>();
    for (const auto& [key, field] : *value.AsTable()) {
        if (!key.IsText())
            throw core::ReflectError("curve clip keys are field names");
        cls->Set(*clip, key.AsText(), field);
    }
    return clip;
}

std::string ReadClipFile(std::string_view name);  // throws ReflectError naming the file

template <class Clip>
std::shared_ptr<Clip> Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Clip>, std::less<>> loaded;
    static const bool registered = [] {
        core::Statics::Register("curveclips<" + core::TypeName<Clip>() + ">",
                                [] { loaded.clear(); });
        return true;
    }();
    (void)registered;
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second;
    const std::string text = ReadClipFile(name);
    std::shared_ptr<Clip> clip;
    try {
        clip = FromTable<Clip>(core::ParseJson(text));
    } catch (const std::exception& e) {
        throw core::ReflectError("curve clip '" + std::string(name) + "': " + e.what());
    }
    loaded.emplace(std::string(name), clip);
    return clip;
}

// A clip field's value in a scene: a clip name, an inline table or the clip object itself.
template <class Clip>
std::shared_ptr<Clip> FromValue(const core::Value& v) {
    if (v.IsNull())
        return nullptr;
    if (v.IsText())
        return Load<Clip>(v.AsText());
    if (v.IsTable())
        return FromTable<Clip>(v);
    auto typed = v.AsObjectOf<Clip>();
    if (!typed)
        core::detail::ThrowReflectValue(core::TypeName<Clip>(), v);
    return typed;
}

}  // namespace curveclips
