#include "data/PersistentObject.h"

#include <stdexcept>

#include "data/PersistedRead.h"
#include "net/ReplyRead.h"

core::TablePtr PersistentObject::Serialize() {
    auto table = core::Table::Make();
    table->Set("className", ClassName());
    table->Set("HeritablePersistentObject", core::Value::Table({{"id", id}}));
    return table;
}

namespace {
constexpr const char* kNotPersistent = "Serialized object is not a Persistant object";
}  // namespace

void PersistentObject::Unserialize(const core::TablePtr& table) {
    // The web form tolerates a missing id part (an unpersisted object, id 0): the team
    // commands' replies are read that way.
    const core::Value& part = table->Get("HeritablePersistentObject");
    id = part.IsTable() ? reply::Int32(*part.AsTable(), "id") : 0;
}

void PersistentObject::UnserializeFromSocketObject(const platform::SocketObject& object) {
    id = persistedread::Part(object, "HeritablePersistentObject", kNotPersistent).GetInt("id");
}
