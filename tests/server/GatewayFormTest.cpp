/*
 * Hands form parts built in memory to ParseGatewayForm, without a server or a connection. A good
 * form yields the target, the method, the application name and, if present, the data. A bad one
 * must throw a FormError whose text contains the expected reason.
 */
#include <gtest/gtest.h>

#include "server/http/GatewayForm.h"

namespace {

using server::FormPart;
using server::ParseGatewayForm;

// The empty second field is the file name, which only the data part carries.
FormPart Text(std::string name, std::string content) {
    return FormPart{std::move(name), "", "text/plain; charset=utf-8", std::move(content)};
}

FormPart Data(std::string bytes) {
    return FormPart{"data", "data.dat", "application/octet-stream", std::move(bytes)};
}

TEST(GatewayForm, TakesTheClientsFormWithAndWithoutAnApplicationName) {
    // The application name may come twice as long as both values agree. The length 3 is spelled
    // out because the bytes contain zeros: a plain C string would end after the first byte.
    const auto named = ParseGatewayForm({Text("u_app_param", "abc"), Text("t", "PlayerGateway"),
                                         Text("m", "getPasswordExist"), Text("u_app_param", "abc"),
                                         Data(std::string("\x04\x00\x00", 3))});
    EXPECT_EQ(named.target, "PlayerGateway");
    EXPECT_EQ(named.method, "getPasswordExist");
    EXPECT_EQ(named.appName, "abc");
    ASSERT_TRUE(named.data.has_value());
    EXPECT_EQ(named.data->size(), 3u);
    ASSERT_EQ(named.parts.size(), 5u);
    EXPECT_EQ(named.parts[4].filename, "data.dat");

    // An empty application name is accepted and stays empty. Without a data part the optional has
    // no value, which differs from data of zero bytes.
    const auto unnamed =
        ParseGatewayForm({Text("t", "A"), Text("m", "b"), Text("u_app_param", "")});
    EXPECT_EQ(unnamed.appName, "");
    EXPECT_FALSE(unnamed.data.has_value());
}

TEST(GatewayForm, RefusesMalformedForms) {
    const std::string big(300, 'x');
    struct Case {
        const char* what;
        std::vector<FormPart> parts;
        const char* reason;
    };
    // A missing and a doubled target give the same reason. The line break in a field name comes
    // back as "?", so a sender's text cannot begin a new line where the error is printed. The nine
    // parts all carry the same name and value, so only their number can be the reason for refusal.
    const std::vector<Case> cases = {
        {"no parts", {}, "exactly one \"t\""},
        {"no method", {Text("t", "A")}, "exactly one \"t\""},
        {"two targets", {Text("t", "A"), Text("t", "B"), Text("m", "c")}, "exactly one \"t\""},
        {"empty target", {Text("t", ""), Text("m", "c")}, "plain names"},
        {"underscore in the method", {Text("t", "A"), Text("m", "c_d")}, "plain names"},
        {"path in the target", {Text("t", "../A"), Text("m", "c")}, "plain names"},
        {"unknown field",
         {Text("t", "A"), Text("m", "c"), Text("x", "1")},
         "unexpected form field \"x\""},
        {"unknown field with a line break",
         {Text("t", "A"), Text("m", "c"), Text("x\nforged log line", "1")},
         "unexpected form field \"x?forged log line\""},
        {"two data parts", {Text("t", "A"), Text("m", "c"), Data("a"), Data("b")}, "more than one"},
        {"different app names",
         {Text("u_app_param", "a"), Text("t", "A"), Text("m", "c"), Text("u_app_param", "b")},
         "differ"},
        {"oversized text field", {Text("t", big), Text("m", "c")}, "too long"},
        {"too many parts", std::vector<FormPart>(9, Text("u_app_param", "")),
         "too many form parts"},
    };
    for (const Case& c : cases) {
        try {
            ParseGatewayForm(c.parts);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const server::FormError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// The limit itself is allowed: 16 bytes pass and 17 do not.
TEST(GatewayForm, RefusesADataPartPastItsLimit) {
    server::FormLimits limits;
    limits.maxDataBytes = 16;
    EXPECT_NO_THROW(
        ParseGatewayForm({Text("t", "A"), Text("m", "b"), Data(std::string(16, 'x'))}, limits));
    EXPECT_THROW(
        ParseGatewayForm({Text("t", "A"), Text("m", "b"), Data(std::string(17, 'x'))}, limits),
        server::FormError);
}

}  // namespace
