#include "server/storage/Secrets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using server::secrets::RandomHex;
using server::secrets::TokenDigest;

// The digest is the key of every stored account: a change of library must give the very same
// texts, or no device could sign in again. The published SHA-256 vectors, the two-block one
// among them.
TEST(SecretsTest, ATokensDigestIsItsSha256InLowerCaseHex) {
    const struct {
        std::string token;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'),
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TokenDigest(c.token), c.digest) << c.token.size() << " bytes";
    }
}

TEST(SecretsTest, RandomHexGivesFreshLowerCaseHexOfTwiceTheBytes) {
    std::set<std::string> seen;
    for (size_t bytes : {1u, 16u, 32u, 300u}) {
        const std::string hex = RandomHex(bytes);
        ASSERT_EQ(hex.size(), bytes * 2);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
        if (bytes >= 16) {
            EXPECT_TRUE(seen.insert(hex.substr(0, 32)).second) << "the same bytes twice";
            EXPECT_NE(hex.substr(0, 32), std::string(32, '0'));
        }
    }
    EXPECT_EQ(RandomHex(0), "");
    EXPECT_NE(RandomHex(16), RandomHex(16));
}

}  // namespace
