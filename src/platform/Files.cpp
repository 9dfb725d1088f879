/*
 * Finds the persistent data folder, turns relative names into paths confined to a base folder, and
 * reads and writes whole files. Resolve obtains the data folder, creating it if needed, and hands
 * it to ResolveIn, which checks the text of the name, then the links on the way, then the joined
 * result. The reading and writing helpers take a path as it is given and do no confinement, so a
 * name from outside has to go through Resolve or ResolveIn first. The one shared value is the
 * folder override, kept behind a mutex. Failed checks and most failed operations surface as
 * FilesError.
 */
#include "platform/Files.h"

#include "core/Statics.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

struct FilesState {
    std::mutex mutex;
    fs::path overridePath;
};

FilesState& State() {
    static FilesState state;
    static const bool registered = [] {
        core::Statics::Register("platform::Files", [] {
            std::lock_guard lock(state.mutex);
            state.overridePath.clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// True when path equals base or lies below it, component by component.
bool IsInside(const fs::path& base, const fs::path& path) {
    auto b = base.begin();
    auto p = path.begin();
    for (; b != base.end(); ++b, ++p) {
        // A base written with a trailing separator, such as "/a/b/", ends in an empty component
        // that the path need not have.
        if (b->empty() && std::next(b) == base.end())
            break;  // trailing separator of base
        // Whole components are compared, so "/data/arena2" is not inside "/data/arena" although
        // the text begins alike.
        if (p == path.end() || *p != *b)
            return false;
    }
    return true;
}

void CheckRelativeText(std::string_view relative) {
    if (relative.empty())
        throw FilesError("empty relative path");
    // System calls take the name as a C string and would stop at the NUL, so the name checked and
    // the name used would differ.
    if (relative.find('\0') != std::string_view::npos)
        throw FilesError("path holds a NUL character");
    const fs::path rel{std::string(relative)};
    if (rel.is_absolute() || relative.front() == '/')
        throw FilesError("absolute path refused: " + std::string(relative));
    for (const auto& part : rel) {
        // Tested on the name as given, before ResolveIn normalises it: "a/../b" is refused
        // although it would shorten to "b". A name such as "a..b" passes, since only a whole
        // component counts.
        if (part == "..")
            throw FilesError("path leaves its folder: " + std::string(relative));
    }
}

// Every symbolic link on the way must resolve, and resolve inside base.
void CheckLinks(const fs::path& canonicalBase, const fs::path& rel, std::string_view relative) {
    fs::path walk = canonicalBase;
    for (const auto& part : rel) {
        if (part.empty() || part == ".")
            continue;
        walk /= part;
        std::error_code ec;
        // symlink_status looks at the link itself; a plain status call would follow it and hide
        // that there is a link.
        const auto st = fs::symlink_status(walk, ec);
        if (ec || !fs::exists(st))
            return;  // the rest does not exist yet: nothing more to follow
        if (fs::is_symlink(st)) {
            const fs::path target = fs::canonical(walk, ec);
            if (ec)
                throw FilesError("path goes through a broken link: " + std::string(relative));
            if (!IsInside(canonicalBase, target))
                throw FilesError("path leaves its folder through a link: " + std::string(relative));
            // Go on from the real place, so that the next components, and links among them, are
            // looked up below the target.
            walk = target;
        }
    }
}

}  // namespace

fs::path Files::DefaultPersistentDataPath() {
    // Only an absolute value counts; an unset, empty or relative one falls through to HOME, which
    // is held to the same rule.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "arena";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".local/share/arena";
    // No usable home: a folder of the working directory keeps the client running.
    return fs::current_path() / ".arena-data";
}

fs::path Files::PersistentDataPath() {
    auto& state = State();
    fs::path path;
    {
        // The override is copied under the lock, and the folders are made after its release, so
        // file system work does not hold up other callers.
        std::lock_guard lock(state.mutex);
        path = state.overridePath;
    }
    if (path.empty())
        path = DefaultPersistentDataPath();
    CreateDirectories(path, 0700);
    return path;
}

void Files::SetPersistentDataPath(const fs::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Stored as an absolute path, so a later change of the working directory does not move the
    // data folder.
    state.overridePath = path.empty() ? fs::path{} : fs::absolute(path).lexically_normal();
}

fs::path Files::Resolve(std::string_view relative) {
    return ResolveIn(PersistentDataPath(), relative);
}

fs::path Files::ResolveIn(const fs::path& base, std::string_view relative) {
    CheckRelativeText(relative);
    std::error_code ec;
    // Links in the base itself are resolved here and are allowed. Both sides of the later IsInside
    // checks then start from the same real path. The call fails when the base does not exist.
    const fs::path canonicalBase = fs::canonical(base, ec);
    if (ec)
        throw FilesError("base folder unavailable: " + base.string());
    const fs::path rel = fs::path(std::string(relative)).lexically_normal();
    CheckLinks(canonicalBase, rel, relative);
    const fs::path result = (canonicalBase / rel).lexically_normal();
    if (!IsInside(canonicalBase, result))
        throw FilesError("path leaves its folder: " + std::string(relative));
    return result;
}

void Files::CreateDirectories(const fs::path& path, mode_t mode) {
    std::vector<fs::path> missing;
    // Climbs to the nearest existing folder and notes what is missing on the way: for "/a/b/c"
    // with only "/a" present it collects "/a/b/c", then "/a/b". A relative path ends the loop by
    // becoming empty, the root by being its own parent.
    for (fs::path p = path; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        if (fs::is_directory(p, ec))
            break;
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    // Parents were noted last, so the list is walked backwards to make them first.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is no failure: another process may have made the folder since the check, and
        // "x/y/" is noted both as "x/y/" and as "x/y".
        if (::mkdir(it->c_str(), mode) != 0 && errno != EEXIST)
            throw FilesError("cannot create folder " + it->string() + ": " + ErrnoText());
        // mkdir is subject to the umask; the folders we make get exactly the mode asked for.
        if (::chmod(it->c_str(), mode) != 0)
            throw FilesError("cannot set mode of " + it->string() + ": " + ErrnoText());
    }
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        throw FilesError("not a folder: " + path.string());
}

void Files::WriteAtomic(const fs::path& path, std::string_view bytes, mode_t mode) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The temporary file sits beside the target because a rename replaces a file atomically only
    // within one file system. For "save.dat" the pattern is ".save.dat.tmp-XXXXXX", and mkstemp
    // writes the name it chose back into it.
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw FilesError("cannot create a temporary file beside " + path.string() + ": " +
                         ErrnoText());
    const fs::path temp = pattern;
    auto fail = [&](const std::string& what) {
        // The reason is read first, since close and unlink may change errno. The lambda always
        // throws, so no caller goes on after it.
        const std::string reason = ErrnoText();
        ::close(fd);
        ::unlink(temp.c_str());
        throw FilesError(what + " " + path.string() + ": " + reason);
    };
    if (::fchmod(fd, mode) != 0)
        fail("cannot set mode of");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered: if 6 of 10 are taken, the next round offers the
        // 4 from offset 6.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The content must be on disk before the rename; otherwise a crash could leave the new name on
    // an incomplete file.
    if (::fsync(fd) != 0)
        fail("cannot flush");
    // From here on fail is not used, because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const std::string reason = ErrnoText();
        ::unlink(temp.c_str());
        throw FilesError("cannot close " + path.string() + ": " + reason);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = ErrnoText();
        ::unlink(temp.c_str());
        throw FilesError("cannot replace " + path.string() + ": " + reason);
    }
    // The rename itself must reach the disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::string> Files::ReadAll(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return std::nullopt;
    if (!fs::is_regular_file(path, ec))
        throw FilesError("not a regular file: " + path.string());
    const auto size = fs::file_size(path, ec);
    if (ec)
        throw FilesError("cannot read " + path.string() + ": " + ec.message());
    // Compared before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes)
        throw FilesError("file too large: " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FilesError("cannot open " + path.string());
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that shrank after its size was taken. An empty file passes with 0 equal to 0
    // and gives an empty string, distinct from the nullopt of a missing file.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw FilesError("short read: " + path.string());
    return bytes;
}

}  // namespace platform
