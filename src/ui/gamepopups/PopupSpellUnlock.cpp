/*
 * Fills and shows the pop-up for one unlocked ability, then keeps its marker moving. The shorter
 * Show creates an instance and hands it to the longer one, which sets the contents, the force flag
 * and the close callback before the base class shows it. Start stores the marker size that Update
 * later animates from. The pulse's direction and clock live in this object, because the
 * SpellUnlockView steps keep no state between frames.
 */
#include "ui/gamepopups/PopupSpellUnlock.h"

#include "app/pools/PopupSounds.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/gamepopups/SpellUnlockView.h"
#include "ui/popups/VornhalPopupTemplate.h"

void PopupSpellUnlock::Start() {
    Popup::Start();
    scaleRainbow1 = SpellUnlockView::PrepareMarker(rainbowQTE.get());
}

void PopupSpellUnlock::Update() {
    engine::GameObject* marker = rainbowQTE.get();
    // AnimateMarker dereferences the marker without a test, so a null or inactive one must be
    // filtered out here.
    const bool shown = marker != nullptr && marker->activeSelf();
    if (shown) {
        SpellUnlockView::AnimateMarker(marker, scaleRainbow1, isExpending, timerScaleEffect);
    }
    // The clock moves after drawing, so the first visible frame is drawn at pulse time 0. While
    // the marker is hidden the clock stands still and the pulse later resumes from there.
    SpellUnlockView::AdvancePulse(shown, isExpending, timerScaleEffect);
}

void PopupSpellUnlock::PopupHaveBeenActivated() {
    Popup::PopupHaveBeenActivated();
    PopupSounds::Current().Play(SpellUnlockView::kUnlockSound);
}

void PopupSpellUnlock::SetData(int32_t heroID, const std::string& skillUnlockDescription,
                               int32_t skillID) {
    if (skillUnlockDescriptionText) {
        skillUnlockDescriptionText->SetText(skillUnlockDescription);
    }
    SpellUnlockView::ShowHero(heroID, heroIcon.get(), heroName.get());
    const auto ability = SpellUnlockView::ShowAbility(skillID, spellName.get(), description.get(),
                                                      spellIcon.get(), rainbowQTE.get());
    // ShowAbility hands back the entry it looked up, so title and labels agree. An unknown id
    // gives an empty optional, and the title is built with an empty name.
    SetTitle(SpellUnlockView::Title(ability ? ability->name : ""));
}

PopupSpellUnlock* PopupSpellUnlock::Create() {
    return InstantiateAs<PopupSpellUnlock>(
        VornhalPopupTemplateBehaviour::Templates().defaultPopupSpellUnlock, "Popup Spell Unlock");
}

PopupSpellUnlock* PopupSpellUnlock::Show(int32_t heroID, const std::string& spellUnlockDescription,
                                         int32_t skillID, Action confirmCallback,
                                         Action closeCallback, bool force) {
    PopupSounds::Current().Play(SpellUnlockView::kUnlockSound);
    PopupSpellUnlock* popup = Create();
    Show(popup, heroID, spellUnlockDescription, skillID, std::move(confirmCallback),
         std::move(closeCallback), force);
    return popup;
}

void PopupSpellUnlock::Show(PopupSpellUnlock* popup, int32_t heroID,
                            const std::string& spellUnlockDescription, int32_t skillID,
                            Action confirmCallback, Action closeCallback, bool force) {
    (void)confirmCallback;
    popup->SetData(heroID, spellUnlockDescription, skillID);
    popup->forced = force;
    popup->SetCloseCallback(std::move(closeCallback));
    // The static Show overloads hide the inherited one, so the base version has to be named with
    // its class.
    popup->Popup::Show();
}

void PopupSpellUnlock::Register() {
    // The marker's start size and the pulse clock are not registered; Start sets the size and the
    // clock begins at its initial 0.
    engine::ComponentRegistry::Register<PopupSpellUnlock>("PopupSpellUnlock")
        .Base<Popup>()
        .Member("heroIcon", &PopupSpellUnlock::heroIcon)
        .Member("heroName", &PopupSpellUnlock::heroName)
        .Member("skillUnlockDescriptionText", &PopupSpellUnlock::skillUnlockDescriptionText)
        .Member("spellIcon", &PopupSpellUnlock::spellIcon)
        .Member("spellName", &PopupSpellUnlock::spellName)
        .Member("description", &PopupSpellUnlock::description)
        .Member("rainbowQTE", &PopupSpellUnlock::rainbowQTE)
        .Member("isExpending", &PopupSpellUnlock::isExpending);
}
