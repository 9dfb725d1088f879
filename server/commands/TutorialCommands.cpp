// The tutorial's commands. The client agrees the mode, reports each completed step and may ask
// to skip the whole tutorial; the server keeps the account's state (schema step 11) and decides
// by itself whether a skip is allowed and which chest a step hands out.

#include <optional>
#include <set>

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/commands/DataLoaderCommands.h"
#include "server/storage/ProgressStore.h"

namespace server {

namespace {

constexpr int32_t kMapSlots = 4;
constexpr TextRule kEventRule{1, 64, false};

// The account's tutorial; it exists from the first start-up download on.
TutorialRecord Stored(CommandContext& c) {
    const std::optional<TutorialRecord> tutorial =
        ProgressStore(c.store().database()).Tutorial(c.playerId());
    if (!tutorial) {
        Refuse("No tutorial yet: download the start-up data first");
    }
    return *tutorial;
}

Reply Succeeded(core::TablePtr extra = nullptr) {
    core::TablePtr reply = extra ? extra : DataTable({});
    reply->Set("success", true);
    return Reply::Plain(reply);
}

Reply SelectMode(CommandContext& c) {
    const int32_t mode = c.Int("mode", 1, 2);
    TutorialRecord tutorial = Stored(c);
    if (tutorial.mode != 0 && tutorial.mode != mode) {
        Refuse("The tutorial mode is already chosen");
    }
    tutorial.mode = mode;
    ProgressStore(c.store().database()).SetTutorial(c.playerId(), tutorial);
    return Succeeded();
}

// The first home-map slot without a chest, or 0 when all are taken.
int32_t FreeSlot(CommandContext& c) {
    std::set<int32_t> taken;
    for (const ChestRecord& chest : ProgressStore(c.store().database()).Chests(c.playerId())) {
        taken.insert(chest.slot);
    }
    for (int32_t slot = 1; slot <= kMapSlots; ++slot) {
        if (taken.count(slot) == 0) {
            return slot;
        }
    }
    return 0;
}

// The chest the tutorial gives for reaching `step`, handed out the first time only; a resend
// answers the same chest again.
std::optional<int32_t> ChestReward(CommandContext& c, const StartupContent* content, int32_t step) {
    const auto reward = c.rules().tutorialChestRewards.find(step);
    if (content == nullptr || reward == c.rules().tutorialChestRewards.end()) {
        return std::nullopt;
    }
    ProgressStore progress(c.store().database());
    if (const std::optional<int32_t> given = progress.TutorialChest(c.playerId(), step)) {
        return given;
    }
    ChestRecord chest;
    chest.chestType = reward->second;
    chest.slot = FreeSlot(c);
    chest.openTime = startup::ChestOpenSeconds(*content, chest.chestType);
    if (chest.slot == 0) {
        // A full map keeps the chest out of the slots rather than dropping it.
        chest.state = "waiting";
    }
    progress.GrantChest(c.playerId(), chest, c.now());
    progress.RecordTutorialChest(c.playerId(), step, chest.chestType, c.now());
    return chest.chestType;
}

Reply UpdateProgress(CommandContext& c, const StartupContent* content) {
    const int32_t step = c.Int("step", 1);
    if (c.args().Find("finished") != nullptr) {
        (void)c.Bool("finished");
    }
    if (c.args().Find("end_game_id") != nullptr) {
        (void)c.Int("end_game_id", 1);
    }
    TutorialRecord tutorial = Stored(c);
    if (tutorial.skipped) {
        Refuse("The tutorial was skipped");
    }
    // One step at a time; the same step again is the resend of an update whose reply was lost.
    if (step != tutorial.step && step != tutorial.step + 1) {
        Refuse("Unexpected tutorial step " + std::to_string(step));
    }
    if (step == tutorial.step + 1) {
        tutorial.step = step;
        ProgressStore(c.store().database()).SetTutorial(c.playerId(), tutorial);
    }
    core::TablePtr reply = DataTable({});
    if (const std::optional<int32_t> chest = ChestReward(c, content, step)) {
        reply->Set("chest_reward", *chest);
    }
    return Succeeded(reply);
}

Reply Skip(CommandContext& c) {
    if (!c.rules().tutorialSkipable && c.player().admin != 1) {
        Refuse("The tutorial cannot be skipped");
    }
    TutorialRecord tutorial = Stored(c);
    tutorial.step = TutorialRecord::kSkippedStep;
    tutorial.skipped = true;
    ProgressStore(c.store().database()).SetTutorial(c.playerId(), tutorial);
    return Succeeded();
}

// Events feed statistics the local server does not keep: checked and acknowledged.
Reply LogEvent(CommandContext& c) {
    (void)c.Int("step");
    (void)c.Text("event", kEventRule);
    return Succeeded();
}

}  // namespace

void RegisterTutorialCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content) {
    if (content) {
        // A reward of a chest type the content does not know would fail only when reached.
        for (const auto& [step, type] : gateway.rules().tutorialChestRewards) {
            (void)step;
            (void)startup::ChestOpenSeconds(*content, type);
        }
    }
    const CommandSpec plain{ReplyForm::Plain, true};
    gateway.Register("PlayerGateway", "selectTutorialMode", SelectMode, plain);
    gateway.Register(
        "PlayerGateway", "updatePlayerTutorial",
        [content](CommandContext& c) { return UpdateProgress(c, content.get()); }, plain);
    gateway.Register("PlayerGateway", "skipTutorial", Skip, plain);
    gateway.Register("PlayerGateway", "logPlayerTutorialEvent", LogEvent, plain);
}

}  // namespace server
