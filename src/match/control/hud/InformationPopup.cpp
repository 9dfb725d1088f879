/*
 * Shows a small bubble of spell tooltips beside an object that the aiming line touches. The line's
 * trigger callbacks add and remove colliders on the HeroArrow's list, and each Update offers that
 * list to the popup until one entry yields text. The popup sorts the object into a contact kind,
 * asks the HudHost whether the selected hero's spells 0 and 1 trigger on it, and checks the
 * catalogue's trigger keys as well. currentGOInfoDisplayedID links the two components: it
 * identifies the object the bubble speaks for, -1 for none, so that leaving that object hides the
 * bubble.
 */
#include "match/control/hud/InformationPopup.h"

#include "app/bus/Messenger.h"
#include "core/Statics.h"
#include "data/SpellsDatas.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudHost.h"
#include "match/control/hud/HudRules.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GoColliderIndexed.h"
#include "match/session/MatchEvents.h"

namespace {
// Null makes Current() fall back to the catalogue.
SpellTooltipTexts* installedTexts = nullptr;

// The initializer runs during static initialization, so the reset is registered without a call
// from elsewhere. The reset drops the pointer, which could otherwise outlive the object it points
// to.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("SpellTooltipTexts::installed", [] { installedTexts = nullptr; });
    return true;
}();

// Gates both InformationLine::Update and ShowInformation, so in an AI match no new bubble appears
// outside the local side's turn.
bool AiTurnOfTheComputer() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI &&
           !HudRules::IsPlayerTurn();
}

// The indexed object on the object or above it.
GoColliderIndexed* IndexedOf(engine::GameObject* go) {
    // Starts at the object itself, so the nearest indexed object wins when several ancestors have
    // one.
    for (engine::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
        if (auto* indexed = t->gameObject()->GetComponent<GoColliderIndexed>()) {
            return indexed;
        }
    }
    return nullptr;
}

// A substring test, not equality: one key string may hold several keys, and a longer key also
// matches its own beginning.
bool Contains(const std::string& text, const char* key) {
    return text.find(key) != std::string::npos;
}

// The tags OnTriggerExit2D takes off the arrow's list. They are the same tags OnTriggerEnter2D
// accepts, so a tag added to one must be added to the other, or its colliders would stay listed.
const char* const kCollectedTags[] = {"HERO",         "TENTACLE", "TOWER_DEFENSE",
                                      "CORE_DEFENSE", "OBSTACLE", "BUSH"};
}  // namespace

namespace {
// The spell catalogue's rows (the start-up download's "spells"), when nothing else is
// installed.
class CatalogueTooltipTexts : public SpellTooltipTexts {
public:
    std::optional<Entry> GetSpellByClientId(int32_t clientId) const override {
        const auto row = SpellsDatas::instance().GetSpellByClientId(clientId);
        if (row == nullptr) {
            return std::nullopt;
        }
        // Absent texts become empty strings. A row without trigger keys is then refused by
        // KeyAccepts for each contact kind, so its spell adds nothing to the bubble.
        return Entry{row->description_tooltip.value_or(""),
                     row->trigger_condition_key.value_or("")};
    }
};
}  // namespace

SpellTooltipTexts& SpellTooltipTexts::Current() {
    // Built on the first call and kept until exit, so the returned reference stays valid. An
    // installed source takes precedence from the next call on.
    static CatalogueTooltipTexts catalogue;
    return installedTexts != nullptr ? *installedTexts : catalogue;
}

void SpellTooltipTexts::Install(SpellTooltipTexts* texts) {
    installedTexts = texts;
}

void InformationPopup::Awake() {
    // popupRectTransform is not among the members registered below, so unless code has set it
    // before, the bubble's own transform is used. The cast gives null for a plain Transform, and
    // the pivot is then left alone.
    if (!popupRectTransform) {
        popupRectTransform = dynamic_cast<engine::RectTransform*>(transform());
    }
}

void InformationPopup::Start() {
    // listening_ keeps the add and the remove paired: a second Start adds no second listener, and
    // OnDestroy removes only what Start added.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_START_SWITCH_TURN, this, &InformationPopup::Hide);
        listening_ = true;
    }
}

void InformationPopup::OnDestroy() {
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_START_SWITCH_TURN, this, &InformationPopup::Hide);
        listening_ = false;
    }
}

bool InformationPopup::KeyAccepts(const std::string& key, Contact contact) {
    switch (contact) {
        case Contact::Ally:
            return Contains(key, "UPON_HITTING_AN_ALLY");  // also "..._ALLY_OR_AN_ENEMY"
        case Contact::Enemy:
            // Two searches are needed: "UPON_HITTING_AN_ALLY_OR_AN_ENEMY" does not contain
            // "UPON_HITTING_AN_ENEMY", while it does contain the ally key tested above.
            return Contains(key, "UPON_HITTING_AN_ENEMY") ||
                   Contains(key, "UPON_HITTING_AN_ALLY_OR_AN_ENEMY");
        case Contact::Obstacle:
            return Contains(key, "UPON_HITTING_AN_OBSTACLE");
        case Contact::Jungle:
            return Contains(key, "UPON_HITTING_A_JUNGLE_CAMP");
        case Contact::Bush:
            return Contains(key, "UPON_HITTING_A_BUSH");
        case Contact::None:
        default:
            return false;
    }
}

// Places the bubble on the side facing the middle of the coordinates, with the tail on the corner
// nearest the object. For position (-100, -50) the pivot is (0, 0) and the offset (45, 45), so the
// bubble's lower left corner lands at (-55, -5) and it extends up and to the right. For positive x
// the horizontal offset is -60 instead of -45.
InformationPopup::Anchoring InformationPopup::AnchoringFor(core::Vector3 position) {
    if (position.x < 0.0f) {
        return position.y < 0.0f
                   ? Anchoring{{0.0f, 0.0f}, 135.0f, {0.0f, 0.0f}, {45.0f, 45.0f, 0.0f}}
                   : Anchoring{{0.0f, 1.0f}, 45.0f, {0.0f, 1.0f}, {45.0f, -45.0f, 0.0f}};
    }
    return position.y < 0.0f
               ? Anchoring{{1.0f, 0.0f}, 225.0f, {1.0f, 0.0f}, {-60.0f, 45.0f, 0.0f}}
               : Anchoring{{1.0f, 1.0f}, 315.0f, {1.0f, 1.0f}, {-60.0f, -45.0f, 0.0f}};
}

// Overwrites the offset field, so ShowInformation must call this before it adds offset to the
// position. A value loaded through Register lasts only until the first bubble is shown.
void InformationPopup::DeterminePopupAnchorPosition(core::Vector3 position) {
    const Anchoring a = AnchoringFor(position);
    if (engine::RectTransform* tail = popupTail.get()) {
        tail->SetAnchorMin(a.tailAnchor);
        tail->SetAnchorMax(a.tailAnchor);
        tail->SetLocalEulerAngles({0.0f, 0.0f, a.tailRotation});
    }
    if (engine::RectTransform* rect = popupRectTransform.get()) {
        rect->SetPivot(a.pivot);
    }
    offset = a.offset;
}

bool InformationPopup::ShowInformation(core::Vector3 position, engine::GameObject* collidedGO) {
    if (AiTurnOfTheComputer() || collidedGO == nullptr) {
        return false;
    }
    const PlayerControl* control = PlayerControl::Instance();
    HeroScript* selected = control != nullptr ? control->SelectedHero() : nullptr;
    HeroSpellsManager* spells = selected != nullptr ? selected->GetSpellMgr() : nullptr;
    const HudHost* host = HudHost::Required("the information popup");

    // At most one of heroHit and other is set below. A tag without a branch, a hero that fails the
    // visibility check or an object without an index leaves None, which skips the spell loop and
    // ends in Hide.
    Contact contact = Contact::None;
    HeroScript* heroHit = nullptr;
    GoColliderIndexed* other = nullptr;
    if (collidedGO->CompareTag("HERO")) {
        heroHit = collidedGO->GetComponent<HeroScript>();
        if (heroHit != nullptr && heroHit->CheckVisivility()) {
            contact = heroHit->owner == HudRules::LocalSide() ? Contact::Ally : Contact::Enemy;
        }
    } else if (collidedGO->CompareTag("OBSTACLE") ||
               collidedGO->CompareTag("OBSTACLE_TERRAFORMING")) {
        // The obstacle itself or its parent's; a terraforming spot stands for the rock it
        // raises.
        other = IndexedOf(collidedGO);
        if (other == nullptr && host != nullptr) {
            other = host->TerraformingObstacle(*collidedGO);
        }
        contact = other != nullptr ? Contact::Obstacle : Contact::None;
    } else if (collidedGO->CompareTag("JUNGLE")) {
        other = IndexedOf(collidedGO);
        contact = other != nullptr ? Contact::Jungle : Contact::None;
    } else if (collidedGO->CompareTag("BUSH")) {
        other = IndexedOf(collidedGO);
        contact = other != nullptr ? Contact::Bush : Contact::None;
    }

    std::string text;
    // The null checks sit in the loop condition, so a missing hero, spell manager or host gives an
    // empty text and hides the bubble, rather than leaving an old one on screen.
    for (int32_t index = 0;
         index < 2 && spells != nullptr && host != nullptr && contact != Contact::None; ++index) {
        const std::optional<int32_t> spellId = host->SpellId(*spells, index);
        if (!spellId) {
            continue;
        }
        const auto entry = SpellTooltipTexts::Current().GetSpellByClientId(*spellId);
        if (!entry) {
            continue;
        }
        // Both tests must pass: the host's answer for this very object and the catalogue key for
        // its kind. Only the argument that fits the contact is non-null; an obstacle, for example,
        // is passed as the second of the four.
        const bool triggered =
            host->SpellTriggers(
                *spells, index,
                contact == Contact::Ally || contact == Contact::Enemy ? heroHit : nullptr,
                contact == Contact::Obstacle ? other : nullptr,
                contact == Contact::Jungle ? other : nullptr,
                contact == Contact::Bush ? other : nullptr) &&
            KeyAccepts(entry->trigger_condition_key, contact);
        if (triggered) {
            // The line break comes only between texts: tooltips "A" and "B" give "A\nB", and a
            // single one stands without a break.
            text += (text.empty() ? "" : "\n") + entry->description_tooltip;
        }
    }
    if (text.empty()) {
        Hide(-1);
        // Hide has just reset the id to -1, so this is false and Update goes on to the next
        // collider.
        return gameObject()->activeSelf() && currentGOInfoDisplayedID != -1;
    }
    gameObject()->SetActive(true);
    DeterminePopupAnchorPosition(position);
    transform()->SetPosition(position + offset);
    if (engine::Text* label = informationText.get()) {
        label->SetText(text);
    }
    // Remembered so that OnTriggerExit2D can tell whether the object being left is the one on
    // display.
    currentGOInfoDisplayedID = collidedGO->GetInstanceID();
    return true;
}

// The parameter is there to fit the turn event's listener signature; the direct calls in this code
// pass -1.
void InformationPopup::Hide(int ignored) {
    (void)ignored;
    if (gameObject()->activeSelf()) {
        gameObject()->SetActive(false);
    }
    currentGOInfoDisplayedID = -1;
}

void InformationPopup::Register() {
    engine::ComponentRegistry::Register<InformationPopup>("InformationPopup")
        .Member("popupTail", &InformationPopup::popupTail)
        .Member("informationText", &InformationPopup::informationText)
        .Member("offset", &InformationPopup::offset);
}

void InformationLine::Start() {
    if (!showInfoLine) {
        gameObject()->SetActive(false);
    }
}

// With an empty list nothing changes here: the bubble goes away through OnTriggerExit2D or the
// turn event instead.
void InformationLine::Update() {
    HeroArrow* arrow = heroArrow.get();
    InformationPopup* popup = informationPopup.get();
    if (!showInfoLine || arrow == nullptr || popup == nullptr || AiTurnOfTheComputer()) {
        return;
    }
    // A copy: showing may change what the arrow holds.
    const auto colliders = arrow->collidersInContactWithIndicationLine;
    // The first collider that yields a bubble ends the search. One that yields none has hidden the
    // bubble on its way, but a later one in the same pass can show it again. References that have
    // become null are skipped.
    for (const auto& ref : colliders) {
        engine::Collider2D* collider = ref.get();
        if (collider != nullptr &&
            popup->ShowInformation(collider->transform()->position(), collider->gameObject())) {
            return;
        }
    }
}

void InformationLine::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroArrow* arrow = heroArrow.get();
    if (arrow == nullptr || other == nullptr) {
        return;
    }
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag("HERO")) {
        const HeroScript* hero = go->GetComponent<HeroScript>();
        const PlayerControl* control = PlayerControl::Instance();
        const HeroScript* selected = control != nullptr ? control->SelectedHero() : nullptr;
        // The selected hero is left out by uniqueID, so the line starting at that hero does not
        // report it. With no selected hero, any hero is added.
        if (hero != nullptr && (selected == nullptr || hero->uniqueID != selected->uniqueID)) {
            arrow->AddColliderToInformationList(other);
        }
        return;
    }
    // These tags count only with an indexed object on the collider's object or above it.
    const bool known = (go->CompareTag("TENTACLE") && IndexedOf(go) != nullptr) ||
                       (go->CompareTag("TOWER_DEFENSE") && IndexedOf(go) != nullptr) ||
                       (go->CompareTag("CORE_DEFENSE") && IndexedOf(go) != nullptr) ||
                       (go->CompareTag("OBSTACLE") && IndexedOf(go) != nullptr) ||
                       (go->CompareTag("BUSH") && IndexedOf(go) != nullptr);
    if (known) {
        arrow->AddColliderToInformationList(other);
    }
}

void InformationLine::OnTriggerExit2D(engine::Collider2D* other) {
    HeroArrow* arrow = heroArrow.get();
    if (arrow == nullptr || other == nullptr) {
        return;
    }
    for (const char* tag : kCollectedTags) {
        if (other->gameObject()->CompareTag(tag)) {
            arrow->RemoveColliderFromInformationList(other);
            break;
        }
    }
    // Checked for each leaving collider, whatever its tag, so the bubble never outlasts contact
    // with its object.
    InformationPopup* popup = informationPopup.get();
    if (popup != nullptr &&
        popup->currentGOInfoDisplayedID == other->gameObject()->GetInstanceID()) {
        popup->Hide(-1);
    }
}

void InformationLine::Register() {
    engine::ComponentRegistry::Register<InformationLine>("InformationLine")
        .Member("heroArrow", &InformationLine::heroArrow)
        .Member("informationPopup", &InformationLine::informationPopup)
        .Member("showInfoLine", &InformationLine::showInfoLine);
}
