// What the shipped match shows of its heroes and map objects: the tooltips of a hero (with its
// spells' trigger lines), a jungle spawn point and a camp, the aiming line's bubble, a launch's
// fluid trace and the shop buttons' replay copies, read in a local match of the shipped scene
// and content at side 1's first turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "core/Log.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "data/SpellsDatas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/raster/SoftwareRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Presenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/window/TtfTextDrawer.h"
#include "match/arena/Bush.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/ShippedHeroes.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/InformationPopup.h"
#include "match/control/hud/ItemReplayUI.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/replays/ReplayUI.h"
#include "match/session/EndGame.h"
#include "match/session/EndGameEntityRenderer.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/support/MatchArena.h"
#include "match/support/WindowSizes.h"
#include "match/sync/Network_Synchronizator.h"
#include "support/DrawnText.h"
#include "ui/effects/FluidLayer.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class ShippedArenaViewsTest : public matchtest::MatchFixture {
protected:
    // Runs `look` once at side 1's first idle moment of the local match of that seed.
    void AtFirstTurn(uint32_t seed, const std::function<void(PlayerControl&)>& look) {
        game_.reset();
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
        MatchEntry::HeadlessMatchOptions options;
        options.seed = seed;
        options.rotateRosters = true;
        options.personPlayer1 = true;
        options.maxGameSeconds = 300.0;
        bool looked = false;
        options.afterFrame = [&]() -> bool {
            const Round_Manager* rounds = Round_Manager::instance.get();
            PlayerControl* control = PlayerControl::Instance();
            const Network_Synchronizator* sync = Network_Synchronizator::Instance();
            if (rounds == nullptr || control == nullptr || sync == nullptr || !rounds->isPlaying ||
                rounds->player_turn != PLAYER_ID::PLAYER_1 || control->isBeginningTurn ||
                sync->isSamplerActive) {
                return true;
            }
            look(*control);
            looked = true;
            return false;
        };
        LocalMatch::Play(options, [](const std::string&) {});
        ASSERT_TRUE(looked);
    }

    static HeroScript* Hero(const PlayerControl& control, int32_t heroID, PLAYER_ID side) {
        for (const auto& hero : control.globalHeroesScriptList) {
            if (hero && hero->heroID == heroID && hero->owner == side) {
                return hero.get();
            }
        }
        return nullptr;
    }
    static HeroScript* AnyOf(const PlayerControl& control, PLAYER_ID side) {
        for (const auto& hero : control.globalHeroesScriptList) {
            if (hero && hero->owner == side && hero->deadNbRound <= 0) {
                return hero.get();
            }
        }
        return nullptr;
    }
    static std::string Label(const engine::Ref<engine::Text>& text) {
        return text ? text->text() : std::string("(no label)");
    }
    static const SpellsDatas::SpellData& Row(int32_t clientId) {
        const auto row = SpellsDatas::instance().GetSpellByClientId(clientId);
        EXPECT_NE(row, nullptr) << clientId;
        static const SpellsDatas::SpellData none;
        return row ? *row : none;
    }
    static InformationPopup& Bubble() {
        InformationPopup* bubble = engine::Object::FindObjectOfType<InformationPopup>(true);
        EXPECT_NE(bubble, nullptr);
        return *bubble;
    }
};

TEST_F(ShippedArenaViewsTest, TheHeroTooltipShowsEachSpellsTriggerLine) {
    // Seed 2: Clover (lucky day, two face) plays on side 1.
    AtFirstTurn(2, [](PlayerControl& control) {
        HeroScript* clover = Hero(control, matchtest::kClover, PLAYER_ID::PLAYER_1);
        ASSERT_NE(clover, nullptr);
        ToolTips_Manager* tips = ToolTips_Manager::instance.get();
        ASSERT_NE(tips, nullptr);
        // Hero tooltips are the tutorials' to switch on (they are off in other matches).
        GameFunctionsController::instance->SetHeroTooltipsActives(true);
        tips->ShowToolTipHero(clover);
        const ToolTipHero& view = *tips->toolTipHero;
        const auto& lucky = Row(20);
        const auto& twoFace = Row(19);
        ASSERT_TRUE(lucky.trigger_condition.has_value());
        EXPECT_FALSE(lucky.trigger_condition->empty());
        EXPECT_EQ(Label(view.txtTrigger1), *lucky.trigger_condition);
        EXPECT_EQ(Label(view.txtTitle1), lucky.trigger_type.value_or(""));
        EXPECT_EQ(Label(view.txtSpell1), lucky.description_short.value_or(""));
        EXPECT_EQ(Label(view.txtTrigger2), twoFace.trigger_condition.value_or(""));
        EXPECT_FALSE(Label(view.txtTrigger2).empty());
    });
}

// The spell blocks show the hero's lock state: a spell not unlocked goes through the grey
// material (icon, backgrounds, rainbow) in grey letters, an unlocked one keeps its colours.
// Lucky day is tapped, so only its block has a rainbow, which pulses and turns while unlocked.
TEST_F(ShippedArenaViewsTest, TheHeroTooltipGreysLockedSpellsAndPulsesATapSpellsRainbow) {
    AtFirstTurn(2, [](PlayerControl& control) {
        HeroScript* clover = Hero(control, matchtest::kClover, PLAYER_ID::PLAYER_1);
        ASSERT_NE(clover, nullptr);
        const auto info = HeroInfo_Manager::instance().HeroInfoWithID(clover->uniqueID);
        ASSERT_NE(info, nullptr);
        ToolTips_Manager* tips = ToolTips_Manager::instance.get();
        ASSERT_NE(tips, nullptr);
        GameFunctionsController::instance->SetHeroTooltipsActives(true);
        ToolTipHero& view = *tips->toolTipHero;
        ASSERT_NE(view.grayScaler, nullptr);
        EXPECT_EQ(view.grayScaler->shader(), engine::SoftwareRasterizer::kGrayScaleShader);
        ASSERT_NE(view.opaqueFrame, nullptr);
        ASSERT_NE(view.octopusFrame, nullptr);
        EXPECT_NE(view.opaqueFrame->texture(), nullptr);

        struct Block {
            engine::Graphic* icon;
            std::vector<engine::Graphic*> framed;  // backgrounds and rainbow
            engine::Text* title;
        };
        const auto blockOf = [&view](int32_t i) {
            auto* icon =
                (i == 1 ? view.imgSpell1 : view.imgSpell2)->GetComponent<engine::RawImage>();
            return Block{icon,
                         i == 1
                             ? std::vector<engine::Graphic*>{view.backgroundSpell1.get(),
                                                             view.backgroundTriggerSpell1.get(),
                                                             view.backGroundTriggerTypeSpell1.get(),
                                                             view.rainbowImg1.get()}
                             : std::vector<engine::Graphic*>{view.backgroundSpell2.get(),
                                                             view.backgroundTriggerSpell2.get(),
                                                             view.backGroundTriggerTypeSpell2.get(),
                                                             view.rainbowImg2.get()},
                         i == 1 ? view.txtTitle1.get() : view.txtTitle2.get()};
        };
        for (const int32_t unlocked : {0, 1, 2}) {
            SCOPED_TRACE(unlocked);
            info->skillsUnlocked = unlocked;
            tips->ShowToolTipHero(clover);
            EXPECT_EQ(view.backgroundStats->sprite, view.opaqueFrame);
            for (const int32_t i : {1, 2}) {
                SCOPED_TRACE(i);
                const Block block = blockOf(i);
                ASSERT_NE(block.icon, nullptr);
                EXPECT_TRUE(block.icon->gameObject()->activeSelf());
                const bool open = unlocked >= i;
                const auto expected = open ? nullptr : view.grayScaler;
                EXPECT_EQ(block.icon->material, expected);
                for (engine::Graphic* part : block.framed) {
                    ASSERT_NE(part, nullptr);
                    EXPECT_EQ(part->material, expected) << part->gameObject()->name();
                }
                EXPECT_EQ(static_cast<engine::Image*>(block.framed[1])->sprite, view.opaqueFrame);
                EXPECT_EQ(static_cast<engine::Image*>(block.framed[2])->sprite, view.opaqueFrame);
                const core::Color color = block.title->color;
                if (open) {
                    EXPECT_EQ(color, view.textColor);
                } else {
                    EXPECT_FLOAT_EQ(color.r, color.b);
                    EXPECT_NE(color, view.textColor);
                }
            }
            // Lucky day is tapped, two face is not.
            EXPECT_TRUE(view.rainbowImg1->enabled());
            EXPECT_FALSE(view.rainbowImg2->enabled());

            // A few frames of the view: only an unlocked tapped spell's rainbow moves.
            auto* ring = view.rainbowImg1->rectTransform();
            ring->SetSizeDelta(view.scaleRainbow1);
            const core::Quaternion before = ring->localRotation();
            for (int frame = 0; frame < 5; ++frame) {
                view.Update();
            }
            if (unlocked >= 1) {
                EXPECT_GT(ring->sizeDelta().x, view.scaleRainbow1.x);
                EXPECT_LE(ring->sizeDelta().x,
                          view.scaleRainbow1.x + ToolTipHero::kRainbowGrowth + 0.01f);
                EXPECT_NE(ring->localRotation(), before);
            } else {
                EXPECT_EQ(ring->sizeDelta(), view.scaleRainbow1);
                EXPECT_EQ(ring->localRotation(), before);
            }
        }

        // The octopus's two spells, both open, on the octopus's frames.
        view.InitHeroWithOcotpusToolTip(clover);
        EXPECT_EQ(view.backgroundStats->sprite, view.octopusFrame);
        EXPECT_EQ(view.backgroundTriggerSpell1->sprite, view.octopusFrame);
        EXPECT_EQ(view.backGroundTriggerTypeSpell2->sprite, view.octopusFrame);
        EXPECT_EQ(Label(view.txtTitle1), Row(ToolTipHero::kBlackVenom).trigger_type.value_or(""));
        EXPECT_EQ(Label(view.txtTitle2), Row(ToolTipHero::kDeadlyGrip).trigger_type.value_or(""));
        EXPECT_EQ(view.imgSpell2->GetComponent<engine::RawImage>()->material, nullptr);
        EXPECT_FALSE(view.rainbowImg1->enabled());
        EXPECT_TRUE(view.rainbowImg2->enabled());
    });
}

// The hero tooltip as the window draws it at 1280 x 800 (kept as arena-hero-tooltip.png in the
// test's folder): with only the first spell unlocked, the second block's frames are grey and the
// first's keep their blue rim, and lucky day's rainbow shows its colours.
TEST_F(ShippedArenaViewsTest, TheWindowDrawsTheLockedSpellGreyAndTheRainbowInColour) {
    AtFirstTurn(2, [](PlayerControl& control) {
        HeroScript* clover = Hero(control, matchtest::kClover, PLAYER_ID::PLAYER_1);
        ASSERT_NE(clover, nullptr);
        HeroInfo_Manager::instance().HeroInfoWithID(clover->uniqueID)->skillsUnlocked = 1;
        GameFunctionsController::instance->SetHeroTooltipsActives(true);
        ToolTips_Manager* tips = ToolTips_Manager::instance.get();
        tips->ShowToolTipHero(clover);
        ToolTipHero& view = *tips->toolTipHero;

        engine::Screen::SetResolution(1280, 800);
        engine::Canvas::ForceUpdateCanvases();
        engine::SoftwareRasterizer rasterizer;
        if (auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath())) {
            rasterizer.SetTextHook(engine::TtfTextDrawer::HookOf(std::move(drawer)));
        }
        auto frame = engine::Texture2D::Create(0, 0);
        rasterizer.Draw(engine::Presenters::BuildDrawList(), *frame);
        const std::vector<uint8_t> png = frame->EncodeToPNG();
        std::ofstream("arena-hero-tooltip.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));

        // A point on a frame's left rim, half way up.
        const auto rimOf = [&frame](engine::Image& image) {
            const core::Rect r = engine::RectTransformUtility::ScreenRect(*image.rectTransform());
            const float rim = r.height * 1.5f / 34.0f;  // the rim is 3 of the picture's 48 texels
            return frame->GetPixel32(static_cast<int32_t>(r.xMin() + rim),
                                     static_cast<int32_t>(r.center().y));
        };
        const core::Color32 open = rimOf(*view.backgroundTriggerSpell1);
        const core::Color32 locked = rimOf(*view.backgroundTriggerSpell2);
        EXPECT_GT(open.b, open.r + 15) << int(open.r) << "," << int(open.g) << "," << int(open.b);
        EXPECT_NEAR(locked.r, locked.b, 1) << int(locked.r) << "," << int(locked.b);
        EXPECT_NEAR(locked.g, locked.b, 1);
        EXPECT_GT(locked.r, 120);  // the rim, not the dark inside

        // The rainbow's band at the top of its ring.
        const core::Rect ring =
            engine::RectTransformUtility::ScreenRect(*view.rainbowImg1->rectTransform());
        const core::Color32 band =
            frame->GetPixel32(static_cast<int32_t>(ring.center().x),
                              static_cast<int32_t>(ring.yMax() - ring.height * 4.5f / 96.0f));
        const int32_t high = std::max({band.r, band.g, band.b});
        const int32_t low = std::min({band.r, band.g, band.b});
        EXPECT_GT(high - low, 100) << int(band.r) << "," << int(band.g) << "," << int(band.b);
    });
}

// The HUD's top bar in a small, a tall (4:3) window and at the layout's reference size: the HUD
// scales with the window as the lobby does, so the turn clock stays inside the bar and clear of
// the names and the round, and the buttons stay on the screen.
TEST_F(ShippedArenaViewsTest, TheHudKeepsItsBarTogetherInSmallAndLargeWindows) {
    AtFirstTurn(2, [](PlayerControl&) {
        engine::GameObject* hud = engine::GameObject::Find("HUD");
        ASSERT_NE(hud, nullptr);
        // The names show in an online match (a local one hides them): laid out as they show.
        for (const char* name : {"TopBar/Player1_Name", "TopBar/Player2_Name"}) {
            engine::Transform* label = hud->transform()->Find(name);
            ASSERT_NE(label, nullptr) << name;
            label->gameObject()->SetActive(true);
        }
        matchtest::AtEachWindowSize([hud](matchtest::WindowSize size) {
            const auto rect = [hud](const char* path) {
                engine::Transform* found = hud->transform()->Find(path);
                EXPECT_NE(found, nullptr) << path;
                auto* rt = found != nullptr
                               ? found->gameObject()->GetComponent<engine::RectTransform>()
                               : nullptr;
                return rt != nullptr ? engine::RectTransformUtility::ScreenRect(*rt) : core::Rect{};
            };
            const core::Rect screen(0.0f, 0.0f, static_cast<float>(size.width),
                                    static_cast<float>(size.height));
            const core::Rect bar = rect("TopBar");
            const core::Rect clock = rect("TopBar/Timer");
            EXPECT_NEAR(bar.height, 84.0f * matchtest::LayoutScale(size), 1.0f);
            EXPECT_GE(clock.xMin(), bar.xMin());
            EXPECT_LE(clock.xMax(), bar.xMax());
            for (const char* beside :
                 {"TopBar/Player1_Name", "TopBar/Player2_Name", "TopBar/RoundText"}) {
                EXPECT_FALSE(clock.Overlaps(rect(beside))) << beside;
            }
            for (const char* on : {"TopBar", "Players_UI/Btn_EndTurn", "SubMenuPanel/ButtonShop",
                                   "Players_UI/Text_Timer"}) {
                const core::Rect r = rect(on);
                EXPECT_TRUE(r.xMin() >= screen.xMin() - 0.5f && r.xMax() <= screen.xMax() + 0.5f &&
                            r.yMin() >= screen.yMin() - 0.5f && r.yMax() <= screen.yMax() + 0.5f)
                    << on << " leaves the screen";
            }
        });
    });
}

// The gold on the shop button, drawn by the window's font in every window: a purse of five
// digits (a match on one device starts at 9 999) stands on one line inside the button; in a 4:3
// window it wrapped ("1008" over "0").
TEST_F(ShippedArenaViewsTest, TheShopButtonsGoldStandsOnOneLineInsideItInEveryWindow) {
    const std::shared_ptr<engine::TtfTextDrawer> drawer =
        engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath());
    if (!drawer) {
        GTEST_SKIP() << "no system font";
    }
    AtFirstTurn(2, [&drawer](PlayerControl&) {
        engine::GameObject* hud = engine::GameObject::Find("HUD");
        ASSERT_NE(hud, nullptr);
        engine::Transform* found = hud->transform()->Find("SubMenuPanel/ButtonShop/Gold");
        ASSERT_NE(found, nullptr);
        auto* gold = found->gameObject()->GetComponent<engine::Text>();
        ASSERT_NE(gold, nullptr);
        // Every line drawn, not only those inside the rectangle: a second line shows outside.
        gold->verticalOverflow = engine::VerticalWrapMode::Overflow;
        matchtest::AtEachWindowSize([&](matchtest::WindowSize size) {
            const core::Rect box = engine::RectTransformUtility::ScreenRect(*gold->rectTransform());
            for (const char* purse : {"10080", "99999"}) {
                SCOPED_TRACE(purse);
                gold->SetText(purse);
                auto target = engine::Texture2D::Create(size.width, size.height);
                drawer->Draw(
                    *target, *gold, box,
                    {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)},
                    core::Color::white(), matchtest::LayoutScale(size));
                int32_t left = size.width, right = -1, bottom = size.height, top = -1;
                for (int32_t y = 0; y < size.height; ++y) {
                    for (int32_t x = 0; x < size.width; ++x) {
                        if (target->GetPixel32(x, y).a > 0) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                            bottom = std::min(bottom, y);
                            top = std::max(top, y);
                        }
                    }
                }
                ASSERT_GE(right, left) << "nothing drawn";
                EXPECT_GE(static_cast<float>(left), box.xMin() - 1.0f);
                EXPECT_LE(static_cast<float>(right), box.xMax() + 1.0f);
                EXPECT_GE(static_cast<float>(bottom), box.yMin() - 1.0f);
                EXPECT_LE(static_cast<float>(top), box.yMax() + 1.0f);
                // Read from a distance: at least half the button's height.
                EXPECT_GE(static_cast<float>(top - bottom), box.height * 0.4f);
            }
        });
    });
}

// The end screen's line-ups in the shipped match: each hero's name and each level stand under
// its face or card, clear of every picture and of the players' names, not written over them.
TEST_F(ShippedArenaViewsTest, TheEndScreensLabelsStandClearOfTheFacesAndTheNames) {
    AtFirstTurn(2, [](PlayerControl&) {
        EndGame* end = engine::Object::FindObjectOfType<EndGame>(true);
        ASSERT_NE(end, nullptr);
        end->Init(true, false, false);
        engine::Canvas::ForceUpdateCanvases();
        const auto rectOf = [](const engine::Component& part) {
            auto* rt = part.gameObject()->GetComponent<engine::RectTransform>();
            return engine::RectTransformUtility::ScreenRect(*rt);
        };
        std::vector<core::Rect> pictures;
        std::vector<std::pair<std::string, core::Rect>> labels;
        for (const auto& name : {end->playerName1, end->playerName2}) {
            ASSERT_TRUE(name);
            labels.emplace_back("player name " + name->text(), rectOf(*name));
        }
        int32_t heroes = 0;
        for (EndGameEntityRenderer* slot :
             engine::Object::FindObjectsOfType<EndGameEntityRenderer>()) {
            if (slot->isEmpty) {
                continue;
            }
            pictures.push_back(rectOf(*slot->entityImg));
            for (const auto& label : {slot->entityLvl, slot->entityRarity}) {
                if (label && !label->text().empty()) {
                    labels.emplace_back(label->text(), rectOf(*label));
                }
            }
            ++heroes;
        }
        EXPECT_GE(heroes, 8);  // both sides' heroes
        for (const auto& [text, r] : labels) {
            for (const core::Rect& picture : pictures) {
                EXPECT_FALSE(r.Overlaps(picture)) << "\"" << text << "\" over a picture";
            }
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(labels[i].second.Overlaps(labels[j].second))
                    << "\"" << labels[i].first << "\" over \"" << labels[j].first << "\"";
            }
        }
    });
}

// The end screen's name under each face stands whole on one line inside its box, for every hero
// of the catalogue: wrapped in the box, the tutorial's opponents ("Training Brute", "Training
// Medic" ...) all read "Training".
TEST_F(ShippedArenaViewsTest, TheEndScreenNamesEveryHeroWholeOnOneLine) {
    testsupport::InstalledDrawer drawer;
    ASSERT_NE(drawer.get(), nullptr) << "no system font (the README installs DejaVu Sans)";
    AtFirstTurn(2, [](PlayerControl&) {
        EndGame* end = engine::Object::FindObjectOfType<EndGame>(true);
        ASSERT_NE(end, nullptr);
        end->Init(true, false, false);
        engine::Canvas::ForceUpdateCanvases();
        engine::Text* name = nullptr;
        for (EndGameEntityRenderer* slot :
             engine::Object::FindObjectsOfType<EndGameEntityRenderer>()) {
            if (!slot->isEmpty && slot->entityRarity) {
                name = slot->entityRarity.get();
                break;
            }
        }
        ASSERT_NE(name, nullptr);
        const auto* rt = name->gameObject()->GetComponent<engine::RectTransform>();
        const float width = engine::RectTransformUtility::GetRect(*rt).width;
        const auto heroes = EntityHeroDatas::instance().GetHeroes();
        ASSERT_TRUE(heroes && !heroes->empty());
        for (const auto& hero : *heroes) {
            if (!hero || !hero->name) {
                continue;
            }
            name->SetText(*hero->name);
            const engine::TextLayoutResult laid = name->Layout();
            EXPECT_EQ(laid.lines.size(), 1u) << *hero->name;
            EXPECT_LE(laid.width, width + 0.5f) << *hero->name;
            EXPECT_EQ(laid.characterCountVisible, laid.characterCount) << *hero->name;
        }
    });
}

// The match menu's heroes page in the shipped match: each row names its hero (the catalogue's
// name) beside its face, its labels side by side under the column titles.
TEST_F(ShippedArenaViewsTest, TheMenusHeroesPageNamesEachHero) {
    AtFirstTurn(2, [](PlayerControl&) {
        Menu_Manager* menu = Menu_Manager::instance.get();
        ASSERT_NE(menu, nullptr);
        menu->Btn_Menu(-1);
        engine::Canvas::ForceUpdateCanvases();
        const Network_Synchronizator* sync = Network_Synchronizator::Instance();
        MenuPanel* page = menu->menuPanel->GetComponent<MenuPanel>();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->heroCells.size(), sync->goHeroesList.size());
        for (size_t i = 0; i < page->heroCells.size(); ++i) {
            SCOPED_TRACE(i);
            const HeroScript* hero = sync->goHeroesList[i]->GetComponent<HeroScript>();
            const HeroGameItem& cell = *page->heroCells[i];
            const auto entry = EntityHeroDatas::instance().GetHero(hero->heroID);
            ASSERT_TRUE(entry && entry->name);
            ASSERT_NE(cell.txtName, nullptr);
            EXPECT_FALSE(entry->name->empty());
            EXPECT_EQ(cell.txtName->text(), *entry->name);
            // Its face is a shipped picture, the one in its side's rim.
            ASSERT_TRUE(cell.GetData());
            const std::string face = cell.GetData()->Get("image_name").AsText();
            EXPECT_EQ(face.substr(0, 2), hero->owner == PLAYER_ID::PLAYER_1 ? "R_" : "B_");
            EXPECT_TRUE(std::filesystem::is_regular_file(engine::Assets::SourceDir() / "content" /
                                                         "pictures/entity_hero/face_v2" /
                                                         (face + ".png")))
                << face;
            std::vector<core::Rect> boxes;
            for (const char* label :
                 {"Face", "Name", "Attack", "Hp", "Speed", "Vision", "CriticRate", "Role"}) {
                engine::Transform* t = cell.transform()->Find(label);
                ASSERT_NE(t, nullptr) << label;
                const core::Rect box = engine::RectTransformUtility::ScreenRect(
                    *dynamic_cast<engine::RectTransform*>(t));
                for (const core::Rect& other : boxes) {
                    EXPECT_FALSE(box.Overlaps(other)) << label;
                }
                boxes.push_back(box);
            }
        }
    });
}

// Two heroes bunched up so that one's attack lies on the other's life, as the window draws them:
// where the two numbers meet, the one on top reads alone (its plate hides the one below), never
// the orange of one number through the green of the other.
TEST_F(ShippedArenaViewsTest, TheNumbersOfBunchedHeroesShowTheOneOnTopAlone) {
    AtFirstTurn(2, [](PlayerControl& control) {
        std::vector<HeroScript*> side;
        for (const auto& hero : control.globalHeroesScriptList) {
            if (hero && hero->owner == PLAYER_ID::PLAYER_1 && hero->deadNbRound <= 0) {
                side.push_back(hero.get());
            }
        }
        ASSERT_GE(side.size(), 2u);
        HeroScript& a = *side[0];
        HeroScript& b = *side[1];
        const auto label = [](HeroScript& hero, const char* name) {
            engine::Transform* t = hero.transform()->Find(
                std::string("Animated_Graphics_Container/Animated_Graphics/Texts_Stats/") + name);
            EXPECT_NE(t, nullptr) << name;
            return t != nullptr ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
        };
        engine::RectTransform* life = label(a, "Text_HP");
        engine::RectTransform* attack = label(b, "Text_Att");
        ASSERT_NE(life, nullptr);
        ASSERT_NE(attack, nullptr);
        // b moved so that its attack stands where a's life is.
        b.transform()->SetPosition(
            b.transform()->position() +
            (life->TransformPoint(core::Vector3{}) - attack->TransformPoint(core::Vector3{})));
        engine::Canvas::ForceUpdateCanvases();
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const auto screenBox = [camera](engine::RectTransform& rt) {
            const core::Rect r = engine::RectTransformUtility::GetRect(rt);
            const core::Vector3 p = camera->WorldToScreenPoint(
                rt.TransformPoint(core::Vector3{r.xMin(), r.yMin(), 0.0f}));
            const core::Vector3 q = camera->WorldToScreenPoint(
                rt.TransformPoint(core::Vector3{r.xMax(), r.yMax(), 0.0f}));
            return core::Rect::MinMaxRect(std::min(p.x, q.x), std::min(p.y, q.y),
                                          std::max(p.x, q.x), std::max(p.y, q.y));
        };
        const core::Rect lifeBox = screenBox(*life);
        const core::Rect attackBox = screenBox(*attack);

        engine::SoftwareRasterizer rasterizer;
        auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath());
        ASSERT_NE(drawer, nullptr) << "no font for the numbers";
        rasterizer.SetTextHook(engine::TtfTextDrawer::HookOf(std::move(drawer)));
        auto frame = engine::Texture2D::Create(0, 0);
        rasterizer.Draw(engine::Presenters::BuildDrawList(), *frame);

        const auto near = [](core::Color32 p, int r, int g, int bl) {
            return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - bl) < 40;
        };
        int orange = 0;
        int green = 0;
        const int x0 = static_cast<int>(std::max(lifeBox.xMin(), attackBox.xMin()));
        const int x1 = static_cast<int>(std::min(lifeBox.xMax(), attackBox.xMax()));
        const int y0 = static_cast<int>(std::max(lifeBox.yMin(), attackBox.yMin()));
        const int y1 = static_cast<int>(std::min(lifeBox.yMax(), attackBox.yMax()));
        ASSERT_GT(x1 - x0, 10);
        ASSERT_GT(y1 - y0, 5);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const core::Color32 p = frame->GetPixel32(x, y);
                orange += near(p, 255, 179, 71) ? 1 : 0;
                green += near(p, 124, 240, 124) ? 1 : 0;
            }
        }
        // Either number may be the one on top; something of it shows, and nothing of the other.
        EXPECT_GT(orange + green, 20);
        EXPECT_EQ(std::min(orange, green), 0) << orange << " orange, " << green << " green";
    });
}

// A three-digit attack, a little wider than its box in the window's font, is drawn whole on one
// line (overflowing the box a little), never broken inside into "10" over "0".
TEST_F(ShippedArenaViewsTest, AThreeDigitAttackIsDrawnOnOneLine) {
    testsupport::InstalledDrawer drawer;
    ASSERT_NE(drawer.get(), nullptr) << "no system font (the README installs DejaVu Sans)";
    AtFirstTurn(2, [&drawer](PlayerControl& control) {
        HeroScript* hero = nullptr;
        for (const auto& h : control.globalHeroesScriptList) {
            if (h && h->owner == PLAYER_ID::PLAYER_1 && h->deadNbRound <= 0)
                hero = h.get();
        }
        ASSERT_NE(hero, nullptr);
        engine::Transform* t = hero->transform()->Find(
            "Animated_Graphics_Container/Animated_Graphics/Texts_Stats/Text_Att");
        ASSERT_NE(t, nullptr);
        auto* attack = t->GetComponent<engine::Text>();
        ASSERT_NE(attack, nullptr);
        attack->SetText("100");
        // Alone on the board, so that no other number stands in its way.
        for (const auto& h : control.globalHeroesScriptList) {
            if (h && h.get() != hero)
                h->gameObject()->SetActive(false);
        }
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(attack->lineCount(), 1);

        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const core::Rect r = engine::RectTransformUtility::GetRect(*rt);
        const core::Vector3 p =
            camera->WorldToScreenPoint(rt->TransformPoint(core::Vector3{r.xMin(), r.yMin(), 0.0f}));
        const core::Vector3 q =
            camera->WorldToScreenPoint(rt->TransformPoint(core::Vector3{r.xMax(), r.yMax(), 0.0f}));
        const core::Rect box = core::Rect::MinMaxRect(std::min(p.x, q.x), std::min(p.y, q.y),
                                                      std::max(p.x, q.x), std::max(p.y, q.y));
        ASSERT_GT(box.width, 20.0f);

        engine::SoftwareRasterizer rasterizer;
        rasterizer.SetTextHook(engine::TtfTextDrawer::HookOf(drawer.shared()));
        auto frame = engine::Texture2D::Create(0, 0);
        rasterizer.Draw(engine::Presenters::BuildDrawList(), *frame);
        // The attack's orange ink in and beside its box: its height, and its runs of columns
        // (the digits, which stand apart).
        int bottom = 1 << 30, top = -1, runs = 0;
        std::string columns;
        bool inRun = false;
        const int x0 = std::max(0, static_cast<int>(box.xMin() - box.width / 2));
        const int x1 = std::min(frame->width(), static_cast<int>(box.xMax() + box.width / 2));
        const int y0 = std::max(0, static_cast<int>(box.yMin()));
        const int y1 = std::min(frame->height(), static_cast<int>(box.yMax()));
        for (int x = x0; x < x1; ++x) {
            bool inked = false;
            for (int y = y0; y < y1; ++y) {
                const core::Color32 c = frame->GetPixel32(x, y);
                // Orange, antialiased edges too.
                if (c.r > 140 && c.r > c.b + 90 && c.g > c.b + 30 && c.r > c.g + 25) {
                    inked = true;
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
            runs += inked && !inRun ? 1 : 0;
            columns += inked ? '#' : '.';
            inRun = inked;
        }
        ASSERT_GE(top, 0) << "the attack is not drawn";
        // Three digits side by side, at the height of one line: two lines cut to the box would
        // fill it, and "0" under "10" would leave two runs of columns.
        EXPECT_EQ(runs, 3) << columns;
        EXPECT_LT(static_cast<float>(top - bottom + 1), 0.8f * box.height);
    });
}

// The lobby's view of a catalogue hero: its first level's and tier's stats, its spells' texts,
// no kills or level.
TEST_F(ShippedArenaViewsTest, TheLobbyHeroViewShowsTheCataloguesFirstLevel) {
    AtFirstTurn(2, [](PlayerControl&) {
        ToolTipHero& view = *ToolTips_Manager::instance->toolTipHero;
        const auto hero = EntityHeroDatas::instance().GetHero(matchtest::kClover);
        ASSERT_NE(hero, nullptr);
        const auto* level = hero->Level(1);
        const auto* tier = hero->heroTiers.Find(1);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(tier, nullptr);
        view.ShowInMainMenu(*hero);
        EXPECT_EQ(Label(view.textDK), "");
        EXPECT_EQ(Label(view.textLvl), "");
        EXPECT_EQ(Label(view.textHpMax), std::to_string(level->hp));
        EXPECT_EQ(Label(view.textAttack), std::to_string(level->hero_attack));
        EXPECT_EQ(Label(view.textImpact), std::to_string(tier->impactForce));
        const auto spell1 = SpellsDatas::instance().GetSpell(hero->spell1ID);
        const auto spell2 = SpellsDatas::instance().GetSpell(hero->spell2ID);
        ASSERT_NE(spell1, nullptr);
        ASSERT_NE(spell2, nullptr);
        EXPECT_EQ(Label(view.txtTrigger1), spell1->trigger_condition.value_or(""));
        EXPECT_EQ(Label(view.txtTitle2), spell2->trigger_type.value_or(""));
        EXPECT_EQ(Label(view.txtSpell2), spell2->description_short.value_or(""));
        EXPECT_TRUE(view.rainbowImg1->enabled());
        EXPECT_EQ(view.imgSpell1->GetComponent<engine::RawImage>()->material, nullptr);
    });
}

// Every rock of the shipped arena shows a picture about as wide as its collider; the smaller
// states show the rubble.
TEST_F(ShippedArenaViewsTest, EveryRockHasAPictureOfItsSize) {
    AtFirstTurn(1, [](PlayerControl&) {
        int32_t rocks = 0;
        for (CollidableObstacle* rock :
             engine::Object::FindObjectsOfType<CollidableObstacle>(true)) {
            SCOPED_TRACE(rock->gameObject()->name());
            engine::Transform* child = rock->transform()->Find("Image");
            auto* picture = child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(picture->sprite, nullptr);
            ASSERT_NE(picture->sprite->texture(), nullptr);
            const auto* collider = rock->GetComponent<engine::CircleCollider2D>();
            ASSERT_NE(collider, nullptr);
            const float width = picture->rectTransform()->sizeDelta().x;
            EXPECT_NEAR(width, 2.0f * collider->radius(), 10.0f);
            const bool rubble = rock->gameObject()->name().find("Rubble") != std::string::npos;
            EXPECT_EQ(picture->sprite->texture(),
                      engine::TextureCache::Load(rubble ? "pictures/match/rubble"
                                                        : "pictures/match/rock"));
            ++rocks;
        }
        EXPECT_GE(rocks, 12);
    });
}

TEST_F(ShippedArenaViewsTest, AJungleSpawnPointAndACampShowTheirTooltips) {
    AtFirstTurn(1, [](PlayerControl&) {
        ToolTips_Manager* tips = ToolTips_Manager::instance.get();
        ASSERT_NE(tips, nullptr);
        Jungle* campA = nullptr;
        for (Jungle* camp : Jungle::GetAllJungles()) {
            if (camp->gameObject()->name() == "Jungle_B_A") {
                campA = camp;
            }
        }
        ASSERT_NE(campA, nullptr);
        ASSERT_TRUE(campA->spawnPointLinked);

        tips->ShowToolTipTeleport(campA->spawnPointLinked.get());
        const ToolTipTeleport& teleport = *tips->toolTipTeleport;
        EXPECT_FALSE(Label(teleport.TextTimeToTeleport).empty());
        EXPECT_FALSE(Label(teleport.TextDescription).empty());
        ASSERT_TRUE(teleport.TextRemainingTime);
        // A camp's spawn point tells how long until the camp comes back.
        EXPECT_TRUE(teleport.TextRemainingTime->transform()->parent()->gameObject()->activeSelf());
        EXPECT_FALSE(Label(teleport.TextRemainingTime).empty());

        // Camp A's value: the take's own rule on the shipped defines.
        tips->ShowToolTipJungle(campA);
        const float v =
            Jungle::CalculateBuffValue(Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MIN"),
                                       Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MAX"));
        ASSERT_GT(v, 0.0f);
        const std::string value = Label(tips->toolTipJungle->TextBuffValue);
        EXPECT_NE(value.find(std::to_string(static_cast<int64_t>(std::ceil(v)))), std::string::npos)
            << value;
        EXPECT_FALSE(Label(tips->toolTipJungle->TextBuffDescription).empty());
    });
}

TEST_F(ShippedArenaViewsTest, TheBubbleTellsWhatAStrikeOrARollWouldTrigger) {
    // Seed 2: Clover aims at an opponent.
    AtFirstTurn(2, [](PlayerControl& control) {
        HeroScript* clover = Hero(control, matchtest::kClover, PLAYER_ID::PLAYER_1);
        HeroScript* opponent = AnyOf(control, PLAYER_ID::PLAYER_2);
        ASSERT_NE(clover, nullptr);
        ASSERT_NE(opponent, nullptr);
        control.goSelectedHero = clover->gameObject();
        InformationPopup& bubble = Bubble();
        ASSERT_TRUE(
            bubble.ShowInformation(opponent->transform()->position(), opponent->gameObject()));
        EXPECT_EQ(Label(bubble.informationText), Row(20).description_tooltip.value_or("?"));
        EXPECT_FALSE(Label(bubble.informationText).empty());
    });
    // Seed 7: Sylva aims at a bare grow spot.
    AtFirstTurn(7, [](PlayerControl& control) {
        HeroScript* sylva = Hero(control, matchtest::kSylva, PLAYER_ID::PLAYER_1);
        ASSERT_NE(sylva, nullptr);
        control.goSelectedHero = sylva->gameObject();
        engine::GameObject* bare = engine::GameObject::Find("Bush_Bare_South");
        ASSERT_NE(bare, nullptr);
        engine::GameObject* bush = bare->transform()->Find("BushGroup/Bush")->gameObject();
        InformationPopup& bubble = Bubble();
        ASSERT_TRUE(bubble.ShowInformation(bare->transform()->position(), bush));
        EXPECT_EQ(Label(bubble.informationText), Row(37).description_tooltip.value_or("?"));
    });
    // Seed 1: Ember aims at a terraforming spot whose rock is down.
    AtFirstTurn(1, [](PlayerControl& control) {
        HeroScript* ember = Hero(control, matchtest::kEmber, PLAYER_ID::PLAYER_1);
        ASSERT_NE(ember, nullptr);
        control.goSelectedHero = ember->gameObject();
        engine::GameObject* spot = engine::GameObject::Find("TerraformingSpot_South");
        ASSERT_NE(spot, nullptr);
        InformationPopup& bubble = Bubble();
        ASSERT_TRUE(bubble.ShowInformation(spot->transform()->position(), spot));
        EXPECT_EQ(Label(bubble.informationText), Row(18).description_tooltip.value_or("?"));
    });
}

}  // namespace

TEST_F(ShippedArenaViewsTest, EveryShopButtonFillsAndMarksItsReplayCopy) {
    AtFirstTurn(3, [](PlayerControl&) {
        SubMenuPanel* shop = SubMenuPanel::instance.get();
        ASSERT_NE(shop, nullptr);
        std::set<const ItemReplayUI*> copies;
        int filled = 0;
        for (const SubMenuPanel::Row* row :
             {&shop->itemsByCost, &shop->opponentItemsByCost, &shop->opponentLocalItemsByCost}) {
            for (const auto& entry : *row) {
                MenuItem_Item* button = entry.get();
                ASSERT_NE(button, nullptr);
                ItemReplayUI* copy = button->itemReplayClone.get();
                ASSERT_NE(copy, nullptr) << button->gameObject()->name();
                copies.insert(copy);
                if (button->iconName.empty()) {
                    continue;  // a row the local match has not filled
                }
                ++filled;
                EXPECT_EQ(copy->pictureFile, button->iconName) << button->gameObject()->name();
                if (button->item_clientID < 0) {
                    continue;
                }
                ASSERT_NE(copy->indicator.get(), nullptr);
                EXPECT_TRUE(copy->isGrey);
                button->OnActivation();
                EXPECT_TRUE(copy->indicator->isOn());
                EXPECT_FALSE(copy->isGrey);
                button->OnEndActivation();
                EXPECT_FALSE(copy->indicator->isOn());
                EXPECT_TRUE(copy->isGrey);
            }
        }
        // Side 1's row has its own four copies; both rows of side 2 share side 2's four.
        EXPECT_EQ(copies.size(), 8u);
        EXPECT_GE(filled, 8);
    });
}
