#pragma once

#include <cctype>
#include <string>

#include "core/Statics.h"
#include "core/Value.h"
#include "framework/serializer_codecs/SceneSerializer.h"
#include "serializer/Serializer.h"
#include "support/EngineFixture.h"

namespace frameworktest {

// Bytes from commented hex: "# ..." to the end of a line is a comment.
inline core::Bytes Hex(const std::string& text) {
    core::Bytes out;
    int high = -1;
    bool comment = false;
    for (char c : text) {
        if (c == '\n') {
            comment = false;
            continue;
        }
        if (comment || c == '#') {
            comment = true;
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            continue;
        }
        const int v = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// An engine per test with the scene codecs in place.
class SceneCodecTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Ostrel::SceneSerializer::Register();
    }

    // Encodes with one serializer and reads back with another that opts in to scene data.
    static core::Value RoundTrip(const core::Value& value) {
        Ostrel::Serializer writer;
        const core::Bytes bytes = writer.Encode(value);
        Ostrel::Serializer reader;
        reader.AllowSceneKinds(true);
        return reader.Decode(bytes);
    }
};

}  // namespace frameworktest
