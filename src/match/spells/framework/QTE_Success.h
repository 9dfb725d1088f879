#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class SpellBase;

// The flash of a quick-time event: red when the event was disrupted, green otherwise. It
// fades out over 0.3 s, then goes back to its pool.
class QTE_Success : public engine::Behaviour {
public:
    static constexpr float kBlinkTime = 0.3f;

    engine::Ref<SpellBase> spellOwner;
    bool isBlinkLaunched = false;
    float effectTimer = 0.0f;
    bool isQteDisruption = false;

    void InitQTESuccess(SpellBase* _spellOwner, bool _isQteDisruption);
    void Update() override;

    static void Register();
};

// An expanding ring that fades out, on the pooled ring template. No gameplay path shows it.
class PassiveSpellActivationFeedback : public engine::Behaviour {
public:
    float FADE_TIME = 0.4f;
    bool bIsInit = false;
    float timerFade = 0.0f;

    void InitFeedback();
    void Update() override;

    static void Register();
};
