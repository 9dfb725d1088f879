/*
 * Runs the arena-inspect program as a separate process and checks its exit status, standard output
 * and standard error. Inspect passes input and output through files in a fresh temporary
 * directory, waits for the program to end, and returns the results in a ToolRun. The tests cover
 * JSON to text form and back, compressed and encrypted envelopes, rejected input, and a small
 * message that would print enormously. Decoded JSON is expected on standard output, while envelope
 * notes and errors go to standard error.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SerializerTestSupport.h"
#include "serializer/Serializer.h"

// POSIX leaves it to the program to declare this variable; it is passed on so that the tool
// inherits the test's environment.
extern char** environ;

namespace {

using core::Bytes;
using core::Value;

// The status stays -1 when the program could not be started, and is also -1 when a signal ended
// it, so neither can be taken for a real exit status.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a run that never started yields empty
// output and not an exception.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs arena-inspect directly (no shell) with the input on its standard input.
ToolRun Inspect(const std::vector<std::string>& args, const std::string& input) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/arena-inspect-XXXXXX";
    if (!mkdtemp(dir))
        throw std::runtime_error("mkdtemp");
    const std::string base = dir;
    const std::string in = base + "/in", out = base + "/out", err = base + "/err";
    // The temporary stream is closed at the end of this statement, so the whole input is on disk
    // before the child opens it.
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child, on descriptors 0, 1 and 2. With files in place of pipes,
    // the parent can simply wait: a large output cannot fill a pipe and block the child.
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{ARENA_INSPECT_PATH, "serializer"};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers refer to the strings in all, so that vector must not change until the spawn is
    // done. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ToolRun run;
    // posix_spawn returns 0 on success and an error number otherwise.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(out);
    run.err = Slurp(err);
    // The files go first because rmdir removes only an empty directory.
    for (const std::string& f : {in, out, err})
        std::remove(f.c_str());
    rmdir(dir);
    return run;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
size_t Lines(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

using InspectToolTest = sertest::SerializerTest;

TEST_F(InspectToolTest, EncodesJsonToTheTextForm) {
    const ToolRun r = Inspect({"encode"}, R"({"a": 1})");
    EXPECT_EQ(r.status, 0) << r.err;
    // FA opens the entries: a count of 1, then the length 0x10 = 16, made of tag and table count
    // (5), the key "a" (6) and the integer 1 (5). The closing FB with index 0 points at that entry
    // as the top value.
    EXPECT_EQ(r.out,
              "04-00-FA-01-00-00-00-10-00-00-00-0C-01-00-00-00-05-01-00-00-00-61-03-01-00-00-00-FB-"
              "00-00-00-00\n");
    // Integers without a fraction are 32-bit integers, the others floats; arrays untyped lists.
    const ToolRun kinds = Inspect({"encode"}, R"([2, 2.0, "s", null, false])");
    Ostrel::Serializer s;
    EXPECT_EQ(kinds.out, s.EncodeToString(Value::List({2, 2.0f, "s", Value(), false})) + "\n");
}

TEST_F(InspectToolTest, DecodesTextOrRawBytesToJson) {
    const ToolRun text = Inspect({"decode"},
                                 "04-00-FA-01-00-00-00-10-00-00-00-0C-01-00-00-00-05-01-00-00-00-"
                                 "61-03-01-00-00-00-FB-00-00-00-00\n");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "{\n  \"a\": 1\n}\n");
    const Bytes raw = sertest::Golden("mixed-reply");
    // The string is built from a range, since the raw message contains zero bytes.
    const ToolRun bytes = Inspect({"decode", "--raw"}, std::string(raw.begin(), raw.end()));
    EXPECT_EQ(bytes.status, 0) << bytes.err;
    EXPECT_NE(bytes.out.find("\"name\": \"Rex\""), std::string::npos);
    EXPECT_NE(bytes.out.find("\"t\": 0.25"), std::string::npos);
}

TEST_F(InspectToolTest, UnwrapsAndNamesEnvelopes) {
    Ostrel::Serializer s;
    const Bytes packed = Ostrel::Serializer::Compress(s.Encode(Value::Table({{"k", "v"}})));
    const ToolRun r = Inspect({"decode", "--raw"}, std::string(packed.begin(), packed.end()));
    EXPECT_EQ(r.status, 0) << r.err;
    // The note is on standard error, so standard output holds nothing but the JSON.
    EXPECT_NE(r.err.find("envelope: compressed (bzip2)"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "{\n  \"k\": \"v\"\n}\n");

    // Encrypted: only with the key, given in a file.
    const Bytes sealed = Ostrel::Serializer::Encrypt(s.Encode(Value(5)));
    const std::string hex(Ostrel::Serializer::EncodeToString(sealed));
    const ToolRun locked = Inspect({"decode"}, hex);
    EXPECT_EQ(locked.status, 1);
    // The process id keeps test processes that run at the same time from sharing a key file.
    const std::string keyFile = "/tmp/arena-inspect-key-" + std::to_string(getpid());
    {
        // The surrounding block closes the stream, so the file is complete before the tool reads
        // it. It holds two lines of plain hex, the key and then the IV, with the dashes of the
        // text form removed.
        std::ofstream key(keyFile);
        std::string k = Ostrel::Serializer::EncodeToString(s.CryptoKey());
        std::string iv = Ostrel::Serializer::EncodeToString(s.CryptoIv());
        std::erase(k, '-');
        std::erase(iv, '-');
        key << k << "\n" << iv << "\n";
    }
    const ToolRun opened = Inspect({"decode", "--key-file", keyFile}, hex);
    std::remove(keyFile.c_str());
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_NE(opened.err.find("envelope: encrypted (Triple-DES)"), std::string::npos);
    EXPECT_EQ(opened.out, "5\n");
}

TEST_F(InspectToolTest, BadInputIsOneLineAndStatusOne) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    // The raw case passes its length, 7, because a string built from the bare literal would end at
    // its first zero byte. Its reference names entry 0 although the message has no entries.
    const Case cases[] = {
        {{"decode"}, "04-00-FA-01"},                                            // truncated message
        {{"decode"}, "04-00-ZZ"},                                               // not hexadecimal
        {{"decode", "--raw"}, std::string("\x04\x00\xFB\x00\x00\x00\x00", 7)},  // bad reference
        {{"encode"}, "{\"a\": "},                                               // bad JSON
        {{"encode"}, "[1e300, 2]"},            // fine: a float (infinity)
        {{"encode"}, "{\"id\": 3000000000}"},  // outside 32 bits
    };
    for (const Case& c : cases) {
        const ToolRun r = Inspect(c.args, c.input);
        // The one accepted input sits among the failures and is recognised by its text, so editing
        // it in the table means editing it here too.
        if (c.input == "[1e300, 2]") {
            EXPECT_EQ(r.status, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(r.err.rfind("arena-inspect: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_EQ(Inspect({"frobnicate"}, "").status, 2) << "bad usage";
}

TEST_F(InspectToolTest, HostileSharingCannotBlowUpTheOutput) {
    // 40 entries, each a list holding the previous one twice: 2^40 leaves when printed.
    std::string hex = "04 00 FA 28 00 00 00 05 00 00 00 03 01 00 00 00 ";
    // Entry k is 0x0F = 15 bytes long: tag 0B, a count of 2 and two 5-byte references to entry k -
    // 1. Entry 0 is the integer 1, so entry 1 prints two numbers and entry 2 prints four.
    for (int k = 1; k < 40; ++k) {
        char entry[128];
        std::snprintf(entry, sizeof entry,
                      "0F 00 00 00 0B 02 00 00 00 FB %02X 00 00 00 FB %02X 00 00 00 ", k - 1,
                      k - 1);
        hex += entry;
    }
    // 0x27 is 39, the last entry, so the top value is the most deeply nested list.
    hex += "FB 27 00 00 00";
    const Bytes bytes = sertest::Hex(hex);
    Ostrel::Serializer s;
    EXPECT_TRUE(s.Decode(bytes).IsList()) << "decoding shares: it stays small";
    const ToolRun r = Inspect({"decode", "--raw"}, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("too large to print"), std::string::npos) << r.err;
}

}  // namespace
