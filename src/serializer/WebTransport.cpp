#include "serializer/WebTransport.h"

#include <cctype>

namespace Ostrel {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
}  // namespace

void WebForm::AddField(std::string name, std::string text) {
    Field f;
    f.name = std::move(name);
    f.text = std::move(text);
    fields.push_back(std::move(f));
}

void WebForm::AddBinaryData(std::string name, core::Bytes data) {
    Field f;
    f.fileName = name + ".dat";
    f.name = std::move(name);
    f.data = std::move(data);
    f.contentType = "application/octet-stream";
    f.binary = true;
    fields.push_back(std::move(f));
}

const std::string* WebReply::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

std::vector<std::string> WebReply::Headers(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            out.push_back(value);
        }
    }
    return out;
}

}  // namespace Ostrel
