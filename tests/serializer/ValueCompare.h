#pragma once

#include <string>

#include "core/TextForm.h"
#include "core/Value.h"
#include "serializer/BoneWeight.h"
#include "serializer/TypedDictionary.h"
#include "serializer/UError.h"

namespace sertest {

// Structural equality that also looks into the framework's own objects and the type names of
// typed containers; empty when equal, else where the two differ.
inline std::string Difference(const core::Value& a, const core::Value& b,
                              const std::string& at = "$") {
    using core::ValueKind;
    if (a.kind() != b.kind()) {
        return at + ": " + core::KindName(a.kind()) + " vs " + core::KindName(b.kind());
    }
    switch (a.kind()) {
        case ValueKind::Table: {
            const auto& x = *a.AsTable();
            const auto& y = *b.AsTable();
            if (x.Count() != y.Count())
                return at + ": table sizes differ";
            for (size_t i = 0; i < x.Count(); ++i) {
                const auto& [kx, vx] = x.Entries()[i];
                const auto& [ky, vy] = y.Entries()[i];
                if (auto d = Difference(kx, ky, at + ".key" + std::to_string(i)); !d.empty())
                    return d;
                if (auto d = Difference(vx, vy, at + "." + core::ToText(kx)); !d.empty())
                    return d;
            }
            return "";
        }
        case ValueKind::TypedList:
            if (a.AsTypedList().elementType != b.AsTypedList().elementType ||
                a.AsTypedList().array != b.AsTypedList().array) {
                return at + ": typed list kinds differ";
            }
            [[fallthrough]];
        case ValueKind::List: {
            const auto& x = *a.AsList();
            const auto& y = *b.AsList();
            if (x.Count() != y.Count())
                return at + ": list sizes differ";
            for (size_t i = 0; i < x.Count(); ++i) {
                if (auto d = Difference(x[i], y[i], at + "[" + std::to_string(i) + "]"); !d.empty())
                    return d;
            }
            return "";
        }
        case ValueKind::Object: {
            if (auto x = a.AsObjectOf<Ostrel::UError>()) {
                auto y = b.AsObjectOf<Ostrel::UError>();
                return y && x->code == y->code && x->message == y->message
                           ? ""
                           : at + ": UError differs";
            }
            if (auto x = a.AsObjectOf<Ostrel::BoneWeight>()) {
                auto y = b.AsObjectOf<Ostrel::BoneWeight>();
                return y && x->weight == y->weight && x->boneIndex == y->boneIndex
                           ? ""
                           : at + ": BoneWeight differs";
            }
            if (auto x = a.AsObjectOf<Ostrel::TypedDictionary>()) {
                auto y = b.AsObjectOf<Ostrel::TypedDictionary>();
                if (!y || x->keyType != y->keyType || x->valueType != y->valueType) {
                    return at + ": dictionary types differ";
                }
                return Difference(core::Value(x->entries), core::Value(y->entries), at);
            }
            return a == b ? "" : at + ": different objects";
        }
        default:
            return a == b ? "" : at + ": " + core::ToText(a) + " vs " + core::ToText(b);
    }
}

}  // namespace sertest
