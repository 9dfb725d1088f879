/*
 * Checks how a decoded reply table becomes a GatewayMessage, and that
 * GatewayAccessor::ExecuteCommand turns good and bad replies alike into one for its callback. The
 * first tests call UnserializeNewInstance directly with tables of accepted and refused forms. The
 * last goes through the fake transport of the shared fixture, where a failed status, a text body
 * or a refused table arrives as a message with errors instead of an exception.
 */
#include "net/GatewayMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "core/Log.h"
#include "net/GatewayAccessor.h"
#include "net/GatewayTestSupport.h"
#include "serializer/OstrelExceptions.h"

namespace {

core::TablePtr T(core::Value v) {
    return v.AsTable();
}

TEST(GatewayMessageTest, TheEnvelopeFormsReadAsSpecified) {
    // One accepted reply and what is to be read from it. An empty x means that HaveData() is false
    // and GetData("x") gives null, which also holds when data is a text instead of a table.
    struct Case {
        std::string what;
        core::Value reply;
        std::vector<std::string> errors;
        std::optional<core::Value> x;  // GetData("x"), when there is data
    };
    // The value of className is not compared: even the number 1 is accepted. A table with just an
    // error key is enough too, and a number in it reads as text, 404 as "404".
    const std::vector<Case> cases = {
        {"an error", core::Value::Table({{"error", "boom"}}), {"boom"}, std::nullopt},
        {"an error that is a number",
         core::Value::Table({{"error", 404}, {"className", "x"}}),
         {"404"},
         std::nullopt},
        {"data and an empty error list",
         nettest::Envelope(core::Value::Table({{"x", 1}})),
         {},
         core::Value(1)},
        {"two errors, no data",
         nettest::Envelope(core::Value(), {"e1", "e2"}),
         {"e1", "e2"},
         std::nullopt},
        {"neither data nor errors",
         core::Value::Table(
             {{"className", "GatewayMessage"}, {"GatewayMessage", core::Value::Table()}}),
         {},
         std::nullopt},
        {"data that is not a table",
         core::Value::Table(
             {{"className", 1}, {"GatewayMessage", core::Value::Table({{"data", "text"}})}}),
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const GatewayMessage m = GatewayMessage::UnserializeNewInstance(T(c.reply));
        EXPECT_EQ(m.GetErrors(), c.errors) << c.what;
        EXPECT_EQ(m.HaveErrors(), !c.errors.empty()) << c.what;
        std::string joined;
        for (const auto& e : c.errors) {
            // A newline follows each error, the last one too: e1 and e2 give two full lines, and
            // no errors give an empty string.
            joined += e + "\n";
        }
        EXPECT_EQ(m.GetErrorsInString(), joined) << c.what;
        EXPECT_EQ(m.HaveData(), c.x.has_value()) << c.what;
        EXPECT_EQ(m.GetData("x"), c.x.value_or(core::Value())) << c.what;
        EXPECT_TRUE(m.GetData("missing").IsNull()) << c.what;
    }
}

TEST(GatewayMessageTest, TablesOfAnotherFormAreRefusedWithTheirMessages) {
    struct Case {
        core::Value reply;
        std::string message;
    };
    // There are two kinds of refusal. Without className or error the table is no serialized
    // object; with className but no table under GatewayMessage, or with errors that are not a
    // list, it is not a GatewayMessage.
    const std::vector<Case> cases = {
        {core::Value::Table({{"success", true}}), "parameter is not a serialized object"},
        {core::Value::Table({{"className", "X"}}),
         "given serialized object is not a GatewayMessage"},
        {core::Value::Table({{"className", "X"}, {"GatewayMessage", "text"}}),
         "given serialized object is not a GatewayMessage"},
        {core::Value::Table(
             {{"className", "X"}, {"GatewayMessage", core::Value::Table({{"errors", "e"}})}}),
         "given serialized object is not a GatewayMessage"},
    };
    for (const Case& c : cases) {
        try {
            GatewayMessage::UnserializeNewInstance(T(c.reply));
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test by itself.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(GatewayMessage::GenerateNoServerResponse().GetErrors(),
              std::vector<std::string>{"Bad server response"});
    EXPECT_FALSE(GatewayMessage::GenerateNoServerResponse().HaveData());
    GatewayMessage m;
    EXPECT_THROW(m.Serialize(), Ostrel::NotImplementedError);
}

class ExecuteCommandTest : public nettest::FakeGatewayFixture {
protected:
    // Sends one command and returns the message its callback got. One frame is enough because the
    // fake is not told to hold requests. If no callback came, the expectation fails and an empty
    // message lets the test go on.
    GatewayMessage Run() {
        std::optional<GatewayMessage> got;
        GatewayAccessor::ExecuteCommand(
            "G", "c", nullptr,
            GatewayAccessor::OnExecuteCommand([&](const GatewayMessage& m) { got = m; }));
        Step(1.0 / 60);
        EXPECT_TRUE(got.has_value());
        return got.value_or(GatewayMessage{});
    }
};

TEST_F(ExecuteCommandTest, EveryReplyReachesTheCallbackAsAnEnvelope) {
    core::LogCapture capture;
    ReplyWith(nettest::Envelope(core::Value::Table({{"k", "v"}})));
    GatewayMessage m = Run();
    EXPECT_EQ(LastField("t"), "G");
    EXPECT_EQ(LastField("m"), "c");
    EXPECT_EQ(m.GetData("k"), core::Value("v"));

    reply_ = [](const platform::HttpRequest&) { return platform::FakeHttpTransport::Reply(500); };
    EXPECT_EQ(Run().GetErrors(), std::vector<std::string>{"Bad server response"});

    reply_ = [](const platform::HttpRequest&) {
        return platform::FakeHttpTransport::ReplyText(200, "OK", {{"NODECODE", ""}});
    };
    EXPECT_EQ(Run().GetErrors(), std::vector<std::string>{"Bad server response"}) << "a text body";

    ReplyWith(core::Value::Table({{"success", true}}));
    // The text that UnserializeNewInstance throws for such a table turns up as the only error of
    // the message.
    EXPECT_EQ(Run().GetErrors(), std::vector<std::string>{"parameter is not a serialized object"})
        << "an envelope of the wrong form still reaches the command";
    EXPECT_THROW(GatewayAccessor::ExecuteCommand("G", "c", nullptr, nullptr),
                 std::invalid_argument);
}

}  // namespace
