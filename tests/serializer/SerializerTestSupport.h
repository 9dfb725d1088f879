#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/HexText.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "core/Value.h"
#include "serializer/ULog.h"

namespace sertest {

// Bytes from hexadecimal text: pairs of digits, blanks ignored, "#" starts a comment.
inline core::Bytes Hex(std::string_view text) {
    return core::hextext::Parse(text);
}

// A hand-written vector from tests/fixtures/serializer/golden.
inline core::Bytes Golden(const std::string& name) {
    const std::string path = std::string(ARENA_SERIALIZER_FIXTURES) + "/golden/" + name + ".hex";
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("missing golden vector " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    return Hex(text.str());
}

inline std::string ToHex(const core::Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (uint8_t b : bytes) {
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Switches the framework's logger on while it lives and records what it says (its messages
// arrive at information level); keeps them off stderr.
class FrameworkLog {
public:
    FrameworkLog() {
        Ostrel::ULog::UseDebug = true;
        core::Log::SetStderrEnabled(false);
    }
    ~FrameworkLog() {
        Ostrel::ULog::UseDebug = false;
        core::Log::SetStderrEnabled(true);
    }
    bool Has(std::string_view text) const { return capture.Contains(core::LogLevel::Info, text); }
    size_t Count(std::string_view text) const {
        size_t n = 0;
        for (const auto& m : capture.Messages()) {
            n += m.text.find(text) != std::string::npos;
        }
        return n;
    }
    core::LogCapture capture;
};

// Every process-wide table reset around each test, and the log strict: an unexpected warning
// or error fails the test.
class SerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        core::Log::SetStrict(true);
    }
    void TearDown() override {
        core::Statics::ResetAll();
        for (const std::string& unmet : core::Log::UnmetExpectations()) {
            ADD_FAILURE() << "expected log message never came: " << unmet;
        }
        core::Log::ClearExpectations();
        core::Log::SetStrict(false);
    }
};

}  // namespace sertest
