// The matches against the computer: the client plays them on the device and only registers
// them and reports their end here.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "server/commands/CommandHelpers.h"
#include "server/commands/EconomyCommands.h"
#include "server/commands/PushedSections.h"
#include "server/storage/MatchStore.h"
#include "server/storage/ProgressStore.h"

namespace server {

namespace {

using core::Value;

constexpr int32_t kMapSlots = 4;

int32_t IntIn(const Value& table, const char* key, int32_t fallback) {
    if (!table.IsTable()) {
        return fallback;
    }
    const Value& v = table.AsTable()->Get(key);
    return v.kind() == core::ValueKind::Int32 ? v.AsInt32() : fallback;
}

int32_t Define(const StartupContent& content, const char* key, int32_t fallback) {
    const Value& defines = content.sections.AsTable()->Get("gddefines");
    return defines.IsTable() ? IntIn(defines.AsTable()->Get(key), "value", fallback) : fallback;
}

// The content's entry of that chest type, or null.
Value ChestInfo(const StartupContent& content, int32_t type) {
    const Value& infos = content.sections.AsTable()->Get("chest_infos");
    const Value list = infos.IsTable() ? infos.AsTable()->Get("chest_infos_list") : Value();
    if (list.IsList()) {
        for (const Value& entry : *list.AsList()) {
            if (IntIn(entry, "type", 0) == type) {
                return entry;
            }
        }
    }
    return Value();
}

// The chest a won match gives ("TRAINING_WIN_CHEST_TYPE"), put in the first free map slot;
// 0 when the content gives none or the map is full.
int32_t GrantWinChest(CommandContext& c, const StartupContent* content) {
    if (content == nullptr) {
        return 0;
    }
    const int32_t type = Define(*content, "TRAINING_WIN_CHEST_TYPE", 0);
    const Value info = type > 0 ? ChestInfo(*content, type) : Value();
    if (info.IsNull()) {
        return 0;
    }
    const int32_t slots =
        std::clamp(Define(*content, "CHEST_NB_SLOT_MAX", kMapSlots), 0, kMapSlots);
    ProgressStore progress(c.store().database());
    std::vector<bool> used(static_cast<size_t>(kMapSlots) + 1, false);
    for (const ChestRecord& k : progress.Chests(c.playerId())) {
        if (k.slot >= 1 && k.slot <= kMapSlots) {
            used[static_cast<size_t>(k.slot)] = true;
        }
    }
    for (int32_t slot = 1; slot <= slots; ++slot) {
        if (!used[static_cast<size_t>(slot)]) {
            ChestRecord chest;
            chest.chestType = type;
            chest.slot = slot;
            chest.openTime = std::max(0, IntIn(info, "open_time", 0));
            progress.GrantChest(c.playerId(), chest, c.now());
            PushedSections(c).ChestList();
            return type;
        }
    }
    return 0;
}

Reply EndReply(int32_t chestReward) {
    return Reply::Data(DataTable({{"success", true}, {"chest_reward", chestReward}}));
}

}  // namespace

void RegisterTrainingCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content) {
    gateway.Register("GameGateway", "play", [](CommandContext& c) {
        // The client names the game by what it plays: "ia" against the computer, "training"
        // both sides on the device, "tutorial" a tutorial match. All are played on the device
        // and stored alike, as the account's own game without a second account.
        const std::string type = c.Text("type", TextRule{1, 16});
        if (type != MatchStore::kTraining && type != "training" && type != "tutorial") {
            Refuse("Unknown game type");
        }
        const int32_t id = MatchStore(c.store().database()).OpenTraining(c.playerId(), c.now());
        return Reply::Data(DataTable({{"success", true}, {"gameID", id}}));
    });
    gateway.Register("GameGateway", "endGamePve", [content](CommandContext& c) {
        const int32_t gameId = c.Id("gameID");
        const bool win = c.args().Contains("win") && c.Bool("win");
        MatchStore matches(c.store().database());
        const auto game = matches.FindTraining(gameId, c.playerId());
        if (!game) {
            Refuse("No game to end");
        }
        // A resent report (its first reply lost) gets the same answer and nothing more.
        if (game->ended) {
            return EndReply(game->chestReward);
        }
        const int32_t chest = win ? GrantWinChest(c, content.get()) : 0;
        matches.EndTraining(gameId, win, chest);
        return EndReply(chest);
    });
}

}  // namespace server
