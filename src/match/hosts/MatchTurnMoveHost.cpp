/*
 * Passes the turn code's questions and orders about moves to the current Network_Synchronizator,
 * looked up anew on each call. Without one, the queries for recording and watching answer false
 * and the orders do nothing, while LongestMove still answers from a constant.
 */
#include "match/hosts/MatchTurnMoveHost.h"

#include "match/sync/Network_Synchronizator.h"

MatchTurnMoveHost& MatchTurnMoveHost::Shared() {
    static MatchTurnMoveHost host;
    return host;
}

bool MatchTurnMoveHost::Recording() const {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    return sync != nullptr && sync->isSamplerActive;
}

bool MatchTurnMoveHost::Watched() const {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // Exactly -1.0f means no forced stop is set; any other value, 0.0f included, counts as
    // watched.
    return sync != nullptr && sync->timeToForceStopSampler != -1.0f;
}

float MatchTurnMoveHost::LongestMove() const {
    return Network_Synchronizator::MAX_SAMPLER_DURATION;
}

void MatchTurnMoveHost::EndTurnsMove(const char* reason) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->EndMove(Network_Synchronizator::MoveEnd::TurnEnds, reason);
    }
}

void MatchTurnMoveHost::KeepRecordedPlaces() {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->KeepRecordedPlaces();
    }
}

void MatchTurnMoveHost::SendMove(const platform::SocketObject& message) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->SendMove(message);
    }
}

void MatchTurnMoveHost::RecordTimerInjection() {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        // A sampler already running is kept, so the injection joins the move being recorded
        // instead of starting another.
        if (!sync->isSamplerActive) {
            sync->Start_Sampler("Inject time in timer (RoundManager)");
        }
        // No objects and no position belong to this entry; its collision type alone carries the
        // meaning.
        sync->AddCollisionInfo_Sampler(nullptr, nullptr, {0.0f, 0.0f},
                                       Network_Synchronizator::CollisionType::TIMER_INJECTING);
    }
}
