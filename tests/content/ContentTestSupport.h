#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/GameContent.h"
#include "core/Json.h"
#include "engine/scene/Assets.h"

namespace contenttest {

inline std::filesystem::path ShippedContentDir() {
    return engine::Assets::SourceDir() / "content";
}

// The shipped content as read (not validated), read once.
inline const content::GameContent& Shipped() {
    static const content::GameContent shipped = content::ReadContent(ShippedContentDir());
    return shipped;
}

// The problems, one a line, for a failure message.
inline std::string Describe(const std::vector<content::Problem>& problems) {
    std::string text;
    for (const auto& p : problems) {
        text += p.ToText() + "\n";
    }
    return text;
}

// A copy of the shipped content whose tables and lists are the copy's own, for mutation.
inline content::GameContent CopyOf(const content::GameContent& original) {
    content::GameContent copy;
    for (const std::string& name : content::GameContent::FileNames()) {
        copy.File(name) = core::ParseJson(core::ToJson(original.File(name)));
    }
    return copy;
}

// The element of a list file whose "id" is id.
inline core::Table& EntryWithId(core::Value& list, int id) {
    for (core::Value& entry : list.AsList()->Items()) {
        if (entry.AsTable()->Get("id").ToDouble() == id) {
            return *entry.AsTable();
        }
    }
    throw std::out_of_range("no entry " + std::to_string(id));
}

}  // namespace contenttest
