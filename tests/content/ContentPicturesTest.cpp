// The pictures the content points at are shipped with it: the local server answers every one
// the client asks for from content/pictures, and a name it lacks would be a page not found.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/ContentError.h"
#include "content/ContentValidator.h"
#include "content/GameContent.h"
#include "core/Json.h"

namespace {

using content::GameContent;
using contenttest::EntryWithId;

using contenttest::Describe;
using contenttest::Shipped;

// The same "pictures" subfolder that LoadContent looks for inside a content folder, so the tests
// here check against the folder the loading test copies.
std::filesystem::path ShippedPictures() {
    return contenttest::ShippedContentDir() / "pictures";
}

// Shipped() is read without validation, so this looks at the picture names alone. On failure the
// problems are printed one a line, each with its file and entry.
TEST(ContentPicturesTest, TheShippedContentPointsOnlyAtShippedPictures) {
    const std::vector<content::Problem> problems =
        content::CheckPictures(Shipped(), ShippedPictures());
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// One way to break the picture names. mutate changes a private copy of the content; file and entry
// must then equal those of a reported problem, while message need only occur somewhere in its
// text.
struct PictureCase {
    const char* name;
    std::function<void(GameContent&)> mutate;
    const char* file;
    const char* entry;
    const char* message;  // a part of the message
};

// Several cases change a name from which the picture's path is built, not the path itself:
// image_name "B_x" on hero 113 must lead to a complaint about entity_hero/face_v2/R_x.png.
TEST(ContentPicturesTest, AnEntryPointingAtAPictureThatIsNotShippedIsRefused) {
    const PictureCase cases[] = {
        {"a hero's role without its badges",
         [](GameContent& c) { EntryWithId(c.heroes, 113).Set("role", "sniper"); }, "heroes.json",
         "hero 113", "entity_hero/role/sniper_white.png, which the pictures folder does not ship"},
        {"a hero's face",
         [](GameContent& c) { EntryWithId(c.heroes, 113).Set("image_name", "B_x"); }, "heroes.json",
         "hero 113", "entity_hero/face_v2/R_x.png"},
        {"an item's illustration",
         [](GameContent& c) { EntryWithId(c.items, 203).Set("image_name", "gone"); }, "items.json",
         "item 203", "entity_item/illustration/gone.jpg"},
        {"a spell's icon",
         [](GameContent& c) { EntryWithId(c.spells, 301).Set("slug", "nothing"); }, "spells.json",
         "spell 301", "ability/icon/nothing.png"},
        {"a league's badge",
         [](GameContent& c) { EntryWithId(c.leagues, 1).Set("image_name", "league_99"); },
         "leagues.json", "league 1", "league/league_99.png"},
        {"a chest type without its packs",
         [](GameContent& c) {
             // The added row is a copy of the first one made by way of JSON text, so it is a table
             // of its own. The list grows by one chest type whose pack pictures do not exist.
             core::List& types = *c.chests.AsTable()->Get("chest_infos_list").AsList();
             types.Add(core::ParseJson(core::ToJson(types[0])));
         },
         "chests.json", "chest type 8", "shop/chest_packs/open/Runes_pack_8.png"},
        {"a daily quest's picture",
         [](GameContent& c) { EntryWithId(c.daily_quests, 2).Set("image", "quest_gone"); },
         "daily_quests.json", "quest 2", "entity/icon/B_quest_gone.png"},
        {"a name that leaves the folder",
         [](GameContent& c) { EntryWithId(c.items, 203).Set("image_name", "../../../secret"); },
         "items.json", "item 203", "leaves the pictures folder"},
    };
    // Each case starts from a new copy, so a fault never carries over into the next case or into
    // the shared shipped content.
    for (const PictureCase& c : cases) {
        GameContent content = contenttest::CopyOf(Shipped());
        c.mutate(content);
        const std::vector<content::Problem> problems =
            content::CheckPictures(content, ShippedPictures());
        // One fault may raise several problems: the role "sniper" lacks a red, a blue and a white
        // badge. So it is enough that one problem matches in file, entry and message together.
        bool found = false;
        for (const auto& problem : problems) {
            found = found || (problem.file == c.file && problem.entry == c.entry &&
                              problem.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.name << ", got:\n" << Describe(problems);
    }
}

// A picture is looked up once however many entries point at it, and each of them is named.
TEST(ContentPicturesTest, EveryEntryPointingAtAMissingPictureIsNamed) {
    GameContent content = contenttest::CopyOf(Shipped());
    EntryWithId(content.heroes, 113).Set("role", "sniper");
    EntryWithId(content.heroes, 114).Set("role", "sniper");
    // A multiset keeps repeats, so a problem reported twice for the same hero would fail the
    // comparison, where a set would hide it.
    std::multiset<std::string> named;
    for (const content::Problem& problem : content::CheckPictures(content, ShippedPictures())) {
        named.insert(problem.entry + " " + problem.message);
    }
    const std::string missing = ", which the pictures folder does not ship";
    std::multiset<std::string> expected;
    // Two heroes times three colours make six expected lines, such as "hero 113 points at the
    // picture entity_hero/role/sniper_red.png, which the pictures folder does not ship".
    for (const char* hero : {"hero 113", "hero 114"}) {
        for (const char* colour : {"red", "blue", "white"}) {
            expected.insert(std::string(hero) + " points at the picture entity_hero/role/sniper_" +
                            colour + ".png" + missing);
        }
    }
    EXPECT_EQ(named, expected);
}

// Goes through three states of one temporary folder in order: no pictures, all pictures, one
// picture removed. The first two must load, so that the refusal at the end can only come from the
// removed file.
TEST(ContentPicturesTest, LoadingAFolderChecksThePicturesItShips) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("arena_pictures_" + std::to_string(::getpid()));
    // A folder left under the same name must go first, since copy_file without an overwrite option
    // throws when the target exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& name : GameContent::FileNames()) {
        fs::copy_file(contenttest::ShippedContentDir() / name, dir / name);
    }
    // Without a pictures folder the pictures are served from another one: nothing to check.
    EXPECT_NO_THROW(content::LoadContent(dir));
    // The recursive option is needed because the pictures lie in nested folders such as
    // entity_hero/role.
    fs::copy(ShippedPictures(), dir / "pictures", fs::copy_options::recursive);
    EXPECT_NO_THROW(content::LoadContent(dir));
    fs::remove(dir / "pictures" / "entity_hero" / "role" / "tank_blue.png");
    try {
        content::LoadContent(dir);
        ADD_FAILURE() << "a missing picture was accepted";
    } catch (const content::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("entity_hero/role/tank_blue.png"),
                  std::string::npos)
            << error.what();
    }
    fs::remove_all(dir);
}

// The tutorial's lines name role badges in its code: each is shipped with the content's badges.
TEST(ContentPicturesTest, EveryRoleBadgeTheTutorialShowsIsShipped) {
    namespace fs = std::filesystem;
    const fs::path tutorial = engine::Assets::SourceDir() / "src" / "match" / "tutorial";
    // Matches a quoted lower-case name ending in one of the three colours. From "tank_blue.png" in
    // quotes the first group takes tank_blue.png without them.
    const std::regex badge("\"([a-z]+_(white|red|blue)\\.png)\"");
    std::set<std::string> named;
    for (const auto& entry : fs::directory_iterator(tutorial)) {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        // The text needs a named variable that outlives the loop: the regex iterator keeps
        // pointing into it.
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), badge), end; m != end; ++m) {
            named.insert((*m)[1]);
        }
    }
    // Guards against a search that finds nothing, which would let the loop below pass without
    // checking a single badge.
    ASSERT_GE(named.size(), 4u);
    for (const std::string& file : named) {
        EXPECT_TRUE(fs::is_regular_file(ShippedPictures() / "entity_hero" / "role" / file))
            << file << " is shown by the tutorial and not shipped";
    }
}

}  // namespace
