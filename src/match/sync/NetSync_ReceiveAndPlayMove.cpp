// Playing one move of the stream over time: the heroes glide between the recorded samples, the
// records fire at their time offsets through the host, the selection and the launch blink show,
// and the move ends when its last sample and record are through.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/api/GameConstants.h"
#include "match/sync/NetSync_ReceiveAndPlay.h"
#include "match/sync/Network_Synchronizator.h"

// Sample 0 is placed without elapsed time and moves the index to 1, hence the minus one: clock 0
// is the moment of the first sample. With a period of 0.05, index 3 and timer 0.02 the clock reads
// 0.02 + 0.05 * 2 = 0.12, on the same scale as the records' offsets.
float NetSync_ReceiveAndPlay::PlayClock() const {
    return timerReplay + SampleTimeRate * static_cast<float>(currentIndexReplay - 1);
}

// An id outside the hero list, an empty slot or an absent hub leaves the scene as it is, so a
// sample entry for a hero that is gone does no harm.
void NetSync_ReceiveAndPlay::PlaceHero(int32_t id, core::Vector2 position) {
    const Network_Synchronizator* hub = Network_Synchronizator::Instance();
    if (hub == nullptr || id < 0 || static_cast<size_t>(id) >= hub->goHeroesList.size()) {
        return;
    }
    engine::GameObject* hero = hub->goHeroesList[static_cast<size_t>(id)].get();
    if (hero == nullptr) {
        return;
    }
    engine::Transform* t = hero->transform();
    // Samples carry x and y only; the hero keeps its own z.
    t->SetLocalPosition({position.x, position.y, t->localPosition().z});
}

bool NetSync_ReceiveAndPlay::IsDue(float offset, CollisionType kind) const {
    const float clock = PlayClock();
    if (offset <= clock) {
        return true;
    }
    // The stop record may fire up to one sample period early: at clock 0.10 with a period of 0.05,
    // an offset of 0.14 is due for STOP_SAMPLER and not yet for any other kind.
    return kind == CollisionType::STOP_SAMPLER && offset - clock <= SampleTimeRate;
}

void NetSync_ReceiveAndPlay::FireCollision(const CollisionInfo& record) {
    const auto kind = static_cast<int32_t>(record.type);
    // The kind indexes the dispatch array directly, so a value outside 0..31 has to be turned away
    // here. The caller has already stepped past the record, so playback goes on with the next one.
    if (kind < 0 || kind >= kKindCount) {
        core::Log::Warning("sync", "record of kind " + std::to_string(kind) + " ignored");
        return;
    }
    (this->*onCollisionActionsList[static_cast<size_t>(kind)])(record);
}

// Merges four lists that are each read front to back: only the head of each section competes, and
// the smallest offset wins. Each call that returns true moves one section index forward by one,
// which is what ends the loops that call this until it returns false.
bool NetSync_ReceiveAndPlay::FireNextRecord(bool dueOnly) {
    if (!UnzippedJsaReceived) {
        return false;
    }
    const MoveMessage& move = *UnzippedJsaReceived;
    const auto left = [](int32_t index, size_t size) { return static_cast<size_t>(index) < size; };
    // The head of each section: collisions, spells, items, powers.
    struct Head {
        bool present = false;
        float offset = 0.0f;
        bool due = false;
    };
    std::array<Head, 4> heads{};
    if (left(currentIndexCollisionReplay, move.collisions.size())) {
        const CollisionInfo& r = move.collisions[static_cast<size_t>(currentIndexCollisionReplay)];
        heads[0] = {true, r.timeOffset, IsDue(r.timeOffset, r.type)};
    }
    if (left(currentIndexSpellReplay, move.spells.size())) {
        const float t = move.spells[static_cast<size_t>(currentIndexSpellReplay)].timeOffset;
        // HERO_OPPHERO stands in as a kind without the early allowance of STOP_SAMPLER; these
        // sections have no collision kind of their own.
        heads[1] = {true, t, IsDue(t, CollisionType::HERO_OPPHERO)};
    }
    if (left(currentIndexItemReplay, move.items.size())) {
        const float t = move.items[static_cast<size_t>(currentIndexItemReplay)].timeOffset;
        heads[2] = {true, t, IsDue(t, CollisionType::HERO_OPPHERO)};
    }
    if (left(currentIndexEntityReplay, move.entities.size())) {
        const float t = move.entities[static_cast<size_t>(currentIndexEntityReplay)].timeOffset;
        heads[3] = {true, t, IsDue(t, CollisionType::HERO_OPPHERO)};
    }
    int section = -1;
    for (int s = 0; s < 4; ++s) {
        const Head& h = heads[static_cast<size_t>(s)];
        // The strict comparison lets the lower section keep a tie: a collision and a spell both at
        // 0.30 fire collision first.
        if (h.present && (!dueOnly || h.due) &&
            (section < 0 || h.offset < heads[static_cast<size_t>(section)].offset)) {
            section = s;
        }
    }
    switch (section) {
        case 0:
            // The index is advanced before the handler runs, whereas the other sections advance
            // theirs after the hook returns.
            FireCollision(move.collisions[static_cast<size_t>(currentIndexCollisionReplay++)]);
            return true;
        case 1:
            if (host_ != nullptr) {
                host_->PlaySpell(move.spells[static_cast<size_t>(currentIndexSpellReplay)]);
            }
            // The index moves on without a host too; otherwise the same head would be found again
            // and the calling loop would not end.
            ++currentIndexSpellReplay;
            return true;
        case 2:
            if (host_ != nullptr) {
                host_->PlayItem(move.items[static_cast<size_t>(currentIndexItemReplay)]);
            }
            ++currentIndexItemReplay;
            return true;
        case 3:
            if (host_ != nullptr) {
                host_->PlayEntity(move.entities[static_cast<size_t>(currentIndexEntityReplay)]);
            }
            ++currentIndexEntityReplay;
            return true;
        default:
            return false;
    }
}

void NetSync_ReceiveAndPlay::FireDueRecords() {
    while (FireNextRecord(true)) {
    }
    if (!UnzippedJsaReceived) {
        return;
    }
    const MoveMessage& move = *UnzippedJsaReceived;
    // Player-spell records have no hook here; their index merely keeps up with the clock.
    while (static_cast<size_t>(currentIndexPlayerSpellReplay) < move.playerSpells.size() &&
           IsDue(move.playerSpells[static_cast<size_t>(currentIndexPlayerSpellReplay)].timeOffset,
                 CollisionType::HERO_OPPHERO)) {
        ++currentIndexPlayerSpellReplay;
    }
}

void NetSync_ReceiveAndPlay::FireRemainingRecords() {
    while (FireNextRecord(false)) {
    }
    if (!UnzippedJsaReceived) {
        return;
    }
    currentIndexPlayerSpellReplay = static_cast<int32_t>(UnzippedJsaReceived->playerSpells.size());
}

// Looks ahead from the next unfired collision record for a due SELECTED_HERO, without consuming
// anything. It runs before the due records fire, so the blink is shown first and the selection
// record itself fires once the blink is over. The caller must have checked that a move is present.
bool NetSync_ReceiveAndPlay::ScanForSelection() {
    const MoveMessage& move = *UnzippedJsaReceived;
    const float clock = PlayClock();
    for (size_t i = static_cast<size_t>(currentIndexCollisionReplay); i < move.collisions.size();
         ++i) {
        const CollisionInfo& r = move.collisions[i];
        const float m = r.timeOffset - clock;
        if (m <= 0.0f) {
            if (r.type == CollisionType::SELECTED_HERO) {
                // The record is still unfired while its blink runs and just after it, so its index
                // is remembered to keep it from starting a second blink.
                if (blinkedCollision_ == static_cast<int32_t>(i)) {
                    return false;
                }
                blinkedCollision_ = static_cast<int32_t>(i);
                selectedHero = r.idSrc;
                if (host_ != nullptr) {
                    host_->HeroSelected(r.idSrc);
                }
                _isHeroBlinking = true;
                _currentHeroBlinkDurationInSeconds = 0.0f;
                return true;
            }
            continue;
        }
        // A stop record inside its early allowance counts as due, so a selection behind it can
        // still be found; any other record ahead of the clock ends the scan.
        if (r.type == CollisionType::STOP_SAMPLER && m <= SampleTimeRate) {
            continue;
        }
        return false;
    }
    return false;
}

bool NetSync_ReceiveAndPlay::ProcessHeroBlink(float dt) {
    if (!_isHeroBlinking || host_ == nullptr) {
        _isHeroBlinking = false;
        return false;
    }
    _currentHeroBlinkDurationInSeconds += dt;
    // This test also comes before the division below, so a duration of 0 ends the blink at once
    // and is not divided by.
    if (_currentHeroBlinkDurationInSeconds >= heroBlinkDurationInSeconds) {
        _isHeroBlinking = false;
        host_->HideHeroBlink(selectedHero);
        return false;
    }
    // A rectified cosine gives pulses between 0 and 1. With a duration of 1 and a frequency of 5,
    // mix is 1 at the start, 0 at 0.1 s and 1 again at 0.2 s.
    const float mix =
        std::fabs(std::cos(_currentHeroBlinkDurationInSeconds / heroBlinkDurationInSeconds *
                           heroBlinkFrequencyInBlinkPerSeconds * 3.14159265f));
    if (!host_->ShowHeroBlink(selectedHero, mix)) {
        _isHeroBlinking = false;  // the hero has nothing to blink with
        return false;
    }
    return true;
}

// Each frame handles at most one sample. The first and last samples hold absolute positions and
// are placed at once; those between hold differences and are glided over one sample period. The
// frame after the last sample finds no sample left and ends the move.
void NetSync_ReceiveAndPlay::PlayFrame(float dt) {
    if (!isReplaying) {
        return;
    }
    if (!UnzippedJsaReceived || UnzippedJsaReceived->samples.empty()) {
        // Nothing to play (a message without a move, or a move without samples).
        isReplaying = false;
        // The move is dropped and isReplaying cleared before the stream is asked for more, because
        // messages are taken only while no move plays.
        UnzippedJsaReceived.reset();
        Replay_WebReplay();
        return;
    }
    const MoveMessage& move = *UnzippedJsaReceived;
    if (InReplay() && move.gold) {
        host_->UpdatePlayerGolds(move.gold->playerId == 1 ? 1 : 2, move.gold->value);
    }
    const auto sampleCount = static_cast<int32_t>(move.samples.size());
    const std::vector<MoveMessage::SampleEntry>* pick =
        currentIndexReplay < sampleCount ? &move.samples[static_cast<size_t>(currentIndexReplay)]
                                         : nullptr;
    // A move of a single sample meets both conditions at index 0: it is placed, its records all
    // fire, and the next frame ends it.
    if (pick != nullptr && (currentIndexReplay == 0 || currentIndexReplay == sampleCount - 1)) {
        for (const MoveMessage::SampleEntry& e : *pick) {
            // Seeds the start of the first glide. The id indexes the array directly, so it must
            // already lie within MAX_MOVABLE_ENTITIES.
            arrayOldPos[static_cast<size_t>(e.id)] = {e.x, e.y};
            PlaceHero(e.id, {e.x, e.y});
        }
        if (currentIndexReplay == sampleCount - 1) {
            // Where the deciding client passes the turn: what slides from here on (a saved
            // hero's return pushed out of a wall) is put back at the switch, as it is there.
            if (Network_Synchronizator* hub = Network_Synchronizator::Instance()) {
                hub->NoteMoveEndPlaces();
            }
            // Records due after the last sample in between still fire, in time order.
            FireRemainingRecords();
        }
        timerReplay = 0.0f;
        ++currentIndexReplay;
        return;
    }
    if (pick != nullptr) {
        if (_isHeroBlinking) {
            if (ProcessHeroBlink(dt)) {
                return;  // the clock stands still while the hero blinks
            }
        } else if (ScanForSelection() && ProcessHeroBlink(dt)) {
            return;
        }
        // The timer can pass the period by part of a frame, so the fraction is held at 1 to keep a
        // hero from overshooting. A period of 0 goes straight to the end point.
        const float t =
            SampleTimeRate > 0.0f ? std::clamp(timerReplay / SampleTimeRate, 0.0f, 1.0f) : 1.0f;
        for (const MoveMessage::SampleEntry& e : *pick) {
            const auto k = static_cast<size_t>(e.id);
            // The entry is a step from the previous sample: from x 2.0 with a step of 0.4, half
            // way through the period the hero stands at 2.2. Heroes without an entry stay where
            // they are.
            arrayNextPos[k] = {arrayOldPos[k].x + e.x, arrayOldPos[k].y + e.y};
            hasNextPos[k] = true;
            PlaceHero(e.id, {arrayOldPos[k].x + (arrayNextPos[k].x - arrayOldPos[k].x) * t,
                             arrayOldPos[k].y + (arrayNextPos[k].y - arrayOldPos[k].y) * t});
        }
        // Records fire after the heroes are placed, so the hooks meet them at this frame's
        // positions.
        FireDueRecords();
    } else {
        isReplaying = false;
    }
    // Carrying the remainder keeps the clock continuous: index 1 with timer 0.07 and index 2 with
    // timer 0.02 both read 0.07. The frame that steps adds no dt of its own.
    if (timerReplay >= SampleTimeRate) {
        timerReplay -= SampleTimeRate;
        ++currentIndexReplay;
        for (size_t k = 0; k < arrayOldPos.size(); ++k) {
            // Without the flag, a hero that has not yet had a step would have its start position
            // overwritten with (0, 0).
            if (hasNextPos[k]) {
                arrayOldPos[k] = arrayNextPos[k];
            }
        }
    } else {
        timerReplay += dt;
    }
    if (currentIndexReplay >= sampleCount) {
        EndOfMove();
    }
}

// Clears the glide state so that no position carries over into the next move, then lets the stream
// go on. Replay_WebReplay may start another move inside this call, so the finished one must be
// released before it.
void NetSync_ReceiveAndPlay::EndOfMove() {
    arrayOldPos.fill({});
    arrayNextPos.fill({});
    hasNextPos.fill(false);
    if (const Network_Synchronizator* hub = Network_Synchronizator::Instance();
        hub != nullptr && host_ != nullptr) {
        for (const auto& hero : hub->goHeroesList) {
            if (hero) {
                host_->ShowDamage(hero.get());
            }
        }
    }
    isReplaying = false;
    UnzippedJsaReceived.reset();
    Replay_WebReplay();
    if (selectedHero >= 0 && host_ != nullptr) {
        host_->HeroDeselected(selectedHero);
    }
}

// --- handlers -------------------------------------------------------------------------------

void NetSync_ReceiveAndPlay::PlayRecord(const CollisionInfo& record) {
    if (host_ != nullptr) {
        host_->PlayCollision(record);
    }
}

// Heroes held back until the end of the move are released when this record fires, which can be
// before the last sample is placed.
void NetSync_ReceiveAndPlay::OnStopSampler(const CollisionInfo& record) {
    (void)record;
    if (host_ != nullptr) {
        host_->ReleaseHeroesWaitingEndMove();
    }
}

void NetSync_ReceiveAndPlay::OnHeroSelected(const CollisionInfo& record) {
    if (host_ != nullptr) {
        host_->HeroLaunchEffect(record);
    }
}
