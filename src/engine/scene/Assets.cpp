/*
 * Finds the asset folder, checks names and reads files with a size limit. The text, head and bytes
 * readers go through CheckedFile, which turns a missing, oversized or unreadable file into a
 * SceneLoadError; it rests on OpenedFile, which reports failure by value. The chosen root and the
 * build list read from it share one state, so changing the root forgets the list.
 */
#include "engine/scene/Assets.h"

#include "core/Json.h"
#include "core/Statics.h"
#include "engine/scene/SceneLoadError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace fs = std::filesystem;

#ifndef ARENA_SOURCE_DIR
#define ARENA_SOURCE_DIR "."
#endif

namespace engine {
namespace {

struct AssetsState {
    fs::path root;  // empty: the default
    std::optional<std::vector<std::string>> buildScenes;
};

AssetsState& State() {
    static AssetsState state;
    static const bool registered = [] {
        // Forgets the chosen root as well as the build list, so the next Root() goes back to the
        // environment or the source tree.
        core::Statics::Register("engine::Assets", [] { state = AssetsState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-' || c == '.';
}

std::vector<std::string> ReadBuildList() {
    const std::string file = "scenes/build.json";
    core::Value list;
    try {
        list = core::ParseJson(Assets::ReadText(file));
    } catch (const core::JsonError& e) {
        // Turned into SceneLoadError so that bad JSON reaches callers as the same type as a
        // missing file.
        throw SceneLoadError(file, "", std::string("JSON syntax error: ") + e.what());
    }
    if (!list.IsList())
        throw SceneLoadError(file, "", "expected an array of scene names");
    std::vector<std::string> names;
    for (size_t i = 0; i < list.AsList()->Count(); ++i) {
        const core::Value& item = list.AsList()->At(i);
        const std::string path = "[" + std::to_string(i) + "]";
        if (!item.IsText())
            throw SceneLoadError(file, path, "expected a scene name");
        // A valid name may hold '/', but a scene name may not, as in ScenePath.
        if (!Assets::IsValidName(item.AsText()) || item.AsText().find('/') != std::string::npos)
            throw SceneLoadError(file, path, "invalid scene name '" + item.AsText() + "'");
        names.push_back(item.AsText());
    }
    return names;
}

}  // namespace

// Tries the root given to SetRoot, then a non-empty ARENA_ASSETS, then the source tree. Each
// branch returns a reference to a path that outlives the call.
const fs::path& Assets::Root() {
    // Asked for by every picture, clip and template read: the path is kept rather than built
    // (and split into its parts) at each call.
    auto& state = State();
    if (!state.root.empty())
        return state.root;
    if (const char* env = std::getenv("ARENA_ASSETS"); env && *env) {
        // The variable's text, read anew each call, names the path kept for it (a thread each).
        thread_local std::string named;
        thread_local fs::path fromEnv;
        // Rebuilt only when the text differs, which also changes the path behind references given
        // out earlier on this thread.
        if (named != env) {
            named = env;
            fromEnv = fs::path(named);
        }
        return fromEnv;
    }
    static const fs::path fromSource = SourceDir() / "assets";
    return fromSource;
}

fs::path Assets::SourceDir() {
    return fs::path(ARENA_SOURCE_DIR);
}

void Assets::SetRoot(const fs::path& root) {
    auto& state = State();
    state.root = root;
    // The list came from the old root; BuildScenes reads it again.
    state.buildScenes.reset();
}

bool Assets::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 256)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start becomes 2, the size, and the empty
    // segment there is refused. For "a" start also becomes 2, past the size of 1, and the loop
    // ends.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment) {
            if (!IsNameChar(c))
                return false;
        }
        start = end + 1;
    }
    return true;
}

std::string Assets::ScenePath(std::string_view sceneName) {
    if (!IsValidName(sceneName) || sceneName.find('/') != std::string_view::npos)
        throw SceneLoadError("", "", "invalid scene name '" + std::string(sceneName) + "'");
    return "scenes/" + std::string(sceneName) + ".json";
}

std::string Assets::TemplatePath(std::string_view templateName) {
    if (!IsValidName(templateName))
        throw SceneLoadError("", "", "invalid template name '" + std::string(templateName) + "'");
    return "templates/" + std::string(templateName) + ".json";
}

bool Assets::Exists(const std::string& relative) {
    std::error_code ec;
    // The error_code overload answers false instead of throwing when the path cannot be looked up.
    return fs::is_regular_file(Root() / relative, ec);
}

std::string Assets::ReadText(const std::string& relative) {
    return ReadTextUnder(Root(), relative);
}

namespace {

// root/relative after ReadText's checks, with its size.
class CheckedFile {
public:
    // If a check throws, file_ is already built, so its destructor closes the descriptor.
    CheckedFile(const fs::path& root, const std::string& relative)
        : file_(root / relative), relative_(relative) {
        if (!file_.regular())
            throw SceneLoadError(relative, "", "file not found under " + root.string());
        if (file_.size() > Assets::kMaxFileBytes)
            throw SceneLoadError(relative, "", "file too large");
    }

    std::size_t size() const { return file_.size(); }

    void ReadInto(char* out, std::size_t count) const {
        if (!file_.ReadExactly(out, count))
            throw SceneLoadError(relative_, "", "cannot read the file");
    }

private:
    Assets::OpenedFile file_;
    // Refers to the caller's string, which must outlive this object.
    const std::string& relative_;
};

// count bytes of a file just opened into out (at its start: read from the opening's offset, or
// by position when `positioned`, which a second read of the same opening needs).
bool ReadFromStart(int fd, void* out, std::size_t count, bool positioned) {
    std::size_t done = 0;
    while (done < count) {
        char* const into = static_cast<char*>(out) + done;
        const ssize_t got = positioned ? ::pread(fd, into, count - done, static_cast<off_t>(done))
                                       : ::read(fd, into, count - done);
        // A signal before any byte arrived is not an end of file: the same range is asked for
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file; a file shorter than count leaves done below it and the
        // result false.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done == count;
}

// The first `maxBytes` bytes of root/relative (all of it when it is shorter) and its size.
Assets::Head ReadLeading(const fs::path& root, const std::string& relative, std::size_t maxBytes) {
    CheckedFile file(root, relative);
    // With maxBytes 64, a file of 1000 bytes gives 64 bytes and a fileSize of 1000; one of 10
    // bytes gives 10.
    Assets::Head head{std::string(std::min(file.size(), maxBytes), '\0'), file.size()};
    file.ReadInto(head.bytes.data(), head.bytes.size());
    return head;
}

}  // namespace

std::string Assets::ReadTextUnder(const fs::path& root, const std::string& relative) {
    // The limit cuts nothing off here, as CheckedFile has refused a larger file.
    return ReadLeading(root, relative, kMaxFileBytes).bytes;
}

Assets::Head Assets::ReadHead(const std::string& relative, std::size_t maxBytes) {
    return ReadLeading(Root(), relative, maxBytes);
}

bool Assets::ReadExactly(const fs::path& path, void* out, std::size_t count) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool read = ReadFromStart(fd, out, count, false);
    ::close(fd);
    return read;
}

Assets::OpenedFile::OpenedFile(const fs::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    // errno is still the one from open; a call put before the test below could change it.
    struct stat status {};
    // A file there that cannot be opened (its permissions) is still a regular file that cannot
    // be read, as its readers tell their callers.
    const bool found = fd_ >= 0 ? ::fstat(fd_, &status) == 0
                                : errno != ENOENT && ::stat(path.c_str(), &status) == 0;
    if (found && S_ISREG(status.st_mode)) {
        regular_ = true;
        size_ = static_cast<std::size_t>(status.st_size);
    }
}

Assets::OpenedFile::~OpenedFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Reads by position, so a second call starts at the first byte again.
bool Assets::OpenedFile::ReadExactly(void* out, std::size_t count) const {
    return regular_ && fd_ >= 0 && ReadFromStart(fd_, out, count, true);
}

Assets::Bytes Assets::ReadBytesUnder(const fs::path& root, const std::string& relative) {
    CheckedFile file(root, relative);
    Bytes bytes{std::make_unique_for_overwrite<char[]>(file.size()), file.size()};
    file.ReadInto(bytes.data.get(), bytes.size);
    return bytes;
}

const std::vector<std::string>& Assets::BuildScenes() {
    auto& state = State();
    // Stored only once the whole list is read: after a throw it is still empty, and the next call
    // tries again.
    if (!state.buildScenes)
        state.buildScenes = ReadBuildList();
    return *state.buildScenes;
}

}  // namespace engine
