#include "net/ConnectManagerReply.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/DatasFromServer.h"
#include "net/QGateway.h"

namespace connect_reply {

namespace {

// A JSON reply larger than this is not an account reply.
constexpr size_t kMaxJsonBytes = 256 * 1024;
constexpr std::array<std::string_view, 4> kSecretKeys = {"token", "password", "portal_token",
                                                         "key"};

const core::Value* Find(const core::Value& table, const char* key) {
    if (!table.IsTable()) {
        return nullptr;
    }
    const core::Value* v = table.AsTable()->Find(core::Value(key));
    return v && !v->IsNull() ? v : nullptr;
}

bool IsSecret(const core::Value& key) {
    if (!key.IsText()) {
        return false;
    }
    for (std::string_view secret : kSecretKeys) {
        if (key.AsText() == secret) {
            return true;
        }
    }
    return false;
}

void Write(const core::Value& value, std::string& out, int depth) {
    if (!value.IsTable()) {
        out += core::ToText(value);
        return;
    }
    if (depth > 8) {
        out += "{...}";
        return;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, entry] : value.AsTable()->Entries()) {
        out += first ? "" : ", ";
        first = false;
        out += core::ToText(key) + ": ";
        if (IsSecret(key)) {
            out += core::Redact(core::ToText(entry));
        } else {
            Write(entry, out, depth + 1);
        }
    }
    out += '}';
}

}  // namespace

Reply Read(const core::Value& data) {
    Reply reply;
    if (data.IsTable()) {
        reply.table = data;
        return reply;
    }
    if (!data.IsText()) {
        return reply;
    }
    const std::string& text = data.AsText();
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || text[start] != '{' || text.size() > kMaxJsonBytes) {
        return reply;  // an error text of the transport
    }
    try {
        const auto node = DatasFromServer::ParseJsonText(text);
        if (node.is_object()) {
            reply.table = QGateway::UnserializeJsonObject(&node);
            reply.fromJson = reply.table.IsTable();
        }
    } catch (const std::exception&) {
        reply.table = core::Value();
    }
    return reply;
}

bool Has(const core::Value& table, const char* key) {
    return Find(table, key) != nullptr;
}

bool Bool(const core::Value& table, const char* key) {
    const core::Value* v = Find(table, key);
    bool out = false;
    return v && core::TryParseBool(core::ToText(*v), out) && out;
}

std::optional<int32_t> Int(const core::Value& table, const char* key) {
    const core::Value* v = Find(table, key);
    int32_t out = 0;
    if (v && core::TryParseInt32(core::ToText(*v), out)) {
        return out;
    }
    // JSON numbers arrive as doubles: a whole one in range reads as that integer.
    if (v && v->IsNumber()) {
        double d = 0;
        if (core::TryParseDouble(core::ToText(*v), d) && d >= -2147483648.0 && d <= 2147483647.0 &&
            static_cast<double>(static_cast<int32_t>(d)) == d) {
            return static_cast<int32_t>(d);
        }
    }
    return std::nullopt;
}

std::optional<std::string> Text(const core::Value& table, const char* key) {
    const core::Value* v = Find(table, key);
    if (!v) {
        return std::nullopt;
    }
    return core::ToText(*v);
}

std::string ForLog(const core::Value& table) {
    std::string out;
    Write(table, out, 0);
    return out;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace connect_reply
