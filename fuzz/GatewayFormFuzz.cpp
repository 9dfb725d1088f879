// libFuzzer target for the web gateway's form and argument readers: a post's Content-Type (the
// input's first line) and body (the rest) go through the form reader, the gateway form's checks
// and the Serializer decoding of its "data" part, as the gateway reads them. Whatever comes in
// is refused with FormError or read within the limits; nothing else may escape.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "serializer/Serializer.h"
#include "server/http/GatewayForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t line = input.find('\n');
    const std::string type(input.substr(0, line));
    const std::string_view body =
        line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
    const server::FormLimits limits;
    server::GatewayForm form;
    try {
        form = server::ParseGatewayForm(server::ReadFormBody(type, body, limits), limits);
    } catch (const server::FormError&) {
        return 0;
    }
    if (form.parts.size() > limits.maxParts || form.target.empty() || form.method.empty()) {
        std::abort();
    }
    if (form.data) {
        if (form.data->size() > limits.maxDataBytes) {
            std::abort();
        }
        try {
            Ostrel::Serializer serializer;
            (void)serializer.Decode(*form.data);
        } catch (const std::exception&) {
            // Refused as the gateway refuses it: "Bad request body: ...".
        }
    }
    return 0;
}
