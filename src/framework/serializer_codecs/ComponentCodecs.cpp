/*
 * Turns scene components into binary records and back. EncodeComponent stores a component once
 * among the serializer's resources and returns a short reference to it; EncodingComponent builds
 * the stored record from a tag, a name and a body chosen by type. SetComponent follows such a
 * reference, picks the reader by the recorded name and fills a component on the given game object.
 * Bodies are either plain runs of fields, whose writer and reader must agree on order and sizes,
 * or hashtables of named members. Registered plugin codecs come ahead of the built-in ones in both
 * directions.
 */
#include <algorithm>
#include <cctype>

#include "core/Reflect.h"
#include "core/TextForm.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/serializer_codecs/CodecBytes.h"
#include "framework/serializer_codecs/SceneComponents.h"
#include "framework/serializer_codecs/SceneSerializer.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/Serializer.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

using codec::GetColor;
using codec::GetFlag;
using codec::GetVector2;
using codec::GetVector3;
using codec::PutFlag;
using codec::PutFloats;

// First byte of a stored record, ahead of the name and the body.
constexpr uint8_t kComponentTag = 199;
// First byte of a five-byte reference; the record's index follows as an int32.
constexpr uint8_t kReferenceTag = 251;

// Upper-case pairs joined by dashes, for the log: the bytes 199 and 10 give C7-0A, and an empty
// view gives an empty text.
std::string Hex(ByteView bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) {
            out += '-';
        }
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The component classes data may name: registered scene components only, matched exactly and
// then ignoring case. Nothing else is ever created from a received name.
const engine::ComponentRegistry::Entry* AllowedClass(const std::string& name) {
    // The exact match goes first, so where two registered names differ only in case, the one
    // spelled as received wins. Otherwise the first match in the order of Names() is taken.
    if (const auto* entry = engine::ComponentRegistry::Find(name)) {
        return entry;
    }
    auto lower = [](std::string s) {
        for (char& c : s) {
            // std::tolower is undefined for negative values other than EOF, so a char that may be
            // signed has to pass through unsigned char first.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return s;
    };
    const std::string wanted = lower(name);
    for (const std::string& known : engine::ComponentRegistry::Names()) {
        if (lower(known) == wanted) {
            return engine::ComponentRegistry::Find(known);
        }
    }
    return nullptr;
}

// Value kinds the format carries as they are; members of other kinds stay out of the body.
bool Carried(const core::Value& v) {
    switch (v.kind()) {
        case core::ValueKind::Int64:
        case core::ValueKind::Double:
        case core::ValueKind::Bytes:
            return false;
        default:
            return true;
    }
}

// Reading onto an object that already has a T overwrites that one instead of adding a second. The
// game object keeps the component; callers only borrow the reference.
template <class T>
T& GetOrAdd(engine::GameObject& go) {
    if (T* existing = go.GetComponent<T>()) {
        return *existing;
    }
    return *go.AddComponent<T>();
}

}  // namespace

// Gives the name written into the record, by which SetComponent later picks its reader, so a name
// changed here must change there too. Some types share a fixed name: a SphereCollider is recorded
// as Collider, and its own class goes into the body's table. Other types take their registered
// name, and unregistered ones their demangled C++ name.
std::string SceneSerializer::RecordName(const engine::Component& component) {
    // Tested ahead of Transform, so an object that passes both tests is recorded as a rectangle.
    // EncodingComponent keeps the same order; if the two differed, a name could be paired with the
    // wrong body.
    if (dynamic_cast<const engine::RectTransform*>(&component)) {
        return "RectTransform";
    }
    if (dynamic_cast<const engine::Transform*>(&component)) {
        return "Transform";
    }
    if (dynamic_cast<const Light*>(&component)) {
        return "Light";
    }
    if (dynamic_cast<const engine::Camera*>(&component)) {
        return "Camera";
    }
    if (dynamic_cast<const Collider3D*>(&component)) {
        return "Collider";
    }
    if (const auto* entry = engine::ComponentRegistry::FindByObject(component)) {
        return entry->name;
    }
    return core::DemangledName(typeid(component));
}

// Encodes the record only when the serializer has no index for the component yet. Later calls find
// the index and give just the reference, so a component reached by several paths is stored once.
// What comes back is the reference, never the record itself.
core::Bytes SceneSerializer::EncodeComponent(const core::Value& component, Serializer& serializer) {
    int32_t index = serializer.GetResourceIndex(component);
    if (index < 0) {
        const auto* object = dynamic_cast<const engine::Component*>(component.AsObject().get());
        if (!object) {
            throw EncodeError("Serializer: a component record of something that is no component");
        }
        // The record is built in full before AddResource runs, because a call's arguments are
        // evaluated first; the component has no index while its body is being encoded.
        index =
            serializer.AddResource(component, EncodingComponent(*object, component, serializer));
    }
    core::Bytes reference{kReferenceTag};
    wire::PutInt32(reference, index);
    return reference;
}

// Builds the tag byte, the name as an encoded string and then the body, with no body length in
// between. A reader therefore has to find the end of each field from the fields themselves.
core::Bytes SceneSerializer::EncodingComponent(const engine::Component& component,
                                               const core::Value& value, Serializer& serializer) {
    const std::string name = RecordName(component);
    core::Bytes body;
    const auto& plugins = Serializer::Codecs().ComponentEncoders;
    // Plugins are looked up by record name, not by C++ type, so one registered for Collider takes
    // over the bodies of all collider classes. Its decoder has to be registered under the same
    // name, as SetComponent also asks the plugins first.
    if (auto it = plugins.find(name); it != plugins.end()) {
        body = it->second(value, serializer);
    } else if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&component)) {
        body = EncodeLayoutRect(*rect);
    } else if (const auto* transform = dynamic_cast<const engine::Transform*>(&component)) {
        body = EncodeTransform(*transform);
    } else if (const auto* light = dynamic_cast<const Light*>(&component)) {
        body = EncodeLight(*light, serializer);
    } else if (const auto* camera = dynamic_cast<const engine::Camera*>(&component)) {
        body = EncodeCamera(*camera);
    } else if (const auto* holder = dynamic_cast<const MeshHolder*>(&component)) {
        body = EncodeMeshHolder(*holder, serializer);
    } else if (const auto* drawer = dynamic_cast<const MeshDrawer*>(&component)) {
        body = EncodeMeshDrawer(*drawer, serializer);
    } else if (const auto* rigid = dynamic_cast<const RigidBody3D*>(&component)) {
        body = EncodePhysicsBody(*rigid);
    } else if (const auto* projector = dynamic_cast<const Projector*>(&component)) {
        body = EncodeProjector(*projector, serializer);
    } else if (const auto* collider = dynamic_cast<const Collider3D*>(&component)) {
        body = EncodeColliders(*collider, serializer);
    } else if (const auto* terrain = dynamic_cast<const Terrain*>(&component)) {
        body = EncodeTerrain(*terrain, serializer);
    } else if (const auto* skinned = dynamic_cast<const SkinnedMeshDrawer*>(&component)) {
        body = EncodeSkinnedMeshDrawer(*skinned, serializer);
    } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&component)) {
        body = EncodeParticleSource(*emitter, serializer);
    } else {
        // Types without a layout of their own go out as a table of reflected members, and
        // SetUnknowComponent reads them back.
        body = EncodeUnknowComponent(component, serializer);
    }
    core::Bytes record{kComponentTag};
    const core::Bytes typeName = Serializer::EncodeString(name);
    record.insert(record.end(), typeName.begin(), typeName.end());
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

// Ten floats of four bytes make the 40 reserved: position, rotation as x, y, z, w, then scale, all
// of them local values. SetTransform reads them in this order.
core::Bytes SceneSerializer::EncodeTransform(const engine::Transform& transform) {
    core::Bytes out;
    out.reserve(40);
    const core::Vector3& p = transform.localPosition();
    const core::Quaternion& r = transform.localRotation();
    const core::Vector3& s = transform.localScale();
    PutFloats(out, {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z});
    return out;
}

// Sixteen floats, 64 bytes: position, anchor maximum, anchor minimum, offset maximum, offset
// minimum, pivot, then the rectangle's x, y, width and height. The maximum precedes the minimum in
// both pairs, and SetLayoutRect relies on that.
core::Bytes SceneSerializer::EncodeLayoutRect(const engine::RectTransform& rect) {
    // Offsets and the rectangle follow from the size when both anchors meet, which is how our
    // layout places a rectangle of its own size.
    const core::Vector2 size = rect.sizeDelta();
    const core::Vector2 pivot = rect.pivot();
    // With position (10, 20), size (100, 50) and pivot (0.5, 0.5), offsetMin is (-40, -5) and
    // offsetMax is (60, 45); the rectangle written below is then (-50, -25, 100, 50).
    const core::Vector2 offsetMin{rect.anchoredPosition().x - size.x * pivot.x,
                                  rect.anchoredPosition().y - size.y * pivot.y};
    const core::Vector2 offsetMax{offsetMin.x + size.x, offsetMin.y + size.y};
    core::Bytes out;
    out.reserve(64);
    PutFloats(out, {rect.anchoredPosition().x, rect.anchoredPosition().y, rect.anchorMax().x,
                    rect.anchorMax().y, rect.anchorMin().x, rect.anchorMin().y, offsetMax.x,
                    offsetMax.y, offsetMin.x, offsetMin.y, pivot.x, pivot.y, -pivot.x * size.x,
                    -pivot.y * size.y, size.x, size.y});
    return out;
}

// The fixed part takes 61 bytes: type 4, colour and intensity 20, shadows 4, six floats 24, render
// mode and culling mask 8, and the cookie flag 1. SetLight checks for exactly that much, and the
// encoded cookie follows only after a true flag.
core::Bytes SceneSerializer::EncodeLight(const Light& light, Serializer& serializer) {
    core::Bytes out;
    out.reserve(66);
    wire::PutInt32(out, light.type);
    PutFloats(out, {light.color.r, light.color.g, light.color.b, light.color.a, light.intensity});
    wire::PutInt32(out, light.shadows);
    // The two zeros keep the places that SetLight steps over; without them range and spotAngle
    // would be read eight bytes too late.
    PutFloats(out,
              {light.shadowStrength, light.shadowBias, 0.0f, 0.0f, light.range, light.spotAngle});
    wire::PutInt32(out, light.renderMode);
    wire::PutInt32(out, light.cullingMask);
    PutFlag(out, light.cookie != nullptr);
    if (light.cookie) {
        const core::Bytes reference = serializer.Encoding(core::Value(light.cookie));
        out.insert(out.end(), reference.begin(), reference.end());
    }
    return out;
}

// The size is fixed at 65 bytes: clear flags 4, background 16, mask 4, the orthographic flag 1,
// nine floats 36 and the rendering path 4. Constants stand in for settings the camera does not
// have, so that the later fields keep their positions.
core::Bytes SceneSerializer::EncodeCamera(const engine::Camera& camera) {
    core::Bytes out;
    out.reserve(65);
    wire::PutInt32(out, static_cast<int32_t>(camera.clearFlags));
    const core::Color& bg = camera.backgroundColor;
    PutFloats(out, {bg.r, bg.g, bg.b, bg.a});
    wire::PutInt32(out, -1);  // culling mask: our cameras see every layer
    PutFlag(out, camera.orthographic);
    // The constants 0, 0, 1, 1 fill the viewport's sixteen bytes, which SetCamera skips to reach
    // depth.
    PutFloats(out, {camera.orthographicSize, camera.fieldOfView, camera.nearClipPlane,
                    camera.farClipPlane, 0.0f, 0.0f, 1.0f, 1.0f, camera.depth});
    wire::PutInt32(out, -1);  // rendering path: the player's setting
    return out;
}

// The body for types without a fixed layout: the record name under "class", then the readable
// members that hold something worth carrying. A component without reflection data gives a table
// with the class entry alone. Members are left out rather than failing the whole encoding.
core::Bytes SceneSerializer::EncodeUnknowComponent(const engine::Component& component,
                                                   Serializer& serializer) {
    if (ULog::UseDebug) {
        const engine::GameObject* owner = component.gameObject();
        ULog::Log("Component " + RecordName(component) + " from " +
                  (owner ? owner->name() : std::string()) + " encode as unknow.");
    }
    auto table = core::Table::Make();
    table->Set("class", RecordName(component));
    if (const core::ReflectClass* cls = core::Reflect::FindByObject(component)) {
        for (const core::ReflectMember& member : cls->Members()) {
            // The test for a name already in the table keeps a member called "class" from
            // replacing the class entry, and lets the first of several like-named members win.
            if (!member.get || table->Contains(std::string_view(member.name))) {
                continue;
            }
            core::Value value;
            // A getter that throws costs only its own member; the rest of the component is still
            // written.
            try {
                value = member.get(component);
            } catch (const std::exception&) {
                continue;
            }
            // The comparison with the text "null" also drops values that are not null themselves
            // but print that way.
            if (value.IsNull() || !Carried(value) || core::ToText(value) == "null") {
                continue;
            }
            if (value.IsObject()) {
                // A destroyed engine object can still be held by a live pointer, so it passes the
                // null test and has to be asked directly. Values that are not engine objects give
                // a null cast and are kept.
                if (auto* object = dynamic_cast<const engine::Object*>(value.AsObject().get());
                    object && object->IsDestroyed()) {
                    continue;
                }
            }
            table->Set(member.name, value);
        }
    }
    return serializer.EncodeHashtable(*table);
}

// Reads the reference at pos, which moves on by its five bytes, and returns the component it
// stands for. The record lies in the serializer's entry and is read with a cursor of its own, so
// its length has no effect on the caller's position.
core::Value SceneSerializer::SetComponent(ByteView bytes, size_t& pos, engine::GameObject& go,
                                          Serializer& serializer) {
    (void)wire::GetByte(bytes, pos, "a component reference");
    const int32_t index = wire::GetInt32(bytes, pos, "a component reference");
    // An entry that has been read before returns its earlier value at once, so nothing is decoded
    // or added to the game object a second time.
    if (const core::Value* read = serializer.EntryValue(index)) {
        return *read;  // one record, one component
    }
    const ByteView entry = serializer.EntryBytes(index);
    size_t at = 0;
    const uint8_t tag = wire::GetByte(entry, at, "a component record");
    // A different tag is logged with the entry's bytes, and reading then goes on with the name.
    if (tag != kComponentTag) {
        ULog::Log(
            "SetComponent: get not component code ( " + std::to_string(tag) + " )" + Hex(entry),
            ULogType::Warning);
    }
    const std::string name = Serializer::DecodeString(entry, at);
    core::Value component;
    core::Value goValue = codec::ObjectValue(&go);
    const auto& plugins = Serializer::Codecs().ComponentDecoders;
    // The same precedence as in EncodingComponent: a plugin for the recorded name replaces the
    // built-in reader. It receives the cursor just after the name, where the body starts.
    if (auto it = plugins.find(name); it != plugins.end()) {
        component = it->second(entry, at, goValue, serializer);
    } else if (name == "Transform") {
        component = SetTransform(entry, at, go);
    } else if (name == "RectTransform") {
        component = SetLayoutRect(entry, at, go);
    } else if (name == "Light") {
        component = SetLight(entry, at, go, serializer);
    } else if (name == "Camera") {
        component = SetCamera(entry, at, go);
    } else if (name == "MeshHolder") {
        component = SetMeshHolder(entry, at, go, serializer);
    } else if (name == "MeshDrawer") {
        component = SetMeshDrawer(entry, at, go, serializer);
    } else if (name == "RigidBody3D") {
        component = SetPhysicsBody(entry, at, go);
    } else if (name == "Projector") {
        component = SetProjector(entry, at, go, serializer);
    } else if (name == "Collider") {
        component = SetCollider(entry, at, go, serializer);
    } else if (name == "SkinnedMeshDrawer") {
        component = DecodeSkinnedMeshDrawer(entry, at, go, serializer);
    } else if (name == "Terrain" || name == "ParticleEmitter") {
        // Both names share a table reader, and the name tells it which component to fill.
        component = SetTable(entry, at, go, serializer, name);
    } else {
        // The recorded name is not used to find the class here; the table's own "class" entry
        // decides, and it has to name a registered component.
        component = SetUnknowComponent(entry, at, go, serializer);
    }
    // Stored only once the reader has returned, so a reader that throws leaves the entry without a
    // value. The null that SetUnknowComponent gives for an unknown class is passed on as well.
    serializer.SetEntryValue(index, component);
    return component;
}

// Fills the transform the game object already has; none is added. The 40 bytes are asked for
// before the first setter runs, so that a short record is met before the transform changes.
core::Value SceneSerializer::SetTransform(ByteView entry, size_t& pos, engine::GameObject& go) {
    wire::Need(entry, pos, 40, "a transform");
    engine::Transform* t = go.transform();
    t->SetLocalPosition(GetVector3(entry, pos));
    // Read into named locals because C++ leaves the evaluation order of function arguments open;
    // reads placed inside the constructor call could mix up x, y, z and w.
    const float x = wire::GetFloat(entry, pos);
    const float y = wire::GetFloat(entry, pos);
    const float z = wire::GetFloat(entry, pos);
    const float w = wire::GetFloat(entry, pos);
    t->SetLocalRotation(core::Quaternion(x, y, z, w));
    t->SetLocalScale(GetVector3(entry, pos));
    return codec::ObjectValue(t);
}

// Takes position, both anchors, pivot and size, and steps over what the writer derived from them.
// The bytes add up to the 64 asked for: 24 read, 16 skipped, 8 read, 8 skipped, 8 read.
core::Value SceneSerializer::SetLayoutRect(ByteView entry, size_t& pos, engine::GameObject& go) {
    wire::Need(entry, pos, 64, "a layout rectangle");
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(GetVector2(entry, pos));
    rect->SetAnchorMax(GetVector2(entry, pos));
    rect->SetAnchorMin(GetVector2(entry, pos));
    pos += 16;  // the offsets follow from position, pivot and size
    rect->SetPivot(GetVector2(entry, pos));
    pos += 8;  // and so does the rectangle
    // These are the last two floats of the record, the rectangle's width and height, which
    // EncodeLayoutRect fills from sizeDelta.
    rect->SetSizeDelta(GetVector2(entry, pos));
    return codec::ObjectValue(rect);
}

// The length check covers the 61 fixed bytes, flag included; the cookie after them is left to the
// serializer. Without a cookie in the record, a light that was already on the object keeps the one
// it has.
core::Value SceneSerializer::SetLight(ByteView entry, size_t& pos, engine::GameObject& go,
                                      Serializer& serializer) {
    wire::Need(entry, pos, 61, "a light");
    Light& light = GetOrAdd<Light>(go);
    light.type = wire::GetInt32(entry, pos);
    light.color = GetColor(entry, pos);
    light.intensity = wire::GetFloat(entry, pos);
    light.shadows = wire::GetInt32(entry, pos);
    light.shadowStrength = wire::GetFloat(entry, pos);
    light.shadowBias = wire::GetFloat(entry, pos);
    pos += 8;  // two reserved floats
    light.range = wire::GetFloat(entry, pos);
    light.spotAngle = wire::GetFloat(entry, pos);
    light.renderMode = wire::GetInt32(entry, pos);
    light.cullingMask = wire::GetInt32(entry, pos);
    if (GetFlag(entry, pos)) {
        light.cookie = serializer.Decoding(entry, pos).AsObjectOf<engine::Texture2D>();
    }
    return codec::ObjectValue(&light);
}

// Mirrors the 65 bytes of EncodeCamera. The culling mask and rendering path are read only to move
// the cursor past them, as the camera has no use for either.
core::Value SceneSerializer::SetCamera(ByteView entry, size_t& pos, engine::GameObject& go) {
    wire::Need(entry, pos, 65, "a camera");
    engine::Camera& camera = GetOrAdd<engine::Camera>(go);
    camera.clearFlags = static_cast<engine::CameraClearFlags>(wire::GetInt32(entry, pos));
    camera.backgroundColor = GetColor(entry, pos);
    (void)wire::GetInt32(entry, pos);  // culling mask
    camera.orthographic = GetFlag(entry, pos);
    camera.orthographicSize = wire::GetFloat(entry, pos);
    camera.fieldOfView = wire::GetFloat(entry, pos);
    camera.nearClipPlane = wire::GetFloat(entry, pos);
    camera.farClipPlane = wire::GetFloat(entry, pos);
    pos += 16;  // the viewport: our cameras draw the whole screen
    camera.depth = wire::GetFloat(entry, pos);
    (void)wire::GetInt32(entry, pos);  // rendering path
    return codec::ObjectValue(&camera);
}

// Decodes the table, finds the class it names and assigns its entries through reflection. An
// unknown class, or one without reflection data, gives a warning and a null value instead of an
// exception, so the rest of the scene can still be read.
core::Value SceneSerializer::SetUnknowComponent(ByteView entry, size_t& pos, engine::GameObject& go,
                                                Serializer& serializer) {
    // Holds the decoded table for the whole call; the reference taken from it below must not
    // outlive this value.
    const core::Value tableValue = serializer.DecodeHashtable(entry, pos);
    const core::Table& table = *tableValue.AsTable();
    const std::string className = core::ToText(table.Get("class"));
    const engine::ComponentRegistry::Entry* cls = AllowedClass(className);
    if (!cls || !cls->reflect) {
        ULog::Log("Decode:SetComponent: the class " + className + " is not a known component",
                  ULogType::Warning);
        return {};
    }
    engine::Component* component = nullptr;
    for (engine::Component* c : go.components()) {
        // The first component that counts as an instance of the class is filled in place, and one
        // is added only if there is none.
        if (cls->reflect->IsInstance(*c)) {
            component = c;
            break;
        }
    }
    if (!component) {
        component = go.AddComponent(cls->reflect->Name());
    }
    if (!component) {
        return {};
    }
    for (const auto& [key, value] : table) {
        const std::string name = core::ToText(key);
        if (name == "class") {
            continue;
        }
        const core::ReflectMember* member = cls->reflect->FindMember(name);
        // Entries that name no member, or one that cannot be written, are passed over, so a record
        // with extra members still loads.
        if (!member || !member->set) {
            continue;
        }
        // A value the setter refuses is logged and the remaining members are still assigned, where
        // AssignMembers would end the read.
        try {
            member->set(*component, value);
        } catch (const std::exception& e) {
            ULog::Log("Decode:SetComponentProps: Error on set property " + name + " in " +
                      cls->reflect->Name() + "\n" + e.what());
        }
    }
    return codec::ObjectValue(component);
}

namespace {

// A table of the named members of a registered record class, in the given order.
core::TablePtr TableOfMembers(const engine::Component& component,
                              std::initializer_list<const char*> names) {
    // Every requested name gets an entry, even if its value is null: without reflection data the
    // table holds all the names with null values. The collider and terrain writers thus give a
    // class the same set of keys each time.
    auto table = core::Table::Make();
    const core::ReflectClass* cls = core::Reflect::FindByObject(component);
    for (const char* name : names) {
        table->Set(name, cls ? cls->Get(component, name) : core::Value());
    }
    return table;
}

// Assigns every entry but those skipped to the like-named member; an entry that names no
// member fails the read when strict, and is skipped otherwise.
void AssignMembers(engine::Component& component, const core::Table& table,
                   std::initializer_list<const char*> skipped, bool strict) {
    const core::ReflectClass* cls = core::Reflect::FindByObject(component);
    for (const auto& [key, value] : table) {
        const std::string name = core::ToText(key);
        if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) {
            continue;
        }
        // Without reflection data no entry finds a member, so a strict call throws at the first
        // entry not skipped, with "?" as the class name, and a lenient call assigns nothing.
        const core::ReflectMember* member = cls ? cls->FindMember(name) : nullptr;
        if (!member || !member->set) {
            if (strict) {
                throw DecodeError("Serializer: " + (cls ? cls->Name() : std::string("?")) +
                                  " has no property " + name);
            }
            continue;
        }
        // A refused value ends the read in both modes; strict decides only about names without a
        // writable member. Reaching this point means a member was found, so cls is not null in the
        // handler.
        try {
            member->set(component, value);
        } catch (const std::exception& e) {
            throw DecodeError("Serializer: " + cls->Name() + "." + name + ": " + e.what());
        }
    }
}

// The counterpart of GetOrAdd for a class known only at run time. It never hands back a null: a
// class that cannot be added ends in a DecodeError with its name.
engine::Component& GetOrAddByName(engine::GameObject& go, const core::ReflectClass& cls) {
    for (engine::Component* c : go.components()) {
        if (cls.IsInstance(*c)) {
            return *c;
        }
    }
    engine::Component* added = go.AddComponent(cls.Name());
    if (!added) {
        throw DecodeError("Serializer: could not add a " + cls.Name());
    }
    return *added;
}

}  // namespace

// One flag byte, followed by the encoded mesh if there is one. A holder without a mesh is the
// single byte 1, the format's false.
core::Bytes SceneSerializer::EncodeMeshHolder(const MeshHolder& holder, Serializer& serializer) {
    core::Bytes out;
    PutFlag(out, holder.sharedMesh != nullptr);
    if (holder.sharedMesh) {
        const core::Bytes reference = serializer.Encoding(core::Value(holder.sharedMesh));
        out.insert(out.end(), reference.begin(), reference.end());
    }
    return out;
}

// Two flags and an int32 count, then one encoded value per material slot. With no materials the
// body is 6 bytes.
core::Bytes SceneSerializer::EncodeMeshDrawer(const MeshDrawer& drawer, Serializer& serializer) {
    core::Bytes out;
    PutFlag(out, drawer.castShadows);
    PutFlag(out, drawer.receiveShadows);
    wire::PutInt32(out, static_cast<int32_t>(drawer.sharedMaterials.size()));
    for (const auto& material : drawer.sharedMaterials) {
        // An empty slot is written as a null value, not left out: for the slots A, none, B the
        // count is 3 and B stays in the third place.
        const core::Bytes reference =
            serializer.Encoding(material ? core::Value(material) : core::Value());
        out.insert(out.end(), reference.begin(), reference.end());
    }
    return out;
}

// Fixed at 137 bytes: eight floats 32, flag 1, mode 4, ten floats 40, two flags 2, seven floats
// 28, two int32 8, four floats 16, two flags 2 and the constraints 4. A field added or moved here
// needs the same change in SetPhysicsBody and in the size it checks.
core::Bytes SceneSerializer::EncodePhysicsBody(const RigidBody3D& b) {
    core::Bytes out;
    out.reserve(137);
    PutFloats(out, {b.velocity.x, b.velocity.y, b.velocity.z, b.angularVelocity.x,
                    b.angularVelocity.y, b.angularVelocity.z, b.drag, b.angularDrag});
    PutFlag(out, b.isKinematic);
    wire::PutInt32(out, b.collisionDetectionMode);
    const core::Quaternion& r = b.inertiaTensorRotation;
    PutFloats(out, {b.centerOfMass.x, b.centerOfMass.y, b.centerOfMass.z, r.x, r.y, r.z, r.w,
                    b.inertiaTensor.x, b.inertiaTensor.y, b.inertiaTensor.z});
    PutFlag(out, b.detectCollisions);
    PutFlag(out, b.useConeFriction);
    PutFloats(out, {b.position.x, b.position.y, b.position.z, b.rotation.x, b.rotation.y,
                    b.rotation.z, b.rotation.w});
    wire::PutInt32(out, b.interpolation);
    wire::PutInt32(out, b.solverIterations);
    PutFloats(out, {b.sleepVelocity, b.sleepAngularVelocity, b.maxAngularVelocity, b.mass});
    PutFlag(out, b.useGravity);
    PutFlag(out, b.freezeRotation);
    wire::PutInt32(out, b.constraints);
    return out;
}

// The fixed part is 26 bytes: four floats 16, flag 1, size 4, layers 4 and the material flag 1.
// The material itself follows only after a true flag.
core::Bytes SceneSerializer::EncodeProjector(const Projector& p, Serializer& serializer) {
    core::Bytes out;
    out.reserve(31);
    PutFloats(out, {p.nearClipPlane, p.farClipPlane, p.fieldOfView, p.aspectRatio});
    PutFlag(out, p.orthographic);
    wire::PutFloat(out, p.orthographicSize);
    wire::PutInt32(out, p.ignoreLayers);
    PutFlag(out, p.material != nullptr);
    if (p.material) {
        const core::Bytes reference = serializer.Encoding(core::Value(p.material));
        out.insert(out.end(), reference.begin(), reference.end());
    }
    return out;
}

// Picks the members by collider shape and sends them as a table. The record name is Collider for
// all shapes, so SetCollider depends on the table's "class" entry to know which one to create.
core::Bytes SceneSerializer::EncodeColliders(const Collider3D& collider, Serializer& serializer) {
    core::TablePtr table;
    if (dynamic_cast<const MeshCollider*>(&collider)) {
        table = TableOfMembers(collider, {"isTrigger", "sharedMaterial", "smoothSphereCollisions",
                                          "convex", "sharedMesh"});
    } else if (dynamic_cast<const CapsuleCollider*>(&collider)) {
        table = TableOfMembers(
            collider, {"isTrigger", "sharedMaterial", "radius", "height", "direction", "center"});
    } else if (dynamic_cast<const SphereCollider*>(&collider)) {
        table = TableOfMembers(collider, {"isTrigger", "sharedMaterial", "radius", "center"});
    } else if (dynamic_cast<const BoxCollider*>(&collider)) {
        table = TableOfMembers(collider, {"isTrigger", "center", "size"});
        // A box gets this key only when it has a material, while the three shapes above write it
        // even when it is null. SetCollider treats an absent and a null material alike.
        if (collider.sharedMaterial) {
            table->Set("sharedMaterial", core::Value(collider.sharedMaterial));
        }
    } else {
        table = core::Table::Make();
        table->Set("isTrigger", collider.isTrigger);
        table->Set("material",
                   collider.sharedMaterial ? core::Value(collider.sharedMaterial) : core::Value());
    }
    // The finished table is copied into a new one that starts with the class, taken from the
    // registry so that AllowedClass can find it on reading.
    auto withClass = core::Table::Make();
    const auto* entry = engine::ComponentRegistry::FindByObject(collider);
    withClass->Set("class", entry ? entry->name : std::string("Collider"));
    for (const auto& [key, value] : *table) {
        withClass->Set(key, value);
    }
    return serializer.EncodeHashtable(*withClass);
}

// Eleven named members and no class entry, since the record name Terrain already tells
// SetComponent which type to fill.
core::Bytes SceneSerializer::EncodeTerrain(const Terrain& terrain, Serializer& serializer) {
    return serializer.EncodeHashtable(*TableOfMembers(
        terrain, {"castShadows", "lightmapIndex", "basemapDistance", "heightmapMaximumLOD",
                  "heightmapPixelError", "detailObjectDensity", "detailObjectDistance",
                  "treeMaximumFullLODCount", "treeCrossFadeLength", "treeBillboardDistance",
                  "treeDistance"}));
}

// The emitter's shape travels as a class name: a shape containing "Ellipsoid" becomes
// EllipsoidParticleEmitter. Any shape that matches neither text gets no class entry, and SetTable
// then reads it back as an empty shape.
core::Bytes SceneSerializer::EncodeParticleSource(const ParticleEmitter& emitter,
                                                  Serializer& serializer) {
    auto table = core::Table::Make();
    if (emitter.shape.find("Ellipsoid") != std::string::npos) {
        table->Set("class", "EllipsoidParticleEmitter");
    } else if (emitter.shape.find("MeshParticle") != std::string::npos) {
        table->Set("class", "MeshParticleEmitter");
    }
    const core::TablePtr members = TableOfMembers(emitter, ParticleEmitterMembers);
    for (const auto& [key, value] : *members) {
        table->Set(key, value);
    }
    return serializer.EncodeHashtable(*table);
}

// The holder is found or added even when the record has no mesh; in that case a mesh it already
// holds stays in place.
core::Value SceneSerializer::SetMeshHolder(ByteView entry, size_t& pos, engine::GameObject& go,
                                           Serializer& serializer) {
    MeshHolder& holder = GetOrAdd<MeshHolder>(go);
    if (GetFlag(entry, pos)) {
        holder.sharedMesh = serializer.Decoding(entry, pos).AsObjectOf<Mesh>();
    }
    return codec::ObjectValue(&holder);
}

core::Value SceneSerializer::SetMeshDrawer(ByteView entry, size_t& pos, engine::GameObject& go,
                                           Serializer& serializer) {
    MeshDrawer& drawer = GetOrAdd<MeshDrawer>(go);
    drawer.castShadows = GetFlag(entry, pos);
    drawer.receiveShadows = GetFlag(entry, pos);
    const int32_t n = wire::GetCount(entry, pos, 1, "a mesh drawer's material count");
    // The recorded list replaces the one a reused drawer had; without the clear its slots would be
    // appended after the old ones.
    drawer.sharedMaterials.clear();
    for (int32_t i = 0; i < n; ++i) {
        drawer.sharedMaterials.push_back(
            serializer.Decoding(entry, pos).AsObjectOf<engine::Material>());
    }
    return codec::ObjectValue(&drawer);
}

// Reads the 137 bytes in the order EncodePhysicsBody wrote them. Unlike most readers here it does
// not look for an existing component first.
core::Value SceneSerializer::SetPhysicsBody(ByteView entry, size_t& pos, engine::GameObject& go) {
    wire::Need(entry, pos, 137, "a rigid body");
    // A new body each time; held still until its recorded state is in place.
    auto* b = go.AddComponent<RigidBody3D>();
    b->useGravity = false;
    b->freezeRotation = true;
    b->constraints = 126;
    b->velocity = GetVector3(entry, pos);
    b->angularVelocity = GetVector3(entry, pos);
    b->drag = wire::GetFloat(entry, pos);
    b->angularDrag = wire::GetFloat(entry, pos);
    b->isKinematic = GetFlag(entry, pos);
    b->collisionDetectionMode = wire::GetInt32(entry, pos);
    b->centerOfMass = GetVector3(entry, pos);
    // GetColor serves as a plain reader of four floats in order; r, g, b, a here are the
    // quaternion's x, y, z, w.
    const core::Color q = GetColor(entry, pos);
    b->inertiaTensorRotation = core::Quaternion(q.r, q.g, q.b, q.a);
    b->inertiaTensor = GetVector3(entry, pos);
    b->detectCollisions = GetFlag(entry, pos);
    b->useConeFriction = GetFlag(entry, pos);
    b->position = GetVector3(entry, pos);
    const core::Color r = GetColor(entry, pos);
    b->rotation = core::Quaternion(r.r, r.g, r.b, r.a);
    b->interpolation = wire::GetInt32(entry, pos);
    b->solverIterations = wire::GetInt32(entry, pos);
    b->sleepVelocity = wire::GetFloat(entry, pos);
    b->sleepAngularVelocity = wire::GetFloat(entry, pos);
    b->maxAngularVelocity = wire::GetFloat(entry, pos);
    b->mass = wire::GetFloat(entry, pos);
    // These last three fields lift the hold set at the top, so they have to come after the
    // velocities, mass and pose; the record's own order already puts them at the end.
    b->useGravity = GetFlag(entry, pos);
    b->freezeRotation = GetFlag(entry, pos);
    b->constraints = wire::GetInt32(entry, pos);
    return codec::ObjectValue(b);
}

// Asks for the 26 fixed bytes up front, which include the material flag; the material behind them
// is decoded by the serializer. A false flag leaves a reused projector's material as it was.
core::Value SceneSerializer::SetProjector(ByteView entry, size_t& pos, engine::GameObject& go,
                                          Serializer& serializer) {
    wire::Need(entry, pos, 26, "a projector");
    Projector& p = GetOrAdd<Projector>(go);
    p.nearClipPlane = wire::GetFloat(entry, pos);
    p.farClipPlane = wire::GetFloat(entry, pos);
    p.fieldOfView = wire::GetFloat(entry, pos);
    p.aspectRatio = wire::GetFloat(entry, pos);
    p.orthographic = GetFlag(entry, pos);
    p.orthographicSize = wire::GetFloat(entry, pos);
    p.ignoreLayers = wire::GetInt32(entry, pos);
    if (GetFlag(entry, pos)) {
        p.material = serializer.Decoding(entry, pos).AsObjectOf<engine::Material>();
    }
    return codec::ObjectValue(&p);
}

// Unlike SetUnknowComponent, this reader ends with a DecodeError if the class is unknown or is no
// collider, or if an entry names no writable member.
core::Value SceneSerializer::SetCollider(ByteView entry, size_t& pos, engine::GameObject& go,
                                         Serializer& serializer) {
    const core::Value tableValue = serializer.DecodeHashtable(entry, pos);
    const core::Table& table = *tableValue.AsTable();
    const std::string className = core::ToText(table.Get("class"));
    const engine::ComponentRegistry::Entry* cls = AllowedClass(className);
    // A throwaway instance shows whether the class really is a collider before anything is added
    // to the game object. The static_cast below depends on this test, as the received name could
    // be that of any registered component.
    std::shared_ptr<engine::Component> probe = cls ? cls->create() : nullptr;
    if (!probe || !dynamic_cast<Collider3D*>(probe.get()) || !cls->reflect) {
        throw DecodeError("Serializer: a collider record of the class " + className);
    }
    auto& collider = static_cast<Collider3D&>(GetOrAddByName(go, *cls->reflect));
    // The material is kept out of the general assignment because it is handled below, where a null
    // or missing entry leaves the collider's material untouched. "class" is skipped since it is
    // not a member and would fail the strict check.
    AssignMembers(collider, table, {"class", "sharedMaterial"}, true);
    if (const core::Value& material = table.Get("sharedMaterial"); !material.IsNull()) {
        collider.sharedMaterial = material.AsObjectOf<PhysicsMaterial>();
    }
    return codec::ObjectValue(&collider);
}

// Reads terrains and particle emitters, the only two names SetComponent sends here. Assignment is
// lenient: unknown entries are skipped, though a refused value still throws.
core::Value SceneSerializer::SetTable(ByteView entry, size_t& pos, engine::GameObject& go,
                                      Serializer& serializer, const std::string& recordName) {
    const core::Value tableValue = serializer.DecodeHashtable(entry, pos);
    const core::Table& table = *tableValue.AsTable();
    if (recordName == "Terrain") {
        Terrain& terrain = GetOrAdd<Terrain>(go);
        AssignMembers(terrain, table, {}, false);
        return codec::ObjectValue(&terrain);
    }
    ParticleEmitter& emitter = GetOrAdd<ParticleEmitter>(go);
    const std::string shape = core::ToText(table.Get("class"));
    // Reverses the naming in EncodeParticleSource: EllipsoidParticleEmitter gives "Ellipsoid",
    // MeshParticleEmitter gives "MeshParticle", and a missing or different class gives an empty
    // shape.
    emitter.shape = shape.find("Ellipsoid") != std::string::npos      ? "Ellipsoid"
                    : shape.find("MeshParticle") != std::string::npos ? "MeshParticle"
                                                                      : "";
    AssignMembers(emitter, table, {"class"}, false);
    return codec::ObjectValue(&emitter);
}

namespace {

// Wraps a vector as a list that carries the name of its element type, so an empty array still says
// what it would hold.
template <class T>
core::Value Array(const char* type, const std::vector<T>& items) {
    auto list = core::List::Make();
    list->Reserve(items.size());
    for (const T& item : items) {
        list->Add(core::Value(item));
    }
    return core::Value(core::TypedList{type, list, true});
}

// The reverse of Array. A missing entry, or one that is not a list, gives an empty vector, but a
// single element of another type fails the read, as dropping it would shift the indices of those
// after it.
template <class T>
std::vector<T> Items(const core::Value& value) {
    std::vector<T> out;
    if (!value.IsList()) {
        return out;
    }
    for (const core::Value& item : *value.AsList()) {
        if (const T* typed = item.GetIf<T>()) {
            out.push_back(*typed);
        } else {
            throw DecodeError("Serializer: a skinned mesh array of the wrong kind");
        }
    }
    return out;
}

}  // namespace

// Writes the mesh's arrays into the drawer's own table rather than as a reference to a shared
// mesh, so drawers that share a mesh each carry a full copy of it.
core::Bytes SceneSerializer::EncodeSkinnedMeshDrawer(const SkinnedMeshDrawer& drawer,
                                                     Serializer& serializer) {
    // An empty mesh replaces a missing one, so that all keys are still written, with empty arrays
    // and default bounds.
    static const Mesh kNone;
    const Mesh& mesh = drawer.sharedMesh ? *drawer.sharedMesh : kNone;
    auto table = core::Table::Make();
    table->Set("enabled", drawer.enabled);
    table->Set("vertices", Array("Vector3", mesh.vertices));
    table->Set("normals", Array("Vector3", mesh.normals));
    table->Set("tangents", Array("Vector4", mesh.tangents));
    table->Set("uv", Array("Vector2", mesh.uv));
    table->Set("uv2", Array("Vector2", mesh.uv2));
    core::Bounds bounds;
    if (!mesh.vertices.empty()) {
        // Both corners start at the first vertex and not at zero, which would stretch the box to
        // the origin. The vertices (0, 0, 0) and (2, 4, -2) give lo (0, 0, -2) and hi (2, 4, 0),
        // hence the centre (1, 2, -1) and the size (2, 4, 2).
        core::Vector3 lo = mesh.vertices[0];
        core::Vector3 hi = lo;
        for (const core::Vector3& v : mesh.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        bounds = core::Bounds((lo + hi) * 0.5f, hi - lo);
    }
    table->Set("bounds", bounds);
    table->Set("colors", Array("Color", mesh.colors));
    table->Set("triangles", Array("int", mesh.triangles));
    auto weights = core::List::Make();
    for (const core::Value& w : mesh.boneWeights) {
        weights->Add(w);
    }
    table->Set("boneWeights", core::Value(core::TypedList{"Ostrel.BoneWeight", weights, true}));
    table->Set("bindposes", Array("Matrix4x4", mesh.bindposes));
    auto bones = core::List::Make();
    for (const core::Value& bone : drawer.bones) {
        bones->Add(bone);
    }
    table->Set("bones", core::Value(bones));
    auto materials = core::List::Make();
    for (const auto& m : drawer.materials) {
        // Empty material slots are kept as nulls so that the others keep their positions.
        materials->Add(m ? core::Value(m) : core::Value());
    }
    table->Set("materials", core::Value(materials));
    return serializer.EncodeHashtable(*table);
}

// Rebuilds the drawer from its table; missing arrays come out empty. The "bounds" entry is not
// read back, as the vertices it was computed from are in the same table.
core::Value SceneSerializer::DecodeSkinnedMeshDrawer(ByteView entry, size_t& pos,
                                                     engine::GameObject& go,
                                                     Serializer& serializer) {
    SkinnedMeshDrawer& drawer = GetOrAdd<SkinnedMeshDrawer>(go);
    const core::Value tableValue = serializer.DecodeHashtable(entry, pos);
    const core::Table& table = *tableValue.AsTable();
    // The arrays go into a new mesh, so one the drawer had before, perhaps shared with others, is
    // not changed.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = Items<core::Vector3>(table.Get("vertices"));
    mesh->normals = Items<core::Vector3>(table.Get("normals"));
    mesh->tangents = Items<core::Vector4>(table.Get("tangents"));
    mesh->uv = Items<core::Vector2>(table.Get("uv"));
    mesh->uv2 = Items<core::Vector2>(table.Get("uv2"));
    mesh->colors = Items<core::Color>(table.Get("colors"));
    mesh->triangles = Items<int32_t>(table.Get("triangles"));
    if (const core::Value& weights = table.Get("boneWeights"); weights.IsList()) {
        for (const core::Value& w : *weights.AsList()) {
            // Weights stay generic values, copied as they come without the check on element type
            // that Items makes.
            mesh->boneWeights.push_back(w);
        }
    }
    mesh->bindposes = Items<core::Matrix4x4>(table.Get("bindposes"));
    // Only a true boolean value counts; otherwise the drawer keeps its present state.
    if (const core::Value& enabled = table.Get("enabled"); enabled.IsBool()) {
        drawer.enabled = enabled.AsBool();
    }
    // Bones and materials are emptied even if the record has no such list, so nothing of a reused
    // drawer's earlier lists remains.
    drawer.bones.clear();
    if (const core::Value& bones = table.Get("bones"); bones.IsList()) {
        for (const core::Value& bone : *bones.AsList()) {
            drawer.bones.push_back(bone);
        }
    }
    drawer.materials.clear();
    if (const core::Value& materials = table.Get("materials"); materials.IsList()) {
        for (const core::Value& m : *materials.AsList()) {
            drawer.materials.push_back(m.AsObjectOf<engine::Material>());
        }
    }
    // Attached last, so an array of the wrong kind, which throws above, leaves the drawer with its
    // former mesh.
    drawer.sharedMesh = mesh;
    return codec::ObjectValue(&drawer);
}

}  // namespace Ostrel
