/*
 * Counts switches of turn heard on the message bus and retires the object when the count runs out.
 * The listener is added with the first countdown and removed on release or destruction.
 */
#include "match/heroes/TurnCountdownObject.h"

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "match/session/MatchEvents.h"

void TurnCountdownObject::StartCountdown(int32_t rounds) {
    // A restarted countdown must not subscribe twice, or one switch of turn would lower the count
    // by two.
    if (!listening_) {
        Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, this,
                               &TurnCountdownObject::OnSwitchTurn);
        listening_ = true;
    }
    roundCount = rounds;
}

void TurnCountdownObject::OnSwitchTurn(int round) {
    (void)round;
    // A count started at 2 goes to 1, then to 0 and ends; one started at 0 stops here and never
    // expires by itself.
    if (!gameObject()->activeInHierarchy() || roundCount <= 0) {
        return;
    }
    roundCount -= 1;
    if (roundCount <= 0) {
        gameObject()->SetActive(false);
        Desactivate();
    }
}

void TurnCountdownObject::Desactivate() {
    StopListening();
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(PoolCategory(), gameObject());
    } else {
        engine::Destroy(gameObject());
    }
}

void TurnCountdownObject::StopListening() {
    if (listening_) {
        Messenger::RemoveListener(MatchEvents::ON_SWITCH_TURN, this,
                                  &TurnCountdownObject::OnSwitchTurn);
        listening_ = false;
    }
}

void TurnCountdownObject::OnDestroy() {
    StopListening();
}
