/*
 * Reads the content folder into a GameContent, one JSON document per member. FileNames gives the
 * order, File maps a name to its member, and ReadFile loads and parses the text while adding its
 * stamp to the texts passed along. Reading stops with a ContentError at the first file that fails,
 * so no partly filled content is returned. The one-argument LoadContent hands over to the form
 * that takes overrides.
 */
#include "content/GameContent.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/ContentError.h"
#include "content/ContentValidator.h"
#include "content/DefineOverrides.h"
#include "core/Json.h"
#include "core/JsonCache.h"

namespace content {

namespace {

// Content files are small; anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

core::Value ReadFile(const std::filesystem::path& path, const std::string& name,
                     ValidationMemo::Texts& texts) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw ContentError({{name, "", "cannot be read: " + error.message()}});
    }
    // The limit is 8 x 1048576 = 8388608 bytes and is tested before the buffer is allocated; a
    // file of exactly that size is still read.
    if (size > kMaxFileBytes) {
        throw ContentError(
            {{name, "", "is larger than " + std::to_string(kMaxFileBytes) + " bytes"}});
    }
    // Read at its size in one go (the whole file, should it have grown since).
    std::ifstream in(path, std::ios::binary);
    std::string read(static_cast<size_t>(size), '\0');
    in.read(read.data(), static_cast<std::streamsize>(read.size()));
    // Should the file have shrunk since its size was taken, this cuts off the unread zero bytes,
    // which would otherwise reach the JSON parser.
    read.resize(static_cast<size_t>(in.gcount()));
    // A short read has already put the stream in a failed state, so the peek runs only after a
    // full read; a byte found there means the file has grown.
    if (in && in.peek() != std::ifstream::traits_type::eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        read += rest.str();
    }
    // A short read sets both the fail and the end-of-file flags and is accepted. Failing without
    // reaching the end, as when the file did not open, is an error.
    if (in.bad() || (!in && !in.eof())) {
        throw ContentError({{name, "", "cannot be read"}});
    }
    try {
        std::optional<uint64_t> hash;
        core::Value value = core::JsonCache::Parse("content/" + name, read, &hash);
        // Reached only once the parse has succeeded, so a text with bad JSON leaves no stamp.
        texts.Add(name, read.size(), hash);
        return value;
    } catch (const core::JsonError& json) {
        throw ContentError({{name, "",
                             std::string("bad JSON at byte ") + std::to_string(json.position()) +
                                 ": " + json.what()}});
    }
}

}  // namespace

// Each name here needs its branch in File, because ReadContent passes them there one by one.
const std::vector<std::string>& GameContent::FileNames() {
    static const std::vector<std::string> names = {
        "defines.json",        "spells.json",        "items.json",
        "heroes.json",         "leagues.json",       "chests.json",
        "shop.json",           "localizations.json", "team_roles.json",
        "assets_bundles.json", "starter.json",       "player_spells.json",
        "daily_quests.json",   "news.json"};
    return names;
}

core::Value& GameContent::File(const std::string& fileName) {
    if (fileName == "defines.json")
        return defines;
    if (fileName == "heroes.json")
        return heroes;
    if (fileName == "items.json")
        return items;
    if (fileName == "spells.json")
        return spells;
    if (fileName == "shop.json")
        return shop;
    if (fileName == "localizations.json")
        return localizations;
    if (fileName == "chests.json")
        return chests;
    if (fileName == "leagues.json")
        return leagues;
    if (fileName == "team_roles.json")
        return team_roles;
    if (fileName == "assets_bundles.json")
        return assets_bundles;
    if (fileName == "starter.json")
        return starter;
    if (fileName == "player_spells.json")
        return player_spells;
    if (fileName == "daily_quests.json")
        return daily_quests;
    if (fileName == "news.json")
        return news;
    throw std::invalid_argument("GameContent: no content file " + fileName);
}

const core::Value& GameContent::File(const std::string& fileName) const {
    // Shares the lookup of the other overload, which only picks a member and changes nothing; the
    // result becomes const again on return.
    return const_cast<GameContent&>(*this).File(fileName);
}

GameContent ReadContent(const std::filesystem::path& folder) {
    // The stamps are gathered here too, but dropped on return, for callers that have no use for
    // them.
    ValidationMemo::Texts texts;
    return ReadContent(folder, texts);
}

GameContent ReadContent(const std::filesystem::path& folder, ValidationMemo::Texts& texts) {
    GameContent content;
    for (const std::string& name : GameContent::FileNames()) {
        content.File(name) = ReadFile(folder / name, name, texts);
    }
    return content;
}

GameContent LoadContent(const std::filesystem::path& folder) {
    return LoadContent(folder, {});
}

}  // namespace content
