#pragma once

#include "core/ReflectTraits.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/popups/PopupTemplate.h"

// The game's own pop-up templates. Kinds built by later subsystems have no template until
// those land (an empty name: their Create() fails with PopupTemplateError).
struct VornhalPopupTemplate {
    PopupTemplate defaultCurency;       // PopupCurrency
    PopupTemplate defaultPopupRewards;  // PopupRewards
    PopupTemplate defaultPopupConnectionProblem{"popups/game/PopupConnectionProblem"};
    PopupTemplate defaultPopupPack;                                        // PopupPack
    PopupTemplate defaultPopupPurchaseGold;                                // PopupPurchaseGold
    PopupTemplate defaultPopupOpponentFound{"popups/PopupOpponentFound"};  // PopupOpponentFound
    PopupTemplate defaultPopupEditPassword;                                // PopupEditPassword
    PopupTemplate defaultPopupInGameSpellShop{"popups/game/PopupInGameSpellShop"};
    PopupTemplate defaultPopupDailyQuest;  // PopupDailyQuest
    PopupTemplate defaultPopupSpellUnlock{"popups/game/PopupSpellUnlock"};
    PopupTemplate defaultPopupSpellUnlockWithUnlock{"popups/game/PopupSpellUnlockWithGoal"};
    PopupTemplate defaultPopupChestOpenning;                     // PopupChestOpenning
    PopupTemplate defaultPopupTutorial{"popups/PopupTutorial"};  // PopupConfirm
    PopupTemplate defaultPopupLeagueProcess;                     // PopupLeagueProcess
    PopupTemplate defaultPopupLeagueList;  // PopupLeagueList (the boot scene names it)
    PopupTemplate defaultPopupShareContent{"popups/game/PopupShareContent"};
};

// The scene singleton holding the game's pop-up templates and the fading notice's template.
// The first one stays: a later copy (the boot scene loaded again) destroys its own object.
class VornhalPopupTemplateBehaviour : public engine::Behaviour {
public:
    VornhalPopupTemplateBehaviour();
    ~VornhalPopupTemplateBehaviour() override;

    VornhalPopupTemplate defaultTemplate;
    // The object template of the fading notice (PopupFadingText).
    PopupTemplate fadingTextTemplate{"popups/game/PopupFadingText"};

    static engine::Ref<VornhalPopupTemplateBehaviour> instance();
    // Throws PopupTemplateError when there is no instance.
    static const VornhalPopupTemplate& Templates();

    void Awake() override;
    void OnDestroy() override;

    static void Register();
};

namespace core {
CORE_DECLARE_REFLECT_TRAITS(VornhalPopupTemplate);
}  // namespace core
