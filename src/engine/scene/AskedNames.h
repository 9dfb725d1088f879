#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names of shipped pieces the client asks for during a run (the text keys it translates,
// the server pictures it shows), kept only while recording is on, so that a check can hold
// them against what the content serves (app/ServedNames.h). Off by default: asking costs one
// flag test then.
class AskedNames {
public:
    enum class Kind { Text, Picture };
    struct Name {
        Kind kind;
        std::string name;  // a text key, or "category/file.ext" of a picture
        bool operator<(const Name& other) const {
            return kind != other.kind ? kind < other.kind : name < other.name;
        }
        bool operator==(const Name& other) const = default;
    };

    static void StartRecording();
    static void StopRecording();
    static bool IsRecording();
    static void Note(Kind kind, std::string_view name);
    // Each name asked for since recording started, once, sorted by kind then name.
    static std::vector<Name> Recorded();
};

}  // namespace engine
