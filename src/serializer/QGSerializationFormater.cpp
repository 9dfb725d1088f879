/*
 * Collects the class parts of one object in a single static table: Clear starts it, AddClassPart
 * fills it and GenerateSerializedObject hands it out.
 */
#include "serializer/QGSerializationFormater.h"

#include <stdexcept>

#include "core/Statics.h"

core::Value QGSerializationFormater::objectInSerialization;

namespace {
const bool kRegistered = [] {
    core::Statics::Register("QGSerializationFormater",
                            [] { QGSerializationFormater::objectInSerialization = core::Value(); });
    return true;
}();
}  // namespace

void QGSerializationFormater::Clear() {
    (void)kRegistered;
    // Assigns a new table instead of emptying the old one, so a result handed out earlier keeps
    // its entries.
    objectInSerialization = core::Value::Table();
}

void QGSerializationFormater::AddClassPart(const std::string& className,
                                           const core::TablePtr& properties) {
    if (!objectInSerialization.IsTable()) {
        throw std::logic_error("QGSerializationFormater: Clear must be called before AddClassPart");
    }
    // Properties sit one level down: a part "Base" is stored as {"Base": {"properties": ...}}.
    auto part = core::Table::Make();
    part->Set("properties", core::Value(properties));
    objectInSerialization.AsTable()->Set(className, core::Value(part));
}

core::Value QGSerializationFormater::GenerateSerializedObject() {
    return objectInSerialization;
}
