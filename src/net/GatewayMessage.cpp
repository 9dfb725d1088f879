/*
 * Parses the reply envelope into a data table and a list of error texts, and gives access to both.
 */
#include "net/GatewayMessage.h"

#include <stdexcept>

#include "core/TextForm.h"
#include "serializer/OstrelExceptions.h"

// Parses into a local message, so when Unserialize throws midway the half-filled object is dropped
// and the caller never sees it.
GatewayMessage GatewayMessage::UnserializeNewInstance(const core::TablePtr& messageRaw) {
    GatewayMessage message;
    message.Unserialize(messageRaw);
    return message;
}

GatewayMessage GatewayMessage::GenerateNoServerResponse() {
    GatewayMessage message;
    message.errors.push_back("Bad server response");
    return message;
}

void GatewayMessage::Unserialize(const core::TablePtr& messageRaw) {
    if (!messageRaw) {
        throw std::invalid_argument("parameter is not a serialized object");
    }
    // Checked before the envelope, because an error reply need not carry "className" or
    // "GatewayMessage". Its text becomes the single error and any earlier data is cleared.
    if (const core::Value* error = messageRaw->Find("error")) {
        errors = {core::ToText(*error)};
        data.reset();
        return;
    }
    // Only the presence of the key matters; its value is not read.
    if (!messageRaw->Contains("className")) {
        throw std::invalid_argument("parameter is not a serialized object");
    }
    const core::Value& envelope = messageRaw->Get("GatewayMessage");
    if (!envelope.IsTable()) {
        throw std::invalid_argument("given serialized object is not a GatewayMessage");
    }
    const core::Table& body = *envelope.AsTable();
    data.reset();
    // Data of another kind counts as absent, whereas "errors" of another kind rejects the whole
    // envelope, so a reported failure cannot pass for success.
    if (const core::Value* d = body.Find("data"); d && d->IsTable()) {
        data = d->AsTable();
    }
    errors.clear();
    if (const core::Value* list = body.Find("errors")) {
        if (!list->IsList()) {
            throw std::invalid_argument("given serialized object is not a GatewayMessage");
        }
        for (const core::Value& entry : *list->AsList()) {
            errors.push_back(core::ToText(entry));
        }
    }
}

core::TablePtr GatewayMessage::Serialize() {
    throw Ostrel::NotImplementedError("GatewayMessage::Serialize is not implemented");
}

core::Value GatewayMessage::GetData(const std::string& key) const {
    return data ? data->Get(std::string_view(key)) : core::Value();
}

// Errors "a" and "b" give "a\nb\n": the last one ends with a line break too.
std::string GatewayMessage::GetErrorsInString() const {
    std::string text;
    for (const std::string& error : errors) {
        text += error;
        text += "\n";
    }
    return text;
}
