#include "match/session/Game.h"

#include "core/Statics.h"

Game* Game::instance = nullptr;

Game::Game() {
    static const bool registered = [] {
        // The sessions belong to their holders; the reset only forgets the pointer.
        core::Statics::Register("Game::instance", [] { Game::instance = nullptr; });
        return true;
    }();
    (void)registered;
    debugName = "Game";
    instance = this;
}

Game::~Game() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Game::SendRequestToServer(const std::string& rqName, const platform::SocketObject& args) {
    executeServerCommand(rqName, args);
}

void Game::OnEndGame(bool doYouWinTheGame, bool opponentLeave) {
    (void)doYouWinTheGame;
    (void)opponentLeave;
}
