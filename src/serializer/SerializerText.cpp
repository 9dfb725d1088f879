#include <string>

#include "serializer/Serializer.h"

namespace Ostrel {

using core::Bytes;

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void BadText(const std::string& why, size_t at) {
    throw DecodeError("Serializer: bad hexadecimal text at character " + std::to_string(at) + ": " +
                      why);
}

std::string Joined(ByteView bytes, std::string_view splitter) {
    std::string out;
    out.reserve(bytes.size() * (2 + splitter.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            out.append(splitter);
        }
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

Bytes PairsToBytes(std::string_view text) {
    if (text.size() % 2 != 0) {
        BadText("an odd number of digits (" + std::to_string(text.size()) + ")", text.size());
    }
    Bytes out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexValue(text[i]);
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) {
            BadText("not a hexadecimal digit", hi < 0 ? i : i + 1);
        }
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

Bytes SplitToBytes(std::string_view text, char splitter) {
    Bytes out;
    out.reserve(text.size() / 3 + 1);
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(splitter, start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part.size() > 2) {
            BadText(part.empty() ? "an empty byte" : "a byte of more than two digits", start);
        }
        int value = 0;
        for (size_t k = 0; k < part.size(); ++k) {
            const int d = HexValue(part[k]);
            if (d < 0) {
                BadText("not a hexadecimal digit", start + k);
            }
            value = value * 16 + d;
        }
        out.push_back(static_cast<uint8_t>(value));
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string Serializer::EncodeToString(const core::Value& value) {
    return Joined(Encode(value), "-");
}

std::string Serializer::EncodeToString(const core::Value& value, std::string_view splitter) {
    return Joined(Encode(value), splitter);
}

std::string Serializer::EncodeToString(ByteView bytes) {
    return Joined(bytes, "-");
}

core::Value Serializer::Decode(std::string_view text) {
    return DecodeFromString(text, "-", true);
}

core::Value Serializer::Decode(std::string_view text, std::string_view splitter) {
    return DecodeFromString(text, splitter, true);
}

core::Value Serializer::DecodeFromString(std::string_view text, std::string_view splitter,
                                         bool decode) {
    Bytes bytes = splitter.empty() ? PairsToBytes(text) : SplitToBytes(text, splitter.front());
    if (!decode) {
        return core::Value(std::move(bytes));
    }
    return Decode(ByteView(bytes));
}

Bytes Serializer::DecodeBytes(std::string_view text) {
    return PairsToBytes(text);
}

Bytes Serializer::DecodeFromString(std::string_view text) {
    return PairsToBytes(text);
}

}  // namespace Ostrel
