/*
 * Turns a request path into the bytes of a file under one root folder. Resolve checks the text of
 * the path first, then where it really leads on disk, and Read goes through Resolve before it
 * opens anything. The root is fixed at construction, and an empty root makes every lookup come
 * back empty.
 */
#include "server/http/StaticFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace server {

namespace fs = std::filesystem;

StaticFiles::StaticFiles(fs::path root) {
    if (root.empty()) {
        return;
    }
    // The error_code overloads keep a missing folder from throwing: root_ then stays empty and
    // enabled() is false.
    std::error_code ec;
    fs::path canonical = fs::canonical(root, ec);
    if (!ec && fs::is_directory(canonical, ec)) {
        root_ = std::move(canonical);
    }
}

bool StaticFiles::IsSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.size() > 512) {
        return false;
    }
    size_t depth = 0;
    size_t start = 0;
    // "<=" lets a trailing slash be seen: for "a/" the second round starts at 2, the size, finds
    // an empty segment and refuses the path.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == ".." || ++depth > kMaxDepth) {
            return false;
        }
        for (char c : segment) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
            if (!ok) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> StaticFiles::Resolve(std::string_view relative) const {
    if (root_.empty() || !IsSafeRelativePath(relative)) {
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path file = fs::canonical(root_ / fs::path(std::string(relative)), ec);
    if (ec) {
        return std::nullopt;
    }
    // A symbolic link inside the folder may still point outside it.
    const auto [rootEnd, fileIt] =
        std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    // The comparison goes by path component, not by character, so a root /srv/pub does not match
    // /srv/public/a.png. Reaching the root's end means that all its components matched.
    if (rootEnd != root_.end()) {
        return std::nullopt;
    }
    if (!fs::is_regular_file(file, ec) || ec) {
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> StaticFiles::Read(std::string_view relative) const {
    const auto file = Resolve(relative);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read in blocks, not a character at a time; a file that grew past the cap since Resolve
    // looked at it is still refused.
    std::string bytes;
    char block[16384];
    // The last block is usually short: read() then fails, but gcount() still holds its bytes. A
    // file of 20000 bytes gives 16384, then 3616, then 0, which ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.append(block, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxFileBytes) {
            return std::nullopt;
        }
    }
    return bytes;
}

const char* StaticFiles::ContentType(const fs::path& file) {
    std::string ext = file.extension().string();
    // Lowers ASCII letters only, so the result does not depend on the locale: "A.PNG" is
    // image/png.
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (ext == ".png") {
        return "image/png";
    }
    if (ext == ".jpg" || ext == ".jpeg") {
        return "image/jpeg";
    }
    if (ext == ".xml") {
        return "text/xml; charset=utf-8";
    }
    if (ext == ".txt") {
        return "text/plain; charset=utf-8";
    }
    if (ext == ".json") {
        return "application/json";
    }
    return "application/octet-stream";
}

}  // namespace server
