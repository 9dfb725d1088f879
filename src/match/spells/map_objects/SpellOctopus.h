#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "match/spells/framework/SpellBase.h"

// The octopus spell: it adds nothing to the spell base. Its three overrides only hand over to
// the base.
class SpellOctopus : public SpellBase {
public:
    using SpellBase::SpellBase;

    void OnJungleCollide(Jungle* jungle) override;
    void OnDead() override;
    void OnEndMove() override;
};

// The small numbered spell picture that shows an order number and fades out. The match starts
// none of its operations: whatever shows such a picture calls them.
class SpellOctopusFeedback : public engine::Behaviour {
public:
    int32_t indexFeedback = -1;

    // Black number (index + 1), white picture.
    void InitOctopusFeedback(int32_t _index);
    // Fades the number and the picture over two seconds, then goes back to the pool.
    void FadeOutFeedBack();

    static void Register();

private:
    engine::Routine FadeOut();
};
