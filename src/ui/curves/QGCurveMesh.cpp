/*
 * Supplies the stroke generator, which hands back an emptied mesh, and converts generator pointers
 * to and from data tables. Writing puts the registered class name under "type" beside the members;
 * reading looks that name up, creates the object and sets the remaining entries on it. A null
 * value is read as a null pointer.
 */
#include "ui/curves/QGCurveMesh.h"

#include <string>

#include "core/Reflect.h"

std::shared_ptr<QGCurveMeshData> QGCurveMeshStroke::GenerateMesh(
    const QGCurveInstance* curve, std::shared_ptr<QGCurveMeshData> mesh) {
    (void)curve;
    if (!mesh)
        mesh = std::make_shared<QGCurveMeshData>();
    // A mesh passed in is emptied in place, so other holders of the same pointer see it empty as
    // well.
    mesh->Clear();
    return mesh;
}

std::shared_ptr<QGCurveMeshData> QGCurveMeshStroke::GenerateMesh(const QGCurveInstance* curve) {
    return GenerateMesh(curve, std::make_shared<QGCurveMeshData>());
}

namespace core {

Value ReflectTraits<std::shared_ptr<QGCurveMesh>>::ToValue(const std::shared_ptr<QGCurveMesh>& v) {
    if (!v)
        return Value();
    // An object whose class is not registered is written as an empty Value, just like a null
    // pointer.
    const ReflectClass* cls = Reflect::FindByObject(*v);
    if (cls == nullptr)
        return Value();
    auto table = Value::Table();
    table.AsTable()->Set(Value("type"), Value(cls->Name()));
    for (const ReflectMember& m : cls->Members())
        table.AsTable()->Set(Value(m.name), m.get(*v));
    return table;
}

std::shared_ptr<QGCurveMesh> ReflectTraits<std::shared_ptr<QGCurveMesh>>::FromValue(
    const Value& v) {
    if (v.IsNull())
        return nullptr;
    if (!v.IsTable() || !v.AsTable()->Get("type").IsText())
        throw ReflectError("a mesh generator is a table with a \"type\"");
    const std::string& type = v.AsTable()->Get("type").AsText();
    const ReflectClass* cls = Reflect::Find(type);
    const ReflectClass* base = Reflect::FindByType<QGCurveMesh>();
    // Only registered generator classes are ever made from data.
    if (cls == nullptr || base == nullptr || !cls->IsA(*base) || !cls->CanCreate())
        throw ReflectError("unknown mesh generator \"" + type + "\"");
    // The shared pointer owns the object from the start, so an exception from Set further down
    // frees the partly filled generator.
    std::shared_ptr<Reflectable> made(cls->CreateUnique());
    auto generator = std::dynamic_pointer_cast<QGCurveMesh>(made);
    if (!generator)
        throw ReflectError("\"" + type + "\" is not a mesh generator");
    for (const auto& [key, value] : *v.AsTable()) {
        // The "type" entry has already chosen the class and was added by ToValue beside the
        // members, so it is not passed on to Set.
        if (key.AsText() != "type")
            cls->Set(*generator, key.AsText(), value);
    }
    return generator;
}

std::string ReflectTraits<std::shared_ptr<QGCurveMesh>>::TypeName() {
    return "QGCurveMesh";
}

}  // namespace core
