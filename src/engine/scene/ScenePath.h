#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene/SceneDocument.h"

namespace engine::scenefile {

// "a.b" (or "b" below nothing) and "a[3]".
inline std::string Join(const std::string& path, std::string_view key) {
    if (path.empty())
        return std::string(key);
    std::string joined;
    joined.reserve(path.size() + 1 + key.size());
    joined.append(path).append(1, '.').append(key);
    return joined;
}
inline std::string Index(const std::string& path, size_t i) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    std::string indexed;
    indexed.reserve(path.size() + 2 + static_cast<size_t>(end - digits));
    indexed.append(path).append(1, '[').append(digits, end).append(1, ']');
    return indexed;
}

// A place in the file, spelled out ("objects[1].name") only when an error names it: most values
// read are fine, and spelling every one's path cost more than reading it. It points at its
// parent and its text, so it lives only as an argument down the calls that read the place.
class Where {
public:
    Where(const std::string& path) : text_(path) {}  // NOLINT: a whole path
    Where(const char* path) : text_(path) {}         // NOLINT: a whole path
    Where(const Where& parent, std::string_view key) : parent_(&parent), text_(key) {}
    Where(const Where& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

    std::string str() const {
        if (parent_ == nullptr)
            return std::string(text_);
        const std::string base = parent_->str();
        return isIndex_ ? Index(base, index_) : Join(base, text_);
    }

private:
    const Where* parent_ = nullptr;
    std::string_view text_;
    size_t index_ = 0;
    bool isIndex_ = false;
};

// "objects[1].components[0].fields.speed": a field's path, which its description does not keep.
inline std::string FieldPath(const ComponentDesc& component, const FieldDesc& field) {
    return Join(Join(component.path, "fields"), field.name);
}

}  // namespace engine::scenefile
