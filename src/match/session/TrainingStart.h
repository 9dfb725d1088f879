#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class Game;

// The server's id of a match played on the device ("GameGateway_play") and an end that comes
// before it: a short match, or one against a loaded server, can be over before the start's
// answer has come. Such an end is kept and handed to the report once the answer is in, with the
// id it gave (none when the start was refused or failed).
class TrainingStart {
public:
    // Asks for the id of a match of `type` ("ia", "training") that `session` plays; a successful
    // answer writes it to `gameID`. An answer that comes once another match runs is dropped.
    // `report` takes the result of an end kept while the answer was awaited.
    void Ask(Game* session, const char* type, int32_t& gameID, std::function<void(bool)> report);
    // True when the start's answer is still awaited: the result is kept for the report.
    bool KeepEnd(bool won);

private:
    bool awaited_ = false;
    std::optional<bool> keptEnd_;
};
