/*
 * Fills the record from its table; a null table or missing key gives empty texts.
 */
#include "app/util/QGData.h"

#include "app/util/HashtableExtensions.h"

void QGData::SetData(const core::TablePtr& table) {
    hashtableData = table;
    itemName = table ? HashtableExtensions::getString(*table, "name").value_or("") : "";
    itemId = table ? HashtableExtensions::getString(*table, "id").value_or("") : "";
}
