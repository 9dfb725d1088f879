/*
 * Turns the server's command line into a CommandLine, which carries the listen address, the
 * ServerOptions and an error text. ParseCommandLine walks the arguments once, trying each as a
 * switch and then as an option with a value, and settles whatever depends on several options after
 * the walk. Bad input is reported through the error field, and parsing stops at the first one.
 * UseShippedContent is a second step on the parsed line: it looks for a content folder when the
 * arguments neither named nor declined one.
 */
#include "server/ServerCommandLine.h"

#include <fstream>
#include <sstream>

#include "content/ContentFolder.h"
#include "core/TextForm.h"

namespace server {

// The defaults quoted here are plain text, repeated from the initialisers of CommandLine and
// ServerOptions and from the limits below, so a changed default has to be changed here too.
std::string HelpText() {
    return "Usage: arena-server [options]\n"
           "The local game server: the web gateway (typed commands over HTTP, the start-up\n"
           "download, texts, pictures and the status poll) and the match and social servers.\n"
           "\n"
           "Options:\n"
           "  --address ADDR   address to listen on (default 127.0.0.1)\n"
           "  --port N         port to listen on; 0 picks a free one (default 8080)\n"
           "  --db PATH        SQLite database file, created and migrated when needed\n"
           "                   (default :memory:, lost at exit)\n"
           "  --content DIR    game content folder (*.json, texts/<lang>.xml); the server\n"
           "                   refuses to start when it does not validate (default: the\n"
           "                   content/ folder next to the server or above it, in the working\n"
           "                   folder or in its source tree, as the client finds it)\n"
           "  --no-content     none: built-in rules and no start-up download (for tests)\n"
           "  --static DIR     folder of the static pages: pictures/<category>/<file> for the\n"
           "                   pictures, i18n/<lang>.xml for texts of its own (default: the\n"
           "                   content folder when --content is given, else none)\n"
           "  --threads N      requests served at once (default 4)\n"
           "  --tls-cert FILE  PEM certificate chain (leaf first) of the match and social\n"
           "                   servers and their HTTP tunnel, which then speak TLS only\n"
           "  --tls-key FILE   PEM private key of that certificate (both or neither)\n"
           "  --match-port N   port of the match server (socket protocol); 0 picks a free\n"
           "                   one (default 0; the start-up download names it)\n"
           "  --social-port N  port of the social server (socket protocol); 0 picks a free\n"
           "                   one (default 0; the start-up download names it)\n"
           "  --tunnel-port N  port of the socket servers' HTTP tunnel; 0 picks a free one\n"
           "                   (default 0; the start-up download names it)\n"
           "  --define KEY=VALUE\n"
           "                   the content's define KEY takes VALUE (JSON: false, 3, [1,2];\n"
           "                   a string define also plain text) for every player; may be\n"
           "                   given several times; an unknown define or a value not of its\n"
           "                   type stops the server (e.g. TUTORIAL_ENABLED=false: new accounts\n"
           "                   go straight to the lobby, as the tests that drive it need)\n"
           "  --drop-after-moves N\n"
           "                   a fault for tests: in every match, the connection of the\n"
           "                   client that receives the N-th relayed move is dropped once,\n"
           "                   and the client may resume (default 0: never)\n"
           "  --answer-late MS a fault for tests: every gateway command is answered MS\n"
           "                   milliseconds late, as a loaded server would (default 0)\n"
           "  --exit-at-end    a fault for tests: the server ends at once, storing nothing,\n"
           "                   when a match's first end report or surrender comes, as a\n"
           "                   kill at a match's last turn would\n"
           "  --exit-after-store\n"
           "                   a fault for tests: the server ends at once when a match's\n"
           "                   result is stored, before its end goes out to the clients\n"
           "  --drop-at-end    a fault for tests: the end of a match, once stored, is lost\n"
           "                   with the connection of its second side (which may resume)\n"
           "  --help           show this text\n";
}

namespace {

// A PEM file: a few kilobytes; anything past 1 MiB is not one.
bool ReadSmallFile(const std::string& path, std::string& out) {
    // Binary mode keeps the bytes as they are on disk, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // An empty file counts as unreadable. The limit is 1048576 bytes, and a file of exactly that
    // size still passes. The text stays in the output even when the answer is false.
    return !out.empty() && out.size() <= (1u << 20);
}

// The options without a value; false for any other.
bool TakeSwitch(const std::string& arg, CommandLine& line) {
    // Help does not end the parsing: later arguments are still checked, so a line can come back
    // with both help and an error set.
    if (arg == "--help" || arg == "-h") {
        line.help = true;
        return true;
    }
    if (arg == "--no-content") {
        line.noContent = true;
        return true;
    }
    if (arg == "--exit-at-end") {
        line.options.match.exitAtEnd = true;
        return true;
    }
    if (arg == "--exit-after-store") {
        line.options.match.exitAfterStore = true;
        return true;
    }
    if (arg == "--drop-at-end") {
        line.options.match.dropAtEnd = true;
        return true;
    }
    // Not an error yet: the caller goes on to try the argument as an option with a value.
    return false;
}

// An option's value into the line (the TLS files by name, read once all is parsed); false,
// with the line's error, when the value does not do.
bool TakeValue(const std::string& arg, const std::string& value, CommandLine& line,
               std::string& certFile, std::string& keyFile) {
    int32_t number = 0;
    if (arg == "--address") {
        line.address = value;
    } else if (arg == "--port") {
        // The parse comes first in the condition, so the range is tested only on a number that was
        // really read. Port 0 is allowed and means any free port.
        if (!core::TryParseInt32(value, number) || number < 0 || number > 65535) {
            line.error = "--port takes a number from 0 to 65535";
            return false;
        }
        line.port = number;
    } else if (arg == "--threads") {
        if (!core::TryParseInt32(value, number) || number < 1 || number > 1024) {
            line.error = "--threads takes a number from 1 to 1024";
            return false;
        }
        line.options.threads = number;
    } else if (arg == "--tunnel-port" || arg == "--match-port" || arg == "--social-port") {
        // The three ports share one check. The conditional below yields the chosen field itself,
        // so the assignment writes into it: "--match-port 7000" sets matchPort and leaves the
        // other two alone.
        if (!core::TryParseInt32(value, number) || number < 0 || number > 65535) {
            line.error = arg + " takes a number from 0 to 65535";
            return false;
        }
        (arg == "--tunnel-port"  ? line.options.tunnelPort
         : arg == "--match-port" ? line.options.matchPort
                                 : line.options.socialPort) = number;
    } else if (arg == "--drop-after-moves") {
        if (!core::TryParseInt32(value, number) || number < 0) {
            line.error = "--drop-after-moves takes a number, 0 or more";
            return false;
        }
        line.options.match.dropAfterMoves = number;
    } else if (arg == "--answer-late") {
        // At most one minute of delay.
        if (!core::TryParseInt32(value, number) || number < 0 || number > 60000) {
            line.error = "--answer-late takes milliseconds from 0 to 60000";
            return false;
        }
        line.options.answerDelayMs = number;
    } else if (arg == "--define") {
        // Only the KEY=VALUE text is at hand here. Whether the content has such a define, and
        // whether the value fits its type, is settled when the server loads the content.
        std::string error;
        auto parsed = content::ParseDefineOverride(value, error);
        if (!parsed) {
            line.error = "--define: " + error;
            return false;
        }
        // Repeated options add up, kept in the order given, whereas for the other options with a
        // value the last one wins.
        line.options.defineOverrides.push_back(std::move(*parsed));
    } else if (arg == "--tls-cert") {
        certFile = value;
    } else if (arg == "--tls-key") {
        keyFile = value;
    } else if (arg == "--db") {
        line.options.databasePath = value;
    } else if (arg == "--content") {
        line.options.contentDir = value;
    } else {
        // The last branch takes --static without testing for it. It relies on the caller's list of
        // names: an option added there but not here would end up as the static folder.
        line.options.staticDir = value;
    }
    return true;
}

}  // namespace

// After an error the line holds whatever was parsed before it, so a caller has to look at the
// error before using the options.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::string certFile;
    std::string keyFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (TakeSwitch(arg, line)) {
            continue;
        }
        // This list and the branches of TakeValue have to name the same options.
        const bool takesValue =
            arg == "--address" || arg == "--port" || arg == "--db" || arg == "--content" ||
            arg == "--static" || arg == "--threads" || arg == "--tls-cert" || arg == "--tls-key" ||
            arg == "--tunnel-port" || arg == "--match-port" || arg == "--social-port" ||
            arg == "--drop-after-moves" || arg == "--answer-late" || arg == "--define";
        if (!takesValue) {
            line.error = "unknown option " + arg;
            return line;
        }
        // With "--port" as the only argument, i is 0 and the size 1, so 1 >= 1 reports the missing
        // value instead of reading past the end.
        if (i + 1 >= args.size()) {
            line.error = arg + " needs a value";
            return line;
        }
        // Steps over the value, so the loop does not take it for an option: in "--port 9000
        // --help", i goes from 0 to 1 here and the loop resumes at 2. The value is taken whatever
        // it looks like, so "--db --help" names a database file.
        const std::string& value = args[++i];
        if (!TakeValue(arg, value, line, certFile, keyFile)) {
            return line;
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (line.noContent && !line.options.contentDir.empty()) {
        line.error = "--content and --no-content do not go together";
        return line;
    }
    // True when exactly one of the two names was given.
    if (certFile.empty() != keyFile.empty()) {
        line.error = "--tls-cert and --tls-key go together";
        return line;
    }
    // Both names are set here. The files are only read, and their PEM text is not examined at this
    // point.
    if (!certFile.empty()) {
        SocketTlsIdentity identity;
        if (!ReadSmallFile(certFile, identity.certificateChainPem) ||
            !ReadSmallFile(keyFile, identity.privateKeyPem)) {
            line.error =
                "cannot read " + (identity.certificateChainPem.empty() ? certFile : keyFile);
            return line;
        }
        line.options.socketTls = std::move(identity);
    }
    // The content ships its pictures: with content alone the server serves the whole start-up.
    if (line.options.staticDir.empty()) {
        // Done once all is parsed, so a --static given after --content still wins.
        line.options.staticDir = line.options.contentDir;
    }
    return line;
}

// Runs after ParseCommandLine, since it relies on the final noContent and contentDir.
void UseShippedContent(CommandLine& line, const std::filesystem::path& sourceDir) {
    if (line.noContent || !line.options.contentDir.empty()) {
        return;
    }
    const auto found = content::FindContentFolder("", sourceDir);
    if (!found) {
        return;
    }
    line.options.contentDir = found->string();
    // ParseCommandLine had no content folder to copy in this case, so a folder already set here
    // came from --static and is kept.
    if (line.options.staticDir.empty()) {
        line.options.staticDir = line.options.contentDir;
    }
}

}  // namespace server
