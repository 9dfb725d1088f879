#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Value.h"

// JSON in gzip (RFC 1952) and back, for code that stores or sends JSON compactly.
class Compression {
public:
    // Decompressed texts larger than this are refused: the input may be hostile.
    static constexpr size_t kMaxTextBytes = 64u << 20;

    // Gzip of the value's compact JSON text (UTF-8, no byte-order mark, default level);
    // nullopt on any failure.
    static std::optional<core::Bytes> ZipJSON(const core::Value& jsn);
    static std::optional<core::Bytes> ZipJSON(const nlohmann::json& jsn);
    // The text inside gzip bytes (UTF-8 unless a byte-order mark says UTF-16); nullopt when the
    // bytes are not gzip, are truncated, or inflate past kMaxTextBytes.
    static std::optional<std::string> UnZip(const core::Bytes& byteArray);
};
