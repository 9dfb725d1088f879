#include <stdexcept>
#include <string>

#include "core/FormatError.h"
#include "core/Reflect.h"
#include "core/TextForm.h"
#include "serializer/Serializer.h"

namespace Ostrel {

namespace {

// The first `count` numbers of the text, "." and "," both taken as the decimal mark.
std::vector<float> ParseNumbers(std::string_view text, char splitter, size_t count,
                                std::string_view what) {
    if (splitter == '\0') {
        splitter = ';';
    }
    std::string normal(text);
    for (char& c : normal) {
        if (c == '.') {
            c = ',';
        }
    }
    std::vector<float> out;
    size_t start = 0;
    while (out.size() < count) {
        if (start > normal.size()) {
            throw core::FormatError(std::string(what) + ": \"" + std::string(text.substr(0, 64)) +
                                    "\" has fewer than " + std::to_string(count) + " parts");
        }
        const size_t end = std::min(normal.find(splitter, start), normal.size());
        std::string part = normal.substr(start, end - start);
        for (char& c : part) {
            if (c == ',') {
                c = '.';
            }
        }
        out.push_back(core::ParseFloat(part));  // throws FormatError naming the part
        start = end + 1;
    }
    return out;
}

void Store(core::Reflectable& target, const core::ReflectClass* cls, const std::string& name,
           const core::Value& value) {
    const core::ReflectMember* member = cls ? cls->FindMember(name) : nullptr;
    if (!member) {
        return;  // a name that matches nothing is skipped
    }
    if (!member->set) {
        throw core::ReflectError(cls->Name(), name, "the member is read-only");
    }
    member->set(target, value);
}

}  // namespace

core::Vector3 Serializer::ParseVector3(std::string_view text, char splitter) {
    const auto v = ParseNumbers(text, splitter, 3, "ParseVector3");
    return {v[0], v[1], v[2]};
}

core::Quaternion Serializer::ParseQuaternion(std::string_view text, char splitter) {
    const auto v = ParseNumbers(text, splitter, 4, "ParseQuaternion");
    core::Quaternion q;
    q.x = v[0];
    q.y = v[1];
    q.z = v[2];
    q.w = v[3];
    return q;
}

void Serializer::HashtableToObject(const core::Table& table, core::Reflectable& target) {
    const core::ReflectClass* cls = core::Reflect::FindByObject(target);
    for (const auto& [key, value] : table) {
        Store(target, cls, core::ToText(key), value);
    }
}

void Serializer::HashtableToObject(const core::Table& table, core::ObjectPtr& target,
                                   const std::vector<std::string>& order) {
    if (!target) {
        throw std::invalid_argument("HashtableToObject: the target is null");
    }
    const core::ReflectClass* cls = core::Reflect::FindByObject(*target);
    for (const std::string& name : order) {
        if (const core::Value* value = table.Find(std::string_view(name))) {
            Store(*target, cls, name, *value);
        }
    }
}

core::Bytes Serializer::ConvertArray(std::span<const int32_t> values) {
    core::Bytes out;
    out.reserve(values.size() * 4);
    for (int32_t v : values) {
        wire::PutInt32(out, v);
    }
    return out;
}

}  // namespace Ostrel
