#include "main/CommandLine.h"

#include <charconv>

namespace {

bool ParseFrames(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: arena [options]\n"
           "  --site local|test|prod  server site (local: the built-in local server)\n"
           "  --headless              run without a window (the only mode so far)\n"
           "  --fast                  do not throttle frames to 60 a second\n"
           "  --frames N              stop after N frames\n"
           "  --data-dir DIR          persistent data folder (preferences, picture cache)\n"
           "  --help                  this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fast") {
            cl.fast = true;
        } else if (a == "--site") {
            const std::string* v = value("--site");
            if (!v) return std::nullopt;
            if (*v != "local" && *v != "test" && *v != "prod") {
                error = "--site must be local, test or prod, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.site = *v;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            if (!ParseFrames(*v, cl.frames)) {
                error = "--frames needs a whole number of frames >= 0, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            cl.dataDir = *v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return cl;
}
