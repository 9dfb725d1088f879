#pragma once

#include <string>

#include "core/Value.h"

// Builds the class-part table of a persisted object: one entry per class level, named by the
// class, holding {"properties": that level's properties}. Clear must come first.
class QGSerializationFormater {
public:
    static core::Value objectInSerialization;  // null until the first Clear

    static void Clear();
    // Throws std::logic_error before the first Clear.
    static void AddClassPart(const std::string& className, const core::TablePtr& properties);
    // The table itself, not a copy: later calls keep changing it.
    static core::Value GenerateSerializedObject();
};
