/*
 * Sets up the conditions the strike and support spell tests rely on, and reads back what a move
 * recorded. SetUp loads the defines before each test, so a test can still replace one before it
 * starts a client. A typical test then places the heroes, launches one, hands a contact to its
 * spell, taps the quick-time event and runs frames. Records can be read at two moments: from the
 * sender's buffer while the move is still recording, or from the messages once it is finished.
 */
#include "match/spells/StrikeSupportFixture.h"

#include "match/control/PlayerControl.h"
#include "match/sync/NetSync_SampleAndSend.h"

namespace matchtest {

// Many expected numbers in the tests are worked out from these values, so changing one here means
// recomputing them there.
void StrikeSupportFixture::SetDefines() {
    SetIntDefine("SPELL_CONCENTRATION_SHIELD_BREAKPOINT", 3);
    SetIntDefine("SPELL_CONCENTRATION_DURATION", 2);
    SetIntDefine("SPELL_CONCENTRATION_STOCK_DURATION", 3);
    SetIntDefine("SPELL_CONCENTRATION_FEEDBACK_MIN", 20);
    SetIntDefine("SPELL_CONCENTRATION_FEEDBACK_STEP", 5);
    SetFloatDefine("SPELL_BOUNCE_HIT1_RATIO", 0.25f);
    SetFloatDefine("SPELL_BOUNCE_HIT2_RATIO", 0.5f);
    SetFloatDefine("SPELL_BOUNCE_HIT3_RATIO", 0.75f);
    SetFloatDefine("SPELL_BOUNCE_HIT4_RATIO", 1.0f);
    SetFloatDefine("SPELL_HAMMER_HIT_RATIO", 0.5f);
    SetIntDefine("SPELL_HAMMER_HIT_BASE_DAMAGE", 5);
    SetFloatDefine("SPELL_LUCKY_8_BALL_RATIO", 0.5f);
    SetIntDefine("SPELL_LUCKY_8_BALL_BASE_DAMAGE", 3);
    SetIntDefine("SPELL_TWO_FACE_VIALS_EARNED", 4);
    SetIntDefine("SPELL_TWO_FACE_UNLUCKY_DAMAGE", 7);
    SetIntDefine("SPELL_CHARGE_BASE_SHIELD", 10);
    SetFloatDefine("SPELL_CHARGE_RATIO_SHIELD", 0.25f);
    SetFloatDefine("SPELL_HEALING_BALL_HEAL_RATIO", 0.5f);
    SetIntDefine("SPELL_HEALING_BALL_HEAL_BASE", 35);
    SetFloatDefine("SPELL_HEALING_BALL_SPELL_DURATION", 1.5f);
    SetFloatDefine("SPELL_HEALING_BALL_VELOCITY_MAX", 1500.0f);
    SetBoolDefine("SPELL_HEALING_BALL_HEAL_ONCE", true);
    SetFloatDefine("SPELL_NECROMENCY_RATIO", 0.5f);
    SetIntDefine("SPELL_VORACIOUS_WISDOM_DURATION", 2);
    // A hero that dies stays dead two turns.
    for (int32_t rule = 1; rule <= 4; ++rule) {
        // Fills the four keys HERO_RESPAWN_TIMER1 to HERO_RESPAWN_TIMER4.
        SetIntDefine("HERO_RESPAWN_TIMER" + std::to_string(rule), 2);
    }
    // A kill pays its gold.
    GDDefines::instance().AddValue("GOLD_POP_BASE_HERO_KILL",
                                   core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                                       {"value", core::Value::List({40, 0, 0})}}));
}

void StrikeSupportFixture::Place(int32_t id, core::Vector2 at) const {
    HeroScript& h = hero(id);
    h.transform()->SetPosition({at.x, at.y, 0.0f});
    // The body is moved along with the transform so that the two agree at the next step, and its
    // speed is cleared so that the hero stays where it was put. A hero without a body only has its
    // transform moved.
    if (engine::Rigidbody2D* rb = h.RigidbodyHero()) {
        rb->SetPosition(at);
        rb->SetVelocity({0.0f, 0.0f});
    }
}

void StrikeSupportFixture::Launch(int32_t id) const {
    if (!sync().isSamplerActive) {
        sync().Start_Sampler("test");
    }
    HeroScript& h = hero(id);
    // The two flags are set after this call, so they hold whatever it does to them.
    h.OnHeroPlay();
    h.hasBeenMovedByPlayer = true;
    h.isActivated = true;
}

bool StrikeSupportFixture::Tap() const {
    if (control().GetCurrentSpell() == nullptr) {
        return false;
    }
    // The click is noted before the spell is executed. The result is true only if an event was
    // current and its execution accepted the tap.
    control().isClickedCurrentSpell = true;
    return control().ExecuteActiveSpell();
}

core::Vector2 StrikeSupportFixture::At(int32_t id) const {
    const core::Vector3 p = hero(id).transform()->position();
    return {p.x, p.y};
}

void StrikeSupportFixture::Run(float seconds) {
    // Adding a half before the cut rounds to the nearest frame, so a product just under a whole
    // number doesn't lose one: 0.1 s gives 6 frames, 0.15 s gives 9.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        Step(1.0 / 60.0);
    }
}

std::vector<MoveRecordFormat::CollisionInfo> StrikeSupportFixture::RecordedCollisions(
    CollisionType type) const {
    const NetSync_SampleAndSend* sender = sync().netSync_SampleSend.get();
    std::vector<MoveRecordFormat::CollisionInfo> records;
    // Only the entries below the current index are read as part of the move. Without a sender the
    // result is empty.
    for (int32_t i = 0; sender != nullptr && i < sender->currentCollisionInfo_Index; ++i) {
        const auto& record = sender->arrayCollisionInfo[static_cast<size_t>(i)];
        if (record.type == type) {
            records.push_back(record);
        }
    }
    return records;
}

std::vector<MoveRecordFormat::CollisionInfo> StrikeSupportFixture::Collisions(
    const std::vector<MoveMessage>& moves, CollisionType type) {
    std::vector<MoveRecordFormat::CollisionInfo> found;
    // Order is kept, by move and then within each move, because tests compare the strikes by
    // position.
    for (const MoveMessage& move : moves) {
        for (const auto& record : move.collisions) {
            if (record.type == type) {
                found.push_back(record);
            }
        }
    }
    return found;
}

std::string StrikeSupportFixture::Arg(const MoveRecordFormat::CollisionInfo& record, Keys key) {
    // Missing arguments and a missing key both give an empty string, so a caller can't tell them
    // from an empty value.
    if (record.args == nullptr) {
        return "";
    }
    const std::string* value = record.args->Find(MoveRecordFormat::Name(key));
    return value != nullptr ? *value : "";
}

std::string StrikeSupportFixture::SpellArg(const MoveRecordFormat::SpellInfo& record,
                                           const std::string& key) {
    if (record.args == nullptr) {
        return "";
    }
    const std::string* value = record.args->Find(key);
    return value != nullptr ? *value : "";
}

}  // namespace matchtest
