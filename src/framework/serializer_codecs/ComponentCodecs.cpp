#include <cctype>

#include "core/Reflect.h"
#include "core/TextForm.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/serializer_codecs/SceneSerializer.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/Serializer.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

constexpr uint8_t kComponentTag = 199;
constexpr uint8_t kReferenceTag = 251;
constexpr uint8_t kTrue = 2;
constexpr uint8_t kFalse = 1;

void PutFloats(core::Bytes& out, std::initializer_list<float> values) {
    for (float f : values) {
        wire::PutFloat(out, f);
    }
}

void PutFlag(core::Bytes& out, bool b) {
    wire::PutByte(out, b ? kTrue : kFalse);
}

bool GetFlag(ByteView bytes, size_t& pos) {
    return wire::GetByte(bytes, pos, "a flag") == kTrue;
}

core::Vector2 GetVector2(ByteView bytes, size_t& pos) {
    const float x = wire::GetFloat(bytes, pos);
    const float y = wire::GetFloat(bytes, pos);
    return {x, y};
}

core::Vector3 GetVector3(ByteView bytes, size_t& pos) {
    const float x = wire::GetFloat(bytes, pos);
    const float y = wire::GetFloat(bytes, pos);
    const float z = wire::GetFloat(bytes, pos);
    return {x, y, z};
}

core::Color GetColor(ByteView bytes, size_t& pos) {
    const float r = wire::GetFloat(bytes, pos);
    const float g = wire::GetFloat(bytes, pos);
    const float b = wire::GetFloat(bytes, pos);
    const float a = wire::GetFloat(bytes, pos);
    return {r, g, b, a};
}

core::Value ValueOf(engine::Object* object) {
    return object ? core::Value(object->shared_from_this()) : core::Value();
}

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
    if (const auto* entry = engine::ComponentRegistry::Find(name)) {
        return entry;
    }
    auto lower = [](std::string s) {
        for (char& c : s) {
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

template <class T>
T& GetOrAdd(engine::GameObject& go) {
    if (T* existing = go.GetComponent<T>()) {
        return *existing;
    }
    return *go.AddComponent<T>();
}

}  // namespace

std::string SceneSerializer::RecordName(const engine::Component& component) {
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
    if (const auto* entry = engine::ComponentRegistry::FindByObject(component)) {
        return entry->name;
    }
    return core::DemangledName(typeid(component));
}

core::Bytes SceneSerializer::EncodeComponent(const core::Value& component, Serializer& serializer) {
    int32_t index = serializer.GetResourceIndex(component);
    if (index < 0) {
        const auto* object = dynamic_cast<const engine::Component*>(component.AsObject().get());
        if (!object) {
            throw EncodeError("Serializer: a component record of something that is no component");
        }
        index =
            serializer.AddResource(component, EncodingComponent(*object, component, serializer));
    }
    core::Bytes reference{kReferenceTag};
    wire::PutInt32(reference, index);
    return reference;
}

core::Bytes SceneSerializer::EncodingComponent(const engine::Component& component,
                                               const core::Value& value, Serializer& serializer) {
    const std::string name = RecordName(component);
    core::Bytes body;
    const auto& plugins = Serializer::Codecs().ComponentEncoders;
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
    } else {
        body = EncodeUnknowComponent(component, serializer);
    }
    core::Bytes record{kComponentTag};
    const core::Bytes typeName = Serializer::EncodeString(name);
    record.insert(record.end(), typeName.begin(), typeName.end());
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

core::Bytes SceneSerializer::EncodeTransform(const engine::Transform& transform) {
    core::Bytes out;
    out.reserve(40);
    const core::Vector3& p = transform.localPosition();
    const core::Quaternion& r = transform.localRotation();
    const core::Vector3& s = transform.localScale();
    PutFloats(out, {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z});
    return out;
}

core::Bytes SceneSerializer::EncodeLayoutRect(const engine::RectTransform& rect) {
    // Offsets and the rectangle follow from the size when both anchors meet, which is how our
    // layout places a rectangle of its own size.
    const core::Vector2 size = rect.sizeDelta();
    const core::Vector2 pivot = rect.pivot();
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

core::Bytes SceneSerializer::EncodeLight(const Light& light, Serializer& serializer) {
    core::Bytes out;
    out.reserve(66);
    wire::PutInt32(out, light.type);
    PutFloats(out, {light.color.r, light.color.g, light.color.b, light.color.a, light.intensity});
    wire::PutInt32(out, light.shadows);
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

core::Bytes SceneSerializer::EncodeCamera(const engine::Camera& camera) {
    core::Bytes out;
    out.reserve(65);
    wire::PutInt32(out, static_cast<int32_t>(camera.clearFlags));
    const core::Color& bg = camera.backgroundColor;
    PutFloats(out, {bg.r, bg.g, bg.b, bg.a});
    wire::PutInt32(out, -1);  // culling mask: our cameras see every layer
    PutFlag(out, camera.orthographic);
    PutFloats(out, {camera.orthographicSize, camera.fieldOfView, camera.nearClipPlane,
                    camera.farClipPlane, 0.0f, 0.0f, 1.0f, 1.0f, camera.depth});
    wire::PutInt32(out, -1);  // rendering path: the player's setting
    return out;
}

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
            if (!member.get || table->Contains(std::string_view(member.name))) {
                continue;
            }
            core::Value value;
            try {
                value = member.get(component);
            } catch (const std::exception&) {
                continue;
            }
            if (value.IsNull() || !Carried(value) || core::ToText(value) == "null") {
                continue;
            }
            if (value.IsObject()) {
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

core::Value SceneSerializer::SetComponent(ByteView bytes, size_t& pos, engine::GameObject& go,
                                          Serializer& serializer) {
    (void)wire::GetByte(bytes, pos, "a component reference");
    const int32_t index = wire::GetInt32(bytes, pos, "a component reference");
    if (const core::Value* read = serializer.EntryValue(index)) {
        return *read;  // one record, one component
    }
    const ByteView entry = serializer.EntryBytes(index);
    size_t at = 0;
    const uint8_t tag = wire::GetByte(entry, at, "a component record");
    if (tag != kComponentTag) {
        ULog::Log(
            "SetComponent: get not component code ( " + std::to_string(tag) + " )" + Hex(entry),
            ULogType::Warning);
    }
    const std::string name = Serializer::DecodeString(entry, at);
    core::Value component;
    core::Value goValue = ValueOf(&go);
    const auto& plugins = Serializer::Codecs().ComponentDecoders;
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
    } else {
        component = SetUnknowComponent(entry, at, go, serializer);
    }
    serializer.SetEntryValue(index, component);
    return component;
}

core::Value SceneSerializer::SetTransform(ByteView entry, size_t& pos, engine::GameObject& go) {
    wire::Need(entry, pos, 40, "a transform");
    engine::Transform* t = go.transform();
    t->SetLocalPosition(GetVector3(entry, pos));
    const float x = wire::GetFloat(entry, pos);
    const float y = wire::GetFloat(entry, pos);
    const float z = wire::GetFloat(entry, pos);
    const float w = wire::GetFloat(entry, pos);
    t->SetLocalRotation(core::Quaternion(x, y, z, w));
    t->SetLocalScale(GetVector3(entry, pos));
    return ValueOf(t);
}

core::Value SceneSerializer::SetLayoutRect(ByteView entry, size_t& pos, engine::GameObject& go) {
    wire::Need(entry, pos, 64, "a layout rectangle");
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(GetVector2(entry, pos));
    rect->SetAnchorMax(GetVector2(entry, pos));
    rect->SetAnchorMin(GetVector2(entry, pos));
    pos += 16;  // the offsets follow from position, pivot and size
    rect->SetPivot(GetVector2(entry, pos));
    pos += 8;  // and so does the rectangle
    rect->SetSizeDelta(GetVector2(entry, pos));
    return ValueOf(rect);
}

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
    return ValueOf(&light);
}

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
    return ValueOf(&camera);
}

core::Value SceneSerializer::SetUnknowComponent(ByteView entry, size_t& pos, engine::GameObject& go,
                                                Serializer& serializer) {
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
        if (!member || !member->set) {
            continue;
        }
        try {
            member->set(*component, value);
        } catch (const std::exception& e) {
            ULog::Log("Decode:SetComponentProps: Error on set property " + name + " in " +
                      cls->reflect->Name() + "\n" + e.what());
        }
    }
    return ValueOf(component);
}

}  // namespace Ostrel
