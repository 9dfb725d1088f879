// The boot's progress lines against a hostile server: whatever the server's texts hold reaches
// the terminal and the log in the escaped, cut form.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "main/BootReport.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "platform/Http.h"
#include "serializer/Serializer.h"
#include "support/EngineFixture.h"
#include "testing/FakeHttpTransport.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"

namespace {

using platform::FakeHttpTransport;

// Rewinds first, because the file was just written and its position stands at the end; without
// that, nothing would be read. The loop runs until fread gives 0, and appends exactly the n bytes
// read, so a short last block adds no stale buffer bytes.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) {
        out.append(buf, n);
    }
    return out;
}

// Finds control characters in UTF-8 text: bytes below 0x20 except the newline, 0x7f, and the
// two-byte forms of U+0080 to U+009F. Those last start with 0xc2, and the mask 0xe0 keeps the top
// three bits of the next byte: 0x9b gives 0x80 and counts, 0xa9 gives 0xa0 and does not. A tab
// counts as a raw control too.
bool HoldsRawControls(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7f ||
            (c == 0xc2 && i + 1 < text.size() &&
             (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80)) {
            return true;
        }
    }
    return false;
}

class BootReportTest : public testsupport::EngineFixture {};

TEST_F(BootReportTest, EscapeSequencesInAServerReplyArriveEscapedOnStdoutAndInTheLog) {
    RegisterClientComponents();
    engine::Assets::SetRoot({});
    // The literal is split after \x9b because a hex escape takes every hex digit that follows, so
    // the 3 and the 1 would otherwise join it.
    const std::string hostile =
        "\x1b]0;owned\x07\x1b[2J\xc2\x9b"
        "31m";
    const core::Value reply = core::Value::Table(
        {{"success", true},
         {"pid", "7"},
         {"lang", hostile + "English"},
         {"alert_player",
          core::Value::Table(
              {{"title", hostile + std::string(4096, 'T')},
               {"message", "first\n" + hostile + "\narena: [ 9.999 s] lobby ready"}})}});
    Ostrel::Serializer serializer;
    const core::Bytes body = serializer.Encode(reply);
    auto fake = std::make_shared<FakeHttpTransport>();
    fake->SetHandler([body](const platform::HttpRequest& request) {
        return request.url.ends_with("gateway.php")
                   ? FakeHttpTransport::Reply(200, body)
                   : FakeHttpTransport::ReplyText(404, "Not found");
    });
    platform::Http::SetTransport(fake);

    // The report writes to a temporary file, so its lines can be read back apart from the log,
    // which goes to stderr.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    core::LogCapture log;
    core::Log::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    {
        // The block ends the report's life before the captured text is read and the file is
        // closed.
        BootReport report(out, BootReport::Clock::now());
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        LocalSite::PointSiteAt(*GameManager::instance(), "http://gateway.test/");
        report.Attach();
        // At most 120 frames, or two seconds of game time; the loop stops at the first pop-up.
        for (int i = 0; i < 120 && !PopupManager::current(); ++i) {
            Step(1.0 / 60.0);
        }
        // One more frame runs with the report still attached, after the pop-up has appeared.
        Step(1.0 / 60.0);
        report.Detach();
    }
    const std::string stderrText = testing::internal::GetCapturedStderr();
    core::Log::SetStderrEnabled(false);
    const std::string stdoutText = ReadAll(out);
    std::fclose(out);

    // Checked only after the capture has ended and the file is closed, since a failed ASSERT
    // leaves the test at once.
    ASSERT_TRUE(PopupManager::current());
    // The same text as `hostile`, with its controls spelt out: the bytes c2 9b are one character,
    // U+009B, and so appear as one escape.
    const std::string escaped = "\\x1b]0;owned\\x07\\x1b[2J\\u{009B}31m";
    EXPECT_NE(stdoutText.find("pop-up \"" + escaped + "TTT"), std::string::npos) << stdoutText;
    // The 4 KiB title is cut, and the message's lines cannot pass for progress lines.
    EXPECT_NE(stdoutText.find("bytes cut]\": first / " + escaped + " / arena: [ 9.999 s]"),
              std::string::npos)
        << stdoutText;
    // The title alone holds 4096 letters, so an uncut one would break this limit.
    EXPECT_LT(stdoutText.size(), 2000u);
    EXPECT_FALSE(HoldsRawControls(stdoutText)) << stdoutText;

    EXPECT_NE(stderrText.find(escaped + "English"), std::string::npos) << stderrText;
    EXPECT_FALSE(HoldsRawControls(stderrText)) << stderrText;
}

}  // namespace
