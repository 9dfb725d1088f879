#pragma once

#include <string>
#include <vector>

#include "core/Value.h"
#include "net/QGISerializable.h"

// The reply envelope of the typed commands: a data table and the server's error texts. On the
// wire it is {"className": any, "GatewayMessage": {"data"?: table, "errors"?: list}} or
// {"error": any}.
class GatewayMessage : public QGISerializable {
public:
    core::TablePtr data;              // null when the reply has none, or it is not a table
    std::vector<std::string> errors;  // in the reply's order

    static GatewayMessage UnserializeNewInstance(const core::TablePtr& messageRaw);
    // No data, the single error "Bad server response".
    static GatewayMessage GenerateNoServerResponse();

    // Throws std::invalid_argument "parameter is not a serialized object" (no "className") or
    // "given serialized object is not a GatewayMessage" (no "GatewayMessage" table, or "errors"
    // that is not a list).
    void Unserialize(const core::TablePtr& messageRaw) override;
    // Not carried out: throws Ostrel::NotImplementedError.
    core::TablePtr Serialize() override;

    bool HaveErrors() const { return !errors.empty(); }
    bool HaveData() const { return data && !data->Empty(); }
    // Null when there is no data table or no such key.
    core::Value GetData(const std::string& key) const;
    const core::TablePtr& GetAllData() const { return data; }
    const std::vector<std::string>& GetErrors() const { return errors; }
    // Each error followed by "\n"; "" when there is none.
    std::string GetErrorsInString() const;
};

class GatewayHelper {
public:
    static GatewayMessage UnserializeMessage(const core::TablePtr& messageObject) {
        return GatewayMessage::UnserializeNewInstance(messageObject);
    }
};
