/*
 * Compares asked names with the files of a content folder and lists those with nothing behind
 * them. Check loads the language files once, then walks the names twice, first for texts and then
 * for pictures, which gives the result its order. WarnUnserved feeds it the names recorded so far
 * and turns each entry into a warning.
 */
#include "app/ServedNames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "app/texts/TextManager.h"
#include "engine/scene/MissingPiece.h"

namespace ServedNames {

namespace {

namespace fs = std::filesystem;

struct LanguageFile {
    std::string owner;
    std::optional<std::map<std::string, std::string>> texts;
};

std::vector<LanguageFile> ReadLanguageFiles(const fs::path& content) {
    std::vector<fs::path> paths;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(content / "texts", error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    std::vector<LanguageFile> files;
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back(
            {"content/texts/" + path.filename().string(), TextManager::ParseTextFile(text.str())});
    }
    return files;
}

// A picture's name is "category/.../file.ext": plain segments only, so that it names a file
// under the pictures folder and nothing else.
bool IsPlainName(const std::string& name) {
    std::istringstream segments(name);
    std::string segment;
    bool any = false;
    while (std::getline(segments, segment, '/')) {
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        any = true;
    }
    // getline yields no empty last segment, so "a/b/" passes the loop as "a" and "b" and is caught
    // here; an empty name leaves any false.
    return any && name.back() != '/';
}

}  // namespace

std::vector<Unserved> Check(const fs::path& content,
                            const std::vector<engine::AskedNames::Name>& asked) {
    using Kind = engine::AskedNames::Kind;
    std::vector<Unserved> missing;
    const std::vector<LanguageFile> languages = ReadLanguageFiles(content);
    if (languages.empty()) {
        // One entry stands for the whole lack, since without language files the text loop below
        // adds nothing.
        missing.push_back({"content/texts", "language file"});
    }
    for (const auto& name : asked) {
        if (name.kind != Kind::Text) {
            continue;
        }
        for (const LanguageFile& language : languages) {
            const bool served = language.texts && language.texts->count(name.name) != 0;
            if (!served) {
                missing.push_back({language.owner, "text \"" + name.name + "\""});
            }
        }
    }
    for (const auto& name : asked) {
        if (name.kind != Kind::Picture) {
            continue;
        }
        std::error_code error;
        // The name is tested first, so one like "../x.png" is reported without being looked up on
        // disk.
        if (!IsPlainName(name.name) ||
            !fs::is_regular_file(content / "pictures" / name.name, error)) {
            missing.push_back({"content/pictures", "picture \"" + name.name + "\""});
        }
    }
    return missing;
}

size_t WarnUnserved(const fs::path& content) {
    const std::vector<Unserved> missing = Check(content, engine::AskedNames::Recorded());
    for (const Unserved& piece : missing) {
        engine::WarnMissingPiece(piece.owner, piece.piece);
    }
    return missing.size();
}

}  // namespace ServedNames
