#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform {

// A path built from outside input that would leave its folder, or a file operation that failed.
class FilesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent data folder and safe file helpers. Every path made from a relative name stays
// inside its base folder: absolute names, ".." and symbolic links that lead out are refused.
class Files {
public:
    // $XDG_DATA_HOME/arena, else $HOME/.local/share/arena; created (0700) on first use.
    static std::filesystem::path PersistentDataPath();
    // Replaces the folder (tests, --data-dir); an empty path restores the default.
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // The folder the environment names, without creating it.
    static std::filesystem::path DefaultPersistentDataPath();

    // A path inside the persistent data folder.
    static std::filesystem::path Resolve(std::string_view relative);
    // A path inside base (which must exist). Throws FilesError on any escape.
    static std::filesystem::path ResolveIn(const std::filesystem::path& base,
                                           std::string_view relative);

    // Creates the folder and its missing parents; the folders it creates get mode.
    static void CreateDirectories(const std::filesystem::path& path, mode_t mode = 0700);

    // Writes bytes through a temporary file in the same folder, flushed to disk and renamed over
    // path, so a reader sees the old content or the new one, never a torn file.
    static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            mode_t mode = 0600);

    // The whole file, or nothing when it does not exist; throws FilesError when it is larger than
    // maxBytes or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::size_t maxBytes);
};

}  // namespace platform
