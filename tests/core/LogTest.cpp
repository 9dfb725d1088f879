/*
 * Exercises the process-wide log: strict mode, expected messages, captures, sinks and the line
 * written to stderr. In strict mode a warning or error that is neither expected nor captured goes
 * to a handler, which the fixture replaces with one that collects the texts. Since this state is
 * shared by the whole process, the fixture resets it before and after each test and puts the
 * earlier handler back. The redaction of secrets is tested on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "core/Log.h"
#include "core/Statics.h"

namespace {

// Each test starts from a clean, strict log with its own handler and quiet stderr.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Log::Reset();
        core::Log::SetStderrEnabled(false);
        core::Log::SetStrict(true);
        // The handler captures this fixture, so TearDown must replace it before the fixture is
        // destroyed.
        previous = core::Log::SetStrictHandler(
            [this](const core::LogMessage& m) { handled.push_back(m.text); });
    }
    void TearDown() override {
        core::Log::SetStrictHandler(previous);
        core::Log::SetStrict(false);
        core::Log::Reset();
    }
    // Texts passed to the strict handler, in order of arrival.
    std::vector<std::string> handled;
    std::function<void(const core::LogMessage&)> previous;
};

TEST_F(LogTest, StrictModeReportsUnexpectedWarningsAndErrorsOnly) {
    core::Log::Info("net", "connected");
    core::Log::Warning("net", "slow reply");
    core::Log::Error("data", "bad table");
    EXPECT_EQ(handled, (std::vector<std::string>{"slow reply", "bad table"}));
    const auto violations = core::Log::TakeViolations();
    ASSERT_EQ(violations.size(), 2u);
    EXPECT_EQ(violations[0].level, core::LogLevel::Warning);
    EXPECT_EQ(violations[0].domain, "net");
    // Taking the violations also empties the list.
    EXPECT_TRUE(core::Log::TakeViolations().empty());
}

TEST_F(LogTest, ExpectedMessagesAreAllowedAndUnmetOnesReported) {
    core::Log::ExpectMessage(core::LogLevel::Error, "timeout");
    core::Log::ExpectMessage(core::LogLevel::Warning, "never comes");
    core::Log::Error("socket", "ping timeout after 5 s");
    // One expectation covers repeated matches: it is a substring test at a given level, and both
    // errors contain "timeout".
    core::Log::Error("socket", "second timeout");
    core::Log::Warning("socket", "ping timeout");  // wrong level: still a violation
    EXPECT_EQ(handled, std::vector<std::string>{"ping timeout"});
    EXPECT_EQ(core::Log::UnmetExpectations(),
              std::vector<std::string>{"warning containing \"never comes\""});
    core::Log::ClearExpectations();
    core::Log::Error("socket", "timeout");
    // With the expectations cleared, the same kind of error is a violation again and joins the
    // earlier warning.
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(LogTest, CaptureRecordsAndAccountsForMessages) {
    {
        core::LogCapture capture;
        core::Log::Info("a", "hello");
        core::Log::Warning("b", "careful");
        // The thread is joined before the counts are read, so its message has arrived; the capture
        // also sees messages from other threads.
        std::thread([] { core::Log::Error("c", "from a thread"); }).join();
        EXPECT_EQ(capture.Messages().size(), 3u);
        EXPECT_EQ(capture.Count(core::LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "thread"));
        EXPECT_FALSE(capture.Contains(core::LogLevel::Info, "careful"));
        EXPECT_TRUE(handled.empty());
    }
    // The capture ended with its scope, so strict handling applies again.
    core::Log::Warning("b", "after the capture");
    EXPECT_EQ(handled, std::vector<std::string>{"after the capture"});
}

TEST_F(LogTest, SinksHonourTheMinimumLevel) {
    core::Log::SetStrict(false);
    std::vector<core::LogMessage> seen;
    // The sink writes to a local vector by reference, so it is removed by its id before that
    // vector goes away.
    const auto id = core::Log::AddSink([&seen](const core::LogMessage& m) { seen.push_back(m); });
    core::Log::SetMinimumLevel(core::LogLevel::Warning);
    core::Log::Info("x", "dropped");
    core::Log::Warning("x", "kept");
    core::Log::RemoveSink(id);
    core::Log::Error("x", "after removal");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "kept");
    // Wall-clock seconds since the Unix epoch pass this bound, while a clock started with the
    // program would not.
    EXPECT_GT(seen[0].time, 1.6e9);
}

TEST_F(LogTest, ResettingTheStaticsKeepsExpectationsForTheFixtureToCheck) {
    core::Log::SetMinimumLevel(core::LogLevel::Error);
    core::Log::ExpectMessage(core::LogLevel::Error, "never");
    // This puts the minimum level back to Info but leaves the expectation in place; only
    // Log::Reset below clears it.
    core::Statics::ResetAll();
    EXPECT_EQ(core::Log::MinimumLevel(), core::LogLevel::Info);
    EXPECT_EQ(core::Log::UnmetExpectations().size(), 1u);
    core::Log::Reset();
    EXPECT_TRUE(core::Log::UnmetExpectations().empty());
}

TEST(Redact, ShowsLengthAndOnlyAPrefixOfLongSecrets) {
    EXPECT_EQ(core::Redact(""), "[empty]");
    EXPECT_EQ(core::Redact("hunter2"), "...[7 chars]");
    EXPECT_EQ(core::Redact("0123456789abcdef"), "012...[16 chars]");
    // The literal is split so that the 4 is not read as part of the \x03 escape. At 19 characters
    // the text is long enough for a prefix, but the prefix would be control characters, so none is
    // shown.
    EXPECT_EQ(core::Redact("\x01\x02\x03"
                           "456789abcdefghij"),
              "...[19 chars]");
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.secret-part";
    EXPECT_EQ(core::Redact(token).find("secret"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(LogTest, TheStderrLineShowsControlsAndEscapeSequencesEscapedAndCutsLongTexts) {
    core::Log::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    // The bytes c2 9b are the UTF-8 form of the control character U+009B, so escaping has to cover
    // more than the ASCII controls.
    core::Log::Info("net\x1b[0m",
                    "reply \x1b]0;owned\x07\xc2\x9b"
                    "2J\nW [fake] line");
    core::Log::Info("net", std::string(40000, 'y'));
    const std::string out = testing::internal::GetCapturedStderr();
    core::Log::SetStderrEnabled(false);

    EXPECT_NE(out.find(" I [net\\x1b[0m] reply \\x1b]0;owned\\x07\\u{009B}2J\\nW [fake] line\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    // Two messages give two line breaks: the one inside the first text was escaped and started no
    // line of its own.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);
    // 40000 bytes less the 23616 cut leaves 16384 shown.
    EXPECT_NE(out.find("...[23616 bytes cut]\n"), std::string::npos);
}

}  // namespace
