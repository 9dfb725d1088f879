/*
 * Stores validated friction and bounciness, keeps a library of materials by name, and converts
 * materials to and from reflected values. Each accepted change stamps the material with a new
 * version and raises the global physics edit count, which is how the world's sync learns of it.
 * Reflected input may be null, a material object, the name of a defined material, or a table that
 * defines one.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>
#include <map>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/physics/PhysicsEdits.h"

namespace engine {
namespace {

using Library = std::map<std::string, std::shared_ptr<PhysicsMaterial2D>, std::less<>>;

Library& Materials() {
    static Library library = [] {
        // Clearing drops only the library's own references: a material still held elsewhere lives
        // on, but Find no longer returns it and Define makes a new one.
        core::Statics::Register("engine.PhysicsMaterial2D", [] { Materials().clear(); });
        return Library{};
    }();
    return library;
}

// The finiteness test rejects NaN and infinity; zero passes.
bool Acceptable(float v) {
    return std::isfinite(v) && v >= 0.0f;
}

}  // namespace

// One counter serves all materials, so stamps differ between materials as well as between edits of
// one.
uint64_t PhysicsMaterial2D::NextVersion() {
    static uint64_t last = 0;  // only ever rises: no reset, so stamps are never reused
    return ++last;
}

// Going through the setters means a bad argument is logged and leaves that field at its initial
// value. The name is set first because the error text quotes it.
PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : name_(std::move(name)) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

// A rejected value returns before the stamp and the edit count, so nothing looks changed. Setting
// the present value again does count as an edit.
void PhysicsMaterial2D::SetFriction(float friction) {
    if (!Acceptable(friction)) {
        core::Log::Error("physics",
                         "friction must be a finite value >= 0 (material '" + name_ + "')");
        return;
    }
    friction_ = friction;
    version_ = NextVersion();
    detail::NotePhysicsEdit();
}

// There is no upper limit of 1: 1.5 is stored as given.
void PhysicsMaterial2D::SetBounciness(float bounciness) {
    if (!Acceptable(bounciness)) {
        core::Log::Error("physics",
                         "bounciness must be a finite value >= 0 (material '" + name_ + "')");
        return;
    }
    bounciness_ = bounciness;
    version_ = NextVersion();
    detail::NotePhysicsEdit();
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Define(const std::string& name,
                                                             float friction, float bounciness) {
    Library& lib = Materials();
    auto it = lib.find(name);
    if (it == lib.end()) {
        it = lib.emplace(name, std::make_shared<PhysicsMaterial2D>(name, friction, bounciness))
                 .first;
    } else {
        // Edited in place so that all holders see the change: defining "ice" with friction 0.1 and
        // later 0.2 returns the same object, now at 0.2.
        it->second->SetFriction(friction);
        it->second->SetBounciness(bounciness);
    }
    return it->second;
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Find(std::string_view name) {
    Library& lib = Materials();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second;
}

}  // namespace engine

namespace {

// An absent or null entry gives the fallback. The range is checked on the double, before narrowing
// to float; both 0 and 1e6 are accepted.
float NumberField(const core::Table& t, const char* key, float fallback) {
    const core::Value* v = t.Find(key);
    if (v == nullptr || v->IsNull()) {
        return fallback;
    }
    if (!v->IsNumber()) {
        throw core::ReflectError(std::string("material ") + key + ": expected a number");
    }
    const double d = v->ToDouble();
    if (!std::isfinite(d) || d < 0.0 || d > 1.0e6) {
        throw core::ReflectError(std::string("material ") + key + " must be within 0..1e6");
    }
    return static_cast<float>(d);
}

}  // namespace

core::Value core::ReflectTraits<std::shared_ptr<engine::PhysicsMaterial2D>>::ToValue(
    const std::shared_ptr<engine::PhysicsMaterial2D>& m) {
    return m ? core::Value(m) : core::Value();
}

std::shared_ptr<engine::PhysicsMaterial2D>
core::ReflectTraits<std::shared_ptr<engine::PhysicsMaterial2D>>::FromValue(const core::Value& v) {
    using engine::PhysicsMaterial2D;
    if (v.IsNull()) {
        return nullptr;
    }
    if (v.IsObject()) {
        if (auto m = v.AsObjectOf<PhysicsMaterial2D>()) {
            return m;
        }
        core::detail::ThrowReflectValue(TypeName(), v);
    }
    if (v.IsText()) {
        // A name only refers to a material, so its definition must have been read earlier.
        auto m = PhysicsMaterial2D::Find(v.AsText());
        if (!m) {
            throw core::ReflectError("no physics material is named '" + v.AsText() + "'");
        }
        return m;
    }
    if (v.IsTable()) {
        const core::Table& t = *v.AsTable();
        // Checked before anything is created, so a misspelt key raises an error instead of
        // silently leaving a default.
        for (const auto& [key, value] : t) {
            (void)value;
            if (!key.IsText() || (key.AsText() != "name" && key.AsText() != "friction" &&
                                  key.AsText() != "bounciness")) {
                throw core::ReflectError("material: unknown key (name, friction, bounciness)");
            }
        }
        const float friction = NumberField(t, "friction", PhysicsMaterial2D::kDefaultFriction);
        const float bounciness =
            NumberField(t, "bounciness", PhysicsMaterial2D::kDefaultBounciness);
        const core::Value& name = t.Get("name");
        // Unnamed tables stay out of the library: two identical ones give two separate materials.
        if (name.IsNull()) {
            return std::make_shared<PhysicsMaterial2D>("", friction, bounciness);
        }
        if (!name.IsText() || name.AsText().empty()) {
            throw core::ReflectError("material name: expected non-empty text");
        }
        // Omitted fields arrive here as defaults, so redefining a known name with only bounciness
        // also puts its friction back to the default.
        return PhysicsMaterial2D::Define(name.AsText(), friction, bounciness);
    }
    core::detail::ThrowReflectValue(TypeName(), v);
}
