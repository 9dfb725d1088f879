/*
 * Turns the replies of account commands into one form, a table, and reads single values out of it
 * without trusting their presence or kind. Read accepts a table or JSON text and records a reason
 * when it gets neither; the typed readers then go through one lookup that treats null as missing.
 * Token and PlainText also check content and report through `problem`, which they leave untouched
 * when the value is accepted or absent. ForLog walks the table and hides the values of known
 * secret keys.
 */
#include "net/ConnectManagerReply.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/JsonNode.h"
#include "core/Log.h"
#include "core/SafeText.h"
#include "core/TextForm.h"
#include "net/QGateway.h"

namespace connect_reply {

namespace {

// A JSON reply larger than this is not an account reply.
constexpr size_t kMaxJsonBytes = 256 * 1024;
constexpr std::array<std::string_view, 4> kSecretKeys = {"token", "password", "portal_token",
                                                         "key"};

// The result points into `table`, so it must not be kept longer than the table itself. Null stands
// for three cases alike: no table, no such key, or a null value.
const core::Value* Find(const core::Value& table, const char* key) {
    if (!table.IsTable()) {
        return nullptr;
    }
    const core::Value* v = table.AsTable()->Find(core::Value(key));
    return v && !v->IsNull() ? v : nullptr;
}

// Compares the whole key, so "portal_token" needs its own entry beside "token".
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
    // Bounds the recursion on data from outside. The outermost table has depth 0, so tables down
    // to depth 8 are written and one at depth 9 becomes "{...}".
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
        // Tested before descending, so a table stored under a secret key is redacted as a whole
        // and its inner keys are not written.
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
        reply.problem = std::string("a reply of kind ") + core::KindName(data.kind());
        return reply;
    }
    const std::string& text = data.AsText();
    // Leading white space is skipped only to find the first real character; the parser still gets
    // the whole text.
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || text[start] != '{') {
        // The transport's error text, or garbage: its size only, it may hold anything.
        reply.problem = "a text of " + std::to_string(text.size()) + " bytes that is not an object";
        return reply;
    }
    // Checked before parsing, so an oversized text costs no parsing work. Exactly 262144 bytes
    // still pass.
    if (text.size() > kMaxJsonBytes) {
        reply.problem = "a JSON text of " + std::to_string(text.size()) + " bytes (at most " +
                        std::to_string(kMaxJsonBytes) + ")";
        return reply;
    }
    try {
        const auto node = core::ParseJsonNode(text);
        if (node.is_object()) {
            reply.table = QGateway::UnserializeJsonObject(&node);
            reply.fromJson = reply.table.IsTable();
        }
        if (!reply.table.IsTable()) {
            reply.problem = "a JSON text that is not an object";
        }
    } catch (const std::exception& error) {
        // The failure may come after the table was assigned; resetting it keeps the rule that a
        // reply with a problem tests as false.
        reply.table = core::Value();
        // Where it stops, not what it read: the text may hold a secret.
        std::string why = error.what();
        // If the marker is absent, find returns npos and the whole message is kept.
        why = why.substr(0, why.find("; last read"));
        reply.problem = "a JSON text that does not parse: " + why;
    }
    return reply;
}

bool Has(const core::Value& table, const char* key) {
    return Find(table, key) != nullptr;
}

// False covers a missing key, an unreadable value and a real false. A caller that must tell them
// apart asks Has first, as LinkReply does.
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
        // The range test has to come before the cast, because converting an out-of-range double to
        // int32_t is undefined. 3e9 stops at the range, 42.5 fails the comparison with 42, and
        // 42.0 gives 42.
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

std::optional<std::string> Token(const core::Value& table, const char* key, std::string& problem) {
    const core::Value* v = Find(table, key);
    if (!v) {
        return std::nullopt;
    }
    // A number is refused here instead of being converted to text, unlike in PlainText.
    if (!v->IsText()) {
        problem = std::string("\"") + key + "\" is a " + core::KindName(v->kind()) + ", not a text";
        return std::nullopt;
    }
    const std::string& token = v->AsText();
    // The reason names the size and the limits but not the token, since it is meant for the log.
    if (token.empty() || token.size() > kTokenMaxBytes) {
        problem = std::string("\"") + key + "\" of " + std::to_string(token.size()) +
                  " bytes (1 to " + std::to_string(kTokenMaxBytes) + ")";
        return std::nullopt;
    }
    for (unsigned char c : token) {
        // Accepts 0x21 to 0x7E, so a space is refused. The unsigned type makes bytes from 0x80 up
        // compare as large values and not as negative ones.
        if (c <= 0x20 || c >= 0x7F) {
            problem = std::string("\"") + key + "\" holds a byte that is not printable ASCII";
            return std::nullopt;
        }
    }
    return token;
}

// Works on the value's text form, so a number can pass as a nickname. The length is counted in
// bytes, not characters.
std::optional<std::string> PlainText(const core::Value& table, const char* key, size_t maxBytes,
                                     std::string& problem) {
    const core::Value* v = Find(table, key);
    if (!v) {
        return std::nullopt;
    }
    const std::string text = core::ToText(*v);
    if (text.size() > maxBytes) {
        problem = std::string("\"") + key + "\" of " + std::to_string(text.size()) +
                  " bytes (at most " + std::to_string(maxBytes) + ")";
        return std::nullopt;
    }
    if (!core::IsPlainLine(text)) {
        problem = std::string("\"") + key + "\" is not a single plain line";
        return std::nullopt;
    }
    return text;
}

std::string ForLog(const core::Value& table) {
    std::string out;
    Write(table, out, 0);
    return out;
}

std::string Trim(const std::string& text) {
    return std::string(core::TrimSpace(text));
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "é" is C3 A9: C3
        // counts, A9 does not, which makes one character.
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

bool IsPlainLine(const std::string& text) {
    return core::IsPlainLine(text);
}

}  // namespace connect_reply
