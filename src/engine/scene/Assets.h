#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folder of shipped data (scenes, templates, texts). $ARENA_ASSETS when set, otherwise the
// source tree's assets/. Names of assets come from data files, so they are checked before any
// path is built from them.
class Assets {
public:
    // Good until the next SetRoot (or, with no root set, the next change of $ARENA_ASSETS).
    static const std::filesystem::path& Root();
    // The source tree this build was configured from (its assets/ and content/ are the defaults
    // of runs from the build tree). Only Assets.cpp sees the configured path, so that the
    // objects of every other file do not depend on where the tree was checked out.
    static std::filesystem::path SourceDir();
    // Replaces the root (tests); an empty path goes back to the default.
    static void SetRoot(const std::filesystem::path& root);

    // True for "popups/Basic"-like names: segments of letters, digits, ' ', '_', '-', '.',
    // joined by '/', none empty, "." or "..".
    static bool IsValidName(std::string_view name);

    // "scenes/<name>.json" and "templates/<name>.json", relative to the root. Throw
    // SceneLoadError for an invalid name.
    static std::string ScenePath(std::string_view sceneName);
    static std::string TemplatePath(std::string_view templateName);

    static bool Exists(const std::string& relative);
    // The content of a file given relative to the root; throws SceneLoadError naming the file
    // when it is missing, unreadable or larger than kMaxFileBytes.
    static std::string ReadText(const std::string& relative);
    // The same under a given root (a reader on another thread that took the root beforehand).
    static std::string ReadTextUnder(const std::filesystem::path& root,
                                     const std::string& relative);
    // At most `maxBytes` of a file's first bytes and the whole file's size, with ReadText's
    // checks (a reader that needs only a header).
    struct Head {
        std::string bytes;
        std::size_t fileSize = 0;
    };
    static Head ReadHead(const std::string& relative, std::size_t maxBytes);
    // A whole file under root, with ReadText's checks, in a buffer that is not zeroed before it
    // is read into (a reader that only looks at the bytes, such as one that hashes them).
    struct Bytes {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
        std::string_view view() const { return {data.get(), size}; }
    };
    static Bytes ReadBytesUnder(const std::filesystem::path& root, const std::string& relative);
    // The first count bytes of a file into out, with no stream set up around them (which costs
    // more than reading a small file); false when it cannot be opened or is shorter.
    static bool ReadExactly(const std::filesystem::path& path, void* out, std::size_t count);

    // A file opened once for reading: whether it is a regular file (a link followed) and its
    // size are told from the open file, not by looking its path up again for each, and it is
    // read from the same opening. Not regular when it cannot be opened; a fifo is opened
    // without waiting for a writer, and refused.
    class OpenedFile {
    public:
        explicit OpenedFile(const std::filesystem::path& path);
        ~OpenedFile();
        OpenedFile(const OpenedFile&) = delete;
        OpenedFile& operator=(const OpenedFile&) = delete;

        bool regular() const { return regular_; }
        std::size_t size() const { return size_; }
        // Its first count bytes into out; false when it is shorter or cannot be read.
        bool ReadExactly(void* out, std::size_t count) const;

    private:
        int fd_ = -1;
        bool regular_ = false;
        std::size_t size_ = 0;
    };

    // The ordered build list (scenes/build.json): index = build index. Read again after
    // SetRoot; throws SceneLoadError when the file is missing or malformed.
    static const std::vector<std::string>& BuildScenes();

    static constexpr std::size_t kMaxFileBytes = 16u << 20;
};

}  // namespace engine
