#pragma once

#include <string>

struct CommandLine;

namespace engine {
class Runtime;
}

// Registers every component kind that scene and template files may name, and installs the
// engine's per-frame systems (animation, audio, effects, presenter). Once, before the boot scene.
void RegisterClientComponents();

// Installs the client's links between the lobby, the match session, the tutorial and the
// screens they call (InstallMatchLobbyWiring, InstallTutorialMatchWiring). Once, before the boot
// scene.
void InstallClientLinks();

// Points the boot scene's GameManager at the chosen site (and at an explicit web root).
void ChooseSite(const CommandLine& cl, const std::string& root);

// Lets the picture threads finish and the engine go, so that nothing runs or leaks at exit.
void Shutdown(engine::Runtime& rt);

// What Shutdown keeps of the data folder, without taking the engine down: the preferences
// saved, the picture threads and the versions file written, stdout and stderr flushed. For a run
// that ends the process right after (--until): nothing it leaves in memory is lost.
void FlushForExit();
