// Where the executable and the journeys hand over to the game.
#pragma once

#include <string>

struct StartOptions {
  /// The web server's base address.
  std::string server;
};

/// Loads the first scene into the open application; the frame loop follows.
void StartGame(const StartOptions& options);
