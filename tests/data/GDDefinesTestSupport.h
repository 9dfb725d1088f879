/*
 * Builds a defines section from short rows and loads it into the GDDefines singleton, so tests can
 * state their defines inline.
 */
#pragma once

#include <initializer_list>
#include <utility>

#include "core/Value.h"
#include "data/GDDefines.h"

namespace datatest {

struct DefineRow {
    const char* key;
    const char* type;
    core::Value value;
};

// A "gddefines" section of the given rows.
inline core::Value DefinesSection(std::initializer_list<DefineRow> rows) {
    core::Value section = core::Value::Table();
    for (const DefineRow& row : rows) {
        section.AsTable()->Set(row.key,
                               core::Value::Table({{"type", row.type}, {"value", row.value}}));
    }
    return section;
}

// Replaces the defines loaded before, so one call has to list every define the test needs.
inline void LoadDefines(std::initializer_list<DefineRow> rows) {
    GDDefines::instance().LoadExternal(DefinesSection(rows));
}

}  // namespace datatest
