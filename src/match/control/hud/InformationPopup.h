#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class RectTransform;
class Text;
}  // namespace engine
class GoColliderIndexed;
class HeroArrow;
class HeroScript;

// The catalogue texts the aiming bubble shows for a spell: its tooltip and the keys of what
// triggers it ("UPON_HITTING_AN_ENEMY" ...). By default the spell catalogue's rows
// (SpellsDatas); a test may install another source.
class SpellTooltipTexts {
public:
    struct Entry {
        std::string description_tooltip;
        std::string trigger_condition_key;
    };
    virtual ~SpellTooltipTexts() = default;
    virtual std::optional<Entry> GetSpellByClientId(int32_t clientId) const = 0;
    static SpellTooltipTexts& Current();
    // Not owned; Install(nullptr) when it goes.
    static void Install(SpellTooltipTexts* texts);
};

// The bubble next to the first object on the aiming line that would trigger one of the
// selected hero's spells, with those spells' tooltips.
class InformationPopup : public engine::Behaviour {
public:
    // What the aimed-at object is, for the trigger tests.
    enum class Contact { None, Ally, Enemy, Obstacle, Jungle, Bush };
    struct Anchoring {
        core::Vector2 tailAnchor;
        float tailRotation;  // degrees about z
        core::Vector2 pivot;
        core::Vector3 offset;
    };

    engine::Ref<engine::RectTransform> popupTail;
    engine::Ref<engine::Text> informationText;
    int32_t currentGOInfoDisplayedID = -1;
    engine::Ref<engine::RectTransform> popupRectTransform;
    core::Vector3 offset;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the bubble for the object at `position` when it has something to say; whether the
    // bubble is shown afterwards.
    bool ShowInformation(core::Vector3 position, engine::GameObject* collidedGO);
    void Hide(int ignored);
    // By the signs of the position: x < 0 anchors right, y < 0 anchors top; 0 counts as
    // positive.
    static Anchoring AnchoringFor(core::Vector3 position);
    void DeterminePopupAnchorPosition(core::Vector3 position);
    // Whether the trigger keys accept that contact.
    static bool KeyAccepts(const std::string& triggerConditionKey, Contact contact);

    static void Register();

private:
    bool listening_ = false;
};

// The aiming line's collector: what the line touches, in order of first contact, tried each
// frame until one yields a bubble.
class InformationLine : public engine::Behaviour {
public:
    engine::Ref<HeroArrow> heroArrow;
    engine::Ref<InformationPopup> informationPopup;
    bool showInfoLine = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register();
};
