/*
 * Builds replies through factories that set a kind and the fields it uses, and turns them into a
 * wire value in ToValue. Plain, Envelope and Failure fill a top-level table there and then take in
 * the pushed sections. Text, HttpStatus and Error return before that step, so sections passed with
 * them are not sent.
 */
#include "server/gateway/Reply.h"

#include <memory>

#include "serializer/UError.h"

namespace server {

Reply Reply::Plain(core::TablePtr table) {
    Reply r;
    r.kind_ = Kind::Plain;
    // A null table becomes an empty one, because ToValue dereferences table_ without a check.
    r.table_ = table ? std::move(table) : core::Table::Make();
    return r;
}

Reply Reply::Data(core::TablePtr data) {
    // A successful typed answer is an envelope with an empty "errors" list, so success and refusal
    // share one shape.
    return Refused({}, std::move(data));
}

Reply Reply::Refused(std::vector<std::string> errors, core::TablePtr data) {
    Reply r;
    r.kind_ = Kind::Envelope;
    r.table_ = data ? std::move(data) : core::Table::Make();
    r.errors_ = std::move(errors);
    return r;
}

Reply Reply::Failure(std::string error) {
    Reply r;
    r.kind_ = Kind::Failure;
    r.text_ = std::move(error);
    return r;
}

Reply Reply::Text(std::string body) {
    Reply r;
    r.kind_ = Kind::Text;
    r.text_ = std::move(body);
    return r;
}

Reply Reply::Error(int32_t code, std::string message) {
    Reply r;
    r.kind_ = Kind::Error;
    r.code_ = code;
    r.text_ = std::move(message);
    return r;
}

Reply Reply::HttpStatus(int status, std::string text) {
    Reply r;
    r.kind_ = Kind::HttpStatus;
    // A status outside 400..599 turns into 500: 200 gives 500, while 404 stays.
    r.code_ = status < 400 || status > 599 ? 500 : status;
    r.text_ = std::move(text);
    return r;
}

core::Value Reply::ToValue(const std::vector<PushedSection>& sections) const {
    auto top = core::Table::Make();
    switch (kind_) {
        case Kind::Text:
        case Kind::HttpStatus:
            return core::Value();
        case Kind::Error:
            Ostrel::RegisterFrameworkClasses();
            return core::Value(std::make_shared<Ostrel::UError>(code_, text_));
        case Kind::Plain:
            // The keys go into a fresh table so that the sections added below do not end up in
            // table_.
            for (const auto& [key, value] : *table_) {
                top->Set(key, value);
            }
            break;
        case Kind::Envelope: {
            auto errors = core::List::Make();
            for (const std::string& e : errors_) {
                errors->Add(e);
            }
            top->Set("className", "GatewayMessage");
            top->Set("GatewayMessage", core::Value::Table({{"data", core::Value(table_)},
                                                           {"errors", core::Value(errors)}}));
            break;
        }
        case Kind::Failure:
            top->Set("error", text_);
            break;
    }
    for (const auto& [key, value] : sections) {
        // The first holder of a key wins: the reply itself, then the earliest section. In the
        // order of Taken::All() a queued section thus hides a global one with the same key.
        if (!top->Contains(std::string_view(key))) {
            top->Set(key, value);
        }
    }
    return core::Value(top);
}

}  // namespace server
