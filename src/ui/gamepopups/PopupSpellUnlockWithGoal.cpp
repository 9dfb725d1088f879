/*
 * Shows a hero with two abilities and runs both their markers from a single pulse. As in the
 * one-ability pop-up, the shorter Show creates the instance and the longer one fills it before the
 * base class shows it. Start keeps a start size for each marker; Update draws whichever markers
 * are active, then advances the common direction and clock once.
 */
#include "ui/gamepopups/PopupSpellUnlockWithGoal.h"

#include "app/pools/PopupSounds.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/gamepopups/SpellUnlockView.h"
#include "ui/popups/VornhalPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// An unset reference counts as hidden, so a true result also tells Update that the pointer it
// passes to AnimateMarker is not null.
bool Shown(const engine::Ref<engine::GameObject>& marker) {
    return marker && marker->activeSelf();
}

}  // namespace

void PopupSpellUnlockWithGoal::Start() {
    Popup::Start();
    scaleRainbow1 = SpellUnlockView::PrepareMarker(rainbowQTE.get());
    scaleRainbow2 = SpellUnlockView::PrepareMarker(rainbowQTE2.get());
}

void PopupSpellUnlockWithGoal::Update() {
    // Both states are read once, so the drawing below and the clock step at the end judge by the
    // same answer.
    const bool first = Shown(rainbowQTE);
    const bool second = Shown(rainbowQTE2);
    if (first) {
        SpellUnlockView::AnimateMarker(rainbowQTE.get(), scaleRainbow1, isExpending,
                                       timerScaleEffect);
    }
    if (second) {
        SpellUnlockView::AnimateMarker(rainbowQTE2.get(), scaleRainbow2, isExpending,
                                       timerScaleEffect);
    }
    // One call serves both markers, and it must follow both drawings. A call for each marker would
    // add the frame time twice, so a half-pulse of 0.4 s would last 0.2 s, and a flip between the
    // two drawings would put them out of step. One active marker is enough to keep the clock
    // running.
    SpellUnlockView::AdvancePulse(first || second, isExpending, timerScaleEffect);
}

void PopupSpellUnlockWithGoal::PopupHaveBeenActivated() {
    Popup::PopupHaveBeenActivated();
    PopupSounds::Current().Play(SpellUnlockView::kUnlockSound);
}

// Each description belongs to the ability id that follows it; the two pairs are filled
// independently, so an unknown id empties its own ability part and leaves the other intact.
void PopupSpellUnlockWithGoal::SetData(int32_t heroID,
                                       const std::string& firstSkillUnclockDescription,
                                       int32_t firstSpellID,
                                       const std::string& secondSkillUnlockDescription,
                                       int32_t secondSpellID) {
    ui::SetLabel(firstSkillUnlockDescriptionText, firstSkillUnclockDescription);
    ui::SetLabel(secondSkillUnlockDescriptionText, secondSkillUnlockDescription);
    SpellUnlockView::ShowHero(heroID, heroIcon.get(), heroName.get());
    const auto first = SpellUnlockView::ShowAbility(
        firstSpellID, spellName.get(), description.get(), spellIcon.get(), rainbowQTE.get());
    SpellUnlockView::ShowAbility(secondSpellID, spell2Name.get(), description2.get(),
                                 spell2Icon.get(), rainbowQTE2.get());
    // The title has room for one name and takes the first ability's, which is why the result of
    // the second lookup is not kept. If the first id is unknown the name is empty, even when the
    // second ability was found.
    SetTitle(SpellUnlockView::Title(first ? first->name : ""));
}

PopupSpellUnlockWithGoal* PopupSpellUnlockWithGoal::Create() {
    return InstantiateAs<PopupSpellUnlockWithGoal>(
        VornhalPopupTemplateBehaviour::Templates().defaultPopupSpellUnlockWithUnlock,
        "Popup Spell Unlock with goal");
}

PopupSpellUnlockWithGoal* PopupSpellUnlockWithGoal::Show(
    int32_t heroID, const std::string& firstSkillUnclockDescription, int32_t firstSkillID,
    const std::string& secondSkillUnclockDescription, int32_t secondSkillID, Action confirmCallback,
    Action closeCallback, bool force) {
    PopupSounds::Current().Play(SpellUnlockView::kUnlockSound);
    PopupSpellUnlockWithGoal* popup = Create();
    Show(popup, heroID, firstSkillUnclockDescription, firstSkillID, secondSkillUnclockDescription,
         secondSkillID, std::move(confirmCallback), std::move(closeCallback), force);
    return popup;
}

void PopupSpellUnlockWithGoal::Show(PopupSpellUnlockWithGoal* popup, int32_t heroID,
                                    const std::string& firstSkillUnclockDescription,
                                    int32_t firstSkillID,
                                    const std::string& secondSkillUnclockDescription,
                                    int32_t secondSkillID, Action confirmCallback,
                                    Action closeCallback, bool force) {
    (void)confirmCallback;
    // The popup must not be null. Contents, force flag and close callback are all in place before
    // the base Show runs, so whatever it starts already sees them.
    popup->SetData(heroID, firstSkillUnclockDescription, firstSkillID,
                   secondSkillUnclockDescription, secondSkillID);
    popup->forced = force;
    popup->SetCloseCallback(std::move(closeCallback));
    popup->Popup::Show();
}

void PopupSpellUnlockWithGoal::Register() {
    using P = PopupSpellUnlockWithGoal;
    // The names are plain strings, so renaming a field does not change the name it is registered
    // under. The start sizes and the pulse clock are left out because they are run-time state.
    engine::ComponentRegistry::Register<P>("PopupSpellUnlockWithGoal")
        .Base<Popup>()
        .Member("heroIcon", &P::heroIcon)
        .Member("heroName", &P::heroName)
        .Member("firstSkillUnlockDescriptionText", &P::firstSkillUnlockDescriptionText)
        .Member("spellIcon", &P::spellIcon)
        .Member("spellName", &P::spellName)
        .Member("description", &P::description)
        .Member("rainbowQTE", &P::rainbowQTE)
        .Member("secondSkillUnlockDescriptionText", &P::secondSkillUnlockDescriptionText)
        .Member("spell2Icon", &P::spell2Icon)
        .Member("spell2Name", &P::spell2Name)
        .Member("description2", &P::description2)
        .Member("rainbowQTE2", &P::rainbowQTE2)
        .Member("isExpending", &P::isExpending);
}
