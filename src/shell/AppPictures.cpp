// The start-up's list of pictures to pre-download, from the server-fed tables.

#include <set>
#include <string>

#include "app/shell/App.h"
#include "app/util/HashtableExtensions.h"
#include "data/ChestDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "data/SpellsDatas.h"

namespace {

// Heroes below this id are not shown with pictures of their own.
constexpr int32_t kFirstPicturedHero = 111;

// The part must not be empty, or the loop would never end. The search goes on from the point of
// removal, so a match formed across the join stays: taking "B_" out of "BB__x" leaves "B_x".
void RemoveAll(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

// "B_brutus.png" -> "brutus": the side prefixes, then the extension, every occurrence.
std::string BareHeroName(std::string name) {
    RemoveAll(name, "B_");
    RemoveAll(name, "R_");
    RemoveAll(name, ".png");
    return name;
}

}  // namespace

// Walks leagues, heroes, items, spells and chests in turn, and returns the requests in the order
// they were first added. A missing league, hero or item list just adds nothing.
std::vector<App::PictureRequest> App::CollectPreDownloads() {
    std::vector<PictureRequest> list;
    // A picture that several records share (the tutorial's training heroes wear the art of the
    // heroes they are modelled on) is listed once.
    std::set<std::string> listed;
    const auto add = [&list, &listed](const std::string& category, const std::string& file,
                                      const std::string& format) {
        // Category and file together make the key, so the same file name under two categories is
        // listed twice, as the chest packs need.
        if (listed.insert(category + "/" + file).second) {
            list.push_back(PictureRequest{category, file, format});
        }
    };
    // Records without a picture name have nothing to download.

    if (const core::ListPtr leagues = LeagueDatas::instance().GetLeagues()) {
        for (const core::Value& league : *leagues) {
            if (!league.IsTable()) {
                continue;
            }
            // League names come without an extension: "gold" is listed as "gold.png".
            if (auto name = HashtableExtensions::getString(league, "image_name")) {
                add("league", *name + ".png", "png");
            }
        }
    }

    add("entity_hero/face_v2", "OctopusGlow.png", "png");
    add("entity_hero/face_v2", "Octopus.png", "png");

    std::set<std::string> rolesMet;
    if (const auto heroes = EntityHeroDatas::instance().GetHeroes()) {
        for (const auto& hero : *heroes) {
            if (!hero || hero->id < kFirstPicturedHero || !hero->image_name) {
                continue;
            }
            const std::string name = BareHeroName(*hero->image_name);
            // The bare name is written back to the shared hero record, so later readers find
            // "brutus" there instead of "B_brutus.png".
            hero->image_name = name;
            // This hero has four mood faces, such as "cloverLuckyGlow.png", in place of the B_ and
            // R_ pair.
            if (name == "clover") {
                for (const char* face : {"LuckyGlow", "Lucky", "UnluckyGlow", "Unlucky"}) {
                    add("entity_hero/face_v2", name + face + ".png", "png");
                }
            } else {
                add("entity_hero/face_v2", "B_" + name + ".png", "png");
                add("entity_hero/face_v2", "R_" + name + ".png", "png");
            }
            // These categories are requested with the "B_" prefix only, for clover too.
            for (const char* category :
                 {"entity/icon", "entity_hero/illustration", "entity_hero/face_loading_screen"}) {
                add(category, "B_" + name + ".png", "png");
            }
            // Heroes share roles, so the three colour variants are added only when a role is first
            // met.
            if (hero->role && rolesMet.insert(*hero->role).second) {
                for (const char* colour : {"_red.png", "_blue.png", "_white.png"}) {
                    add("entity_hero/role", *hero->role + colour, "png");
                }
            }
        }
    }

    if (const auto items = EntityItemDatas::instance().GetItems()) {
        for (const auto& item : *items) {
            if (!item || !item->image_name) {
                continue;
            }
            // One image name serves both pictures, but the icon is a png and the illustration a
            // jpg.
            add("entity/icon", *item->image_name + ".png", "png");
            add("entity_item/illustration", *item->image_name + ".jpg", "jpg");
        }
    }

    for (const auto& spell : SpellsDatas::instance().GetSpells()) {
        if (spell && spell->slug) {
            add("ability/icon", *spell->slug + ".png", "png");
        }
    }

    const int32_t chestTypes = ChestDatas::instance().GetChestCount();
    // Chest files are numbered from 1: a count of 3 gives "Runes_pack_1.png" to
    // "Runes_pack_3.png", each open and closed, six requests in all. A count of zero adds none.
    for (int32_t i = 1; i <= chestTypes; ++i) {
        const std::string file = "Runes_pack_" + std::to_string(i) + ".png";
        add("shop/chest_packs/open", file, "png");
        add("shop/chest_packs/close", file, "png");
    }
    return list;
}
