/*
 * Turns a pick on the reward panel into an alteration of the named hero and a move record. A click
 * goes from the button to OnOctopusActivation, which writes the record, closes the panel and hands
 * the type to Choose. A played-back record goes straight to Choose, so playback writes no second
 * record. Both paths use up the same list of types and the same named hero.
 */
#include "match/arena/OctopusSelect_Manager.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

void OctopusSelect_Manager::Start() {
    ResetListUsableType();
}

void OctopusSelect_Manager::ResetListUsableType() {
    listUsableOctopusType = {OCTOPUS_TYPE::OCTOPUS_DECK, OCTOPUS_TYPE::OCTOPUS_DEFENSE,
                             OCTOPUS_TYPE::OCTOPUS_CONTROL};
}

void OctopusSelect_Manager::ShowSelectionPanel() {
    ui::SetShown(goSelectionPanel, true);
}

void OctopusSelect_Manager::HideSelectionPanel() {
    ui::SetShown(goSelectionPanel, false);
}

void OctopusSelect_Manager::Choose(OCTOPUS_TYPE type) {
    // The list is refilled as soon as its last type goes, so it is not left empty after a choice:
    // after types 0, 1 and 2 have each been taken once it holds three entries again.
    std::erase(listUsableOctopusType, type);
    if (listUsableOctopusType.empty()) {
        ResetListUsableType();
    }
    if (HeroScript* hero = heroWhoGetsOctopus.get()) {
        hero->heroAlterationMgr.AddAlterationSpecial(GameConstants::ALTERATION_TYPES::ALT_OCTOPUS,
                                                     kRounds);
    }
    // One naming gives one alteration: a second choice finds no hero until another is named.
    heroWhoGetsOctopus.reset();
}

void OctopusSelect_Manager::OnOctopusActivation(OCTOPUS_TYPE type) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("Octopus Select");
        auto args = std::make_shared<RecordArgs>();
        args->SetInt("type", static_cast<int32_t>(type));
        // The choice has no colliders of its own, so collider 0 fills both ends of the record.
        // Octupus_Manager::Play reads only the "type" argument back.
        const GoColliderIndexed* first = sync->GetCollider(0);
        sync->AddCollisionInfo_Sampler(first, first, {0.0f, 0.0f},
                                       MoveRecordFormat::CollisionType::OCTOPUS_SELECT_TYPE, args);
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("Octopus select", false);
    }
    HideSelectionPanel();
    Choose(type);
}

void OctopusSelect_Manager::Replay_OnOctopusActivation(OCTOPUS_TYPE type) {
    Choose(type);
}

void OctopusSelect_Manager::Register() {
    engine::ComponentRegistry::Register<OctopusSelect_Manager>("OctopusSelect_Manager")
        .Member("goSelectionPanel", &OctopusSelect_Manager::goSelectionPanel);
}

void OctopusSelect::OnClick() {
    if (octopusSelectManager) {
        octopusSelectManager->OnOctopusActivation(type);
    }
}

void OctopusSelect::Register() {
    engine::ComponentRegistry::Register<OctopusSelect>("OctopusSelect")
        .Member("type", &OctopusSelect::type)
        .Member("octopusSelectManager", &OctopusSelect::octopusSelectManager);
}
