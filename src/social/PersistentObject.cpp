/*
 * Stores the id in its own nested part of a fresh table; reading overwrites the id even when that
 * part is absent, so a reused object keeps no stale one.
 */
#include "social/PersistentObject.h"

#include "app/util/HashtableExtensions.h"

core::TablePtr PersistentObject::Serialize() {
    auto table = core::Table::Make();
    table->Set("className", ClassName());
    table->Set("HeritablePersistentObject", core::Value::Table({{"id", id}}));
    return table;
}

void PersistentObject::Unserialize(const core::TablePtr& table) {
    const core::Value& part = table->Get("HeritablePersistentObject");
    id = part.IsTable() ? HashtableExtensions::getInt(part, "id") : 0;
}
