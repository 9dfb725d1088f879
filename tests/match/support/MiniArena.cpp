/*
 * Builds a small match by hand, without loading a scene: a canvas tree, eight heroes, the
 * requested towers, two cores and the aiming arrow. The round manager and the player control come
 * last, because the control is then handed the pieces made before it. Object names and nesting
 * matter as much as the components, since match code looks objects up by them.
 */
#include "match/support/MiniArena.h"
#include "match/hosts/MatchHosts.h"

#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/support/HeroChildren.h"

namespace matchtest {

namespace {
// A null parent makes a root object, as for HeroesDead_Container.
engine::Transform* Child(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent)->transform();
}
}  // namespace

// By default each side has one active tower.
MiniArena::MiniArena()
    : MiniArena(std::vector<TowerSpec>{{GameConstants::PLAYER_ID::PLAYER_1, true},
                                       {GameConstants::PLAYER_ID::PLAYER_2, true}}) {}

MiniArena::MiniArena(std::vector<TowerSpec> towerSpecs) {
    engine::GameObject* canvas = engine::GameObject::CreateUI("GameCanvas");
    engine::Transform* content = Child("GameCanvasContent", canvas->transform());
    engine::Transform* elements = Child("Elements", content);
    engine::Transform* heroesContainer = Child("Heroes_Container", elements);
    movingContainer = Child("MovingHeroes_Container", elements);
    // The innermost call runs first, so the chain reads from the inside out: Map, Map_Elements,
    // pref_Towers_Container, then the container that holds the towers.
    engine::Transform* towersContainer =
        Child("TowersCointainer",
              Child("pref_Towers_Container", Child("Map_Elements", Child("Map", content))));
    Child("HeroesDead_Container", nullptr);

    for (int32_t id = 0; id < 8; ++id) {
        engine::GameObject* object =
            engine::GameObject::Create("Hero_" + std::to_string(id), heroesContainer);
        // Each side stands in a row of four, 200 apart: hero 0 is at (-300, -250), and hero 5,
        // with 5 % 4 = 1, at (-100, 250).
        object->transform()->SetLocalPosition(
            {-300.0f + 200.0f * static_cast<float>(id % 4), id < 4 ? -250.0f : 250.0f, 0.0f});
        object->AddComponent<engine::Rigidbody2D>();
        object->AddComponent<engine::CircleCollider2D>();
        auto* hero = object->AddComponent<CountingHero>();
        hero->owner =
            id < 4 ? GameConstants::PLAYER_ID::PLAYER_1 : GameConstants::PLAYER_ID::PLAYER_2;
        hero->uniqueID = id;
        hero->heroID = 1 + id;
        hero->speed = 2.0f;
        AddHeroTemplateChildren(object);
        heroes.push_back(hero);
    }
    for (const TowerSpec& spec : towerSpecs) {
        engine::GameObject* object = engine::GameObject::Create("Tower", towersContainer);
        auto* tower = object->AddComponent<TowerScript>();
        tower->owner = spec.owner;
        Child("FOGRevealer", object->transform());
        // The tower is switched off only after its owner and child are in place, and it joins the
        // list either way, so indexes in towers match those in towerSpecs.
        object->SetActive(spec.active);
        towers.push_back(tower);
    }
    core1 = engine::GameObject::Create("Core_P1")->AddComponent<CoreScript>();
    core2 = engine::GameObject::Create("Core_P2")->AddComponent<CoreScript>();
    // Only the second core needs its owner set; the first keeps the component's default.
    core2->owner = GameConstants::PLAYER_ID::PLAYER_2;

    engine::GameObject* arrowObject = engine::GameObject::Create("HeroArrow", content);
    arrow = arrowObject->AddComponent<HeroArrow>();
    engine::GameObject* borders =
        engine::GameObject::CreateUI("Arrow_Borders", arrowObject->transform());
    indicator = engine::GameObject::CreateUI("MoveSpeedIndicator", borders->transform());
    indicator->AddComponent<engine::Image>();
    arrow->transformArrowBorders = borders->transform();
    // The arrow and its count label start hidden, as no hero is being aimed yet.
    arrowObject->SetActive(false);
    engine::GameObject* label = engine::GameObject::CreateUI("HeroArrowCount", content);
    auto* text = label->AddComponent<engine::Text>();
    label->SetActive(false);

    engine::GameObject* match = engine::GameObject::Create("Match");
    // The hosts are installed before the round manager and the control are added, so they are
    // already there when those two components come to life.
    InstallMatchHosts();
    rounds = match->AddComponent<Round_Manager>();
    control = match->AddComponent<PlayerControl>();
    control->corePlayer1 = core1;
    control->corePlayer2 = core2;
    control->goHeroArrow = arrow;
    control->textHeroArrowCount = text;
    control->transformMovingHeroContainer = movingContainer;
}

}  // namespace matchtest
