#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

// A scripted player of the guided tutorial, for `arena --tutorial`. It knows no step: it does
// what the tutorial shows a person, one thing at a time. It taps the narrator's line away,
// taps what the pointing hand taps on, taps a quick-time circle of its own heroes, and in a
// match on its own turn flicks a movable hero at the nearest standing enemy structure (the
// core once none stands), or ends the turn when nothing has been able to act for a while. When
// the tutorial shows nothing it presses the lobby's play button or an end screen's button, and
// at last closes the pop-up on top. It prints a line as each step is completed and one when
// the tutorial is finished.
//
// Step() plays frames of its own (a flick is a gesture of three frames): call it between
// frames, never inside one.
class TutorialDriver {
public:
    // Frames the tutorial must show a thing before the driver acts on it: a person reads first.
    static constexpr int32_t kReadFrames = 30;
    // Frames between two taps on the same hand target.
    static constexpr int32_t kRetapFrames = 90;
    // Frames in which nothing could act, on the player's turn, before the turn is ended.
    static constexpr int32_t kIdleTurnFrames = 360;
    // Frames in which the tutorial showed nothing before a lobby or end-screen button is
    // pressed, and before the pop-up on top is closed.
    static constexpr int32_t kIdleButtonFrames = 60;
    static constexpr int32_t kIdlePopupFrames = 120;
    // Frames the player looks at the board before the first move of each of its turns.
    static constexpr int32_t kLookFrames = 100;

    // One of the other side's structures, as the player weighs a strike on it.
    struct Strike {
        enum class Kind {
            Core,
            Portal,
            // A tower whose fall takes the shield off a portal.
            ShieldingTower,
            Tower,
        };
        Kind kind = Kind::Tower;
        // Behind a shield: a core while two of its portals stand, a portal while its tower
        // stands. Such a structure takes no strike.
        bool shielded = false;
        int32_t life = 0;
        // Squared distance from the hero that strikes.
        float distance = 0.0f;
    };
    // The structure struck next: the one that opens the way soonest (the core, then a portal,
    // then a tower that shields one, then any other tower); among alike the one with the least
    // life left, so that strikes finish what they began; then the nearest. -1 when none can be
    // struck.
    static int32_t NextStrike(const std::vector<Strike>& structures);

    explicit TutorialDriver(std::function<void(const std::string&)> printLine);

    void Step();
    // A step of the tutorial has run.
    bool started() const { return started_; }
    // The tutorial was running and is now finished (or skipped).
    bool finished() const { return finished_; }
    // What the tutorial stands at and what the driver waits for, for a person reading why a
    // run stopped.
    std::string Situation() const;

    // What a tutorial match shows, in screen points from the lower left: each line of the
    // narrator once it has been read (just before it is tapped away), and the pointing hand the
    // first time in a step that it has shown as long.
    // The player's heroes where the match camera shows them, so that a reader can tell what the
    // line or the hand stands by.
    struct Beat {
        struct Hero {
            int32_t id = 0;
            std::string role;
            float x = 0.0f;
            float y = 0.0f;
        };
        int32_t step = 0;
        bool hand = false;  // the hand, else the narrator's line
        int32_t count = 0;  // a line's number in its step, from 1
        std::string line;   // the line's text
        float x = 0.0f;
        float y = 0.0f;
        // The line's box on the screen, centred on (x, y); none for the hand.
        float width = 0.0f;
        float height = 0.0f;
        // The centre of the line's icon, when it shows one.
        bool icon = false;
        float iconX = 0.0f;
        float iconY = 0.0f;
        std::vector<Hero> heroes;
    };
    void OnBeat(std::function<void(const Beat&)> beat) { beat_ = std::move(beat); }

private:
    void NoteBeat(bool hand);
    void FollowProgress();
    bool TapNarrator();
    bool TapHandTarget();
    bool TapQuickTimeEvent();
    bool PlayMatchTurn();
    bool PressIdleButton();
    bool ClosePopup();
    void NoteChestCountdown();
    void Waiting(const std::string& what) { waiting_ = what; }

    std::function<void(const std::string&)> printLine_;
    bool started_ = false;
    bool finished_ = false;
    int32_t lastStep_ = 0;
    int32_t frame_ = 0;
    // Since when the narrator's current line shows.
    int32_t lineShownAt_ = -1;
    // The hand's target and since when it is pointed at; the last tap on it.
    engine::GameObject* handObject_ = nullptr;
    float handPointX_ = 0.0f;
    float handPointY_ = 0.0f;
    int32_t handShownAt_ = -1;
    int32_t handTappedAt_ = -1;
    // Frames in a row in which the tutorial showed nothing to do, and in which no hero of the
    // player could act on its turn.
    int32_t idleFrames_ = 0;
    int32_t idleTurnFrames_ = 0;
    const void* lastQteSpell_ = nullptr;
    std::string waiting_ = "the tutorial to start";
    std::function<void(const Beat&)> beat_;
    int32_t lineBeatStep_ = 0;
    int32_t lineBeats_ = 0;
    int32_t handBeatStep_ = 0;
    int32_t handSeenAt_ = -1;
    int32_t lookedRound_ = -1;
    int32_t lookedFrom_ = -1;
};
