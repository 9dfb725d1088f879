// Checks that every picture the content points at is shipped in the content's pictures folder.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/ContentValidator.h"
#include "content/ValidationContext.h"

namespace content {

namespace {

// The heroes whose pictures the client asks for: 111 on.
constexpr int32_t kFirstPictureHero = 111;

// One record for each reference, not for each picture, so a picture that two entries share appears
// twice. The file and entry only serve the wording of a problem; the picture is relative to the
// pictures folder and is what gets looked up.
struct Pointer {
    std::string file;
    std::string entry;
    std::string picture;  // "<category>/<name>"
};

// A value that is not text reads as the empty string, and each caller takes an empty string as
// pointing at no picture. A field of the wrong kind is therefore passed over here without a
// problem.
std::string TextOf(const core::Table& t, const char* key) {
    const core::Value& v = t.Get(key);
    return v.IsText() ? v.AsText() : std::string();
}

// A hero's picture stem: its image name without the side prefix and the extension.
std::string HeroStem(std::string name) {
    // Both prefixes are tried in turn on what is left of the name: "B_Ana.png" becomes "Ana.png",
    // and a name without either prefix is untouched.
    for (const char* prefix : {"B_", "R_"}) {
        if (name.rfind(prefix, 0) == 0) {
            name.erase(0, 2);
        }
    }
    // The length test keeps a name that is nothing but ".png" whole; "Ana.png" has seven
    // characters and is cut to "Ana".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
        name.erase(name.size() - 4);
    }
    return name;
}

// Entries that are not tables are skipped without a problem. The label is still built from the
// entry's place in the whole list, so skipped entries do not shift the index given to EntryLabel.
template <class Visit>
void ForEachTable(const core::Value& document, const char* kind, Visit visit) {
    if (!document.IsList()) {
        return;
    }
    for (size_t i = 0; i < document.AsList()->Count(); ++i) {
        const core::Value& entry = (*document.AsList())[i];
        if (entry.IsTable()) {
            visit(*entry.AsTable(), EntryLabel(kind, entry, i));
        }
    }
}

// Collects the references section by section, in the order leagues, heroes, items, spells, quests,
// chests. CheckPictures walks the result from front to back, so this order is also the order of
// its problems.
std::vector<Pointer> PointedPictures(const GameContent& content) {
    std::vector<Pointer> pointers;
    const auto add = [&](const char* file, const std::string& entry, std::string picture) {
        pointers.push_back({file, entry, std::move(picture)});
    };
    ForEachTable(content.leagues, "league", [&](const core::Table& t, const std::string& entry) {
        if (const std::string image = TextOf(t, "image_name"); !image.empty()) {
            add("leagues.json", entry, "league/" + image + ".png");
        }
    });
    ForEachTable(content.heroes, "hero", [&](const core::Table& t, const std::string& entry) {
        const core::Value& id = t.Get("id");
        if (!IsInt32(id) || id.ToDouble() < kFirstPictureHero) {
            return;
        }
        if (const std::string stem = HeroStem(TextOf(t, "image_name")); !stem.empty()) {
            // A stem "Ana" gives B_Ana.png in all four categories, but R_Ana.png only in
            // entity_hero/face_v2, which makes five pointers for the hero.
            for (const char* category :
                 {"entity_hero/face_v2", "entity/icon", "entity_hero/illustration",
                  "entity_hero/face_loading_screen"}) {
                add("heroes.json", entry, std::string(category) + "/B_" + stem + ".png");
            }
            add("heroes.json", entry, "entity_hero/face_v2/R_" + stem + ".png");
        }
        // Independent of the stem: a hero without an image name still points at the three pictures
        // of its role.
        if (const std::string role = TextOf(t, "role"); !role.empty()) {
            for (const char* colour : {"_red.png", "_blue.png", "_white.png"}) {
                add("heroes.json", entry, "entity_hero/role/" + role + colour);
            }
        }
    });
    ForEachTable(content.items, "item", [&](const core::Table& t, const std::string& entry) {
        // The name is used as it stands, with no extension removed: "sword" asks for
        // entity/icon/sword.png and for entity_item/illustration/sword.jpg, so the two files
        // differ in extension as well as in folder.
        if (const std::string image = TextOf(t, "image_name"); !image.empty()) {
            add("items.json", entry, "entity/icon/" + image + ".png");
            add("items.json", entry, "entity_item/illustration/" + image + ".jpg");
        }
    });
    ForEachTable(content.spells, "spell", [&](const core::Table& t, const std::string& entry) {
        if (const std::string slug = TextOf(t, "slug"); !slug.empty()) {
            add("spells.json", entry, "ability/icon/" + slug + ".png");
        }
    });
    // A quest card's picture: its hero's blue icon, or a picture of the quest's own.
    ForEachTable(content.daily_quests, "quest",
                 [&](const core::Table& t, const std::string& entry) {
                     if (const std::string image = TextOf(t, "image"); !image.empty()) {
                         add("daily_quests.json", entry, "entity/icon/B_" + image + ".png");
                     }
                 });
    if (content.chests.IsTable()) {
        const core::Value& list = content.chests.AsTable()->Get("chest_infos_list");
        // Only the length of the list matters here; its entries are not read. Chest types count
        // from 1, so a list of three asks for Runes_pack_1.png to Runes_pack_3.png in both
        // folders, six pointers in all. Without a list the count is 0 and the loop does not run.
        const size_t types = list.IsList() ? list.AsList()->Count() : 0;
        for (size_t type = 1; type <= types; ++type) {
            const std::string name = "/Runes_pack_" + std::to_string(type) + ".png";
            for (const char* category : {"shop/chest_packs/open", "shop/chest_packs/close"}) {
                add("chests.json", "chest type " + std::to_string(type), category + name);
            }
        }
    }
    return pointers;
}

// A picture name that stays inside the folder: no absolute path, no ".." among its parts. Told
// from its text, as the path's parts are the runs between slashes: every start checks some 300.
bool StaysInside(std::string_view picture) {
    if (!picture.empty() && picture.front() == '/') {
        return false;
    }
    for (size_t start = 0;;) {
        const size_t slash = picture.find('/', start);
        // In the last part slash is npos, and substr cuts the huge count down to the end of the
        // text. Parts are compared whole: "league/../x.png" is refused at its second part, while
        // "league/a..b.png" passes.
        if (picture.substr(start, slash - start) == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

// A regular file (a link followed) at folder/picture.
bool IsShipped(const std::string& folder, const std::string& picture) {
    struct stat status {};
    // With an empty folder the picture is taken relative to the working directory; joining with
    // "/" would turn it into a path from the root. A stat that fails for whatever reason counts as
    // not shipped.
    const std::string path = folder.empty() ? picture : folder + "/" + picture;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::vector<Problem> CheckPictures(const GameContent& content,
                                   const std::filesystem::path& picturesFolder) {
    std::vector<Problem> problems;
    const std::string& folder = picturesFolder.native();
    const std::vector<Pointer> pointers = PointedPictures(content);
    // Looked up once a picture: the heroes of a role share their role's three pictures, and the
    // 300 pointers of the shipped content name some 200 files.
    std::unordered_map<std::string_view, bool> shipped;
    // The map's keys are views into the strings held by pointers, so that vector must stay
    // unchanged and outlive the map. There can be no more distinct pictures than pointers, so this
    // size spares the map any rehash.
    shipped.reserve(pointers.size());
    const auto isShipped = [&](const std::string& picture) {
        // One call both searches and reserves the slot. The false is only provisional: a new entry
        // gets its real answer from the disk at once, and a known one returns what was found
        // before.
        const auto [at, added] = shipped.try_emplace(picture, false);
        if (added) {
            at->second = IsShipped(folder, picture);
        }
        return at->second;
    };
    for (const Pointer& p : pointers) {
        // The text test comes first, so the disk is not asked about a path that leads out of the
        // folder. Problems are recorded for each pointer although look-ups are shared: one missing
        // role picture is reported once for every hero that names the role.
        if (!StaysInside(p.picture)) {
            problems.push_back(
                {p.file, p.entry,
                 "points at the picture " + p.picture + ", which leaves the pictures folder"});
        } else if (!isShipped(p.picture)) {
            problems.push_back({p.file, p.entry,
                                "points at the picture " + p.picture +
                                    ", which the pictures folder does not ship"});
        }
    }
    return problems;
}

std::vector<Problem> CheckFolderPictures(const GameContent& content,
                                         const std::filesystem::path& folder) {
    std::error_code error;
    // The error argument keeps is_directory from throwing. A content folder without a "pictures"
    // directory, or one that cannot be examined, yields no problems at all, not one for each
    // picture.
    if (!std::filesystem::is_directory(folder / "pictures", error)) {
        return {};
    }
    return CheckPictures(content, folder / "pictures");
}

std::vector<Problem> ValidateFolder(const GameContent& content,
                                    const std::filesystem::path& folder) {
    // The picture check runs even when Validate has found problems, so one call reports both
    // kinds, with the picture problems last.
    std::vector<Problem> problems = Validate(content);
    for (Problem& problem : CheckFolderPictures(content, folder)) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace content
