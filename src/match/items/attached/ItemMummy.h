#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

namespace engine {
class Collider2D;
class GameObject;
class PhysicsMaterial2D;
}  // namespace engine

// The mummy (allies slot): a hero of the side that succeeds a quick-time event (the
// dispersion's excepted) becomes a mummy once it stands still: frozen, wrapped, withstanding a
// number of opponent hits that each stop it (from level 1 with its own physics material and
// striking back at its attacker). Successive mummies are joined by bandages that hurt the
// opponents crossing them. A launch, a death or the last absorbed hit ends a mummy. The attack
// bonus comes from the slots' table.
class ItemMummy : public ItemBase {
public:
    ItemMummy(PLAYER_ID _owner, int32_t _upgrade);

    struct MummyInfo {
        bool isQteSucceeded = false;
        int32_t numberOfHitBeforeRemovingEffect = 0;
        std::shared_ptr<engine::PhysicsMaterial2D> oldPhysicMaterial;
    };

    static constexpr const char* kEffectOnKey = "m_effect_on";
    static constexpr const char* kDesactiveKey = "desactive";
    static constexpr const char* kShowLineKey = "show_line";
    static constexpr const char* kUpdateLineKey = "update_line";

    std::map<HeroScript*, engine::Ref<engine::GameObject>> prefabDict;
    bool hasPrefabDict = false;
    std::map<HeroScript*, MummyInfo> dictMummyInfo;
    // Mummy -> the next mummy it is joined to.
    std::map<int32_t, int32_t> dictMummyLinks;
    // Mummy -> the bandage of its link.
    std::map<int32_t, engine::Ref<engine::GameObject>> dictMummyLines;
    // The mummies in the order they became mummies.
    std::vector<int32_t> listMummyHeroes;

    void OnActivation() override;
    void OnEndActivation() override;
    void OnSuccessQTE(SpellBase* _spell) override;
    void OnEndMove(HeroScript* hero) override;
    void OnHeroPlay(HeroScript* hero) override;
    void OnHeroRecall(HeroScript* hero) override;
    void OnDead(HeroScript* hero) override;
    void OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;

    void ActivateAndPropageEffect(HeroScript* hero);
    void ActivateMummyEffect(HeroScript* _targetHero);
    void DesactivateMummyEffect(HeroScript* _targetHero);
    void CreateLink(int32_t hero1, int32_t hero2);
    void RemoveLink(int32_t heroID);
    void RemovePrefab(int32_t heroID);
    void UpdateLink(int32_t heroID);
    void OnLineCollideCB(engine::Collider2D* _col, HeroScript* heroSrc, engine::GameObject* _line);

private:
    void Dispatch(const char* key, int32_t value);
    void ShowImage(HeroScript* hero, bool shown);
    bool LocalOwnsItem() const;
};
