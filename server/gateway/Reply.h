#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace server {

// A pushed section: a top-level key that any table reply may carry beside its own keys.
using PushedSection = std::pair<std::string, core::Value>;

// What a command answers, in one of the forms the client reads:
// - Plain: a table of the raw commands ({"success", data keys});
// - List: a bare list of a raw command whose answer is rows; it carries no pushed sections (a
//   list has no keys for them), which wait for the caller's next table reply;
// - Envelope: the typed commands' {"className", "GatewayMessage": {"data", "errors"}};
// - Failure: the envelope's failure form {"error": text};
// - Text: a body sent as it is with the "NODECODE" header;
// - Error: the framework's error object ("Ostrel.UError" with "code" and "message");
// - HttpStatus: no reply body at all but an HTTP error status with its text (what a broken site
//   answers; tests of the client's transport use it).
class Reply {
public:
    enum class Kind { Plain, List, Envelope, Failure, Text, Error, HttpStatus };

    static Reply Plain(core::TablePtr table);
    static Reply List(core::ListPtr list);
    static Reply Data(core::TablePtr data = nullptr);
    static Reply Refused(std::vector<std::string> errors, core::TablePtr data = nullptr);
    static Reply Failure(std::string error);
    static Reply Text(std::string body);
    static Reply Error(int32_t code, std::string message);
    static Reply HttpStatus(int status, std::string text);  // status 400..599

    Kind kind() const { return kind_; }
    bool CarriesSections() const {
        return kind_ == Kind::Plain || kind_ == Kind::Envelope || kind_ == Kind::Failure;
    }
    // The Text or HttpStatus body, the Failure or Error message.
    const std::string& text() const { return text_; }
    int32_t code() const { return code_; }  // the Error code or the HTTP status
    const std::vector<std::string>& errors() const { return errors_; }

    // The value sent on the wire, with the pushed sections added at the top level (a key the
    // reply holds itself keeps its own value). Null for Text and HttpStatus.
    core::Value ToValue(const std::vector<PushedSection>& sections = {}) const;

private:
    Kind kind_ = Kind::Plain;
    core::TablePtr table_;
    core::ListPtr list_;
    std::vector<std::string> errors_;
    std::string text_;
    int32_t code_ = 0;
};

// Codes of the error object the gateway answers with.
namespace reply_code {
constexpr int32_t kBadRequest = 400;
constexpr int32_t kUnknownCommand = 404;
constexpr int32_t kInternal = 500;
// The server cannot write its data (a full disk): a retry cannot mend it.
constexpr int32_t kInsufficientStorage = 507;
}  // namespace reply_code

}  // namespace server
